#pragma once
// Runs the real program with arguments and collects what it printed and its exit status.

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>

namespace testing_support {

struct Outcome {
    int status;          // the exit status, -1 when the program did not exit by itself
    std::string output;  // standard output and error
};

/// The shipped assets folder of the source tree.
inline std::string shippedAssets() {
    return std::string(TARVOLIN_TEST_DATA) + "/../../assets";
}

/// `arguments` go to the shell as they are: quote what needs it. `environment` goes before the
/// program, as in a shell ("TARVOLIN_ASSETS=/x").
inline Outcome runProgram(const std::string& arguments, const std::string& environment = "") {
    const std::string command =
        environment + " " + std::string(TARVOLIN_BINARY) + " " + arguments + " 2>&1";
    Outcome run{-1, ""};
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return run;
    std::array<char, 4096> buffer{};
    while (std::fgets(buffer.data(), buffer.size(), pipe)) run.output += buffer.data();
    const int raw = ::pclose(pipe);
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return run;
}

}  // namespace testing_support
