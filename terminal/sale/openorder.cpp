/*
 * Saves an open order from the sale screen's grids into its tables and loads it back in the same
 * column layout. A save first checks texts, dates and amounts, then opens one transaction in which
 * the guard locks the head, takes the claim and counts the write before the rows are deleted and
 * inserted anew. That count ties the two directions together: load hands it out as writeVer, and
 * the next save must bring it back as readVer or be refused. Hold and receipt numbers are both
 * drawn through the shop's row in C_RECEIPTNO, which makes the terminals of one shop take turns.
 */
#include "openorder.h"

#include "cp949check.h"
#include "numbers.h"
#include "salecondition.h"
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
        .arg(text, amountText(OpenOrder::kAmountDueMax));
}
QString notADate(int row, const QString& text)
{
    // The typed text is filled in last, so a percent sign in it is not taken for a placeholder.
    return QStringLiteral("수선 %1행의 완성일 \"%2\"은(는) 날짜가 아닙니다. 날짜를 확인하십시오.").arg(row).arg(text);
}
QString rowCaption(const QString& what, int row, const QString& field)
{
    return QStringLiteral("%1 %2행의 %3").arg(what).arg(row).arg(field);
}
const QString kChangedElsewhere = QStringLiteral(
    "이 주문은 다른 단말기에서 그 사이에 바뀌었습니다. 아무것도 저장하지 않았으며, 저장된 주문을 다시 불러옵니다. "
    "바뀐 내용을 확인하고 다시 입력하십시오.");
const QString kCompletedMeanwhile = QStringLiteral(
    "이 주문은 다른 단말기에서 이미 완료되었습니다. 아무것도 저장하지 않았습니다. 판매 화면을 초기화합니다.");
QString amountTooLarge(const QString& what, int row)
{
    return QStringLiteral("%1 %2행의 금액이 너무 커서 저장할 수 없습니다.").arg(what).arg(row);
}

// Marks a unit's reservation, alteration or parcel as still to come. It is a single character,
// which lets the save tell it from a secured date by length.
const QString kPending = QStringLiteral("●");
const QString kHandedAtSale = QStringLiteral("현장지급");
// Alterations of this kind are written as handed over at once: their due date also becomes the
// hand-over date.
const QString kRepairKindAtSale = QStringLiteral("11");
constexpr int kLastReceiptNo = 99999;
const QString kReceiptNoKeptChanging =
    QStringLiteral("다른 단말기에서 영수증번호를 계속 발행하고 있어 번호를 받지 못했습니다. 다시 시도하십시오.");

// Amount columns are INTEGER on both engines.
constexpr qint64 kAmountMin = std::numeric_limits<qint32>::min();
constexpr qint64 kAmountMax = std::numeric_limits<qint32>::max();

// amountValue works in 64 bits, so a typed amount can be larger than its column; the save asks
// here before its first statement.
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

// The texts the save writes, with their columns' sizes in CP949 bytes: the head's, then each sale
// line's, alteration line's and the parcel's by their grid columns.
struct TextColumn {
    // Grid columns count from 1 while the row lists count from 0: column 1 is the first text of a
    // row.
    int col;
    const char* caption;
    int bytes;
};
// Quantity, prices and amounts are absent because they are stored as numbers; fitsAmount checks
// those.
const TextColumn kLineTexts[] = {
    {salecol::SchoolCd, "학교코드", 3},  {salecol::School, "학교", 22},       {salecol::ItemCd, "품목코드", 6},
    {salecol::Item, "품목", 40},         {salecol::Year, "년도", 4},          {salecol::Season, "시즌", 1},
    {salecol::St, "ST", 2},              {salecol::SizeTab, "사이즈표", 1},   {salecol::Size, "사이즈", 8},
    {salecol::PriceGb, "단가구분", 1},   {salecol::Reserve, "예약", 1},       {salecol::Repair, "수선", 3},
    {salecol::Key, "키", 40},            {salecol::Give, "증정", 1},          {salecol::Delivery, "택배", 1},
    {salecol::Length, "기장", 20},       {salecol::Shoulder, "어깨", 20},     {salecol::Chest, "가슴", 20},
    {salecol::Waist, "허리", 20},        {salecol::Hip, "엉덩이", 20},        {salecol::SizeMemo, "사이즈 메모", 200},
};
// Column 10, the due date, is left to badDueDate, and column 13, the amount, to fitsAmount.
const TextColumn kRepairTexts[] = {
    {1, "키", 40},       {2, "수량", 10},     {3, "수선항목", 20}, {4, "수선내용1", 40}, {5, "수선내용2", 40},
    {6, "수선내용3", 40}, {7, "수선내용4", 40}, {8, "치수", 20},    {9, "단위", 10},      {11, "수선구분", 2},
    {12, "수선메모", 400},
};
const TextColumn kParcelTexts[] = {
    {1, "받는분", 40}, {2, "전화번호", 26}, {3, "주소", 300}, {4, "배송메모", 300}, {7, "택배구분", 10},
};

// The first text of the order that its column cannot hold, as the clerk is told it.
std::optional<QString> textOverflow(const OpenOrderInput& in)
{
    // The fields are listed in the order in which they are reported: head, sale lines,
    // alterations, parcel. With several texts too long, the clerk is told of the earliest one.
    const OrderHeadValues& h = in.head;
    QList<Cp949Field> fields{
        {kMemoCaption, h.memo, OpenOrder::kMemoBytes}, {QStringLiteral("고객명"), h.custName, 40},
        {QStringLiteral("전화번호"), h.custTel, 26},    {QStringLiteral("학교코드"), h.schoolCd, 3},
        {QStringLiteral("입학년도"), h.year, 4},        {QStringLiteral("구분"), h.g2bGubun, 50},
        {QStringLiteral("판매구분"), h.posGb, 10},      {QStringLiteral("판매일"), h.handDt, 8},
        {QStringLiteral("반"), h.schBan, 4},            {QStringLiteral("번호"), h.schBun, 4},
        {QStringLiteral("학교급"), h.schLev, 1},        {QStringLiteral("성별"), h.schDiv, 10},
    };
    const auto add = [&](const QString& what, const GridRows& rows, const auto& columns, int upTo) {
        for (int i = 0; i < rows.size() && i < upTo; ++i)
            for (const TextColumn& c : columns)
                fields << Cp949Field{rowCaption(what, i + 1, QString::fromUtf8(c.caption)), cell(rows.at(i), c.col), c.bytes};
    };
    add(QStringLiteral("판매"), in.lines, kLineTexts, int(in.lines.size()));
    add(QStringLiteral("수선"), in.repairs, kRepairTexts, int(in.repairs.size()));
    // Only the first parcel row is checked because the save stores only that one.
    add(QStringLiteral("택배"), in.delivery, kParcelTexts, 1);
    return cp949Overflow(fields);
}

// An alteration's due date as the save stores it: empty, or a real day "YYYYMMDD".
std::optional<QString> badDueDate(const GridRows& repairs)
{
    for (int j = 0; j < repairs.size(); ++j) {
        const QString typed = cell(repairs.at(j), 10).trimmed();
        // Hyphens are dropped just as the save drops them, so "2025-03-05" and "20250305" are the
        // same day. "20250230" has eight digits and still fails, as there is no such day.
        const QString digits = QString(typed).remove(QLatin1Char('-'));
        if (!typed.isEmpty() && (digits.size() != 8 || !QDate::fromString(digits, QStringLiteral("yyyyMMdd")).isValid()))
            return notADate(j + 1, typed);
    }
    return std::nullopt;
}

// Called between the read and the update of a receipt draw, so that another draw can be made to
// fall exactly there. An empty function switches it off.
std::function<void(qint64)> g_receiptDrawRaceHook;
// Called by load between reading the write count and reading the head.
std::function<void()> g_loadRaceHook;

// One unit row of S_REPAIRDETAIL as the save builds it.
struct Unit {
    // The first three go to RESERVEDT, REPAIRDT and DELIVERY, the last three to DEBENTDT, DEBENTTM
    // and DEBENTURE. A field left unset is written as an empty value.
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

void setLoadRaceHook(std::function<void()> hook)
{
    g_loadRaceHook = std::move(hook);
}

namespace {

// First use of the shop's counter row: it starts from what the shop's orders already hold. A
// terminal that creates it meanwhile wins, and this insert then does nothing.
bool createReceiptCounter(const QString& company, const QString& storeCd)
{
    const SqlParams shop{company, storeCd};
    const std::optional<int> greatest = db::greatestCode(QStringLiteral("S_ORDERHEAD"), QStringLiteral("RECEIPTNO"),
                                                         QStringLiteral("COMPANY = ? AND STORECD = ?"), shop);
    // Only a failed statement gives false. An insert that meets an existing row changes 0 rows and
    // still counts as success, so the caller must read the row again and not assume its own number
    // is in it.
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
    // The first round may find no row and create it; the second then has to find it. If it does
    // not, an error row is written and the draw fails instead of looping.
    for (int attempt = 0; attempt < 2; ++attempt) {
        const std::optional<long> held =
            db::execute(QStringLiteral("UPDATE C_RECEIPTNO SET RECEIPTNO = RECEIPTNO WHERE COMPANY = ? AND STORECD = ?"), shop);
        if (!held)
            return false;
        // Exactly one changed row means that this transaction now holds the counter.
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

// Call this inside the transaction that stores the number. The hold on the counter row ends with
// that transaction, and a number not stored by then could be drawn again.
std::optional<QString> gfDrawWaitNo(const QString& company, const QString& storeCd, const QString& ordDt)
{
    // This has to come before the read below; the other way round, two terminals could both read
    // the same highest number.
    if (!holdShopCounter(company, storeCd))
        return std::nullopt;
    // The count starts anew for each ORDDT. With 41 as the highest number of the day, the next is
    // "042".
    const std::optional<int> greatest = db::greatestCode(QStringLiteral("S_ORDERHEAD"), QStringLiteral("WAITNO"),
                                                         QStringLiteral("COMPANY = ? AND STORECD = ? AND ORDDT = ?"),
                                                         {company, storeCd, ordDt});
    if (!greatest)
        return std::nullopt;
    // Three digits of the next number: the thousandth and every later one read "000".
    return QString::number(*greatest + 1).rightJustified(3, QLatin1Char('0')).right(3);
}

// Draws by compare and set: read the last number, then move the counter on only if it still holds
// that number. Whoever loses the race changes no row and tries again with a fresh read.
std::optional<QString> gfDrawReceiptNo(const QString& company, const QString& storeCd)
{
    const SqlParams shop{company, storeCd};
    // Each round loses only to a terminal that drew meanwhile: with many terminals of one shop a
    // fixed number of rounds could all be lost, so they run for as long as a lock is waited for.
    QElapsedTimer drawing;
    drawing.start();
    // The time is tested after a round, so at least one attempt is made even with a lock wait of
    // 0.
    do {
        const std::optional<RecordSet> rs =
            db::select(QStringLiteral("SELECT RECEIPTNO FROM C_RECEIPTNO WHERE COMPANY = ? AND STORECD = ?"), shop);
        if (!rs)
            return std::nullopt;
        if (rs->isEmpty()) {
            // The next round reads the row, made here or by another terminal.
            if (!createReceiptCounter(company, storeCd))
                return std::nullopt;
            // In a do-while loop, continue jumps to the condition, so this round also counts
            // against the time limit.
            continue;
        }
        const qint64 last = rs->number(0, QStringLiteral("RECEIPTNO"));
        if (g_receiptDrawRaceHook)
            g_receiptDrawRaceHook(last);
        qint64 next = last + 1;
        // After 99998 the next number is 1. The second test also brings a counter that holds a
        // negative value back to 1.
        if (next >= kLastReceiptNo || next < 1)
            next = 1;
        // The old number in the WHERE makes this update the decision: if another terminal has
        // moved the counter since the read, no row matches and nothing is changed.
        const std::optional<long> changed = db::execute(
            QStringLiteral("UPDATE C_RECEIPTNO SET RECEIPTNO = ? WHERE COMPANY = ? AND STORECD = ? AND RECEIPTNO = ?"),
            {next, company, storeCd, last});
        if (!changed)
            return std::nullopt;
        // The counter has moved from `last` to `next` through this statement alone, so the number
        // belongs to this caller; 42 is handed out as "00042".
        if (*changed == 1)
            return QString::number(next).rightJustified(5, QLatin1Char('0'));
    } while (drawing.elapsed() < db::currentConfig().lockWaitMs);
    gsErrorLog({QString(), kReceiptNoKeptChanging}, QStringLiteral("gfDrawReceiptNo"), company + QLatin1Char('/') + storeCd);
    return std::nullopt;
}

bool gfKeepAmountDue(const OrderKey& key, qint64 amountDue)
{
    // The result tells whether the statement ran. An order that does not exist changes no row and
    // still gives true.
    return bool(db::execute(QStringLiteral("UPDATE S_ORDERHEAD SET RECVAMT = ? WHERE COMPANY = ? AND STORECD = ? AND ORDDT = ? AND ORDSEQ = ?"),
                            {amountDue, key.company, key.storeCd, key.ordDt, key.ordSeq}));
}

db::One gfUpdateOrderHead(const OrderKey& key, const OrderHeadValues& h, qint64 recvAmt, const QString& regDt,
                          const QString& regTm)
{
    // The values follow the SET list below by position. The 0 is RETUAMT and the empty text
    // BILLNO, so every save resets both; recvAmt is a separate argument because the head carries
    // the amount only as text.
    SqlParams p{h.schoolCd, h.custName, h.custTel, h.year,  h.g2bAmt, h.g2bGubun, h.memo,   h.posGb,  h.handDt,
                regDt,      regTm,      h.waitNo,  h.statNm, h.dcPro, h.dcAmt,   h.saleAmt, recvAmt, qint64(0),
                QString(),  h.schBan,   h.schBun,  h.schLev, h.schDiv};
    p << keyParams(key);
    // The WHERE also demands that the order is not completed, so NoRow means either that the head
    // is gone or that the order was completed.
    return db::executeOne(
        QStringLiteral("UPDATE S_ORDERHEAD SET SCHOOLCD = ?, CUSTNAME = ?, CUSTTEL = ?, YYYY = ?, G2BAMT = ?, G2BGUBUN = ?,"
                       " ORDMEMO = ?, POSGB = ?, HANDDT = ?, REGDT = ?, REGTM = ?, WAITNO = ?, STATNM = ?, DCPRO = ?, DCAMT = ?,"
                       " SALEAMT = ?, RECVAMT = ?, RETUAMT = ?, BILLNO = ?, SCHBAN = ?, SCHBUN = ?, SCHLEV = ?, SCHDIV = ?")
            + kWhereKey + QStringLiteral(" AND ") + salefacts::notCompletedSql(QString()),
        p);
}

namespace {
// The terminal the last guard found at the order, for the clerk's message.
QString g_lastHolder;
}  // namespace

namespace {

// Checks in a fixed order: lock the head, compare the stage, take the claim, compare the write
// count. Each step relies on the lock of the first, so this must run inside the caller's
// transaction; without one the state could change again before the caller writes.
OrderGuard guardOrder(const OrderKey& key, qint64 readVer, const QString& terminal, OrderStage stage, bool advance)
{
    const SqlParams kp = keyParams(key);
    // The head is locked first, so every guarded writer of the order waits here for the one before
    // it and then reads the state it committed.
    const std::optional<RecordSet> head =
        db::select(QStringLiteral("SELECT STATNM FROM S_ORDERHEAD") + kWhereKey + db::lockRowsClause(), kp);
    if (!head)
        return OrderGuard::Failed;
    if (head->isEmpty())
        return OrderGuard::Gone;
    const bool completed = head->text(0, QStringLiteral("STATNM")) == salefacts::completedStatus();
    const bool open = stage == OrderStage::Open;
    // An open stage needs an order that is not completed, the other stage one that is. A completed
    // order met at the open stage gives Completed; an uncompleted one met at the other stage gives
    // Changed.
    if (completed != !open)
        return open ? OrderGuard::Completed : OrderGuard::Changed;
    // A live claim of another terminal is never taken over: that terminal may be at its card call.
    if (open) {
        const HoldResult claim = takeHold(HoldSubject::wholeOrder(key), terminal);
        if (claim.state == HoldState::Failed)
            return OrderGuard::Failed;
        if (claim.state == HoldState::HeldElsewhere) {
            // Kept for gfOrderGuardOutcome, which gets only the enum value. Ask for the outcome
            // before another guard runs, because that one may replace the name.
            g_lastHolder = claim.holder;
            return OrderGuard::HeldElsewhere;
        }
    }
    // The hold variant only compares the counts. Nothing is counted up, so a later write with the
    // same readVer can still pass.
    if (!advance) {
        const std::optional<qint64> writeVer = gfOrderWriteVer(key);
        if (!writeVer)
            return OrderGuard::Failed;
        return *writeVer == readVer ? OrderGuard::Passed : OrderGuard::Changed;
    }
    // The update below needs a row to count in. An order never counted before has none, and
    // gfOrderWriteVer reports it as 0; for an order that has one, the insert does nothing.
    if (!db::execute(QStringLiteral("INSERT INTO S_ORDERWRITE (COMPANY, STORECD, ORDDT, ORDSEQ) VALUES (?, ?, ?, ?)"
                                    " ON CONFLICT (COMPANY, STORECD, ORDDT, ORDSEQ) DO NOTHING"),
                     kp))
        return OrderGuard::Failed;
    // Test and count are one statement. If the screen read count 4 and another terminal has saved
    // since, the row holds 5, the update matches nothing and the answer is Changed; otherwise it
    // goes from 4 to 5.
    switch (db::executeOne(QStringLiteral("UPDATE S_ORDERWRITE SET WRITEVER = WRITEVER + 1") + kWhereKey
                               + QStringLiteral(" AND WRITEVER = ?"),
                           SqlParams(kp) << readVer)) {
    case db::One::Failed:
        return OrderGuard::Failed;
    case db::One::Done:
        return OrderGuard::Passed;
    case db::One::NoRow:
        break;
    }
    return OrderGuard::Changed;
}

}  // namespace

// Counts the write, so it belongs in the same transaction as the changes it protects: a rollback
// then takes the count back together with them.
OrderGuard gfGuardOrderWrite(const OrderKey& key, qint64 readVer, const QString& terminal, OrderStage stage)
{
    return guardOrder(key, readVer, terminal, stage, true);
}

// Takes the claim and checks the state without counting a write, for a caller that wants to go on
// with the order but changes nothing yet.
OrderGuard gfGuardOrderHold(const OrderKey& key, qint64 readVer, const QString& terminal)
{
    return guardOrder(key, readVer, terminal, OrderStage::Open, false);
}

Outcome gfOrderGuardOutcome(OrderGuard guard)
{
    switch (guard) {
    case OrderGuard::Passed:
        return Outcome::done();
    case OrderGuard::Changed:
        return Outcome::refused(kChangedElsewhere);
    case OrderGuard::Completed:
        return Outcome::refused(kCompletedMeanwhile);
    case OrderGuard::Gone:
        return Outcome::refused(kOrderGone);
    case OrderGuard::HeldElsewhere:
        // The guard has no key to offer here, so the message is built with an empty one and the
        // holder's name that guardOrder kept.
        return heldElsewhereOutcome(HoldSubject::wholeOrder({}), g_lastHolder);
    case OrderGuard::Failed:
        break;
    }
    return Outcome::failed();
}

// MAX over no rows is null and COALESCE turns it into 0, so there is always one row to read. No
// value therefore means a failed read, not an order without a count.
std::optional<qint64> gfOrderWriteVer(const OrderKey& key)
{
    return db::scalar<qint64>(QStringLiteral("SELECT COALESCE(MAX(WRITEVER), 0) FROM S_ORDERWRITE") + kWhereKey, keyParams(key));
}

HoldResult gfTakeOrderClaim(const OrderKey& key, const QString& terminal)
{
    return takeHold(HoldSubject::wholeOrder(key), terminal);
}

bool gfRenewOrderClaim(const OrderKey& key, const QString& terminal)
{
    return renewHold(HoldSubject::wholeOrder(key), terminal);
}

bool gfReleaseOrderClaim(const OrderKey& key, const QString& terminal, bool quiet)
{
    return releaseHold(HoldSubject::wholeOrder(key), terminal, quiet);
}

bool gfReleaseClaimsOfEarlierCopies(const QString& terminal)
{
    return releaseHoldsOfEarlierCopies(terminal);
}

// `head` is the alias of S_ORDERHEAD in the caller's query, for example "OH". The caller adds the
// condition's text and its parameters at matching positions.
ClaimCondition gfNobodyElseAt(const QString& head, const QString& terminal)
{
    return nobodyElseHolds(head, terminal);
}

// The claim comes before the read: once it is held, no other terminal can take the order between
// the read and its display. `order` is written only on success.
Outcome OpenOrder::takeBack(const OrderKey& key, const QString& terminal, HeldOrder* order)
{
    const HoldResult claim = gfTakeOrderClaim(key, terminal);
    if (claim.state == HoldState::Failed)
        return Outcome::failed();
    if (claim.state == HoldState::HeldElsewhere)
        return heldElsewhereOutcome(HoldSubject::wholeOrder(key), claim.holder);
    std::optional<HeldOrder> loaded = load(key);
    if (!loaded) {
        // Without this release, an order that could not be read would stay claimed by a terminal
        // that does not show it.
        gfReleaseOrderClaim(key, terminal);
        return Outcome::failed();
    }
    *order = std::move(*loaded);
    return Outcome::done();
}

// Judges the copy already loaded and does not ask the database again.
Outcome OpenOrder::takeBackRefusal(const HeldOrder& order)
{
    return order.head.statNm == salefacts::completedStatus() ? Outcome::refused(kCompletedMeanwhile) : Outcome::done();
}

// Replaces the stored order with what the screen holds. Every failure after the transaction opens
// returns before the commit, so head, lines, alterations, units and parcel are stored together or
// not at all.
Outcome OpenOrder::save(const OpenOrderInput& in, OpenOrderSaved* saved)
{
    using namespace salecol;
    // Reset first, so a refusal by the checks below does not leave the guard result of an earlier
    // save behind.
    m_lastGuard = OrderGuard::Passed;
    if (const std::optional<QString> over = textOverflow(in))
        return Outcome::refused(*over);
    if (const std::optional<QString> bad = badDueDate(in.repairs))
        return Outcome::refused(*bad);
    // Both an amount out of range and an unreadable text make ok() false, so the range error is
    // asked for first to give the clerk the fitting message.
    const ParsedNumber recvAmt = checkStrictNumber(in.head.recvAmtText, kAmountMin, kAmountDueMax);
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
    // QList::value gives an empty row when the order has no parcel, so no separate test is needed
    // here.
    const QStringList parcel = in.delivery.value(0);
    if (!fitsAmount(amountValue(cell(parcel, 5))) || !fitsAmount(amountValue(cell(parcel, 6))))
        return Outcome::refused(amountTooLarge(QStringLiteral("택배"), 1));

    // The clock is read once, so that date and time belong to the same moment even around
    // midnight.
    const QDateTime now = terminalclock::now();
    const QString regDt = now.toString(QStringLiteral("yyyyMMdd"));
    const QString regTm = now.toString(QStringLiteral("hh:mm"));
    const OrderKey& key = in.key;
    const SqlParams kp = keyParams(key);

    DbTransaction tx;
    if (!tx.ok())
        return Outcome::failed();
    // Must stay the first statement of the transaction: the lock it takes keeps other guarded
    // writers out while the rows below are deleted and rebuilt.
    m_lastGuard = gfGuardOrderWrite(key, in.readVer, in.terminal);
    if (m_lastGuard != OrderGuard::Passed)
        return gfOrderGuardOutcome(m_lastGuard);

    // A copy, because holding the order may change its number and state while the input stays as
    // given. The values actually stored are handed back through `saved`.
    OrderHeadValues head = in.head;
    // An order parked before keeps its number when it is parked again; only one without a number
    // draws, and its state is then set as well.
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
    // A held order is left for whichever terminal takes it back.
    if (in.hold && !gfReleaseOrderClaim(key, in.terminal))
        return Outcome::failed();

    // The lines are replaced as a whole, since a changed grid has no fixed relation to the stored
    // DETAILSEQ values.
    if (!db::execute(QStringLiteral("DELETE FROM S_ORDERDETAIL") + kWhereKey, kp))
        return Outcome::failed();
    // Becomes true with the first line that is reserved, altered or shipped; only such an order
    // needs a receipt number.
    bool marked = false;
    for (int i = 0; i < in.lines.size(); ++i) {
        const QStringList& r = in.lines.at(i);
        SqlParams p = kp;
        // Numbered from 1 in screen order; load sorts by this column to give the same order back.
        p << qint64(i + 1);
        // The loop relies on the grid columns from SchoolCd to SizeMemo standing in the order of
        // the INSERT list. Four key values, the line number and 26 columns make the 31
        // placeholders.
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
        // Read after the guard has locked the head, so two saves of the same order cannot both
        // find it empty and draw two numbers.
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
    // The key is the PKEY and the unit number with a separator character between them. Without it,
    // key "A1" with unit 12 and key "A11" with unit 2 would both read "A112".
    QHash<QString, QString> securedOn;
    for (int r = 0; r < stored->rowCount(); ++r) {
        const QString mark = stored->text(r, QStringLiteral("RESERVEDT"));
        // A mark longer than five characters is taken for a secured date; the one-character
        // pending mark is not kept, as the save writes it anew anyway.
        if (mark.trimmed().size() > 5)
            securedOn.insert(stored->text(r, QStringLiteral("PKEY")).trimmed() + QChar(0x1f)
                                 + QString::number(stored->number(r, QStringLiteral("RESEQ"))),
                             mark);
    }
    // The delete must follow the read above, because the secured dates exist only in these rows.
    if (!db::execute(QStringLiteral("DELETE FROM S_REPAIR") + kWhereKey, kp)
        || !db::execute(QStringLiteral("DELETE FROM S_REPAIRDETAIL") + kWhereKey, kp))
        return Outcome::failed();
    for (int j = 0; j < in.repairs.size(); ++j) {
        const QStringList& r = in.repairs.at(j);
        SqlParams p = kp;
        // PKEY is grid column 1 and REPAIRSEQ the position in the grid. With the key, columns 2 to
        // 13 and the receipt number that makes 19 values.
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
    // The inner map sorts by unit number, so units go in as 1, 2, 3; the order of the keys comes
    // from unitKeys, because this map sorts those alphabetically.
    QMap<QString, QMap<qint64, Unit>> units;
    // Finds or creates the unit. Both passes below go through it, which is how a reserved and
    // altered piece ends up in one row.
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
        // A quantity of 0 or less makes no unit rows.
        for (qint64 u = 1; u <= qty; ++u) {
            Unit& x = unit(cell(r, Key), u);
            x.reserve = reserved ? kPending : QString();
            x.delivery = shipped ? kPending : QString();
        }
    }
    // Runs after the pass for reservations and parcels and sets only the alteration and hand-over
    // fields, leaving what that pass wrote.
    for (const QStringList& r : in.lines) {
        if (trimmed(r, Repair).isEmpty())
            continue;
        const auto a = std::find_if(in.repairs.cbegin(), in.repairs.cend(),
                                    [&](const QStringList& rep) { return cell(rep, 1) == cell(r, Key); });
        // A line marked as altered that has no alteration row with its key gets no units from this
        // pass.
        if (a == in.repairs.cend())
            continue;
        const QString kind = cell(*a, 11);
        const QString due = cell(*a, 10).remove(QLatin1Char('-'));
        const QString pkey = cell(*a, 1).trimmed();
        // The piece count may carry a "p": "3p" is read as 3, and an empty text counts as one
        // piece.
        const QString pieces = cell(*a, 2).remove(QLatin1Char('p'));
        const qint64 n = pieces.isEmpty() ? 1 : amountValue(pieces);
        // With a reserved quantity of 2 and "3p" under the same key, units 1 and 2 carry both
        // marks and unit 3 only the alteration.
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
            // Only a unit that is still reserved takes its secured date back. One whose
            // reservation was removed on the screen stays empty.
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
    // A parcel without a recipient is not stored. As the old row is already deleted, clearing the
    // name removes the parcel.
    if (!cell(parcel, 1).isEmpty()) {
        SqlParams p = kp;
        // The two ones are DETAILSEQ and DELIVERYSEQ: the save writes a single parcel per order.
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
    // readVer + 1 is the count the guard has just written, so the screen can save again without
    // loading. `saved` may be null when the caller does not need the values.
    if (saved)
        *saved = {receiptNo, head.waitNo, head.statNm, in.readVer + 1};
    return Outcome::done();
}

std::optional<HeldOrder> OpenOrder::load(const OrderKey& key)
{
    using namespace salecol;
    const SqlParams kp = keyParams(key);
    // The count before the head: a save that commits between the two reads makes this copy look
    // older than it is (its next write is refused and reloads), never newer (written over).
    const std::optional<qint64> writeVer = gfOrderWriteVer(key);
    if (!writeVer)
        return std::nullopt;
    if (g_loadRaceHook) {
        // The copy keeps the running function alive if the hook replaces or clears the global one.
        const std::function<void()> hook = g_loadRaceHook;  // it may reset itself
        hook();
    }
    const std::optional<RecordSet> h = db::select(
        QStringLiteral("SELECT SCHOOLCD, CUSTNAME, CUSTTEL, YYYY, G2BAMT, G2BGUBUN, ORDMEMO, POSGB, HANDDT, WAITNO, STATNM,"
                       " DCPRO, DCAMT, SALEAMT, SCHBAN, SCHBUN, SCHLEV, SCHDIV, RECEIPTNO FROM S_ORDERHEAD")
            + kWhereKey,
        kp);
    if (!h)
        return std::nullopt;
    HeldOrder o;
    // A missing head is not a failure: the caller gets an empty order, as
    // HeldOrderView::resoldShowable expects. No value is kept for failed reads.
    if (h->isEmpty())
        return o;
    const auto t = [&](const char* col) { return h->text(0, QLatin1String(col)); };
    // Filled by position. The empty text in the middle is recvAmtText: RECVAMT is not read, so the
    // amount due has to be worked out again.
    o.head = {t("SCHOOLCD"), t("CUSTNAME"), t("CUSTTEL"), t("YYYY"), h->number(0, QStringLiteral("G2BAMT")), t("G2BGUBUN"),
              t("ORDMEMO"), t("POSGB"), t("HANDDT"), t("WAITNO"), t("STATNM"), h->number(0, QStringLiteral("DCPRO")),
              h->number(0, QStringLiteral("DCAMT")), h->number(0, QStringLiteral("SALEAMT")), QString(), t("SCHBAN"),
              t("SCHBUN"), t("SCHLEV"), t("SCHDIV")};
    o.receiptNo = t("RECEIPTNO");
    o.writeVer = *writeVer;

    // Must name the columns in the same order as the INSERT of the save, because both go by grid
    // position. A column added to one side only would shift all that follow.
    static const char* lineCols[] = {"SCHOOLCD", "SCHOOLNM", "UNIFORMCD", "UNIFORMNM", "YYYY",       "SEASON",   "ST",
                                     "SIZETAB",  "SIZE",     "CNT",       "BPRICE",    "SPRICE",     "PRICEGU",  "AMT",
                                     "RESERVE",  "REPAIR",   "PKEY",      "DCAMT",     "GIVE",       "DELIVERY", "UNIFORMLEN",
                                     "SHOULDER", "HEART",    "WAIST",     "HIP",       "SIZEMEMO"};
    // Thirteen names; the grid's last column is the receipt number, which is appended further
    // down.
    static const char* repairCols[] = {"PKEY",       "REPAIRCNT",  "REPAIRITM",  "REPAIRDTL1", "REPAIRDTL2",
                                       "REPAIRDTL3", "REPAIRDTL4", "REPAIRSIZE", "REPAIRUNIT", "REPAIRENDDT",
                                       "REPAIRGB",   "REPAIRMEMO", "REPAIRAMT"};
    static const char* parcelCols[] = {"DELIVERYNAME", "DELIVERYTEL", "DELIVERYADDR", "DELIVERYMEMO",
                                       "DELIVERYCNT",  "DELIVERYAMT", "DELIVERYGB"};
    // Reads one table into a grid, with each value placed by its position in `cols`. `n` must not
    // exceed the number of names in that array. Rows are appended, so `out` has to start empty.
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
    // The first failed read stops the chain, and the whole order is then given up rather than
    // shown with a grid missing.
    if (!read(QStringLiteral("S_ORDERDETAIL"), lineCols, kLineColumns, QStringLiteral("DETAILSEQ"), &o.lines)
        || !read(QStringLiteral("S_REPAIR"), repairCols, kRepairColumns - 1, QStringLiteral("REPAIRSEQ"), &o.repairs)
        || !read(QStringLiteral("S_DELIVERY"), parcelCols, kDeliveryColumns, QStringLiteral("DETAILSEQ, DELIVERYSEQ"),
                 &o.delivery))
        return std::nullopt;
    // The stored number is put back into the grouped form of amountText, such as 12000 into
    // "12,000".
    for (QStringList& l : o.lines)
        l[Amt - 1] = amountText(amountValue(l.at(Amt - 1)));
    for (QStringList& r : o.repairs)
        r << o.receiptNo;
    // The head stores only the school's code, so the name comes from the first sale line and stays
    // empty for an order without lines.
    if (!o.lines.isEmpty())
        o.schoolNm = o.lines.first().at(School - 1);
    return o;
}
