// The machines of a folder or a zip, and the submissions in which none is found.
#include "grading/submission_search.h"

#include "files/file_system.h"
#include "files/tur_reader.h"
#include "grading/submission_names.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <memory>
#include <optional>

namespace bandomat::grading {

namespace {

// Folders inside a submission are searched this deep (a folder linked into itself ends here).
constexpr int kMaxFolderDepth = 16;

bool endsWithLower(std::string_view name, std::string_view tail) {
    if (name.size() <= tail.size()) {
        return false;
    }
    const std::string_view end = name.substr(name.size() - tail.size());
    return std::equal(end.begin(), end.end(), tail.begin(), [](char a, char b) {
        return std::tolower(static_cast<unsigned char>(a)) == b;
    });
}

bool endsWithTur(std::string_view name) {
    return endsWithLower(name, ".tur");
}

// The part of a flat Moodle name that names the submission ("Anna Berg_101_assignsubmission_
// file_" of "Anna Berg_101_assignsubmission_file_anna.tur"), empty for another name.
std::string_view moodleKey(std::string_view name) {
    const std::optional<MoodleName> moodle = moodleNameOf(name);
    if (!moodle || moodle->plugin != "file" || moodle->rest.empty()) {
        return {};
    }
    return name.substr(0, name.size() - moodle->rest.size());
}

// What one submission holds.
struct Found {
    std::vector<std::string> machines;
    int files = 0;
    std::string onlyFile; // the first file seen
};

class Search {
public:
    Search(SubmissionSearch& out, UnpackBudget& budget) : out_(out), budget_(budget) {}

    bool stopped() const { return !out_.error.empty(); }

    // A file at `path`: one the pupil handed in, or one inside a zip of theirs.
    void file(const std::string& path, std::string_view name, bool handedIn, Found& found) {
        if (handedIn && found.files++ == 0) {
            found.onlyFile = path;
        }
        if (isSubmittedMachineName(name)) {
            found.machines.push_back(path);
        }
    }

    // Every file in the archive below `prefix` (empty: all), and into its zips.
    void archiveBelow(const ZipArchive& archive, const std::string& prefix, int depth,
                      Found& found) {
        const std::vector<ArchiveEntry>& entries = archive.entries();
        for (std::size_t i = 0; i < entries.size() && !stopped(); ++i) {
            const ArchiveEntry& entry = entries[i];
            if (entry.folder || entry.name.compare(0, prefix.size(), prefix) != 0) {
                continue;
            }
            archiveFile(archive, i, depth, false, found);
        }
    }

    // A machine in an archive, unpacked once so that what the check unpacks again stays
    // within the budget, however much its header understates.
    void archiveMachine(const ZipArchive& archive, std::size_t i, const std::string& path) {
        Unpacked machine = archive.unpack(i, kMaxMachineFileBytes, budget_);
        if (machine.kind == Unpacked::Kind::OverBudget) {
            out_.error = machine.error;
        } else if (machine.kind == Unpacked::Kind::Done) {
            out_.unpacked.emplace(path, std::move(machine.bytes));
        }
    }

    // One file of an archive at `depth`.
    void archiveFile(const ZipArchive& archive, std::size_t i, int depth, bool handedIn,
                     Found& found) {
        const ArchiveEntry& entry = archive.entries()[i];
        const std::string path = archive.path() + "/" + entry.name;
        file(path, entry.name, handedIn, found);
        if (isSubmittedMachineName(entry.name)) {
            archiveMachine(archive, i, path);
            return;
        }
        if (!isZipName(entry.name) || depth >= kMaxArchiveDepth) {
            return;
        }
        Unpacked inner = archive.unpack(i, static_cast<std::size_t>(budget_.limit), budget_);
        if (inner.kind == Unpacked::Kind::OverBudget) {
            out_.error = inner.error;
            return;
        }
        if (inner.kind != Unpacked::Kind::Done) {
            found.machines.push_back(path); // unreadable: the check says why
            return;
        }
        const ZipOpening opening = ZipOpening::fromBytes(
            std::make_shared<const std::string>(std::move(inner.bytes)), path);
        if (!opening.archive) {
            found.machines.push_back(path);
            return;
        }
        archiveBelow(*opening.archive, "", depth + 1, found);
    }

    // A file of a submission on disk.
    void diskFile(const std::string& path, std::string_view name, Found& found) {
        file(path, name, true, found);
        if (!isZipName(name)) {
            return;
        }
        const ZipOpening opening = ZipOpening::fromFile(path);
        if (!opening.archive) {
            found.machines.push_back(path);
            return;
        }
        archiveBelow(*opening.archive, "", 1, found);
    }

    // A folder of a submission on disk, with its sub-folders.
    void diskFolder(const std::string& folder, int levels, Found& found) {
        std::vector<FolderEntry> entries = folderEntries(folder);
        std::sort(entries.begin(), entries.end(),
                  [](const FolderEntry& a, const FolderEntry& b) { return a.name < b.name; });
        for (const FolderEntry& entry : entries) {
            if (stopped()) {
                return;
            }
            const std::string path = folder + "/" + entry.name;
            if (entry.folder) {
                if (levels < kMaxFolderDepth) {
                    diskFolder(path, levels + 1, found);
                }
            } else if (entry.regularFile) {
                diskFile(path, entry.name, found);
            }
        }
    }

    // A submission searched: its machines, or it is one without.
    void done(Found& found, const std::string& whole) {
        if (found.machines.empty()) {
            out_.withoutMachine.push_back(found.files == 1 ? found.onlyFile : whole);
        }
        out_.machines.insert(out_.machines.end(), found.machines.begin(), found.machines.end());
    }

private:
    SubmissionSearch& out_;
    UnpackBudget& budget_;
};

void searchFolder(const std::string& folder, Search& search, SubmissionSearch& out) {
    std::map<std::string, Found> flat; // Moodle's flat layout, by submission
    for (const FolderEntry& entry : folderEntries(folder)) {
        const std::string path = folder + "/" + entry.name;
        if (entry.folder && isSubmissionFolder(entry.name)) {
            Found found;
            search.diskFolder(path, 1, found);
            search.done(found, path);
        } else if (entry.regularFile && !moodleKey(entry.name).empty()) {
            const std::string key(moodleKey(entry.name));
            search.diskFile(path, entry.name, flat[key]);
        } else if (entry.regularFile && endsWithTur(entry.name)) {
            out.machines.push_back(path);
        }
        if (search.stopped()) {
            return;
        }
    }
    for (auto& [key, found] : flat) {
        search.done(found, folder + "/" + key);
    }
}

void searchZip(const std::string& path, Search& search, SubmissionSearch& out) {
    const ZipOpening opening = ZipOpening::fromFile(path);
    if (!opening.archive) {
        out.error = opening.error;
        return;
    }
    const ZipArchive& archive = *opening.archive;
    std::map<std::string, Found> submissions; // by folder or by the flat name's common part
    const std::vector<ArchiveEntry>& entries = archive.entries();
    for (std::size_t i = 0; i < entries.size() && !search.stopped(); ++i) {
        const ArchiveEntry& entry = entries[i];
        const std::size_t slash = entry.name.find('/');
        const std::string top = entry.name.substr(0, slash);
        if (slash != std::string::npos || entry.folder) {
            if (!isSubmissionFolder(top)) {
                continue; // a folder of another kind: not searched, as on disk
            }
            Found& found = submissions[top + "/"];
            if (!entry.folder) {
                search.archiveFile(archive, i, 1, true, found);
            }
        } else if (!moodleKey(entry.name).empty()) {
            search.archiveFile(archive, i, 1, true,
                               submissions[std::string(moodleKey(entry.name))]);
        } else if (endsWithTur(entry.name)) {
            out.machines.push_back(archive.path() + "/" + entry.name);
            search.archiveMachine(archive, i, out.machines.back());
        }
    }
    for (auto& [key, found] : submissions) {
        if (search.stopped()) {
            return;
        }
        std::string whole = archive.path() + "/" + key;
        if (whole.back() == '/') {
            whole.pop_back();
        }
        search.done(found, whole);
    }
}

} // namespace

std::string withoutMachineText(const std::string& name) {
    return "keine Maschine gefunden: " + name;
}

bool isSubmittedMachineName(std::string_view name) {
    return endsWithTur(name) || endsWithLower(name, ".tur.txt");
}

SubmissionSearch searchSubmissions(const std::string& path, UnpackBudget& budget) {
    SubmissionSearch out;
    Search search(out, budget);
    out.archive = !isFolder(path);
    if (out.archive) {
        searchZip(path, search, out);
    } else {
        searchFolder(path, search, out);
    }
    if (!out.error.empty()) {
        out.machines.clear();
        out.withoutMachine.clear();
        out.unpacked.clear();
    }
    return out;
}

} // namespace bandomat::grading
