// Moodle's submission names: whose a file is, by the outermost name Moodle wrote, whatever a
// pupil names a file or folder; what the pupil named; names made valid UTF-8.
#include "grading/submission_names.h"

#include "core/machine_run.h"
#include "files/cases_reader.h"
#include "grading/class_check.h"
#include "grading/grading_sheet_file.h"
#include "grading/machine_files.h"
#include "grading/moodle_sheet.h"
#include "grading/pupil_results.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace bandomat::grading {
namespace {

TEST(SubmissionNames, TheOutermostNameMoodleWroteDecidesWhoseAFileIs) {
    const struct {
        std::string path, participant, pupil, submitted;
    } paths[] = {
        {"abgaben/Anna Berg_101_assignsubmission_file_/anna.tur", "101", "Anna Berg", "anna.tur"},
        {"abgaben/Carla Dorn_104_assignsubmission_file_carla.tur", "104", "Carla Dorn",
         "carla.tur"},
        // A file or folder a pupil names like another pupil's submission stays the pupil's own.
        {"abgaben/Anna Berg_101_assignsubmission_file_/Ben Çelik_102_assignsubmission_file_"
         "geschenk.tur",
         "101", "Anna Berg", "Ben Çelik_102_assignsubmission_file_geschenk.tur"},
        {"abgaben/Anna Berg_101_assignsubmission_file_/Ben_102_assignsubmission_file_/b.tur", "101",
         "Anna Berg", "Ben_102_assignsubmission_file_/b.tur"},
        {"abgaben/Anna Berg_101_assignsubmission_file_Ben_102_assignsubmission_file_b.tur", "101",
         "Anna Berg", "Ben_102_assignsubmission_file_b.tur"},
        // Deeper: a zip and a folder inside a submission.
        {"abgaben.zip/Anna Berg_101_assignsubmission_file_/carla.zip/sub/carla.tur", "101",
         "Anna Berg", "carla.zip/sub/carla.tur"},
        {"abgaben.zip/Anna Berg_101_assignsubmission_file_/x.zip/Ben_102_assignsubmission_file_/"
         "b.tur",
         "101", "Anna Berg", "x.zip/Ben_102_assignsubmission_file_/b.tur"},
        {"C:\\Abgaben\\Anna Berg_101_assignsubmission_file_\\Ben_102_assignsubmission_file_b.tur",
         "101", "Anna Berg", "Ben_102_assignsubmission_file_b.tur"},
        {"/tmp/x_1_assignsubmission_onlinetext_/a.tur", "1", "x", "a.tur"},
        // No name of Moodle's: no participant, the file's own name.
        {"abgaben/anna.tur", "", "", "anna.tur"},
        {"Anna_12a_assignsubmission_file_/anna.tur", "", "", "anna.tur"},
        {"_12_assignsubmission_file_/a.tur", "", "", "a.tur"},
        {"Anna_12_assignsubmission__/a.tur", "", "", "a.tur"},
        {"Anna_12_assignsubmission_File_/a.tur", "", "", "a.tur"},
    };
    for (const auto& p : paths) {
        EXPECT_EQ(participantOf(p.path), p.participant) << p.path;
        EXPECT_EQ(submittedName(p.path), p.submitted) << p.path;
        const std::optional<Submission> submission = submissionOf(p.path);
        EXPECT_EQ(submission ? submission->pupil : "", p.pupil) << p.path;
        EXPECT_EQ(shownSubmissionName(p.path),
                  p.pupil.empty() ? p.submitted : p.pupil + "/" + p.submitted)
            << p.path;
    }
}

TEST(SubmissionNames, TheFoldersMoodleMakesForFiles) {
    EXPECT_TRUE(isSubmissionFolder("Anna Berg_101_assignsubmission_file_"));
    EXPECT_TRUE(isSubmissionFolder("Anna Berg_101_assignsubmission_file"));
    EXPECT_FALSE(isSubmissionFolder("Anna Berg_101_assignsubmission_onlinetext_"));
    EXPECT_FALSE(isSubmissionFolder("Anna Berg_assignsubmission_file_"));
    EXPECT_FALSE(isSubmissionFolder("abgaben"));
}

// Ben's machine handed in by Anna under Ben's name is Anna's: her row gets its grade, and Ben's
// row gets only what Ben handed in himself.
TEST(SubmissionNames, AFileInAPupilsFolderGradesThatPupil) {
    const std::string dir = BANDOMAT_CLI_TEST_DIR;
    const CasesResult cases = readCasesFile(dir + "/class/faelle.txt");
    ASSERT_TRUE(cases.ok()) << cases.error;
    const MachineFiles files = machineFilesOf({dir + "/moodle/geschenk"});
    ASSERT_TRUE(files.error.empty()) << files.error;
    const ClassCheck check = checkClass(cases.cases, files.paths, kDefaultMaxSteps, 1);
    const SheetReading reading = readGradingSheetFile(dir + "/moodle/bewertungen.csv");
    ASSERT_TRUE(reading.sheet) << reading.error;

    const FilledSheet filled = fillGradingSheet(*reading.sheet, pupilResults(check));
    EXPECT_NE(filled.bytes.find("Teilnehmer/in101,\"Anna Berg\",anna@schule.example,\"Zur "
                                "Bewertung abgegeben\",\"8,00\",\"10,00\""),
              std::string::npos)
        << filled.bytes;
    EXPECT_NE(filled.bytes.find("\"Ben Çelik_102_assignsubmission_file_geschenk.tur: 4 von 5 "),
              std::string::npos)
        << filled.bytes;
    EXPECT_NE(filled.bytes.find("Teilnehmer/in102,\"Ben Çelik\",ben@schule.example,\"Zur "
                                "Bewertung abgegeben\",\"0,00\",\"10,00\""),
              std::string::npos)
        << filled.bytes;
}

TEST(SubmissionNames, ANameThatIsNoUtf8IsReadAsWindows1252) {
    const struct {
        std::string name, utf8;
    } names[] = {
        {"J\xF6rg.tur", "Jörg.tur"},
        {"Jörg.tur", "Jörg.tur"},
        {"abgaben/Anna_1_assignsubmission_file_/\xC4rger\x80.tur",
         "abgaben/Anna_1_assignsubmission_"
         "file_/Ärger€.tur"},
        {"\xC3", "Ã"},                  // a cut sequence
        {"\xE4\xBC", "ä¼"},             // a continuation byte after no lead
        {"\xED\xA0\x80", "í\xC2\xA0€"}, // a surrogate's bytes
        {"\x81\x9D", "\xC2\x81\xC2\x9D"},
        {"", ""},
    };
    for (const auto& n : names) {
        EXPECT_EQ(utf8FileName(n.name), n.utf8) << n.name;
    }
}

} // namespace
} // namespace bandomat::grading
