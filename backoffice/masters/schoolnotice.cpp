#include "schoolnotice.h"

#include "database.h"
#include "login.h"
#include "textutil.h"

namespace {

bool noSchool(const QString& code)
{
    const QString c = code.trimmed();
    return c.isEmpty() || c == QLatin1String("*");
}

QDate parseDate(const QString& text)
{
    return QDate::fromString(text.trimmed(), QStringLiteral("yyyy-MM-dd"));
}

bool readOne(const QString& sql, const SqlParams& params, SchoolNoticeRow* row, bool* found)
{
    RecordSet rs;
    long n = 0;
    *found = false;
    if (!gfbSqlSelectDB(sql, params, rs, n))
        return false;
    if (rs.isEmpty())
        return true;
    *found = true;
    if (row) {
        row->noticeSeq = rs.text(0, QStringLiteral("NOTICESEQ"));
        row->start = parseDate(rs.text(0, QStringLiteral("STARTDT")));
        row->end = parseDate(rs.text(0, QStringLiteral("ENDDT")));
        row->notice = rs.text(0, QStringLiteral("NOTICE"));
    }
    return true;
}

// The latest of the school's notices whose period meets start .. end.
const QString kOverlapSelect = QStringLiteral(
    " SELECT NOTICESEQ, STARTDT, ENDDT, NOTICE \r\n"
    "   FROM C_SCHOOLNOTICE \r\n"
    "  WHERE COMPANY = ? AND SCHOOLCD = ? \r\n"
    "    AND STARTDT <= ? AND ENDDT >= ? \r\n"
    "  ORDER BY NOTICESEQ DESC \r\n"
    "  LIMIT 1 ");

}  // namespace

bool SchoolNotice::latest(const QString& schoolCode, SchoolNoticeRow* row, bool* found) const
{
    return readOne(QStringLiteral(" SELECT NOTICESEQ, STARTDT, ENDDT, NOTICE \r\n"
                                  "   FROM C_SCHOOLNOTICE \r\n"
                                  "  WHERE COMPANY = ? AND SCHOOLCD = ? \r\n"
                                  "  ORDER BY NOTICESEQ DESC \r\n"
                                  "  LIMIT 1 "),
                   {gsCompany, schoolCode.trimmed()}, row, found);
}

bool SchoolNotice::latestOverlapping(const QString& schoolCode, const QDate& start, const QDate& end,
                                     SchoolNoticeRow* row, bool* found) const
{
    return readOne(kOverlapSelect, {gsCompany, schoolCode.trimmed(), dateText(end), dateText(start)},
                   row, found);
}

bool SchoolNotice::readMaxSeq(const QString& schoolCode, int* maxSeq)
{
    const std::optional<int> greatest =
        db::greatestCode(QStringLiteral("C_SCHOOLNOTICE"), QStringLiteral("NOTICESEQ"),
                         QStringLiteral("COMPANY = ? AND SCHOOLCD = ?"), {gsCompany, schoolCode.trimmed()});
    if (greatest)
        *maxSeq = *greatest;
    return greatest.has_value();
}

NoticeSaveResult SchoolNotice::save(const QString& schoolCode, const QDate& start, const QDate& end,
                                    const QString& notice, QString* savedSeq)
{
    if (noSchool(schoolCode))
        return NoticeSaveResult::NoSchool;
    if (end < start)
        return NoticeSaveResult::EndBeforeStart;
    const QString school = schoolCode.trimmed();
    const QString text = trimBlanks(notice);

    // The overlap read, the number and the write belong together: two users saving notices of
    // one school at once take their turns.
    DbTransaction tx;
    if (!tx.ok())
        return NoticeSaveResult::Failed;
    SchoolNoticeRow current;
    bool found = false;
    if (!latestOverlapping(school, start, end, &current, &found))
        return NoticeSaveResult::Failed;

    QString seq;
    if (found) {
        seq = current.noticeSeq;
        long count = 0;
        if (!gfbSqlExecuteDB(QStringLiteral(" UPDATE C_SCHOOLNOTICE SET STARTDT = ?, ENDDT = ?, NOTICE = ? "
                                            "  WHERE COMPANY = ? AND SCHOOLCD = ? AND NOTICESEQ = ? "),
                             {dateText(start), dateText(end), text, gsCompany, school, seq}, count))
            return NoticeSaveResult::Failed;
    } else {
        const NumberedInsert done = gfInsertNumbered(
            QStringLiteral("TORVA105_NOTICE : sSaveQuery"), 3, kLastSeq,
            [&](int* greatest) { return readMaxSeq(school, greatest); },
            [&](const QString& number) {
                long count = 0;
                return db::execQuiet(QStringLiteral(" INSERT INTO C_SCHOOLNOTICE "
                                                    "  (COMPANY, SCHOOLCD, NOTICESEQ, STARTDT, ENDDT, NOTICE) "
                                                    " VALUES (?, ?, ?, ?, ?, ?) "),
                                     {gsCompany, school, number, dateText(start), dateText(end), text}, &count);
            },
            &seq);
        if (done == NumberedInsert::Failed)
            return NoticeSaveResult::Failed;
        if (done == NumberedInsert::Exhausted)
            return NoticeSaveResult::NumbersExhausted;
    }
    if (!tx.commit())
        return NoticeSaveResult::Failed;
    if (savedSeq)
        *savedSeq = seq;
    return NoticeSaveResult::Saved;
}
