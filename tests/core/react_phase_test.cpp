// The react phase: print, next state within the count, the head move.
#include "core/react_phase.h"

#include <gtest/gtest.h>

#include <cmath>

namespace bandomat {
namespace {

TEST(ReactPhase, NothingAtAllAfterAStop) {
    const ReactAction action = reactPhase(KeptAction{"1", Move::R, 1.0}, true, 1);
    EXPECT_FALSE(action.perform);
    EXPECT_FALSE(action.switchButtons);
}

TEST(ReactPhase, PrintsSetsTheRoundedStateAndMoves) {
    const struct {
        Move move;
        double next;
        int states;
        int newState;
    } cases[] = {
        {Move::R, 1.0, 1, 1},
        {Move::L, 2.0, 2, 2},
        {Move::S, 3.0, 8, 3},
        {Move::R, 1.5, 2, 2},
        {Move::R, 2.5, 3, 2},
        {Move::L, 3.5, 8, 4},
        {Move::R, 0.51, 1, 1},
        {Move::R, 7.9, 8, 8},
        // The state count was lowered between the phases: the state stays within 1 to M.
        {Move::R, 3.0, 2, 2},
        {Move::L, 8.0, 1, 1},
        {Move::R, 2.5, 1, 1},
        // Values no read phase keeps still give a state that exists.
        {Move::R, 0.2, 4, 1},
        {Move::R, -3.0, 4, 1},
        {Move::R, NAN, 4, 1},
        {Move::R, 1e300, 4, 4},
    };
    for (const auto& c : cases) {
        const ReactAction action = reactPhase(KeptAction{"0", c.move, c.next}, false, c.states);
        EXPECT_TRUE(action.perform) << c.next;
        EXPECT_TRUE(action.switchButtons) << c.next;
        EXPECT_EQ(action.print, "0");
        EXPECT_EQ(action.newState, c.newState) << c.next << " with M = " << c.states;
        EXPECT_EQ(action.move, c.move);
    }
}

TEST(ReactPhase, WithoutAKeptMoveOrStateNothingIsPrintedAndTheButtonsGoBack) {
    const KeptAction cases[] = {
        KeptAction{},
        KeptAction{"1", Move::R, std::nullopt},
        KeptAction{"1", std::nullopt, 1.0},
    };
    for (const auto& kept : cases) {
        const ReactAction action = reactPhase(kept, false, 8);
        EXPECT_FALSE(action.perform);
        EXPECT_TRUE(action.switchButtons);
    }
}

} // namespace
} // namespace bandomat
