// Between a machine file and the window's controls, over the control surface: what saving takes
// from the controls and what loading puts back into them, in the order loading prescribes, and
// whether a file's texts fit the controls. The file itself is read and written by files/
// (tur_reader, tur_writer).
#pragma once

#include "behaviour/control_surface.h"
#include "core/machine.h"
#include "files/machine_file.h"

#include <string>

namespace bandomat {

// The machine the window shows, read from its controls as the step reads it: the counts are
// the spinners' values, the alphabet, rule cells and tape the boxes' texts.
class SurfaceMachine final : public MachineAccess {
public:
    explicit SurfaceMachine(ControlSurface& surface) : surface_(surface) {}

    int symbolCount() const override;
    int stateCount() const override;
    std::string alphabet(int position) const override;
    std::string cell(Column column, int row) const override;
    void setCell(Column column, int row, const std::string& text) override;
    std::string tape(int cell) const override;

private:
    ControlSurface& surface_;
};

// The table cell of a column: txtLese, txtSchreibe, txtGehe or txtWechsel.
ControlId tableCell(Column column, int row);

// The machine the window shows: the texts of the count displays txtAlphaAnz and txtAnzZu, the
// values of the spinners vscAlphaAnz and vscAnzZu, the twelve alphabet texts, the four cells
// of rule rows 0 to 95 and the texts of the 401 tape cells.
MachineFile machineFileOf(ControlSurface& surface);

// Puts a completely read machine into the window, in this order: the text of txtAlphaAnz,
// the value of vscAlphaAnz (its change handler runs only if the value changes), the text of
// txtAnzZu, the value of vscAnzZu (likewise), then for each rule row its read symbol, move,
// print symbol and next state, then the tape cells. The alphabet in the file is not taken.
// Head, view, current state, colours and title are not touched.
void applyMachineFile(ControlSurface& surface, const MachineFile& machine);

// The field (0 to 800, in file order) of the first text that loading would put into a box
// holding at most `limit` characters (UTF-16 code units) and that is longer, or -1. A machine
// that does not fit is refused like a broken file, instead of being loaded cut short.
int firstFieldTooLong(const MachineFile& machine, int limit);

// The length of a UTF-8 text in UTF-16 code units, as a text box counts it.
std::size_t utf16Length(std::string_view utf8);

} // namespace bandomat
