// The page's elements by the controls' object names, reached from the wasm: each call goes to
// the page's surface script (bandomat_surface.js), which does it on the DOM. Geometry is in
// twips; the script turns it into CSS pixels at the page's scale.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace bandomat::web {

std::string elementText(std::string_view id);
void setElementText(std::string_view id, std::string_view text);
int elementValue(std::string_view id);
void setElementValue(std::string_view id, int value);
// A range's ends and its small and large step.
void setElementRange(std::string_view id, int minimum, int maximum, int smallChange,
                     int largeChange);
void setElementShown(std::string_view id, bool shown);
void setElementEnabled(std::string_view id, bool enabled);
// Colours as 0xRRGGBB; a negative one leaves that colour as the style sheet has it.
void setElementColours(std::string_view id, std::int32_t back, std::int32_t fore);
void setElementGeometry(std::string_view id, int left, int top, int width, int height);
void setCaption(std::string_view caption);
// Shows that the program has ended (the page cannot close its own tab).
void quitPage();
// Offers `bytes` as a download named `name`.
void offerDownload(std::string_view name, std::string_view bytes);

} // namespace bandomat::web
