// What each cell of the grid shows of the snapshot, and the grid's order.
#include "ui/pruefen/results_model.h"

#include "grading/machine_files.h"
#include "grading/result_words.h"
#include "grading/submission_names.h"
#include "grading/submission_search.h"

#include <QBrush>
#include <QColor>
#include <QFile>
#include <QLocale>
#include <QSet>

#include <algorithm>
#include <utility>

namespace bandomat::pruefen {

using namespace grading;

namespace {

// The literals in this file are UTF-8 and hold umlauts ("übereinstimmend"); decoding them as
// Latin-1 would show two wrong characters for each.
QString de(const char* text) {
    return QString::fromUtf8(text);
}

// Passes the length along, so the text need not end at a null byte. For UTF-8 text only; paths of
// the file system go through fromFsPath.
QString qs(const std::string& text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QString ofText(std::int64_t passed, std::int64_t all) {
    // The qualifier is needed: within this namespace a bare ofText finds this wrapper, which hides
    // the function of the same name that the using-directive brings in.
    return qs(grading::ofText(passed, all));
}

// The colours of the command line's marks: passed green, a wrong result red, no result yellow.
QColor markColour(std::string_view mark) {
    switch (markKind(mark)) {
    case MarkKind::Passed:
        return QColor(0xC6, 0xEF, 0xCE);
    case MarkKind::WrongResult:
        return QColor(0xFF, 0xC7, 0xCE);
    case MarkKind::NoResult:
        // Leaves the switch for the yellow below, which thus also serves a value that matches no
        // enumerator.
        break;
    }
    return QColor(0xFF, 0xEB, 0x9C);
}

// One cell: its text, its colour (none: the grid's own), its tooltip.
struct Cell {
    QString text;
    std::optional<QColor> colour;
    QString toolTip;
    QVariant sort; // none: the text
};

// Answers for one cell whatever role the view asks for. The callers build the whole Cell each time
// and this picks one part of it; an invalid QVariant leaves the view its default.
QVariant cellData(const Cell& cell, int column, int role) {
    switch (role) {
    case Qt::DisplayRole:
        return cell.text;
    case Qt::ToolTipRole:
        return cell.toolTip.isEmpty() ? QVariant() : QVariant(cell.toolTip);
    case Qt::BackgroundRole:
        return cell.colour ? QVariant(QBrush(*cell.colour)) : QVariant();
    case Qt::ForegroundRole:
        // The mark colours are light, so the text on them is fixed to black; the palette's own
        // text colour may be light too, as in a dark theme.
        return cell.colour ? QVariant(QBrush(Qt::black)) : QVariant();
    case Qt::TextAlignmentRole:
        return column == 0 ? QVariant() : QVariant(Qt::AlignCenter);
    case ResultsModel::SortRole:
        // An empty text is still a valid sort value; only a Cell whose `sort` was left out falls
        // back to its text.
        return cell.sort.isValid() ? cell.sort : QVariant(cell.text);
    default:
        return {};
    }
}

// The legend's entries, each its mark, a blank and its words: "✓ bestanden".
QStringList legendEntries() {
    // Two blanks separate the entries and one blank stands inside them, so splitting at the double
    // blank keeps mark and words together: "✓ bestanden  ∞ hält nicht" gives two entries.
    return qs(std::string(caseMarkLegend())).split(QStringLiteral("  "), Qt::SkipEmptyParts);
}

double share(std::int64_t passed, std::int64_t all) {
    // With no cases the share is 0 and not 0/0: a NaN has no place in a sort order and would spoil
    // the average in summary(). 3 of 4 gives 0.75.
    return all == 0 ? 0.0 : static_cast<double>(passed) / static_cast<double>(all);
}

} // namespace

QString fromFsPath(const std::string& path) {
    // File names are bytes in the system's own encoding, which need not be UTF-8, hence decodeName
    // and not qs.
    return QFile::decodeName(QByteArray::fromStdString(path));
}

void ResultsModel::setSnapshot(std::shared_ptr<const CheckSnapshot> snapshot) {
    // The swap has to lie between the two reset calls: rows and columns may both change in number,
    // and views and the sort model drop their old indexes on the reset.
    beginResetModel();
    snapshot_ = std::move(snapshot);
    endResetModel();
}

void ResultsModel::filesChanged(const std::vector<std::size_t>& files) {
    // minmax_element on an empty list yields the end iterator, which must not be dereferenced
    // below.
    if (files.empty() || snapshot_ == nullptr) {
        return;
    }
    // One signal covers the range from the smallest to the largest index, so the list may be
    // unsorted or hold duplicates: {7, 2, 4} refreshes rows 2 to 7, the unchanged ones between
    // included. This works because a file's index is its row.
    const auto [first, last] = std::minmax_element(files.begin(), files.end());
    emit dataChanged(index(static_cast<int>(*first), 0),
                     index(static_cast<int>(*last), columnCount() - 1));
}

void ResultsModel::allChanged() {
    if (rowCount() > 0) {
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
    }
}

int ResultsModel::rowCount(const QModelIndex& parent) const {
    // A table's cells have no children, so a valid parent has no rows. The files come first, then
    // the submissions without a machine; data() relies on that order.
    return parent.isValid() || snapshot_ == nullptr
               ? 0
               : static_cast<int>(snapshot_->fileCount() +
                                  snapshot_->choice().withoutMachine.size());
}

int ResultsModel::columnCount(const QModelIndex& parent) const {
    if (parent.isValid() || snapshot_ == nullptr) {
        return 0;
    }
    // Datei, the cases or the agreed words and the counterexample, bestanden.
    return snapshot_->comparing() ? 4 : static_cast<int>(snapshot_->choice().cases.size()) + 2;
}

QVariant ResultsModel::headerData(int section, Qt::Orientation orientation, int role) const {
    // The range check comes first because the case columns below index the cases with section - 1.
    if (orientation != Qt::Horizontal || snapshot_ == nullptr || section < 0 ||
        section >= columnCount()) {
        return QAbstractTableModel::headerData(section, orientation, role);
    }
    if (role == Qt::DisplayRole) {
        if (section == 0) {
            return de("Datei");
        }
        if (section == scoreColumn()) {
            return de("bestanden");
        }
        if (snapshot_->comparing()) {
            return section == 1 ? de("übereinstimmend") : de("kürzestes Gegenbeispiel");
        }
        // The case's word; the whole case is its tooltip.
        return qs(snapshot_->choice().cases[static_cast<std::size_t>(section) - 1].word);
    }
    if (role == CellSamplesRole) {
        if (section == scoreColumn() && !snapshot_->comparing()) {
            const auto all = static_cast<std::int64_t>(snapshot_->choice().cases.size());
            // The full score has the most digits a score in this column can have, so a column wide
            // enough for it fits the others.
            return QStringList{ofText(all, all)};
        }
        if (section > 0 && section < scoreColumn() && !snapshot_->comparing()) {
            QStringList marks;
            for (const QString& entry : legendEntries()) {
                // The part before the first blank is the mark itself: "✓" of "✓ bestanden".
                marks << entry.section(QLatin1Char(' '), 0, 0);
            }
            return marks;
        }
        // An empty answer has the cells themselves measured: names, counterexamples and a
        // comparison's counts have no short list of possible texts.
        return {};
    }
    if (role == Qt::ToolTipRole && !snapshot_->comparing() && section > 0 &&
        section < scoreColumn()) {
        return qs(snapshot_->choice().cases[static_cast<std::size_t>(section) - 1].text());
    }
    return QAbstractTableModel::headerData(section, orientation, role);
}

QVariant ResultsModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || snapshot_ == nullptr || index.row() >= rowCount() ||
        index.column() >= columnCount()) {
        return {};
    }
    const auto row = static_cast<std::size_t>(index.row());
    if (row >= snapshot_->fileCount()) {
        // A submission in which no machine was found, after the files.
        if (role == FileRole) {
            // A qlonglong like the file index below, so that readers of the role get one type on
            // every row.
            return -1LL;
        }
        if (role == SpanRole) {
            // Column 1 up to the one before the score: with the score in column 6 the text spans 5
            // columns, 1 to 5.
            return index.column() == 1 ? QVariant(scoreColumn() - 1) : QVariant();
        }
        return submissionData(row - snapshot_->fileCount(), index.column(), role);
    }
    if (role == FileRole) {
        return static_cast<qlonglong>(row);
    }
    if (role == SpanRole) {
        // A file that has not arrived counts as readable here, so its row keeps its separate empty
        // cells. The order of the tests also means that a result's `readable` is looked at only
        // after the file has arrived.
        const bool readable =
            !snapshot_->arrived(row) ||
            (snapshot_->comparing() ? snapshot_->comparison().machines[row].readable
                                    : snapshot_->check().files[row].readable);
        return index.column() == 1 && !readable ? QVariant(scoreColumn() - 1) : QVariant();
    }
    return fileData(row, index.column(), role);
}

QVariant ResultsModel::submissionData(std::size_t submission, int column, int role) const {
    const std::string& path = snapshot_->choice().withoutMachine[submission];
    if (column == 0) {
        const std::optional<Submission> whose = submissionOf(path);
        // The pupil's name where the path yields a submission, otherwise the name made from the
        // path; the tooltip has the full path in both cases.
        return cellData({fromFsPath(whose ? whose->pupil : shownSubmissionName(path)),
                         std::nullopt,
                         fromFsPath(path),
                         {}},
                        column, role);
    }
    if (column == scoreColumn()) {
        // The score stays blank but sorts as -1, below a checked file with a share of 0 and level
        // with the files not checked.
        return cellData({QString(), std::nullopt, QString(), -1.0}, column, role);
    }
    if (column == 1) {
        // The text doubles as the tooltip, so it can be read in full where the spanned columns are
        // too narrow for it.
        const QString text = qs(withoutMachineText(utf8FileName(submittedName(path))));
        return cellData({text, markColour(kFail), text, {}}, column, role);
    }
    return {};
}

QVariant ResultsModel::fileData(std::size_t file, int column, int role) const {
    const CheckSnapshot& s = *snapshot_;
    const std::string& path = s.choice().machinePaths[file];
    if (column == 0) {
        return cellData({fromFsPath(shownSubmissionName(path)), std::nullopt, fromFsPath(path), {}},
                        column, role);
    }
    const bool score = column == scoreColumn();
    // Must come before anything that reads the file's result. While the check runs the cells are
    // blank; once it has ended, the score column says that the file was not checked.
    if (!s.arrived(file)) {
        // Not checked yet, or not at all when the check was called off: "nicht geprüft" in
        // place of its score.
        const bool named = s.ended() && score;
        return cellData({named ? qs(std::string(kNotChecked)) : QString(), std::nullopt, QString(),
                         score ? QVariant(-1.0) : QVariant()},
                        column, role);
    }
    if (s.comparing()) {
        const MachineComparison& m = s.comparison().machines[file];
        if (score) {
            // An unreadable machine is scored against all the words of the comparison with none
            // agreed, and its grade is 0.
            const std::int64_t all = m.readable ? m.compared : s.comparison().words;
            const std::int64_t agreed = m.readable ? m.agreed : 0;
            // Sorted by the grade: every word length counts the same.
            return cellData(
                {ofText(agreed, all), std::nullopt, QString(), m.readable ? m.share() : 0.0},
                column, role);
        }
        // Comes after the score, so an unreadable file still shows its 0 there. The message goes
        // into column 1, which spans the others; those stay empty.
        if (!m.readable) {
            return column == 1
                       ? cellData({qs(m.error), markColour(kFail), qs(m.error), {}}, column, role)
                       : QVariant();
        }
        if (column == 1) {
            // Sorted as a number: as texts, "10" would come before "9".
            return cellData({QString::number(m.agreed),
                             markColour(m.counterexamples.empty() ? kPass : kFail), QString(),
                             static_cast<qlonglong>(m.agreed)},
                            column, role);
        }
        if (m.counterexamples.empty()) {
            return cellData({}, column, role);
        }
        // The list has to begin with the shortest counterexample for the column's header to hold
        // true.
        return cellData({qs(m.counterexamples.front().word), markColour(kFail), QString(), {}},
                        column, role);
    }
    const FileOutcome& f = s.check().files[file];
    const std::vector<TestCase>& cases = s.choice().cases;
    if (score) {
        const auto all = static_cast<std::int64_t>(cases.size());
        const std::int64_t passed = f.readable ? f.passedCount() : 0;
        // Sorts by the share as a number, not by the text shown: 3 of 4 sorts as 0.75.
        return cellData({ofText(passed, all), std::nullopt, QString(), share(passed, all)}, column,
                        role);
    }
    if (!f.readable) {
        return column == 1
                   ? cellData({qs(f.error), markColour(kFail), qs(f.error), {}}, column, role)
                   : QVariant();
    }
    // Column 1 is case 0. A file may hold fewer outcomes than there are cases; the columns beyond
    // them stay empty.
    const auto c = static_cast<std::size_t>(column) - 1;
    if (c >= f.cases.size()) {
        return {};
    }
    const std::string_view mark = caseMark(cases[c], f.cases[c]);
    return cellData({qs(std::string(mark)),
                     markColour(mark),
                     f.cases[c].passed ? de("bestanden") : qs(failureReason(cases[c], f.cases[c])),
                     {}},
                    column, role);
}

QString ResultsModel::legend() const {
    if (snapshot_ == nullptr || snapshot_->comparing()) {
        return {};
    }
    // Collects each mark once, from the files whose rows show marks; rows that have not arrived or
    // cannot be read have none.
    QSet<QString> shown;
    const ClassCheck& check = snapshot_->check();
    for (std::size_t f = 0; f < check.files.size(); ++f) {
        if (!snapshot_->arrived(f) || !check.files[f].readable) {
            continue;
        }
        for (std::size_t c = 0; c < check.files[f].cases.size(); ++c) {
            shown.insert(qs(std::string(caseMark(check.cases[c], check.files[f].cases[c]))));
        }
    }
    QStringList entries;
    // Goes through the full legend and not through the set, whose order is unspecified, so the
    // entries keep the legend's order.
    for (const QString& entry : legendEntries()) {
        if (shown.contains(entry.section(QLatin1Char(' '), 0, 0))) {
            entries << entry;
        }
    }
    return entries.join(QStringLiteral("  "));
}

// Sums up the files that have arrived, so the line can be asked for while a check is still
// running. Unreadable files count as checked, with a share of 0, and lower the average.
QString ResultsModel::summary() const {
    if (snapshot_ == nullptr) {
        return {};
    }
    const CheckSnapshot& s = *snapshot_;
    std::size_t checked = 0; // the files checked, readable or not
    std::size_t full = 0;
    double shares = 0.0;
    for (std::size_t f = 0; f < s.fileCount(); ++f) {
        if (!s.arrived(f)) {
            continue;
        }
        ++checked;
        std::int64_t passed = 0;
        std::int64_t all = 0;
        if (s.comparing()) {
            const MachineComparison& m = s.comparison().machines[f];
            passed = m.readable ? m.agreed : 0;
            all = m.readable ? m.compared : s.comparison().words;
        } else {
            const FileOutcome& file = s.check().files[f];
            passed = file.readable ? file.passedCount() : 0;
            all = static_cast<std::int64_t>(s.choice().cases.size());
        }
        // A comparison's grade counts every word length the same.
        shares +=
            s.comparing() && passed > 0 ? s.comparison().machines[f].share() : share(passed, all);
        // Without the test for `all`, 0 of 0 would count as full marks.
        full += all > 0 && passed == all ? 1 : 0;
    }
    // A fixed locale gives the decimal comma on a system set to another language as well.
    const QLocale german(QLocale::German, QLocale::Germany);
    QStringList parts;
    // Also keeps the division below from dividing by zero before the first result is in.
    if (checked > 0) {
        const double mean = shares / static_cast<double>(checked);
        // The mean share is turned back into cases: files with 4 and 2 of 5 have shares 0.8 and
        // 0.4, mean 0.6, shown as "3,0 von 5". A comparison shows the mean as a percentage.
        parts << (s.comparing()
                      ? de("Durchschnitt: %1 % (jede Wortlänge zählt gleich)")
                            .arg(german.toString(100.0 * mean, 'f', 0))
                      : de("Durchschnitt: %1 von %2 Fällen")
                            .arg(german.toString(
                                     mean * static_cast<double>(s.choice().cases.size()), 'f', 1),
                                 QString::number(s.choice().cases.size())));
        parts << de("volle Punktzahl: %1 von %2").arg(full).arg(checked);
    }
    // Before the end, files without a result are merely still to come and are not reported.
    if (s.ended() && checked < s.fileCount()) {
        parts << de("nicht geprüft: %1").arg(s.fileCount() - checked);
    }
    if (!s.choice().withoutMachine.empty()) {
        parts << de("ohne Maschine: %1").arg(s.choice().withoutMachine.size());
    }
    return parts.join(de(" – "));
}

ResultsSortModel::ResultsSortModel(QObject* parent) : QSortFilterProxyModel(parent) {
    // By default the proxy compares the displayed texts; this role makes it compare shares and
    // counts as numbers.
    setSortRole(ResultsModel::SortRole);
}

bool ResultsSortModel::lessThan(const QModelIndex& left, const QModelIndex& right) const {
    if (left.column() == 0) {
        // Names need their own comparison, as the default goes by character codes or plain locale
        // rules. The other columns go to the base class, which compares their SortRole values.
        return germanNameBefore(left.data(Qt::DisplayRole).toString().toStdString(),
                                right.data(Qt::DisplayRole).toString().toStdString());
    }
    return QSortFilterProxyModel::lessThan(left, right);
}

} // namespace bandomat::pruefen
