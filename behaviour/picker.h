// Where the transition cell picker stands: over the rows above the hovered table row, as wide
// as the row's state panel, with its choice columns straight over the row's print, move and
// next-state cells. The arithmetic is in twips, on places read from the surface. "hoch" and
// "runter" move the picker by one row pitch within the state's block of twelve rows (the
// core's kRowsPerState).
#pragma once

#include "core/machine.h"

namespace bandomat::picker {

inline constexpr int kRowPitchTwips = 360; // rows of a state panel lie 360 twips apart
inline constexpr int kLowerEdgeOffsetTwips = 444;

// The row of table cell index i within its state's block of twelve.
constexpr int rowInBlock(int i) {
    return i - kRowsPerState * (i / kRowsPerState);
}

// The state panel index (0 to 7) of table cell index i.
constexpr int panelOf(int i) {
    return i / kRowsPerState;
}

// The picker's Top for table cell index i: row * 360 + (panel Top - picker height) + 444.
constexpr double topOverRow(int i, double panelTop, double pickerHeight) {
    return rowInBlock(i) * kRowPitchTwips + (panelTop - pickerHeight) + kLowerEdgeOffsetTwips;
}

} // namespace bandomat::picker
