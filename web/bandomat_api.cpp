// The pupil's window in the browser: the window's behaviour (behaviour/) compiled for the page,
// drawing through the page's elements (page_dom) and woken by the page's events.
#include "web/page_dom.h"

#include <emscripten/emscripten.h>

extern "C" {

// Called once the page's elements stand: the window's start-up.
EMSCRIPTEN_KEEPALIVE void bandomat_start() {}

} // extern "C"
