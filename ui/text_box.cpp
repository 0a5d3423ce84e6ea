#include "ui/text_box.h"

#include "ui/edges.h"

#include <QPaintEvent>
#include <QPainter>

TextBox::TextBox(QWidget* parent, Look look) : QLineEdit(parent), look_(look) {
    setFrame(false);
    const int border =
        look_ == Look::ThreeD ? bandomat::kSunkenEdgeWidth : bandomat::kFlatEdgeWidth;
    setTextMargins(border, border, border, border);
}

void TextBox::paintEvent(QPaintEvent* event) {
    {
        QPainter p(this);
        p.fillRect(rect(), palette().color(QPalette::Base));
    }
    QLineEdit::paintEvent(event);
    QPainter p(this);
    if (look_ == Look::Flat) {
        bandomat::drawFlatEdge(p, rect());
    } else {
        bandomat::drawSunkenEdge(p, rect());
    }
}
