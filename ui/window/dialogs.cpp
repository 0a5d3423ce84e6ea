// The window's message boxes and file dialogs, the seam tests replace.
#include "ui/window/dialogs.h"

#include <QFileDialog>
#include <QMessageBox>
#include <QStringList>

namespace {

// Shows Qt's modal message boxes and file dialogs and turns their outcome into plain values.
// Opening and saving share one function and differ only in the accept mode; cancelling comes back
// as nullopt. Each call blocks in exec() until the user closes the box, and the dialog objects
// live on the stack, so nothing outlives the call.
std::optional<QString> runFileDialog(QWidget* parent, const QString& dir, const QString& fileName,
                                     QFileDialog::AcceptMode mode) {
    QFileDialog dialog(parent);
    dialog.setAcceptMode(mode);
    // AnyFile also accepts a name that does not exist yet, which saving needs. A caller that opens
    // a file can therefore get the path of a missing one.
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
    // A desktop's own dialog would speak the desktop's language, not the program's German.
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    // An empty directory or file name leaves Qt's own default in place.
    if (!dir.isEmpty()) {
        dialog.setDirectory(dir);
    }
    if (!fileName.isEmpty()) {
        dialog.selectFile(fileName);
    }
    if (dialog.exec() != QDialog::Accepted) {
        return std::nullopt;
    }
    const QStringList chosen = dialog.selectedFiles();
    // first() must not be called on an empty list.
    if (chosen.isEmpty()) {
        return std::nullopt;
    }
    return chosen.first();
}

} // namespace

void QtDialogs::message(QWidget* parent, const QString& text, const QString& title, Icon icon,
                        const QString& informative) {
    // Icon::None keeps this starting value, so the box shows no picture.
    QMessageBox::Icon boxIcon = QMessageBox::NoIcon;
    switch (icon) {
    case Icon::None:
        break;
    case Icon::Critical:
        boxIcon = QMessageBox::Critical;
        break;
    case Icon::Information:
        boxIcon = QMessageBox::Information;
        break;
    }
    QMessageBox box(boxIcon, title, text, QMessageBox::Ok, parent);
    if (!informative.isEmpty()) {
        box.setInformativeText(informative);
    }
    box.exec();
}

std::optional<QString> QtDialogs::openFileName(QWidget* parent, const QString& dir,
                                               const QString& fileName) {
    return runFileDialog(parent, dir, fileName, QFileDialog::AcceptOpen);
}

std::optional<QString> QtDialogs::saveFileName(QWidget* parent, const QString& dir,
                                               const QString& fileName) {
    return runFileDialog(parent, dir, fileName, QFileDialog::AcceptSave);
}
