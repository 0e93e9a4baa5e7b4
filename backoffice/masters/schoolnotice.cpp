/*
 * Looks up a school's notices and writes the one that covers a period. Every read goes through
 * readOne, which takes the row with the highest NOTICESEQ and keeps a failed read apart from an
 * empty result; the two public lookups merge those cases, while save depends on the difference. A
 * save rewrites the overlapping notice it finds or else numbers and inserts a new one, in the
 * transaction that also covers the lookup. Dates are handled as yyyy-MM-dd texts, whose text order
 * is their date order, so SQL can compare them directly.
 */
#include "schoolnotice.h"

#include "database.h"
#include "login.h"
#include "textutil.h"

namespace {

// What the dialog is told, besides catalogue messages 22 (no school chosen) and 8075 (the period
// ends before it starts).
const QString kNumbersExhausted =
    QStringLiteral("이 학교의 공지 번호를 모두 사용하여 새 공지를 등록할 수 없습니다. (최대 999)");
const QString kGoneOnSave =
    QStringLiteral("공지 %1번은 다른 사용자가 삭제하여 저장하지 못했습니다. 다시 조회하십시오.");

// A lone * counts as no choice, just like a blank code, so no notice can be saved under it.
bool noSchool(const QString& code)
{
    const QString c = code.trimmed();
    return c.isEmpty() || c == QLatin1String("*");
}

QString dateText(const QDate& date) { return date.toString(QStringLiteral("yyyy-MM-dd")); }

QDate parseDate(const QString& text)
{
    // A text in another form, an empty one included, gives an invalid QDate and no error.
    return QDate::fromString(text.trimmed(), QStringLiteral("yyyy-MM-dd"));
}

const QString kColumns = QStringLiteral(" SELECT NOTICESEQ, STARTDT, ENDDT, NOTICE \r\n"
                                        "   FROM C_SCHOOLNOTICE \r\n"
                                        "  WHERE COMPANY = ? AND SCHOOLCD = ? \r\n");
// The numbers are texts padded to three digits, which makes text order equal number order: 010
// sorts after 009, while an unpadded 10 would sort before 9.
const QString kLatestFirst = QStringLiteral("  ORDER BY NOTICESEQ DESC \r\n"
                                            "  LIMIT 1 ");
// The notices whose period meets start .. end (bound as end, start).
const QString kOverlapping = QStringLiteral("    AND STARTDT <= ? AND ENDDT >= ? \r\n");

// The first row; the outer none when the read failed (already reported), the inner when there is
// no row.
std::optional<std::optional<SchoolNoticeRow>> readOne(const QString& sql, const SqlParams& params)
{
    const std::optional<RecordSet> rs = db::select(sql, params);
    if (!rs)
        return std::nullopt;
    // The outer optional is set and the inner one empty: the read worked and found nothing. A bare
    // nullopt here would tell save that the read had failed.
    if (rs->isEmpty())
        return std::optional<SchoolNoticeRow>();
    SchoolNoticeRow row;
    row.noticeSeq = rs->text(0, QStringLiteral("NOTICESEQ"));
    row.start = parseDate(rs->text(0, QStringLiteral("STARTDT")));
    row.end = parseDate(rs->text(0, QStringLiteral("ENDDT")));
    row.notice = rs->text(0, QStringLiteral("NOTICE"));
    return std::optional<SchoolNoticeRow>(row);
}

// Two periods meet when each starts no later than the other ends, which is why the end is bound
// before the start. Asking for 10 to 20 March finds a notice of 1 to 10 March (1 <= 20 and 10 >=
// 10) but not one of 1 to 9 March.
std::optional<std::optional<SchoolNoticeRow>> readOverlapping(const QString& school, const QDate& start,
                                                              const QDate& end)
{
    return readOne(kColumns + kOverlapping + kLatestFirst, {gsCompany, school, dateText(end), dateText(start)});
}

}  // namespace

std::optional<SchoolNoticeRow> SchoolNotice::latest(const QString& schoolCode) const
{
    return readOne(kColumns + kLatestFirst, {gsCompany, schoolCode.trimmed()}).value_or(std::nullopt);
}

std::optional<SchoolNoticeRow> SchoolNotice::latestOverlapping(const QString& schoolCode, const QDate& start,
                                                               const QDate& end) const
{
    return readOverlapping(schoolCode.trimmed(), start, end).value_or(std::nullopt);
}

Outcome SchoolNotice::save(const QString& schoolCode, const QDate& start, const QDate& end,
                           const QString& notice, QString* savedSeq)
{
    if (noSchool(schoolCode))
        return Outcome::refused(22);
    // A period of a single day, with start equal to end, passes.
    if (end < start)
        return Outcome::refused(8075);
    const QString school = schoolCode.trimmed();
    const QString text = trimBlanks(notice);

    // The overlap read, the number and the write belong together: two users saving notices of
    // one school at once take their turns.
    DbTransaction tx;
    if (!tx.ok())
        return Outcome::failed();
    const std::optional<std::optional<SchoolNoticeRow>> current = readOverlapping(school, start, end);
    // Taking a failed lookup for no overlap would add a second notice to a period that may already
    // have one.
    if (!current)
        return Outcome::failed();

    QString seq;
    // Only the overlapping notice with the highest number is rewritten; others that meet the
    // period stay. Its dates are replaced, not merged: saving 5 to 8 March over a notice of 1 to
    // 31 March shortens it to four days.
    if (*current) {
        seq = (*current)->noticeSeq;
        switch (db::executeOne(QStringLiteral(" UPDATE C_SCHOOLNOTICE SET STARTDT = ?, ENDDT = ?, NOTICE = ? "
                                              "  WHERE COMPANY = ? AND SCHOOLCD = ? AND NOTICESEQ = ? "),
                               {dateText(start), dateText(end), text, gsCompany, school, seq})) {
        case db::One::Done:
            break;
        case db::One::NoRow:
            return Outcome::refused(kGoneOnSave.arg(seq));
        case db::One::Failed:
            return Outcome::failed();
        }
    } else {
        // The numbers are counted per school, so each school has its own range up to kLastSeq.
        const NumberedInsert done = gfInsertNumbered(
            QStringLiteral("TORVA105_NOTICE : sSaveQuery"), 3, kLastSeq,
            [&](int* greatest) {
                // The 0 set after a failed read is only a filler; the false result is what reports
                // the failure. A real 0 comes with true.
                const std::optional<int> g =
                    db::greatestCode(QStringLiteral("C_SCHOOLNOTICE"), QStringLiteral("NOTICESEQ"),
                                     QStringLiteral("COMPANY = ? AND SCHOOLCD = ?"), {gsCompany, school});
                *greatest = g.value_or(0);
                return g.has_value();
            },
            [&](const QString& number) {
                return db::execQuiet(QStringLiteral(" INSERT INTO C_SCHOOLNOTICE "
                                                    "  (COMPANY, SCHOOLCD, NOTICESEQ, STARTDT, ENDDT, NOTICE) "
                                                    " VALUES (?, ?, ?, ?, ?, ?) "),
                                     {gsCompany, school, number, dateText(start), dateText(end), text}, nullptr);
            },
            &seq);
        if (done == NumberedInsert::Failed)
            return Outcome::failed();
        if (done == NumberedInsert::Exhausted)
            return Outcome::refused(kNumbersExhausted);
    }
    if (!tx.commit())
        return Outcome::failed();
    // Handed out after the commit, so the number belongs to a stored notice.
    if (savedSeq)
        *savedSeq = seq;
    return Outcome::done();
}
