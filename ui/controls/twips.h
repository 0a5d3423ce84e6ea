// The one place where the window's design units become Qt's device-independent pixels: twips
// (1440 an inch, 15 a pixel at 96 dpi), the view unit of the tape viewport and the strip unit
// of the tape strip. Every conversion rounds to
// the nearest pixel; Qt's own high-DPI scaling takes it from there on dense screens.
#pragma once

#include "core/tape_view.h"

#include <QPoint>
#include <QRect>
#include <QSize>

#include <cmath>

namespace bandomat {

inline constexpr double kTwipsPerPixel = 15.0;
inline constexpr double kViewUnitTwips =
    99.4281; // horizontal unit of the viewport picContainerBand
inline constexpr double kStripUnitTwips = 15.6223; // horizontal unit of the strip picBand
inline constexpr int kCellWidthTwips = 495;        // one tape cell (4.978 view units)
inline constexpr int kFirstCellLeftTwips = 7080;   // left edge of cell 0 in the strip

// Left edge of tape cell k (and of the head marker on it) in twips inside the strip.
constexpr int cellLeftTwips(int cell) {
    return kFirstCellLeftTwips + kCellWidthTwips * cell;
}

// Left edge of the head picture, in strip units inside its box, for head cell k: the marker's
// left edge in strip units, (7080 + 495 * k) / 15.6223 (2037 for cell 50).
constexpr double headPictureLeft(int cell) {
    return cellLeftTwips(cell) / kStripUnitTwips;
}

// Twips to pixels, rounded to the nearest pixel (halves away from zero).
inline int px(double twips) {
    return static_cast<int>(std::lround(twips / kTwipsPerPixel));
}

// Pixels back to twips (exact for every position given in whole pixels).
inline double twipsOf(int pixels) {
    return pixels * kTwipsPerPixel;
}

// View units of the tape viewport to pixels: the strip's left edge lies -V view units.
inline int viewUnitsPx(double viewUnits) {
    return px(viewUnits * kViewUnitTwips);
}

// Strip units of the tape strip to pixels.
inline int stripUnitsPx(double stripUnits) {
    return px(stripUnits * kStripUnitTwips);
}

// A rectangle given as Left, Top, Width and Height in twips.
inline QRect rectPx(double left, double top, double width, double height) {
    return {px(left), px(top), px(width), px(height)};
}

inline QPoint pointPx(double left, double top) {
    return {px(left), px(top)};
}

inline QSize sizePx(double width, double height) {
    return {px(width), px(height)};
}

} // namespace bandomat
