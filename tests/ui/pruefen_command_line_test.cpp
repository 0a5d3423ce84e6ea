// The built bandomat-pruefen where no display is: --help and --version answer in German before
// any window is made, and an answer that cannot be written ends with status 3.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

namespace fs = std::filesystem;

struct Outcome {
    int status = -1; // the exit status, or -1 when a signal ended the program
    std::string out;
    std::string err;
};

// Runs the program with `arguments` (quoted for the shell) and no display: DISPLAY,
// WAYLAND_DISPLAY and QT_QPA_PLATFORM unset, no core file.
Outcome withoutDisplay(const std::string& arguments) {
    static int calls = 0;
    const fs::path err =
        fs::path(::testing::TempDir()) / ("bandomat_pruefen_stderr_" + std::to_string(getpid()) +
                                          "_" + std::to_string(++calls) + ".txt");
    const std::string command = "ulimit -c 0; exec env -u DISPLAY -u WAYLAND_DISPLAY "
                                "-u QT_QPA_PLATFORM '" BANDOMAT_PRUEFEN_PROGRAM "' " +
                                arguments + " 2>'" + err.string() + "'";
    Outcome outcome;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) {
        ADD_FAILURE() << "cannot start " << command;
        return outcome;
    }
    std::array<char, 4096> buffer;
    for (std::size_t n = 0; (n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0;) {
        outcome.out.append(buffer.data(), n);
    }
    const int status = pclose(pipe);
    outcome.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream in(err);
    outcome.err.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    fs::remove(err);
    return outcome;
}

const std::string kUsage =
    "Aufruf: bandomat-pruefen [OPTIONEN] [FAELLE.txt | MUSTER.tur] [MASCHINEN.tur… | ORDNER | "
    "ABGABEN.zip]\n";
const std::string kVersion = "bandomat-pruefen " BANDOMAT_VERSION "\n";

TEST(PruefenCommandLine, HelpAndVersionAnswerInGermanWithoutADisplay) {
    const struct {
        const char* arguments;
        std::string out; // all of standard output, or its line "Aufruf: …" for the help
    } cases[] = {
        {"--help", kUsage},
        {"-h", kUsage},
        {"--version", kVersion},
        {"-v", kVersion},
        {"class/faelle.txt --version class", kVersion},
        {"--gibt-es-nicht --help", kUsage},
    };
    for (const auto& c : cases) {
        const Outcome o = withoutDisplay(c.arguments);
        EXPECT_EQ(o.status, 0) << c.arguments << ": " << o.err;
        EXPECT_EQ(o.err, "") << c.arguments;
        if (c.out == kUsage) {
            EXPECT_NE(o.out.find("\n" + kUsage), std::string::npos) << o.out;
            EXPECT_NE(o.out.find("  -h,--help                 Zeigt diese Hilfe und endet\n"),
                      std::string::npos)
                << o.out;
        } else {
            EXPECT_EQ(o.out, c.out) << c.arguments;
        }
    }
}

// Without these options the window is made, which has no display here: so the answers above
// came before it.
TEST(PruefenCommandLine, TheWindowItselfNeedsTheDisplayThatIsMissing) {
    const Outcome o = withoutDisplay("-- --help");
    EXPECT_NE(o.status, 0);
    EXPECT_EQ(o.out, "");
}

TEST(PruefenCommandLine, AnAnswerIntoAFullDiskEndsWithStatusThree) {
    for (const char* option : {"--help", "--version"}) {
        const Outcome o = withoutDisplay(std::string(option) + " >/dev/full");
        EXPECT_EQ(o.status, 3) << option;
        EXPECT_EQ(o.err, "bandomat-pruefen: Die Ausgabe lässt sich nicht schreiben: Kein Platz "
                         "mehr auf dem Datenträger.\n")
            << option;
    }
}

} // namespace
