// Every protocol text of a step, exactly as the protocol shows it (trailing blanks included).
// Each line is appended without its line end; the protocol ends every line with CR LF.
#pragma once

#include <string_view>

namespace bandomat::step_texts {

constexpr std::string_view kStepNumber = "Schritt Nr.";         // + numberText(Schrittzahl)
constexpr std::string_view kState = "Aktueller Zustand: ";      // + numberText(Zustand)
constexpr std::string_view kSymbolRead = "Gelesenes Zeichen: "; // + the tape cell's text
constexpr std::string_view kPrint = "Druckbefehl: ";            // + the print cell's text
constexpr std::string_view kMoveLeft = "Zugbefehl: links. ";
constexpr std::string_view kMoveRight = "Zugbefehl: rechts. ";
constexpr std::string_view kHalt = "Maschine geht in den Haltezustand! ";
constexpr std::string_view kNextState = "Neuer Zustand: "; // + the next-state cell's text
constexpr std::string_view kStopNextState = "Stop: Der Zielzustand existiert nicht! ";
constexpr std::string_view kStopMove = "Stop: Zugbefehl nicht korrekt!";
constexpr std::string_view kStopPrint =
    "Stop: Das zu druckende Zeichen gehört nicht zum Alphabet! ";
constexpr std::string_view kStopSymbol = "Stop: Es gehört nicht zum erlaubten Alphabet!";

} // namespace bandomat::step_texts
