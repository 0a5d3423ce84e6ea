// The built bandomat-cli in a shell, with its outputs caught.
#include "cli_process.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace bandomat::testing {

// Joins folder, program path and line into one shell command. popen catches only standard output,
// so standard error goes through a scratch file, read once the shell has ended and then removed.
CliOutcome shellIn(const std::string& folder, const std::string& line) {
    // A file of its own for every call: CTest runs the tests of a program side by side.
    static int calls = 0;
    const std::string err = scratchPath("stderr_" + std::to_string(++calls) + ".txt");
    // The braces make the redirection cover every command of a line such as "a; b", not just the
    // last.
    const std::string command = "cd '" + folder +
                                "' && export CLI='" BANDOMAT_CLI_BINARY "' && { " + line +
                                "; } 2>'" + err + "'";
    CliOutcome outcome;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) {
        return outcome;
    }
    std::array<char, 4096> buffer;
    std::size_t n = 0;
    // Drained before pclose, since closing the pipe early could end a still writing program with
    // SIGPIPE.
    while ((n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0) {
        outcome.out.append(buffer.data(), n);
    }
    const int status = pclose(pipe);
    // A shell ended by a signal gives -1, as does a failed popen.
    outcome.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream in(err);
    outcome.err.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    std::filesystem::remove(err);
    return outcome;
}

CliOutcome shellInTestFolder(const std::string& line) {
    return shellIn(BANDOMAT_CLI_TEST_DIR, line);
}

// The arguments reach the shell unquoted, so they may carry redirections such as ">/dev/full".
CliOutcome runCli(const std::string& arguments) {
    return shellInTestFolder("\"$CLI\" " + arguments);
}

// Only builds the path; the same name gives the same path again within one process.
std::string scratchPath(const std::string& name) {
    return (std::filesystem::path(::testing::TempDir()) /
            ("bandomat_cli_" + std::to_string(::getpid()) + "_" + name))
        .string();
}

} // namespace bandomat::testing
