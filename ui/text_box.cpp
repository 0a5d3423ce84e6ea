/*
 * Paints a line edit's ground and border around the base class's own painting, and keeps its two
 * colours ready for comparison. New colours go into the palette alone; the palette change event
 * then has noteColours read them back. Each paint lays down the ground, then the line edit's text,
 * then the edge on top.
 */
#include "ui/text_box.h"

#include "ui/edges.h"

#include <QEvent>
#include <QPaintEvent>
#include <QPainter>

TextBox::TextBox(QWidget* parent, Look look) : QLineEdit(parent), look_(look) {
    setFrame(false);
    const int border =
        look_ == Look::ThreeD ? bandomat::kSunkenEdgeWidth : bandomat::kFlatEdgeWidth;
    setTextMargins(border, border, border, border);
    noteColours();
}

void TextBox::setColours(QRgb back, QRgb fore) {
    // When the colour groups differ, back_ and fore_ describe only the active one, so equal values
    // aren't enough to skip the change.
    if (coloursUniform_ && back_ == back && fore_ == fore) {
        return;
    }
    QPalette p = QWidget::palette();
    p.setColor(QPalette::Base, QColor::fromRgba(back));
    p.setColor(QPalette::Text, QColor::fromRgba(fore));
    setPalette(p);
}

void TextBox::changeEvent(QEvent* event) {
    if (event->type() == QEvent::PaletteChange) {
        noteColours();
    }
    QLineEdit::changeEvent(event);
}

void TextBox::noteColours() {
    // The palette as stored, without the colour-group choice that palette() makes.
    const QPalette& p = QWidget::palette();
    const QRgb back = p.color(QPalette::Active, QPalette::Base).rgba();
    const QRgb fore = p.color(QPalette::Active, QPalette::Text).rgba();
    coloursUniform_ = p.color(QPalette::Inactive, QPalette::Base).rgba() == back &&
                      p.color(QPalette::Disabled, QPalette::Base).rgba() == back &&
                      p.color(QPalette::Inactive, QPalette::Text).rgba() == fore &&
                      p.color(QPalette::Disabled, QPalette::Text).rgba() == fore;
    back_ = back;
    fore_ = fore;
}

void TextBox::paintEvent(QPaintEvent* event) {
    {
        // The block ends this painter before the base class opens its own on the same widget.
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
