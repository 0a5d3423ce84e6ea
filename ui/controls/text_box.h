// A text box of the window: a single-line QLineEdit with one of two borders, either the
// sunken three-dimensional edge or a flat single line, inside which the text stays.
//
// It keeps its back and text colours at hand, so asking whether it already wears given colours
// costs two comparisons (the table repaint of every step asks that of 384 cells). Colours set
// with setColours are what backColor() and foreColor() report at once; the box's palette takes
// them just before the window is next painted (applyPendingColours) or else when the box is
// painted, so a run that colours a cell and back a hundred times between two frames changes
// its palette at most once a frame. A palette set in any other way (QWidget::setPalette, the
// application's palette) is taken over as the box's colours.
//
// It also notes whether its look (colours, bold, read-only) may have changed since markLook(),
// by whatever path the change came, so a repaint of many boxes can skip the untouched ones.
#pragma once

#include <QColor>
#include <QLineEdit>

class TextBox : public QLineEdit {
    Q_OBJECT

public:
    enum class Look { ThreeD, Flat };

    explicit TextBox(QWidget* parent, Look look = Look::ThreeD);

    Look look() const { return look_; }

    // True when the box's back (base) colour is `back` in every colour group; likewise for
    // the text colour.
    bool hasBackColor(QRgb back) const { return coloursUniform_ && back_ == back; }
    bool hasForeColor(QRgb fore) const { return coloursUniform_ && fore_ == fore; }
    // True when both colours are the same in every colour group (always so after setColours).
    bool coloursUniform() const { return coloursUniform_; }
    // The colours as the box shows them (the active colour group's).
    QColor backColor() const { return QColor::fromRgba(back_); }
    QColor foreColor() const { return QColor::fromRgba(fore_); }

    // Both colours in every colour group; nothing when they are there.
    void setColours(QRgb back, QRgb fore);

    // Gives every box whose colours changed since its last paint the palette of them. Called
    // before a paint of the window: a new palette makes Qt work out again which part of the
    // box's containers their opaque controls cover, and done in the middle of a paint that
    // work is repeated for every box that follows.
    static void applyPendingColours();

    // False once markLook() was called and since then neither colour, the font nor read-only
    // has been changed on the box.
    bool lookChangedSinceMark() const { return lookChanged_; }
    void markLook() { lookChanged_ = false; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void takePaletteColours();
    void applyColoursToPalette();
    void applyColoursWithoutRepaint();

    Look look_;
    QRgb back_ = 0; // the colours the box shows
    QRgb fore_ = 0;
    bool coloursUniform_ = false;
    // The colours of the palette as it stands; they differ from back_ and fore_ while a
    // change made with setColours waits for the next paint.
    QRgb paletteBack_ = 0;
    QRgb paletteFore_ = 0;
    bool paletteUniform_ = false;
    bool paletteStale_ = false;
    bool queued_ = false; // in the list of applyPendingColours()
    bool applying_ = false;
    bool lookChanged_ = true;
};
