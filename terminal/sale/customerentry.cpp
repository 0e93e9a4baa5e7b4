/*
 * Registers a customer for a sale: it numbers and inserts the order head's key row, builds the
 * grade entries, and looks up earlier customers of a school with what they still owe.
 * Insert_OrderHead_RTN passes the opened shop and its business date to gfInsertOrderHead, which
 * does the numbering in its own transaction. The grade helpers share one text form, "N학년[YY]", and
 * earlierCustomers returns its grades as "[YY]" so that gradeIndexOf can find the matching entry.
 * The lookups are limited to the opened shop and return no value when the read failed.
 */
#include "customerentry.h"

#include "cp949check.h"
#include "database.h"
#include "login.h"
#include "receivables.h"
#include "salecondition.h"
#include "storecontext.h"

namespace {

// Texts this screen makes at run time.
const QString kNumbersUsedUp =
    QStringLiteral("이 매장의 오늘 주문번호 999개를 모두 사용했습니다. 주문을 더 등록할 수 없습니다. 담당자에게 연락바랍니다.");
const QString kNoBusinessDate = QStringLiteral("개점일자가 없습니다. 개점작업을 다시 하십시오.");

const QString kInsertLabel = QStringLiteral("frmCustomer : Insert_OrderHead_RTN");
constexpr int kLastOrderSeq = 999;

}  // namespace

// `ordSeq` is written only after the commit, so on a refusal or failure the caller's text is
// unchanged. The three statements, numbering insert and two deletes, stand or fall together.
Outcome gfInsertOrderHead(const QString& company, const QString& storeCd, const QString& ordDt, QString* ordSeq)
{
    // Only the length is tested. An empty date, as before a day opening, is refused here before a
    // transaction starts.
    if (ordDt.size() != 8)
        return Outcome::refused(kNoBusinessDate);
    DbTransaction tx;
    if (!tx.ok())
        return Outcome::failed();
    const SqlParams key{company, storeCd, ordDt};
    QString number;
    // The first callback reads the greatest number in use for this company, shop and date, the
    // second tries the insert with the number it is handed. Both run inside the transaction above.
    const NumberedInsert done = gfInsertNumbered(
        kInsertLabel, 3, kLastOrderSeq,
        [&](int* greatest) {
            const std::optional<int> g =
                db::greatestCode(QStringLiteral("S_ORDERHEAD"), QStringLiteral("ORDSEQ"),
                                 QStringLiteral("COMPANY = ? AND STORECD = ? AND ORDDT = ?"), key);
            if (!g)
                return false;
            *greatest = *g;
            return true;
        },
        [&](const QString& seq) {
            // The quiet call fits an insert that may meet a number already taken, which is an
            // expected event here and leads to another try.
            return db::execQuiet(QStringLiteral("INSERT INTO S_ORDERHEAD (COMPANY, STORECD, ORDDT, ORDSEQ) VALUES (?, ?, ?, ?)"),
                                 {company, storeCd, ordDt, seq}, nullptr);
        },
        &number);
    if (done == NumberedInsert::Failed)
        return Outcome::failed();
    if (done == NumberedInsert::Exhausted)
        return Outcome::refused(kNumbersUsedUp);
    // A deleted order of the same key may have left its write count and holds: the new order
    // starts afresh.
    for (const char* table : {"S_ORDERWRITE", "S_HOLD"})
        if (!db::execute(QStringLiteral("DELETE FROM ") + QLatin1String(table)
                             + QStringLiteral(" WHERE COMPANY = ? AND STORECD = ? AND ORDDT = ? AND ORDSEQ = ?"),
                         {company, storeCd, ordDt, number}))
            return Outcome::failed();
    if (!tx.commit())
        return Outcome::failed();
    *ordSeq = number;
    return Outcome::done();
}

QStringList CustomerEntry::gradeList(const QString& level, const QString& modelYear)
{
    // Any other level leaves the count at 0, so the loop adds nothing and the list is empty.
    int grades = 0;
    if (level == QLatin1String("1") || level == QLatin1String("2"))
        grades = 3;
    else if (level == QLatin1String("3"))
        grades = 6;
    bool ok = false;
    const int y = modelYear.toInt(&ok);
    QStringList out;
    // The year must be a number of four characters, because the entries are computed from it and
    // show its last two digits.
    if (!ok || modelYear.size() != 4)
        return out;
    // Each higher grade entered one year earlier. Level "1" with model year "2024" gives 1학년[24],
    // 2학년[23] and 3학년[22].
    for (int n = 1; n <= grades; ++n)
        out << QStringLiteral("%1학년[%2]").arg(n).arg(QString::number(y - n + 1).right(2));
    return out;
}

QString CustomerEntry::gradeCaption(const QString& entry)
{
    QString caption = entry;
    const qsizetype at = caption.indexOf(QLatin1Char('['));
    // "1학년[24]" becomes "1학년" and "[24]" on two lines; an entry without a bracket is returned
    // unchanged.
    if (at >= 0)
        caption.insert(at, QStringLiteral("\r\n"));
    return caption;
}

QString CustomerEntry::entryYearDigits(const QString& entry)
{
    // Relies on the entry ending in "[YY]": the last four characters of "1학년[24]" are "[24]", and
    // the two after the bracket are "24". A change to the form made by gradeList must be followed
    // here.
    return entry.right(4).mid(1, 2);
}

// For entries ending in [24], [23] and [22], "[23]" gives 1 and an unlisted "[19]" gives 2, the
// last. An empty list gives -1, which callers must not use as an index.
int CustomerEntry::gradeIndexOf(const QStringList& entries, const QString& grade)
{
    for (int i = 0; i < entries.size(); ++i)
        if (entries.at(i).contains(grade))
            return i;
    return int(entries.size()) - 1;
}

std::optional<QList<EarlierCustomer>> CustomerEntry::earlierCustomers(const QString& schoolCd, const QString& genderText,
                                                                       const QString& name, const QString& tel)
{
    // The LEFT JOIN keeps customers who have no receivable, and COALESCE turns their missing sums
    // into 0. Grouping includes the year, so a customer registered under 2023 and 2024 comes back
    // as two rows.
    QString sql = QStringLiteral(
                      "SELECT '[' || SUBSTR(COALESCE(H.YYYY, ''), 3, 2) || ']' AS GRADE, COALESCE(H.CUSTNAME, '') AS CUSTNAME,"
                      " COALESCE(H.CUSTTEL, '') AS CUSTTEL, COALESCE(SUM(R.COLLECTED), 0) AS COLLECTED,"
                      " COALESCE(SUM(R.OPENAMT), 0) AS OPENAMT, COALESCE(H.YYYY, '') AS YYYY"
                      " FROM S_ORDERHEAD H LEFT JOIN %1 R"
                      " ON R.COMPANY = H.COMPANY AND R.STORECD = H.STORECD AND R.ORDDT = H.ORDDT AND R.ORDSEQ = H.ORDSEQ"
                      " WHERE H.COMPANY = ? AND H.STORECD = ? AND %2 AND H.SCHOOLCD = ? AND H.SCHDIV = ?")
                      .arg(openReceivablesSql(), salefacts::billedHeadSql(QStringLiteral("H")));
    // The values follow the placeholders in text order. The receivables subquery stands in the
    // join, ahead of WHERE, so it takes the first company and shop; the head's own pair comes
    // second. The optional conditions append their values in the order their SQL is added.
    SqlParams params{gsCompany, m_shop.storeCd, gsCompany, m_shop.storeCd, schoolCd, genderText};
    if (!name.trimmed().isEmpty()) {
        const SqlStatement byName = db::containsAnyCaseSql(QStringLiteral("H.CUSTNAME"), name);
        sql += QStringLiteral(" AND ") + byName.sql;
        params += byName.params;
    }
    if (!tel.trimmed().isEmpty()) {
        // Dashes are removed from both the column and the typed text, so "010-12" and "01012" find
        // the same numbers. The ESCAPE clause belongs to the pattern that containsPattern builds.
        sql += QStringLiteral(" AND REPLACE(COALESCE(H.CUSTTEL, ''), '-', '') LIKE ? ESCAPE '\\'");
        params << db::containsPattern(QString(tel).remove(QLatin1Char('-')));
    }
    sql += QStringLiteral(" GROUP BY H.YYYY, H.CUSTNAME, H.CUSTTEL ORDER BY COALESCE(H.CUSTTEL, ''), COALESCE(H.CUSTNAME, ''), H.YYYY NULLS FIRST");
    const std::optional<RecordSet> rs = db::select(sql, params);
    if (!rs)
        return std::nullopt;
    QList<EarlierCustomer> out;
    for (int r = 0; r < rs->rowCount(); ++r)
        out << EarlierCustomer{rs->text(r, QStringLiteral("GRADE")), rs->text(r, QStringLiteral("CUSTNAME")),
                               rs->text(r, QStringLiteral("CUSTTEL")), rs->number(r, QStringLiteral("COLLECTED")),
                               rs->number(r, QStringLiteral("OPENAMT")), rs->text(r, QStringLiteral("YYYY"))};
    return out;
}

std::optional<QList<OpenReceivable>> CustomerEntry::openReceivables(const QString& schoolCd, const QString& name,
                                                                     const QString& tel)
{
    // Name and telephone must match exactly here, unlike in earlierCustomers. A NULL column is
    // compared as an empty text, the form in which that list showed it. Neither year nor gender is
    // asked, so one call covers the customer's open lines of all years at the school.
    const std::optional<RecordSet> rs = db::select(
        QStringLiteral("SELECT H.ORDDT, H.ORDSEQ, R.PAYSEQ, COALESCE(H.BILLNO, '') AS BILLNO, R.OPENAMT"
                       " FROM S_ORDERHEAD H JOIN %1 R"
                       " ON R.COMPANY = H.COMPANY AND R.STORECD = H.STORECD AND R.ORDDT = H.ORDDT AND R.ORDSEQ = H.ORDSEQ"
                       " WHERE H.COMPANY = ? AND H.STORECD = ? AND COALESCE(H.CUSTNAME, '') = ? AND COALESCE(H.CUSTTEL, '') = ?"
                       " AND H.SCHOOLCD = ? ORDER BY H.ORDDT, H.ORDSEQ, R.PAYSEQ")
            .arg(openReceivablesSql()),
        {gsCompany, m_shop.storeCd, gsCompany, m_shop.storeCd, name, tel, schoolCd});
    if (!rs)
        return std::nullopt;
    QList<OpenReceivable> out;
    for (int r = 0; r < rs->rowCount(); ++r)
        out << OpenReceivable{rs->text(r, QStringLiteral("ORDDT")), rs->text(r, QStringLiteral("ORDSEQ")),
                              int(rs->number(r, QStringLiteral("PAYSEQ"))), rs->text(r, QStringLiteral("BILLNO")),
                              rs->number(r, QStringLiteral("OPENAMT"))};
    return out;
}

Outcome CustomerEntry::checkTexts(const CustomerTexts& t) const
{
    // The limits are bytes, not characters: a Hangul syllable takes two in CP949, so the 40 bytes
    // of a name hold 20 syllables. The label beside each text names the field for the refusal
    // message.
    if (const auto tooLong = cp949Overflow({{QStringLiteral("반"), t.ban, kBanBytes},
                                            {QStringLiteral("번호"), t.bun, kBunBytes},
                                            {QStringLiteral("이름"), t.name, kNameBytes},
                                            {QStringLiteral("TEL"), t.tel, kTelBytes}}))
        return Outcome::refused(*tooLong);
    return Outcome::done();
}

Outcome CustomerEntry::Insert_OrderHead_RTN(QString* ordSeq)
{
    // The context holds the date as "2024-03-05", while the key needs "20240305".
    return gfInsertOrderHead(gsCompany, m_shop.storeCd, QString(m_shop.saleDate).remove(QLatin1Char('-')), ordSeq);
}
