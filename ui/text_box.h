// A text box of the window: a single-line QLineEdit with the border of the design, either the
// sunken three-dimensional edge or a flat single line, inside which the text stays.
#pragma once

#include <QLineEdit>

class TextBox : public QLineEdit {
    Q_OBJECT

public:
    enum class Look { ThreeD, Flat };

    explicit TextBox(QWidget* parent, Look look = Look::ThreeD);

    Look look() const { return look_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Look look_;
};
