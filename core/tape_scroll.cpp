// The animated re-centring of the tape view, pass by pass.
#include "core/tape_scroll.h"

namespace bandomat {

bool runScroll(ViewScroll scroll, ScrollHost& host) {
    while (!scroll.done()) {
        if (host.closing()) {
            return false;
        }
        host.yieldToEvents();
        if (host.closing()) {
            return false;
        }
        host.setViewValue(scroll.next());
        host.pause(kScrollPassPause);
    }
    return true;
}

} // namespace bandomat
