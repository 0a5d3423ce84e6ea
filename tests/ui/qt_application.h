// What every window test program shares: one QApplication from before the first test to after
// the last (it ends before the program's static objects do), with the font stand-ins the
// program registers at start-up, and Qt values printed readably in failure messages. Linking
// qt_application.cpp into a test program is all it takes.
#pragma once

#include <QColor>
#include <QPoint>
#include <QString>

#include <ostream>

void PrintTo(const QString& text, std::ostream* os);
void PrintTo(const QColor& colour, std::ostream* os);
void PrintTo(const QPoint& point, std::ostream* os);
