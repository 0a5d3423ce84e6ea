// A control's colours, bold, alignment and read-only, each set only when it changes.
#include "ui/controls/control_look.h"

#include "ui/controls/picture_box.h"
#include "ui/controls/text_box.h"

#include <QPalette>

namespace bandomat {

namespace {

// True when the control is a text box that already wears the colour in this role.
bool textBoxHas(const QWidget* control, QPalette::ColorRole role, const QColor& colour) {
    const auto* box = qobject_cast<const TextBox*>(control);
    if (box == nullptr) {
        return false;
    }
    if (role == QPalette::Base) {
        return box->hasBackColor(colour.rgba());
    }
    // Only Base and Text are looked up in the box; for another role the answer is false and
    // setRole goes on to compare the palette.
    return role == QPalette::Text && box->hasForeColor(colour.rgba());
}

// Works in three steps: leave when a text box already has the colour, else hand Base or Text to a
// uniformly coloured text box, and write the palette for whatever is left.
void setRole(QWidget* control, QPalette::ColorRole role, const QColor& colour) {
    if (textBoxHas(control, role, colour)) {
        return;
    }
    if (auto* box = qobject_cast<TextBox*>(control);
        box != nullptr && box->coloursUniform() &&
        (role == QPalette::Base || role == QPalette::Text)) {
        // setColours takes a pair, so the colour not being set is read back from the box and
        // passed on unchanged: for Base, back is the new colour and fore the present one.
        const QRgb back = role == QPalette::Base ? colour.rgba() : box->backColor().rgba();
        const QRgb fore = role == QPalette::Text ? colour.rgba() : box->foreColor().rgba();
        box->setColours(back, fore);
        return;
    }
    // Disabled is compared as well as Active, because a control whose disabled colour still
    // differs needs the write below even when its active colour matches.
    if (control->palette().color(QPalette::Active, role) == colour &&
        control->palette().color(QPalette::Disabled, role) == colour) {
        return;
    }
    QPalette palette = control->palette();
    palette.setColor(role, colour); // every colour group alike, so a disabled box keeps it too
    control->setPalette(palette);
}

} // namespace

QColor backColor(const QWidget* control) {
    if (const auto* box = qobject_cast<const PictureBox*>(control)) {
        return box->backColor();
    }
    // The box answers for itself only while its background role is Base; under another role
    // setRole writes to the palette, so the colour is read from there.
    if (const auto* box = qobject_cast<const TextBox*>(control);
        box != nullptr && control->backgroundRole() == QPalette::Base) {
        return box->backColor();
    }
    return control->palette().color(QPalette::Active, control->backgroundRole());
}

// setRole handles text boxes and plain palettes but not picture boxes, so those go to their own
// setter first.
void setBackColor(QWidget* control, const QColor& colour) {
    if (auto* box = qobject_cast<PictureBox*>(control)) {
        box->setBackColor(colour);
        return;
    }
    setRole(control, control->backgroundRole(), colour);
}

QColor foreColor(const QWidget* control) {
    if (const auto* box = qobject_cast<const PictureBox*>(control)) {
        return box->foreColor();
    }
    if (const auto* box = qobject_cast<const TextBox*>(control);
        box != nullptr && control->foregroundRole() == QPalette::Text) {
        return box->foreColor();
    }
    return control->palette().color(QPalette::Active, control->foregroundRole());
}

void setForeColor(QWidget* control, const QColor& colour) {
    if (auto* box = qobject_cast<PictureBox*>(control)) {
        box->setForeColor(colour);
        return;
    }
    setRole(control, control->foregroundRole(), colour);
}

void setColours(QWidget* control, const QColor& back, const QColor& fore) {
    if (auto* box = qobject_cast<TextBox*>(control)) {
        box->setColours(back.rgba(), fore.rgba());
        return;
    }
    if (qobject_cast<PictureBox*>(control) != nullptr) {
        setBackColor(control, back);
        setForeColor(control, fore);
        return;
    }
    const QPalette::ColorRole backRole = control->backgroundRole();
    const QPalette::ColorRole foreRole = control->foregroundRole();
    const QPalette& now = control->palette();
    const bool backSame = now.color(QPalette::Active, backRole) == back &&
                          now.color(QPalette::Disabled, backRole) == back;
    const bool foreSame = now.color(QPalette::Active, foreRole) == fore &&
                          now.color(QPalette::Disabled, foreRole) == fore;
    if (backSame && foreSame) {
        return;
    }
    // Both roles go into one copy of the palette, so the control sees a single palette change
    // where two setRole calls could cause two.
    QPalette palette = now;
    palette.setColor(backRole, back);
    palette.setColor(foreRole, fore);
    control->setPalette(palette);
}

bool isBold(const QWidget* control) {
    return control->font().bold();
}

void setBold(QWidget* control, bool bold) {
    if (control->font().bold() == bold) {
        return;
    }
    // Changing a copy of the present font keeps its family and size.
    QFont font = control->font();
    font.setBold(bold);
    control->setFont(font);
}

void setAlignment(QLineEdit* box, Qt::Alignment alignment) {
    if (box->alignment() != alignment) {
        box->setAlignment(alignment);
    }
}

void setReadOnly(QLineEdit* box, bool readOnly) {
    if (box->isReadOnly() != readOnly) {
        box->setReadOnly(readOnly);
    }
}

void setShown(QWidget* control, bool shown) {
    // isHidden() is the opposite of shown, so equal values mean a change is due. Unlike
    // isVisible(), it does not turn on just because a parent window is hidden, so a control
    // already set to show is left alone there.
    if (control->isHidden() == shown) {
        control->setVisible(shown);
    }
}

void setText(QLineEdit* box, const QString& text) {
    // Writing an equal text again would also move the cursor to the end and drop the selection and
    // undo history.
    if (box->text() != text) {
        box->setText(text);
    }
}

} // namespace bandomat
