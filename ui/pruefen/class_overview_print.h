// The class overview on paper: the grid as it is shown (its rows in their order, marks and
// colours) on A4 landscape pages, the file name and the score on every page. Cases that do not
// fit beside them go on to further pages, as do rows that do not fit below each other; every
// page has the title, its number and the columns' header.
#pragma once

#include <QPageLayout>
#include <QString>

class QAbstractItemModel;
class QPrinter;

namespace bandomat::pruefen {

// A4 landscape with margins of 12 mm.
QPageLayout classOverviewLayout();

// Paints the overview of `grid` (a table whose column 0 is the file and `scoreColumn` the score)
// on `printer`, page after page, with `title` and `summary` at the top of the first page.
void printClassOverview(QPrinter* printer, const QAbstractItemModel& grid, int scoreColumn,
                        const QString& title, const QString& summary);

} // namespace bandomat::pruefen
