// File names that are no UTF-8 (a zip made on Windows) in the reports of the built
// bandomat-cli: read as Windows-1252, so that every report is valid UTF-8 and the JUnit file is
// XML that xmllint accepts.
#include "grading/submission_names.h"

#include "tests/support/file_fixtures.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <string>

namespace bandomat::grading {
namespace {

// Runs a shell command in the test folder; $CLI is the built bandomat-cli. Its exit status.
int shell(const std::string& line) {
    const std::string command =
        "cd '" BANDOMAT_CLI_TEST_DIR "' && CLI='" BANDOMAT_CLI_BINARY "' && { " + line + "; }";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

bool validUtf8(const std::string& text) {
    return utf8FileName(text) == text;
}

TEST(ReportNames, NamesThatAreNoUtf8AreReadAsWindows1252) {
    const testing::TempFolder folder;
    testing::writeBytes(folder.file("J\xF6rg.tur"),
                        testing::readBytes(BANDOMAT_CLI_TEST_DIR "/class/richtig.tur"));
    testing::writeBytes(folder.file("b\xE4"
                                    "d.tur"),
                        "kaputt");
    const std::string report = folder.file("bericht");
    const struct {
        std::string call; // the arguments before the folder
        std::string format;
    } calls[] = {
        {"check class/faelle.txt", "junit"}, {"compare class/richtig.tur", "junit"},
        {"check class/faelle.txt", "json"},  {"compare class/richtig.tur", "json"},
        {"check class/faelle.txt", "csv"},   {"compare class/richtig.tur", "csv"},
        {"check class/faelle.txt", "xlsx"},  {"compare class/richtig.tur", "xlsx"},
    };
    for (const auto& c : calls) {
        const std::string what = c.call + " --format " + c.format;
        ASSERT_EQ(shell("\"$CLI\" " + c.call + " '" + folder.path() + "' --format " + c.format +
                        " -o '" + report + "' 2>/dev/null"),
                  1)
            << what;
        std::string text = testing::readBytes(report);
        if (c.format == "xlsx") {
            // The workbook's parts, each of them UTF-8 as XML must be.
            ASSERT_EQ(shell("/usr/bin/python3 -c 'import sys, zipfile\n"
                            "book = zipfile.ZipFile(sys.argv[1])\n"
                            "sys.stdout.buffer.write(b\"\".join(book.read(n) for n in "
                            "book.namelist()))' '" +
                            report + "' > '" + report + ".xml'"),
                      0);
            text = testing::readBytes(report + ".xml");
        }
        EXPECT_TRUE(validUtf8(text)) << what;
        EXPECT_NE(text.find("Jörg.tur"), std::string::npos) << what << "\n" << text;
        EXPECT_NE(text.find("bäd.tur"), std::string::npos) << what << "\n" << text;
        if (c.format == "junit") {
            EXPECT_EQ(shell("xmllint --noout '" + report + "'"), 0) << what << "\n" << text;
        }
        if (c.format == "json") {
            EXPECT_TRUE(nlohmann::json::accept(text)) << what;
        }
    }
}

} // namespace
} // namespace bandomat::grading
