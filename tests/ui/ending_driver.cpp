// A small program for the tests of ending the program: it builds the real window, puts it into
// the state its first argument names, ends the program the way its second argument names, and
// returns what the application's event loop returned.
//
//   ending_driver STATE ENDING
//   STATE:  run-wait      a run of a machine that never halts, waiting its delay of 1000 ms
//           scroll        a run whose first head move re-centres the view from 2300 (20 s)
//           tape-end-box  a run at cell 400 with the real message box "Bandende erreicht" open
//   ENDING: beenden       the menu item "beenden" (cmdEnde)
//           close         the window closed
//           quit          QCoreApplication::quit()
//           exit          QCoreApplication::exit(0)
//
// On stdout: "state ..." once the state is reached, "trigger NS" just before the ending (NS:
// nanoseconds on the monotonic clock, which every process of the machine shares) and
// "exec returned CODE NS steps N" after the event loop. Exit code 2 for wrong arguments, 3 when the
// state was not reached within 10 s.
#include "core/tape_view.h"
#include "ui/common/app_setup.h"
#include "ui/window/frm_turing.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>

namespace {

long long monotonicNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

void say(const std::string& line) {
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
}

void typeRule(frmTuring& w, int state, int position, const char* print, const char* move,
              const char* next) {
    const int row = bandomat::rowIndex(state, position);
    w.txtSchreibe.at(row)->setText(QString::fromLatin1(print));
    w.txtGehe.at(row)->setText(QString::fromLatin1(move));
    w.txtWechsel.at(row)->setText(QString::fromLatin1(next));
}

// What a state needs before Start, and how the driver sees that it has been reached.
struct State {
    const char* name;
    std::function<void(frmTuring&)> prepare;
    std::function<bool(frmTuring&)> reached;
    std::function<std::string(frmTuring&)> describe;
};

const State kStates[] = {
    {"run-wait",
     [](frmTuring& w) {
         // Two states swinging the head between cells 50 and 51; a second between steps.
         w.vscAnzZu->setValue(2);
         typeRule(w, 1, 0, "", "R", "2");
         typeRule(w, 2, 0, "", "L", "1");
         w.hscZeit->setValue(1000);
     },
     // Step 1 is complete ("Lesen" is the next phase): the run is in its first wait.
     [](frmTuring& w) { return w.Schrittzahl.value() == 1 && w.Command3->isEnabled(); },
     [](frmTuring& w) {
         return "steps " + std::to_string(w.Schrittzahl.value()) + " delay " +
                std::to_string(w.hscZeit->value());
     }},
    {"scroll",
     [](frmTuring& w) {
         // Right on every blank; the view stands at its far end, so the first move re-centres
         // it over 2040 passes of 10 ms.
         typeRule(w, 1, 0, "", "R", "1");
         w.hscZeit->setValue(1);
         w.hscBand->setValue(2300);
     },
     [](frmTuring& w) { return w.Kopf == 51 && w.hscBand->value() <= 2250; },
     [](frmTuring& w) {
         return "steps " + std::to_string(w.Schrittzahl.value()) + " head " +
                std::to_string(w.Kopf) + " view " + std::to_string(w.hscBand->value());
     }},
    {"tape-end-box",
     [](frmTuring& w) {
         typeRule(w, 1, 0, "", "R", "1");
         w.hscZeit->setValue(1);
         w.paintTapeCellNormal(w.Kopf);
         w.hscBand->setValue(static_cast<int>(std::lround(bandomat::homeValue(400))));
         w.Kopf = 400;
         w.KopfZeigen();
     },
     [](frmTuring&) {
         const auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
         return box != nullptr && box->isVisible() &&
                box->text() == QStringLiteral("Bandende erreicht");
     },
     [](frmTuring& w) {
         const auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
         return "box \"" + (box ? box->text().toStdString() : std::string()) + "\" title \"" +
                (box ? box->windowTitle().toStdString() : std::string()) + "\" steps " +
                std::to_string(w.Schrittzahl.value());
     }},
};

struct Ending {
    const char* name;
    std::function<void(frmTuring&)> end;
};

const Ending kEndings[] = {
    {"beenden", [](frmTuring& w) { w.cmdEnde->trigger(); }},
    {"close", [](frmTuring& w) { w.close(); }},
    {"quit", [](frmTuring&) { QCoreApplication::quit(); }},
    {"exit", [](frmTuring&) { QCoreApplication::exit(0); }},
};

template <typename T, std::size_t N> const T* find(const T (&table)[N], const char* name) {
    for (const T& entry : table) {
        if (std::strcmp(entry.name, name) == 0) {
            return &entry;
        }
    }
    return nullptr;
}

constexpr int kPollMs = 5;
constexpr int kSettleMs = 30; // in the state this long before the ending
constexpr int kGiveUpMs = 10000;

} // namespace

int main(int argc, char* argv[]) {
    const State* state = argc == 3 ? find(kStates, argv[1]) : nullptr;
    const Ending* ending = argc == 3 ? find(kEndings, argv[2]) : nullptr;
    if (state == nullptr || ending == nullptr) {
        std::fprintf(stderr, "usage: ending_driver run-wait|scroll|tape-end-box "
                             "beenden|close|quit|exit\n");
        return 2;
    }

    QApplication app(argc, argv);
    bandomat::registerFontSubstitutes();
    frmTuring window;
    window.show();
    state->prepare(window);

    // Start as a click would, once the event loop runs; then look every few milliseconds (the
    // run and the scroll handle events while they wait) until the state is reached.
    QTimer::singleShot(0, &window, [&window] { window.Command2->click(); });
    QTimer poll;
    int waited = 0;
    QObject::connect(&poll, &QTimer::timeout, &window, [&] {
        waited += kPollMs;
        if (waited > kGiveUpMs) {
            say("state not reached: " + state->describe(window));
            std::fflush(stdout);
            std::_Exit(3);
        }
        if (!state->reached(window)) {
            return;
        }
        poll.stop();
        say(std::string("state ") + state->name + ": " + state->describe(window));
        QTimer::singleShot(kSettleMs, &window, [&] {
            say("trigger " + std::to_string(monotonicNs()));
            ending->end(window);
        });
    });
    poll.start(kPollMs);

    const int code = QApplication::exec();
    say("exec returned " + std::to_string(code) + " " + std::to_string(monotonicNs()) + " steps " +
        std::to_string(window.Schrittzahl.value()));
    return code;
}
