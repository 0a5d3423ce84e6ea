// The pupil's window in the browser: the window's behaviour (WindowBehaviour) compiled for the
// page, drawing through the page's elements (DomSurface), woken by the page's events and its
// timer (PageRunWaiting). The page's script calls these functions; it decides nothing itself.
#include "behaviour/machine_files.h"
#include "behaviour/window_behaviour.h"
#include "behaviour/window_design_json.h"
#include "files/tape_word.h"
#include "files/tur_reader.h"
#include "files/tur_writer.h"
#include "web/dom_surface.h"
#include "web/page_run_waiting.h"

#include <emscripten/emscripten.h>

#include <string>

// clang-format off
EM_JS(void, page_wake_after, (double milliseconds), { Module.page.wakeAfter(milliseconds); });
EM_JS(void, page_show_busy, (int busy), { Module.page.showBusy(busy !== 0); });
// The tape cells that start-up makes, from the window's design.
EM_JS(void, page_make_tape_cells, (), { Module.page.makeTapeCells(); });
// clang-format on

namespace {

using namespace bandomat;
using bandomat::web::DomSurface;
using bandomat::web::PageRunWaiting;

DomSurface& surface() {
    static DomSurface page;
    return page;
}

WindowBehaviour& behaviour() {
    static WindowBehaviour window(surface());
    return window;
}

PageRunWaiting& host() {
    static PageRunWaiting waiting(
        behaviour().driver(), [] { return surface().closing(); },
        [](double milliseconds) { page_wake_after(milliseconds); },
        [](bool busy) { page_show_busy(busy ? 1 : 0); }, [] { return surface().modalOpen(); });
    return waiting;
}

std::string kept; // the bytes the page last asked for, until it has taken them

enum class Event { Changed = 0, Clicked = 1, MouseMoved = 2 };

} // namespace

extern "C" {

// The window's design (behaviour/window_design_json.h), from which the page makes its elements.
EMSCRIPTEN_KEEPALIVE const char* bandomat_design() {
    kept = windowDesignJson();
    return kept.c_str();
}

// Called once the page's elements stand: the window's start-up (Form_Load).
EMSCRIPTEN_KEEPALIVE void bandomat_start() {
    surface().onChange([](ControlId id) { behaviour().changed(id); });
    behaviour().setRunWaiting(&host());
    behaviour().Form_Load([] {
        page_make_tape_cells();
        // The second end label one cell's width right of the last cell, as the Qt window puts
        // it when it has made its cells.
        const TwipsRect last = surface().geometry({Control::txtBand, kTapeCells - 1});
        const ControlId end{Control::Label1, 1};
        surface().move(end, last.left + 2 * last.width, surface().geometry(end).top);
    });
}

// The user's doings on a control, by its object name: kind 0 a change of its text or value, 1
// a click, 2 the pointer moving over it.
EMSCRIPTEN_KEEPALIVE void bandomat_event(int kind, const char* objectName) {
    const std::optional<ControlId> id = controlFromObjectName(objectName);
    if (!id || surface().closing()) {
        return;
    }
    switch (static_cast<Event>(kind)) {
    case Event::Changed:
        behaviour().changed(*id);
        break;
    case Event::Clicked:
        behaviour().clicked(*id);
        break;
    case Event::MouseMoved:
        behaviour().mouseMoved(*id);
        break;
    }
    host().eventHandled();
}

// "Im Bandomat öffnen" of the checking page: the machine as it was handed in, opened as
// "öffnen" opens a file, and once it is open the word on the tape from cell 50 on, as the
// checking window starts the program with --tape. True when the machine was opened.
EMSCRIPTEN_KEEPALIVE int bandomat_open_with_word(const char* name, const char* bytes, int size,
                                                 const char* word) {
    FileBytes file;
    file.bytes.assign(bytes, static_cast<std::size_t>(size));
    surface().fileChosen(name, file.bytes);
    if (!behaviour().openMachine(name, file)) {
        return 0;
    }
    if (const std::optional<std::vector<std::string>> cells = tapeWordCells(word)) {
        behaviour().putTapeWord(*cells);
    }
    return 1;
}

// The file the browser's save dialog chose (its name, without its folder): "speichern" goes
// again with that name, as after the Qt window's save dialog.
EMSCRIPTEN_KEEPALIVE void bandomat_save_as(const char* name) {
    surface().saveAs(name);
    behaviour().cmdspeichern_Click();
    surface().saveAs(std::nullopt); // used up, or the save went wrong before asking
    host().eventHandled();
}

// The page's timer, when the driver asked for it.
EMSCRIPTEN_KEEPALIVE void bandomat_wake() {
    host().wake();
}

// The file the user chose to open (through the file input or dropped onto the page), as the
// browser names it, without its folder: opened as "öffnen" opens a file.
EMSCRIPTEN_KEEPALIVE void bandomat_file_chosen(const char* name, int nameLength, const char* bytes,
                                               int size) {
    std::string fileName(name, static_cast<std::size_t>(nameLength));
    std::string contents(bytes, static_cast<std::size_t>(size));
    surface().fileChosen(fileName, contents);
    FileBytes file;
    file.bytes = std::move(contents);
    behaviour().openMachine(fileName, file);
    host().eventHandled();
}

// The machine the window shows as the bytes of its file, for the browser's storage: a pointer
// to them (bandomat_kept_size() of them), valid until the next call.
EMSCRIPTEN_KEEPALIVE const char* bandomat_machine_bytes() {
    kept.clear();
    if (!machineFileBytes(behaviour().machineFile(), &kept, nullptr)) {
        kept.clear();
    }
    return kept.data();
}

EMSCRIPTEN_KEEPALIVE int bandomat_kept_size() {
    return static_cast<int>(kept.size());
}

// The file name the window's dialogs keep (cdlDatei.FileName), for the browser's storage.
EMSCRIPTEN_KEEPALIVE const char* bandomat_file_name() {
    kept = behaviour().cdlDateiFileName;
    return kept.c_str();
}

// A machine kept in the browser's storage, put back after a reload as it was shown: its
// counts, table and tape in the order loading puts them, the caption and the dialogs' file
// name as they were. Nothing changes when the bytes are no machine file.
EMSCRIPTEN_KEEPALIVE int bandomat_restore(const char* bytes, int size, const char* caption,
                                          const char* fileName) {
    const ReadResult read =
        parseMachineFile(std::string_view(bytes, static_cast<std::size_t>(size)));
    if (!read.machine) {
        return 0;
    }
    applyMachineFile(surface(), *read.machine);
    surface().setCaption(caption);
    behaviour().cdlDateiFileName = fileName;
    return 1;
}

} // extern "C"
