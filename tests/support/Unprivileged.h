#pragma once
// Permission bits stop an ordinary user, not root. A test of what the game does with a file or
// folder it may not read or write runs that part as an ordinary user: run as root, it hands the
// paths to the user "nobody" and runs the part in a child process that has dropped to it.

#include <grp.h>
#include <gtest/gtest.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <initializer_list>

namespace testing_support {

constexpr uid_t kNobody = 65534;

/// Run as root, gives `paths` to "nobody", who then owns them as the test's own user would.
inline void ownAsUnprivileged(std::initializer_list<std::filesystem::path> paths) {
    if (::geteuid() != 0) return;
    for (const std::filesystem::path& path : paths)
        ASSERT_EQ(::chown(path.c_str(), kNobody, kNobody), 0) << path;
}

/// Runs `body` in a child process that is not root. The child's failures are printed by the
/// child and fail the test here; `body` must not change what the parent reads afterwards other
/// than through the files.
template <class Body>
void runUnprivileged(Body body) {
    std::fflush(stdout);
    std::fflush(stderr);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0) << "cannot start a child process";
    if (child == 0) {
        if (::geteuid() == 0 &&
            (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)) {
            std::fputs("cannot drop root's privileges\n", stderr);
            std::_Exit(3);
        }
        body();
        std::fflush(stdout);
        std::fflush(stderr);
        std::_Exit(::testing::Test::HasFailure() ? 1 : 0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << "the unprivileged part ended with a signal";
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the unprivileged part failed (its output is above)";
}

}  // namespace testing_support
