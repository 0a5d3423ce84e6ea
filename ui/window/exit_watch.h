// Ends the program when the application's event loops are told to end (QCoreApplication::exit)
// while a run or a scroll of the window holds the stack. Such a run or scroll yields through
// processEvents, which no exit request stops, so without the watch it would go on for ever and
// the event loop below it would never return. Once exit has been asked for, every event loop
// started afterwards returns at once with -1; while a run or a scroll is on the stack the watch
// starts such a loop every kExitWatchMs and, when it returns -1, calls frmTuring::endProgram(),
// after which every loop that yields returns. Closing the window, "beenden" and
// QCoreApplication::quit() (which closes the window first) need no watch.
#pragma once

#include <QObject>
#include <QPointer>
#include <QTimer>

class frmTuring;

namespace bandomat {

// A tenth of a second: prompt enough, and a run waiting a second wakes only ten times more.
constexpr int kExitWatchMs = 100;

class ExitWatch final : public QObject {
    Q_OBJECT

public:
    // Watches while at least one Scope of the window lives; nested scopes share one watch,
    // which the window owns.
    class Scope {
    public:
        explicit Scope(frmTuring& window);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        QPointer<ExitWatch> watch_;
    };

private:
    explicit ExitWatch(frmTuring& window);
    void check();

    frmTuring& window_;
    QTimer next_; // single shot, armed again before every look
    int scopes_ = 0;
};

} // namespace bandomat
