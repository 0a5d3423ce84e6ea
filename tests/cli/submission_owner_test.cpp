// Whose a machine in Moodle's zip is: the submission folder Moodle named decides, also for a
// file a pupil named like another pupil's submission and for a machine inside a pupil's zip
// (how that grades the pupil: submission_names_test.cpp).
#include "grading/machine_files.h"
#include "grading/submission_names.h"

#include "tests/support/file_fixtures.h"
#include "tests/support/zip_maker.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace bandomat::grading {
namespace {

TEST(SubmissionOwner, AMachineInAPupilsZipIsThatPupilsWhateverItsName) {
    const std::string dir = BANDOMAT_CLI_TEST_DIR;
    const std::string right = testing::readBytes(dir + "/class/richtig.tur");
    const std::string wrong = testing::readBytes(dir + "/class/falsch.tur");
    const testing::TempFolder folder;
    const std::string zip = folder.file("abgaben.zip");
    testing::writeBytes(
        zip, testing::makeZip(
                 {{"Anna Berg_101_assignsubmission_file_/Ben Çelik_102_assignsubmission_file_x.tur",
                   wrong},
                  {"Anna Berg_101_assignsubmission_file_/sachen.zip",
                   testing::makeZip({{"Ben Çelik_102_assignsubmission_file_/", ""},
                                     {"Ben Çelik_102_assignsubmission_file_/b.tur", right}})},
                  {"Ben Çelik_102_assignsubmission_file_/ben.tur", wrong}}));
    const MachineFiles files = machineFilesOf({zip});
    ASSERT_TRUE(files.error.empty()) << files.error;
    const std::vector<std::pair<std::string, std::string>> owners = {
        {zip + "/Anna Berg_101_assignsubmission_file_/Ben Çelik_102_assignsubmission_file_x.tur",
         "101"},
        {zip + "/Anna Berg_101_assignsubmission_file_/sachen.zip/Ben Çelik_102_assignsubmission_"
               "file_/b.tur",
         "101"},
        {zip + "/Ben Çelik_102_assignsubmission_file_/ben.tur", "102"}};
    ASSERT_EQ(files.paths.size(), owners.size());
    for (std::size_t i = 0; i < owners.size(); ++i) {
        EXPECT_EQ(files.paths[i], owners[i].first);
        EXPECT_EQ(participantOf(files.paths[i]), owners[i].second) << files.paths[i];
    }
}

} // namespace
} // namespace bandomat::grading
