/*
 * Sells a fully returned order again by copying it under a new order number. The old head and
 * lines are read and checked before the transaction opens, so a refusal at that stage has written
 * nothing and drawn no number. Inside the transaction the new head is inserted and filled, the
 * lines are copied, and the alteration and delivery rows follow when the order has alteration
 * units. The caller learns the new key only after the commit. The old order's rows are read but
 * not changed.
 */
#include "resale.h"

#include "customerentry.h"
#include "saleentry.h"
#include "terminalclock.h"

#include <limits>

namespace {

// Texts this screen makes at run time.
const QString kNoHead = QStringLiteral("재판매할 주문을 찾을 수 없습니다. 아무것도 저장하지 않았습니다.");
const QString kNoLines = QStringLiteral("재판매할 주문에 판매 품목이 없습니다. 아무것도 저장하지 않았습니다.");
const QString kNotReturned =
    QStringLiteral("반품이 완료되지 않은 주문은 재판매할 수 없습니다. 환불을 모두 마친 뒤 다시 하십시오.");
QString amountDueTooLarge(qint64 won)
{
    return QStringLiteral("받을금액 %1원은 너무 커서 재판매하지 않았습니다.").arg(amountText(won));
}

// The question marks stand in the order in which keyParams() lists its values; the leading space
// lets the text be appended straight to a statement.
const QString kWhereKey = QStringLiteral(" WHERE COMPANY = ? AND STORECD = ? AND ORDDT = ? AND ORDSEQ = ?");
// Added for the alteration and delivery tables, so only their rows in use are counted and copied.
const QString kInUse = QStringLiteral(" AND USEYN = 'Y'");
const QString kGift = QStringLiteral("*");

SqlParams keyParams(const OrderKey& k)
{
    return {k.company, k.storeCd, k.ordDt, k.ordSeq};
}

// The order is tied to the column numbers of salecol: column `col` is the name at col - 1, both
// when reading and when inserting. A name added or moved here needs the same change there.
const char* const kLineColumnNames[] = {"SCHOOLCD", "SCHOOLNM", "UNIFORMCD", "UNIFORMNM", "YYYY",       "SEASON",   "ST",
                                    "SIZETAB",  "SIZE",     "CNT",       "BPRICE",    "SPRICE",     "PRICEGU",  "AMT",
                                    "RESERVE",  "REPAIR",   "PKEY",      "DCAMT",     "GIVE",       "DELIVERY", "UNIFORMLEN",
                                    "SHOULDER", "HEART",    "WAIST",     "HIP",       "SIZEMEMO"};

// These columns are read and bound as numbers and the others as text.
bool isNumberColumn(int col)
{
    using namespace salecol;
    return col == Qty || col == BPrice || col == SPrice || col == Amt || col == DcAmt;
}

}  // namespace

Outcome SaleResale::run(const ResaleRequest& request, OrderKey* created)
{
    using namespace salecol;
    const OrderKey& from = request.returned;
    const SqlParams fromKey = keyParams(from);

    const std::optional<RecordSet> head = db::select(
        QStringLiteral("SELECT SCHOOLCD, SCHLEV, SCHDIV, YYYY, SCHBAN, SCHBUN, CUSTNAME, CUSTTEL, DCPRO, DCAMT, G2BAMT,"
                       " G2BGUBUN, POSGB, ORDMEMO, CANCELDT FROM S_ORDERHEAD")
            + kWhereKey,
        fromKey);
    // No value means the read failed, while an empty set means there is no such order; the first
    // is a failure and the second a refusal with its own text.
    if (!head)
        return Outcome::failed();
    if (head->isEmpty())
        return Outcome::refused(kNoHead);
    const auto h = [&](const char* col) { return head->text(0, QLatin1String(col)); };
    // An order whose refund is not complete still counts as sold: selling it again would count
    // its goods twice.
    if (h("CANCELDT").isEmpty())
        return Outcome::refused(kNotReturned);

    QStringList names;
    for (const char* c : kLineColumnNames) names << QLatin1String(c);
    const std::optional<RecordSet> lines = db::select(
        QStringLiteral("SELECT ") + names.join(QStringLiteral(", ")) + QStringLiteral(" FROM S_ORDERDETAIL") + kWhereKey
            + QStringLiteral(" ORDER BY DETAILSEQ"),
        fromKey);
    if (!lines)
        return Outcome::failed();
    if (lines->isEmpty())
        return Outcome::refused(kNoLines);

    const qint64 recvAmt = request.amountDue;
    // The amount must fit in 32 bits: 2,147,483,647 passes and 2,147,483,648 is refused.
    if (recvAmt < std::numeric_limits<qint32>::min() || recvAmt > std::numeric_limits<qint32>::max())
        return Outcome::refused(amountDueTooLarge(recvAmt));

    // A percentage discount is taken again from the new lines' total, so only a fixed amount
    // carries over; gift lines are part of the shown discount and are taken out of it here.
    const qint64 dcPro = head->number(0, QStringLiteral("DCPRO"));
    // For a fixed discount of 15,000 with one gift line of 5,000, the loop leaves 10,000 to carry
    // over.
    qint64 dcAmt = dcPro > 0 ? 0 : head->number(0, QStringLiteral("DCAMT"));
    for (int r = 0; r < lines->rowCount(); ++r)
        if (lines->text(r, QStringLiteral("GIVE")) == kGift)
            dcAmt -= lines->number(r, QStringLiteral("AMT"));

    DbTransaction tx;
    if (!tx.ok())
        return Outcome::failed();

    // The number is the one this insert wrote; reading the day's greatest again could give another
    // terminal's order.
    OrderKey key{from.company, from.storeCd, request.businessDate, QString()};
    // The key is given an empty order number, which this call fills in; every later statement
    // relies on it.
    const Outcome numbered = gfInsertOrderHead(key.company, key.storeCd, key.ordDt, &key.ordSeq);
    if (!numbered.ok())
        return numbered;

    // The buyer, school and memo come from the old head. The hand-over date becomes the new
    // business date, and the sale amount starts at zero.
    OrderHeadValues values;
    values.schoolCd = h("SCHOOLCD");
    values.custName = h("CUSTNAME");
    values.custTel = h("CUSTTEL");
    values.year = h("YYYY");
    values.g2bAmt = head->number(0, QStringLiteral("G2BAMT"));
    values.g2bGubun = h("G2BGUBUN");
    values.memo = h("ORDMEMO");
    values.posGb = h("POSGB");
    values.handDt = key.ordDt;
    values.dcPro = dcPro;
    values.dcAmt = dcAmt;
    values.saleAmt = 0;
    values.schBan = h("SCHBAN");
    values.schBun = h("SCHBUN");
    values.schLev = h("SCHLEV");
    values.schDiv = h("SCHDIV");
    const QString regTm = terminalclock::now().toString(QStringLiteral("hh:mm"));
    switch (gfUpdateOrderHead(key, values, recvAmt, key.ordDt, regTm)) {
    case db::One::Failed:
        return Outcome::failed();
    case db::One::NoRow:  // the row inserted a moment ago in this transaction cannot be gone
        return Outcome::refused(kNoHead);
    case db::One::Done:
        break;
    }

    const SqlParams kp = keyParams(key);
    for (int r = 0; r < lines->rowCount(); ++r) {
        SqlParams p = kp;
        // Lines are numbered anew from 1 in their old order, so old numbers 1, 3, 4 become 1, 2,
        // 3.
        p << qint64(r + 1);
        // Values are added in the order of `names`, which the INSERT lists after the key and the
        // line number. That makes 4 + 1 + 26 = 31 values, the count given to placeholders(), so a
        // further column changes that number too.
        for (int col = SchoolCd; col <= SizeMemo; ++col) {
            const QString& name = names.at(col - 1);
            if (isNumberColumn(col))
                p << lines->number(r, name);
            else
                p << lines->text(r, name);
        }
        if (!db::execute(QStringLiteral("INSERT INTO S_ORDERDETAIL (COMPANY, STORECD, ORDDT, ORDSEQ, DETAILSEQ, ")
                             + names.join(QStringLiteral(", ")) + QStringLiteral(") VALUES (") + db::placeholders(31)
                             + QLatin1Char(')'),
                         p))
            return Outcome::failed();
    }

    // The alteration lines, unit states and parcel come along with the goods they belong to; the
    // copies keep their PKEY, which ties them to the copied lines.
    const std::optional<long> units =
        db::scalar<long>(QStringLiteral("SELECT COUNT(*) FROM S_REPAIRDETAIL") + kWhereKey + kInUse, fromKey);
    if (!units)
        return Outcome::failed();
    // Without alteration units in use no receipt number is drawn, and the new head gets none from
    // here.
    if (*units > 0) {
        const std::optional<QString> receiptNo = gfDrawReceiptNo(key.company, key.storeCd);
        if (!receiptNo)
            return Outcome::failed();
        // Parameters bind in the order of the question marks: first the new date and number in the
        // SELECT list, then the four old key values in the WHERE. Company and store need none, as
        // the new order keeps those of the source rows.
        SqlParams copy{key.ordDt, key.ordSeq};
        copy << fromKey;
        // The receipt number comes third because its question mark closes the SELECT list, ahead
        // of the WHERE.
        SqlParams repairCopy{key.ordDt, key.ordSeq, *receiptNo};
        repairCopy << fromKey;
        // The statements run from left to right and the first failure skips the rest. The casts
        // give the bare parameters in a SELECT list a definite type and length.
        if (!db::execute(QStringLiteral("UPDATE S_ORDERHEAD SET RECEIPTNO = ?") + kWhereKey, SqlParams{*receiptNo} << kp)
            || !db::execute(QStringLiteral("INSERT INTO S_REPAIR (COMPANY, STORECD, ORDDT, ORDSEQ, PKEY, REPAIRSEQ, REPAIRCNT,"
                                           " REPAIRITM, REPAIRDTL1, REPAIRDTL2, REPAIRDTL3, REPAIRDTL4, REPAIRSIZE, REPAIRUNIT,"
                                           " REPAIRENDDT, REPAIRGB, REPAIRMEMO, REPAIRAMT, RECEIPTNO)"
                                           " SELECT COMPANY, STORECD, CAST(? AS VARCHAR(8)), CAST(? AS VARCHAR(3)), PKEY,"
                                           " REPAIRSEQ, REPAIRCNT, REPAIRITM, REPAIRDTL1, REPAIRDTL2, REPAIRDTL3, REPAIRDTL4,"
                                           " REPAIRSIZE, REPAIRUNIT, REPAIRENDDT, REPAIRGB, REPAIRMEMO, REPAIRAMT,"
                                           " CAST(? AS VARCHAR(5)) FROM S_REPAIR")
                                + kWhereKey + kInUse,
                            repairCopy)
            || !db::execute(QStringLiteral("INSERT INTO S_REPAIRDETAIL (COMPANY, STORECD, ORDDT, ORDSEQ, PKEY, RESEQ, RESERVEDT,"
                                           " REPAIRDT, DELIVERY, DEBENTDT, DEBENTTM, DEBENTURE)"
                                           " SELECT COMPANY, STORECD, CAST(? AS VARCHAR(8)), CAST(? AS VARCHAR(3)), PKEY, RESEQ,"
                                           " RESERVEDT, REPAIRDT, DELIVERY, DEBENTDT, DEBENTTM, DEBENTURE FROM S_REPAIRDETAIL")
                                + kWhereKey + kInUse,
                            copy)
            || !db::execute(QStringLiteral("INSERT INTO S_DELIVERY (COMPANY, STORECD, ORDDT, ORDSEQ, DETAILSEQ, DELIVERYSEQ,"
                                           " DELIVERYNAME, DELIVERYTEL, DELIVERYADDR, DELIVERYMEMO, DELIVERYCNT, DELIVERYAMT,"
                                           " DELIVERYGB) SELECT COMPANY, STORECD, CAST(? AS VARCHAR(8)), CAST(? AS VARCHAR(3)),"
                                           " DETAILSEQ, DELIVERYSEQ, DELIVERYNAME, DELIVERYTEL, DELIVERYADDR, DELIVERYMEMO,"
                                           " DELIVERYCNT, DELIVERYAMT, DELIVERYGB FROM S_DELIVERY")
                                + kWhereKey + kInUse,
                            copy))
            return Outcome::failed();
    }

    if (!tx.commit())
        return Outcome::failed();
    // Written only after the commit, so a caller never holds the key of an order that was not
    // stored; a null pointer means the key is not wanted.
    if (created)
        *created = key;
    return Outcome::done();
}
