// The worked example machine file and temporary folders for tests.
#include "tests/support/file_fixtures.h"

#include "files/machine_conversion.h"
#include "tests/support/rules.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace bandomat::testing {

// Builds the worked example twice, once as a machine put through the file conversion and once as
// 801 literal lines, so that a test can hold one against the other. The line number ties the two
// together: textOnLine maps it to a field of the MachineFile, while joinLines turns the lines into
// the bytes that writeBytes stores. TempFolder gives such files a place that goes away with the
// object.
MachineFile workedExample() {
    Machine m; // N = 3, M = 1, the start-up alphabet in the read column
    test_support::setRule(m, 1, 0, "1", "S");
    test_support::setRule(m, 1, 1, "1", "R", "1");
    for (int k = 50; k <= 52; ++k) {
        m.tapeCells[k] = "1";
    }
    return machineFileOf(m);
}

std::vector<std::string> workedExampleLines() {
    std::vector<std::string> lines = {" 3", " 3", " 1", " 1", "",  "1", "0", "2", "3", "4",
                                      "5",  "6",  "7",  "8",  "9", "A", "",  "S", "1", "",
                                      "1",  "R",  "1",  "1",  "0", "",  "",  ""};
    const char* symbols[] = {"", "1", "0", "2", "3", "4", "5", "6", "7", "8", "9", "A"};
    for (int r = 3; r <= 95; ++r) {
        // The index is r modulo 12, as the alphabet repeats for each state: row 14 reads
        // symbols[2], "0".
        lines.insert(lines.end(), {symbols[r - 12 * (r / 12)], "", "", ""});
    }
    lines.insert(lines.end(), 50, "_");
    lines.insert(lines.end(), 3, "1");
    lines.insert(lines.end(), 348, "_");
    return lines;
}

std::string joinLines(const std::vector<std::string>& lines, const std::string& lineEnd) {
    std::string bytes;
    for (const std::string& line : lines) {
        bytes += line;
        bytes += lineEnd;
    }
    return bytes;
}

std::string& textOnLine(MachineFile& machine, int line) {
    if (line >= 5 && line <= 16) {
        return machine.alphabet[line - 5];
    }
    if (line >= 17 && line <= 400) {
        const int index = line - 17;
        return machine.rows[index / 4][static_cast<int>(kFileColumnOrder[index % 4])];
    }
    if (line >= 401 && line <= 801) {
        return machine.tape[line - 401];
    }
    throw std::out_of_range("no text line " + std::to_string(line));
}

const std::string& textOnLine(const MachineFile& machine, int line) {
    // The cast is only for sharing the lookup; the other overload writes nothing, and the result
    // is const again.
    return textOnLine(const_cast<MachineFile&>(machine), line);
}

std::string readBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    // A file that cannot be opened gives an empty string, not an exception.
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void writeBytes(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) {
        throw std::runtime_error("cannot write " + path);
    }
}

TempFolder::TempFolder() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "bandomat-files-XXXXXX").string();
    // mkdtemp replaces the X's in place, so afterwards the pattern is the folder's real path.
    if (::mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("cannot create a temporary folder");
    }
    path_ = pattern;
}

TempFolder::~TempFolder() {
    std::error_code ignored;
    // A test may have taken rights from the folder, which would stop the removal. The error_code
    // overloads keep the destructor from throwing.
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ignored);
    std::filesystem::remove_all(path_, ignored);
}

std::vector<std::string> TempFolder::entries() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(path_)) {
        names.push_back(entry.path().filename().string());
    }
    // directory_iterator promises no order.
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace bandomat::testing
