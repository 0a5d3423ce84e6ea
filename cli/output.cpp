// Standard output with every write, the flush and the close checked.
#include "cli/output.h"

#include "cli/german_cli.h"
#include "files/file_system.h"
#include "grading/terminal_text.h"
#include "grading/zip_archive.h"

#include <string>

#include <cerrno>
#include <cstdio>
#include <iostream>

namespace bandomat::cli {

// Success means only that stdio took the bytes; a full disk may not show before finish.
void Output::write(std::string_view text) {
    if (text.empty()) {
        return;
    }
    // fwrite may fail without setting errno. Clearing it first means a nonzero value stems from
    // this call, and zero is replaced by EIO so that OutputFailed carries an error code.
    errno = 0;
    if (std::fwrite(text.data(), 1, text.size(), stdout) != text.size()) {
        throw OutputFailed(errno != 0 ? errno : EIO);
    }
}

// Call once, after the last write: it closes stdout, which cannot be used afterwards. ferror also
// catches an error left by an earlier write when the flush itself succeeds.
void Output::finish() {
    errno = 0;
    if (std::fflush(stdout) != 0 || std::ferror(stdout) != 0) {
        throw OutputFailed(errno != 0 ? errno : EIO);
    }
    errno = 0;
    // A file system may report a failed write only when the file is closed.
    if (std::fclose(stdout) != 0) {
        throw OutputFailed(errno != 0 ? errno : EIO);
    }
}

Output& standardOutput() {
    static Output output;
    return output;
}

// Failure comes back in two ways: standard output throws OutputFailed, while a file prints its
// message here and returns false, which the caller has to turn into an exit status.
bool deliverReport(std::string_view command, const std::string& text, const std::string& path) {
    if (path.empty()) {
        standardOutput().write(text);
        standardOutput().finish();
        return true;
    }
    FileFault fault;
    if (writeFileAtomically(path, text, &fault)) {
        return true;
    }
    std::cerr << "bandomat-cli " << command << ": Die Datei lässt sich nicht schreiben: "
              << grading::terminalText(fileFaultReason(fault, path, /*reading=*/false)) << ".\n";
    return false;
}

bool outputIsNoInput(std::string_view command, const std::string& output,
                     const std::vector<InputFile>& inputs,
                     const std::vector<std::string>& machines) {
    if (output.empty()) {
        return true;
    }
    // Prints `what` as it stands, so a file name inside it has to go through terminalText at the
    // call.
    const auto refuse = [&](const std::string& what) {
        std::cerr << "bandomat-cli " << command << ": -o " << grading::terminalText(output)
                  << " ist " << what
                  << ". Was gelesen wird, wird nicht überschrieben; -o braucht einen neuen "
                     "Namen.\n";
        return false;
    };
    // Equal text settles it at once; sameFile is asked only about paths that are spelled
    // differently.
    const auto names = [&output](const std::string& path) {
        return path == output || sameFile(path, output);
    };
    for (const InputFile& input : inputs) {
        if (names(input.path)) {
            return refuse(input.what);
        }
    }
    for (const std::string& machine : machines) {
        if (names(machine)) {
            return refuse("die Maschine „" + grading::terminalText(machine) + "“");
        }
        // A machine read from a zip archive has a path other than the archive's, so the test above
        // would let -o overwrite the archive.
        if (const std::string archive = grading::archiveFileOf(machine);
            !archive.empty() && names(archive)) {
            return refuse("das Zip-Archiv „" + grading::terminalText(archive) + "“");
        }
    }
    return true;
}

int reportOutputFailure(std::string_view command, const OutputFailed& failure) {
    // Without a command the blank is dropped too: "bandomat-cli: …" as against "bandomat-cli run:
    // …".
    std::cerr << "bandomat-cli" << (command.empty() ? "" : " ") << command
              << ": Die Ausgabe lässt sich nicht schreiben: "
              << systemReason(failure.code(), "Standardausgabe") << ".\n";
    return kExitIncomplete;
}

int reportOutOfMemory(std::string_view command) {
    std::cerr << "bandomat-cli " << command
              << ": Nicht genug Arbeitsspeicher, die Arbeit wurde abgebrochen.\n";
    return kExitIncomplete;
}

} // namespace bandomat::cli
