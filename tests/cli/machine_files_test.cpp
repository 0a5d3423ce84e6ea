// The machine files of a teacher's arguments: a folder's .tur files and those of a Moodle
// download's sub-folders, in the order of a German file manager, and names shown safely.
#include "grading/machine_files.h"

#include "tests/support/file_fixtures.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <string>
#include <vector>

namespace bandomat::grading {
namespace {

// Sorting ignores case and treats ä like a: "änne" comes before "Anton" because n precedes t in
// the third letter. The Moodle file is placed by its sub-folder's name, between "Bert" and "zora",
// and not by "carla.tur". Left out are notiz.txt and tief/x.tur, whose folder lacks the Moodle
// naming.
TEST(MachineFiles, AFolderGivesItsMachineFilesInTheOrderOfAGermanFileManager) {
    const testing::TempFolder folder;
    const std::string moodle = folder.file("Carla Zorn_5_assignsubmission_file_");
    ASSERT_EQ(::mkdir(moodle.c_str(), 0755), 0);
    ASSERT_EQ(::mkdir(folder.file("tief").c_str(), 0755), 0);
    for (const std::string& name :
         {std::string("zora.TUR"), std::string("Bert.tur"), std::string("änne.tur"),
          std::string("Anton.tur"), std::string("notiz.txt"), std::string("tief/x.tur"),
          std::string("Carla Zorn_5_assignsubmission_file_/carla.tur")}) {
        testing::writeBytes(folder.file(name), "");
    }
    // "einzeln.tur" is never created here, yet it is expected unchanged and after the folder's
    // files: arguments keep their order, and sorting stays within a folder.
    const MachineFiles files = machineFilesOf({folder.path(), "einzeln.tur"});
    EXPECT_TRUE(files.error.empty()) << files.error;
    EXPECT_EQ(files.paths,
              (std::vector<std::string>{
                  folder.file("änne.tur"), folder.file("Anton.tur"), folder.file("Bert.tur"),
                  folder.file("Carla Zorn_5_assignsubmission_file_/carla.tur"),
                  folder.file("zora.TUR"), "einzeln.tur"}));

    const testing::TempFolder empty;
    EXPECT_EQ(machineFilesOf({empty.path()}).error,
              "Im Ordner „" + empty.path() + "“ liegt keine .tur-Datei");
}

TEST(MachineFiles, GermanOrderAndShownNames) {
    EXPECT_TRUE(germanNameBefore("Ärger.tur", "Bach.tur"));
    EXPECT_TRUE(germanNameBefore("bach.tur", "Cäsar.tur"));
    // A plain byte comparison would put "äpfel" last, since the UTF-8 bytes of ä lie above every
    // ASCII letter.
    EXPECT_FALSE(germanNameBefore("Zebra.tur", "äpfel.tur"));
    EXPECT_TRUE(germanNameBefore("Strauß.tur", "Strauz.tur")); // ß as ss
    // Control bytes become visible \x codes, so a file name cannot colour the terminal or break a
    // line.
    EXPECT_EQ(shownName("a\x1b[31mb\n.tur"), "a\\x1b[31mb\\x0a.tur");
    EXPECT_EQ(shownName("Jörg.tur"), "Jörg.tur");
}

} // namespace
} // namespace bandomat::grading
