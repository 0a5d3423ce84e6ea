// A horizontal scroll bar whose arrow keys move the thumb the way they point: Right (and Up)
// raise the value, Left (and Down) lower it, one step a key. Qt's QScrollBar turns the arrow
// keys round for every scroll bar; the mouse and the wheel work as in QScrollBar.
#pragma once

#include <QScrollBar>

class ArrowKeyBar : public QScrollBar {
    Q_OBJECT

public:
    explicit ArrowKeyBar(QWidget* parent);

protected:
    void keyPressEvent(QKeyEvent* event) override;
};
