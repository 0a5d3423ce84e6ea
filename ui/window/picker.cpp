// The blue picker over the table: its choices and its moves.
#include "ui/window/picker.h"

#include "ui/controls/picture_box.h"
#include "ui/controls/twips.h"

namespace bandomat::picker {

void placeOverRow(PictureBox* picker, const PictureBox* panel, int i) {
    picker->show();
    const double left = twipsOf(panel->x());
    const double top = topOverRow(i, twipsOf(panel->y()), twipsOf(picker->height()));
    picker->move(pointPx(left, top));
}

void moveVertically(PictureBox* picker, double twips) {
    picker->move(picker->x(), px(twipsOf(picker->y()) + twips));
}

} // namespace bandomat::picker
