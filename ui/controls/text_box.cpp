// A single-line text box with a sunken or a flat border.
#include "ui/controls/text_box.h"

#include "ui/controls/edges.h"

#include <QEvent>
#include <QList>
#include <QPaintEvent>
#include <QPainter>
#include <QPointer>

#include <utility>

namespace {

// The boxes whose palette waits for their new colours.
QList<QPointer<TextBox>>& pendingColours() {
    static QList<QPointer<TextBox>> boxes;
    return boxes;
}

} // namespace

TextBox::TextBox(QWidget* parent, Look look) : QLineEdit(parent), look_(look) {
    setFrame(false);
    setAttribute(Qt::WA_OpaquePaintEvent); // paintEvent fills the whole box
    const int border =
        look_ == Look::ThreeD ? bandomat::kSunkenEdgeWidth : bandomat::kFlatEdgeWidth;
    setTextMargins(border, border, border, border);
    takePaletteColours();
}

void TextBox::setColours(QRgb back, QRgb fore) {
    if (coloursUniform_ && back_ == back && fore_ == fore) {
        return;
    }
    back_ = back;
    fore_ = fore;
    coloursUniform_ = true;
    lookChanged_ = true;
    // The palette is what was painted last (a paint takes the colours first), so a box that
    // comes back to it before the next paint needs no paint for it.
    paletteStale_ = !(paletteUniform_ && paletteBack_ == back && paletteFore_ == fore);
    if (paletteStale_) {
        update();
        if (!queued_) { // each box at most once, however long no paint comes
            queued_ = true;
            pendingColours().append(this);
        }
    }
}

void TextBox::changeEvent(QEvent* event) {
    switch (event->type()) {
    case QEvent::PaletteChange:
        if (!applying_) {
            takePaletteColours();
        }
        break;
    case QEvent::FontChange:
    case QEvent::ReadOnlyChange:
        lookChanged_ = true;
        break;
    default:
        break;
    }
    QLineEdit::changeEvent(event);
}

void TextBox::takePaletteColours() {
    // The palette as stored, without the colour-group choice that palette() makes.
    const QPalette& p = QWidget::palette();
    const QRgb back = p.color(QPalette::Active, QPalette::Base).rgba();
    const QRgb fore = p.color(QPalette::Active, QPalette::Text).rgba();
    const bool uniform = p.color(QPalette::Inactive, QPalette::Base).rgba() == back &&
                         p.color(QPalette::Disabled, QPalette::Base).rgba() == back &&
                         p.color(QPalette::Inactive, QPalette::Text).rgba() == fore &&
                         p.color(QPalette::Disabled, QPalette::Text).rgba() == fore;
    const bool sameColours =
        back == paletteBack_ && fore == paletteFore_ && uniform == paletteUniform_;
    paletteBack_ = back;
    paletteFore_ = fore;
    paletteUniform_ = uniform;
    if (paletteStale_ && sameColours) {
        return; // a change of other roles: the colours waiting for the paint stay
    }
    if (back != back_ || fore != fore_ || uniform != coloursUniform_) {
        lookChanged_ = true;
    }
    back_ = back;
    fore_ = fore;
    coloursUniform_ = uniform;
    paletteStale_ = false;
}

void TextBox::applyColoursToPalette() {
    QPalette p = QWidget::palette();
    p.setColor(QPalette::Base, QColor::fromRgba(back_)); // every colour group alike
    p.setColor(QPalette::Text, QColor::fromRgba(fore_));
    applying_ = true;
    setPalette(p);
    applying_ = false;
    paletteBack_ = back_;
    paletteFore_ = fore_;
    paletteUniform_ = true;
    paletteStale_ = false;
}

void TextBox::applyPendingColours() {
    const QList<QPointer<TextBox>> boxes = std::exchange(pendingColours(), {});
    for (TextBox* box : boxes) {
        if (box == nullptr) {
            continue;
        }
        box->queued_ = false;
        if (box->paletteStale_) {
            box->applyColoursWithoutRepaint(); // the repaint was asked for with the colours
        }
    }
}

void TextBox::applyColoursWithoutRepaint() {
    const bool updatesWereOff = testAttribute(Qt::WA_UpdatesDisabled);
    setAttribute(Qt::WA_UpdatesDisabled, true);
    applyColoursToPalette();
    setAttribute(Qt::WA_UpdatesDisabled, updatesWereOff);
}

void TextBox::paintEvent(QPaintEvent* event) {
    if (paletteStale_) {
        // This paint shows the new colours; the palette change must not ask for another one.
        applyColoursWithoutRepaint();
    }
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
