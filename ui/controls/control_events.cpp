// Click and mouse-move handlers hooked onto any control.
#include "ui/controls/control_events.h"

#include "ui/controls/picture_box.h"

#include <QEvent>
#include <QMouseEvent>
#include <QObject>
#include <QWidget>

#include <utility>

namespace bandomat {

namespace {

// Watches one widget (a picture box is watched on its client area too) and calls the handler.
class EventHook : public QObject {
public:
    enum class Kind { Click, MouseMove };

    EventHook(QWidget* control, Kind kind, std::function<void()> handler)
        : QObject(control), kind_(kind), handler_(std::move(handler)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* widget = static_cast<QWidget*>(watched);
        switch (event->type()) {
        case QEvent::MouseButtonPress:
            if (kind_ == Kind::Click &&
                static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
                pressed_ = widget;
            }
            break;
        case QEvent::MouseButtonRelease: {
            if (kind_ != Kind::Click) {
                break;
            }
            const auto* mouse = static_cast<QMouseEvent*>(event);
            const bool click = mouse->button() == Qt::LeftButton && pressed_ == widget &&
                               widget->rect().contains(mouse->position().toPoint());
            pressed_ = nullptr;
            if (click) {
                handler_();
            }
            break;
        }
        case QEvent::MouseMove: {
            if (kind_ != Kind::MouseMove) {
                break;
            }
            const auto* mouse = static_cast<QMouseEvent*>(event);
            // Over a child control the movement belongs to that child, not to this control
            // (Qt hands it up to the parent when the child does not track the mouse).
            if (widget->childAt(mouse->position().toPoint()) == nullptr) {
                handler_();
            }
            break;
        }
        default:
            break;
        }
        return false;
    }

private:
    Kind kind_;
    std::function<void()> handler_;
    QWidget* pressed_ = nullptr;
};

void hook(QWidget* control, EventHook::Kind kind, std::function<void()> handler) {
    auto* filter = new EventHook(control, kind, std::move(handler));
    control->installEventFilter(filter);
    if (kind == EventHook::Kind::MouseMove) {
        control->setMouseTracking(true);
    }
    if (auto* box = qobject_cast<PictureBox*>(control)) {
        box->surface()->installEventFilter(filter);
        if (kind == EventHook::Kind::MouseMove) {
            box->surface()->setMouseTracking(true);
        }
    }
}

} // namespace

void onClick(QWidget* control, std::function<void()> handler) {
    hook(control, EventHook::Kind::Click, std::move(handler));
}

void onMouseMove(QWidget* control, std::function<void()> handler) {
    hook(control, EventHook::Kind::MouseMove, std::move(handler));
}

} // namespace bandomat
