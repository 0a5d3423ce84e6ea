// The machine the user builds: an alphabet of twelve positions of which the first N are in
// use, M states, a transition table of 96 rule rows and a tape of 401 cells. The window keeps
// these texts in its controls; the step reads them through MachineAccess, so it always sees
// what the window shows. Machine is the same data without a window, for tests, benchmarks
// and headless runs.
#pragma once

#include "core/kept_action.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace bandomat {

constexpr int kAlphabetPositions = 12;
constexpr int kMinSymbols = 1;
constexpr int kMaxSymbols = 5;
constexpr int kStartSymbols = 3;
constexpr int kMinStates = 1;
constexpr int kMaxStates = 8;
constexpr int kStartStates = 1;
constexpr int kRowsPerState = 12;                     // the stride of the table, whatever N is
constexpr int kRuleRows = kMaxStates * kRowsPerState; // 96
constexpr int kTapeCells = 401;                       // cells 0 to 400
constexpr int kFirstHeadCell = 1;
constexpr int kLastHeadCell = 400;
constexpr int kStartHead = 50;

// Outcome of a head move: either the head stops at an end of the tape (the window shows its
// message box, the head stays) or it moves to `head`.
struct HeadMove {
    bool tapeEnd = false;
    int head = 0; // the new head cell; the old one at a tape end
};

// A head move of one cell: left for Move::L, right for any other; at cell 1 to the left or at
// cell 400 to the right the tape end, where the head stays. A compare and an add, inline, as the
// step of every run calls it.
constexpr HeadMove headMove(int head, Move move) {
    if (move == Move::L) {
        return head <= kFirstHeadCell ? HeadMove{true, head} : HeadMove{false, head - 1};
    }
    return head >= kLastHeadCell ? HeadMove{true, head} : HeadMove{false, head + 1};
}

// cmdLinks: at cell 1 the tape end, else one cell left.
constexpr HeadMove headMoveLeft(int head) {
    return headMove(head, Move::L);
}

// cmdRechts: at cell 400 the tape end, else one cell right.
constexpr HeadMove headMoveRight(int head) {
    return headMove(head, Move::R);
}

// The texts of the alphabet positions 0 to 11 as the window starts: the blank, then the digits.
extern const std::array<std::string_view, kAlphabetPositions> kStartAlphabet;

// The four cells of a rule row, in the order the window shows them.
enum class Column { Read, Print, Move, NextState };

// Rule row of state s (1 to 8) and alphabet position r (0 to 11): (s - 1) * 12 + r.
constexpr int rowIndex(int state, int position) {
    return (state - 1) * kRowsPerState + position;
}

// What the step needs to read and write of a machine.
class MachineAccess {
public:
    virtual ~MachineAccess() = default;
    virtual int symbolCount() const = 0; // N, 1 to 5
    virtual int stateCount() const = 0;  // M, 1 to 8
    virtual std::string alphabet(int position) const = 0;
    virtual std::string cell(Column column, int row) const = 0;
    virtual void setCell(Column column, int row, const std::string& text) = 0;
    virtual std::string tape(int cell) const = 0;
};

// The alphabet position 0 to N - 1 whose text equals `text` exactly, the highest one if several
// do, or -1.
int symbolPosition(const MachineAccess& machine, std::string_view text);

// The move cell as the step uses it: a single "l", "r" or "s" upper-cased, anything else as it is.
std::string upperCasedMove(std::string_view move);

// "L", "R" or "S" after upper-casing.
bool isValidMove(std::string_view move);

// The next state named by a cell text whose leading number is v: valid when 0 < v <= M and v
// does not round to 0.
bool isValidNextState(double v, int stateCount);

// A machine without a window: the start-up texts, counts 3 and 1, state 1, head on cell 50.
struct Machine final : MachineAccess {
    std::array<std::string, kAlphabetPositions> alphabetTexts;
    int symbols = kStartSymbols;
    int states = kStartStates;
    int state = 1;                                           // Zustand
    int head = kStartHead;                                   // Kopf
    std::array<std::array<std::string, kRuleRows>, 4> cells; // indexed by Column, then row
    std::array<std::string, kTapeCells> tapeCells;

    Machine();

    int symbolCount() const override { return symbols; }
    int stateCount() const override { return states; }
    std::string alphabet(int position) const override { return alphabetTexts.at(position); }
    std::string cell(Column column, int row) const override {
        return cells.at(static_cast<int>(column)).at(row);
    }
    void setCell(Column column, int row, const std::string& text) override {
        cells.at(static_cast<int>(column)).at(row) = text;
    }
    std::string tape(int k) const override { return tapeCells.at(k); }

    // Fills the read column of every row with its alphabet symbol, as the window does.
    void copyAlphabetIntoTable();
};

} // namespace bandomat
