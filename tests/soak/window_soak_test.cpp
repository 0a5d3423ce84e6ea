// A long run through the real window on the offscreen screen: a machine of two states swings
// the head between cells 50 and 51 (it never halts and never scrolls) and Start runs it at a
// delay of 1 ms until the stop button is pressed after the last step. The run must end where
// the step count says, with every step's seven lines in the protocol pane, and the pane's store
// within 200 bytes a step. The resident set size a step (from /proc/self/statm, from the end of
// the first tenth of the run to its end, so the window's first paints and caches are not
// counted) is printed and recorded; it is a figure to read, not a promise (the sanitizer
// build's quarantine alone makes it grow). In the sanitizer build LeakSanitizer checks that
// nothing leaks on the way.
//
// BANDOMAT_WINDOW_SOAK_STEPS sets the steps (default 10000, about 12 s; tools/window_soak.sh
// runs 100000 and, with --valgrind, a run under valgrind's leak check).
#include "tests/support/resident_memory.h"
#include "ui/views/protocol_pane.h"
#include "ui/window/frm_turing.h"

#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

constexpr std::int64_t kDefaultSteps = 10000;
constexpr std::size_t kMaxProtocolBytesPerStep = 200;
constexpr std::size_t kLinesPerStep = 7;

std::int64_t soakSteps() {
    const char* text = std::getenv("BANDOMAT_WINDOW_SOAK_STEPS");
    if (text == nullptr || *text == '\0') {
        return kDefaultSteps;
    }
    return std::max<std::int64_t>(10, std::strtoll(text, nullptr, 10));
}

using test_support::residentBytes;

TEST(WindowSoak, AMachineThatNeverHaltsRunsOnWithoutGrowingOrLeaking) {
    const std::int64_t steps = soakSteps();
    auto window = std::make_unique<frmTuring>();
    frmTuring& w = *window;
    w.show();
    // State 1 on the blank: right, state 2; state 2 on the blank: left, state 1.
    w.vscAnzZu->setValue(2);
    w.txtGehe[bandomat::rowIndex(1, 0)]->setText(QStringLiteral("R"));
    w.txtWechsel[bandomat::rowIndex(1, 0)]->setText(QStringLiteral("2"));
    w.txtGehe[bandomat::rowIndex(2, 0)]->setText(QStringLiteral("L"));
    w.txtWechsel[bandomat::rowIndex(2, 0)]->setText(QStringLiteral("1"));
    w.hscZeit->setValue(1);

    // Every read phase shows its step number in txtSchritte; the stop button is pressed in the
    // last step, so the run ends after that step's react phase and wait.
    const std::int64_t warmUp = steps / 10;
    std::int64_t rssAfterWarmUp = 0;
    QObject::connect(w.txtSchritte, &QLineEdit::textChanged, &w, [&] {
        const std::int64_t s = w.Schrittzahl.value();
        if (s == warmUp) {
            rssAfterWarmUp = residentBytes();
        }
        if (s == steps) {
            w.Command1->click();
        }
    });
    const std::int64_t rssBefore = residentBytes();
    w.Command2->click(); // returns when the run has ended
    const std::int64_t rssAfter = residentBytes();

    EXPECT_EQ(w.Schrittzahl.value(), steps);
    EXPECT_TRUE(w.Abbruch);
    EXPECT_FALSE(w.Fehler);
    EXPECT_EQ(w.Kopf, steps % 2 == 0 ? 50 : 51);
    EXPECT_EQ(w.Zustand, steps % 2 == 0 ? 1 : 2);
    EXPECT_EQ(w.txtSchritte->text(), QStringLiteral(" %1").arg(steps));
    EXPECT_TRUE(w.Command3->isEnabled());
    EXPECT_EQ(w.hscBand->value(), 256); // the view never moved

    // Every step's lines: the empty line, its number, its state, the blank read, nothing
    // printed, the move and the next state.
    const ProtocolPane& pane = *w.Text1;
    ASSERT_EQ(pane.lineCount(), static_cast<std::size_t>(steps) * kLinesPerStep);
    std::int64_t faults = 0;
    for (std::int64_t s = 1; s <= steps; ++s) {
        const std::size_t first = static_cast<std::size_t>(s - 1) * kLinesPerStep;
        const bool right = s % 2 == 1;
        const QString expected[kLinesPerStep] = {
            QString(),
            QStringLiteral("Schritt Nr. %1").arg(s),
            QStringLiteral("Aktueller Zustand:  %1").arg(right ? 1 : 2),
            QStringLiteral("Gelesenes Zeichen: "),
            QStringLiteral("Druckbefehl: "),
            right ? QStringLiteral("Zugbefehl: rechts. ") : QStringLiteral("Zugbefehl: links. "),
            QStringLiteral("Neuer Zustand: %1").arg(right ? 2 : 1),
        };
        for (std::size_t i = 0; i < kLinesPerStep; ++i) {
            if (pane.line(first + i) != expected[i]) {
                if (faults++ == 0) {
                    ADD_FAILURE() << "step " << s << " line " << i << ": \""
                                  << pane.line(first + i).toStdString() << "\"";
                }
            }
        }
    }
    EXPECT_EQ(faults, 0);

    const std::size_t protocolBytes = pane.protocol().memoryBytes();
    EXPECT_LE(protocolBytes, kMaxProtocolBytesPerStep * static_cast<std::size_t>(steps));
    const double rssPerStep =
        static_cast<double>(rssAfter - rssAfterWarmUp) / static_cast<double>(steps - warmUp);
    std::printf("window soak: %lld steps; protocol %zu bytes (%.1f a step); resident %lld -> "
                "%lld (step %lld) -> %lld bytes: %.1f bytes a step after the first tenth\n",
                static_cast<long long>(steps), protocolBytes,
                static_cast<double>(protocolBytes) / static_cast<double>(steps),
                static_cast<long long>(rssBefore), static_cast<long long>(rssAfterWarmUp),
                static_cast<long long>(warmUp), static_cast<long long>(rssAfter), rssPerStep);
    ::testing::Test::RecordProperty(
        "protocol_bytes_per_step",
        std::to_string(static_cast<double>(protocolBytes) / static_cast<double>(steps)));
    ::testing::Test::RecordProperty("resident_bytes_per_step", std::to_string(rssPerStep));
}

} // namespace
