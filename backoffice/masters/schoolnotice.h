#pragma once

#include "outcome.h"

#include <QDate>
#include <QString>

#include <optional>

// The temporary notices that the sales terminal prints on a school's receipts (C_SCHOOLNOTICE).
// Dates are stored as 'YYYY-MM-DD' texts, numbers as three-digit texts.

struct SchoolNoticeRow {
    QString noticeSeq;
    QDate start;
    QDate end;
    QString notice;
};

class SchoolNotice {
public:
    static constexpr int kLastSeq = 999;

    // The school's latest notice, whatever its period; none when the school has none or the read
    // failed (already reported).
    std::optional<SchoolNoticeRow> latest(const QString& schoolCode) const;
    // The latest of the school's notices whose period overlaps start .. end.
    std::optional<SchoolNoticeRow> latestOverlapping(const QString& schoolCode, const QDate& start,
                                                     const QDate& end) const;

    // Rewrites the latest notice overlapping the period, or adds the next one when none does, in
    // one transaction. The notice is stored with the blanks at both ends removed, line breaks
    // kept. `savedSeq` receives the number written.
    Outcome save(const QString& schoolCode, const QDate& start, const QDate& end, const QString& notice,
                 QString* savedSeq = nullptr);
};
