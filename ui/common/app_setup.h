// What the application needs before the window is built: German for Qt's own texts, and the
// stand-ins for the font faces the controls name (Debian's metric-compatible Liberation faces
// keep the layout's widths).
#pragma once

#include <QString>

namespace bandomat {

// The program speaks German whatever the user's locale: Qt's own German translations
// (qtbase_de.qm of Debian's qt6-translations-l10n) for the texts of its dialogs, and the German
// locale for the numbers, dates and sizes they show. Call once, after the QApplication exists
// and before any dialog. False when the translations are not installed (the dialogs then
// speak English).
bool installGermanTranslations();

// Times New Roman -> Liberation Serif, MS Sans Serif and Arial -> Liberation Sans,
// Arial Narrow -> Liberation Sans Narrow. Call once, after the QApplication exists.
void registerFontSubstitutes();

// The family to ask for in place of a face a control names: the face itself where it is
// installed, else its registered substitute (or the face, when there is none). Asking for an
// installed family straight away spares Qt a search for a fallback of a missing one, which
// costs a few milliseconds per family at start-up. Worked out once per face.
QString installedFace(const char* designFace);

} // namespace bandomat
