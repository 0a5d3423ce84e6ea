#include "web/page_run_waiting.h"

#include <algorithm>
#include <chrono>

namespace bandomat::web {

void PageRunWaiting::post(std::function<void()> task) {
    posted_.push_back(std::move(task));
    arm(0);
}

void PageRunWaiting::awaitFrames(RunDriver&, std::size_t) {
    arm(0);
}

void PageRunWaiting::arm(double milliseconds) {
    if (!waking_) {
        armTimer_(milliseconds);
    }
}

void PageRunWaiting::wake() {
    waking_ = true;
    // What was posted runs from the event queue, one task after the other, as Qt's queued
    // calls do; a task may post more, which run in this same turn.
    while (!posted_.empty() && !closing_()) {
        std::function<void()> task = std::move(posted_.front());
        posted_.pop_front();
        task();
    }
    Wake next;
    if (!closing_()) {
        next = driver_.resume();
    }
    waking_ = false;
    waiting_ = next.kind;
    if (!posted_.empty()) {
        arm(0);
        return;
    }
    switch (next.kind) {
    case Wake::Kind::Idle:
        return;
    case Wake::Kind::Events:
        arm(0);
        return;
    case Wake::Kind::Deadline:
    case Wake::Kind::Pause: {
        const auto left = next.at - now();
        arm(std::max(0.0, std::chrono::duration<double, std::milli>(left).count()));
        return;
    }
    }
}

void PageRunWaiting::eventHandled() {
    if (waiting_ == Wake::Kind::Deadline || waiting_ == Wake::Kind::Events) {
        arm(0);
    }
}

} // namespace bandomat::web
