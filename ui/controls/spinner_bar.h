// The window's vertical spinners: scroll bars that count upward, with the larger end of the
// range at the top, so the up arrow (and a click into the track above the thumb) raises the
// value and the down arrow lowers it. value(), minimum() and maximum() are the numbers the
// user sees; nothing is stored inverted.
#pragma once

#include <QScrollBar>

class SpinnerBar : public QScrollBar {
    Q_OBJECT

public:
    explicit SpinnerBar(QWidget* parent);
};
