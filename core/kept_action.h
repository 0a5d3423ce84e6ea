// The action a read phase keeps for the react phase: the print symbol, the move and the next
// state of the last valid rule. The values survive between phases and steps; the move and the
// next state are unset until a read phase first sets them.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace bandomat {

// The move of a rule: one cell left, one cell right, or stay and halt.
enum class Move : std::uint8_t { L, R, S };

// "L", "R" or "S".
std::string_view moveText(Move move);

struct KeptAction {
    std::string Druckzeichen;           // "" (the blank) until a read phase sets it
    std::optional<Move> Zugbefehl;      // unset until the first valid move
    std::optional<double> NeuerZustand; // before rounding; for a halting rule the state read in
};

} // namespace bandomat
