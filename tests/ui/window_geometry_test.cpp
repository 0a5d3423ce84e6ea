// Where the controls stand (within a pixel of their design place in twips at 15 twips a
// pixel, relative to the client area of their container), how they are stacked, and what the
// window looks like when painted: the yellow current-state panel, the head cell, the grey
// container.
#include "window_test_support.h"

#include "ui/controls/twips.h"

#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QTest>

#include <cmath>

namespace {

using window_test::WindowTest;

// Cells stand 495 twips apart from 7080 on, so cell 50 starts at 7080 + 24750 = 31830. The head
// picture moves on a scale of its own, about 31.685 twips a cell from 453.2 at cell 0, which gives
// 453.2 + 50 * 31.685 = 2037.45 for cell 50.
TEST(Twips, HeadPositionsInTwips) {
    EXPECT_EQ(bandomat::cellLeftTwips(0), 7080);
    EXPECT_EQ(bandomat::cellLeftTwips(50), 7080 + 495 * 50);
    EXPECT_NEAR(bandomat::headPictureLeft(50), 2037.5, 0.5);
    EXPECT_NEAR(bandomat::headPictureLeft(0), 453.2, 0.05);
    // The step is held to 0.001 because an error in it grows with the cell number: 0.001 a cell is
    // already about 0.2 twips at cell 194.
    EXPECT_NEAR(bandomat::headPictureLeft(51) - bandomat::headPictureLeft(50), 31.685, 0.001);
    // Beyond cell 194 the picture lies outside its box of 6612 twips.
    EXPECT_LT(bandomat::headPictureLeft(194), 6612.0);
    // 453.2 + 194 * 31.685 is about 6600, still under 6612; one cell more gives about 6632.
    EXPECT_GT(bandomat::headPictureLeft(195), 6612.0);
}

class Geometry : public WindowTest {
protected:
    // Takes the place in twips and compares it with the widget's geometry in pixels, which Qt
    // counts from the parent's corner. The tolerance absorbs either way of rounding: a width of
    // 852 twips is 56.8 pixels, and both 56 and 57 pass.
    void expectPlace(const QString& name, double left, double top, double width,
                     double height) const {
        const QWidget* w = control(name);
        // A fatal failure leaves only this helper, so a missing control is reported by name and
        // the caller's loop goes on with the next one.
        ASSERT_NE(w, nullptr) << name.toStdString();
        const QRect g = w->geometry();
        EXPECT_NEAR(g.x(), left / 15.0, 1.0) << name.toStdString() << " left";
        EXPECT_NEAR(g.y(), top / 15.0, 1.0) << name.toStdString() << " top";
        EXPECT_NEAR(g.width(), width / 15.0, 1.0) << name.toStdString() << " width";
        EXPECT_NEAR(g.height(), height / 15.0, 1.0) << name.toStdString() << " height";
    }
    // The position of `name` in its container's front-to-back order (0 = front).
    int depth(const QString& name) const {
        // Qt paints children in list order and moves a raised widget to the end of the list, so
        // the last child is the front one and the index is counted from the back. Children that
        // are not listed in a test count too; only comparisons between depths in the same
        // container mean anything.
        const QWidget* w = control(name);
        const QObjectList& siblings = w->parentWidget()->children();
        return static_cast<int>(siblings.size() - 1 - siblings.indexOf(const_cast<QWidget*>(w)));
    }
};

TEST_F(Geometry, ControlsStandAtTheirDesignPlaces) {
    // Table cells are numbered 12 to a panel: txtSchreibe(14) is row 2 of panel 1, hence 480 + 2 *
    // 360 = 1200 twips down. The state panels are written out one by one because their spacing is
    // uneven: 1800 twips from panel 4 to 5, but 1740 from 5 to 6. Panels 8 and 9 start above their
    // container, and only their lowest 4875 - 4680 = 195 twips reach into it.
    struct Case {
        const char* name;
        double left, top, width, height;
    } const cases[] = {
        {"Picture1", 240, 120, 14475, 7572},
        {"Picture3", 120, 180, 5412, 1512},
        {"Label3", 120, 360, 1395, 375},
        {"vscAlphaAnz", 1680, 180, 315, 555},
        {"txtAlphaAnz", 2040, 240, 555, 420},
        {"Label7", 2880, 120, 2292, 252},
        {"txtAlphabet(0)", 2940, 420, 315, 315},
        {"txtAlphabet(4)", 2940 + 4 * 360, 420, 315, 315},
        {"vscAnzZu", 1680, 900, 315, 432},
        {"txtStartZu", 4680, 960, 555, 420},
        {"Command2", 5640, 240, 972, 615},
        {"Command1", 5760, 1080, 735, 615},
        {"txtSchritte", 6720, 1200, 852, 492},
        {"Command3", 120, 1920, 1335, 315},
        {"Text3(1)", 6120, 1920, 1332, 384},
        {"shpSchalten", 3120, 1800, 1332, 432},
        {"Picture4", 120, 2220, 7335, 75},
        {"hscZeit", 3120, 2280, 1335, 195},
        {"Label6", 3120, 2520, 1272, 372},
        {"Command6", 7320, 480, 252, 252},
        {"Text1", 7560, 240, 6612, 1512},
        {"Picture5", 7560, 1800, 6612, 1092},
        {"picZustand(0)", 120, 3060, 1575, 2352},
        {"picZustand(4)", 7320, 3060, 1575, 2352},
        {"picZustand(5)", 9120, 3060, 1575, 2352},
        {"picZustand(6)", 10860, 3060, 1575, 2352},
        {"picZustand(7)", 12600, 3060, 1575, 2352},
        {"picZustand(8)", 1260, -4680, 1215, 4875},
        {"picZustand(9)", 0, -4680, 1215, 4875},
        {"txtZNr(0)", 60, 60, 1395, 345},
        {"txtZNr(9)", 60, 60, 1035, 345},
        {"txtLese(0)", 60, 480, 315, 315},
        {"txtSchreibe(14)", 420, 480 + 2 * 360, 315, 315},
        {"txtGehe(47)", 780, 480 + 11 * 360, 315, 315},
        {"txtWechsel(95)", 1140, 480 + 11 * 360, 315, 315},
        {"frmWahlGehe", 4080, 2400, 1575, 3372},
        {"cmdRunter", 120, 600, 795, 255},
        {"Command5", 1140, 360, 255, 255},
        {"Text5", 780, 1380, 252, 852},
        {"lblWasDuSchreibe(0)", 420, 2880, 255, 255},
        {"lblWasDuSchreibe(1)", 120, 2880, 255, 255},
        {"lblWasDuSchreibe(11)", 120, 2880 - 5 * 300, 255, 255},
        {"lblWoduWolle(2)", 780, 2280, 252, 252},
        {"lblZustand(7)", 1140, 2880 - 7 * 300, 255, 255},
        {"Picture2", 120, 5400, 14055, 315},
        {"cmdLinks", 120, 5640, 315, 1212},
        {"cmdRechts", 13888, 5640, 315, 1212},
        {"picContainerBand", 240, 5640, 13755, 1152},
        {"hscBand", 120, 960, 13572, 192},
        {"txtBand(0)", 7080, 180, 495, 468},
        {"txtBand(1)", 7080 + 495, 180, 495, 468},
        {"txtBand(400)", 7080 + 495 * 400, 180, 495, 468},
        {"picStop", 7080, 600, 492, 372},
        {"shpKopf", 7080 + 495 * 50, 0, 492, 1032},
        {"Label1(0)", 6000, 420, 855, 255},
        {"txtHilfe", 120, 6960, 14052, 372},
    };
    for (const Case& c : cases) {
        expectPlace(QString::fromLatin1(c.name), c.left, c.top, c.width, c.height);
    }
}

// Compares whole pixels without tolerance, unlike expectPlace: neighbouring cells must touch, and
// a gap or overlap of one pixel would pass there. Two cell widths from the left edge of the last
// cell leave exactly one empty cell before the label.
TEST_F(Geometry, TheEndLabelStandsOneCellRightOfTheLastCell) {
    const QWidget* last = control("txtBand(400)");
    const QWidget* end = control("Label1(1)");
    EXPECT_EQ(end->x(), last->x() + 2 * last->width());
    EXPECT_EQ(end->y(), control("Label1(0)")->y());
    // Steps of 57 sample eight cells, 1, 58, 115 and so on, and end exactly on the last one, 400.
    for (int k = 1; k <= 400; k += 57) {
        const QWidget* left = control(QStringLiteral("txtBand(%1)").arg(k - 1));
        const QWidget* cell = control(QStringLiteral("txtBand(%1)").arg(k));
        EXPECT_EQ(cell->x(), left->x() + left->width()) << k;
        EXPECT_EQ(cell->y(), left->y()) << k;
    }
}

TEST_F(Geometry, TheWindowsClientAreaHasItsDesignSize) {
    // The central widget is measured, not the window, so that a menu bar or frame does not count.
    // 14904 / 15 is 993.6, so 993 and 994 both pass.
    const QWidget* client = window->centralWidget();
    EXPECT_NEAR(client->width(), 14904 / 15.0, 1.0);
    EXPECT_NEAR(client->height(), 7896 / 15.0, 1.0);
}

TEST_F(Geometry, WindowedControlsAreStackedAsDesigned) {
    const char* const frontToBack[] = {
        "frmWahlGehe",   "Text3(1)",      "txtSchritte",   "Command6",
        "Text3(0)",      "txtHilfe",      "Picture5",      "Command2",
        "Command1",      "txtZeit",       "hscZeit",       "Command3",
        "Text1",         "picZustand(9)", "picZustand(8)", "picZustand(7)",
        "picZustand(6)", "picZustand(5)", "picZustand(4)", "picZustand(3)",
        "picZustand(2)", "picZustand(1)", "picZustand(0)", "Picture4",
        "Picture3",      "cmdRechts",     "cmdLinks",      "picContainerBand",
        "Picture2",      "Command4"};
    // Starts below the smallest depth, so a front control at depth 0 passes. Each name must then
    // lie deeper than the one before it; siblings missing from the list may stand in between.
    int previous = -1;
    for (const char* name : frontToBack) {
        const int d = depth(QString::fromLatin1(name));
        EXPECT_GT(d, previous) << name;
        previous = d;
    }
    // Labels and shapes lie on the surface, behind every windowed sibling.
    for (const char* name : {"Label2", "Label6", "shpSchalten"}) {
        // Command4 ends the list above as its rearmost control, so lying behind it means lying
        // behind all of them.
        EXPECT_GT(depth(QString::fromLatin1(name)), depth(QStringLiteral("Command4"))) << name;
    }
    EXPECT_LT(depth(QStringLiteral("picStop")), depth(QStringLiteral("txtBand(0)")));
    EXPECT_LT(depth(QStringLiteral("picStop")), depth(QStringLiteral("txtBand(400)")));
    // The marker is taller than a cell and lies behind it, so it shows only above and below the
    // cell it marks.
    EXPECT_GT(depth(QStringLiteral("shpKopf")), depth(QStringLiteral("txtBand(0)")));
    EXPECT_LT(depth(QStringLiteral("hscBand")), depth(QStringLiteral("picBand")));
}

TEST_F(Geometry, ThePaintedWindowShowsPanelHeadCellAndContainer) {
    const QImage image = window->grab().toImage();
    // Takes a point in the control's own coordinates, carries it through all its containers to the
    // window, and scales it, since the grabbed image counts device pixels. At a ratio of 2, window
    // point (50, 29) is read at (100, 58).
    const auto pixel = [&](const char* name, QPoint inside) {
        const QWidget* w = control(QString::fromLatin1(name));
        const QPoint at = w->mapTo(window.get(), inside);
        const qreal ratio = image.devicePixelRatio();
        return image.pixelColor(static_cast<int>(at.x() * ratio), static_cast<int>(at.y() * ratio));
    };
    // Between the title and the first row of panel 0.
    EXPECT_EQ(pixel("picZustand(0)", QPoint(50, 29)), QColor(255, 255, 0));
    EXPECT_EQ(pixel("txtBand(50)", QPoint(4, 4)), QColor(185, 185, 155));
    // The head marker shows yellow above the head cell.
    EXPECT_EQ(pixel("shpKopf", QPoint(16, 5)), QColor(255, 255, 0));
    // Picture1's background left of the configuration panel and below the tape.
    EXPECT_EQ(pixel("Picture1", QPoint(4, 4)), QColor(192, 192, 192));
    // Row 457 falls in the bare strip between the tape container, which ends at (5640 + 1152) / 15
    // = 452.8, and txtHilfe, which starts at 6960 / 15 = 464.
    EXPECT_EQ(pixel("Picture1", QPoint(500, 457)), QColor(192, 192, 192));
    // A normal tape cell.
    EXPECT_EQ(pixel("txtBand(52)", QPoint(16, 10)), QColor(255, 255, 255));
}

} // namespace

namespace {

// The number displays that change at every step skip the text shaping; for their digits that
// must look exactly as shaped text does.
TEST_F(Geometry, TheStepAndStateDisplaysShowDigitsAsShapedTextWould) {
    // Each text is grabbed twice from the same box, and only the font's style strategy differs
    // between the two, so any differing pixel comes from the shaping.
    for (const char* name : {"txtSchritte", "txtStartZu"}) {
        auto* box = qobject_cast<QLineEdit*>(control(QString::fromLatin1(name)));
        ASSERT_NE(box, nullptr) << name;
        // Without this the test could pass while comparing shaped text with itself.
        ASSERT_EQ(box->font().styleStrategy() & QFont::PreferNoShaping, QFont::PreferNoShaping);
        for (const QString& text :
             {QStringLiteral(" 1234567890"), QStringLiteral(" 47"), QStringLiteral("8")}) {
            box->setText(text);
            const QImage unshaped = box->grab().toImage();
            QFont shaped = box->font();
            shaped.setStyleStrategy(QFont::PreferDefault);
            box->setFont(shaped);
            const QImage withShaping = box->grab().toImage();
            // Puts the strategy back, so that the first grab of the next text is unshaped again.
            shaped.setStyleStrategy(QFont::PreferNoShaping);
            box->setFont(shaped);
            EXPECT_EQ(unshaped, withShaping) << name << " " << text.toStdString();
        }
    }
}

} // namespace
