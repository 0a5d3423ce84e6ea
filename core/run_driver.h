// The runs of Start and the re-centrings of the tape view as a stack of frames with an explicit
// state, so that they stop wherever they would wait and go on when called again. A window that
// can wait inside its handlers (the Qt window) drives the stack there and then, through its
// event pump (driveDownTo); a page that cannot wait returns to its event loop instead and calls
// resume() again from a timer. Both see the same decisions in the same order:
//
// - The top frame is the one that goes on; a frame below waits until every frame above it has
//   ended. A Start handled while a run waits puts a second run on top, which goes to its end
//   before the first one goes on, as a nested call of runMachine would.
// - A run is runMachine's: the reset, then passes while the loop test holds, each followed by
//   the wait of the delay (Wake::Deadline, the delay read anew on every call).
// - A scroll is runScroll's: before every pass a yield to the event queue (Wake::Events), then
//   the view value, then a pause of 10 ms that handles no events (Wake::Pause).
// - Start, "Lesen" and "Reagieren" asked for while a scroll is on the stack are put off until
//   the last scroll has ended, and then run from the event queue in the order they were asked
//   for; a press of the stop button after a put-off Start cancels it.
// - Once the host is closing, every frame ends the next time it would go on, so the whole stack
//   ends at once; nothing put off runs any more.
#pragma once

#include "core/run_loop.h"
#include "core/tape_scroll.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace bandomat {

// When the driver wants to be called again.
struct Wake {
    enum class Kind {
        Idle,     // nothing left to drive (above the floor asked for)
        Events,   // as soon as the pending events have been handled: a scroll's yield
        Deadline, // when an event has been handled or the clock is past `at`: a run's wait
        Pause,    // once the clock has reached `at`, handling no events meanwhile
    };
    Kind kind = Kind::Idle;
    RunClock::time_point at{};
};

// The window as the driver sees it.
class DriverHost {
public:
    virtual ~DriverHost() = default;
    // True once the window is closing or gone.
    virtual bool closing() const = 0;
    // Runs `task` from the event queue, once the handler now running has returned.
    virtual void post(std::function<void()> task) = 0;
    // Called when a handler has put a run or a scroll on the stack, which had `depth` frames
    // before. A window that waits in its handlers drives the driver here until the stack is
    // back to `depth` (driveDownTo); a page returns at once and goes on from a timer.
    virtual void awaitFrames(std::size_t depth) = 0;
};

class RunDriver {
public:
    RunDriver(const Clock& clock, DriverHost& host);
    ~RunDriver();
    RunDriver(const RunDriver&) = delete;
    RunDriver& operator=(const RunDriver&) = delete;

    // ---- What the handlers ask for --------------------------------------------------------

    // Start (Command2_Click): a run of `run` on top of the stack, then the host awaits it.
    // While a scroll is on the stack it is put off instead, and dropped when the stop button is
    // pressed before it comes to run. `run` must outlive the run.
    void start(RunHost& run);
    // The stop button (Command1_Click); the run's own flag is the host's to set.
    void stopPressed() { ++stopPresses_; }
    // For a handler that must not begin inside a scroll ("Lesen", "Reagieren"): while a scroll
    // is on the stack, `retry` is put off and true returned; otherwise false, and the handler
    // goes on at once.
    template <typename F> bool putOffDuringScroll(F&& retry) {
        if (scrolls_ == 0) [[likely]] {
            return false;
        }
        putOff_.emplace_back(std::forward<F>(retry));
        return true;
    }
    // KopfZeigen's re-centring: a scroll of `view` on top of the stack, then the host awaits
    // it. Nothing when the scroll has no passes or the host is closing. `view` must outlive
    // the scroll.
    void scroll(const ViewScroll& scroll, ScrollView& view);
    // Runs `then` once every frame above the first `depth` ones has ended: at once when there
    // is none, otherwise as a frame of its own below them.
    template <typename F> void afterFramesAbove(std::size_t depth, F&& then) {
        if (frames_.size() <= depth) [[likely]] {
            then();
            return;
        }
        insertThen(depth, std::function<void()>(std::forward<F>(then)));
    }

    // ---- Driving ----------------------------------------------------------------------------

    // Frames without the host's awaiting (runMachine, runScroll, tests). `exit` and `completed`
    // receive how the frame ended: Finished or Closing; true, or false when closing.
    void pushRun(RunHost& run, RunLoopExit* exit = nullptr);
    void pushScroll(const ViewScroll& scroll, ScrollView& view, bool* completed = nullptr);

    // Goes on with the top frame, and with the frames below as the ones above end, until one
    // waits or only `floor` frames are left; says when to be called again.
    Wake resume(std::size_t floor = 0);

    std::size_t depth() const { return frames_.size(); }
    bool scrolling() const { return scrolls_ > 0; }
    std::uint64_t stopPresses() const { return stopPresses_; }
    const Clock& clock() const { return clock_; }
    bool closing() const { return host_.closing(); }

    class Frame; // a run, a scroll or a continuation

private:
    void startUnlessStoppedSince(RunHost& run, std::uint64_t stopPressesWhenAsked);
    void insertThen(std::size_t depth, std::function<void()> then);
    void push(std::unique_ptr<Frame> frame);
    void remove(const Frame* frame);

    const Clock& clock_;
    DriverHost& host_;
    std::vector<std::unique_ptr<Frame>> frames_; // the top is the back
    int scrolls_ = 0;                            // scroll frames on the stack
    std::vector<std::function<void()>> putOff_;  // asked for during a scroll, in order
    std::uint64_t stopPresses_ = 0;
};

// Drives `driver` until only `depth` frames are left, the blocking way: a run's wait in
// pump.handleEventsUntil, a scroll's yield in pump.handleEvents, its pause in pump.sleepUntil.
void driveDownTo(RunDriver& driver, std::size_t depth, EventPump& pump);

} // namespace bandomat
