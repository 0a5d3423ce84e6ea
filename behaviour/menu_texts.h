// The texts of the menu commands' message boxes and of the window title after a load or a
// save, in one place (UTF-8).
#pragma once

namespace bandomat::menu {

// Saving failed.
inline constexpr const char* kSaveFailedText = "Speichern abgebrochen!";
inline constexpr const char* kSaveFailedTitle = "Eingabeproblem";
// Loading failed.
inline constexpr const char* kLoadFailedText = "Ungültiger Dateiname!";
inline constexpr const char* kLoadFailedTitle = "Fehler";
// The information box "i": who made the program and where.
inline constexpr const char* kInfoTitle = "Programmiert von";
inline constexpr const char* kInfoText = "Bandomat-Team, Arbeitsgemeinschaft Informatikdidaktik";
// The window title after a load or a save: this, then the file's path.
inline constexpr const char* kTitleWithFile = "Bandomat   ";
// Machine files end in this, case-sensitively.
inline constexpr const char* kMachineFileExtension = ".tur";
// The file name the open dialog starts with.
inline constexpr const char* kOpenDialogFileName = "*tur";

} // namespace bandomat::menu
