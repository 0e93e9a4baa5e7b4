#pragma once

#include "sqlparams.h"

#include <QString>

// The school-paid purchase and the contract period, written once for every reader: the status
// report and its statement in the back office, and the terminal's school-led purchase panel.
//
// A school-paid purchase is a completed, unrefunded order head of the company and model year with
// a bill number and a school-paid amount above 0, sold by a shop the company knows (the shop gives
// the brand and the selling shop's name). A sale falls in a contract's period when its sale date
// (YYYYMMDD) lies between the contract's first and last day (YYYY-MM-DD), both included.
namespace g2b {

struct PurchaseScope {
    QString company;
    QString year;
    QString school;           // empty: every school
    bool withLines = false;   // only orders holding at least one sale line
};

// A derived table (in parentheses, to be given an alias) of the school-paid purchases in scope,
// with the columns COMPANY, STORECD, ORDDT, ORDSEQ, YYYY, SCHOOLCD, BILLNO, G2BAMT, HANDDT, SCHBAN,
// SCHBUN, SCHDIV, CUSTNAME, CUSTTEL, BRANDCD, STOREFULLNAME. Its values, in the order of its
// placeholders, are appended to `params`.
QString paidPurchasesSql(const PurchaseScope& scope, SqlParams& params);

// The condition that the sale `saleAlias` (a row of the table above) falls in the period of the
// contract `contractAlias` (a C_G2B row). No values.
QString periodTestSql(const QString& saleAlias, const QString& contractAlias);

}  // namespace g2b
