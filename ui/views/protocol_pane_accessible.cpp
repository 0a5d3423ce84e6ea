// The protocol pane as screen readers see it: a read-only text named "Protokoll".
#include "ui/views/protocol_pane_accessible.h"

#include "ui/views/protocol_pane.h"

#include <QAccessible>
#include <QAccessibleWidget>

#include <algorithm>
#include <vector>

namespace bandomat {

namespace {

// Presents a pane to screen readers as one string with integer offsets, while the pane itself
// thinks in lines and columns. refresh() keeps a copy of the whole text and the offset at which
// each line starts, and makes both again when the pane's textGeneration() has moved on. offsetOf
// and positionOf translate between the two views and refresh first, so they work on current text.
// Calls that set the selection or the cursor go to the pane, which holds that state; the text
// cannot be changed from here.
class ProtocolPaneAccessible final : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit ProtocolPaneAccessible(ProtocolPane* pane)
        : QAccessibleWidget(pane, QAccessible::EditableText) {}

    void* interface_cast(QAccessible::InterfaceType type) override {
        // The cast must come before the conversion to void*: the text interface is a second base
        // class and lies at another address than the start of the object.
        if (type == QAccessible::TextInterface) {
            return static_cast<QAccessibleTextInterface*>(this);
        }
        return QAccessibleWidget::interface_cast(type);
    }

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Value) {
            return wholeText();
        }
        return QAccessibleWidget::text(t);
    }

    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        // The role given in the constructor is that of an editable text, so this flag is what
        // tells readers that typing has no effect.
        s.readOnly = true;
        s.multiLine = true;
        s.selectableText = true;
        return s;
    }

    // ---- QAccessibleTextInterface ----
    void selection(int selectionIndex, int* startOffset, int* endOffset) const override {
        *startOffset = *endOffset = 0;
        // The pane has a single selection, with index 0; any other index reports the empty range
        // set above.
        if (selectionIndex != 0 || !pane()->hasSelection()) {
            return;
        }
        // The anchor may come after the cursor, so the two offsets are put in order before they
        // are returned.
        const int a = offsetOf(pane()->selectionAnchor());
        const int c = offsetOf(pane()->cursorPosition());
        *startOffset = std::min(a, c);
        *endOffset = std::max(a, c);
    }
    int selectionCount() const override { return pane()->hasSelection() ? 1 : 0; }
    // With one selection at most, adding one replaces what was selected.
    void addSelection(int startOffset, int endOffset) override {
        setSelection(0, startOffset, endOffset);
    }
    void removeSelection(int) override {
        // Collapses the selection onto the cursor, which therefore keeps its place.
        const ProtocolPane::Position cursor = pane()->cursorPosition();
        pane()->setSelection(cursor, cursor);
    }
    void setSelection(int, int startOffset, int endOffset) override {
        pane()->setSelection(positionOf(startOffset), positionOf(endOffset));
    }
    int cursorPosition() const override { return offsetOf(pane()->cursorPosition()); }
    void setCursorPosition(int position) override {
        const ProtocolPane::Position at = positionOf(position);
        pane()->setSelection(at, at);
    }
    QString text(int startOffset, int endOffset) const override {
        const QString& all = wholeText();
        const int start = std::clamp(startOffset, 0, static_cast<int>(all.size()));
        // The lower bound is start, so a reversed range gives an empty text instead of a negative
        // length.
        const int end = std::clamp(endOffset, start, static_cast<int>(all.size()));
        return all.mid(start, end - start);
    }
    int characterCount() const override { return static_cast<int>(wholeText().size()); }
    QRect characterRect(int) const override { return QRect(); }
    int offsetAtPoint(const QPoint& point) const override {
        // The point comes in screen coordinates, whereas positionAt expects those of the viewport.
        // A point below the last line gives the offset of the end of the text.
        const QPoint inViewport = pane()->viewport()->mapFromGlobal(point);
        return offsetOf(pane()->positionAt(inViewport));
    }
    void scrollToSubstring(int, int) override {}
    QString attributes(int offset, int* startOffset, int* endOffset) const override {
        *startOffset = 0;
        *endOffset = characterCount();
        (void)offset;
        // No attributes are reported, and the range set above says that this holds for the whole
        // text as one run.
        return QString();
    }

private:
    ProtocolPane* pane() const { return static_cast<ProtocolPane*>(widget()); }

    // The text and where each line starts in it, made again only after the text changed.
    void refresh() const {
        // The flag is needed besides the number: a new pane and a new cache both start at
        // generation 0, and without the flag lineStarts_ would stay empty.
        if (cachedGeneration_ == pane()->textGeneration() && cacheValid_) {
            return;
        }
        cacheValid_ = true;
        cachedGeneration_ = pane()->textGeneration();
        text_ = pane()->toPlainText();
        lineStarts_.clear();
        lineStarts_.push_back(0);
        // For "ab\n\nc\n" the starts are 0, 3, 4 and 6, the last being the size of the text. An
        // empty text has the single entry 0.
        for (int i = 0; i < text_.size(); ++i) {
            if (text_.at(i) == QLatin1Char('\n')) {
                lineStarts_.push_back(i + 1);
            }
        }
        // lineStarts_ has one entry per line and one for the end of the text.
    }
    const QString& wholeText() const {
        refresh();
        return text_;
    }
    int offsetOf(ProtocolPane::Position p) const {
        refresh();
        // The last entry is no line but the end of the text, so that position and anything after
        // it map to the text's size.
        if (p.line + 1 >= lineStarts_.size()) {
            return static_cast<int>(text_.size());
        }
        const int start = lineStarts_[p.line];
        const int lineLength = lineStarts_[p.line + 1] - 1 - start;
        return start + std::clamp(p.column, 0, lineLength);
    }
    ProtocolPane::Position positionOf(int offset) const {
        refresh();
        offset = std::clamp(offset, 0, static_cast<int>(text_.size()));
        const auto after = std::upper_bound(lineStarts_.begin(), lineStarts_.end(), offset);
        const std::size_t line = static_cast<std::size_t>(after - lineStarts_.begin()) - 1;
        if (line + 1 >= lineStarts_.size()) {
            return ProtocolPane::Position{pane()->lineCount(), 0};
        }
        return ProtocolPane::Position{line, offset - lineStarts_[line]};
    }

    // The cache is mutable because the const query methods fill it on demand.
    mutable bool cacheValid_ = false;
    mutable quint64 cachedGeneration_ = 0;
    mutable QString text_;
    mutable std::vector<int> lineStarts_;
};

QAccessibleInterface* protocolPaneFactory(const QString& className, QObject* object) {
    // Compares with the class name from the meta-object, so renaming ProtocolPane or moving it
    // into a namespace means changing this text too. Returning null for other classes leaves them
    // to Qt's other factories.
    if (className == QLatin1String("ProtocolPane") && object != nullptr && object->isWidgetType()) {
        return new ProtocolPaneAccessible(static_cast<ProtocolPane*>(object));
    }
    return nullptr;
}

} // namespace

void installProtocolPaneAccessibility() {
    // The initialiser of a local static runs once, however many panes are made, so the factory is
    // not registered twice.
    static const bool installed = [] {
        QAccessible::installFactory(protocolPaneFactory);
        return true;
    }();
    (void)installed;
}

} // namespace bandomat
