// A new back colour repaints a picture box but the opaque controls on it, and it keeps
// finding them where they stand now: a control moved away, hidden or shown again since the
// last change of colour is taken into account.
#include "ui/controls/picture_box.h"
#include "ui/controls/text_box.h"

#include <QEvent>
#include <QPaintEvent>
#include <QRegion>
#include <QTest>
#include <QWidget>

#include <functional>

#include <gtest/gtest.h>

namespace {

class PaintRegion : public QObject {
public:
    QRegion painted;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            painted += static_cast<QPaintEvent*>(event)->region();
        }
        return false;
    }
};

struct Case {
    const char* name;
    std::function<void(TextBox*)> change;
    bool boxCoversOldPlace; // the box still stands at its first place afterwards
};

TEST(PictureBoxBackground, ANewColourRepaintsWhatTheControlsOnItLeaveFree) {
    const Case cases[] = {
        {"standing still", [](TextBox*) {}, true},
        {"moved away", [](TextBox* b) { b->move(60, 40); }, false},
        {"hidden", [](TextBox* b) { b->hide(); }, false},
        {"hidden and shown again", [](TextBox* b) { b->hide(), b->show(); }, true},
    };
    for (const Case& c : cases) {
        QWidget window;
        window.resize(200, 120);
        auto* panel = new PictureBox(&window, PictureBox::Border::None, QColor(200, 200, 200));
        panel->setGeometry(0, 0, 200, 120);
        auto* box = new TextBox(panel->surface());
        const QRect first(10, 10, 40, 20);
        box->setGeometry(first);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        panel->setBackColor(QColor(255, 255, 0)); // the region is worked out here
        QCoreApplication::processEvents();

        c.change(box);
        QCoreApplication::processEvents();
        PaintRegion region;
        panel->installEventFilter(&region);
        panel->setBackColor(QColor(200, 200, 200));
        QCoreApplication::processEvents();

        EXPECT_TRUE(region.painted.contains(QPoint(150, 100))) << c.name;
        EXPECT_EQ(region.painted.contains(first.center()), !c.boxCoversOldPlace) << c.name;
    }
}

} // namespace
