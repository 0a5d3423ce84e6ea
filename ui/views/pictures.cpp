#include "ui/views/pictures.h"

#include <QIconEngine>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QRadialGradient>

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

namespace bandomat {

namespace {

// ---------------------------------------------------------------------------------------------
// Window icon

// The icon's colours: a light tape with a dark outline and dark symbols, the head cell in the
// yellow of the window's head column, and the head marker in a strong orange-red with the same
// dark outline, so the drawing reads on light and on dark panels alike.
struct IconColours {
    QColor outline;
    QColor tape;
    QColor symbol;
    QColor headCell;
    QColor head;
};

const IconColours iconColours{QColor(34, 34, 34), QColor(255, 253, 240), QColor(34, 34, 34),
                              QColor(255, 214, 40), QColor(232, 76, 28)};

// The disabled icon: the same drawing in greys.
const IconColours disabledIconColours{QColor(90, 90, 90), QColor(232, 232, 232),
                                      QColor(110, 110, 110), QColor(200, 200, 200),
                                      QColor(150, 150, 150)};

// A "1" or a "0" drawn with strokes into `box`. Crisp symbols (small icons) are drawn without
// smoothing, the 0 as a rectangle, so each stroke is a whole pixel.
void paintSymbol(QPainter& painter, char symbol, const QRectF& box, qreal stroke, bool crisp,
                 const QColor& colour) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, !crisp);
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    if (symbol == '1') {
        // The stem down the middle, the flag to its upper left.
        const qreal stemLeft = std::round(box.center().x() - stroke / 2.0);
        painter.drawRect(QRectF(stemLeft, box.top(), stroke, box.height()));
        if (crisp) {
            painter.drawRect(QRectF(stemLeft - stroke, box.top() + stroke, stroke, stroke));
        } else {
            painter.setPen(QPen(colour, stroke, Qt::SolidLine, Qt::FlatCap));
            painter.drawLine(
                QPointF(stemLeft + stroke / 2.0, box.top() + stroke / 2.0),
                QPointF(stemLeft - box.width() * 0.35, box.top() + box.height() * 0.28));
        }
    } else if (symbol == '0') {
        QPainterPath ring;
        ring.setFillRule(Qt::OddEvenFill);
        if (crisp) {
            ring.addRect(box);
            ring.addRect(box.adjusted(stroke, stroke, -stroke, -stroke));
        } else {
            ring.addEllipse(box);
            ring.addEllipse(box.adjusted(stroke, stroke, -stroke, -stroke));
        }
        painter.drawPath(ring);
    }
    painter.restore();
}

// The 16-pixel icon, drawn pixel by pixel: the marker over the middle cell, three cells that
// hold 1, 1 (the head cell) and the blank. o outline, h head marker, t tape, y head cell,
// s symbol, . transparent.
constexpr std::array<const char*, 16> tapeAndHead16{
    "....oooooooo....", "....ohhhhhho....", "....ohhhhhho....", "....ohhhhhho....",
    ".....ohhhho.....", "......ohho......", ".......oo.......", "................",
    "oooooooooooooooo", "ottttoyyyyotttto", "ottstoyysyotttto", "otsstoyssyotttto",
    "ottstoyysyotttto", "ottstoyysyotttto", "ottttoyyyyotttto", "oooooooooooooooo"};

// A strip of tape cells with a symbol in each, the head cell in the middle, and the head
// marker, a pentagon pointing down at the head cell from above. Icons of 32 pixels and less
// show three whole cells; larger ones show three whole cells and a part of one more at either
// edge, where the tape runs on out of the picture. Every cell edge lies on a whole pixel.
void paintTapeAndHead(QPainter& painter, const QRectF& square, const IconColours& colours) {
    const int side = static_cast<int>(std::lround(square.width()));
    if (side < 8)
        return;
    if (side == 16) {
        painter.save();
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.setPen(Qt::NoPen);
        const std::array<std::pair<char, const QColor*>, 5> key{{{'o', &colours.outline},
                                                                 {'h', &colours.head},
                                                                 {'t', &colours.tape},
                                                                 {'y', &colours.headCell},
                                                                 {'s', &colours.symbol}}};
        for (int row = 0; row < 16; ++row) {
            for (int column = 0; column < 16; ++column) {
                const char pixel = tapeAndHead16[static_cast<std::size_t>(row)][column];
                for (const auto& [letter, colour] : key) {
                    if (letter == pixel) {
                        painter.setBrush(*colour);
                        painter.drawRect(QRectF(square.left() + column, square.top() + row, 1, 1));
                    }
                }
            }
        }
        painter.restore();
        return;
    }
    const bool small = side <= 32;
    const int line = std::max(1, static_cast<int>(std::lround(side / 48.0)));
    const int pitch = small ? (side - line) / 3 : static_cast<int>(std::lround(side * 0.27));
    const int squareLeft = static_cast<int>(square.left());
    const int squareTop = static_cast<int>(square.top());
    // Left edge of the first whole cell; the three whole cells are centred across.
    const int left = squareLeft + (side - (3 * pitch + line)) / 2;
    const int tapeHeight = static_cast<int>(std::lround(pitch * 1.3)) + line;

    // The marker stands above the strip with a small gap; marker and strip together are
    // centred down the square.
    const int gap = std::max(1, side / 24);
    const int markerHeight = static_cast<int>(std::lround(side * (small ? 0.42 : 0.36)));
    const int markerTop = squareTop + (side - (markerHeight + gap + tapeHeight)) / 2;
    const int tapeTop = markerTop + markerHeight + gap;

    painter.save();
    painter.setClipRect(QRect(squareLeft, squareTop, side, side));
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(Qt::NoPen);

    // Cells -1 and 3 are the parts at the edges of a large icon. The outline is one filled
    // block behind the cells' faces: the lines between the cells are the outline showing
    // through. The block runs out of the picture where the tape does.
    const int first = small ? 0 : -1;
    const int last = small ? 2 : 3;
    painter.setBrush(colours.outline);
    painter.drawRect(
        QRect(left + first * pitch, tapeTop, (last - first + 1) * pitch + line, tapeHeight));
    const std::array<char, 5> symbols{'0', '1', '1', '0', '1'}; // cells -1 to 3
    const int faceWidth = pitch - line;
    const int faceHeight = tapeHeight - 2 * line;
    const bool crisp = small;
    const qreal stroke = std::max(1.0, std::round(pitch * 0.14));
    const qreal glyphWidth = std::max(3.0, std::round(faceWidth * 0.5));
    const qreal glyphHeight = std::max(4.0, std::round(faceHeight * 0.6));
    for (int c = first; c <= last; ++c) {
        const int faceLeft = left + c * pitch + line;
        painter.setBrush(c == 1 ? colours.headCell : colours.tape);
        painter.drawRect(QRect(faceLeft, tapeTop + line, faceWidth, faceHeight));
        const QRectF box(faceLeft + std::floor((faceWidth - glyphWidth) / 2.0),
                         tapeTop + line + std::floor((faceHeight - glyphHeight) / 2.0), glyphWidth,
                         glyphHeight);
        paintSymbol(painter, symbols[static_cast<std::size_t>(c + 1)], box, stroke, crisp,
                    colours.symbol);
    }

    // The head marker: a little wider than the head cell, its point just above the strip,
    // outlined like the tape.
    const qreal centre = left + pitch + (pitch + line) / 2.0;
    const qreal halfWidth = std::round((pitch + line) * 0.6);
    const qreal inset = line / 2.0;
    const qreal top = markerTop + inset;
    const qreal shoulder = markerTop + std::round(markerHeight * 0.45);
    const qreal point = markerTop + markerHeight - inset;
    painter.setRenderHint(QPainter::Antialiasing, !crisp);
    painter.setBrush(colours.head);
    painter.setPen(QPen(colours.outline, line, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
    painter.drawPolygon(QPolygonF(
        {QPointF(centre - halfWidth + inset, top), QPointF(centre + halfWidth - inset, top),
         QPointF(centre + halfWidth - inset, shoulder), QPointF(centre, point),
         QPointF(centre - halfWidth + inset, shoulder)}));
    painter.restore();
}

QRectF centredSquare(const QRectF& rect) {
    const qreal side = std::min(rect.width(), rect.height());
    return QRectF(rect.left() + std::floor((rect.width() - side) / 2.0),
                  rect.top() + std::floor((rect.height() - side) / 2.0), side, side);
}

class WindowIconEngine final : public QIconEngine {
public:
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State) override {
        paintTapeAndHead(*painter, centredSquare(rect),
                         mode == QIcon::Disabled ? disabledIconColours : iconColours);
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        if (size.isEmpty())
            return QPixmap();
        QImage image(size, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        paint(&painter, image.rect(), mode, state);
        painter.end();
        return QPixmap::fromImage(image);
    }

    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override {
        QList<QSize> sizes;
        for (const int side : {16, 22, 24, 32, 48, 64, 128, 256})
            sizes.append(QSize(side, side));
        return sizes;
    }

    QString key() const override { return QStringLiteral("bandomat-window-icon"); }
    QIconEngine* clone() const override { return new WindowIconEngine; }
};

// ---------------------------------------------------------------------------------------------
// STOP sign

const QColor stopRed(204, 16, 24);
const QColor stopRim(150, 0, 8);

// A regular octagon filling the square, with its corner points on whole pixels.
QPolygonF octagon(const QRectF& square) {
    const qreal side = square.width();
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
    const int left = static_cast<int>(std::floor(centre.x() - wordWidth / 2.0));
    const int top = static_cast<int>(std::floor(centre.y() - glyphs.height / 2.0));
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    for (int letter = 0; letter < 4; ++letter) {
        const int letterLeft = left + letter * (glyphs.width + gap);
        for (int row = 0; row < glyphs.height; ++row) {
            for (int column = 0; column < glyphs.width; ++column) {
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
    const qreal wordWidth = 4 * a + 3 * g;
    const qreal left = centre.x() - wordWidth / 2.0;
    const qreal top = centre.y() - h / 2.0;

    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    QPen pen(Qt::white, w, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(pen);

    // S: two elliptical arcs meeting in the middle.
    {
        const qreal x0 = left + w / 2.0;
        const qreal x1 = left + a - w / 2.0;
        const qreal y0 = top + w / 2.0;
        const qreal y1 = top + h - w / 2.0;
        const qreal ym = (y0 + y1) / 2.0;
        const QRectF upper(x0, y0, x1 - x0, ym - y0);
        const QRectF lower(x0, ym, x1 - x0, y1 - ym);
        QPainterPath s;
        s.arcMoveTo(upper, 20);
        s.arcTo(upper, 20, 250);
        s.arcTo(lower, 90, -270 + 20);
        painter.drawPath(s);
    }
    // T: a bar and a stem.
    {
        const qreal l = left + a + g;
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
        const qreal radius = box.width() / 2.0;
        painter.drawRoundedRect(box, radius, radius);
    }
    // P: a stem and a bowl over its upper half.
    {
        const qreal l = left + 3 * (a + g);
        const qreal bowlBottom = top + h * 0.56;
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
    const qreal rim = std::max(1.0, std::round(side / 40.0));
    const qreal border = std::max(1.0, std::round(side / 24.0));

    // Small signs are drawn as crisp pixel art; smoothing would blur the thin border into pink.
    const bool smooth = side >= 48;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, smooth);
    painter.setPen(Qt::NoPen);
    painter.setBrush(stopRim);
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
    if (fieldSide >= 44)
        paintVectorWord(painter, std::round(fieldSide * 0.25), centre);
    else if (fieldSide >= 4 * glyphs5x7.width + 3 + 4)
        paintPixelWord(painter, glyphs5x7, centre);
    else if (fieldSide >= 4 * glyphs3x5.width + 3 + 3)
        paintPixelWord(painter, glyphs3x5, centre);
}

// ---------------------------------------------------------------------------------------------
// Head figure

const QColor stripGrey(192, 192, 192);
const QColor outline(24, 48, 28);

void paintDrake(QPainter& painter) {
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.fillRect(QRectF(0, 0, headFigureWidth, headFigureHeight), stripGrey);
    QPen line(outline, 1.3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);

    // Chestnut breast, widening below the neck.
    {
        QPainterPath breast;
        breast.moveTo(9, 52);
        breast.cubicTo(1, 60, -2, 78, 1, 96);
        breast.lineTo(54, 96);
        breast.cubicTo(55, 78, 47, 60, 38, 52);
        breast.closeSubpath();
        QLinearGradient shade(0, 52, 0, 94);
        shade.setColorAt(0, QColor(150, 78, 48));
        shade.setColorAt(1, QColor(108, 52, 34));
        painter.setBrush(shade);
        painter.setPen(line);
        painter.drawPath(breast);
    }
    // Neck, green like the head.
    QRadialGradient green(QPointF(17.5, 16), 30);
    green.setColorAt(0, QColor(92, 190, 96));
    green.setColorAt(0.55, QColor(34, 128, 62));
    green.setColorAt(1, QColor(14, 82, 44));
    {
        QPainterPath neck;
        neck.moveTo(11, 34);
        neck.cubicTo(12, 42, 10, 48, 8.8, 54);
        neck.lineTo(38.4, 54);
        neck.cubicTo(36, 48, 33, 42, 33, 36);
        neck.closeSubpath();
        painter.setBrush(green);
        painter.setPen(line);
        painter.drawPath(neck);
    }
    // White neck ring.
    {
        QPainterPath ring;
        ring.moveTo(9.2, 50.5);
        ring.cubicTo(18, 53.5, 30, 53.5, 37.8, 50.5);
        ring.lineTo(38.4, 54.5);
        ring.cubicTo(30, 57.5, 18, 57.5, 8.6, 54.5);
        ring.closeSubpath();
        painter.setBrush(QColor(250, 250, 250));
        painter.setPen(QPen(QColor(120, 120, 120), 0.8));
        painter.drawPath(ring);
    }
    // A tuft of two feathers on the crown, tucked under the head's outline.
    {
        QPainterPath tuft;
        tuft.moveTo(16.5, 7.5);
        tuft.cubicTo(13.5, 4.5, 13.5, 1.5, 16.0, 0.8);
        tuft.cubicTo(17.0, 3.0, 18.5, 5.0, 20.0, 6.0);
        tuft.cubicTo(20.0, 3.0, 22.0, 0.8, 24.8, 1.0);
        tuft.cubicTo(23.8, 3.2, 23.5, 5.0, 23.5, 7.0);
        tuft.closeSubpath();
        painter.setBrush(QColor(30, 120, 58));
        painter.setPen(line);
        painter.drawPath(tuft);
    }
    // Head: round, a little fuller at the back.
    {
        QPainterPath head;
        head.addEllipse(QRectF(3.5, 5, 34, 35));
        painter.setBrush(green);
        painter.setPen(line);
        painter.drawPath(head);
        // Sheen on the crown.
        QPainterPath sheen;
        sheen.moveTo(9.5, 17);
        sheen.cubicTo(10.5, 11, 15.5, 8, 21.5, 8);
        sheen.cubicTo(16.5, 10, 12.5, 13, 11.5, 18);
        sheen.closeSubpath();
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(190, 240, 190, 170));
        painter.drawPath(sheen);
    }
    // Bill: a long, flat yellow bill with a rounded tip, the mouth line curving up into a smile.
    {
        const QColor billEdge(150, 96, 0);
        QPainterPath bill;
        bill.moveTo(29.5, 23.5);
        bill.cubicTo(35, 21.5, 41, 21.5, 44.5, 22.5);
        bill.cubicTo(48, 23.5, 48.5, 28, 46, 30.5);
        bill.cubicTo(42, 34.5, 35, 36.5, 29.5, 35.5);
        bill.closeSubpath();
        QLinearGradient yellow(0, 22, 0, 36);
        yellow.setColorAt(0, QColor(255, 228, 84));
        yellow.setColorAt(1, QColor(236, 172, 18));
        painter.setBrush(yellow);
        painter.setPen(QPen(billEdge, 1.1, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.drawPath(bill);

        QPainterPath mouth;
        mouth.moveTo(30.5, 29.5);
        mouth.cubicTo(36, 32.5, 42, 31.5, 46.5, 27);
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(billEdge, 0.9, Qt::SolidLine, Qt::RoundCap));
        painter.drawPath(mouth);

        painter.setPen(Qt::NoPen);
        painter.setBrush(billEdge);
        painter.drawEllipse(QPointF(38.5, 24.8), 1.0, 0.6); // nostril
    }
    // Eye: large and friendly, looking ahead.
    {
        painter.setPen(QPen(outline, 1.0));
        painter.setBrush(Qt::white);
        painter.drawEllipse(QPointF(25.5, 17.5), 5.2, 6.2);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(20, 20, 20));
        painter.drawEllipse(QPointF(27.1, 18.3), 2.7, 3.2);
        painter.setBrush(Qt::white);
        painter.drawEllipse(QPointF(28.0, 17.1), 0.95, 0.95);
        // A cheerful lifted brow.
        QPainterPath brow;
        brow.moveTo(21, 10);
        brow.quadTo(25.5, 7.5, 30, 9.5);
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(outline, 1.1, Qt::SolidLine, Qt::RoundCap));
        painter.drawPath(brow);
    }
}

} // namespace

QIcon windowIcon() {
    return QIcon(new WindowIconEngine);
}

QPixmap stopSign(int logicalWidth, int logicalHeight, qreal devicePixelRatio) {
    const QSize deviceSize(static_cast<int>(std::lround(logicalWidth * devicePixelRatio)),
                           static_cast<int>(std::lround(logicalHeight * devicePixelRatio)));
    if (deviceSize.isEmpty())
        return QPixmap();
    QImage image(deviceSize, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    paintStopSign(painter, centredSquare(QRectF(image.rect())));
    painter.end();
    QPixmap pixmap = QPixmap::fromImage(image);
    pixmap.setDevicePixelRatio(devicePixelRatio);
    return pixmap;
}

QPixmap headFigure(qreal devicePixelRatio) {
    const QSize deviceSize(static_cast<int>(std::lround(headFigureWidth * devicePixelRatio)),
                           static_cast<int>(std::lround(headFigureHeight * devicePixelRatio)));
    QImage image(deviceSize, QImage::Format_RGB32);
    image.fill(stripGrey);
    QPainter painter(&image);
    painter.scale(deviceSize.width() / qreal(headFigureWidth),
                  deviceSize.height() / qreal(headFigureHeight));
    paintDrake(painter);
    painter.end();
    QPixmap pixmap = QPixmap::fromImage(image);
    pixmap.setDevicePixelRatio(devicePixelRatio);
    return pixmap;
}

} // namespace bandomat
