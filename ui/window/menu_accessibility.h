// Accessible names of menu-bar items that differ from their visible text: a screen reader
// says "Info" for the bar's item "i". Qt names a menu item by its text alone, so such an item
// gets an accessibility interface of its own, made by a factory for QActions that carry a name.
#pragma once

#include <QString>

class QAction;

namespace bandomat {

// From now on, screen readers call the item of `action` by `name`; its text stays as it is.
void setMenuItemAccessibleName(QAction* action, const QString& name);

} // namespace bandomat
