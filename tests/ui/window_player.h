// Plays a script (window_script.h) in the real frmTuring on the offscreen screen, as a user
// would: the pointer moved and clicked through the window system onto the middle of a control,
// typing by keys into the control with the focus, the spinners set, the file dialogs answered
// with the script's files (chosen by their names in the current folder, as a browser gives a
// file's name without its folder) and every message box recorded and answered. After the
// start-up and after every action it notes every control's text, visibility and enabled state,
// the caption, the protocol's lines, the boxes and the files saved (window_state.h).
#pragma once

#include "window_script.h"
#include "window_state.h"

#include <QString>

#include <vector>

class frmTuring;

namespace bandomat::testing {

// The controls of the window by their object names, in the order of control_id.h (every
// element of a control array), with their kinds.
std::vector<WindowControl> windowControls(frmTuring& window);

// Plays the script in a new window; `folder` is where the files are opened and saved (the
// current folder while the script plays). A run is bounded by its Stop; one that does not end
// within `runLimitMs` after it is stopped by the handler and noted.
ScriptResult playScript(const Script& script, const QString& folder, int runLimitMs = 30000);

} // namespace bandomat::testing
