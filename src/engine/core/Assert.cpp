/*
 * Routes broken invariants through one process-wide function pointer, which starts as a handler
 * that prints to stderr and aborts.
 */
#include "engine/core/Assert.h"

#include <cstdio>
#include <cstdlib>

namespace engine {

namespace {

void printAndAbort(const AssertionFailure& failure) {
    std::fprintf(stderr, "%s:%d: %s (%s)\n", failure.file, failure.line, failure.message,
                 failure.condition);
    std::fflush(stderr);
    std::abort();
}

AssertionHandler handler = printAndAbort;

}  // namespace

AssertionHandler setAssertionHandler(AssertionHandler next) {
    const AssertionHandler before = handler;
    // Null is swapped for the default here, so assertionFailed can call the pointer unchecked.
    handler = next ? next : printAndAbort;
    return before;
}

void assertionFailed(const AssertionFailure& failure) {
    handler(failure);
}

}  // namespace engine
