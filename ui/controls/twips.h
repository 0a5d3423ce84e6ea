// The window's design units as Qt's device-independent pixels: the pure conversions of
// behaviour/twips.h, and the rectangles, points and sizes of Qt built from twips. Qt's own
// high-DPI scaling takes it from there on dense screens.
#pragma once

#include "behaviour/twips.h"
#include "core/tape_view.h"

#include <QPoint>
#include <QRect>
#include <QSize>

namespace bandomat {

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
