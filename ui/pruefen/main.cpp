// Bandomat – Prüfen: `bandomat-pruefen [FAELLE.txt | MUSTER.tur] [MASCHINEN.tur… | ORDNER]`.
// With a case file or model and machines the check starts at once; otherwise the window opens
// with what was given and the rest is chosen in it.
#include "ui/pruefen/frm_pruefen.h"
#include "ui/window/app_setup.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QFileInfo>
#include <QTimer>

#include <cstdio>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QGuiApplication::setDesktopFileName(QStringLiteral("de.bandomat.Pruefen"));
    QCoreApplication::setApplicationName(QStringLiteral("bandomat-pruefen"));
    QCoreApplication::setApplicationVersion(QStringLiteral(BANDOMAT_VERSION));
    bandomat::installGermanTranslations();

    QCommandLineParser parser;
    parser.setApplicationDescription(QString::fromUtf8(
        "Prüft die Maschinen einer Klasse mit einer Falldatei oder vergleicht sie "
        "mit einer Musterlösung."));
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addPositionalArgument(QStringLiteral("FAELLE"),
                                 QString::fromUtf8("Eine Falldatei oder eine Musterlösung (.tur)"),
                                 QStringLiteral("[FAELLE.txt | MUSTER.tur]"));
    parser.addPositionalArgument(QStringLiteral("MASCHINEN"),
                                 QString::fromUtf8("Maschinendateien oder ein Ordner"),
                                 QStringLiteral("[MASCHINEN.tur… | ORDNER]"));
    parser.process(app);

    frmPruefen window;
    window.show();
    QStringList given = parser.positionalArguments();
    QTimer::singleShot(0, &window, [&window, given]() mutable {
        // The first file is the cases or the model; a folder or the files after it the machines.
        if (!given.isEmpty() && !QFileInfo(given.first()).isDir()) {
            window.setSource(given.takeFirst());
        }
        if (!given.isEmpty() && window.setMachines(given)) {
            window.startCheck();
        }
    });
    return QApplication::exec();
}
