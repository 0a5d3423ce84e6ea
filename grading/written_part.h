// The written part of a tape as the command line's reports and checks show it: the cells from
// the first to the last non-empty one, "_" for an empty cell.
#pragma once

#include "core/machine.h"
#include "core/machine_run.h"

#include <array>
#include <string>

namespace bandomat {

// The written part of a tape: the cells from the leftmost to the rightmost non-empty one, each
// cell's text in turn, "_" for an empty one; "_" for a tape without a non-empty cell.
std::string writtenPart(const std::array<std::string, kTapeCells>& tape);

// The written part widened to take in the head, with the head's cell in square brackets:
// "11[1]" or "[_]11". A run of kShortenedEmptyRun or more empty cells (the head not among them)
// stands as its length: "[_]…49 leere Felder…1011".
constexpr int kShortenedEmptyRun = 6;
std::string writtenPartWithHead(const std::array<std::string, kTapeCells>& tape, int head);

// The leftmost non-empty cell of the tape, or -1 for an empty tape.
int firstWrittenCell(const std::array<std::string, kTapeCells>& tape);

// The same of a run's tape, from the written cells the run found (no search of the tape).
std::string writtenPart(const RunResult& run);
std::string writtenPart(const WordRunResult& run);

} // namespace bandomat
