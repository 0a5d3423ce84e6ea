// The checking window's figures, each beside its floor in the same run:
//   1. the time from "Prüfen" to the full grid for a class of 30 files and 10 cases (the class
//      of bench/class_check.sh), beside `bandomat-cli check` on the same files, interleaved;
//   2. how fast the window answers while a check of 3000 files runs: the lateness of a timer
//      every 10 ms (how long an event waits) and the time a click on a grid cell takes;
//   3. checks that would not end by themselves (a model that never halts, a case of 10^12
//      steps) called off: the time from "Abbrechen" to the end of the window's check and to the
//      end of the library's thread.
//
//     QT_QPA_PLATFORM=offscreen build-tests/bench/pruefen_figures build-tests/cli/bandomat-cli 5
#include "ui/pruefen/check_runner.h"
#include "ui/pruefen/frm_pruefen.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QProcess>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <vector>

namespace {

const QString kRoot = QStringLiteral(BANDOMAT_SOURCE_DIR);

// The class of bench/class_check.sh, `copies` times over: correct, wrong, cycling and counting
// machines, and its ten cases.
void writeClass(const QString& folder, int copies) {
    const QStringList kinds = {"examples/binaer_plus_eins.tur", "examples/binaer_invertieren.tur",
                               "tests/cli/class/endlos.tur", "tests/cli/machines/zaehler.tur"};
    const int perKind[] = {10, 10, 5, 5};
    for (int c = 0; c < copies; ++c) {
        for (int k = 0; k < 4; ++k) {
            for (int i = 0; i < perKind[k]; ++i) {
                QFile::copy(kRoot + "/" + kinds[k], QStringLiteral("%1/m%2_%3_%4.tur")
                                                        .arg(folder)
                                                        .arg(c, 4, 10, QLatin1Char('0'))
                                                        .arg(k)
                                                        .arg(i));
            }
        }
    }
    std::ofstream(QString(folder + "/../faelle.txt").toStdString())
        << "1011 -> 1100\n0 -> 1\n1 -> 10\n111 -> 1000\n1001 -> 1010\n10 -> 11\n"
           "1111 -> 10000\n101 -> 110\n1100 -> 1101\n11 -> 100\n";
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

double percentile(std::vector<double> values, double p) {
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1,
                           static_cast<std::size_t>(p * static_cast<double>(values.size())))];
}

} // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: pruefen_figures path/to/bandomat-cli [rounds]\n");
        return 2;
    }
    const QString cli = QString::fromLocal8Bit(argv[1]);
    const int rounds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 5;

    QTemporaryDir dir;
    QDir(dir.path()).mkdir("klasse");
    const QString folder = dir.path() + "/klasse";
    writeClass(folder, 1);
    const QString cases = dir.path() + "/faelle.txt";

    std::vector<double> window;
    std::vector<double> command;
    for (int r = 0; r < rounds; ++r) {
        QElapsedTimer timer;
        timer.start();
        QProcess::execute(cli, {"check", cases, folder, "-o", dir.path() + "/bericht.txt"});
        command.push_back(static_cast<double>(timer.nsecsElapsed()) * 1e-6);

        frmPruefen w;
        w.setSource(cases);
        w.setMachines({folder});
        QEventLoop loop;
        QObject::connect(&w, &frmPruefen::checkEnded, &loop, &QEventLoop::quit);
        timer.restart();
        QTest::mouseClick(w.cmdPruefen, Qt::LeftButton);
        loop.exec();
        window.push_back(static_cast<double>(timer.nsecsElapsed()) * 1e-6);
    }
    std::printf("30 files x 10 cases, %d rounds interleaved (median):\n", rounds);
    std::printf("  bandomat-cli check        %8.1f ms\n", median(command));
    std::printf("  window, Pruefen to grid   %8.1f ms\n", median(window));
    std::printf("  ratio window / command    %8.2f\n", median(window) / median(command));

    // 3000 files: 100 times the class.
    QDir(dir.path()).mkdir("gross");
    writeClass(dir.path() + "/gross", 100);
    // The counters run to a step limit of their own in every case, so the check takes a while.
    frmPruefen w;
    w.setSource(cases);
    w.setMachines({dir.path() + "/gross"});
    w.show();
    std::vector<double> lateness;
    std::vector<double> clicks;
    QElapsedTimer since;
    QTimer tick;
    tick.setInterval(10);
    QObject::connect(&tick, &QTimer::timeout, [&] {
        const double elapsed = static_cast<double>(since.nsecsElapsed()) * 1e-6;
        lateness.push_back(std::max(0.0, elapsed - 10.0));
        if (lateness.size() % 5 == 0 &&
            !w.grdErgebnis->model()->index(0, 1).data().toString().isEmpty()) {
            // A click on a cell of a row already checked, and the detail it shows.
            QElapsedTimer click;
            click.start();
            // Cases 1 and 2 by turns, so that every click shows a new detail with its protocol.
            const int column = 1 + static_cast<int>(clicks.size() % 2);
            const QRect cell = w.grdErgebnis->visualRect(w.grdErgebnis->model()->index(0, column));
            QTest::mouseClick(w.grdErgebnis->viewport(), Qt::LeftButton, {}, cell.center());
            clicks.push_back(static_cast<double>(click.nsecsElapsed()) * 1e-6);
        }
        since.restart();
    });
    QEventLoop loop;
    QObject::connect(&w, &frmPruefen::checkEnded, &loop, &QEventLoop::quit);
    QElapsedTimer whole;
    whole.start();
    w.startCheck();
    since.start();
    tick.start();
    loop.exec();
    tick.stop();
    std::printf("3000 files x 10 cases, checked in %.1f s; during it:\n",
                static_cast<double>(whole.elapsed()) * 1e-3);
    std::printf("  event lateness (timer every 10 ms): median %.1f ms, 99%% %.1f ms, max %.1f ms\n",
                median(lateness), percentile(lateness, 0.99),
                *std::max_element(lateness.begin(), lateness.end()));
    if (!clicks.empty()) {
        std::printf(
            "  a click on a cell with its detail: median %.1f ms, max %.1f ms (%zu clicks)\n",
            median(clicks), *std::max_element(clicks.begin(), clicks.end()), clicks.size());
    }

    std::ofstream(QString(dir.path() + "/lang.txt").toStdString())
        << "1 -> hält nicht max 1000000000000\n";
    const QString counter = kRoot + "/tests/cli/machines/zaehler.tur";
    const struct {
        const char* name;
        QString source;
        QString machines;
    } endless[] = {{"a model that never halts", counter, kRoot + "/tests/cli/class"},
                   {"a case of 10^12 steps", dir.path() + "/lang.txt", counter}};
    for (const auto& check : endless) {
        std::vector<double> windowEnd;
        std::vector<double> threadEnd;
        for (int r = 0; r < rounds; ++r) {
            frmPruefen e;
            e.setSource(check.source);
            e.setMachines({check.machines});
            e.startCheck();
            QTest::qWait(300);
            QElapsedTimer cancel;
            cancel.start();
            QTest::mouseClick(e.cmdAbbrechen, Qt::LeftButton);
            windowEnd.push_back(e.isChecking() ? -1.0
                                               : static_cast<double>(cancel.nsecsElapsed()) * 1e-6);
            bandomat::pruefen::waitForBackgroundRuns(std::chrono::seconds(30));
            threadEnd.push_back(static_cast<double>(cancel.nsecsElapsed()) * 1e-6);
        }
        std::printf("%s called off (median of %d): the window's check ended %.2f ms, the "
                    "library's thread %.1f ms (max %.1f ms) after the click\n",
                    check.name, rounds, median(windowEnd), median(threadEnd),
                    *std::max_element(threadEnd.begin(), threadEnd.end()));
    }
    return 0;
}
