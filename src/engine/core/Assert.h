#pragma once
// Invariants that must never break, checked in debug builds and wherever TARVOLIN_ASSERTIONS is
// defined (the sanitizer build): a broken one goes to the assertion handler, which by default
// prints what broke and where, and aborts. Tests set a handler of their own to see it happen.

namespace engine {

struct AssertionFailure {
    const char* condition;
    const char* message;
    const char* file;
    int line;
};

using AssertionHandler = void (*)(const AssertionFailure& failure);

/// Sets the handler of broken invariants and returns the one before; null brings back the
/// default. A handler that returns lets the program go on past the broken invariant.
AssertionHandler setAssertionHandler(AssertionHandler handler);

/// Hands a broken invariant to the handler (ENGINE_ASSERT calls it).
void assertionFailed(const AssertionFailure& failure);

#if !defined(NDEBUG) || defined(TARVOLIN_ASSERTIONS)
inline constexpr bool kAssertionsChecked = true;
#define ENGINE_ASSERT(condition, message) \
    ((condition) ? void(0) : ::engine::assertionFailed({#condition, message, __FILE__, __LINE__}))
#else
inline constexpr bool kAssertionsChecked = false;
#define ENGINE_ASSERT(condition, message) void(0)
#endif

}  // namespace engine
