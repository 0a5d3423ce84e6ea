// A machine file read into a machine, or the German reason why not; from a file, from bytes,
// or from inside a zip archive.
#include "grading/machine_input.h"

#include "files/failure_reasons.h"
#include "files/file_system.h"
#include "files/machine_conversion.h"
#include "files/tur_reader.h"
#include "grading/zip_archive.h"

#include <cerrno>
#include <memory>

namespace bandomat::grading {

namespace {

constexpr const char* kUnreadable = "Die Datei lässt sich nicht lesen: ";

MachineInput failed(const std::string& reason) {
    MachineInput input;
    input.error = kUnreadable + reason;
    return input;
}

// A zip where a machine file was named: why it is none (it may not even open).
MachineInput archiveInstead(std::string bytes, const std::string& path) {
    const ZipOpening opening =
        ZipOpening::fromBytes(std::make_shared<const std::string>(std::move(bytes)), path);
    if (!opening.archive) {
        return failed(opening.error);
    }
    return failed("„" + path + "“ ist ein Zip-Archiv ohne Maschinendatei");
}

} // namespace

MachineInput loadMachineBytes(std::string_view bytes, const std::string& path) {
    const ReadResult read = parseMachineFile(bytes);
    if (!read.machine) {
        return failed(loadFailureReason(read.problem, path));
    }
    MachineInput input;
    input.machine = loadedMachine(*read.machine);
    return input;
}

MachineInput loadMachine(const std::string& path, const UnpackedMachines* unpacked) {
    if (unpacked != nullptr) {
        if (const auto found = unpacked->find(path); found != unpacked->end()) {
            return loadMachineBytes(found->second, path);
        }
    }
    const ReadResult read = readMachineFile(path);
    // A path through a zip cannot be opened: a part of it is a file, not a folder. Linux says
    // so (ENOTDIR); the browser's in-memory file system only says there is no such file.
    if (!read.machine && read.problem.kind == ReadProblem::Kind::CannotOpen &&
        (read.problem.systemError == ENOTDIR || read.problem.systemError == ENOENT)) {
        UnpackBudget budget;
        ArchivedFile file = readThroughArchives(path, kMaxMachineFileBytes, budget);
        if (file.throughArchive) {
            if (!file.found) {
                return failed(file.error);
            }
            if (isZipName(path)) {
                return archiveInstead(std::move(file.bytes), path);
            }
            return loadMachineBytes(file.bytes, path);
        }
    }
    if (!read.machine) {
        if (isZipName(path)) {
            const ZipOpening opening = ZipOpening::fromFile(path);
            return failed(opening.archive ? "„" + path + "“ ist ein Zip-Archiv ohne Maschinendatei"
                                          : opening.error);
        }
        return failed(loadFailureReason(read.problem, path));
    }
    MachineInput input;
    input.machine = loadedMachine(*read.machine);
    return input;
}

MachineBytes machineFileBytes(const std::string& path, const UnpackedMachines* unpacked,
                              std::size_t maxBytes) {
    MachineBytes out;
    if (unpacked != nullptr) {
        if (const auto found = unpacked->find(path); found != unpacked->end()) {
            out.bytes = found->second;
            return out;
        }
    }
    if (!archiveFileOf(path).empty()) {
        UnpackBudget budget;
        ArchivedFile file = readThroughArchives(path, maxBytes, budget);
        if (file.found) {
            out.bytes = std::move(file.bytes);
        } else {
            out.error = std::move(file.error);
        }
        return out;
    }
    FileBytes file = readRegularFile(path, maxBytes);
    if (file.ok()) {
        out.bytes = std::move(file.bytes);
    } else {
        out.error = fileFaultReason(file.fault, path, /*reading=*/true);
    }
    return out;
}

} // namespace bandomat::grading
