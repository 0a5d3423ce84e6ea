// The cases a teacher writes to check a class's machines, one a line:
//
//     # comment (from "#" to the end of the line); blank lines are ignored
//     1011 -> 1100              the word on the tape from cell 50, the written part demanded
//     _ -> 1                    "_" is the empty word, and as a result the empty tape
//     111 -> 1000 max 500       at most 500 steps for this case
//     1 -> 11 kopf 50           the head must also end on cell 50
//     0 -> hält nicht           the machine must not halt ("haelt nicht" is the same)
//
// A word is one character a cell ("_" an empty cell). The written part of a tape runs from its
// leftmost to its rightmost non-empty cell, so a result never begins or ends with "_" (except
// the empty tape "_" itself). The text is UTF-8; a file that is not is read as Windows-1252.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace bandomat {

// The largest case file readCasesFile takes, and the most cases a case file holds: room for
// every case file that `bandomat-cli cases` writes up to the word length of `compare` (at most
// 50,000 words, a line each, with comments for the words the model does not halt on), while
// the check of a class, whose outcomes grow with files x cases, stays bounded.
constexpr std::size_t kMaxCasesFileBytes = 64u * 1024u * 1024u;
constexpr std::size_t kMaxCases = 50'000;

struct TestCase {
    int line = 0;                         // where it stands in the file, from 1
    std::string word;                     // as written ("_" for the empty word)
    std::vector<std::string> cells;       // the word's cell texts, "" for an empty cell
    bool mustNotHalt = false;             // "hält nicht"
    std::string expected;                 // the demanded written part (unless mustNotHalt)
    std::optional<int> head;              // "kopf N": the head's cell at the end
    std::optional<std::int64_t> maxSteps; // "max N"

    // "1011 -> 1100", "0 -> hält nicht", with "kopf"/"max" as written.
    std::string text() const;
};

struct CasesResult {
    std::vector<TestCase> cases; // all of them, or none when the file has a fault
    int errorLine = 0;           // the line of the fault, 0 for one of the whole file
    std::string error;           // what is wrong, in German; empty when read completely

    bool ok() const { return error.empty(); }
};

// Parses the text of a case file; more than kMaxCases cases are a fault at the first case too
// many.
CasesResult parseCases(std::string_view text);

// Reads the file and parses it; an unreadable file (missing, without read permission, a
// folder, a pipe or a device, larger than kMaxCasesFileBytes) is a fault of the whole file,
// refused at once with its reason in German.
CasesResult readCasesFile(const std::string& path);

} // namespace bandomat
