// The arithmetic of the tape view in its view units: which cell the view shows, whether a head
// move must re-centre the view and which whole view values the re-centring passes through.
#pragma once

#include <vector>

namespace bandomat {

constexpr double kCellViewUnits = 4.978; // one cell (495 twips) in view units
constexpr double kHomeViewOffset = 7.0;  // view value of the home position of cell 0
constexpr int kMinViewValue = 0;         // the scroll bar hscBand
constexpr int kMaxViewValue = 2300;
constexpr int kStartViewValue = 256;     // home of cell 50 (255.9) as a whole number
constexpr double kScrollDistance = 10.0; // more cells than this between head and view: scroll

// View value that shows cell k at the home position: 7 + 4.978 * k (255.9 for cell 50).
double homeValue(int cell);

// The cell at the home position of view value V, a real number: (V - 7) / 4.978.
double shownCell(int viewValue);

// True when the head lies more than ten cells from the shown cell: |head - shownCell| > 10.
bool needsScroll(int head, int viewValue);

// The re-centring of the view after the head moved to `head`, pass by pass. Built from the view
// value at the start; later changes of the view (by another handler running between two
// passes) do not change the sequence. Empty when the head is within ten cells of the shown cell.
//
//     ViewScroll scroll(viewValue, head);
//     while (!scroll.done()) { yield; set the view to scroll.next(); pause 10 ms; }
class ViewScroll {
public:
    ViewScroll(int viewValue, int head);

    // True once the running value has passed the target (or when no scroll is needed).
    bool done() const;

    // The whole view value of the next pass (the running value rounded to the nearest whole
    // number); then the running value moves one view unit towards the target. Only while
    // !done().
    int next();

private:
    double s_ = 0.0;      // running value
    double target_ = 0.0; // home value of the head cell
    int step_ = 0;        // +1, -1, or 0 for no scroll
};

// Every whole view value of the re-centring, in order: from view 256 and head 61 the values
// 256 to 310. Empty when no scroll is needed.
std::vector<int> scrollValues(int viewValue, int head);

} // namespace bandomat
