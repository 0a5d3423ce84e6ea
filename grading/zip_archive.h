// A zip archive read in memory, never unpacked to disk: Moodle's "Alle Abgaben herunterladen"
// and the zips pupils hand in. Every entry's name is checked when the archive is opened: one
// that leads out of the archive (a ".." component, a leading "/" or a drive such as "C:") makes
// the whole archive unreadable. What an archive and the archives inside it unpack counts against
// one budget; above it the unpacking stops with a German reason that names the limit.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// libzip's own types, for the archive's opening.
struct zip_source;
struct zip_error;

namespace bandomat::grading {

// The bytes that the archives of one reading may unpack together.
inline constexpr std::uint64_t kMaxUnpackedBytes = 256u * 1024u * 1024u;

// Archives inside archives are opened this deep (Moodle's zip, a pupil's zip, one zip in that).
inline constexpr int kMaxArchiveDepth = 3;

// What the archives of one reading may still unpack.
struct UnpackBudget {
    std::uint64_t limit = kMaxUnpackedBytes;
    std::uint64_t used = 0;
};

// The budget's limit as the reasons name it: "256 MB".
std::string unpackLimitText(std::uint64_t limit);

// Whether a name ends in ".zip", in any case of letters.
bool isZipName(std::string_view name);

// Whether an entry's name stays inside the archive: not absolute, no drive, no ".." component
// (a backslash counts as a separator too).
bool entryNameIsSafe(std::string_view name);

struct ArchiveEntry {
    std::string name;       // '/'-separated, "." and empty components dropped, UTF-8
    std::uint64_t size = 0; // as the archive declares it
    bool folder = false;
    std::uint64_t index = 0; // the archive's own number of the entry
};

// An entry unpacked, or why not.
struct Unpacked {
    enum class Kind {
        Done,
        TooLarge,     // more than the bytes asked for at most
        OverBudget,   // the reading's budget is used up: stop
        CannotUnpack, // encrypted, an unknown method, damaged
    };
    Kind kind = Kind::Done;
    std::string bytes;
    std::string error; // German, without a full stop, when not done
};

class ZipArchive {
public:
    ~ZipArchive();
    ZipArchive(const ZipArchive&) = delete;
    ZipArchive& operator=(const ZipArchive&) = delete;

    // The entries in the archive's order, folders included.
    const std::vector<ArchiveEntry>& entries() const { return entries_; }
    // The path that names the archive in reasons and before its entries' names.
    const std::string& path() const { return path_; }

    // Unpacks entry `i` of entries() whole, at most `maxBytes` bytes of it; the bytes count
    // against `budget`.
    Unpacked unpack(std::size_t i, std::size_t maxBytes, UnpackBudget& budget) const;

private:
    friend struct ZipOpening;
    ZipArchive() = default;
    struct Handle;
    std::unique_ptr<Handle> handle_;
    std::string path_;
    std::vector<ArchiveEntry> entries_;
};

struct ZipOpening {
    std::unique_ptr<ZipArchive> archive;
    std::string error; // German, without a full stop, when archive is unset

    // The archive in `bytes`, named `path`.
    static ZipOpening fromBytes(std::shared_ptr<const std::string> bytes, std::string path);
    // The archive in the regular file at `path`, read as it is needed (a pipe or a device is
    // refused at once).
    static ZipOpening fromFile(const std::string& path);

private:
    // The archive libzip opens from `source` (null when it could not be made, with `error`);
    // `bytes`, when given, are kept for as long as the archive reads them.
    static ZipOpening fromSource(zip_source* source, zip_error* error,
                                 std::shared_ptr<const std::string> bytes, std::string path);
};

// The bytes at `path`, which may lead into archives: "abgaben.zip/Anna Berg_101_.../anna.tur",
// or through a pupil's zip, "abgaben.zip/Carla_103_.../carla.zip/carla.tur". The first component
// that ends in ".zip" and is a regular file is opened as an archive. `maxBytes` bounds the
// entry read; the archives read on the way count against `budget`.
struct ArchivedFile {
    bool throughArchive = false; // the path leads into an archive
    bool found = false;          // then: bytes holds the entry
    std::string bytes;
    std::string error; // German, without a full stop, when through an archive and not found
};
ArchivedFile readThroughArchives(const std::string& path, std::size_t maxBytes,
                                 UnpackBudget& budget);

// The archive on disk that a path through archives leads into ("abgaben.zip" of
// "abgaben.zip/Anna_.../anna.tur"); empty for any other path.
std::string archiveFileOf(const std::string& path);

} // namespace bandomat::grading
