// Builds the window's controls: each with its container, place, size, colours, font, initial
// text and state, and the front-to-back order of the windowed controls. Positions and sizes
// are given in twips; px() turns them into pixels. The texts the controls show at start-up
// stand here, in this one file.
#include "ui/window/frm_turing.h"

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

#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollBar>
#include <QShortcut>
#include <QTextEdit>

#include <initializer_list>
#include <string_view>

using bandomat::px;
using bandomat::rectPx;

namespace {

// The colours of the controls.
const QColor kBlack(0, 0, 0);
const QColor kWhite(255, 255, 255);
const QColor kYellow(255, 255, 0);          // console colour 14
const QColor kContainerGrey(192, 192, 192); // Picture1, the idle panels, the strip's frame
const QColor kPanelGrey(224, 224, 224);     // Picture3, print cells at design time
const QColor kTitleGrey(64, 64, 64);        // panel titles, the tape strip
const QColor kMoveBlue(192, 192, 255);      // move cells at design time, "R" and "L" choices
const QColor kPickerBlue(128, 128, 255);
const QColor kFrameRed(192, 0, 0);

QFont face(const char* family, double points, bool bold = false) {
    QFont font(bandomat::installedFace(family));
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}
QFont timesNewRoman(double points, bool bold = false) {
    return face("Times New Roman", points, bold);
}
QFont msSansSerif(double points, bool bold = false) {
    return face("MS Sans Serif", points, bold);
}

// For the number displays that change at every step: their texts are digits (and a blank),
// which no font shapes or kerns, so the text layout can skip the shaping engine.
QFont digitsOnly(QFont font) {
    font.setStyleStrategy(QFont::PreferNoShaping);
    return font;
}

// A symbol as a screen reader says it: the blank as "leer".
QString spokenSymbol(const QString& symbol) {
    return symbol.isEmpty() ? QStringLiteral("leer") : symbol;
}

QString indexed(const char* name, int index) {
    return QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(index);
}

void place(QWidget* control, double left, double top, double width, double height) {
    control->setGeometry(rectPx(left, top, width, height));
    if (auto* box = qobject_cast<PictureBox*>(control)) {
        box->layoutSurface();
    }
}

// The parent for a control inside `container`: a picture box's client area.
QWidget* inside(QWidget* container) {
    if (auto* box = qobject_cast<PictureBox*>(container)) {
        return box->surface();
    }
    return container;
}

QLabel* makeLabel(QWidget* container, const QString& text, const QColor& back) {
    auto* label = new QLabel(text, inside(container));
    label->setAutoFillBackground(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setWordWrap(true);
    bandomat::setBackColor(label, back);
    return label;
}

TextBox* makeTextBox(QWidget* container, const QString& text, TextBox::Look look) {
    auto* box = new TextBox(inside(container), look);
    if (!text.isEmpty()) {
        box->setText(text);
    }
    return box;
}

PictureBox* makePictureBox(QWidget* container, PictureBox::Border border, const QColor& back) {
    return new PictureBox(inside(container), border, back);
}

Shape* makeLine(QWidget* container, const QColor& colour, double x1, double y1, double x2,
                double y2) {
    auto* line = new Shape(inside(container), Shape::Kind::Line, colour);
    line->setLineTwips(x1, y1, x2, y2);
    return line;
}

// A horizontal bar; one that takes the keyboard follows the arrow keys the way they point.
QScrollBar* makeHorizontalBar(QWidget* container, int minimum, int maximum, int value,
                              bool takesKeyboard = false) {
    QScrollBar* bar = takesKeyboard ? new ArrowKeyBar(inside(container))
                                    : new QScrollBar(Qt::Horizontal, inside(container));
    if (takesKeyboard) {
        bar->setFocusPolicy(Qt::TabFocus); // as the spinners: Tab, then the arrow keys
    }
    bar->setRange(minimum, maximum);
    bar->setValue(value);
    bar->setSingleStep(1);
    bar->setPageStep(1);
    return bar;
}

// A vertical spinner: the top end of the range is the larger number.
QScrollBar* makeSpinner(QWidget* container, int bottomEnd, int topEnd, int value) {
    auto* bar = new SpinnerBar(inside(container));
    // Reached with Tab and then set with the arrow keys; a click leaves the focus where it is.
    bar->setFocusPolicy(Qt::TabFocus);
    bar->setRange(bottomEnd, topEnd);
    bar->setValue(value);
    bar->setSingleStep(1);
    bar->setPageStep(1);
    return bar;
}

QPushButton* makeButton(QWidget* container, const QString& caption) {
    auto* button = new QPushButton(caption, inside(container));
    button->setFocusPolicy(Qt::TabFocus);
    return button;
}

const Qt::Alignment kCentred = Qt::AlignHCenter | Qt::AlignVCenter;
const Qt::Alignment kRight = Qt::AlignRight | Qt::AlignVCenter;

// Windowed siblings from front to back; raise() in reverse gives that order.
// Controls a window built visible first has not made yet are skipped; completeBuild() stacks
// again once they are there.
void stackFrontToBack(std::initializer_list<QWidget*> frontToBack) {
    const auto* end = frontToBack.end();
    while (end != frontToBack.begin()) {
        --end;
        if (*end != nullptr) {
            (*end)->raise();
        }
    }
}

// Labels, lines and shapes lie on the container's surface, behind every windowed sibling.
void lowerToSurface(std::initializer_list<QWidget*> drawnOnSurface) {
    for (QWidget* control : drawnOnSurface) {
        control->lower();
    }
}

} // namespace

void frmTuring::nameControl(QWidget* control, const QString& name, const QString& accessible) {
    control->setObjectName(name);
    pendingAccessibleNames_.emplace_back(control, accessible);
}

void frmTuring::buildDesign() {
    setObjectName(QStringLiteral("frmTuring"));
    setAccessibleName(QStringLiteral("Bandomat"));
    setWindowTitle(QStringLiteral("Bandomat"));
    setWindowIcon(bandomat::windowIcon());
    setFont(msSansSerif(8)); // the window's default font

    auto* client = new QWidget(this);
    client->setObjectName(QStringLiteral("clientArea"));
    setCentralWidget(client);

    buildMenu();

    Picture1 = named(makePictureBox(client, PictureBox::Border::Flat, kContainerGrey),
                     QStringLiteral("Picture1"), QStringLiteral("Arbeitsfläche"));
    place(Picture1, 240, 120, 14475, 7572);

    buildConfigurationPanel();
    buildRunControls();
    buildProtocol();
    buildStatePanels();
    buildPicker();
    buildTape();
    buildHelpLine();
    stackControls();
    drawPictures();

    // Client area 14904 x 7896 twips below the menu bar; the frame stays resizable.
    resize(px(14904), px(7896) + menuBar()->sizeHint().height());
}

// The STOP sign (Command1's icon and picStop's picture) and the head figure, drawn at the
// window's device pixel ratio; again whenever the window reaches a screen of another ratio.
void frmTuring::drawPictures() {
    const qreal ratio = devicePixelRatioF();
    if (ratio == picturesRatio_) {
        return;
    }
    picturesRatio_ = ratio;
    stopPicture_ = bandomat::stopSign(32, 32, ratio);
    Command1->setIcon(QIcon(stopPicture_));
    picStop->setPicture(stopPicture_);
    picKopf->setPicture(bandomat::headFigure(ratio));
}

void frmTuring::buildMenu() {
    QMenuBar* bar = menuBar();
    bar->setObjectName(QStringLiteral("menuBar"));
    cmdDatei = bar->addMenu(QStringLiteral("Datei"));
    cmdDatei->setObjectName(QStringLiteral("cmdDatei"));
    cmdDatei->menuAction()->setObjectName(QStringLiteral("cmdDatei"));
    const auto item = [](QAction* action, const char* name) {
        action->setObjectName(QString::fromLatin1(name));
        return action;
    };
    cmdladen = item(cmdDatei->addAction(QStringLiteral("öffnen")), "cmdladen");
    cmdspeichern = item(cmdDatei->addAction(QStringLiteral("speichern")), "cmdspeichern");
    cmdEnde = item(cmdDatei->addAction(QStringLiteral("beenden")), "cmdEnde");
    // These act directly on the bar.
    cmdPrgloesch = item(bar->addAction(QStringLiteral("Programm löschen")), "cmdPrgloesch");
    cmdBlank = item(bar->addAction(QStringLiteral("Band löschen")), "cmdBlank");
    cmdStartposition = item(bar->addAction(QStringLiteral("Startposition")), "cmdStartposition");
    cmdInfo = item(bar->addAction(QStringLiteral("i")), "cmdInfo");
    bandomat::setMenuItemAccessibleName(cmdInfo, QStringLiteral("Info"));

    // F10 opens the first menu, as on the desktops; Alt alone already takes the keyboard to
    // the bar. A key of the window, so no menu item gets a shortcut.
    auto* firstMenuKey = new QShortcut(QKeySequence(Qt::Key_F10), this);
    firstMenuKey->setObjectName(QStringLiteral("firstMenuKey"));
    connect(firstMenuKey, &QShortcut::activated, bar,
            [bar, first = cmdDatei->menuAction()] { bar->setActiveAction(first); });
}

void frmTuring::buildConfigurationPanel() {
    Picture3 = named(makePictureBox(Picture1, PictureBox::Border::ThreeD, kPanelGrey),
                     QStringLiteral("Picture3"), QStringLiteral("Einstellungen"));
    place(Picture3, 120, 180, 5412, 1512);

    Label3 = named(makeLabel(Picture3, QStringLiteral("Anz. Zeichen"), kPanelGrey),
                   QStringLiteral("Label3"), QStringLiteral("Anz. Zeichen"));
    place(Label3, 120, 360, 1395, 375);
    Label3->setFont(timesNewRoman(10.2));

    vscAlphaAnz =
        named(makeSpinner(Picture3, bandomat::kMinSymbols, bandomat::kMaxSymbols,
                          bandomat::kStartSymbols),
              QStringLiteral("vscAlphaAnz"), QStringLiteral("Anzahl der Zeichen einstellen"));
    place(vscAlphaAnz, 1680, 180, 315, 555);

    txtAlphaAnz = named(makeTextBox(Picture3, QStringLiteral("2"), TextBox::Look::ThreeD),
                        QStringLiteral("txtAlphaAnz"), QStringLiteral("Anzahl der Zeichen"));
    place(txtAlphaAnz, 2040, 240, 555, 420);
    txtAlphaAnz->setAlignment(kRight);
    txtAlphaAnz->setReadOnly(true);
    txtAlphaAnz->setFont(timesNewRoman(13.2, true));

    Line1 = named(makeLine(Picture3, kBlack, 2700, 240, 2700, 720), QStringLiteral("Line1"),
                  QStringLiteral("Trennlinie"));

    Label7 = named(makeLabel(Picture3, QStringLiteral("Das \"Alphabet\" der Maschine"), kPanelGrey),
                   QStringLiteral("Label7"), QStringLiteral("Das Alphabet der Maschine"));
    place(Label7, 2880, 120, 2292, 252);
    Label7->setFont(timesNewRoman(9));

    for (int i = 0; i < bandomat::kAlphabetPositions; ++i) {
        const std::string_view start = bandomat::kStartAlphabet[i];
        auto* box = makeTextBox(
            Picture3, QString::fromLatin1(start.data(), static_cast<qsizetype>(start.size())),
            TextBox::Look::ThreeD);
        txtAlphabet[i] =
            named(box, indexed("txtAlphabet", i), QStringLiteral("Alphabet, Zeichen %1").arg(i));
        place(box, 2940 + 360 * i, 420, 315, 315);
        box->setAlignment(kCentred);
        const bool times = i >= 1 && i <= 6;
        box->setFont(times ? timesNewRoman(10.8, true) : msSansSerif(9.6, true));
        box->setReadOnly(i <= 4);
    }

    Line3 = named(makeLine(Picture3, kBlack, 120, 840, 7200, 840), QStringLiteral("Line3"),
                  QStringLiteral("Trennlinie"));

    Label4 = named(makeLabel(Picture3, QStringLiteral("Anz. Zustände"), kPanelGrey),
                   QStringLiteral("Label4"), QStringLiteral("Anz. Zustände"));
    place(Label4, 120, 1080, 1455, 375);
    Label4->setFont(timesNewRoman(10.2));

    vscAnzZu = named(
        makeSpinner(Picture3, bandomat::kMinStates, bandomat::kMaxStates, bandomat::kStartStates),
        QStringLiteral("vscAnzZu"), QStringLiteral("Anzahl der Zustände einstellen"));
    place(vscAnzZu, 1680, 900, 315, 432);

    txtAnzZu = named(makeTextBox(Picture3, QStringLiteral("1"), TextBox::Look::ThreeD),
                     QStringLiteral("txtAnzZu"), QStringLiteral("Anzahl der Zustände"));
    place(txtAnzZu, 2040, 960, 555, 420);
    txtAnzZu->setAlignment(kRight);
    txtAnzZu->setReadOnly(true);
    txtAnzZu->setFont(timesNewRoman(13.2, true));

    Line2 = named(makeLine(Picture3, kBlack, 2700, 960, 2700, 1440), QStringLiteral("Line2"),
                  QStringLiteral("Trennlinie"));

    Label5 = named(makeLabel(Picture3, QStringLiteral("aktueller Zustand"), kPanelGrey),
                   QStringLiteral("Label5"), QStringLiteral("aktueller Zustand"));
    place(Label5, 2880, 1080, 1692, 372);
    Label5->setFont(msSansSerif(9.6, true));

    // Hidden for good: only the program changes the current state.
    vscStartZu = named(makeSpinner(Picture3, 1, 10, 1), QStringLiteral("vscStartZu"),
                       QStringLiteral("aktuellen Zustand einstellen"));
    place(vscStartZu, 3960, 900, 315, 432);
    vscStartZu->hide();

    txtStartZu = named(makeTextBox(Picture3, QStringLiteral("1"), TextBox::Look::ThreeD),
                       QStringLiteral("txtStartZu"), QStringLiteral("aktueller Zustand"));
    place(txtStartZu, 4680, 960, 555, 420);
    txtStartZu->setAlignment(kRight);
    txtStartZu->setReadOnly(true);
    txtStartZu->setFont(digitsOnly(timesNewRoman(13.2, true)));

    lowerToSurface({Label3, Line1, Label7, Line3, Label4, Line2, Label5});
}

void frmTuring::buildRunControls() {
    Command2 = named(makeButton(Picture1, QStringLiteral("Start")), QStringLiteral("Command2"),
                     QStringLiteral("Start"));
    place(Command2, 5640, 240, 972, 615);
    Command2->setFont(timesNewRoman(12, true));
    Command2->setToolTip(QStringLiteral("Maschine starten"));

    Command1 =
        named(makeButton(Picture1, QString()), QStringLiteral("Command1"), QStringLiteral("Stopp"));
    place(Command1, 5760, 1080, 735, 615);
    Command1->setIconSize(QSize(32, 32)); // the STOP sign of drawPictures()

    txtSchritte = named(makeTextBox(Picture1, QStringLiteral("0"), TextBox::Look::ThreeD),
                        QStringLiteral("txtSchritte"), QStringLiteral("Schrittzahl"));
    place(txtSchritte, 6720, 1200, 852, 492);
    txtSchritte->setAlignment(kCentred);
    txtSchritte->setFont(digitsOnly(timesNewRoman(16.2)));

    Command3 = named(makeButton(Picture1, QStringLiteral("Lesen")), QStringLiteral("Command3"),
                     QStringLiteral("Phase Lesen ausführen"));
    place(Command3, 120, 1920, 1335, 315);

    const char* const phaseNames[2] = {"Lesen", "Reagieren"};
    const double phaseLefts[2] = {120, 6120};
    for (int i = 0; i < 2; ++i) {
        auto* box = makeTextBox(Picture1, QString::fromLatin1(phaseNames[i]), TextBox::Look::Flat);
        Text3[i] = named(box, indexed("Text3", i),
                         QStringLiteral("Phase %1").arg(QLatin1String(phaseNames[i])));
        place(box, phaseLefts[i], 1920, 1332, 384);
        box->setAlignment(kCentred);
        box->setFont(timesNewRoman(12));
    }

    Command4 = named(makeButton(Picture1, QStringLiteral("Reagieren")), QStringLiteral("Command4"),
                     QStringLiteral("Phase Reagieren ausführen"));
    place(Command4, 6120, 1920, 1335, 315);
    Command4->setEnabled(false);

    shpSchalten = named(new Shape(Picture1->surface(), Shape::Kind::Outline, kFrameRed),
                        QStringLiteral("shpSchalten"), QStringLiteral("Phasenrahmen"));
    place(shpSchalten, 3120, 1800, 1332, 432);
    bandomat::repaintMoves(shpSchalten); // it moves twice a step

    Picture4 = named(makePictureBox(Picture1, PictureBox::Border::None, kBlack),
                     QStringLiteral("Picture4"), QStringLiteral("Phasenbalken"));
    place(Picture4, 120, 2220, 7335, 75);

    hscZeit = named(makeHorizontalBar(Picture1, 1, 1000, 1, true), QStringLiteral("hscZeit"),
                    QStringLiteral("Verzögerung einstellen"));
    place(hscZeit, 3120, 2280, 1335, 195);

    txtZeit = named(makeTextBox(Picture1, QStringLiteral("1"), TextBox::Look::Flat),
                    QStringLiteral("txtZeit"), QStringLiteral("Verzögerung in Millisekunden"));
    place(txtZeit, 4440, 2280, 672, 336);
    txtZeit->setAlignment(kCentred);
    txtZeit->setFont(timesNewRoman(10.2));

    Label6 = named(makeLabel(Picture1, QStringLiteral("Verzögerung"), kContainerGrey),
                   QStringLiteral("Label6"), QStringLiteral("Verzögerung"));
    place(Label6, 3120, 2520, 1272, 372);
    Label6->setFont(timesNewRoman(12));
}

void frmTuring::buildProtocol() {
    Label2 = named(makeLabel(Picture1, QStringLiteral("Protokoll"), kContainerGrey),
                   QStringLiteral("Label2"), QStringLiteral("Protokoll"));
    place(Label2, 6720, 240, 852, 372);
    Label2->setFont(timesNewRoman(10.2));

    Command6 = named(makeButton(Picture1, QStringLiteral("x")), QStringLiteral("Command6"),
                     QStringLiteral("Protokoll löschen"));
    place(Command6, 7320, 480, 252, 252);

    Text1 = named(new ProtocolPane(Picture1->surface()), QStringLiteral("Text1"),
                  QStringLiteral("Protokoll"));
    place(Text1, 7560, 240, 6612, 1512); // the pane brings its white, black and bold Times 9

    Picture5 = named(makePictureBox(Picture1, PictureBox::Border::ThreeD, kContainerGrey),
                     QStringLiteral("Picture5"), QStringLiteral("Zufallsziffern"));
    place(Picture5, 7560, 1800, 6612, 1092);
    Picture5->setForeColor(kWhite);
    Picture5->setFont(digitsOnly(face("Arial Narrow", 10.2)));
    Picture5->setToolTip(QStringLiteral("Protokoll löschen"));

    picKopf = named(makePictureBox(Picture5, PictureBox::Border::None, kContainerGrey),
                    QStringLiteral("picKopf"), QStringLiteral("Kopfbild"));
    place(picKopf, 0, 0, 732, 972);  // the head figure of drawPictures()
    bandomat::repaintMoves(picKopf); // it moves with the head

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
    const double lefts[kStatePanels] = {120, 1920, 3720, 5520, 7320, 9120, 10860, 12600, 1260, 0};
    const bool used = k < bandomat::kMaxStates; // panels 8 and 9: states never used
    auto* panel =
        makePictureBox(Picture1, used ? PictureBox::Border::ThreeD : PictureBox::Border::None,
                       k == 0 ? kYellow : kContainerGrey);
    picZustand[k] = named(panel, indexed("picZustand", k), QStringLiteral("Zustand %1").arg(k + 1));
    if (used) {
        place(panel, lefts[k], 3060, 1575, 2352);
    } else {
        place(panel, lefts[k], -4680, 1215, 4875);
        panel->hide();
    }
    // Start-up makes every table cell bold (the read, print and move cells of all ten
    // panels, the next-state cells through TabelleFaerben). The cells are made in that
    // face right away, which spares a font change for each of them.
    panel->surface()->setFont(msSansSerif(8, true));

    auto* title =
        makeTextBox(panel, QStringLiteral("Zustand %1").arg(k + 1), TextBox::Look::ThreeD);
    txtZNr[k] = named(title, indexed("txtZNr", k), QStringLiteral("Zustand %1: Titel").arg(k + 1));
    place(title, 60, 60, used ? 1395 : 1035, 345);
    title->setAlignment(kCentred);
    bandomat::setBackColor(title, kTitleGrey);
    bandomat::setForeColor(title, kWhite);
    title->setFont(timesNewRoman(9.6, true));

    for (int r = 0; r < bandomat::kRowsPerState; ++r) {
        const int n = bandomat::kRowsPerState * k + r;
        const double top = 480 + 360 * r;
        // A cell is named by its state, the symbol its row reads and its column; start-up
        // copies the alphabet, which never changes, into the read column.
        const QString row = QStringLiteral("Zustand %1, gelesenes Zeichen %2: ")
                                .arg(k + 1)
                                .arg(spokenSymbol(txtAlphabet[r]->text()));

        auto* read = makeTextBox(panel, QString(), TextBox::Look::ThreeD);
        txtLese[n] = named(read, indexed("txtLese", n), row + QStringLiteral("Lesezeichen"));
        place(read, 60, top, 315, 315);
        read->setAlignment(kCentred);

        auto* print = makeTextBox(panel, QString(), TextBox::Look::ThreeD);
        txtSchreibe[n] =
            named(print, indexed("txtSchreibe", n), row + QStringLiteral("Schreibzeichen"));
        place(print, 420, top, 315, 315);
        print->setAlignment(kCentred);
        bandomat::setBackColor(print, kPanelGrey);

        auto* move = makeTextBox(panel, QString(), TextBox::Look::ThreeD);
        txtGehe[n] = named(move, indexed("txtGehe", n), row + QStringLiteral("Zug"));
        place(move, 780, top, 315, 315);
        move->setAlignment(kCentred);
        bandomat::setBackColor(move, n == 4 ? kContainerGrey : kMoveBlue);

        if (n < bandomat::kRuleRows) {
            auto* next = makeTextBox(panel, QString(), TextBox::Look::ThreeD);
            txtWechsel[n] =
                named(next, indexed("txtWechsel", n), row + QStringLiteral("Folgezustand"));
            place(next, 1140, top, 315, 315);
        }
    }
    panelsBuilt_ = k + 1;
}

void frmTuring::buildPicker() {
    frmWahlGehe = named(makePictureBox(Picture1, PictureBox::Border::Flat, kPickerBlue),
                        QStringLiteral("frmWahlGehe"), QStringLiteral("Auswahlfeld"));
    place(frmWahlGehe, 4080, 2400, 1575, 3372);

    cmdHoch = named(makeButton(frmWahlGehe, QStringLiteral("hoch")), QStringLiteral("cmdHoch"),
                    QStringLiteral("hoch"));
    place(cmdHoch, 120, 360, 795, 255);
    cmdRunter = named(makeButton(frmWahlGehe, QStringLiteral("runter")),
                      QStringLiteral("cmdRunter"), QStringLiteral("runter"));
    place(cmdRunter, 120, 600, 795, 255);
    Command5 = named(makeButton(frmWahlGehe, QStringLiteral("X")), QStringLiteral("Command5"),
                     QStringLiteral("Auswahlfeld schließen"));
    place(Command5, 1140, 360, 255, 255);
    bandomat::setBackColor(Command5, kYellow);

    Text5 = named(new QTextEdit(frmWahlGehe->surface()), QStringLiteral("Text5"),
                  QStringLiteral("STOP"));
    place(Text5, 780, 1380, 252, 852);
    Text5->setFrameStyle(QFrame::Box | QFrame::Plain);
    Text5->setLineWidth(1);
    Text5->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Text5->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Text5->document()->setDocumentMargin(0);
    Text5->setPlainText(QStringLiteral("S\nT\nO\nP\n"));
    {
        QTextCursor all(Text5->document());
        all.select(QTextCursor::Document);
        QTextBlockFormat centred;
        centred.setAlignment(Qt::AlignHCenter);
        all.mergeBlockFormat(centred);
    }
    bandomat::setBackColor(Text5->viewport(), kYellow);
    bandomat::setBackColor(Text5, kYellow);
    Text5->setEnabled(false);

    const Qt::Alignment labelAlignment = Qt::AlignHCenter | Qt::AlignTop;
    for (int i = 0; i < bandomat::kAlphabetPositions; ++i) {
        auto* choice = makeLabel(frmWahlGehe, QStringLiteral("0"), kPanelGrey);
        // Named by the symbol it writes: its caption is a copy of the alphabet's position i.
        lblWasDuSchreibe[i] = named(
            choice, indexed("lblWasDuSchreibe", i),
            QStringLiteral("Schreibzeichen %1 wählen").arg(spokenSymbol(txtAlphabet[i]->text())));
        place(choice, i % 2 == 0 ? 420 : 120, 2880 - 300 * (i / 2), 255, 255);
        choice->setAlignment(labelAlignment);
        choice->setWordWrap(false);
        bandomat::setForeColor(choice, kBlack);
        choice->setFont(msSansSerif(7.8, true));
    }

    const char* const moves[3] = {"R", "L", "S"};
    const char* const moveNames[3] = {"Zug R wählen, nach rechts", "Zug L wählen, nach links",
                                      "Zug S wählen, Halt"};
    const double moveTops[3] = {2880, 2580, 2280};
    for (int i = 0; i < 3; ++i) {
        auto* choice =
            makeLabel(frmWahlGehe, QString::fromLatin1(moves[i]), i == 2 ? kYellow : kMoveBlue);
        lblWoduWolle[i] =
            named(choice, indexed("lblWoduWolle", i), QString::fromUtf8(moveNames[i]));
        const double size = i == 2 ? 252 : 255;
        place(choice, 780, moveTops[i], size, size);
        choice->setAlignment(labelAlignment);
        choice->setWordWrap(false);
        choice->setFont(msSansSerif(7.8, true));
    }

    for (int k = 0; k < bandomat::kMaxStates; ++k) {
        auto* choice = makeLabel(frmWahlGehe, QString::number(k + 1), kWhite);
        lblZustand[k] = named(choice, indexed("lblZustand", k),
                              QStringLiteral("Folgezustand %1 wählen").arg(k + 1));
        place(choice, 1140, 2880 - 300 * k, 255, 255);
        choice->setAlignment(labelAlignment);
        choice->setWordWrap(false);
        choice->setFont(msSansSerif(7.8, true));
    }

    const QString connector = QStringLiteral("Verbindungslinie");
    Line4 = named(makeLine(frmWahlGehe, kWhite, 240, 3240, 540, 3240), QStringLiteral("Line4"),
                  connector);
    Line5 = named(makeLine(frmWahlGehe, kWhite, 540, 3180, 540, 4560), QStringLiteral("Line5"),
                  connector);
    Line6 = named(makeLine(frmWahlGehe, kWhite, 240, 3180, 240, 3240), QStringLiteral("Line6"),
                  connector);
    Line7[0] = named(makeLine(frmWahlGehe, kWhite, 900, 3180, 900, 4560),
                     QStringLiteral("Line7(0)"), connector);
    Line7[1] = named(makeLine(frmWahlGehe, kWhite, 1260, 3180, 1260, 4560),
                     QStringLiteral("Line7(1)"), connector);

    QWidget* onSurface[] = {Line4, Line5, Line6, Line7[0], Line7[1]};
    for (QWidget* line : onSurface) {
        line->lower();
    }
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
    // The strip's font (Times New Roman 15.6) is cell 0's design font; every cell inherits it.
    auto* cell = new TextBox(picBand->surface(), TextBox::Look::Flat);
    named(cell, indexed("txtBand", k), QStringLiteral("Bandfeld %1").arg(k));
    cell->resize(px(495), px(468));
    cell->setAlignment(kCentred);
    txtBand.at(k) = cell;
    wireTapeCell(k);
    return cell;
}

void frmTuring::buildTape() {
    Picture2 = named(makePictureBox(Picture1, PictureBox::Border::None, kYellow),
                     QStringLiteral("Picture2"), QStringLiteral("Bandrand"));
    place(Picture2, 120, 5400, 14055, 315);

    cmdLinks = named(makeButton(Picture1, QStringLiteral("<")), QStringLiteral("cmdLinks"),
                     QStringLiteral("Kopf nach links"));
    place(cmdLinks, 120, 5640, 315, 1212);
    cmdRechts = named(makeButton(Picture1, QStringLiteral(">")), QStringLiteral("cmdRechts"),
                      QStringLiteral("Kopf nach rechts"));
    place(cmdRechts, 13888, 5640, 315, 1212);

    picContainerBand = named(makePictureBox(Picture1, PictureBox::Border::None, kWhite),
                             QStringLiteral("picContainerBand"), QStringLiteral("Bandausschnitt"));
    place(picContainerBand, 240, 5640, 13755, 1152);

    hscBand = named(makeHorizontalBar(picContainerBand, 0, 2000, 0), QStringLiteral("hscBand"),
                    QStringLiteral("Band verschieben"));
    place(hscBand, 120, 960, 13572, 192);

    picBand = named(makePictureBox(picContainerBand, PictureBox::Border::None, kTitleGrey),
                    QStringLiteral("picBand"), QStringLiteral("Band"));
    place(picBand, -120, 0, 17415, 1032);
    picBand->setFont(timesNewRoman(15.6));

    txtBand[0] = makeTapeCell(0);
    txtBand[0]->move(px(7080), px(180));
    tapeCellsBuilt_ = 1;

    picStop = named(makePictureBox(picBand, PictureBox::Border::None, kYellow),
                    QStringLiteral("picStop"), QStringLiteral("Haltezeichen"));
    place(picStop, 7080, 600, 492, 372); // the STOP sign of drawPictures()

    shpKopf = named(new Shape(picBand->surface(), Shape::Kind::Filled, kYellow),
                    QStringLiteral("shpKopf"), QStringLiteral("Kopfmarke"));
    place(shpKopf, 7080, 0, 492, 1032);
    bandomat::repaintMoves(shpKopf); // it moves with the head

    const double endLefts[2] = {6000, 6480};
    const char* const endNames[2] = {"Bandende links", "Bandende rechts"};
    for (int i = 0; i < 2; ++i) {
        auto* label = makeLabel(picBand, QStringLiteral("Bandende"), kWhite);
        Label1[i] = named(label, indexed("Label1", i), QString::fromLatin1(endNames[i]));
        place(label, endLefts[i], 420, 855, 255);
        label->setFont(msSansSerif(8));
        label->setWordWrap(false);
    }
    lowerToSurface({shpKopf, Label1[0], Label1[1]});
}

void frmTuring::buildHelpLine() {
    txtHilfe = named(
        makeTextBox(Picture1,
                    QStringLiteral("Ablauf (wichtig): Vor der Eingabe der Banddaten und \"Start\" "
                                   "unbedingt \"Startposition\" anklicken, sonst kann es zu "
                                   "Abstürzen kommen."),
                    TextBox::Look::ThreeD),
        QStringLiteral("txtHilfe"), QStringLiteral("Hilfezeile"));
    place(txtHilfe, 120, 6960, 14052, 372);
    txtHilfe->setAlignment(kCentred);
    txtHilfe->setFont(timesNewRoman(10.8));
    txtHilfe->setCursorPosition(0);
}

void frmTuring::stackControls() {
    // In Picture1, from front to back.
    stackFrontToBack({frmWahlGehe,   Text3[1],      txtSchritte,   Command6,
                      Text3[0],      txtHilfe,      Picture5,      Command2,
                      Command1,      txtZeit,       hscZeit,       Command3,
                      Text1,         picZustand[9], picZustand[8], picZustand[7],
                      picZustand[6], picZustand[5], picZustand[4], picZustand[3],
                      picZustand[2], picZustand[1], picZustand[0], Picture4,
                      Picture3,      cmdRechts,     cmdLinks,      picContainerBand,
                      Picture2,      Command4});
    lowerToSurface({Label2, Label6, shpSchalten});

    // In the viewport the scroll bar lies in front of the strip.
    hscBand->raise();
}
