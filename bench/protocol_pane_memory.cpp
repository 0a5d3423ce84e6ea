// Memory and append time of the protocol pane over a long run: appends the lines of many steps
// to a ProtocolPane on screen (Qt's offscreen platform unless QT_QPA_PLATFORM says otherwise),
// letting the event loop run after every step as a run does, and reports the growth of the
// resident set per step and the time per step at the start and at the end of the run.
//
//   protocol_pane_memory [steps] [--plain-text-edit]
//
// steps defaults to 100000; --plain-text-edit measures a QPlainTextEdit instead, for
// comparison.
#include "core/numbers.h"
#include "tests/support/resident_memory.h"
#include "ui/views/protocol_pane.h"

#include <QApplication>
#include <QPlainTextEdit>

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <memory>

namespace {

using test_support::residentBytes;

void appendStep(const std::function<void(const QString&)>& append, long long step) {
    append(QString());
    append(QStringLiteral("Schritt Nr.") + QString::fromStdString(bandomat::numberText(step)));
    append(QStringLiteral("Aktueller Zustand:  1"));
    append(QStringLiteral("Gelesenes Zeichen: 1"));
    append(QStringLiteral("Druckbefehl: 1"));
    append(QStringLiteral("Zugbefehl: rechts. "));
    append(QStringLiteral("Neuer Zustand: 1"));
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    long long steps = 100000;
    bool plain = false;
    for (int a = 1; a < argc; ++a) {
        if (std::strcmp(argv[a], "--plain-text-edit") == 0) {
            plain = true;
        } else {
            steps = std::atoll(argv[a]);
        }
    }
    QApplication app(argc, argv);

    std::unique_ptr<QWidget> widget;
    std::function<void(const QString&)> append;
    if (plain) {
        auto edit = std::make_unique<QPlainTextEdit>();
        append = [e = edit.get()](const QString& l) { e->appendPlainText(l); };
        widget = std::move(edit);
    } else {
        auto pane = std::make_unique<ProtocolPane>();
        append = [p = pane.get()](const QString& l) { p->appendLine(l); };
        widget = std::move(pane);
    }
    widget->resize(441, 101); // the window's Text1
    widget->show();

    // Fonts, the first layout and the first paint are not part of the protocol's growth.
    appendStep(append, 0);
    for (int i = 0; i < 10; ++i) {
        QCoreApplication::processEvents();
    }
    const long long before = residentBytes();

    using Clock = std::chrono::steady_clock;
    const long long sample = std::max(1LL, std::min(10000LL, steps / 10));
    double firstUs = 0;
    double lastUs = 0;
    auto start = Clock::now();
    for (long long s = 1; s <= steps; ++s) {
        if (s == steps - sample + 1) {
            start = Clock::now();
        }
        appendStep(append, s);
        QCoreApplication::processEvents();
        if (s == sample) {
            firstUs = std::chrono::duration<double, std::micro>(Clock::now() - start).count();
        }
    }
    lastUs = std::chrono::duration<double, std::micro>(Clock::now() - start).count();
    const long long after = residentBytes();

    std::printf("%s, %lld steps (%lld lines)\n", plain ? "QPlainTextEdit" : "ProtocolPane", steps,
                steps * 7);
    std::printf("resident set: %.1f MiB before, %.1f MiB after\n",
                static_cast<double>(before) / 1048576.0, static_cast<double>(after) / 1048576.0);
    std::printf("growth per step: %.1f bytes\n",
                static_cast<double>(after - before) / static_cast<double>(steps));
    if (!plain) {
        const auto& p = static_cast<ProtocolPane*>(widget.get())->protocol();
        std::printf("protocol store per step: %.1f bytes\n",
                    static_cast<double>(p.memoryBytes()) / static_cast<double>(steps + 1));
    }
    std::printf("time per step, first %lld steps: %.2f us; last %lld steps: %.2f us\n", sample,
                firstUs / static_cast<double>(sample), sample,
                lastUs / static_cast<double>(sample));
    return 0;
}
