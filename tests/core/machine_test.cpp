// The machine's start-up, symbol positions, moves, next states and head moves.
#include "core/machine.h"

#include "core/numbers.h"

#include <gtest/gtest.h>

namespace bandomat {
namespace {

TEST(HeadMove, StopsAtTheTapeEnds) {
    // The head's range is 1 to 400, both included. At either end a move outwards reports tapeEnd
    // and returns the head unchanged; a move inwards from the same cell is an ordinary one.
    const struct {
        bool left;
        int head;
        bool tapeEnd;
        int after;
    } cases[] = {
        {true, 1, true, 1},      {true, 2, false, 1},     {true, 50, false, 49},
        {true, 400, false, 399}, {false, 400, true, 400}, {false, 399, false, 400},
        {false, 1, false, 2},    {false, 50, false, 51},
    };
    for (const auto& c : cases) {
        const HeadMove move = c.left ? headMoveLeft(c.head) : headMoveRight(c.head);
        EXPECT_EQ(move.tapeEnd, c.tapeEnd) << c.left << " " << c.head;
        EXPECT_EQ(move.head, c.after) << c.left << " " << c.head;
    }
}

TEST(Machine, StartsAsTheWindowDoes) {
    const Machine m;
    EXPECT_EQ(m.symbolCount(), 3);
    EXPECT_EQ(m.stateCount(), 1);
    EXPECT_EQ(m.state, 1);
    EXPECT_EQ(m.head, 50);
    EXPECT_EQ(m.alphabet(0), "");
    EXPECT_EQ(m.alphabet(4), "3");
    // Only three symbols are in use, yet the alphabet texts are filled up to position 11, so
    // raising the count brings in symbols that are already there.
    EXPECT_EQ(m.alphabet(11), "A");
    // The read column is filled in advance too, here for state 3 while one state is in use.
    EXPECT_EQ(m.cell(Column::Read, rowIndex(3, 1)), "1");
    EXPECT_EQ(m.cell(Column::Move, 0), "");
    EXPECT_EQ(m.tape(400), "");
}

TEST(RowIndex, StrideIsTwelveWhateverTheCounts) {
    EXPECT_EQ(rowIndex(1, 0), 0);
    // Each state takes 12 rows whatever the symbol count, so state 3, position 1 is row 2 * 12 + 1
    // = 25. Changing the counts therefore leaves existing rules in their rows.
    EXPECT_EQ(rowIndex(3, 1), 25);
    EXPECT_EQ(rowIndex(8, 11), 95);
}

TEST(SymbolPosition, ExactWholeCaseSensitiveText) {
    Machine m; // blank, "1", "0" in use
    // -1 stands for a text that is not found. "A" does stand in the alphabet at position 11, but
    // it is not found because only positions 0 to 2 are in use.
    const struct {
        const char* text;
        int position;
    } cases[] = {{"", 0},   {"1", 1},  {"0", 2},  {"1 ", -1}, {"11", -1},
                 {" ", -1}, {"2", -1}, {"a", -1}, {"A", -1}};
    for (const auto& c : cases) {
        EXPECT_EQ(symbolPosition(m, c.text), c.position) << '"' << c.text << '"';
    }
}

TEST(SymbolPosition, OnlyTheBlankWithOneSymbol) {
    Machine m;
    // "1" is still stored at position 1; the lowered count alone keeps it from being found.
    m.symbols = 1;
    EXPECT_EQ(symbolPosition(m, ""), 0);
    EXPECT_EQ(symbolPosition(m, "1"), -1);
}

TEST(SymbolPosition, HighestMatchWins) {
    Machine m;
    m.symbols = 5;
    // "1" now stands at positions 1 and 3. With five symbols in use the higher one wins; with
    // three, position 3 is out of reach and 1 is the answer.
    m.alphabetTexts[3] = "1";
    EXPECT_EQ(symbolPosition(m, "1"), 3);
    m.symbols = 3; // position 3 no longer in use
    EXPECT_EQ(symbolPosition(m, "1"), 1);
}

TEST(Move, SingleLowerCaseLettersAreUpperCased) {
    // Only a single l, r or s is changed. Blanks are kept, so " L" and "L " stay as they are and
    // are invalid, as are the empty text and "LL".
    const struct {
        const char* cell;
        const char* used;
        bool valid;
    } cases[] = {{"L", "L", true}, {"R", "R", true},    {"S", "S", true},   {"l", "L", true},
                 {"r", "R", true}, {"s", "S", true},    {"x", "x", false},  {" L", " L", false},
                 {"", "", false},  {"LL", "LL", false}, {"L ", "L ", false}};
    for (const auto& c : cases) {
        // Validity is judged on the upper-cased text, which is how a cell holding "l" comes to be
        // accepted.
        const std::string used = upperCasedMove(c.cell);
        EXPECT_EQ(used, c.used) << '"' << c.cell << '"';
        EXPECT_EQ(isValidMove(used), c.valid) << '"' << c.cell << '"';
    }
}

TEST(NextState, LeadingNumberInRangeThatDoesNotRoundToZero) {
    // The upper limit is applied before rounding: 3.2 is refused with three states although it
    // would round to 3. The lower one is applied to the rounded value: 0.5 goes to 0 and is
    // refused, 0.6 goes to 1 and is accepted. "1e999" reads as infinity and exceeds the eight
    // states.
    const struct {
        const char* cell;
        int states;
        bool valid;
        double state; // the state entered, when valid
    } cases[] = {
        {"2abc", 2, true, 2}, {"abc", 8, false, 0},   {"0", 8, false, 0},   {"", 8, false, 0},
        {"1.5", 2, true, 2},  {"2.5", 3, true, 2},    {"3.2", 3, false, 0}, {"5", 4, false, 0},
        {"0.5", 8, false, 0}, {"0.6", 8, true, 1},    {"-1", 8, false, 0},  {" 3", 3, true, 3},
        {"8", 8, true, 8},    {"1e999", 8, false, 0},
    };
    for (const auto& c : cases) {
        const double v = leadingNumber(c.cell);
        EXPECT_EQ(isValidNextState(v, c.states), c.valid) << '"' << c.cell << "\" M=" << c.states;
        // The state column means nothing for a refused value, so rounding is checked for valid
        // ones only.
        if (c.valid) {
            EXPECT_EQ(roundHalfEven(v), c.state) << c.cell;
        }
    }
}

} // namespace
} // namespace bandomat
