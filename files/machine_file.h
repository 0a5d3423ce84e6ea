// A machine as a .tur file holds it: the texts of the two count displays and the two counts,
// the twelve alphabet texts, the 96 rule rows and the 401 tape cells. All texts are UTF-8; an
// empty tape text is the blank (the file writes it as "_"). Head, current state, view, step
// counter and protocol are not part of a machine file.
#pragma once

#include "core/machine.h"

#include <array>
#include <string>

namespace bandomat {

// 4 count lines, 12 alphabet lines, 384 rule lines, 401 tape lines.
constexpr int kMachineFileLines = 801;

// The order of a rule row's four lines in the file: read symbol, move, print symbol, next state
// (the window shows the move after the print symbol).
constexpr std::array<Column, 4> kFileColumnOrder = {Column::Read, Column::Move, Column::Print,
                                                    Column::NextState};

struct MachineFile {
    std::string symbolCountText;                            // line 1: text of txtAlphaAnz
    int symbolCount = kStartSymbols;                        // line 2: N
    std::string stateCountText;                             // line 3: text of txtAnzZu
    int stateCount = kStartStates;                          // line 4: M
    std::array<std::string, kAlphabetPositions> alphabet;   // lines 5-16
    std::array<std::array<std::string, 4>, kRuleRows> rows; // [row][static_cast<int>(Column)]
    std::array<std::string, kTapeCells> tape;               // "" = blank (file has "_")

    friend bool operator==(const MachineFile&, const MachineFile&) = default;
};

} // namespace bandomat
