// The window paints at most as often as a screen can show: a repaint request of the window
// that comes within one frame (the screen's refresh interval, 16 ms at 60 Hz) of the last paint
// is held back and handed on when the frame is over, so everything changed in between reaches
// the screen in one paint. While the window keeps changing (a paint that was held back is
// followed by another request within the frame) the frame grows to 33 ms, so a run of a
// thousand steps a second costs thirty paints a second, not a thousand; the last change is
// painted at most 33 ms after it was made. Exposure (the first show, uncovering) is painted
// at once, as before.
#pragma once

#include <QBasicTimer>
#include <QElapsedTimer>
#include <QObject>

#include <functional>
#include <utility>

class QWidget;

namespace bandomat {

class PaintPacer final : public QObject {
public:
    // Paces the top-level `window` to the refresh rate of its screen; owned by the window.
    explicit PaintPacer(QWidget* window);
    // The same with a frame of `frameMs`.
    PaintPacer(QWidget* window, int frameMs);

    // The shortest time between two paints, in ms.
    int frameMs() const { return frameMs_; }

    // Runs right before each paint of the window the pacer lets through.
    void setBeforePaint(std::function<void()> hook) { beforePaint_ = std::move(hook); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void timerEvent(QTimerEvent* event) override;

private:
    QWidget* window_;
    int frameMs_;
    QElapsedTimer sincePaint_;
    QBasicTimer held_; // runs while a repaint request is held back
    bool handingOn_ = false;
    bool busy_ = false; // the last paint had been held back
    std::function<void()> beforePaint_;
};

} // namespace bandomat
