// The configuration controls: the alphabet count, the state count and the current state, and
// the edits of the alphabet cells.
#include "behaviour/window_behaviour.h"

#include "core/numbers.h"

#include <string>

namespace bandomat {

namespace {

constexpr Colour kCurrentPanel = rgb(255, 255, 0); // console colour 14
constexpr Colour kOtherPanel = rgb(200, 200, 200);
constexpr int kPanels = 10; // the design's state panels; the last two are never used

} // namespace

void WindowBehaviour::vscAlphaAnz_Change() {
    using TextSet = ControlSurface::TextSet;
    const int N = s_.value({Control::vscAlphaAnz});
    s_.setText({Control::txtAlphaAnz}, numberText(N), TextSet::Always);
    // Hiding everything and then showing what is in use, within one handler, leaves each
    // control as the second pass says; so each is set once.
    for (int p = 0; p < kAlphabetPositions; ++p) {
        s_.setShown({Control::txtAlphabet, p}, p < N);
        s_.setShown({Control::lblWasDuSchreibe, p}, p < N);
    }
    for (int p = 0; p < kAlphabetPositions; ++p) {
        const std::string symbol = s_.text({Control::txtAlphabet, p});
        s_.setText({Control::lblWasDuSchreibe, p}, symbol, TextSet::Always);
        for (int k = 0; k < kMaxStates; ++k) {
            const int n = kRowsPerState * k + p;
            s_.setText({Control::txtLese, n}, symbol);
            s_.setShown({Control::txtLese, n}, p < N);
            s_.setShown({Control::txtSchreibe, n}, p < N);
            s_.setShown({Control::txtGehe, n}, p < N);
            s_.setShown({Control::txtWechsel, n}, p < N);
        }
    }
}

void WindowBehaviour::vscAnzZu_Change() {
    const int M = s_.value({Control::vscAnzZu});
    for (int k = 0; k < kPanels; ++k) {
        s_.setShown({Control::picZustand, k}, k < M);
    }
    for (int k = 0; k < kMaxStates; ++k) {
        s_.setShown({Control::lblZustand, k}, k < M);
    }
    s_.setText({Control::txtAnzZu}, numberText(M), ControlSurface::TextSet::Always);
    // A current state above M comes down to M, and vscStartZu_Change runs.
    const ControlId current{Control::vscStartZu};
    s_.setRange(current, s_.minimum(current), M);
}

void WindowBehaviour::vscStartZu_Change() {
    const int s = s_.value({Control::vscStartZu});
    for (int k = 0; k < kPanels; ++k) {
        s_.setBackColor({Control::picZustand, k}, kOtherPanel);
    }
    s_.setText({Control::txtStartZu}, std::to_string(s), ControlSurface::TextSet::Always);
    Zustand = s;
    s_.setBackColor({Control::picZustand, s - 1}, kCurrentPanel);
}

void WindowBehaviour::txtAlphabet_Change(int Index) {
    if (!s_.text({Control::txtAlphabet, Index}).empty()) {
        vscAlphaAnz_Change();
    }
}

} // namespace bandomat
