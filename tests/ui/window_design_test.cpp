// The Qt window made from its design (behaviour/window_design.h): every control of the design is
// there as the widget of its kind, in its container, and Tab visits them in the design's order,
// which the browser page follows as well.
#include "window_test_support.h"

#include "behaviour/window_design.h"
#include "ui/controls/picture_box.h"
#include "ui/controls/shape.h"
#include "ui/controls/text_box.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTextEdit>

#include <string>
#include <vector>

namespace {

using bandomat::ControlKind;
using window_test::WindowTest;

// Holds the live window against the table that windowControls() and controlDesign() give, joined
// to the widgets only by object name. One test looks up each designed control and compares its
// class, parent and tooltip; the other compares two name lists, one in table order and one in
// focus chain order. Both leave out the window itself and the menu kinds.
class Design : public WindowTest {};

// The widget a control of this kind is.
bool isWidgetOfKind(const QWidget* w, const bandomat::ControlDesign& design) {
    switch (design.kind) {
    case ControlKind::PictureBox:
        return qobject_cast<const PictureBox*>(w) != nullptr;
    case ControlKind::Label:
        return qobject_cast<const QLabel*>(w) != nullptr;
    case ControlKind::TextBox:
        // A multi-line box is only required not to be a QLineEdit; its actual class is not checked
        // here.
        if (design.multiLine) {
            return qobject_cast<const QLineEdit*>(w) == nullptr;
        }
        return qobject_cast<const TextBox*>(w) != nullptr;
    case ControlKind::CommandButton:
        return qobject_cast<const QPushButton*>(w) != nullptr;
    case ControlKind::VScrollBar:
    case ControlKind::HScrollBar: {
        const auto* bar = qobject_cast<const QScrollBar*>(w);
        // Comparing the two truth values covers both kinds at once: a vertical bar passes only for
        // VScrollBar, a horizontal one only for HScrollBar.
        return bar != nullptr &&
               (bar->orientation() == Qt::Vertical) == (design.kind == ControlKind::VScrollBar);
    }
    case ControlKind::Shape:
    case ControlKind::Line: {
        const auto* shape = qobject_cast<const Shape*>(w);
        // Line is decided first, so the filled flag counts only for a Shape.
        const Shape::Kind kind = design.kind == ControlKind::Line ? Shape::Kind::Line
                                 : design.filled                  ? Shape::Kind::Filled
                                                                  : Shape::Kind::Outline;
        return shape != nullptr && shape->kind() == kind;
    }
    default:
        return false;
    }
}

TEST_F(Design, EveryControlIsTheWidgetOfItsKindInItsContainer) {
    for (const bandomat::ControlId id : bandomat::windowControls()) {
        const bandomat::ControlDesign design = bandomat::controlDesign(id);
        if (design.kind == ControlKind::Window || design.kind == ControlKind::Menu ||
            design.kind == ControlKind::MenuItem) {
            continue;
        }
        const std::string name = bandomat::objectName(id);
        const QWidget* w = control(QString::fromStdString(name));
        // A fatal check, because the lines below dereference w; the first missing control ends the
        // test.
        ASSERT_NE(w, nullptr) << name;
        EXPECT_TRUE(isWidgetOfKind(w, design)) << name << " is a " << w->metaObject()->className();
        const QWidget* parent = w->parentWidget();
        if (design.container.control == bandomat::Control::frmTuring) {
            EXPECT_EQ(parent, window->centralWidget()) << name;
        } else {
            const auto* box =
                control<PictureBox>(QString::fromStdString(bandomat::objectName(design.container)));
            ASSERT_NE(box, nullptr) << name;
            // Children of a picture box hang on its surface() widget, not on the box itself.
            EXPECT_EQ(parent, box->surface()) << name;
        }
        EXPECT_EQ(w->toolTip().toStdString(), design.toolTip) << name;
    }
}

TEST_F(Design, TabFollowsTheDesignsOrder) {
    std::vector<std::string> designed;
    for (const bandomat::ControlId id : bandomat::windowControls()) {
        const ControlKind kind = bandomat::controlDesign(id).kind;
        if (kind != ControlKind::Window && kind != ControlKind::Menu &&
            kind != ControlKind::MenuItem) {
            designed.push_back(bandomat::objectName(id));
        }
    }
    std::vector<std::string> chain;
    // The chain is a ring that also holds widgets Tab would not stop at, so labels and shapes are
    // compared too. The walk ends on coming round to the window.
    for (QWidget* w = window->nextInFocusChain(); w != window.get(); w = w->nextInFocusChain()) {
        const std::string name = w->objectName().toStdString();
        // Widgets whose names are not in the design, such as helpers inside a control, are passed
        // over.
        if (bandomat::controlFromObjectName(name)) {
            chain.push_back(name);
        }
    }
    // Whole-list equality also catches a control that is missing or appears twice, not just a
    // swapped pair.
    EXPECT_EQ(chain, designed);
}

} // namespace
