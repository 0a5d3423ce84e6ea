// The machine files of a teacher's arguments: a folder's .tur files and those of a Moodle
// download's sub-folders, in the order of a German file manager.
#include "grading/machine_files.h"

#include "tests/support/file_fixtures.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <string>
#include <vector>

namespace bandomat::grading {
namespace {

// Lays out folders on disk and checks which paths machineFilesOf collects from them and in what
// order, then checks the name comparison by itself through germanNameBefore. The files are written
// empty, since only their names and places matter to these tests. The expected lists are built
// from the temporary folder's path, so the folder object has to live until the last comparison.
TEST(MachineFiles, AFolderGivesItsMachineFilesInTheOrderOfAGermanFileManager) {
    const testing::TempFolder folder;
    const std::string moodle = folder.file("Carla Zorn_5_assignsubmission_file_");
    ASSERT_EQ(::mkdir(moodle.c_str(), 0755), 0);
    ASSERT_EQ(::mkdir(folder.file("tief").c_str(), 0755), 0);
    // notiz.txt and tief/x.tur are here to be left out: one has another ending, the other lies in
    // a sub-folder without a Moodle name. zora.TUR has to be found although its ending is in
    // capitals.
    for (const std::string& name :
         {std::string("zora.TUR"), std::string("Bert.tur"), std::string("änne.tur"),
          std::string("Anton.tur"), std::string("notiz.txt"), std::string("tief/x.tur"),
          std::string("Carla Zorn_5_assignsubmission_file_/carla.tur")}) {
        testing::writeBytes(folder.file(name), "");
    }
    // einzeln.tur is not made on disk here; the argument comes back as it was given, after the
    // files of the folder named before it.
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

TEST(MachineFiles, GermanNaturalOrder) {
    EXPECT_TRUE(germanNameBefore("Ärger.tur", "Bach.tur"));
    EXPECT_TRUE(germanNameBefore("bach.tur", "Cäsar.tur"));
    EXPECT_FALSE(germanNameBefore("Zebra.tur", "äpfel.tur"));
    // Read as strauss the name sorts before strauz; by its UTF-8 bytes ß would come after z.
    EXPECT_TRUE(germanNameBefore("Strauß.tur", "Strauz.tur")); // ß as ss

    // Names as a file manager lists them, each before the next.
    const std::vector<std::string> listed = {"m.tur",
                                             "m1.tur",
                                             "M2.tur",
                                             "m02b.tur",
                                             "m2c.tur",
                                             "m9.tur",
                                             "m10.tur",
                                             "m010x.tur",
                                             "m11.tur",
                                             "m100.tur",
                                             "Müller 3.tur",
                                             "Müller 20.tur",
                                             "n.tur",
                                             "x2y9.tur",
                                             "x2y10.tur",
                                             "x10y1.tur",
                                             "z18446744073709551616.tur",
                                             "z99999999999999999999999.tur"};
    // Every ordered pair is tried, so the comparison must also be false for a name against itself
    // and for a swapped pair, as a sort needs. Runs of digits count as numbers without their
    // leading zeros: m9, m10, m010x, m11. The z names start at 2 to the power 64, too large for a
    // 64-bit integer.
    for (std::size_t i = 0; i < listed.size(); ++i) {
        for (std::size_t k = 0; k < listed.size(); ++k) {
            EXPECT_EQ(germanNameBefore(listed[i], listed[k]), i < k)
                << listed[i] << " / " << listed[k];
        }
    }
    // Names alike but for their leading zeros keep one order.
    EXPECT_NE(germanNameBefore("m01.tur", "m1.tur"), germanNameBefore("m1.tur", "m01.tur"));

    // The same order through the folder: by plain bytes m10.tur would come before m2.tur.
    const testing::TempFolder folder;
    for (const char* name : {"m10.tur", "m2.tur", "M1.tur"}) {
        testing::writeBytes(folder.file(name), "");
    }
    EXPECT_EQ(machineFilesOf({folder.path()}).paths,
              (std::vector<std::string>{folder.file("M1.tur"), folder.file("m2.tur"),
                                        folder.file("m10.tur")}));
}

} // namespace
} // namespace bandomat::grading
