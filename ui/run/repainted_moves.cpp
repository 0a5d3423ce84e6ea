// Moving a child control the cheap way: its old and new places repainted, no sibling search.
#include "ui/run/repainted_moves.h"

#include <QEvent>
#include <QMoveEvent>
#include <QObject>
#include <QRect>
#include <QResizeEvent>
#include <QWidget>

namespace bandomat {

namespace {

class RepaintedMoves final : public QObject {
public:
    explicit RepaintedMoves(QWidget* control) : QObject(control), control_(control) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != control_) {
            return false;
        }
        switch (event->type()) {
        case QEvent::Move: {
            const auto* move = static_cast<QMoveEvent*>(event);
            repaintPlaces(QRect(move->oldPos(), control_->size()));
            break;
        }
        case QEvent::Resize: {
            const auto* resize = static_cast<QResizeEvent*>(event);
            repaintPlaces(QRect(control_->pos(), resize->oldSize()));
            break;
        }
        case QEvent::Show:
        case QEvent::Hide:
            repaintPlaces(control_->geometry());
            break;
        default:
            break;
        }
        return false;
    }

private:
    // The place the control left and the one it stands on now, in its container.
    void repaintPlaces(const QRect& before) {
        if (QWidget* container = control_->parentWidget()) {
            container->update(before);
            container->update(control_->geometry());
        }
        control_->update();
    }

    QWidget* control_;
};

} // namespace

void repaintMoves(QWidget* control) {
    control->setAttribute(Qt::WA_DontShowOnScreen);
    control->installEventFilter(new RepaintedMoves(control));
}

} // namespace bandomat
