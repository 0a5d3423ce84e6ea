// The two borders the window's controls wear: the sunken three-dimensional edge (two pixels)
// and the flat single line (one pixel), drawn just inside a rectangle.
#pragma once

#include <QPainter>
#include <QRect>

namespace bandomat {

inline constexpr int kSunkenEdgeWidth = 2;
inline constexpr int kFlatEdgeWidth = 1;

void drawSunkenEdge(QPainter& painter, const QRect& rect);
void drawFlatEdge(QPainter& painter, const QRect& rect);

} // namespace bandomat
