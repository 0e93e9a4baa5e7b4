#pragma once

#include "outcome.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// The sizes each customer bought: one line per school name, gender, customer name and telephone,
// with the sizes per season and unit type, the last purchase date per season and the class data.

struct CustomerSizeFilter {
    QString company;
    QString start, end;  // business dates, YYYYMMDD
    QString school;      // code; empty for all
    QString entryYear;   // two digits; empty for all
    QString sex;         // "남" or "여"; empty for all
    QString name;        // part of the name, as typed
    QString tel;         // part of the telephone, dashes ignored
};

// A column of the customer sizes grid: its caption over the group and its own, and its width.
struct CustomerSizeColumn {
    QString group;
    QString caption;
    double width = 0;
};

struct SchoolChoice {
    QString code;
    QString name;
};

// The back office's screen and the terminal's window are one list: the same query, grid and export.
class CustomerSizes {
public:
    // The 19 fields of a line, in grid order.
    QStringList columns() const;
    // The grid's 19 columns under their two header rows, in grid order.
    QList<CustomerSizeColumn> gridColumns() const;
    // The export's title, and its subtitle for the period (dates YYYYMMDD or YYYY-MM-DD).
    QString title() const;
    QString exportSubtitle(const QString& start, const QString& end) const;
    Outcome query(const CustomerSizeFilter& filter, QList<QStringList>& lines);
    Outcome schools(const QString& company, QList<SchoolChoice>& rows);
    // The greatest current model year of the company's shops (blank ones aside), else the server's
    // calendar year.
    std::optional<QString> baseYear(const QString& company);
};
