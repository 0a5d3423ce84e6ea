// The machine files of files and folders, in the order a German file manager shows them.
#include "grading/machine_files.h"

#include "files/file_system.h"
#include "grading/submission_names.h"
#include "grading/submission_search.h"
#include "grading/zip_archive.h"

#include <algorithm>
#include <cctype>
#include <string_view>

namespace bandomat::grading {

namespace {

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

// The order of two sort keys as a file manager shows names: a run of digits by its number
// ("m2" before "m10"), everything else byte by byte. Negative when a comes first, 0 when the
// keys are alike (digits with leading zeros equal their number).
int naturalOrder(std::string_view a, std::string_view b) {
    const auto digit = [](char c) { return c >= '0' && c <= '9'; };
    std::size_t i = 0;
    std::size_t k = 0;
    while (i < a.size() && k < b.size()) {
        if (digit(a[i]) && digit(b[k])) {
            std::size_t endA = i;
            std::size_t endB = k;
            while (endA < a.size() && digit(a[endA])) {
                ++endA;
            }
            while (endB < b.size() && digit(b[endB])) {
                ++endB;
            }
            while (i + 1 < endA && a[i] == '0') {
                ++i;
            }
            while (k + 1 < endB && b[k] == '0') {
                ++k;
            }
            const std::string_view numberA = a.substr(i, endA - i);
            const std::string_view numberB = b.substr(k, endB - k);
            if (numberA.size() != numberB.size()) {
                return numberA.size() < numberB.size() ? -1 : 1;
            }
            if (const int order = numberA.compare(numberB); order != 0) {
                return order;
            }
            i = endA;
            k = endB;
            continue;
        }
        if (a[i] != b[k]) {
            return static_cast<unsigned char>(a[i]) < static_cast<unsigned char>(b[k]) ? -1 : 1;
        }
        ++i;
        ++k;
    }
    return (i < a.size()) - (k < b.size());
}

} // namespace

bool germanNameBefore(const std::string& a, const std::string& b) {
    const int order = naturalOrder(sortKey(a), sortKey(b));
    return order != 0 ? order < 0 : a < b;
}

MachineFiles machineFilesOf(const std::vector<std::string>& arguments) {
    MachineFiles files;
    UnpackBudget budget; // shared by every zip of the call
    auto unpacked = std::make_shared<UnpackedMachines>();
    for (std::string argument : arguments) {
        if (!isFolder(argument) && !isZipName(argument)) {
            files.paths.push_back(argument);
            continue;
        }
        while (argument.size() > 1 && argument.back() == '/') {
            argument.pop_back();
        }
        if (isFolder(argument)) {
            if (std::string reason = unreadableFolderReason(argument); !reason.empty()) {
                files.error = std::move(reason);
                return files;
            }
        }
        SubmissionSearch found = searchSubmissions(argument, budget);
        if (!found.error.empty()) {
            files.error = found.error;
            return files;
        }
        if (found.machines.empty()) {
            files.error = (found.archive ? "Im Zip-Archiv „" : "Im Ordner „") + argument +
                          "“ liegt keine .tur-Datei";
            return files;
        }
        std::sort(found.machines.begin(), found.machines.end(), germanNameBefore);
        std::sort(found.withoutMachine.begin(), found.withoutMachine.end(), germanNameBefore);
        files.paths.insert(files.paths.end(), found.machines.begin(), found.machines.end());
        files.withoutMachine.insert(files.withoutMachine.end(), found.withoutMachine.begin(),
                                    found.withoutMachine.end());
        unpacked->merge(found.unpacked);
    }
    files.unpacked = std::move(unpacked);
    return files;
}

} // namespace bandomat::grading
