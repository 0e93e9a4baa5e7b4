#include "unitlistform.h"

#include "codelist.h"
#include "cp949input.h"
#include "layouthelpers.h"
#include "spreadgrid.h"

#include <QComboBox>
#include <QLineEdit>
#include <QSignalBlocker>

namespace unitlist {

QLineEdit* textBox(QWidget* parent, const QString& name, int bytes, int twips)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    e->setAlignment(Qt::AlignCenter);
    e->setFixedWidth(gfTwipsToPixels(twips));
    gsLimitCp949(e, bytes);
    return e;
}

void fillAll(QComboBox* box, CodeList& codes, const QList<ListEntry>& rows)
{
    const QSignalBlocker quiet(box);
    box->clear();
    codes.resize(rows.size() + 1);
    codes.setRow(0, QStringLiteral("*"), QStringLiteral("*"), QStringLiteral("*"));
    box->addItem(QStringLiteral("전체"));
    for (int i = 0; i < rows.size(); ++i) {
        codes.setRow(i + 1, rows.at(i).code, rows.at(i).name, QString());
        box->addItem(rows.at(i).name);
    }
    box->setCurrentIndex(0);
}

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
