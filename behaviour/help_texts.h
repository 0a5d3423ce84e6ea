// Every sentence the help line txtHilfe shows when the pointer moves over an element, in one
// place (UTF-8). The tape cells and the large container's background share one sentence; it
// writes 'Start' and 'Startposition' in single quotes, unlike the help line's initial text.
#pragma once

#include <array>

namespace bandomat::help {

inline constexpr const char* kReadCell = "Wenn der Lesekopf das Zeichen links sieht, dann";
inline constexpr const char* kPrintCell =
    "Wenn der Lesekopf das Zeichen links sieht, dann schreibe an diese Stelle eine ...";
inline constexpr const char* kMoveCell =
    "Wenn der Lesekopf das Zeichen links sieht, dann bewege (nach dem Schreiben) den Kopf nach "
    "Links/Rechts (oder halte an)";
inline constexpr const char* kNextStateCell =
    "Wenn der Lesekopf das Zeichen links sieht, dann wechsle (nach dem Schreiben und Bewegen) in "
    "den Zustand ...";
inline constexpr const char* kPicker = "Definition der Übergangsfunktion (was wird in welchem "
                                       "Zustand bei Sichtung eines ... getan)";
// The move choices "R", "L" and "S", by index.
inline constexpr std::array<const char*, 3> kMoveChoices = {
    "Schreib-Lesekopf nach dem Schreiben nach rechts bewegen",
    "Schreib-Lesekopf nach dem Schreiben nach links bewegen", "Maschine geht in den Haltezustand"};
// The large container's background and the tape cells.
inline constexpr const char* kProcedure =
    "Ablauf (wichtig): Vor der Eingabe der Banddaten und 'Start' unbedingt 'Startposition' "
    "anklicken, sonst kann es zu Abstürzen kommen.";
inline constexpr const char* kConfiguration = "Anzahl der Zeichen und Anzahl der Zustände wählen";
inline constexpr const char* kHeadPicture = "Herr Erpelmann aus Teichdorf";
inline constexpr const char* kStartButton =
    "Maschine starten (zur Inititalisierung vorher Startposition in der Menüleiste anklicken)";

} // namespace bandomat::help
