// The window's controls as the behaviour sees them.
#include "ui/window/qt_control_surface.h"

#include "ui/common/local_path.h"
#include "ui/controls/control_look.h"
#include "ui/controls/picture_box.h"
#include "ui/controls/shape.h"
#include "ui/controls/text_box.h"
#include "ui/controls/twips.h"
#include "ui/views/protocol_pane.h"
#include "ui/window/frm_turing.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTextEdit>

#include <stdexcept>

using bandomat::Colour;
using bandomat::Control;
using bandomat::ControlId;
using bandomat::px;

namespace {

// What a control's widget is, so a call can go to it without asking Qt.
enum class Kind { Window, Menu, LineEdit, Label, Button, TextEdit, Bar, Picture, Shape, Protocol };

// The static_casts in the methods below rest on this table alone: a control listed under the wrong
// kind would be cast to a class its widget does not have, with no check at run time. A new control
// therefore needs its case here and in widget(), and the two must agree. An element of a control
// array has the kind of its whole array, so the index plays no part.
constexpr Kind kindOf(Control control) {
    switch (control) {
    case Control::frmTuring:
        return Kind::Window;
    case Control::cmdDatei:
    case Control::cmdladen:
    case Control::cmdspeichern:
    case Control::cmdEnde:
    case Control::cmdPrgloesch:
    case Control::cmdBlank:
    case Control::cmdStartposition:
    case Control::cmdInfo:
        return Kind::Menu;
    case Control::txtAlphaAnz:
    case Control::txtAlphabet:
    case Control::txtAnzZu:
    case Control::txtStartZu:
    case Control::txtSchritte:
    case Control::Text3:
    case Control::txtZeit:
    case Control::txtZNr:
    case Control::txtLese:
    case Control::txtSchreibe:
    case Control::txtGehe:
    case Control::txtWechsel:
    case Control::txtBand:
    case Control::txtHilfe:
        return Kind::LineEdit;
    case Control::Label3:
    case Control::Label7:
    case Control::Label4:
    case Control::Label5:
    case Control::Label6:
    case Control::Label2:
    case Control::lblWasDuSchreibe:
    case Control::lblWoduWolle:
    case Control::lblZustand:
    case Control::Label1:
        return Kind::Label;
    case Control::Command2:
    case Control::Command1:
    case Control::Command3:
    case Control::Command4:
    case Control::Command6:
    case Control::cmdHoch:
    case Control::cmdRunter:
    case Control::Command5:
    case Control::cmdLinks:
    case Control::cmdRechts:
        return Kind::Button;
    case Control::Text5:
        return Kind::TextEdit;
    case Control::vscAlphaAnz:
    case Control::vscAnzZu:
    case Control::vscStartZu:
    case Control::hscZeit:
    case Control::hscBand:
        return Kind::Bar;
    case Control::Picture1:
    case Control::Picture3:
    case Control::Picture4:
    case Control::Picture5:
    case Control::picKopf:
    case Control::picZustand:
    case Control::frmWahlGehe:
    case Control::Picture2:
    case Control::picContainerBand:
    case Control::picBand:
    case Control::picStop:
        return Kind::Picture;
    case Control::Line1:
    case Control::Line3:
    case Control::Line2:
    case Control::shpSchalten:
    case Control::Line4:
    case Control::Line5:
    case Control::Line6:
    case Control::Line7:
    case Control::shpKopf:
        return Kind::Shape;
    case Control::Text1:
        return Kind::Protocol;
    }
    // A value without a case counts as Menu, the kind that no method casts or acts on, and
    // widget() answers nullptr for such a value as well.
    return Kind::Menu;
}

// The checked at() throws std::out_of_range for an index outside the array. A negative index is
// caught too: -1 turns into the largest size_t, which lies beyond any array.
template <typename Array> auto element(const Array& array, int index) {
    return array.at(static_cast<std::size_t>(index));
}

// The length goes along because a string_view need not end in a zero byte. Bytes that are not
// valid UTF-8 become replacement characters instead of failing.
QString fromUtf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QColor qColour(Colour colour) {
    return QColor::fromRgba(colour.argb);
}

// The alpha byte is forced to opaque, so two colours that differ in transparency alone read back
// as equal: 0x80102030 and 0x00102030 both give 0xff102030. The way in, qColour, keeps the alpha
// it is given.
Colour colourOf(const QColor& colour) {
    return Colour{colour.rgba() | 0xff000000U};
}

// Each result names the vertical centre as well, because setting an alignment on a Qt text box
// replaces both directions at once. Left shares the last line with any value that has no case.
Qt::Alignment alignmentOf(bandomat::Align align) {
    switch (align) {
    case bandomat::Align::Left:
        break;
    case bandomat::Align::Centre:
        return Qt::AlignHCenter | Qt::AlignVCenter;
    case bandomat::Align::Right:
        return Qt::AlignRight | Qt::AlignVCenter;
    }
    return Qt::AlignLeft | Qt::AlignVCenter;
}

Dialogs::Icon dialogIcon(bandomat::MessageBox::Icon icon) {
    switch (icon) {
    case bandomat::MessageBox::Icon::None:
        break;
    case bandomat::MessageBox::Icon::Critical:
        return Dialogs::Icon::Critical;
    case bandomat::MessageBox::Icon::Information:
        return Dialogs::Icon::Information;
    }
    return Dialogs::Icon::None;
}

// No choice stays nullopt and does not become an empty string, so a caller can tell the two apart.
std::optional<std::string> utf8(const std::optional<QString>& chosen) {
    if (!chosen) {
        return std::nullopt;
    }
    return chosen->toStdString();
}

} // namespace

// The one place where an id becomes a widget. The result is nullptr for menu items and for array
// elements the window has not made yet, such as the tape cells that wait for completeBuild(), so
// each caller tests it before use. The index counts for arrays alone; a single control ignores it,
// while an array index out of range throws in element().
QWidget* QtControlSurface::widget(ControlId id) const {
    frmTuring& w = window_;
    const int i = id.index;
    switch (id.control) {
    case Control::frmTuring:
        return &w;
    case Control::cmdDatei:
    case Control::cmdladen:
    case Control::cmdspeichern:
    case Control::cmdEnde:
    case Control::cmdPrgloesch:
    case Control::cmdBlank:
    case Control::cmdStartposition:
    case Control::cmdInfo:
        // The menu items are no widgets of their own. With nullptr here, reading from one gives an
        // empty or zero answer and writing to one does nothing.
        return nullptr;
    case Control::Picture1:
        return w.Picture1;
    case Control::Picture3:
        return w.Picture3;
    case Control::Label3:
        return w.Label3;
    case Control::vscAlphaAnz:
        return w.vscAlphaAnz;
    case Control::txtAlphaAnz:
        return w.txtAlphaAnz;
    case Control::Line1:
        return w.Line1;
    case Control::Label7:
        return w.Label7;
    case Control::txtAlphabet:
        return element(w.txtAlphabet, i);
    case Control::Line3:
        return w.Line3;
    case Control::Label4:
        return w.Label4;
    case Control::vscAnzZu:
        return w.vscAnzZu;
    case Control::txtAnzZu:
        return w.txtAnzZu;
    case Control::Line2:
        return w.Line2;
    case Control::Label5:
        return w.Label5;
    case Control::vscStartZu:
        return w.vscStartZu;
    case Control::txtStartZu:
        return w.txtStartZu;
    case Control::Command2:
        return w.Command2;
    case Control::Command1:
        return w.Command1;
    case Control::txtSchritte:
        return w.txtSchritte;
    case Control::Command3:
        return w.Command3;
    case Control::Text3:
        return element(w.Text3, i);
    case Control::Command4:
        return w.Command4;
    case Control::shpSchalten:
        return w.shpSchalten;
    case Control::Picture4:
        return w.Picture4;
    case Control::hscZeit:
        return w.hscZeit;
    case Control::txtZeit:
        return w.txtZeit;
    case Control::Label6:
        return w.Label6;
    case Control::Label2:
        return w.Label2;
    case Control::Command6:
        return w.Command6;
    case Control::Text1:
        return w.Text1;
    case Control::Picture5:
        return w.Picture5;
    case Control::picKopf:
        return w.picKopf;
    case Control::picZustand:
        return element(w.picZustand, i);
    case Control::txtZNr:
        return element(w.txtZNr, i);
    case Control::txtLese:
        return element(w.txtLese, i);
    case Control::txtSchreibe:
        return element(w.txtSchreibe, i);
    case Control::txtGehe:
        return element(w.txtGehe, i);
    case Control::txtWechsel:
        return element(w.txtWechsel, i);
    case Control::frmWahlGehe:
        return w.frmWahlGehe;
    case Control::cmdHoch:
        return w.cmdHoch;
    case Control::cmdRunter:
        return w.cmdRunter;
    case Control::Command5:
        return w.Command5;
    case Control::Text5:
        return w.Text5;
    case Control::lblWasDuSchreibe:
        return element(w.lblWasDuSchreibe, i);
    case Control::lblWoduWolle:
        return element(w.lblWoduWolle, i);
    case Control::lblZustand:
        return element(w.lblZustand, i);
    case Control::Line4:
        return w.Line4;
    case Control::Line5:
        return w.Line5;
    case Control::Line6:
        return w.Line6;
    case Control::Line7:
        return element(w.Line7, i);
    case Control::Picture2:
        return w.Picture2;
    case Control::cmdLinks:
        return w.cmdLinks;
    case Control::cmdRechts:
        return w.cmdRechts;
    case Control::picContainerBand:
        return w.picContainerBand;
    case Control::hscBand:
        return w.hscBand;
    case Control::picBand:
        return w.picBand;
    case Control::txtBand:
        return element(w.txtBand, i);
    case Control::picStop:
        return w.picStop;
    case Control::shpKopf:
        return w.shpKopf;
    case Control::Label1:
        return element(w.Label1, i);
    case Control::txtHilfe:
        return w.txtHilfe;
    }
    return nullptr;
}

// ---- Text ----

std::string QtControlSurface::text(ControlId id) const {
    // A control without a widget and a control without text both answer with an empty string, so
    // an empty answer does not prove that there is an empty box.
    QWidget* w = widget(id);
    if (w == nullptr) {
        return {};
    }
    switch (kindOf(id.control)) {
    case Kind::Window:
        return w->windowTitle().toStdString();
    case Kind::LineEdit:
        return static_cast<QLineEdit*>(w)->text().toStdString();
    case Kind::Label:
        return static_cast<QLabel*>(w)->text().toStdString();
    case Kind::Button:
        return static_cast<QPushButton*>(w)->text().toStdString();
    case Kind::TextEdit:
        return static_cast<QTextEdit*>(w)->toPlainText().toStdString();
    default:
        return {};
    }
}

// IfChanged leaves alone a control that already shows the text; any other mode writes without
// comparing. FromStart differs from a plain write for line edits only. Window titles and text
// edits ignore the mode and are written at each call, and kinds without text ignore the call.
void QtControlSurface::setText(ControlId id, std::string_view text, TextSet how) {
    QWidget* w = widget(id);
    if (w == nullptr) {
        return;
    }
    const QString q = fromUtf8(text);
    switch (kindOf(id.control)) {
    case Kind::Window:
        w->setWindowTitle(q);
        break;
    case Kind::LineEdit: {
        auto* box = static_cast<QLineEdit*>(w);
        if (how == TextSet::IfChanged) {
            bandomat::setText(box, q);
        } else {
            // QLineEdit cuts a text longer than its maxLength() without a word, so a caller that
            // must not lose characters compares the lengths first, as firstFieldTooLong does for a
            // machine file.
            box->setText(q);
            // setText leaves the cursor at the end, and a text wider than the box would then show
            // its tail. Position 0 scrolls the box back to its first character.
            if (how == TextSet::FromStart) {
                box->setCursorPosition(0);
            }
        }
        break;
    }
    case Kind::Label: {
        auto* label = static_cast<QLabel*>(w);
        if (how != TextSet::IfChanged || label->text() != q) {
            label->setText(q);
        }
        break;
    }
    case Kind::Button: {
        auto* button = static_cast<QPushButton*>(w);
        if (how != TextSet::IfChanged || button->text() != q) {
            button->setText(q);
        }
        break;
    }
    case Kind::TextEdit:
        static_cast<QTextEdit*>(w)->setPlainText(q);
        break;
    default:
        break;
    }
}

// 0 means that there is no line edit here, not that the length is unlimited.
int QtControlSurface::maxLength(ControlId id) const {
    QWidget* w = widget(id);
    if (w == nullptr || kindOf(id.control) != Kind::LineEdit) {
        return 0;
    }
    return static_cast<QLineEdit*>(w)->maxLength();
}

// ---- Scroll bars ----

namespace {

// Joins both tests, a missing widget and a control that is no scroll bar, into one null result, so
// the five methods below need a single check. The cast itself passes a null pointer through
// unchanged.
QScrollBar* bar(QWidget* w, Control control) {
    return kindOf(control) == Kind::Bar ? static_cast<QScrollBar*>(w) : nullptr;
}

} // namespace

int QtControlSurface::value(ControlId id) const {
    const QScrollBar* b = bar(widget(id), id.control);
    return b != nullptr ? b->value() : 0;
}

// The scroll bar pulls the value into its range and emits valueChanged only if its value really
// changes. The handlers connected to it, such as hscBand_Change, then run inside this call, before
// it returns, so the caller must have its own state in order beforehand.
void QtControlSurface::setValue(ControlId id, int value) {
    if (QScrollBar* b = bar(widget(id), id.control)) {
        b->setValue(value);
    }
}

int QtControlSurface::minimum(ControlId id) const {
    const QScrollBar* b = bar(widget(id), id.control);
    return b != nullptr ? b->minimum() : 0;
}

int QtControlSurface::maximum(ControlId id) const {
    const QScrollBar* b = bar(widget(id), id.control);
    return b != nullptr ? b->maximum() : 0;
}

// A value left outside the new range is moved to the nearer end, and that runs the change handler
// just as setValue does: with the value at 9, a new range of 0 to 5 makes it 5. If maximum is
// below minimum, Qt uses minimum for both.
void QtControlSurface::setRange(ControlId id, int minimum, int maximum) {
    if (QScrollBar* b = bar(widget(id), id.control)) {
        b->setRange(minimum, maximum);
    }
}

// ---- Visible and enabled ----

bool QtControlSurface::shown(ControlId id) const {
    // isHidden() tells whether the control itself is hidden. isVisible() would also be false while
    // a parent is hidden, as all controls are before the window is first shown, and the behaviour
    // would take them for switched off.
    const QWidget* w = widget(id);
    return w != nullptr && !w->isHidden();
}

void QtControlSurface::setShown(ControlId id, bool shown) {
    if (QWidget* w = widget(id)) {
        bandomat::setShown(w, shown);
    }
}

// Unlike shown(), this does depend on the parents: a control inside a disabled panel answers false
// even if it was never disabled itself.
bool QtControlSurface::enabled(ControlId id) const {
    const QWidget* w = widget(id);
    return w != nullptr && w->isEnabled();
}

void QtControlSurface::setEnabled(ControlId id, bool enabled) {
    if (QWidget* w = widget(id)) {
        w->setEnabled(enabled);
    }
}

// ---- Colours and look ----

Colour QtControlSurface::backColor(ControlId id) const {
    const QWidget* w = widget(id);
    return w != nullptr ? colourOf(bandomat::backColor(w)) : Colour{};
}

Colour QtControlSurface::foreColor(ControlId id) const {
    const QWidget* w = widget(id);
    return w != nullptr ? colourOf(bandomat::foreColor(w)) : Colour{};
}

void QtControlSurface::setBackColor(ControlId id, Colour colour) {
    if (QWidget* w = widget(id)) {
        bandomat::setBackColor(w, qColour(colour));
    }
}

void QtControlSurface::setForeColor(ControlId id, Colour colour) {
    if (QWidget* w = widget(id)) {
        bandomat::setForeColor(w, qColour(colour));
    }
}

void QtControlSurface::setColours(ControlId id, Colour back, Colour fore) {
    if (QWidget* w = widget(id)) {
        bandomat::setColours(w, qColour(back), qColour(fore));
    }
}

void QtControlSurface::setBold(ControlId id, bool bold) {
    if (QWidget* w = widget(id)) {
        bandomat::setBold(w, bold);
    }
}

// A view onto the window's own pointers, not a copy, and an element is null until its cell is
// made. Each array listed here must consist of TextBox cells, since setLooks casts the elements to
// that class. Any other control gives an empty span, which setLooks refuses for a range that holds
// any element.
std::span<QLineEdit* const> QtControlSurface::boxes(Control array) const {
    const frmTuring& w = window_;
    switch (array) {
    case Control::txtAlphabet:
        return w.txtAlphabet;
    case Control::Text3:
        return w.Text3;
    case Control::txtZNr:
        return w.txtZNr;
    case Control::txtLese:
        return w.txtLese;
    case Control::txtSchreibe:
        return w.txtSchreibe;
    case Control::txtGehe:
        return w.txtGehe;
    case Control::txtWechsel:
        return w.txtWechsel;
    case Control::txtBand:
        return w.txtBand;
    default:
        return {};
    }
}

namespace {

// Every table cell is a TextBox (frm_turing_layout.cpp makes them so).
TextBox* textBox(QLineEdit* cell) {
    // The class is checked in debug builds only; a release build drops the assertion and pays for
    // no type lookup in the loop over the cells.
    Q_ASSERT(qobject_cast<TextBox*>(cell) != nullptr);
    return static_cast<TextBox*>(cell);
}

// Bold and read-only are optional, and an absent one leaves the cell as it is; the two colours are
// always set. Kept out of line so that the rarely needed writes do not swell the unrolled loop in
// keepLook.
[[gnu::noinline]] void applyLook(TextBox* box, const bandomat::CellLook& look) {
    if (look.bold) {
        bandomat::setBold(box, *look.bold);
    }
    box->setColours(look.back.argb, look.fore.argb);
    if (look.readOnly) {
        bandomat::setReadOnly(box, *look.readOnly);
    }
    // The mark comes last, so that the writes just made belong to the marked look. Set any
    // earlier, the cell would count as changed by this very call and be written again at the next
    // repaint.
    box->markLook();
}

// The cells from `from` to `to` - 1 that have changed their look since they were last given it,
// and each cell's alignment: the loop a repaint that finds nothing to do runs through, kept
// tight (it runs at every step).
template <bool kAligned>
void keepLook(QLineEdit* const* cells, int from, int to, const bandomat::CellLook& look,
              Qt::Alignment alignment) {
#pragma GCC unroll 8
    // The pointer is indexed without a check; setLooks has compared from and to with the array's
    // size before it calls.
    for (int i = from; i < to; ++i) {
        QLineEdit* cell = cells[i];
        if (cell == nullptr) {
            continue; // not made yet
        }
        TextBox* box = textBox(cell);
        // Decided at compile time, so a look without an alignment carries no test for it in the
        // loop. The mark does not cover alignment, which is why it is compared for each cell even
        // when the rest is unchanged.
        if constexpr (kAligned) {
            if (box->alignment() != alignment) { // it has no change notice
                box->setAlignment(alignment);
            }
        }
        if (box->lookChangedSinceMark()) {
            applyLook(box, look);
        }
    }
}

} // namespace

// The range runs from `from` up to but not including `to`, and it is the same for each array in
// the list.
void QtControlSurface::setLooks(int from, int to, std::span<const bandomat::ArrayLook> arrays) {
    // A cell whose look (colours, bold, read-only) has not changed since it was last given this
    // look is skipped, so a repaint that finds nothing to do costs a few comparisons a cell. The
    // arrays are gone through one after the other: the order in which independent cells take
    // their looks shows nowhere.
    for (const bandomat::ArrayLook& array : arrays) {
        const std::span<QLineEdit* const> cells = boxes(array.array);
        // For an array of 12 cells, to = 12 passes and to = 13 throws. The check is made array by
        // array, so when a later one throws, those before it in the list already have their new
        // looks.
        if (from < 0 || to > static_cast<int>(cells.size())) {
            throw std::out_of_range("setLooks: no such elements");
        }
        const bandomat::CellLook& look = array.look;
        const Qt::Alignment alignment =
            look.alignment ? alignmentOf(*look.alignment) : Qt::Alignment();
        // One record per array: the look last given and the range it was given to. The short way
        // is open only if the look is equal and the range lies within the recorded one. After a
        // call for 0 to 40, the same look for 10 to 20 takes it, while 30 to 50 takes the long way
        // and becomes the new record.
        std::optional<MarkedLook>& marked = marked_[static_cast<std::size_t>(array.array)];
        if (marked && marked->look == look && from >= marked->from && to <= marked->to) {
            if (look.alignment) {
                keepLook<true>(cells.data(), from, to, look, alignment);
            } else {
                keepLook<false>(cells.data(), from, to, look, alignment);
            }
            continue;
        }
        // The long way writes each made cell without asking whether it changed, because its mark
        // may belong to a different look.
        for (int i = from; i < to; ++i) {
            if (QLineEdit* cell = cells[static_cast<std::size_t>(i)]) {
                TextBox* box = textBox(cell);
                if (look.alignment) {
                    bandomat::setAlignment(box, alignment);
                }
                applyLook(box, look);
            }
        }
        // The old record has to go even if the new range is smaller. Suppose look A was given to 0
        // to 40 and then look B to 10 to 20: the cells from 10 to 19 now carry marks for B, and
        // with A's record still in place a repaint with A would find them unchanged and leave them
        // in B.
        marked = MarkedLook{look, from, to};
    }
}

// ---- Places ----

bandomat::TwipsRect QtControlSurface::geometry(ControlId id) const {
    const QWidget* w = widget(id);
    if (w == nullptr) {
        return {};
    }
    // Positions are relative to the parent widget, as Qt gives them, and come out as whole
    // multiples of a pixel's twips. A fraction of a pixel handed to move() or resize() is
    // therefore not found here again.
    constexpr int k = static_cast<int>(bandomat::kTwipsPerPixel);
    return {k * w->x(), k * w->y(), k * w->width(), k * w->height()};
}

void QtControlSurface::move(ControlId id, double left, double top) {
    if (QWidget* w = widget(id)) {
        w->move(px(left), px(top));
    }
}

void QtControlSurface::setLeft(ControlId id, double left) {
    if (QWidget* w = widget(id)) {
        // The other coordinate stays in pixels and makes no trip through twips, so repeated moves
        // along one axis cannot shift the control along the other.
        w->move(px(left), w->y());
    }
}

void QtControlSurface::setTop(ControlId id, double top) {
    if (QWidget* w = widget(id)) {
        w->move(w->x(), px(top));
    }
}

void QtControlSurface::resize(ControlId id, double width, double height) {
    QWidget* w = widget(id);
    if (w == nullptr) {
        return;
    }
    w->resize(px(width), px(height));
    // A picture holds an inner surface, on which its controls stand. It is laid out after the
    // resize, so that it goes by the new size.
    if (kindOf(id.control) == Kind::Picture) {
        static_cast<PictureBox*>(w)->layoutSurface();
    }
}

// ---- Printing and the protocol ----

void QtControlSurface::cls(ControlId id) {
    // The kind is tested before the cast, because only a Picture has a PictureBox behind it.
    // Called for any other control, cls() and print() do nothing.
    if (QWidget* w = widget(id); w != nullptr && kindOf(id.control) == Kind::Picture) {
        static_cast<PictureBox*>(w)->cls();
    }
}

void QtControlSurface::print(ControlId id, std::string_view text, bool keepLineOpen) {
    if (QWidget* w = widget(id); w != nullptr && kindOf(id.control) == Kind::Picture) {
        static_cast<PictureBox*>(w)->print(fromUtf8(text), keepLineOpen);
    }
}

void QtControlSurface::appendLine(ControlId id, std::string_view line) {
    if (QWidget* w = widget(id); w != nullptr && kindOf(id.control) == Kind::Protocol) {
        static_cast<ProtocolPane*>(w)->appendLine(fromUtf8(line));
    }
}

void QtControlSurface::clearLines(ControlId id) {
    if (QWidget* w = widget(id); w != nullptr && kindOf(id.control) == Kind::Protocol) {
        static_cast<ProtocolPane*>(w)->clear();
    }
}

// 0 stands for an empty protocol as well as for a control that is none.
std::size_t QtControlSurface::lineCount(ControlId id) const {
    if (QWidget* w = widget(id); w != nullptr && kindOf(id.control) == Kind::Protocol) {
        return static_cast<const ProtocolPane*>(w)->lineCount();
    }
    return 0;
}

// ---- The window, its dialogs and its files ----

void QtControlSurface::setCaption(std::string_view caption) {
    // Sets the same title as setText() on frmTuring.
    window_.setWindowTitle(fromUtf8(caption));
}

void QtControlSurface::message(const bandomat::MessageBox& box) {
    // A count and not a flag: an open dialog runs an event loop of its own, in which a handler may
    // open a second one. The count then goes 1, 2, 1, and the first dialog still counts as open
    // when the second has closed. The program can also end in that loop, so closing() may have
    // turned true by the time this returns.
    ++modal_;
    window_.dialogs().message(&window_, fromUtf8(box.text), fromUtf8(box.title),
                              dialogIcon(box.icon), fromUtf8(box.informative));
    --modal_;
}

std::optional<std::string> QtControlSurface::chooseFileToOpen(const std::string& fileName) {
    ++modal_;
    // The dialog starts in the directory that is current at the moment of the call. The answer is
    // held in a variable so that the count drops before it is converted and returned.
    const std::optional<QString> chosen =
        window_.dialogs().openFileName(&window_, QDir::currentPath(), fromUtf8(fileName));
    --modal_;
    return utf8(chosen);
}

std::optional<std::string> QtControlSurface::chooseFileToSave(const std::string& fileName) {
    ++modal_;
    const std::optional<QString> chosen =
        window_.dialogs().saveFileName(&window_, QDir::currentPath(), fromUtf8(fileName));
    --modal_;
    return utf8(chosen);
}

bandomat::FileBytes QtControlSurface::readFile(const std::string& name, std::size_t maxBytes) {
    // Reading and writing both send the name through localPath, so the same name leads to the same
    // file either way. The size limit is the caller's to choose.
    return bandomat::readRegularFile(bandomat::localPath(fromUtf8(name)), maxBytes);
}

bool QtControlSurface::writeFile(const std::string& name, std::string_view bytes,
                                 bandomat::FileFault* fault) {
    return bandomat::writeFileAtomically(bandomat::localPath(fromUtf8(name)), bytes, fault);
}

void QtControlSurface::endProgram() {
    // Returns to its caller: the window is hidden and the event loops are asked to leave, but the
    // handler that called runs on. It has to look at closing() and return by itself before the
    // program can end. A second call does nothing.
    window_.endProgram();
}

bool QtControlSurface::closing() const {
    return window_.closing();
}
