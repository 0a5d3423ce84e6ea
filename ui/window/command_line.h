// The program's command line: `bandomat [--scale FAKTOR] [--tape WORT] [DATEI.tur]`. The scale
// factor must be known before the QApplication is built (Qt reads QT_SCALE_FACTOR then), so it is
// taken from argv by hand first; the rest is read with QCommandLineParser once the application and
// its German translations exist. Messages are German and go to stderr; a wrong command line
// ends the program with status 2 before the window is built.
#pragma once

#include <QString>
#include <QStringList>

#include <optional>
#include <string>
#include <vector>

class frmTuring;

namespace bandomat {

// The range of --scale: 1 (the window's own size) to 4 (a 994-pixel-wide window becomes about
// 4000 pixels, wider than any projector).
inline constexpr double kMinScale = 1.0;
inline constexpr double kMaxScale = 4.0;

// The exit status of a command line the program does not take.
inline constexpr int kUsageExitStatus = 2;

struct ScaleRequest {
    std::optional<double> scale; // set when --scale was given with a good factor
    QString error;               // a German message when the factor is no good, else empty
};

// Finds "--scale FAKTOR" or "--scale=FAKTOR" in argv (the last one counts). The factor is a
// decimal number with a full stop or a comma ("1.5", "1,5") from kMinScale to kMaxScale.
ScaleRequest scaleFromArguments(int argc, const char* const* argv);

// Puts the factor where Qt looks for it: QT_SCALE_FACTOR, with fractional factors taken as
// they are. Call before the QApplication is built.
void applyScale(double scale);

struct StartRequest {
    std::optional<QString> file; // the machine file to open after start-up
    // --tape WORT: the word's cells, written from cell 50 once the file is open
    std::optional<std::vector<std::string>> tape;
    bool helpShown = false;    // --help: the usage was printed, the program ends with 0
    bool versionShown = false; // --version: the program prints its version and ends with 0
    QString error;             // a German message for a command line not taken, else empty
};

// Reads the arguments (arguments[0] is the program). Needs the QCoreApplication.
StartRequest parseStartArguments(const QStringList& arguments);

// Opens the machine file named on the command line as "öffnen" does with that path (the
// reader, the failure box and the title alike). The path is made absolute first, as the open
// dialog gives it. A name that does not end in ".tur" is not opened, as by "öffnen", and a
// German line on stderr says so. True when the machine was loaded.
bool openFromCommandLine(frmTuring& window, const QString& file);

// The usage text printed with --help, and the one line printed after an error.
QString usageText();
QString usageLine();

} // namespace bandomat
