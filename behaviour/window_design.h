// The design of the window frmTuring: every control as it stands when the window is made,
// before start-up runs. Its kind and container, its place and size in twips, its colours, font,
// caption or text, border, alignment, start-up visibility and state, scroll bar range and steps,
// the longest text it takes, its picture, its name for screen readers, where Tab takes it and how
// the windowed controls of a container are stacked. The Qt window makes its widgets from it,
// the browser page its elements (window_design_json.h), so both show the same window.
//
// A control array is given by its rule, not element by element: controlDesign() works out
// element i (tape cell k at cell 0's place plus k cell widths, row n of the table in the panel of
// its state, ...). The fixed part is static data; working out a control costs a few
// assignments and its texts.
#pragma once

#include "behaviour/control_id.h"
#include "behaviour/control_surface.h"
#include "core/machine.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace bandomat {

enum class ControlKind {
    Window,     // frmTuring: caption, client area, default font, icon
    Menu,       // a drop-down menu of the menu bar
    MenuItem,   // an item of a drop-down menu, or one that acts directly on the bar
    PictureBox, // a container
    Label,
    TextBox,
    CommandButton,
    VScrollBar, // a spinner: the top end of its range is the larger number
    HScrollBar,
    Shape, // a rectangle: outline, or filled
    Line,  // from (left, top) to (left + width, top + height)
};

enum class Border { None, Flat, ThreeD };

// The pictures the window draws itself.
enum class Picture { None, WindowIcon, StopSign, HeadFigure };

struct FontDesign {
    std::string_view family; // empty: the font of the container
    double points = 0;
    bool bold = false;
    bool italic = false;

    bool ownFont() const { return !family.empty(); }
};

struct ScrollDesign {
    int minimum = 0; // the smaller end (for a spinner, the bottom end)
    int maximum = 0; // the larger end (for a spinner, the top end)
    int value = 0;
    int smallChange = 0; // an arrow
    int largeChange = 0; // a click into the track
};

// The text box's longest text when nothing else is said (multi-line boxes: no limit, 0).
inline constexpr int kTextBoxMaxLength = 32767;

// The state panels picZustand(0) to (9), of which 0 to 7 hold states 1 to 8; panels 8 and 9
// have no next-state cells and are never shown.
inline constexpr int kStatePanels = 10;
inline constexpr int kPanelRows = kStatePanels * kRowsPerState; // txtLese, txtSchreibe, txtGehe

struct ControlDesign {
    ControlId id;
    ControlKind kind = ControlKind::Label;
    ControlId container;             // frmTuring: its client area, or the menu bar
    TwipsRect place;                 // relative to the container's client area
    std::optional<Colour> back;      // nothing: the toolkit's own
    std::optional<Colour> fore;      // nothing: the toolkit's own
    FontDesign font;                 // empty family: the container's font
    std::string text;                // caption or initial text (UTF-8)
    std::string toolTip;             //
    std::string accessibleName;      // what a screen reader says; empty: the caption
    Align alignment = Align::Left;   // text boxes and labels
    Border border = Border::None;    // picture boxes and text boxes
    bool visible = true;             // at design time
    bool enabled = true;             //
    bool readOnly = false;           // text boxes: shown and selectable, no typing
    bool multiLine = false;          // text boxes
    bool verticalScrollBar = false;  // multi-line text boxes
    bool wordWrap = false;           // labels: the caption breaks at the label's width
    bool filled = false;             // shapes
    bool tabStop = false;            // Tab stops at it
    bool madeAtStartUp = false;      // not in the design: start-up makes it (txtBand(1) on)
    int maxLength = 0;               // single-line text boxes
    ScrollDesign scroll;             // scroll bars
    Picture picture = Picture::None; // a button's picture, a picture box's, the window's icon
};

// The elements of a control: 1 for a single control, the elements of an array (txtBand: 401).
int elementCount(Control control);

// The design of a control; `id` must be a control of the window (index below elementCount).
ControlDesign controlDesign(ControlId id);

// The window's default font: the font of every control that has none of its own.
FontDesign defaultFont();
// The font a control shows: its own, or its container's, up to the window's default.
FontDesign effectiveFont(ControlId id);

// Every control of the window, in the order the window makes them, which is also the order Tab
// follows: the window, the menu, then the controls area by area (each container before what it
// holds, a state panel's cells row by row), and last the tape cells that start-up makes.
std::vector<ControlId> windowControls();

// The windowed controls of a container from front to back, where the design fixes the order
// (Picture1, picContainerBand, picBand); empty for the other containers. Labels, lines and
// shapes lie on the container's surface, behind every windowed control of it.
std::span<const ControlId> frontToBack(Control container);

} // namespace bandomat
