// The floor under the window's start-up: a bare Qt window of the window's size, with nothing in
// it, measured by the same probe (BANDOMAT_BENCH_EXIT_AFTER_PAINT=1, see startup_probe.h), so
// that bench/startup.sh times both programs alike.
#include "ui/window/startup_probe.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QWidget>

int main(int argc, char* argv[]) {
    QElapsedTimer sinceMain;
    sinceMain.start();
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Bandomat"));
    window.resize(994, 549); // frmTuring's size with its menu bar at 96 dpi
    bandomat::armStartupProbe(&window, sinceMain);
    window.show();
    return QApplication::exec();
}
