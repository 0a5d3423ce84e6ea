// The window as the program builds it, visible first: at the first look only what the start-up
// view shows is made, and once complete it is the window built whole, control for control, in
// the tab order, and pixel for pixel; input that comes before the rest finds the whole window.
#include "tests/support/qt_application.h"
#include "ui/window/frm_turing.h"

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

QString colours(const QPalette& palette) {
    QString text;
    const QPalette::ColorRole roles[] = {QPalette::Window, QPalette::WindowText,
                                         QPalette::Base,   QPalette::Text,
                                         QPalette::Button, QPalette::ButtonText};
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        for (QPalette::ColorRole role : roles) {
            text += palette.color(group, role).name() + QLatin1Char(' ');
        }
    }
    return text;
}

// What a control is and wears, on one line.
std::string describe(const QWidget* w) {
    QString text =
        QString::fromLatin1(w->metaObject()->className()) + QLatin1Char(' ') + w->objectName();
    const QRect g = w->geometry();
    text += QStringLiteral(" at %1,%2 %3x%4").arg(g.x()).arg(g.y()).arg(g.width()).arg(g.height());
    text += QStringLiteral(" hidden %1 explicit %2 visible %3 focus %4 enabled %5")
                .arg(w->isHidden())
                .arg(w->testAttribute(Qt::WA_WState_ExplicitShowHide))
                .arg(w->isVisible())
                .arg(static_cast<int>(w->focusPolicy()))
                .arg(w->isEnabled());
    text += QStringLiteral(" font ") + w->font().toString();
    text += QStringLiteral(" colours ") + colours(w->palette());
    text +=
        QStringLiteral(" named ") + w->accessibleName() + QStringLiteral(" tip ") + w->toolTip();
    if (const auto* box = qobject_cast<const QLineEdit*>(w)) {
        text += QStringLiteral(" text '%1' align %2 readonly %3 cursor %4 max %5")
                    .arg(box->text())
                    .arg(static_cast<int>(box->alignment()))
                    .arg(box->isReadOnly())
                    .arg(box->cursorPosition())
                    .arg(box->maxLength());
    }
    if (const auto* label = qobject_cast<const QLabel*>(w)) {
        text += QStringLiteral(" label '%1'").arg(label->text());
    }
    if (const auto* bar = qobject_cast<const QScrollBar*>(w)) {
        text += QStringLiteral(" bar %1..%2 = %3")
                    .arg(bar->minimum())
                    .arg(bar->maximum())
                    .arg(bar->value());
    }
    return text.toStdString();
}

// Every control, each container before its children and the children front to back as they
// are stacked (the order of QObject::children()).
std::vector<std::string> controls(const QWidget& window) {
    std::vector<std::string> all;
    for (const QWidget* w : window.findChildren<QWidget*>()) {
        all.push_back(describe(w));
    }
    return all;
}

// The focus chain from the window round to it again.
std::vector<std::string> focusChain(QWidget& window) {
    std::vector<std::string> chain;
    for (QWidget* w = window.nextInFocusChain(); w != &window; w = w->nextInFocusChain()) {
        chain.push_back(std::string(w->metaObject()->className()) + " " +
                        w->objectName().toStdString());
    }
    return chain;
}

// The first place where the two lists differ, or "" when they are equal.
std::string firstDifference(const std::vector<std::string>& whole,
                            const std::vector<std::string>& later) {
    for (std::size_t i = 0; i < whole.size() && i < later.size(); ++i) {
        if (whole[i] != later[i]) {
            return "at " + std::to_string(i) + ":\n  whole: " + whole[i] + "\n  later: " + later[i];
        }
    }
    if (whole.size() != later.size()) {
        return "lengths " + std::to_string(whole.size()) + " and " + std::to_string(later.size());
    }
    return {};
}

class VisibleFirst : public ::testing::Test {
protected:
    // The whole window, shown, painted and named, as the window tests have it.
    static std::unique_ptr<frmTuring> shownWhole() {
        auto window = std::make_unique<frmTuring>();
        window->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        QApplication::processEvents();
        return window;
    }
};

TEST_F(VisibleFirst, AtFirstOnlyWhatTheStartUpViewShowsIsMadeAndItLooksTheSame) {
    const QImage whole = shownWhole()->grab().toImage();

    frmTuring later(nullptr, frmTuring::Build::VisibleFirst);
    later.show();
    ASSERT_FALSE(later.buildComplete());
    EXPECT_NE(later.findChild<QWidget*>(QStringLiteral("picZustand(0)")), nullptr);
    EXPECT_EQ(later.findChild<QWidget*>(QStringLiteral("picZustand(1)")), nullptr);
    EXPECT_NE(later.findChild<QWidget*>(QStringLiteral("txtBand(50)")), nullptr);
    EXPECT_EQ(later.findChild<QWidget*>(QStringLiteral("txtBand(400)")), nullptr);
    EXPECT_LT(later.findChildren<QLineEdit*>().size(), 200);
    EXPECT_EQ(later.grab().toImage(), whole);
}

TEST_F(VisibleFirst, CompleteItIsTheWholeWindowInEveryControlTheTabOrderAndEveryPixel) {
    const std::unique_ptr<frmTuring> whole = shownWhole();
    const std::vector<std::string> wholeControls = controls(*whole);
    const std::vector<std::string> wholeChain = focusChain(*whole);
    const QImage wholeLook = whole->grab().toImage();
    whole->hide(); // the two windows take turns at being the active one

    frmTuring later(nullptr, frmTuring::Build::VisibleFirst);
    later.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&later));
    // The first paint asks for the rest.
    QTRY_VERIFY_WITH_TIMEOUT(later.buildComplete(), 5000);
    QApplication::processEvents();

    EXPECT_EQ(firstDifference(wholeControls, controls(later)), "");
    EXPECT_EQ(firstDifference(wholeChain, focusChain(later)), "");
    EXPECT_EQ(later.grab().toImage(), wholeLook);
}

TEST_F(VisibleFirst, InputBeforeTheRestIsMadeFindsTheWholeWindow) {
    frmTuring later(nullptr, frmTuring::Build::VisibleFirst);
    later.show();
    ASSERT_FALSE(later.buildComplete());
    // One more state, by the keyboard, before any paint: the panel of state 2 is there for it.
    auto* states = later.findChild<QScrollBar*>(QStringLiteral("vscAnzZu"));
    ASSERT_NE(states, nullptr);
    QTest::keyClick(states, Qt::Key_Up);
    EXPECT_TRUE(later.buildComplete());
    EXPECT_EQ(states->value(), 2);
    const auto* panel = later.findChild<QWidget*>(QStringLiteral("picZustand(1)"));
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->isVisibleTo(&later));
    EXPECT_EQ(later.findChild<QLineEdit*>(QStringLiteral("txtAnzZu"))->text(),
              QStringLiteral(" 2"));
    EXPECT_EQ(later.findChild<QLineEdit*>(QStringLiteral("txtLese(12)"))->text(), QString());
    EXPECT_EQ(later.findChild<QLineEdit*>(QStringLiteral("txtLese(13)"))->text(),
              QStringLiteral("1"));
    EXPECT_EQ(later.findChild<QLineEdit*>(QStringLiteral("txtBand(400)"))->text(), QString());
}

TEST_F(VisibleFirst, AWindowThatIsNeverPaintedIsCompletedAMomentLater) {
    frmTuring later(nullptr, frmTuring::Build::VisibleFirst);
    ASSERT_FALSE(later.buildComplete());
    QTRY_VERIFY_WITH_TIMEOUT(later.buildComplete(), 5000);
    EXPECT_NE(later.findChild<QWidget*>(QStringLiteral("txtWechsel(95)")), nullptr);
}

} // namespace
