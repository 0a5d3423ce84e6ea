// The window's shapes and lines, drawn on their container's surface, blind to the mouse.
#include "ui/controls/shape.h"

#include "ui/controls/twips.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

Shape::Shape(QWidget* parent, Kind kind, const QColor& colour)
    : QWidget(parent), kind_(kind), colour_(colour) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // Even a filled shape does not claim to cover what lies beneath it: the head marker lies
    // first among the four hundred tape cells, and an opaque first child makes every
    // working-out of the cells' covered area (at each paint after the marker moved) merge
    // them one by one into a region of several bands instead of appending them in one.
}

void Shape::setLineTwips(double x1, double y1, double x2, double y2) {
    using bandomat::px;
    const QPoint a(px(x1), px(y1));
    const QPoint b(px(x2), px(y2));
    const QPoint topLeft(std::min(a.x(), b.x()), std::min(a.y(), b.y()));
    const QPoint bottomRight(std::max(a.x(), b.x()), std::max(a.y(), b.y()));
    setGeometry(QRect(topLeft, bottomRight));
    from_ = a - topLeft;
    to_ = b - topLeft;
}

void Shape::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // At a whole device pixel ratio a one-pixel pen on whole coordinates covers whole device
    // pixels. At a fractional one (1.5) it would straddle a device pixel's edge and, at the
    // shape's own edge, fall outside it: the line is drawn through the middle of its pixels.
    const qreal ratio = devicePixelRatioF();
    const qreal middle = ratio == std::floor(ratio) ? 0.0 : 0.5;
    const QPointF shift(middle, middle);
    switch (kind_) {
    case Kind::Filled:
        p.fillRect(rect(), colour_);
        break;
    case Kind::Outline:
        p.setPen(colour_);
        p.drawRect(QRectF(rect().adjusted(0, 0, -1, -1)).translated(shift));
        break;
    case Kind::Line:
        p.setPen(colour_);
        p.drawLine(QPointF(from_) + shift, QPointF(to_) + shift);
        break;
    }
}
