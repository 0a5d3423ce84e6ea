/*
 * Turns each control call into a call of the page's surface script and brings the answer back. A
 * method makes the control's object name from its id, passes it as a pointer and a byte count to
 * one of the EM_JS functions, and gets back a number, a yes or no as 1 or 0, or a text. When the
 * script answers a text, value or range call with a nonzero number, the change hook runs before
 * the setter returns. Besides that hook, the object holds only the chosen file, a save name
 * waiting to be used and the closing flag.
 */
#include "web/dom_surface.h"

#include "behaviour/twips.h"

#include <emscripten/emscripten.h>

#include <climits>
#include <cstdlib>
#include <utility>

// The surface script lives on the module as `page`; ids and texts cross as UTF-8 with their
// length, texts come back in memory the script takes with malloc.
// clang-format off
EM_JS(char*, page_text, (const char* id, int n), {
    const text = Module.page.text(UTF8ToString(id, n));
    const size = lengthBytesUTF8(text) + 1;
    const out = _malloc(size);
    stringToUTF8(text, out, size);
    return out;
});
EM_JS(int, page_set_text, (const char* id, int n, const char* text, int length, int how), {
    return Module.page.setText(UTF8ToString(id, n), UTF8ToString(text, length), how) ? 1 : 0;
});
EM_JS(int, page_max_length, (const char* id, int n), { return Module.page.maxLength(UTF8ToString(id, n)); });
EM_JS(int, page_value, (const char* id, int n), { return Module.page.value(UTF8ToString(id, n)); });
EM_JS(int, page_set_value, (const char* id, int n, int value), {
    return Module.page.setValue(UTF8ToString(id, n), value) ? 1 : 0;
});
EM_JS(int, page_minimum, (const char* id, int n), { return Module.page.minimum(UTF8ToString(id, n)); });
EM_JS(int, page_maximum, (const char* id, int n), { return Module.page.maximum(UTF8ToString(id, n)); });
EM_JS(int, page_set_range, (const char* id, int n, int minimum, int maximum), {
    return Module.page.setRange(UTF8ToString(id, n), minimum, maximum) ? 1 : 0;
});
EM_JS(int, page_shown, (const char* id, int n), { return Module.page.shown(UTF8ToString(id, n)) ? 1 : 0; });
EM_JS(void, page_set_shown, (const char* id, int n, int shown), { Module.page.setShown(UTF8ToString(id, n), shown !== 0); });
EM_JS(int, page_enabled, (const char* id, int n), { return Module.page.enabled(UTF8ToString(id, n)) ? 1 : 0; });
EM_JS(void, page_set_enabled, (const char* id, int n, int enabled), { Module.page.setEnabled(UTF8ToString(id, n), enabled !== 0); });
EM_JS(int, page_back_color, (const char* id, int n), { return Module.page.backColor(UTF8ToString(id, n)); });
EM_JS(int, page_fore_color, (const char* id, int n), { return Module.page.foreColor(UTF8ToString(id, n)); });
EM_JS(void, page_set_colours, (const char* id, int n, int back, int fore), {
    Module.page.setColours(UTF8ToString(id, n), back, fore);
});
EM_JS(void, page_set_bold, (const char* id, int n, int bold), { Module.page.setBold(UTF8ToString(id, n), bold !== 0); });
EM_JS(void, page_set_look, (const char* array, int n, int from, int to, int back, int fore, int bold, int readOnly, int align), {
    Module.page.setLook(UTF8ToString(array, n), from, to, { back, fore, bold, readOnly, align });
});
// HEAP32 counts in four-byte integers while `out` is a byte address, hence the shift by two:
// address 1024 is index 256. The script's array is written whole, so it must not hold more than
// the four integers geometry() has room for. Without a place nothing is written and the answer is
// 0.
EM_JS(int, page_place, (const char* id, int n, int* out), {
    const place = Module.page.place(UTF8ToString(id, n));
    if (!place) return 0;
    HEAP32.set(place, out >> 2);
    return 1;
});
// The literal is INT_MIN, the value of kLeave below, written out because the script cannot see the
// C++ constant; the two must stay equal. A part given so reaches the script as undefined.
EM_JS(void, page_set_place, (const char* id, int n, int left, int top, int width, int height), {
    const given = (v) => (v === -2147483648 ? undefined : v);
    Module.page.setPlace(UTF8ToString(id, n), given(left), given(top), given(width), given(height));
});
EM_JS(void, page_cls, (const char* id, int n), { Module.page.cls(UTF8ToString(id, n)); });
EM_JS(void, page_print, (const char* id, int n, const char* text, int length, int keepOpen), {
    Module.page.print(UTF8ToString(id, n), UTF8ToString(text, length), keepOpen !== 0);
});
EM_JS(void, page_append_line, (const char* id, int n, const char* line, int length), {
    Module.page.appendLine(UTF8ToString(id, n), UTF8ToString(line, length));
});
EM_JS(void, page_clear_lines, (const char* id, int n), { Module.page.clearLines(UTF8ToString(id, n)); });
EM_JS(int, page_line_count, (const char* id, int n), { return Module.page.lineCount(UTF8ToString(id, n)); });
EM_JS(void, page_set_caption, (const char* text, int length), { Module.page.setCaption(UTF8ToString(text, length)); });
// The icon's number picks from this list, 0 for none, 1 for critical, 2 for information, so the
// order of the icon enumeration and of this list must agree.
EM_JS(void, page_message, (int icon, const char* text, int textLength, const char* title, int titleLength, const char* informative, int informativeLength), {
    Module.page.message({
        icon: ["", "critical", "information"][icon],
        text: UTF8ToString(text, textLength),
        title: UTF8ToString(title, titleLength),
        informative: UTF8ToString(informative, informativeLength),
    });
});
EM_JS(int, page_modal_open, (), { return Module.page.modalOpen() ? 1 : 0; });
EM_JS(void, page_choose_file, (const char* name, int n), { Module.page.chooseFile(UTF8ToString(name, n)); });
// slice() copies the bytes out of the wasm memory, so the script may keep them after the call has
// returned and the C++ buffer is gone.
EM_JS(void, page_download, (const char* name, int n, const char* bytes, int size), {
    Module.page.download(UTF8ToString(name, n), HEAPU8.slice(bytes, bytes + size));
});
EM_JS(void, page_quit, (), { Module.page.quit(); });
EM_JS(int, page_can_pick_save, (), { return Module.page.canPickSave() ? 1 : 0; });
EM_JS(void, page_pick_save, (const char* name, int n), { Module.page.pickSave(UTF8ToString(name, n)); });
// clang-format on

namespace bandomat::web {

namespace {

// Zero or -1 would not do here, since an element can really stand at such a place.
constexpr int kLeave = INT_MIN; // a place's part that stays as it is

// An id or a text as the calls take it: its bytes and their count.
struct Utf8 {
    explicit Utf8(std::string text) : bytes(std::move(text)) {}
    explicit Utf8(std::string_view text) : bytes(text) {}
    // An own copy, so that data() holds good as long as the object lives; the callers keep it in a
    // local until the script has answered. The count goes along because a string_view need not end
    // in a zero byte.
    std::string bytes;
    const char* data() const { return bytes.data(); }
    int size() const { return static_cast<int>(bytes.size()); }
};

Utf8 name(ControlId id) {
    return Utf8(objectName(id));
}

// Drops the alpha byte: 0xff336699 crosses as 0x336699. The result is never negative, so it cannot
// be mistaken for the -1 that stands for a colour not given.
int rgbOf(Colour colour) {
    return static_cast<int>(colour.argb & 0xffffffU);
}

// The way back: a negative number becomes the default Colour, any other gets full alpha, so
// 0x336699 comes back as 0xff336699.
Colour colourOf(int rgbValue) {
    return rgbValue < 0 ? Colour{} : Colour{0xff000000U | static_cast<std::uint32_t>(rgbValue)};
}

// Keeps "not set" apart from "false" in one integer: -1 when the flag is empty, else 0 or 1.
int tristate(const std::optional<bool>& flag) {
    return flag ? (*flag ? 1 : 0) : -1;
}

} // namespace

// Until onChange() has set a hook, changes pass without notice.
void DomSurface::changed(ControlId id) const {
    if (changed_) {
        changed_(id);
    }
}

// Name and bytes are replaced together, because readFile() takes a matching name as proof that the
// bytes belong to it. Only the latest choice is held.
void DomSurface::fileChosen(std::string name, std::string bytes) {
    chosenName_ = std::move(name);
    chosenBytes_ = std::move(bytes);
}

// The script allocates the returned text with malloc and this method owns it: it is copied first,
// then freed, or each reading would leak. The copy ends at the first zero byte.
std::string DomSurface::text(ControlId id) const {
    const Utf8 n = name(id);
    char* text = page_text(n.data(), n.size());
    std::string result(text);
    std::free(text);
    return result;
}

// The script decides, by `how`, whether this counts as a change. If so the hook runs inside this
// call, so a handler that sets further controls has finished its work before the caller goes on.
void DomSurface::setText(ControlId id, std::string_view text, TextSet how) {
    const Utf8 n = name(id);
    if (page_set_text(n.data(), n.size(), text.data(), static_cast<int>(text.size()),
                      static_cast<int>(how)) != 0) {
        changed(id);
    }
}

int DomSurface::maxLength(ControlId id) const {
    const Utf8 n = name(id);
    return page_max_length(n.data(), n.size());
}

int DomSurface::value(ControlId id) const {
    const Utf8 n = name(id);
    return page_value(n.data(), n.size());
}

void DomSurface::setValue(ControlId id, int value) {
    const Utf8 n = name(id);
    if (page_set_value(n.data(), n.size(), value) != 0) {
        changed(id);
    }
}

int DomSurface::minimum(ControlId id) const {
    const Utf8 n = name(id);
    return page_minimum(n.data(), n.size());
}

int DomSurface::maximum(ControlId id) const {
    const Utf8 n = name(id);
    return page_maximum(n.data(), n.size());
}

// A new range can change the value too, so this setter reports a change just as setValue() does.
void DomSurface::setRange(ControlId id, int minimum, int maximum) {
    const Utf8 n = name(id);
    if (page_set_range(n.data(), n.size(), minimum, maximum) != 0) {
        changed(id);
    }
}

bool DomSurface::shown(ControlId id) const {
    const Utf8 n = name(id);
    return page_shown(n.data(), n.size()) != 0;
}

void DomSurface::setShown(ControlId id, bool shown) {
    const Utf8 n = name(id);
    page_set_shown(n.data(), n.size(), shown ? 1 : 0);
}

bool DomSurface::enabled(ControlId id) const {
    const Utf8 n = name(id);
    return page_enabled(n.data(), n.size()) != 0;
}

void DomSurface::setEnabled(ControlId id, bool enabled) {
    const Utf8 n = name(id);
    page_set_enabled(n.data(), n.size(), enabled ? 1 : 0);
}

Colour DomSurface::backColor(ControlId id) const {
    const Utf8 n = name(id);
    return colourOf(page_back_color(n.data(), n.size()));
}

Colour DomSurface::foreColor(ControlId id) const {
    const Utf8 n = name(id);
    return colourOf(page_fore_color(n.data(), n.size()));
}

// The -1 stands for the foreground, which this call does not give; setForeColor() does the same
// for the background.
void DomSurface::setBackColor(ControlId id, Colour colour) {
    const Utf8 n = name(id);
    page_set_colours(n.data(), n.size(), rgbOf(colour), -1);
}

void DomSurface::setForeColor(ControlId id, Colour colour) {
    const Utf8 n = name(id);
    page_set_colours(n.data(), n.size(), -1, rgbOf(colour));
}

void DomSurface::setColours(ControlId id, Colour back, Colour fore) {
    const Utf8 n = name(id);
    page_set_colours(n.data(), n.size(), rgbOf(back), rgbOf(fore));
}

void DomSurface::setBold(ControlId id, bool bold) {
    const Utf8 n = name(id);
    page_set_bold(n.data(), n.size(), bold ? 1 : 0);
}

// One call of the script for each array, not for each cell: the array's name and the bounds go
// over and the script finds the cells. Parts of a look that are not set cross as -1.
void DomSurface::setLooks(int from, int to, std::span<const ArrayLook> arrays) {
    for (const ArrayLook& array : arrays) {
        const Utf8 n(controlName(array.array));
        const CellLook& look = array.look;
        page_set_look(n.data(), n.size(), from, to, rgbOf(look.back), rgbOf(look.fore),
                      tristate(look.bold), tristate(look.readOnly),
                      look.alignment ? static_cast<int>(*look.alignment) : -1);
    }
}

// An element the script has no place for gives a rectangle of zeros. Since places are kept in
// whole pixels, what is read here after move() or resize() can differ a little from the twips that
// were passed.
TwipsRect DomSurface::geometry(ControlId id) const {
    const Utf8 n = name(id);
    int place[4] = {0, 0, 0, 0};
    if (page_place(n.data(), n.size(), place) == 0) {
        return {};
    }
    const auto twips = [](int pixels) { return static_cast<int>(twipsOf(pixels)); };
    return {twips(place[0]), twips(place[1]), twips(place[2]), twips(place[3])};
}

// Width and height go over as kLeave, so moving keeps the size; resize() does the reverse.
void DomSurface::move(ControlId id, double left, double top) {
    const Utf8 n = name(id);
    page_set_place(n.data(), n.size(), px(left), px(top), kLeave, kLeave);
}

void DomSurface::setLeft(ControlId id, double left) {
    const Utf8 n = name(id);
    page_set_place(n.data(), n.size(), px(left), kLeave, kLeave, kLeave);
}

void DomSurface::setTop(ControlId id, double top) {
    const Utf8 n = name(id);
    page_set_place(n.data(), n.size(), kLeave, px(top), kLeave, kLeave);
}

void DomSurface::resize(ControlId id, double width, double height) {
    const Utf8 n = name(id);
    page_set_place(n.data(), n.size(), kLeave, kLeave, px(width), px(height));
}

void DomSurface::cls(ControlId id) {
    const Utf8 n = name(id);
    page_cls(n.data(), n.size());
}

void DomSurface::print(ControlId id, std::string_view text, bool keepLineOpen) {
    const Utf8 n = name(id);
    page_print(n.data(), n.size(), text.data(), static_cast<int>(text.size()),
               keepLineOpen ? 1 : 0);
}

void DomSurface::appendLine(ControlId id, std::string_view line) {
    const Utf8 n = name(id);
    page_append_line(n.data(), n.size(), line.data(), static_cast<int>(line.size()));
}

void DomSurface::clearLines(ControlId id) {
    const Utf8 n = name(id);
    page_clear_lines(n.data(), n.size());
}

std::size_t DomSurface::lineCount(ControlId id) const {
    const Utf8 n = name(id);
    return static_cast<std::size_t>(page_line_count(n.data(), n.size()));
}

void DomSurface::setCaption(std::string_view caption) {
    page_set_caption(caption.data(), static_cast<int>(caption.size()));
}

// The script makes its own strings of the three texts during the call, so `box` need not outlive
// it although the message stays open.
void DomSurface::message(const MessageBox& box) {
    page_message(static_cast<int>(box.icon), box.text.data(), static_cast<int>(box.text.size()),
                 box.title.data(), static_cast<int>(box.title.size()), box.informative.data(),
                 static_cast<int>(box.informative.size()));
}

bool DomSurface::modalOpen() const {
    return page_modal_open() != 0;
}

// The empty answer means "not yet", not "cancelled": the caller has to stop here, and the page
// later starts the opening afresh once it has the file.
std::optional<std::string> DomSurface::chooseFileToOpen(const std::string& fileName) {
    page_choose_file(fileName.data(), static_cast<int>(fileName.size()));
    return std::nullopt;
}

// May run twice for one save: first it opens the browser's dialog and returns nothing, then,
// called again with the name set by saveAs(), it returns that name. The exchange empties saveAs_,
// so the name serves once and the next save asks again. A pattern such as "*.tur" is offered as
// "Maschine.tur", while "add.tur" stays as it is.
std::optional<std::string> DomSurface::chooseFileToSave(const std::string& fileName) {
    if (std::optional<std::string> chosen = std::exchange(saveAs_, std::nullopt)) {
        return chosen; // the name the browser's save dialog gave, saving again with it
    }
    // The name the window's save dialog would start with, when that names a file.
    const std::string offered = fileName.empty() || fileName.find('*') != std::string::npos
                                    ? std::string("Maschine.tur")
                                    : fileName;
    // Where the browser has a save dialog of its own (the File System Access API), it asks;
    // its answer comes later, through saveAs(). Elsewhere a download takes the offered name.
    if (page_can_pick_save() != 0) {
        page_pick_save(offered.data(), static_cast<int>(offered.size()));
        return std::nullopt;
    }
    return offered;
}

// Only the file last handed to fileChosen() can be read; another name gives CannotOpen. A file of
// exactly maxBytes still passes: with a limit of 100, 100 bytes are read and 101 give TooLarge
// with the size 101.
FileBytes DomSurface::readFile(const std::string& name, std::size_t maxBytes) {
    FileBytes file;
    if (name != chosenName_) {
        file.fault.kind = FileFault::Kind::CannotOpen;
    } else if (chosenBytes_.size() > maxBytes) {
        file.fault.kind = FileFault::Kind::TooLarge;
        file.fault.size = chosenBytes_.size();
    } else {
        // Copied, not moved, so the same file can be read again.
        file.bytes = chosenBytes_;
    }
    return file;
}

// An empty name is refused before anything reaches the page, and `fault` may be null. True means
// that the bytes were handed to the script, not that a file has been written.
bool DomSurface::writeFile(const std::string& name, std::string_view bytes, FileFault* fault) {
    if (name.empty()) {
        if (fault != nullptr) {
            fault->kind = FileFault::Kind::NoFileName;
        }
        return false;
    }
    page_download(name.data(), static_cast<int>(name.size()), bytes.data(),
                  static_cast<int>(bytes.size()));
    return true;
}

void DomSurface::endProgram() {
    // Set before the page is told, so that whatever runs during page_quit() already finds
    // closing() true. Nothing here sets it back.
    closing_ = true;
    page_quit();
}

} // namespace bandomat::web
