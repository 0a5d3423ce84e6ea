/*
 * Works out the starting look and place of each control of the window from constant data. A table
 * holds one entry for each control, or one shared entry for a control array, and a rule then adds
 * what a single array element has of its own, such as its offset, caption or spoken name.
 * controlDesign joins the two into a fresh ControlDesign on each call, so nothing here changes at
 * run time. The remaining functions build on that: one follows containers upwards to find a font,
 * and others list the controls and give the stacking order inside three containers.
 */
#include "behaviour/window_design.h"

#include "behaviour/twips.h"
#include "core/machine.h"

#include <array>
#include <cassert>
#include <cstddef>
#include <string>

namespace bandomat {

namespace {

// The colours of the design.
constexpr Colour kBlack = rgb(0, 0, 0);
constexpr Colour kWhite = rgb(255, 255, 255);
// The same value as kCurrentPanel in the configuration handlers, so panel 0 starts out looking
// just as vscStartZu_Change paints the panel of the current state. A change to one of the two
// constants belongs in the other as well.
constexpr Colour kYellow = rgb(255, 255, 0);          // console colour 14
// Idle state panels have this grey only until vscStartZu_Change first runs; that handler repaints
// the panels with its own kOtherPanel, 200 in each channel instead of 192.
constexpr Colour kContainerGrey = rgb(192, 192, 192); // Picture1, the idle panels
constexpr Colour kPanelGrey = rgb(224, 224, 224);     // Picture3, the print cells
constexpr Colour kTitleGrey = rgb(64, 64, 64);        // panel titles, the tape strip
constexpr Colour kMoveBlue = rgb(192, 192, 255);      // move cells, the "R" and "L" choices
constexpr Colour kPickerBlue = rgb(128, 128, 255);
constexpr Colour kFrameRed = rgb(192, 0, 0);

constexpr std::string_view kTimes = "Times New Roman";
constexpr std::string_view kSansSerif = "MS Sans Serif";

// The braces fill FontDesign by position: family, size in points, bold. Picture5 uses neither this
// helper nor sansSerif, because its font family appears only once in the table.
constexpr FontDesign times(double points, bool bold = false) {
    return {kTimes, points, bold};
}
constexpr FontDesign sansSerif(double points, bool bold = false) {
    return {kSansSerif, points, bold};
}

// Every scroll bar in the table is built here, so they differ only in limits and starting value;
// the last two members of ScrollDesign are 1 for each of them.
constexpr ScrollDesign range(int minimum, int maximum, int value) {
    return {minimum, maximum, value, 1, 1};
}

// What a control has whatever its index; for an array, what its elements share (element 0's
// place where a rule moves the others from it).
struct Fixed {
    // The key of the entry, which inEnumOrder compares with the entry's position. The fields from
    // here down must keep their order, since the designated initialisers in kFixed have to name
    // them in the order of declaration.
    Control control;
    // Besides the sort of control, this decides two defaults in controlDesign: whether Tab stops
    // here and whether the text has a length limit.
    ControlKind kind;
    // The parent control. The window names itself, which gives the walk in effectiveFont a fixed
    // end. For titles and cells of the state panels this says only picZustand, and applyArrayRule
    // adds which panel.
    Control container;
    // Left, top, width and height in twips, measured inside the container; that is why the cells
    // of all state panels can share one left edge. A line has a width or a height of 0.
    TwipsRect place{};
    // Empty means the design names no colour, and controlDesign passes the empty value on instead
    // of choosing one.
    std::optional<Colour> back{};
    std::optional<Colour> fore{};
    // Left out, the control has no font of its own and effectiveFont takes the one of the nearest
    // container that has.
    FontDesign font{};
    // The text at the start only. The read cells have none here, for vscAlphaAnz_Change copies the
    // alphabet into them.
    std::string_view text{};
    std::string_view toolTip{};
    // Left out for the arrays whose elements need a name with their own number or symbol;
    // applyArrayRule writes those. Line7 is the array whose elements share the name given here.
    std::string_view accessibleName{};
    Align alignment = Align::Left;
    Border border = Border::None;
    // The state at the start; the change handlers show and hide alphabet fields, state panels and
    // table cells later.
    bool visible = true;
    bool enabled = true;
    bool readOnly = false;
    // Also lifts the length limit: controlDesign gives kTextBoxMaxLength only to text boxes of a
    // single line.
    bool multiLine = false;
    bool verticalScrollBar = false;
    bool wordWrap = false;
    bool filled = false;
    std::optional<bool> tabStop{}; // nothing: text boxes, buttons and scroll bars take Tab
    // Set for scroll bars only; other kinds carry the default, which has no meaning for them.
    ScrollDesign scroll{};
    Picture picture = Picture::None;
};

using C = Control;
using K = ControlKind;

// In the order of enum Control.
constexpr std::array<Fixed, kControlCount> kFixed{{
    {.control = C::frmTuring,
     .kind = K::Window,
     .container = C::frmTuring,
     .place = {0, 0, 14904, 7896}, // the client area below the menu bar
     .font = sansSerif(8),
     .text = "Bandomat",
     .accessibleName = "Bandomat",
     .picture = Picture::WindowIcon},
    // The menu bar.
    {.control = C::cmdDatei, .kind = K::Menu, .container = C::frmTuring, .text = "Datei"},
    {.control = C::cmdladen, .kind = K::MenuItem, .container = C::cmdDatei, .text = "öffnen"},
    {.control = C::cmdspeichern,
     .kind = K::MenuItem,
     .container = C::cmdDatei,
     .text = "speichern"},
    {.control = C::cmdEnde, .kind = K::MenuItem, .container = C::cmdDatei, .text = "beenden"},
    {.control = C::cmdPrgloesch,
     .kind = K::MenuItem,
     .container = C::frmTuring,
     .text = "Programm löschen"},
    {.control = C::cmdBlank,
     .kind = K::MenuItem,
     .container = C::frmTuring,
     .text = "Band löschen"},
    {.control = C::cmdStartposition,
     .kind = K::MenuItem,
     .container = C::frmTuring,
     .text = "Startposition"},
    {.control = C::cmdInfo,
     .kind = K::MenuItem,
     .container = C::frmTuring,
     .text = "i",
     .accessibleName = "Info"},
    // The large container.
    {.control = C::Picture1,
     .kind = K::PictureBox,
     .container = C::frmTuring,
     .place = {240, 120, 14475, 7572},
     .back = kContainerGrey,
     .accessibleName = "Arbeitsfläche",
     .border = Border::Flat},
    // Area 1, the configuration panel.
    {.control = C::Picture3,
     .kind = K::PictureBox,
     .container = C::Picture1,
     .place = {120, 180, 5412, 1512},
     .back = kPanelGrey,
     .accessibleName = "Einstellungen",
     .border = Border::ThreeD},
    {.control = C::Label3,
     .kind = K::Label,
     .container = C::Picture3,
     .place = {120, 360, 1395, 375},
     .back = kPanelGrey,
     .font = times(10.2),
     .text = "Anz. Zeichen",
     .accessibleName = "Anz. Zeichen",
     .wordWrap = true},
    {.control = C::vscAlphaAnz,
     .kind = K::VScrollBar,
     .container = C::Picture3,
     .place = {1680, 180, 315, 555},
     .accessibleName = "Anzahl der Zeichen einstellen",
     .scroll = range(kMinSymbols, kMaxSymbols, kStartSymbols)},
    {.control = C::txtAlphaAnz,
     .kind = K::TextBox,
     .container = C::Picture3,
     .place = {2040, 240, 555, 420},
     .font = times(13.2, true),
     .text = "2",
     .accessibleName = "Anzahl der Zeichen",
     .alignment = Align::Right,
     .border = Border::ThreeD,
     .readOnly = true},
    {.control = C::Line1,
     .kind = K::Line,
     .container = C::Picture3,
     .place = {2700, 240, 0, 480},
     .fore = kBlack,
     .accessibleName = "Trennlinie"},
    {.control = C::Label7,
     .kind = K::Label,
     .container = C::Picture3,
     .place = {2880, 120, 2292, 252},
     .back = kPanelGrey,
     .font = times(9),
     .text = "Das \"Alphabet\" der Maschine",
     .accessibleName = "Das Alphabet der Maschine",
     .wordWrap = true},
    {.control = C::txtAlphabet, // element i: 360 twips right of i - 1
     .kind = K::TextBox,
     .container = C::Picture3,
     .place = {2940, 420, 315, 315},
     .alignment = Align::Centre,
     .border = Border::ThreeD},
    {.control = C::Line3, // runs across the panel and is clipped at its right edge
     .kind = K::Line,
     .container = C::Picture3,
     .place = {120, 840, 7080, 0},
     .fore = kBlack,
     .accessibleName = "Trennlinie"},
    {.control = C::Label4,
     .kind = K::Label,
     .container = C::Picture3,
     .place = {120, 1080, 1455, 375},
     .back = kPanelGrey,
     .font = times(10.2),
     .text = "Anz. Zustände",
     .accessibleName = "Anz. Zustände",
     .wordWrap = true},
    {.control = C::vscAnzZu,
     .kind = K::VScrollBar,
     .container = C::Picture3,
     .place = {1680, 900, 315, 432},
     .accessibleName = "Anzahl der Zustände einstellen",
     .scroll = range(kMinStates, kMaxStates, kStartStates)},
    {.control = C::txtAnzZu,
     .kind = K::TextBox,
     .container = C::Picture3,
     .place = {2040, 960, 555, 420},
     .font = times(13.2, true),
     .text = "1",
     .accessibleName = "Anzahl der Zustände",
     .alignment = Align::Right,
     .border = Border::ThreeD,
     .readOnly = true},
    {.control = C::Line2,
     .kind = K::Line,
     .container = C::Picture3,
     .place = {2700, 960, 0, 480},
     .fore = kBlack,
     .accessibleName = "Trennlinie"},
    {.control = C::Label5,
     .kind = K::Label,
     .container = C::Picture3,
     .place = {2880, 1080, 1692, 372},
     .back = kPanelGrey,
     .font = sansSerif(9.6, true),
     .text = "aktueller Zustand",
     .accessibleName = "aktueller Zustand",
     .wordWrap = true},
    {.control = C::vscStartZu, // hidden for good: only the program changes the current state
     .kind = K::VScrollBar,
     .container = C::Picture3,
     .place = {3960, 900, 315, 432},
     .accessibleName = "aktuellen Zustand einstellen",
     .visible = false,
     .scroll = range(1, 10, 1)},
    {.control = C::txtStartZu,
     .kind = K::TextBox,
     .container = C::Picture3,
     .place = {4680, 960, 555, 420},
     .font = times(13.2, true),
     .text = "1",
     .accessibleName = "aktueller Zustand",
     .alignment = Align::Right,
     .border = Border::ThreeD,
     .readOnly = true},
    // Area 2, the run controls.
    {.control = C::Command2,
     .kind = K::CommandButton,
     .container = C::Picture1,
     .place = {5640, 240, 972, 615},
     .font = times(12, true),
     .text = "Start",
     .toolTip = "Maschine starten",
     .accessibleName = "Start"},
    {.control = C::Command1, // the STOP sign instead of a caption
     .kind = K::CommandButton,
     .container = C::Picture1,
     .place = {5760, 1080, 735, 615},
     .accessibleName = "Stopp",
     .picture = Picture::StopSign},
    {.control = C::txtSchritte,
     .kind = K::TextBox,
     .container = C::Picture1,
     .place = {6720, 1200, 852, 492},
     .font = times(16.2),
     .text = "0",
     .accessibleName = "Schrittzahl",
     .alignment = Align::Centre,
     .border = Border::ThreeD},
    {.control = C::Command3,
     .kind = K::CommandButton,
     .container = C::Picture1,
     .place = {120, 1920, 1335, 315},
     .text = "Lesen",
     .accessibleName = "Phase Lesen ausführen"},
    {.control = C::Text3, // the phase boxes over Command3 and Command4
     .kind = K::TextBox,
     .container = C::Picture1,
     .place = {120, 1920, 1332, 384},
     .font = times(12),
     .alignment = Align::Centre,
     .border = Border::Flat},
    {.control = C::Command4,
     .kind = K::CommandButton,
     .container = C::Picture1,
     .place = {6120, 1920, 1335, 315},
     .text = "Reagieren",
     .accessibleName = "Phase Reagieren ausführen",
     .enabled = false},
    {.control = C::shpSchalten, // the phase frame
     .kind = K::Shape,
     .container = C::Picture1,
     .place = {3120, 1800, 1332, 432},
     .fore = kFrameRed,
     .accessibleName = "Phasenrahmen"},
    {.control = C::Picture4, // the black bar joining the phase boxes
     .kind = K::PictureBox,
     .container = C::Picture1,
     .place = {120, 2220, 7335, 75},
     .back = kBlack,
     .accessibleName = "Phasenbalken"},
    {.control = C::hscZeit,
     .kind = K::HScrollBar,
     .container = C::Picture1,
     .place = {3120, 2280, 1335, 195},
     .accessibleName = "Verzögerung einstellen",
     .scroll = range(1, 1000, 1)},
    {.control = C::txtZeit,
     .kind = K::TextBox,
     .container = C::Picture1,
     .place = {4440, 2280, 672, 336},
     .font = times(10.2),
     .text = "1",
     .accessibleName = "Verzögerung in Millisekunden",
     .alignment = Align::Centre,
     .border = Border::Flat},
    {.control = C::Label6,
     .kind = K::Label,
     .container = C::Picture1,
     .place = {3120, 2520, 1272, 372},
     .back = kContainerGrey,
     .font = times(12),
     .text = "Verzögerung",
     .accessibleName = "Verzögerung",
     .wordWrap = true},
    // Area 3, the protocol.
    {.control = C::Label2,
     .kind = K::Label,
     .container = C::Picture1,
     .place = {6720, 240, 852, 372},
     .back = kContainerGrey,
     .font = times(10.2),
     .text = "Protokoll",
     .accessibleName = "Protokoll",
     .wordWrap = true},
    {.control = C::Command6,
     .kind = K::CommandButton,
     .container = C::Picture1,
     .place = {7320, 480, 252, 252},
     .text = "x",
     .accessibleName = "Protokoll löschen"},
    {.control = C::Text1,
     .kind = K::TextBox,
     .container = C::Picture1,
     .place = {7560, 240, 6612, 1512},
     .back = kWhite,
     .fore = kBlack,
     .font = times(9, true),
     .accessibleName = "Protokoll",
     .border = Border::ThreeD,
     .multiLine = true,
     .verticalScrollBar = true},
    {.control = C::Picture5, // the random-digit strip
     .kind = K::PictureBox,
     .container = C::Picture1,
     .place = {7560, 1800, 6612, 1092},
     .back = kContainerGrey,
     .fore = kWhite,
     .font = {"Arial Narrow", 10.2},
     .toolTip = "Protokoll löschen",
     .accessibleName = "Zufallsziffern",
     .border = Border::ThreeD},
    {.control = C::picKopf, // the head figure, drawn from the top left and cropped
     .kind = K::PictureBox,
     .container = C::Picture5,
     .place = {0, 0, 732, 972},
     .back = kContainerGrey,
     .accessibleName = "Kopfbild",
     .picture = Picture::HeadFigure},
    // Area 4, the transition table: panel k holds state k + 1, row n = 12 * k + r.
    {.control = C::picZustand,
     .kind = K::PictureBox,
     .container = C::Picture1,
     .place = {120, 3060, 1575, 2352},
     .back = kContainerGrey,
     .border = Border::ThreeD},
    {.control = C::txtZNr,
     .kind = K::TextBox,
     .container = C::picZustand,
     .place = {60, 60, 1395, 345},
     .back = kTitleGrey,
     .fore = kWhite,
     .font = times(9.6, true),
     .alignment = Align::Centre,
     .border = Border::ThreeD},
    {.control = C::txtLese,
     .kind = K::TextBox,
     .container = C::picZustand,
     .place = {60, 480, 315, 315},
     .alignment = Align::Centre,
     .border = Border::ThreeD},
    {.control = C::txtSchreibe,
     .kind = K::TextBox,
     .container = C::picZustand,
     .place = {420, 480, 315, 315},
     .back = kPanelGrey,
     .alignment = Align::Centre,
     .border = Border::ThreeD},
    {.control = C::txtGehe,
     .kind = K::TextBox,
     .container = C::picZustand,
     .place = {780, 480, 315, 315},
     .back = kMoveBlue,
     .alignment = Align::Centre,
     .border = Border::ThreeD},
    {.control = C::txtWechsel,
     .kind = K::TextBox,
     .container = C::picZustand,
     .place = {1140, 480, 315, 315},
     .border = Border::ThreeD},
    // Area 5, the transition cell picker, in front of every other child of Picture1.
    {.control = C::frmWahlGehe,
     .kind = K::PictureBox,
     .container = C::Picture1,
     .place = {4080, 2400, 1575, 3372},
     .back = kPickerBlue,
     .accessibleName = "Auswahlfeld",
     .border = Border::Flat},
    {.control = C::cmdHoch,
     .kind = K::CommandButton,
     .container = C::frmWahlGehe,
     .place = {120, 360, 795, 255},
     .text = "hoch",
     .accessibleName = "hoch"},
    {.control = C::cmdRunter,
     .kind = K::CommandButton,
     .container = C::frmWahlGehe,
     .place = {120, 600, 795, 255},
     .text = "runter",
     .accessibleName = "runter"},
    {.control = C::Command5,
     .kind = K::CommandButton,
     .container = C::frmWahlGehe,
     .place = {1140, 360, 255, 255},
     .back = kYellow,
     .text = "X",
     .accessibleName = "Auswahlfeld schließen"},
    {.control = C::Text5,
     .kind = K::TextBox,
     .container = C::frmWahlGehe,
     .place = {780, 1380, 252, 852},
     .back = kYellow,
     .text = "S\nT\nO\nP\n",
     .accessibleName = "STOP",
     .alignment = Align::Centre,
     .border = Border::Flat,
     .enabled = false,
     .multiLine = true},
    {.control = C::lblWasDuSchreibe, // two columns filling from the bottom up
     .kind = K::Label,
     .container = C::frmWahlGehe,
     .place = {420, 2880, 255, 255},
     .back = kPanelGrey,
     .fore = kBlack,
     .font = sansSerif(7.8, true),
     .text = "0",
     .alignment = Align::Centre},
    {.control = C::lblWoduWolle, // "R" lowest, then "L" and "S"
     .kind = K::Label,
     .container = C::frmWahlGehe,
     .place = {780, 2880, 255, 255},
     .back = kMoveBlue,
     .font = sansSerif(7.8, true),
     .alignment = Align::Centre},
    {.control = C::lblZustand, // "1" lowest, "8" highest
     .kind = K::Label,
     .container = C::frmWahlGehe,
     .place = {1140, 2880, 255, 255},
     .back = kWhite,
     .font = sansSerif(7.8, true),
     .alignment = Align::Centre},
    // The lines at the picker's lower edge, clipped there.
    {.control = C::Line4,
     .kind = K::Line,
     .container = C::frmWahlGehe,
     .place = {240, 3240, 300, 0},
     .fore = kWhite,
     .accessibleName = "Verbindungslinie"},
    {.control = C::Line5,
     .kind = K::Line,
     .container = C::frmWahlGehe,
     .place = {540, 3180, 0, 1380},
     .fore = kWhite,
     .accessibleName = "Verbindungslinie"},
    {.control = C::Line6,
     .kind = K::Line,
     .container = C::frmWahlGehe,
     .place = {240, 3180, 0, 60},
     .fore = kWhite,
     .accessibleName = "Verbindungslinie"},
    {.control = C::Line7,
     .kind = K::Line,
     .container = C::frmWahlGehe,
     .place = {900, 3180, 0, 1380},
     .fore = kWhite,
     .accessibleName = "Verbindungslinie"},
    // Area 6, the tape.
    {.control = C::Picture2, // the yellow edge above the viewport
     .kind = K::PictureBox,
     .container = C::Picture1,
     .place = {120, 5400, 14055, 315},
     .back = kYellow,
     .accessibleName = "Bandrand"},
    {.control = C::cmdLinks,
     .kind = K::CommandButton,
     .container = C::Picture1,
     .place = {120, 5640, 315, 1212},
     .text = "<",
     .accessibleName = "Kopf nach links"},
    {.control = C::cmdRechts,
     .kind = K::CommandButton,
     .container = C::Picture1,
     .place = {13888, 5640, 315, 1212},
     .text = ">",
     .accessibleName = "Kopf nach rechts"},
    {.control = C::picContainerBand, // the viewport
     .kind = K::PictureBox,
     .container = C::Picture1,
     .place = {240, 5640, 13755, 1152},
     .back = kWhite,
     .accessibleName = "Bandausschnitt"},
    {.control = C::hscBand, // the view value; the arrow keys do not reach it
     .kind = K::HScrollBar,
     .container = C::picContainerBand,
     .place = {120, 960, 13572, 192},
     .accessibleName = "Band verschieben",
     .tabStop = false,
     .scroll = range(0, 2000, 0)},
    {.control = C::picBand, // the strip; its font is every tape cell's
     .kind = K::PictureBox,
     .container = C::picContainerBand,
     .place = {-120, 0, 17415, 1032},
     .back = kTitleGrey,
     .font = times(15.6),
     .accessibleName = "Band"},
    {.control = C::txtBand, // cell k: cell 0's design, k cell widths right of it
     .kind = K::TextBox,
     .container = C::picBand,
     .place = {kFirstCellLeftTwips, 180, kCellWidthTwips, 468},
     .alignment = Align::Centre,
     .border = Border::Flat},
    {.control = C::picStop, // the STOP sign, under tape cell 0 and in front of it
     .kind = K::PictureBox,
     .container = C::picBand,
     .place = {7080, 600, 492, 372},
     .back = kYellow,
     .accessibleName = "Haltezeichen",
     .picture = Picture::StopSign},
    {.control = C::shpKopf, // the head marker, behind the cells
     .kind = K::Shape,
     .container = C::picBand,
     .place = {7080, 0, 492, 1032},
     .back = kYellow,
     .fore = kYellow,
     .accessibleName = "Kopfmarke",
     .filled = true},
    {.control = C::Label1, // the tape's ends
     .kind = K::Label,
     .container = C::picBand,
     .place = {6000, 420, 855, 255},
     .back = kWhite,
     .font = sansSerif(8),
     .text = "Bandende"},
    // Area 7, the help line.
    {.control = C::txtHilfe,
     .kind = K::TextBox,
     .container = C::Picture1,
     .place = {120, 6960, 14052, 372},
     .font = times(10.8),
     .text = "Ablauf (wichtig): Vor der Eingabe der Banddaten und \"Start\" unbedingt "
             "\"Startposition\" anklicken, sonst kann es zu Abstürzen kommen.",
     .accessibleName = "Hilfezeile",
     .alignment = Align::Centre,
     .border = Border::ThreeD},
}};

// Compares each entry's control with its index, at compile time. An entry left out at the end is
// noticed too: the array fills up with zeroed entries, whose control is the first enumerator and
// so cannot match a later index.
constexpr bool inEnumOrder() {
    for (std::size_t c = 0; c < kFixed.size(); ++c) {
        if (static_cast<std::size_t>(kFixed[c].control) != c) {
            return false;
        }
    }
    return true;
}
// fixed() indexes the table by the enumerator's value without searching. With two entries swapped,
// each of the two controls would silently get the other's design, so the build stops here instead.
static_assert(inEnumOrder(), "kFixed must list the controls in the order of enum Control");

// The left edges of the state panels: 1800 twips apart up to panel 5, 1740 from there; the two
// panels that are never shown lie above the container.
constexpr std::array<int, kStatePanels> kPanelLefts = {120,  1920,  3720,  5520, 7320,
                                                       9120, 10860, 12600, 1260, 0};
// Panels from this index on belong to no state. With eight states these are panels 8 and 9, and
// applyArrayRule gives them another size and hides them. vscAnzZu_Change keeps them hidden,
// because its scroll bar ends at kMaxStates.
constexpr int kUsedPanels = kMaxStates;

std::string number(int n) {
    return std::to_string(n);
}

// A symbol as a screen reader says it: the blank as "leer".
std::string spoken(std::string_view symbol) {
    return symbol.empty() ? std::string("leer") : std::string(symbol);
}

// The start of a table cell's name: its state and the symbol its row reads (start-up copies
// the alphabet, which never changes, into the read column).
std::string rowName(int n) {
    // Splits the running row number into panel and row. With 12 rows a state, n = 17 gives 17 / 12
    // + 1 = 2 for the state and 17 % 12 = 5 for the position in the alphabet, so the name speaks
    // of state 2 and symbol 5. The trailing colon leaves room for the column's name.
    return "Zustand " + number(n / kRowsPerState + 1) + ", gelesenes Zeichen " +
           spoken(kStartAlphabet.at(static_cast<std::size_t>(n % kRowsPerState))) + ": ";
}

// What element `i` of an array has of its own.
void applyArrayRule(ControlDesign& d, int i) {
    // Expects d to hold the shared entry already: a += or -= below moves the element from element
    // 0's place, while a plain = replaces the shared value. Applying the rule twice to one design
    // would therefore shift it twice.
    switch (d.id.control) {
    case C::txtAlphabet: {
        // Element 3, for example, lands at 2940 + 3 * 360 = 4020 twips.
        d.place.left += 360 * i;
        d.text = kStartAlphabet.at(static_cast<std::size_t>(i));
        d.font = i >= 1 && i <= 6 ? times(10.8, true) : sansSerif(9.6, true);
        // The first five symbols, elements 0 to 4, cannot be typed over; the fields after them
        // can, and txtAlphabet_Change then carries a new symbol into the table through
        // vscAlphaAnz_Change.
        d.readOnly = i <= 4;
        d.accessibleName = "Alphabet, Zeichen " + number(i);
        break;
    }
    case C::Text3: {
        constexpr std::array<std::string_view, 2> phases = {"Lesen", "Reagieren"};
        d.place.left = i == 0 ? 120 : 6120; // over Command3, over Command4
        // The text has to be set before the accessible name, which is put together from it.
        d.text = phases.at(static_cast<std::size_t>(i));
        d.accessibleName = "Phase " + d.text;
        break;
    }
    case C::picZustand:
        d.place.left = kPanelLefts.at(static_cast<std::size_t>(i));
        // State 1 is the current one at the start, matching the starting value 1 of vscStartZu.
        // The other panels keep the grey of the shared entry.
        if (i == 0) {
            d.back = kYellow; // the current state's
        }
        if (i >= kUsedPanels) {
            // Keeps the left edge just looked up and replaces the rest. The bottom edge comes to
            // -4680 + 4875 = 195, a little inside the container, so it is the visible flag below
            // that really keeps the panel out of sight.
            d.place = {d.place.left, -4680, 1215, 4875};
            d.border = Border::None;
            d.visible = false;
        }
        d.accessibleName = "Zustand " + number(i + 1);
        break;
    case C::txtZNr:
        // Title i sits in panel i. Without the index the container would be the array as a whole,
        // which controlDesign does not accept when effectiveFont climbs to it.
        d.container = {C::picZustand, i};
        if (i >= kUsedPanels) {
            // Keeps the margin of the other titles: 1215 - 1035 is 180 twips, just as 1575 - 1395
            // is for a used panel.
            d.place.width = 1035;
        }
        d.text = "Zustand " + number(i + 1);
        d.accessibleName = d.text + ": Titel";
        break;
    case C::txtLese:
    case C::txtSchreibe:
    case C::txtGehe:
    case C::txtWechsel: {
        // The four columns share one numbering, so the same index means the same row in each.
        // Index 17 belongs to panel 17 / 12 = 1, in row 17 % 12 = 5, and its top is 480 + 5 * 360
        // = 2280 twips inside that panel.
        d.container = {C::picZustand, i / kRowsPerState};
        d.place.top += 360 * (i % kRowsPerState);
        // One rule serves all four columns, so the control itself tells which word ends the name.
        // The final branch stands for txtWechsel, the only case label left over.
        const std::string_view column = d.id.control == C::txtLese       ? "Lesezeichen"
                                        : d.id.control == C::txtSchreibe ? "Schreibzeichen"
                                        : d.id.control == C::txtGehe     ? "Zug"
                                                                         : "Folgezustand";
        d.accessibleName = rowName(i) + std::string(column);
        // A single cell, the move cell in row 4 of state 1, differs from the blue of its column.
        if (d.id.control == C::txtGehe && i == 4) {
            d.back = kContainerGrey;
        }
        break;
    }
    // The label's text is the shared "0" here and is replaced by vscAlphaAnz_Change with the
    // symbol of the alphabet field of the same index.
    case C::lblWasDuSchreibe:
        // Choice 0 right and 1 left on the lowest line, 300 twips a line upwards.
        d.place.left = i % 2 == 0 ? 420 : 120;
        // The integer division puts two choices on each line: choices 4 and 5 both get 2880 - 2 *
        // 300 = 2280, with 4 on the right at 420 and 5 on the left at 120.
        d.place.top -= 300 * (i / 2);
        d.accessibleName =
            "Schreibzeichen " + spoken(kStartAlphabet.at(static_cast<std::size_t>(i))) + " wählen";
        break;
    case C::lblWoduWolle: {
        constexpr std::array<std::string_view, 3> moves = {"R", "L", "S"};
        constexpr std::array<std::string_view, 3> names = {
            "Zug R wählen, nach rechts", "Zug L wählen, nach links", "Zug S wählen, Halt"};
        // Smaller tops are higher up, so R stays at 2880, L goes to 2580 and S to 2280 twips.
        d.place.top -= 300 * i;
        if (i == 2) {
            // The halt choice is 3 twips smaller each way than the other two and is yellow like
            // the picker's STOP box.
            d.place.width = d.place.height = 252;
            d.back = kYellow;
        }
        d.text = moves.at(static_cast<std::size_t>(i));
        d.accessibleName = names.at(static_cast<std::size_t>(i));
        break;
    }
    case C::lblZustand:
        d.place.top -= 300 * i;
        // The index counts from 0 and the states from 1: element 7 shows "8", at 2880 - 7 * 300 =
        // 780 twips.
        d.text = number(i + 1);
        d.accessibleName = "Folgezustand " + d.text + " wählen";
        break;
    case C::Line7:
        // The two lines stand at 900 and 1260 twips, within the widths of the two picker columns
        // that start at 780 and 1140.
        d.place.left += 360 * i; // the move column, the state column
        break;
    case C::txtBand:
        // Replaces the shared left edge instead of adding to it, so the spacing of the cells comes
        // from one function in the twips header.
        d.place.left = cellLeftTwips(i);
        d.accessibleName = "Bandfeld " + number(i);
        // Cell 0 belongs to the design itself; the others are marked as made at start-up, and
        // windowControls lists them after everything else for the same reason.
        d.madeAtStartUp = i > 0;
        break;
    case C::Label1:
        d.place.left += 480 * i;
        d.accessibleName = i == 0 ? "Bandende links" : "Bandende rechts";
        break;
    // Every control for which elementCount names a count has a case above. A new array needs an
    // entry in both switches, or its elements would all lie on top of each other.
    default:
        break;
    }
}

// A plain lookup by enumerator value, which holds only because the static_assert ties the table's
// order to the enum. The reference points into constant static data and stays valid for the whole
// run.
const Fixed& fixed(Control control) {
    return kFixed[static_cast<std::size_t>(control)];
}

// The fallback for entries that leave tabStop empty. Picture boxes, labels, lines, shapes and menu
// entries are passed over.
bool takesTabByKind(ControlKind kind) {
    return kind == K::TextBox || kind == K::CommandButton || kind == K::VScrollBar ||
           kind == K::HScrollBar;
}

} // namespace

// The valid indices of an array run from 0 to this count less one, and both the assert in
// controlDesign and the loop in windowControls rely on it. The next-state cells have a count of
// their own, kRuleRows, while the other three table columns share kPanelRows. A control not named
// here counts as one.
int elementCount(Control control) {
    switch (control) {
    case C::txtAlphabet:
    case C::lblWasDuSchreibe:
        return kAlphabetPositions;
    case C::Text3:
    case C::Line7:
    case C::Label1:
        return 2;
    case C::picZustand:
    case C::txtZNr:
        return kStatePanels;
    case C::txtLese:
    case C::txtSchreibe:
    case C::txtGehe:
        return kPanelRows;
    case C::txtWechsel:
        return kRuleRows;
    case C::lblWoduWolle:
        return 3;
    case C::lblZustand:
        return kMaxStates;
    case C::txtBand:
        return kTapeCells;
    default:
        return 1;
    }
}

// Copies the shared entry, fills in the defaults that depend on the kind, and lets applyArrayRule
// finish an array element. The result is a value of its own, so a caller may change it without
// touching the table. An array element needs an index within elementCount, a single control the
// index -1.
ControlDesign controlDesign(ControlId id) {
    assert(isControlArray(id.control) ? id.index >= 0 && id.index < elementCount(id.control)
                                      : id.index == -1);
    const Fixed& f = fixed(id.control);
    ControlDesign d;
    d.id = id;
    d.kind = f.kind;
    // Names the container without an index, which is right for single containers; the children of
    // state panels get theirs from applyArrayRule.
    d.container = {f.container};
    d.place = f.place;
    d.back = f.back;
    d.fore = f.fore;
    d.font = f.font;
    d.text = f.text;
    d.toolTip = f.toolTip;
    d.accessibleName = f.accessibleName;
    d.alignment = f.alignment;
    d.border = f.border;
    d.visible = f.visible;
    d.enabled = f.enabled;
    d.readOnly = f.readOnly;
    d.multiLine = f.multiLine;
    d.verticalScrollBar = f.verticalScrollBar;
    d.wordWrap = f.wordWrap;
    d.filled = f.filled;
    // An explicit entry wins over the kind. hscBand is the case in the table: as a scroll bar it
    // would take Tab, but its entry says false.
    d.tabStop = f.tabStop.value_or(takesTabByKind(f.kind));
    // The value is 0 for everything that is not a text box and for text boxes of several lines,
    // such as the protocol Text1.
    d.maxLength = f.kind == K::TextBox && !f.multiLine ? kTextBoxMaxLength : 0;
    d.scroll = f.scroll;
    d.picture = f.picture;
    // This comes last because the rules adjust the values copied above; run earlier, their offsets
    // and names would be overwritten.
    if (isControlArray(id.control)) {
        applyArrayRule(d, id.index);
    }
    return d;
}

// The window's own font, which is also what effectiveFont returns when no control on the way up
// has one.
FontDesign defaultFont() {
    return fixed(C::frmTuring).font;
}

// Climbs from the control through its containers until one has a font of its own. A tape cell gets
// the 15.6 point font of picBand after one step; a read cell goes through its panel and Picture1
// up to the window. Each step builds a complete design, so a caller that needs the font often does
// well to keep it.
FontDesign effectiveFont(ControlId id) {
    for (;;) {
        const ControlDesign d = controlDesign(id);
        // The second test ends the loop in any case: the window is its own container, so going on
        // from there would never finish.
        if (d.font.ownFont() || d.id.control == C::frmTuring) {
            return d.font;
        }
        id = d.container;
    }
}

// Lists every element once, with each container ahead of the controls inside it: a panel before
// its cells, the strip before the tape cells. Whoever reorders the steps should keep that
// property, since a caller going through the list in order meets a parent first.
std::vector<ControlId> windowControls() {
    std::vector<ControlId> all;
    // Only spares the vector from growing step by step; the list may become longer than this.
    all.reserve(1100);
    const auto add = [&all](Control control) {
        if (isControlArray(control)) {
            for (int i = 0; i < elementCount(control); ++i) {
                all.push_back({control, i});
            }
        } else {
            all.push_back({control});
        }
    };
    // The window, its menu and the controls up to the phase buttons, in the enum's order.
    for (int c = 0; c <= static_cast<int>(C::Text3); ++c) {
        add(static_cast<Control>(c));
    }
    // Command4 follows Text3 directly in the enum, so this loop carries on where the one before
    // ended. It stops at picKopf because the table controls after it are arrays that have to be
    // interleaved by panel and row.
    for (int c = static_cast<int>(C::Command4); c <= static_cast<int>(C::picKopf); ++c) {
        add(static_cast<Control>(c));
    }
    // Each state panel with its title and its cells, row by row.
    for (int k = 0; k < kStatePanels; ++k) {
        // The panel goes in before its title and cells, which name it as their container.
        all.push_back({C::picZustand, k});
        all.push_back({C::txtZNr, k});
        for (int r = 0; r < kRowsPerState; ++r) {
            const int n = kRowsPerState * k + r;
            // n runs up to kStatePanels * kRowsPerState - 1, so kPanelRows has to cover that
            // range; otherwise the list would hold indices that controlDesign rejects.
            all.push_back({C::txtLese, n});
            all.push_back({C::txtSchreibe, n});
            all.push_back({C::txtGehe, n});
            // The next-state column has only kRuleRows elements, so rows beyond that get three
            // cells instead of four.
            if (n < kRuleRows) {
                all.push_back({C::txtWechsel, n});
            }
        }
    }
    for (int c = static_cast<int>(C::frmWahlGehe); c <= static_cast<int>(C::txtHilfe); ++c) {
        if (c == static_cast<int>(C::txtBand)) {
            // Calling add here would put all the tape cells in the middle of the list; only cell 0
            // keeps its place in the enum's order.
            all.push_back({C::txtBand, 0});
        } else {
            add(static_cast<Control>(c));
        }
    }
    // The tape cells start-up makes.
    for (int k = 1; k < kTapeCells; ++k) {
        // Starts at 1, since cell 0 is already in the list.
        all.push_back({C::txtBand, k});
    }
    return all;
}

// Gives the stacking order, front control first, for the three containers that have one recorded.
// The labels and shapes of these containers are not in the lists. The span refers to static
// arrays, so it may be kept after the call.
std::span<const ControlId> frontToBack(Control container) {
    // The order matters where places overlap: the picker covers the state panels, and each phase
    // box in Text3 covers its button, Command3 or Command4. The array size is written out, so a
    // control added to the list means raising the 30.
    static constexpr std::array<ControlId, 30> picture1 = {{
        {C::frmWahlGehe},   {C::Text3, 1},      {C::txtSchritte},   {C::Command6},
        {C::Text3, 0},      {C::txtHilfe},      {C::Picture5},      {C::Command2},
        {C::Command1},      {C::txtZeit},       {C::hscZeit},       {C::Command3},
        {C::Text1},         {C::picZustand, 9}, {C::picZustand, 8}, {C::picZustand, 7},
        {C::picZustand, 6}, {C::picZustand, 5}, {C::picZustand, 4}, {C::picZustand, 3},
        {C::picZustand, 2}, {C::picZustand, 1}, {C::picZustand, 0}, {C::Picture4},
        {C::Picture3},      {C::cmdRechts},     {C::cmdLinks},      {C::picContainerBand},
        {C::Picture2},      {C::Command4},
    }};
    static constexpr std::array<ControlId, 2> viewport = {{{C::hscBand}, {C::picBand}}};
    // Of the tape cells only cell 0 is named, with the STOP sign in front of it; the cells made at
    // start-up do not appear.
    static constexpr std::array<ControlId, 2> strip = {{{C::picStop}, {C::txtBand, 0}}};
    switch (container) {
    case C::Picture1:
        return picture1;
    case C::picContainerBand:
        return viewport;
    case C::picBand:
        return strip;
    default:
        // An empty span means that no order is recorded for this container, not that it has no
        // children: Picture3, for instance, has many.
        return {};
    }
}

} // namespace bandomat
