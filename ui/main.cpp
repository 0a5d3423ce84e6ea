// Bandomat: builds the window, runs its start-up and shows it.
#include "ui/window/app_setup.h"
#include "ui/window/frm_turing.h"
#include "ui/window/startup_probe.h"

#include <QApplication>
#include <QElapsedTimer>

int main(int argc, char* argv[]) {
    QElapsedTimer sinceMain;
    sinceMain.start();
    QApplication app(argc, argv);
    bandomat::registerFontSubstitutes();

    frmTuring window; // the design and Form_Load, before the window is shown
    bandomat::armStartupProbe(&window, sinceMain);
    window.show();
    return QApplication::exec();
}
