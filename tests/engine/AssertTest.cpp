/*
 * Tests what happens when an invariant breaks: dereferencing an empty handle or a false
 * ENGINE_ASSERT goes to the installed handler, which here throws Broken so that the test can catch
 * it and go on. The fixture installs that handler before each test and restores the default after
 * it. The death test runs on the default handler instead, since that one ends the process. All of
 * them are skipped in a build that does not check invariants.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "engine/core/Assert.h"
#include "engine/core/Handle.h"

namespace {

// end() ends the lifetime while the object still stands, so a handle can go empty without a
// delete.
struct Target : engine::Lifetime {
    int value = 3;
    void end() { endLife(); }
};

struct Broken : std::runtime_error {
    using std::runtime_error::runtime_error;
};

void throwBroken(const engine::AssertionFailure& failure) {
    throw Broken(failure.message);
}

/// Broken invariants throw, so that a test sees them; the default handler comes back after.
class AssertTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!engine::kAssertionsChecked) GTEST_SKIP() << "invariants are not checked in this build";
        engine::setAssertionHandler(throwBroken);
    }
    void TearDown() override { engine::setAssertionHandler(nullptr); }
};

TEST_F(AssertTest, AnEmptyHandleDereferencedGoesToTheHandler) {
    auto removed = std::make_unique<Target>();
    Target ended;
    // The last two are taken while their targets live; then one is deleted and one ended.
    const engine::Ref<Target> empty[] = {engine::Ref<Target>(), engine::Ref<Target>(nullptr),
                                         engine::Ref<Target>(removed.get()),
                                         engine::Ref<Target>(&ended)};
    removed.reset();
    ended.end();
    for (const engine::Ref<Target>& ref : empty) {
        EXPECT_THROW((void)ref->value, Broken);
        EXPECT_THROW((void)(*ref).value, Broken);
    }
}

TEST_F(AssertTest, AHandleToALiveTargetReachesIt) {
    Target target;
    const engine::Ref<Target> ref(&target);
    EXPECT_EQ(ref->value, 3);
    EXPECT_EQ(&*ref, &target);
}

TEST_F(AssertTest, TheFailureSaysWhatBrokeAndWhere) {
    // Static, so that the lambda can write to it without a capture.
    static engine::AssertionFailure seen{};
    engine::setAssertionHandler([](const engine::AssertionFailure& failure) {
        seen = failure;
        throw Broken(failure.message);
    });
    EXPECT_THROW(ENGINE_ASSERT(1 + 1 == 3, "arithmetic holds"), Broken);
    EXPECT_STREQ(seen.condition, "1 + 1 == 3");
    EXPECT_STREQ(seen.message, "arithmetic holds");
    EXPECT_NE(std::string(seen.file).find("AssertTest.cpp"), std::string::npos);
    EXPECT_GT(seen.line, 0);
}

TEST(AssertDeathTest, TheDefaultHandlerNamesTheBrokenInvariantAndAborts) {
    if (!engine::kAssertionsChecked) GTEST_SKIP() << "invariants are not checked in this build";
    // Sets a handler first, so that the nullptr below has something to undo: the test covers the
    // way back to the default, not just the state at start.
    engine::setAssertionHandler(throwBroken);
    engine::setAssertionHandler(nullptr);  // back to the default
    const engine::Ref<Target> empty;
    EXPECT_DEATH((void)empty->value, "an empty handle dereferenced");
}

}  // namespace
