/*
 * Computes, stores, reopens and prints the closing of one shop's business day. A day's sheet comes
 * either from its row in T_STORE_CLOSE, while that row is marked closed, or afresh from the daily
 * summary. close() computes its own sheet inside its transaction instead of taking one from the
 * caller, and storedSheetCheck() computes it once more to find figures that moved after the
 * closing. Failed reads come back as an empty optional or a failed Outcome, while a refused
 * Outcome carries text or a message number for the clerk. The only state is the reference to the
 * store context, which must outlive the object.
 */
#include "dayclosing.h"

#include "dailysummary.h"
#include "database.h"
#include "heldorders.h"
#include "login.h"
#include "numbers.h"
#include "receiptprinter.h"
#include "salecondition.h"
#include "saleentry.h"
#include "storecontext.h"
#include "tenders.h"

#include <QStringList>

namespace {

// The closing's own texts.
// The closing slip could not be printed; the window stays for another try.
constexpr int kPrinterFailed = 8150;
const QString kBadIncome = QStringLiteral("시제 수입 금액이 올바르지 않습니다.\r\n숫자로 입력하세요.");
const QString kBadExpense = QStringLiteral("시제 지출 금액이 올바르지 않습니다.\r\n숫자로 입력하세요.");

// The boxes hold at most 13 characters; beyond that a sum of the two could leave 64 bits.
constexpr qint64 kTypedLimit = 9999999999999LL;

const QString kEol = QStringLiteral("\r\n");

// The first arg() fills %1 and the second %2, so the count must come before the sum. The text only
// warns: the caller decides whether the closing goes on.
QString unfinishedHead(qsizetype orders, qint64 paid)
{
    return QStringLiteral("이 영업일에 결제를 받았으나 완료되지 않은 주문이 %1건 있습니다 (결제 %2원).\r\n"
                          "이 주문의 결제는 마감 금액에 들어가지 않습니다. 마감하기 전에 판매 화면의 보관함에서 "
                          "가져가 완료하거나 결제를 취소하십시오.")
        .arg(orders)
        .arg(amountText(paid));
}

const QString kStoredSheetDiffers = QStringLiteral(
    "마감 후에 이 영업일의 주문이 바뀌어 저장된 마감 금액이 지금의 매출과 다릅니다.");
// One line of the list of differences, for example "카드  마감 120,000원  현재 100,000원". The three
// values go in through one arg() call, so a percent sign inside a value is not taken for a place
// marker.
QString differingFigure(const QString& account, qint64 stored, qint64 now)
{
    return QStringLiteral("%1  마감 %2원  현재 %3원").arg(account, amountText(stored), amountText(now));
}
const QString kStoreAgain = QStringLiteral("지금의 매출로 마감을 다시 저장할 수 있습니다.");

// Six digits, as in "240315" for 15 March 2024. Within one century such texts sort in date order,
// which the range test on APPDTTM relies on.
QString yymmdd(const QDate& d) { return d.toString(QStringLiteral("yyMMdd")); }

}  // namespace

DayClosing::DayClosing(const StoreContext& store)
    : m_store(store)
{
}

// Builds one statement: OH picks the orders that count, LINES gathers their card lines from both
// payment tables, and the outer SELECT sums them per group. The order's own date is not limited,
// only the approval time of the line, so a later collection falls on the day it was approved.
std::optional<QList<CardTakings>> DayClosing::cardTakings(const QDate& from, const QDate& to) const
{
    // The mode is the order's: a card collection of an order entered by hand falls under
    // "수기등록" too. An order of neither mode is left out of the lists (the sheet counts it).
    QStringList sql{QStringLiteral("WITH OH AS (")};
    sql << QStringLiteral("  SELECT COMPANY, STORECD, ORDDT, ORDSEQ, POSGB FROM S_ORDERHEAD")
        << QStringLiteral("  WHERE COMPANY = ? AND STORECD = ? AND POSGB IN ('POS', '수기') AND ")
               + salefacts::billedCompleteSql(QString())
        << QStringLiteral("), LINES AS (");
    // The values are bound by position: two for OH, then four for each table, ten in all. A
    // placeholder added to the SQL needs its value at the same place in this list.
    SqlParams p{gsCompany, m_store.storeCd};
    for (const char* table : {"S_ADJUST", "S_CREDIT"}) {
        // UNION ALL, not UNION: two lines with the same group, card and amount are two payments,
        // and a plain UNION would merge them into one.
        if (qstrcmp(table, "S_CREDIT") == 0)
            sql << QStringLiteral("  UNION ALL");
        // Orders entered by hand get group 1 and one fixed name, so their lines fall into a single
        // row whatever the card, and that row sorts ahead of the card companies in group 2.
        sql << QStringLiteral("  SELECT CASE WHEN OH.POSGB = '수기' THEN 1 ELSE 2 END AS GRP,")
            << QStringLiteral("  CASE WHEN OH.POSGB = '수기' THEN '수기등록' ELSE X.PAYTYPE END AS PAYTYPE, X.APPAMT")
            << QStringLiteral("  FROM %1 X").arg(QLatin1String(table))
            << QStringLiteral("  JOIN OH ON OH.COMPANY = X.COMPANY AND OH.STORECD = X.STORECD AND OH.ORDDT = X.ORDDT AND OH.ORDSEQ = X.ORDSEQ")
            << QStringLiteral("  WHERE X.COMPANY = ? AND X.STORECD = ? AND X.PAYNAME LIKE '카드%' AND X.APPDTTM >= ? AND X.APPDTTM < ?");
        // The upper bound is the day after `to` and is excluded, so the whole last day counts
        // whatever its time part. For 1 to 31 March 2024 the bounds are "240301" and "240401".
        p << gsCompany << m_store.storeCd << yymmdd(from) << yymmdd(to.addDays(1));
    }
    sql << QStringLiteral(")")
        << QStringLiteral("SELECT GRP, PAYTYPE, SUM(APPAMT) AS APPAMT, COUNT(*) AS CNT FROM LINES")
        << QStringLiteral("GROUP BY GRP, PAYTYPE ORDER BY GRP, PAYTYPE NULLS FIRST");
    const std::optional<RecordSet> rs = db::selectReport(sql.join(kEol), p);
    // No value means that the read failed; a period without card lines gives an empty list
    // instead, and callers must keep the two apart.
    if (!rs)
        return std::nullopt;
    QList<CardTakings> rows;
    for (int r = 0; r < rs->rowCount(); ++r)
        rows.append({rs->text(r, QStringLiteral("PAYTYPE")).trimmed(), rs->number(r, QStringLiteral("APPAMT")),
                     rs->number(r, QStringLiteral("CNT"))});
    return rows;
}

// Turns the summary's rows into the fields of the sheet by account name. An account without a row
// keeps its 0, and a row with a name not listed here is passed over, so a renamed account in the
// summary must be renamed here too.
std::optional<ClosingSheet> DayClosing::computedSheet(const QDate& day) const
{
    // The back office's daily summary of this shop for this one day, account by account: the
    // closing and the summary never disagree about a day.
    const DailySummary summary;
    // The same date is given as first and last day, which narrows the summary to this one day.
    const std::optional<RecordSet> rs = summary.takings({gsCompany, QString(), m_store.storeCd, day, day});
    if (!rs)
        return std::nullopt;
    ClosingSheet s;
    for (int r = 0; r < rs->rowCount(); ++r) {
        const QString account = rs->text(r, QStringLiteral("PAYNAME"));
        const qint64 amount = rs->number(r, QStringLiteral("DAYAMT"));
        // The names cross over here: the school's row fills transAmt, which screen and slip label
        // "이체", while the Transfer tender fills accAmt, labelled "계좌".
        if (account == QStringLiteral("학교"))
            s.transAmt = amount;
        else if (account == tenderName(Tender::Card))
            s.cardAmt = amount;
        else if (account == tenderName(Tender::Cash))
            s.cashAmt = amount;
        else if (account == tenderName(Tender::Transfer))
            s.accAmt = amount;
        else if (account == QStringLiteral("외상"))
            s.credAmt = amount;
        else if (account == QStringLiteral("유통"))
            s.flowAmt = amount;
        else if (account == QStringLiteral("매출합계")) {
            // The total is taken from the summary's own total row, not added up from the fields
            // above. The same row carries the account refunds in a column of its own.
            s.totAmt = amount;
            s.accRefund = rs->number(r, QStringLiteral("DAYACCCANAMT"));
        }
    }
    // Five characters from the twelfth on are the hours and minutes: "2024-03-15 14:05:09" gives
    // "14:05". Taking the server's clock keeps terminals with differing clocks in step.
    const std::optional<QString> now = db::scalar<QString>(QStringLiteral("SELECT SUBSTR(q_now(), 12, 5)"));
    if (!now)
        return std::nullopt;
    s.closeTm = *now;
    return s;
}

std::optional<ClosingSheet> DayClosing::sheet(const QDate& day) const
{
    const std::optional<RecordSet> rs = db::select(
        QStringLiteral("SELECT TRANSAMT, CARDAMT, CASHAMT, ACCAMT, CREDAMT, FLOWAMT, TOTAMT, INAMT, OUTAMT, CLOSETM, CLOSEYN"
                       " FROM T_STORE_CLOSE WHERE COMPANY = ? AND STORECD = ? AND CLOSEDT = ?"),
        {gsCompany, m_store.storeCd, day.toString(Qt::ISODate)});
    if (!rs)
        return std::nullopt;
    // A reopened day counts anew; its stored income and expense are not brought back.
    if (rs->isEmpty() || rs->text(0, QStringLiteral("CLOSEYN")).trimmed() != QLatin1String("Y"))
        return computedSheet(day);
    // Reads a column of the first row by name; the empty result has already been turned away
    // above.
    const auto n = [&](const char* column) { return rs->number(0, QString::fromLatin1(column)); };
    ClosingSheet s;
    s.transAmt = n("TRANSAMT");
    s.cardAmt = n("CARDAMT");
    s.cashAmt = n("CASHAMT");
    s.accAmt = n("ACCAMT");
    s.credAmt = n("CREDAMT");
    s.flowAmt = n("FLOWAMT");
    s.totAmt = n("TOTAMT");
    s.inAmt = n("INAMT");
    s.outAmt = n("OUTAMT");
    s.closeTm = rs->text(0, QStringLiteral("CLOSETM")).trimmed();
    // accRefund stays 0 on this path, since the table has no column for it. The closed flag is
    // what later tells a stored sheet from a computed one.
    s.closed = true;
    return s;
}

std::optional<qint64> DayClosing::typedAmount(const QString& text)
{
    // Trimmed first, so a box of blanks counts as empty and gives 0. Text that is no number gives
    // no value, which callers must not treat as 0.
    const QString t = text.trimmed();
    // The typing aid lets a lone minus stand while a negative amount is begun: nothing typed yet.
    if (t.isEmpty() || t == QLatin1String("-"))
        return 0;
    return parseStrictNumber(t, -kTypedLimit, kTypedLimit);
}

// With "50,000" in, "12,000" out and cash takings of 300,000 the balance is 38,000 and the
// settlement 338,000. The balance may be negative when more was paid out than came in.
std::optional<CashBalance> DayClosing::cashBalance(const QString& inText, const QString& outText, qint64 cashAmt)
{
    const std::optional<qint64> in = typedAmount(inText);
    const std::optional<qint64> out = typedAmount(outText);
    if (!in || !out)
        return std::nullopt;
    const qint64 balance = *in - *out;
    return CashBalance{balance, balance + cashAmt};
}

// Refused here means that such orders were found, not that the day cannot be closed.
Outcome DayClosing::unfinishedCheck(const QDate& day) const
{
    const std::optional<QList<UnfinishedPayment>> orders = HeldOrders(m_store).unfinishedPayments(yymmdd(day));
    if (!orders)
        return Outcome::failed();
    if (orders->isEmpty())
        return Outcome::done();
    qint64 paid = 0;
    for (const UnfinishedPayment& o : *orders)
        paid += o.paid;
    // The heading with count and sum comes first, then the lines that HeldOrders words for the
    // orders, all joined by CR LF into one message.
    return Outcome::refused((QStringList{unfinishedHead(orders->size(), paid)} << HeldOrders::unfinishedLines(*orders)).join(kEol));
}

// Compares the sheet handed in, not a fresh read of the table, so the caller must pass the sheet
// as it was loaded for this same day.
Outcome DayClosing::storedSheetCheck(const QDate& day, const ClosingSheet& stored) const
{
    if (!stored.closed)
        return Outcome::done();
    const std::optional<ClosingSheet> now = computedSheet(day);
    if (!now)
        return Outcome::failed();
    // The figures the closing stores; the time, the typed income and expense and the account
    // refunds (never stored) are no part of the comparison.
    const struct {
        // Each entry pairs a caption with a pointer to the member it names, so one loop compares
        // the seven figures. A figure added to the stored row needs an entry here, or its change
        // goes unnoticed.
        const char* account;
        qint64 ClosingSheet::*figure;
    } figures[] = {{"이체", &ClosingSheet::transAmt}, {"카드", &ClosingSheet::cardAmt}, {"현금", &ClosingSheet::cashAmt},
                   {"계좌", &ClosingSheet::accAmt},   {"외상", &ClosingSheet::credAmt}, {"유통", &ClosingSheet::flowAmt},
                   {"합계", &ClosingSheet::totAmt}};
    QStringList lines{kStoredSheetDiffers};
    for (const auto& f : figures) {
        // The member access in f.figure binds tighter than the .* operator, so no brackets are
        // needed around it.
        if (stored.*f.figure != (*now).*f.figure)
            lines << differingFigure(QString::fromUtf8(f.account), stored.*f.figure, (*now).*f.figure);
    }
    // The list starts with its heading, so a size of 1 means that no figure differed. A card sale
    // returned after the closing would typically add two lines, card and total.
    if (lines.size() == 1)
        return Outcome::done();
    lines << kStoreAgain;
    return Outcome::refused(lines.join(kEol));
}

// Both texts are checked before the transaction is opened, so a typing error costs no database
// work, and the income is reported first when both are wrong.
Outcome DayClosing::close(const QDate& day, const QString& inText, const QString& outText) const
{
    const std::optional<qint64> in = typedAmount(inText);
    if (!in)
        return Outcome::refused(kBadIncome);
    const std::optional<qint64> out = typedAmount(outText);
    if (!out)
        return Outcome::refused(kBadExpense);

    // The figures stored are those of the day stored under, computed in the same unit as the
    // write: never a screen's figures of another day, nor the empty sheet of a day not queried.
    DbTransaction tx;
    // Every return before the commit leaves with the transaction uncommitted, so the day's row
    // stays as it was.
    if (!tx.ok())
        return Outcome::failed();
    const std::optional<ClosingSheet> s = computedSheet(day);
    if (!s)
        return Outcome::failed();
    // Two terminals closing one day meet on the key: the later closing overwrites the earlier.
    const std::optional<long> written = db::execute(
        QStringLiteral("INSERT INTO T_STORE_CLOSE (COMPANY, STORECD, CLOSEDT, CLOSETM, TRANSAMT, CARDAMT, CASHAMT, ACCAMT, CREDAMT,"
                       " FLOWAMT, TOTAMT, INAMT, OUTAMT, CLOSEYN)"
                       " VALUES (?, ?, ?, SUBSTR(q_now(), 12, 5), ?, ?, ?, ?, ?, ?, ?, ?, ?, 'Y')"
                       " ON CONFLICT (COMPANY, STORECD, CLOSEDT) DO UPDATE SET CLOSETM = EXCLUDED.CLOSETM,"
                       " TRANSAMT = EXCLUDED.TRANSAMT, CARDAMT = EXCLUDED.CARDAMT, CASHAMT = EXCLUDED.CASHAMT,"
                       " ACCAMT = EXCLUDED.ACCAMT, CREDAMT = EXCLUDED.CREDAMT, FLOWAMT = EXCLUDED.FLOWAMT,"
                       " TOTAMT = EXCLUDED.TOTAMT, INAMT = EXCLUDED.INAMT, OUTAMT = EXCLUDED.OUTAMT, CLOSEYN = 'Y'"),
        {gsCompany, m_store.storeCd, day.toString(Qt::ISODate), s->transAmt, s->cardAmt, s->cashAmt, s->accAmt, s->credAmt,
         s->flowAmt, s->totAmt, *in, *out});
    // The insert counts only once the commit succeeds; a failed commit is reported like a failed
    // write. The closing time comes from the statement itself, not from the computed sheet's
    // closeTm.
    if (!written || !tx.commit())
        return Outcome::failed();
    return Outcome::done();
}

// Changes the flag alone. The old figures stay in the row, where sheet() passes over them, until
// the next close() overwrites them and sets 'Y' again.
Outcome DayClosing::reopen(const QDate& day) const
{
    const std::optional<long> changed =
        db::execute(QStringLiteral("UPDATE T_STORE_CLOSE SET CLOSEYN = 'N' WHERE COMPANY = ? AND STORECD = ? AND CLOSEDT = ?"),
                    {gsCompany, m_store.storeCd, day.toString(Qt::ISODate)});
    // Tests whether the statement ran, not how many rows it changed: a day without a row changes 0
    // rows and still counts as done.
    return changed ? Outcome::done() : Outcome::failed();
}

QString DayClosing::slipText(const ClosingSlip& slip)
{
    // Centred printing is turned on once and stays on for the whole slip.
    QString t;
    const auto line = [&t](const QString& text) { t += text + kEol; };
    // A caption and its value in two columns of 20, side by side.
    const auto figure = [&](const char* caption, const QString& value) {
        line(gfPrtPad(QString::fromUtf8(caption), 20, QStringLiteral(" "), QStringLiteral("RT"))
             + gfPrtPad(value, 20, QStringLiteral(" "), QStringLiteral("RT")));
    };
    const ClosingSheet& s = slip.sheet;
    line(gsEscCenter + gsEscWide + slip.storeName + gsEscNormal);
    // The closing title appears for a stored sheet alone; a slip of a day still open goes without
    // it.
    if (s.closed)
        line(gsEscCenter + gsEscWide + QStringLiteral("[영업 마감]") + gsEscNormal);
    line(QString());
    // The columns of 10, 12 and 20 add up to 42, the width of the whole slip's full lines.
    line(gfPrtPad(QStringLiteral("영업일 : "), 10) + gfPrtPad(slip.day.trimmed(), 12)
         + gfPrtPad(QStringLiteral(" [ ") + s.closeTm.trimmed() + QStringLiteral(" ]"), 20));
    line(gfPrtPad(QStringLiteral("매장명 : "), 10) + gfPrtPad(slip.storeName, 32));
    line(gsDash42);
    line(gfPrtPad(QStringLiteral("매출내역 "), 42));
    const char* captions[7] = {"이 체", "카 드", "현 금", "계 좌", "외 상", "유 통", "합 계"};
    // Must keep the order of the captions above, as the two arrays are matched by index.
    const qint64 figures[7] = {s.transAmt, s.cardAmt, s.cashAmt, s.accAmt, s.credAmt, s.flowAmt, s.totAmt};
    for (int i = 0; i < 7; ++i)
        figure(captions[i], figureText(figures[i], Zero::Blank));
    line(QString());
    line(gfPrtPad(QStringLiteral("지출내역 "), 42));
    figure("수 입", slip.inText);
    figure("지 출", slip.outText);
    // Blank both for a balance of 0 and when the typed texts gave no balance; the income and
    // expense above print as typed either way.
    figure("잔 액", slip.balance ? figureText(slip.balance->balance, Zero::Blank) : QString());
    line(QString());
    line(gfPrtPad(QStringLiteral("결산내역 "), 42));
    figure("현 금", slip.balance ? figureText(slip.balance->settlement, Zero::Blank) : QString());
    return t;
}

Outcome DayClosing::printSlip(ReceiptPrinter& printer, const ClosingSlip& slip)
{
    printer.open();
    if (!printer.portOpen)
        return Outcome::refused(kPrinterFailed);
    // end() is reached only when the text went out. If either step fails, the port is closed here,
    // so that the next try can open it afresh.
    if (!printer.print(slipText(slip)) || !printer.end()) {
        printer.comClose();
        return Outcome::refused(kPrinterFailed);
    }
    return Outcome::done();
}
