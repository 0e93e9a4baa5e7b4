#include "openorder.h"

#include "cp949check.h"
#include "numbers.h"
#include "terminalclock.h"

#include <QElapsedTimer>
#include <QHash>
#include <QMap>

#include <algorithm>
#include <limits>



namespace {

// Texts this screen makes at run time.
const QString kMemoCaption = QStringLiteral("메모");
const QString kOrderGone =
    QStringLiteral("이 주문은 다른 단말기에서 삭제되었습니다. 화면을 초기화하고 다시 등록하십시오.");
QString unreadableAmount(const QString& text)
{
    return QStringLiteral("받을금액 \"%1\"을(를) 읽을 수 없어 저장하지 않았습니다.").arg(text);
}
QString amountDueTooLarge(const QString& text)
{
    return QStringLiteral("받을금액 %1원은 너무 커서 저장하지 않았습니다. %2원을 넘을 수 없습니다.")
        .arg(text, amountText(std::numeric_limits<qint32>::max()));
}
QString amountTooLarge(const QString& what, int row)
{
    return QStringLiteral("%1 %2행의 금액이 너무 커서 저장할 수 없습니다.").arg(what).arg(row);
}

const QString kPending = QStringLiteral("●");
const QString kHandedAtSale = QStringLiteral("현장지급");
const QString kRepairKindAtSale = QStringLiteral("11");
constexpr int kLastReceiptNo = 99999;
const QString kReceiptNoKeptChanging =
    QStringLiteral("다른 단말기에서 영수증번호를 계속 발행하고 있어 번호를 받지 못했습니다. 다시 시도하십시오.");

// Amount columns are INTEGER on both engines.
constexpr qint64 kAmountMin = std::numeric_limits<qint32>::min();
constexpr qint64 kAmountMax = std::numeric_limits<qint32>::max();

bool fitsAmount(qint64 v)
{
    return v >= kAmountMin && v <= kAmountMax;
}

QString trimmed(const QStringList& row, int col)
{
    return cell(row, col).trimmed();
}

SqlParams keyParams(const OrderKey& k)
{
    return {k.company, k.storeCd, k.ordDt, k.ordSeq};
}

const QString kWhereKey = QStringLiteral(" WHERE COMPANY = ? AND STORECD = ? AND ORDDT = ? AND ORDSEQ = ?");

std::function<void(qint64)> g_receiptDrawRaceHook;

// One unit row of S_REPAIRDETAIL as the save builds it.
struct Unit {
    QString reserve;
    QString repair;
    QString delivery;
    QString handDt;
    QString handTm;
    QString handText;
};

}  // namespace

void setReceiptDrawRaceHook(std::function<void(qint64 last)> hook)
{
    g_receiptDrawRaceHook = std::move(hook);
}

namespace {

// First use of the shop's counter row: it starts from what the shop's orders already hold. A
// terminal that creates it meanwhile wins, and this insert then does nothing.
bool createReceiptCounter(const QString& company, const QString& storeCd)
{
    const SqlParams shop{company, storeCd};
    const std::optional<int> greatest = db::greatestCode(QStringLiteral("S_ORDERHEAD"), QStringLiteral("RECEIPTNO"),
                                                         QStringLiteral("COMPANY = ? AND STORECD = ?"), shop);
    return greatest
        && db::execute(QStringLiteral("INSERT INTO C_RECEIPTNO (COMPANY, STORECD, RECEIPTNO) VALUES (?, ?, ?)"
                                      " ON CONFLICT (COMPANY, STORECD) DO NOTHING"),
                       {company, storeCd, qint64(*greatest)});
}

// Writes the shop's counter row without changing it, so that every other terminal's draw of the
// shop waits at the same row until this transaction ends. On PostgreSQL a highest-number read does
// not see a number another terminal has drawn and not yet committed; read after this, it does.
bool holdShopCounter(const QString& company, const QString& storeCd)
{
    const SqlParams shop{company, storeCd};
    for (int attempt = 0; attempt < 2; ++attempt) {
        const std::optional<long> held =
            db::execute(QStringLiteral("UPDATE C_RECEIPTNO SET RECEIPTNO = RECEIPTNO WHERE COMPANY = ? AND STORECD = ?"), shop);
        if (!held)
            return false;
        if (*held == 1)
            return true;
        if (!createReceiptCounter(company, storeCd))
            return false;
    }
    db::writeErrorRow(QString(), QStringLiteral("gfDrawWaitNo"),
                      QStringLiteral("no receipt counter of %1/%2 after creating it").arg(company, storeCd), QString());
    return false;
}

}  // namespace

std::optional<QString> gfDrawWaitNo(const QString& company, const QString& storeCd, const QString& ordDt)
{
    if (!holdShopCounter(company, storeCd))
        return std::nullopt;
    const std::optional<int> greatest = db::greatestCode(QStringLiteral("S_ORDERHEAD"), QStringLiteral("WAITNO"),
                                                         QStringLiteral("COMPANY = ? AND STORECD = ? AND ORDDT = ?"),
                                                         {company, storeCd, ordDt});
    if (!greatest)
        return std::nullopt;
    // Three digits of the next number: the thousandth and every later one read "000".
    return QString::number(*greatest + 1).rightJustified(3, QLatin1Char('0')).right(3);
}

std::optional<QString> gfDrawReceiptNo(const QString& company, const QString& storeCd)
{
    const SqlParams shop{company, storeCd};
    // Each round loses only to a terminal that drew meanwhile: with many terminals of one shop a
    // fixed number of rounds could all be lost, so they run for as long as a lock is waited for.
    QElapsedTimer drawing;
    drawing.start();
    do {
        const std::optional<RecordSet> rs =
            db::select(QStringLiteral("SELECT RECEIPTNO FROM C_RECEIPTNO WHERE COMPANY = ? AND STORECD = ?"), shop);
        if (!rs)
            return std::nullopt;
        if (rs->isEmpty()) {
            // The next round reads the row, made here or by another terminal.
            if (!createReceiptCounter(company, storeCd))
                return std::nullopt;
            continue;
        }
        const qint64 last = rs->number(0, QStringLiteral("RECEIPTNO"));
        if (g_receiptDrawRaceHook)
            g_receiptDrawRaceHook(last);
        qint64 next = last + 1;
        if (next >= kLastReceiptNo || next < 1)
            next = 1;
        const std::optional<long> changed = db::execute(
            QStringLiteral("UPDATE C_RECEIPTNO SET RECEIPTNO = ? WHERE COMPANY = ? AND STORECD = ? AND RECEIPTNO = ?"),
            {next, company, storeCd, last});
        if (!changed)
            return std::nullopt;
        if (*changed == 1)
            return QString::number(next).rightJustified(5, QLatin1Char('0'));
    } while (drawing.elapsed() < db::currentConfig().lockWaitMs);
    gsErrorLog({QString(), kReceiptNoKeptChanging}, QStringLiteral("gfDrawReceiptNo"), company + QLatin1Char('/') + storeCd);
    return std::nullopt;
}

db::One gfUpdateOrderHead(const OrderKey& key, const OrderHeadValues& h, qint64 recvAmt, const QString& regDt,
                          const QString& regTm)
{
    SqlParams p{h.schoolCd, h.custName, h.custTel, h.year,  h.g2bAmt, h.g2bGubun, h.memo,   h.posGb,  h.handDt,
                regDt,      regTm,      h.waitNo,  h.statNm, h.dcPro, h.dcAmt,   h.saleAmt, recvAmt, qint64(0),
                QString(),  h.schBan,   h.schBun,  h.schLev, h.schDiv};
    p << keyParams(key);
    return db::executeOne(
        QStringLiteral("UPDATE S_ORDERHEAD SET SCHOOLCD = ?, CUSTNAME = ?, CUSTTEL = ?, YYYY = ?, G2BAMT = ?, G2BGUBUN = ?,"
                       " ORDMEMO = ?, POSGB = ?, HANDDT = ?, REGDT = ?, REGTM = ?, WAITNO = ?, STATNM = ?, DCPRO = ?, DCAMT = ?,"
                       " SALEAMT = ?, RECVAMT = ?, RETUAMT = ?, BILLNO = ?, SCHBAN = ?, SCHBUN = ?, SCHLEV = ?, SCHDIV = ?")
            + kWhereKey,
        p);
}

Outcome OpenOrder::save(const OpenOrderInput& in, OpenOrderSaved* saved)
{
    using namespace salecol;
    if (const std::optional<QString> over = cp949Overflow({kMemoCaption, in.head.memo, kMemoBytes}))
        return Outcome::refused(*over);
    const ParsedNumber recvAmt = checkStrictNumber(in.head.recvAmtText, kAmountMin, kAmountMax);
    if (recvAmt.error == NumberError::OutOfRange)
        return Outcome::refused(amountDueTooLarge(in.head.recvAmtText));
    if (!recvAmt.ok())
        return Outcome::refused(unreadableAmount(in.head.recvAmtText));

    // Every amount is checked before the first statement, so a refusal writes nothing.
    for (int i = 0; i < in.lines.size(); ++i)
        for (int col : {Qty, BPrice, SPrice, Amt, DcAmt})
            if (!fitsAmount(amountValue(cell(in.lines.at(i), col))))
                return Outcome::refused(amountTooLarge(QStringLiteral("판매"), i + 1));
    for (int j = 0; j < in.repairs.size(); ++j)
        if (!fitsAmount(amountValue(cell(in.repairs.at(j), 13))))
            return Outcome::refused(amountTooLarge(QStringLiteral("수선"), j + 1));
    const QStringList parcel = in.delivery.value(0);
    if (!fitsAmount(amountValue(cell(parcel, 5))) || !fitsAmount(amountValue(cell(parcel, 6))))
        return Outcome::refused(amountTooLarge(QStringLiteral("택배"), 1));

    const QDateTime now = terminalclock::now();
    const QString regDt = now.toString(QStringLiteral("yyyyMMdd"));
    const QString regTm = now.toString(QStringLiteral("hh:mm"));
    const OrderKey& key = in.key;
    const SqlParams kp = keyParams(key);

    DbTransaction tx;
    if (!tx.ok())
        return Outcome::failed();

    OrderHeadValues head = in.head;
    if (in.hold && head.waitNo.isEmpty()) {
        const std::optional<QString> waitNo = gfDrawWaitNo(key.company, key.storeCd, key.ordDt);
        if (!waitNo)
            return Outcome::failed();
        head.waitNo = *waitNo;
        head.statNm = QStringLiteral("판매");
    }
    switch (gfUpdateOrderHead(key, head, recvAmt.value, regDt, regTm)) {
    case db::One::Failed:
        return Outcome::failed();
    case db::One::NoRow:
        return Outcome::refused(kOrderGone);
    case db::One::Done:
        break;
    }

    if (!db::execute(QStringLiteral("DELETE FROM S_ORDERDETAIL") + kWhereKey, kp))
        return Outcome::failed();
    bool marked = false;
    for (int i = 0; i < in.lines.size(); ++i) {
        const QStringList& r = in.lines.at(i);
        SqlParams p = kp;
        p << qint64(i + 1);
        for (int col = SchoolCd; col <= SizeMemo; ++col) {
            if (col == Qty || col == BPrice || col == SPrice || col == Amt || col == DcAmt)
                p << amountValue(cell(r, col));
            else
                p << cell(r, col);
        }
        if (!db::execute(QStringLiteral("INSERT INTO S_ORDERDETAIL (COMPANY, STORECD, ORDDT, ORDSEQ, DETAILSEQ, SCHOOLCD,"
                                        " SCHOOLNM, UNIFORMCD, UNIFORMNM, YYYY, SEASON, ST, SIZETAB, SIZE, CNT, BPRICE, SPRICE,"
                                        " PRICEGU, AMT, RESERVE, REPAIR, PKEY, DCAMT, GIVE, DELIVERY, UNIFORMLEN, SHOULDER,"
                                        " HEART, WAIST, HIP, SIZEMEMO) VALUES (")
                             + db::placeholders(31) + QLatin1Char(')'),
                         p))
            return Outcome::failed();
        if (!trimmed(r, Reserve).isEmpty() || !trimmed(r, Repair).isEmpty() || !trimmed(r, Delivery).isEmpty())
            marked = true;
    }

    // The receipt number: the order keeps the one it has; the first marked save draws it.
    QString receiptNo;
    if (marked) {
        const std::optional<QString> stored =
            db::scalar<QString>(QStringLiteral("SELECT RECEIPTNO FROM S_ORDERHEAD") + kWhereKey, kp);
        if (!stored)
            return Outcome::failed();
        receiptNo = stored->trimmed();
        if (receiptNo.isEmpty()) {
            const std::optional<QString> drawn = gfDrawReceiptNo(key.company, key.storeCd);
            if (!drawn)
                return Outcome::failed();
            receiptNo = *drawn;
        }
        if (!db::execute(QStringLiteral("UPDATE S_ORDERHEAD SET RECEIPTNO = ?") + kWhereKey, SqlParams{receiptNo} << kp))
            return Outcome::failed();
    }

    // The reservations other windows secured on the order's units since it was last saved: the
    // screen only ever writes the pending mark, and the rows written anew below must not take a
    // secured date back to it.
    const std::optional<RecordSet> stored = db::select(
        QStringLiteral("SELECT PKEY, RESEQ, RESERVEDT FROM S_REPAIRDETAIL") + kWhereKey, kp);
    if (!stored)
        return Outcome::failed();
    QHash<QString, QString> securedOn;
    for (int r = 0; r < stored->rowCount(); ++r) {
        const QString mark = stored->text(r, QStringLiteral("RESERVEDT"));
        if (mark.trimmed().size() > 5)
            securedOn.insert(stored->text(r, QStringLiteral("PKEY")).trimmed() + QChar(0x1f)
                                 + QString::number(stored->number(r, QStringLiteral("RESEQ"))),
                             mark);
    }
    if (!db::execute(QStringLiteral("DELETE FROM S_REPAIR") + kWhereKey, kp)
        || !db::execute(QStringLiteral("DELETE FROM S_REPAIRDETAIL") + kWhereKey, kp))
        return Outcome::failed();
    for (int j = 0; j < in.repairs.size(); ++j) {
        const QStringList& r = in.repairs.at(j);
        SqlParams p = kp;
        p << cell(r, 1) << qint64(j + 1);
        for (int col = 2; col <= 9; ++col)
            p << cell(r, col);
        p << cell(r, 10).remove(QLatin1Char('-')) << cell(r, 11) << cell(r, 12) << amountValue(cell(r, 13)) << receiptNo;
        if (!db::execute(QStringLiteral("INSERT INTO S_REPAIR (COMPANY, STORECD, ORDDT, ORDSEQ, PKEY, REPAIRSEQ, REPAIRCNT,"
                                        " REPAIRITM, REPAIRDTL1, REPAIRDTL2, REPAIRDTL3, REPAIRDTL4, REPAIRSIZE, REPAIRUNIT,"
                                        " REPAIRENDDT, REPAIRGB, REPAIRMEMO, REPAIRAMT, RECEIPTNO) VALUES (")
                             + db::placeholders(19) + QLatin1Char(')'),
                         p))
            return Outcome::failed();
    }

    // Unit rows: reserved and shipped lines give units 1 .. quantity; an altered line with an
    // alteration row gives units 1 .. the pieces of its first one. A unit both ways is one row.
    QList<QString> unitKeys;  // first-seen order, so the rows go in as the screen lists them
    QMap<QString, QMap<qint64, Unit>> units;
    const auto unit = [&](const QString& pkey, qint64 u) -> Unit& {
        if (!units.contains(pkey))
            unitKeys << pkey;
        return units[pkey][u];
    };
    for (const QStringList& r : in.lines) {
        const bool reserved = !trimmed(r, Reserve).isEmpty();
        const bool shipped = !trimmed(r, Delivery).isEmpty();
        if (!reserved && !shipped)
            continue;
        const qint64 qty = amountValue(cell(r, Qty));
        for (qint64 u = 1; u <= qty; ++u) {
            Unit& x = unit(cell(r, Key), u);
            x.reserve = reserved ? kPending : QString();
            x.delivery = shipped ? kPending : QString();
        }
    }
    for (const QStringList& r : in.lines) {
        if (trimmed(r, Repair).isEmpty())
            continue;
        const auto a = std::find_if(in.repairs.cbegin(), in.repairs.cend(),
                                    [&](const QStringList& rep) { return cell(rep, 1) == cell(r, Key); });
        if (a == in.repairs.cend())
            continue;
        const QString kind = cell(*a, 11);
        const QString due = cell(*a, 10).remove(QLatin1Char('-'));
        const QString pkey = cell(*a, 1).trimmed();
        const QString pieces = cell(*a, 2).remove(QLatin1Char('p'));
        const qint64 n = pieces.isEmpty() ? 1 : amountValue(pieces);
        for (qint64 u = 1; u <= n; ++u) {
            Unit& x = unit(pkey, u);
            if (kind == kRepairKindAtSale) {
                x.repair = due;
                x.handDt = due;
                x.handTm = regTm;
                x.handText = kHandedAtSale;
            } else {
                x.repair = kPending;
            }
        }
    }
    for (const QString& pkey : unitKeys) {
        const QMap<qint64, Unit>& of = units.value(pkey);
        for (auto it = of.cbegin(); it != of.cend(); ++it) {
            Unit x = it.value();
            if (x.reserve == kPending)
                x.reserve = securedOn.value(pkey.trimmed() + QChar(0x1f) + QString::number(it.key()), x.reserve);
            SqlParams p = kp;
            p << pkey << it.key() << x.reserve << x.repair << x.delivery << x.handDt << x.handTm << x.handText;
            if (!db::execute(QStringLiteral("INSERT INTO S_REPAIRDETAIL (COMPANY, STORECD, ORDDT, ORDSEQ, PKEY, RESEQ, RESERVEDT,"
                                            " REPAIRDT, DELIVERY, DEBENTDT, DEBENTTM, DEBENTURE) VALUES (")
                                 + db::placeholders(12) + QLatin1Char(')'),
                             p))
                return Outcome::failed();
        }
    }

    if (!db::execute(QStringLiteral("DELETE FROM S_DELIVERY") + kWhereKey, kp))
        return Outcome::failed();
    if (!cell(parcel, 1).isEmpty()) {
        SqlParams p = kp;
        p << qint64(1) << qint64(1) << cell(parcel, 1) << cell(parcel, 2) << cell(parcel, 3) << cell(parcel, 4)
          << amountValue(cell(parcel, 5)) << amountValue(cell(parcel, 6)) << cell(parcel, 7);
        if (!db::execute(QStringLiteral("INSERT INTO S_DELIVERY (COMPANY, STORECD, ORDDT, ORDSEQ, DETAILSEQ, DELIVERYSEQ,"
                                        " DELIVERYNAME, DELIVERYTEL, DELIVERYADDR, DELIVERYMEMO, DELIVERYCNT, DELIVERYAMT,"
                                        " DELIVERYGB) VALUES (")
                             + db::placeholders(13) + QLatin1Char(')'),
                         p))
            return Outcome::failed();
    }

    if (!tx.commit())
        return Outcome::failed();
    if (saved)
        *saved = {receiptNo, head.waitNo, head.statNm};
    return Outcome::done();
}

std::optional<HeldOrder> OpenOrder::load(const OrderKey& key)
{
    using namespace salecol;
    const SqlParams kp = keyParams(key);
    const std::optional<RecordSet> h = db::select(
        QStringLiteral("SELECT SCHOOLCD, CUSTNAME, CUSTTEL, YYYY, G2BAMT, G2BGUBUN, ORDMEMO, POSGB, HANDDT, WAITNO, STATNM,"
                       " DCPRO, DCAMT, SALEAMT, SCHBAN, SCHBUN, SCHLEV, SCHDIV, RECEIPTNO FROM S_ORDERHEAD")
            + kWhereKey,
        kp);
    if (!h)
        return std::nullopt;
    HeldOrder o;
    if (h->isEmpty())
        return o;
    const auto t = [&](const char* col) { return h->text(0, QLatin1String(col)); };
    o.head = {t("SCHOOLCD"), t("CUSTNAME"), t("CUSTTEL"), t("YYYY"), h->number(0, QStringLiteral("G2BAMT")), t("G2BGUBUN"),
              t("ORDMEMO"), t("POSGB"), t("HANDDT"), t("WAITNO"), t("STATNM"), h->number(0, QStringLiteral("DCPRO")),
              h->number(0, QStringLiteral("DCAMT")), h->number(0, QStringLiteral("SALEAMT")), QString(), t("SCHBAN"),
              t("SCHBUN"), t("SCHLEV"), t("SCHDIV")};
    o.receiptNo = t("RECEIPTNO");

    static const char* lineCols[] = {"SCHOOLCD", "SCHOOLNM", "UNIFORMCD", "UNIFORMNM", "YYYY",       "SEASON",   "ST",
                                     "SIZETAB",  "SIZE",     "CNT",       "BPRICE",    "SPRICE",     "PRICEGU",  "AMT",
                                     "RESERVE",  "REPAIR",   "PKEY",      "DCAMT",     "GIVE",       "DELIVERY", "UNIFORMLEN",
                                     "SHOULDER", "HEART",    "WAIST",     "HIP",       "SIZEMEMO"};
    static const char* repairCols[] = {"PKEY",       "REPAIRCNT",  "REPAIRITM",  "REPAIRDTL1", "REPAIRDTL2",
                                       "REPAIRDTL3", "REPAIRDTL4", "REPAIRSIZE", "REPAIRUNIT", "REPAIRENDDT",
                                       "REPAIRGB",   "REPAIRMEMO", "REPAIRAMT"};
    static const char* parcelCols[] = {"DELIVERYNAME", "DELIVERYTEL", "DELIVERYADDR", "DELIVERYMEMO",
                                       "DELIVERYCNT",  "DELIVERYAMT", "DELIVERYGB"};
    const auto read = [&](const QString& table, const char* const* cols, int n, const QString& order, GridRows* out) {
        QStringList names;
        for (int i = 0; i < n; ++i) names << QLatin1String(cols[i]);
        const std::optional<RecordSet> rs =
            db::select(QStringLiteral("SELECT %1 FROM %2").arg(names.join(QStringLiteral(", ")), table) + kWhereKey
                           + QStringLiteral(" ORDER BY ") + order,
                       kp);
        if (!rs)
            return false;
        for (int r = 0; r < rs->rowCount(); ++r) {
            QStringList row;
            for (const QString& c : names) row << rs->text(r, c);
            out->append(row);
        }
        return true;
    };
    if (!read(QStringLiteral("S_ORDERDETAIL"), lineCols, kLineColumns, QStringLiteral("DETAILSEQ"), &o.lines)
        || !read(QStringLiteral("S_REPAIR"), repairCols, kRepairColumns - 1, QStringLiteral("REPAIRSEQ"), &o.repairs)
        || !read(QStringLiteral("S_DELIVERY"), parcelCols, kDeliveryColumns, QStringLiteral("DETAILSEQ, DELIVERYSEQ"),
                 &o.delivery))
        return std::nullopt;
    for (QStringList& l : o.lines)
        l[Amt - 1] = amountText(amountValue(l.at(Amt - 1)));
    for (QStringList& r : o.repairs)
        r << o.receiptNo;
    if (!o.lines.isEmpty())
        o.schoolNm = o.lines.first().at(School - 1);
    return o;
}
