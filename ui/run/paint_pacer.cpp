// Holds repaint requests back to one paint a screen frame.
#include "ui/run/paint_pacer.h"

#include <QCoreApplication>
#include <QEvent>
#include <QScreen>
#include <QTimerEvent>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace bandomat {

namespace {

constexpr int kFallbackFrameMs = 16;
// The frame while the window changes all the time (a fast run): 30 paints a second.
constexpr int kBusyFrameMs = 33;

int frameOf(const QWidget* window) {
    const QScreen* screen = window->screen();
    const qreal hz = screen != nullptr ? screen->refreshRate() : 0.0;
    if (hz < 1.0) {
        return kFallbackFrameMs;
    }
    // Between 120 Hz and 30 Hz, whatever the screen claims.
    return std::clamp(static_cast<int>(std::floor(1000.0 / hz)), 8, 33);
}

} // namespace

PaintPacer::PaintPacer(QWidget* window) : PaintPacer(window, frameOf(window)) {}

PaintPacer::PaintPacer(QWidget* window, int frameMs)
    : QObject(window), window_(window), frameMs_(frameMs) {
    window->installEventFilter(this);
}

bool PaintPacer::eventFilter(QObject* watched, QEvent* event) {
    if (watched != window_ || event->type() != QEvent::UpdateRequest || handingOn_) {
        return false;
    }
    if (held_.isActive()) {
        return true; // the held request paints this change too
    }
    // After a paint that had been held back the window is changing all the time, and the
    // next paint waits for the longer frame; a request after a quiet frame paints at once.
    const int frame = busy_ ? std::max(frameMs_, kBusyFrameMs) : frameMs_;
    const qint64 since = sincePaint_.isValid() ? sincePaint_.elapsed() : frame;
    if (since >= frame) {
        sincePaint_.start();
        busy_ = false;
        if (beforePaint_) {
            beforePaint_();
        }
        return false;
    }
    held_.start(static_cast<int>(frame - since), Qt::PreciseTimer, this);
    return true;
}

void PaintPacer::timerEvent(QTimerEvent* event) {
    if (event->timerId() != held_.timerId()) {
        QObject::timerEvent(event);
        return;
    }
    held_.stop();
    sincePaint_.start();
    busy_ = true;
    if (beforePaint_) {
        beforePaint_();
    }
    handingOn_ = true;
    QEvent request(QEvent::UpdateRequest);
    QCoreApplication::sendEvent(window_, &request);
    handingOn_ = false;
}

} // namespace bandomat
