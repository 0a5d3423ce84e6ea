// Moving a child control the cheap way. Qt moves a visible child by working out which of its
// siblings overlap the old and the new place (and, for an opaque one, by copying its pixels
// across the window's buffer); in a container of four hundred tape cells that costs more than
// the rest of a step. The run moves the phase frame, the head marker and the head picture at
// every step, so for them the move is left to the ordinary repaint instead: the old and the
// new place are marked for the next paint, which draws the control where it stands.
//
// The control is taken out of Qt's own screen bookkeeping (Qt::WA_DontShowOnScreen), which
// also covers showing, hiding and resizing it; those are repainted the same way. It is still
// painted with its container, takes mouse events as before and reports its geometry and
// visibility unchanged.
#pragma once

class QWidget;

namespace bandomat {

void repaintMoves(QWidget* control);

} // namespace bandomat
