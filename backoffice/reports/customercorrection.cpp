/*
 * Finds the sales of one shop, as a full list or by bill number, and rewrites the customer name
 * and telephone of one of them. Both reads share one select text and one row mapping. The row
 * picked from them goes back into save, which uses it as the key and also as the expected old
 * state. billPrefix and billCode supply the two halves of a bill number, which the caller joins.
 * No state is kept between calls.
 */
#include "customercorrection.h"

#include "cp949check.h"
#include "database.h"
#include "salecondition.h"

namespace {

const QString kBadCode = QStringLiteral("전표번호 뒤 네 자리는 숫자 1~4자리로 입력하십시오.");
const QString kOtherBill = QStringLiteral("선택한 전표의 번호가 입력한 전표번호와 다릅니다. 목록에서 해당 전표를 선택하십시오.");
const QString kChanged = QStringLiteral("선택한 판매가 그 사이에 변경되었거나 없어졌습니다. 다시 조회하십시오.");
const QString kNameCaption = QStringLiteral("이름");
const QString kTelCaption = QStringLiteral("전화번호");

// The inner joins leave out a sale whose shop or school row is missing. A null CANCELDT becomes an
// empty text, the form save compares it in.
const QString kColumns = QStringLiteral(
    "SELECT DISTINCT OH.COMPANY, OH.STORECD, ST.STORENAME, OH.HANDDT, OH.REGTM, OH.BILLNO, SC.SCHOOLNAME, OH.CUSTNAME, OH.CUSTTEL,"
    " OH.SCHOOLCD, OH.ORDDT, OH.ORDSEQ, COALESCE(OH.CANCELDT, '') AS CANCELDT\r\n"
    "  FROM S_ORDERHEAD OH JOIN C_STORE ST ON ST.COMPANY = OH.COMPANY AND ST.STORECD = OH.STORECD\r\n"
    "  JOIN C_SCHOOL SC ON SC.COMPANY = OH.COMPANY AND SC.SCHOOLCD = OH.SCHOOLCD\r\n");

// The row is filled by position, so this order must follow the field order of CorrectionRow; a
// swap of two texts would still build.
QList<CorrectionRow> rowsOf(const RecordSet& rs)
{
    QList<CorrectionRow> out;
    for (int r = 0; r < rs.rowCount(); ++r) {
        auto t = [&](const char* c) { return rs.text(r, QString::fromLatin1(c)); };
        out << CorrectionRow{t("COMPANY"), t("STORECD"),  t("STORENAME"), t("HANDDT"),   t("REGTM"),  t("BILLNO"),
                             t("SCHOOLNAME"), t("CUSTNAME"), t("CUSTTEL"), t("SCHOOLCD"), t("ORDDT"), t("ORDSEQ"),
                             t("CANCELDT")};
    }
    return out;
}

}  // namespace

Outcome CustomerCorrection::stores(const QString& company, QList<CorrectionStore>& rows)
{
    // Cleared before the read, so a failure leaves an empty list and not the previous one. list
    // and search do the same.
    rows.clear();
    auto rs = db::select(QStringLiteral("SELECT STORECD, STORENAME FROM C_STORE WHERE USEYN = 'Y' AND COMPANY = ? ORDER BY STORENAME NULLS FIRST"),
                         {company});
    if (!rs)
        return Outcome::failed();
    for (int r = 0; r < rs->rowCount(); ++r)
        rows << CorrectionStore{rs->text(r, QStringLiteral("STORECD")), rs->text(r, QStringLiteral("STORENAME"))};
    return Outcome::done();
}

std::optional<QString> CustomerCorrection::billPrefix(const QString& storeCd)
{
    const QString today = gfRdoGetDbSysDate();
    if (today.size() < 4)
        return std::nullopt;
    // The server date starts with the year: for "20250314" and shop "012" this gives "5012A". The
    // size test above guarantees the fourth character.
    return today.mid(3, 1) + storeCd.trimmed() + QLatin1Char('A');
}

Outcome CustomerCorrection::billCode(const QString& typed, QString& code) const
{
    const QString t = typed.trimmed();
    if (t.isEmpty() || t.size() > 4)
        return Outcome::refused(kBadCode);
    // Compares with '0' and '9' directly because QChar::isDigit would also accept the digits of
    // other scripts.
    for (QChar c : t)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return Outcome::refused(kBadCode);
    code = t.rightJustified(4, QLatin1Char('0'));
    return Outcome::done();
}

Outcome CustomerCorrection::list(const QString& company, const QString& storeCd, QList<CorrectionRow>& rows)
{
    rows.clear();
    auto rs = db::select(kColumns + QStringLiteral(" WHERE ") + salefacts::billedCompleteSql(QStringLiteral("OH"), salefacts::Form::BillRange)
                             + QStringLiteral(" AND OH.COMPANY = ? AND OH.STORECD = ? ORDER BY OH.HANDDT NULLS FIRST, OH.REGTM NULLS FIRST"),
                         {company, storeCd});
    if (!rs)
        return Outcome::failed();
    rows = rowsOf(*rs);
    return Outcome::done();
}

// Matches the whole bill number and, unlike list, sets no condition on the state of the sale.
Outcome CustomerCorrection::search(const QString& company, const QString& storeCd, const QString& billNo,
                                   QList<CorrectionRow>& rows)
{
    rows.clear();
    auto rs = db::select(kColumns + QStringLiteral(" WHERE COALESCE(OH.BILLNO, '') = ? AND OH.COMPANY = ? AND OH.STORECD = ?"),
                         {billNo, company, storeCd});
    if (!rs)
        return Outcome::failed();
    rows = rowsOf(*rs);
    return Outcome::done();
}

Outcome CustomerCorrection::save(const CorrectionSave& s)
{
    QString code;
    // The padded code is what the bill number must end in: a typed "7" becomes "0007", so a bill
    // ending in "0017" is refused although its last digit fits.
    const Outcome typed = billCode(s.typedCode, code);
    if (!typed.ok())
        return typed;
    // The row is updated by its key, so a listed sale of any year is found by its last digits.
    if (!s.row.billNo.trimmed().endsWith(code))
        return Outcome::refused(kOtherBill);
    const QString name = s.name.trimmed();
    const QString tel = s.tel.trimmed();
    if (const auto over = cp949Overflow({{kNameCaption, name, kNameBytes}, {kTelCaption, tel, kTelBytes}}))
        return Outcome::refused(*over);
    // Only the head the list showed, and only while it is as shown: a terminal that changed or
    // refunded it meanwhile leaves nothing to overwrite.
    switch (db::executeOne(QStringLiteral("UPDATE S_ORDERHEAD SET CUSTNAME = ?, CUSTTEL = ? WHERE COMPANY = ? AND STORECD = ?"
                                          " AND ORDDT = ? AND ORDSEQ = ? AND BILLNO = ? AND COALESCE(CUSTNAME, '') = ?"
                                          " AND COALESCE(CUSTTEL, '') = ? AND COALESCE(CANCELDT, '') = ?"),
                           {name, tel, s.row.company, s.row.storeCd, s.row.ordDt, s.row.ordSeq, s.row.billNo, s.row.custName,
                            s.row.custTel, s.row.cancelDt})) {
    case db::One::Done: return Outcome::done();
    // A changed name, telephone or cancel date and a deleted head all end here, with nothing
    // written.
    case db::One::NoRow: return Outcome::refused(kChanged);
    case db::One::Failed: return Outcome::failed();
    }
    // For a value outside the three cases; each path has to return an outcome.
    return Outcome::failed();
}
