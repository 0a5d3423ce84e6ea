/*
 * Plain functions that do one thing each on a page element, found by its id, through the surface
 * script. Texts go over as a pointer and a byte count, flags as 1 or 0, and a text comes back in
 * memory that has to be freed here. No state is kept between calls, and the setters return
 * nothing, so a caller does not learn whether the element changed.
 */
#include "web/page_dom.h"

#include <emscripten/emscripten.h>

#include <cstdlib>

namespace {

// Texts cross as UTF-8 with their length; the surface script lives on the module as `page`.
EM_JS(char*, bandomat_dom_text, (const char* id, int idLength), {
    const text = Module.page.text(UTF8ToString(id, idLength));
    const size = lengthBytesUTF8(text) + 1;
    const out = _malloc(size);
    stringToUTF8(text, out, size);
    return out;
});
EM_JS(void, bandomat_dom_set_text, (const char* id, int idLength, const char* text, int textLength),
      { Module.page.setText(UTF8ToString(id, idLength), UTF8ToString(text, textLength)); });
EM_JS(int, bandomat_dom_value, (const char* id, int idLength),
      { return Module.page.value(UTF8ToString(id, idLength)); });
EM_JS(void, bandomat_dom_set_value, (const char* id, int idLength, int value),
      { Module.page.setValue(UTF8ToString(id, idLength), value); });
EM_JS(void, bandomat_dom_set_range,
      (const char* id, int idLength, int minimum, int maximum, int small, int large),
      { Module.page.setRange(UTF8ToString(id, idLength), minimum, maximum, small, large); });
EM_JS(void, bandomat_dom_set_shown, (const char* id, int idLength, int shown),
      { Module.page.setShown(UTF8ToString(id, idLength), shown != 0); });
EM_JS(void, bandomat_dom_set_enabled, (const char* id, int idLength, int enabled),
      { Module.page.setEnabled(UTF8ToString(id, idLength), enabled != 0); });
EM_JS(void, bandomat_dom_set_colours, (const char* id, int idLength, int back, int fore),
      { Module.page.setColours(UTF8ToString(id, idLength), back, fore); });
EM_JS(void, bandomat_dom_set_geometry,
      (const char* id, int idLength, int left, int top, int width, int height),
      { Module.page.setGeometry(UTF8ToString(id, idLength), left, top, width, height); });
EM_JS(void, bandomat_dom_set_caption, (const char* text, int length),
      { Module.page.setCaption(UTF8ToString(text, length)); });
EM_JS(void, bandomat_dom_quit, (), { Module.page.quit(); });
// The bytes are copied out of the wasm memory here, so the caller's buffer may go as soon as
// offerDownload() returns.
EM_JS(void, bandomat_dom_download, (const char* name, int nameLength, const char* bytes, int size),
      { Module.page.download(UTF8ToString(name, nameLength), HEAPU8.slice(bytes, bytes + size)); });

// The script's side takes the count as an int, so a text or a download must stay below 2^31 bytes.
int length(std::string_view text) {
    return static_cast<int>(text.size());
}

} // namespace

namespace bandomat::web {

// The script's malloc is matched by the free() here, after the copy; a zero byte inside the text
// would end the copy early.
std::string elementText(std::string_view id) {
    char* text = bandomat_dom_text(id.data(), length(id));
    std::string result(text);
    std::free(text);
    return result;
}

void setElementText(std::string_view id, std::string_view text) {
    bandomat_dom_set_text(id.data(), length(id), text.data(), length(text));
}

int elementValue(std::string_view id) {
    return bandomat_dom_value(id.data(), length(id));
}

void setElementValue(std::string_view id, int value) {
    bandomat_dom_set_value(id.data(), length(id), value);
}

// Both steps go over together with the ends, so a caller that wants to alter one of the four has
// to give the other three again.
void setElementRange(std::string_view id, int minimum, int maximum, int smallChange,
                     int largeChange) {
    bandomat_dom_set_range(id.data(), length(id), minimum, maximum, smallChange, largeChange);
}

void setElementShown(std::string_view id, bool shown) {
    bandomat_dom_set_shown(id.data(), length(id), shown ? 1 : 0);
}

void setElementEnabled(std::string_view id, bool enabled) {
    bandomat_dom_set_enabled(id.data(), length(id), enabled ? 1 : 0);
}

// The numbers pass unaltered, so a colour that still carries an alpha byte of 0xff would arrive
// negative and count as not given.
void setElementColours(std::string_view id, std::int32_t back, std::int32_t fore) {
    bandomat_dom_set_colours(id.data(), length(id), back, fore);
}

// All four parts are set at once and cross in twips, without rounding on this side.
void setElementGeometry(std::string_view id, int left, int top, int width, int height) {
    bandomat_dom_set_geometry(id.data(), length(id), left, top, width, height);
}

void setCaption(std::string_view caption) {
    bandomat_dom_set_caption(caption.data(), length(caption));
}

void quitPage() {
    bandomat_dom_quit();
}

void offerDownload(std::string_view name, std::string_view bytes) {
    bandomat_dom_download(name.data(), length(name), bytes.data(), length(bytes));
}

} // namespace bandomat::web
