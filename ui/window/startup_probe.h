// A measuring aid for the start-up benchmark, out of the user's way: only when the environment
// holds BANDOMAT_BENCH_EXIT_AFTER_PAINT=1 does the program, once its window is painted for the
// first time, write to stderr how long that took, how much memory it holds and how much
// processor time it has used, then how long until the event loop's next turn had done what
// the first paint asked for (settled), and quit.
// The time counts from BANDOMAT_BENCH_T0_NS (wall-clock nanoseconds taken by the benchmark
// just before it started the program) when given, else from the entry into main().
#pragma once

#include <QElapsedTimer>

class QWidget;

namespace bandomat {

// Arms the probe on `window` when the environment asks for it; otherwise does nothing.
void armStartupProbe(QWidget* window, const QElapsedTimer& sinceMain);

} // namespace bandomat
