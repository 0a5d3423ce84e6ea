// The transition cell picker and the hover help.
#include "behaviour/window_behaviour.h"

#include "behaviour/help_texts.h"
#include "behaviour/picker.h"

namespace bandomat {

namespace {

constexpr ControlId kPicker{Control::frmWahlGehe};

} // namespace

// ---- The picker ----

void WindowBehaviour::lblWasDuSchreibe_Click(int Index) {
    // Feld is the rule row the picker stands over, set by hoverTableCell and the two arrow
    // buttons. The three choice handlers copy the clicked label's text into that row, each into
    // its own column.
    s_.setText({Control::txtSchreibe, Feld}, s_.text({Control::lblWasDuSchreibe, Index}),
               ControlSurface::TextSet::Always);
}

void WindowBehaviour::lblWoduWolle_Click(int Index) {
    s_.setText({Control::txtGehe, Feld}, s_.text({Control::lblWoduWolle, Index}),
               ControlSurface::TextSet::Always);
}

void WindowBehaviour::lblZustand_Click(int Index) {
    s_.setText({Control::txtWechsel, Feld}, s_.text({Control::lblZustand, Index}),
               ControlSurface::TextSet::Always);
}

void WindowBehaviour::cmdHoch_Click() {
    // The picker stays within the rows of one state: on the block's first row the button does
    // nothing. Position and Feld must change together, or a choice would land in a row other than
    // the one the picker marks.
    if (picker::rowInBlock(Feld) > 0) {
        s_.setTop(kPicker, s_.geometry(kPicker).top - picker::kRowPitchTwips);
        Feld = Feld - 1;
    }
}

void WindowBehaviour::cmdRunter_Click() {
    // The same limit at the other end, the block's last row.
    if (picker::rowInBlock(Feld) < kRowsPerState - 1) {
        s_.setTop(kPicker, s_.geometry(kPicker).top + picker::kRowPitchTwips);
        Feld = Feld + 1;
    }
}

void WindowBehaviour::Command5_Click() {
    // Feld keeps its row; the next hover over a table cell shows the picker again.
    s_.setShown(kPicker, false);
}

void WindowBehaviour::txtSchreibe_Click(int Index) {
    // Clears the clicked cell itself, by its own index and not by Feld.
    s_.setText({Control::txtSchreibe, Index}, {}, ControlSurface::TextSet::Always);
}

// ---- Hover help ----

void WindowBehaviour::showHelp(const char* sentence) {
    // The help line shows a sentence from its beginning.
    s_.setText({Control::txtHilfe}, sentence, ControlSurface::TextSet::FromStart);
}

void WindowBehaviour::hoverTableCell(int Index, const char* sentence) {
    // The column's sentence, then the picker over the row: as wide as the row's panel, its
    // lower edge just above the row.
    showHelp(sentence);
    s_.setShown(kPicker, true);
    const TwipsRect panel = s_.geometry({Control::picZustand, picker::panelOf(Index)});
    // The height is read from the picker itself, as its top is worked out from the row and that
    // height.
    s_.move(kPicker, panel.left, picker::topOverRow(Index, panel.top, s_.geometry(kPicker).height));
    // From here on the picker's choices go to this row, also when the mouse came over its read
    // cell.
    Feld = Index;
}

void WindowBehaviour::txtLese_MouseMove(int Index) {
    hoverTableCell(Index, help::kReadCell);
}

void WindowBehaviour::txtSchreibe_MouseMove(int Index) {
    hoverTableCell(Index, help::kPrintCell);
}

void WindowBehaviour::txtGehe_MouseMove(int Index) {
    hoverTableCell(Index, help::kMoveCell);
}

void WindowBehaviour::txtWechsel_MouseMove(int Index) {
    hoverTableCell(Index, help::kNextStateCell);
}

void WindowBehaviour::frmWahlGehe_MouseMove() {
    // Changes the help only, so the picker stays open while the mouse is on it.
    showHelp(help::kPicker);
}

void WindowBehaviour::lblWoduWolle_MouseMove(int Index) {
    showHelp(help::kMoveChoices.at(Index));
}

void WindowBehaviour::Picture1_MouseMove() {
    showHelp(help::kProcedure);
    // Leaving the table cells for the surface around them puts the picker away; the other hover
    // handlers below leave it as it is.
    s_.setShown(kPicker, false);
}

void WindowBehaviour::Picture3_MouseMove() {
    showHelp(help::kConfiguration);
}

void WindowBehaviour::txtBand_MouseMove(int) {
    showHelp(help::kProcedure);
}

void WindowBehaviour::picKopf_MouseMove() {
    showHelp(help::kHeadPicture);
}

void WindowBehaviour::Command2_MouseMove() {
    showHelp(help::kStartButton);
}

} // namespace bandomat
