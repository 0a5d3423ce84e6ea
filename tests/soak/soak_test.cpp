// Long runs of machines that never halt, through the Start button's run loop over a headless
// machine, with every protocol line kept in the compact protocol store. Each run checks that the
// machine is where it must be after the last step, that every line of the protocol reads back
// as the step wrote it and that the store holds at most kMaxBytesPerStep bytes a step. Run in
// the sanitizer build, LeakSanitizer checks that nothing leaks on the way.
//
// BANDOMAT_SOAK_STEPS sets the steps of each run (default 1000000, at least 10000, so that the
// store's first chunk does not dominate the bytes a step). The resident set size before
// and after a run is printed and recorded as a test property; it is a figure to read, not a
// promise (the sanitizer build's quarantine alone makes it grow).
#include "core/headless_run.h"
#include "core/protocol.h"
#include "core/run_loop.h"
#include "tests/support/resident_memory.h"
#include "tests/support/rules.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <string_view>

namespace bandomat {
namespace {

constexpr std::size_t kMaxBytesPerStep = 200;
constexpr std::int64_t kDefaultSteps = 1'000'000;
constexpr std::int64_t kMinSteps = 10'000;
constexpr std::size_t kLinesPerStep = 7; // no step of these machines halts or stops

std::int64_t soakSteps() {
    const char* text = std::getenv("BANDOMAT_SOAK_STEPS");
    if (text == nullptr || *text == '\0') {
        return kDefaultSteps;
    }
    return std::max<std::int64_t>(kMinSteps, std::strtoll(text, nullptr, 10));
}

using test_support::residentBytes;

// A clock that moves on by more than the delay every time it is read, so each wait of the run
// loop is over at once and never asks the event pump.
struct RacingClock final : Clock {
    mutable RunClock::time_point t{};
    RunClock::time_point now() const override {
        t += std::chrono::milliseconds(2);
        return t;
    }
};

struct NoEvents final : EventPump {
    int calls = 0;
    void handleEventsUntil(RunClock::time_point) override { ++calls; }
};

// The window of a long run: each read phase's lines go into the protocol store, and the window
// closes once `steps` steps are complete (after the react phase of the last one).
class SoakWindow final : public HeadlessRun {
public:
    SoakWindow(Machine& m, std::int64_t steps) : HeadlessRun(m), steps_(steps) {}

    Protocol store;

    void resetForStart() override {
        HeadlessRun::resetForStart();
        store.clear();
    }
    void runReadPhase() override {
        HeadlessRun::runReadPhase();
        for (const auto& line : protocol) {
            store.append(line);
        }
        protocol.clear();
    }
    bool closing() const override { return lesenEnabled && engine.Schrittzahl.value() >= steps_; }

private:
    std::int64_t steps_;
};

using test_support::setRule;

// Alphabet positions as the window starts: 0 the blank, 1 "1", 2 "0".
constexpr int kBlank = 0;
constexpr int kOne = 1;
constexpr int kZero = 2;

// Walks right over "0"s to the "1" in cell 55, turns, walks left to the "1" in cell 50, turns,
// and so on: ten steps a round, from cell 51 in state 1 back to cell 51 in state 1.
void bouncer(Machine& m) {
    setRule(m, 1, kZero, "0", "R", "1");
    setRule(m, 1, kOne, "1", "L", "2");
    setRule(m, 2, kZero, "0", "L", "2");
    setRule(m, 2, kOne, "1", "R", "1");
    m.states = 2;
    m.tapeCells[50] = "1";
    m.tapeCells[55] = "1";
    for (int k = 51; k < 55; ++k) {
        m.tapeCells[k] = "0";
    }
    m.head = 51;
}

// A binary counter whose lowest digit is cell 300: state 1 adds one with carry to the left,
// state 2 walks back right to the blank in cell 301, which begins the next addition.
void counter(Machine& m) {
    setRule(m, 1, kOne, "0", "L", "1");
    setRule(m, 1, kZero, "1", "R", "2");
    setRule(m, 1, kBlank, "1", "R", "2");
    setRule(m, 2, kOne, "1", "R", "2");
    setRule(m, 2, kZero, "0", "R", "2");
    setRule(m, 2, kBlank, "", "L", "1");
    m.states = 2;
    m.head = 300;
}

// The number the counter's digits left of cell 301 show.
std::int64_t counterValue(const Machine& m) {
    std::int64_t value = 0;
    std::int64_t weight = 1;
    for (int k = 300; k >= 1 && !m.tapeCells[k].empty(); --k) {
        if (m.tapeCells[k] == "1") {
            value += weight;
        }
        weight *= 2;
    }
    return value;
}

struct SoakCase {
    const char* name;
    std::function<void(Machine&)> build;
    // Checks the machine after `steps` steps, of which `blanksInState2` read the blank in state 2.
    std::function<void(const Machine&, std::int64_t steps, std::int64_t blanksInState2)> check;
};

TEST(Soak, MachinesThatNeverHaltRunOnWithACompactProtocolAndWithoutLeaks) {
    const SoakCase cases[] = {
        {"bouncer", bouncer,
         [](const Machine& m, std::int64_t steps, std::int64_t) {
             // Ten steps a round: the step count decides where the head is.
             const std::int64_t r = steps % 10;
             const int head = r <= 4 ? 51 + static_cast<int>(r) : 59 - static_cast<int>(r);
             EXPECT_EQ(m.head, head);
             EXPECT_EQ(m.state, r >= 5 ? 2 : 1);
             EXPECT_EQ(m.tapeCells[50], "1");
             EXPECT_EQ(m.tapeCells[55], "1");
             for (int k = 51; k < 55; ++k) {
                 EXPECT_EQ(m.tapeCells[k], "0") << k;
             }
         }},
        {"counter", counter,
         [](const Machine& m, std::int64_t, std::int64_t blanksInState2) {
             // Every addition ends on the blank in cell 301 in state 2, so the tape shows that
             // many plus the addition under way: in state 2 it is written, in state 1 the
             // carry still waits at the head's cell.
             std::int64_t value = counterValue(m);
             if (m.state == 1) {
                 ASSERT_LE(m.head, 300);
                 value += std::int64_t{1} << (300 - m.head);
             }
             EXPECT_EQ(value, blanksInState2 + 1);
             EXPECT_TRUE(m.tapeCells[301].empty());
         }},
    };
    const std::int64_t steps = soakSteps();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Machine m;
        c.build(m);
        SoakWindow window(m, steps);
        RacingClock clock;
        NoEvents pump;

        const std::int64_t rssBefore = residentBytes();
        EXPECT_EQ(runMachine(window, clock, pump), RunLoopExit::Closing);
        const std::int64_t rssAfter = residentBytes();

        EXPECT_EQ(pump.calls, 0);
        EXPECT_FALSE(window.engine.Fehler);
        EXPECT_FALSE(window.engine.Abbruch);
        EXPECT_FALSE(window.stopShown);
        EXPECT_EQ(window.tapeEnds, 0);
        EXPECT_EQ(window.engine.Schrittzahl.value(), steps);
        ASSERT_EQ(window.store.lineCount(), static_cast<std::size_t>(steps) * kLinesPerStep);

        // The whole protocol, step by step: the head lines with the step's number, and for the
        // counter how many additions ended (state 2 reading the blank).
        std::int64_t step = 0;
        std::int64_t blanksInState2 = 0;
        std::size_t lineInStep = 0;
        std::size_t faults = 0;
        std::string stateLine;
        window.store.forEachLine(0, window.store.lineCount(), [&](std::string_view line) {
            if (lineInStep == 0) {
                ++step;
                faults += line.empty() ? 0 : 1;
            } else if (lineInStep == 1) {
                faults += line == "Schritt Nr. " + std::to_string(step) ? 0 : 1;
            } else if (lineInStep == 2) {
                stateLine = line;
            } else if (lineInStep == 3 && stateLine == "Aktueller Zustand:  2" &&
                       line == "Gelesenes Zeichen: ") {
                ++blanksInState2;
            } else if (lineInStep == 5) {
                faults += line.starts_with("Zugbefehl: ") ? 0 : 1;
            } else if (lineInStep == 6) {
                faults += line.starts_with("Neuer Zustand: ") ? 0 : 1;
            }
            lineInStep = (lineInStep + 1) % kLinesPerStep;
        });
        EXPECT_EQ(step, steps);
        EXPECT_EQ(faults, 0u);
        c.check(m, steps, blanksInState2);

        const std::size_t bytes = window.store.memoryBytes();
        EXPECT_LE(bytes, kMaxBytesPerStep * static_cast<std::size_t>(steps));
        const double storePerStep = static_cast<double>(bytes) / static_cast<double>(steps);
        const double rssPerStep =
            static_cast<double>(rssAfter - rssBefore) / static_cast<double>(steps);
        std::printf("%s: %lld steps, protocol %zu bytes (%.1f a step), resident %lld -> %lld "
                    "bytes (%.1f a step)\n",
                    c.name, static_cast<long long>(steps), bytes, storePerStep,
                    static_cast<long long>(rssBefore), static_cast<long long>(rssAfter),
                    rssPerStep);
        ::testing::Test::RecordProperty(std::string(c.name) + "_protocol_bytes_per_step",
                                        std::to_string(storePerStep));
        ::testing::Test::RecordProperty(std::string(c.name) + "_resident_bytes_per_step",
                                        std::to_string(rssPerStep));
    }
}

} // namespace
} // namespace bandomat
