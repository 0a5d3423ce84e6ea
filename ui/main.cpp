// Bandomat: reads the command line, builds the window, runs its start-up and shows it; a
// machine file named on the command line is opened right after start-up.
#include "ui/common/app_setup.h"
#include "ui/window/command_line.h"
#include "ui/window/frm_turing.h"
#include "ui/window/startup_probe.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>

#include <cstdio>

namespace {

void printToStderr(const QString& text) {
    std::fputs(text.toLocal8Bit().constData(), stderr);
    std::fputc('\n', stderr);
}

} // namespace

int main(int argc, char* argv[]) {
    QElapsedTimer sinceMain;
    sinceMain.start();
    // The scale factor must be set before the application is built.
    const bandomat::ScaleRequest scale = bandomat::scaleFromArguments(argc, argv);
    if (!scale.error.isEmpty()) {
        printToStderr(QStringLiteral("bandomat: ") + scale.error);
        printToStderr(bandomat::usageLine());
        return bandomat::kUsageExitStatus;
    }
    if (scale.scale) {
        bandomat::applyScale(*scale.scale);
    }
    QApplication app(argc, argv);
    // Desktops match the window to its entry and icon by this (Wayland's app id included).
    QGuiApplication::setDesktopFileName(QStringLiteral("de.bandomat.Bandomat"));
    bandomat::installGermanTranslations();

    const bandomat::StartRequest start =
        bandomat::parseStartArguments(QCoreApplication::arguments());
    if (start.versionShown) {
        std::fputs("bandomat " BANDOMAT_VERSION "\n", stdout);
        return 0;
    }
    if (start.helpShown) {
        std::fputs(bandomat::usageText().toLocal8Bit().constData(), stdout);
        return 0;
    }
    if (!start.error.isEmpty()) {
        printToStderr(QStringLiteral("bandomat: ") + start.error);
        printToStderr(bandomat::usageLine());
        return bandomat::kUsageExitStatus;
    }
    bandomat::registerFontSubstitutes();

    // The controls the start-up view shows, and Form_Load; the rest follows the first paint.
    frmTuring window(nullptr, frmTuring::Build::VisibleFirst);
    bandomat::armStartupProbe(&window, sinceMain);
    window.show();
    if (start.file || start.tape) {
        // Once the event loop runs, so that the window is on the screen below a failure box
        // and ending the program from that box ends it cleanly.
        QTimer::singleShot(0, &window, [&window, start] {
            window.completeBuild();
            const bool opened = !start.file || bandomat::openFromCommandLine(window, *start.file);
            if (opened && start.tape) {
                window.putTapeWord(*start.tape);
            }
        });
    }
    return QApplication::exec();
}
