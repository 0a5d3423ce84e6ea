// The checking window's workbook is made beside the file it is exported to, as the command
// line's: no folder for temporary files is needed, and one that cannot be made says why.
#include "tests/support/file_fixtures.h"
#include "tests/ui/pruefen_fixture.h"
#include "ui/pruefen/frm_pruefen.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

using namespace pruefen_test;
using bandomat::pruefen::ExportFormat;

const QString kClass = QStringLiteral(BANDOMAT_CLI_TEST_DIR "/class");

TEST(PruefenWorkbook, IsMadeBesideItsTarget) {
    FakePruefenDialogs dialogs;
    frmPruefen window;
    window.setDialogs(&dialogs);
    const bandomat::testing::TempFolder folder;
    ASSERT_TRUE(window.setSource(kClass + "/faelle.txt"));
    ASSERT_TRUE(window.setMachines({kClass + "/richtig.tur"}));
    window.startCheck();
    ASSERT_TRUE(waitFor([&] { return !window.isChecking(); }));

    const char* before = std::getenv("TMPDIR");
    const std::string saved = before != nullptr ? before : "";
    ::setenv("TMPDIR", "/gibt/es/nicht", 1);
    const std::string book = folder.file("klasse.xlsx");
    const bool written = window.exportResult(QString::fromStdString(book), ExportFormat::Xlsx);
    const bool missing = window.exportResult(
        QString::fromStdString(folder.file("fehlt/klasse.xlsx")), ExportFormat::Xlsx);
    before != nullptr ? ::setenv("TMPDIR", saved.c_str(), 1) : ::unsetenv("TMPDIR");

    EXPECT_TRUE(written);
    EXPECT_EQ(readFile(book).substr(0, 2), "PK");
    EXPECT_EQ(folder.entries(), std::vector<std::string>{"klasse.xlsx"});
    EXPECT_FALSE(missing);
    ASSERT_EQ(dialogs.problems.size(), 1);
    EXPECT_EQ(dialogs.problems[0].toStdString(),
              "Die Arbeitsmappe lässt sich nicht anlegen: Den Ordner „" + folder.file("fehlt") +
                  "“ gibt es nicht.");
}

} // namespace
