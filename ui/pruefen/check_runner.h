// The background run of one check: the checking library on a thread of its own over a copy of
// the snapshot's choice, its results taken into the snapshot on the window's thread in batches
// (every 40 ms), so that a class of thousands of files never floods the event loop.
//
// Calling off takes effect at once: what has arrived stays, the rest is "nicht geprüft", and the
// runner reports the end. The library's thread is told to stop and ends on its own; it shares
// nothing with the window but what it hands over, so the window may go on, start a new check or
// close meanwhile. waitForBackgroundRuns() gives such threads a last moment before the program
// ends.
#pragma once

#include "ui/pruefen/check_snapshot.h"

#include <QObject>
#include <QPointer>
#include <QThread>

#include <chrono>
#include <memory>
#include <vector>

class QTimer;

namespace bandomat::pruefen {

class CheckRunner : public QObject {
    Q_OBJECT

public:
    explicit CheckRunner(QObject* parent = nullptr);
    ~CheckRunner() override; // calls a running check off and gives it half a second to stop

    // Starts the check of `snapshot`'s choice; a check still running is called off first.
    void start(std::shared_ptr<CheckSnapshot> snapshot);
    // Calls the running check off; nothing when none runs.
    void cancel();
    bool running() const { return snapshot_ != nullptr; }

signals:
    // Files whose results are now in the snapshot, in one batch.
    void filesArrived(const std::vector<std::size_t>& files);
    // The check has ended, finished or called off; the snapshot is complete.
    void ended();

private:
    struct Handover;
    void takeArrived();
    void finish(CheckSnapshot::State state);

    std::shared_ptr<CheckSnapshot> snapshot_;
    std::shared_ptr<Handover> handover_;
    // The running check's thread; null once it has gone (it deletes itself when it ends, which
    // may come before the runner hears of the end).
    QPointer<QThread> thread_;
    quint64 run_ = 0; // the number of the latest start; a thread of an earlier one is not heard
    QTimer* takeTimer_ = nullptr;
};

// Waits at most `limit` for every check thread still running (also of runs called off) to end;
// true when none runs any more. For the end of the program.
bool waitForBackgroundRuns(std::chrono::milliseconds limit);

} // namespace bandomat::pruefen
