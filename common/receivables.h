#pragma once

#include <QString>

// The shop's open "미수금" lines and what was collected on each, as a derived table (to be given an
// alias): COMPANY, STORECD, ORDDT, ORDSEQ, PAYSEQ, COLLECTED (finished collections) and OPENAMT
// (APPAMT less COLLECTED) of every unfinished "미수금" payment line. Its two values, company and
// shop, come first.
QString openReceivablesSql();
