/*
 * Turns the window's design into one JSON text by walking windowControls() once and appending an
 * object for each control to a single growing string. controlDesign() supplies the values,
 * effectiveFont() the font after inheritance and frontToBack() the stacking, while a small writer
 * sets the braces, commas and quotes. The live window is not consulted, so the text depends on the
 * design alone. The keys and names spelled out here are the format a page reads; renaming one
 * changes that format.
 */
#include "behaviour/window_design_json.h"

#include "behaviour/twips.h"
#include "behaviour/window_design.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string_view>
#include <vector>

namespace bandomat {

namespace {

// Quotes, backslashes and control characters must be escaped or the JSON would no longer parse; a
// line break in a caption leaves as the two characters \n.
void appendString(std::string& out, std::string_view text) {
    out += '"';
    for (const char c : text) {
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            // The cast matters where char is signed: a UTF-8 byte such as 0xC3 would be negative
            // there, count as below 0x20 and be escaped instead of copied.
            if (static_cast<unsigned char>(c) < 0x20) {
                char escaped[8];
                std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(c));
                out += escaped;
            } else {
                out += c; // UTF-8 passes as it is
            }
        }
    }
    out += '"';
}

void appendColour(std::string& out, std::optional<Colour> colour) {
    if (!colour) {
        out += "null";
        return;
    }
    char hex[10];
    // The mask drops the alpha byte, so six digits always suffice and the text with its quotes and
    // closing zero fills the 10 bytes exactly: 0xff00ff80 gives "#00ff80".
    std::snprintf(hex, sizeof hex, "\"#%06x\"", static_cast<unsigned>(colour->argb & 0xffffffU));
    out += hex;
}

// Point sizes are given to a tenth: 10.2, 8.
void appendPoints(std::string& out, double points) {
    // Rounding comes before the split, so 10.2 gives 102 and then "10.2" even if the product lands
    // just below 102; 8.0 gives 80 and a plain "8".
    const long tenths = std::lround(points * 10);
    out += std::to_string(tenths / 10);
    if (tenths % 10 != 0) {
        out += '.';
        out += std::to_string(tenths % 10);
    }
}

// The switch has no default, so a compiler that checks enum switches can point out a kind added
// without a name. The empty string at the end is reached only by a value outside the enumerators.
std::string_view kindName(ControlKind kind) {
    switch (kind) {
    case ControlKind::Window:
        return "window";
    case ControlKind::Menu:
        return "menu";
    case ControlKind::MenuItem:
        return "menuItem";
    case ControlKind::PictureBox:
        return "pictureBox";
    case ControlKind::Label:
        return "label";
    case ControlKind::TextBox:
        return "textBox";
    case ControlKind::CommandButton:
        return "commandButton";
    case ControlKind::VScrollBar:
        return "vScrollBar";
    case ControlKind::HScrollBar:
        return "hScrollBar";
    case ControlKind::Shape:
        return "shape";
    case ControlKind::Line:
        return "line";
    }
    return "";
}

std::string_view alignmentName(Align alignment) {
    switch (alignment) {
    case Align::Left:
        return "left";
    case Align::Centre:
        return "center";
    case Align::Right:
        return "right";
    }
    return "";
}

std::string_view borderName(Border border) {
    switch (border) {
    case Border::None:
        return "none";
    case Border::Flat:
        return "flat";
    case Border::ThreeD:
        return "3d";
    }
    return "";
}

std::string_view pictureName(Picture picture) {
    switch (picture) {
    case Picture::None:
        // Does not reach the JSON: appendControl writes null for a control without a picture.
        return "";
    case Picture::WindowIcon:
        return "windowIcon";
    case Picture::StopSign:
        return "stopSign";
    case Picture::HeadFigure:
        return "headFigure";
    }
    return "";
}

// These kinds take no part in the Tab order or the stacking: they get tabIndex -1 and zIndex 0.
bool onTheMenuOrTheWindow(ControlKind kind) {
    return kind == ControlKind::Window || kind == ControlKind::Menu ||
           kind == ControlKind::MenuItem;
}

bool drawnOnTheContainer(ControlKind kind) {
    return kind == ControlKind::Label || kind == ControlKind::Line || kind == ControlKind::Shape;
}

// Turns the front-to-back list into numbers that grow towards the front. In a list of three the
// first control gets 1 + 3 = 4, the next 3, the last 2.
int zIndex(const ControlDesign& d) {
    if (onTheMenuOrTheWindow(d.kind) || drawnOnTheContainer(d.kind)) {
        return 0;
    }
    const std::span<const ControlId> order = frontToBack(d.container.control);
    const auto at = std::find(order.begin(), order.end(), d.id);
    if (at == order.end()) {
        // A control the list does not name, or one whose container has no list, shares the lowest
        // windowed level, still above the labels and shapes at 0.
        return 1;
    }
    return 1 + static_cast<int>(order.end() - at);
}

// The colours a control shows when the design gives none: a text box the window colours, the
// controls that show a text black text; the rest the toolkit's own.
std::optional<Colour> shownBack(const ControlDesign& d) {
    if (d.back || d.kind != ControlKind::TextBox) {
        return d.back;
    }
    return rgb(255, 255, 255);
}
std::optional<Colour> shownFore(const ControlDesign& d) {
    if (d.fore) {
        return d.fore;
    }
    switch (d.kind) {
    case ControlKind::TextBox:
    case ControlKind::Label:
    case ControlKind::PictureBox:
    case ControlKind::CommandButton:
        return rgb(0, 0, 0);
    default:
        return std::nullopt;
    }
}

// Writes one JSON object, member by member, into a string it does not own. Use one Writer per
// object, because first_ is never set back, and write at least one key before end(), since the
// opening brace comes with the first key.
class Writer {
public:
    explicit Writer(std::string& out) : out_(out) {}

    void key(std::string_view name) {
        out_ += first_ ? "{" : ",";
        first_ = false;
        appendString(out_, name);
        out_ += ':';
    }
    void field(std::string_view name, std::string_view text) {
        key(name);
        appendString(out_, text);
    }
    void field(std::string_view name, int n) {
        key(name);
        out_ += std::to_string(n);
    }
    // Booleans need their own method: field() would take a bool as an int and write 1 or 0.
    void flag(std::string_view name, bool on) {
        key(name);
        out_ += on ? "true" : "false";
    }
    void colour(std::string_view name, std::optional<Colour> colour) {
        key(name);
        appendColour(out_, colour);
    }
    void points(std::string_view name, double points) {
        key(name);
        appendPoints(out_, points);
    }
    void null(std::string_view name) {
        key(name);
        out_ += "null";
    }
    void end() { out_ += '}'; }

private:
    std::string& out_;
    bool first_ = true;
};

void appendControl(std::string& out, const ControlDesign& d, int tabIndex) {
    Writer w(out);
    w.field("name", objectName(d.id));
    w.field("control", controlName(d.id.control));
    w.field("index", d.id.index);
    w.field("kind", kindName(d.kind));
    // The window is the root and has no container to name.
    if (d.id.control == Control::frmTuring) {
        w.null("container");
    } else {
        w.field("container", objectName(d.container));
    }
    w.field("left", d.place.left);
    w.field("top", d.place.top);
    w.field("width", d.place.width);
    w.field("height", d.place.height);
    w.colour("backColor", shownBack(d));
    w.colour("foreColor", shownFore(d));
    // Resolved here, so a page need not follow the containers to find an inherited font.
    const FontDesign font = effectiveFont(d.id);
    w.field("fontFamily", font.family);
    w.points("fontSize", font.points);
    w.flag("fontBold", font.bold);
    w.flag("fontItalic", font.italic);
    w.field("text", d.text);
    w.field("toolTip", d.toolTip);
    w.field("accessibleName", d.accessibleName);
    w.field("alignment", alignmentName(d.alignment));
    w.field("border", borderName(d.border));
    w.flag("visible", d.visible);
    w.flag("enabled", d.enabled);
    w.flag("readOnly", d.readOnly);
    w.flag("multiLine", d.multiLine);
    w.flag("verticalScrollBar", d.verticalScrollBar);
    w.flag("wordWrap", d.wordWrap);
    w.flag("filled", d.filled);
    w.field("tabIndex", tabIndex);
    w.flag("tabStop", d.tabStop);
    w.field("zIndex", zIndex(d));
    // Keys that belong to some kinds only are left out for the others, not written as null.
    if (d.kind == ControlKind::TextBox) {
        w.field("maxLength", d.maxLength);
    }
    if (d.kind == ControlKind::VScrollBar || d.kind == ControlKind::HScrollBar) {
        w.field("min", d.scroll.minimum);
        w.field("max", d.scroll.maximum);
        w.field("value", d.scroll.value);
        w.field("smallChange", d.scroll.smallChange);
        w.field("largeChange", d.scroll.largeChange);
    }
    if (d.picture == Picture::None) {
        w.null("picture");
    } else {
        w.field("picture", pictureName(d.picture));
    }
    w.flag("madeAtStartUp", d.madeAtStartUp);
    w.end();
}

} // namespace

std::string windowDesignJson() {
    std::string out = "{\"twipsPerPixel\":";
    out += std::to_string(static_cast<int>(kTwipsPerPixel));
    out += ",\"controls\":[";
    int tabIndex = 0;
    bool first = true;
    for (const ControlId id : windowControls()) {
        const ControlDesign d = controlDesign(id);
        if (!first) {
            out += ",\n";
        }
        first = false;
        // The counter advances only for controls that are neither window nor menu, so the first
        // control after the menu gets 0. Labels and lines use up numbers too; tabStop tells
        // whether Tab halts there.
        appendControl(out, d, onTheMenuOrTheWindow(d.kind) ? -1 : tabIndex++);
    }
    out += "]}\n";
    return out;
}

} // namespace bandomat
