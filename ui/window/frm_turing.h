// The window frmTuring: every control under its own name, the window-level
// variables of a run, and the event handlers. The controls are the one store of the machine
// (alphabet, counts, table, tape); MachineAccess reads and writes them directly, so a step
// always sees what the window shows.
//
// What the handlers of the configuration controls, start-up, the picker, the hover help, the
// menus and the files decide is the window's behaviour (behaviour/window_behaviour.h), which
// sees the controls through QtControlSurface (qt_control_surface.h). The window hands it its
// events; its handler methods and window-level variables here forward to it, under the same
// names.
//
// The window is built in the constructor: the controls (frm_turing_layout.cpp), the handlers of
// the configuration controls (frm_turing_config.cpp), of the tape and the run (wireRun,
// frm_turing_run.cpp) and of the picker, hover help, menus and files (wireEditing,
// frm_turing_edit.cpp), then Form_Load (frm_turing_startup.cpp). show() comes afterwards.
// Built with Build::VisibleFirst (the program itself does so), the constructor leaves out what
// no one can see at start-up, the panels of states 2 to 10 and the tape cells right of the
// view, and completeBuild() makes them just after the first paint, or before the first input
// if that comes sooner, so that the window is on the screen sooner and is the same window
// from then on.
//
// Geometry: every control stands at its design place, converted from twips with
// ui/controls/twips.h; positions are relative to the container's client area (inside its
// border). Colours and fonts are set with the compare-first setters of ui/controls/control_look.h.
#pragma once

#include "behaviour/window_behaviour.h"
#include "behaviour/window_design.h"
#include "core/kept_action.h"
#include "core/machine.h"
#include "core/step_counter.h"
#include "core/step_engine.h"
#include "core/tape_view.h"
#include "ui/window/dialogs.h"
#include "ui/window/qt_run_waiting.h"

#include <QMainWindow>
#include <QPixmap>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

class QAction;
class QCloseEvent;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QScrollBar;
class QTextEdit;
class PictureBox;
class ProtocolPane;
class QtControlSurface;
class Shape;

class frmTuring : public QMainWindow, public bandomat::MachineAccess {
    Q_OBJECT

    // First, so that the variables below can refer into the behaviour.
    std::unique_ptr<QtControlSurface> surface_;
    bandomat::WindowBehaviour behaviour_;

public:
    // All at once, or what the start-up view shows first and the rest after the first paint.
    enum class Build { Whole, VisibleFirst };
    explicit frmTuring(QWidget* parent = nullptr, Build build = Build::Whole);
    ~frmTuring() override;

    // Makes the controls a Build::VisibleFirst window left out, in the state start-up gives
    // them, each in its place among its siblings and in the tab order. The window calls it
    // itself; calling it again, or on a window built whole, does nothing.
    void completeBuild();
    bool buildComplete() const { return !buildLater_; }

    // Gives every control its German accessible name. The window does this by itself just
    // after it is first painted (at once when a screen reader is already listening), because
    // naming a control makes Qt build its accessibility interface, which would otherwise
    // delay the first picture noticeably. Calling it again does nothing.
    void applyAccessibleNames();

    // What the window decides, and the controls as it sees them.
    bandomat::WindowBehaviour& behaviour() { return behaviour_; }
    const bandomat::WindowBehaviour& behaviour() const { return behaviour_; }
    QtControlSurface& surface() const { return *surface_; }

    // The dialogs the window asks; nullptr puts the real ones (QtDialogs) back.
    void setDialogs(Dialogs* dialogs);
    Dialogs& dialogs() const { return *dialogs_; }

    // MachineAccess over the controls.
    int symbolCount() const override;                  // vscAlphaAnz
    int stateCount() const override;                   // vscAnzZu
    std::string alphabet(int position) const override; // txtAlphabet(position)
    std::string cell(bandomat::Column column, int row) const override;
    void setCell(bandomat::Column column, int row, const std::string& text) override;
    std::string tape(int cell) const override; // txtBand(cell)

    // The table cell of a column: txtLese, txtSchreibe, txtGehe or txtWechsel (row < 96).
    QLineEdit* tableCell(bandomat::Column column, int row) const;

    // ---- Start-up and the configuration controls (frm_turing_startup/config.cpp) ----
    // (What each does: behaviour/window_behaviour.h.)
    void Form_Load(); // runs once, from the constructor
    void TabelleFaerben() { behaviour_.TabelleFaerben(); }
    void vscAlphaAnz_Change() { behaviour_.vscAlphaAnz_Change(); }
    void vscAnzZu_Change() { behaviour_.vscAnzZu_Change(); }
    void vscStartZu_Change() { behaviour_.vscStartZu_Change(); }
    void txtAlphabet_Change(int Index) { behaviour_.txtAlphabet_Change(Index); }
    void cmdBlank_Click() { behaviour_.cmdBlank_Click(); }
    // bandomat --tape: every tape cell emptied, then the word's cells written from cell 50 on,
    // as the command line puts a word on the tape.
    void putTapeWord(const std::vector<std::string>& cells) { behaviour_.putTapeWord(cells); }
    void printRandomDigits() { behaviour_.printRandomDigits(); }
    void paintTapeCellNormal(int k) { behaviour_.paintTapeCellNormal(k); }
    void paintTapeCellHead(int k) { behaviour_.paintTapeCellHead(k); }
    using TapeMarks = bandomat::WindowBehaviour::TapeMarks;
    void toStartPosition(TapeMarks marks) { behaviour_.toStartPosition(marks); }

    // ---- Tape, steps and the run (frm_turing_run.cpp) ----
    void wireRun();
    void wireTapeCell(int k); // the events of tape cell k, as soon as it is made
    // (What each does: behaviour/window_behaviour.h.) A run or a scroll started in a handler
    // is over when it returns.
    void cmdLinks_Click() { behaviour_.cmdLinks_Click(); }
    void cmdRechts_Click() { behaviour_.cmdRechts_Click(); }
    void KopfZeigen() { behaviour_.KopfZeigen(); }
    void hscBand_Change() { behaviour_.hscBand_Change(); }
    void hscBand_Scroll() { behaviour_.hscBand_Scroll(); }
    void txtBand_Click(int Index) { behaviour_.txtBand_Click(Index); }
    void cmdStartposition_Click() { behaviour_.cmdStartposition_Click(); }
    void Command3_Click() { behaviour_.Command3_Click(); } // read phase "Lesen"
    void Command4_Click() { behaviour_.Command4_Click(); } // react phase "Reagieren"
    void Ausfuehren() { behaviour_.Ausfuehren(); }
    void Command2_Click() { behaviour_.Command2_Click(); } // Start
    void Command1_Click() { behaviour_.Command1_Click(); } // stop
    void Command6_Click() { behaviour_.Command6_Click(); } // clear the protocol
    void hscZeit_Change() { behaviour_.hscZeit_Change(); }

    // ---- Ending the program (frm_turing_run.cpp) ----
    // True once the program is ending: every loop that yields (a run's wait, a scroll) and
    // every handler that comes back from a yield or a message box returns at once.
    bool closing() const { return closing_; }
    // Sets the closing flag, hides the window and leaves every event loop (a message box's
    // included), so main's exec() returns 0 as soon as the handlers on the stack have returned.
    void endProgram();

    // ---- Picker, hover help, menus and files (frm_turing_edit.cpp) ----
    void wireEditing();
    void lblWasDuSchreibe_Click(int Index) { behaviour_.lblWasDuSchreibe_Click(Index); }
    void lblWoduWolle_Click(int Index) { behaviour_.lblWoduWolle_Click(Index); }
    void lblZustand_Click(int Index) { behaviour_.lblZustand_Click(Index); }
    void cmdHoch_Click() { behaviour_.cmdHoch_Click(); }
    void cmdRunter_Click() { behaviour_.cmdRunter_Click(); }
    void Command5_Click() { behaviour_.Command5_Click(); }
    void txtSchreibe_Click(int Index) { behaviour_.txtSchreibe_Click(Index); }
    void txtLese_MouseMove(int Index) { behaviour_.txtLese_MouseMove(Index); }
    void txtSchreibe_MouseMove(int Index) { behaviour_.txtSchreibe_MouseMove(Index); }
    void txtGehe_MouseMove(int Index) { behaviour_.txtGehe_MouseMove(Index); }
    void txtWechsel_MouseMove(int Index) { behaviour_.txtWechsel_MouseMove(Index); }
    void frmWahlGehe_MouseMove() { behaviour_.frmWahlGehe_MouseMove(); }
    void lblWoduWolle_MouseMove(int Index) { behaviour_.lblWoduWolle_MouseMove(Index); }
    void Picture1_MouseMove() { behaviour_.Picture1_MouseMove(); }
    void Picture3_MouseMove() { behaviour_.Picture3_MouseMove(); }
    void txtBand_MouseMove(int Index) { behaviour_.txtBand_MouseMove(Index); }
    void picKopf_MouseMove() { behaviour_.picKopf_MouseMove(); }
    void Command2_MouseMove() { behaviour_.Command2_MouseMove(); }
    void cmdEnde_Click() { behaviour_.cmdEnde_Click(); }
    void cmdPrgloesch_Click() { behaviour_.cmdPrgloesch_Click(); }
    void cmdInfo_Click() { behaviour_.cmdInfo_Click(); }
    void cmdspeichern_Click() { behaviour_.cmdspeichern_Click(); }
    void cmdladen_Click() { behaviour_.cmdladen_Click(); }
    // What "öffnen" does once its dialog has given a path: a path not ending in ".tur" ends
    // silently; otherwise the file is read and loaded, or the failure box names the cause.
    // True when the machine was loaded. The command line opens its file through this too.
    bool openMachineFile(const QString& path) {
        return behaviour_.openMachineFile(path.toStdString());
    }

    // ---- Window-level variables (the behaviour's) ----
    int& Kopf = behaviour_.Kopf;       // head cell, 1 to 400 after start-up
    int& Zustand = behaviour_.Zustand; // current state, 1 to M after start-up
    int& Feld = behaviour_.Feld;       // the table row the picker edits
    // The step's variables live in the behaviour's step engine; the German names refer to it.
    bandomat::StepEngine& engine = behaviour_.engine;
    bandomat::StepCounter& Schrittzahl = engine.Schrittzahl; // counts on past 32767
    bool& Fehler = engine.Fehler;
    bool& Abbruch = engine.Abbruch;
    bandomat::KeptAction& Kept = engine.kept;  // Druckzeichen, Zugbefehl, NeuerZustand
    int& SchaltStart = behaviour_.SchaltStart; // twips
    int& SchaltPos = behaviour_.SchaltPos;     // twips

    // ---- Menu bar ----
    QMenu* cmdDatei = nullptr;
    QAction* cmdladen = nullptr;
    QAction* cmdspeichern = nullptr;
    QAction* cmdEnde = nullptr;
    QAction* cmdPrgloesch = nullptr;
    QAction* cmdBlank = nullptr;
    QAction* cmdStartposition = nullptr;
    QAction* cmdInfo = nullptr;
    // The file name that the file dialogs (cdlDatei) keep from one dialog to the next: empty
    // at first, then the path last chosen, or "*tur" once an open dialog was started. The
    // behaviour keeps it in UTF-8; here it reads as a QString.
    class FileName {
    public:
        explicit FileName(const std::string& utf8) : utf8_(utf8) {}
        operator QString() const { return QString::fromStdString(utf8_); }
        friend bool operator==(const FileName& name, const QString& path) {
            return QString(name) == path;
        }
        friend std::ostream& operator<<(std::ostream& out, const FileName& name) {
            return out << name.utf8_;
        }

    private:
        const std::string& utf8_;
    };
    const FileName cdlDateiFileName{behaviour_.cdlDateiFileName};

    // ---- The large container ----
    PictureBox* Picture1 = nullptr;

    // Area 1: configuration panel
    PictureBox* Picture3 = nullptr;
    QLabel* Label3 = nullptr;
    QScrollBar* vscAlphaAnz = nullptr;
    QLineEdit* txtAlphaAnz = nullptr;
    Shape* Line1 = nullptr;
    QLabel* Label7 = nullptr;
    std::array<QLineEdit*, bandomat::kAlphabetPositions> txtAlphabet{};
    Shape* Line3 = nullptr;
    QLabel* Label4 = nullptr;
    QScrollBar* vscAnzZu = nullptr;
    QLineEdit* txtAnzZu = nullptr;
    Shape* Line2 = nullptr;
    QLabel* Label5 = nullptr;
    QScrollBar* vscStartZu = nullptr;
    QLineEdit* txtStartZu = nullptr;

    // Area 2: run controls
    QPushButton* Command2 = nullptr; // "Start"
    QPushButton* Command1 = nullptr; // stop (STOP sign)
    QLineEdit* txtSchritte = nullptr;
    QPushButton* Command3 = nullptr;   // "Lesen"
    std::array<QLineEdit*, 2> Text3{}; // the phase boxes over Command3 and Command4
    QPushButton* Command4 = nullptr;   // "Reagieren"
    Shape* shpSchalten = nullptr;      // the phase frame
    PictureBox* Picture4 = nullptr;
    QScrollBar* hscZeit = nullptr;
    QLineEdit* txtZeit = nullptr;
    QLabel* Label6 = nullptr;

    // Area 3: protocol
    QLabel* Label2 = nullptr;
    QPushButton* Command6 = nullptr;
    ProtocolPane* Text1 = nullptr;
    PictureBox* Picture5 = nullptr; // the random-digit strip
    PictureBox* picKopf = nullptr;  // the head figure inside Picture5

    // Area 4: transition table; panel k holds state k + 1, row n = 12 * k + r. The design has
    // ten panels; the last two belong to states the program never uses and have no next-state
    // cells.
    static constexpr int kStatePanels = bandomat::kStatePanels;
    static constexpr int kPanelRows = bandomat::kPanelRows; // 120
    std::array<PictureBox*, kStatePanels> picZustand{};
    std::array<QLineEdit*, kStatePanels> txtZNr{};
    std::array<QLineEdit*, kPanelRows> txtLese{};
    std::array<QLineEdit*, kPanelRows> txtSchreibe{};
    std::array<QLineEdit*, kPanelRows> txtGehe{};
    std::array<QLineEdit*, bandomat::kRuleRows> txtWechsel{};

    // Area 5: the transition cell picker
    PictureBox* frmWahlGehe = nullptr;
    QPushButton* cmdHoch = nullptr;
    QPushButton* cmdRunter = nullptr;
    QPushButton* Command5 = nullptr;
    QTextEdit* Text5 = nullptr;
    std::array<QLabel*, bandomat::kAlphabetPositions> lblWasDuSchreibe{};
    std::array<QLabel*, 3> lblWoduWolle{};
    std::array<QLabel*, bandomat::kMaxStates> lblZustand{};
    Shape* Line4 = nullptr;
    Shape* Line5 = nullptr;
    Shape* Line6 = nullptr;
    std::array<Shape*, 2> Line7{};

    // Area 6: tape
    PictureBox* Picture2 = nullptr;
    QPushButton* cmdLinks = nullptr;
    QPushButton* cmdRechts = nullptr;
    PictureBox* picContainerBand = nullptr; // the viewport
    QScrollBar* hscBand = nullptr;          // the view value V
    PictureBox* picBand = nullptr;          // the strip; its left edge is -V view units
    // buildTape makes cell 0; Form_Load makes cells 1 to 400 (built visible first, those up
    // to the right edge of the start-up view, and completeBuild() the rest).
    std::array<QLineEdit*, bandomat::kTapeCells> txtBand{};
    PictureBox* picStop = nullptr;
    Shape* shpKopf = nullptr; // the head marker
    std::array<QLabel*, 2> Label1{};

    // Area 7: help line
    QLineEdit* txtHilfe = nullptr;

protected:
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override; // endProgram() (frm_turing_run.cpp)

private:
    // The second half of both head moves: the tape-end box, or the head on its new cell.
    void moveHead(const bandomat::HeadMove& move);
    // Sets the control's object name and keeps its accessible name for applyAccessibleNames.
    template <typename W> W* named(W* control, const QString& name, const QString& accessible) {
        nameControl(control, name, accessible);
        return control;
    }
    void nameControl(QWidget* control, const QString& name, const QString& accessible);
    // Makes control `id` as the window's design has it (behaviour/window_design.h) with the
    // factory of its kind, and names it (frm_turing_layout.cpp).
    template <typename Factory> auto designed(bandomat::ControlId id, Factory factory);

    void buildDesign(); // frm_turing_layout.cpp
    void buildMenu();
    void buildConfigurationPanel();
    void buildRunControls();
    void buildProtocol();
    void buildStatePanels();
    void buildStatePanel(int k); // picZustand(k) with its title and cells
    void buildPicker();
    void buildTape();
    void buildHelpLine();
    void stackControls();
    // Draws the pictures at the window's device pixel ratio, when it differs from theirs.
    void drawPictures();
    QLineEdit* makeTapeCell(int k);  // a tape cell with cell 0's design, not yet placed
    void makeTapeCellsUpTo(int end); // cells up to end - 1, each right of its neighbour
    void wireConfiguration();        // frm_turing_config.cpp
    void wireStatePanel(int k);      // frm_turing_edit.cpp
    // Start-up's part of panel k: the alphabet in the read column and bold cells.
    void startStatePanel(int k) { behaviour_.startStatePanel(k); }

    // What is built so far: the first panelsBuilt_ state panels and the first
    // tapeCellsBuilt_ tape cells (all of them once the build is complete).
    int panelsBuilt_ = 0;
    int tapeCellsBuilt_ = 0;
    bool buildLater_ = false;                // Build::VisibleFirst until completeBuild()
    void completeBuildSoon();                // after the first paint, or before the first input
    QObject* completeBeforeInput_ = nullptr; // the filter that completes it on input

    std::vector<std::pair<QWidget*, QString>> pendingAccessibleNames_;
    bool accessibleNamesApplied_ = false;
    bool firstPaintSeen_ = false;
    QtDialogs qtDialogs_;
    Dialogs* dialogs_ = &qtDialogs_;
    QPixmap stopPicture_;     // Command1's icon and picStop's picture
    qreal picturesRatio_ = 0; // the device pixel ratio the pictures are drawn at

    // The end of the program, and how the window waits for a run or a scroll of the behaviour
    // (frm_turing_run.cpp).
    bool closing_ = false;
    bandomat::QtRunWaiting runWaiting_{*this};
};
