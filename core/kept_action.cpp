// The text "L", "R" or "S" of a kept move.
#include "core/kept_action.h"

namespace bandomat {

std::string_view moveText(Move move) {
    switch (move) {
    case Move::L:
        return "L";
    case Move::R:
        return "R";
    case Move::S:
        break;
    }
    return "S";
}

} // namespace bandomat
