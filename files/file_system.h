// The one small layer over the operating system's files: a regular file read whole (a pipe, a
// device or a folder refused at once), a file written as the window saves (a new file beside
// the target, flushed to disk, renamed over it), and errno in German. Everything else reads and
// writes files through these.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace bandomat {

// Why a file could not be read or written, in numbers.
struct FileFault {
    enum class Kind {
        None,
        CannotOpen,     // systemError
        CannotExamine,  // systemError
        Folder,         // the path names a folder
        NotRegularFile, // a device, a pipe, a socket
        TooLarge,       // more bytes than the reader takes; size holds the file's size
        CannotRead,     // systemError
        NoFileName,     // the path is empty
        WriteProtected, // systemError: the existing file may not be written
        CannotCreate,   // systemError: no new file beside the target
        CannotWrite,    // systemError
        CannotFlush,    // systemError
        CannotReplace,  // systemError: the new file could not be renamed over the target
    };
    Kind kind = Kind::None;
    int systemError = 0; // errno
    std::size_t size = 0;
};

struct FileBytes {
    std::string bytes; // the whole file, when fault.kind is None
    FileFault fault;

    bool ok() const { return fault.kind == FileFault::Kind::None; }
};

// Reads the regular file at `path` whole, at most `maxBytes` bytes. It is opened without
// blocking, so a pipe named by mistake is refused at once instead of waiting for a writer.
FileBytes readRegularFile(const std::string& path, std::size_t maxBytes);

// Writes `bytes` to `path` as the window saves: into a new hidden file beside the target
// (".NAME.XXXXXX"), flushed to disk, then renamed over the target, so the target is either the
// old file or the whole new one. An existing target keeps its permissions; one without write
// permission is not replaced (also for root); a symbolic link is followed and stays a link.
// Temporary files of this target left by an earlier save that was killed are removed first.
// On failure nothing is left behind and *fault (when given) says why.
bool writeFileAtomically(const std::string& path, std::string_view bytes, FileFault* fault);

// An entry of a folder.
struct FolderEntry {
    std::string name;
    bool folder = false;
    bool regularFile = false; // a symbolic link counts as what it names
};

// The entries of the folder at `path`, without "." and ".."; empty when it cannot be read.
std::vector<FolderEntry> folderEntries(const std::string& path);

// Whether `path` names a folder (a symbolic link counts as what it names).
bool isFolder(const std::string& path);

// Whether the two paths name one existing file (through links or another spelling too).
bool sameFile(const std::string& a, const std::string& b);

// The reasons of the system that need no path, in German ("Kein Platz mehr auf dem
// Datenträger"); nullptr for the others.
const char* systemReasonWithoutPath(int code);

// The system's reason `code` (an errno value) as a German sentence without a full stop:
// "Kein Platz mehr auf dem Datenträger". `path` names the file where the sentence needs it.
std::string systemReason(int code, const std::string& path);

// Why a file could not be read (`reading`) or written, in German, without a full stop.
std::string fileFaultReason(const FileFault& fault, const std::string& path, bool reading);

} // namespace bandomat
