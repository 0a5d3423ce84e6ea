// The cost of one step of the real window without the wait: the read phase (Command3_Click) and
// the react phase (Command4_Click) of the two-state machine that swings the head between cells
// 50 and 51, called in turn. Painting is measured apart: after the pairs, the window paints what
// they changed.
//
//     window_step_cost [pairs]
//
// Under valgrind --tool=callgrind only the pairs are counted (instrumentation starts before the
// first pair and stops after the last one), so Ir / pairs is the cost of one pair:
//
//     valgrind --tool=callgrind --collect-atstart=no bench/window_step_cost 2000
#include "swing_machine.h"
#include "ui/common/app_setup.h"
#include "ui/window/frm_turing.h"

#include <QApplication>
#include <QLineEdit>
#include <QScrollBar>

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#else
#define CALLGRIND_START_INSTRUMENTATION
#define CALLGRIND_STOP_INSTRUMENTATION
#define CALLGRIND_TOGGLE_COLLECT
#endif

#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace {

using Steady = std::chrono::steady_clock;

__attribute__((noinline)) void stepPairs(frmTuring& window, int pairs) {
    for (int i = 0; i < pairs; ++i) {
        window.Command3_Click();
        window.Command4_Click();
    }
}

} // namespace

int main(int argc, char* argv[]) {
    const int pairs = argc > 1 ? std::atoi(argv[1]) : 20000;
    SwingWindowProgram<> program(argc, argv);
    frmTuring& window = program.window;
    stepPairs(window, 10); // the first steps lay out what they touch
    QCoreApplication::processEvents();

    const Steady::time_point t0 = Steady::now();
    CALLGRIND_START_INSTRUMENTATION;
    CALLGRIND_TOGGLE_COLLECT;
    stepPairs(window, pairs);
    CALLGRIND_TOGGLE_COLLECT;
    CALLGRIND_STOP_INSTRUMENTATION;
    const Steady::time_point t1 = Steady::now();
    QCoreApplication::processEvents(); // one paint of everything the pairs changed
    const Steady::time_point t2 = Steady::now();

    const double pairUs = std::chrono::duration<double, std::micro>(t1 - t0).count() / pairs;
    std::printf("%d read+react pairs: %.1f us a pair\n", pairs, pairUs);
    std::printf("one paint after them: %.1f us\n",
                std::chrono::duration<double, std::micro>(t2 - t1).count());
    return 0;
}
