// A window with typing and picker helpers for the editing tests.
#include "edit_fixture.h"

#include "ui/controls/picture_box.h"
#include "ui/controls/twips.h"
#include "ui/window/frm_turing.h"

#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QWindow>

namespace bandomat::testing {

void WindowTest::SetUp() {
    window = std::make_unique<frmTuring>();
    window->setDialogs(&dialogs);
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    // Park the pointer on the menu bar, where no handler listens, so the test's first move
    // is a real move in this window.
    moveToWindowPoint(QPoint(1, 1));
}

void WindowTest::TearDown() {
    window->setDialogs(nullptr);
    window.reset();
}

void WindowTest::moveTo(QWidget* container, double leftTwips, double topTwips, QWidget* expected) {
    QWidget* area = container;
    if (auto* box = qobject_cast<PictureBox*>(container)) {
        area = box->surface();
    }
    const QPoint point = area->mapTo(window.get(), pointPx(leftTwips, topTwips));
    if (expected != nullptr) {
        QWidget* hit = window->childAt(point);
        ASSERT_EQ(hit, expected) << "the pointer is over "
                                 << (hit ? hit->objectName().toStdString() : "nothing");
    }
    moveToWindowPoint(point);
}

void WindowTest::moveOver(QWidget* control) {
    const QPoint point = control->mapTo(window.get(), control->rect().center());
    ASSERT_EQ(window->childAt(point), control) << control->objectName().toStdString();
    moveToWindowPoint(point);
}

void WindowTest::moveOverContainer() {
    moveTo(window->Picture1, 14300, 4000, window->Picture1->surface());
}

void WindowTest::click(QWidget* control) {
    const QPoint point = control->mapTo(window.get(), control->rect().center());
    ASSERT_EQ(window->childAt(point), control) << control->objectName().toStdString();
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, Qt::NoModifier, point);
    last_ = point;
}

void WindowTest::buildOtherMachine() {
    frmTuring& w = *window;
    w.vscAnzZu->setValue(2);
    w.vscAlphaAnz->setValue(4);
    w.txtSchreibe[13]->setText(QStringLiteral("0"));
    w.txtGehe[13]->setText(QStringLiteral("L"));
    w.txtWechsel[13]->setText(QStringLiteral("2"));
    w.txtBand[49]->setText(QStringLiteral("2"));
    for (int step = 0; step < 3; ++step) {
        click(w.cmdRechts);
    }
    ASSERT_EQ(w.Kopf, 53);
}

QPoint WindowTest::positionTwips(const QWidget* control) {
    return {static_cast<int>(twipsOf(control->x())), static_cast<int>(twipsOf(control->y()))};
}

void WindowTest::moveToWindowPoint(QPoint point) {
    // A move to where the pointer already is would be dropped as a repeat: go there from a
    // neighbouring point over the same control.
    if (point == last_) {
        QWidget* under = window->childAt(point);
        for (const QPoint step : {QPoint(1, 0), QPoint(-1, 0), QPoint(0, 1), QPoint(0, -1)}) {
            if (window->childAt(point + step) == under) {
                QTest::mouseMove(window->windowHandle(), point + step);
                break;
            }
        }
    }
    QTest::mouseMove(window->windowHandle(), point);
    last_ = point;
}

} // namespace bandomat::testing
