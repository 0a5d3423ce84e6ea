// The built bandomat-cli started as a teacher starts it: a shell line in the test folder, its
// exit status and what it wrote on standard output and standard error.
#pragma once

#include <string>

namespace bandomat::testing {

struct CliOutcome {
    int status = -1;
    std::string out; // standard output
    std::string err; // standard error
};

// Runs a shell line in `folder`; $CLI is the built bandomat-cli.
CliOutcome shellIn(const std::string& folder, const std::string& line);

// Runs a shell line in tests/cli; $CLI is the built bandomat-cli.
CliOutcome shellInTestFolder(const std::string& line);

// Runs bandomat-cli with the arguments (already quoted for the shell) in tests/cli.
CliOutcome runCli(const std::string& arguments);

// A name of its own under the test's temporary folder, for this process and `name`.
std::string scratchPath(const std::string& name);

} // namespace bandomat::testing
