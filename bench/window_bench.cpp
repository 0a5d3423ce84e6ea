// The window's per-step and start-up costs on Qt's offscreen platform: TabelleFaerben when the
// table already wears its normal colours and when the read phase's highlight of one row has to
// be taken off again, and building a whole frmTuring (design and Form_Load) once the fonts are
// loaded.
#include "ui/common/app_setup.h"
#include "ui/controls/control_look.h"
#include "ui/window/frm_turing.h"

#include <QApplication>
#include <QLineEdit>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

frmTuring& window() {
    static auto* shown = [] {
        auto* w = new frmTuring;
        w->show();
        QApplication::processEvents();
        return w;
    }();
    return *shown;
}

// What the read phase does to the row it uses.
void highlight(frmTuring& w, int r) {
    const QColor white(255, 255, 255);
    const QColor yellow(255, 255, 0);
    const QColor black(0, 0, 0);
    bandomat::setColours(w.txtLese[r], white, black);
    bandomat::setColours(w.txtGehe[r], yellow, black);
    bandomat::setColours(w.txtSchreibe[r], yellow, black);
    bandomat::setBackColor(w.txtWechsel[r], yellow);
}

void BM_TabelleFaerben_NothingChanged(benchmark::State& state) {
    frmTuring& w = window();
    w.TabelleFaerben();
    for (auto _ : state) {
        w.TabelleFaerben();
    }
}
BENCHMARK(BM_TabelleFaerben_NothingChanged)->Unit(benchmark::kMicrosecond);

void BM_TabelleFaerben_RestoresOneHighlightedRow(benchmark::State& state) {
    frmTuring& w = window();
    int r = 0;
    for (auto _ : state) {
        state.PauseTiming();
        highlight(w, r);
        r = (r + 13) % 96;
        state.ResumeTiming();
        w.TabelleFaerben();
    }
}
BENCHMARK(BM_TabelleFaerben_RestoresOneHighlightedRow)->Unit(benchmark::kMicrosecond);

void BM_HighlightAndRepaint(benchmark::State& state) {
    frmTuring& w = window();
    int r = 0;
    for (auto _ : state) {
        highlight(w, r);
        r = (r + 13) % 96;
        w.TabelleFaerben();
    }
}
BENCHMARK(BM_HighlightAndRepaint)->Unit(benchmark::kMicrosecond);

void BM_BuildWindow(benchmark::State& state) {
    window(); // fonts and style loaded once
    for (auto _ : state) {
        auto w = std::make_unique<frmTuring>();
        benchmark::DoNotOptimize(w.get());
    }
}
BENCHMARK(BM_BuildWindow)->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    bandomat::registerFontSubstitutes();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
