// Every submission seen: Moodle's zip and the same download unpacked, sub-folders and zips of a
// pupil searched, ".tur.txt" taken, the submissions without a machine named, and the machines
// read from where they are.
#include "grading/class_check.h"
#include "grading/machine_files.h"
#include "grading/machine_input.h"
#include "grading/submission_search.h"

#include "tests/support/file_fixtures.h"
#include "tests/support/zip_maker.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <memory>
#include <string>
#include <vector>

namespace bandomat::grading {
namespace {

using testing::makeZip;
using testing::ZipItem;

// Writes archives and folders of submissions to temporary places, runs the search over them and
// compares the lists it returns. A found machine is a path that runs on through the zips, such as
// "abgaben.zip/…/emil.zip/Emil/emil.tur", and loadMachine is then given that same path to read it.
// Submissions without a machine come back in a list of their own, while a fault of the whole
// download comes back as an error text with no paths. The paths are compared as ordered lists, so
// the order of the search is tested along with its content.
const std::string kMoodle = std::string(BANDOMAT_CLI_TEST_DIR) + "/moodle";

// The items of tests/cli/moodle/abgaben.zip written as files and folders under `folder`.
void unpackInto(const std::string& folder, const std::vector<ZipItem>& items) {
    // An item's name must not be empty, because back() is called on it below.
    for (const ZipItem& item : items) {
        // Makes each parent folder from the outside in, since mkdir creates one level at a time:
        // for "Greta Hahn_107_assignsubmission_file_/Abgabe/greta.tur" first the submission
        // folder, then "Abgabe" in it. The result of mkdir is ignored because a folder may be
        // there already from an earlier item.
        for (std::size_t slash = item.name.find('/'); slash != std::string::npos;
             slash = item.name.find('/', slash + 1)) {
            ::mkdir((folder + "/" + item.name.substr(0, slash)).c_str(), 0755);
        }
        // A name ending in "/" is a folder entry, which the loop above has already made. Zips
        // among the items are written as they are, not unpacked, so the search still has to open
        // them.
        if (item.name.back() != '/') {
            testing::writeBytes(folder + "/" + item.name, item.bytes);
        }
    }
}

// The download of tests/cli/moodle/abgaben.zip, entry by entry (as make_moodle_zip makes it).
std::vector<ZipItem> downloadItems() {
    // Both are real machine files, so that loadMachine can read what the search finds.
    const std::string right =
        testing::readBytes(std::string(BANDOMAT_CLI_TEST_DIR) + "/class/richtig.tur");
    const std::string wrong =
        testing::readBytes(std::string(BANDOMAT_CLI_TEST_DIR) + "/class/falsch.tur");
    // Each of the five submissions has another shape: a plain .tur, a .tur.txt, a zip without a
    // machine, a zip with a folder in it, and a sub-folder beside no zip at all.
    return {
        {"Anna Berg_101_assignsubmission_file_/anna.tur", right},
        {"Ben Çelik_102_assignsubmission_file_/ben.tur.txt", wrong},
        {"Carla Dorn_104_assignsubmission_file_/carla.zip",
         makeZip({{"notizen.txt", "Die Maschine kommt noch.\n"}})},
        {"Emil Fink_105_assignsubmission_file_/emil.zip",
         makeZip({{"Emil/", ""}, {"Emil/emil.tur", right}})},
        {"Greta Hahn_107_assignsubmission_file_/Abgabe/greta.tur", wrong},
    };
}

// Runs one set of expectations over both forms of the download; only the leading `place` differs,
// being the zip's path or the folder's. Emil's path goes on through emil.zip in both cases.
TEST(Submissions, MoodlesZipAndTheSameDownloadUnpackedGiveEveryMachineAndWhoHasNone) {
    const testing::TempFolder unpacked;
    unpackInto(unpacked.path(), downloadItems());
    for (const std::string& place : {kMoodle + "/abgaben.zip", unpacked.path()}) {
        const MachineFiles files = machineFilesOf({place});
        EXPECT_TRUE(files.error.empty()) << files.error;
        EXPECT_EQ(files.paths,
                  (std::vector<std::string>{
                      place + "/Anna Berg_101_assignsubmission_file_/anna.tur",
                      place + "/Ben Çelik_102_assignsubmission_file_/ben.tur.txt",
                      place + "/Emil Fink_105_assignsubmission_file_/emil.zip/Emil/emil.tur",
                      place + "/Greta Hahn_107_assignsubmission_file_/Abgabe/greta.tur"}));
        // Carla's submission is the single file carla.zip, so it is named by that file's path, not
        // by its folder.
        EXPECT_EQ(
            files.withoutMachine,
            std::vector<std::string>{place + "/Carla Dorn_104_assignsubmission_file_/carla.zip"});
        // No unpacked machines are passed here, so loadMachine has to find each one from its path
        // alone, through one zip, two zips or none.
        for (const std::string& path : files.paths) {
            const MachineInput input = loadMachine(path);
            EXPECT_TRUE(input.machine) << input.error;
        }
    }
}

// The search reads each machine of a zip once; the check takes it from there, with the zip
// itself gone.
TEST(Submissions, TheCheckReadsTheMachinesTheSearchUnpacked) {
    const testing::TempFolder folder;
    const std::string zip = folder.file("abgaben.zip");
    // Works on a copy, because the test deletes the zip further down.
    testing::writeBytes(zip, testing::readBytes(kMoodle + "/abgaben.zip"));
    const MachineFiles files = machineFilesOf({zip});
    // Four of the five submissions hold a machine: Anna's, Ben's, Emil's and Greta's. The test has
    // to stop here if none were found, since front() is called on the list at the end.
    ASSERT_EQ(files.paths.size(), 4u) << files.error;
    ASSERT_TRUE(files.unpacked);
    // The zip goes after the search and before the check, so a machine that is still readable can
    // only come from files.unpacked.
    ASSERT_EQ(::unlink(zip.c_str()), 0);
    TestCase c;
    c.word = "1";
    c.cells = {"1"};
    c.expected = "10";
    // The check gets a plain pointer to the unpacked machines; `files` keeps owning them and has
    // to outlive the call.
    const ClassCheck check = checkClass({c}, files.paths, 1000, 1, {}, files.unpacked.get());
    // Only readability counts here, not whether a machine passes the case: the download holds both
    // richtig.tur and falsch.tur.
    for (const FileOutcome& f : check.files) {
        EXPECT_TRUE(f.readable) << f.path << ": " << f.error;
    }
    EXPECT_FALSE(loadMachine(files.paths.front()).machine); // without them: the zip is gone
}

// Zips inside a pupil's zip are opened down to three archives in all, no deeper (a zip that
// holds itself ends there).
TEST(Submissions, ZipsInZipsAreOpenedThreeDeep) {
    const testing::TempFolder folder;
    const std::string zip = folder.file("abgaben.zip");
    const std::string machine =
        testing::readBytes(std::string(BANDOMAT_CLI_TEST_DIR) + "/class/richtig.tur");
    // The content of b.zip, the third archive after abgaben.zip and a.zip. It holds a machine of
    // its own and d.zip, which would be the fourth, so one search shows both sides of the limit.
    const std::string third =
        makeZip({{"c.tur", machine}, {"d.zip", makeZip({{"d.tur", machine}})}});
    testing::writeBytes(zip, makeZip({{"Anna Berg_101_assignsubmission_file_/a.zip",
                                       makeZip({{"b.zip", third}})}}));
    const MachineFiles files = machineFilesOf({zip});
    // c.tur in the third archive is found; d.tur in the fourth is missing from the list.
    EXPECT_EQ(files.paths, std::vector<std::string>{
                               zip + "/Anna Berg_101_assignsubmission_file_/a.zip/b.zip/c.tur"});
    ASSERT_EQ(files.paths.size(), 1u);
    const MachineInput input = loadMachine(files.paths[0]); // read through all three again
    EXPECT_TRUE(input.machine) << input.error;
}

// Moodle's flat layout, the extension's case, folders outside a submission and a submission
// of several files without a machine.
TEST(Submissions, FlatNamesCaseAndWhatIsNotASubmission) {
    const testing::TempFolder folder;
    const std::string zip = folder.file("flach.zip");
    // One letter is enough as content, because the search picks these files by name and does not
    // need them to be valid machines.
    testing::writeBytes(zip, makeZip({
                                 {"Anna Berg_101_assignsubmission_file_ANNA.TUR", "a"},
                                 {"Ben Çelik_102_assignsubmission_file_ben.Tur.TXT", "b"},
                                 {"Carla Dorn_104_assignsubmission_file_bild.png", "c"},
                                 {"Carla Dorn_104_assignsubmission_file_text.pdf", "c"},
                                 {"Dana Ernst_103_assignsubmission_file_dana.txt", "d"},
                                 {"lose.tur", "e"},
                                 {"lose.tur.txt", "f"},
                                 {"andere/tief.tur", "g"},
                             }));
    const MachineFiles files = machineFilesOf({zip});
    EXPECT_TRUE(files.error.empty()) << files.error;
    // The extension matches in either case. Outside a submission the rule is narrower: "lose.tur"
    // is taken, but "lose.tur.txt" is not, and neither is a .tur in the folder "andere", which is
    // no submission.
    EXPECT_EQ(files.paths,
              (std::vector<std::string>{zip + "/Anna Berg_101_assignsubmission_file_ANNA.TUR",
                                        zip + "/Ben Çelik_102_assignsubmission_file_ben.Tur.TXT",
                                        zip + "/lose.tur"}));
    // Carla's two files count as one submission, named by the prefix they share. Dana's only file
    // is named in full.
    EXPECT_EQ(files.withoutMachine,
              (std::vector<std::string>{zip + "/Carla Dorn_104_assignsubmission_file_",
                                        zip + "/Dana Ernst_103_assignsubmission_file_dana.txt"}));
}

TEST(Submissions, AZipWithoutMachinesOrThatCannotBeReadStopsTheSearch) {
    const testing::TempFolder folder;
    struct Case {
        std::string name;
        std::string bytes;
        std::string error;
    };
    // The expected texts contain the full path, so each archive has to be written under the very
    // name used in its message. The first holds one text file outside any submission. In the
    // third, the entry goes down one folder and up three, which leads out of the archive.
    for (const Case& c : {
             Case{"leer.zip", makeZip({{"notiz.txt", "x"}}),
                  "Im Zip-Archiv „" + folder.file("leer.zip") + "“ liegt keine .tur-Datei"},
             Case{"kaputt.zip", "kein Zip",
                  "„" + folder.file("kaputt.zip") + "“ ist kein Zip-Archiv"},
             Case{"fremd.zip", makeZip({{"a_1_assignsubmission_file_/../../../x.tur", "x"}}),
                  "Das Zip-Archiv „" + folder.file("fremd.zip") +
                      "“ enthält den Eintrag „a_1_assignsubmission_file_/../../../x.tur“, der aus "
                      "dem Archiv hinausführt; es wird nicht gelesen"},
         }) {
        testing::writeBytes(folder.file(c.name), c.bytes);
        const MachineFiles files = machineFilesOf({folder.file(c.name)});
        EXPECT_EQ(files.error, c.error);
        EXPECT_TRUE(files.paths.empty());
    }
}

// A pupil's zip that cannot be read is the pupil's file that the check reports as unreadable;
// one that unpacks beyond the budget stops the whole search.
TEST(Submissions, APupilsBadZipIsUnreadableAndABombStopsTheSearch) {
    const testing::TempFolder folder;
    const std::string zip = folder.file("abgaben.zip");
    const std::string sub = "Carla Dorn_104_assignsubmission_file_/";
    // The space after \x04 ends the hex escape; without it the "ab" of the next word would be read
    // as hex digits. The bytes start as a zip does but are no complete archive.
    testing::writeBytes(zip, makeZip({
                                 {"Anna Berg_101_assignsubmission_file_/anna.tur", "a"},
                                 {sub + "carla.zip", "PK\x03\x04 abgeschnitten"},
                                 {sub + "boese.zip", makeZip({{"../../x.tur", "x"}})},
                             }));
    const MachineFiles files = machineFilesOf({zip});
    // boese.zip comes before carla.zip although it was written after it: the paths are sorted by
    // name, and the indices 1 and 2 below rely on that.
    ASSERT_EQ(files.paths, (std::vector<std::string>{
                               zip + "/Anna Berg_101_assignsubmission_file_/anna.tur",
                               zip + "/" + sub + "boese.zip", zip + "/" + sub + "carla.zip"}));
    // The archive's own message, the same as for a download with such an entry, follows the words
    // for an unreadable file.
    EXPECT_EQ(loadMachine(files.paths[1]).error,
              "Die Datei lässt sich nicht lesen: Das Zip-Archiv „" + files.paths[1] +
                  "“ enthält den Eintrag „../../x.tur“, der aus dem Archiv hinausführt; es wird "
                  "nicht gelesen");
    EXPECT_EQ(loadMachine(files.paths[2]).error,
              "Die Datei lässt sich nicht lesen: „" + files.paths[2] + "“ ist kein Zip-Archiv");

    // Each machine has 409600 bytes. The first fits into the budget of 524288, the second would
    // bring the sum to 819200, so the message names b.tur.
    const std::string bomb = folder.file("bombe.zip");
    testing::writeBytes(
        bomb, makeZip({{sub + "carla.zip", makeZip({{"a.tur", std::string(400 * 1024, '\0')},
                                                    {"b.tur", std::string(400 * 1024, '\0')}})}}));
    UnpackBudget budget{512 * 1024, 0};
    // Calls the search directly so that it can be given this small budget.
    const SubmissionSearch search = searchSubmissions(bomb, budget);
    EXPECT_EQ(search.error, "Beim Entpacken von „" + bomb + "/" + sub +
                                "carla.zip/b.tur“ kämen mehr als 524288 Bytes zusammen; mehr "
                                "entpackt Bandomat aus Zip-Archiven nicht");
    // a.tur still fitted, yet it is not returned either: a search that stops gives no partial
    // result.
    EXPECT_TRUE(search.machines.empty());
}

} // namespace
} // namespace bandomat::grading
