// Zip archives read in memory: names that lead out of the archive refused, what is unpacked
// bounded by one budget also when an entry lies about its size, and paths through archives.
#include "grading/zip_archive.h"

#include "grading/machine_input.h"

#include "tests/support/file_fixtures.h"
#include "tests/support/zip_maker.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

namespace bandomat::grading {
namespace {

using testing::makeZip;

// Opens an archive held in memory. The path is not read from disk here; it is the name that the
// expected messages below quote, hence the default "abgaben.zip".
ZipOpening openBytes(const std::string& bytes, const std::string& path = "abgaben.zip") {
    return ZipOpening::fromBytes(std::make_shared<const std::string>(bytes), path);
}

TEST(ZipArchive, NamesThatLeadOutOfTheArchiveAreRefused) {
    struct Case {
        const char* name;
        bool safe;
    };
    // ".." counts only as a whole part of the name, so "..a/b.." passes, while "a/.." is refused
    // although it climbs no higher than the top. A backslash separates parts like a slash. A drive
    // letter is refused at the start, also behind "./", but not further down as in "a/c:x.tur".
    for (const Case& c :
         {Case{"a/b.tur", true}, Case{"..a/b..", true}, Case{"a/./b.tur", true},
          Case{"../x.tur", false}, Case{"a/../../x.tur", false}, Case{"a/..", false},
          Case{"/etc/x.tur", false}, Case{"\\x.tur", false}, Case{"a\\..\\x.tur", false},
          Case{"C:x.tur", false}, Case{"c:/x.tur", false}, Case{"./C:x.tur", false},
          Case{".//c:/x.tur", false}, Case{"a/c:x.tur", true}}) {
        EXPECT_EQ(entryNameIsSafe(c.name), c.safe) << c.name;
    }
    // One bad name is enough to refuse the whole archive, also with the harmless "anna.tur" in
    // front of it.
    const ZipOpening opening = openBytes(
        makeZip({{"anna.tur", "x"}, {"Anna_101_assignsubmission_file_/../../x.tur", "y"}}));
    EXPECT_FALSE(opening.archive);
    EXPECT_EQ(opening.error, "Das Zip-Archiv „abgaben.zip“ enthält den Eintrag "
                             "„Anna_101_assignsubmission_file_/../../x.tur“, der aus dem Archiv "
                             "hinausführt; es wird nicht gelesen");
}

// A zip made by Windows' own packer names its entries in the DOS code page, without the UTF-8
// mark: they come back as UTF-8.
TEST(ZipArchive, NamesOfAWindowsZipComeBackAsUtf8) {
    // The literal is split before "e.tur" because a hex escape takes in every hex digit that
    // follows: "\xe1e" would be read as one character.
    const ZipOpening opening = openBytes(makeZip({{"J\x94rg/Gr\x81\xe1"
                                                   "e.tur",
                                                   "x"}}));
    ASSERT_TRUE(opening.archive) << opening.error;
    ASSERT_EQ(opening.archive->entries().size(), 1u);
    EXPECT_EQ(opening.archive->entries()[0].name, "Jörg/Grüße.tur");
}

TEST(ZipArchive, EntriesWithTheirNamesAndBytes) {
    const std::string bytes(5000, '1');
    // The names come back tidied: the folder loses its closing slash, and "/./" shrinks to "/".
    // The order of the entries is kept, and unpack takes an entry's position in that list.
    const ZipOpening opening =
        openBytes(makeZip({{"Ben Çelik_102_/", ""}, {"Ben Çelik_102_/./b.tur", bytes}}));
    ASSERT_TRUE(opening.archive) << opening.error;
    const auto& entries = opening.archive->entries();
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_TRUE(entries[0].folder);
    EXPECT_EQ(entries[0].name, "Ben Çelik_102_");
    EXPECT_EQ(entries[1].name, "Ben Çelik_102_/b.tur");
    UnpackBudget budget;
    const Unpacked unpacked = opening.archive->unpack(1, 10'000, budget);
    EXPECT_EQ(unpacked.kind, Unpacked::Kind::Done);
    EXPECT_EQ(unpacked.bytes, bytes);
    // The budget is charged with the unpacked size, 5000 bytes, not with the size inside the zip.
    EXPECT_EQ(budget.used, bytes.size());

    // One byte less than the entry holds. The message names the entry by the archive's path and
    // its tidied name.
    const Unpacked small = opening.archive->unpack(1, 4999, budget);
    EXPECT_EQ(small.kind, Unpacked::Kind::TooLarge);
    EXPECT_EQ(small.error, "„abgaben.zip/Ben Çelik_102_/b.tur“ ist größer als 4999 Bytes");
}

// A budget of 1 MB against two entries of 600 KB each: with their sizes declared as they are,
// and declared as 10 bytes (libzip unpacks what the data holds, whatever the header says).
TEST(ZipArchive, WhatIsUnpackedStaysWithinTheBudget) {
    // Each entry has 614,400 bytes, so one fits the budget of 1,048,576 and both together,
    // 1,228,800, do not. The bound per entry is as large as the budget, so the second entry can
    // fail by the budget alone.
    const std::string zeros(600 * 1024, '\0');
    const std::string honest = makeZip({{"a.tur", zeros}, {"b.tur", zeros}});
    // Both archives must give the same results, which shows that the counting follows the bytes
    // that come out and not the declared 10.
    for (const std::string& zip : {honest, testing::withDeclaredSizes(honest, 10)}) {
        const ZipOpening opening = openBytes(zip);
        ASSERT_TRUE(opening.archive) << opening.error;
        UnpackBudget budget{1024 * 1024, 0};
        const Unpacked first = opening.archive->unpack(0, 1024 * 1024, budget);
        EXPECT_EQ(first.kind, Unpacked::Kind::Done);
        EXPECT_EQ(first.bytes.size(), zeros.size());
        const Unpacked second = opening.archive->unpack(1, 1024 * 1024, budget);
        EXPECT_EQ(second.kind, Unpacked::Kind::OverBudget);
        // An entry that is broken off hands out no partial bytes.
        EXPECT_TRUE(second.bytes.empty());
        EXPECT_EQ(second.error, "Beim Entpacken von „abgaben.zip/b.tur“ kämen mehr als 1 MB "
                                "zusammen; mehr entpackt Bandomat aus Zip-Archiven nicht");
        // The budget stays used up after a refusal. Had the second entry's bytes been given back,
        // 434,176 would be left, and the bound of 1000 would answer with TooLarge instead.
        EXPECT_EQ(opening.archive->unpack(0, 1000, budget).kind, Unpacked::Kind::OverBudget);

        // A new budget, so that only the bound of 1000 bytes can stop the unpacking. It has to
        // stop early: at most 66,536 of the 614,400 bytes may be counted.
        UnpackBudget fresh;
        const Unpacked bounded = opening.archive->unpack(0, 1000, fresh);
        EXPECT_EQ(bounded.kind, Unpacked::Kind::TooLarge);
        EXPECT_LE(fresh.used, 1000u + 64u * 1024u); // at most one chunk beyond the bound
    }
    EXPECT_EQ(unpackLimitText(kMaxUnpackedBytes), "256 MB");
}

TEST(ZipArchive, WhatIsNoArchiveSaysSo) {
    EXPECT_EQ(openBytes("PK nicht wirklich").error, "„abgaben.zip“ ist kein Zip-Archiv");
    // A zip is opened from the record at its very end, which takes at least 22 bytes. Without the
    // last 10 that record is incomplete, though the entry's data is still all there.
    std::string cut = makeZip({{"a.tur", std::string(3000, 'a')}});
    cut.resize(cut.size() - 10);
    EXPECT_FALSE(openBytes(cut).archive);
    const testing::TempFolder folder;
    EXPECT_EQ(ZipOpening::fromFile(folder.file("fehlt.zip")).error,
              "Die Datei „" + folder.file("fehlt.zip") + "“ gibt es nicht");
}

TEST(ZipArchive, PathsLeadThroughArchivesOnDiskAndInside) {
    const testing::TempFolder folder;
    // This archive becomes an entry of the outer one, so the path to emil.tur leads through two
    // archives, of which only the outer lies on disk.
    const std::string inner = makeZip({{"Emil/emil.tur", "Emils Maschine"}});
    testing::writeBytes(folder.file("abgaben.zip"),
                        makeZip({{"Anna_101_assignsubmission_file_/anna.tur", "Annas Maschine"},
                                 {"Emil_105_assignsubmission_file_/emil.zip", inner}}));
    struct Case {
        std::string path;
        bool found;
        std::string bytesOrError;
    };
    const std::string zip = folder.file("abgaben.zip");
    // The last case leaves out the folder "Emil" inside the inner archive: a name must match with
    // its folders, and the error quotes the whole path as it was asked for.
    for (const Case& c : {
             Case{zip + "/Anna_101_assignsubmission_file_/anna.tur", true, "Annas Maschine"},
             Case{zip + "/Emil_105_assignsubmission_file_/emil.zip/Emil/emil.tur", true,
                  "Emils Maschine"},
             Case{zip + "/Anna_101_assignsubmission_file_/ben.tur", false,
                  "Die Datei „" + zip + "/Anna_101_assignsubmission_file_/ben.tur“ gibt es nicht"},
             Case{zip + "/Emil_105_assignsubmission_file_/emil.zip/emil.tur", false,
                  "Die Datei „" + zip +
                      "/Emil_105_assignsubmission_file_/emil.zip/emil.tur“ gibt es nicht"},
         }) {
        UnpackBudget budget;
        const ArchivedFile file = readThroughArchives(c.path, 1000, budget);
        // Holds for the missing entries too: throughArchive tells that the path led into an
        // archive, found whether the entry is there.
        EXPECT_TRUE(file.throughArchive) << c.path;
        EXPECT_EQ(file.found, c.found) << c.path;
        EXPECT_EQ(c.found ? file.bytes : file.error, c.bytesOrError);
    }
    // No part of this path is an archive, so the result says so instead of reporting a missing
    // entry.
    UnpackBudget budget;
    EXPECT_FALSE(readThroughArchives(folder.file("keins/anna.tur"), 1000, budget).throughArchive);
}

// "Im Bandomat öffnen" takes a machine's bytes as handed in, from wherever its path leads.
TEST(ZipArchive, AMachinesBytesComeFromItsFileItsZipOrWhatWasUnpacked) {
    const testing::TempFolder folder;
    testing::writeBytes(folder.file("ben.tur"), "Bens Maschine");
    testing::writeBytes(folder.file("abgaben.zip"),
                        makeZip({{"Anna_101_assignsubmission_file_/anna.tur", "Annas Maschine"}}));
    const std::string anna =
        folder.file("abgaben.zip") + "/Anna_101_assignsubmission_file_/anna.tur";
    // Keyed by the full path through the zip. The text differs from the one in the archive, so the
    // result shows which of the two was taken.
    const UnpackedMachines unpacked{{anna, "Annas Maschine, schon ausgepackt"}};
    struct Case {
        std::string path;
        const UnpackedMachines* unpacked;
        std::optional<std::string> bytes;
        std::string error;
    };
    // With the same path, the third case gets the unpacked bytes and the second reads the zip,
    // since a null pointer means that nothing was unpacked before.
    for (const Case& c : {
             Case{folder.file("ben.tur"), nullptr, "Bens Maschine", ""},
             Case{anna, nullptr, "Annas Maschine", ""},
             Case{anna, &unpacked, "Annas Maschine, schon ausgepackt", ""},
             Case{folder.file("fehlt.tur"), nullptr, std::nullopt,
                  "Die Datei „" + folder.file("fehlt.tur") + "“ gibt es nicht"},
         }) {
        const MachineBytes machine = machineFileBytes(c.path, c.unpacked, 1000);
        // A missing file gives nullopt and not an empty string, together with an error; where
        // bytes are found, the error stays empty.
        EXPECT_EQ(machine.bytes, c.bytes) << c.path;
        EXPECT_EQ(machine.error, c.error) << c.path;
    }
}

} // namespace
} // namespace bandomat::grading
