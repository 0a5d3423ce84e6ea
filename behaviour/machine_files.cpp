// A machine file onto the controls and back, over the surface.
#include "behaviour/machine_files.h"

#include "files/machine_conversion.h"

namespace bandomat {

namespace {

constexpr ControlId tapeCell(int k) {
    return {Control::txtBand, k};
}

} // namespace

// Both counts come from the scroll bars' values, not from the texts displayed beside them, which
// are separate controls.
int SurfaceMachine::symbolCount() const {
    return surface_.value({Control::vscAlphaAnz});
}

int SurfaceMachine::stateCount() const {
    return surface_.value({Control::vscAnzZu});
}

std::string SurfaceMachine::alphabet(int position) const {
    return surface_.text({Control::txtAlphabet, position});
}

std::string SurfaceMachine::cell(Column column, int row) const {
    return surface_.text(tableCell(column, row));
}

// Always makes this a real assignment even when the cell already holds the text, so a text box's
// cursor goes to the end in that case too.
void SurfaceMachine::setCell(Column column, int row, const std::string& text) {
    surface_.setText(tableCell(column, row), text, ControlSurface::TextSet::Always);
}

std::string SurfaceMachine::tape(int cell) const {
    return surface_.text(tapeCell(cell));
}

ControlId tableCell(Column column, int row) {
    switch (column) {
    case Column::Read:
        return {Control::txtLese, row};
    case Column::Print:
        return {Control::txtSchreibe, row};
    case Column::Move:
        return {Control::txtGehe, row};
    case Column::NextState:
        return {Control::txtWechsel, row};
    }
    // Reached only by a value outside the four enumerators; the switch has no default.
    return {Control::txtLese, row};
}

// Each count is taken twice, as displayed text and as scroll bar value, because the machine file
// keeps both and they need not agree. Nothing is written to the surface.
MachineFile machineFileOf(ControlSurface& surface) {
    SurfaceMachine window(surface);
    MachineFile machine;
    machine.symbolCountText = surface.text({Control::txtAlphaAnz});
    machine.symbolCount = surface.value({Control::vscAlphaAnz});
    machine.stateCountText = surface.text({Control::txtAnzZu});
    machine.stateCount = surface.value({Control::vscAnzZu});
    for (int p = 0; p < kAlphabetPositions; ++p) {
        machine.alphabet[p] = window.alphabet(p);
    }
    takeRules(window, machine);
    for (int k = 0; k < kTapeCells; ++k) {
        machine.tape[k] = window.tape(k);
    }
    return machine;
}

// The order matters because a change handler runs inside setValue. By the time the rules and the
// tape are written, the handlers for both counts have finished, so the file's cells are written
// over whatever those handlers left there. Text lengths are not checked here; firstFieldTooLong
// answers that beforehand.
void applyMachineFile(ControlSurface& surface, const MachineFile& machine) {
    using TextSet = ControlSurface::TextSet;
    surface.setText({Control::txtAlphaAnz}, machine.symbolCountText, TextSet::Always);
    // The surface keeps the value inside the scroll bar's range, so a count beyond it ends at the
    // nearer limit.
    surface.setValue({Control::vscAlphaAnz}, machine.symbolCount);
    surface.setText({Control::txtAnzZu}, machine.stateCountText, TextSet::Always);
    surface.setValue({Control::vscAnzZu}, machine.stateCount);
    // The alphabet texts of the file are not taken: the window's alphabet stays.
    SurfaceMachine window(surface);
    putRules(machine, window);
    for (int k = 0; k < kTapeCells; ++k) {
        surface.setText(tapeCell(k), machine.tape[k], TextSet::Always);
    }
}

// Counts without decoding, and expects valid UTF-8. "ü" is two bytes and gives 1; a four-byte
// character gives 2.
std::size_t utf16Length(std::string_view utf8) {
    std::size_t units = 0;
    for (const char c : utf8) {
        const auto byte = static_cast<unsigned char>(c);
        // Continuation bytes have the form 10xxxxxx and add nothing; every other byte starts a
        // character.
        if ((byte & 0xc0U) != 0x80U) {
            ++units; // a character begins
        }
        if (byte >= 0xf0U) {
            ++units; // outside the basic plane: a surrogate pair
        }
    }
    return units;
}

// Checks in file order and stops at the first text that is too long, so the result is the lowest
// such field. The numbers count every field of the file, including those that are not checked.
int firstFieldTooLong(const MachineFile& machine, int limit) {
    const auto fits = [limit](const std::string& text) {
        // UTF-8 is never shorter than its UTF-16 length, so most texts need no counting.
        return text.size() <= static_cast<std::size_t>(limit) ||
               utf16Length(text) <= static_cast<std::size_t>(limit);
    };
    // Fields 0 and 2 are the count displays; 1 and 3, the counts, are numbers.
    if (!fits(machine.symbolCountText)) {
        return 0;
    }
    if (!fits(machine.stateCountText)) {
        return 2;
    }
    // The twelve alphabet texts occupy fields 4 to 15, so the rules begin at 16.
    constexpr int kFirstRuleField = 4 + kAlphabetPositions; // the alphabet is not loaded
    for (int r = 0; r < kRuleRows; ++r) {
        for (int c = 0; c < 4; ++c) {
            // c is the position within the row as the file orders it, while rows is indexed by
            // Column; kFileColumnOrder translates. Row 2 with c = 1 is field 16 + 8 + 1 = 25.
            if (!fits(machine.rows[r][static_cast<int>(kFileColumnOrder[c])])) {
                return kFirstRuleField + 4 * r + c;
            }
        }
    }
    // 16 + 4 * 96 = 400, so tape cell 50 is field 450 and the last cell, 400, is field 800.
    constexpr int kFirstTapeField = kFirstRuleField + 4 * kRuleRows;
    for (int k = 0; k < kTapeCells; ++k) {
        if (!fits(machine.tape[k])) {
            return kFirstTapeField + k;
        }
    }
    return -1;
}

} // namespace bandomat
