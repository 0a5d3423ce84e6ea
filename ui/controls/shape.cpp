#include "ui/controls/shape.h"

#include "ui/controls/twips.h"

#include <QPainter>

#include <algorithm>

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
    switch (kind_) {
    case Kind::Filled:
        p.fillRect(rect(), colour_);
        break;
    case Kind::Outline:
        p.setPen(colour_);
        p.drawRect(rect().adjusted(0, 0, -1, -1));
        break;
    case Kind::Line:
        p.setPen(colour_);
        p.drawLine(from_, to_);
        break;
    }
}
