/*
 * Runs two statements over the rows of openReceivablesSql(): an update that marks those with
 * nothing left to pay as finished, then a select that lists what remains under the typed filters.
 * The select does not test OPENAMT itself, so the settlement has to come first. Values travel as
 * bound parameters, whose order must follow the placeholders in the finished SQL text. A failed
 * statement comes back as an empty optional, distinct from an empty list.
 */
#include "receivablelist.h"

#include "checkout.h"
#include "database.h"
#include "login.h"
#include "receivables.h"

namespace {

// A telephone number as its digits: dashes, blanks and dots are only how it was written.
QString telDigits(QString tel)
{
    return tel.remove(QLatin1Char('-')).remove(QLatin1Char(' ')).remove(QLatin1Char('.'));
}

// The same stripping as telDigits, done on the stored number; both must drop the same characters,
// or a typed number would miss its customer.
const QString kStoredTelDigits =
    QStringLiteral("REPLACE(REPLACE(REPLACE(COALESCE(H.CUSTTEL, ''), '-', ''), ' ', ''), '.', '')");

}  // namespace

QString ReceivableRow::shownDate() const
{
    // A text that is not eight characters long is shown as it stands rather than cut in the wrong
    // places.
    return ordDt.size() == 8 ? ordDt.left(4) + QLatin1Char('-') + ordDt.mid(4, 2) + QLatin1Char('-') + ordDt.mid(6, 2) : ordDt;
}

QString ReceivableRow::billSerial() const
{
    // A bill number is a year digit, the shop code, a letter and four digits. With a two-character
    // shop code the serial starts at offset 4: "4" + "01" + "A0012" gives "0012".
    return billNo.mid(4, 4);
}

ReceivableToCollect ReceivableRow::toCollect() const
{
    ReceivableToCollect c;
    c.billNo = billNo;
    c.schoolName = schoolName;
    c.custName = custName;
    c.custTel = custTel;
    // The amount still open, not the amount first booked, is what the collection starts from.
    c.owed = open;
    c.ordDt = ordDt;
    c.ordSeq = ordSeq;
    c.paySeq = paySeq;
    return c;
}

void ReceivableList::open()
{
    gfStorePaymentJournal();
}

std::optional<long> ReceivableList::settle()
{
    // Closed as its collection's completion closes it: the amount stays the receivable the sale
    // booked, which the sale lookup, the reprint and the refund read. The row's own mark is tested
    // in the update itself, so two terminals refreshing at once close it once.
    return db::execute(QStringLiteral("UPDATE S_ADJUST SET FINISHYN = 'Y'"
                                      " WHERE COMPANY = ? AND STORECD = ? AND PAYNAME = '미수금' AND COALESCE(FINISHYN, '') <> 'Y'"
                                      " AND (COMPANY, STORECD, ORDDT, ORDSEQ, PAYSEQ) IN"
                                      " (SELECT R.COMPANY, R.STORECD, R.ORDDT, R.ORDSEQ, R.PAYSEQ FROM %1 R WHERE R.OPENAMT = 0)")
                           .arg(openReceivablesSql()),
                       {gsCompany, m_shop.storeCd, gsCompany, m_shop.storeCd});
}

std::optional<QList<ReceivableRow>> ReceivableList::sSelectQuery(const ReceivableFilter& filter)
{
    // Tests for a failed statement only: closing no line still returns a value, 0, and the read
    // goes on.
    if (!settle())
        return std::nullopt;
    // The left join keeps a receivable whose school code has no C_SCHOOL row; its school name is
    // then empty.
    QString sql = QStringLiteral(
                      "SELECT R.ORDDT, COALESCE(H.BILLNO, '') AS BILLNO, COALESCE(S.SCHOOLNAME, '') AS SCHOOLNAME,"
                      " COALESCE(H.CUSTNAME, '') AS CUSTNAME, COALESCE(H.CUSTTEL, '') AS CUSTTEL, R.OPENAMT, R.ORDSEQ, R.PAYSEQ"
                      " FROM S_ORDERHEAD H JOIN %1 R"
                      " ON R.COMPANY = H.COMPANY AND R.STORECD = H.STORECD AND R.ORDDT = H.ORDDT AND R.ORDSEQ = H.ORDSEQ"
                      " LEFT JOIN C_SCHOOL S ON S.COMPANY = H.COMPANY AND S.SCHOOLCD = H.SCHOOLCD"
                      " WHERE H.COMPANY = ? AND H.STORECD = ?")
                      .arg(openReceivablesSql());
    // Two company and shop pairs: the first for the placeholders inside openReceivablesSql(),
    // which stands earlier in the text, the second for the WHERE. Each filter below must append
    // its SQL and its values together.
    SqlParams params{gsCompany, m_shop.storeCd, gsCompany, m_shop.storeCd};
    const QString name = filter.name.trimmed();
    if (!name.isEmpty()) {
        const SqlStatement byName = db::containsAnyCaseSql(QStringLiteral("H.CUSTNAME"), name);
        sql += QStringLiteral(" AND ") + byName.sql;
        params += byName.params;
    }
    // Typing "010-12" searches for "01012" anywhere in the stored digits; input of dashes alone
    // comes out empty and sets no condition.
    const QString tel = telDigits(filter.tel.trimmed());
    if (!tel.isEmpty()) {
        sql += QStringLiteral(" AND ") + kStoredTelDigits + QStringLiteral(" LIKE ? ESCAPE '\\'");
        params << db::containsPattern(tel);
    }
    const QString school = filter.schoolCd.trimmed();
    if (!school.isEmpty() && school != QLatin1String("*")) {
        sql += QStringLiteral(" AND H.SCHOOLCD = ?");
        params << school;
    }
    // Newest day first; ORDSEQ and PAYSEQ at the end keep lines of the same customer in a steady
    // order.
    sql += QStringLiteral(" ORDER BY R.ORDDT DESC, COALESCE(H.CUSTNAME, ''), COALESCE(H.CUSTTEL, ''), R.ORDSEQ, R.PAYSEQ");
    const std::optional<RecordSet> rs = db::select(sql, params);
    if (!rs)
        return std::nullopt;
    QList<ReceivableRow> rows;
    for (int r = 0; r < rs->rowCount(); ++r) {
        ReceivableRow row;
        row.ordDt = rs->text(r, QStringLiteral("ORDDT"));
        row.billNo = rs->text(r, QStringLiteral("BILLNO"));
        row.schoolName = rs->text(r, QStringLiteral("SCHOOLNAME"));
        row.custName = rs->text(r, QStringLiteral("CUSTNAME"));
        row.custTel = rs->text(r, QStringLiteral("CUSTTEL"));
        row.open = rs->number(r, QStringLiteral("OPENAMT"));
        row.ordSeq = rs->text(r, QStringLiteral("ORDSEQ"));
        row.paySeq = int(rs->number(r, QStringLiteral("PAYSEQ")));
        rows << row;
    }
    return rows;
}
