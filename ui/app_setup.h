// What the application needs before the window is built: the stand-ins for the font faces the
// design names (Debian's metric-compatible Liberation faces keep the layout's widths).
#pragma once

namespace bandomat {

// Times New Roman -> Liberation Serif, MS Sans Serif and Arial -> Liberation Sans,
// Arial Narrow -> Liberation Sans Narrow. Call once, after the QApplication exists.
void registerFontSubstitutes();

} // namespace bandomat
