// The animated re-centring of the tape view, pass by pass, over a small interface the window
// implements: before every pass it yields to the event queue, then sets the view value and
// pauses 10 ms without yielding. It ends early, at once, when the window is closing.
#pragma once

#include "core/tape_view.h"

#include <chrono>

namespace bandomat {

constexpr std::chrono::milliseconds kScrollPassPause{10};

// Where a scroll's passes go.
class ScrollView {
public:
    virtual ~ScrollView() = default;
    // Sets the scroll bar hscBand (the strip follows through its change handler).
    virtual void setViewValue(int value) = 0;
};

class ScrollHost : public ScrollView {
public:
    // Handles the pending events without blocking; any handler may run here.
    virtual void yieldToEvents() = 0;
    // True once the window is closing or gone: the scroll stops at once.
    virtual bool closing() const = 0;
    // Sleeps at least `pause` on a monotonic clock, handling no events.
    virtual void pause(std::chrono::milliseconds pause) = 0;
};

// Runs the passes of `scroll`, a scroll of the driver (core/run_driver.h) of its own whose
// clock only the pauses move. Returns false when it stopped because the window is closing.
bool runScroll(ViewScroll scroll, ScrollHost& host);

} // namespace bandomat
