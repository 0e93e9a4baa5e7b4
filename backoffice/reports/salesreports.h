#pragma once

#include "database.h"
#include "outcome.h"
#include "salefacts.h"

#include <QList>
#include <QString>
#include <QStringList>

// The sold-quantity reports of the sales management screen: the size reports of its first tab
// and the unit-type reports of the other three. Each report is one statement; the form only
// copies the rows into its grid.

// The first tab's filters, as codes of the chosen entries (an empty code: no condition).
struct SizeReportFilter {
    QString company;
    QString season;       // required
    QString brand;        // required
    QString store;
    QString yy1, yy2;     // two-digit model years, either order
    QString start, end;   // hand-over period, YYYYMMDD
    QString contract;     // contract kind: "B" schools without a contract, "J" with one
    QString schoolTag;    // code of the school-list row last clicked
    QString gender;       // "B" boys' schools, "G" girls' schools, anything else none
    int itemGroupPos = 0; // 1: main and sub items; above 1: `itemGroup`
    QString itemGroup;
    QString level;        // empty or "**": middle and high schools; else that level
    QString uniform;      // base item code
};

enum class SizeReport { Detailed, BySchool, ByLevel };

// The filters of tabs 1 to 3.
struct UnitTypeFilter {
    QString company;
    QString season;  // required
    QString brand;
    QString store;
    salefacts::LevelChoice level = salefacts::LevelChoice::All;
    QString levelCode;
    QString yy1, yy2;
    QString start, end;
};

enum class UnitTypeReport { BySchool, PerDayByKind, PerDayByLevel, PerTop, PerCustomer };

struct SchoolListFilter {
    QString company;
    QString season;
    QString brand;
    QString store;
    QString level;     // empty or "**": middle and high schools
    QString gender;    // as SizeReportFilter::gender
    QString contract;  // as SizeReportFilter::contract
    QString yy1, yy2;
};

struct UniformListFilter {
    QString company;
    QString season;     // "N" winter and both-season items, "S" summer and both, else all
    QString brand;
    QString store;
    QString level;      // empty or "**": middle and high schools
    QString gender;     // "B" boys' and mixed items, "G" girls' and mixed, else all
    int itemGroupPos = 0;  // 1: main and sub items; above 1: `itemGroup`
    QString itemGroup;
};

struct UniformListRow {
    QString code;  // base item code
    QString name;
};

struct SchoolListRow {
    QString name;
    QString code;
};

class SalesReports {
public:
    // Column names of a unit-type report row, in grid order (27).
    QStringList unitTypeColumns() const;
    // Columns of a size report that the grid shows (31).
    QStringList sizeColumns() const;

    // Refused with 8068 without a season or a brand.
    Outcome sizeReport(SizeReport kind, const SizeReportFilter& filter, RecordSet& rows);
    QString sizeReportSql(SizeReport kind, const SizeReportFilter& filter, SqlParams& params) const;

    // Refused with 8068 without a season.
    Outcome unitTypeReport(UnitTypeReport kind, const UnitTypeFilter& filter, RecordSet& rows);
    QString unitTypeReportSql(UnitTypeReport kind, const UnitTypeFilter& filter, SqlParams& params) const;

    Outcome schoolList(const SchoolListFilter& filter, QList<SchoolListRow>& rows);
    // The base items worn at the schools of the filter's shops.
    Outcome uniformList(const UniformListFilter& filter, QList<UniformListRow>& rows);

    // A ratio held in hundredths as its shortest text (100 -> "1", 120 -> "1.2", 33 -> "0.33").
    QString ratioText(const QVariant& hundredths) const;
};
