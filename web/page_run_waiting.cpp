#include "web/page_run_waiting.h"

#include <algorithm>
#include <chrono>

namespace bandomat::web {

void PageRunWaiting::post(std::function<void()> task) {
    posted_.push_back(std::move(task));
    showBusy_(true);
    arm(0);
}

// A handler put a run or a scroll on the stack: it goes on at once, inside the handler, up to
// its first wait, as in the Qt window (which then waits in its event pump, where the page
// returns). Inside the page's own driving, that driving goes on with it.
void PageRunWaiting::awaitFrames(RunDriver&, std::size_t) {
    if (!waking_) {
        drive();
    }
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
    posted_.clear(); // nothing runs any more once the program is ending
    waking_ = false;
    drive();
}

void PageRunWaiting::drive() {
    if (held_() && driver_.depth() > 0 && !closing_()) {
        showBusy_(true); // goes on when the box is closed
        waiting_ = Wake::Kind::Idle;
        return;
    }
    waking_ = true;
    Wake next;
    if (!closing_()) {
        next = driver_.resume();
    }
    waking_ = false;
    waiting_ = next.kind;
    showBusy_(next.kind != Wake::Kind::Idle || !posted_.empty());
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
