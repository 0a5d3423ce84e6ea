// The overview's pages: columns split over pages by width, rows by height.
#include "ui/pruefen/class_overview_print.h"

#include <QAbstractItemModel>
#include <QBrush>
#include <QFont>
#include <QFontMetrics>
#include <QMarginsF>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>

#include <algorithm>
#include <vector>

namespace bandomat::pruefen {

namespace {

// The columns of one page: the file and the score, then a run of the rest.
struct PageColumns {
    std::vector<int> columns;
};

} // namespace

QPageLayout classOverviewLayout() {
    return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape, QMarginsF(12, 12, 12, 12),
                       QPageLayout::Millimeter);
}

// Prints the file column, the score and the columns between them; columns after `scoreColumn` are
// left out. With a grid that has columns, `scoreColumn` must be one of them, as it indexes the
// widths unchecked.
void printClassOverview(QPrinter* printer, const QAbstractItemModel& grid, int scoreColumn,
                        const QString& title, const QString& summary) {
    QPainter painter;
    if (!painter.begin(printer)) {
        return;
    }
    QFont font = painter.font();
    font.setPointSizeF(9);
    QFont bold = font;
    bold.setBold(true);
    // The painter's own measure of its fonts on this printer.
    painter.setFont(bold);
    const QFontMetrics boldMetrics = painter.fontMetrics();
    painter.setFont(font);
    const QFontMetrics metrics = painter.fontMetrics();
    // Only the size of this area is used: the painter's origin already lies at its top left
    // corner, inside the margins.
    const QRect page = printer->pageLayout().paintRectPixels(printer->resolution());
    const int width = page.width();
    const int height = page.height();
    // Half a line of air in each row: a font 20 pixels high gives rows of 30.
    const int rowHeight = metrics.height() * 3 / 2;
    const int padding = metrics.averageCharWidth();

    // Each column as wide as its widest text, the file's at most 40 % of the page.
    const int rows = grid.rowCount();
    const int columns = grid.columnCount();
    std::vector<int> widths(static_cast<std::size_t>(std::max(columns, 0)), 0);
    for (int c = 0; c < columns; ++c) {
        int w = boldMetrics.horizontalAdvance(grid.headerData(c, Qt::Horizontal).toString());
        for (int r = 0; r < rows; ++r) {
            w = std::max(w, metrics.horizontalAdvance(grid.index(r, c).data().toString()));
        }
        // Two paddings frame the text and the third is slack against eliding. The cap holds for
        // every column, so on a page 1000 wide none exceeds 400, and the file and score together
        // leave at least 200 for the rest.
        widths[static_cast<std::size_t>(c)] = std::min(w + 3 * padding, width * 2 / 5);
    }
    const int fixedWidth =
        columns > 0 ? widths[0] + widths[static_cast<std::size_t>(scoreColumn)] : 0;

    // The rest in runs that fit beside the file and the score.
    std::vector<PageColumns> runs;
    PageColumns run{{0, scoreColumn}};
    int used = fixedWidth;
    for (int c = 1; c < scoreColumn; ++c) {
        const int w = widths[static_cast<std::size_t>(c)];
        // A run takes at least one column beyond the fixed two, even one that does not fit, so no
        // page repeats the file and score alone. With a width of 1000, 500 of it fixed, and
        // columns of 200 each, two fit (900) and the third starts a new run at 700.
        if (used + w > width && run.columns.size() > 2) {
            runs.push_back(run);
            run = PageColumns{{0, scoreColumn}};
            used = fixedWidth;
        }
        run.columns.push_back(c);
        used += w;
    }
    // The last run is still open here. It is added even without further columns, so there is
    // always at least one page.
    runs.push_back(run);

    // Rows below the title (and on the first page the summary) and the header.
    const int top = 2 * rowHeight;
    const int firstTop = summary.isEmpty() ? top : top + rowHeight;
    // The header takes one row off the space. At a height of 1000 and rows of 30, later pages hold
    // (1000 - 60 - 30) / 30 = 30 rows and the first, with a summary, 29. The minimum of 1 keeps a
    // very low page from holding none.
    const int rowsFirst = std::max(1, (height - firstTop - rowHeight) / rowHeight);
    const int rowsLater = std::max(1, (height - top - rowHeight) / rowHeight);
    std::vector<std::pair<int, int>> rowRanges; // first row, row count
    // An empty grid still gets one range, (0, 0), and so a page with just the header. With 29 and
    // then 30 rows to a page, 70 rows become (0, 29), (29, 30) and (59, 11).
    for (int first = 0; first < rows || rowRanges.empty();) {
        const int count = std::min(rowRanges.empty() ? rowsFirst : rowsLater, rows - first);
        rowRanges.emplace_back(first, std::max(count, 0));
        first += std::max(count, 1);
    }
    const int pages = static_cast<int>(runs.size() * rowRanges.size());

    int pageNumber = 0;
    // All rows of one run of columns come first, then all rows of the next. The row ranges are the
    // same for each run, so pages of different runs can be laid side by side.
    for (const PageColumns& pageColumns : runs) {
        for (const auto& [firstRow, rowCount] : rowRanges) {
            // Beginning the painter has already opened the first page; a new one here would leave
            // it blank.
            if (pageNumber > 0) {
                printer->newPage();
            }
            ++pageNumber;
            painter.setFont(bold);
            painter.setPen(Qt::black);
            painter.drawText(QRect(0, 0, width, rowHeight), Qt::AlignLeft | Qt::AlignVCenter,
                             title);
            painter.setFont(font);
            painter.drawText(QRect(0, 0, width, rowHeight), Qt::AlignRight | Qt::AlignVCenter,
                             QStringLiteral("Seite %1 von %2").arg(pageNumber).arg(pages));
            int y = top;
            // The summary appears on page 1 alone. The first page of a later run starts its table
            // a row higher but keeps the shorter first range.
            if (pageNumber == 1 && !summary.isEmpty()) {
                painter.drawText(QRect(0, rowHeight, width, rowHeight),
                                 Qt::AlignLeft | Qt::AlignVCenter, summary);
                y = firstTop;
            }
            // Draws one row at the current `y` and moves `y` down, so the calls must come in page
            // order. For the header `row` is not looked at, hence the -1.
            const auto drawRow = [&](int row, bool header) {
                int x = 0;
                for (const int c : pageColumns.columns) {
                    const int w = widths[static_cast<std::size_t>(c)];
                    const QRect cell(x, y, w, rowHeight);
                    const QVariant background = header
                                                    ? QVariant(QBrush(QColor(0xE8, 0xE8, 0xE8)))
                                                    : grid.index(row, c).data(Qt::BackgroundRole);
                    // A cell without a background gives an invalid variant, which does not
                    // convert, and stays unfilled. The fill comes before the frame, which it would
                    // otherwise cover.
                    if (background.canConvert<QBrush>()) {
                        painter.fillRect(cell, background.value<QBrush>());
                    }
                    painter.setPen(QColor(0xA0, 0xA0, 0xA0));
                    painter.drawRect(cell);
                    painter.setPen(Qt::black);
                    painter.setFont(header ? bold : font);
                    const QString text = header ? grid.headerData(c, Qt::Horizontal).toString()
                                                : grid.index(row, c).data().toString();
                    const QFontMetrics& m = header ? boldMetrics : metrics;
                    painter.drawText(cell.adjusted(padding, 0, -padding, 0),
                                     (c == 0 ? Qt::AlignLeft : Qt::AlignHCenter) | Qt::AlignVCenter,
                                     m.elidedText(text, Qt::ElideRight, w - 2 * padding));
                    x += w;
                }
                y += rowHeight;
            };
            drawRow(-1, true);
            for (int r = firstRow; r < firstRow + rowCount; ++r) {
                drawRow(r, false);
            }
        }
    }
    painter.end();
}

} // namespace bandomat::pruefen
