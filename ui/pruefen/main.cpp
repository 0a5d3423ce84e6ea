// Bandomat – Prüfen: `bandomat-pruefen [FAELLE.txt | MUSTER.tur] [MASCHINEN.tur… | ORDNER |
// ABGABEN.zip]`. With a case file or model and machines the check starts at once; otherwise the
// window opens with what was given and the rest is chosen in it.
// --help and --version answer in German before the application is made, so they need no
// display.
#include "files/file_system.h"
#include "ui/common/app_setup.h"
#include "ui/pruefen/check_runner.h"
#include "ui/pruefen/frm_pruefen.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QFileInfo>
#include <QTimer>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

constexpr const char* kHelp =
    "Prüft die Maschinen einer Klasse mit einer Falldatei oder vergleicht sie mit einer "
    "Musterlösung.\n"
    "Aufruf: bandomat-pruefen [OPTIONEN] [FAELLE.txt | MUSTER.tur] [MASCHINEN.tur… | ORDNER | "
    "ABGABEN.zip]\n"
    "\n"
    "Mit Fällen oder Muster und Maschinen beginnt die Prüfung sofort, sonst öffnet sich das\n"
    "Fenster mit dem Angegebenen, und der Rest wird darin gewählt.\n"
    "\n"
    "Angaben:\n"
    "  FAELLE.txt | MUSTER.tur   Eine Falldatei oder eine Musterlösung (.tur)\n"
    "  MASCHINEN.tur… | ORDNER | ABGABEN.zip\n"
    "                            Maschinendateien, ein Ordner oder Moodles ZIP\n"
    "\n"
    "Optionen:\n"
    "  -h,--help                 Zeigt diese Hilfe und endet\n"
    "  -v,--version              Zeigt die Version und endet\n"
    "  --help-all                Zeigt dazu die Optionen von Qt\n";

constexpr const char* kVersion = "bandomat-pruefen " BANDOMAT_VERSION "\n";

// The answer to the first --help or --version before "--" (after it come file names), or
// nullptr when neither is asked for.
const char* earlyAnswer(int argc, char* argv[]) {
    for (int i = 1; i < argc; ++i) {
        const char* argument = argv[i];
        if (std::strcmp(argument, "--") == 0) {
            break;
        }
        for (const char* help : {"-h", "--help", "-?"}) {
            if (std::strcmp(argument, help) == 0) {
                return kHelp;
            }
        }
        for (const char* version : {"-v", "--version"}) {
            if (std::strcmp(argument, version) == 0) {
                return kVersion;
            }
        }
    }
    return nullptr;
}

// Writes the answer to standard output, every step checked: 0, or 3 with the German reason on
// standard error when it cannot be written (a full disk, a closed pipe), as bandomat-cli does.
int answer(const char* text) {
    const std::size_t length = std::strlen(text);
    errno = 0;
    bool written = std::fwrite(text, 1, length, stdout) == length && std::fflush(stdout) == 0;
    int code = errno;
    errno = 0;
    if (std::fclose(stdout) != 0 && written) {
        written = false;
        code = errno;
    }
    if (written) {
        return 0;
    }
    const std::string reason = bandomat::systemReason(code != 0 ? code : EIO, "Standardausgabe");
    std::fprintf(stderr, "bandomat-pruefen: Die Ausgabe lässt sich nicht schreiben: %s.\n",
                 reason.c_str());
    return 3;
}

} // namespace

int main(int argc, char* argv[]) {
    if (const char* text = earlyAnswer(argc, argv)) {
        return answer(text);
    }
    QApplication app(argc, argv);
    QGuiApplication::setDesktopFileName(QStringLiteral("de.bandomat.Pruefen"));
    QCoreApplication::setApplicationName(QStringLiteral("bandomat-pruefen"));
    QCoreApplication::setApplicationVersion(QStringLiteral(BANDOMAT_VERSION));
    bandomat::installGermanTranslations();

    QCommandLineParser parser;
    parser.setApplicationDescription(QString::fromUtf8(
        "Prüft die Maschinen einer Klasse mit einer Falldatei oder vergleicht sie "
        "mit einer Musterlösung."));
    // Only --help-all still reaches these; --help and --version are answered above.
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addPositionalArgument(QStringLiteral("FAELLE"),
                                 QString::fromUtf8("Eine Falldatei oder eine Musterlösung (.tur)"),
                                 QStringLiteral("[FAELLE.txt | MUSTER.tur]"));
    parser.addPositionalArgument(QStringLiteral("MASCHINEN"),
                                 QString::fromUtf8("Maschinendateien, ein Ordner oder Moodles ZIP"),
                                 QStringLiteral("[MASCHINEN.tur… | ORDNER | ABGABEN.zip]"));
    parser.process(app);

    frmPruefen window;
    window.show();
    QStringList given = parser.positionalArguments();
    QTimer::singleShot(0, &window, [&window, given] { window.openArguments(given); });
    const int status = QApplication::exec();
    // A check called off by the close ends within moments; a library call that would not
    // return does not keep the program.
    if (!bandomat::pruefen::waitForBackgroundRuns(std::chrono::milliseconds(500))) {
        std::fflush(nullptr);
        std::_Exit(status);
    }
    return status;
}
