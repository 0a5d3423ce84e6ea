// The comparison's settings in the checking window: shown while a model solution is chosen,
// remembered between starts, taken by the next "Prüfen" and kept with the check they made.
#include "tests/support/file_fixtures.h"
#include "tests/ui/pruefen_fixture.h"
#include "ui/pruefen/frm_pruefen.h"

#include <QCheckBox>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QSpinBox>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using namespace pruefen_test;
using bandomat::pruefen::ExportFormat;

const QString kClass = QStringLiteral(BANDOMAT_CLI_TEST_DIR "/class");

class PruefenSettings : public ::testing::Test {
protected:
    void SetUp() override {
        forgetSettings();
        window = std::make_unique<frmPruefen>();
        window->setDialogs(&dialogs);
    }
    void TearDown() override {
        window.reset();
        forgetSettings();
    }

    // The model richtig.tur and the class's three machines that halt or cycle.
    void chooseModel() {
        ASSERT_TRUE(window->setSource(kClass + "/richtig.tur"));
        ASSERT_TRUE(window->setMachines(
            {kClass + "/richtig.tur", kClass + "/falsch.tur", kClass + "/endlos.tur"}));
    }
    QStringList check() {
        window->startCheck();
        EXPECT_TRUE(waitFor([&] { return !window->isChecking(); }));
        return rowOf(window->grdErgebnis, "falsch.tur");
    }

    FakePruefenDialogs dialogs;
    std::unique_ptr<frmPruefen> window;
    const bandomat::testing::TempFolder folder;
};

TEST_F(PruefenSettings, AreShownOnlyWhileAModelIsChosen) {
    window->show();
    EXPECT_FALSE(window->fraVergleich->isVisible());
    ASSERT_TRUE(window->setSource(kClass + "/richtig.tur"));
    EXPECT_TRUE(window->fraVergleich->isVisible());
    // The model's own: its symbols, and the longest length of at most 50,000 words.
    EXPECT_EQ(window->txtZeichen->placeholderText(), QStringLiteral("10"));
    EXPECT_EQ(window->spnWortlaenge->value(), 14);
    ASSERT_TRUE(window->setSource(kClass + "/faelle.txt"));
    EXPECT_FALSE(window->fraVergleich->isVisible());
}

// Each setting, set as a user would, changes what falsch.tur agrees in; the check's export
// names the settings it ran with.
struct Setting {
    const char* name;
    void (*set)(frmPruefen& window);
    const char* falsch; // the score of falsch.tur
    int words;
};

const Setting kSettings[] = {
    {"WordLength", [](frmPruefen& w) { w.spnWortlaenge->setValue(3); }, "3 von 15", 15},
    {"Symbols",
     [](frmPruefen& w) {
         w.spnWortlaenge->setValue(3);
         w.txtZeichen->setText("1");
     },
     "0 von 4", 4},
    {"Head", [](frmPruefen& w) { w.chkKopf->setChecked(true); }, "0 von 7", 7},
    {"StepLimit", [](frmPruefen& w) { w.spnSchrittgrenze->setValue(1); }, "6 von 7", 7},
};

class EachSetting : public PruefenSettings, public ::testing::WithParamInterface<Setting> {};

TEST_P(EachSetting, TakesEffectOnTheNextCheckAndStaysWithIt) {
    chooseModel();
    window->spnWortlaenge->setValue(2);
    EXPECT_EQ(check().value(3), QStringLiteral("2 von 7"));

    GetParam().set(*window);
    // Not yet: the grid and its export are the check made before.
    EXPECT_EQ(rowOf(window->grdErgebnis, "falsch.tur").value(3), QStringLiteral("2 von 7"));
    const std::string before = folder.file("vorher.json");
    ASSERT_TRUE(window->exportResult(QString::fromStdString(before), ExportFormat::Json));
    EXPECT_EQ(QJsonDocument::fromJson(QByteArray::fromStdString(readFile(before)))
                  .object()
                  .value("words")
                  .toInt(),
              7);

    EXPECT_EQ(check().value(3), QString::fromUtf8(GetParam().falsch));
    const std::string after = folder.file("nachher.json");
    ASSERT_TRUE(window->exportResult(QString::fromStdString(after), ExportFormat::Json));
    EXPECT_EQ(QJsonDocument::fromJson(QByteArray::fromStdString(readFile(after)))
                  .object()
                  .value("words")
                  .toInt(),
              GetParam().words);
    EXPECT_TRUE(dialogs.problems.isEmpty()) << dialogs.problems.join('\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Pruefen, EachSetting, ::testing::ValuesIn(kSettings),
                         [](const ::testing::TestParamInfo<Setting>& p) {
                             return std::string(p.param.name);
                         });

TEST_F(PruefenSettings, AreRememberedBetweenStarts) {
    ASSERT_TRUE(window->setSource(kClass + "/richtig.tur"));
    window->spnWortlaenge->setValue(5);
    QTest::keyClicks(window->txtZeichen, "01");
    QTest::mouseClick(window->chkKopf, Qt::LeftButton);
    window->spnSchrittgrenze->setValue(5000);

    window = std::make_unique<frmPruefen>(); // the next start
    ASSERT_TRUE(window->setSource(kClass + "/richtig.tur"));
    EXPECT_EQ(window->spnWortlaenge->value(), 5);
    EXPECT_EQ(window->txtZeichen->text(), QStringLiteral("01"));
    EXPECT_TRUE(window->chkKopf->isChecked());
    EXPECT_EQ(window->spnSchrittgrenze->value(), 5000);
}

// Symbols that will not do are named, and no check starts.
TEST_F(PruefenSettings, SymbolsThatWillNotDoStartNoCheck) {
    chooseModel();
    const struct {
        const char* symbols;
        const char* problem;
    } refused[] = {{"11", "Zeichen: jedes Zeichen einmal, ohne „_“, etwa 10."},
                   {"1_", "Zeichen: jedes Zeichen einmal, ohne „_“, etwa 10."},
                   {"1x", "Zeichen: „x“ gehört nicht zum Alphabet des Musters (1, 0)."}};
    for (const auto& r : refused) {
        dialogs.problems.clear();
        window->txtZeichen->setText(QString::fromUtf8(r.symbols));
        window->startCheck();
        EXPECT_FALSE(window->isChecking()) << r.symbols;
        EXPECT_EQ(dialogs.problems, QStringList{QString::fromUtf8(r.problem)}) << r.symbols;
        EXPECT_EQ(rowCount(window->grdErgebnis), 0) << r.symbols;
    }
}

} // namespace
