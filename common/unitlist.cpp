/*
 * Fills a grid from unit rows and finds the keys of its ticked rows again, through a key list
 * built in step with the rows.
 */
#include "unitlist.h"

#include "spreadgrid.h"

namespace unitlist {

void show(SpreadGrid& grid, int cols, const QList<UnitRow>& rows, QList<UnitKey>* keys)
{
    keys->clear();
    grid.setMaxRows(int(rows.size()));
    for (int r = 0; r < rows.size(); ++r) {
        const UnitRow& u = rows.at(r);
        for (int c = 0; c < cols && c < u.cells.size(); ++c)
            gsSpreadSetTextColor(grid, r + 1, c + 1, u.cells.at(c), 255, QString(), QStringLiteral("N"));
        keys->append(u.key);
    }
}

QList<UnitKey> ticked(const SpreadGrid& grid, int tickCol, const QList<UnitKey>& keys)
{
    QList<UnitKey> out;
    // Grid row r belongs to key r - 1. The tick is compared as text: "1" counts, "0" and an empty
    // cell do not.
    for (int r = 1; r <= grid.MaxRows() && r - 1 < keys.size(); ++r)
        if (grid.value(r, tickCol) > QStringLiteral("0"))
            out.append(keys.at(r - 1));
    return out;
}

bool anyUnit(const QList<UnitKey>& units)
{
    for (const UnitKey& k : units)
        if (!k.isEmpty())
            return true;
    return false;
}

}  // namespace unitlist
