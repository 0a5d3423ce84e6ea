// An input word for the tape as a command line or a class's case file gives it: one character
// (a UTF-8 code point) a cell, "_" for an empty cell, written from the head's start cell 50 on.
#pragma once

#include "core/machine.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace bandomat {

// Cells 50 to 400.
constexpr int kMaxWordCells = kTapeCells - kStartHead;

// The cell texts of a word ("" for each "_"; the word "_" alone is one empty cell), or nullopt
// for a text that is not UTF-8 or needs more than kMaxWordCells cells.
std::optional<std::vector<std::string>> tapeWordCells(std::string_view word);

// Empties the tape, then writes the cells from cell 50 on.
void putTapeWord(Machine& machine, const std::vector<std::string>& cells);

// Whether the text is well-formed UTF-8.
bool isUtf8(std::string_view text);

} // namespace bandomat
