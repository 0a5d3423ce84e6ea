/*
 * Translates between the window's controls and their textual names, in both directions. One table,
 * read by position, holds the name of each enum value and whether it is an array; the lookups
 * index it directly, and the reverse search compares names against it from the start. Building a
 * name appends the index in brackets for arrays, and parsing uses the same array flag to demand or
 * forbid that index. The table is constant, so the functions share no changing state and may be
 * called in any order.
 */
#include "behaviour/control_id.h"

#include <array>
#include <charconv>

namespace bandomat {

namespace {

// A row belongs to a control only by its position, so a new control goes to the same place in the
// enum and in the table. A surplus row does not compile, but two swapped rows do, and they
// exchange the controls' names.
struct ControlName {
    std::string_view name;
    bool array;
};

// In the order of enum Control.
constexpr std::array<ControlName, kControlCount> kNames{{
    {"frmTuring", false},
    {"cmdDatei", false},
    {"cmdladen", false},
    {"cmdspeichern", false},
    {"cmdEnde", false},
    {"cmdPrgloesch", false},
    {"cmdBlank", false},
    {"cmdStartposition", false},
    {"cmdInfo", false},
    {"Picture1", false},
    {"Picture3", false},
    {"Label3", false},
    {"vscAlphaAnz", false},
    {"txtAlphaAnz", false},
    {"Line1", false},
    {"Label7", false},
    {"txtAlphabet", true},
    {"Line3", false},
    {"Label4", false},
    {"vscAnzZu", false},
    {"txtAnzZu", false},
    {"Line2", false},
    {"Label5", false},
    {"vscStartZu", false},
    {"txtStartZu", false},
    {"Command2", false},
    {"Command1", false},
    {"txtSchritte", false},
    {"Command3", false},
    {"Text3", true},
    {"Command4", false},
    {"shpSchalten", false},
    {"Picture4", false},
    {"hscZeit", false},
    {"txtZeit", false},
    {"Label6", false},
    {"Label2", false},
    {"Command6", false},
    {"Text1", false},
    {"Picture5", false},
    {"picKopf", false},
    {"picZustand", true},
    {"txtZNr", true},
    {"txtLese", true},
    {"txtSchreibe", true},
    {"txtGehe", true},
    {"txtWechsel", true},
    {"frmWahlGehe", false},
    {"cmdHoch", false},
    {"cmdRunter", false},
    {"Command5", false},
    {"Text5", false},
    {"lblWasDuSchreibe", true},
    {"lblWoduWolle", true},
    {"lblZustand", true},
    {"Line4", false},
    {"Line5", false},
    {"Line6", false},
    {"Line7", true},
    {"Picture2", false},
    {"cmdLinks", false},
    {"cmdRechts", false},
    {"picContainerBand", false},
    {"hscBand", false},
    {"picBand", false},
    {"txtBand", true},
    {"picStop", false},
    {"shpKopf", false},
    {"Label1", true},
    {"txtHilfe", false},
}};

} // namespace

// The value is used as an index without a range check, so it must be one of the enumerators. The
// view points at a string literal and stays valid for the whole run.
std::string_view controlName(Control control) {
    return kNames[static_cast<std::size_t>(control)].name;
}

bool isControlArray(Control control) {
    return kNames[static_cast<std::size_t>(control)].array;
}

std::string objectName(ControlId id) {
    std::string name(controlName(id.control));
    // For a single control the index is ignored, whatever it holds.
    if (isControlArray(id.control)) {
        name += '(' + std::to_string(id.index) + ')';
    }
    return name;
}

std::optional<ControlId> controlFromObjectName(std::string_view name) {
    // Without a bracket, open is npos and substr keeps the whole name as base.
    const std::size_t open = name.find('(');
    const std::string_view base = name.substr(0, open);
    for (int c = 0; c < kControlCount; ++c) {
        if (kNames[static_cast<std::size_t>(c)].name != base) {
            continue;
        }
        const auto control = static_cast<Control>(c);
        // Names are unique in the table, so the first match decides: "Command2(0)" is refused
        // here, and the plain name gives index -1.
        if (!isControlArray(control)) {
            return open == std::string_view::npos ? std::optional(ControlId{control})
                                                  : std::nullopt;
        }
        // An array needs at least one character between the brackets: "txtBand" and "txtBand()"
        // both give nothing.
        if (open == std::string_view::npos || name.size() < open + 3 || name.back() != ')') {
            return std::nullopt;
        }
        // For "txtBand(50)" open is 7 and the size 11, so 2 characters from position 8 are taken:
        // "50".
        const std::string_view digits = name.substr(open + 1, name.size() - open - 2);
        int index = -1;
        const auto [end, error] =
            std::from_chars(digits.data(), digits.data() + digits.size(), index);
        // The whole text must be consumed, so "5x" fails, as does a number too large for int. A
        // leading zero is refused too: "0" is an index, "05" is not.
        if (error != std::errc() || end != digits.data() + digits.size() || index < 0 ||
            (digits.size() > 1 && digits.front() == '0')) {
            return std::nullopt;
        }
        return ControlId{control, index};
    }
    return std::nullopt;
}

} // namespace bandomat
