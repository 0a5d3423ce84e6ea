// The program's own pictures: sizes at several device pixel ratios and the pixels that show the
// drawing is there (the sign's red face, white border and four white letters, the drake's green
// head and yellow bill, the icon's light tape, yellow head cell and orange-red head marker).
#include "ui/views/pictures.h"

#include <QColor>
#include <QImage>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

// The QApplication comes from tests/support (bandomat_qt_test_application).
class Pictures : public ::testing::Test {};

// The pixel under a logical point.
QColor pixelAt(const QImage& image, qreal logicalX, qreal logicalY, qreal ratio) {
    return image.pixelColor(static_cast<int>(logicalX * ratio), static_cast<int>(logicalY * ratio));
}

bool isRed(const QColor& c) {
    return c.alpha() == 255 && c.red() > 150 && c.green() < 60 && c.blue() < 60;
}
bool isWhite(const QColor& c) {
    return c.alpha() == 255 && c.red() > 230 && c.green() > 230 && c.blue() > 230;
}
bool isGreen(const QColor& c) {
    return c.green() > 60 && c.green() > c.red() + 40 && c.green() > c.blue() + 20;
}
bool isYellow(const QColor& c) {
    return c.red() > 200 && c.green() > 150 && c.blue() < 120;
}

// Number of runs of columns that hold a white pixel, within the given device rectangle.
int whiteColumnRuns(const QImage& image, const QRect& area) {
    int runs = 0;
    bool inRun = false;
    for (int x = area.left(); x <= area.right(); ++x) {
        bool white = false;
        for (int y = area.top(); y <= area.bottom() && !white; ++y)
            white = isWhite(image.pixelColor(x, y));
        if (white && !inRun)
            ++runs;
        inRun = white;
    }
    return runs;
}

struct SizeCase {
    std::string name;
    std::function<QPixmap()> make;
    QSize logicalSize;
    qreal ratio;
};

TEST_F(Pictures, PixmapsMeasureTheLogicalSizeTimesTheRatioAndCarryTheRatio) {
    const std::vector<SizeCase> cases = {
        {"stop 32 at 1", [] { return bandomat::stopSign(32, 32, 1.0); }, {32, 32}, 1.0},
        {"stop 32 at 2", [] { return bandomat::stopSign(32, 32, 2.0); }, {32, 32}, 2.0},
        {"stop 16 at 1", [] { return bandomat::stopSign(16, 16, 1.0); }, {16, 16}, 1.0},
        {"stop 16 at 2", [] { return bandomat::stopSign(16, 16, 2.0); }, {16, 16}, 2.0},
        {"stop 33x25 at 1.5", [] { return bandomat::stopSign(33, 25, 1.5); }, {33, 25}, 1.5},
        {"head at 1", [] { return bandomat::headFigure(1.0); }, {64, 94}, 1.0},
        {"head at 2", [] { return bandomat::headFigure(2.0); }, {64, 94}, 2.0},
        {"icon 32 at 2",
         [] { return bandomat::windowIcon().pixmap(QSize(32, 32), 2.0); },
         {32, 32},
         2.0},
    };
    for (const SizeCase& c : cases) {
        SCOPED_TRACE(c.name);
        const QPixmap pixmap = c.make();
        EXPECT_EQ(pixmap.size(), c.logicalSize * c.ratio);
        EXPECT_DOUBLE_EQ(pixmap.devicePixelRatio(), c.ratio);
        EXPECT_EQ(pixmap.deviceIndependentSize().toSize(), c.logicalSize);
    }
}

struct StopCase {
    int side;
    qreal ratio;
    bool letters;
};

TEST_F(Pictures, StopSignIsARedOctagonWithAWhiteBorderAndReadsStopWhereThereIsRoom) {
    const std::vector<StopCase> cases = {
        {32, 1.0, true}, {32, 2.0, true}, {32, 4.0, true},
        {24, 1.0, true}, {16, 2.0, true}, {16, 1.0, false},
    };
    for (const StopCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.side) + " at " + std::to_string(c.ratio));
        const QImage image = bandomat::stopSign(c.side, c.side, c.ratio).toImage();
        const int device = image.width();

        // The cut-off corners are transparent, the face is red above and below the word.
        EXPECT_EQ(image.pixelColor(0, 0).alpha(), 0);
        EXPECT_EQ(image.pixelColor(device - 1, device - 1).alpha(), 0);
        EXPECT_TRUE(isRed(pixelAt(image, c.side * 0.5, c.side * 0.22, c.ratio)));
        EXPECT_TRUE(isRed(pixelAt(image, c.side * 0.5, c.side * 0.80, c.ratio)));

        // Down the middle from the top edge: a white border comes before the red face.
        bool sawWhite = false;
        int y = 0;
        for (; y < device / 2 && !isRed(image.pixelColor(device / 2, y)); ++y)
            sawWhite = sawWhite || isWhite(image.pixelColor(device / 2, y));
        EXPECT_TRUE(sawWhite);
        EXPECT_LT(y, device / 4);

        // The word: four white letters side by side across the middle of the face.
        const QRect band(device / 6, device * 3 / 8, device * 2 / 3, device / 4);
        EXPECT_EQ(whiteColumnRuns(image, band), c.letters ? 4 : 0);
    }
}

TEST_F(Pictures, StopSignSitsCentredInAWideArea) {
    const QImage image = bandomat::stopSign(48, 24, 1.0).toImage();
    EXPECT_EQ(image.pixelColor(2, 12).alpha(), 0);
    EXPECT_EQ(image.pixelColor(45, 12).alpha(), 0);
    EXPECT_TRUE(isRed(image.pixelColor(24, 5)));
}

struct HeadPoint {
    std::string what;
    QPointF logical;
    std::function<bool(const QColor&)> looksRight;
};

TEST_F(Pictures, HeadFigureShowsAGreenHeadAndAYellowBillInsideTheVisibleCorner) {
    const std::vector<HeadPoint> points = {
        {"back of the head", {10, 26}, isGreen},
        {"crown", {30, 12.5}, isGreen},
        {"neck", {22, 44}, isGreen},
        {"bill", {40, 27}, isYellow},
        {"bill tip", {45, 26}, isYellow},
        {"white of the eye", {23.5, 14.5}, [](const QColor& c) { return isWhite(c); }},
        {"pupil",
         {27, 19},
         [](const QColor& c) { return c.red() < 50 && c.green() < 50 && c.blue() < 50; }},
        {"neck ring", {24, 54.5}, [](const QColor& c) { return isWhite(c); }},
    };
    for (const qreal ratio : {1.0, 2.0}) {
        const QImage image = bandomat::headFigure(ratio).toImage();
        EXPECT_FALSE(image.hasAlphaChannel());
        EXPECT_EQ(pixelAt(image, 58, 6, ratio), QColor(192, 192, 192)); // the strip's grey
        for (const HeadPoint& p : points) {
            SCOPED_TRACE(p.what + " at " + std::to_string(ratio));
            // The box that shows the figure crops it to its top-left 48 x 64 pixels.
            EXPECT_LT(p.logical.x(), 48);
            EXPECT_LT(p.logical.y(), 64);
            const QColor colour = pixelAt(image, p.logical.x(), p.logical.y(), ratio);
            EXPECT_TRUE(p.looksRight(colour)) << colour.name().toStdString();
        }
    }
}

bool isAccent(const QColor& c) {
    return c.alpha() == 255 && c.red() > 200 && c.green() > 40 && c.green() < 120 && c.blue() < 70;
}
bool isHeadCellYellow(const QColor& c) {
    return c.alpha() == 255 && c.red() > 230 && c.green() > 180 && c.blue() < 100;
}
bool isSaturated(const QColor& c) {
    return c.alpha() > 0 && c.hsvSaturation() > 60;
}
int luma(const QColor& c) {
    return (c.red() * 299 + c.green() * 587 + c.blue() * 114) / 1000;
}

// What the tests find in a drawn icon: the tape is the band of rows that are opaque across
// most of the width; the marker is what stands above it.
struct IconFindings {
    int tapeTop = -1;
    int tapeBottom = -1;
    int holesInTape = 0;    // transparent pixels between a tape row's first and last opaque one
    int narrowestTape = -1; // opaque width of the narrowest tape row
    int lightInTape = 0;
    int darkInTape = 0;
    int tapePixels = 0;
    int accentPixels = 0;
    int accentBelowTapeTop = 0;
    double accentCentreX = 0;
    int yellowLeft = -1;
    int yellowRight = -1;
    int saturatedPixels = 0;
};

IconFindings inspectIcon(const QImage& image) {
    IconFindings f;
    const int w = image.width();
    const auto opaqueInRow = [&](int y) {
        int n = 0;
        for (int x = 0; x < w; ++x)
            n += image.pixelColor(x, y).alpha() == 255 ? 1 : 0;
        return n;
    };
    for (int y = image.height() - 1; y >= 0; --y) {
        const bool tapeRow = opaqueInRow(y) * 10 > w * 8;
        if (tapeRow && f.tapeBottom < 0)
            f.tapeBottom = y;
        if (tapeRow)
            f.tapeTop = y;
        else if (f.tapeBottom >= 0)
            break;
    }
    double accentX = 0;
    for (int y = 0; y < image.height(); ++y) {
        const bool inTape = f.tapeTop >= 0 && y >= f.tapeTop && y <= f.tapeBottom;
        int first = -1;
        int last = -1;
        for (int x = 0; x < w; ++x) {
            const QColor c = image.pixelColor(x, y);
            f.saturatedPixels += isSaturated(c) ? 1 : 0;
            if (isAccent(c)) {
                ++f.accentPixels;
                accentX += x;
                f.accentBelowTapeTop += (f.tapeTop < 0 || y >= f.tapeTop) ? 1 : 0;
            }
            if (!inTape)
                continue;
            if (c.alpha() == 255) {
                first = first < 0 ? x : first;
                last = x;
                ++f.tapePixels;
                f.lightInTape += luma(c) > 200 ? 1 : 0;
                f.darkInTape += luma(c) < 70 ? 1 : 0;
            }
            if (isHeadCellYellow(c)) {
                f.yellowLeft = f.yellowLeft < 0 ? x : std::min(f.yellowLeft, x);
                f.yellowRight = std::max(f.yellowRight, x);
            }
        }
        if (inTape) {
            for (int x = first; x <= last; ++x)
                f.holesInTape += image.pixelColor(x, y).alpha() == 255 ? 0 : 1;
            const int width = last - first + 1;
            f.narrowestTape = f.narrowestTape < 0 ? width : std::min(f.narrowestTape, width);
        }
    }
    f.accentCentreX = f.accentPixels > 0 ? accentX / f.accentPixels : -1;
    return f;
}

struct IconCase {
    int side;
    qreal ratio;
};

const std::vector<IconCase> iconCases = {{16, 1.0}, {22, 1.0}, {24, 1.0},  {32, 1.0},
                                         {48, 1.0}, {64, 1.0}, {128, 1.0}, {256, 1.0},
                                         {16, 2.0}, {32, 2.0}, {32, 1.5}};

TEST_F(Pictures, WindowIconShowsALightTapeWithAHeadMarkerAboveItsHeadCell) {
    const QIcon icon = bandomat::windowIcon();
    ASSERT_FALSE(icon.isNull());
    for (const IconCase& c : iconCases) {
        SCOPED_TRACE(std::to_string(c.side) + " at " + std::to_string(c.ratio));
        const QImage image = icon.pixmap(QSize(c.side, c.side), c.ratio).toImage();
        ASSERT_EQ(image.size(), QSize(c.side, c.side) * c.ratio);
        const int side = image.width();
        const IconFindings f = inspectIcon(image);

        // The tape: an opaque band without holes across nearly the whole width, at least a
        // fifth of the side high, in the lower half.
        ASSERT_GE(f.tapeTop, 0) << "no tape";
        EXPECT_GE(f.tapeBottom - f.tapeTop + 1, side / 5);
        EXPECT_GT(f.tapeBottom, side / 2);
        EXPECT_EQ(f.holesInTape, 0);
        EXPECT_GE(f.narrowestTape * 10, side * 9);

        // Light faces and a dark outline and symbols: one of them stands out on any panel.
        EXPECT_GE(f.lightInTape * 10, f.tapePixels * 4);
        EXPECT_GE(f.darkInTape * 10, f.tapePixels * 1);

        // The head marker in the accent colour, wholly above the tape, over the middle; the
        // yellow head cell under it.
        EXPECT_GE(f.accentPixels * 25, side * side) << "marker smaller than 4% of the icon";
        EXPECT_EQ(f.accentBelowTapeTop, 0);
        EXPECT_NEAR(f.accentCentreX, (side - 1) / 2.0, side * 0.05);
        ASSERT_GE(f.yellowLeft, 0) << "no head cell";
        EXPECT_LT(f.yellowLeft, f.accentCentreX);
        EXPECT_GT(f.yellowRight, f.accentCentreX);
        EXPECT_LT(f.yellowRight - f.yellowLeft, side / 2);

        // Transparent corners above the tape.
        EXPECT_EQ(image.pixelColor(0, 0).alpha(), 0);
        EXPECT_EQ(image.pixelColor(side - 1, 0).alpha(), 0);
    }
    const QList<QSize> sizes = icon.availableSizes();
    EXPECT_TRUE(sizes.contains(QSize(16, 16)));
    EXPECT_TRUE(sizes.contains(QSize(32, 32)));
}

TEST_F(Pictures, DisabledWindowIconIsTheSameDrawingInGreys) {
    const QIcon icon = bandomat::windowIcon();
    for (const IconCase& c : iconCases) {
        SCOPED_TRACE(std::to_string(c.side) + " at " + std::to_string(c.ratio));
        const QImage image = icon.pixmap(QSize(c.side, c.side), c.ratio, QIcon::Disabled).toImage();
        const IconFindings f = inspectIcon(image);
        ASSERT_GE(f.tapeTop, 0) << "no tape";
        EXPECT_EQ(f.holesInTape, 0);
        EXPECT_EQ(f.saturatedPixels, 0);
        const IconFindings normal =
            inspectIcon(icon.pixmap(QSize(c.side, c.side), c.ratio).toImage());
        EXPECT_EQ(f.tapeTop, normal.tapeTop);
        EXPECT_EQ(f.tapeBottom, normal.tapeBottom);
    }
}

} // namespace
