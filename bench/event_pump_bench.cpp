// How precisely the window's run waits: the run loop with the window's event pump and a host
// whose phases do nothing, so every pass is a bare wait of the delay. The time a pass takes
// beyond the delay is what waking from a blocking wait costs on this machine (the system's
// timer slack and scheduling), the floor under the window's steps a second.
//
//     event_pump_bench [delay-ms] [passes]
#include "core/run_loop.h"
#include "ui/run/qt_event_pump.h"

#include <QCoreApplication>

#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace {

struct IdleHost final : bandomat::RunHost {
    int passes = 0;
    int maxPasses = 2000;
    int delay = 1;
    void resetForStart() override {}
    bool readEnabled() const override { return true; }
    bool reactEnabled() const override { return false; }
    void runReadPhase() override { ++passes; }
    void runReactPhase() override {}
    bool fehler() const override { return false; }
    bool abbruch() const override { return passes >= maxPasses; }
    int delayMs() const override { return delay; }
    bool closing() const override { return false; }
};

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    IdleHost host;
    host.delay = argc > 1 ? std::atoi(argv[1]) : 1;
    host.maxPasses = argc > 2 ? std::atoi(argv[2]) : 2000;
    const bandomat::SteadyClock clock;
    bandomat::QtEventPump pump;
    const auto t0 = std::chrono::steady_clock::now();
    bandomat::runMachine(host, clock, pump);
    const auto t1 = std::chrono::steady_clock::now();
    const double perPass = std::chrono::duration<double, std::micro>(t1 - t0).count() / host.passes;
    std::printf("delay %d ms: %.1f us a pass, %.1f us beyond the delay, at most %.1f passes/s\n",
                host.delay, perPass, perPass - 1000.0 * host.delay, 1e6 / perPass);
    return 0;
}
