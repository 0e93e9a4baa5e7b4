#pragma once

#include "sqlparams.h"

#include <QString>

// The company's items by code, for a statement that needs each line's item (its unit type,
// season, name, gender, use mark): the sales reports, the customer sizes of both programs, the
// reservation balance and the stock lines.

namespace salefacts {

// A common table expression ITEM_CODES (COMPANY, UNIFORMCD, UNITYPE, SEASON, UNIFORMNAME,
// DISP_SEQ, DIVIDE, UNIFORMCOMSEQ, SUBMAIN, USEYN) of the company's items by code, made once per
// statement and joined by `itemCodesJoinSql`: a join on the code expression itself reads the
// whole item table for every line.
SqlStatement itemCodesCteSql(const QString& company);
// "LEFT JOIN ITEM_CODES <item> ON .." matching the line `line` by company and item code.
QString itemCodesJoinSql(const QString& item, const QString& line);

}  // namespace salefacts
