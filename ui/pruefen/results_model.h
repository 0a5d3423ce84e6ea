// The grid's table over one check's snapshot: a row per machine file in the order of the files,
// the file's name, a column per case (or the agreed words and the shortest counterexample of a
// model comparison) and "bestanden"; each cell's mark, colour and tooltip; then a row for each
// submission in which no machine was found ("keine Maschine gefunden: carla.zip"). It shows what
// the snapshot holds and nothing else; without a snapshot it is empty. ResultsSortModel sorts it as
// the grid's header asks: names as a German file manager does, scores by their share.
#pragma once

#include "ui/pruefen/check_snapshot.h"

#include <QAbstractTableModel>
#include <QSortFilterProxyModel>

#include <memory>
#include <vector>

namespace bandomat::pruefen {

class ResultsModel final : public QAbstractTableModel {
    Q_OBJECT

public:
    // The file index of a row (its own row), on every cell; -1 on the rows after the files, one
    // for each submission in which no machine was found.
    static constexpr int FileRole = Qt::UserRole + 1;
    // What a column sorts by: the name, the mark, the score's share, for a comparison the grade's
    // (-1 for a file not checked).
    static constexpr int SortRole = Qt::UserRole + 2;
    // On a column's header: the texts its cells can show, when they are few (the marks, the
    // score), to size the column by; none when the cells themselves are to be measured.
    static constexpr int CellSamplesRole = Qt::UserRole + 3;
    // On column 1 of a row whose text stands for the whole row (a file that cannot be read, a
    // submission without a machine): how many columns it spans, all up to the score.
    static constexpr int SpanRole = Qt::UserRole + 4;

    using QAbstractTableModel::QAbstractTableModel;

    // Shows `snapshot` (nullptr: nothing), from its first row on.
    void setSnapshot(std::shared_ptr<const CheckSnapshot> snapshot);
    const std::shared_ptr<const CheckSnapshot>& snapshot() const { return snapshot_; }
    // These files' results have arrived or changed: their rows are shown anew, in one go.
    void filesChanged(const std::vector<std::size_t>& files);
    // Every row anew (the check has ended).
    void allChanged();

    // The column of the score, "bestanden".
    int scoreColumn() const { return columnCount() - 1; }

    // The legend of the marks that occur in the grid ("✓ bestanden  ∞ hält nicht"); empty when
    // none does.
    QString legend() const;
    // The line under the grid: the average, how many have full marks, the files not checked
    // and the submissions without a machine; empty without a check.
    QString summary() const;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

private:
    QVariant fileData(std::size_t file, int column, int role) const;
    QVariant submissionData(std::size_t submission, int column, int role) const;

    std::shared_ptr<const CheckSnapshot> snapshot_;
};

class ResultsSortModel final : public QSortFilterProxyModel {
    Q_OBJECT

public:
    explicit ResultsSortModel(QObject* parent = nullptr);

protected:
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;
};

// A path of the file system as the window shows it.
QString fromFsPath(const std::string& path);

} // namespace bandomat::pruefen
