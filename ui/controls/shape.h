// The window's shapes and lines: drawn on their container's surface, behind the windowed
// controls, and blind to the mouse (the pointer over them belongs to the container). A
// rectangle is an outline or a filled area in one colour; a line runs between two points.
#pragma once

#include <QColor>
#include <QWidget>

class Shape : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QColor borderColor READ borderColor)

public:
    enum class Kind { Outline, Filled, Line };

    Shape(QWidget* parent, Kind kind, const QColor& colour);

    Kind kind() const { return kind_; }
    QColor borderColor() const { return colour_; }

    // A line between two points given in twips; a horizontal or vertical line is one pixel
    // wide and includes both end points.
    void setLineTwips(double x1, double y1, double x2, double y2);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Kind kind_;
    QColor colour_;
    QPoint from_;
    QPoint to_;
};
