// The head figure that rides along the random-digit strip.
#include "ui/views/pictures.h"

#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QRadialGradient>

#include <algorithm>
#include <cmath>

namespace bandomat {

namespace {

// The finished picture has no alpha channel, so this grey shows wherever the bird doesn't cover
// it.
const QColor stripGrey(192, 192, 192);
const QColor outline(24, 48, 28);

// Paints from back to front in logical units, each part hiding the seams of those before it, so
// the order of the blocks matters. The caller sets the scale; pen, brush and smoothing are left
// changed.
void paintDrake(QPainter& painter) {
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.fillRect(QRectF(0, 0, headFigureWidth, headFigureHeight), stripGrey);
    // The width is in logical units and grows with the painter's scale: at a scale of 2 the line
    // is 2.6 pixels wide.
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
    // Neck and head share this gradient, fixed in the picture's coordinates rather than in each
    // shape, so their greens agree where they meet. The middle stop lies 16.5 units from the
    // centre (0.55 of 30); beyond 30, as at the foot of the neck, the darkest green goes on.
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
        // The ring covers the neck's lower edge at y 54: in the middle it reaches from about 52.75
        // to 56.75, so neck and breast join without a visible line.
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
        // The base, at y 7 to 7.5, and the notch between the feathers, at y 6, lie below the
        // head's top at y 5. The head drawn next hides them and leaves two separate tips.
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
        // The ellipse is centred on (20.5, 22.5), while the gradient's bright centre is at (17.5,
        // 16), so the head looks lit from the upper left.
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
        // An alpha of 170 is about two thirds opaque, so the green beneath still shows through.
        painter.setBrush(QColor(190, 240, 190, 170));
        painter.drawPath(sheen);
    }
    // Bill: a long, flat yellow bill with a rounded tip, the mouth line curving up into a smile.
    {
        const QColor billEdge(150, 96, 0);
        QPainterPath bill;
        // The bill starts inside the head, whose right edge is at x 37.5, and its tip reaches
        // about ten units beyond it.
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
        // Without this the yellow brush would still be set, and drawPath would fill the area
        // between the open curve and its chord.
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
        // The pupil sits 1.6 right of and 0.8 below the middle of the white, which turns the gaze
        // towards the bill; its right edge at 29.8 stays inside the white's at 30.7.
        painter.drawEllipse(QPointF(27.1, 18.3), 2.7, 3.2);
        painter.setBrush(Qt::white);
        painter.drawEllipse(QPointF(28.0, 17.1), 0.95, 0.95);
        // A cheerful lifted brow.
        QPainterPath brow;
        brow.moveTo(21, 10);
        brow.quadTo(25.5, 7.5, 30, 9.5);
        // The brush is still white from the glint in the eye and would fill the arc of the brow.
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(outline, 1.1, Qt::SolidLine, Qt::RoundCap));
        painter.drawPath(brow);
    }
}

} // namespace

QPixmap headFigure(qreal devicePixelRatio) {
    const QSize deviceSize(static_cast<int>(std::lround(headFigureWidth * devicePixelRatio)),
                           static_cast<int>(std::lround(headFigureHeight * devicePixelRatio)));
    QImage image(deviceSize, QImage::Format_RGB32);
    image.fill(stripGrey);
    QPainter painter(&image);
    // The scale comes from the rounded size, not from the ratio, so the drawing fills the image
    // exactly. A side of 50 at ratio 1.25 gives 62.5, rounded to 63 pixels, and a scale of 1.26.
    painter.scale(deviceSize.width() / qreal(headFigureWidth),
                  deviceSize.height() / qreal(headFigureHeight));
    paintDrake(painter);
    painter.end();
    QPixmap pixmap = QPixmap::fromImage(image);
    // Set only after painting: on the image it would make the painter scale by the ratio as well,
    // on top of the scale above.
    pixmap.setDevicePixelRatio(devicePixelRatio);
    return pixmap;
}

} // namespace bandomat
