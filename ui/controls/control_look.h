// The properties the window's code sets on its controls, in the terms of the window's design:
// back colour, fore colour, bold, alignment, read-only. Every setter first compares with what
// the control has and changes nothing when they agree, so code that repaints the table at every
// step costs only the properties that really change, and it never keeps a second copy of the
// colours that could drift from what the controls show.
#pragma once

#include <QColor>
#include <QLineEdit>
#include <QWidget>

namespace bandomat {

// The colour a control fills its background with: a text box's base, a label's window colour,
// a picture box's own back colour, a button's face.
QColor backColor(const QWidget* control);
void setBackColor(QWidget* control, const QColor& colour);

// The colour of a control's text (for a picture box: what Print writes in).
QColor foreColor(const QWidget* control);
void setForeColor(QWidget* control, const QColor& colour);

// Both colours in one change of the control (for repaints that set both).
void setColours(QWidget* control, const QColor& back, const QColor& fore);

bool isBold(const QWidget* control);
void setBold(QWidget* control, bool bold);

void setAlignment(QLineEdit* box, Qt::Alignment alignment);
void setReadOnly(QLineEdit* box, bool readOnly);

// Shows or hides a control; nothing happens when it already is as asked.
void setShown(QWidget* control, bool shown);

// Sets the text of a text box; nothing happens (and no change signal) when it already holds it.
void setText(QLineEdit* box, const QString& text);

} // namespace bandomat
