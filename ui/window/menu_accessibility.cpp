// Accessible names of menu-bar items that differ from their visible text.
#include "ui/window/menu_accessibility.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QVariant>
#include <QWidget>

namespace bandomat {

namespace {

// Gives chosen menu items a spoken name that is stored as a dynamic property on the QAction
// itself. The property is both store and marker: setMenuItemAccessibleName writes it, the factory
// declines an action without it, and NamedMenuItem reads it back when asked for its name.
// Everything else NamedMenuItem reports is taken from the action and from the menu bar or menu
// that shows it.
const char* const kNameProperty = "bandomatAccessibleName";

// The widget that shows the action: its menu bar or its menu.
QWidget* shownIn(const QAction* action) {
    // An action can be attached to several objects; the first menu bar or menu in the list wins,
    // and other kinds of widget are passed over.
    for (QObject* object : action->associatedObjects()) {
        if (auto* widget = qobject_cast<QWidget*>(object);
            widget != nullptr &&
            (qobject_cast<QMenuBar*>(widget) || qobject_cast<QMenu*>(widget))) {
            return widget;
        }
    }
    return nullptr;
}

// A menu item as Qt's own describes it, with the accessible name kept on the action.
class NamedMenuItem final : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    explicit NamedMenuItem(QAction* action) : action_(action) {}

    // An action that has been destroyed, or taken out of its bar or menu, makes the item invalid.
    bool isValid() const override { return action_ != nullptr && shownIn(action_) != nullptr; }
    QObject* object() const override { return action_; }
    QWindow* window() const override {
        QWidget* owner = action_ ? shownIn(action_) : nullptr;
        return owner ? owner->window()->windowHandle() : nullptr;
    }
    QAccessibleInterface* parent() const override {
        QWidget* owner = action_ ? shownIn(action_) : nullptr;
        return owner ? QAccessible::queryAccessibleInterface(owner) : nullptr;
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* focusChild() const override { return nullptr; }

    QString text(QAccessible::Text t) const override {
        if (!action_) {
            return QString();
        }
        switch (t) {
        case QAccessible::Name:
            // Read at each query, so a name set again later needs no new interface.
            return action_->property(kNameProperty).toString();
        case QAccessible::Description:
            // QAction falls back to a tool tip derived from its text when none was set.
            return action_->toolTip();
        default:
            return QString();
        }
    }
    void setText(QAccessible::Text, const QString&) override {}

    QRect rect() const override {
        QWidget* owner = action_ ? shownIn(action_) : nullptr;
        QRect place;
        if (auto* bar = qobject_cast<QMenuBar*>(owner)) {
            place = bar->actionGeometry(action_);
        } else if (auto* menu = qobject_cast<QMenu*>(owner)) {
            place = menu->actionGeometry(action_);
        }
        // actionGeometry counts from the owner's corner, screen readers from the screen's. An item
        // at (40, 0) in a bar whose corner is at (100, 200) is reported at (140, 200), its size
        // unchanged.
        return owner ? QRect(owner->mapToGlobal(place.topLeft()), place.size()) : QRect();
    }
    QAccessible::Role role() const override { return QAccessible::MenuItem; }
    QAccessible::State state() const override {
        QAccessible::State s;
        if (!action_) {
            s.invalid = true;
            return s;
        }
        s.disabled = !action_->isEnabled();
        s.invisible = !action_->isVisible();
        s.focusable = true;
        if (auto* bar = qobject_cast<QMenuBar*>(action_ ? shownIn(action_) : nullptr)) {
            s.focused = bar->activeAction() == action_;
        }
        return s;
    }
    void* interface_cast(QAccessible::InterfaceType type) override {
        // The cast must come before the conversion to void*: the action interface is the second
        // base class, so its address can differ from `this`.
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this)
                                                    : nullptr;
    }

    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString& name) override {
        if (action_ && name == pressAction()) {
            action_->trigger();
        }
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    // Becomes null when the action is destroyed, which the checks in the methods above rely on.
    QPointer<QAction> action_;
};

QAccessibleInterface* namedMenuItemFactory(const QString& className, QObject* object) {
    // Qt offers the class names from the most derived upwards, so subclasses of QAction arrive
    // here too. Null passes the object on to other factories.
    if (className != QLatin1String("QAction") || object == nullptr ||
        !object->property(kNameProperty).isValid()) {
        return nullptr;
    }
    return new NamedMenuItem(static_cast<QAction*>(object));
}

} // namespace

void setMenuItemAccessibleName(QAction* action, const QString& name) {
    // The static's initializer runs at the first call only, so the factory is installed once
    // however many items are named.
    static const bool installed = [] {
        QAccessible::installFactory(namedMenuItemFactory);
        return true;
    }();
    (void)installed;
    action->setProperty(kNameProperty, name);
}

} // namespace bandomat
