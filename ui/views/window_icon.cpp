// The window icon: a strip of tape with the head marker over a cell.
#include "ui/views/pictures.h"

#include <QIconEngine>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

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

} // namespace

QIcon windowIcon() {
    return QIcon(new WindowIconEngine);
}

} // namespace bandomat
