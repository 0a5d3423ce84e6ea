// The STOP sign of the stop button and the halt marker.
#include "ui/views/pictures.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include <algorithm>
#include <array>
#include <cmath>

namespace bandomat {

namespace {

// stopRed fills the inner field behind the word; stopRim is the thin, darker edge outside the
// white border.
const QColor stopRed(204, 16, 24);
const QColor stopRim(150, 0, 8);

// A regular octagon filling the square, with its corner points on whole pixels.
QPolygonF octagon(const QRectF& square) {
    const qreal side = square.width();
    // In a regular octagon the side of the square is two cuts plus an edge of cut times the root
    // of 2. For a side of 48 this gives 14.06, rounded to 14, which leaves straight edges of 20.
    // The rounding keeps the corners on whole pixels as long as the square itself lies on them.
    const qreal cut = std::round(side / (2.0 + std::sqrt(2.0)));
    const qreal l = square.left();
    const qreal t = square.top();
    const qreal r = l + side;
    const qreal b = t + side;
    return QPolygonF({QPointF(l + cut, t), QPointF(r - cut, t), QPointF(r, t + cut),
                      QPointF(r, b - cut), QPointF(r - cut, b), QPointF(l + cut, b),
                      QPointF(l, b - cut), QPointF(l, t + cut)});
}

// Small pixel letters for small signs: each row is a bit pattern, most significant bit left.
struct PixelGlyphs {
    int width;
    int height;
    // Sized for the taller letters; the smaller set fills its last two rows with 0, and height
    // stops the drawing before them.
    std::array<std::array<unsigned, 7>, 4> rows; // S, T, O, P
};

constexpr PixelGlyphs glyphs5x7{
    5,
    7,
    {{{0b01111, 0b10000, 0b10000, 0b01110, 0b00001, 0b00001, 0b11110},
      {0b11111, 0b00100, 0b00100, 0b00100, 0b00100, 0b00100, 0b00100},
      {0b01110, 0b10001, 0b10001, 0b10001, 0b10001, 0b10001, 0b01110},
      {0b11110, 0b10001, 0b10001, 0b11110, 0b10000, 0b10000, 0b10000}}}};

constexpr PixelGlyphs glyphs3x5{3,
                                5,
                                {{{0b111, 0b100, 0b111, 0b001, 0b111, 0, 0},
                                  {0b111, 0b010, 0b010, 0b010, 0b010, 0, 0},
                                  {0b111, 0b101, 0b101, 0b101, 0b111, 0, 0},
                                  {0b111, 0b101, 0b111, 0b100, 0b100, 0, 0}}}};

// Draws "STOP" in whole device pixels, centred on the point; the caller has made sure it fits.
void paintPixelWord(QPainter& painter, const PixelGlyphs& glyphs, QPointF centre) {
    const int gap = 1;
    const int wordWidth = 4 * glyphs.width + 3 * gap;
    // Rounded down to a whole pixel, as half of an odd word width (23 or 15 pixels) would
    // otherwise put the letters between pixels.
    const int left = static_cast<int>(std::floor(centre.x() - wordWidth / 2.0));
    const int top = static_cast<int>(std::floor(centre.y() - glyphs.height / 2.0));
    painter.save();
    // Without smoothing and without a pen, each rectangle of 1 x 1 fills exactly one device pixel.
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    for (int letter = 0; letter < 4; ++letter) {
        const int letterLeft = left + letter * (glyphs.width + gap);
        for (int row = 0; row < glyphs.height; ++row) {
            for (int column = 0; column < glyphs.width; ++column) {
                // Column 0 tests the highest bit in use, 1 << 4 for letters five wide, so the
                // patterns read from left to right as they are written.
                const unsigned bit = 1u << (glyphs.width - 1 - column);
                if (glyphs.rows[static_cast<std::size_t>(letter)][static_cast<std::size_t>(row)] &
                    bit)
                    painter.drawRect(QRect(letterLeft + column, top + row, 1, 1));
            }
        }
    }
    painter.restore();
}

// Smooth letters for larger signs, built from strokes of one width.
void paintVectorWord(QPainter& painter, qreal letterHeight, QPointF centre) {
    const qreal h = letterHeight;
    const qreal a = h * 0.68; // letter width
    const qreal w = h * 0.21; // stroke width
    const qreal g = h * 0.17; // gap between letters
    // Comes to 3.23 letter heights. paintStopSign asks for letters a quarter of the field high, so
    // the word takes up about 81 percent of the field's width.
    const qreal wordWidth = 4 * a + 3 * g;
    const qreal left = centre.x() - wordWidth / 2.0;
    const qreal top = centre.y() - h / 2.0;

    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    // Flat caps end a stroke exactly where its path ends, so strokes do not grow beyond the
    // letter's measures.
    QPen pen(Qt::white, w, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(pen);

    // S: two elliptical arcs meeting in the middle.
    {
        // The pen paints half its width to each side of the path, so the path runs half a stroke
        // inside the letter's box.
        const qreal x0 = left + w / 2.0;
        const qreal x1 = left + a - w / 2.0;
        const qreal y0 = top + w / 2.0;
        const qreal y1 = top + h - w / 2.0;
        const qreal ym = (y0 + y1) / 2.0;
        const QRectF upper(x0, y0, x1 - x0, ym - y0);
        const QRectF lower(x0, ym, x1 - x0, y1 - ym);
        QPainterPath s;
        s.arcMoveTo(upper, 20);
        // Angles count anticlockwise from three o'clock. The upper arc goes from 20 over the top
        // and the left to 270, its lowest point, which is also the highest point of the lower arc.
        s.arcTo(upper, 20, 250);
        // Goes on clockwise from there by 250 degrees and ends at 200, the point opposite the
        // start at 20, so the S looks the same when turned by half a circle.
        s.arcTo(lower, 90, -270 + 20);
        painter.drawPath(s);
    }
    // T: a bar and a stem.
    {
        const qreal l = left + a + g;
        // The bars are filled rectangles, so the pen is switched off, or it would widen them; it
        // is set again below for the O.
        painter.setPen(Qt::NoPen);
        painter.setBrush(Qt::white);
        painter.drawRect(QRectF(l, top, a, w));
        painter.drawRect(QRectF(l + (a - w) / 2.0, top, w, h));
        painter.setBrush(Qt::NoBrush);
        painter.setPen(pen);
    }
    // O: a stadium.
    {
        const qreal l = left + 2 * (a + g);
        const QRectF box(l + w / 2.0, top + w / 2.0, a - w, h - w);
        // Half the width as radius makes the top and the bottom half circles, joined by straight
        // sides.
        const qreal radius = box.width() / 2.0;
        painter.drawRoundedRect(box, radius, radius);
    }
    // P: a stem and a bowl over its upper half.
    {
        const qreal l = left + 3 * (a + g);
        const qreal bowlBottom = top + h * 0.56;
        // Half the distance between yTop and yBottom below, so the box of the arc is a square and
        // the bowl ends in a true half circle.
        const qreal bowlRadius = (bowlBottom - top - w) / 2.0;
        painter.setPen(Qt::NoPen);
        painter.setBrush(Qt::white);
        painter.drawRect(QRectF(l, top, w, h));
        painter.setBrush(Qt::NoBrush);
        painter.setPen(pen);
        QPainterPath bowl;
        const qreal yTop = top + w / 2.0;
        const qreal yBottom = bowlBottom - w / 2.0;
        const qreal xRight = l + a - w / 2.0;
        // The bowl starts and ends on the middle line of the stem, so the joins vanish under the
        // stem's white.
        bowl.moveTo(l + w / 2.0, yTop);
        bowl.lineTo(xRight - bowlRadius, yTop);
        bowl.arcTo(QRectF(xRight - 2 * bowlRadius, yTop, 2 * bowlRadius, yBottom - yTop), 90, -180);
        bowl.lineTo(l + w / 2.0, yBottom);
        painter.drawPath(bowl);
    }
    painter.restore();
}

// The sign in device pixels, filling the square.
void paintStopSign(QPainter& painter, const QRectF& square) {
    const qreal side = square.width();
    // Both widths are whole pixels and at least 1. A side of 64 gives a rim of 2 and a border of
    // 3, leaving a field of 54.
    const qreal rim = std::max(1.0, std::round(side / 40.0));
    const qreal border = std::max(1.0, std::round(side / 24.0));

    // Small signs are drawn as crisp pixel art; smoothing would blur the thin border into pink.
    const bool smooth = side >= 48;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, smooth);
    painter.setPen(Qt::NoPen);
    painter.setBrush(stopRim);
    // The three octagons are painted one over the other, from the outside in; what stays uncovered
    // of the first two forms the rim and the border.
    painter.drawPolygon(octagon(square));
    painter.setBrush(Qt::white);
    painter.drawPolygon(octagon(square.adjusted(rim, rim, -rim, -rim)));
    const qreal inset = rim + border;
    const QRectF field = square.adjusted(inset, inset, -inset, -inset);
    painter.setBrush(stopRed);
    painter.drawPolygon(octagon(field));
    painter.restore();

    const qreal fieldSide = field.width();
    const QPointF centre = field.center();
    // The choice goes by the field inside the border, largest letters first. Pixel letters need
    // their word width plus a little room: 27 for the larger set and 18 for the smaller. A sign of
    // 24 pixels has a field of 20 and gets the small letters; one of 21 has 17 and stays without a
    // word.
    if (fieldSide >= 44)
        paintVectorWord(painter, std::round(fieldSide * 0.25), centre);
    else if (fieldSide >= 4 * glyphs5x7.width + 3 + 4)
        paintPixelWord(painter, glyphs5x7, centre);
    else if (fieldSide >= 4 * glyphs3x5.width + 3 + 3)
        paintPixelWord(painter, glyphs3x5, centre);
}

} // namespace

QPixmap stopSign(int logicalWidth, int logicalHeight, qreal devicePixelRatio) {
    const QSize deviceSize(static_cast<int>(std::lround(logicalWidth * devicePixelRatio)),
                           static_cast<int>(std::lround(logicalHeight * devicePixelRatio)));
    // A width or height that rounds to zero or less gives a null pixmap, before a painter is
    // opened on an image without pixels.
    if (deviceSize.isEmpty())
        return QPixmap();
    QImage image(deviceSize, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds uninitialised pixels, and the corners outside the octagon are not
    // painted.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    paintStopSign(painter, centredSquare(QRectF(image.rect())));
    // The painter must let go of the image before its pixels are turned into the pixmap.
    painter.end();
    QPixmap pixmap = QPixmap::fromImage(image);
    // Set last, after all drawing was done in device pixels. It makes an image of 30 pixels at a
    // ratio of 1.5 count as 20 logical ones.
    pixmap.setDevicePixelRatio(devicePixelRatio);
    return pixmap;
}

} // namespace bandomat
