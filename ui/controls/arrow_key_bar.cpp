// A horizontal scroll bar whose arrow keys move the thumb the way they point.
#include "ui/controls/arrow_key_bar.h"

#include <QKeyEvent>

ArrowKeyBar::ArrowKeyBar(QWidget* parent) : QScrollBar(Qt::Horizontal, parent) {}

void ArrowKeyBar::keyPressEvent(QKeyEvent* event) {
    if ((event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        switch (event->key()) {
        case Qt::Key_Right:
        case Qt::Key_Up:
            triggerAction(SliderSingleStepAdd);
            event->accept();
            return;
        case Qt::Key_Left:
        case Qt::Key_Down:
            triggerAction(SliderSingleStepSub);
            event->accept();
            return;
        default:
            break;
        }
    }
    QScrollBar::keyPressEvent(event);
}
