// What the editing and file tests of the window share: a fake of the window's dialogs that
// answers the file dialogs from a script and records every message box, and a fixture that
// shows a real frmTuring on the offscreen screen and moves and clicks the pointer through the
// window system, so every event reaches the control under the pointer as a user's would.
#pragma once

#include "qt_application.h"
#include "ui/dialogs.h"
#include "ui/frm_turing.h"

#include <QPoint>
#include <QString>

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <vector>

namespace bandomat::testing {

class FakeDialogs : public Dialogs {
public:
    struct Box {
        QString text;
        QString title;
        Icon icon;
    };
    struct FileAsk {
        QString dir;
        QString fileName;
    };

    void message(QWidget*, const QString& text, const QString& title, Icon icon) override {
        boxes.push_back({text, title, icon});
    }
    std::optional<QString> openFileName(QWidget*, const QString& dir,
                                        const QString& fileName) override {
        opens.push_back({dir, fileName});
        whileOpen();
        return next(openAnswers);
    }
    std::optional<QString> saveFileName(QWidget*, const QString& dir,
                                        const QString& fileName) override {
        saves.push_back({dir, fileName});
        whileOpen();
        return next(saveAnswers);
    }

    // Runs while a file dialog is open, as the event loop of a modal dialog would run it.
    std::function<void()> whileDialogOpen;

    // The answers of the coming dialogs, in order; nullopt is a cancel. An unscripted dialog
    // is cancelled.
    std::deque<std::optional<QString>> openAnswers;
    std::deque<std::optional<QString>> saveAnswers;
    std::vector<Box> boxes;
    std::vector<FileAsk> opens;
    std::vector<FileAsk> saves;

private:
    void whileOpen() {
        if (whileDialogOpen) {
            whileDialogOpen();
        }
    }
    static std::optional<QString> next(std::deque<std::optional<QString>>& answers) {
        if (answers.empty()) {
            return std::nullopt;
        }
        // The text copied on its own: a copy of the whole optional<QString> makes GCC 12 warn
        // -Wmaybe-uninitialized in some of the files that use this fixture.
        std::optional<QString> answer;
        if (answers.front()) {
            answer = *answers.front();
        }
        answers.pop_front();
        return answer;
    }
};

class WindowTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Moves the pointer to `twips` in the client area of `container` (a picture box's client
    // area for a picture box), or to the middle of `control`. Every move goes to a new place
    // first, so that no move is dropped as a repeat. The control under the point must be
    // `expected` (when given): the tests say what the pointer hits.
    void moveTo(QWidget* container, double leftTwips, double topTwips, QWidget* expected = nullptr);
    void moveOver(QWidget* control);
    // Moves the pointer over the large container's background, right of the state panels
    // where the picker never stands: the picker is hidden.
    void moveOverContainer();
    // A left click in the middle of the control.
    void click(QWidget* control);
    // A machine unlike the worked example: counts 4 and 2, a rule in state 2, a "2" on cell 49,
    // and the head moved by ">" to cell 53.
    void buildOtherMachine();

    // The place of a control in its container, in twips.
    static QPoint positionTwips(const QWidget* control);

    std::unique_ptr<frmTuring> window;
    FakeDialogs dialogs;

private:
    void moveToWindowPoint(QPoint point);
    QPoint last_{-1, -1};
};

} // namespace bandomat::testing
