// A text box reports the colours it was given at once and paints them at its next paint,
// whichever way they came; a palette set on it from outside wins over colours still waiting
// for the paint. The look mark of a box notices every way its look can change, so the table
// repaint (TabelleFaerben), which skips boxes whose look is unchanged, restores a row however
// it was coloured.
#include "paint_counter.h"
#include "ui/controls/control_look.h"
#include "ui/controls/text_box.h"
#include "window_test_support.h"

#include <QEvent>
#include <QFont>
#include <QImage>
#include <QLineEdit>
#include <QPalette>
#include <QTest>
#include <QWidget>

#include <functional>

namespace {

using window_test::WindowTest;

constexpr QRgb kYellow = qRgb(255, 255, 0);
constexpr QRgb kBlack = qRgb(0, 0, 0);
constexpr QRgb kBlue = qRgb(0, 0, 200);

// A shown window holding one empty box.
class Box : public ::testing::Test {
protected:
    void SetUp() override {
        window.resize(120, 60);
        box = new TextBox(&window);
        box->setGeometry(10, 10, 80, 30);
        box->installEventFilter(&counter);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        QCoreApplication::processEvents();
    }
    // The colour painted inside the border, left of the (empty) text.
    QRgb painted() const { return box->grab().toImage().pixel(box->width() - 6, 15); }

    QWidget window;
    TextBox* box = nullptr;
    PaintCounter counter;
};

TEST_F(Box, ColoursAreReportedAtOnceAndPaintedInOnePaint) {
    box->setColours(kYellow, kBlack);
    EXPECT_EQ(box->backColor(), QColor(kYellow));
    EXPECT_EQ(bandomat::backColor(box), QColor(kYellow));
    EXPECT_EQ(bandomat::foreColor(box), QColor(kBlack));

    const int before = counter.paints;
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_EQ(counter.paints, before + 1); // taking the colours asks for no further paint
    EXPECT_EQ(box->palette().color(QPalette::Disabled, QPalette::Base), QColor(kYellow));
    EXPECT_EQ(painted(), kYellow);
}

TEST_F(Box, WaitingColoursAreTakenBeforeThePaintOfTheWindow) {
    box->setColours(kYellow, kBlack);
    box->setColours(kBlue, kBlack); // the last colours count
    TextBox::applyPendingColours();
    EXPECT_EQ(box->palette().color(QPalette::Active, QPalette::Base), QColor(kBlue));

    const int before = counter.paints;
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_EQ(counter.paints, before + 1); // the one paint the colours asked for
    EXPECT_EQ(painted(), kBlue);
}

TEST_F(Box, ABoxDeletedWhileItsColoursWaitIsLeftOut) {
    auto* other = new TextBox(&window);
    other->setColours(kYellow, kBlack);
    box->setColours(kBlue, kBlack);
    delete other;
    TextBox::applyPendingColours();
    EXPECT_EQ(box->palette().color(QPalette::Active, QPalette::Base), QColor(kBlue));
}

TEST_F(Box, AGrabBeforeAnyPaintShowsTheNewColours) {
    box->setColours(kBlue, kBlack);
    EXPECT_EQ(painted(), kBlue);
}

TEST_F(Box, APaletteSetFromOutsideWinsOverWaitingColours) {
    box->setColours(kYellow, kBlack); // not painted yet
    QPalette p = box->palette();
    p.setColor(QPalette::Base, QColor(kBlue));
    box->setPalette(p);
    EXPECT_EQ(bandomat::backColor(box), QColor(kBlue));
    EXPECT_EQ(painted(), kBlue);
}

TEST_F(Box, APaletteChangeOfOtherRolesKeepsWaitingColours) {
    box->setColours(kBlue, kBlack);
    QCoreApplication::processEvents();
    box->setColours(kYellow, kBlack); // waiting for the paint
    QPalette p = box->palette();      // the palette still holds blue
    p.setColor(QPalette::Highlight, QColor(1, 2, 3));
    box->setPalette(p);
    EXPECT_EQ(bandomat::backColor(box), QColor(kYellow));
    EXPECT_EQ(painted(), kYellow);
}

struct LookCase {
    const char* name;
    std::function<void(TextBox*)> change;
    bool changesLook;
};

TEST_F(Box, TheLookMarkNoticesEveryWayTheLookChanges) {
    const LookCase cases[] = {
        {"setColours, other back", [](TextBox* b) { b->setColours(kBlue, kBlack); }, true},
        {"setColours, same colours", [](TextBox* b) { b->setColours(kYellow, kBlack); }, false},
        {"setBackColor", [](TextBox* b) { bandomat::setBackColor(b, QColor(kBlue)); }, true},
        {"setForeColor", [](TextBox* b) { bandomat::setForeColor(b, QColor(kBlue)); }, true},
        {"QWidget::setPalette",
         [](TextBox* b) {
             QPalette p = b->palette();
             p.setColor(QPalette::Text, QColor(kBlue));
             b->setPalette(p);
         },
         true},
        {"bold", [](TextBox* b) { bandomat::setBold(b, !b->font().bold()); }, true},
        {"QWidget::setFont",
         [](TextBox* b) {
             QFont f = b->font();
             f.setItalic(true);
             b->setFont(f);
         },
         true},
        {"read-only", [](TextBox* b) { b->setReadOnly(!b->isReadOnly()); }, true},
        {"text", [](TextBox* b) { b->setText(QStringLiteral("1")); }, false},
    };
    for (const LookCase& c : cases) {
        box->setColours(kYellow, kBlack);
        box->markLook();
        c.change(box);
        EXPECT_EQ(box->lookChangedSinceMark(), c.changesLook) << c.name;
    }
}

class TableRepaint : public WindowTest {};

TEST_F(TableRepaint, RestoresARowHoweverItWasChanged) {
    window->TabelleFaerben(); // every cell marked in its normal look
    const int r = 13;
    auto* read = control<QLineEdit>(QStringLiteral("txtLese(13)"));
    auto* move = control<QLineEdit>(QStringLiteral("txtGehe(13)"));
    auto* print = control<QLineEdit>(QStringLiteral("txtSchreibe(13)"));
    auto* next = control<QLineEdit>(QStringLiteral("txtWechsel(13)"));
    // Four different paths: the compare-first setters, a palette, a font, read-only.
    bandomat::setColours(read, QColor(255, 255, 255), QColor(0, 0, 0));
    read->setReadOnly(false);
    QPalette p = move->palette();
    p.setColor(QPalette::Base, QColor(kYellow));
    move->setPalette(p);
    bandomat::setForeColor(print, QColor(kBlack));
    QFont f = next->font();
    f.setBold(false);
    next->setFont(f);
    bandomat::setBackColor(next, QColor(kYellow));
    next->setAlignment(Qt::AlignLeft);

    window->TabelleFaerben();

    EXPECT_EQ(back(QStringLiteral("txtLese(13)")), QColor(160, 160, 160));
    EXPECT_EQ(fore(QStringLiteral("txtLese(13)")), QColor(255, 255, 255));
    EXPECT_TRUE(read->isReadOnly());
    EXPECT_EQ(back(QStringLiteral("txtGehe(13)")), QColor(100, 100, 100));
    EXPECT_EQ(fore(QStringLiteral("txtSchreibe(13)")), QColor(220, 220, 220));
    EXPECT_EQ(back(QStringLiteral("txtWechsel(13)")), QColor(255, 255, 255));
    EXPECT_TRUE(next->font().bold());
    EXPECT_EQ(next->alignment(), Qt::AlignHCenter | Qt::AlignVCenter);
    // And it is painted so: the palette of each cell takes its colours at the paint.
    for (QLineEdit* cell : {read, move, print, next}) {
        const QImage image = cell->grab().toImage();
        EXPECT_EQ(QColor(image.pixel(cell->width() - 5, cell->height() / 2)),
                  bandomat::backColor(cell))
            << cell->objectName().toStdString() << " row " << r;
    }
}

} // namespace
