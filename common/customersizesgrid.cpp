/*
 * Fills the search controls of the customer sizes list, lays out its grid, and carries the user's
 * choices into a query whose lines it writes to the grid. The layout has to come before the first
 * search, because it sets the columns; each search then replaces the rows. The entry "전체" is
 * recognised by its position, not its text, and becomes an empty filter field, so it has to stay
 * first in the combos.
 */
#include "customersizesgrid.h"

#include "busyguard.h"
#include "outcome.h"
#include "spreadgrid.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>

namespace {
constexpr long kRed = 255;
}  // namespace

void gsCustomerSizesChoices(QComboBox* years, QComboBox* sexes, int baseYear)
{
    years->clear();
    years->addItem(QStringLiteral("전체"));
    // The remainder keeps two digits across a century: base year 2001 gives 01, 00, 99 and 98.
    for (int k = 0; k < 4; ++k)
        years->addItem(QStringLiteral("%1").arg((baseYear - k) % 100, 2, 10, QLatin1Char('0')));
    years->setCurrentIndex(0);
    sexes->clear();
    sexes->addItems({QStringLiteral("전체"), QStringLiteral("남"), QStringLiteral("여")});
    sexes->setCurrentIndex(0);
}

void gsCustomerSizesGridLayout(SpreadGrid& grid, const CustomerSizes& logic)
{
    const QList<CustomerSizeColumn> cols = logic.gridColumns();
    RedrawOff redraw{&grid};
    gsSpreadInit(grid, QStringLiteral("굴림체"), 10, 18, 18, 0, 12632256, 3, true, true, 2);
    grid.setMaxRows(30);
    grid.setMaxCols(int(cols.size()));
    // Header row 0 repeats the group's caption over each of its columns; row 1 holds the column's
    // own.
    for (int h = 0; h < 2; ++h)
        for (int c = 0; c < cols.size(); ++c)
            gsSpreadColSet(grid, c + 1, h == 0 ? cols.at(c).group : cols.at(c).caption, spread::KindStatic, cols.at(c).width, 100,
                           QStringLiteral("M"), h);
    gsSpreadHeaderRowMerge(grid, 0);
    gsSpreadColsFrozen(grid, 4);
    grid.setMaxRows(0);
}

CustomerSizeFilter gfCustomerSizesFilter(const QString& company, const QDateEdit* start, const QDateEdit* end,
                                         const QComboBox* school, const QList<SchoolChoice>& schools,
                                         const QComboBox* years, const QComboBox* sexes, const QLineEdit* name,
                                         const QLineEdit* tel)
{
    CustomerSizeFilter f;
    f.company = company;
    f.start = start->date().toString(QStringLiteral("yyyyMMdd"));
    f.end = end->date().toString(QStringLiteral("yyyyMMdd"));
    const int s = school->currentIndex();
    // Entry 1 of the combo is schools[0], so both have to be in the same order. No selection (-1)
    // counts as all schools.
    f.school = s >= 1 && s <= schools.size() ? schools.at(s - 1).code : QString();
    f.entryYear = years->currentIndex() > 0 ? years->currentText() : QString();
    f.sex = sexes->currentIndex() > 0 ? sexes->currentText() : QString();
    f.name = name->text();
    f.tel = tel->text();
    return f;
}

void gsCustomerSizesSearch(SpreadGrid& grid, CustomerSizes& logic, const CustomerSizeFilter& filter)
{
    QList<QStringList> lines;
    RedrawOff redraw{&grid};
    grid.setMaxRows(0);
    const Outcome r = whileBusy([&] { return logic.query(filter, lines); });
    gsShowOutcome(r);
    // After a failed query the lines are empty, so the grid stays without rows. Its rows and
    // columns count from 1, the lists from 0.
    grid.setMaxRows(int(lines.size()));
    for (int row = 0; row < lines.size(); ++row)
        for (int c = 0; c < lines.at(row).size(); ++c)
            gsSpreadSetTextColor(grid, row + 1, c + 1, lines.at(row).at(c).trimmed(), kRed, QString(), QStringLiteral("N"));
}
