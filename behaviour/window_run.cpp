// The tape and the head, the two phases of a step and the run. The decisions come from the core
// (tape_view, tape_scroll, step_engine, run_driver); so does the order of a step's effects
// (step_surface, phase_frame), which BehaviourStepSurface shows on the controls.
//
// A step never begins inside a scroll. The re-centring of KopfZeigen yields to the event queue
// before each of its passes, and any handler may run there; but Start, "Lesen" or "Reagieren"
// asked for while a scroll is on the stack is put off until the last scroll has ended and then
// runs from the event queue, so it lands between two passes of a run (in its wait) or after
// the handler that scrolled. A Stop pressed after a put-off Start cancels that Start, so the
// user's last word holds. Head moves, menu commands and the other controls act at once.
#include "behaviour/run_texts.h"
#include "behaviour/twips.h"
#include "behaviour/window_behaviour.h"
#include "core/numbers.h"
#include "core/phase_frame.h"
#include "core/step_surface.h"

#include <string>
#include <utility>
#include <vector>

namespace bandomat {

namespace {

// The highlight of the rule row in use.
constexpr Colour kHighlightReadBack = rgb(255, 255, 255);
constexpr Colour kHighlightBack = rgb(255, 255, 0); // move, next state and print cells
constexpr Colour kHighlightText = rgb(0, 0, 0);

constexpr double kStopBelowMarker = 1.2; // picStop's Top: marker's Top + 1.2 x its height

constexpr ControlId kTxtSchritte{Control::txtSchritte};
constexpr ControlId kText1{Control::Text1};
constexpr ControlId kPicStop{Control::picStop};
constexpr ControlId kShpKopf{Control::shpKopf};
constexpr ControlId kShpSchalten{Control::shpSchalten};
constexpr ControlId kCommand3{Control::Command3};
constexpr ControlId kCommand4{Control::Command4};
constexpr ControlId kHscBand{Control::hscBand};
constexpr ControlId kHscZeit{Control::hscZeit};

ControlId tapeCell(int k) {
    return {Control::txtBand, k};
}

} // namespace

// The step's effects on the window's controls; the core's applyReadPhase and applyReactPhase
// call them in their order. A head move may scroll, and a scroll may still be on the driver's
// stack when moveHead returns (the page drives it from a timer): the rest of the step then
// comes once it has ended.
class BehaviourStepSurface final : public StepSurface {
public:
    static constexpr bool kHeadMoveGoesOn = true;

    explicit BehaviourStepSurface(WindowBehaviour& behaviour) : b_(behaviour), s_(behaviour.s_) {}

    int state() const override { return b_.Zustand; }
    int head() const override { return b_.Kopf; }

    void slidePhaseFrame(Phase phase) override {
        // The slide does not yield, so no position but its last one ever reaches the screen;
        // the frame is moved once, to where its steps end.
        const ControlId button = phase == Phase::Lesen ? kCommand3 : kCommand4;
        b_.SchaltStart = s_.geometry(kShpSchalten).left;
        const FrameSlide slide = frameSlide(b_.SchaltStart, s_.geometry(button).left, phase);
        b_.SchaltPos = slide.slidePosEnd;
        s_.setLeft(kShpSchalten, slide.frameLeft);
    }

    void showStepCount(const StepCounter& counter) override {
        s_.setText(kTxtSchritte, counter.text());
    }

    void appendProtocol(std::vector<std::string>& lines) override {
        for (const std::string& line : lines) {
            s_.appendLine(kText1, line);
        }
    }

    void redrawDigitStrip() override { b_.printRandomDigits(); }

    void highlightRow(int r) override {
        // The table in its normal colours, then the rule row in use highlighted (the same
        // compare-first setters, so the table's colours stay what the controls show).
        b_.TabelleFaerben();
        s_.setColours({Control::txtLese, r}, kHighlightReadBack, kHighlightText);
        s_.setColours({Control::txtGehe, r}, kHighlightBack, kHighlightText);
        s_.setBackColor({Control::txtWechsel, r}, kHighlightBack); // its fore colour stays
        s_.setColours({Control::txtSchreibe, r}, kHighlightBack, kHighlightText);
    }

    void showStopPicture() override {
        const TwipsRect marker = s_.geometry(kShpKopf);
        const double top = marker.top + kStopBelowMarker * s_.geometry(kPicStop).height;
        s_.move(kPicStop, marker.left, top);
        s_.setShown(kPicStop, true);
    }

    void offerPhase(Phase phase) override {
        const bool lesen = phase == Phase::Lesen;
        s_.setEnabled(kCommand3, lesen);
        s_.setEnabled(kCommand4, !lesen);
    }

    void printIntoHeadCell(const std::string& text) override {
        s_.setText(tapeCell(b_.Kopf), text);
    }

    // vscStartZu_Change updates Zustand, txtStartZu and the panels.
    void setState(int state) override { s_.setValue({Control::vscStartZu}, state); }

    void moveHead(Move move) override {
        b_.moveDepth_ = b_.driver_.depth();
        if (move == Move::L) {
            b_.cmdLinks_Click();
        } else if (move == Move::R) {
            b_.cmdRechts_Click();
        }
    }

    template <typename Rest> void afterHeadMove(Rest&& rest) {
        WindowBehaviour& b = b_;
        b_.driver_.afterFramesAbove(b_.moveDepth_, [&b, rest = std::forward<Rest>(rest)] {
            BehaviourStepSurface surface(b);
            rest(surface);
        });
    }

    bool closing() const override { return s_.closing(); }

private:
    WindowBehaviour& b_;
    ControlSurface& s_;
};

// ---- Tape and head ---------------------------------------------------------------------------

void WindowBehaviour::cmdLinks_Click() {
    paintTapeCellNormal(Kopf);
    moveHead(headMoveLeft(Kopf));
}

void WindowBehaviour::cmdRechts_Click() {
    paintTapeCellNormal(Kopf);
    moveHead(headMoveRight(Kopf));
}

void WindowBehaviour::moveHead(const HeadMove& move) {
    if (move.tapeEnd) {
        s_.message(
            {MessageBox::Icon::None, std::string(kTapeEndText), std::string(kTapeEndTitle), {}});
        return;
    }
    Kopf = move.head;
    KopfZeigen();
}

void WindowBehaviour::showHead() {
    // The marker goes onto the head cell and the head picture follows it (the marker's Left in
    // strip units, taken as twips in Picture5); the head cell takes the head colours. The cell
    // that had them before is not repainted here: that is the caller's part.
    s_.setLeft(kShpKopf, s_.geometry(tapeCell(Kopf)).left);
    s_.setLeft({Control::picKopf}, headPictureLeft(Kopf));
    paintTapeCellHead(Kopf);

    // A head too far from the cell the view shows brings the view after it, one view unit a
    // pass; the passes are worked out from the view as it stands now.
    driver_.scroll(ViewScroll(s_.value(kHscBand), Kopf), scrollView_);
}

void WindowBehaviour::hscBand_Change() {
    s_.setLeft({Control::picBand}, -s_.value(kHscBand) * kViewUnitTwips);
}

void WindowBehaviour::hscBand_Scroll() {
    s_.setLeft({Control::picBand}, -s_.value(kHscBand) * kViewUnitTwips);
}

void WindowBehaviour::txtBand_Click(int Index) {
    s_.setText(tapeCell(Index), "", ControlSurface::TextSet::Always);
}

void WindowBehaviour::cmdStartposition_Click() {
    toStartPosition(TapeMarks::Clear);
}

// ---- The step ------------------------------------------------------------------------------

void WindowBehaviour::Command3_Click() {
    if (driver_.putOffDuringScroll([this] { Command3_Click(); })) {
        return;
    }
    BehaviourStepSurface surface(*this);
    applyReadPhase(engine, machine_, surface);
}

void WindowBehaviour::Command4_Click() {
    if (driver_.putOffDuringScroll([this] { Command4_Click(); })) {
        return;
    }
    BehaviourStepSurface surface(*this);
    applyReactPhase(engine, machine_, surface);
}

void WindowBehaviour::Ausfuehren() {
    BehaviourStepSurface surface(*this);
    applyKeptAction(engine, machine_, surface);
}

// ---- The run -------------------------------------------------------------------------------

void WindowBehaviour::Command2_Click() {
    driver_.start(runHost_); // the Qt window returns once the run has ended, or at once
}

void WindowBehaviour::Command1_Click() {
    engine.stop();
    driver_.stopPressed(); // also cancels a Start still put off until a scroll ends
}

void WindowBehaviour::Command6_Click() {
    s_.clearLines(kText1);
}

void WindowBehaviour::hscZeit_Change() {
    s_.setText({Control::txtZeit}, numberText(s_.value(kHscZeit)));
}

// ---- The run's hosts -------------------------------------------------------------------------

void BehaviourRunHost::resetForStart() {
    ControlSurface& s = b_.surface();
    s.setText(kTxtSchritte, "0");
    b_.engine.start(); // Schrittzahl 0, Abbruch and Fehler false; the kept action stays
    s.clearLines(kText1);
    s.setShown(kPicStop, false);
}

bool BehaviourRunHost::readEnabled() const {
    return b_.surface().enabled(kCommand3);
}

bool BehaviourRunHost::reactEnabled() const {
    return b_.surface().enabled(kCommand4);
}

void BehaviourRunHost::runReadPhase() {
    b_.Command3_Click();
}

void BehaviourRunHost::runReactPhase() {
    b_.Command4_Click();
}

bool BehaviourRunHost::fehler() const {
    return b_.Fehler;
}

bool BehaviourRunHost::abbruch() const {
    return b_.Abbruch;
}

int BehaviourRunHost::delayMs() const {
    return b_.surface().value(kHscZeit);
}

bool BehaviourRunHost::closing() const {
    return b_.surface().closing();
}

void BehaviourScrollView::setViewValue(int value) {
    b_.surface().setValue(kHscBand, value);
}

RunClock::time_point BehaviourClock::now() const {
    const RunWaiting* waiting = b_.runWaiting();
    return waiting != nullptr ? waiting->now() : RunClock::now();
}

bool BehaviourDriverHost::closing() const {
    return b_.surface().closing();
}

void BehaviourDriverHost::post(std::function<void()> task) {
    if (RunWaiting* waiting = b_.runWaiting()) {
        waiting->post(std::move(task));
    }
}

void BehaviourDriverHost::awaitFrames(std::size_t depth) {
    if (RunWaiting* waiting = b_.runWaiting()) {
        waiting->awaitFrames(b_.driver(), depth);
    }
}

} // namespace bandomat
