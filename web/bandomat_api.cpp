// The pupil's window in the browser: the window's behaviour (behaviour/) compiled for the page,
// drawing through the page's elements (DomSurface) and woken by the page's events and timer
// (PageDriverHost).
#include "web/dom_surface.h"
#include "web/page_driver_host.h"

#include <emscripten/emscripten.h>

#include <string>

// clang-format off
EM_JS(void, page_wake_after, (double milliseconds), { Module.page.wakeAfter(milliseconds); });
// clang-format on

namespace {

using bandomat::web::DomSurface;
using bandomat::web::PageDriverHost;

DomSurface& surface() {
    static DomSurface page;
    return page;
}

PageDriverHost& host() {
    static PageDriverHost driverHost([] { return surface().closing(); },
                                     [](double milliseconds) { page_wake_after(milliseconds); });
    return driverHost;
}

} // namespace

extern "C" {

// Called once the page's elements stand: the window's start-up.
EMSCRIPTEN_KEEPALIVE void bandomat_start() {
    host();
}

// The page's timer, when the driver asked for it.
EMSCRIPTEN_KEEPALIVE void bandomat_wake() {
    host().wake();
}

// The file the user chose to open, as the browser names it (without its folder).
EMSCRIPTEN_KEEPALIVE void bandomat_file_chosen(const char* name, int nameLength, const char* bytes,
                                               int size) {
    surface().fileChosen(std::string(name, static_cast<std::size_t>(nameLength)),
                         std::string(bytes, static_cast<std::size_t>(size)));
}

} // extern "C"
