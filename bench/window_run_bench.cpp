// The run of the real window, measured: a machine of two states swings the head between cells
// 50 and 51 (no scrolling, never halts) and Start runs it with the delay given, until a number
// of steps or seconds has passed. Prints steps a second, the time of every 10,000 steps, the
// resident set size before and after, the protocol's own bytes a step, and the CPU time the
// process used during the run (utime + stime from /proc/self/stat).
//
//     window_run_bench [--steps N] [--seconds S] [--delay MS]
//
// Runs on whatever platform QT_QPA_PLATFORM names (offscreen when unset); under Xvfb use xcb.
#include "swing_machine.h"
#include "tests/support/resident_memory.h"
#include "ui/common/app_setup.h"
#include "ui/views/protocol_pane.h"
#include "ui/window/frm_turing.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>

#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Steady = std::chrono::steady_clock;

using test_support::residentBytes;

// utime + stime of this process in seconds.
double cpuSeconds() {
    std::ifstream stat("/proc/self/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    // Fields after the command's closing parenthesis; utime and stime are fields 14 and 15.
    std::istringstream rest(text.substr(text.rfind(')') + 2));
    std::string field;
    long long utime = 0;
    long long stime = 0;
    for (int i = 3; i <= 15 && rest >> field; ++i) {
        if (i == 14) {
            utime = std::stoll(field);
        } else if (i == 15) {
            stime = std::stoll(field);
        }
    }
    return static_cast<double>(utime + stime) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

double secondsBetween(Steady::time_point a, Steady::time_point b) {
    return std::chrono::duration<double>(b - a).count();
}

} // namespace

int main(int argc, char* argv[]) {
    std::int64_t steps = 20000;
    double seconds = 0; // 0: run by steps
    int delay = 1;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--steps") == 0) {
            steps = std::atoll(argv[i + 1]);
        } else if (std::strcmp(argv[i], "--seconds") == 0) {
            seconds = std::atof(argv[i + 1]);
        } else if (std::strcmp(argv[i], "--delay") == 0) {
            delay = std::atoi(argv[i + 1]);
        }
    }
    SwingWindowProgram<> program(argc, argv);
    frmTuring& window = program.window;
    window.hscZeit->setValue(delay);

    std::vector<Steady::time_point> marks; // at steps 0, 10000, 20000, ...
    Steady::time_point t0;
    Steady::time_point tEnd;
    std::int64_t rss0 = 0;
    double cpu0 = 0;
    // Every read phase shows its step number in txtSchritte; the counting hangs on that.
    QObject::connect(window.txtSchritte, &QLineEdit::textChanged, &window, [&] {
        const std::int64_t s = window.Schrittzahl.value();
        if (s == 1) {
            t0 = Steady::now();
            marks.push_back(t0);
            rss0 = residentBytes();
            cpu0 = cpuSeconds();
            if (seconds > 0) {
                QTimer::singleShot(static_cast<int>(seconds * 1000), &window,
                                   [&window] { window.Command1_Click(); });
            }
        } else if (s > 1 && (s - 1) % 10000 == 0) {
            marks.push_back(Steady::now());
        }
        if (seconds <= 0 && s >= steps + 1) {
            window.Command1_Click(); // the run ends after this pass
        }
    });
    QTimer::singleShot(200, &window, [&] {
        window.Command2_Click();
        tEnd = Steady::now();
        QCoreApplication::quit();
    });
    QApplication::exec();

    const double cpu = cpuSeconds() - cpu0;
    const std::int64_t done = window.Schrittzahl.value() - 1; // steps after the first one
    const double total = secondsBetween(t0, tEnd);
    std::printf("platform %s, delay %d ms\n", qPrintable(QGuiApplication::platformName()), delay);
    std::printf("steps %lld in %.3f s: %.1f steps/s\n", static_cast<long long>(done), total,
                static_cast<double>(done) / total);
    for (std::size_t i = 1; i < marks.size(); ++i) {
        std::printf("steps %zu to %zu: %.3f s\n", (i - 1) * 10000, i * 10000,
                    secondsBetween(marks[i - 1], marks[i]));
    }
    if (marks.size() >= 3) {
        std::printf("last 10k / first 10k: %.3f\n",
                    secondsBetween(marks[marks.size() - 2], marks.back()) /
                        secondsBetween(marks[0], marks[1]));
    }
    const std::int64_t rss1 = residentBytes();
    std::printf("rss %lld -> %lld bytes: %.1f bytes/step\n", static_cast<long long>(rss0),
                static_cast<long long>(rss1),
                static_cast<double>(rss1 - rss0) / static_cast<double>(done));
    std::printf("protocol %zu lines, %zu bytes: %.1f bytes/step\n", window.Text1->lineCount(),
                window.Text1->protocol().memoryBytes(),
                static_cast<double>(window.Text1->protocol().memoryBytes()) /
                    static_cast<double>(window.Schrittzahl.value()));
    std::printf("cpu %.2f s in %.2f s: %.2f %% of one core\n", cpu, total, 100.0 * cpu / total);
    return 0;
}
