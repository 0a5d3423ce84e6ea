// The window's construction, its events and its accessible names.
#include "ui/window/frm_turing.h"

#include "ui/window/qt_control_surface.h"

#include <QAccessible>
#include <QEvent>
#include <QLineEdit>
#include <QScrollBar>
#include <QTimer>

frmTuring::frmTuring(QWidget* parent, Build build)
    : QMainWindow(parent), surface_(std::make_unique<QtControlSurface>(*this)),
      behaviour_(*surface_) {
    behaviour_.setRunWaiting(&runWaiting_);
    // A screen reader that is already listening is shown the whole window from the start.
    buildLater_ = build == Build::VisibleFirst && !QAccessible::isActive();
    buildDesign();
    wireConfiguration();
    wireRun();
    wireEditing();
    Form_Load();
    if (buildLater_) {
        completeBuildSoon();
    }
    if (QAccessible::isActive()) {
        applyAccessibleNames();
    }
}

frmTuring::~frmTuring() {
    // A window taken down before it was complete is not completed on the way.
    delete completeBeforeInput_;
}

bool frmTuring::event(QEvent* event) {
    // The pictures are drawn afresh when the window is shown on, or goes to, a screen of
    // another device pixel ratio than the one they were drawn at.
    if (event->type() == QEvent::Show || event->type() == QEvent::ScreenChangeInternal
#if QT_VERSION >= QT_VERSION_CHECK(6, 6, 0)
        || event->type() == QEvent::DevicePixelRatioChange
#endif
    ) {
        drawPictures();
    }
    if (event->type() == QEvent::Paint && !firstPaintSeen_) {
        firstPaintSeen_ = true;
        // After the first picture has reached the screen.
        QTimer::singleShot(0, this, [this] {
            completeBuild();
            applyAccessibleNames();
        });
    }
    return QMainWindow::event(event);
}

void frmTuring::applyAccessibleNames() {
    if (accessibleNamesApplied_) {
        return;
    }
    // Set before the loop, so a nested call returns instead of walking the list again.
    accessibleNamesApplied_ = true;
    for (const auto& [control, name] : pendingAccessibleNames_) {
        control->setAccessibleName(name);
    }
    pendingAccessibleNames_.clear();
    pendingAccessibleNames_.shrink_to_fit();
}

void frmTuring::setDialogs(Dialogs* dialogs) {
    // Only the pointer is kept, so the caller's object must outlive its use here.
    dialogs_ = dialogs != nullptr ? dialogs : &qtDialogs_;
}

int frmTuring::symbolCount() const {
    return vscAlphaAnz->value();
}

int frmTuring::stateCount() const {
    return vscAnzZu->value();
}

std::string frmTuring::alphabet(int position) const {
    return txtAlphabet.at(position)->text().toStdString();
}

// Read, Print and Move have 120 rows but NextState only 96: row 100 works for the first three,
// while at() throws std::out_of_range for the last.
QLineEdit* frmTuring::tableCell(bandomat::Column column, int row) const {
    switch (column) {
    case bandomat::Column::Read:
        return txtLese.at(row);
    case bandomat::Column::Print:
        return txtSchreibe.at(row);
    case bandomat::Column::Move:
        return txtGehe.at(row);
    case bandomat::Column::NextState:
        return txtWechsel.at(row);
    }
    // Reached only by a value outside the four columns; cell and setCell use the result without a
    // test.
    return nullptr;
}

std::string frmTuring::cell(bandomat::Column column, int row) const {
    return tableCell(column, row)->text().toStdString();
}

void frmTuring::setCell(bandomat::Column column, int row, const std::string& text) {
    tableCell(column, row)->setText(QString::fromStdString(text));
}

std::string frmTuring::tape(int k) const {
    // Cell 0 exists once the design is built, cells 1 to 400 only after Form_Load.
    return txtBand.at(k)->text().toStdString();
}
