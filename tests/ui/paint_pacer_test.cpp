// The window's paints are paced: within a frame of the last paint a repaint waits for the
// frame's end, and then everything changed in between is painted at once.
#include "paint_counter.h"
#include "ui/paint_pacer.h"

#include <QEvent>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

TEST(PaintPacer, RepaintsWithinAFrameWaitForItsEnd) {
    QWidget window;
    window.resize(100, 100);
    PaintCounter counter;
    window.installEventFilter(&counter);
    constexpr int kFrameMs = 400; // long, so that a slow machine stays within one frame
    new bandomat::PaintPacer(&window, kFrameMs);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QCoreApplication::processEvents();

    window.update();
    QCoreApplication::processEvents();
    const int afterFirst = counter.paints; // the first repaint goes through at once
    EXPECT_GE(afterFirst, 1);

    for (int i = 0; i < 5; ++i) {
        window.update();
        QCoreApplication::processEvents();
    }
    EXPECT_EQ(counter.paints, afterFirst); // held back within the frame

    QTest::qWait(kFrameMs + 200);
    EXPECT_EQ(counter.paints, afterFirst + 1); // one paint for all five
}

} // namespace
