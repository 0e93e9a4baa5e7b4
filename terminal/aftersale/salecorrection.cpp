/*
 * Loads the lines of a completed sale for editing and writes the corrected sale back over the
 * stored one. Loading remembers the order's write version and saving compares against it, so the
 * lines must be loaded before a save. Between the two, the caller asks whether a part of a line
 * may still change and builds new line keys; the save itself doesn't repeat that question. A save
 * checks its input first, then in one transaction updates head and lines, flags the child rows as
 * unused, writes back what the input still holds and deletes the rest.
 */
#include "salecorrection.h"

#include "cp949check.h"
#include "database.h"
#include "login.h"
#include "numbers.h"
#include "openorder.h"
#include "saleentry.h"
#include "storecontext.h"

#include <QHash>

#include <limits>

namespace {

// Texts this screen makes at run time.
const QString kOrderGone = QStringLiteral("이 판매는 다른 단말기에서 삭제되어 수정 내용을 저장하지 않았습니다.");
QString lineGone(int row)
{
    return QStringLiteral("%1행의 판매 품목이 다른 단말기에서 삭제되어 수정 내용을 저장하지 않았습니다.").arg(row);
}
QString unreadable(const QString& what, int row, const QString& text)
{
    return QStringLiteral("%1 %2행의 \"%3\"을(를) 읽을 수 없어 저장하지 않았습니다.").arg(what).arg(row).arg(text);
}

// One character long, so the length test in gfMarkDone takes it as not done.
const QString kPending = QStringLiteral("●");
const QString kWhereKey = QStringLiteral(" WHERE COMPANY = ? AND STORECD = ? AND ORDDT = ? AND ORDSEQ = ?");

// Amounts must fit a signed 32-bit integer, -2147483648 to 2147483647. The upper bound also limits
// line numbers.
constexpr qint64 kAmountMin = std::numeric_limits<qint32>::min();
constexpr qint64 kAmountMax = std::numeric_limits<qint32>::max();
// More pieces or units than any line is sold in: a typing slip, not a count to loop over.
constexpr qint64 kMaxUnits = 9999;

SqlParams keyParams(const QString& storeCd, const SaleKey& k)
{
    return {gsCompany, storeCd, k.ordDt, k.ordSeq};
}

// An amount or count cell: empty is 0, anything else must be a whole number in range.
std::optional<qint64> cellNumber(const QString& text, qint64 min, qint64 max)
{
    if (text.trimmed().isEmpty())
        return qint64(0);
    // No value means unreadable or out of range, which save() turns into a refusal naming the row.
    // It is distinct from the 0 of an empty cell.
    return parseStrictNumber(text, min, max);
}

QString piecesText(const QString& cell)
{
    // "3p" becomes "3", and a lone "p" becomes empty and so counts as 0 pieces. A capital P stays
    // and makes the number unreadable.
    return QString(cell).remove(QLatin1Char('p')).trimmed();
}

// What a unit row holds for a mark cell: the full date for a done mark, "●" pending, '' none.
QString unitMark(const QString& cell, const QString& doneDate, const QString& ordDt)
{
    const QString t = cell.trimmed();
    if (t.isEmpty())
        return QString();
    // Short marks such as "A" or "B/S" are codes of the line, so a unit row stores them as
    // pending.
    if (!gfMarkDone(t))
        return kPending;
    // The units' own date when it is the one shown; otherwise the year of the sale completes it.
    if (doneDate.size() == 8 && doneDate.mid(4, 4) == t.left(4))
        return doneDate;
    // For a sale of 20241220 and the cell "0105", a known done date of 20250105 is returned
    // unchanged above, because its last four digits match. Without a matching date the result here
    // is 20240105.
    return ordDt.left(4) + t.left(4);
}

}  // namespace

// The length alone decides: a month and day such as "0512" is done, while "●", "A", "D" and "B/S"
// are not. The edit checks, the line marks and the unit rows all rest on this test, so a new short
// code must stay within three characters.
bool gfMarkDone(const QString& cell)
{
    return cell.trimmed().size() > 3;
}

// The position of each value is fixed. The entry year and the three full done dates are not among
// the cells, so a line rebuilt from cells alone lacks what sizeList() and unitMark() read.
QStringList EditLine::cells() const
{
    return {schoolNm,  uniformNm, st,        size,     cnt,       reserve,    repair,
            delivery,  schoolCd,  sizeTab,   pkey,     detailSeq, uniformCd,  priceGu,
            give,      storedPkey, debentDt, debentTm, deliveryCd, debenture, deliveryNo};
}

qint64 EditLine::quantity() const
{
    // An unreadable count gives 0 without a message. The save doesn't rely on this: it parses the
    // cell itself, with a narrower range, and refuses.
    return parseStrictNumber(cnt, -99999, 99999).value_or(0);
}

// A failed read returns the lines gathered so far with `complete` still false, so the caller has
// to look at the flag and not at the list's size.
QList<EditLine> SaleCorrection::lines(const SaleKey& key, const QList<SaleDetailLine>& detailLines, bool* complete)
{
    *complete = false;
    QList<EditLine> out;
    // Read before the lines: whatever another terminal writes after this, the save sees.
    const std::optional<qint64> readVer = gfOrderWriteVer(orderKey(key));
    if (!readVer)
        return out;
    m_readVer = *readVer;
    // The earliest done date of one mark over the line's live units.
    const auto done = [](const char* column) {
        // The length test drops "●" and empty values, leaving full dates whose text order is their
        // date order. Units holding "●", 20240512 and 20240510 give 20240510. The subselects tie
        // themselves to the outer line by its columns, so they add no placeholders to the bound
        // values.
        return QStringLiteral("(SELECT MIN(RD.%1) FROM S_REPAIRDETAIL RD WHERE RD.COMPANY = OD.COMPANY AND RD.STORECD = OD.STORECD"
                              " AND RD.ORDDT = OD.ORDDT AND RD.ORDSEQ = OD.ORDSEQ AND RD.PKEY = OD.PKEY AND RD.USEYN = 'Y'"
                              " AND LENGTH(RD.%1) > 5)")
            .arg(QLatin1String(column));
    };
    const QString sql =
        QStringLiteral("SELECT OD.SCHOOLNM, OD.UNIFORMNM, OD.ST, OD.SIZE, OD.CNT, OD.SCHOOLCD, OD.SIZETAB, OD.PKEY, OD.DETAILSEQ,"
                       " OD.UNIFORMCD, OD.PRICEGU, OD.GIVE, OD.YYYY, %1 AS RESERVEDONE, %2 AS REPAIRDONE, %3 AS DELIVERYDONE"
                       " FROM S_ORDERDETAIL OD"
                       " WHERE OD.COMPANY = ? AND OD.STORECD = ? AND OD.ORDDT = ? AND OD.ORDSEQ = ? AND OD.DETAILSEQ = ?")
            .arg(done("RESERVEDT"), done("REPAIRDT"), done("DELIVERY"));
    for (const SaleDetailLine& d : detailLines) {
        const std::optional<qint64> seq = parseStrictNumber(d.detailSeq, 0, kAmountMax);
        if (!seq)
            continue;
        const std::optional<RecordSet> rs = db::select(sql, keyParams(m_shop.storeCd, key) << *seq);
        if (!rs)
            return out;
        // A line deleted since the lookup is left out of the result, and this doesn't clear
        // `complete`.
        if (rs->isEmpty())
            continue;
        const auto t = [&](const char* c) { return rs->text(0, QLatin1String(c)); };
        EditLine l;
        l.schoolNm = t("SCHOOLNM");
        l.uniformNm = t("UNIFORMNM");
        l.st = t("ST");
        l.size = t("SIZE");
        l.cnt = t("CNT");
        // The marks and the hand-over values come from the line the caller passed in; the other
        // fields come from the row just read.
        l.reserve = d.reserve;
        l.repair = d.repair;
        l.delivery = d.delivery;
        l.schoolCd = t("SCHOOLCD");
        l.sizeTab = t("SIZETAB");
        l.pkey = t("PKEY");
        l.detailSeq = t("DETAILSEQ");
        l.uniformCd = t("UNIFORMCD");
        l.priceGu = t("PRICEGU");
        l.give = t("GIVE");
        // A copy of the key as stored. `pkey` may be rebuilt while editing, and save() then needs
        // this one to find the fees kept under the old key.
        l.storedPkey = l.pkey;
        l.debentDt = d.debentDt;
        l.debentTm = d.debentTm;
        l.deliveryCd = d.deliveryCd;
        l.debenture = d.debenture;
        l.deliveryNo = d.deliveryNo;
        l.yyyy = t("YYYY");
        // The full dates behind the marks. A mark cell carries just month and day, and unitMark()
        // takes the year from here when the two agree.
        l.reserveDone = t("RESERVEDONE");
        l.repairDone = t("REPAIRDONE");
        l.deliveryDone = t("DELIVERYDONE");
        out << l;
    }
    *complete = true;
    return out;
}

// No value means the read failed; an empty list means there is no size row for the line. Otherwise
// there are 23 labels in column order, blanks included, so index 0 stands for C01 and index 22 for
// C23.
std::optional<QStringList> SaleCorrection::sizeList(const EditLine& line)
{
    QStringList columns;
    for (int i = 1; i <= 23; ++i)
        columns << QStringLiteral("C%1").arg(i, 2, 10, QLatin1Char('0'));
    const std::optional<RecordSet> rs = db::select(
        QStringLiteral("SELECT DISTINCT %1 FROM VIW_SCHUNIFOMSIZE"
                       " WHERE COMPANY = ? AND STORECD = ? AND SCHOOLCD = ? AND BSYYYY = ? AND CD = ? AND SIZETAB = ? LIMIT 1")
            .arg(columns.join(QStringLiteral(", "))),
        {gsCompany, m_shop.storeCd, line.schoolCd, line.yyyy, line.uniformCd.trimmed(), line.sizeTab});
    if (!rs)
        return std::nullopt;
    QStringList labels;
    if (rs->isEmpty())
        return labels;
    for (const QString& c : columns)
        labels << rs->text(0, c);
    return labels;
}

QStringList SaleCorrection::yearList(const QString& saleYear) const
{
    const std::optional<qint64> y = parseStrictNumber(saleYear, 1000, 9999);
    QStringList years;
    if (!y)
        return years;
    // From one year after the sale down to five before it, newest first: 2024 gives 25, 24, 23,
    // 22, 21, 20, 19. The padding keeps 2005 as "05", since save() accepts exactly two digits. An
    // unreadable sale year gives an empty list.
    for (qint64 v = *y + 1; v >= *y - 5; --v)
        years << QString::number(v % 100).rightJustified(2, QLatin1Char('0'));
    return years;
}

Outcome SaleCorrection::mayChange(const EditLine& line, LinePart part) const
{
    const bool shipped = gfMarkDone(line.delivery);
    const bool altered = gfMarkDone(line.repair);
    // A done step closes its own part and those before it. With only the reservation done,
    // alterations and parcel may still change while other parts are refused; a done alteration
    // leaves just the parcel open; a done delivery closes everything.
    const bool stays = part == LinePart::Parcel        ? shipped
                       : part == LinePart::Alterations ? altered || shipped
                                                       : gfMarkDone(line.reserve) || altered || shipped;
    return stays ? Outcome::refused(8082) : Outcome::done();
}

QString SaleCorrection::lineKey(const EditLine& line, int row, const QString& reservePart) const
{
    // The stored key's number keeps the line's keys apart from its neighbours' whatever the rows
    // of the grid; only a line stored without one takes its row.
    const int stored = SaleEntry::lineKeyNumber(line.storedPkey);
    // A stored number 3 with uniform code "K1", "S", "1", "0", size "95", an empty reserve part
    // and an alteration marked "B/S" gives "3K1S1095B/S". The suffix needs more than one
    // character, so a lone "●" adds none. Since the size is part of the key, a changed size
    // changes the key, and the alteration rows of the line must take the new one: save() matches
    // them by exact key.
    return QString::number(stored > 0 ? stored : row) + line.uniformCd + line.st + line.priceGu + line.give + line.size
           + reservePart + (line.repair.trimmed().size() > 1 ? QStringLiteral("B/S") : QString());
}

// The input lists are taken as the complete state of the sale: an alteration or parcel missing
// from them is deleted. Once the transaction is open, a refusal rolls it back before returning.
// The remembered version and receipt number change only after a successful commit.
Outcome SaleCorrection::save(const CorrectionInput& in)
{
    // ---- Everything is checked before the first statement, so a refusal writes nothing. -------
    const QString year = in.year.trimmed();
    // isDigit() also accepts digits of other scripts, hence the extra limit to ASCII. An empty
    // year is allowed and leaves the stored one alone.
    if (!year.isEmpty()
        && (year.size() != 2 || !year.at(0).isDigit() || !year.at(1).isDigit() || year.at(0).unicode() > 127
            || year.at(1).unicode() > 127))
        return Outcome::refused(8074);

    // Just the first parcel counts. An empty list gives a default parcel here, so the checks below
    // can read its fields without testing the list.
    const SaleParcel parcel = in.parcels.value(0);
    // Each text is measured in the form in which it is stored: head fields trimmed, parcel fields
    // as typed.
    if (const std::optional<QString> over = cp949Overflow({{QStringLiteral("이름"), in.custName.trimmed(), 40},
                                                           {QStringLiteral("연락처"), in.custTel.trimmed(), 26},
                                                           {QStringLiteral("반"), in.schBan.trimmed(), 4},
                                                           {QStringLiteral("번호"), in.schBun.trimmed(), 4},
                                                           {QStringLiteral("메모"), in.memo.trimmed(), 400},
                                                           {QStringLiteral("택배 이름"), parcel.name, 40},
                                                           {QStringLiteral("택배 연락처"), parcel.tel, 26},
                                                           {QStringLiteral("배송지"), parcel.addr, 300},
                                                           {QStringLiteral("주의사항"), parcel.memo, 300}}))
        return Outcome::refused(*over);

    QList<qint64> lineSeqs, lineCnts;
    for (int i = 0; i < in.lines.size(); ++i) {
        const EditLine& l = in.lines.at(i);
        const std::optional<qint64> seq = parseStrictNumber(l.detailSeq, 0, kAmountMax);
        // Negative counts are accepted; such a line simply gets no unit rows in step 7.
        const std::optional<qint64> cnt = cellNumber(l.cnt, -kMaxUnits, kMaxUnits);
        // The message quotes the cell that failed: the line number if that is unreadable, else the
        // count.
        if (!seq || !cnt)
            return Outcome::refused(unreadable(QStringLiteral("판매 품목"), i + 1, seq ? l.cnt : l.detailSeq));
        // Kept index for index with the input lines, because the later loops look both lists up by
        // the same position.
        lineSeqs << *seq;
        lineCnts << *cnt;
    }
    QList<qint64> fees, pieces;
    for (int j = 0; j < in.repairs.size(); ++j) {
        const SaleRepair& r = in.repairs.at(j);
        const std::optional<qint64> fee = cellNumber(r.amt, kAmountMin, kAmountMax);
        if (!fee)
            return Outcome::refused(unreadable(QStringLiteral("수선비"), j + 1, r.amt));
        const std::optional<qint64> n = cellNumber(piecesText(r.cnt), 0, kMaxUnits);
        if (!n)
            return Outcome::refused(unreadable(QStringLiteral("수선 수량"), j + 1, r.cnt));
        if (const std::optional<QString> over = cp949Overflow({QStringLiteral("수선내용"), r.memo.trimmed(), 400}))
            return Outcome::refused(*over);
        // Blank alteration rows get an entry too, so that position j stays the same in the input,
        // the fees and the pieces.
        fees << *fee;
        pieces << *n;
    }
    // A parcel whose receiver fields were all emptied is no parcel: the stored one goes.
    const bool hasParcel = !in.parcels.isEmpty()
                           && !(parcel.name.trimmed().isEmpty() && parcel.tel.trimmed().isEmpty() && parcel.addr.trimmed().isEmpty()
                                && parcel.memo.trimmed().isEmpty() && parcel.cnt.trimmed().isEmpty() && parcel.amt.trimmed().isEmpty());
    // Parsed in either case, but an unreadable value matters only with a parcel. The write in step
    // 6 sits behind the same condition, so it doesn't dereference an empty value.
    const std::optional<qint64> parcelCnt = cellNumber(parcel.cnt, -kMaxUnits, kMaxUnits);
    const std::optional<qint64> parcelAmt = cellNumber(parcel.amt, kAmountMin, kAmountMax);
    if (hasParcel && !parcelCnt)
        return Outcome::refused(unreadable(QStringLiteral("배송량"), 1, parcel.cnt));
    if (hasParcel && !parcelAmt)
        return Outcome::refused(unreadable(QStringLiteral("택배료"), 1, parcel.amt));

    // ---- One unit of work: the order as it was, or every correction. ----------------------------
    const SqlParams kp = keyParams(m_shop.storeCd, in.key);
    DbTransaction tx;
    if (!tx.ok())
        return Outcome::failed();
    // Another terminal's correction saved since these lines were read: nothing of this one is written.
    m_lastGuard = gfGuardOrderWrite(orderKey(in.key), m_readVer, QString(), OrderStage::Completed);
    if (m_lastGuard != OrderGuard::Passed) {
        tx.rollback();
        return m_lastGuard == OrderGuard::Gone ? Outcome::refused(kOrderGone) : gfOrderGuardOutcome(m_lastGuard);
    }

    // 1. The head.
    SqlParams head{in.custName.trimmed(), in.custTel.trimmed(), in.memo.trimmed(), in.schBan.trimmed(), in.schBun.trimmed()};
    QString headSql = QStringLiteral("UPDATE S_ORDERHEAD SET CUSTNAME = ?, CUSTTEL = ?, ORDMEMO = ?, SCHBAN = ?, SCHBUN = ?");
    if (!year.isEmpty()) {
        // The column and its value are added together and ahead of the key values, which keeps
        // placeholders and parameters in step. "24" is stored as "2024".
        headSql += QStringLiteral(", YYYY = ?");
        head << QStringLiteral("20") + year;
    }
    switch (db::executeOne(headSql + kWhereKey, head << kp)) {
    case db::One::Done: break;
    case db::One::NoRow: tx.rollback(); return Outcome::refused(kOrderGone);
    case db::One::Failed: return Outcome::failed();
    }

    // Each alteration keeps the fee stored for it, whatever row number it moves to.
    QHash<QString, qint64> storedFees;
    {
        // Must run before step 3, which sets USEYN to 'N' on these rows and would leave this query
        // nothing to find. MAX reduces several rows of one item on the same line to one fee.
        const std::optional<RecordSet> rs = db::select(
            QStringLiteral("SELECT PKEY, REPAIRITM, MAX(REPAIRAMT) AS AMT FROM S_REPAIR") + kWhereKey
                + QStringLiteral(" AND USEYN = 'Y' GROUP BY PKEY, REPAIRITM"),
            kp);
        if (!rs)
            return Outcome::failed();
        // The newline between key and item keeps pairs apart that would otherwise join to the same
        // text, such as "1" with "23" and "12" with "3".
        for (int r = 0; r < rs->rowCount(); ++r)
            storedFees.insert(rs->text(r, QStringLiteral("PKEY")) + QLatin1Char('\n') + rs->text(r, QStringLiteral("REPAIRITM")),
                              rs->number(r, QStringLiteral("AMT")));
    }

    // 2. The lines.
    bool anyMark = false;
    for (int i = 0; i < in.lines.size(); ++i) {
        const EditLine& l = in.lines.at(i);
        // The line row holds a short code where the cell shows a date: "0512" under alterations is
        // stored as "B/S". The date itself goes to the unit rows in step 7. Marks not yet done are
        // stored as they stand.
        const auto lineMark = [](const QString& cell, const QString& doneMark) {
            return gfMarkDone(cell) ? doneMark : cell.trimmed();
        };
        anyMark = anyMark || !l.reserve.trimmed().isEmpty() || !l.repair.trimmed().isEmpty() || !l.delivery.trimmed().isEmpty();
        // The line is found by DETAILSEQ because its PKEY may be among the values being changed.
        switch (db::executeOne(QStringLiteral("UPDATE S_ORDERDETAIL SET SIZE = ?, RESERVE = ?, REPAIR = ?, DELIVERY = ?, PKEY = ?")
                                   + kWhereKey + QStringLiteral(" AND DETAILSEQ = ?"),
                               SqlParams{l.size.trimmed(), lineMark(l.reserve, QStringLiteral("A")),
                                         lineMark(l.repair, QStringLiteral("B/S")), lineMark(l.delivery, QStringLiteral("D")),
                                         l.pkey.trimmed()}
                                   << kp << lineSeqs.at(i))) {
        case db::One::Done: break;
        case db::One::NoRow: tx.rollback(); return Outcome::refused(lineGone(i + 1));
        case db::One::Failed: return Outcome::failed();
        }
    }

    // 3. Every child row is marked; what the grids still hold is merged back, the rest deleted.
    for (const char* table : {"S_REPAIR", "S_DELIVERY", "S_REPAIRDETAIL"})
        if (!db::execute(QStringLiteral("UPDATE %1 SET USEYN = 'N'").arg(QLatin1String(table)) + kWhereKey, kp))
            return Outcome::failed();

    // 4. The receipt number: the order's own, else the shop's next.
    QString receiptNo;
    // A sale without any mark draws no number. The text then stays empty, the head's RECEIPTNO is
    // not touched, and alteration rows are written with an empty one.
    if (anyMark) {
        const std::optional<QString> stored =
            db::scalar<QString>(QStringLiteral("SELECT RECEIPTNO FROM S_ORDERHEAD") + kWhereKey, kp);
        if (!stored)
            return Outcome::failed();
        receiptNo = stored->trimmed();
        if (receiptNo.isEmpty()) {
            const std::optional<QString> drawn = gfDrawReceiptNo(gsCompany, m_shop.storeCd);
            if (!drawn)
                return Outcome::failed();
            receiptNo = *drawn;
        }
        if (!db::execute(QStringLiteral("UPDATE S_ORDERHEAD SET RECEIPTNO = ?") + kWhereKey, SqlParams{receiptNo} << kp))
            return Outcome::failed();
    }

    // 5. Alteration lines, numbered by their place in the grid.
    for (int j = 0; j < in.repairs.size(); ++j) {
        const SaleRepair& r = in.repairs.at(j);
        bool blank = true;
        // Fee, count and end date are not looked at, so a row with nothing else is skipped.
        // Skipping doesn't close the gap: with rows 1 and 3 filled, REPAIRSEQ is 1 and 3.
        for (const QString* s : {&r.item, &r.dtl1, &r.dtl2, &r.dtl3, &r.dtl4, &r.size, &r.unit, &r.memo})
            blank = blank && s->trimmed().isEmpty();
        if (blank)
            continue;
        qint64 fee = fees.at(j);
        // The key the line was stored under is tried before its present key, and a fee found there
        // wins over the cell. With 3000 stored and 5000 in the cell, 3000 is written. A changed
        // item finds no match and takes the cell's fee.
        for (const QString& origin : {r.storedPkey.trimmed(), r.pkey}) {
            const auto it = storedFees.constFind(origin + QLatin1Char('\n') + r.item);
            if (!origin.isEmpty() && it != storedFees.constEnd()) {
                fee = it.value();
                break;
            }
        }
        // The rows flagged in step 3 still occupy their keys, so a plain insert would collide with
        // them. The conflict branch overwrites such a row and sets USEYN back to 'Y', which saves
        // it from the delete in step 9. The end date loses its hyphens: "2024-05-12" is stored as
        // "20240512".
        if (!db::execute(
                QStringLiteral(
                    "INSERT INTO S_REPAIR (COMPANY, STORECD, ORDDT, ORDSEQ, PKEY, REPAIRSEQ, REPAIRCNT, REPAIRITM, REPAIRDTL1,"
                    " REPAIRDTL2, REPAIRDTL3, REPAIRDTL4, REPAIRSIZE, REPAIRUNIT, REPAIRENDDT, REPAIRGB, REPAIRMEMO, REPAIRAMT, RECEIPTNO)"
                    " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"
                    " ON CONFLICT (COMPANY, STORECD, ORDDT, ORDSEQ, PKEY, REPAIRSEQ) DO UPDATE SET REPAIRCNT = EXCLUDED.REPAIRCNT,"
                    " REPAIRITM = EXCLUDED.REPAIRITM, REPAIRDTL1 = EXCLUDED.REPAIRDTL1, REPAIRDTL2 = EXCLUDED.REPAIRDTL2,"
                    " REPAIRDTL3 = EXCLUDED.REPAIRDTL3, REPAIRDTL4 = EXCLUDED.REPAIRDTL4, REPAIRSIZE = EXCLUDED.REPAIRSIZE,"
                    " REPAIRUNIT = EXCLUDED.REPAIRUNIT, REPAIRENDDT = EXCLUDED.REPAIRENDDT, REPAIRGB = EXCLUDED.REPAIRGB,"
                    " REPAIRMEMO = EXCLUDED.REPAIRMEMO, REPAIRAMT = EXCLUDED.REPAIRAMT, RECEIPTNO = EXCLUDED.RECEIPTNO, USEYN = 'Y'"),
                SqlParams(kp) << r.pkey << qint64(j + 1) << r.cnt << r.item << r.dtl1 << r.dtl2 << r.dtl3 << r.dtl4 << r.size
                              << r.unit << QString(r.endDt).remove(QLatin1Char('-')) << r.gb.trimmed() << r.memo << fee
                              << receiptNo))
            return Outcome::failed();
    }

    // 6. The parcel.
    if (hasParcel
        && !db::execute(
            QStringLiteral("INSERT INTO S_DELIVERY (COMPANY, STORECD, ORDDT, ORDSEQ, DETAILSEQ, DELIVERYSEQ, DELIVERYNAME, DELIVERYTEL,"
                           " DELIVERYADDR, DELIVERYMEMO, DELIVERYCNT, DELIVERYAMT, DELIVERYGB) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"
                           " ON CONFLICT (COMPANY, STORECD, ORDDT, ORDSEQ, DETAILSEQ, DELIVERYSEQ) DO UPDATE SET"
                           " DELIVERYNAME = EXCLUDED.DELIVERYNAME, DELIVERYTEL = EXCLUDED.DELIVERYTEL, DELIVERYADDR = EXCLUDED.DELIVERYADDR,"
                           " DELIVERYMEMO = EXCLUDED.DELIVERYMEMO, DELIVERYCNT = EXCLUDED.DELIVERYCNT, DELIVERYGB = EXCLUDED.DELIVERYGB,"
                           " USEYN = 'Y'"),
            SqlParams(kp) << qint64(1) << qint64(1) << parcel.name << parcel.tel << parcel.addr << parcel.memo << *parcelCnt
                          << *parcelAmt << parcel.gb))
        return Outcome::failed();

    // 7. One row per unit of every marked line. A stored unit keeps the date of a done mark (and
    // its hand-over values); a unit written anew takes the line's.
    for (int i = 0; i < in.lines.size(); ++i) {
        const EditLine& l = in.lines.at(i);
        // No unit rows are written for an unmarked line, so those it had stay flagged and go in
        // step 9.
        if (l.reserve.trimmed().isEmpty() && l.repair.trimmed().isEmpty() && l.delivery.trimmed().isEmpty())
            continue;
        // Columns of done marks are left out of the update because units can carry different
        // dates. With units of 20240510 and 20240512, the line knows just the earliest; writing
        // that would change the second unit. The hand-over columns appear in the insert alone for
        // the same protection.
        QStringList set;
        if (!gfMarkDone(l.reserve))
            set << QStringLiteral("RESERVEDT = EXCLUDED.RESERVEDT");
        if (!gfMarkDone(l.repair))
            set << QStringLiteral("REPAIRDT = EXCLUDED.REPAIRDT");
        if (!gfMarkDone(l.delivery))
            set << QStringLiteral("DELIVERY = EXCLUDED.DELIVERY");
        set << QStringLiteral("USEYN = 'Y'");
        const QString sql =
            QStringLiteral("INSERT INTO S_REPAIRDETAIL (COMPANY, STORECD, ORDDT, ORDSEQ, PKEY, RESEQ, RESERVEDT, REPAIRDT, DELIVERY,"
                           " DEBENTDT, DEBENTTM, DELIVERYCD, DEBENTURE, DELIVERYNO) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"
                           " ON CONFLICT (COMPANY, STORECD, ORDDT, ORDSEQ, PKEY, RESEQ) DO UPDATE SET ")
            + set.join(QStringLiteral(", "));
        // Units are numbered from 1. When a count drops from 3 to 2, units 1 and 2 are revived and
        // unit 3 stays flagged for deletion. A count of zero or less skips the loop.
        for (qint64 unit = 1; unit <= lineCnts.at(i); ++unit)
            if (!db::execute(sql, SqlParams(kp) << l.pkey.trimmed() << unit << unitMark(l.reserve, l.reserveDone, in.key.ordDt)
                                                << unitMark(l.repair, l.repairDone, in.key.ordDt)
                                                << unitMark(l.delivery, l.deliveryDone, in.key.ordDt) << l.debentDt.trimmed()
                                                << l.debentTm.trimmed() << l.deliveryCd.trimmed() << l.debenture.trimmed()
                                                << l.deliveryNo.trimmed()))
                return Outcome::failed();
    }

    // 8. The altered pieces of each altered line, as many as its first alteration line says.
    for (const EditLine& l : in.lines) {
        if (l.repair.trimmed().isEmpty())
            continue;
        int first = -1;
        // Stops at the first alteration row with the line's key; the piece counts of further rows
        // for that line are not added up.
        for (int j = 0; j < in.repairs.size() && first < 0; ++j)
            if (in.repairs.at(j).pkey == l.pkey)
                first = j;
        if (first < 0)
            continue;
        // These are the same rows step 7 has just written, so this step must follow it. An
        // alteration already done only has its row kept alive; otherwise the piece is set to
        // pending.
        const QString sql =
            QStringLiteral("INSERT INTO S_REPAIRDETAIL (COMPANY, STORECD, ORDDT, ORDSEQ, PKEY, RESEQ, RESERVEDT, REPAIRDT, DELIVERY)"
                           " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?) ON CONFLICT (COMPANY, STORECD, ORDDT, ORDSEQ, PKEY, RESEQ) DO UPDATE SET ")
            + (gfMarkDone(l.repair) ? QStringLiteral("USEYN = 'Y'") : QStringLiteral("REPAIRDT = EXCLUDED.REPAIRDT, USEYN = 'Y'"));
        // With a count of 2 and "3p", pieces 1 and 2 update the existing units and piece 3 adds a
        // row that carries just the pending alteration mark.
        for (qint64 piece = 1; piece <= pieces.at(first); ++piece)
            if (!db::execute(sql, SqlParams(kp) << in.repairs.at(first).pkey.trimmed() << piece << QString() << kPending << QString()))
                return Outcome::failed();
    }

    // 9. What no grid holds any more.
    for (const char* table : {"S_REPAIR", "S_DELIVERY", "S_REPAIRDETAIL"})
        if (!db::execute(QStringLiteral("DELETE FROM %1").arg(QLatin1String(table)) + kWhereKey + QStringLiteral(" AND USEYN = 'N'"),
                         kp))
            return Outcome::failed();

    if (!tx.commit())
        return Outcome::failed();
    // Moves the expected version on with the commit, so another save from the same screen is
    // compared with the state after this one. A failed or refused save leaves it as read.
    ++m_readVer;
    m_receiptNo = receiptNo;
    return Outcome::done();
}

// Adds the company and shop to the sale's date and number, so the version read and the guard
// address the same order as the statements built with keyParams().
OrderKey SaleCorrection::orderKey(const SaleKey& key) const
{
    return {gsCompany, m_shop.storeCd, key.ordDt, key.ordSeq};
}
