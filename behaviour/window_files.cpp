// The menu commands and the machine files.
#include "behaviour/window_behaviour.h"

#include "behaviour/machine_files.h"
#include "behaviour/menu_texts.h"
#include "files/failure_reasons.h"
#include "files/tur_reader.h"
#include "files/tur_writer.h"

namespace bandomat {

namespace {

bool endsWith(const std::string& text, std::string_view end) {
    return text.size() >= end.size() &&
           text.compare(text.size() - end.size(), end.size(), end) == 0;
}

} // namespace

// ---- Menu commands ----

void WindowBehaviour::cmdEnde_Click() {
    s_.endProgram(); // at once: nothing is asked and nothing is saved
}

void WindowBehaviour::cmdPrgloesch_Click() {
    using TextSet = ControlSurface::TextSet;
    for (int r = 0; r < kRuleRows; ++r) {
        s_.setText({Control::txtGehe, r}, {}, TextSet::Always);
        s_.setText({Control::txtSchreibe, r}, {}, TextSet::Always);
        s_.setText({Control::txtWechsel, r}, {}, TextSet::Always);
    }
}

void WindowBehaviour::cmdInfo_Click() {
    s_.message({MessageBox::Icon::Information, menu::kInfoText, menu::kInfoTitle, {}});
}

// ---- Machine files ----

MachineFile WindowBehaviour::machineFile() const {
    return machineFileOf(s_);
}

void WindowBehaviour::cmdspeichern_Click() {
    const std::optional<std::string> chosen = s_.chooseFileToSave(cdlDateiFileName);
    if (!chosen || s_.closing()) {
        return;
    }
    cdlDateiFileName = *chosen;
    std::string name = *chosen;
    if (!endsWith(name, menu::kMachineFileExtension)) {
        name += menu::kMachineFileExtension;
    }
    // Written whole or not at all: a failed save leaves an existing file as it was.
    WriteProblem problem;
    std::string bytes;
    bool saved = machineFileBytes(machineFile(), &bytes, nullptr, &problem);
    if (saved) {
        FileFault fault;
        saved = s_.writeFile(name, bytes, &fault);
        if (!saved) {
            problem = writeProblemOf(fault, name, nullptr);
        }
    }
    if (!saved) {
        s_.message({MessageBox::Icon::Critical, menu::kSaveFailedText, menu::kSaveFailedTitle,
                    saveFailureReason(problem, name)});
        return;
    }
    s_.setCaption(menu::kTitleWithFile + name);
}

void WindowBehaviour::cmdladen_Click() {
    cdlDateiFileName = menu::kOpenDialogFileName;
    if (std::optional<std::string> chosen = s_.chooseFileToOpen(cdlDateiFileName)) {
        cdlDateiFileName = std::move(*chosen);
    }
    if (s_.closing()) {
        return; // the program ended while the dialog was open
    }
    openMachineFile(cdlDateiFileName);
}

bool WindowBehaviour::openMachineFile(const std::string& name) {
    cdlDateiFileName = name;
    if (!endsWith(name, menu::kMachineFileExtension)) {
        return false; // not a machine file, or the dialog was cancelled
    }
    return loadMachine(name, s_.readFile(name, kMaxMachineFileBytes));
}

bool WindowBehaviour::openMachine(const std::string& name, const FileBytes& file) {
    cdlDateiFileName = name;
    if (!endsWith(name, menu::kMachineFileExtension)) {
        return false;
    }
    return loadMachine(name, file);
}

bool WindowBehaviour::loadMachine(const std::string& name, const FileBytes& file) {
    // The whole file is read and checked before anything in the window changes.
    const ReadResult read = readMachineFile(file, name);
    std::string reason;
    if (!read.machine) {
        reason = loadFailureReason(read.problem, name);
    } else {
        const int limit = s_.maxLength({Control::txtBand, 0}); // every box has the same
        if (const int field = firstFieldTooLong(*read.machine, limit); field >= 0) {
            reason = textTooLongReason(read.fieldLines.at(field), limit);
        }
    }
    if (!reason.empty() || !read.machine) {
        s_.message(
            {MessageBox::Icon::Critical, menu::kLoadFailedText, menu::kLoadFailedTitle, reason});
        return false;
    }
    applyMachineFile(s_, *read.machine);
    // Unlike "Startposition", the other tape cells keep their colours and the stop picture
    // stays as it is.
    toStartPosition(TapeMarks::Keep);
    s_.setCaption(menu::kTitleWithFile + name);
    return true;
}

} // namespace bandomat
