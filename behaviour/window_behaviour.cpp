// The window's events by control, onto its handlers.
#include "behaviour/window_behaviour.h"

namespace bandomat {

// Views call this from inside the setter that made the change, so it can be entered again before
// it returns, when a handler sets a control that has a handler of its own. Handlers must therefore
// leave the window-level variables consistent before they write to a control.
void WindowBehaviour::changed(ControlId id) {
    switch (id.control) {
    case Control::vscAlphaAnz:
        vscAlphaAnz_Change();
        break;
    case Control::vscAnzZu:
        vscAnzZu_Change();
        break;
    case Control::vscStartZu:
        vscStartZu_Change();
        break;
    // The only array among these cases, so the only one whose index is passed on.
    case Control::txtAlphabet:
        txtAlphabet_Change(id.index);
        break;
    // Only the change handler is reached from here; a view that wants hscBand_Scroll has to call
    // it directly.
    case Control::hscBand:
        hscBand_Change();
        break;
    case Control::hscZeit:
        hscZeit_Change();
        break;
    // Edits to rule cells and tape cells end here. They need no handler to take effect, since
    // SurfaceMachine reads their texts from the surface each time it is asked.
    default:
        break;
    }
}

// Array elements pass their index on, so the id must name an element that exists; it is not
// checked here.
void WindowBehaviour::clicked(ControlId id) {
    switch (id.control) {
    case Control::lblWasDuSchreibe:
        lblWasDuSchreibe_Click(id.index);
        break;
    case Control::lblWoduWolle:
        lblWoduWolle_Click(id.index);
        break;
    case Control::lblZustand:
        lblZustand_Click(id.index);
        break;
    case Control::cmdHoch:
        cmdHoch_Click();
        break;
    case Control::cmdRunter:
        cmdRunter_Click();
        break;
    case Control::Command5:
        Command5_Click();
        break;
    // Of the four table columns only this one reacts to a click.
    case Control::txtSchreibe:
        txtSchreibe_Click(id.index);
        break;
    case Control::cmdladen:
        cmdladen_Click();
        break;
    case Control::cmdspeichern:
        cmdspeichern_Click();
        break;
    case Control::cmdEnde:
        cmdEnde_Click();
        break;
    case Control::cmdPrgloesch:
        cmdPrgloesch_Click();
        break;
    case Control::cmdBlank:
        cmdBlank_Click();
        break;
    case Control::cmdInfo:
        cmdInfo_Click();
        break;
    case Control::cmdStartposition:
        cmdStartposition_Click();
        break;
    case Control::cmdLinks:
        cmdLinks_Click();
        break;
    case Control::cmdRechts:
        cmdRechts_Click();
        break;
    case Control::txtBand:
        txtBand_Click(id.index);
        break;
    case Control::Command1:
        Command1_Click();
        break;
    case Control::Command2:
        Command2_Click();
        break;
    case Control::Command3:
        Command3_Click();
        break;
    case Control::Command4:
        Command4_Click();
        break;
    case Control::Command6:
        Command6_Click();
        break;
    // Covers containers and plain labels, and also cmdDatei, which has no click handler of its
    // own.
    default:
        break;
    }
}

// Only the exact control given is looked up, never its container. Moving over lblZustand therefore
// does not reach the frmWahlGehe handler unless the view also reports frmWahlGehe itself.
void WindowBehaviour::mouseMoved(ControlId id) {
    switch (id.control) {
    case Control::txtLese:
        txtLese_MouseMove(id.index);
        break;
    case Control::txtSchreibe:
        txtSchreibe_MouseMove(id.index);
        break;
    case Control::txtGehe:
        txtGehe_MouseMove(id.index);
        break;
    case Control::txtWechsel:
        txtWechsel_MouseMove(id.index);
        break;
    case Control::frmWahlGehe:
        frmWahlGehe_MouseMove();
        break;
    // Of the three label arrays of the picker, only this one has its own hover handler.
    case Control::lblWoduWolle:
        lblWoduWolle_MouseMove(id.index);
        break;
    case Control::Picture1:
        Picture1_MouseMove();
        break;
    case Control::Picture3:
        Picture3_MouseMove();
        break;
    case Control::txtBand:
        txtBand_MouseMove(id.index);
        break;
    case Control::picKopf:
        picKopf_MouseMove();
        break;
    case Control::Command2:
        Command2_MouseMove();
        break;
    // No handler runs, so the help line keeps the sentence it had.
    default:
        break;
    }
}

} // namespace bandomat
