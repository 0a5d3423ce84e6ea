// The sunken three-dimensional edge and the flat single line of the controls.
#include "ui/controls/edges.h"

#include <QColor>

namespace bandomat {

void drawSunkenEdge(QPainter& p, const QRect& r) {
    // Shadow and dark shadow at the top left, highlight and light at the bottom right.
    const int x0 = r.left(), y0 = r.top(), x1 = r.right(), y1 = r.bottom();
    p.setPen(QColor(128, 128, 128));
    p.drawLine(x0, y0, x1 - 1, y0);
    p.drawLine(x0, y0, x0, y1 - 1);
    p.setPen(QColor(255, 255, 255));
    p.drawLine(x0, y1, x1, y1);
    p.drawLine(x1, y0, x1, y1);
    p.setPen(QColor(64, 64, 64));
    p.drawLine(x0 + 1, y0 + 1, x1 - 2, y0 + 1);
    p.drawLine(x0 + 1, y0 + 1, x0 + 1, y1 - 2);
    p.setPen(QColor(212, 208, 200));
    p.drawLine(x0 + 1, y1 - 1, x1 - 1, y1 - 1);
    p.drawLine(x1 - 1, y0 + 1, x1 - 1, y1 - 1);
}

void drawFlatEdge(QPainter& p, const QRect& r) {
    p.setPen(QColor(0, 0, 0));
    p.drawRect(r.adjusted(0, 0, -1, -1));
}

} // namespace bandomat
