// A text box of the window: a single-line QLineEdit with the border of the design, either the
// sunken three-dimensional edge or a flat single line, inside which the text stays. It keeps
// its back and text colours at hand (refreshed whenever its palette changes, however that
// happens), so asking whether it already wears given colours costs two comparisons; the table
// repaint of every step asks that of 384 cells.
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

    // Both colours in every colour group, in one palette change; nothing when they are there.
    void setColours(QRgb back, QRgb fore);

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void noteColours();

    Look look_;
    QRgb back_ = 0;
    QRgb fore_ = 0;
    bool coloursUniform_ = false;
};
