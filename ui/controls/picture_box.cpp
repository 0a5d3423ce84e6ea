// A picture box: a bordered container with a surface it prints text and pictures on.
#include "ui/controls/picture_box.h"

#include "ui/controls/edges.h"

#include <QPaintEvent>
#include <QPainter>
#include <QResizeEvent>

#include <algorithm>

// The client area: paints the box's picture and printed text over the box's background.
class PictureSurface : public QWidget {
public:
    explicit PictureSurface(PictureBox* box) : QWidget(box), box_(box) {}

protected:
    void paintEvent(QPaintEvent*) override { box_->paintSurface(this); }

private:
    // Not owned: the box is this widget's parent and deletes it, so the pointer holds for the
    // surface's whole life.
    PictureBox* box_;
};

PictureBox::PictureBox(QWidget* parent, Border border, const QColor& backColor)
    : QWidget(parent), surface_(new PictureSurface(this)), border_(border), backColor_(backColor) {
    // Qt no longer erases the background before painting, so paintEvent must fill the whole
    // requested area itself. The attribute also makes a nested picture box count as covering in
    // its parent's backgroundRegion.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

int PictureBox::borderWidth() const {
    switch (border_) {
    case Border::None:
        return 0;
    case Border::Flat:
        return bandomat::kFlatEdgeWidth;
    case Border::ThreeD:
        return bandomat::kSunkenEdgeWidth;
    }
    return 0;
}

void PictureBox::setBackColor(const QColor& colour) {
    if (colour == backColor_) {
        return;
    }
    backColor_ = colour;
    update(backgroundRegion());
}

QRegion PictureBox::backgroundRegion() {
    // The opaque controls on the surface (text boxes, picture boxes, filled shapes) cover
    // their rectangles whatever the back colour; they need no repaint for it. The region is
    // worked out again only when their rectangles have changed.
    const QPoint offset = surface_->pos();
    // Gives the child's rectangle in the box's coordinates: with a surface at (2, 2), a child at
    // (10, 5) is recorded at (12, 7). Hidden and non-opaque children cover nothing, so the
    // background behind them stays in the region.
    const auto coveringRect = [&offset](const QObject* child, QRect* r) {
        if (!child->isWidgetType()) {
            return false;
        }
        const auto* control = static_cast<const QWidget*>(child);
        if (control->isHidden() || !control->testAttribute(Qt::WA_OpaquePaintEvent)) {
            return false;
        }
        *r = control->geometry().translated(offset);
        return true;
    };
    // The first pass compares the covering rectangles, in child order, with the remembered ones; a
    // new box size or the first mismatch ends the comparing and forces a rebuild.
    bool same = backgroundSize_ == size();
    std::size_t seen = 0;
    QRect r;
    for (const QObject* child : surface_->children()) {
        if (same && coveringRect(child, &r)) {
            same = seen < coveredRects_.size() && coveredRects_[seen] == r;
            ++seen;
        }
    }
    // The count catches a control that was removed or hidden at the end of the list: with three
    // remembered and two still matching, seen is 2 and the region is rebuilt.
    if (same && seen == coveredRects_.size()) {
        return background_;
    }
    coveredRects_.clear();
    QRegion region(rect());
    for (const QObject* child : surface_->children()) {
        if (coveringRect(child, &r)) {
            coveredRects_.push_back(r);
            region -= r;
        }
    }
    background_ = region;
    backgroundSize_ = size();
    return background_;
}

void PictureBox::setForeColor(const QColor& colour) {
    if (colour == foreColor_) {
        return;
    }
    foreColor_ = colour;
    // Only printed text uses the fore colour, and it is read at paint time, so lines printed
    // earlier change colour too.
    if (!lines_.isEmpty()) {
        surface_->update();
    }
}

void PictureBox::setPicture(const QPixmap& picture) {
    picture_ = picture;
    surface_->update();
}

// Clears the printed text only; the picture stays.
void PictureBox::cls() {
    lines_.clear();
    lineOpen_ = false;
    surface_->update();
}

void PictureBox::print(const QString& text, bool keepLineOpen) {
    // An open line is continued, so print("a", true), print("b", false), print("c", false) leaves
    // "ab" and "c". lineOpen_ is set only after a line exists, and cls resets both, so last() has
    // a line to extend.
    if (lineOpen_) {
        lines_.last() += text;
    } else {
        lines_.append(text);
    }
    lineOpen_ = keepLineOpen;
    surface_->update();
}

void PictureBox::resizeEvent(QResizeEvent*) {
    layoutSurface();
}

void PictureBox::layoutSurface() {
    const int b = borderWidth();
    // The inset keeps the surface off the border that paintEvent draws. A box narrower than its
    // two edges, say 3 pixels with 2 a side, gets width 0 instead of -1.
    surface_->setGeometry(b, b, std::max(0, width() - 2 * b), std::max(0, height() - 2 * b));
}

void PictureBox::paintEvent(QPaintEvent* event) {
    QPainter p(this);
    // The fill comes first, since it would otherwise wipe out the edge.
    p.fillRect(event->rect(), backColor_);
    switch (border_) {
    case Border::None:
        break;
    case Border::Flat:
        bandomat::drawFlatEdge(p, rect());
        break;
    case Border::ThreeD:
        bandomat::drawSunkenEdge(p, rect());
        break;
    }
}

void PictureBox::paintSurface(QWidget* on) {
    if (picture_.isNull() && lines_.isEmpty()) {
        return;
    }
    QPainter p(on);
    if (!picture_.isNull()) {
        p.drawPixmap(0, 0, picture_);
    }
    if (!lines_.isEmpty()) {
        p.setFont(font());
        p.setPen(foreColor_);
        const QFontMetrics metrics(font());
        // drawText takes the baseline, so the first line sits one ascent down: with ascent 12 and
        // height 15 the baselines are 12, 27, 42. An empty line draws nothing but still moves y
        // on.
        int y = metrics.ascent();
        for (const QString& line : lines_) {
            if (!line.isEmpty()) {
                p.drawText(0, y, line);
            }
            y += metrics.height();
        }
    }
}
