#pragma once

#include "customersizes.h"

#include <QList>
#include <QStringList>

class QComboBox;
class QDateEdit;
class QLineEdit;
class SpreadGrid;

// The customer sizes list as both programs show it: the back office's screen and the terminal's
// window lay out, choose and fill the same grid through here.

// The year combo ("전체", then the base year and the three before it, two digits) and the gender
// combo ("전체", "남", "여"), each on its first entry.
void gsCustomerSizesChoices(QComboBox* years, QComboBox* sexes, int baseYear);

// The grid's 19 columns under their two header rows, frozen up to the telephone, with no row.
void gsCustomerSizesGridLayout(SpreadGrid& grid, const CustomerSizes& logic);

// The filter the controls choose; `schools` are the school combo's entries after "전체".
CustomerSizeFilter gfCustomerSizesFilter(const QString& company, const QDateEdit* start, const QDateEdit* end,
                                         const QComboBox* school, const QList<SchoolChoice>& schools,
                                         const QComboBox* years, const QComboBox* sexes, const QLineEdit* name,
                                         const QLineEdit* tel);

// "조회": the grid emptied, the list read under the busy pointer and written, one row per line.
void gsCustomerSizesSearch(SpreadGrid& grid, CustomerSizes& logic, const CustomerSizeFilter& filter);
