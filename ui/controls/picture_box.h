// A picture box of the window: a container with a back colour, no border, a flat single-line
// border or a sunken three-dimensional one, and a client area inside the border that holds
// the child controls and clips them at its edge. It can show a picture from its top-left
// corner (cropped to the box) and print lines of text at a text cursor that it keeps, so
// what was printed is drawn again whenever the box is repainted.
#pragma once

#include <QColor>
#include <QPixmap>
#include <QRegion>
#include <QStringList>
#include <QWidget>

#include <vector>

class PictureBox : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QColor backColor READ backColor WRITE setBackColor)
    Q_PROPERTY(QColor foreColor READ foreColor WRITE setForeColor)
    Q_PROPERTY(QStringList printedLines READ printedLines)

public:
    enum class Border { None, Flat, ThreeD };

    PictureBox(QWidget* parent, Border border, const QColor& backColor);

    // The client area inside the border: the parent of the box's child controls.
    QWidget* surface() const { return surface_; }
    Border border() const { return border_; }
    int borderWidth() const;

    QColor backColor() const { return backColor_; }
    void setBackColor(const QColor& colour);
    QColor foreColor() const { return foreColor_; }
    void setForeColor(const QColor& colour);

    // Drawn from the client area's top-left corner and cropped to it.
    void setPicture(const QPixmap& picture);
    const QPixmap& picture() const { return picture_; }

    // Cls: clears what was printed and puts the text cursor back to the top left.
    void cls();
    // Print: writes `text` at the text cursor. With `keepLineOpen` the cursor stays behind
    // the text on the same line (like a separator after a printed value), otherwise the line
    // ends and the cursor goes to the start of the next one.
    void print(const QString& text, bool keepLineOpen = false);
    // The printed lines, top to bottom.
    QStringList printedLines() const { return lines_; }

    // Fits the client area into the box's current size (done on every resize as well).
    void layoutSurface();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    friend class PictureSurface;
    // What a new back colour repaints: the box but the opaque controls on its surface.
    QRegion backgroundRegion();
    void paintSurface(QWidget* on);

    QWidget* surface_ = nullptr;
    Border border_;
    QColor backColor_;
    QColor foreColor_{0, 0, 0};
    QPixmap picture_;
    QStringList lines_;
    bool lineOpen_ = false;
    // backgroundRegion() as last worked out, with the rectangles and size it came from.
    QRegion background_;
    QSize backgroundSize_;
    std::vector<QRect> coveredRects_;
};
