// Standard output with every write, the flush and the close checked.
#include "cli/output.h"

#include "cli/german_cli.h"
#include "files/file_system.h"

#include <string>

#include <cerrno>
#include <cstdio>
#include <iostream>

namespace bandomat::cli {

// Delivers a report to standard output or a file and turns failures into messages and exit
// statuses. A failed standard output travels as OutputFailed, carrying the errno value, up to
// main; a failed file write is reported on the spot and returned as false. finish closes the
// stream, so it must be its last use.
void Output::write(std::string_view text) {
    if (text.empty()) {
        return;
    }
    // Cleared so that an older error is not taken for the cause; EIO stands in when the failed
    // call sets none.
    errno = 0;
    if (std::fwrite(text.data(), 1, text.size(), stdout) != text.size()) {
        throw OutputFailed(errno != 0 ? errno : EIO);
    }
}

void Output::finish() {
    errno = 0;
    // ferror also catches an earlier failure that the stream remembers although this flush
    // succeeds.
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
              << fileFaultReason(fault, path, /*reading=*/false) << ".\n";
    return false;
}

int reportOutputFailure(std::string_view command, const OutputFailed& failure) {
    std::cerr << "bandomat-cli " << command << ": Die Ausgabe lässt sich nicht schreiben: "
              << systemReason(failure.code(), "Standardausgabe") << ".\n";
    return kExitIncomplete;
}

int reportOutOfMemory(std::string_view command) {
    std::cerr << "bandomat-cli " << command
              << ": Nicht genug Arbeitsspeicher, die Arbeit wurde abgebrochen.\n";
    return kExitIncomplete;
}

} // namespace bandomat::cli
