// Loading files that are not good machine files, each through the menu item "öffnen" with the
// file dialog answered: cut short after various lines, counts out of range, binary bytes, a
// line of 10 MB, a folder, a pipe, a device, a missing and an unreadable file. Each failure shows
// "Ungültiger Dateiname!" (title "Fehler", critical icon) with its cause as the second line
// (the line and what is wrong, or the system's reason), and leaves the whole window as it was:
// every text, the tape's colours, the counts, Kopf, Zustand, the view, the title. Files that only
// look odd (CR or LF alone as line ends, no line end after the last line, non-ASCII and control
// characters, a tape cell of 10 MB, a count of 6 states) load, and show the right characters.
#include "edit_fixture.h"

#include "tests/support/file_fixtures.h"
#include "ui/controls/control_look.h"
#include "ui/controls/picture_box.h"
#include "ui/views/protocol_pane.h"
#include "ui/window/machine_file_io.h"

#include <QAction>
#include <QColor>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTextEdit>

#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace bandomat::testing {
namespace {

const QString kTitlePrefix = QStringLiteral("Bandomat   ");

std::string fileOf(const std::vector<std::string>& lines, const std::string& lineEnd = "\r\n") {
    return joinLines(lines, lineEnd);
}

std::string firstLines(int count) {
    std::vector<std::string> lines = workedExampleLines();
    lines.resize(static_cast<std::size_t>(count));
    return fileOf(lines);
}

// The worked example with its lines `first` and `first + 1` (1-based) set to `text`: a count
// display and its count.
std::string withCount(int first, const std::string& text) {
    std::vector<std::string> lines = workedExampleLines();
    lines.at(static_cast<std::size_t>(first - 1)) = text;
    lines.at(static_cast<std::size_t>(first)) = text;
    return fileOf(lines);
}

std::string withLine(int line, const std::string& text) {
    std::vector<std::string> lines = workedExampleLines();
    lines.at(static_cast<std::size_t>(line - 1)) = text;
    return fileOf(lines);
}

std::string binaryBytes(int from) {
    std::string bytes;
    for (int round = 0; round < 16; ++round) {
        for (int b = from; b < 256; ++b) {
            bytes += static_cast<char>(b);
        }
    }
    return bytes;
}

constexpr std::size_t kTenMegabytes = 10u * 1024u * 1024u;

// Control characters a machine file can hold in a field: all below 32 but CR and LF, DEL, and
// 0x81, which Windows-1252 leaves unassigned.
std::string controlBytes() {
    std::string bytes;
    for (int b = 1; b < 32; ++b) {
        if (b != '\r' && b != '\n') {
            bytes += static_cast<char>(b);
        }
    }
    bytes += '\x7f';
    bytes += '\x81';
    return bytes;
}

QString controlText() {
    QString text;
    for (const char b : controlBytes()) {
        text += QChar(static_cast<unsigned char>(b));
    }
    return text;
}

// What the window shows, as far as a load may change it.
struct Snapshot {
    std::vector<std::pair<QString, QString>> texts; // every text box, by object name
    QString picker;                                 // Text5
    QString protocol;
    std::vector<QRgb> tapeColours;
    int symbols = 0;
    int states = 0;
    int currentStateSpinner = 0;
    int head = 0;
    int state = 0;
    int view = 0;
    bool stopShown = false;
    QString title;

    friend bool operator==(const Snapshot&, const Snapshot&) = default;
};

Snapshot snapshotOf(const frmTuring& w) {
    Snapshot s;
    for (const QLineEdit* box : w.findChildren<QLineEdit*>()) {
        s.texts.emplace_back(box->objectName(), box->text());
    }
    s.picker = w.Text5->toPlainText();
    s.protocol = w.Text1->toPlainText();
    for (const QLineEdit* cell : w.txtBand) {
        s.tapeColours.push_back(backColor(cell).rgb());
        s.tapeColours.push_back(foreColor(cell).rgb());
    }
    s.symbols = w.vscAlphaAnz->value();
    s.states = w.vscAnzZu->value();
    s.currentStateSpinner = w.vscStartZu->value();
    s.head = w.Kopf;
    s.state = w.Zustand;
    s.view = w.hscBand->value();
    s.stopShown = w.picStop->isVisible();
    s.title = w.windowTitle();
    return s;
}

// The first text that differs, for a readable failure.
std::string firstDifference(const Snapshot& a, const Snapshot& b) {
    for (std::size_t i = 0; i < a.texts.size() && i < b.texts.size(); ++i) {
        if (a.texts[i] != b.texts[i]) {
            return a.texts[i].first.toStdString() + ": \"" + a.texts[i].second.toStdString() +
                   "\" became \"" + b.texts[i].second.toStdString() + "\"";
        }
    }
    return "(a count, the head, the state, the view, a colour or the title)";
}

enum class Outcome { Fails, Loads };

struct BadFileCase {
    const char* name;
    Outcome outcome;
    // Makes the file at `path` (or leaves it missing); false when the case cannot run here.
    std::function<bool(const QString& path)> make;
    // For files that load: checks beyond the machine being in the window.
    std::function<void(const frmTuring&)> check = nullptr;
    // For files that fail: the box's second line, the cause; %1 stands for the file's path.
    const char* reason = nullptr;
};

bool writeTo(const QString& path, const std::string& bytes) {
    writeBytes(QFile::encodeName(path).toStdString(), bytes);
    return true;
}

std::function<bool(const QString&)> bytes(std::string content) {
    return [content = std::move(content)](const QString& path) { return writeTo(path, content); };
}

// The worked example, as it shows in the window after a load over the other machine.
void expectWorkedExample(const frmTuring& w) {
    MachineFile expected = workedExample();
    EXPECT_EQ(machineFileFromWindow(w), expected);
}

const BadFileCase kCases[] = {
    {"CutAfterLine1", Outcome::Fails, bytes(firstLines(1)), nullptr,
     "Die Datei endet nach Zeile 1, erwartet werden 801"},
    {"CutAfterLine2", Outcome::Fails, bytes(firstLines(2)), nullptr,
     "Die Datei endet nach Zeile 2, erwartet werden 801"},
    {"CutAfterLine4", Outcome::Fails, bytes(firstLines(4)), nullptr,
     "Die Datei endet nach Zeile 4, erwartet werden 801"},
    {"CutAfterLine16", Outcome::Fails, bytes(firstLines(16)), nullptr,
     "Die Datei endet nach Zeile 16, erwartet werden 801"},
    {"CutAfterLine17", Outcome::Fails, bytes(firstLines(17)), nullptr,
     "Die Datei endet nach Zeile 17, erwartet werden 801"},
    {"CutAfterLine400", Outcome::Fails, bytes(firstLines(400)), nullptr,
     "Die Datei endet nach Zeile 400, erwartet werden 801"},
    {"CutAfterLine500", Outcome::Fails, bytes(firstLines(500)), nullptr,
     "Die Datei endet nach Zeile 500, erwartet werden 801"},
    {"CutAfterLine800", Outcome::Fails, bytes(firstLines(800)), nullptr,
     "Die Datei endet nach Zeile 800, erwartet werden 801"},
    {"Empty", Outcome::Fails, bytes(""), nullptr, "Die Datei ist leer, erwartet werden 801 Zeilen"},
    {"SymbolCount0", Outcome::Fails, bytes(withCount(1, " 0")), nullptr,
     "Zeile 2: 0 Zeichen, erlaubt sind 1 bis 5"},
    {"SymbolCount6", Outcome::Fails, bytes(withCount(1, " 6")), nullptr,
     "Zeile 2: 6 Zeichen, erlaubt sind 1 bis 5"},
    {"SymbolCount9", Outcome::Fails, bytes(withCount(1, " 9")), nullptr,
     "Zeile 2: 9 Zeichen, erlaubt sind 1 bis 5"},
    {"SymbolCount70000", Outcome::Fails, bytes(withCount(1, " 70000")), nullptr,
     "Zeile 2: „70000“ Zeichen, erlaubt sind 1 bis 5"},
    {"StateCount0", Outcome::Fails, bytes(withCount(3, " 0")), nullptr,
     "Zeile 4: 0 Zustände, erlaubt sind 1 bis 8"},
    {"StateCount9", Outcome::Fails, bytes(withCount(3, " 9")), nullptr,
     "Zeile 4: 9 Zustände, erlaubt sind 1 bis 8"},
    {"StateCount70000", Outcome::Fails, bytes(withCount(3, " 70000")), nullptr,
     "Zeile 4: „70000“ Zustände, erlaubt sind 1 bis 8"},
    {"BinaryBytes", Outcome::Fails, bytes(binaryBytes(0)), nullptr,
     "Zeile 1: Die Datei enthält ein Nullbyte, sie ist keine Textdatei"},
    {"BinaryBytesWithoutNul", Outcome::Fails, bytes(binaryBytes(1)), nullptr,
     "Zeile 2: 0 Zeichen, erlaubt sind 1 bis 5"},
    {"NulInATapeCell", Outcome::Fails, bytes(withLine(401 + 60, std::string("1\0", 2))), nullptr,
     "Zeile 461: Die Datei enthält ein Nullbyte, sie ist keine Textdatei"},
    {"OneLineOf10MB", Outcome::Fails, bytes(std::string(kTenMegabytes, '1')), nullptr,
     "Die Datei endet nach Zeile 1, erwartet werden 801"},
    {"AFolder", Outcome::Fails, [](const QString& path) { return QDir().mkpath(path); }, nullptr,
     "%1 ist ein Ordner"},
    {"Missing", Outcome::Fails, [](const QString&) { return true; }, nullptr,
     "Die Datei %1 gibt es nicht"},
    // Reading must not wait for a writer or read for ever.
    {"APipe", Outcome::Fails,
     [](const QString& path) { return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0; },
     nullptr, "%1 ist keine gewöhnliche Datei"},
    {"ALinkToDevZero", Outcome::Fails,
     [](const QString& path) { return QFile::link(QStringLiteral("/dev/zero"), path); }, nullptr,
     "%1 ist keine gewöhnliche Datei"},
    {"Unreadable", Outcome::Fails,
     [](const QString& path) {
         if (::geteuid() == 0) {
             return false; // root reads every file
         }
         writeTo(path, fileOf(workedExampleLines()));
         return QFile::setPermissions(path, QFileDevice::Permissions());
     },
     nullptr, "Keine Leserechte für %1"},
    {"CrOnlyLineEnds", Outcome::Loads, bytes(fileOf(workedExampleLines(), "\r")),
     expectWorkedExample},
    {"LfOnlyLineEnds", Outcome::Loads, bytes(fileOf(workedExampleLines(), "\n")),
     expectWorkedExample},
    {"NoLineEndAfterTheLastLine", Outcome::Loads,
     bytes(fileOf(workedExampleLines()).substr(0, fileOf(workedExampleLines()).size() - 2)),
     expectWorkedExample},
    {"NonAsciiTexts", Outcome::Loads,
     [](const QString& path) {
         std::vector<std::string> lines = workedExampleLines();
         lines[401 + 60 - 1] = "\xe4"; // ä
         lines[401 + 61 - 1] = "\x80"; // €
         lines[401 + 62 - 1] = "Stra\xdf"
                               "e";           // Straße
         lines[401 + 0 - 1] = "\xb5\xe9\xd6"; // µéÖ
         lines[17 + 4 * 1 + 2 - 1] = "\xfc";  // row 1's print symbol: ü
         lines[17 + 4 * 1 + 3 - 1] = "\xbd";  // row 1's next state: ½
         return writeTo(path, fileOf(lines));
     },
     [](const frmTuring& w) {
         EXPECT_EQ(w.txtBand[60]->text(), QString::fromUtf8("ä"));
         EXPECT_EQ(w.txtBand[61]->text(), QString::fromUtf8("€"));
         EXPECT_EQ(w.txtBand[62]->text(), QString::fromUtf8("Straße"));
         EXPECT_EQ(w.txtBand[0]->text(), QString::fromUtf8("µéÖ"));
         EXPECT_EQ(w.txtSchreibe[1]->text(), QString::fromUtf8("ü"));
         EXPECT_EQ(w.txtWechsel[1]->text(), QString::fromUtf8("½"));
         EXPECT_EQ(w.txtBand[50]->text(), QStringLiteral("1"));
     }},
    {"ControlCharactersInATapeCell", Outcome::Loads, bytes(withLine(401 + 60, controlBytes())),
     [](const frmTuring& w) { EXPECT_EQ(w.txtBand[60]->text(), controlText()); }},
    // A text box holds at most 32767 characters: a longer text is refused rather than loaded cut
    // short (and saved so later); one that just fits loads whole.
    {"ATapeCellOf10MB", Outcome::Fails, bytes(withLine(401 + 60, std::string(kTenMegabytes, 'a'))),
     nullptr,
     "Zeile 461: Der Text ist länger als 32767 Zeichen, so viel fasst kein Feld des Fensters"},
    {"ARuleCellOneCharacterTooLong", Outcome::Fails,
     bytes(withLine(17 + 4 * 1 + 2, std::string(32768, 'a'))), nullptr,
     "Zeile 23: Der Text ist länger als 32767 Zeichen, so viel fasst kein Feld des Fensters"},
    {"ATapeCellThatJustFits", Outcome::Loads, bytes(withLine(401 + 60, std::string(32767, 'a'))),
     [](const frmTuring& w) {
         EXPECT_TRUE(w.txtBand[60]->text() == QString(32767, QLatin1Char('a')));
         EXPECT_EQ(w.txtBand[61]->text(), QString());
         EXPECT_EQ(w.txtBand[52]->text(), QStringLiteral("1"));
     }},
    {"StateCount6", Outcome::Loads, bytes(withCount(3, " 6")),
     [](const frmTuring& w) {
         EXPECT_EQ(w.vscAnzZu->value(), 6);
         EXPECT_EQ(w.txtAnzZu->text(), QStringLiteral(" 6"));
         EXPECT_TRUE(w.picZustand[5]->isVisibleTo(&w));
         EXPECT_FALSE(w.picZustand[6]->isVisibleTo(&w));
     }},
    {"AQuoteNeverClosed", Outcome::Fails, bytes(withLine(30, "\"abc")), nullptr,
     "Zeile 30: Ein Anführungszeichen wird geöffnet und nicht wieder geschlossen"},
    // A quoted text over two lines: 801 lines, but one value fewer.
    {"TwoLinesQuotedAsOneValue", Outcome::Fails,
     [](const QString& path) {
         std::vector<std::string> lines = workedExampleLines();
         lines[30 - 1] = "\"a";
         lines[31 - 1] = "b\"";
         return writeTo(path, fileOf(lines));
     },
     nullptr, "Die Datei endet nach Zeile 801 mit 800 Werten, erwartet werden 801"},
    {"LargerThan32MB", Outcome::Fails,
     [](const QString& path) {
         QFile file(path);
         return file.open(QIODevice::WriteOnly) && file.resize(33 * 1024 * 1024);
     },
     nullptr, "Die Datei ist zu groß für eine Maschinendatei (mehr als 32 MB)"},
};

class BadFile : public WindowTest, public ::testing::WithParamInterface<int> {
protected:
    // The fixture's other machine, and besides: more tape cells and a rule in state 1, the
    // view away from cell 50's home, state 2 and a title naming a file, so that whatever a load
    // touches shows.
    void buildChangedWindow() {
        buildOtherMachine();
        frmTuring& w = *window;
        w.txtGehe[0]->setText(QStringLiteral("R"));
        for (int k : {0, 120, 400}) {
            w.txtBand[k]->setText(QStringLiteral("2"));
        }
        w.hscBand->setValue(300);
        w.vscStartZu->setValue(2);
        dialogs.saveAnswers.push_back(folder.filePath(QStringLiteral("vorher.tur")));
        w.cmdspeichern->trigger();
        ASSERT_TRUE(dialogs.boxes.empty());
        ASSERT_EQ(w.Kopf, 53);
        ASSERT_EQ(w.Zustand, 2);
    }

    QTemporaryDir folder;
};

TEST_P(BadFile, FailsWithTheBoxAndChangesNothingOrLoads) {
    const BadFileCase& c = kCases[GetParam()];
    ASSERT_TRUE(folder.isValid());
    buildChangedWindow();
    const QString path = folder.filePath(QStringLiteral("datei.tur"));
    if (!c.make(path)) {
        GTEST_SKIP() << "cannot be made here (root reads every file)";
    }
    const Snapshot before = snapshotOf(*window);

    dialogs.openAnswers.push_back(path);
    window->cmdladen->trigger();

    frmTuring& w = *window;
    if (c.outcome == Outcome::Fails) {
        ASSERT_EQ(dialogs.boxes.size(), 1u);
        EXPECT_EQ(dialogs.boxes[0].text, QStringLiteral("Ungültiger Dateiname!"));
        EXPECT_EQ(dialogs.boxes[0].title, QStringLiteral("Fehler"));
        EXPECT_EQ(dialogs.boxes[0].icon, Dialogs::Icon::Critical);
        EXPECT_EQ(dialogs.boxes[0].informative,
                  QString::fromUtf8(c.reason).replace(
                      QStringLiteral("%1"), QStringLiteral("„") + path + QStringLiteral("“")));
        const Snapshot after = snapshotOf(w);
        EXPECT_TRUE(after == before) << firstDifference(before, after);
        EXPECT_EQ(w.windowTitle(), kTitlePrefix + folder.filePath(QStringLiteral("vorher.tur")));
    } else {
        EXPECT_TRUE(dialogs.boxes.empty());
        EXPECT_EQ(w.Kopf, 50);
        EXPECT_EQ(w.Zustand, 1);
        EXPECT_EQ(w.vscStartZu->value(), 1);
        EXPECT_EQ(w.hscBand->value(), 256);
        EXPECT_EQ(w.windowTitle(), kTitlePrefix + path);
        c.check(w);
    }
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

INSTANTIATE_TEST_SUITE_P(Files, BadFile, ::testing::Range(0, static_cast<int>(std::size(kCases))),
                         [](const ::testing::TestParamInfo<int>& p) {
                             return std::string(kCases[p.param].name);
                         });

} // namespace
} // namespace bandomat::testing
