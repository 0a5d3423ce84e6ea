// The window's controls by name: every control of frmTuring, a control array's element with its
// index. The Qt window and the browser page both call their controls so (the Qt object name,
// the page's element id: "txtBand(50)", "Command2"), so one set of handlers and one set of checks
// reach the same control in either.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace bandomat {

// In the order of the window's areas; the names are the controls' own.
enum class Control {
    frmTuring, // the window itself: its caption
    // The menu bar.
    cmdDatei,
    cmdladen,
    cmdspeichern,
    cmdEnde,
    cmdPrgloesch,
    cmdBlank,
    cmdStartposition,
    cmdInfo,
    // The large container and area 1, the configuration panel.
    Picture1,
    Picture3,
    Label3,
    vscAlphaAnz,
    txtAlphaAnz,
    Line1,
    Label7,
    txtAlphabet, // array
    Line3,
    Label4,
    vscAnzZu,
    txtAnzZu,
    Line2,
    Label5,
    vscStartZu,
    txtStartZu,
    // Area 2: run controls.
    Command2,
    Command1,
    txtSchritte,
    Command3,
    Text3, // array
    Command4,
    shpSchalten,
    Picture4,
    hscZeit,
    txtZeit,
    Label6,
    // Area 3: protocol.
    Label2,
    Command6,
    Text1,
    Picture5,
    picKopf,
    // Area 4: transition table.
    picZustand,  // array
    txtZNr,      // array
    txtLese,     // array
    txtSchreibe, // array
    txtGehe,     // array
    txtWechsel,  // array
    // Area 5: the transition cell picker.
    frmWahlGehe,
    cmdHoch,
    cmdRunter,
    Command5,
    Text5,
    lblWasDuSchreibe, // array
    lblWoduWolle,     // array
    lblZustand,       // array
    Line4,
    Line5,
    Line6,
    Line7, // array
    // Area 6: tape.
    Picture2,
    cmdLinks,
    cmdRechts,
    picContainerBand,
    hscBand,
    picBand,
    txtBand, // array
    picStop,
    shpKopf,
    Label1, // array
    // Area 7: help line.
    txtHilfe,
};

inline constexpr int kControlCount = static_cast<int>(Control::txtHilfe) + 1;

// A control, or element `index` of a control array. Single controls have index -1.
struct ControlId {
    Control control = Control::frmTuring;
    int index = -1;

    friend bool operator==(const ControlId&, const ControlId&) = default;
};

// The control's name as it stands in the code: "txtBand".
std::string_view controlName(Control control);
// True for the control arrays (txtBand, txtAlphabet, Text3, ...).
bool isControlArray(Control control);
// The object name of the Qt window and the element id of the page: "Command2", "txtBand(50)".
std::string objectName(ControlId id);
// The reverse of objectName; nothing for a name that is no control of the window.
std::optional<ControlId> controlFromObjectName(std::string_view name);

} // namespace bandomat
