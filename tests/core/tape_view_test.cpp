// The tape view's arithmetic and the scroll's passes.
#include "core/tape_scroll.h"
#include "core/tape_view.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace bandomat {
namespace {

TEST(TapeView, HomeValueAndShownCell) {
    EXPECT_DOUBLE_EQ(homeValue(50), 255.9);
    EXPECT_NEAR(shownCell(256), 50.02, 0.001);
    EXPECT_DOUBLE_EQ(shownCell(7), 0.0);
    // The start view is the home value of cell 50 made whole.
    EXPECT_EQ(kStartViewValue, 256);
}

TEST(TapeView, ScrollOnlyBeyondTenCells) {
    const struct {
        int view;
        int head;
        bool scroll;
    } cases[] = {
        {256, 50, false}, {256, 60, false},  {256, 61, true},   {256, 41, false},   {256, 40, true},
        {2300, 50, true}, {2300, 400, true}, {1999, 390, true}, {1999, 391, false}, {7, 1, false},
        {7, 11, true},    {7, 10, false},    {0, 8, false},     {0, 9, true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(needsScroll(c.head, c.view), c.scroll) << c.view << " " << c.head;
        EXPECT_EQ(scrollValues(c.view, c.head).empty(), !c.scroll) << c.view << " " << c.head;
    }
}

TEST(TapeView, ScrollPassesOneViewUnitAtATimeUpToTheLastValueBeforeTheTarget) {
    const struct {
        int view;
        int head;
        int first;
        int last;
        std::size_t passes;
    } cases[] = {
        {256, 61, 256, 310, 55},     // t = 310.658
        {256, 40, 256, 207, 50},     // t = 206.12
        {2300, 51, 2300, 261, 2040}, // t = 260.878
        {2300, 50, 2300, 256, 2045}, // back from the far end to cell 50, t = 255.9
        {256, 400, 256, 1998, 1743}, // t = 1998.2
        {2300, 1, 2300, 12, 2289},   // t = 11.978
    };
    for (const auto& c : cases) {
        const std::vector<int> values = scrollValues(c.view, c.head);
        ASSERT_EQ(values.size(), c.passes) << c.view << " " << c.head;
        EXPECT_EQ(values.front(), c.first);
        EXPECT_EQ(values.back(), c.last);
        const int step = c.last > c.first ? 1 : -1;
        for (std::size_t i = 1; i < values.size(); ++i) {
            ASSERT_EQ(values[i] - values[i - 1], step) << "pass " << i;
        }
        // After the scroll the head lies less than one cell from the shown cell.
        EXPECT_LT(std::abs(c.head - shownCell(values.back())), 1.0);
    }
}

// A window that another handler may scroll between two passes, and that may close.
struct FakeScrollWindow : ScrollHost {
    int view = 0;
    std::vector<int> set;
    int yields = 0;
    int pauses = 0;
    int closeAtYield = -1; // the yield in which the window closes
    int dragAtYield = -1;  // the yield in which the user drags the view to `dragTo`
    int dragTo = 0;
    bool isClosing = false;

    void yieldToEvents() override {
        ++yields;
        if (yields == closeAtYield) {
            isClosing = true;
        }
        if (yields == dragAtYield) {
            view = dragTo;
        }
    }
    bool closing() const override { return isClosing; }
    void setViewValue(int value) override {
        view = value;
        set.push_back(value);
    }
    void pause(std::chrono::milliseconds pause) override {
        EXPECT_EQ(pause, std::chrono::milliseconds(10));
        ++pauses;
    }
};

TEST(TapeScroll, YieldsSetsAndPausesOncePerPass) {
    FakeScrollWindow window;
    window.view = 256;
    EXPECT_TRUE(runScroll(ViewScroll(window.view, 61), window));
    EXPECT_EQ(window.set, scrollValues(256, 61));
    EXPECT_EQ(window.yields, 55);
    EXPECT_EQ(window.pauses, 55);
    EXPECT_EQ(window.view, 310);
}

TEST(TapeScroll, AViewMovedBetweenPassesDoesNotChangeTheSequence) {
    FakeScrollWindow window;
    window.view = 256;
    window.dragAtYield = 10;
    window.dragTo = 2000;
    EXPECT_TRUE(runScroll(ViewScroll(window.view, 61), window));
    EXPECT_EQ(window.set, scrollValues(256, 61));
    EXPECT_EQ(window.view, 310);
}

TEST(TapeScroll, EndsAtOnceWhenTheWindowCloses) {
    FakeScrollWindow window;
    window.view = 2300;
    window.closeAtYield = 3;
    EXPECT_FALSE(runScroll(ViewScroll(window.view, 50), window));
    EXPECT_EQ(window.set, (std::vector<int>{2300, 2299}));
    EXPECT_EQ(window.yields, 3);
}

TEST(TapeScroll, NothingWithinTenCells) {
    FakeScrollWindow window;
    window.view = 256;
    EXPECT_TRUE(runScroll(ViewScroll(window.view, 60), window));
    EXPECT_EQ(window.yields, 0);
    EXPECT_TRUE(window.set.empty());
}

} // namespace
} // namespace bandomat
