// The machine's start-up texts, symbol positions and the checks of moves and next states.
#include "core/machine.h"

#include "core/numbers.h"

namespace bandomat {

const std::array<std::string_view, kAlphabetPositions> kStartAlphabet = {
    "", "1", "0", "2", "3", "4", "5", "6", "7", "8", "9", "A"};

int symbolPosition(const MachineAccess& machine, std::string_view text) {
    int result = -1;
    // Only positions in use are searched, so a text that stands at position N or higher gives -1.
    const int n = machine.symbolCount();
    for (int p = 0; p < n; ++p) {
        if (machine.alphabet(p) == text) {
            result = p; // no early exit: the highest match wins
        }
    }
    return result;
}

std::string upperCasedMove(std::string_view move) {
    if (move == "l") {
        return "L";
    }
    if (move == "r") {
        return "R";
    }
    if (move == "s") {
        return "S";
    }
    return std::string(move);
}

bool isValidMove(std::string_view move) {
    return move == "L" || move == "R" || move == "S";
}

bool isValidNextState(double v, int stateCount) {
    // The upper bound applies before rounding: with 3 states 3.2 is invalid although it rounds to
    // 3. At the lower end 0.5 rounds to 0 and is invalid, while 0.6 rounds to 1 and is valid.
    return v > 0 && v <= stateCount && roundHalfEven(v) != 0;
}

Machine::Machine() {
    for (int p = 0; p < kAlphabetPositions; ++p) {
        alphabetTexts[p] = std::string(kStartAlphabet[p]);
    }
    copyAlphabetIntoTable();
}

void Machine::copyAlphabetIntoTable() {
    // Covers all 96 rows whatever the counts are: row 13 takes position 13 % 12 = 1, the second
    // symbol of state 2.
    for (int row = 0; row < kRuleRows; ++row) {
        cells[static_cast<int>(Column::Read)][row] = alphabetTexts[row % kRowsPerState];
    }
}

} // namespace bandomat
