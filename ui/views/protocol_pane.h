// The window's protocol pane Text1: shows the protocol of a run, however long it gets. The
// lines live in a compact core Protocol and only the lines in view are drawn, so appending costs
// the same at the millionth line as at the first and a long run does not exhaust memory.
// The pane scrolls (scroll bar, wheel, PageUp/PageDown, Home/End), lets the user select lines
// or characters with the mouse and copy them (Ctrl+C, context menu), and offers its whole text
// as the property plainText, every line followed by "\n". Screen readers read the same text
// through the pane's accessibility interface (protocol_pane_accessible.h).
//
// Following the end: after lines are appended the pane shows the end of the protocol when it
// was showing the end before; a user who scrolled up to read keeps the lines in view until
// they scroll back to the end. The view and the scroll bar catch up with appended lines at most
// about sixty times a second, however fast lines come in.
#pragma once

#include "core/protocol.h"

#include <QAbstractScrollArea>
#include <QBasicTimer>
#include <QElapsedTimer>
#include <QString>
#include <QTimer>

#include <cstddef>

class QAction;

class ProtocolPane : public QAbstractScrollArea {
    Q_OBJECT
    Q_PROPERTY(QString plainText READ toPlainText)

public:
    explicit ProtocolPane(QWidget* parent = nullptr);
    ~ProtocolPane() override;

    // Appends one line (without its line end) and, when the end was in view, keeps it in view.
    void appendLine(const QString& line);
    // Empties the protocol, the selection with it, and shows the top.
    void clear();

    QString toPlainText() const; // every line followed by "\n"
    std::size_t lineCount() const;
    QString line(std::size_t i) const; // the empty text past the end

    // A place in the text: a line (lineCount() is the end of the text) and a column in UTF-16
    // code units of that line.
    struct Position {
        std::size_t line = 0;
        int column = 0;
        friend bool operator==(const Position&, const Position&) = default;
        friend auto operator<=>(const Position&, const Position&) = default;
    };
    // The selection runs between the anchor (where the mouse went down) and the cursor.
    void setSelection(Position anchor, Position cursor);
    Position selectionAnchor() const { return anchor_; }
    Position cursorPosition() const { return cursor_; }
    bool hasSelection() const;
    QString selectedText() const; // the selected text, line ends as "\n"
    void selectAll();
    void copy() const; // the selection to the clipboard; nothing without a selection

    // The line at the top of the view and how many lines fit in it whole.
    std::size_t firstVisibleLine() const;
    int visibleLineCount() const;

    // The place of a point of the viewport (for the mouse).
    Position positionAt(QPoint viewportPoint) const;

    const bandomat::Protocol& protocol() const { return protocol_; }
    // Counts every change of the text (an appended line, a clear), so that a copy of the text
    // knows when it is out of date.
    quint64 textGeneration() const { return textGeneration_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void timerEvent(QTimerEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void scheduleCatchUp();
    void catchUp();
    void updateScrollBar();
    void extendSelectionTo(QPoint viewportPoint);
    int lineHeight() const;
    void copyToSelectionClipboard() const;

    bandomat::Protocol protocol_;
    quint64 textGeneration_ = 0;
    bool followEnd_ = true;

    Position anchor_;
    Position cursor_;
    bool selecting_ = false;
    bool selectingLines_ = false; // after a double click the drag takes whole lines
    std::size_t lineAnchor_ = 0;
    QPoint lastMousePoint_;
    QBasicTimer dragScroll_;

    QTimer catchUpTimer_;
    QElapsedTimer sinceCatchUp_;

    QAction* copyAction_ = nullptr;
    QAction* selectAllAction_ = nullptr;
};
