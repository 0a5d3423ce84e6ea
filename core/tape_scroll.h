// The animated re-centring of the tape view, pass by pass, over a small interface the window
// implements: before every pass it yields to the event queue, then sets the view value and
// pauses 10 ms without yielding. It ends early, at once, when the window is closing.
#pragma once

#include "core/tape_view.h"

#include <chrono>

namespace bandomat {

constexpr std::chrono::milliseconds kScrollPassPause{10};

class ScrollHost {
public:
    virtual ~ScrollHost() = default;
    // Handles the pending events without blocking; any handler may run here.
    virtual void yieldToEvents() = 0;
    // True once the window is closing or gone: the scroll stops at once.
    virtual bool closing() const = 0;
    // Sets the scroll bar hscBand (the strip follows through its change handler).
    virtual void setViewValue(int value) = 0;
    // Sleeps at least `pause` on a monotonic clock, handling no events.
    virtual void pause(std::chrono::milliseconds pause) = 0;
};

// Runs the passes of `scroll`. Returns false when it stopped because the window is closing.
bool runScroll(ViewScroll scroll, ScrollHost& host);

} // namespace bandomat
