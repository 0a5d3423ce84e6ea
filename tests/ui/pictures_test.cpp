// The program's own pictures: sizes at several device pixel ratios and the pixels that show the
// drawing is there (the sign's red face, white border and four white letters, the drake's green
// head and yellow bill, the icon's black arrows on a transparent ground).
#include "ui/views/pictures.h"

#include <QApplication>
#include <QColor>
#include <QImage>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

class Pictures : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        if (QCoreApplication::instance() == nullptr) {
            static int argc = 1;
            static char name[] = "pictures_tests";
            static char* argv[] = {name, nullptr};
            static QApplication app(argc, argv);
        }
    }
};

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
bool isBlack(const QColor& c) {
    return c.alpha() > 200 && c.red() < 40 && c.green() < 40 && c.blue() < 40;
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

// Share of black pixels in a column of the icon between two rows, in 16ths of the side.
int blackInColumn(const QImage& image, qreal column16, qreal fromRow16, qreal toRow16) {
    const qreal unit = image.width() / 16.0;
    const int x = static_cast<int>(column16 * unit);
    int count = 0;
    for (int y = static_cast<int>(fromRow16 * unit); y < static_cast<int>(toRow16 * unit); ++y)
        count += isBlack(image.pixelColor(x, y)) ? 1 : 0;
    return count;
}

struct IconCase {
    int side;
    qreal ratio;
};

TEST_F(Pictures, WindowIconShowsTwoBlackArrowsPointingOutAtBars) {
    const std::vector<IconCase> cases = {{16, 1.0}, {22, 1.0}, {24, 1.0},  {32, 1.0},
                                         {48, 1.0}, {64, 1.0}, {128, 1.0}, {256, 1.0},
                                         {16, 2.0}, {32, 2.0}, {32, 1.5}};
    const QIcon icon = bandomat::windowIcon();
    ASSERT_FALSE(icon.isNull());
    for (const IconCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.side) + " at " + std::to_string(c.ratio));
        const QPixmap pixmap = icon.pixmap(QSize(c.side, c.side), c.ratio);
        const QImage image = pixmap.toImage();
        ASSERT_EQ(image.size(), QSize(c.side, c.side) * c.ratio);

        // Transparent ground: the corners opposite the bars and the gap between the arrows.
        const int last = image.width() - 1;
        EXPECT_EQ(image.pixelColor(last, 0).alpha(), 0);
        EXPECT_EQ(image.pixelColor(0, last).alpha(), 0);
        EXPECT_EQ(image.pixelColor(image.width() / 2, image.height() / 2).alpha(), 0);

        // Bars: the upper one at the left edge, the lower one at the right edge; the shafts run
        // along the middle of each half and leave the outer rows free.
        const auto at = [&](qreal x16, qreal y16) {
            const qreal unit = image.width() / 16.0;
            return image.pixelColor(static_cast<int>(x16 * unit), static_cast<int>(y16 * unit));
        };
        EXPECT_TRUE(isBlack(at(2, 0.5)));
        EXPECT_EQ(at(14, 0.5).alpha(), 0);
        EXPECT_TRUE(isBlack(at(14, 15.5)));
        EXPECT_EQ(at(2, 15.5).alpha(), 0);

        // Heads: each widens away from the bar it points at.
        EXPECT_LT(blackInColumn(image, 5, 0, 7), blackInColumn(image, 7.5, 0, 7));
        EXPECT_LT(blackInColumn(image, 11, 9, 16), blackInColumn(image, 8.5, 9, 16));
    }
    const QList<QSize> sizes = icon.availableSizes();
    EXPECT_TRUE(sizes.contains(QSize(16, 16)));
    EXPECT_TRUE(sizes.contains(QSize(32, 32)));
}

} // namespace
