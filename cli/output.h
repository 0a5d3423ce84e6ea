// Standard output as the commands write it: every write and the final flush and close checked,
// so that a full disk, a closed pipe or /dev/full is reported, never taken for success.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace bandomat::cli {

// Thrown by Output::write once a write has failed, so that a long output (a protocol of
// millions of lines) stops at once instead of running on into nothing.
class OutputFailed : public std::runtime_error {
public:
    explicit OutputFailed(int code) : std::runtime_error("output failed"), code_(code) {}
    int code() const { return code_; }

private:
    int code_;
};

// Writes to standard output.
class Output {
public:
    // Writes `text`; throws OutputFailed when the system refuses it.
    void write(std::string_view text);
    // Flushes and closes standard output; throws OutputFailed when that fails.
    void finish();
};

Output& standardOutput();

// Writes a command's report: to standard output, or with a path to that file as the window
// saves (beside it first, then renamed over it). True when it is written; otherwise the German
// reason is on standard error (a failed standard output throws OutputFailed).
bool deliverReport(std::string_view command, const std::string& text, const std::string& path);

// A file the command reads, and what it is for the message ("die Falldatei").
struct InputFile {
    std::string path;
    std::string what;
};

// Whether the file of -o is none of the inputs nor of the machine files: not the same path, nor
// the same file through a link or another spelling. When it is one, the German reason is on
// standard error, for the command to end with kExitUsage before it writes anything.
bool outputIsNoInput(std::string_view command, const std::string& output,
                     const std::vector<InputFile>& inputs,
                     const std::vector<std::string>& machines = {});

// "bandomat-cli run: Die Ausgabe lässt sich nicht schreiben: Kein Platz mehr auf dem
// Datenträger." on standard error; returns kExitIncomplete.
int reportOutputFailure(std::string_view command, const OutputFailed& failure);

// "bandomat-cli check: Nicht genug Arbeitsspeicher, die Prüfung wurde abgebrochen." on
// standard error; returns kExitIncomplete.
int reportOutOfMemory(std::string_view command);

} // namespace bandomat::cli
