// The window's paints are paced: within a frame of the last paint a repaint waits for the
// frame's end, and then everything changed in between is painted at once.
#include "paint_counter.h"
#include "ui/run/paint_pacer.h"

#include <QEvent>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <string>
#include <vector>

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

// The hook runs before every paint the pacer lets through, at once or at the end of a frame.
TEST(PaintPacer, TheHookRunsBeforeEveryPaintItLetsThrough) {
    QWidget window;
    window.resize(100, 100);
    std::vector<char> order; // 'h' for the hook, 'p' for a paint
    class PaintLog : public QObject {
    public:
        explicit PaintLog(std::vector<char>& order) : order_(order) {}

    protected:
        bool eventFilter(QObject*, QEvent* event) override {
            if (event->type() == QEvent::Paint) {
                order_.push_back('p');
            }
            return false;
        }

    private:
        std::vector<char>& order_;
    } log(order);
    window.installEventFilter(&log);
    constexpr int kFrameMs = 400;
    auto* pacer = new bandomat::PaintPacer(&window, kFrameMs);
    pacer->setBeforePaint([&order] { order.push_back('h'); });
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QTest::qWait(kFrameMs + 100);
    order.clear();

    window.update(); // a quiet frame: painted at once
    QCoreApplication::processEvents();
    window.update(); // held to the frame's end
    QCoreApplication::processEvents();
    QTest::qWait(kFrameMs + 200);
    EXPECT_EQ(std::string(order.begin(), order.end()), "hphp");
}

} // namespace
