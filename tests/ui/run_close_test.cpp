// Ending the program while it waits: closing the window (or endProgram, which "beenden" calls)
// during a run's wait, during a scroll of the tape view and while the tape-end message box is
// open ends every loop at once; the application's event loop then returns 0.
#include "run_window.h"

#include "ui/views/protocol_pane.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>

#include <functional>

namespace run_test {
namespace {

// How the program is ended.
struct Ending {
    const char* name;
    std::function<void(frmTuring&)> end;
};

const Ending kEndings[] = {
    {"CloseWindow", [](frmTuring& w) { w.close(); }},
    {"EndProgram", [](frmTuring& w) { w.endProgram(); }},
};

class EndDuringRun : public RunWindow, public ::testing::WithParamInterface<int> {
protected:
    void end() { kEndings[GetParam()].end(*window); }

    // Two states swinging the head between cells 50 and 51.
    void swing() {
        setStateCount(2);
        typeRule(1, 0, QString(), QStringLiteral("R"), QStringLiteral("2"));
        typeRule(2, 0, QString(), QStringLiteral("L"), QStringLiteral("1"));
    }
    // Right on every blank, for ever.
    void rightForEver() { typeRule(1, 0, QString(), QStringLiteral("R"), QStringLiteral("1")); }
};

TEST_P(EndDuringRun, DuringTheWaitOfASecond) {
    swing();
    window->hscZeit->setValue(1000);
    QTimer::singleShot(50, window.get(), [this] { end(); });
    QElapsedTimer clock;
    clock.start();
    clickStart();

    EXPECT_TRUE(window->closing());
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(window->Schrittzahl.value(), 1);
    // The wait would have lasted a second; the run left it when the window went.
    EXPECT_LT(clock.elapsed(), 1000);
}

TEST_P(EndDuringRun, DuringAScroll) {
    rightForEver();
    QObject::connect(window->hscBand, &QScrollBar::valueChanged, window.get(), [this](int value) {
        if (value == 270) {
            end();
        }
    });
    clickStart();

    EXPECT_TRUE(window->closing());
    EXPECT_EQ(window->hscBand->value(), 270); // no pass after the end
    EXPECT_EQ(window->Schrittzahl.value(), 11);
    EXPECT_EQ(window->Kopf, 61);
    EXPECT_TRUE(window->Command4->isEnabled()); // the react phase did not go on
}

TEST_P(EndDuringRun, WhileTheTapeEndBoxIsOpen) {
    rightForEver();
    placeHead(400);
    dialogs.whileMessageOpen = [this] { end(); };
    clickStart();

    EXPECT_TRUE(window->closing());
    EXPECT_EQ(dialogs.boxes.size(), 1U);
    EXPECT_EQ(window->Schrittzahl.value(), 1);
    EXPECT_TRUE(window->Command4->isEnabled());
}

TEST_P(EndDuringRun, LeavesARealMessageBox) {
    rightForEver();
    placeHead(400);
    window->setDialogs(nullptr); // the real QMessageBox
    QTimer::singleShot(200, window.get(), [this] {
        EXPECT_NE(QApplication::activeModalWidget(), nullptr);
        end();
    });
    clickStart();

    EXPECT_TRUE(window->closing());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_EQ(window->Schrittzahl.value(), 1);
}

TEST_P(EndDuringRun, ApplicationLoopReturnsZero) {
    swing();
    QTimer::singleShot(0, window.get(), [this] { clickStart(); });
    QTimer::singleShot(80, window.get(), [this] { end(); });
    const int code = QCoreApplication::exec();

    EXPECT_EQ(code, 0);
    EXPECT_TRUE(window->closing());
    EXPECT_GT(window->Schrittzahl.value(), 1);
}

INSTANTIATE_TEST_SUITE_P(Endings, EndDuringRun, ::testing::Range(0, 2),
                         [](const ::testing::TestParamInfo<int>& p) {
                             return std::string(kEndings[p.param].name);
                         });

class End : public RunWindow {};

TEST_F(End, NothingRunsAfterTheEnd) {
    window->endProgram();
    clickStart();
    window->Command2_Click();
    EXPECT_EQ(window->Schrittzahl.value(), 0);
    EXPECT_EQ(window->Text1->lineCount(), 0U);
}

} // namespace
} // namespace run_test
