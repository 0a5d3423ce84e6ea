// The subcommand "diagram" as bandomat-cli parses it: the format from --format or the output
// file's extension, and the exit status with its message for each way it can end.
#include "cli/diagram_command.h"

#include "tests/support/file_fixtures.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

namespace bandomat {
namespace {

// The title test expects this base name in the diagram, so another example file means changing
// that expectation too.
const std::string kExample = std::string(BANDOMAT_EXAMPLES_DIR) + "/binaer_plus_eins.tur";

struct Outcome {
    // The tests expect 0, 2 or 3 from a command that ran, so a remaining -1 shows that the
    // subcommand never set a status.
    int status = -1;
    std::string errors; // standard error
};

// Parses `args` after the program name, as bandomat-cli's main does, and runs the subcommand.
Outcome runCli(std::vector<std::string> args) {
    CLI::App app("bandomat-cli");
    Outcome out;
    // The command is handed out.status before parsing and sets it while app.parse runs; no
    // separate call starts it. So `out` has to exist before the command is registered.
    addDiagramCommand(app, out.status);
    args.insert(args.begin(), "bandomat-cli");
    // These pointers borrow the strings in `args`. The program name is therefore inserted first,
    // and `args` must not change until parsing is done.
    std::vector<const char*> argv;
    for (const auto& a : args) {
        argv.push_back(a.c_str());
    }
    ::testing::internal::CaptureStderr();
    try {
        app.parse(static_cast<int>(argv.size()), argv.data());
    } catch (const CLI::ParseError& e) {
        // ADD_FAILURE records the failure without leaving the function, so the capture of standard
        // error is still ended below and the next test can start its own.
        ADD_FAILURE() << "CLI11 refused the arguments: " << e.what();
    }
    out.errors = ::testing::internal::GetCapturedStderr();
    return out;
}

TEST(DiagramCommand, WritesTheFormatOfTheExtensionOrOfFormat) {
    const testing::TempFolder folder;
    // "d.PDF" shows that the case of the extension does not matter. The last two rows set --format
    // against an unknown and a known extension.
    const struct {
        const char* output;
        const char* format; // "" for none
        const char* begins;
    } cases[] = {
        {"d.svg", "", "<?xml"},
        {"d.PDF", "", "%PDF-"},
        {"d.png", "", "\x89PNG"},
        {"d.dot", "", "digraph"},
        {"blatt.tex", "", "% Zustandsdiagramm"},
        {"d.txt", "dot", "digraph"},
        {"d.svg", "tikz", "% Zustandsdiagramm"}, // --format wins over the extension
    };
    for (const auto& c : cases) {
        const std::string output = folder.file(c.output);
        std::vector<std::string> args = {"diagram", kExample, "-o", output};
        // An empty format leaves the option out altogether, so the extension alone has to decide.
        if (*c.format != '\0') {
            args.insert(args.end(), {"--format", c.format});
        }
        const Outcome out = runCli(args);
        EXPECT_EQ(out.status, 0) << c.output << " " << c.format << ": " << out.errors;
        EXPECT_EQ(out.errors, "") << c.output;
        const std::string written = testing::readBytes(output);
        // Only the opening bytes count: for "%PDF-" the first five. A shorter or empty file gives
        // a shorter string and fails the comparison instead of throwing.
        EXPECT_EQ(written.substr(0, std::string(c.begins).size()), c.begins)
            << c.output << " " << c.format;
        // "d.svg" occurs twice, so without this the last case would find the file of the first one
        // still in place.
        std::filesystem::remove(output);
    }
}

TEST(DiagramCommand, TheMachineFilesNameIsTheTitle) {
    const testing::TempFolder folder;
    const std::string output = folder.file("d.dot");
    const Outcome out = runCli({"diagram", kExample, "-o", output});
    EXPECT_EQ(out.status, 0) << out.errors;
    const std::string dot = testing::readBytes(output);
    // The title is the file name with its extension but without the folder; labelloc=t makes
    // Graphviz put it at the top.
    EXPECT_NE(dot.find("label=\"binaer_plus_eins.tur\""), std::string::npos) << dot;
    EXPECT_NE(dot.find("labelloc=t"), std::string::npos) << dot;
}

TEST(DiagramCommand, UsageErrorsAndUnreadableFilesEndWithStatusTwo) {
    const testing::TempFolder folder;
    testing::writeBytes(folder.file("kaputt.tur"), "3\n3\n");
    const struct {
        std::vector<std::string> args;
        std::string message;
    } cases[] = {
        {{"diagram", kExample, "-o", folder.file("d.jpg")},
         "Das Format von \"" + folder.file("d.jpg") + "\" ist unbekannt."},
        {{"diagram", kExample, "-o", folder.file("ohne_endung")}, "ist unbekannt."},
        {{"diagram", kExample, "-o", folder.file("d.svg"), "--format", "gif"},
         "Unbekanntes Format \"gif\""},
        {{"diagram", folder.file("fehlt.tur"), "-o", folder.file("d.svg")},
         "Die Datei lässt sich nicht lesen: Die Datei „" + folder.file("fehlt.tur") +
             "“ gibt es nicht\n"},
        {{"diagram", folder.path(), "-o", folder.file("d.svg")},
         "Die Datei lässt sich nicht lesen: „" + folder.path() + "“ ist ein Ordner\n"},
        {{"diagram", folder.file("kaputt.tur"), "-o", folder.file("d.svg")},
         "Die Datei lässt sich nicht lesen: Die Datei endet nach Zeile 2, erwartet werden 801\n"},
    };
    for (const auto& c : cases) {
        const Outcome out = runCli(c.args);
        EXPECT_EQ(out.status, 2) << c.message;
        // rfind with position 0 can match only at the very start, so this checks that the message
        // begins with the command's name.
        EXPECT_EQ(out.errors.rfind("bandomat-cli diagram: ", 0), 0u) << out.errors;
        EXPECT_NE(out.errors.find(c.message), std::string::npos) << out.errors;
    }
    // Nothing was written for any of them.
    EXPECT_EQ(folder.entries(), std::vector<std::string>{"kaputt.tur"});
}

TEST(DiagramCommand, AnOutputThatCannotBeWrittenEndsWithStatusThree) {
    const testing::TempFolder folder;
    // The subfolder "fehlt" is never created. The machine itself is readable, so status 3 comes
    // from writing, as opposed to the 2 for usage and reading errors.
    const std::string output = folder.file("fehlt/d.svg");
    const Outcome out = runCli({"diagram", kExample, "-o", output});
    EXPECT_EQ(out.status, 3);
    EXPECT_NE(out.errors.find("Das Diagramm lässt sich nicht schreiben: Den Ordner „" +
                              folder.file("fehlt") + "“ gibt es nicht."),
              std::string::npos)
        << out.errors;
    // The command neither creates the lacking subfolder nor leaves a partial file behind.
    EXPECT_TRUE(folder.entries().empty());
}

// A diagram onto a file that may not be written leaves it as it was, with nothing beside it.
TEST(DiagramCommand, AWriteProtectedFileStaysAsItWas) {
    const testing::TempFolder folder;
    const std::string output = folder.file("d.svg");
    testing::writeBytes(output, "das alte Diagramm");
    // 0444 takes the write permission from everyone, the owner included. If chmod fails, the rest
    // would test an ordinary writable file, so the test stops here.
    ASSERT_EQ(::chmod(output.c_str(), 0444), 0);
    const Outcome out = runCli({"diagram", kExample, "-o", output});
    EXPECT_EQ(out.status, 3);
    EXPECT_NE(out.errors.find("Keine Schreibrechte für „" + output + "“"), std::string::npos)
        << out.errors;
    EXPECT_EQ(testing::readBytes(output), "das alte Diagramm");
    EXPECT_EQ(folder.entries(), std::vector<std::string>{"d.svg"});
}

TEST(DiagramCommand, MachineAndOutputAreRequired) {
    // runCli would catch the parse error and report it as a failure, so the parser is set up by
    // hand here to let the exception through.
    CLI::App app("bandomat-cli");
    int status = -1;
    addDiagramCommand(app, status);
    // The machine is given and -o is left out. "x.tur" need not exist, because parsing is refused
    // before the command runs, as the untouched -1 confirms.
    const char* const argv[] = {"bandomat-cli", "diagram", "x.tur"};
    EXPECT_THROW(app.parse(3, argv), CLI::RequiredError);
    EXPECT_EQ(status, -1);
}

} // namespace
} // namespace bandomat
