// The machine files of files and folders, in the order a German file manager shows them.
#include "grading/machine_files.h"

#include "files/file_system.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

namespace bandomat::grading {

namespace {

// Expands the arguments of a command into a list of machine file paths and prepares names for
// sorting and display. A plain argument is passed through; a folder is searched directly and one
// level down in its submission folders, then its finds are sorted with germanNameBefore. Sorting
// happens per folder, so the order of the arguments themselves is kept.
bool endsWithTur(const std::string& name) {
    // Needs a character before the extension, so a file named just ".tur" does not count.
    if (name.size() < 5) {
        return false;
    }
    std::string tail = name.substr(name.size() - 4);
    // The lambda takes unsigned char because std::tolower is undefined for negative values other
    // than EOF, which bytes of umlauts can be.
    std::transform(tail.begin(), tail.end(), tail.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return tail == ".tur";
}

bool isMoodleSubmission(const std::string& name) {
    return name.find("_assignsubmission_file") != std::string::npos;
}

// The name as it is sorted: ASCII letters in lower case, the umlauts as their base letters and
// ß as ss.
std::string sortKey(const std::string& name) {
    std::string key;
    for (std::size_t i = 0; i < name.size(); ++i) {
        const auto c = static_cast<unsigned char>(name[i]);
        // 0xC3 is the first of two UTF-8 bytes for these letters; the length test keeps a name cut
        // off after it from being read past its end.
        if (c == 0xC3 && i + 1 < name.size()) {
            const auto next = static_cast<unsigned char>(name[i + 1]);
            const char* base = nullptr;
            switch (next) {
            case 0x84: // Ä
            case 0xA4: // ä
                base = "a";
                break;
            case 0x96: // Ö
            case 0xB6: // ö
                base = "o";
                break;
            case 0x9C: // Ü
            case 0xBC: // ü
                base = "u";
                break;
            case 0x9F: // ß
                base = "ss";
                break;
            default:
                break;
            }
            // The extra ++i skips the second byte. Other letters behind 0xC3, such as é, keep both
            // bytes and sort after ASCII.
            if (base != nullptr) {
                key += base;
                ++i;
                continue;
            }
        }
        key += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    }
    return key;
}

void addTurFiles(const std::string& folder, std::vector<std::string>& paths) {
    for (const FolderEntry& entry : folderEntries(folder)) {
        if (entry.regularFile && endsWithTur(entry.name)) {
            paths.push_back(folder + "/" + entry.name);
        }
    }
}

} // namespace

bool germanNameBefore(const std::string& a, const std::string& b) {
    const std::string ka = sortKey(a);
    const std::string kb = sortKey(b);
    // "Ähre" and "Ahre" share the key "ahre"; comparing the raw names then gives them a fixed
    // order.
    return ka != kb ? ka < kb : a < b;
}

MachineFiles machineFilesOf(const std::vector<std::string>& arguments) {
    MachineFiles files;
    for (std::string argument : arguments) {
        // Existence is not checked here, so a mistyped path also lands in the list.
        if (!isFolder(argument)) {
            files.paths.push_back(argument);
            continue;
        }
        // "klasse//" becomes "klasse", which avoids doubled slashes in the paths; the size test
        // keeps "/" itself.
        while (argument.size() > 1 && argument.back() == '/') {
            argument.pop_back();
        }
        std::vector<std::string> found;
        addTurFiles(argument, found);
        for (const FolderEntry& entry : folderEntries(argument)) {
            if (entry.folder && isMoodleSubmission(entry.name)) {
                addTurFiles(argument + "/" + entry.name, found);
            }
        }
        // Stops at the first folder without a find. Paths of earlier arguments remain in the
        // result, so callers have to look at error first.
        if (found.empty()) {
            files.error = "Im Ordner „" + argument + "“ liegt keine .tur-Datei";
            return files;
        }
        std::sort(found.begin(), found.end(), germanNameBefore);
        files.paths.insert(files.paths.end(), found.begin(), found.end());
    }
    return files;
}

std::string shownName(const std::string& name) {
    std::string shown;
    for (const char c : name) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02x", byte);
            shown += escaped;
        } else {
            shown += c;
        }
    }
    return shown;
}

} // namespace bandomat::grading
