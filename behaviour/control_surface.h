// The window's controls as the handlers see them, without a toolkit: every control by its
// ControlId, its text, scroll bar value and range, visibility, enabled state, colours, look and
// place; the caption, the message boxes and file choices, the files themselves, and the end of
// the program. The Qt window implements it over its widgets, which stay the one store of what
// the window shows; the browser page implements it over its elements. A handler therefore
// always reads what the window shows at that moment.
//
// Change handlers. A view runs a control's change handler whenever its text or its value
// changes, by the user or by a handler (a text box's textChanged, a scroll bar's valueChanged),
// at once and inside the call that changed it; setting what a control already has changes
// nothing and runs no handler. A scroll bar whose range is narrowed past its value takes the
// nearer end of the new range, and that is a change too.
//
// Controls made later. A view may make some controls after start-up (the Qt window makes the
// ones start-up cannot see just after its first paint, and then gives them start-up's state
// itself). Until a control is made, writing to it does nothing and reading it gives an empty
// text, 0, hidden, disabled and black.
//
// Places. Positions and sizes are in twips, relative to the client area of the control's
// container (inside its border). A view keeps them on its pixel grid, 15 twips to a pixel
// (behaviour/twips.h): geometry() gives the whole pixels it has as twips, a multiple of 15, and
// the setters round to the nearest pixel, halves away from zero. Arithmetic on what was read,
// written back, so gives exactly the pixel arithmetic of the window.
#pragma once

#include "behaviour/control_id.h"
#include "files/file_system.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace bandomat {

// An opaque colour as 0xffRRGGBB.
struct Colour {
    std::uint32_t argb = 0xff000000U;

    friend bool operator==(Colour, Colour) = default;
};

constexpr Colour rgb(int red, int green, int blue) {
    return Colour{0xff000000U | static_cast<std::uint32_t>(red & 0xff) << 16U |
                  static_cast<std::uint32_t>(green & 0xff) << 8U |
                  static_cast<std::uint32_t>(blue & 0xff)};
}

// A text's horizontal place in its box (vertically it stands in the middle).
enum class Align { Left, Centre, Right };

// The look a repaint gives a column of table cells: both colours, and bold, read-only and
// alignment where they are given.
struct CellLook {
    Colour back;
    Colour fore;
    std::optional<bool> bold;
    std::optional<bool> readOnly;
    std::optional<Align> alignment;

    friend bool operator==(const CellLook&, const CellLook&) = default;
};

// The look of the elements of one control array.
struct ArrayLook {
    Control array = Control::txtLese;
    CellLook look;
};

// Left, Top, Width and Height in twips.
struct TwipsRect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;

    friend bool operator==(const TwipsRect&, const TwipsRect&) = default;
};

// A message box with an OK button.
struct MessageBox {
    enum class Icon { None, Critical, Information };
    Icon icon = Icon::None;
    std::string text;
    std::string title;
    std::string informative; // a second line below the text (a failure's cause); may be empty
};

class ControlSurface {
public:
    virtual ~ControlSurface() = default;

    // ---- Text (UTF-8): text boxes, labels, buttons ----
    virtual std::string text(ControlId id) const = 0;
    enum class TextSet {
        IfChanged, // nothing happens when the control already holds the text
        Always,    // as the control's own assignment: a text box's cursor goes to the end
        FromStart, // always, and a text box shows the text from its beginning
    };
    virtual void setText(ControlId id, std::string_view text, TextSet how = TextSet::IfChanged) = 0;
    // The most characters (UTF-16 code units) a text box holds.
    virtual int maxLength(ControlId id) const = 0;

    // ---- Scroll bars ----
    virtual int value(ControlId id) const = 0;
    virtual void setValue(ControlId id, int value) = 0; // kept inside the range
    virtual int minimum(ControlId id) const = 0;
    virtual int maximum(ControlId id) const = 0;
    virtual void setRange(ControlId id, int minimum, int maximum) = 0;

    // ---- Visible (the control's own flag: a shown control in a hidden container is shown) ----
    virtual bool shown(ControlId id) const = 0;
    virtual void setShown(ControlId id, bool shown) = 0;
    virtual bool enabled(ControlId id) const = 0;
    virtual void setEnabled(ControlId id, bool enabled) = 0;

    // ---- Colours and look; every setter changes nothing when the control has it already ----
    virtual Colour backColor(ControlId id) const = 0;
    virtual Colour foreColor(ControlId id) const = 0;
    virtual void setBackColor(ControlId id, Colour colour) = 0;
    virtual void setForeColor(ControlId id, Colour colour) = 0;
    virtual void setColours(ControlId id, Colour back, Colour fore) = 0;
    virtual void setBold(ControlId id, bool bold) = 0;
    // Gives elements from to to - 1 of each of the control arrays its look, element by element
    // (element from of every array, then from + 1, ...). A view may skip an element it knows
    // has not changed its look (colours, bold, read-only) since it was last given this same
    // look, so the table repaint of every step costs little; the alignment is always set.
    virtual void setLooks(int from, int to, std::span<const ArrayLook> arrays) = 0;

    // ---- Places, in twips ----
    virtual TwipsRect geometry(ControlId id) const = 0;
    virtual void move(ControlId id, double left, double top) = 0;
    virtual void setLeft(ControlId id, double left) = 0;
    virtual void setTop(ControlId id, double top) = 0;
    virtual void resize(ControlId id, double width, double height) = 0;

    // ---- Printing into a picture box (the digit strip Picture5) ----
    virtual void cls(ControlId id) = 0; // clears it, the text cursor to the top left
    // Writes the text at the text cursor; the line ends unless it is kept open.
    virtual void print(ControlId id, std::string_view text, bool keepLineOpen = false) = 0;

    // ---- The protocol pane Text1 ----
    virtual void appendLine(ControlId id, std::string_view line) = 0;
    virtual void clearLines(ControlId id) = 0;
    virtual std::size_t lineCount(ControlId id) const = 0;

    // ---- The window ----
    virtual void setCaption(std::string_view caption) = 0;

    // ---- Dialogs ----
    // Shows a message box. The Qt window's box is modal and returns when it is closed; the
    // page's does not block and returns at once. A handler must therefore not count on the code
    // after a box running only once the box has been closed: what follows a box is what may
    // run while it is open. modalOpen() says whether a box is open.
    virtual void message(const MessageBox& box) = 0;
    virtual bool modalOpen() const = 0;
    // The file to open or save, the dialog starting with `fileName` in its name field: the
    // chosen name, or nothing when cancelled. A view that cannot answer at once (the page's
    // file input) answers nothing and later opens the chosen file itself.
    virtual std::optional<std::string> chooseFileToOpen(const std::string& fileName) = 0;
    virtual std::optional<std::string> chooseFileToSave(const std::string& fileName) = 0;
    // The whole file of that name, or why not (a machine file is small; the view refuses
    // files larger than maxBytes).
    virtual FileBytes readFile(const std::string& name, std::size_t maxBytes) = 0;
    // Writes the file whole or not at all (an existing file is replaced only by a complete new
    // one); false with *fault set when it failed.
    virtual bool writeFile(const std::string& name, std::string_view bytes, FileFault* fault) = 0;

    // ---- The end ----
    // Ends the program at once: nothing is asked and nothing is saved.
    virtual void endProgram() = 0;
    // True once the program is ending: a handler that comes back from a dialog returns.
    virtual bool closing() const = 0;
};

} // namespace bandomat
