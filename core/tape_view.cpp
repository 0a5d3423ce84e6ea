// The tape view's arithmetic: home values, the shown cell and the scroll sequence.
#include "core/tape_view.h"

#include "core/machine.h"
#include "core/numbers.h"

#include <cmath>

namespace bandomat {

double homeValue(int cell) {
    return kHomeViewOffset + kCellViewUnits * cell;
}

double shownCell(int viewValue) {
    return (viewValue - kHomeViewOffset) / kCellViewUnits;
}

bool needsScroll(int head, int viewValue) {
    return std::fabs(head - shownCell(viewValue)) > kScrollDistance;
}

ViewScroll::ViewScroll(int viewValue, int head) {
    const double x = shownCell(viewValue);
    if (std::fabs(head - x) <= kScrollDistance) {
        return;
    }
    // The running value starts from the shown cell's home value (the view value again, up to
    // rounding) so that the passes end exactly where the arithmetic of the view says.
    s_ = kHomeViewOffset + kCellViewUnits * x;
    target_ = homeValue(head);
    step_ = head > x ? 1 : -1;
}

bool ViewScroll::done() const {
    if (step_ > 0) {
        return s_ > target_;
    }
    if (step_ < 0) {
        return s_ < target_;
    }
    return true;
}

int ViewScroll::next() {
    const int value = static_cast<int>(roundHalfEven(s_));
    s_ += step_;
    return value;
}

std::vector<int> scrollValues(int viewValue, int head) {
    std::vector<int> values;
    ViewScroll scroll(viewValue, head);
    while (!scroll.done()) {
        values.push_back(scroll.next());
    }
    return values;
}

} // namespace bandomat
