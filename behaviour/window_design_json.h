// The window's design (window_design.h) in a plain form a browser page takes: one JSON object
//
//   {"twipsPerPixel": 15, "controls": [ {...}, ... ]}
//
// with every control of the window in the order the window makes them (each container before
// what it holds, so a page can make the elements one after the other). A control's object:
//
//   name, control, index    "txtBand(50)", "txtBand", 50 (single controls: index -1)
//   kind                    window, menu, menuItem, pictureBox, label, textBox, commandButton,
//                           vScrollBar, hScrollBar, shape, line
//   container               the container's name ("frmTuring": the client area or the menu bar)
//   left, top, width, height  twips in the container's client area; a line runs from
//                           (left, top) to (left + width, top + height)
//   backColor, foreColor    "#rrggbb"; a text box without colours of its own has the window
//                           colours, white and black; null: the toolkit's own (a button's face)
//   fontFamily, fontSize, fontBold, fontItalic   the font it shows (its own or its container's)
//   text, toolTip, accessibleName, alignment (left, center, right), border (none, flat, 3d)
//   visible, enabled, readOnly, multiLine, verticalScrollBar, wordWrap, filled
//   tabIndex, tabStop       its place in the order Tab follows, and whether Tab stops at it
//   zIndex                  0 for labels, lines and shapes (drawn on the container); windowed
//                           controls 1 and up, the higher in front; equal ones in the order above
//   maxLength               text boxes: the longest text (0: no limit)
//   min, max, value, smallChange, largeChange   scroll bars (a vertical one has max at the top)
//   picture                 null, "windowIcon", "stopSign" or "headFigure"
//   madeAtStartUp           true for the tape cells 1 to 400, which start-up makes
#pragma once

#include <string>

namespace bandomat {

std::string windowDesignJson();

} // namespace bandomat
