// The program's command line: --scale, --help and a machine file.
#include "ui/window/command_line.h"

#include "files/tape_word.h"

#include "behaviour/menu_texts.h"
#include "ui/window/frm_turing.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFileInfo>
#include <QGuiApplication>

#include <cmath>
#include <cstdio>
#include <cstring>

namespace bandomat {

namespace {

// Decodes as UTF-8 because the messages hold umlauts and German quotation marks, which take more
// than one byte each.
QString de(const char* utf8) {
    return QString::fromUtf8(utf8);
}

const char* const kScaleOption = "--scale";

// Quotes the factor as it was typed, before a comma became a full stop; the limits come from the
// same constants the check uses.
QString scaleError(const QString& given) {
    return de("Ungültiger Vergrößerungsfaktor „%1“: erlaubt ist eine Zahl von %2 bis %3, "
              "etwa 1.5")
        .arg(given)
        .arg(kMinScale)
        .arg(kMaxScale);
}

// Both parseStartArguments and usageText fill their parser here, so the help text lists exactly
// the options that are accepted.
void addOptions(QCommandLineParser& parser) {
    parser.setApplicationDescription(de("Bandomat, ein Lernprogramm für Turingmaschinen"));
    parser.addHelpOption();
    parser.addOption(QCommandLineOption(QStringList{QStringLiteral("version")},
                                        de("Zeigt die Version und endet.")));
    // The value is read by scaleFromArguments, not through this parser, but the option must be
    // declared or parse() would reject it as unknown.
    parser.addOption(QCommandLineOption(
        QStringList{QStringLiteral("scale")},
        de("Zeigt das ganze Fenster um <faktor> vergrößert (%1 bis %2, etwa 1.5 für einen "
           "Beamer).")
            .arg(kMinScale)
            .arg(kMaxScale),
        de("faktor")));
    parser.addOption(QCommandLineOption(
        QStringList{QStringLiteral("tape")},
        de("Schreibt <wort> ab Feld 50 auf das Band, nachdem die Datei geöffnet ist, ein Zeichen "
           "je Feld, „_“ für ein leeres Feld."),
        de("wort")));
    parser.addPositionalArgument(de("datei"),
                                 de("Eine Maschinendatei (.tur), die gleich nach "
                                    "dem Start geöffnet wird."),
                                 de("[datei.tur]"));
}

} // namespace

// Walks argv with plain C string calls, since no application object exists yet. The loop runs on
// after a good factor, so a later one replaces it: "--scale 2 --scale=1,5" gives 1.5. The first
// bad factor ends the search, even if a good one follows.
ScaleRequest scaleFromArguments(int argc, const char* const* argv) {
    ScaleRequest request;
    const std::size_t optionLength = std::strlen(kScaleOption);
    for (int i = 1; i < argc; ++i) {
        const char* argument = argv[i];
        if (std::strcmp(argument, "--") == 0) {
            break; // file names follow
        }
        QString given;
        if (std::strcmp(argument, kScaleOption) == 0) {
            if (i + 1 >= argc) {
                // Drops a good factor from an earlier --scale, so an error never comes with a
                // scale.
                request.scale.reset();
                request.error = de("Nach --scale fehlt der Vergrößerungsfaktor, etwa 1.5");
                return request;
            }
            // Stepping i past the value keeps it from being looked at as an argument of its own.
            given = QString::fromLocal8Bit(argv[++i]);
        } else if (std::strncmp(argument, kScaleOption, optionLength) == 0 &&
                   argument[optionLength] == '=') {
            // The prefix has matched, so the character after it is at worst the terminating zero.
            // "--scaled" fails the test for '=' and is passed over; "--scale=" yields an empty
            // text, which the number check below rejects.
            given = QString::fromLocal8Bit(argument + optionLength + 1);
        } else {
            continue;
        }
        QString number = given.trimmed();
        number.replace(QLatin1Char(','), QLatin1Char('.'));
        bool ok = false;
        const double value = number.toDouble(&ok); // C locale: a full stop, no group marks
        if (!ok || !std::isfinite(value) || value < kMinScale || value > kMaxScale) {
            request.scale.reset();
            request.error = scaleError(given);
            return request;
        }
        request.scale = value;
    }
    return request;
}

void applyScale(double scale) {
    qputenv("QT_SCALE_FACTOR", QByteArray::number(scale, 'g', 6));
    // The window at 1.5 times its size, not rounded to 1 or 2.
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(
        Qt::HighDpiScaleFactorRoundingPolicy::PassThrough);
}

// Uses parse(), which reports failure by its return value instead of ending the program. Help wins
// over version, and both win over the file and tape checks, so "--help a.tur b.tur" is no error.
StartRequest parseStartArguments(const QStringList& arguments) {
    StartRequest request;
    QCommandLineParser parser;
    addOptions(parser);
    if (!parser.parse(arguments)) {
        request.error = parser.errorText();
        // A file whose name begins with "-" reads as options; say how to open it.
        for (const QString& argument : arguments.mid(1)) {
            if (argument == QStringLiteral("--")) {
                break;
            }
            if (argument.startsWith(QLatin1Char('-')) && QFileInfo(argument).isFile()) {
                request.error +=
                    de("\n„%1“ ist eine Datei; so wird sie geöffnet: bandomat -- %1").arg(argument);
                break;
            }
        }
        return request;
    }
    if (parser.isSet(QStringLiteral("help"))) {
        request.helpShown = true;
        return request;
    }
    if (parser.isSet(QStringLiteral("version"))) {
        request.versionShown = true;
        return request;
    }
    const QStringList files = parser.positionalArguments();
    if (files.size() > 1) {
        // The separator closes one quotation and opens the next, giving „a.tur“, „b.tur“.
        request.error = de("Es lässt sich nur eine Datei öffnen, angegeben sind %1: „%2“")
                            .arg(files.size())
                            .arg(files.join(de("“, „")));
        return request;
    }
    if (!files.isEmpty()) {
        request.file = files.first();
    }
    // A word that does not fit leaves tape empty and sets error, while file may already be filled
    // in; callers must look at error first.
    if (parser.isSet(QStringLiteral("tape"))) {
        const QString word = parser.value(QStringLiteral("tape"));
        request.tape = tapeWordCells(word.toStdString());
        if (!request.tape) {
            request.error = de("Das Wort nach --tape passt nicht auf das Band (höchstens %1 "
                               "Zeichen ab Feld 50): „%2“")
                                .arg(kMaxWordCells)
                                .arg(word);
        }
    }
    return request;
}

bool openFromCommandLine(frmTuring& window, const QString& file) {
    const QString path = QFileInfo(file).absoluteFilePath();
    // The comparison is case-sensitive, so "X.TUR" gets the note as well. The note only explains:
    // control goes on to openMachineFile, whose result is returned either way.
    if (!path.endsWith(QString::fromUtf8(menu::kMachineFileExtension), Qt::CaseSensitive)) {
        const QString note =
            de("bandomat: „%1“ endet nicht auf .tur und wird nicht geöffnet\n").arg(file);
        std::fputs(note.toLocal8Bit().constData(), stderr);
    }
    return window.openMachineFile(path);
}

QString usageLine() {
    return de("Aufruf: bandomat [--scale <faktor>] [datei.tur]  (mehr mit „bandomat --help“)");
}

// Builds a parser of its own that never parses anything, so the text does not depend on the
// arguments given.
QString usageText() {
    QCommandLineParser parser;
    addOptions(parser);
    return parser.helpText();
}

} // namespace bandomat
