// What the application needs before the window is built: the stand-ins for the font faces the
// design names (Debian's metric-compatible Liberation faces keep the layout's widths).
#pragma once

#include <QString>

namespace bandomat {

// Times New Roman -> Liberation Serif, MS Sans Serif and Arial -> Liberation Sans,
// Arial Narrow -> Liberation Sans Narrow. Call once, after the QApplication exists.
void registerFontSubstitutes();

// The family to ask for in place of a face the design names: the face itself where it is
// installed, else its registered substitute (or the face, when there is none). Asking for an
// installed family straight away spares Qt a search for a fallback of a missing one, which
// costs a few milliseconds per family at start-up. Worked out once per face.
QString installedFace(const char* designFace);

} // namespace bandomat
