// The window's dialogs, faked for the window tests: the file dialogs answer from a script and
// every message box is recorded; either can run code while it is "open", as the event loop of
// a modal dialog would.
#pragma once

#include "ui/window/dialogs.h"

#include <QString>

#include <deque>
#include <functional>
#include <optional>
#include <vector>

namespace bandomat::testing {

class FakeDialogs : public Dialogs {
public:
    struct Box {
        QString text;
        QString title;
        Icon icon;
        QString informative; // the second line; empty when the box has none
    };
    struct FileAsk {
        QString dir;
        QString fileName;
    };

    using Dialogs::message;
    void message(QWidget*, const QString& text, const QString& title, Icon icon,
                 const QString& informative) override {
        boxes.push_back({text, title, icon, informative});
        if (whileMessageOpen) {
            whileMessageOpen();
        }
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
    // Runs while a message box is open (before message() returns).
    std::function<void()> whileMessageOpen;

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

} // namespace bandomat::testing
