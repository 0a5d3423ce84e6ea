// The grid grdErgebnis: a table over the results whose file name and score ("bestanden", moved
// beside the name) stay at the left while the cases scroll, each column as wide as what it
// shows. The two columns are a second view laid over the first, on the same model and the same
// selection, scrolled with it; a click on either is a click on the grid.
#pragma once

#include <QTableView>

namespace bandomat::pruefen {

class ResultsGrid final : public QTableView {
    Q_OBJECT

public:
    explicit ResultsGrid(QWidget* parent = nullptr);

    void setModel(QAbstractItemModel* model) override;
    // Puts the score beside the name and sizes every column to its header and its cells; after
    // the model's columns or the texts in them have changed.
    void layOutColumns();
    // The view of the two columns at the left, laid over the grid.
    QTableView* frozenColumns() const { return frozen_; }
    // The score's column in the model (its last).
    int scoreColumn() const;

protected:
    void resizeEvent(QResizeEvent* event) override;
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;

private:
    bool isFrozen(int column) const;
    int frozenWidth() const;
    void placeFrozen();
    // The text of a row that stands for the whole row spans the cases (rows `first` to `last`;
    // all rows for -1).
    void spanRows(int first = 0, int last = -1);

    QTableView* frozen_ = nullptr;
};

} // namespace bandomat::pruefen
