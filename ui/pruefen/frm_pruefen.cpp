// The checking window: its controls, the background run over the checking library and what the
// grid, the detail and the exports show of its results.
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
#include "grading/run_report.h"
#include "grading/text_report.h"
#include "grading/word_protocol.h"
#include "grading/xlsx_report.h"
#include "ui/window/machine_file_io.h"

#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIcon>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSplitter>
#include <QTableWidget>
#include <QThread>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>

namespace {

using namespace bandomat;
using namespace bandomat::grading;
using bandomat::pruefen::ExportFormat;

QString de(const char* text) {
    return QString::fromUtf8(text);
}

QString qs(const std::string& text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// A path of the file system as the window shows it.
QString fromFsPath(const std::string& path) {
    return QFile::decodeName(QByteArray::fromStdString(path));
}

// The most steps the detail's protocol replays: enough to see a case go wrong, few enough to
// show at once.
constexpr std::int64_t kProtocolSteps = 2000;

constexpr int kFileRole = Qt::UserRole + 1; // the file index, on each row's first item
constexpr int kSortRole = Qt::UserRole + 2; // the score a row sorts by

// An item that sorts by its kSortRole number, so that "9 von 10" comes after "10 von 10".
class ScoreItem final : public QTableWidgetItem {
public:
    using QTableWidgetItem::QTableWidgetItem;
    bool operator<(const QTableWidgetItem& other) const override {
        return data(kSortRole).toDouble() < other.data(kSortRole).toDouble();
    }
};

// A file name that sorts as a German file manager shows names (case ignored, Ä with A), as the
// files were checked.
class NameItem final : public QTableWidgetItem {
public:
    using QTableWidgetItem::QTableWidgetItem;
    bool operator<(const QTableWidgetItem& other) const override {
        return germanNameBefore(text().toStdString(), other.text().toStdString());
    }
};

// The colours of the command line's marks: passed green, a wrong result red, no result yellow.
QColor markColour(std::string_view mark) {
    if (mark == kPass) {
        return QColor(0xC6, 0xEF, 0xCE);
    }
    if (mark == kFail) {
        return QColor(0xFF, 0xC7, 0xCE);
    }
    return QColor(0xFF, 0xEB, 0x9C);
}

// A file's name in the grid: the name, and for Moodle's submission folders the pupil's name
// before it ("Anna Berg/anna.tur").
QString shownFileName(const std::string& path) {
    const QFileInfo info(fromFsPath(path));
    const QString folder = info.dir().dirName();
    const qsizetype moodle = folder.indexOf(QStringLiteral("_assignsubmission_"));
    if (moodle > 0) {
        const QString pupil = folder.left(folder.lastIndexOf(QLatin1Char('_'), moodle - 1));
        return pupil + QLatin1Char('/') + info.fileName();
    }
    return info.fileName();
}

QString ofText(std::int64_t passed, std::int64_t all) {
    return de("%1 von %2").arg(passed).arg(all);
}

QString protocolText(const Machine& machine, const std::vector<std::string>& cells,
                     std::int64_t maxSteps) {
    const WordProtocol protocol = wordProtocol(machine, cells, std::min(maxSteps, kProtocolSteps));
    QString text;
    for (const std::string& line : protocol.lines) {
        text += qs(line) + QLatin1Char('\n');
    }
    if (protocol.run.end == EndOfRun::StepLimit && maxSteps > kProtocolSteps) {
        text += de("\n… (das Protokoll zeigt die ersten %1 Schritte)\n").arg(kProtocolSteps);
    }
    return text;
}

} // namespace

frmPruefen::frmPruefen(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("frmPruefen"));
    setWindowTitle(de("Bandomat – Prüfen"));
    setAccessibleName(de("Bandomat – Prüfen"));
    setWindowIcon(QIcon::fromTheme(QStringLiteral("de.bandomat.Pruefen")));
    setAcceptDrops(true);
    buildControls();
    takeTimer_ = new QTimer(this);
    takeTimer_->setInterval(40);
    connect(takeTimer_, &QTimer::timeout, this, &frmPruefen::takeArrived);
    resize(960, 640);
    updateButtons();
}

frmPruefen::~frmPruefen() {
    if (worker_ != nullptr) {
        cancelled_->store(true);
        worker_->wait();
        delete worker_;
    }
}

void frmPruefen::setDialogs(pruefen::PruefenDialogs* dialogs) {
    dialogs_ = dialogs != nullptr ? dialogs : &qtDialogs_;
}

void frmPruefen::buildControls() {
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
    cmdMaschinen->setMenu(machines);
    cmdPruefen = button("cmdPruefen", "&Prüfen", "Prüft jede Maschine");
    cmdAbbrechen = button("cmdAbbrechen", "&Abbrechen", "Beginnt keine weitere Datei");
    cmdImBandomat = button("cmdImBandomat", "Im &Bandomat öffnen",
                           "Öffnet die Maschine mit dem Wort des gewählten Falls im Bandomat");
    cmdExport = button("cmdExport", "&Exportieren…",
                       "Als Excel-Arbeitsmappe, CSV, JSON oder ausgefüllte Moodle-Tabelle");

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
    lblLegende->setText(qs(std::string(caseMarkLegend())));
    lblQuelle->setText(de("Keine Fälle gewählt"));
    lblMaschinen->setText(de("Keine Maschinen gewählt"));

    prgFortschritt = new QProgressBar(this);
    prgFortschritt->setObjectName(QStringLiteral("prgFortschritt"));
    prgFortschritt->setAccessibleName(de("Fortschritt"));
    prgFortschritt->setRange(0, 1);
    prgFortschritt->setValue(0);
    prgFortschritt->setFormat(de("%v von %m"));

    grdErgebnis = new QTableWidget(this);
    grdErgebnis->setObjectName(QStringLiteral("grdErgebnis"));
    grdErgebnis->setAccessibleName(de("Ergebnis"));
    grdErgebnis->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdErgebnis->setSelectionMode(QAbstractItemView::SingleSelection);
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
    auto* run = new QHBoxLayout;
    run->addWidget(cmdPruefen);
    run->addWidget(cmdAbbrechen);
    run->addWidget(prgFortschritt, 1);
    run->addWidget(lblStand);
    auto* split = new QSplitter(Qt::Vertical, this);
    split->addWidget(grdErgebnis);
    split->addWidget(txtDetail);
    split->setStretchFactor(0, 3);
    split->setStretchFactor(1, 2);
    auto* actions = new QHBoxLayout;
    actions->addWidget(lblLegende, 1);
    actions->addWidget(cmdImBandomat);
    actions->addWidget(cmdExport);
    auto* all = new QVBoxLayout(this);
    all->addLayout(choose);
    all->addLayout(run);
    all->addWidget(split, 1);
    all->addLayout(actions);

    connect(cmdFaelle, &QPushButton::clicked, this, &frmPruefen::chooseSource);
    connect(mnuDateien, &QAction::triggered, this, &frmPruefen::chooseMachineFiles);
    connect(mnuOrdner, &QAction::triggered, this, &frmPruefen::chooseMachineFolder);
    connect(cmdPruefen, &QPushButton::clicked, this, &frmPruefen::startCheck);
    connect(cmdAbbrechen, &QPushButton::clicked, this, &frmPruefen::cancelCheck);
    connect(cmdImBandomat, &QPushButton::clicked, this, &frmPruefen::openInBandomat);
    connect(cmdExport, &QPushButton::clicked, this, &frmPruefen::exportChosen);
    connect(grdErgebnis, &QTableWidget::currentCellChanged, this, [this] {
        showDetail();
        updateButtons();
    });
    setTabOrder(cmdFaelle, cmdMaschinen);
    setTabOrder(cmdMaschinen, cmdPruefen);
    setTabOrder(cmdPruefen, cmdAbbrechen);
    setTabOrder(cmdAbbrechen, grdErgebnis);
    setTabOrder(grdErgebnis, txtDetail);
    setTabOrder(txtDetail, cmdImBandomat);
    setTabOrder(cmdImBandomat, cmdExport);
}

void frmPruefen::updateButtons() {
    const bool chosen = !sourcePath_.isEmpty() && !machinePaths_.empty();
    cmdPruefen->setEnabled(chosen && !isChecking());
    cmdAbbrechen->setEnabled(isChecking());
    cmdFaelle->setEnabled(!isChecking());
    cmdMaschinen->setEnabled(!isChecking());
    cmdExport->setEnabled(finished_ && !isChecking());
    cmdImBandomat->setEnabled(!bandomatArguments().isEmpty());
}

bool frmPruefen::setSource(const QString& path) {
    const std::string file = localPath(path);
    if (path.endsWith(QStringLiteral(".tur"), Qt::CaseInsensitive)) {
        const MachineInput input = loadMachine(file);
        if (!input.machine) {
            dialogs_->showProblem(this, qs(input.error));
            return false;
        }
        model_ = *input.machine;
        cases_.clear();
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
    sourcePath_ = path;
    updateButtons();
    return true;
}

bool frmPruefen::setMachines(const QStringList& paths) {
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
    lblMaschinen->setText(machinePaths_.size() == 1 ? de("1 Maschine")
                                                    : de("%1 Maschinen").arg(machinePaths_.size()));
    lblMaschinen->setToolTip(paths.join(QLatin1Char('\n')));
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
    if (event->mimeData()->hasUrls() && !isChecking()) {
        event->acceptProposedAction();
    }
}

void frmPruefen::dropEvent(QDropEvent* event) {
    QStringList machines;
    for (const QUrl& url : event->mimeData()->urls()) {
        if (!url.isLocalFile()) {
            continue;
        }
        const QString path = url.toLocalFile();
        if (path.endsWith(QStringLiteral(".txt"), Qt::CaseInsensitive)) {
            setSource(path); // a case file dropped with the machines
        } else {
            machines << path;
        }
    }
    if (!machines.isEmpty()) {
        setMachines(machines);
    }
    event->acceptProposedAction();
}

void frmPruefen::prepareGrid() {
    grdErgebnis->setSortingEnabled(false);
    grdErgebnis->clear();
    QStringList header{de("Datei")};
    if (comparing_) {
        header << de("übereinstimmend") << de("kürzestes Gegenbeispiel");
    } else {
        for (std::size_t i = 0; i < cases_.size(); ++i) {
            header << de("Fall %1").arg(i + 1);
        }
    }
    header << de("bestanden");
    grdErgebnis->setColumnCount(static_cast<int>(header.size()));
    grdErgebnis->setHorizontalHeaderLabels(header);
    for (std::size_t i = 0; !comparing_ && i < cases_.size(); ++i) {
        grdErgebnis->horizontalHeaderItem(static_cast<int>(i) + 1)
            ->setToolTip(qs(cases_[i].text()));
    }
    grdErgebnis->setRowCount(static_cast<int>(machinePaths_.size()));
    for (std::size_t i = 0; i < machinePaths_.size(); ++i) {
        auto* name = new NameItem(shownFileName(machinePaths_[i]));
        name->setData(kFileRole, static_cast<qulonglong>(i));
        name->setToolTip(fromFsPath(machinePaths_[i]));
        grdErgebnis->setItem(static_cast<int>(i), 0, name);
    }
    grdErgebnis->setColumnWidth(0, 220);
}

std::size_t frmPruefen::fileOfRow(int row) const {
    const QTableWidgetItem* item = grdErgebnis->item(row, 0);
    return item == nullptr ? 0 : static_cast<std::size_t>(item->data(kFileRole).toULongLong());
}

void frmPruefen::startCheck() {
    if (isChecking() || sourcePath_.isEmpty() || machinePaths_.empty()) {
        return;
    }
    ++run_;
    finished_ = false;
    comparing_ = model_.has_value();
    arrived_.assign(machinePaths_.size(), false);
    arrivedCount_ = 0;
    check_ = ClassCheck{};
    check_.cases = cases_;
    check_.files.assign(machinePaths_.size(), FileOutcome{});
    comparison_ = ModelComparison{};
    comparison_.machines.assign(machinePaths_.size(), MachineComparison{});
    for (std::size_t i = 0; i < machinePaths_.size(); ++i) {
        check_.files[i].path = machinePaths_[i];
        comparison_.machines[i].path = machinePaths_[i];
    }
    prepareGrid();
    prgFortschritt->setRange(0, static_cast<int>(machinePaths_.size()));
    prgFortschritt->setValue(0);
    lblStand->setText(de("Prüfe …"));
    txtDetail->clear();

    cancelled_ = std::make_shared<std::atomic<bool>>(false);
    const quint64 run = run_;
    const auto cancelled = cancelled_;
    const auto paths = machinePaths_;
    if (comparing_) {
        const Machine model = *model_;
        worker_ = QThread::create([this, run, cancelled, paths, model] {
            CompareOptions options;
            options.threads = 0;
            CompareProgress progress;
            progress.cancelled = cancelled.get();
            progress.wordsKnown = [this, run](const ModelComparison& words) {
                ModelComparison known = words;
                QMetaObject::invokeMethod(
                    this,
                    [this, run, known] {
                        if (run == run_) {
                            comparison_.symbols = known.symbols;
                            comparison_.maxLength = known.maxLength;
                            comparison_.words = known.words;
                            comparison_.leftOut = known.leftOut;
                        }
                    },
                    Qt::QueuedConnection);
            };
            progress.machineDone = [this](std::size_t i, const MachineComparison& m) {
                const std::lock_guard<std::mutex> lock(handedOverGuard_);
                handedOverMachines_.emplace_back(i, m);
            };
            compareWithModel(model, paths, options, progress);
        });
    } else {
        const auto cases = cases_;
        worker_ = QThread::create([this, run, cancelled, paths, cases] {
            CheckProgress progress;
            progress.cancelled = cancelled.get();
            progress.fileDone = [this](std::size_t i, const FileOutcome& f) {
                const std::lock_guard<std::mutex> lock(handedOverGuard_);
                handedOverFiles_.emplace_back(i, f);
            };
            checkClass(cases, paths, kDefaultMaxSteps, 0, progress);
        });
    }
    connect(worker_, &QThread::finished, this, [this, run] { checkFinished(run); });
    {
        const std::lock_guard<std::mutex> lock(handedOverGuard_);
        handedOverFiles_.clear();
        handedOverMachines_.clear();
    }
    worker_->start();
    takeTimer_->start();
    updateButtons();
}

void frmPruefen::cancelCheck() {
    if (cancelled_) {
        cancelled_->store(true);
        lblStand->setText(de("Wird abgebrochen …"));
    }
}

void frmPruefen::takeArrived() {
    std::vector<std::pair<std::size_t, FileOutcome>> files;
    std::vector<std::pair<std::size_t, MachineComparison>> machines;
    {
        const std::lock_guard<std::mutex> lock(handedOverGuard_);
        files.swap(handedOverFiles_);
        machines.swap(handedOverMachines_);
    }
    if (files.empty() && machines.empty()) {
        return;
    }
    grdErgebnis->setUpdatesEnabled(false);
    const auto arrive = [this](std::size_t index) {
        if (!arrived_[index]) {
            arrived_[index] = true;
            ++arrivedCount_;
        }
        showFile(index);
    };
    for (auto& [index, file] : files) {
        if (index < check_.files.size()) {
            check_.files[index] = std::move(file);
            arrive(index);
        }
    }
    for (auto& [index, machine] : machines) {
        if (index < comparison_.machines.size()) {
            comparison_.machines[index] = std::move(machine);
            arrive(index);
        }
    }
    grdErgebnis->setUpdatesEnabled(true);
    prgFortschritt->setValue(static_cast<int>(arrivedCount_));
    lblStand->setText(de("%1 von %2 Dateien geprüft").arg(arrivedCount_).arg(arrived_.size()));
}

void frmPruefen::showFile(std::size_t index) {
    // Until the grid is sorted, file i is on row i.
    int row = static_cast<int>(index);
    if (row >= grdErgebnis->rowCount() || fileOfRow(row) != index) {
        row = 0;
        while (row < grdErgebnis->rowCount() && fileOfRow(row) != index) {
            ++row;
        }
    }
    const int last = grdErgebnis->columnCount() - 1;
    const auto put = [&](int column, const QString& text, std::optional<QColor> colour = {}) {
        auto* item = new QTableWidgetItem(text);
        item->setTextAlignment(Qt::AlignCenter);
        if (colour) {
            item->setBackground(*colour);
            item->setForeground(Qt::black);
        }
        grdErgebnis->setItem(row, column, item);
        return item;
    };
    const auto score = [&](std::int64_t passed, std::int64_t all) {
        auto* item = new ScoreItem(ofText(passed, all));
        item->setTextAlignment(Qt::AlignCenter);
        item->setData(kSortRole,
                      all == 0 ? 0.0 : static_cast<double>(passed) / static_cast<double>(all));
        grdErgebnis->setItem(row, last, item);
    };
    if (comparing_) {
        const MachineComparison& m = comparison_.machines[index];
        if (!m.readable) {
            put(1, qs(m.error), markColour(kFail))->setToolTip(qs(m.error));
            score(0, comparison_.words);
        } else {
            put(1, QString::number(m.agreed),
                markColour(m.counterexamples.empty() ? kPass : kFail));
            put(2, m.counterexamples.empty() ? QString() : qs(m.counterexamples.front().word),
                m.counterexamples.empty() ? std::nullopt : std::optional(markColour(kFail)));
            score(m.agreed, m.compared);
        }
    } else {
        const FileOutcome& f = check_.files[index];
        if (!f.readable) {
            put(1, qs(f.error), markColour(kFail))->setToolTip(qs(f.error));
            score(0, static_cast<std::int64_t>(cases_.size()));
        } else {
            for (std::size_t c = 0; c < f.cases.size(); ++c) {
                const std::string_view mark = caseMark(f.cases[c]);
                put(static_cast<int>(c) + 1, qs(std::string(mark)), markColour(mark))
                    ->setToolTip(f.cases[c].passed ? de("bestanden")
                                                   : qs(failureReason(cases_[c], f.cases[c])));
            }
            score(f.passedCount(), static_cast<std::int64_t>(cases_.size()));
        }
    }
    if (grdErgebnis->currentRow() == row) {
        showDetail();
    }
}

void frmPruefen::checkFinished(quint64 run) {
    if (worker_ != nullptr) {
        worker_->wait();
        worker_->deleteLater();
        worker_ = nullptr;
    }
    if (run != run_) {
        return;
    }
    takeTimer_->stop();
    takeArrived(); // the last files handed over
    const bool complete = arrivedCount_ == arrived_.size();
    for (std::size_t i = 0; i < arrived_.size(); ++i) {
        if (!arrived_[i]) {
            const std::string notChecked = "nicht geprüft (abgebrochen)";
            check_.files[i].error = notChecked;
            comparison_.machines[i].error = notChecked;
            showFile(i);
        }
    }
    finished_ = true;
    lblStand->setText(
        complete
            ? de("Fertig: %1 Dateien geprüft").arg(arrivedCount_)
            : de("Abgebrochen: %1 von %2 Dateien geprüft").arg(arrivedCount_).arg(arrived_.size()));
    grdErgebnis->setSortingEnabled(true);
    grdErgebnis->horizontalHeader()->setSortIndicatorShown(true);
    updateButtons();
    emit checkEnded();
}

void frmPruefen::showDetail() {
    const int row = grdErgebnis->currentRow();
    const int column = grdErgebnis->currentColumn();
    if (row < 0 || row >= grdErgebnis->rowCount()) {
        txtDetail->clear();
        return;
    }
    const std::size_t index = fileOfRow(row);
    const QString file = fromFsPath(machinePaths_[index]);
    QString text = de("Datei: %1\n").arg(file);
    if (comparing_) {
        const MachineComparison& m = comparison_.machines[index];
        if (!m.readable) {
            txtDetail->setPlainText(text +
                                    (m.error.empty() ? de("noch nicht geprüft") : qs(m.error)));
            return;
        }
        text += qs(comparisonSummary(m)) + QLatin1Char('\n');
        for (std::size_t i = 0; i < m.counterexamples.size(); ++i) {
            const Counterexample& c = m.counterexamples[i];
            text += de("\n%1: %2\n")
                        .arg(i == 0 ? de("Kürzestes Gegenbeispiel") : de("Weiteres Gegenbeispiel"),
                             qs(c.word));
            text += de("  Muster:   %1\n").arg(qs(answerText(c.model, c.model.run.steps)));
            text += de("  Maschine: %1\n").arg(qs(answerText(c.machine, c.machine.run.steps)));
        }
        if (column == 2 && !m.counterexamples.empty()) {
            const MachineInput input = loadMachine(m.path);
            const auto cells = tapeWordCells(m.counterexamples.front().word);
            if (input.machine && cells) {
                text += de("\nProtokoll auf %1:\n").arg(qs(m.counterexamples.front().word)) +
                        protocolText(*input.machine, *cells,
                                     m.counterexamples.front().machine.run.steps);
            }
        }
        txtDetail->setPlainText(text);
        return;
    }
    const FileOutcome& f = check_.files[index];
    if (!f.readable) {
        txtDetail->setPlainText(text + (f.error.empty() ? de("noch nicht geprüft") : qs(f.error)));
        return;
    }
    const int caseIndex = column - 1;
    if (caseIndex < 0 || caseIndex >= static_cast<int>(f.cases.size())) {
        txtDetail->setPlainText(text + qs(fileSummary(check_, f)));
        return;
    }
    const TestCase& testCase = cases_[static_cast<std::size_t>(caseIndex)];
    const CaseOutcome& c = f.cases[static_cast<std::size_t>(caseIndex)];
    text += de("Fall %1: %2 (Zeile %3)\n")
                .arg(caseIndex + 1)
                .arg(qs(testCase.text()))
                .arg(testCase.line);
    text += de("Erwartet: %1\n").arg(qs(expectedText(testCase)));
    text += de("Erhalten: %1, Kopf auf Zelle %2\n").arg(qs(c.written)).arg(c.run.head);
    text += de("Ende: %1, nach %2\n")
                .arg(qs(endDescription(c.run, c.maxSteps)), qs(stepsText(c.run.steps)));
    text += c.passed ? de("bestanden\n")
                     : de("nicht bestanden: %1\n").arg(qs(failureReason(testCase, c)));
    const MachineInput input = loadMachine(f.path);
    if (input.machine) {
        text += de("\nProtokoll:\n") + protocolText(*input.machine, testCase.cells, c.maxSteps);
    }
    txtDetail->setPlainText(text);
}

QStringList frmPruefen::bandomatArguments() const {
    const int row = grdErgebnis->currentRow();
    if (row < 0 || row >= grdErgebnis->rowCount() || machinePaths_.empty()) {
        return {};
    }
    const std::size_t index = fileOfRow(row);
    std::string word;
    if (comparing_) {
        const MachineComparison& m = comparison_.machines[index];
        if (!m.readable) {
            return {};
        }
        word = m.counterexamples.empty() ? "_" : m.counterexamples.front().word;
    } else {
        const FileOutcome& f = check_.files[index];
        const int caseIndex = grdErgebnis->currentColumn() - 1;
        if (!f.readable) {
            return {};
        }
        if (caseIndex >= 0 && caseIndex < static_cast<int>(cases_.size())) {
            word = cases_[static_cast<std::size_t>(caseIndex)].word;
        } else {
            // The first failed case, else the first case.
            const auto failed = std::find_if(f.cases.begin(), f.cases.end(),
                                             [](const CaseOutcome& c) { return !c.passed; });
            const std::size_t at = failed == f.cases.end() ? 0 : failed - f.cases.begin();
            if (at >= cases_.size()) {
                return {};
            }
            word = cases_[at].word;
        }
    }
    return {QStringLiteral("--tape"), qs(word), QStringLiteral("--"),
            QFileInfo(fromFsPath(machinePaths_[index])).absoluteFilePath()};
}

void frmPruefen::openInBandomat() {
    const QStringList arguments = bandomatArguments();
    if (!arguments.isEmpty() && !dialogs_->startBandomat(arguments)) {
        dialogs_->showProblem(this, de("Der Bandomat lässt sich nicht starten."));
    }
}

void frmPruefen::exportChosen() {
    const pruefen::ExportChoice choice = dialogs_->chooseExport(this);
    if (choice.path.isEmpty()) {
        return;
    }
    QString sheet;
    if (choice.format == ExportFormat::Moodle) {
        sheet = dialogs_->chooseGradingSheet(this);
        if (sheet.isEmpty()) {
            return;
        }
    }
    exportResult(choice.path, choice.format, sheet);
}

bool frmPruefen::exportResult(const QString& path, ExportFormat format,
                              const QString& gradingSheet) {
    if (!finished_) {
        return false;
    }
    const std::string source = localPath(sourcePath_);
    std::optional<std::string> bytes;
    QStringList warnings;
    switch (format) {
    case ExportFormat::Xlsx:
        bytes = comparing_ ? compareXlsx(comparison_, source) : checkXlsx(check_);
        break;
    case ExportFormat::Csv:
        bytes = comparing_ ? compareCsv(comparison_) : checkCsv(check_);
        break;
    case ExportFormat::Json:
        bytes = comparing_ ? compareJson(comparison_, source) : checkJson(check_);
        break;
    case ExportFormat::Moodle: {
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
        const FilledSheet filled = fillGradingSheet(
            *reading.sheet, comparing_ ? pupilResults(comparison_) : pupilResults(check_));
        for (const std::string& w : filled.warnings) {
            warnings << qs(w);
        }
        bytes = filled.bytes;
        break;
    }
    }
    if (!bytes) {
        dialogs_->showProblem(this, de("Die Arbeitsmappe lässt sich nicht anlegen."));
        return false;
    }
    FileFault fault;
    if (!writeFileAtomically(localPath(path), *bytes, &fault)) {
        dialogs_->showProblem(this, de("Die Datei lässt sich nicht schreiben: %1")
                                        .arg(qs(fileFaultReason(fault, localPath(path),
                                                                /*reading=*/false))));
        return false;
    }
    if (!warnings.isEmpty()) {
        dialogs_->showProblem(this, de("Die Bewertungstabelle ist geschrieben. Nicht "
                                       "eingetragen:\n") +
                                        warnings.join(QLatin1Char('\n')));
    }
    return true;
}
