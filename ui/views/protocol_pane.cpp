// The protocol pane Text1 over the compact protocol store.
#include "ui/views/protocol_pane.h"

#include "ui/views/protocol_pane_accessible.h"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTextLayout>

#include <algorithm>
#include <climits>
#include <string>
#include <utility>

namespace {

// The pane's own texts.
const char* const kAccessibleName = "Protokoll";
const char* const kCopyText = "Kopieren";
// The two escaped bytes are the UTF-8 form of "ä", so the text has to pass through
// QString::fromUtf8. The "h" after them is no hex digit, so the escape ends there and the literal
// needs no split.
const char* const kSelectAllText = "Alles ausw\xC3\xA4hlen";

const char* const kFontFamily = "Times New Roman";
constexpr int kFontPoints = 9;

constexpr int kLeftMargin = 2; // pixels between the frame and the text
constexpr int kTopMargin = 1;
constexpr int kCatchUpMs = 16;    // the view follows appended lines at most this often
constexpr int kDragScrollMs = 50; // scrolling while the mouse drags a selection past an edge

// Passes the length along because a string_view need not end in a zero byte.
QString fromUtf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// One line of text laid out on one line, as it is drawn and as the mouse hits it.
void layOut(QTextLayout& layout) {
    // A protocol line must stay on one row: painting and hit testing both turn a pixel height into
    // a line number by dividing by lineHeight(), which wrapped lines would upset.
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    layout.createLine(); // endLayout gives it all the width it needs
    layout.endLayout();
}

} // namespace

ProtocolPane::ProtocolPane(QWidget* parent) : QAbstractScrollArea(parent) {
    // Called for each pane, but only the first call registers the factory.
    bandomat::installProtocolPaneAccessibility();
    setAccessibleName(QString::fromUtf8(kAccessibleName));
    QFont f(QString::fromUtf8(kFontFamily), kFontPoints);
    f.setBold(true);
    setFont(f);
    // Fixes black text on white whatever the desktop palette says. paintEvent reads these two
    // roles back, while the selection colours stay those of the inherited palette.
    QPalette colours = palette();
    colours.setColor(QPalette::Base, QColor(255, 255, 255));
    colours.setColor(QPalette::Text, QColor(0, 0, 0));
    setPalette(colours);

    setFocusPolicy(Qt::StrongFocus);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Tells Qt not to clear the viewport before painting, so paintEvent must go on filling the
    // whole exposed rectangle itself, or old pixels stay visible.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    viewport()->setCursor(Qt::IBeamCursor);

    QScrollBar* bar = verticalScrollBar();
    // One step of the bar is one line, not a number of pixels; firstVisibleLine() uses the bar's
    // value directly as a line index.
    bar->setSingleStep(1);
    // Runs on each change of the value, whether by the user or by the code, so followEnd_ can
    // change during the calls that updateScrollBar makes on the bar.
    connect(bar, &QScrollBar::valueChanged, this,
            [this](int value) { followEnd_ = value == verticalScrollBar()->maximum(); });

    catchUpTimer_.setSingleShot(true);
    connect(&catchUpTimer_, &QTimer::timeout, this, &ProtocolPane::catchUp);

    // The pane is the parent of both actions and deletes them; the context menu merely borrows
    // them.
    copyAction_ = new QAction(QString::fromUtf8(kCopyText), this);
    copyAction_->setObjectName(QStringLiteral("protocolCopy"));
    connect(copyAction_, &QAction::triggered, this, &ProtocolPane::copy);
    selectAllAction_ = new QAction(QString::fromUtf8(kSelectAllText), this);
    selectAllAction_->setObjectName(QStringLiteral("protocolSelectAll"));
    connect(selectAllAction_, &QAction::triggered, this, &ProtocolPane::selectAll);

    updateScrollBar();
}

ProtocolPane::~ProtocolPane() = default;

// Stores the line at once but leaves the view alone: the scroll bar and the picture follow when
// the catch-up timer fires, so a burst of lines costs one repaint rather than one per line.
void ProtocolPane::appendLine(const QString& line) {
    const QByteArray utf8 = line.toUtf8();
    protocol_.append(std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())));
    // The accessibility interface compares this number with the one it cached; a change of the
    // text without a new number would leave it with stale text and offsets.
    ++textGeneration_;
    scheduleCatchUp();
}

void ProtocolPane::clear() {
    protocol_.clear();
    ++textGeneration_;
    anchor_ = cursor_ = Position{};
    // A drag in progress ends here; further moves go to the base class until the next press.
    selecting_ = selectingLines_ = false;
    dragScroll_.stop();
    catchUpTimer_.stop();
    // Set before updateScrollBar, which reads it. An emptied pane follows the end again even if
    // the user had scrolled up before.
    followEnd_ = true;
    updateScrollBar();
    verticalScrollBar()->setValue(0);
    viewport()->update();
}

QString ProtocolPane::toPlainText() const {
    std::string text;
    text.reserve(protocol_.textSize());
    protocol_.forEachLine(0, protocol_.lineCount(), [&text](std::string_view l) {
        text.append(l);
        text.push_back('\n');
    });
    return fromUtf8(text);
}

std::size_t ProtocolPane::lineCount() const {
    return protocol_.lineCount();
}

QString ProtocolPane::line(std::size_t i) const {
    return fromUtf8(protocol_.line(i));
}

// ---- following the end ---------------------------------------------------------------------

void ProtocolPane::scheduleCatchUp() {
    // A pending catch-up also covers this line, since it reads the line count when it fires.
    // Restarting the timer instead would put the update off for as long as lines keep coming.
    if (catchUpTimer_.isActive()) {
        return;
    }
    // Before the first catch-up the clock is not valid and counts as a full interval, so the first
    // line shows without delay. Later, 5 ms after a catch-up the timer waits 11 ms; 40 ms after
    // one it starts with 0 and fires on the next pass of the event loop.
    const qint64 since = sinceCatchUp_.isValid() ? sinceCatchUp_.elapsed() : kCatchUpMs;
    catchUpTimer_.start(since >= kCatchUpMs ? 0 : static_cast<int>(kCatchUpMs - since));
}

void ProtocolPane::catchUp() {
    updateScrollBar();
    viewport()->update();
    sinceCatchUp_.start();
}

void ProtocolPane::updateScrollBar() {
    // The largest value puts the last line at the bottom of the view: 100 lines with 30 visible
    // give a maximum of 70, and 20 lines with 30 visible give 0.
    const auto visible = static_cast<std::size_t>(visibleLineCount());
    const std::size_t lines = protocol_.lineCount();
    const std::size_t lastTop = lines > visible ? lines - visible : 0;
    // The bar counts lines; past 2^31 lines the last ones are out of its reach.
    const int maximum = static_cast<int>(std::min<std::size_t>(lastTop, INT_MAX));
    // Copied before the bar is touched, because setRange and setValue can emit valueChanged, whose
    // handler overwrites followEnd_.
    const bool follow = followEnd_;
    QScrollBar* bar = verticalScrollBar();
    bar->setPageStep(static_cast<int>(visible));
    bar->setRange(0, maximum);
    if (follow) {
        bar->setValue(maximum);
    }
    // A pane that was not following starts to when the new range leaves it at the end anyway, for
    // instance after it grew tall enough to show every line.
    followEnd_ = follow || bar->value() == bar->maximum();
}

std::size_t ProtocolPane::firstVisibleLine() const {
    return static_cast<std::size_t>(verticalScrollBar()->value());
}

int ProtocolPane::lineHeight() const {
    // At least 1, because the result is used as a divisor.
    return std::max(1, fontMetrics().lineSpacing());
}

int ProtocolPane::visibleLineCount() const {
    // Counts whole lines only: a viewport 200 pixels high with lines of 15 gives 199 / 15 = 13.
    // The lower bound of 1 keeps the page step usable in a very flat pane.
    return std::max(1, (viewport()->height() - kTopMargin) / lineHeight());
}

// ---- selection -----------------------------------------------------------------------------

void ProtocolPane::setSelection(Position anchor, Position cursor) {
    // Both ends are brought into the text here: a line at or past the end becomes the end
    // position, a negative column becomes 0. A column beyond its line is kept and cut where it is
    // used, in selectedText and paintEvent.
    const std::size_t end = protocol_.lineCount();
    const auto clamped = [end](Position p) {
        return p.line >= end ? Position{end, 0} : Position{p.line, std::max(0, p.column)};
    };
    anchor_ = clamped(anchor);
    cursor_ = clamped(cursor);
    viewport()->update();
}

bool ProtocolPane::hasSelection() const {
    return anchor_ != cursor_;
}

QString ProtocolPane::selectedText() const {
    // The cursor may lie before the anchor, so the two are put in order, by line first and then by
    // column. The names refer to the members themselves, not to copies.
    const auto [from, to] = std::minmax(anchor_, cursor_);
    if (from == to) {
        return {};
    }
    // The whole text is converted in one go instead of line by line.
    if (from == Position{} && to == Position{protocol_.lineCount(), 0}) {
        return toPlainText();
    }
    QString text;
    std::size_t i = from.line;
    protocol_.forEachLine(from.line, to.line - from.line + 1, [&](std::string_view l) {
        const QString whole = fromUtf8(l);
        // Converted before it is cut, since columns count UTF-16 units while the stored line is
        // UTF-8; an "ä" is one unit but two bytes.
        const auto size = static_cast<int>(whole.size());
        const int start = i == from.line ? std::min(from.column, size) : 0;
        const int stop = i == to.line ? std::min(to.column, size) : size;
        text += whole.mid(start, std::max(0, stop - start));
        if (i < to.line) {
            text += QLatin1Char('\n');
        }
        ++i;
    });
    return text;
}

void ProtocolPane::selectAll() {
    setSelection(Position{}, Position{protocol_.lineCount(), 0});
}

void ProtocolPane::copy() const {
    if (hasSelection()) {
        QGuiApplication::clipboard()->setText(selectedText());
    }
}

void ProtocolPane::copyToSelectionClipboard() const {
    QClipboard* clipboard = QGuiApplication::clipboard();
    // A separate selection clipboard, pasted with the middle mouse button, exists on X11 and
    // similar systems; elsewhere this does nothing.
    if (hasSelection() && clipboard->supportsSelection()) {
        clipboard->setText(selectedText(), QClipboard::Selection);
    }
}

ProtocolPane::Position ProtocolPane::positionAt(QPoint viewportPoint) const {
    const int lh = lineHeight();
    const int dy = viewportPoint.y() - kTopMargin;
    // With lines of 15 pixels, dy of -1 to -15 gives row -1 and -16 gives -2. Plain division would
    // turn -1 to -14 into row 0, and a drag just above the top would miss the line before it.
    const long long row = dy >= 0 ? dy / lh : -1 - (-dy - 1) / lh; // rounded down
    // Signed, so that a point above the first line shows up as negative before the conversion to
    // an unsigned index.
    const long long target = static_cast<long long>(firstVisibleLine()) + row;
    if (target < 0) {
        return {0, 0};
    }
    const auto lineIndex = static_cast<std::size_t>(target);
    if (lineIndex >= protocol_.lineCount()) {
        return {protocol_.lineCount(), 0};
    }
    // Uses the same font, device and layout as paintEvent, so a click hits the character that is
    // drawn there.
    QTextLayout layout(line(lineIndex), font(), viewport());
    layOut(layout);
    const QTextLine textLine = layout.lineAt(0);
    // Picks the boundary between characters nearest to the point.
    const int column = textLine.isValid() ? textLine.xToCursor(viewportPoint.x() - kLeftMargin,
                                                               QTextLine::CursorBetweenCharacters)
                                          : 0;
    return {lineIndex, column};
}

void ProtocolPane::extendSelectionTo(QPoint viewportPoint) {
    const Position p = positionAt(viewportPoint);
    if (!selectingLines_) {
        // Dragging by characters moves the cursor alone; the anchor stays where the press put it.
        cursor_ = p;
    } else if (p.line >= lineAnchor_) {
        anchor_ = {lineAnchor_, 0};
        cursor_ = {std::min(p.line + 1, protocol_.lineCount()), 0};
    } else {
        anchor_ = {lineAnchor_ + 1, 0};
        cursor_ = {p.line, 0};
    }
    viewport()->update();
}

// ---- events --------------------------------------------------------------------------------

void ProtocolPane::paintEvent(QPaintEvent* event) {
    QPainter painter(viewport());
    const QPalette& colours = palette();
    painter.fillRect(event->rect(), colours.color(QPalette::Base));
    painter.setPen(colours.color(QPalette::Text));

    QTextCharFormat selected;
    selected.setBackground(colours.brush(QPalette::Highlight));
    selected.setForeground(colours.brush(QPalette::HighlightedText));
    const auto [from, to] = std::minmax(anchor_, cursor_);
    const int lh = lineHeight();
    const int lineEndWidth = fontMetrics().horizontalAdvance(QLatin1Char(' '));

    std::size_t i = firstVisibleLine();
    int y = kTopMargin;
    // The division drops a partly visible row at the bottom; the two extra rows cover that one and
    // the top margin. Rows beyond the viewport are clipped.
    const auto rows = static_cast<std::size_t>(viewport()->height() / lh + 2);
    protocol_.forEachLine(i, rows, [&](std::string_view l) {
        const QString text = fromUtf8(l);
        QTextLayout layout(text, font(), viewport());
        layOut(layout);
        QList<QTextLayout::FormatRange> selections;
        if (from != to && i >= from.line && i <= to.line) {
            const auto size = static_cast<int>(text.size());
            const int start = i == from.line ? std::min(from.column, size) : 0;
            const int stop = i == to.line ? std::min(to.column, size) : size;
            if (stop > start) {
                selections.append({start, stop - start, selected});
            }
            // A block one space wide stands for the line end, which also makes selected empty
            // lines visible.
            if (i < to.line) { // the line end is selected too
                const qreal x = kLeftMargin + layout.lineAt(0).naturalTextWidth();
                painter.fillRect(QRectF(x, y, lineEndWidth, lh),
                                 colours.brush(QPalette::Highlight));
            }
        }
        // Drawn after the line-end block, so that the block cannot cover any of the text.
        layout.draw(&painter, QPointF(kLeftMargin, y), selections);
        y += lh;
        ++i;
    });
}

void ProtocolPane::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    // A new height changes how many lines fit and so the range; a pane that showed the end goes on
    // showing it.
    updateScrollBar();
}

void ProtocolPane::scrollContentsBy(int, int) {
    // The distances are in lines, not pixels, so nothing is shifted; the viewport is redrawn from
    // the new first line.
    viewport()->update();
}

void ProtocolPane::changeEvent(QEvent* event) {
    QAbstractScrollArea::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        // The line height depends on the font, and with it the page step and the range.
        updateScrollBar();
        viewport()->update();
    }
}

void ProtocolPane::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        QAbstractScrollArea::mousePressEvent(event);
        return;
    }
    const QPoint point = event->position().toPoint();
    const Position p = positionAt(point);
    if (event->modifiers() & Qt::ShiftModifier) {
        // Shift extends the existing selection from its anchor instead of starting a new one.
        cursor_ = p;
    } else {
        anchor_ = cursor_ = p;
    }
    selecting_ = true;
    selectingLines_ = false;
    lastMousePoint_ = point;
    viewport()->update();
}

void ProtocolPane::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        QAbstractScrollArea::mouseDoubleClickEvent(event);
        return;
    }
    const QPoint point = event->position().toPoint();
    const Position p = positionAt(point);
    if (p.line >= protocol_.lineCount()) {
        // Below the last line there is no line to take, so the selection stays as the preceding
        // click left it.
        return;
    }
    selecting_ = true;
    selectingLines_ = true;
    // Must be set before extendSelectionTo, which builds the selection of whole lines around it.
    lineAnchor_ = p.line;
    lastMousePoint_ = point;
    extendSelectionTo(point);
}

void ProtocolPane::mouseMoveEvent(QMouseEvent* event) {
    if (!selecting_ || !(event->buttons() & Qt::LeftButton)) {
        QAbstractScrollArea::mouseMoveEvent(event);
        return;
    }
    // Kept for timerEvent, because a mouse held still outside the pane sends no further moves.
    lastMousePoint_ = event->position().toPoint();
    extendSelectionTo(lastMousePoint_);
    const bool outside = lastMousePoint_.y() < 0 || lastMousePoint_.y() >= viewport()->height();
    // A running timer is left alone: restarting it on each move would keep putting off its next
    // tick.
    if (outside && !dragScroll_.isActive()) {
        dragScroll_.start(kDragScrollMs, this);
    } else if (!outside) {
        dragScroll_.stop();
    }
}

void ProtocolPane::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !selecting_) {
        QAbstractScrollArea::mouseReleaseEvent(event);
        return;
    }
    selecting_ = false;
    dragScroll_.stop();
    // Done once at the end of the drag, so that a long selection is not copied again on each move.
    copyToSelectionClipboard();
}

void ProtocolPane::timerEvent(QTimerEvent* event) {
    // The base class may run timers of its own, which must still reach it.
    if (event->timerId() != dragScroll_.timerId()) {
        QAbstractScrollArea::timerEvent(event);
        return;
    }
    if (!selecting_) {
        dragScroll_.stop();
        return;
    }
    QScrollBar* bar = verticalScrollBar();
    // Each tick moves the view by one line, about 20 lines a second at 50 ms.
    if (lastMousePoint_.y() < 0) {
        bar->triggerAction(QAbstractSlider::SliderSingleStepSub);
    } else if (lastMousePoint_.y() >= viewport()->height()) {
        bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    }
    // The pointer has not moved, but another line now lies under it, so the selection must be
    // worked out again.
    extendSelectionTo(lastMousePoint_);
}

void ProtocolPane::keyPressEvent(QKeyEvent* event) {
    if (event->matches(QKeySequence::Copy)) {
        copy();
        return;
    }
    if (event->matches(QKeySequence::SelectAll)) {
        selectAll();
        return;
    }
    // The keys below move the view and leave the cursor and the selection alone. Reaching the end
    // this way turns following on again through the valueChanged handler.
    QScrollBar* bar = verticalScrollBar();
    switch (event->key()) {
    case Qt::Key_PageUp:
        bar->triggerAction(QAbstractSlider::SliderPageStepSub);
        return;
    case Qt::Key_PageDown:
        bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
        return;
    case Qt::Key_Up:
        bar->triggerAction(QAbstractSlider::SliderSingleStepSub);
        return;
    case Qt::Key_Down:
        bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        return;
    case Qt::Key_Home:
        bar->triggerAction(QAbstractSlider::SliderToMinimum);
        return;
    case Qt::Key_End:
        bar->triggerAction(QAbstractSlider::SliderToMaximum);
        return;
    default:
        QAbstractScrollArea::keyPressEvent(event);
    }
}

void ProtocolPane::contextMenuEvent(QContextMenuEvent* event) {
    // Brought up to date only when the menu opens; copy() checks for a selection itself as well.
    copyAction_->setEnabled(hasSelection());
    QMenu menu(this);
    menu.addAction(copyAction_);
    menu.addAction(selectAllAction_);
    // Blocks in an event loop of its own until the menu closes; timers go on firing meanwhile, so
    // the view can still catch up.
    menu.exec(event->globalPos());
}
