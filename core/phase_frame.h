// The phase frame shpSchalten and its slide: the frame stands over the button of the phase
// that runs, and each phase slides it there in steps of 12 twips from where it stands, left to
// "Lesen" or right to "Reagieren". The slide yields nothing, so only where it ends matters.
#pragma once

namespace bandomat {

// The phase button the phase frame slides to and the run offers next.
enum class Phase {
    Lesen,     // Command3, the read phase, left of "Reagieren"
    Reagieren, // Command4, the react phase
};

constexpr int kFrameStepTwips = 12;

struct FrameSlide {
    int frameLeft;   // the frame's last Left: the last step that did not pass the button's Left
    int slidePosEnd; // SchaltPos after the slide: one step beyond frameLeft
};

// The slide from the frame's Left `start` (SchaltStart, twips) towards the Left `buttonLeft` of
// the phase's button: start, start -/+ 12, ... as long as it does not pass the button's Left.
// A frame already beyond the button (to its left for "Lesen", to its right for "Reagieren")
// stays where it is, and SchaltPos stays at `start`.
FrameSlide frameSlide(int start, int buttonLeft, Phase towards);

} // namespace bandomat
