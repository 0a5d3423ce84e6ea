// Builds the window's controls from its design (behaviour/window_design.h): each with its
// container, place, size, colours, font, initial text and state, and the front-to-back order of
// the windowed controls. The design gives places and sizes in twips; px() turns them into
// pixels. What stands here is how the Qt widgets show the design: which widget each kind of
// control is, and the few things only this toolkit needs.
#include "ui/window/frm_turing.h"

#include "behaviour/window_design.h"
#include "ui/common/app_setup.h"
#include "ui/controls/arrow_key_bar.h"
#include "ui/controls/control_look.h"
#include "ui/controls/picture_box.h"
#include "ui/controls/shape.h"
#include "ui/controls/spinner_bar.h"
#include "ui/controls/text_box.h"
#include "ui/controls/twips.h"
#include "ui/run/repainted_moves.h"
#include "ui/views/pictures.h"
#include "ui/views/protocol_pane.h"
#include "ui/window/menu_accessibility.h"
#include "ui/window/qt_control_surface.h"

#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollBar>
#include <QShortcut>
#include <QTextEdit>

#include <initializer_list>
#include <span>
#include <string>

using bandomat::Control;
using bandomat::ControlDesign;
using bandomat::ControlId;
using bandomat::px;
using bandomat::rectPx;

namespace {

QColor qColour(bandomat::Colour colour) {
    return QColor(static_cast<QRgb>(colour.argb));
}

QString qText(const std::string& text) {
    return QString::fromStdString(text);
}

QFont qFont(const bandomat::FontDesign& design) {
    QFont font(bandomat::installedFace(std::string(design.family).c_str()));
    font.setPointSizeF(design.points);
    font.setBold(design.bold);
    if (design.italic) {
        font.setItalic(true);
    }
    return font;
}

// The number displays that change at every step: their texts are digits (and a blank), which no
// font shapes or kerns, so the text layout can skip the shaping engine.
bool showsDigitsOnly(Control control) {
    return control == Control::txtStartZu || control == Control::txtSchritte ||
           control == Control::Picture5;
}

// The control's own font; one without keeps its container's.
void applyFont(QWidget* control, const ControlDesign& design) {
    if (!design.font.ownFont()) {
        return;
    }
    QFont font = qFont(design.font);
    if (showsDigitsOnly(design.id.control)) {
        font.setStyleStrategy(QFont::PreferNoShaping);
    }
    control->setFont(font);
}

Qt::Alignment horizontal(bandomat::Align alignment) {
    switch (alignment) {
    case bandomat::Align::Centre:
        return Qt::AlignHCenter;
    case bandomat::Align::Right:
        return Qt::AlignRight;
    case bandomat::Align::Left:
        break;
    }
    return Qt::AlignLeft;
}

void place(QWidget* control, const ControlDesign& design) {
    const bandomat::TwipsRect& at = design.place;
    control->setGeometry(rectPx(at.left, at.top, at.width, at.height));
    if (auto* box = qobject_cast<PictureBox*>(control)) {
        box->layoutSurface();
    }
}

// The tip, and hidden or disabled where the design says so.
void applyState(QWidget* control, const ControlDesign& design) {
    if (!design.toolTip.empty()) {
        control->setToolTip(qText(design.toolTip));
    }
    if (!design.enabled) {
        control->setEnabled(false);
    }
    if (!design.visible) {
        control->hide();
    }
}

// The parent of a control inside `container`: the window's client area, or a picture box's.
QWidget* containerWidget(const frmTuring& window, ControlId container) {
    if (container.control == Control::frmTuring) {
        return window.centralWidget();
    }
    auto* box = qobject_cast<PictureBox*>(window.surface().widget(container));
    Q_ASSERT(box != nullptr);
    return box->surface();
}

// ---- The widgets of the control kinds ----

PictureBox::Border border(const ControlDesign& design) {
    switch (design.border) {
    case bandomat::Border::Flat:
        return PictureBox::Border::Flat;
    case bandomat::Border::ThreeD:
        return PictureBox::Border::ThreeD;
    case bandomat::Border::None:
        break;
    }
    return PictureBox::Border::None;
}

PictureBox* makePictureBox(const frmTuring& window, const ControlDesign& design) {
    auto* box = new PictureBox(containerWidget(window, design.container), border(design),
                               qColour(design.back.value()));
    if (design.fore) {
        box->setForeColor(qColour(*design.fore));
    }
    applyFont(box, design);
    place(box, design);
    applyState(box, design);
    return box;
}

QLabel* makeLabel(const frmTuring& window, const ControlDesign& design) {
    auto* label = new QLabel(qText(design.text), containerWidget(window, design.container));
    label->setAutoFillBackground(true);
    label->setAlignment(horizontal(design.alignment) | Qt::AlignTop);
    label->setWordWrap(design.wordWrap);
    bandomat::setBackColor(label, qColour(design.back.value()));
    if (design.fore) {
        bandomat::setForeColor(label, qColour(*design.fore));
    }
    applyFont(label, design);
    place(label, design);
    applyState(label, design);
    return label;
}

TextBox::Look look(const ControlDesign& design) {
    return design.border == bandomat::Border::Flat ? TextBox::Look::Flat : TextBox::Look::ThreeD;
}

TextBox* makeTextBox(const frmTuring& window, const ControlDesign& design) {
    auto* box = new TextBox(containerWidget(window, design.container), look(design));
    if (!design.text.empty()) {
        box->setText(qText(design.text));
    }
    if (design.alignment != bandomat::Align::Left) {
        box->setAlignment(horizontal(design.alignment) | Qt::AlignVCenter);
    }
    if (design.readOnly) {
        box->setReadOnly(true);
    }
    if (design.maxLength != box->maxLength()) {
        box->setMaxLength(design.maxLength);
    }
    if (design.back) {
        bandomat::setBackColor(box, qColour(*design.back));
    }
    if (design.fore) {
        bandomat::setForeColor(box, qColour(*design.fore));
    }
    applyFont(box, design);
    place(box, design);
    applyState(box, design);
    return box;
}

QPushButton* makeButton(const frmTuring& window, const ControlDesign& design) {
    auto* button = new QPushButton(qText(design.text), containerWidget(window, design.container));
    button->setFocusPolicy(design.tabStop ? Qt::TabFocus : Qt::NoFocus);
    if (design.back) {
        bandomat::setBackColor(button, qColour(*design.back));
    }
    applyFont(button, design);
    place(button, design);
    applyState(button, design);
    return button;
}

// A vertical bar is a spinner (the top end of its range is the larger number); a horizontal
// one that Tab stops at follows the arrow keys the way they point. Both are reached with Tab
// and then set with the arrow keys; a click leaves the focus where it is.
QScrollBar* makeScrollBar(const frmTuring& window, const ControlDesign& design) {
    QWidget* parent = containerWidget(window, design.container);
    QScrollBar* bar = nullptr;
    if (design.kind == bandomat::ControlKind::VScrollBar) {
        bar = new SpinnerBar(parent);
    } else if (design.tabStop) {
        bar = new ArrowKeyBar(parent);
    } else {
        bar = new QScrollBar(Qt::Horizontal, parent);
    }
    if (design.tabStop) {
        bar->setFocusPolicy(Qt::TabFocus);
    }
    bar->setRange(design.scroll.minimum, design.scroll.maximum);
    bar->setValue(design.scroll.value);
    bar->setSingleStep(design.scroll.smallChange);
    bar->setPageStep(design.scroll.largeChange);
    place(bar, design);
    applyState(bar, design);
    return bar;
}

Shape* makeShape(const frmTuring& window, const ControlDesign& design) {
    QWidget* parent = containerWidget(window, design.container);
    const QColor colour = qColour(design.fore.value());
    if (design.kind == bandomat::ControlKind::Line) {
        auto* line = new Shape(parent, Shape::Kind::Line, colour);
        const bandomat::TwipsRect& at = design.place;
        line->setLineTwips(at.left, at.top, at.left + at.width, at.top + at.height);
        return line;
    }
    auto* shape =
        new Shape(parent, design.filled ? Shape::Kind::Filled : Shape::Kind::Outline, colour);
    place(shape, design);
    return shape;
}

// The protocol pane brings the design's white, black and bold Times 9 itself.
ProtocolPane* makeProtocolPane(const frmTuring& window, const ControlDesign& design) {
    auto* pane = new ProtocolPane(containerWidget(window, design.container));
    place(pane, design);
    return pane;
}

// A multi-line box with a flat single-line border that shows its lines centred.
QTextEdit* makeMultiLineBox(const frmTuring& window, const ControlDesign& design) {
    auto* box = new QTextEdit(containerWidget(window, design.container));
    place(box, design);
    box->setFrameStyle(QFrame::Box | QFrame::Plain);
    box->setLineWidth(1);
    box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    box->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    box->document()->setDocumentMargin(0);
    box->setPlainText(qText(design.text));
    {
        QTextCursor all(box->document());
        all.select(QTextCursor::Document);
        QTextBlockFormat aligned;
        aligned.setAlignment(horizontal(design.alignment));
        all.mergeBlockFormat(aligned);
    }
    if (design.back) {
        bandomat::setBackColor(box->viewport(), qColour(*design.back));
        bandomat::setBackColor(box, qColour(*design.back));
    }
    applyState(box, design);
    return box;
}

// Windowed siblings from front to back; raise() in reverse gives that order.
// Controls a window built visible first has not made yet are skipped; completeBuild() stacks
// again once they are there.
void stackFrontToBack(const frmTuring& window, Control container) {
    const std::span<const ControlId> frontToBack = bandomat::frontToBack(container);
    for (auto at = frontToBack.rbegin(); at != frontToBack.rend(); ++at) {
        if (QWidget* control = window.surface().widget(*at)) {
            control->raise();
        }
    }
}

// Labels, lines and shapes lie on the container's surface, behind every windowed sibling.
void lowerToSurface(std::initializer_list<QWidget*> drawnOnSurface) {
    for (QWidget* control : drawnOnSurface) {
        // Each call goes beneath the one before, so the last control in the list ends furthest
        // back.
        control->lower();
    }
}

} // namespace

template <typename Factory> auto frmTuring::designed(ControlId id, Factory factory) {
    const ControlDesign design = bandomat::controlDesign(id);
    return named(factory(*this, design), qText(bandomat::objectName(id)),
                 qText(design.accessibleName));
}

// Sets the object name at once but only queues the accessible name together with the control's
// pointer. A control must therefore not be deleted while its entry is still in the list.
void frmTuring::nameControl(QWidget* control, const QString& name, const QString& accessible) {
    control->setObjectName(name);
    pendingAccessibleNames_.emplace_back(control, accessible);
}

void frmTuring::buildDesign() {
    const ControlDesign window = bandomat::controlDesign({Control::frmTuring});
    setObjectName(qText(bandomat::objectName(window.id)));
    setAccessibleName(qText(window.accessibleName));
    setWindowTitle(qText(window.text));
    setWindowIcon(bandomat::windowIcon());
    setFont(qFont(window.font)); // the window's default font

    auto* client = new QWidget(this);
    client->setObjectName(QStringLiteral("clientArea"));
    setCentralWidget(client);

    buildMenu();

    Picture1 = designed({Control::Picture1}, makePictureBox);

    buildConfigurationPanel();
    buildRunControls();
    buildProtocol();
    buildStatePanels();
    buildPicker();
    buildTape();
    buildHelpLine();
    stackControls();
    drawPictures();

    // The client area below the menu bar; the frame stays resizable.
    resize(px(window.place.width), px(window.place.height) + menuBar()->sizeHint().height());
}

// The STOP sign (Command1's icon and picStop's picture) and the head figure, drawn at the
// window's device pixel ratio; again whenever the window reaches a screen of another ratio.
void frmTuring::drawPictures() {
    const qreal ratio = devicePixelRatioF();
    // The stored ratio is the unchanged value of an earlier call, so an exact comparison is
    // enough. Moving from a screen with ratio 1 to one with 1.5 redraws once, and further calls at
    // 1.5 return here.
    if (ratio == picturesRatio_) {
        return;
    }
    picturesRatio_ = ratio;
    // Drawn once and shared by the button icon and picStop. The size of 32 by 32 matches the icon
    // size set for Command1 in buildRunControls; change both together.
    stopPicture_ = bandomat::stopSign(32, 32, ratio);
    Command1->setIcon(QIcon(stopPicture_));
    picStop->setPicture(stopPicture_);
    picKopf->setPicture(bandomat::headFigure(ratio));
}

void frmTuring::buildMenu() {
    const auto caption = [](Control item) { return qText(bandomat::controlDesign({item}).text); };
    const auto name = [](Control item) { return qText(bandomat::objectName({item})); };
    QMenuBar* bar = menuBar();
    bar->setObjectName(QStringLiteral("menuBar"));
    cmdDatei = bar->addMenu(caption(Control::cmdDatei));
    cmdDatei->setObjectName(name(Control::cmdDatei));
    cmdDatei->menuAction()->setObjectName(name(Control::cmdDatei));
    // The items of "Datei", then those that act directly on the bar.
    const auto item = [&](QMenu* menu, Control control) {
        QAction* action =
            menu != nullptr ? menu->addAction(caption(control)) : bar->addAction(caption(control));
        action->setObjectName(name(control));
        const ControlDesign design = bandomat::controlDesign({control});
        if (!design.accessibleName.empty()) {
            bandomat::setMenuItemAccessibleName(action, qText(design.accessibleName));
        }
        return action;
    };
    cmdladen = item(cmdDatei, Control::cmdladen);
    cmdspeichern = item(cmdDatei, Control::cmdspeichern);
    cmdEnde = item(cmdDatei, Control::cmdEnde);
    cmdPrgloesch = item(nullptr, Control::cmdPrgloesch);
    cmdBlank = item(nullptr, Control::cmdBlank);
    cmdStartposition = item(nullptr, Control::cmdStartposition);
    cmdInfo = item(nullptr, Control::cmdInfo);

    // F10 opens the first menu, as on the desktops; Alt alone already takes the keyboard to
    // the bar. A key of the window, so no menu item gets a shortcut.
    auto* firstMenuKey = new QShortcut(QKeySequence(Qt::Key_F10), this);
    firstMenuKey->setObjectName(QStringLiteral("firstMenuKey"));
    connect(firstMenuKey, &QShortcut::activated, bar,
            [bar, first = cmdDatei->menuAction()] { bar->setActiveAction(first); });
}

void frmTuring::buildConfigurationPanel() {
    Picture3 = designed({Control::Picture3}, makePictureBox);
    Label3 = designed({Control::Label3}, makeLabel);
    vscAlphaAnz = designed({Control::vscAlphaAnz}, makeScrollBar);
    txtAlphaAnz = designed({Control::txtAlphaAnz}, makeTextBox);
    Line1 = designed({Control::Line1}, makeShape);
    Label7 = designed({Control::Label7}, makeLabel);
    for (int i = 0; i < bandomat::kAlphabetPositions; ++i) {
        txtAlphabet[i] = designed({Control::txtAlphabet, i}, makeTextBox);
    }
    Line3 = designed({Control::Line3}, makeShape);
    Label4 = designed({Control::Label4}, makeLabel);
    vscAnzZu = designed({Control::vscAnzZu}, makeScrollBar);
    txtAnzZu = designed({Control::txtAnzZu}, makeTextBox);
    Line2 = designed({Control::Line2}, makeShape);
    Label5 = designed({Control::Label5}, makeLabel);
    vscStartZu = designed({Control::vscStartZu}, makeScrollBar); // hidden for good
    txtStartZu = designed({Control::txtStartZu}, makeTextBox);

    lowerToSurface({Label3, Line1, Label7, Line3, Label4, Line2, Label5});
}

void frmTuring::buildRunControls() {
    Command2 = designed({Control::Command2}, makeButton);
    Command1 = designed({Control::Command1}, makeButton);
    Command1->setIconSize(QSize(32, 32)); // the STOP sign of drawPictures()
    txtSchritte = designed({Control::txtSchritte}, makeTextBox);
    Command3 = designed({Control::Command3}, makeButton);
    for (int i = 0; i < 2; ++i) {
        Text3[i] = designed({Control::Text3, i}, makeTextBox);
    }
    Command4 = designed({Control::Command4}, makeButton);
    shpSchalten = designed({Control::shpSchalten}, makeShape);
    bandomat::repaintMoves(shpSchalten); // it moves twice a step
    Picture4 = designed({Control::Picture4}, makePictureBox);
    hscZeit = designed({Control::hscZeit}, makeScrollBar);
    txtZeit = designed({Control::txtZeit}, makeTextBox);
    Label6 = designed({Control::Label6}, makeLabel);
}

void frmTuring::buildProtocol() {
    Label2 = designed({Control::Label2}, makeLabel);
    Command6 = designed({Control::Command6}, makeButton);
    Text1 = designed({Control::Text1}, makeProtocolPane);
    Picture5 = designed({Control::Picture5}, makePictureBox);
    picKopf = designed({Control::picKopf}, makePictureBox); // the head figure of drawPictures()
    bandomat::repaintMoves(picKopf);                        // it moves with the head

    lowerToSurface({Label2, Label6, shpSchalten});
}

void frmTuring::buildStatePanels() {
    // Built visible first, only the panel of state 1, the one start-up shows.
    const int panels = buildLater_ ? 1 : kStatePanels;
    for (int k = 0; k < panels; ++k) {
        buildStatePanel(k);
    }
}

void frmTuring::buildStatePanel(int k) {
    picZustand[k] = designed({Control::picZustand, k}, makePictureBox);
    // Start-up makes every table cell bold (the read, print and move cells of all ten
    // panels, the next-state cells through TabelleFaerben). The cells are made in that
    // face right away, which spares a font change for each of them.
    bandomat::FontDesign bold = bandomat::defaultFont();
    bold.bold = true;
    picZustand[k]->surface()->setFont(qFont(bold));

    txtZNr[k] = designed({Control::txtZNr, k}, makeTextBox);
    for (int r = 0; r < bandomat::kRowsPerState; ++r) {
        const int n = bandomat::kRowsPerState * k + r;
        txtLese[n] = designed({Control::txtLese, n}, makeTextBox);
        txtSchreibe[n] = designed({Control::txtSchreibe, n}, makeTextBox);
        txtGehe[n] = designed({Control::txtGehe, n}, makeTextBox);
        if (n < bandomat::kRuleRows) {
            txtWechsel[n] = designed({Control::txtWechsel, n}, makeTextBox);
        }
    }
    panelsBuilt_ = k + 1;
}

void frmTuring::buildPicker() {
    frmWahlGehe = designed({Control::frmWahlGehe}, makePictureBox);
    cmdHoch = designed({Control::cmdHoch}, makeButton);
    cmdRunter = designed({Control::cmdRunter}, makeButton);
    Command5 = designed({Control::Command5}, makeButton);
    Text5 = designed({Control::Text5}, makeMultiLineBox);
    for (int i = 0; i < bandomat::kAlphabetPositions; ++i) {
        // Named by the symbol it writes: its caption is a copy of the alphabet's position i.
        lblWasDuSchreibe[i] = designed({Control::lblWasDuSchreibe, i}, makeLabel);
    }
    for (int i = 0; i < 3; ++i) {
        lblWoduWolle[i] = designed({Control::lblWoduWolle, i}, makeLabel);
    }
    for (int k = 0; k < bandomat::kMaxStates; ++k) {
        lblZustand[k] = designed({Control::lblZustand, k}, makeLabel);
    }
    Line4 = designed({Control::Line4}, makeShape);
    Line5 = designed({Control::Line5}, makeShape);
    Line6 = designed({Control::Line6}, makeShape);
    for (int i = 0; i < 2; ++i) {
        Line7[i] = designed({Control::Line7, i}, makeShape);
    }

    lowerToSurface({Line4, Line5, Line6, Line7[0], Line7[1]});
    for (QLabel* choice : lblWasDuSchreibe) {
        choice->lower();
    }
    for (QLabel* choice : lblWoduWolle) {
        choice->lower();
    }
    for (QLabel* choice : lblZustand) {
        choice->lower();
    }
}

QLineEdit* frmTuring::makeTapeCell(int k) {
    // The strip's font (Times New Roman 15.6) is every cell's.
    const ControlDesign design = bandomat::controlDesign({Control::txtBand, k});
    auto* cell = new TextBox(picBand->surface(), look(design));
    named(cell, qText(bandomat::objectName(design.id)), qText(design.accessibleName));
    cell->resize(px(design.place.width), px(design.place.height));
    cell->setAlignment(horizontal(design.alignment) | Qt::AlignVCenter);
    txtBand.at(k) = cell;
    wireTapeCell(k);
    return cell;
}

void frmTuring::buildTape() {
    Picture2 = designed({Control::Picture2}, makePictureBox);
    cmdLinks = designed({Control::cmdLinks}, makeButton);
    cmdRechts = designed({Control::cmdRechts}, makeButton);
    picContainerBand = designed({Control::picContainerBand}, makePictureBox);
    hscBand = designed({Control::hscBand}, makeScrollBar);
    picBand = designed({Control::picBand}, makePictureBox);

    txtBand[0] = makeTapeCell(0);
    const bandomat::TwipsRect cell0 = bandomat::controlDesign({Control::txtBand, 0}).place;
    txtBand[0]->move(px(cell0.left), px(cell0.top));
    tapeCellsBuilt_ = 1;

    picStop = designed({Control::picStop}, makePictureBox); // the STOP sign of drawPictures()
    shpKopf = designed({Control::shpKopf}, makeShape);
    bandomat::repaintMoves(shpKopf); // it moves with the head
    for (int i = 0; i < 2; ++i) {
        Label1[i] = designed({Control::Label1, i}, makeLabel);
    }
    lowerToSurface({shpKopf, Label1[0], Label1[1]});
}

void frmTuring::buildHelpLine() {
    txtHilfe = designed({Control::txtHilfe}, makeTextBox);
    txtHilfe->setCursorPosition(0); // the sentence shown from its beginning
}

void frmTuring::stackControls() {
    // Picture1 and the viewport as the design stacks them. In the strip the order the controls
    // are made in gives the design's (picStop in front of cell 0); raising cell 0 would put it
    // in front of the cells start-up makes as well.
    stackFrontToBack(*this, Control::Picture1);
    lowerToSurface({Label2, Label6, shpSchalten});
    stackFrontToBack(*this, Control::picContainerBand);
}
