#pragma once

#include <QString>

// The shop's open "미수금" lines and what was collected on each, as a derived table (to be given an
// alias): COMPANY, STORECD, ORDDT, ORDSEQ, PAYSEQ, COLLECTED (finished collections) and OPENAMT
// (APPAMT less COLLECTED) of every unfinished "미수금" payment line. Its two values, company and
// shop, come first.
QString openReceivablesSql();

// The statement of FN_CREDAMT(company, shop, school, name, telephone): the open amounts of the
// shop's "미수금" lines on that customer's orders of that school, summed by the rule of
// openReceivablesSql(); 0 when there are none. Its five values are numbered `mark` 1 to 5: "?" for
// the SQLite function, "$" for PostgreSQL's function body (whose migration holds this very text).
QString creditAmountSql(QChar mark);
