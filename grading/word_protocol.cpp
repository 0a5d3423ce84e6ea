// A run with its protocol kept line by line.
#include "grading/word_protocol.h"

#include "files/tape_word.h"

namespace bandomat::grading {

WordProtocol wordProtocol(const Machine& machine, const std::vector<std::string>& cells,
                          std::int64_t maxSteps) {
    WordProtocol protocol;
    // A copy, because the word is put onto the tape and the caller's machine is const.
    Machine start = machine;
    putTapeWord(start, cells);
    RunOptions options;
    options.maxSteps = maxSteps;
    // The lambda refers to the local protocol, so it must not outlive this call. Each line is
    // copied into a string.
    options.protocolLine = [&protocol](std::string_view line) {
        protocol.lines.emplace_back(line);
    };
    protocol.run = runMachineToEnd(start, options);
    return protocol;
}

} // namespace bandomat::grading
