#pragma once

#include "g2bpurchase.h"

#include <QList>
#include <QString>

#include <optional>

// How far the school-led purchase has come for a model year and season (screen 210): per school
// the roster size, the buyers whose school transfer was taken and the transferred total; one
// school's students and other buyers; and the content of the school's printed statement. Reads
// only. No widgets.

struct SchoolProgress {
    QString name;      // short name
    QString code;
    QString fullName;
    qint64 roster = 0;
    qint64 buyers = 0;
    qint64 amount = 0;
    // Buyers per roster entry in thousandths, rounded half away from zero; none without a roster.
    std::optional<qint64> permille;
};

struct ProgressTotals {
    qint64 roster = 0;
    qint64 buyers = 0;
    qint64 amount = 0;
    // As the rows, but halves go to the even thousandth; none when the roster total is 0.
    std::optional<qint64> permille;
};

// One line of the student list: a roster student (with the sale that used the entry, if any) or a
// buyer who is not on the roster.
using StudentLine = g2b::StudentLine;

struct StatementLine {
    int number = 0;
    QString ban, bun, name;
    std::optional<qint64> amount;
    QString season;  // 동복 / 하복
    QString saleDate;  // YYYY-MM-DD
    QString shop;
};

// The statement of one school, as both the sheet and the printed page show it.
struct PurchaseStatement {
    QString title;                // A2
    std::optional<qint64> total;  // C4
    QString buyers;     // F4, "1,234명"
    QString period;     // H4, "2025-03-02 ~ 2025-03-20"
    QList<StatementLine> lines;  // rows 7 ..

    int lastPrintRow() const { return 7 + int(lines.size()); }
};

class G2bStatus {
public:
    // The contract schools of the year and season (a contract of both seasons counts under either)
    // by short name. Nothing for an empty year or the blank season. None when the read failed.
    std::optional<QList<SchoolProgress>> schools(const QString& year, const QString& season) const;
    ProgressTotals totals(const QList<SchoolProgress>& rows) const;

    // The school's roster students by entry number, then its other buyers by sale date; the name
    // filter looks into the student's or buyer's name, the telephone filter (dashes ignored) into
    // the sale's telephone, so it hides the students who have not bought.
    std::optional<QList<StudentLine>> students(const QString& year, const QString& season, const QString& school,
                                               const QString& name, const QString& tel) const;

    // First and last sale date (YYYYMMDD) of the school's school-paid purchases of the year under
    // the same filters, whatever the season or contract; empty texts when none.
    std::optional<std::pair<QString, QString>> salePeriod(const QString& year, const QString& school,
                                                          const QString& name, const QString& tel) const;

    // The statement from the chosen school's row (none: empty header figures), the year and
    // season code, the listed lines and the sale period.
    PurchaseStatement statement(const std::optional<SchoolProgress>& school, const QString& year,
                                const QString& season, const QList<StudentLine>& lines,
                                const std::pair<QString, QString>& period) const;
};
