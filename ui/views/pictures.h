// The program's own pictures, drawn with QPainter at the device pixel ratio asked for, so they
// stay sharp on dense screens: the window icon (a strip of tape with the head marker over a
// cell), the STOP sign of the stop button and the halt marker, and the head figure that rides
// along the random-digit strip. No image is read from anywhere.
#pragma once

#include <QIcon>
#include <QPixmap>
#include <QRectF>

#include <algorithm>
#include <cmath>

namespace bandomat {

// A strip of light tape cells with a dark outline and dark symbols, the middle one the head
// cell in yellow, and an orange-red head marker with a dark outline pointing down at it, on a
// transparent background; readable on light and dark panels. Icons of 32 pixels and less show
// three whole cells, larger ones let the tape run on out of the picture at both edges; the
// disabled icon is the same drawing in greys. The icon draws itself afresh at whatever pixel
// size is asked for (16, 22, 24, 32, 48, 64, 128, 256 are offered), so it is crisp at any
// device pixel ratio.
QIcon windowIcon();

// A red octagonal STOP sign with a white border on a transparent background, centred in a
// logicalWidth x logicalHeight area. The pixmap measures the logical size times the ratio and
// carries that ratio. Where there is room (about 20 device pixels or more) it reads "STOP" in
// white; smaller signs keep the octagon and its border only.
QPixmap stopSign(int logicalWidth, int logicalHeight, qreal devicePixelRatio);

// Logical size of the head figure.
inline constexpr int headFigureWidth = 64;
inline constexpr int headFigureHeight = 94;

// An opaque 64 x 94 logical-pixel picture of a friendly cartoon drake's head (green head, yellow
// bill, a big eye, the white neck ring above a chestnut breast) on the grey of the strip it
// rides in. The face fills the top-left 48 x 64 pixels, so a box that shows the picture from
// its top-left corner and crops it still shows the whole head.
QPixmap headFigure(qreal devicePixelRatio);

// The largest square centred in `rect`, its corner on whole pixels: where the icon and the STOP
// sign are drawn.
inline QRectF centredSquare(const QRectF& rect) {
    const qreal side = std::min(rect.width(), rect.height());
    return QRectF(rect.left() + std::floor((rect.width() - side) / 2.0),
                  rect.top() + std::floor((rect.height() - side) / 2.0), side, side);
}

} // namespace bandomat
