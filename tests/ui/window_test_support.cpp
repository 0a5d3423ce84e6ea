// A shown window and its controls by object name, for the window tests.
#include "window_test_support.h"

#include "ui/controls/control_look.h"

#include <QApplication>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTest>

namespace {

// Builds the fixture's window, looks up its controls and turns an arrow or track click into a
// point on a scroll bar. The style knows where the parts of a bar lie, so a click first copies the
// bar's state into a style option, then asks for the rectangle of the part and sends a left click
// to its centre. No pixel positions are written down for the bars.
QStyleOptionSlider sliderOption(const QScrollBar* bar) {
    QStyleOptionSlider option;
    option.initFrom(bar);
    option.subControls = QStyle::SC_All;
    option.orientation = bar->orientation();
    option.minimum = bar->minimum();
    option.maximum = bar->maximum();
    option.sliderPosition = bar->sliderPosition();
    option.sliderValue = bar->value();
    option.singleStep = bar->singleStep();
    option.pageStep = bar->pageStep();
    option.upsideDown = bar->invertedAppearance();
    if (bar->orientation() == Qt::Horizontal) {
        option.state |= QStyle::State_Horizontal;
    }
    return option;
}

QRect subControl(const QScrollBar* bar, QStyle::SubControl which) {
    const QStyleOptionSlider option = sliderOption(bar);
    return bar->style()->subControlRect(QStyle::CC_ScrollBar, &option, which, bar);
}

void clickAt(QScrollBar* bar, QPoint point) {
    QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, point);
}

} // namespace

namespace window_test {

QString idx(const char* name, int i) {
    return QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(i);
}

void WindowTest::SetUp() {
    window = std::make_unique<frmTuring>();
    window->show();
    // A fatal failure here keeps gtest from running the test body, so no test meets a window that
    // was not exposed.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    // Lets work queued by the first paint run, such as setting the accessible names.
    QApplication::processEvents();
}

void WindowTest::TearDown() {
    window.reset();
}

QColor WindowTest::back(const QString& name) const {
    const QWidget* found = control(name);
    // A null control gives an invalid colour instead of a crash; control() has already failed the
    // test.
    return found == nullptr ? QColor() : bandomat::backColor(found);
}

QColor WindowTest::fore(const QString& name) const {
    const QWidget* found = control(name);
    return found == nullptr ? QColor() : bandomat::foreColor(found);
}

bool WindowTest::shown(const QString& name) const {
    const QWidget* found = control(name);
    return found != nullptr && found->isVisibleTo(window.get());
}

void clickArrow(QScrollBar* bar, Arrow arrow) {
    const QRect r = subControl(bar, arrow == Arrow::Up ? QStyle::SC_ScrollBarSubLine
                                                       : QStyle::SC_ScrollBarAddLine);
    ASSERT_TRUE(r.isValid());
    clickAt(bar, r.center());
}

void clickTrack(QScrollBar* bar, Arrow towards) {
    const QRect r = subControl(bar, towards == Arrow::Up ? QStyle::SC_ScrollBarSubPage
                                                         : QStyle::SC_ScrollBarAddPage);
    // With the thumb at that end the track part is empty and offers no place to click, so the
    // helper fails.
    ASSERT_TRUE(r.isValid() && !r.isEmpty());
    clickAt(bar, r.center());
}

} // namespace window_test
