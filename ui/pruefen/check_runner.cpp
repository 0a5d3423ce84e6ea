// The check's thread, what it hands over and the batches taken into the snapshot.
#include "ui/pruefen/check_runner.h"

#include <QDeadlineTimer>
#include <QThread>
#include <QTimer>

#include <atomic>
#include <mutex>
#include <set>
#include <utility>

namespace bandomat::pruefen {

using namespace grading;

// What the check's thread shares with the window: the call-off flag and the results handed
// over, nothing else. Kept alive by both, so either may go first.
struct CheckRunner::Handover {
    std::atomic<bool> cancelled{false};
    std::mutex guard;
    std::vector<std::pair<std::size_t, FileOutcome>> files;
    std::vector<std::pair<std::size_t, MachineComparison>> machines;
    std::optional<ModelComparison> words;
};

namespace {

// Every check thread not yet deleted, on the window's thread only.
std::set<QThread*>& checkThreads() {
    static std::set<QThread*> threads;
    return threads;
}

} // namespace

CheckRunner::CheckRunner(QObject* parent) : QObject(parent) {
    takeTimer_ = new QTimer(this);
    takeTimer_->setInterval(40);
    connect(takeTimer_, &QTimer::timeout, this, &CheckRunner::takeArrived);
}

CheckRunner::~CheckRunner() {
    if (running()) {
        handover_->cancelled.store(true);
        if (thread_ != nullptr) {
            disconnect(thread_, nullptr, this, nullptr);
            // A moment for the library to stop; a thread still running after it shares only
            // the handover and ends on its own.
            thread_->wait(QDeadlineTimer(500));
        }
    }
}

void CheckRunner::start(std::shared_ptr<CheckSnapshot> snapshot) {
    cancel();
    snapshot_ = std::move(snapshot);
    handover_ = std::make_shared<Handover>();
    const std::shared_ptr<Handover> handover = handover_;
    const CheckChoice& choice = snapshot_->choice();
    if (snapshot_->comparing()) {
        thread_ = QThread::create([handover, model = *choice.model, paths = choice.machinePaths,
                                   options = compareOptions(choice.settings),
                                   unpacked = choice.unpacked] {
            CompareProgress progress;
            progress.cancelled = &handover->cancelled;
            progress.wordsKnown = [&handover](const ModelComparison& words) {
                const std::lock_guard<std::mutex> lock(handover->guard);
                handover->words = words;
            };
            progress.machineDone = [&handover](std::size_t i, const MachineComparison& m) {
                const std::lock_guard<std::mutex> lock(handover->guard);
                handover->machines.emplace_back(i, m);
            };
            compareWithModel(model, paths, options, progress, unpacked.get());
        });
    } else {
        thread_ = QThread::create([handover, cases = choice.cases, paths = choice.machinePaths,
                                   unpacked = choice.unpacked] {
            CheckProgress progress;
            progress.cancelled = &handover->cancelled;
            progress.fileDone = [&handover](std::size_t i, const FileOutcome& f) {
                const std::lock_guard<std::mutex> lock(handover->guard);
                handover->files.emplace_back(i, f);
            };
            checkClass(cases, paths, kDefaultMaxSteps, 0, progress, unpacked.get());
        });
    }
    QThread* thread = thread_.data();
    checkThreads().insert(thread);
    connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    connect(thread, &QObject::destroyed, [thread] { checkThreads().erase(thread); });
    const quint64 run = ++run_;
    connect(thread, &QThread::finished, this, [this, run] {
        if (run == run_ && running()) {
            takeArrived(); // the last files handed over
            finish(CheckSnapshot::State::Finished);
        }
    });
    thread->start();
    takeTimer_->start();
}

void CheckRunner::cancel() {
    if (!running()) {
        return;
    }
    handover_->cancelled.store(true);
    takeArrived(); // what is done stays
    finish(CheckSnapshot::State::Cancelled);
}

void CheckRunner::takeArrived() {
    if (!running()) {
        return;
    }
    std::vector<std::pair<std::size_t, FileOutcome>> files;
    std::vector<std::pair<std::size_t, MachineComparison>> machines;
    std::optional<ModelComparison> words;
    {
        const std::lock_guard<std::mutex> lock(handover_->guard);
        files.swap(handover_->files);
        machines.swap(handover_->machines);
        words.swap(handover_->words);
    }
    if (words) {
        snapshot_->takeWords(*words);
    }
    std::vector<std::size_t> taken;
    for (auto& [index, file] : files) {
        if (snapshot_->take(index, std::move(file))) {
            taken.push_back(index);
        }
    }
    for (auto& [index, machine] : machines) {
        if (snapshot_->take(index, std::move(machine))) {
            taken.push_back(index);
        }
    }
    if (!taken.empty()) {
        emit filesArrived(taken);
    }
}

void CheckRunner::finish(CheckSnapshot::State state) {
    takeTimer_->stop();
    // The thread is not waited for: once called off it ends on its own and deletes itself.
    if (thread_ != nullptr) {
        disconnect(thread_, nullptr, this, nullptr);
    }
    thread_ = nullptr;
    handover_.reset();
    const std::shared_ptr<CheckSnapshot> snapshot = std::move(snapshot_);
    snapshot_.reset();
    snapshot->end(state);
    emit ended();
}

bool waitForBackgroundRuns(std::chrono::milliseconds limit) {
    const QDeadlineTimer deadline(limit.count());
    bool allEnded = true;
    for (QThread* thread : checkThreads()) {
        allEnded = thread->wait(deadline) && allEnded;
    }
    return allEnded;
}

} // namespace bandomat::pruefen
