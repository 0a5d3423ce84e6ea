// Feeds arbitrary bytes to the machine-file reader. Besides crashes and sanitizer reports it
// checks three promises of the files library:
// - a machine the reader accepts is written so that it reads back as the same machine (the
//   count display texts excepted, whose number form " 3" reads back as "3"), and writing it
//   again gives the same bytes;
// - a file the reader refuses, and only such a file, has a German reason for the user;
// - any text without a double quote, put into a cell, comes back from a written file unchanged.
#include "files/cp1252.h"
#include "files/failure_reasons.h"
#include "files/tur_reader.h"
#include "files/tur_writer.h"
#include "fuzz/promise_check.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace {

using bandomat::MachineFile;
using bandomat::fuzz::check;

// " 3" -> "3", " 0" -> "0": what a count display in the number form reads back as.
std::string readBackDisplay(const std::string& text) {
    if (text.size() >= 2 && text[0] == ' ' &&
        text.find_first_not_of("0123456789", 1) == std::string::npos &&
        (text.size() == 2 || text[1] != '0')) {
        return text.substr(1);
    }
    return text;
}

void checkRoundTrip(const MachineFile& machine) {
    const std::string file = bandomat::formatMachineFile(machine);
    const bandomat::ReadResult again = bandomat::parseMachineFile(file);
    check(again.machine.has_value(), "a written machine reads back");
    MachineFile expected = machine;
    expected.symbolCountText = readBackDisplay(machine.symbolCountText);
    expected.stateCountText = readBackDisplay(machine.stateCountText);
    check(*again.machine == expected, "a written machine reads back unchanged");
    check(bandomat::formatMachineFile(*again.machine) == bandomat::formatMachineFile(expected),
          "writing is repeatable");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);

    const bandomat::ReadResult result = bandomat::parseMachineFile(bytes);
    check(result.machine.has_value() == result.error.empty(), "a result or an error");
    check(result.machine.has_value() ==
              bandomat::loadFailureReason(result.problem, "f.tur").empty(),
          "a refusal has a reason");
    if (result.machine) {
        checkRoundTrip(*result.machine);
    }

    if (size <= 256 && bytes.find_first_of(std::string_view("\"\0", 2)) == std::string_view::npos) {
        const std::string text = bandomat::cp1252ToUtf8(bytes);
        MachineFile machine;
        machine.alphabet[4] = text;
        machine.rows[17][static_cast<int>(bandomat::Column::NextState)] = text;
        machine.tape[200] = text == "_" ? "" : text;
        machine.symbolCountText = text;
        checkRoundTrip(machine);
    }
    return 0;
}
