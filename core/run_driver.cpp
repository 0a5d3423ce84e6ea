// The stack of runs and scrolls, each frame going on from where it stopped.
#include "core/run_driver.h"

#include <algorithm>

namespace bandomat {

namespace {

// What a frame did when it was called: it wants to be called again at once (it put frames on
// top of itself, which go first), it waits, or it has ended.
struct Progress {
    enum class Kind { Again, Wait, Ended };
    Kind kind = Kind::Again;
    // Only read by resume for Wait; for Again and Ended it stays at its default, Idle.
    Wake wake;

    static Progress again() { return {}; }
    static Progress ended() { return {Kind::Ended, {}}; }
    static Progress wait(Wake::Kind kind, RunClock::time_point at) {
        return {Kind::Wait, {kind, at}};
    }
};

} // namespace

// A frame keeps its place in a state member instead of on the call stack, so goOn may return at
// any wait and pick up there on the next call. It is destroyed by remove after goOn has reported
// Ended.
class RunDriver::Frame {
public:
    virtual ~Frame() = default;
    virtual Progress goOn(RunDriver& driver) = 0;
    virtual bool isScroll() const { return false; }
};

namespace {

// runMachine: the reset, then passes while the loop test holds, each with its wait.
class RunFrame final : public RunDriver::Frame {
public:
    RunFrame(RunHost& host, RunLoopExit* exit) : host_(host), exit_(exit) {}

    Progress goOn(RunDriver& driver) override {
        for (;;) {
            switch (state_) {
            case State::Begin:
                if (host_.closing()) {
                    return end(RunLoopExit::Closing);
                }
                host_.resetForStart();
                state_ = State::Test;
                break;
            case State::Test: {
                // Tested before closing, so a run whose loop test has failed reports Finished even
                // when the window is closing too.
                if (!runGoesOn(host_)) {
                    return end(RunLoopExit::Finished);
                }
                if (host_.closing()) {
                    return end(RunLoopExit::Closing);
                }
                // A host that drives the stack inside awaitFrames is back at this depth when
                // runPass returns; one that returns at once leaves the new frames on top, and the
                // comparison below tells the two apart.
                const std::size_t depth = driver.depth();
                runPass(host_);
                // Set before the return below, so that the next call goes on after the pass
                // instead of repeating it.
                state_ = State::AfterPass;
                if (driver.depth() != depth) {
                    return Progress::again(); // the pass's head move scrolls: that goes first
                }
                break;
            }
            case State::AfterPass:
                if (host_.closing()) {
                    return end(RunLoopExit::Closing);
                }
                // The delay counts from here, after any scroll the pass started has ended: with a
                // scroll of 30 ms and a delay of 100 ms, the next pass comes about 130 ms after
                // this one.
                t0_ = driver.clock().now();
                state_ = State::Waiting;
                break;
            case State::Waiting: {
                if (host_.closing()) {
                    return end(RunLoopExit::Closing);
                }
                // Being called early is harmless: the deadline is worked out again from the same
                // t0_, and the run waits on until the clock is strictly past it.
                if (const auto deadline = waitGoesOnUntil(host_, t0_, driver.clock())) {
                    return Progress::wait(Wake::Kind::Deadline, *deadline);
                }
                state_ = State::Test;
                break;
            }
            }
        }
    }

private:
    enum class State { Begin, Test, AfterPass, Waiting };

    Progress end(RunLoopExit how) {
        if (exit_ != nullptr) {
            *exit_ = how;
        }
        return Progress::ended();
    }

    RunHost& host_;
    RunLoopExit* exit_;
    State state_ = State::Begin;
    RunClock::time_point t0_{};
};

// runScroll: before every pass a yield, then the view value and the pause.
class ScrollFrame final : public RunDriver::Frame {
public:
    ScrollFrame(const ViewScroll& scroll, ScrollView& view, bool* completed)
        : scroll_(scroll), view_(view), completed_(completed) {}

    bool isScroll() const override { return true; }

    Progress goOn(RunDriver& driver) override {
        for (;;) {
            switch (state_) {
            case State::Yield:
                // Tested before closing, so a scroll that has made its last pass counts as
                // completed even when the window is closing.
                if (scroll_.done()) {
                    return end(true);
                }
                if (driver.closing()) {
                    return end(false);
                }
                state_ = State::Set;
                return Progress::wait(Wake::Kind::Events, {});
            case State::Set:
                // Asked again because the events handled during the yield may have closed the
                // window, and the view must not be touched then.
                if (driver.closing()) {
                    return end(false);
                }
                view_.setViewValue(scroll_.next());
                pauseEnd_ = driver.clock().now() + kScrollPassPause;
                state_ = State::Paused;
                return Progress::wait(Wake::Kind::Pause, pauseEnd_);
            case State::Paused:
                // A call before the pause is over waits for the same end, so early calls neither
                // shorten nor extend it.
                if (driver.clock().now() < pauseEnd_) {
                    return Progress::wait(Wake::Kind::Pause, pauseEnd_);
                }
                state_ = State::Yield;
                break;
            }
        }
    }

private:
    enum class State { Yield, Set, Paused };

    Progress end(bool completed) {
        if (completed_ != nullptr) {
            *completed_ = completed;
        }
        return Progress::ended();
    }

    // A copy, so the progress made by next() belongs to this frame and the caller's scroll need
    // not outlive the call; the view is only referenced.
    ViewScroll scroll_;
    ScrollView& view_;
    bool* completed_;
    State state_ = State::Yield;
    RunClock::time_point pauseEnd_{};
};

// What the handler that put frames on the stack does once they have ended.
class ThenFrame final : public RunDriver::Frame {
public:
    explicit ThenFrame(std::function<void()> then) : then_(std::move(then)) {}

    Progress goOn(RunDriver&) override {
        // May itself push frames. They land above this one, which then ends beneath them and is
        // found by remove through its address.
        then_();
        return Progress::ended();
    }

private:
    std::function<void()> then_;
};

} // namespace

RunDriver::RunDriver(const Clock& clock, DriverHost& host) : clock_(clock), host_(host) {}

// Defined here because destroying the stack needs the complete Frame, which the header only
// declares.
RunDriver::~RunDriver() = default;

void RunDriver::start(RunHost& run) {
    startUnlessStoppedSince(run, stopPresses_);
}

// The count travels with the request, even when it is put off more than once: a Start asked for at
// 2 presses is dropped if the count is 3 when it comes to run.
void RunDriver::startUnlessStoppedSince(RunHost& run, std::uint64_t stopPressesWhenAsked) {
    if (stopPresses_ != stopPressesWhenAsked) {
        return; // put off during a scroll, then cancelled by a stop
    }
    if (putOffDuringScroll([this, &run, stopPressesWhenAsked] {
            startUnlessStoppedSince(run, stopPressesWhenAsked);
        })) {
        return;
    }
    // Taken before the push, so the host waits for the new run only and not for the frames already
    // below it.
    const std::size_t depth = frames_.size();
    pushRun(run);
    host_.awaitFrames(depth);
}

void RunDriver::scroll(const ViewScroll& scroll, ScrollView& view) {
    if (scroll.done() || host_.closing()) {
        return;
    }
    const std::size_t depth = frames_.size();
    pushScroll(scroll, view);
    host_.awaitFrames(depth);
}

void RunDriver::insertThen(std::size_t depth, std::function<void()> then) {
    // With frames A, B, C and depth 1 the stack becomes A, then, B, C: the continuation runs after
    // C and B have ended and before A goes on.
    frames_.insert(frames_.begin() + static_cast<std::ptrdiff_t>(depth),
                   std::make_unique<ThenFrame>(std::move(then)));
}

void RunDriver::pushRun(RunHost& run, RunLoopExit* exit) {
    push(std::make_unique<RunFrame>(run, exit));
}

void RunDriver::pushScroll(const ViewScroll& scroll, ScrollView& view, bool* completed) {
    // Balanced by the decrement in remove; while the count is above zero, putOffDuringScroll holds
    // requests back.
    ++scrolls_;
    push(std::make_unique<ScrollFrame>(scroll, view, completed));
}

void RunDriver::push(std::unique_ptr<Frame> frame) {
    frames_.push_back(std::move(frame));
}

void RunDriver::remove(const Frame* frame) {
    // The frame that ended is the top, unless a continuation was placed above it meanwhile.
    const auto it =
        std::find_if(frames_.rbegin(), frames_.rend(),
                     [frame](const std::unique_ptr<Frame>& f) { return f.get() == frame; });
    // Read before the erase, which destroys the frame.
    const bool scroll = frame->isScroll();
    // A reverse iterator's base lies one element past what it refers to, so stepping on once gives
    // the forward iterator of the same frame. The frame must be on the stack.
    frames_.erase(std::next(it).base());
    // The count goes down only for a scroll; with two scrolls on the stack the first to end leaves
    // 1, and the requests stay put off.
    if (!scroll || --scrolls_ > 0) {
        return;
    }
    // The last scroll has ended: what was asked for during it runs from the event queue, in its
    // order, unless the program is ending.
    std::vector<std::function<void()>> putOff = std::exchange(putOff_, {});
    if (host_.closing()) {
        return;
    }
    // The member list was emptied beforehand, so a task that is put off again joins a fresh list
    // and not the one being walked.
    for (std::function<void()>& task : putOff) {
        host_.post(std::move(task));
    }
}

// Calls can nest: goOn may reach a host that drives the stack from within a handler. The floor
// keeps that inner call from resuming the frames below, among them the one still inside its goOn.
Wake RunDriver::resume(std::size_t floor) {
    while (frames_.size() > floor) {
        // The pointer stays good when goOn pushes frames, since the vector then moves only the
        // owning pointers, not the frames themselves.
        Frame* const top = frames_.back().get();
        const Progress progress = top->goOn(*this);
        switch (progress.kind) {
        case Progress::Kind::Again:
            break;
        case Progress::Kind::Wait:
            return progress.wake;
        case Progress::Kind::Ended:
            remove(top);
            break;
        }
    }
    return {};
}

void driveDownTo(RunDriver& driver, std::size_t depth, EventPump& pump) {
    for (;;) {
        const Wake wake = driver.resume(depth);
        switch (wake.kind) {
        case Wake::Kind::Idle:
            return;
        case Wake::Kind::Events:
            pump.handleEvents();
            break;
        case Wake::Kind::Deadline:
            // May return before the deadline once an event was handled; the next resume then tests
            // the wait again with the delay as it is now.
            pump.handleEventsUntil(wake.at);
            break;
        case Wake::Kind::Pause:
            pump.sleepUntil(wake.at);
            break;
        }
    }
}

} // namespace bandomat
