// window_script: the Qt window's side of the scripts that the browser page plays as well.
//
//   window_script generate SEED [LENGTH]         a random script on standard output
//   window_script play SCRIPT [RESULT]           plays it in frmTuring (offscreen); the result
//                                                 into RESULT or onto standard output
//   window_script compare EXPECTED ACTUAL [SKIPS] the first step where they differ and what
//                                                 differs there; exit code 1 when they differ
//   window_script machines SEED COUNT            random machine files (those the scripts open)
//                                                 as a JSON list of {"file", "bytes" (base64)}
//
// SKIPS is a JSON list of {"control", "field", "reason"} left out of the comparison.
#include "files/tur_writer.h"
#include "random_machines.h"
#include "ui/common/app_setup.h"
#include "ui/window/frm_turing.h"
#include "window_player.h"
#include "window_script.h"
#include "window_state.h"

#include <QApplication>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>

using namespace bandomat::testing;

namespace {

// An unreadable file and an empty one both come back as an empty array, so *ok is what tells them
// apart. The callers look at it first to choose between "cannot be read" and the parser's own
// message.
QByteArray readAll(const char* path, bool* ok) {
    QFile file(QString::fromLocal8Bit(path));
    *ok = file.open(QIODevice::ReadOnly);
    return *ok ? file.readAll() : QByteArray();
}

bool writeOut(const char* path, const QByteArray& bytes) {
    // A null path stands for standard output: generate and machines pass it each time, play only
    // when no RESULT was given.
    if (path == nullptr) {
        std::fwrite(bytes.data(), 1, static_cast<std::size_t>(bytes.size()), stdout);
        // The flush pushes the buffered bytes out now, so that an error in that write still
        // reaches the exit code.
        return std::fflush(stdout) == 0;
    }
    QFile file(QString::fromLocal8Bit(path));
    // Truncate drops the rest of a longer, older result under the same name. The byte count is
    // compared as well, so a short write counts as a failure.
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
           file.write(bytes) == bytes.size();
}

int usage() {
    std::cerr << "usage: window_script generate SEED [LENGTH]\n"
                 "       window_script play SCRIPT [RESULT]\n"
                 "       window_script compare EXPECTED ACTUAL [SKIPS]\n"
                 "       window_script machines SEED COUNT\n";
    // The same code as for input that cannot be read. It stays apart from 1, which compare returns
    // for results that differ and the other commands for output that could not be written.
    return 2;
}

int generate(int argc, char** argv) {
    // Text that does not begin with a number gives seed 0.
    const std::uint64_t seed = std::strtoull(argv[2], nullptr, 10);
    const int length = argc > 3 ? std::atoi(argv[3]) : 30;
    // This window is not played. It is built only to list its controls, from which randomScript
    // makes its choice, and it needs the QApplication that main has made before.
    frmTuring window;
    return writeOut(nullptr, scriptToJson(randomScript(seed, length, windowControls(window)))) ? 0
                                                                                               : 1;
}

int machines(char** argv) {
    const std::uint64_t seed = std::strtoull(argv[2], nullptr, 10);
    const int count = std::atoi(argv[3]);
    QJsonArray files;
    int i = 0;
    // The files are numbered from 0 in the order of the machines, so the first is zufall_0.tur and
    // the third zufall_2.tur.
    for (const bandomat::MachineFile& m : randomMachines(count, seed)) {
        // A JSON string holds Unicode text and not raw bytes, so the file's bytes go in as Base64.
        // That is plain ASCII, which fromLatin1 takes over unchanged.
        const std::string bytes = bandomat::formatMachineFile(m);
        files.append(QJsonObject{
            {"file", QStringLiteral("zufall_%1.tur").arg(i++)},
            {"bytes", QString::fromLatin1(QByteArray::fromStdString(bytes).toBase64())}});
    }
    return writeOut(nullptr, QJsonDocument(files).toJson(QJsonDocument::Indented)) ? 0 : 1;
}

int play(int argc, char** argv) {
    bool ok = false;
    const QByteArray json = readAll(argv[2], &ok);
    QString error;
    // The parser runs only on a file that was read. Otherwise error stays empty, and the message
    // below is chosen by ok instead.
    const std::optional<Script> script = ok ? scriptFromJson(json, &error) : std::nullopt;
    if (!script) {
        std::cerr << argv[2] << ": " << (ok ? error.toStdString() : "cannot be read") << "\n";
        return 2;
    }
    // The folder lives until play returns and is then deleted with its content. The result holds
    // the bytes of saved files itself, so it can be written out without them.
    QTemporaryDir folder;
    const ScriptResult result = playScript(*script, folder.path());
    return writeOut(argc > 3 ? argv[3] : nullptr, resultToJson(result)) ? 0 : 1;
}

int compare(int argc, char** argv) {
    ScriptResult results[2];
    // argv[2] is the expected result and argv[3] the actual one. The order matters, as the
    // messages of compareResults call the first side Qt.
    for (int i = 0; i < 2; ++i) {
        bool ok = false;
        const QByteArray json = readAll(argv[2 + i], &ok);
        QString error;
        std::optional<ScriptResult> r = ok ? resultFromJson(json, &error) : std::nullopt;
        if (!r) {
            std::cerr << argv[2 + i] << ": " << (ok ? error.toStdString() : "cannot be read")
                      << "\n";
            return 2;
        }
        results[i] = std::move(*r);
    }
    std::vector<Skip> skips;
    if (argc > 4) {
        bool ok = false;
        const QJsonDocument doc = QJsonDocument::fromJson(readAll(argv[4], &ok));
        for (const QJsonValue& v : doc.array()) {
            // A key that is missing reads as an empty string. Only control and field decide what
            // is left out; the reason is there for the reader of the list.
            skips.push_back({v["control"].toString().toStdString(),
                             v["field"].toString().toStdString(),
                             v["reason"].toString().toStdString()});
        }
    }
    const Comparison c = compareResults(results[0], results[1], skips);
    // A negative firstStep means that no step differs.
    if (c.firstStep < 0) {
        std::cout << "equal in all " << results[0].steps.size() << " steps\n";
        return 0;
    }
    // The action's text comes from the expected side, which may be the shorter one. With 5
    // expected and 6 actual steps, equal as far as both go, firstStep is 5, beyond the expected
    // list, and the brackets stay empty.
    const auto& steps = results[0].steps;
    std::cout << "step " << c.firstStep << " ("
              << (c.firstStep < static_cast<int>(steps.size()) ? steps[c.firstStep].action : "")
              << ") differs:\n";
    for (const std::string& line : c.details) {
        std::cout << "  " << line << "\n";
    }
    std::cout << c.differingSteps.size() << " of " << steps.size() << " steps differ";
    if (!c.controls.empty()) {
        std::cout << "; controls that differ somewhere:";
        for (const std::string& name : c.controls) {
            std::cout << " " << name;
        }
    }
    std::cout << "\n";
    return 1;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        return usage();
    }
    const std::string command = argv[1];
    // compare and machines work on files and numbers alone, so they are handled before any
    // QApplication exists.
    if (command == "compare") {
        return argc < 4 ? usage() : compare(argc, argv);
    }
    if (command == "machines") {
        return argc < 4 ? usage() : machines(argv);
    }
    if (command != "generate" && command != "play") {
        return usage();
    }
    // Always offscreen: the window is played, not shown.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Qt chooses its platform plugin while this object is built, so the variable has to be set
    // before it, and the object has to exist before generate or play builds a window.
    QApplication app(argc, argv);
    bandomat::registerFontSubstitutes();
    return command == "generate" ? generate(argc, argv) : play(argc, argv);
}
