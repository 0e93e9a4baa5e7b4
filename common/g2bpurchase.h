#pragma once

#include "sqlparams.h"

#include <QList>
#include <QString>

#include <optional>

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

// The contracts of a model year and season, a contract of both seasons ('A') counting under either,
// with the columns COMPANY, YYYY, SEASON, BRANDCD, SCHOOLCD, STARTDT, ENDDT. Values: company, year,
// season, and the school when `oneSchool`.
QString contractsSql(bool oneSchool);

// The condition that the purchase `sale` (a row of paidPurchasesSql) is a buyer on no roster of its
// school, sold within the period of one of its school's contracts in the table C (contractsSql).
// EXISTS, so that several contracts over the same days still make it one purchase. No values.
QString unlistedSaleSql(const QString& sale);

// The typed filters of a buyer list: a name within the name (letter case aside, as on the server the
// shops used before), a telephone's digits within the purchase's, dashes ignored on both sides; both
// matched literally.
void addBuyerFilters(QString& sql, SqlParams& params, const QString& nameColumn, const QString& telColumn,
                     const QString& name, const QString& tel);

// A student of a school's roster with the purchase the school paid for, or a school-paid buyer who
// stands on no roster.
struct StudentLine {
    QString ban, bun;
    QString gender;                // "남", "여", or as stored for a buyer who is not on the roster
    QString name, tel;
    std::optional<qint64> amount;  // none: the student has not bought
    QString saleDate;              // YYYYMMDD
    QString shop;
};

struct RosterScope {
    QString company, year, season, school;
    QString name, tel;             // addBuyerFilters
    bool seasonBeforeBrand = false;  // roster order: season, brand, entry; else brand, season, entry
};

// The school's roster of the year and season with each student's purchase (the earliest, should a
// bill number stand twice), then the buyers on no roster by sale date. No value when the read
// failed (already reported).
std::optional<QList<StudentLine>> rosterPurchases(const RosterScope& scope);

}  // namespace g2b
