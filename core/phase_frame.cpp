// Where the phase frame's slide ends.
#include "core/phase_frame.h"

namespace bandomat {

FrameSlide frameSlide(int start, int buttonLeft, Phase towards) {
    // The number of whole steps that fit between the frame and the button, worked out at once
    // rather than step by step (a slide between the two phase boxes is 250 steps).
    const int direction = towards == Phase::Lesen ? -1 : +1;
    const int distance = (buttonLeft - start) * direction;
    if (distance < 0) {
        return {start, start};
    }
    const int frameLeft = start + direction * (distance / kFrameStepTwips) * kFrameStepTwips;
    return {frameLeft, frameLeft + direction * kFrameStepTwips};
}

} // namespace bandomat
