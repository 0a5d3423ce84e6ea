// The start-up benchmark's probe: time, memory and processor time at the first paint.
#include "ui/window/startup_probe.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QTimer>
#include <QWidget>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace bandomat {

namespace {

long long residentKilobytes() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) {
        return -1;
    }
    // /proc files report no size, so read until the end instead of asking for it.
    const QList<QByteArray> lines = status.readAll().split('\n');
    for (const QByteArray& line : lines) {
        if (line.startsWith("VmRSS:")) {
            return line.mid(6).trimmed().split(' ').value(0).toLongLong();
        }
    }
    return -1;
}

class PaintProbe : public QObject {
public:
    PaintProbe(QWidget* window, const QElapsedTimer& sinceMain)
        : QObject(window), sinceMain_(sinceMain) {}

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint && !seen_) {
            seen_ = true;
            // The children are painted in the same pass; the zero timer runs after it has
            // been flushed to the screen.
            QTimer::singleShot(0, this, [this] { painted(); });
        }
        return false;
    }

private:
    double sinceStartMs(double sinceMainMs) const {
        if (const char* t0 = std::getenv("BANDOMAT_BENCH_T0_NS")) {
            const long long now = std::chrono::duration_cast<std::chrono::nanoseconds>(
                                      std::chrono::system_clock::now().time_since_epoch())
                                      .count();
            return static_cast<double>(now - std::atoll(t0)) / 1e6;
        }
        return sinceMainMs;
    }

    void painted() {
        const double sinceMainMs = static_cast<double>(sinceMain_.nsecsElapsed()) / 1e6;
        paintedLine_ = QStringLiteral("startup_ms %1 main_to_paint_ms %2")
                           .arg(sinceStartMs(sinceMainMs), 0, 'f', 2)
                           .arg(sinceMainMs, 0, 'f', 2);
        // The processor time the process has used so far: less shaken by a busy machine.
        timespec cpu{};
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &cpu);
        const double cpuMs =
            static_cast<double>(cpu.tv_sec) * 1e3 + static_cast<double>(cpu.tv_nsec) / 1e6;
        paintedLine_ +=
            QStringLiteral(" rss_kb %1 cpu_ms %2").arg(residentKilobytes()).arg(cpuMs, 0, 'f', 2);
        // One more turn of the event loop: what the window does right after its first paint
        // (the bandomat window makes the controls no one could see yet) is done by then.
        QTimer::singleShot(0, this, [this] { settled(); });
    }

    void settled() {
        const double sinceMainMs = static_cast<double>(sinceMain_.nsecsElapsed()) / 1e6;
        std::fprintf(stderr, "%s settled_ms %.2f\n", paintedLine_.toLatin1().constData(),
                     sinceStartMs(sinceMainMs));
        QCoreApplication::exit(0);
    }

    QElapsedTimer sinceMain_;
    QString paintedLine_;
    bool seen_ = false;
};

} // namespace

void armStartupProbe(QWidget* window, const QElapsedTimer& sinceMain) {
    const char* flag = std::getenv("BANDOMAT_BENCH_EXIT_AFTER_PAINT");
    if (flag == nullptr || flag[0] != '1') {
        return;
    }
    window->installEventFilter(new PaintProbe(window, sinceMain));
}

} // namespace bandomat
