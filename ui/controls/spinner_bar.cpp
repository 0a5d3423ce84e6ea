// A vertical spinner that counts upward, its larger end at the top.
#include "ui/controls/spinner_bar.h"

SpinnerBar::SpinnerBar(QWidget* parent) : QScrollBar(Qt::Vertical, parent) {
    // The maximum is drawn at the top. Qt still maps the top arrow to "subtract", so the
    // arrow and track actions are turned round before the slider takes the new position.
    setInvertedAppearance(true);
    connect(this, &QAbstractSlider::actionTriggered, this, [this](int action) {
        switch (action) {
        case SliderSingleStepAdd:
            setSliderPosition(value() - singleStep());
            break;
        case SliderSingleStepSub:
            setSliderPosition(value() + singleStep());
            break;
        case SliderPageStepAdd:
            setSliderPosition(value() - pageStep());
            break;
        case SliderPageStepSub:
            setSliderPosition(value() + pageStep());
            break;
        default:
            break;
        }
    });
}
