/*
 * Checks the conversion between twips and whole pixels, at 15 twips to the pixel, and that the
 * screenless surface used by the handler tests reports a value clamped by a new range as a change.
 */
#include "behaviour/twips.h"

#include "fake_surface.h"

#include <gtest/gtest.h>

namespace {

using bandomat::Control;
using bandomat::ControlId;

TEST(Twips, RoundToTheNearestPixelWithHalvesAwayFromZero) {
    struct Case {
        double twips;
        int pixels;
    };
    // For example 7.5 / 15 = 0.5 rounds away from zero to 1, and 3372 / 15 = 224.8 gives 225.
    for (const Case c : {Case{0, 0}, Case{7.4, 0}, Case{7.5, 1}, Case{22.5, 2}, Case{-7.5, -1},
                         Case{-7.4, 0}, Case{492, 33}, Case{3372, 225}, Case{-360, -24}}) {
        EXPECT_EQ(bandomat::px(c.twips), c.pixels) << c.twips;
    }
}

TEST(Twips, APlaceReadAsTwipsAndWrittenBackStaysOnItsPixel) {
    for (int pixels = -500; pixels <= 500; ++pixels) {
        EXPECT_EQ(bandomat::px(bandomat::twipsOf(pixels)), pixels);
        // A move by a whole row pitch lands on the pixel the pixel arithmetic gives.
        EXPECT_EQ(bandomat::px(bandomat::twipsOf(pixels) + 360), pixels + 24);
    }
}

TEST(FakeSurface, ANarrowedRangePullsTheValueInAndThatIsAChange) {
    bandomat::testing::FakeSurface surface;
    const ControlId bar{Control::vscStartZu};
    surface.setRange(bar, 1, 10);
    surface.setValue(bar, 5);
    std::vector<int> seen;
    // Attached only after the setup, because the first setRange already moves the value from 0 to
    // 1 and would be recorded too.
    surface.changed = [&](ControlId id) { seen.push_back(surface.value(id)); };
    surface.setValue(bar, 5); // no change
    surface.setRange(bar, 1, 3);
    surface.setRange(bar, 1, 8); // the value stays
    EXPECT_EQ(seen, std::vector<int>{3});
}

} // namespace
