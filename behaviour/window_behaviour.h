// What the window frmTuring decides, without a toolkit: the window-level variables and the
// event handlers, written against the control surface. The Qt window and the browser page each
// own one over their own surface and hand it their events, either by calling the handlers
// (names as the window's own: vscAlphaAnz_Change, txtLese_MouseMove(Index), cmdladen_Click) or
// through changed(), clicked() and mouseMoved() by control.
//
// The handlers are in files by area: the configuration controls (window_config.cpp), start-up
// and the tape's start (window_startup.cpp), the picker and the hover help (window_editing.cpp),
// the menu commands and the machine files (window_files.cpp), the tape, the head, the step and
// the run (window_run.cpp).
#pragma once

#include "behaviour/control_surface.h"
#include "behaviour/machine_files.h"
#include "behaviour/window_run.h"
#include "core/run_driver.h"
#include "core/step_engine.h"
#include "core/tape_view.h"
#include "files/file_system.h"
#include "files/machine_file.h"

#include <functional>
#include <random>
#include <string>
#include <vector>

namespace bandomat {

class WindowBehaviour {
public:
    explicit WindowBehaviour(ControlSurface& surface) : s_(surface) {}
    WindowBehaviour(const WindowBehaviour&) = delete;
    WindowBehaviour& operator=(const WindowBehaviour&) = delete;

    ControlSurface& surface() const { return s_; }

    // ---- Events by control; a control without such a handler is left alone ----
    void changed(ControlId id); // its text or value changed
    void clicked(ControlId id);
    void mouseMoved(ControlId id);

    // ---- Start-up and the tape's start (window_startup.cpp) ----
    // Start-up. Between the tape strip's width and the head marker it calls makeTapeCells,
    // with which a view that makes its tape cells at start-up makes them.
    void Form_Load(const std::function<void()>& makeTapeCells = {});
    // Start-up's part of panel k: the alphabet in the read column and bold cells. A view that
    // makes a panel later calls it then.
    void startStatePanel(int k);
    void TabelleFaerben(); // the normal colours of the 96 rule rows
    void cmdBlank_Click(); // every tape cell gets the blank, txtAlphabet(0)'s text
    // Every tape cell emptied, then the word's cells written from cell 50 on.
    void putTapeWord(const std::vector<std::string>& cells);
    // Clears Picture5 and prints two empty lines and 101 random digits 0/1 on the third line.
    void printRandomDigits();
    // Paints a tape cell normal (white, black text) or in the head colours.
    void paintTapeCellNormal(int k);
    void paintTapeCellHead(int k);
    // Head, state and view back to the start, as "Startposition" and loading a machine file
    // do it, in this order: the view jumps to the home cell without scrolling passes; with
    // TapeMarks::Clear ("Startposition") every tape cell is painted normal and the stop
    // picture hidden, with TapeMarks::Keep (loading) both stay as they are; Kopf goes to the
    // home cell and Zustand to 1; KopfZeigen shows the head there; the current-state spinner
    // goes to 1.
    enum class TapeMarks { Keep, Clear };
    void toStartPosition(TapeMarks marks);

    // ---- The configuration controls (window_config.cpp) ----
    void vscAlphaAnz_Change();
    void vscAnzZu_Change();
    void vscStartZu_Change();
    void txtAlphabet_Change(int Index);

    // ---- The picker and the hover help (window_editing.cpp) ----
    void lblWasDuSchreibe_Click(int Index);
    void lblWoduWolle_Click(int Index);
    void lblZustand_Click(int Index);
    void cmdHoch_Click();
    void cmdRunter_Click();
    void Command5_Click();
    void txtSchreibe_Click(int Index);
    void txtLese_MouseMove(int Index);
    void txtSchreibe_MouseMove(int Index);
    void txtGehe_MouseMove(int Index);
    void txtWechsel_MouseMove(int Index);
    void frmWahlGehe_MouseMove();
    void lblWoduWolle_MouseMove(int Index);
    void Picture1_MouseMove();
    void Picture3_MouseMove();
    void txtBand_MouseMove(int Index);
    void picKopf_MouseMove();
    void Command2_MouseMove();

    // ---- Menu commands and machine files (window_files.cpp) ----
    void cmdEnde_Click();
    void cmdPrgloesch_Click();
    void cmdInfo_Click();
    void cmdspeichern_Click();
    void cmdladen_Click();
    // What "öffnen" does once its dialog has given a name: a name not ending in ".tur" ends
    // silently; otherwise the file is read through the surface and loaded, or the failure box
    // names the cause. True when the machine was loaded.
    bool openMachineFile(const std::string& name);
    // The same for a file the view has read itself (the page's file input).
    bool openMachine(const std::string& name, const FileBytes& file);
    MachineFile machineFile() const; // what saving writes

    // ---- Window-level variables ----
    int Kopf = 0;    // head cell, 1 to 400 after start-up
    int Zustand = 0; // current state, 1 to M after start-up
    int Feld = 0;    // the table row the picker edits
    // The file name that the file dialogs (cdlDatei) keep from one dialog to the next: empty
    // at first, then the name last chosen, or "*tur" once an open dialog was started (UTF-8).
    std::string cdlDateiFileName;

    // ---- Tape, head, the step and the run (window_run.cpp) ----
    // How the view waits for a run or a scroll (behaviour/window_run.h); it must outlive them.
    void setRunWaiting(RunWaiting* waiting) { waiting_ = waiting; }
    RunWaiting* runWaiting() const { return waiting_; }
    RunDriver& driver() { return driver_; }
    void cmdLinks_Click();
    void cmdRechts_Click();
    // The head onto a moved-to cell, or the tape-end box (then nothing else changes).
    void moveHead(const HeadMove& move);
    // Shows the head on cell Kopf and brings the view after it when it is more than ten cells
    // away: a scroll on the driver's stack, which the view waits for. KopfZeigen does it
    // through showHead; a test that only watches where the head is shown puts another in its
    // place.
    std::function<void()> KopfZeigen = [this] { showHead(); };
    void showHead();
    void hscBand_Change();
    void hscBand_Scroll();
    void txtBand_Click(int Index);
    void cmdStartposition_Click();
    // "Lesen" and "Reagieren"; put off until the last scroll has ended when asked for during one.
    void Command3_Click();
    void Command4_Click();
    void Ausfuehren();
    // Start: a run on the driver's stack, put off when asked for during a scroll.
    void Command2_Click();
    void Command1_Click(); // stop; also cancels a Start still put off
    void Command6_Click(); // clear the protocol
    void hscZeit_Change();

    // The step's variables live in the step engine; the German names refer to it.
    StepEngine engine;
    StepCounter& Schrittzahl = engine.Schrittzahl; // counts on past 32767
    bool& Fehler = engine.Fehler;
    bool& Abbruch = engine.Abbruch;
    KeptAction& Kept = engine.kept; // Druckzeichen, Zugbefehl, NeuerZustand
    int SchaltStart = 0;            // twips
    int SchaltPos = 0;              // twips

    // The machine the window shows, as the step reads it.
    MachineAccess& machine() { return machine_; }

private:
    friend class BehaviourStepSurface;
    friend class BehaviourDriverHost;
    void showHelp(const char* sentence);
    void hoverTableCell(int Index, const char* sentence);
    bool loadMachine(const std::string& name, const FileBytes& file);

    ControlSurface& s_;
    std::mt19937 random_; // the digits of Picture5; never reseeded

    // The run's bookkeeping: the runs of Start and the scrolls of KopfZeigen on the driver's
    // stack, what was put off during a scroll, the stop presses.
    SurfaceMachine machine_{s_};
    BehaviourClock clock_{*this};
    RunWaiting* waiting_ = nullptr;
    BehaviourDriverHost driverHost_{*this};
    BehaviourRunHost runHost_{*this};
    BehaviourScrollView scrollView_{*this};
    RunDriver driver_{clock_, driverHost_};
    std::size_t moveDepth_ = 0; // the driver's depth when a step's head move began
};

} // namespace bandomat
