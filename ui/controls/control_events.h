// Events of the window's controls as the window's handlers want them: a click on any control
// (labels and text boxes included), and pointer movement over a control's own surface. For a
// container the movement counts only where no child control lies under the pointer (shapes
// and lines do not count as children: they are blind to the mouse), so a picture box's handler
// runs over its background alone, as its design asks.
#pragma once

#include <functional>

class QWidget;

namespace bandomat {

// A left-button click (press and release over the control). The control keeps the event too.
void onClick(QWidget* control, std::function<void()> handler);

// Pointer movement over the control, with or without a button held; turns on mouse tracking.
void onMouseMove(QWidget* control, std::function<void()> handler);

} // namespace bandomat
