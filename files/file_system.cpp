// Reading a regular file whole, writing a file atomically, and errno in German.
#include "files/file_system.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace bandomat {

namespace {

class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    int get() const { return fd_; }

private:
    int fd_;
};

FileFault faultOf(FileFault::Kind kind, int code = 0, std::size_t size = 0) {
    return FileFault{kind, code, size};
}

bool writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

mode_t currentUmask() {
    // The only way to read the mask is to set it; the program writes files from one thread.
    const mode_t mask = ::umask(022);
    ::umask(mask);
    return mask;
}

// Makes the rename of a file in `folder` durable; a folder that cannot be synced is no reason
// to call a completed save a failure.
void syncFolder(const std::string& folder) {
    const int fd =
        ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

// What only this program puts into the name of a temporary file, after ".NAME": so that a
// user's ".bericht.txt.backup" is never taken for one.
constexpr std::string_view kTemporaryMark = ".bandomat-";

// A temporary file left this long is no longer being written by a save that runs at the same
// time; only then is it taken for what a killed save left behind.
constexpr time_t kStaleTemporarySeconds = 5 * 60;

// Whether `entry` is one of the temporary names mkstemp makes of `prefix`: the prefix and six
// letters or digits.
bool isTemporaryOf(const std::string& entry, const std::string& prefix) {
    if (entry.size() != prefix.size() + 6 || entry.compare(0, prefix.size(), prefix) != 0) {
        return false;
    }
    return std::all_of(entry.begin() + static_cast<std::ptrdiff_t>(prefix.size()), entry.end(),
                       [](unsigned char c) { return std::isalnum(c) != 0; });
}

// Removes what a save of the target killed before its rename left behind: regular files of this
// user, named as this program names the temporary files of the target, unchanged for minutes.
void removeStaleTemporaries(const std::string& folder, const std::string& prefix) {
    DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
    if (dir == nullptr) {
        return;
    }
    const time_t now = ::time(nullptr);
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        if (!isTemporaryOf(name, prefix)) {
            continue;
        }
        const std::string path = folder + name;
        struct stat status {};
        if (::lstat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode) &&
            status.st_uid == ::geteuid() && now - status.st_mtime >= kStaleTemporarySeconds) {
            ::unlink(path.c_str());
        }
    }
    ::closedir(dir);
}

// The file a write of `path` replaces: through a symbolic link to the file it names, so the
// link stays a link. Empty, with the reason in *error, for a link that names nothing.
std::string replacedFile(const std::string& path, int* error) {
    struct stat status {};
    if (::lstat(path.c_str(), &status) != 0 || !S_ISLNK(status.st_mode)) {
        return path;
    }
    char* resolved = ::realpath(path.c_str(), nullptr);
    if (resolved == nullptr) {
        *error = errno;
        return std::string();
    }
    std::string target = resolved;
    std::free(resolved);
    return target;
}

std::string quoted(const std::string& text) {
    return "„" + text + "“";
}

// ENXIO: a device file with nothing behind it, such as /dev/tty without a terminal.
std::string deviceMissing(const std::string& path) {
    return "Zum Gerät " + quoted(path) + " gehört nichts (etwa kein Terminal)";
}

// The folder a file is (or would be) made in, as an absolute path.
std::string folderOf(const std::string& path) {
    std::error_code ignored;
    std::filesystem::path absolute = std::filesystem::absolute(path, ignored);
    if (absolute.empty()) {
        absolute = path;
    }
    return absolute.lexically_normal().parent_path().string();
}

} // namespace

const char* systemReasonWithoutPath(int code) {
    switch (code) {
    case ENOSPC:
    case EDQUOT:
        return "Kein Platz mehr auf dem Datenträger";
    case EROFS:
        return "Der Datenträger ist schreibgeschützt";
    case ENAMETOOLONG:
        return "Der Dateiname ist zu lang";
    case EIO:
        return "Der Datenträger meldet einen Ein-/Ausgabefehler";
    case EMFILE:
    case ENFILE:
        return "Zu viele Dateien sind gleichzeitig offen";
    case ENOMEM:
        return "Nicht genug Arbeitsspeicher";
    case EFBIG:
        return "Die Datei ist zu groß für den Datenträger";
    case ELOOP:
        return "Zu viele symbolische Verknüpfungen im Pfad";
    case EPIPE:
        return "Der Empfänger der Ausgabe hat sie geschlossen";
    case EBADF:
        return "Die Ausgabe ist nicht geöffnet";
    default:
        return nullptr;
    }
}

FileBytes readRegularFile(const std::string& path, std::size_t maxBytes) {
    FileBytes result;
    const Descriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
    if (file.get() < 0) {
        result.fault = faultOf(FileFault::Kind::CannotOpen, errno);
        return result;
    }
    struct stat status {};
    if (::fstat(file.get(), &status) != 0) {
        result.fault = faultOf(FileFault::Kind::CannotExamine, errno);
        return result;
    }
    if (S_ISDIR(status.st_mode)) {
        result.fault = faultOf(FileFault::Kind::Folder);
        return result;
    }
    if (!S_ISREG(status.st_mode)) {
        result.fault = faultOf(FileFault::Kind::NotRegularFile);
        return result;
    }
    const auto size = static_cast<std::size_t>(status.st_size);
    if (size > maxBytes) {
        result.fault = faultOf(FileFault::Kind::TooLarge, 0, size);
        return result;
    }
    std::string& bytes = result.bytes;
    bytes.resize(size + 1);
    std::size_t used = 0;
    for (;;) {
        if (used == bytes.size()) {
            // The file grew while it was read.
            if (bytes.size() > maxBytes) {
                result.fault = faultOf(FileFault::Kind::TooLarge, 0, bytes.size());
                bytes.clear();
                return result;
            }
            bytes.resize(std::min(bytes.size() * 2, maxBytes + 1));
        }
        const ssize_t got = ::read(file.get(), bytes.data() + used, bytes.size() - used);
        if (got < 0) {
            if (errno == EINTR) {
                continue;
            }
            result.fault = faultOf(FileFault::Kind::CannotRead, errno);
            bytes.clear();
            return result;
        }
        if (got == 0) {
            break;
        }
        used += static_cast<std::size_t>(got);
    }
    bytes.resize(used);
    return result;
}

namespace {

// The folder part of `path` with its slash ("" for a bare name).
std::string folderPartOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? "" : path.substr(0, slash + 1);
}

// Why a symbolic link could not be followed. Replacing a link that names nothing would put a
// plain file where the link was, so it is refused.
FileFault linkFault(int code) {
    return faultOf(code == ENOENT ? FileFault::Kind::DanglingLink : FileFault::Kind::CannotExamine,
                   code);
}

// Whether a new file may be renamed over `target`: none there yet (*exists false), or a regular
// file that may be written (its status in *status).
FileFault replaceable(const std::string& target, struct stat* status, bool* exists) {
    *exists = false;
    if (::stat(target.c_str(), status) != 0) {
        return errno == ENOENT ? FileFault{} : faultOf(FileFault::Kind::CannotExamine, errno);
    }
    if (S_ISDIR(status->st_mode)) {
        return faultOf(FileFault::Kind::Folder);
    }
    if (!S_ISREG(status->st_mode)) {
        return faultOf(FileFault::Kind::NotRegularFile);
    }
    // Replacing the file by renaming would get round its write protection. Root may write any
    // file, so for root a file that no one may write counts as protected too.
    if (::access(target.c_str(), W_OK) != 0) {
        return faultOf(FileFault::Kind::WriteProtected, errno);
    }
    if (::geteuid() == 0 && (status->st_mode & 0222) == 0) {
        return faultOf(FileFault::Kind::WriteProtected, EACCES);
    }
    *exists = true;
    return FileFault{};
}

} // namespace

TemporaryFile makeTemporaryFile(const std::string& target) {
    const std::string folder = folderPartOf(target);
    const std::string name = target.substr(folder.size());
    // A hidden name beside the target; shortened so that a long target name still fits.
    const std::string prefix = "." + name.substr(0, 200) + std::string(kTemporaryMark);
    removeStaleTemporaries(folder, prefix);
    TemporaryFile made;
    made.path = folder + prefix + "XXXXXX";
    made.fd = ::mkstemp(made.path.data());
    if (made.fd < 0) {
        made.fault = faultOf(FileFault::Kind::CannotCreate, errno);
        made.path.clear();
    }
    return made;
}

TemporaryFile makeTemporaryFileFor(const std::string& path) {
    int linkError = 0;
    const std::string target = replacedFile(path, &linkError);
    TemporaryFile none;
    if (target.empty()) {
        none.fault = linkFault(linkError);
        return none;
    }
    struct stat status {};
    bool exists = false;
    none.fault = replaceable(target, &status, &exists);
    return none.fault.kind == FileFault::Kind::None ? makeTemporaryFile(target) : none;
}

void closeTemporaryFile(TemporaryFile& file) {
    if (file.fd >= 0) {
        ::close(file.fd);
        file.fd = -1;
    }
}

std::string temporaryFolder() {
    const char* folder = std::getenv("TMPDIR");
    return folder != nullptr && *folder != '\0' ? folder : "/tmp";
}

bool writeFileAtomically(const std::string& path, std::string_view bytes, FileFault* fault) {
    FileFault ignored;
    FileFault& why = fault != nullptr ? *fault : ignored;
    why = FileFault{};
    const auto fail = [&why](FileFault::Kind kind, int code = 0) {
        why = faultOf(kind, code);
        return false;
    };
    if (path.empty()) {
        return fail(FileFault::Kind::NoFileName);
    }

    int linkError = 0;
    const std::string target = replacedFile(path, &linkError);
    if (target.empty()) {
        why = linkFault(linkError);
        return false;
    }
    struct stat status {};
    bool exists = false;
    if (const FileFault refused = replaceable(target, &status, &exists);
        refused.kind != FileFault::Kind::None) {
        why = refused;
        return false;
    }

    const TemporaryFile made = makeTemporaryFile(target);
    if (made.fd < 0) {
        why = made.fault;
        return false;
    }
    const int fd = made.fd;
    const std::string& temporary = made.path;
    const std::string folder = folderPartOf(target);
    const auto abandon = [&](FileFault::Kind kind) {
        const int code = errno;
        ::close(fd);
        ::unlink(temporary.c_str());
        return fail(kind, code);
    };
    // mkstemp creates the file for its owner only. Give it the permissions the target has, or
    // those a newly created file gets. Some file systems keep no permissions; that is no
    // reason to fail.
    const mode_t mode = exists ? (status.st_mode & 07777) : (0666 & ~currentUmask());
    (void)::fchmod(fd, mode);
    if (exists && (status.st_uid != ::geteuid() || status.st_gid != ::getegid()) &&
        ::fchown(fd, status.st_uid, status.st_gid) != 0) {
        // Only the owner or root may hand a file over; it then belongs to whoever saved it.
    }
    if (!writeAll(fd, bytes)) {
        return abandon(FileFault::Kind::CannotWrite);
    }
    if (::fsync(fd) != 0) {
        return abandon(FileFault::Kind::CannotFlush);
    }
    if (::close(fd) != 0) {
        const int code = errno;
        ::unlink(temporary.c_str());
        return fail(FileFault::Kind::CannotWrite, code);
    }
    if (::rename(temporary.c_str(), target.c_str()) != 0) {
        const int code = errno;
        ::unlink(temporary.c_str());
        return fail(FileFault::Kind::CannotReplace, code);
    }
    syncFolder(folder);
    return true;
}

std::vector<FolderEntry> folderEntries(const std::string& path) {
    std::vector<FolderEntry> entries;
    DIR* dir = ::opendir(path.c_str());
    if (dir == nullptr) {
        return entries;
    }
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        if (name == "." || name == "..") {
            continue;
        }
        struct stat status {};
        const std::string full = path + "/" + name;
        if (::stat(full.c_str(), &status) != 0) {
            entries.push_back({name, false, false});
            continue;
        }
        entries.push_back({name, S_ISDIR(status.st_mode), S_ISREG(status.st_mode)});
    }
    ::closedir(dir);
    return entries;
}

bool isFolder(const std::string& path) {
    struct stat status {};
    return ::stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

std::string unreadableFolderReason(const std::string& path) {
    DIR* dir = ::opendir(path.c_str());
    if (dir != nullptr) {
        ::closedir(dir);
        return std::string();
    }
    const int code = errno;
    if (code == EACCES || code == EPERM) {
        return "Keine Leserechte für den Ordner " + quoted(path);
    }
    return systemReason(code, path);
}

FileFault regularFileFault(const std::string& path) {
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0) {
        return faultOf(FileFault::Kind::CannotExamine, errno);
    }
    if (S_ISDIR(status.st_mode)) {
        return faultOf(FileFault::Kind::Folder);
    }
    if (!S_ISREG(status.st_mode)) {
        return faultOf(FileFault::Kind::NotRegularFile);
    }
    return {};
}

bool sameFile(const std::string& a, const std::string& b) {
    struct stat first {};
    struct stat second {};
    return ::stat(a.c_str(), &first) == 0 && ::stat(b.c_str(), &second) == 0 &&
           first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

StandardErrorSilenced::StandardErrorSilenced() {
    std::fflush(stderr);
    saved_ = ::dup(STDERR_FILENO);
    const int nothing = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (saved_ >= 0 && nothing >= 0) {
        ::dup2(nothing, STDERR_FILENO);
    }
    if (nothing >= 0) {
        ::close(nothing);
    }
}

StandardErrorSilenced::~StandardErrorSilenced() {
    std::fflush(stderr);
    if (saved_ >= 0) {
        ::dup2(saved_, STDERR_FILENO);
        ::close(saved_);
    }
}

std::string systemReason(int code, const std::string& path) {
    if (const char* reason = systemReasonWithoutPath(code)) {
        return reason;
    }
    switch (code) {
    case ENOENT:
        return "Die Datei " + quoted(path) + " gibt es nicht";
    case EACCES:
    case EPERM:
        return "Keine Berechtigung für " + quoted(path);
    case EISDIR:
        return quoted(path) + " ist ein Ordner";
    case ENOTDIR:
        return "Ein Teil des Pfads " + quoted(path) + " ist kein Ordner";
    case ENXIO:
        return deviceMissing(path);
    default:
        return "Systemfehler " + std::to_string(code) + " bei " + quoted(path);
    }
}

std::string fileFaultReason(const FileFault& fault, const std::string& path, bool reading) {
    using Kind = FileFault::Kind;
    const int code = fault.systemError;
    const auto other = [&](const char* failed) {
        return quoted(path) + " " + failed + " (Systemfehler " + std::to_string(code) + ")";
    };
    switch (fault.kind) {
    case Kind::None:
        return std::string();
    case Kind::NoFileName:
        return "Kein Dateiname angegeben";
    case Kind::Folder:
        return quoted(path) + " ist ein Ordner";
    case Kind::NotRegularFile:
        return quoted(path) + " ist keine gewöhnliche Datei";
    case Kind::DanglingLink:
        return quoted(path) + " ist eine Verknüpfung auf eine Datei, die es nicht gibt";
    case Kind::TooLarge:
        return "Die Datei " + quoted(path) + " ist zu groß (" + std::to_string(fault.size) +
               " Bytes)";
    case Kind::WriteProtected:
        if (code == EROFS) {
            return systemReasonWithoutPath(code);
        }
        return "Keine Schreibrechte für " + quoted(path);
    case Kind::CannotOpen:
    case Kind::CannotExamine:
    case Kind::CannotRead:
        if (const char* reason = systemReasonWithoutPath(code)) {
            return reason;
        }
        if (code == ENOENT) {
            return "Die Datei " + quoted(path) + " gibt es nicht";
        }
        if (code == EACCES || code == EPERM) {
            return (reading ? "Keine Leserechte für " : "Keine Rechte für ") + quoted(path);
        }
        if (code == ENOTDIR) {
            return "Ein Teil des Pfads " + quoted(path) + " ist kein Ordner";
        }
        if (code == EISDIR) {
            return quoted(path) + " ist ein Ordner";
        }
        if (code == ENXIO) {
            return deviceMissing(path);
        }
        return other(fault.kind == Kind::CannotRead ? "lässt sich nicht lesen"
                                                    : "lässt sich nicht öffnen");
    case Kind::CannotCreate:
    case Kind::CannotWrite:
    case Kind::CannotFlush:
    case Kind::CannotReplace:
        if (const char* reason = systemReasonWithoutPath(code)) {
            return reason;
        }
        if (code == EACCES || code == EPERM) {
            // A new file could not be made or renamed in the folder.
            return "Keine Schreibrechte für den Ordner " + quoted(folderOf(path));
        }
        if (code == ENOENT) {
            return "Den Ordner " + quoted(folderOf(path)) + " gibt es nicht";
        }
        if (code == ENOTDIR) {
            return "Ein Teil des Pfads " + quoted(path) + " ist kein Ordner";
        }
        return other("lässt sich nicht speichern");
    }
    return std::string();
}

bool standardErrorIsTerminal() {
    return ::isatty(STDERR_FILENO) == 1;
}

} // namespace bandomat
