// The window's design units and the one rounding between them and pixels: twips (1440 an inch,
// 15 a pixel at 96 dpi), the view unit of the tape viewport and the strip unit of the tape
// strip. Every conversion to pixels rounds to the nearest pixel, halves away from zero; a
// position given in whole pixels is a whole number of twips (a multiple of 15), so reading a
// place, working in twips and writing it back gives exactly the pixel the window's own pixel
// arithmetic gives.
#pragma once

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

} // namespace bandomat
