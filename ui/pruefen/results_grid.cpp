// The grid with its two columns at the left kept in place.
#include "ui/pruefen/results_grid.h"

#include "ui/pruefen/results_model.h"

#include <QHeaderView>
#include <QScrollBar>

#include <algorithm>

namespace bandomat::pruefen {

namespace {

// The widest a column gets by its content; a wider text is cut short, its tooltip whole.
constexpr int kWidestColumn = 360;
// The room around a cell's text.
constexpr int kCellPadding = 14;

} // namespace

// Lays a second table over the left edge of this one. Both show the same model; the overlay shows
// just the file name and the score, while this grid scrolls sideways beneath it. The connections
// made here keep row scrolling, column widths and the sort arrow of the two in step.
ResultsGrid::ResultsGrid(QWidget* parent) : QTableView(parent) {
    frozen_ = new QTableView(this);
    frozen_->setObjectName(QStringLiteral("grdErgebnisLinks"));
    frozen_->setAccessibleName(QString::fromUtf8("Datei und bestanden"));
    // The keyboard focus stays with the grid, so that the arrow keys pass through its moveCursor.
    frozen_->setFocusPolicy(Qt::NoFocus);
    frozen_->verticalHeader()->setVisible(false);
    frozen_->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    frozen_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    frozen_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    frozen_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    frozen_->setVerticalScrollMode(ScrollPerPixel);
    frozen_->setStyleSheet(QStringLiteral("QTableView { border: none; }"));
    // Rows as high as a line of text, so that a class fits the window.
    for (QTableView* view : {static_cast<QTableView*>(this), frozen_}) {
        view->setWordWrap(false);
        // Both views take their row heights from the grid's font; with different heights the rows
        // of the overlay would drift away from those beneath.
        view->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 8);
        view->verticalHeader()->setMinimumSectionSize(fontMetrics().height() + 4);
    }
    setHorizontalScrollMode(ScrollPerPixel);
    // The same mode as in the overlay: the two scroll bars exchange raw values, which must be
    // pixels in both. scrollTo also adds pixel distances to them.
    setVerticalScrollMode(ScrollPerPixel);
    // The viewport is a sibling of the overlay and would otherwise be able to cover it.
    viewport()->stackUnder(frozen_);

    // Linked in both directions without an endless loop, since a scroll bar emits valueChanged
    // only when its value really changes.
    connect(frozen_->verticalScrollBar(), &QAbstractSlider::valueChanged, verticalScrollBar(),
            &QAbstractSlider::setValue);
    connect(verticalScrollBar(), &QAbstractSlider::valueChanged, frozen_->verticalScrollBar(),
            &QAbstractSlider::setValue);
    connect(horizontalHeader(), &QHeaderView::sectionResized, this,
            [this](int column, int, int size) {
                if (isFrozen(column)) {
                    frozen_->setColumnWidth(column, size);
                    placeFrozen();
                }
            });
    // Sorting by the frozen columns' header is sorting the grid.
    connect(frozen_->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int column) {
        // A click on the column already sorted ascending turns it to descending; any other click
        // sorts ascending. Setting the indicator on the grid's own header is what makes the grid
        // sort.
        if (isSortingEnabled()) {
            QHeaderView* header = horizontalHeader();
            const Qt::SortOrder order = header->sortIndicatorSection() == column &&
                                                header->sortIndicatorOrder() == Qt::AscendingOrder
                                            ? Qt::DescendingOrder
                                            : Qt::AscendingOrder;
            header->setSortIndicator(column, order);
        }
    });
    connect(horizontalHeader(), &QHeaderView::sortIndicatorChanged, this,
            [this](int column, Qt::SortOrder order) {
                // Copies the arrow to the overlay's header, whichever of the two headers was
                // clicked.
                frozen_->horizontalHeader()->setSortIndicatorShown(
                    horizontalHeader()->isSortIndicatorShown());
                frozen_->horizontalHeader()->setSortIndicator(column, order);
            });
}

void ResultsGrid::setModel(QAbstractItemModel* model) {
    QTableView::setModel(model);
    frozen_->setModel(model);
    // After both setModel calls, because each of them gives its view a selection model of its own.
    // Sharing the grid's makes a selection in one view appear in the other.
    frozen_->setSelectionModel(selectionModel());
    connect(model, &QAbstractItemModel::modelReset, this, &ResultsGrid::layOutColumns);
    // Spans belong to row numbers, not to the data. After sorting, the old ones would lie on the
    // wrong rows, so they are built anew.
    connect(model, &QAbstractItemModel::layoutChanged, this, [this] {
        clearSpans();
        spanRows();
    });
    connect(
        model, &QAbstractItemModel::dataChanged, this,
        [this](const QModelIndex& from, const QModelIndex& to) { spanRows(from.row(), to.row()); });
    layOutColumns();
}

// The score is the model's last column; -1 without a model or without columns.
int ResultsGrid::scoreColumn() const {
    return model() == nullptr ? -1 : model()->columnCount() - 1;
}

bool ResultsGrid::isFrozen(int column) const {
    return column == 0 || column == scoreColumn();
}

// With fewer than two columns there is no separate score column, hence no frozen width.
int ResultsGrid::frozenWidth() const {
    return scoreColumn() < 1 ? 0 : columnWidth(0) + columnWidth(scoreColumn());
}

void ResultsGrid::layOutColumns() {
    const int score = scoreColumn();
    if (score < 1) {
        frozen_->hide();
        return;
    }
    // The score beside the name, in both views.
    for (QTableView* view : {static_cast<QTableView*>(this), frozen_}) {
        QHeaderView* header = view->horizontalHeader();
        // Moves only the display position; the logical column numbers stay. With five columns the
        // order on screen becomes 0, 4, 1, 2, 3. A repeated layout finds the score at position 1
        // already and changes nothing.
        header->moveSection(header->visualIndex(score), 1);
    }
    const QFontMetrics cells(font());
    const QFontMetrics headers(horizontalHeader()->font());
    const int rows = model()->rowCount();
    for (int column = 0; column <= score; ++column) {
        const QString title = model()->headerData(column, Qt::Horizontal).toString();
        int width = headers.horizontalAdvance(title) + kCellPadding + 12; // the sort arrow
        const QVariant samples =
            model()->headerData(column, Qt::Horizontal, ResultsModel::CellSamplesRole);
        // Sample texts from the model replace the walk over the rows for this column.
        if (samples.isValid()) {
            for (const QString& text : samples.toStringList()) {
                width = std::max(width, cells.horizontalAdvance(text) + kCellPadding);
            }
        } else {
            // Stops once the limit is reached, since further rows could not widen the column.
            for (int row = 0; row < rows && width < kWidestColumn; ++row) {
                if (column > 0 && column < score &&
                    model()->index(row, 1).data(ResultsModel::SpanRole).toInt() > 1) {
                    continue; // a text over the whole row is cut to the columns it spans
                }
                const QString text = model()->index(row, column).data().toString();
                width = std::max(width, cells.horizontalAdvance(text) + kCellPadding);
            }
        }
        // A text 400 pixels wide asks for 414 with its padding and gets 360.
        setColumnWidth(column, std::min(width, kWidestColumn));
        // Set explicitly as well, because sectionResized is not emitted when the grid's width
        // stays the same.
        frozen_->setColumnWidth(column, columnWidth(column));
        frozen_->setColumnHidden(column, !isFrozen(column));
    }
    frozen_->show();
    placeFrozen();
    clearSpans();
    spanRows();
}

// A negative `last` means down to the final row; in an empty model that gives -1 and the loop does
// not run. Column 1 carries the span of its row, and a missing value reads as 0, which means none.
void ResultsGrid::spanRows(int first, int last) {
    if (model() == nullptr) {
        return;
    }
    last = last < 0 ? model()->rowCount() - 1 : last;
    for (int row = first; row <= last; ++row) {
        const int span = model()->index(row, 1).data(ResultsModel::SpanRole).toInt();
        if (span > 1 && columnSpan(row, 1) != span) {
            // Called only on a difference, so rows already right are left alone.
            setSpan(row, 1, 1, span);
        } else if (span <= 1 && columnSpan(row, 1) > 1) {
            // A span of one by one takes the earlier one away, for a row whose text no longer
            // covers several columns.
            setSpan(row, 1, 1, 1);
        }
    }
}

void ResultsGrid::resizeEvent(QResizeEvent* event) {
    QTableView::resizeEvent(event);
    placeFrozen();
}

void ResultsGrid::placeFrozen() {
    // Starts right of the row header and inside the frame, and reaches down over column header and
    // viewport, leaving a horizontal scroll bar uncovered.
    frozen_->setGeometry(verticalHeader()->width() + frameWidth(), frameWidth(), frozenWidth(),
                         viewport()->height() + horizontalHeader()->height());
}

QModelIndex ResultsGrid::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) {
    const QModelIndex current = QTableView::moveCursor(action, modifiers);
    // A cell reached to the left stays clear of the frozen columns.
    if (action == MoveLeft && current.isValid() && !isFrozen(current.column())) {
        const int left = visualRect(current).left();
        // The overlay hides the first frozenWidth() pixels of the viewport. A cell at 50 with 200
        // frozen moves the bar back by 150 and then begins at 200.
        if (left < frozenWidth()) {
            horizontalScrollBar()->setValue(horizontalScrollBar()->value() + left - frozenWidth());
        }
    }
    return current;
}

void ResultsGrid::scrollTo(const QModelIndex& index, ScrollHint hint) {
    if (!index.isValid()) {
        return;
    }
    if (!isFrozen(index.column())) {
        QTableView::scrollTo(index, hint);
        // Not under the frozen columns.
        const int left = visualRect(index).left();
        // The base class counts a cell under the overlay as visible, so the rest of the way is
        // scrolled here.
        if (left < frozenWidth()) {
            horizontalScrollBar()->setValue(horizontalScrollBar()->value() + left - frozenWidth());
        }
        return;
    }
    // A frozen cell: only the rows scroll.
    const QRect cell = visualRect(model()->index(index.row(), 0));
    // Frozen cells ignore the hint and scroll just as far as needed: a cell ending at 620 in a
    // viewport 600 high moves the rows by 20.
    if (cell.top() < 0) {
        verticalScrollBar()->setValue(verticalScrollBar()->value() + cell.top());
    } else if (cell.bottom() > viewport()->height()) {
        verticalScrollBar()->setValue(verticalScrollBar()->value() + cell.bottom() -
                                      viewport()->height());
    }
}

} // namespace bandomat::pruefen
