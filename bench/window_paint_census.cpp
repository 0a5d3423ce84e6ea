// Where the window's paints go during a run: the two-state machine of window_run_bench (the
// head swings between cells 50 and 51) runs at 1 ms for a number of steps, and every paint
// event is timed. Prints the frames (the window's repaints), the time of a frame, and for the
// controls that cost most their paints and the time of their own paint events (children not
// included).
//
//     window_paint_census [steps]
#include "swing_machine.h"
#include "ui/common/app_setup.h"
#include "ui/window/frm_turing.h"

#include <QApplication>
#include <QEvent>
#include <QHash>
#include <QLineEdit>
#include <QScrollBar>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

using Steady = std::chrono::steady_clock;

struct Tally {
    long long paints = 0;
    double us = 0;
};

class CensusApp final : public QApplication {
public:
    using QApplication::QApplication;

    bool notify(QObject* receiver, QEvent* event) override {
        const QEvent::Type type = event->type();
        if (!counting || (type != QEvent::Paint && type != QEvent::UpdateRequest)) {
            return QApplication::notify(receiver, event);
        }
        const Steady::time_point t0 = Steady::now();
        const long long paintsBefore = paints;
        const bool result = QApplication::notify(receiver, event);
        const double us = std::chrono::duration<double, std::micro>(Steady::now() - t0).count();
        if (type == QEvent::UpdateRequest) {
            if (paints != paintsBefore) { // not a request the paint pacer held back
                ++frames;
                frameUs += us;
            }
        } else {
            ++paints;
            Tally& t = tallies[nameOf(receiver)];
            ++t.paints;
            t.us += us;
        }
        return result;
    }

    static QString nameOf(QObject* object) {
        QString name = object->objectName();
        for (QObject* up = object->parent(); name.isEmpty() && up != nullptr; up = up->parent()) {
            if (!up->objectName().isEmpty()) {
                name = up->objectName() + QStringLiteral("/") + object->metaObject()->className();
            }
        }
        return name.isEmpty() ? QString::fromLatin1(object->metaObject()->className()) : name;
    }

    bool counting = false;
    long long frames = 0; // window repaints that painted something
    long long paints = 0;
    double frameUs = 0;
    QHash<QString, Tally> tallies;
};

} // namespace

int main(int argc, char* argv[]) {
    const long long steps = argc > 1 ? std::atoll(argv[1]) : 5000;
    SwingWindowProgram<CensusApp> program(argc, argv);
    CensusApp& app = program.app;
    frmTuring& window = program.window;
    window.hscZeit->setValue(1);

    Steady::time_point t0;
    QObject::connect(window.txtSchritte, &QLineEdit::textChanged, &window, [&] {
        const long long s = window.Schrittzahl.value();
        if (s == 100) { // the first steps lay out what they touch
            app.counting = true;
            t0 = Steady::now();
        }
        if (s >= steps + 100) {
            window.Command1_Click();
        }
    });
    QTimer::singleShot(200, &window, [&] {
        window.Command2_Click();
        app.counting = false;
        QCoreApplication::quit();
    });
    QApplication::exec();
    const double seconds = std::chrono::duration<double>(Steady::now() - t0).count();

    std::printf("%lld steps in %.3f s: %lld frames (%.1f a second), %.0f us a frame\n", steps,
                seconds, app.frames, static_cast<double>(app.frames) / seconds,
                app.frames > 0 ? app.frameUs / static_cast<double>(app.frames) : 0.0);
    std::vector<std::pair<QString, Tally>> rows;
    for (auto it = app.tallies.cbegin(); it != app.tallies.cend(); ++it) {
        rows.emplace_back(it.key(), it.value());
    }
    std::sort(rows.begin(), rows.end(),
              [](const auto& a, const auto& b) { return a.second.us > b.second.us; });
    std::printf("%-36s %10s %12s %10s\n", "control", "paints", "us a frame", "us a paint");
    for (std::size_t i = 0; i < rows.size() && i < 40; ++i) {
        const Tally& t = rows[i].second;
        std::printf("%-36s %10lld %12.1f %10.1f\n", qPrintable(rows[i].first), t.paints,
                    app.frames > 0 ? t.us / static_cast<double>(app.frames) : 0.0,
                    t.us / static_cast<double>(t.paints));
    }
    return 0;
}
