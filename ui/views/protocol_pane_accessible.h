// The protocol pane as screen readers see it: a read-only multi-line text named "Protokoll"
// whose whole text is its value and is offered through QAccessibleTextInterface (characters,
// the selection and the cursor as offsets into that text).
#pragma once

namespace bandomat {

// Registers the factory that gives every ProtocolPane this interface; once is enough, more
// calls do nothing.
void installProtocolPaneAccessibility();

} // namespace bandomat
