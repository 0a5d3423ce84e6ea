// Saving through the menu item "speichern" where the file system refuses: a read-only folder,
// a name that is a folder, a full disk, a disk that fills up halfway through the file, a new
// file on a full disk, a write-protected file, a missing folder, and texts a machine file cannot
// hold. Each shows "Speichern abgebrochen!" (title "Eingabeproblem", critical icon) with the
// cause as its second line, leaves the file that was there byte for byte as it was, leaves nothing
// else behind in the folder and keeps the window's title.
//
// The read-only folder is a folder without write permission for an ordinary user and a
// read-only tmpfs for root, whom permissions do not stop. The full disks are small tmpfs
// mounts the test makes itself, so they need root and a system that lets it mount; they are
// skipped otherwise.
#include "edit_fixture.h"

#include "tests/support/file_fixtures.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QTemporaryDir>

#include <fcntl.h>
#include <sys/mount.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace bandomat::testing {
namespace {

const QString kTitlePrefix = QStringLiteral("Bandomat   ");

QByteArray bytesOf(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    return file.readAll();
}

QStringList entriesOf(const QString& folder) {
    return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                                  QDir::Name);
}

QByteArray nativePath(const QString& path) {
    return QFile::encodeName(path);
}

// A tmpfs of `size` mounted on `where` for as long as it lives (root only).
class Tmpfs {
public:
    Tmpfs(const QString& where, const char* size)
        : path_(where), options_(std::string("size=") + size + ",mode=0777") {
        if (::geteuid() == 0 && QDir().mkpath(where)) {
            mounted_ =
                ::mount("tmpfs", nativePath(where).constData(), "tmpfs", 0, options_.c_str()) == 0;
        }
    }
    ~Tmpfs() {
        if (mounted_) {
            ::umount2(nativePath(path_).constData(), MNT_DETACH);
        }
    }
    Tmpfs(const Tmpfs&) = delete;
    Tmpfs& operator=(const Tmpfs&) = delete;

    bool mounted() const { return mounted_; }

    bool remountReadOnly() {
        return ::mount("tmpfs", nativePath(path_).constData(), "tmpfs", MS_REMOUNT | MS_RDONLY,
                       options_.c_str()) == 0;
    }

    // Fills it with the file "filler" until at most `room` bytes are free.
    bool fill(long long room) {
        const QByteArray filler = nativePath(path_ + QStringLiteral("/filler"));
        const int fd = ::open(filler.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (fd < 0) {
            return false;
        }
        const std::vector<char> page(4096, 'x');
        while (freeBytes() > room) {
            const long long want = std::min<long long>(freeBytes() - room, 4096);
            if (::write(fd, page.data(), static_cast<std::size_t>(want)) <= 0) {
                break;
            }
        }
        ::close(fd);
        return freeBytes() <= room;
    }

    long long freeBytes() const {
        struct statvfs s {};
        if (::statvfs(nativePath(path_).constData(), &s) != 0) {
            return 0;
        }
        return static_cast<long long>(s.f_bavail) * static_cast<long long>(s.f_frsize);
    }

private:
    QString path_;
    std::string options_;
    bool mounted_ = false;
};

// Where a case saves, and what was there.
struct Target {
    QString path;        // the name chosen in the save dialog
    QString folder;      // the folder whose entries must stay as they were
    QString oldFile;     // a file that must keep its bytes, or empty
    QString skip = {};   // why the case cannot run here, or empty
    QString reason = {}; // the box's second line, the cause
};

QString quoted(const QString& path) {
    return QStringLiteral("„") + path + QStringLiteral("“");
}

class SaveFault;

struct SaveFaultCase {
    const char* name;
    std::function<Target(SaveFault&)> prepare;
};

class SaveFault : public WindowTest, public ::testing::WithParamInterface<int> {
public:
    QString path(const QString& name) const { return folder.filePath(name); }
    frmTuring& shownWindow() { return *window; }

    void writeOld(const QString& file) {
        writeBytes(nativePath(file).toStdString(), joinLines(workedExampleLines(), "\r\n"));
    }

    // A machine whose file takes about 12 KB, three pages of a tmpfs.
    void makeMachineLarge() {
        for (int k = 0; k < kTapeCells; ++k) {
            window->txtBand[k]->setText(QString(30, QLatin1Char('1')));
        }
    }

    QTemporaryDir folder;
    std::unique_ptr<Tmpfs> disk;
    std::function<void()> cleanUp;

protected:
    void TearDown() override {
        if (cleanUp) {
            cleanUp();
        }
        disk.reset();
        WindowTest::TearDown();
    }
};

Target skipped(const char* why) {
    return Target{{}, {}, {}, QString::fromLatin1(why)};
}

const SaveFaultCase kCases[] = {
    {"ReadOnlyFolder",
     [](SaveFault& t) {
         const QString dir = t.path(QStringLiteral("nur_lesen"));
         const QString file = dir + QStringLiteral("/m.tur");
         if (::geteuid() == 0) {
             t.disk = std::make_unique<Tmpfs>(dir, "64k");
             if (!t.disk->mounted()) {
                 return skipped("mounting a tmpfs is not allowed here");
             }
             t.writeOld(file);
             if (!t.disk->remountReadOnly()) {
                 return skipped("remounting read-only is not allowed here");
             }
             return Target{
                 file, dir, file, {}, QStringLiteral("Der Datenträger ist schreibgeschützt")};
         }
         EXPECT_TRUE(QDir().mkpath(dir));
         t.writeOld(file);
         EXPECT_TRUE(QFile::setPermissions(dir, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
         t.cleanUp = [dir] {
             QFile::setPermissions(dir, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                            QFileDevice::ExeOwner);
         };
         return Target{file,
                       dir,
                       file,
                       {},
                       QStringLiteral("Keine Schreibrechte für den Ordner ") + quoted(dir)};
     }},
    {"NameIsAFolder",
     [](SaveFault& t) {
         const QString dir = t.path(QStringLiteral("ordner.tur"));
         EXPECT_TRUE(QDir().mkpath(dir));
         t.writeOld(dir + QStringLiteral("/drin.tur"));
         return Target{dir,
                       t.folder.path(),
                       dir + QStringLiteral("/drin.tur"),
                       {},
                       quoted(dir) + QStringLiteral(" ist ein Ordner")};
     }},
    {"FullDisk",
     [](SaveFault& t) {
         const QString dir = t.path(QStringLiteral("voll"));
         t.disk = std::make_unique<Tmpfs>(dir, "16k");
         if (!t.disk->mounted()) {
             return skipped("a full disk needs root and a system that lets it mount a tmpfs");
         }
         const QString file = dir + QStringLiteral("/m.tur");
         t.writeOld(file);
         EXPECT_TRUE(t.disk->fill(0));
         return Target{file, dir, file, {}, QStringLiteral("Kein Platz mehr auf dem Datenträger")};
     }},
    {"DiskFullHalfwayThroughTheFile",
     [](SaveFault& t) {
         const QString dir = t.path(QStringLiteral("fast_voll"));
         t.disk = std::make_unique<Tmpfs>(dir, "64k");
         if (!t.disk->mounted()) {
             return skipped("a full disk needs root and a system that lets it mount a tmpfs");
         }
         const QString file = dir + QStringLiteral("/m.tur");
         t.writeOld(file);
         t.makeMachineLarge();
         EXPECT_TRUE(t.disk->fill(4096)); // room for the first of its three pages
         EXPECT_GT(t.disk->freeBytes(), 0);
         return Target{file, dir, file, {}, QStringLiteral("Kein Platz mehr auf dem Datenträger")};
     }},
    {"NewFileOnAFullDisk",
     [](SaveFault& t) {
         const QString dir = t.path(QStringLiteral("voll"));
         t.disk = std::make_unique<Tmpfs>(dir, "16k");
         if (!t.disk->mounted()) {
             return skipped("a full disk needs root and a system that lets it mount a tmpfs");
         }
         EXPECT_TRUE(t.disk->fill(0));
         return Target{dir + QStringLiteral("/neu"),
                       dir,
                       QString(),
                       {},
                       QStringLiteral("Kein Platz mehr auf dem Datenträger")};
     }},
    {"WriteProtectedFile", // also for root, who may write any file
     [](SaveFault& t) {
         const QString file = t.path(QStringLiteral("geschuetzt.tur"));
         t.writeOld(file);
         EXPECT_TRUE(QFile::setPermissions(file, QFileDevice::ReadOwner));
         return Target{file,
                       t.folder.path(),
                       file,
                       {},
                       QStringLiteral("Keine Schreibrechte für ") + quoted(file)};
     }},
    {"MissingFolder",
     [](SaveFault& t) {
         const QString dir = t.path(QStringLiteral("fehlt"));
         return Target{dir + QStringLiteral("/m.tur"),
                       t.folder.path(),
                       QString(),
                       {},
                       QStringLiteral("Den Ordner ") + quoted(dir) +
                           QStringLiteral(" gibt es nicht")};
     }},
    // Texts a machine file cannot hold so that they load back: nothing is written.
    {"ACharacterWindows1252CannotHold",
     [](SaveFault& t) {
         const QString file = t.path(QStringLiteral("omega.tur"));
         t.writeOld(file);
         t.shownWindow().txtBand[50]->setText(QStringLiteral("Ω"));
         return Target{file,
                       t.folder.path(),
                       file,
                       {},
                       QStringLiteral("Bandfeld 50 hält „Ω“, ein Zeichen darin kann eine "
                                      ".tur-Datei nicht speichern")};
     }},
    {"AQuoteInATextThatNeedsQuotes",
     [](SaveFault& t) {
         const QString file = t.path(QStringLiteral("zitat.tur"));
         t.writeOld(file);
         t.shownWindow().txtSchreibe[13]->setText(QStringLiteral("\"a,b"));
         return Target{file,
                       t.folder.path(),
                       file,
                       {},
                       QStringLiteral("Das Feld „Schreibzeichen“ in Zustand 2, Zeile 2 der "
                                      "Tabelle hält „\"a,b“: Ein Anführungszeichen darin kann "
                                      "eine .tur-Datei nicht speichern")};
     }},
};

TEST_P(SaveFault, ShowsTheBoxAndLeavesTheOldFileAndTheTitle) {
    ASSERT_TRUE(folder.isValid());
    // A title that names a file, from a save that worked.
    dialogs.saveAnswers.emplace_back(path(QStringLiteral("vorher.tur")));
    window->cmdspeichern->trigger();
    ASSERT_TRUE(dialogs.boxes.empty());
    const QString title = window->windowTitle();
    ASSERT_EQ(title, kTitlePrefix + path(QStringLiteral("vorher.tur")));

    const Target target = kCases[GetParam()].prepare(*this);
    if (!target.skip.isEmpty()) {
        GTEST_SKIP() << target.skip.toStdString();
    }
    const QByteArray old = target.oldFile.isEmpty() ? QByteArray() : bytesOf(target.oldFile);
    ASSERT_TRUE(target.oldFile.isEmpty() || old.size() == 2115);
    const QStringList entries = entriesOf(target.folder);

    dialogs.saveAnswers.emplace_back(target.path);
    window->cmdspeichern->trigger();

    ASSERT_EQ(dialogs.boxes.size(), 1u);
    EXPECT_EQ(dialogs.boxes[0].text, QStringLiteral("Speichern abgebrochen!"));
    EXPECT_EQ(dialogs.boxes[0].title, QStringLiteral("Eingabeproblem"));
    EXPECT_EQ(dialogs.boxes[0].icon, Dialogs::Icon::Critical);
    EXPECT_EQ(dialogs.boxes[0].informative, target.reason);
    EXPECT_EQ(window->windowTitle(), title);
    if (!target.oldFile.isEmpty()) {
        EXPECT_EQ(bytesOf(target.oldFile), old);
    }
    EXPECT_EQ(entriesOf(target.folder), entries); // no half-written file left behind
}

INSTANTIATE_TEST_SUITE_P(Faults, SaveFault,
                         ::testing::Range(0, static_cast<int>(std::size(kCases))),
                         [](const ::testing::TestParamInfo<int>& p) {
                             return std::string(kCases[p.param].name);
                         });

} // namespace
} // namespace bandomat::testing
