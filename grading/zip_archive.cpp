// Zip archives through libzip, read in memory: the entries' names checked at opening, every
// entry unpacked against a shared budget.
#include "grading/zip_archive.h"

#include "files/file_system.h"

#include <zip.h>

#include <algorithm>
#include <cctype>

namespace bandomat::grading {

namespace {

std::string quoted(const std::string& text) {
    return "„" + text + "“";
}

// Backslash counts too, so a name written as "a\b.tur" splits and normalises exactly like
// "a/b.tur".
bool isSeparator(char c) {
    return c == '/' || c == '\\';
}

// The name's components without empty ones and ".".
std::vector<std::string_view> componentsOf(std::string_view name) {
    // The loop runs one step past the last character, so that the end of the name closes the final
    // component just as a separator would. The views point into `name` and are valid only as long
    // as its characters are.
    std::vector<std::string_view> components;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= name.size(); ++i) {
        if (i == name.size() || isSeparator(name[i])) {
            const std::string_view component = name.substr(start, i - start);
            if (!component.empty() && component != ".") {
                components.push_back(component);
            }
            start = i + 1;
        }
    }
    return components;
}

// Joins the components with single slashes: "./a//b\" becomes "a/b". A ".." is kept, and a leading
// separator vanishes, so a check for either must look at the raw name.
std::string normalName(std::string_view name) {
    std::string normal;
    for (const std::string_view component : componentsOf(name)) {
        if (!normal.empty()) {
            normal += '/';
        }
        normal += component;
    }
    return normal;
}

std::string openingReason(zip_error_t& error, const std::string& path) {
    switch (zip_error_code_zip(&error)) {
    case ZIP_ER_NOZIP:
        return quoted(path) + " ist kein Zip-Archiv";
    case ZIP_ER_MEMORY:
        return "Der Speicher reicht nicht für das Zip-Archiv " + quoted(path);
    case ZIP_ER_OPEN:
    case ZIP_ER_READ:
    case ZIP_ER_SEEK:
        // Only a failure with a system error code gets the system's reason; with code 0 the switch
        // is left and the archive is reported as damaged.
        if (zip_error_code_system(&error) != 0) {
            return systemReason(zip_error_code_system(&error), path);
        }
        break;
    default:
        break;
    }
    return "Das Zip-Archiv " + quoted(path) + " ist beschädigt";
}

std::string unpackingReason(int code, const std::string& entryPath) {
    switch (code) {
    case ZIP_ER_NOPASSWD:
    case ZIP_ER_WRONGPASSWD:
    case ZIP_ER_ENCRNOTSUPP:
        return quoted(entryPath) + " ist verschlüsselt";
    case ZIP_ER_COMPNOTSUPP:
        return quoted(entryPath) + " ist mit einem Verfahren gepackt, das Bandomat nicht entpackt";
    case ZIP_ER_MEMORY:
        return "Der Speicher reicht nicht zum Entpacken von " + quoted(entryPath);
    default:
        break;
    }
    return quoted(entryPath) + " ist im Zip-Archiv beschädigt";
}

} // namespace

// Owns the libzip archive together with the memory it may read from. The destructor body runs
// before the members are destroyed, so `bytes` is still alive while zip_discard closes the
// archive; discarding also means that nothing is ever written back.
struct ZipArchive::Handle {
    zip_t* zip = nullptr;
    std::shared_ptr<const std::string> bytes; // what a buffer source reads from
    ~Handle() {
        if (zip != nullptr) {
            zip_discard(zip);
        }
    }
};

// Defined here because Handle is incomplete in the header, and unique_ptr needs the complete type
// to delete it.
ZipArchive::~ZipArchive() = default;

std::string unpackLimitText(std::uint64_t limit) {
    constexpr std::uint64_t kMegabyte = 1024u * 1024u;
    // Only whole megabytes are shortened: 268435456 gives "256 MB", while 1572864 (one and a half)
    // gives "1572864 Bytes", so the text never rounds the limit.
    if (limit >= kMegabyte && limit % kMegabyte == 0) {
        return std::to_string(limit / kMegabyte) + " MB";
    }
    return std::to_string(limit) + " Bytes";
}

bool isZipName(std::string_view name) {
    // Without this test, size() - 4 would wrap around for shorter names and substr would throw.
    // The bare name ".zip" passes.
    if (name.size() < 4) {
        return false;
    }
    std::string tail(name.substr(name.size() - 4));
    std::transform(tail.begin(), tail.end(), tail.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return tail == ".zip";
}

// Expects the name as the archive stores it, since normalName would already have removed a leading
// separator. The walk mirrors componentsOf, including the extra step that closes the last
// component. An empty name passes.
bool entryNameIsSafe(std::string_view name) {
    if (!name.empty() && isSeparator(name.front())) {
        return false;
    }
    // A drive ("C:") where the path begins once its "." and empty components are left out, as
    // the archive's entries are named: "./C:/x.tur" is "C:/x.tur".
    bool atBeginning = true;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= name.size(); ++i) {
        if (i == name.size() || isSeparator(name[i])) {
            const std::string_view component = name.substr(start, i - start);
            if (component == "..") {
                return false;
            }
            if (atBeginning && component.size() >= 2 && component[1] == ':' &&
                std::isalpha(static_cast<unsigned char>(component[0]))) {
                return false;
            }
            // Stays true only while nothing but empty and "." components has gone by. In
            // "./C:/x.tur" the "C:" is still at the beginning and is refused; in "a/C:/x.tur" the
            // "a" has ended the beginning, so "C:" is an ordinary component.
            atBeginning = atBeginning && (component.empty() || component == ".");
            start = i + 1;
        }
    }
    return true;
}

// Tests the declared size first, then counts the bytes that really come out, because the declared
// size may be missing or differ. Whatever the failure, `bytes` comes back empty. An `i` outside
// entries() throws std::out_of_range.
Unpacked ZipArchive::unpack(std::size_t i, std::size_t maxBytes, UnpackBudget& budget) const {
    const ArchiveEntry& entry = entries_.at(i);
    const std::string entryPath = path_ + "/" + entry.name;
    Unpacked result;
    const auto overBudget = [&] {
        result.kind = Unpacked::Kind::OverBudget;
        result.bytes.clear();
        // One above the limit makes the first test below fail for every later call with this
        // budget, however small its entry.
        budget.used = budget.limit + 1; // stays used up
        result.error = "Beim Entpacken von " + quoted(entryPath) + " kämen mehr als " +
                       unpackLimitText(budget.limit) +
                       " zusammen; mehr entpackt Bandomat aus Zip-Archiven nicht";
        return result;
    };
    const auto tooLarge = [&] {
        result.kind = Unpacked::Kind::TooLarge;
        result.bytes.clear();
        result.error = quoted(entryPath) + " ist größer als " + unpackLimitText(maxBytes);
        return result;
    };
    // The order matters: the first half keeps limit - used from wrapping below zero. An entry
    // counts with at most maxBytes here, so with 6 MB left and maxBytes of 4 MB, a 300 MB entry is
    // reported as too large and the budget stays usable for the next one.
    if (budget.used > budget.limit ||
        std::min<std::uint64_t>(entry.size, maxBytes) > budget.limit - budget.used) {
        return overBudget();
    }
    if (entry.size > maxBytes) {
        return tooLarge();
    }
    zip_file_t* file = zip_fopen_index(handle_->zip, entry.index, 0);
    if (file == nullptr) {
        result.kind = Unpacked::Kind::CannotUnpack;
        result.error = unpackingReason(zip_error_code_zip(zip_get_error(handle_->zip)), entryPath);
        // The error is stored in the archive handle, which later calls share; it is read for the
        // reason first and then cleared.
        zip_error_clear(handle_->zip);
        return result;
    }
    // The declared size is at most maxBytes by now, so a huge false declaration cannot cause a
    // huge reservation.
    result.bytes.reserve(static_cast<std::size_t>(entry.size));
    char chunk[64 * 1024];
    for (;;) {
        const zip_int64_t read = zip_fread(file, chunk, sizeof chunk);
        if (read < 0) {
            result.kind = Unpacked::Kind::CannotUnpack;
            result.bytes.clear();
            result.error = unpackingReason(zip_error_code_zip(zip_file_get_error(file)), entryPath);
            break;
        }
        if (read == 0) {
            break;
        }
        const auto got = static_cast<std::uint64_t>(read);
        // Tested before the chunk is counted or kept: with a limit of 100, 90 used and 20 read,
        // 110 exceeds the limit. The lambda changes `result` by reference, so its return value is
        // not needed, and the break still leads to zip_fclose.
        if (budget.used + got > budget.limit) {
            overBudget();
            break;
        }
        // Counted before the size test, so the bytes of an entry that turns out too large still
        // use up budget.
        budget.used += got;
        if (result.bytes.size() + got > maxBytes) {
            tooLarge();
            break;
        }
        result.bytes.append(chunk, static_cast<std::size_t>(read));
    }
    zip_fclose(file);
    return result;
}

namespace {

// The entries of an opened archive, or why they may not be read.
std::string readEntries(zip_t* zip, const std::string& path, std::vector<ArchiveEntry>& entries) {
    const zip_int64_t count = zip_get_num_entries(zip, 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        const auto index = static_cast<zip_uint64_t>(i);
        zip_stat_t stat;
        zip_stat_init(&stat);
        if (zip_stat_index(zip, index, ZIP_FL_ENC_GUESS, &stat) != 0 ||
            (stat.valid & ZIP_STAT_NAME) == 0) {
            return "Das Zip-Archiv " + quoted(path) + " ist beschädigt";
        }
        const std::string_view name = stat.name;
        // Checks the raw name, before normalName strips a leading separator. One refused name ends
        // the reading of the whole archive.
        if (!entryNameIsSafe(name)) {
            return "Das Zip-Archiv " + quoted(path) + " enthält den Eintrag " +
                   quoted(std::string(name)) +
                   ", der aus dem Archiv hinausführt; es wird nicht gelesen";
        }
        ArchiveEntry entry;
        entry.name = normalName(name);
        // Taken from the raw name, because normalName drops the trailing separator that marks a
        // folder.
        entry.folder = !name.empty() && isSeparator(name.back());
        entry.size = (stat.valid & ZIP_STAT_SIZE) != 0 ? stat.size : 0;
        entry.index = index;
        // A name such as "./" normalises to nothing and is left out. Positions in `entries` can
        // therefore differ from the archive's numbering, which is why each entry keeps its own
        // index.
        if (!entry.name.empty()) {
            entries.push_back(std::move(entry));
        }
    }
    return {};
}

} // namespace

ZipOpening ZipOpening::fromSource(zip_source* source, zip_error* error,
                                  std::shared_ptr<const std::string> bytes, std::string path) {
    ZipOpening opening;
    auto handle = std::make_unique<ZipArchive::Handle>();
    if (source != nullptr) {
        handle->zip = zip_open_from_source(source, ZIP_RDONLY, error);
        if (handle->zip == nullptr) {
            // libzip takes over the source only when opening succeeds; after a failure it still
            // belongs to the caller.
            zip_source_free(source);
        }
    }
    // Covers both a source that could not be made and an archive that could not be opened. The
    // reason must be built before zip_error_fini releases the error.
    if (handle->zip == nullptr) {
        opening.error = openingReason(*error, path);
        zip_error_fini(error);
        return opening;
    }
    zip_error_fini(error);
    handle->bytes = std::move(bytes);
    // The constructor is private, so make_unique cannot reach it.
    std::unique_ptr<ZipArchive> archive(new ZipArchive());
    archive->handle_ = std::move(handle);
    archive->path_ = std::move(path);
    opening.error = readEntries(archive->handle_->zip, archive->path_, archive->entries_);
    // The archive is handed out only when every entry was accepted; otherwise it is closed here
    // together with the entries read so far.
    if (opening.error.empty()) {
        opening.archive = std::move(archive);
    }
    return opening;
}

ZipOpening ZipOpening::fromBytes(std::shared_ptr<const std::string> bytes, std::string path) {
    zip_error_t error;
    zip_error_init(&error);
    // The 0 tells libzip not to free the data, which stays owned by `bytes`. Moving the shared_ptr
    // afterwards does not move the string, so the source's pointer remains valid. `bytes` must not
    // be null.
    zip_source_t* source = zip_source_buffer_create(bytes->data(), bytes->size(), 0, &error);
    return fromSource(source, &error, std::move(bytes), std::move(path));
}

ZipOpening ZipOpening::fromFile(const std::string& path) {
    if (const FileFault fault = regularFileFault(path); fault.kind != FileFault::Kind::None) {
        ZipOpening opening;
        opening.error = fileFaultReason(fault, path, true);
        return opening;
    }
    zip_error_t error;
    zip_error_init(&error);
    // Start 0 and length -1 stand for the whole file.
    zip_source_t* source = zip_source_file_create(path.c_str(), 0, -1, &error);
    return fromSource(source, &error, nullptr, path);
}

namespace {

// The entry `rest` of `archive`, or of an archive inside it.
void readEntry(const ZipArchive& archive, const std::string& rest, int depth, std::size_t maxBytes,
               UnpackBudget& budget, ArchivedFile& file) {
    const std::vector<ArchiveEntry>& entries = archive.entries();
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const ArchiveEntry& entry = entries[i];
        if (entry.folder) {
            continue;
        }
        // Compared before the archive case, so a path that ends at a zip yields that zip's own
        // bytes. Among entries of the same name the first one wins.
        if (entry.name == rest) {
            Unpacked unpacked = archive.unpack(i, maxBytes, budget);
            file.found = unpacked.kind == Unpacked::Kind::Done;
            file.bytes = std::move(unpacked.bytes);
            file.error = std::move(unpacked.error);
            return;
        }
        // Depth starts at 1, so archives are entered from depths 1 and 2, and a zip found at depth
        // 3 is no longer opened. The "/" must follow the name directly: "carla.zip/carla.tur"
        // leads into "carla.zip", "carla.zipx/a" does not.
        if (depth < kMaxArchiveDepth && isZipName(entry.name) && rest.size() > entry.name.size() &&
            rest[entry.name.size()] == '/' && rest.compare(0, entry.name.size(), entry.name) == 0) {
            // `maxBytes` is meant for the entry finally asked for; an archive on the way may be
            // larger and is bounded by the budget alone.
            Unpacked inner = archive.unpack(i, static_cast<std::size_t>(budget.limit), budget);
            if (inner.kind != Unpacked::Kind::Done) {
                file.error = std::move(inner.error);
                return;
            }
            const ZipOpening opening =
                ZipOpening::fromBytes(std::make_shared<const std::string>(std::move(inner.bytes)),
                                      archive.path() + "/" + entry.name);
            if (!opening.archive) {
                file.error = opening.error;
                return;
            }
            readEntry(*opening.archive, rest.substr(entry.name.size() + 1), depth + 1, maxBytes,
                      budget, file);
            return;
        }
    }
    file.error = "Die Datei " + quoted(archive.path() + "/" + rest) + " gibt es nicht";
}

} // namespace

std::string archiveFileOf(const std::string& path) {
    // Only prefixes followed by a slash are tried, so "abgaben.zip" by itself gives an empty
    // result. Starting at 1 skips the slash of an absolute path.
    for (std::size_t slash = path.find('/', 1); slash != std::string::npos;
         slash = path.find('/', slash + 1)) {
        std::string prefix = path.substr(0, slash);
        if (isZipName(prefix) && regularFileFault(prefix).kind == FileFault::Kind::None) {
            return prefix;
        }
    }
    return {};
}

ArchivedFile readThroughArchives(const std::string& path, std::size_t maxBytes,
                                 UnpackBudget& budget) {
    ArchivedFile file;
    for (std::size_t slash = path.find('/', 1); slash != std::string::npos;
         slash = path.find('/', slash + 1)) {
        const std::string prefix = path.substr(0, slash);
        // A prefix that merely looks like an archive, such as a folder named "x.zip", is passed
        // over and the search goes on behind it.
        if (!isZipName(prefix) || regularFileFault(prefix).kind != FileFault::Kind::None) {
            continue;
        }
        file.throughArchive = true;
        const ZipOpening opening = ZipOpening::fromFile(prefix);
        if (!opening.archive) {
            file.error = opening.error;
            return file;
        }
        // Normalised like the entries' names, since readEntry compares them character by
        // character.
        readEntry(*opening.archive, normalName(path.substr(slash + 1)), 1, maxBytes, budget, file);
        return file;
    }
    // No archive on the path: throughArchive is still false and `error` is empty, which tells the
    // caller that this is not a failure inside an archive.
    return file;
}

} // namespace bandomat::grading
