// The seam between the window and the toolkit's modal dialogs: message boxes and the standard
// open and save dialogs. The window asks its Dialogs for every one of them; QtDialogs shows the
// real ones, and tests put in a fake that answers without a screen.
#pragma once

#include <QString>

#include <optional>

class QWidget;

class Dialogs {
public:
    enum class Icon { None, Critical, Information };

    virtual ~Dialogs() = default;

    // A modal message box with the text, an OK button, the title and the icon; `informative`,
    // when not empty, stands below the text as a second line (the cause of a failure).
    virtual void message(QWidget* parent, const QString& text, const QString& title, Icon,
                         const QString& informative) = 0;
    void message(QWidget* parent, const QString& text, const QString& title, Icon icon) {
        message(parent, text, title, icon, QString());
    }

    // The standard open and save dialogs, starting in `dir` with `fileName` in the file-name
    // field; the chosen path, or nullopt when the user cancels.
    virtual std::optional<QString> openFileName(QWidget* parent, const QString& dir,
                                                const QString& fileName) = 0;
    virtual std::optional<QString> saveFileName(QWidget* parent, const QString& dir,
                                                const QString& fileName) = 0;
};

// The real dialogs: QMessageBox and QFileDialog, Qt's own widget dialogs (not the desktop's),
// so that they speak the German of the translations the program loads. No file-type list, no
// default extension and no title of their own. The save dialog asks no question before an existing
// file is replaced; the writer replaces it only once the new file is complete.
class QtDialogs final : public Dialogs {
public:
    using Dialogs::message;
    void message(QWidget* parent, const QString& text, const QString& title, Icon icon,
                 const QString& informative) override;
    std::optional<QString> openFileName(QWidget* parent, const QString& dir,
                                        const QString& fileName) override;
    std::optional<QString> saveFileName(QWidget* parent, const QString& dir,
                                        const QString& fileName) override;
};
