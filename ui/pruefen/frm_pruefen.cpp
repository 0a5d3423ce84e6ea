// The checking window: its controls, the choice, and what the grid, the detail and the exports
// show of the check in the grid.
#include "ui/pruefen/frm_pruefen.h"

#include "files/file_system.h"
#include "files/tape_word.h"
#include "grading/compare_report.h"
#include "grading/csv_report.h"
#include "grading/grading_sheet_file.h"
#include "grading/json_report.h"
#include "grading/machine_files.h"
#include "grading/machine_input.h"
#include "grading/moodle_sheet.h"
#include "grading/pupil_results.h"
#include "grading/result_detail.h"
#include "grading/result_words.h"
#include "grading/submission_names.h"
#include "grading/xlsx_report.h"
#include "grading/zip_archive.h"
#include "ui/common/local_path.h"
#include "ui/pruefen/check_runner.h"
#include "ui/pruefen/class_overview_print.h"
#include "ui/pruefen/results_grid.h"
#include "ui/pruefen/results_model.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSettings>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QSplitter>
#include <QTableView>
#include <QTemporaryDir>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>
#include <limits>

namespace {

using namespace bandomat;
using namespace bandomat::grading;
using bandomat::pruefen::CheckSnapshot;
using bandomat::pruefen::ExportFormat;
using bandomat::pruefen::fromFsPath;

// Umlauts, dashes and quotation marks stand in the literals as UTF-8, so they are decoded as UTF-8
// here; a Latin-1 conversion would turn "ü" into two wrong characters. The text ends at the first
// zero byte.
QString de(const char* text) {
    return QString::fromUtf8(text);
}

// The length is passed along, so a string with a zero byte in it is not cut short there, as it
// would be through `c_str()` alone.
QString qs(const std::string& text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Where the window remembers its settings between starts.
QSettings rememberedSettings() {
    // The two names decide where the values are stored, so changing either one loses what users
    // have set. QSettings can be neither copied nor moved: the object is built directly in the
    // caller, and a named local variable could not be returned in its place.
    return QSettings(QStringLiteral("bandomat"), QStringLiteral("bandomat-pruefen"));
}

// Symbols one after the other ("10"), or with `between` between them ("1, 0").
QString joined(const std::vector<std::string>& symbols, const QString& between = QString()) {
    QStringList texts;
    for (const std::string& symbol : symbols) {
        texts << qs(symbol);
    }
    return texts.join(between);
}

// The largest machine file "Im Bandomat öffnen" takes out of a zip (a machine file is a few KB).
constexpr std::size_t kMaxMachineCopyBytes = 16u * 1024u * 1024u;

} // namespace

// The order counts. The runner must exist before `updateButtons`, which asks `isChecking` and so
// reads `runner_`. `fitClassOf30` measures the finished controls through the window's layout, and
// `updateButtons` reads the grid's selection, so both come after `buildControls`.
frmPruefen::frmPruefen(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("frmPruefen"));
    setWindowTitle(de("Bandomat – Prüfen"));
    setAccessibleName(de("Bandomat – Prüfen"));
    setWindowIcon(QIcon::fromTheme(QStringLiteral("de.bandomat.Pruefen")));
    setAcceptDrops(true);
    runner_ = new pruefen::CheckRunner(this);
    connect(runner_, &pruefen::CheckRunner::filesArrived, this, &frmPruefen::filesArrived);
    connect(runner_, &pruefen::CheckRunner::ended, this, &frmPruefen::checkFinished);
    buildControls();
    fitClassOf30();
    updateButtons();
}

// `runner_` is a child of the window, so it is deleted by the QWidget base class, when `snapshot_`
// and the other members here are already gone. Without the disconnect, an end reported at that
// moment could still be led to `checkFinished`, which reads them.
frmPruefen::~frmPruefen() {
    // The runner goes with the window: it calls a check off and gives its thread a moment.
    disconnect(runner_, nullptr, this, nullptr);
}

bool frmPruefen::isChecking() const {
    return runner_->running();
}

void frmPruefen::closeEvent(QCloseEvent* event) {
    // A window closed during a check calls it off; the program then ends at once.
    cancelCheck();
    QWidget::closeEvent(event);
}

// The window keeps the bare pointer and does not take ownership, so the object passed in must live
// as long as the window may show a dialog. Null brings back the window's own `qtDialogs_`, so
// `dialogs_` can be used below without a test.
void frmPruefen::setDialogs(pruefen::PruefenDialogs* dialogs) {
    dialogs_ = dialogs != nullptr ? dialogs : &qtDialogs_;
}

// Adds up the height the window wants, cuts it to the screen and then shares out what is left
// between the grid and the detail. It needs the layout and the splitter from `buildControls`.
void frmPruefen::fitClassOf30() {
    // The grid of 30 rows with its header and the summary line, a detail of a few lines, and
    // the rows of controls above and below them.
    constexpr int kRows = 30;
    constexpr int kDetail = 150;
    // The horizontal scroll bar is counted although it may not be shown; otherwise many cases side
    // by side would cover the last of the 30 rows. With rows of 24 pixels, the rows alone take 30
    // * 24 = 720.
    const int gridPane = grdErgebnis->horizontalHeader()->sizeHint().height() +
                         kRows * grdErgebnis->verticalHeader()->defaultSectionSize() +
                         2 * grdErgebnis->frameWidth() + lblZusammenfassung->sizeHint().height() +
                         grdErgebnis->horizontalScrollBar()->sizeHint().height() + 6;
    // The cast holds because `buildControls` installs a QVBoxLayout as the window's layout;
    // another kind of layout there has to be changed here too.
    auto* all = static_cast<QVBoxLayout*>(layout());
    int controls = all->contentsMargins().top() + all->contentsMargins().bottom();
    for (int i = 0; i < all->count(); ++i) {
        QLayoutItem* item = all->itemAt(i);
        // Rows that are layouts have no widget and are counted, as are plain widgets. The splitter
        // is left out, since its two panes are reckoned separately as `gridPane` and `kDetail`.
        if (item->widget() == nullptr || qobject_cast<QSplitter*>(item->widget()) == nullptr) {
            controls += item->sizeHint().height() + all->spacing();
        }
    }
    // While the settings are hidden, their layout item reports no size, so the loop above counted
    // nothing but the spacing for them. Adding their height here keeps room for them, and the grid
    // does not shrink when a model is chosen.
    controls += fraVergleich->sizeHint().height(); // shown with a model
    const int wanted = controls + gridPane + kDetail + 8;
    const QRect screenRoom = screen()->availableGeometry();
    // The window's frame takes a little beside the client area.
    const int height = std::min(wanted, screenRoom.height() - 40);
    const int width = std::min(1100, screenRoom.width() - 20);
    resize(width, height);
    if (auto* split = findChild<QSplitter*>(QStringLiteral("splErgebnis"))) {
        const int room = height - controls - 8;
        // On a tall window the detail gets its 150 pixels and the grid the rest: a room of 900
        // gives 750 and 150. Below a room of 375 the split turns to three fifths and two fifths,
        // so a room of 300 gives 180 and 120 instead of squeezing the grid to 150.
        split->setSizes({std::max(room - kDetail, room * 3 / 5), std::min(kDetail, room * 2 / 5)});
    }
}

// Creates the controls first, then the layouts, then the connections and the tab order. The later
// parts use the pointers set by the earlier ones, including those that `buildSettings` sets, so
// the blocks cannot change places freely.
void frmPruefen::buildControls() {
    // The object name is set apart from the visible text, so that code can find a control by a
    // name that stays the same when the wording changes. The window is the parent and deletes the
    // button.
    const auto button = [this](const char* name, const char* text, const char* help) {
        auto* b = new QPushButton(de(text), this);
        b->setObjectName(QString::fromLatin1(name));
        b->setAccessibleName(QString(de(text)).remove(de("…")));
        b->setToolTip(de(help));
        b->setAutoDefault(false);
        return b;
    };
    cmdFaelle = button("cmdFaelle", "&Fälle oder Musterlösung…",
                       "Eine Falldatei (WORT -> ERGEBNIS je Zeile) oder eine Musterlösung (.tur)");
    cmdMaschinen = button("cmdMaschinen", "&Maschinen…",
                          "Die Maschinendateien (.tur) der Klasse oder ein Ordner mit ihnen");
    // Files or a folder: one file dialog cannot choose either, so the button offers both.
    auto* machines = new QMenu(cmdMaschinen);
    machines->setObjectName(QStringLiteral("mnuMaschinen"));
    mnuDateien = machines->addAction(de("Maschinen&dateien…"));
    mnuDateien->setObjectName(QStringLiteral("mnuDateien"));
    mnuOrdner = machines->addAction(de("&Ordner (auch entpackte Moodle-Abgaben)…"));
    mnuOrdner->setObjectName(QStringLiteral("mnuOrdner"));
    // With a menu set, a click on the button opens the menu; that is why the connections below are
    // made to the two actions and there is none to the button's `clicked`.
    cmdMaschinen->setMenu(machines);
    cmdPruefen = button("cmdPruefen", "&Prüfen", "Prüft jede Maschine");
    cmdAbbrechen = button("cmdAbbrechen", "&Abbrechen",
                          "Bricht die Prüfung sofort ab; was geprüft ist, bleibt");
    cmdImBandomat = button("cmdImBandomat", "Im &Bandomat öffnen",
                           "Öffnet die Maschine mit dem Wort des gewählten Falls im Bandomat");
    cmdExport = button("cmdExport", "&Exportieren",
                       "Als Excel-Arbeitsmappe, CSV, JSON oder ausgefüllte Moodle-Tabelle");
    auto* exports = new QMenu(cmdExport);
    exports->setObjectName(QStringLiteral("mnuExport"));
    const auto exportAction = [this, exports](const char* name, const char* text,
                                              ExportFormat format) {
        QAction* action = exports->addAction(de(text));
        action->setObjectName(QString::fromLatin1(name));
        // `format` is captured by value because it is a parameter of the helper and is gone when
        // the user picks the entry.
        connect(action, &QAction::triggered, this, [this, format] { exportAs(format); });
        return action;
    };
    mnuXlsx = exportAction("mnuXlsx", "&Excel-Arbeitsmappe…", ExportFormat::Xlsx);
    mnuCsv = exportAction("mnuCsv", "&CSV-Tabelle…", ExportFormat::Csv);
    mnuJson = exportAction("mnuJson", "&JSON…", ExportFormat::Json);
    mnuMoodle =
        exportAction("mnuMoodle", "&Moodle-Bewertungstabelle ausfüllen…", ExportFormat::Moodle);
    cmdExport->setMenu(exports);
    cmdDrucken = button("cmdDrucken", "&Drucken…",
                        "Druckt die Übersicht der Klasse auf A4 quer, auch als PDF");
    chkUeberschreiben = new QCheckBox(de("Vorhandene Bewertungen &überschreiben"), this);
    chkUeberschreiben->setObjectName(QStringLiteral("chkUeberschreiben"));
    chkUeberschreiben->setAccessibleName(de("Vorhandene Bewertungen überschreiben"));
    chkUeberschreiben->setToolTip(
        de("Beim Ausfüllen der Moodle-Tabelle auch Zeilen, die schon eine Bewertung haben; nie "
           "eine, deren Bewertung nicht geändert werden kann"));
    cmdDateiZeigen = button("cmdDateiZeigen", "Datei zei&gen",
                            "Öffnet den Ordner der gewählten Datei in der Dateiverwaltung");

    const auto label = [this](const char* name, const char* accessible) {
        auto* l = new QLabel(this);
        l->setObjectName(QString::fromLatin1(name));
        l->setAccessibleName(de(accessible));
        l->setTextInteractionFlags(Qt::TextSelectableByMouse);
        return l;
    };
    lblQuelle = label("lblQuelle", "Fälle oder Musterlösung");
    lblMaschinen = label("lblMaschinen", "Maschinen");
    lblStand = label("lblStand", "Stand der Prüfung");
    lblLegende = label("lblLegende", "Zeichenerklärung");
    lblZusammenfassung = label("lblZusammenfassung", "Zusammenfassung");
    lblQuelle->setText(de("Keine Fälle gewählt"));
    lblMaschinen->setText(de("Keine Maschinen gewählt"));

    prgFortschritt = new QProgressBar(this);
    prgFortschritt->setObjectName(QStringLiteral("prgFortschritt"));
    prgFortschritt->setAccessibleName(de("Fortschritt"));
    // A range of 0 to 0 would make Qt show the moving "busy" bar. The range 0 to 1 with the value
    // 0 gives an empty, still bar while nothing is being checked; `clearResult` goes back to the
    // same state.
    prgFortschritt->setRange(0, 1);
    prgFortschritt->setValue(0);
    prgFortschritt->setFormat(de("%v von %m"));

    results_ = new pruefen::ResultsModel(this);
    sorted_ = new pruefen::ResultsSortModel(this);
    // The grid shows `sorted_`, which reorders the rows of `results_`. A row number taken from the
    // grid is therefore a row of `sorted_` and no file index; `fileOfRow` translates it.
    sorted_->setSourceModel(results_);
    grdErgebnis = new pruefen::ResultsGrid(this);
    grdErgebnis->setObjectName(QStringLiteral("grdErgebnis"));
    grdErgebnis->setModel(sorted_);
    grdErgebnis->setAccessibleName(de("Ergebnis"));
    grdErgebnis->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdErgebnis->setSelectionMode(QAbstractItemView::SingleSelection);
    // Single cells are selected and not whole rows, since the column matters: `showDetail` and
    // `bandomatArguments` work out the case from it.
    grdErgebnis->setSelectionBehavior(QAbstractItemView::SelectItems);
    grdErgebnis->verticalHeader()->setVisible(false);
    grdErgebnis->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);

    txtDetail = new QPlainTextEdit(this);
    txtDetail->setObjectName(QStringLiteral("txtDetail"));
    txtDetail->setAccessibleName(de("Einzelheiten"));
    txtDetail->setReadOnly(true);
    txtDetail->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    txtDetail->setPlaceholderText(de("Eine Zelle wählen: der Fall, das Erwartete, das Erhaltene "
                                     "und das Protokoll"));

    auto* choose = new QHBoxLayout;
    choose->addWidget(cmdFaelle);
    choose->addWidget(lblQuelle, 1);
    choose->addWidget(cmdMaschinen);
    choose->addWidget(lblMaschinen, 1);
    // Has to run before the tab order is set below, because it creates `spnWortlaenge`,
    // `txtZeichen`, `chkKopf` and `spnSchrittgrenze`.
    fraVergleich = buildSettings();
    auto* run = new QHBoxLayout;
    run->addWidget(cmdPruefen);
    run->addWidget(cmdAbbrechen);
    run->addWidget(prgFortschritt, 1);
    run->addWidget(lblStand);
    auto* results = new QWidget(this);
    auto* resultsLayout = new QVBoxLayout(results);
    resultsLayout->setContentsMargins(0, 0, 0, 0);
    resultsLayout->addWidget(grdErgebnis, 1);
    resultsLayout->addWidget(lblZusammenfassung);
    auto* split = new QSplitter(Qt::Vertical, this);
    split->setObjectName(QStringLiteral("splErgebnis"));
    split->setChildrenCollapsible(false);
    split->addWidget(results);
    split->addWidget(txtDetail);
    split->setStretchFactor(0, 3);
    split->setStretchFactor(1, 2);
    auto* actions = new QHBoxLayout;
    actions->addWidget(lblLegende, 1);
    actions->addWidget(cmdDateiZeigen);
    actions->addWidget(cmdImBandomat);
    actions->addWidget(cmdDrucken);
    actions->addWidget(chkUeberschreiben);
    actions->addWidget(cmdExport);
    // Passing the window makes this its layout, which `fitClassOf30` later gets back from
    // `layout()`. The splitter is the part with a stretch factor, so extra height goes to the grid
    // and the detail.
    auto* all = new QVBoxLayout(this);
    all->addLayout(choose);
    all->addWidget(fraVergleich);
    all->addLayout(run);
    all->addWidget(split, 1);
    all->addLayout(actions);

    connect(cmdFaelle, &QPushButton::clicked, this, &frmPruefen::chooseSource);
    connect(mnuDateien, &QAction::triggered, this, &frmPruefen::chooseMachineFiles);
    connect(mnuOrdner, &QAction::triggered, this, &frmPruefen::chooseMachineFolder);
    connect(cmdPruefen, &QPushButton::clicked, this, &frmPruefen::startCheck);
    connect(cmdAbbrechen, &QPushButton::clicked, this, &frmPruefen::cancelCheck);
    connect(cmdImBandomat, &QPushButton::clicked, this, &frmPruefen::openInBandomat);
    connect(cmdDrucken, &QPushButton::clicked, this, &frmPruefen::printChosen);
    connect(cmdDateiZeigen, &QPushButton::clicked, this, &frmPruefen::showFileFolder);
    // Setting a model gives the view a new selection model, so this connection has to come after
    // `setModel`. A later change of the grid's model would need the connection to be made again.
    // The buttons are updated too, because two of them depend on the current cell.
    connect(grdErgebnis->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] {
        showDetail();
        updateButtons();
    });
    // Each call puts its second control directly behind its first, so the pairs have to run from
    // front to back as one chain. A new control is added by splitting one pair into two.
    setTabOrder(cmdFaelle, cmdMaschinen);
    setTabOrder(cmdMaschinen, spnWortlaenge);
    setTabOrder(spnWortlaenge, txtZeichen);
    setTabOrder(txtZeichen, chkKopf);
    setTabOrder(chkKopf, spnSchrittgrenze);
    setTabOrder(spnSchrittgrenze, cmdPruefen);
    setTabOrder(cmdPruefen, cmdAbbrechen);
    setTabOrder(cmdAbbrechen, grdErgebnis);
    setTabOrder(grdErgebnis, txtDetail);
    setTabOrder(txtDetail, cmdDateiZeigen);
    setTabOrder(cmdDateiZeigen, cmdImBandomat);
    setTabOrder(cmdImBandomat, cmdDrucken);
    setTabOrder(cmdDrucken, chkUeberschreiben);
    setTabOrder(chkUeberschreiben, cmdExport);
}

// Builds the row of settings for a comparison with a model, and sets the members for its four
// inputs. The row starts hidden, and `setSource` shows it when the source is a model and hides it
// again for a case file.
QWidget* frmPruefen::buildSettings() {
    auto* frame = new QWidget(this);
    frame->setObjectName(QStringLiteral("fraVergleich"));
    frame->setAccessibleName(de("Vergleich mit der Musterlösung"));
    spnWortlaenge = new QSpinBox(frame);
    spnWortlaenge->setObjectName(QStringLiteral("spnWortlaenge"));
    spnWortlaenge->setAccessibleName(de("Wortlänge bis"));
    spnWortlaenge->setRange(0, kMaxWordCells);
    spnWortlaenge->setToolTip(de("Alle Wörter bis zu dieser Länge; jede Wortlänge zählt gleich"));
    txtZeichen = new QLineEdit(frame);
    txtZeichen->setObjectName(QStringLiteral("txtZeichen"));
    txtZeichen->setAccessibleName(de("Zeichen"));
    txtZeichen->setToolTip(de("Die Zeichen der Wörter in ihrer Reihenfolge; leer: das Alphabet "
                              "des Musters ohne das leere Feld"));
    chkKopf = new QCheckBox(de("&Kopf vergleichen"), frame);
    chkKopf->setObjectName(QStringLiteral("chkKopf"));
    chkKopf->setAccessibleName(de("Kopf vergleichen"));
    chkKopf->setToolTip(de("Auch die Zelle des Kopfes muss mit dem Muster übereinstimmen"));
    spnSchrittgrenze = new QSpinBox(frame);
    spnSchrittgrenze->setObjectName(QStringLiteral("spnSchrittgrenze"));
    spnSchrittgrenze->setAccessibleName(de("Schrittgrenze"));
    spnSchrittgrenze->setRange(0, std::numeric_limits<int>::max());
    // Qt shows this text in place of the smallest value, here 0. `chosenSettings` fits to that: it
    // leaves `maxSteps` unset at 0, so the smallest value of the range must stay the one that
    // means "automatic".
    spnSchrittgrenze->setSpecialValueText(de("automatisch"));
    spnSchrittgrenze->setGroupSeparatorShown(true);
    spnSchrittgrenze->setToolTip(
        de("Die meisten Schritte eines Laufs; automatisch: das Hundertfache "
           "der Schritte des Musters, mindestens 10.000"));
    const auto labelled = [frame](const char* text, QWidget* buddy) {
        auto* l = new QLabel(de(text), frame);
        // The buddy makes the letter marked with & in the label move the focus to the input beside
        // it.
        l->setBuddy(buddy);
        return l;
    };
    auto* row = new QHBoxLayout(frame);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(labelled("&Wortlänge bis", spnWortlaenge));
    row->addWidget(spnWortlaenge);
    row->addWidget(labelled("&Zeichen", txtZeichen));
    row->addWidget(txtZeichen);
    row->addWidget(chkKopf);
    row->addWidget(labelled("&Schrittgrenze", spnSchrittgrenze));
    row->addWidget(spnSchrittgrenze);
    row->addStretch(1);
    frame->setVisible(false);

    // A change in any of the four inputs stores them all at once. The connections come after the
    // inputs are set up, and `loadSettings` holds the signals back while it fills them.
    const auto changed = [this] { saveSettings(); };
    connect(spnWortlaenge, &QSpinBox::valueChanged, this, changed);
    connect(txtZeichen, &QLineEdit::textChanged, this, changed);
    connect(chkKopf, &QCheckBox::toggled, this, changed);
    connect(spnSchrittgrenze, &QSpinBox::valueChanged, this, changed);
    return frame;
}

// Fills the inputs from the remembered values and adapts the defaults to `model_`, so the model
// has to be set before the call.
void frmPruefen::loadSettings() {
    const QSettings settings = rememberedSettings();
    // The blockers last until the end of the function. Without them, the first `setValue` would
    // run `saveSettings`, which writes all four inputs, and the three not yet loaded would replace
    // their remembered values with what they happened to show.
    const QSignalBlocker length(spnWortlaenge);
    const QSignalBlocker symbols(txtZeichen);
    const QSignalBlocker head(chkKopf);
    const QSignalBlocker steps(spnSchrittgrenze);
    const std::vector<std::string> own =
        model_ ? inputSymbols(*model_) : std::vector<std::string>{};
    // The default depends on the number of the model's symbols and is used until the user first
    // changes one of the settings. From then on a stored length exists and is taken for other
    // models too, whatever their number of symbols. The spin box cuts a stored value to its range.
    spnWortlaenge->setValue(
        settings.value(QStringLiteral("Vergleich/Wortlaenge"), defaultMaxLength(own.size()))
            .toInt());
    txtZeichen->setText(settings.value(QStringLiteral("Vergleich/Zeichen")).toString());
    // The model's own symbols appear as a grey hint and not as text: an input left empty keeps
    // following the model, while a text would be stored and carried over to the next one.
    txtZeichen->setPlaceholderText(joined(own));
    chkKopf->setChecked(settings.value(QStringLiteral("Vergleich/Kopf"), false).toBool());
    spnSchrittgrenze->setValue(
        settings.value(QStringLiteral("Vergleich/Schrittgrenze"), 0).toInt());
}

void frmPruefen::saveSettings() const {
    QSettings settings = rememberedSettings();
    settings.setValue(QStringLiteral("Vergleich/Wortlaenge"), spnWortlaenge->value());
    settings.setValue(QStringLiteral("Vergleich/Zeichen"), txtZeichen->text());
    settings.setValue(QStringLiteral("Vergleich/Kopf"), chkKopf->isChecked());
    settings.setValue(QStringLiteral("Vergleich/Schrittgrenze"), spnSchrittgrenze->value());
}

// Turns the inputs into the settings of a comparison. The caller must have made sure that `model_`
// is set, since the symbols are checked against it. An empty result means that the problem has
// already been shown and the check must not start.
std::optional<pruefen::CompareSettings> frmPruefen::chosenSettings() {
    pruefen::CompareSettings chosen;
    chosen.maxLength = spnWortlaenge->value();
    chosen.head = chkKopf->isChecked();
    if (spnSchrittgrenze->value() > 0) {
        chosen.maxSteps = spnSchrittgrenze->value();
    }
    const std::string symbols = txtZeichen->text().toStdString();
    // An empty input leaves `chosen.symbols` as it was created, which stands for the model's own
    // alphabet, as the tool tip says.
    if (!symbols.empty()) {
        if (const std::string problem = symbolsProblem(*model_, symbols); !problem.empty()) {
            dialogs_->showProblem(this, qs(problem));
            return std::nullopt;
        }
        chosen.symbols = symbols;
    }
    return chosen;
}

// Works out the state of the buttons afresh from the members, the runner and the current cell. It
// therefore has to be called after a change to one of these, and after the last of them when
// several change together. It also runs on each change of the current cell, and `selectedFolder`
// looks at the disk.
void frmPruefen::updateButtons() {
    const bool chosen = !sourcePath_.isEmpty() && !machinePaths_.empty();
    cmdPruefen->setEnabled(chosen && !isChecking());
    cmdAbbrechen->setEnabled(isChecking());
    cmdFaelle->setEnabled(!isChecking());
    cmdMaschinen->setEnabled(!isChecking());
    cmdExport->setEnabled(snapshot_ != nullptr && snapshot_->ended());
    cmdDrucken->setEnabled(snapshot_ != nullptr && snapshot_->ended());
    cmdDateiZeigen->setEnabled(!selectedFolder().isEmpty());
    cmdImBandomat->setEnabled(!bandomatArguments().isEmpty());
}

// Reads the new source completely before it changes a member, so a file that cannot be read leaves
// the earlier choice and its result in place. Afterwards either `model_` is set and `cases_` is
// empty, or `model_` is empty and `cases_` holds what was read.
bool frmPruefen::setSource(const QString& path) {
    if (isChecking()) {
        return false;
    }
    const std::string file = localPath(path);
    // The ending alone decides: "Muster.TUR" is loaded as a model, and a file with another ending
    // or none is read as a case file.
    if (path.endsWith(QStringLiteral(".tur"), Qt::CaseInsensitive)) {
        const MachineInput input = loadMachine(file);
        if (!input.machine) {
            dialogs_->showProblem(this, qs(input.error));
            return false;
        }
        model_ = *input.machine;
        cases_.clear();
        // Must follow the assignment to `model_`, because the default length and the hint for the
        // symbols come from it.
        loadSettings();
        lblQuelle->setText(de("Musterlösung: %1").arg(QFileInfo(path).fileName()));
    } else {
        const CasesResult read = readCasesFile(file);
        if (!read.ok()) {
            dialogs_->showProblem(
                this, read.errorLine > 0
                          ? de("%1, Zeile %2: %3").arg(path).arg(read.errorLine).arg(qs(read.error))
                          : de("%1: %2").arg(path, qs(read.error)));
            return false;
        }
        model_.reset();
        cases_ = read.cases;
        lblQuelle->setText(de("Fälle: %1 (%2)").arg(QFileInfo(path).fileName()).arg(cases_.size()));
    }
    lblQuelle->setToolTip(path);
    fraVergleich->setVisible(model_.has_value());
    sourcePath_ = path;
    // The result in the grid belongs to the former source. It is dropped before `updateButtons`,
    // so that exporting and printing are switched off until a new check has ended.
    clearResult();
    updateButtons();
    return true;
}

// Takes files and folders mixed and lets `machineFilesOf` make the list of machines from them. The
// new list replaces the old one and is not added to it. On an error the earlier choice stays as it
// was.
bool frmPruefen::setMachines(const QStringList& paths) {
    if (isChecking()) {
        return false;
    }
    std::vector<std::string> arguments;
    for (const QString& p : paths) {
        arguments.push_back(localPath(p));
    }
    const MachineFiles files = machineFilesOf(arguments);
    if (!files.error.empty()) {
        dialogs_->showProblem(this, qs(files.error));
        return false;
    }
    machinePaths_ = files.paths;
    withoutMachine_ = files.withoutMachine;
    // Goes with the choice into the snapshot, where `machineCopy` looks for it when a machine from
    // a zip is to be opened.
    unpacked_ = files.unpacked;
    lblMaschinen->setText(machinePaths_.size() == 1 ? de("1 Maschine")
                                                    : de("%1 Maschinen").arg(machinePaths_.size()));
    lblMaschinen->setToolTip(paths.join(QLatin1Char('\n')));
    clearResult();
    updateButtons();
    return true;
}

void frmPruefen::chooseSource() {
    const QString path = dialogs_->chooseSource(this);
    if (!path.isEmpty()) {
        setSource(path);
    }
}

void frmPruefen::chooseMachineFiles() {
    const QStringList paths = dialogs_->chooseMachineFiles(this);
    if (!paths.isEmpty()) {
        setMachines(paths);
    }
}

void frmPruefen::chooseMachineFolder() {
    const QString folder = dialogs_->chooseMachineFolder(this);
    if (!folder.isEmpty()) {
        setMachines({folder});
    }
}

void frmPruefen::dragEnterEvent(QDragEnterEvent* event) {
    // Refusing the drag during a check shows the user at once that nothing can be dropped.
    // `setSource` and `setMachines` test for a running check themselves as well.
    if (event->mimeData()->hasUrls() && !isChecking()) {
        event->acceptProposedAction();
    }
}

// Sorts what was dropped by its ending: .txt and .cases become the source, the rest are machines.
// A dropped .tur file thus counts as a pupil's machine, and a model has to be chosen with the
// button. Of several case files, the last one that can be read stays.
void frmPruefen::dropEvent(QDropEvent* event) {
    QStringList machines;
    for (const QUrl& url : event->mimeData()->urls()) {
        if (!url.isLocalFile()) {
            continue;
        }
        const QString path = url.toLocalFile();
        if (path.endsWith(QStringLiteral(".txt"), Qt::CaseInsensitive) ||
            path.endsWith(QStringLiteral(".cases"), Qt::CaseInsensitive)) {
            setSource(path); // a case file dropped with the machines
        } else {
            machines << path;
        }
    }
    if (!machines.isEmpty()) {
        // Called once with the whole list, because `setMachines` replaces the earlier choice; a
        // call for each file would leave just the last one.
        setMachines(machines);
    }
    event->acceptProposedAction();
}

// Both texts come from `results_`, so its snapshot must be set or its changes announced before
// this is called.
void frmPruefen::showTotals() {
    lblLegende->setText(results_->legend());
    lblZusammenfassung->setText(results_->summary());
}

// Puts the window back to the state before a check, while the chosen source and machines stay. It
// does not touch the buttons, so the caller has to run `updateButtons` afterwards.
void frmPruefen::clearResult() {
    snapshot_.reset();
    results_->setSnapshot(nullptr);
    showTotals();
    txtDetail->clear();
    prgFortschritt->setRange(0, 1);
    prgFortschritt->setValue(0);
    lblStand->clear();
}

// Gives the index of the file in the check for a row of the grid as it is sorted now. Without a
// current cell the row is -1, which gives an invalid index and so an empty result. A result with a
// value also tells the callers that `snapshot_` is set.
std::optional<std::size_t> frmPruefen::fileOfRow(int row) const {
    const QModelIndex index = sorted_->index(row, 0);
    if (!index.isValid() || snapshot_ == nullptr) {
        return std::nullopt;
    }
    const qlonglong file = index.data(pruefen::ResultsModel::FileRole).toLongLong();
    if (file < 0) {
        return std::nullopt; // a submission without a machine
    }
    return static_cast<std::size_t>(file);
}

// Takes the first argument as the source unless it is a folder or a zip: "faelle.txt a.tur b.tur"
// gives the cases and two machines. With "klasse.zip" alone the machines are set, but `startCheck`
// returns at once as long as no source is chosen.
void frmPruefen::openArguments(QStringList arguments) {
    if (!arguments.isEmpty() && !QFileInfo(arguments.first()).isDir() &&
        !isZipName(localPath(arguments.first()))) {
        setSource(arguments.takeFirst());
    }
    if (!arguments.isEmpty() && setMachines(arguments)) {
        startCheck();
    }
}

// Gathers the choice into a new snapshot, shows that snapshot empty and hands it to the runner.
// The test at the top repeats that of the button, because `openArguments` comes here without a
// click.
void frmPruefen::startCheck() {
    if (isChecking() || sourcePath_.isEmpty() || machinePaths_.empty()) {
        return;
    }
    pruefen::CheckChoice choice;
    choice.sourcePath = sourcePath_;
    choice.model = model_;
    choice.cases = cases_;
    choice.machinePaths = machinePaths_;
    choice.withoutMachine = withoutMachine_;
    choice.unpacked = unpacked_;
    if (model_) {
        const std::optional<pruefen::CompareSettings> settings = chosenSettings();
        // Returns before `snapshot_` is replaced, so after a wrong symbol the former result is
        // still shown and can be exported.
        if (!settings) {
            return;
        }
        choice.settings = *settings;
    }
    // The snapshot has its own copy of the choice. The detail, the exports and the printing read
    // paths from there and not from the window's members, and so describe what was really checked.
    snapshot_ = std::make_shared<CheckSnapshot>(std::move(choice));

    // Rows in the files' order while they arrive and after; the header sorts once the check
    // has ended.
    grdErgebnis->setSortingEnabled(false);
    grdErgebnis->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    // Column -1 takes the sorting off, and the rows stand as in `results_`. Switching off sorting
    // in the grid alone would leave the order of the last click on the header.
    sorted_->sort(-1);
    results_->setSnapshot(snapshot_);
    showTotals();
    prgFortschritt->setRange(0, static_cast<int>(snapshot_->fileCount()));
    prgFortschritt->setValue(0);
    lblStand->setText(de("Prüfe …"));
    txtDetail->clear();
    // The grid already has the snapshot at this point, so files that arrive find their rows.
    // `updateButtons` comes after the start, since it asks whether the runner is at work.
    runner_->start(snapshot_);
    updateButtons();
}

// Passes the wish on to the runner and changes nothing in the window. The grid, the status line
// and the buttons follow in `checkFinished`, when the runner reports the end.
void frmPruefen::cancelCheck() {
    runner_->cancel();
}

// Files arrive in groups while the check runs. The detail and the buttons are renewed when the
// file of the current row is in the group; otherwise they would go on saying "noch nicht geprüft"
// until another cell is chosen.
void frmPruefen::filesArrived(const std::vector<std::size_t>& files) {
    results_->filesChanged(files);
    const std::optional<std::size_t> current = fileOfRow(grdErgebnis->currentIndex().row());
    if (current && std::find(files.begin(), files.end(), *current) != files.end()) {
        showDetail();
        updateButtons();
    }
    // The count is read from the snapshot and not added up from the groups, so the bar and the
    // text cannot drift away from the result.
    prgFortschritt->setValue(static_cast<int>(snapshot_->arrivedCount()));
    lblStand->setText(
        de("%1 von %2 Dateien geprüft").arg(snapshot_->arrivedCount()).arg(snapshot_->fileCount()));
}

// Runs after a complete check and after one that was called off; the state of the snapshot tells
// them apart. The model is refreshed first, because the column widths and the totals are taken
// from what it shows.
void frmPruefen::checkFinished() {
    results_->allChanged(); // the files not checked
    grdErgebnis->layOutColumns();
    showTotals();
    const std::size_t arrived = snapshot_->arrivedCount();
    prgFortschritt->setValue(static_cast<int>(arrived));
    lblStand->setText(snapshot_->state() == CheckSnapshot::State::Finished
                          ? de("Fertig: %1 Dateien geprüft").arg(arrived)
                          : de("Abgebrochen: %1 von %2 Dateien geprüft")
                                .arg(arrived)
                                .arg(snapshot_->fileCount()));
    // Qt sorts at once when sorting is switched on, by the column of the sort indicator.
    // `startCheck` set that to -1, so the files keep their order until the user clicks on a
    // header.
    grdErgebnis->setSortingEnabled(true);
    grdErgebnis->horizontalHeader()->setSortIndicatorShown(true);
    showDetail();
    updateButtons();
    // Asked for just after a complete comparison: one that was called off may have compared
    // nothing simply because it was stopped early, which is no problem to report.
    const std::string nothing =
        snapshot_->comparing() && snapshot_->state() == CheckSnapshot::State::Finished
            ? nothingComparedReason(snapshot_->comparison())
            : std::string();
    if (!nothing.empty()) {
        lblStand->setText(de("Kein Wort verglichen"));
        dialogs_->showProblem(this, qs(nothing) + QLatin1Char('.'));
    }
    // Sent last, when the grid, the status line and the buttons are up to date, so a receiver can
    // export or read the result directly.
    emit checkEnded();
}

// Fills the text field for the current cell. There are four outcomes: no cell, a submission
// without a machine, a file not checked yet or left out, and a file with a result.
void frmPruefen::showDetail() {
    const QModelIndex at = grdErgebnis->currentIndex();
    const std::optional<std::size_t> file = fileOfRow(at.row());
    if (!file) {
        // A submission without a machine: where it is and what was found.
        txtDetail->setPlainText(
            at.isValid() ? de("Abgabe: %1\n%2")
                               .arg(sorted_->index(at.row(), 0).data(Qt::ToolTipRole).toString(),
                                    sorted_->index(at.row(), 1).data().toString())
                         : QString());
        return;
    }
    const CheckSnapshot& shown = *snapshot_;
    const std::size_t index = *file;
    const std::string path = fromFsPath(shown.choice().machinePaths[index]).toStdString();
    if (!shown.arrived(index)) {
        txtDetail->setPlainText(de("Datei: %1\n%2")
                                    .arg(qs(path), shown.ended() ? qs(std::string(kNotChecked))
                                                                 : de("noch nicht geprüft")));
        return;
    }
    // The detail as the checking page shows it too; the protocol of the shortest
    // counterexample on its cell.
    txtDetail->setPlainText(
        qs(shown.comparing() ? compareDetail(shown.comparison(), index, at.column() == 2, path)
                             : checkDetail(shown.check(), index, at.column() - 1, path)));
}

// Makes the command line for the current cell, or an empty list when there is nothing to open: no
// file in the row, no result for it yet, or no word for the cell. `updateButtons` uses the empty
// list to switch the button off. The machine's path must stay last, because `openInBandomat`
// replaces the last argument.
QStringList frmPruefen::bandomatArguments() const {
    const QModelIndex at = grdErgebnis->currentIndex();
    const std::optional<std::size_t> file = fileOfRow(at.row());
    if (!file || !snapshot_->arrived(*file)) {
        return {};
    }
    const CheckSnapshot& shown = *snapshot_;
    const std::size_t index = *file;
    const std::optional<std::string> word =
        shown.comparing() ? grading::bandomatWord(shown.comparison(), index)
                          : grading::bandomatWord(shown.check(), index, at.column() - 1);
    if (!word) {
        return {};
    }
    // The "--" marks the end of the options, so what follows is read as a file. The path is made
    // absolute so that it does not depend on the working directory of the other program.
    return {QStringLiteral("--tape"), qs(*word), QStringLiteral("--"),
            QFileInfo(fromFsPath(shown.choice().machinePaths[index])).absoluteFilePath()};
}

void frmPruefen::openInBandomat() {
    QStringList arguments = bandomatArguments();
    if (arguments.isEmpty()) {
        return;
    }
    // A machine inside a zip goes to the Bandomat as a copy of its own, named as handed in.
    const std::string path = localPath(arguments.back());
    // Another program cannot open a path that leads into a zip, so the last argument is exchanged
    // for a copy on the disk. A machine that is an ordinary file is opened itself, and changes
    // saved in the Bandomat go to that file.
    if (!archiveFileOf(path).empty()) {
        const QString copy = machineCopy(path);
        if (copy.isEmpty()) {
            return;
        }
        arguments.back() = copy;
    }
    if (!dialogs_->startBandomat(arguments)) {
        dialogs_->showProblem(this, de("Der Bandomat lässt sich nicht starten."));
    }
}

// Writes the machine out of the archive into a temporary folder and returns the path of the copy.
// An empty string means that it failed and the user has already been told.
QString frmPruefen::machineCopy(const std::string& path) {
    const MachineBytes machine =
        machineFileBytes(path, snapshot_ != nullptr ? snapshot_->choice().unpacked.get() : nullptr,
                         kMaxMachineCopyBytes);
    if (!machine.bytes) {
        dialogs_->showProblem(this, qs(machine.error) + QLatin1Char('.'));
        return {};
    }
    const std::string& bytes = *machine.bytes;
    if (copies_ == nullptr) {
        // Created with the first copy and kept for the following ones. QTemporaryDir deletes its
        // folder when it is destroyed, so the copies last as long as `copies_` and not just for
        // this call; otherwise the file would be gone before the Bandomat reads it.
        copies_ = std::make_unique<QTemporaryDir>();
    }
    // One folder a copy, so that two pupils' files of the same name stay apart.
    const QString folder = copies_->filePath(QString::number(++copyCount_));
    QDir().mkpath(folder);
    // Just the last part of the submitted name is used, so folders inside the archive are not
    // rebuilt. The first copy of "a.tur" lies at "1/a.tur", the next one at "2/a.tur", and opening
    // the same machine twice gives two files.
    const QString copy =
        QDir(folder).filePath(QFileInfo(fromFsPath(submittedName(path))).fileName());
    FileFault fault;
    if (!copies_->isValid() || !writeFileAtomically(localPath(copy), bytes, &fault)) {
        dialogs_->showProblem(this, de("Die Maschine lässt sich nicht aus dem Archiv holen: %1")
                                        .arg(qs(fileFaultReason(fault, localPath(copy),
                                                                /*reading=*/false))));
        return {};
    }
    return copy;
}

// Asks for the file names and leaves the work to `exportResult`. Closing either dialog without a
// choice ends the export with nothing written.
void frmPruefen::exportAs(ExportFormat format) {
    if (snapshot_ == nullptr || !snapshot_->ended()) {
        return;
    }
    // Moodle's sheet first, for the filled one is written beside it under a new name.
    QString sheet;
    QString suggested;
    if (format == ExportFormat::Moodle) {
        sheet = dialogs_->chooseGradingSheet(this);
        if (sheet.isEmpty()) {
            return;
        }
        const QFileInfo downloaded(sheet);
        // Cuts off the last ending alone: "bewertung.csv" becomes "bewertung_neu.csv" in the same
        // folder. The new name matters, as `exportResult` refuses to write over the downloaded
        // sheet.
        suggested = downloaded.dir().filePath(downloaded.completeBaseName() + de("_neu.csv"));
    } else {
        const QFileInfo source(snapshot_->choice().sourcePath);
        const QString suffix = format == ExportFormat::Xlsx  ? de("xlsx")
                               : format == ExportFormat::Csv ? de("csv")
                                                             : de("json");
        // Names the result after the source and puts it in the same folder: "faelle.v2.txt" with
        // CSV gives "faelle.v2_ergebnis.csv".
        suggested = source.dir().filePath(source.completeBaseName() + de("_ergebnis.") + suffix);
    }
    const QString path = dialogs_->chooseExportFile(this, format, suggested);
    if (!path.isEmpty()) {
        exportResult(path, format, sheet);
    }
}

void frmPruefen::printChosen() {
    if (snapshot_ == nullptr || !snapshot_->ended()) {
        return;
    }
    const QString title =
        de("Bandomat – Prüfen: %1").arg(QFileInfo(snapshot_->choice().sourcePath).fileName());
    const QString summary = lblZusammenfassung->text();
    // The texts are copied into the function, so it does not depend on local variables however
    // late or often it is called. The rows are read from `sorted_` at the time of painting, so the
    // paper follows the order shown in the grid.
    dialogs_->printPreview(this, pruefen::classOverviewLayout(),
                           [this, title, summary](QPrinter* printer) {
                               pruefen::printClassOverview(
                                   printer, *sorted_, grdErgebnis->scoreColumn(), title, summary);
                           });
}

// Finds the folder to show for the current row by going up from the file until something exists on
// the disk. The result is empty without a current cell.
QString frmPruefen::selectedFolder() const {
    const QModelIndex at = grdErgebnis->currentIndex();
    if (!at.isValid()) {
        return {};
    }
    // The file's path, or a submission's without a machine.
    const std::string path =
        localPath(sorted_->index(at.row(), 0).data(Qt::ToolTipRole).toString());
    // Moodle's folder of the pupil where it is one on the disk, else the nearest folder up (a
    // file in a zip: the zip's folder).
    const QFileInfo file(fromFsPath(path));
    if (submissionOf(path)) {
        // Starts with the path itself and not with its parent, since for a submission without a
        // machine the path can be the pupil's folder. The test for the root ends the climb,
        // because the parent of the root is the root again.
        for (QFileInfo f = file;; f = QFileInfo(f.absolutePath())) {
            if (f.isDir() && isSubmissionFolder(f.fileName().toStdString())) {
                return f.absoluteFilePath();
            }
            if (f.isRoot()) {
                break;
            }
        }
    }
    // Starts one level up, at the folder that holds the file. For "/k/klasse.zip/a/b.tur" neither
    // "/k/klasse.zip/a" nor the zip itself is a folder on the disk, so the result is "/k".
    for (QFileInfo f(file.absolutePath());; f = QFileInfo(f.absolutePath())) {
        if (f.isDir()) {
            return f.absoluteFilePath();
        }
        if (f.isRoot()) {
            break;
        }
    }
    return {};
}

void frmPruefen::showFileFolder() {
    const QString folder = selectedFolder();
    if (!folder.isEmpty() && !dialogs_->showFolder(folder)) {
        dialogs_->showProblem(this, de("Der Ordner „%1“ lässt sich nicht öffnen.").arg(folder));
    }
}

// Makes the whole content in memory first and then writes it in one go, so a format that cannot be
// made leaves no file behind. Returns true once the file is written, even if some grades could not
// be entered. The first test returns without a message; the later failures show one.
bool frmPruefen::exportResult(const QString& path, ExportFormat format,
                              const QString& gradingSheet) {
    if (snapshot_ == nullptr || !snapshot_->ended()) {
        return false;
    }
    const CheckSnapshot& shown = *snapshot_;
    const bool comparing = shown.comparing();
    // A comparison that was called off passes this test and is exported with what it has.
    if (comparing && shown.state() == CheckSnapshot::State::Finished &&
        !nothingComparedReason(shown.comparison()).empty()) {
        // Nothing was compared: there is nothing to grade, so nothing is written.
        dialogs_->showProblem(this,
                              qs(nothingComparedReason(shown.comparison())) + QLatin1Char('.'));
        return false;
    }
    const ClassCheck& check = shown.check();
    const ModelComparison& comparison = shown.comparison();
    const std::string source = localPath(shown.choice().sourcePath);
    std::optional<std::string> bytes;
    // Filled by the two workbook functions when they give no bytes, which is why the message for
    // missing bytes below speaks of the workbook.
    std::string notMade;
    QStringList warnings;
    QString done; // what the export did, for the status line
    switch (format) {
    case ExportFormat::Xlsx:
        bytes = comparing ? compareXlsx(comparison, source, localPath(path), &notMade)
                          : checkXlsx(check, localPath(path), &notMade);
        break;
    case ExportFormat::Csv:
        bytes = comparing ? compareCsv(comparison) : checkCsv(check);
        break;
    case ExportFormat::Json:
        bytes = comparing ? compareJson(comparison, source) : checkJson(check);
        break;
    case ExportFormat::Moodle: {
        // Compares the texts and then the files, since two different paths can lead to the same
        // file. This comes before the reading and writing, so the downloaded sheet is still
        // untouched when the user is asked for another name.
        if (path == gradingSheet || sameFile(localPath(path), localPath(gradingSheet))) {
            dialogs_->showProblem(this, de("Die heruntergeladene Bewertungstabelle wird nicht "
                                           "überschrieben; bitte einen neuen Namen wählen."));
            return false;
        }
        SheetReading reading = readGradingSheetFile(localPath(gradingSheet));
        if (!reading.sheet) {
            dialogs_->showProblem(this, qs(reading.error));
            return false;
        }
        FillOptions options;
        options.overwrite = chkUeberschreiben->isChecked();
        // Works on the sheet as read just now from the disk, with the results of the pupils taken
        // from the comparison or from the check. Rows that already have a grade depend on the
        // checkbox as it stands at this moment, not when the check was started.
        const FilledSheet filled = fillGradingSheet(
            *reading.sheet, comparing ? pupilResults(comparison) : pupilResults(check), options);
        for (const std::string& w : filled.warnings) {
            warnings << qs(w);
        }
        bytes = filled.bytes;
        done = qs(fillSummary(filled));
        break;
    }
    }
    if (!bytes) {
        dialogs_->showProblem(
            this, de("Die Arbeitsmappe lässt sich nicht anlegen: %1.").arg(qs(notMade)));
        return false;
    }
    FileFault fault;
    // The path goes through `localPath` here as in the test for the same file above, so both speak
    // of the same place. Should writing fail, the status line keeps its former text.
    if (!writeFileAtomically(localPath(path), *bytes, &fault)) {
        dialogs_->showProblem(this, de("Die Datei lässt sich nicht schreiben: %1")
                                        .arg(qs(fileFaultReason(fault, localPath(path),
                                                                /*reading=*/false))));
        return false;
    }
    lblStand->setText(done.isEmpty()
                          ? de("Gespeichert: %1").arg(QFileInfo(path).fileName())
                          : de("Gespeichert: %1 – %2").arg(QFileInfo(path).fileName(), done));
    // The warnings come after the writing, because they do not stop the export: the sheet is
    // there, and the list tells the teacher which entries are left to do by hand.
    if (!warnings.isEmpty()) {
        dialogs_->showProblem(this, de("Die Bewertungstabelle ist geschrieben. Nicht "
                                       "eingetragen:\n") +
                                        warnings.join(QLatin1Char('\n')));
    }
    return true;
}
