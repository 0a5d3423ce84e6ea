// Shared material of the machine-file tests: the worked example as a machine and as the lines
// it is described by, and a temporary folder that removes itself.
#pragma once

#include "files/machine_file.h"

#include <string>
#include <vector>

namespace bandomat::testing {

// N = 3, M = 1; state 1 on "1" prints "1", moves right, stays in 1; on the blank prints "1" and
// halts; "1" in tape cells 50 to 52.
MachineFile workedExample();

// The 801 lines of the worked example's file, without line ends, written down from its
// description rather than from the writer.
std::vector<std::string> workedExampleLines();

std::string joinLines(const std::vector<std::string>& lines, const std::string& lineEnd);

// The line (1 to 801) that holds a text of the machine, for lines 5 to 801.
const std::string& textOnLine(const MachineFile& machine, int line);
std::string& textOnLine(MachineFile& machine, int line);

std::string readBytes(const std::string& path);
void writeBytes(const std::string& path, const std::string& bytes);

// A fresh folder under the system's temporary folder, removed with all it holds.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const std::string& path() const { return path_; }
    std::string file(const std::string& name) const { return path_ + "/" + name; }
    std::vector<std::string> entries() const; // names, sorted

private:
    std::string path_;
};

} // namespace bandomat::testing
