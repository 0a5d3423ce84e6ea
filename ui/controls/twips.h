// The one place where the window's design units become Qt's device-independent pixels: twips
// (1440 an inch, 15 a pixel at 96 dpi), the view unit of the tape viewport and the strip unit
// of the tape strip (both units as core/tape_view.h states them). Every conversion rounds to
// the nearest pixel; Qt's own high-DPI scaling takes it from there on dense screens.
#pragma once

#include "core/tape_view.h"

#include <QPoint>
#include <QRect>
#include <QSize>

#include <cmath>

namespace bandomat {

inline constexpr double kTwipsPerPixel = 15.0;

// Twips to pixels, rounded to the nearest pixel (halves away from zero).
inline int px(double twips) {
    return static_cast<int>(std::lround(twips / kTwipsPerPixel));
}

// Pixels back to twips (exact for every position the design gives in whole pixels).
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
