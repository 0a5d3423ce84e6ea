// The protocol pane: its text, appending, scrolling and memory.
#include "ui/views/protocol_pane.h"

#include "tests/support/qt_application.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QClipboard>
#include <QFontMetrics>
#include <QImage>
#include <QScrollBar>
#include <QStringList>
#include <QTest>

#include <memory>
#include <ostream>

namespace {

// Puts a line feed after every line, the last one too, so no lines give an empty text while one
// empty line gives a single line feed. This is the form that a select-all is compared with.
QString joined(const QStringList& lines) {
    QString text;
    for (const QString& l : lines) {
        text += l + QLatin1Char('\n');
    }
    return text;
}

// A pane on screen with the size of the window's Text1.
std::unique_ptr<ProtocolPane> shownPane(const QStringList& lines = {}) {
    auto pane = std::make_unique<ProtocolPane>();
    pane->resize(441, 101);
    for (const QString& l : lines) {
        pane->appendLine(l);
    }
    pane->show();
    // EXPECT and not ASSERT, because a fatal assertion returns without a value and this function
    // must return a pane; after a failed wait the caller still gets one.
    EXPECT_TRUE(QTest::qWaitForWindowExposed(pane.get()));
    return pane;
}

// Waits until the view has caught up with the appended lines.
bool caughtUp(ProtocolPane& pane) {
    return QTest::qWaitFor([&pane] {
        const QScrollBar* bar = pane.verticalScrollBar();
        const auto lines = static_cast<int>(pane.lineCount());
        // The bar counts in lines and its maximum is the first line of the last page: 200 lines
        // with 7 visible would give 193. With fewer lines than fit, the difference is negative and
        // the range must be 0.
        return bar->maximum() == std::max(0, lines - pane.visibleLineCount());
    });
}

TEST(ProtocolPane, PlainTextIsEveryLineWithALineFeed) {
    // The first two cases differ only in one empty line: no lines give an empty text and count 0,
    // one empty line gives a line feed and count 1. The blanks around the last text must come back
    // untrimmed.
    const QStringList cases[] = {
        {},
        {QString()},
        {QStringLiteral("Schritt Nr. 1")},
        {QString(), QStringLiteral("Schritt Nr. 1"), QStringLiteral("Aktueller Zustand:  1"),
         QStringLiteral("Gelesenes Zeichen: "), QStringLiteral("Zugbefehl: rechts. "),
         QString::fromUtf8("Stop: Es geh\xC3\xB6rt nicht zum erlaubten Alphabet!"),
         QStringLiteral("  blanks  ")},
    };
    for (const QStringList& lines : cases) {
        ProtocolPane pane;
        for (const QString& l : lines) {
            pane.appendLine(l);
        }
        // Read through the Qt property system, so the name plainText is checked too: an unknown
        // property would give an empty string and fail every case but the first.
        EXPECT_EQ(pane.property("plainText").toString(), joined(lines));
        EXPECT_EQ(pane.lineCount(), static_cast<std::size_t>(lines.size()));
        for (qsizetype i = 0; i < lines.size(); ++i) {
            EXPECT_EQ(pane.line(static_cast<std::size_t>(i)), lines[i]);
        }
    }
}

TEST(ProtocolPane, ClearEmptiesTextSelectionAndView) {
    QStringList lines;
    for (int i = 0; i < 200; ++i) {
        lines << QStringLiteral("Schritt Nr. %1").arg(i);
    }
    auto pane = shownPane(lines);
    // The bar must have a range before clear, or the later check for maximum 0 would prove
    // nothing.
    ASSERT_TRUE(caughtUp(*pane));
    pane->selectAll();
    ASSERT_TRUE(pane->hasSelection());
    pane->clear();
    EXPECT_EQ(pane->toPlainText(), QString());
    EXPECT_EQ(pane->lineCount(), 0u);
    EXPECT_FALSE(pane->hasSelection());
    EXPECT_EQ(pane->verticalScrollBar()->maximum(), 0);
    pane->appendLine(QStringLiteral("danach"));
    EXPECT_EQ(pane->toPlainText(), QStringLiteral("danach\n"));
}

const QStringList kStep = {QString(),
                           QStringLiteral("Schritt Nr. 12"),
                           QStringLiteral("Aktueller Zustand:  1"),
                           QString::fromUtf8("Gelesenes Zeichen: geh\xC3\xB6rt"),
                           QStringLiteral("Druckbefehl: 1"),
                           QStringLiteral("Zugbefehl: rechts. ")};

// The point of the viewport in the middle of line `line` at the left edge of column `column`.
QPoint pointOf(const ProtocolPane& pane, int line, int column) {
    // `line` serves both as index of the text and as row in the viewport, so the point fits the
    // text only while the pane is scrolled to the top. In a scrolled pane columns 0 and -1 still
    // work, since neither depends on the text's width.
    const QFontMetrics fm(pane.font());
    const QString text = pane.line(static_cast<std::size_t>(line));
    const int x = column < 0 ? 400 : 2 + fm.horizontalAdvance(text.left(column));
    return {x, 1 + line * fm.lineSpacing() + fm.lineSpacing() / 2};
}

TEST(ProtocolPane, MouseDragSelectsAndCtrlCCopies) {
    // Columns are positions between characters and the end is exclusive: in "Schritt Nr. 12"
    // columns 8 to 11 enclose "Nr.". A line feed is copied just where the selection crosses a line
    // end, so the last case ends without one but keeps its trailing blank.
    const struct {
        int fromLine, fromColumn, toLine, toColumn; // column -1: right of the text
        const char* copied;
    } cases[] = {
        {1, 0, 1, -1, "Schritt Nr. 12"},
        {1, 8, 1, 11, "Nr."},
        {1, 8, 3, 12, "Nr. 12\nAktueller Zustand:  1\nGelesenes Ze"},
        {3, 12, 1, 8, "Nr. 12\nAktueller Zustand:  1\nGelesenes Ze"}, // dragged upwards
        {3, 19, 3, -1, "geh\xC3\xB6rt"},
        {0, 0, 2, 0, "\nSchritt Nr. 12\n"},
        {4, 0, 5, -1, "Druckbefehl: 1\nZugbefehl: rechts. "},
    };
    for (const auto& c : cases) {
        auto pane = shownPane(kStep);
        QWidget* view = pane->viewport();
        // The downward and the upward drag expect the same text, so without clearing, a copy that
        // did nothing could pass on what the case before left behind.
        QGuiApplication::clipboard()->clear();
        QTest::mousePress(view, Qt::LeftButton, {}, pointOf(*pane, c.fromLine, c.fromColumn));
        QTest::mouseMove(view, pointOf(*pane, c.toLine, c.toColumn));
        QTest::mouseRelease(view, Qt::LeftButton, {}, pointOf(*pane, c.toLine, c.toColumn));
        EXPECT_EQ(pane->selectedText(), QString::fromUtf8(c.copied));
        QTest::keyClick(pane.get(), Qt::Key_C, Qt::ControlModifier);
        EXPECT_EQ(QGuiApplication::clipboard()->text(), QString::fromUtf8(c.copied))
            << c.fromLine << "," << c.fromColumn << " to " << c.toLine << "," << c.toColumn;
    }
}

TEST(ProtocolPane, ShiftClickExtendsTheSelection) {
    auto pane = shownPane(kStep);
    QWidget* view = pane->viewport();
    QTest::mouseClick(view, Qt::LeftButton, {}, pointOf(*pane, 2, 8));
    EXPECT_FALSE(pane->hasSelection());
    QTest::mouseClick(view, Qt::LeftButton, Qt::ShiftModifier, pointOf(*pane, 4, 5));
    EXPECT_EQ(pane->selectedText(),
              QString::fromUtf8("r Zustand:  1\nGelesenes Zeichen: geh\xC3\xB6rt\nDruck"));
}

TEST(ProtocolPane, DoubleClickAndDragTakeWholeLines) {
    auto pane = shownPane(kStep);
    QWidget* view = pane->viewport();
    QTest::mouseDClick(view, Qt::LeftButton, {}, pointOf(*pane, 2, 4));
    EXPECT_EQ(pane->selectedText(), QStringLiteral("Aktueller Zustand:  1\n"));
    QTest::mouseMove(view, pointOf(*pane, 1, 3));
    QTest::mouseRelease(view, Qt::LeftButton, {}, pointOf(*pane, 1, 3));
    EXPECT_EQ(pane->selectedText(), QStringLiteral("Schritt Nr. 12\nAktueller Zustand:  1\n"));
}

TEST(ProtocolPane, ContextMenuCopiesAndSelectsAll) {
    auto pane = shownPane(kStep);
    auto* selectAll = pane->findChild<QAction*>(QStringLiteral("protocolSelectAll"));
    auto* copy = pane->findChild<QAction*>(QStringLiteral("protocolCopy"));
    ASSERT_NE(selectAll, nullptr);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(selectAll->text(), QString::fromUtf8("Alles ausw\xC3\xA4hlen"));
    EXPECT_EQ(copy->text(), QStringLiteral("Kopieren"));
    selectAll->trigger();
    copy->trigger();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), joined(kStep));
}

TEST(ProtocolPane, CtrlASelectsAllAndTheSelectionSurvivesAppends) {
    auto pane = shownPane(kStep);
    QTest::keyClick(pane.get(), Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(pane->selectedText(), joined(kStep));
    for (const QString& l : kStep) {
        pane->appendLine(l);
    }
    // Six more lines equal to the first six stand below the selection now. A selection kept as
    // "everything" would give twelve lines here.
    EXPECT_EQ(pane->selectedText(), joined(kStep));
    QTest::keyClick(pane.get(), Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), joined(kStep));
}

TEST(ProtocolPane, FollowsTheEndUnlessScrolledUp) {
    auto pane = shownPane();
    QScrollBar* bar = pane->verticalScrollBar();
    const auto appendLines = [&pane](int count) {
        for (int i = 0; i < count; ++i) {
            pane->appendLine(QStringLiteral("Schritt Nr. %1").arg(pane->lineCount()));
        }
    };
    appendLines(500);
    ASSERT_TRUE(caughtUp(*pane));
    EXPECT_EQ(bar->value(), bar->maximum());
    EXPECT_EQ(pane->firstVisibleLine() + static_cast<std::size_t>(pane->visibleLineCount()),
              pane->lineCount());

    // A value short of the maximum ends the following, so the range grows with the next 300 lines
    // while the value stays at 100.
    bar->setValue(100); // the user scrolls up to read
    appendLines(300);
    ASSERT_TRUE(caughtUp(*pane));
    EXPECT_EQ(bar->value(), 100);

    QTest::keyClick(pane.get(), Qt::Key_End); // back to the end: following again
    appendLines(300);
    ASSERT_TRUE(caughtUp(*pane));
    EXPECT_EQ(bar->value(), bar->maximum());
    EXPECT_EQ(pane->firstVisibleLine() + static_cast<std::size_t>(pane->visibleLineCount()),
              pane->lineCount());
}

TEST(ProtocolPane, KeysScrollByLinePageAndToTheEnds) {
    QStringList lines;
    for (int i = 0; i < 100; ++i) {
        lines << QStringLiteral("Zeile %1").arg(i);
    }
    auto pane = shownPane(lines);
    ASSERT_TRUE(caughtUp(*pane));
    QScrollBar* bar = pane->verticalScrollBar();
    // The page depends on the font's height, so it is asked for instead of written down. The table
    // needs at most 25 visible lines, as 50 + page must not pass 100 - page.
    const int page = pane->visibleLineCount();
    const int last = 100 - page;
    const struct {
        int from;
        Qt::Key key;
        int to;
    } cases[] = {
        {50, Qt::Key_PageUp, 50 - page},
        {50, Qt::Key_PageDown, 50 + page},
        {50, Qt::Key_Up, 49},
        {50, Qt::Key_Down, 51},
        {50, Qt::Key_Home, 0},
        {50, Qt::Key_End, last},
        {last, Qt::Key_PageDown, last},
        {0, Qt::Key_Up, 0},
    };
    for (const auto& c : cases) {
        bar->setValue(c.from);
        QTest::keyClick(pane.get(), c.key);
        EXPECT_EQ(bar->value(), c.to) << "key " << c.key << " from " << c.from;
        EXPECT_EQ(pane->firstVisibleLine(), static_cast<std::size_t>(c.to));
    }
}

TEST(ProtocolPane, MillionsOfLinesScrollAndSelect) {
    auto pane = shownPane();
    constexpr int kLines = 3'000'000;
    for (int i = 0; i < kLines; ++i) {
        pane->appendLine(QStringLiteral("Zeile %1").arg(i));
    }
    ASSERT_TRUE(caughtUp(*pane));
    QScrollBar* bar = pane->verticalScrollBar();
    EXPECT_EQ(bar->maximum(), kLines - pane->visibleLineCount());
    EXPECT_EQ(bar->value(), bar->maximum());

    bar->setValue(1'500'000);
    QWidget* view = pane->viewport();
    QTest::mousePress(view, Qt::LeftButton, {}, pointOf(*pane, 0, 0));
    QTest::mouseMove(view, pointOf(*pane, 1, -1));
    QTest::mouseRelease(view, Qt::LeftButton, {}, pointOf(*pane, 1, -1));
    EXPECT_EQ(pane->selectedText(), QStringLiteral("Zeile 1500000\nZeile 1500001"));
    EXPECT_EQ(pane->line(kLines - 1), QStringLiteral("Zeile 2999999"));
}

TEST(ProtocolPane, DraggingPastTheBottomScrollsAndSelectsOn) {
    QStringList lines;
    for (int i = 0; i < 100; ++i) {
        lines << QStringLiteral("Zeile %1").arg(i);
    }
    auto pane = shownPane(lines);
    ASSERT_TRUE(caughtUp(*pane));
    QScrollBar* bar = pane->verticalScrollBar();
    // The pane has followed the appended lines to the end, where a drag downwards would have
    // nothing left to scroll.
    bar->setValue(0);
    QWidget* view = pane->viewport();
    const QPoint below(20, view->height() + 10);
    QTest::mousePress(view, Qt::LeftButton, {}, pointOf(*pane, 0, 0));
    QTest::mouseMove(view, below);
    QTest::qWait(400); // the drag scrolls on while the mouse stays below the pane
    QTest::mouseRelease(view, Qt::LeftButton, {}, below);
    // How far the view gets depends on timing, so this check and the one on the size set lower
    // bounds only.
    EXPECT_GT(bar->value(), 2);
    const QStringList selected = pane->selectedText().split(QLatin1Char('\n'));
    EXPECT_EQ(selected.front(), QStringLiteral("Zeile 0"));
    EXPECT_GT(selected.size(), pane->visibleLineCount() + 2);
}

TEST(ProtocolPane, LooksLikeTheProtocolBox) {
    auto pane = shownPane({QStringLiteral("Schritt Nr. 1")});
    EXPECT_EQ(pane->accessibleName(), QStringLiteral("Protokoll"));
    // family() gives the requested name and not the font found for it, so a substitute on the test
    // machine does not disturb this.
    EXPECT_EQ(pane->font().family(), QStringLiteral("Times New Roman"));
    EXPECT_EQ(pane->font().pointSize(), 9);
    EXPECT_TRUE(pane->font().bold());
    EXPECT_EQ(pane->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    EXPECT_TRUE(pane->verticalScrollBar()->isVisible());

    // White paper, black text in the first line, nothing drawn below it.
    ASSERT_TRUE(caughtUp(*pane));
    const QImage image = pane->viewport()->grab().toImage();
    const int lh = QFontMetrics(pane->font()).lineSpacing();
    int dark = 0;
    int darkBelow = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // The limit of 64 leaves out the white paper and the paler edge pixels of smoothed
            // letters. Rows up to one line spacing belong to the first line; dark pixels further
            // down count as stray drawing.
            if (qGray(image.pixel(x, y)) < 64) {
                (y <= lh ? dark : darkBelow) += 1;
            }
        }
    }
    EXPECT_GT(dark, 20);
    EXPECT_EQ(darkBelow, 0);
    EXPECT_EQ(image.pixel(image.width() - 2, image.height() - 2), qRgb(255, 255, 255));
}

} // namespace
