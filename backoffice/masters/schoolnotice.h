#pragma once

#include <QDate>
#include <QString>

// The temporary notices that the sales terminal prints on a school's receipts (C_SCHOOLNOTICE).
// Dates are stored as 'YYYY-MM-DD' texts, numbers as three-digit texts.

struct SchoolNoticeRow {
    QString noticeSeq;
    QDate start;
    QDate end;
    QString notice;
};

enum class NoticeSaveResult {
    Saved,
    NoSchool,          // message 22
    EndBeforeStart,    // message 8075
    NumbersExhausted,  // the school already has notice "999"
    Failed,            // the database routines have reported it
};

class SchoolNotice {
public:
    virtual ~SchoolNotice() = default;

    static constexpr int kLastSeq = 999;

    // The school's latest notice, whatever its period. False when the read failed (already
    // reported); `found` tells whether the school has one.
    bool latest(const QString& schoolCode, SchoolNoticeRow* row, bool* found) const;
    // The latest of the school's notices whose period overlaps start .. end.
    bool latestOverlapping(const QString& schoolCode, const QDate& start, const QDate& end,
                           SchoolNoticeRow* row, bool* found) const;

    // Rewrites the latest notice overlapping the period, or adds the next one when none does, in
    // one transaction. `savedSeq` receives the number written.
    NoticeSaveResult save(const QString& schoolCode, const QDate& start, const QDate& end,
                          const QString& notice, QString* savedSeq = nullptr);

    // The notice as stored: the blanks at both ends removed, line breaks kept.
    static QString dateText(const QDate& date) { return date.toString(QStringLiteral("yyyy-MM-dd")); }

protected:
    // The school's greatest notice number, 0 when it has none; false when the read failed
    // (already reported). Runs inside the save's transaction.
    virtual bool readMaxSeq(const QString& schoolCode, int* maxSeq);
};
