// Ends the program when the event loops are told to end while a run or a scroll holds the stack.
#include "ui/window/exit_watch.h"

#include "ui/window/frm_turing.h"

#include <QEventLoop>

namespace bandomat {

namespace {

// An event loop started after an exit request returns -1 before it handles anything; otherwise
// it handles what is pending (a yield like any other) and returns 0.
bool exitRequested() {
    QEventLoop probe;
    QTimer::singleShot(0, &probe, [&probe] { probe.exit(0); });
    return probe.exec() == -1;
}

} // namespace

ExitWatch::ExitWatch(frmTuring& window) : QObject(&window), window_(window) {
    next_.setSingleShot(true);
    next_.setInterval(kExitWatchMs);
    connect(&next_, &QTimer::timeout, this, [this] { check(); });
}

void ExitWatch::check() {
    if (scopes_ == 0 || window_.closing()) {
        return;
    }
    // Armed before the look: a handler that runs inside the look (even a whole nested run)
    // is watched as well.
    next_.start();
    if (exitRequested()) {
        next_.stop();
        window_.endProgram();
    }
}

ExitWatch::Scope::Scope(frmTuring& window) {
    ExitWatch* watch = window.findChild<ExitWatch*>(QString(), Qt::FindDirectChildrenOnly);
    if (watch == nullptr) {
        watch = new ExitWatch(window);
    }
    watch_ = watch;
    if (++watch->scopes_ == 1) {
        watch->next_.start();
    }
}

ExitWatch::Scope::~Scope() {
    if (watch_ != nullptr && --watch_->scopes_ == 0) {
        watch_->next_.stop();
    }
}

} // namespace bandomat
