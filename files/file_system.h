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
        DanglingLink,   // the path is a symbolic link to nothing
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
// (".NAME.bandomat-XXXXXX"), flushed to disk, then renamed over the target, so the target is
// either the old file or the whole new one. An existing target keeps its permissions; one
// without write permission is not replaced (also for root); a symbolic link is followed and
// stays a link, and a link to nothing is refused. Temporary files of this target that an
// earlier save left when it was killed are removed first (see makeTemporaryFile). On failure
// nothing is left behind and *fault (when given) says why.
bool writeFileAtomically(const std::string& path, std::string_view bytes, FileFault* fault);

// A new, empty temporary file; fd is open for writing, or -1 and fault says why.
struct TemporaryFile {
    std::string path;
    int fd = -1;
    FileFault fault;
};

// A new temporary file beside the file `target` (no link followed), named as only this program
// names them: ".NAME.bandomat-XXXXXX". First removes the ones of the same name that a killed
// save left: regular files of this user, unchanged for five minutes, so that neither a user's
// own file nor the temporary file of a save running at the same time is taken. The caller
// closes fd and renames or removes the file.
TemporaryFile makeTemporaryFile(const std::string& target);

// The same beside the file a write of `path` replaces (through a symbolic link, as
// writeFileAtomically), so that a later save of `path` cleans it up too. Refused, with the
// fault writeFileAtomically would give, where it would refuse the target (a link to nothing, a
// folder, a device, a write-protected file).
TemporaryFile makeTemporaryFileFor(const std::string& path);

// Closes the file's descriptor, for a library that opens the file by its name.
void closeTemporaryFile(TemporaryFile& file);

// The folder for temporary files: $TMPDIR when it is set and not empty, else /tmp.
std::string temporaryFolder();

// While it lives, what is written to standard error (file descriptor 2) goes nowhere: for a
// library that prints its own English lines there, whose failures are reported in German
// instead. It affects the whole process, so hold it only around such calls.
class StandardErrorSilenced {
public:
    StandardErrorSilenced();
    ~StandardErrorSilenced();
    StandardErrorSilenced(const StandardErrorSilenced&) = delete;
    StandardErrorSilenced& operator=(const StandardErrorSilenced&) = delete;

private:
    int saved_ = -1;
};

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

// Empty when the folder at `path` can be listed; otherwise why not, in German without a full
// stop ("Keine Leserechte für den Ordner „abgaben“").
std::string unreadableFolderReason(const std::string& path);

// Why `path` is no regular file (kind None when it is one): it does not exist or cannot be
// examined, it is a folder, or a device, a pipe or a socket.
FileFault regularFileFault(const std::string& path);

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

// Whether standard error is a terminal (a person watching, not a file or a pipe).
bool standardErrorIsTerminal();

} // namespace bandomat
