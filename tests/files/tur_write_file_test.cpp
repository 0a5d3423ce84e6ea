// The atomic save of a machine file: faults leave the old file whole.
#include "files/tur_writer.h"

#include "files/tur_reader.h"
#include "tests/support/file_fixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace bandomat {
namespace {

using testing::readBytes;
using testing::workedExample;
using testing::writeBytes;

// Saves machines with writeMachineFile into a temporary folder and judges each save from outside,
// by the bytes on disk, the permission bits and the folder's list of entries. After a successful
// save the bytes must equal formatMachineFile of the same machine, or load back through
// readMachineFile. The failing saves must return false, give an error text and leave kOldContent
// untouched. Comparing the whole entry list also shows an unfinished temporary file that stayed
// behind.
const std::string kOldContent = "the old file\r\n";

// The mask 07777 drops the file type bits and keeps the permissions with setuid, setgid and
// sticky. If stat fails, the expectation reports it and the zeroed status gives mode 0.
mode_t modeOf(const std::string& path) {
    struct stat status {};
    EXPECT_EQ(::stat(path.c_str(), &status), 0) << path;
    return status.st_mode & 07777;
}

// GoogleTest builds a new fixture object for each test, so no test sees the folder or the error
// text of another.
class WriteMachineFile : public ::testing::Test {
protected:
    testing::TempFolder folder;
    std::string error;
};

TEST_F(WriteMachineFile, WritesANewFileWithTheUsualPermissions) {
    const std::string path = folder.file("plus1.tur");
    ASSERT_TRUE(writeMachineFile(path, workedExample(), &error)) << error;
    EXPECT_EQ(readBytes(path), formatMachineFile(workedExample()));
    // The umask can only be read by setting it, so it is put back at once. With a umask of 022 the
    // new file must have 0666 & ~022 = 0644.
    const mode_t mask = ::umask(022);
    ::umask(mask);
    EXPECT_EQ(modeOf(path), 0666 & ~mask);
    EXPECT_EQ(folder.entries(), std::vector<std::string>{"plus1.tur"});
}

TEST_F(WriteMachineFile, ReplacesAFileAndKeepsItsPermissions) {
    const std::string path = folder.file("plus1.tur");
    // None of these modes is the 0644 that a new file gets under the common umask 022, so there a
    // writer that forgot to copy the old mode would be noticed. All three keep the owner's write
    // permission, which the next pass needs to put the old content back.
    for (const mode_t mode : {0640, 0604, 0600}) {
        writeBytes(path, kOldContent);
        ASSERT_EQ(::chmod(path.c_str(), mode), 0);
        ASSERT_TRUE(writeMachineFile(path, workedExample(), &error)) << error;
        EXPECT_EQ(readBytes(path), formatMachineFile(workedExample()));
        EXPECT_EQ(modeOf(path), mode);
    }
    EXPECT_EQ(folder.entries(), std::vector<std::string>{"plus1.tur"});
}

// A save killed before its rename leaves its temporary file; a later save of that target
// removes it once it has been unchanged for minutes, and nothing else: not a save's running at
// the same time, not a user's file of a similar name, not another user's, not a link.
TEST_F(WriteMachineFile, RemovesTheTemporaryFilesOfAnEarlierSaveOfTheTarget) {
    const std::string path = folder.file("plus1.tur");
    writeBytes(path, kOldContent);
    const struct {
        const char* name;
        int minutesOld;
        bool removed;
    } files[] = {
        {".plus1.tur.bandomat-a1B2c3", 10, true},   // a killed save's
        {".plus1.tur.bandomat-Q9w8e7", 1, false},   // a save running now
        {".plus1.tur.backup", 10, false},           // the user's own
        {".plus1.tur.a1B2c3", 10, false},           // no name of this program
        {".plus1.tur.bandomat-Zz9", 10, false},     // not one mkstemp makes
        {".anders.tur.bandomat-a1B2c3", 10, false}, // another target's
    };
    std::vector<std::string> kept = {"plus1.tur"};
    for (const auto& f : files) {
        writeBytes(folder.file(f.name), "half a file");
        std::filesystem::last_write_time(folder.file(f.name),
                                         std::filesystem::file_time_type::clock::now() -
                                             std::chrono::minutes(f.minutesOld));
        if (!f.removed) {
            kept.push_back(f.name);
        }
    }
    const std::string link = folder.file(".plus1.tur.bandomat-L1nk00");
    std::filesystem::create_symlink(folder.file(".plus1.tur.bandomat-a1B2c3"), link);
    kept.push_back(".plus1.tur.bandomat-L1nk00");
    if (::geteuid() == 0) {
        // Root may hand a file to another user; what is not this user's stays.
        const std::string others = folder.file(".plus1.tur.bandomat-n0b0dy");
        writeBytes(others, "another user's save");
        std::filesystem::last_write_time(others, std::filesystem::file_time_type::clock::now() -
                                                     std::chrono::minutes(10));
        ASSERT_EQ(::chown(others.c_str(), 65534, 65534), 0);
        kept.push_back(".plus1.tur.bandomat-n0b0dy");
    }
    std::sort(kept.begin(), kept.end());
    ASSERT_TRUE(writeMachineFile(path, workedExample(), &error)) << error;
    EXPECT_EQ(folder.entries(), kept);
    EXPECT_EQ(readBytes(path), formatMachineFile(workedExample()));
}

TEST_F(WriteMachineFile, WritesThroughASymbolicLink) {
    const std::string target = folder.file("target.tur");
    const std::string link = folder.file("link.tur");
    writeBytes(target, kOldContent);
    std::filesystem::create_symlink(target, link);
    ASSERT_TRUE(writeMachineFile(link, workedExample(), &error)) << error;
    // A rename onto the link's own path would put a regular file in its place, so the save has to
    // replace the file the link points to.
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(readBytes(target), formatMachineFile(workedExample()));
}

TEST_F(WriteMachineFile, WrittenFileLoadsBack) {
    const std::string path = folder.file("x.tur");
    MachineFile machine = workedExample();
    // Both this text and the "02" below are stored in double quotes, so the test covers the
    // quoting on its way through a real file.
    machine.tape[7] = "a,b";
    machine.rows[3][static_cast<int>(Column::NextState)] = "02";
    ASSERT_TRUE(writeMachineFile(path, machine, &error)) << error;
    const ReadResult result = readMachineFile(path);
    ASSERT_TRUE(result.machine) << result.error;
    EXPECT_EQ(result.machine->tape, machine.tape);
    EXPECT_EQ(result.machine->rows, machine.rows);
}

TEST_F(WriteMachineFile, FailsWithoutLeavingAnything) {
    const std::string existing = folder.file("old.tur");
    writeBytes(existing, kOldContent);
    std::filesystem::create_directory(folder.file("sub.tur"));
    // Taken after the set-up, so the list already holds old.tur and the folder sub.tur, and
    // anything a failed save adds makes a difference.
    const std::vector<std::string> before = folder.entries();
    const struct {
        std::string path;
        const char* errorPart;
    } cases[] = {
        {folder.file("no such folder/x.tur"), "cannot create"},
        {folder.file("old.tur/x.tur"), "cannot"}, // a file where a folder should be
        {folder.file("sub.tur"), "is a folder"},
        {"", "no file name"},
    };
    for (const auto& c : cases) {
        // The string is shared by all cases; without clearing it, the message of the case before
        // could satisfy the search.
        error.clear();
        EXPECT_FALSE(writeMachineFile(c.path, workedExample(), &error)) << c.path;
        EXPECT_NE(error.find(c.errorPart), std::string::npos) << c.path << ": " << error;
        EXPECT_EQ(folder.entries(), before) << c.path;
        EXPECT_EQ(readBytes(existing), kOldContent) << c.path;
    }
}

TEST_F(WriteMachineFile, RefusesTextsThatWouldNotLoadBack) {
    const std::string path = folder.file("old.tur");
    writeBytes(path, kOldContent);
    // Ω is valid UTF-8 but has no Windows-1252 code, while \xC3 opens a two-byte sequence that
    // never ends. The NUL needs an explicit length, since a plain literal would give an empty
    // text. formatMachineFile alone would write replacements for such texts; the save must refuse
    // them instead.
    const struct {
        std::string text;
        const char* errorPart;
    } cases[] = {
        {"Ω", "Windows-1252"},
        {"\xC3", "Windows-1252"}, // not UTF-8
        {std::string("\0", 1), "NUL"},
        {"\"a,b", "double quote"},
    };
    for (const auto& c : cases) {
        MachineFile machine = workedExample();
        machine.tape[123] = c.text;
        error.clear();
        EXPECT_FALSE(writeMachineFile(path, machine, &error)) << c.text;
        EXPECT_NE(error.find(c.errorPart), std::string::npos) << error;
        // The message must name the place as well as the reason, with the tape index as the cell
        // number.
        EXPECT_NE(error.find("tape cell 123"), std::string::npos) << error;
        EXPECT_EQ(readBytes(path), kOldContent) << c.text;
    }
    EXPECT_EQ(folder.entries(), std::vector<std::string>{"old.tur"});
}

// A write that fails half way (here: the file size limit of the process, which holds for root
// as well) must leave the old file as it was and remove the unfinished one.
TEST_F(WriteMachineFile, FailedWriteKeepsTheOldFile) {
    const std::string path = folder.file("old.tur");
    writeBytes(path, kOldContent);
    rlimit saved{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    rlimit small = saved;
    // Only the soft limit is lowered. The hard limit stays, so the process may raise the soft one
    // again afterwards. The first 1000 bytes still fit, so the write breaks off inside the file.
    small.rlim_cur = 1000; // the file has 2115 bytes
    // By default SIGXFSZ ends the process. While it is ignored, a write beyond the limit fails
    // with an error the writer can report.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    // The result is kept until limit and handler are restored, so no check runs under the small
    // limit. The limit goes back first, while the signal is still ignored.
    const bool written = writeMachineFile(path, workedExample(), &error);
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_FALSE(written);
    EXPECT_NE(error.find("cannot write"), std::string::npos) << error;
    EXPECT_EQ(readBytes(path), kOldContent);
    EXPECT_EQ(folder.entries(), std::vector<std::string>{"old.tur"});
}

// Also for root, who may write any file: a file without write permission is not replaced.
TEST_F(WriteMachineFile, WriteProtectedFileStaysAsItWas) {
    const std::string path = folder.file("old.tur");
    writeBytes(path, kOldContent);
    // A rename needs write permission on the folder, not on the file it replaces, so the save must
    // look at the file's own mode to refuse this.
    ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
    EXPECT_FALSE(writeMachineFile(path, workedExample(), &error));
    EXPECT_NE(error.find("may not be written"), std::string::npos) << error;
    EXPECT_EQ(readBytes(path), kOldContent);
    EXPECT_EQ(modeOf(path), 0444u);
    EXPECT_EQ(folder.entries(), std::vector<std::string>{"old.tur"});
}

TEST_F(WriteMachineFile, ReadOnlyFolderKeepsTheOldFile) {
    // Root passes over the permission bits of the folder, so the save would not fail there.
    if (::geteuid() == 0) {
        GTEST_SKIP() << "root writes into read-only folders";
    }
    const std::string path = folder.file("old.tur");
    writeBytes(path, kOldContent);
    // Without write permission on the folder no temporary file can be created in it. The
    // permission must come back before the test ends, because entries cannot be deleted without it
    // either.
    ASSERT_EQ(::chmod(folder.path().c_str(), 0555), 0);
    EXPECT_FALSE(writeMachineFile(path, workedExample(), &error));
    EXPECT_FALSE(error.empty());
    ::chmod(folder.path().c_str(), 0755);
    EXPECT_EQ(readBytes(path), kOldContent);
    EXPECT_EQ(folder.entries(), std::vector<std::string>{"old.tur"});
}

} // namespace
} // namespace bandomat
