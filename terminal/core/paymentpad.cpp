/*
 * Drives the payment pad: a keyed amount and a pressed key become a payment line, a card or cash
 * receipt call, or a cancellation. The public presses enter through run(), which collects what the
 * step tells in m_told and returns the last message as the outcome. A step appends its line or
 * calls the service first, then goes through storeAndComplete() or afterCancel(). Approvals wait
 * in m_pending, backed by the payment journal, until settleApprovals() hears that the table holds
 * them. m_approval carries the request fields, and sPayBalanceView() derives balance and change
 * from the rows and the amount box.
 */
#include "paymentpad.h"

#include "database.h"
#include "numbers.h"
#include "orphanapprovals.h"
#include "terminalnumbers.h"
#include "storecontext.h"
#include "terminalsession.h"
#include "vankcp.h"

#include <algorithm>
#include <limits>

namespace {

// The card library takes amounts of nine digits.
constexpr qint64 kTenderMax = 999999999;

const QString kTenderTooLarge = QStringLiteral("결제금액은 999,999,999원을 넘을 수 없습니다.");
const QString kNegativeTender = QStringLiteral("결제금액은 0원보다 작을 수 없습니다.");
const QString kNotAnAmount =
    QStringLiteral("결제금액은 숫자로만 입력하십시오. 입력한 내용은 받지 않았으며 금액은 그대로입니다.");
// %1 the tender, %2 the amount.
const QString kNotKept =
    QStringLiteral("%1 %2원을 저장하지 못해 받지 않았습니다. 결제 내역에 넣지 않았으니 서버가 응답하면 다시 입력하십시오.");

// %1 the cancel's approval number.
const QString kOrphanCancelled = QStringLiteral(
    "방금 승인된 결제는 주문이 다른 단말기에서 완료되었거나 바뀌어 저장하지 않았으며, 카드사에 취소했습니다(취소 승인번호 %1).");
const QString kOrphanNotCancelled = QStringLiteral(
    "방금 승인된 결제는 주문이 다른 단말기에서 완료되었거나 바뀌어 저장하지 않았으나, 카드사에 취소하지 못했습니다."
    " 단말기를 시작할 때마다 다시 취소합니다.");

// QChar::isDigit would also accept digits of other scripts; only '0' to '9' may reach an amount.
bool isAsciiDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

}  // namespace

// The position is the meaning: index 0 is a single payment, index i is i + 1 months.
// gfInstalmentChoice counts on this order.
const QStringList& gfInstalmentCaptions()
{
    static const QStringList captions = {
        QStringLiteral("일시불"), QStringLiteral("2"), QStringLiteral("3 개월"), QStringLiteral("4"),
        QStringLiteral("5 개월"), QStringLiteral("6"), QStringLiteral("7"), QStringLiteral("8"),
        QStringLiteral("9"), QStringLiteral("10"), QStringLiteral("11"), QStringLiteral("12")};
    return captions;
}

std::optional<InstalmentChoice> gfInstalmentChoice(int index)
{
    const QStringList& captions = gfInstalmentCaptions();
    if (index < 0 || index >= captions.size())
        return std::nullopt;
    const QString caption = captions.at(index);
    // Index 0 gives "00", index 2 gives "3" and so "03", index 11 gives "0012" cut to "12".
    const QString tag = index == 0 ? QStringLiteral("0") : QString::number(index + 1);
    // The captions at 0, 2 and 4 are complete as they stand; the others are bare numbers, so index
    // 1 becomes "2 개월". Changing a caption in the list means changing this condition too.
    return InstalmentChoice{(index == 0 || index == 2 || index == 4) ? caption : caption + QStringLiteral(" 개월"),
                            (QStringLiteral("00") + tag).right(2)};
}

std::optional<CashReceiptKind> gfIssuedKindOfLine(const PaymentRow& row)
{
    // A line without a known receipt kind and a line marked as not issued give the same answer: no
    // value.
    const std::optional<CashReceiptKind> kind = cashKindOfName(row.text(paycol::PayType));
    if (!kind || *kind == CashReceiptKind::NotIssued)
        return std::nullopt;
    return kind;
}

QString gfNineDigits(qint64 won)
{
    // Pads with zeros on the left: 15000 gives "000015000". A longer number keeps only its last
    // nine digits, so the tender keys refuse amounts above kTenderMax before they get here.
    return QStringLiteral("%1").arg(won, 9, 10, QLatin1Char('0')).right(9);
}

QString gfApprovalDetails(const QString& appNo, const QString& amount, const QString& maskedCard)
{
    // An amount that does not parse is shown as it came, so the clerk still sees what was
    // answered.
    const std::optional<qint64> won = parseStrictNumber(amount, 0, std::numeric_limits<qint32>::max());
    return QStringLiteral("승인번호 %1, 금액 %2, 카드 %3").arg(appNo, won ? amountText(*won) : amount, maskedCard);
}

std::optional<QString> gfTenderRefusal(const QString& keyIn, qint64 amountDue)
{
    // The sign is read from the text itself because an out-of-range number has no usable value to
    // take it from. With 10,000 due, "-5000" is refused; with -10,000 due it passes.
    const ParsedNumber keyed = checkStrictNumber(keyIn, -kTenderMax, kTenderMax);
    const bool negative = keyIn.trimmed().startsWith(QLatin1Char('-'));
    // A text of more digits than any amount is too large, not nothing keyed.
    if (keyed.error == NumberError::OutOfRange && !negative)
        return kTenderTooLarge;
    // Only an exchange, whose amount due is below zero, pays money back through a tender.
    if (negative && amountDue >= 0 && (keyed.error == NumberError::OutOfRange || keyed.value < 0))
        return kNegativeTender;
    return std::nullopt;
}

// Commas are dropped wherever they stand and set again: "12,34" becomes "1,234". Empty text is a
// valid, empty result and a lone "-" stays "-"; both are completed by sPayBalanceView. A minus
// after the first character, or any other character, gives no value.
std::optional<QString> gfKeyedAmount(const QString& typed)
{
    const QString text = typed.trimmed();
    const bool negative = text.startsWith(QLatin1Char('-'));
    QString digits;
    for (qsizetype i = negative ? 1 : 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (isAsciiDigit(c))
            digits += c;
        else if (c != QLatin1Char(','))
            return std::nullopt;
    }
    return (negative ? QStringLiteral("-") : QString()) + (digits.isEmpty() ? QString() : groupThousands(digits));
}

QString ApprovalFields::at(int index) const
{
    switch (index) {
    case 0: return instalment;
    case 1: return amount;
    case 2: return serviceCode;
    case 3: return terminalId;
    case 4: return shopId;
    case 5: return filler;
    case 6: return targetRow;
    case 7: return cashKind;
    case 8: return identity;
    case 9: return holdMark;
    default: return {};
    }
}

// Leaves the receipt kind, the identity and the hold mark alone: the clerk enters kind and
// identity before the press that uses them, and each tender press clears the request first.
void ApprovalFields::clearRequest()
{
    instalment.clear();
    amount.clear();
    serviceCode.clear();
    terminalId.clear();
    shopId.clear();
    filler.clear();
    targetRow.clear();
}

void ApprovalFields::setService(const QString& instalmentTag, const StoreContext& shop)
{
    // Without a choice the tag is "00", the same as choosing index 0.
    instalment = instalmentTag.isEmpty() ? QStringLiteral("00") : instalmentTag;
    serviceCode = shop.vanCd;
    terminalId = shop.posId;
    shopId = shop.vanStrCd;
    filler = shop.vanFiller;
}

PaymentPad::PaymentPad(TerminalSession& session, PadWords words)
    : m_session(session)
    , m_words(std::move(words))
    , m_instalmentCaption(gfInstalmentCaptions().at(0))
{
}

void PaymentPad::resetPad()
{
    // Until this is set again, sPayBalanceView does not ask for the focus.
    m_loaded = false;
    m_rows.clear();
    m_removed.clear();
    m_pending.clear();
    m_approval = {};
    m_keyIn.clear();
    m_balance = m_change = 0;
    m_instalmentCaption = gfInstalmentCaptions().at(0);
    m_instalmentTag.clear();
    // With no kind shown, the next cash or transfer tender goes as not issued, whatever kind was
    // chosen before.
    m_cashKindShown = -1;
    m_selectedRow = 0;
    m_frame5 = true;
}

QString PaymentPad::balanceText() const
{
    return amountText(m_balance);
}

QString PaymentPad::changeText() const
{
    return amountText(m_change);
}

int PaymentPad::cashKind() const
{
    return cashKindIssued(m_approval.cashKind) ? m_approval.cashKind.toInt() : -1;
}

// Every kind but the business proof, no kind included, gets the telephone caption.
QString PaymentPad::cashNoCaption() const
{
    return cashKind() == int(CashReceiptKind::BusinessProof) ? QStringLiteral("사업자번호") : QStringLiteral("전화번호");
}

bool PaymentPad::completionDue() const
{
    // Equal totals are not enough: an order of 0 with an empty grid would match too. A receivable
    // brings in no money, so 30,000 due and covered by a receivable alone is not due for
    // completion, while card 20,000 plus receivable 10,000 is.
    const bool paid = std::any_of(m_rows.cbegin(), m_rows.cend(), [](const PaymentRow& row) {
        const std::optional<Tender> t = tenderOfName(row.text(paycol::PayName));
        return t && *t != Tender::Receivable && row.text(paycol::CancelGb) != QLatin1String("Y");
    });
    return paid && gfAppliedTotal(m_rows) == amountDue();
}

Outcome PaymentPad::setKeyIn(const QString& text)
{
    const std::optional<QString> keyed = gfKeyedAmount(text);
    // The box keeps its former amount when the text is refused, so balance and change need no new
    // calculation.
    if (!keyed) {
        m_focusKey = true;
        return Outcome::refused(kNotAnAmount);
    }
    m_keyIn = *keyed;
    sPayBalanceView();
    return Outcome::done();
}

void PaymentPad::sPayBalanceView()
{
    qint64 paid = 0;
    for (const PaymentRow& row : m_rows) {
        // A row without a payment name counts as 0, even when it holds an amount.
        const qint64 amount = amountValue(row.text(paycol::PayName).isEmpty() ? QString() : row.text(paycol::PayAmt));
        // This sum takes the amounts handed over and subtracts cancel lines by their name, whereas
        // gfAppliedTotal takes the applied amounts with the sign they are stored with.
        paid += row.text(paycol::PayName).contains(cancelSuffix()) ? -amount : amount;
    }
    // An empty box proposes what is left to pay: the whole amount, or the balance of an order
    // taken back partly paid.
    if (m_keyIn.isEmpty())
        m_keyIn = amountText(paid == 0 ? amountDue() : std::max<qint64>(0, amountDue() - paid));
    else if (m_keyIn == QLatin1String("-"))
        m_keyIn = QStringLiteral("-0");
    // With 30,000 due, 10,000 paid and 25,000 keyed this is -5,000: the change is 5,000, while the
    // balance shown stays at the 20,000 the lines leave owed.
    const qint64 balance = amountDue() - paid - amountValue(m_keyIn);
    m_change = balance < 0 ? -balance : 0;
    // The balance is what the lines leave owed, whatever the box holds: the box proposes the rest
    // after every partial tender, and a balance net of it would read 0 while money is still due.
    m_balance = std::max<qint64>(0, amountDue() - gfAppliedTotal(m_rows));
    m_focusKey = m_loaded && m_frame5;
}

void PaymentPad::chooseInstalment(int index)
{
    // An index outside the list leaves the earlier choice standing. The tag reaches the request
    // only at the next press, through setService.
    const std::optional<InstalmentChoice> choice = gfInstalmentChoice(index);
    if (!choice)
        return;
    m_instalmentCaption = choice->caption;
    m_instalmentTag = choice->tag;
    m_frame5 = true;
}

void PaymentPad::chooseCashKind(int index, bool fromGrid)
{
    const std::optional<CashReceiptKind> kind = cashKindOfCode(QString::number(index));
    if (!kind || *kind == CashReceiptKind::NotIssued)
        return;
    m_approval.cashKind = cashKindCode(*kind);
    // The identity was typed for the former kind, and a telephone number is no business number, so
    // it must be entered again.
    m_approval.identity.clear();
    m_frame5 = false;
    // A kind taken from a grid click may stay unshown; if none was shown before, tenderCash then
    // resets the kind to not issued.
    if (!fromGrid || gridClickShowsKind())
        m_cashKindShown = index;
}

// The kind must be chosen first, since the check of the identity depends on it.
void PaymentPad::cashNoEntered(const QString& text)
{
    m_frame5 = true;
    // An identity that cannot be one is not kept: the tender then says 8052 and sends nothing.
    m_approval.identity = gfCashReceiptIdentity(m_approval.cashKind, text).value_or(QString());
}

bool PaymentPad::paymentRowClicked(int row)
{
    // Rows count from 1 here; 0 means no selection, which cancelLine refuses.
    m_selectedRow = row >= 1 && row <= m_rows.size() ? row : 0;
    if (!m_selectedRow)
        return false;
    const std::optional<CashReceiptKind> kind = gfIssuedKindOfLine(m_rows.at(row - 1));
    if (!kind)
        return false;
    chooseCashKind(int(*kind), true);
    return true;
}

void PaymentPad::setPaymentRowCount(int rows)
{
    while (m_rows.size() < rows)
        m_rows << PaymentRow();
    // A negative count is ignored: without the second test the loop would go on removing from an
    // empty list.
    while (m_rows.size() > rows && rows >= 0)
        m_rows.removeLast();
}

QString PaymentPad::paymentText(int row, int column) const
{
    return row >= 1 && row <= m_rows.size() ? m_rows.at(row - 1).text(column) : QString();
}

void PaymentPad::setPaymentText(int row, int column, const QString& text)
{
    if (row >= 1 && row <= m_rows.size())
        m_rows[row - 1].setText(column, text);
}

void PaymentPad::beep()
{
    if (onBeep)
        onBeep();
}

// An outcome with neither number nor text is dropped, so an empty m_told means the clerk has
// nothing to read.
void PaymentPad::tell(const Outcome& outcome)
{
    if (outcome.message != 0 || !outcome.text.isEmpty())
        m_told << outcome;
}

// Runs one step with fresh message lists. The step may tell several things: the last becomes the
// return value and the earlier ones go to m_notices in their order.
Outcome PaymentPad::run(Step (PaymentPad::*step)())
{
    m_told.clear();
    m_notices.clear();
    m_next = (this->*step)();
    // Must come before any message is handed out, so that an approval the clerk reads about is
    // already forced to disk.
    keepPendingOnDisk();
    // A failed store without a message still has to come back as a failure, not as done.
    if (m_told.isEmpty())
        return m_next == Step::StoreFailed ? Outcome::failed() : Outcome::done();
    const Outcome last = m_told.takeLast();
    m_notices = std::exchange(m_told, {});
    return last;
}

Outcome PaymentPad::tender(int index)
{
    m_pressed = index;
    return run(&PaymentPad::tenderStep);
}

Outcome PaymentPad::resume()
{
    return run(&PaymentPad::resumeStep);
}

Outcome PaymentPad::exit()
{
    return run(&PaymentPad::exitStep);
}

Outcome PaymentPad::finishPaid()
{
    return run(&PaymentPad::storeAndComplete);
}

PaymentPad::Step PaymentPad::refuse(int message)
{
    tell(Outcome::refused(message));
    m_focusKey = true;
    return Step::None;
}

// Valid only after setService in the same press, since clearRequest empties the service code.
bool PaymentPad::serviceOn() const
{
    return m_approval.serviceCode == cardServiceCode();
}

// Handles exit and hold first, then refuses or completes before a new request is built, and only
// then branches by key. The order matters: nothing is sent before the amount has been checked.
PaymentPad::Step PaymentPad::tenderStep()
{
    // State left by an earlier press is dropped: an old continuation would act on resume(), and an
    // old direct row could point at another line.
    m_afterService = AfterService::Nothing;
    m_directRow.reset();
    m_focusKey = false;
    const PadKey key = keyOf(m_pressed);
    switch (key) {
    case PadKey::Exit:
        // The first press puts the balance into the box and stays; with that amount there, a
        // second press passes this test and reaches exitStep.
        if (exitProposesBalance() && amountValue(m_keyIn) <= 0 && m_balance > 0) {
            tell(Outcome::refused(8055));
            setKeyIn(balanceText());
            m_focusKey = true;
            return Step::None;
        }
        return exitStep();
    case PadKey::Hold:
        return hold();
    case PadKey::Nothing:
        return Step::None;
    default:
        break;
    }
    const bool tendering = key == PadKey::Receivable || key == PadKey::Card || key == PadKey::Cash || key == PadKey::Transfer;
    if (tendering) {
        // When the lines already cover the order, a tender key completes it instead of taking
        // another payment.
        if (completionDue())
            return storeAndComplete();
        if (const std::optional<QString> refused = gfTenderRefusal(m_keyIn, amountDue())) {
            tell(Outcome::refused(*refused));
            m_focusKey = true;
            return Step::None;
        }
    }
    m_approval.clearRequest();
    // The request amount is filled only from a positive number; clearRequest has just emptied it.
    const qint64 keyed = amountValue(m_keyIn);
    if (keyed > 0) {
        m_approval.amount = gfNineDigits(keyed);
    } else if (keyed == 0 && key != PadKey::CancelLine) {
        // Nothing keyed is never a line: with a balance the box proposes it, without one the
        // press stores and completes what the grid holds.
        if (m_balance > 0) {
            tell(Outcome::refused(8055));
            if (proposesBalance())
                setKeyIn(balanceText());
            m_focusKey = true;
            return Step::None;
        }
        // Only tender keys complete here; the instalment key goes on with an amount of 0.
        if (tendering)
            return storeAndComplete();
    }
    // Has to follow clearRequest, which empties these same fields.
    m_approval.setService(m_instalmentTag, m_session.store);
    m_stamp = stamp();

    switch (key) {
    case PadKey::Receivable:
        return tenderReceivable();
    case PadKey::Card:
        return tenderCard();
    case PadKey::Cash:
        return tenderCash(Tender::Cash);
    case PadKey::Transfer:
        return tenderCash(Tender::Transfer);
    case PadKey::CancelLine:
        return cancelLine();
    case PadKey::Instalment:
        m_frame5 = false;
        return Step::Instalment;
    default:
        return Step::None;
    }
}

PaymentPad::Step PaymentPad::tenderReceivable()
{
    // Change means the amount exceeds what is owed, and a receivable cannot give money back. The
    // same holds for cards and transfers.
    if (m_change > 0 || amountValue(m_keyIn) < 1)
        return refuse(8050);
    appendDirectLine(Tender::Receivable, amountValue(m_keyIn));
    beep();
    return storeAndComplete();
}

PaymentPad::Step PaymentPad::tenderCard()
{
    if (m_change > 0 || amountValue(m_keyIn) < 1)
        return refuse(8050);
    if (manualEntry()) {
        appendDirectLine(Tender::Card, amountValue(m_keyIn));
        beep();
    } else if (serviceOn()) {
        // A value means the press ends here, by a refused hold or a pause; no value means going on
        // to the store.
        if (const std::optional<Step> now = heldCall(ServiceCall::CardAgree, 0, AfterService::Store))
            return *now;
        beepAfterService(Tender::Card, false);
    }
    return storeAndComplete();
}

PaymentPad::Step PaymentPad::tenderCash(Tender tender)
{
    m_cashPayName = tenderName(tender);
    if (tender == Tender::Transfer && (m_change > 0 || amountValue(m_keyIn) < 1))
        return refuse(8050);
    if (m_cashKindShown < 0)
        m_approval.cashKind = cashKindCode(CashReceiptKind::NotIssued);
    // Read after the reset above, so an identity is demanded only for a receipt that will really
    // be issued.
    const bool issued = cashKindIssued(m_approval.cashKind);
    if (issued && m_approval.identity.isEmpty()) {
        tell(Outcome::refused(8052));
        return Step::None;
    }
    if (tender == Tender::Cash && m_change > 0) {
        // Cash may exceed the balance: the line keeps what was handed over and applies the rest.
        const qint64 applied = amountValue(m_approval.amount) - m_change;
        // This happens when nothing is left owed: 5,000 keyed with 5,000 change applies 0, and no
        // such line is written.
        if (applied < 1) {
            tell(Outcome::refused(8054));
            return Step::None;
        }
        // With 30,000 due and 50,000 keyed the request becomes "000030000". The line then shows
        // 50,000 paid and 30,000 applied, and a receipt is asked for the applied part.
        m_approval.amount = gfNineDigits(applied);
    }
    if (issued && !manualEntry()) {
        if (serviceOn()) {
            if (const std::optional<Step> now = heldCall(ServiceCall::CashAgree, 0, AfterService::Store))
                return *now;
        }
        beepAfterService(tender, false);
    } else {
        appendDirectLine(tender, amountValue(m_keyIn));
        beep();
    }
    return storeAndComplete();
}

// Takes the hold, calls the service and, when there is something to read and the window pauses for
// it, leaves `then` for resume(). No value tells the caller to carry on within the same press.
std::optional<PaymentPad::Step> PaymentPad::heldCall(ServiceCall call, int row, AfterService then)
{
    // Without the hold nothing is sent, so a refusal here leaves no approval behind.
    if (const Step refused = takeHold(); refused != Step::None)
        return refused;
    if (callService(call, row) && pausesForService())
        return pause(then);
    return std::nullopt;
}

PaymentPad::Step PaymentPad::pause(AfterService then)
{
    m_afterService = then;
    return Step::Resume;
}

void PaymentPad::beepAfterService(Tender tender, bool cancel)
{
    if (beepsAfterService(tender, cancel))
        beep();
}

void PaymentPad::appendDirectLine(Tender tender, qint64 keyed)
{
    // Taken from the request rather than the box, because tenderCash has already subtracted the
    // change there.
    const qint64 applied = amountValue(m_approval.amount);
    const QString kind = m_approval.cashKind;
    PaymentRow row;
    row.setText(paycol::PayName, tenderName(tender));
    row.setText(paycol::PayAmt, amountText(keyed));
    if (tender == Tender::Cash || tender == Tender::Transfer) {
        row.setText(paycol::PayType, cashKindNameOfCode(kind));
        if (tender == Tender::Cash && cashKindIssued(kind))
            row.setText(paycol::PayInfoNo, m_approval.identity);
        row.setText(paycol::AppGita, kind);
    } else if (tender == Tender::Card) {
        row.setText(paycol::AppGita, m_instalmentCaption);
    }
    row.setText(paycol::AppAmt, amountText(tender == Tender::Card ? keyed : applied));
    row.setText(paycol::FinishYn, tender == Tender::Receivable ? QStringLiteral("N") : QStringLiteral("Y"));
    row.setText(paycol::AppDtTm, m_stamp);
    m_rows << row;
    // Counts from 0, unlike m_selectedRow, and lets storeAndComplete take this line back if the
    // store fails.
    m_directRow = int(m_rows.size()) - 1;
}

PaymentPad::Step PaymentPad::storeAndComplete()
{
    // "0" rather than empty text: an empty box would be filled with the proposed rest. The call
    // also recalculates the balance with the new line in the grid.
    setKeyIn(QStringLiteral("0"));
    const Step stored = storeTender();
    if (stored == Step::StoreFailed || stored == Step::None) {
        // Only a line without a service call is taken back. An approved line stays in the grid,
        // since money has moved for it.
        if (m_directRow && *m_directRow < m_rows.size()) {
            // Nothing but the table keeps a line taken without a call: unstored, it was not taken.
            const PaymentRow line = m_rows.takeAt(*m_directRow);
            tell(Outcome::refused(kNotKept.arg(line.text(paycol::PayName), line.text(paycol::PayAmt))));
            // Comes after the line has left the grid, so the balance is worked out without it and
            // the clerk finds the amount ready to try again.
            setKeyIn(line.text(paycol::PayAmt));
        }
        m_directRow.reset();
        return stored;
    }
    m_directRow.reset();
    if (stored != Step::Stored)
        return stored;
    return afterStore();
}

bool PaymentPad::unstored() const
{
    // A stored line taken from the grid counts as well as a new one, which has PAYSEQ 0 until it
    // is stored.
    return !m_removed.isEmpty() || std::any_of(m_rows.cbegin(), m_rows.cend(), [](const PaymentRow& r) { return r.paySeq == 0; });
}

PaymentPad::Step PaymentPad::exitStep()
{
    // A paid payment is never left uncompleted behind a closed window.
    if (completionDue())
        return storeAndComplete();
    if (const Step stored = storeOnExit(); stored != Step::Stored)
        return stored;
    const qint64 applied = gfAppliedTotal(m_rows);
    // Partly paid may not be left: 10,000 applied of 30,000 is refused, while an order with
    // nothing applied may close.
    if (applied != 0 && applied < amountDue()) {
        tell(Outcome::refused(8053));
        return Step::None;
    }
    return closeStep();
}

PaymentPad::Step PaymentPad::cancelLine()
{
    const int row = m_selectedRow;
    if (row < 1 || row > m_rows.size()) {
        tell(Outcome::refused(8058));
        return Step::None;
    }
    const PaymentRow& line = m_rows.at(row - 1);
    const QString name = line.text(paycol::PayName).trimmed();
    const std::optional<Tender> tender = tenderOfName(name);
    // A line reversed already is not sent back a second time.
    if (!tender || line.text(paycol::CancelGb) == QLatin1String("Y")) {
        tell(Outcome::refused(8058));
        return Step::None;
    }
    // The approval number is the sign that something was sent for the line and has to be cancelled
    // there too.
    const bool approved = !line.text(paycol::AppNo).trimmed().isEmpty();
    const bool notIssued = line.text(paycol::PayType) == cashKindName(CashReceiptKind::NotIssued);
    if (*tender == Tender::Receivable || !approved || (*tender != Tender::Card && notIssued)) {
        // A receivable, a line keyed in by hand or a cash line without receipt: nothing was sent
        // for it, so the line goes from the grid and, at the store, from the table.
        const PaymentRow removed = m_rows.takeAt(row - 1);
        // A line never stored has nothing to delete in the table. `line` referred into m_rows and
        // must not be used after the removal.
        if (removed.paySeq > 0)
            m_removed << removed.paySeq;
        // The rows below have moved up, so the old number would select a different line.
        m_selectedRow = 0;
        beep();
        return afterCancel();
    }
    ServiceCall call = ServiceCall::CardCancel;
    if (*tender != Tender::Card) {
        m_cashPayName = name;
        // Clicking a line with a receipt clears the identity, so it has to be typed after the
        // selection and before this press.
        if (m_approval.identity.isEmpty()) {
            tell(Outcome::refused(8052));
            return Step::None;
        }
        call = ServiceCall::CashCancel;
    }
    if (serviceOn()) {
        if (const std::optional<Step> now = heldCall(call, row, AfterService::StoreCancel))
            return *now;
    }
    beepAfterService(*tender, true);
    return afterCancel();
}

PaymentPad::Step PaymentPad::resumeStep()
{
    // Taken out and reset at once, so a second resume() does nothing instead of storing again.
    const AfterService then = std::exchange(m_afterService, AfterService::Nothing);
    switch (then) {
    case AfterService::Store:
        return storeAndComplete();
    case AfterService::StoreCancel:
        return afterCancel();
    case AfterService::Nothing:
        break;
    }
    return Step::None;
}

// `row` counts only for the two cancels, which need the line they reverse.
VanResult gfCallCardService(VanPaymentForm& form, ServiceCall call, int row)
{
    switch (call) {
    case ServiceCall::CardAgree:
        return CardAgreeKcp(form);
    case ServiceCall::CardCancel:
        return CardCancelKcp(form, row);
    case ServiceCall::CashAgree:
        return CashAgreeKcp(form);
    case ServiceCall::CashCancel:
        return CashCanceKcp(form, row);
    }
    return {};
}

// Returns true when the clerk has something to read, not when the call succeeded: a readable
// approval gives false and joins m_pending.
bool PaymentPad::callService(ServiceCall call, int row)
{
    const VanResult result = gfCallCardService(*this, call, row);
    if (!result.serviceAccepted) {
        tell(result.notice);
        // True also when an earlier message of this step is still waiting.
        return !m_told.isEmpty();
    }
    if (result.outcome != VanOutcome::Approved) {
        // The money moved but the answer could not be read: no line can be written, so the clerk
        // gets what the card company will show, and the error log the record it belongs to.
        reportApproval(m_words.unreadableAnswer, result.appNo, result.amount, result.maskedCard);
        return true;
    }
    const OrderKey key = orderKey();
    PaymentJournalEntry entry = journalEntry(result, key.company, key.storeCd, key.ordDt, key.ordSeq);
    describeEntry(entry, result);
    // The store follows within this step and is the approval's durable home; the disk is made
    // to hold the entry only when the step ends without the table holding it (keepPendingOnDisk).
    PaymentJournal journal;
    // `false` leaves out forcing the entry to disk, which keepPendingOnDisk makes up for if
    // needed.
    if (!journal.append(entry, false)) {
        // The line is in the grid and goes to the table with this step's store; only the safety
        // copy is missing, which the error log records.
        reportJournalFailure(journal);
    }
    // Kept even when the journal failed: settleApprovals needs it to report the approval if the
    // store fails.
    m_pending << PendingApproval{entry.id, result.appNo, result.amount, result.maskedCard};
    m_journalUnforced = true;
    return false;
}

void PaymentPad::reportJournalFailure(const PaymentJournal& journal) const
{
    db::writeErrorRow(QString(), m_words.formName + QStringLiteral(" : PaymentJournal"), journal.errorString(), recordKey());
}

void PaymentPad::keepPendingOnDisk()
{
    // The flag is cleared either way. An empty m_pending means nothing waits for the table any
    // more, so the cost of forcing the disk is saved.
    if (!std::exchange(m_journalUnforced, false) || m_pending.isEmpty())
        return;
    // Not in the table: until it is, the journal is the approval's only copy, and it must outlive
    // a power cut before the clerk reads anything about it.
    PaymentJournal journal;
    if (!journal.force())
        reportJournalFailure(journal);
}

void PaymentPad::reportApproval(const QString& what, const QString& appNo, const QString& amount, const QString& maskedCard)
{
    // What the card company's slip shows goes to the clerk, and the record to the error row.
    const QString details = gfApprovalDetails(appNo, amount, maskedCard);
    tell(Outcome::refused(what + QStringLiteral("\r\n") + details));
    db::writeErrorRow(QString(), m_words.formName + QStringLiteral(" : cmdPOSRun"), what,
                      details + QStringLiteral(", ") + m_words.recordWord + QLatin1Char(' ') + recordKey());
}

void PaymentPad::settleApprovals(bool stored)
{
    if (!stored) {
        // The list is kept, not cleared: keepPendingOnDisk still sees it at the end of the step,
        // and a later successful store can settle it.
        for (const PendingApproval& p : m_pending)
            reportApproval(m_words.unstoredApproval, p.appNo, p.amount, p.maskedCard);
        return;
    }
    if (m_pending.isEmpty())
        return;
    PaymentJournal journal;
    for (const PendingApproval& p : m_pending) {
        if (!p.journalId.isEmpty())
            journal.markStored(p.journalId);
    }
    m_pending.clear();
}

void PaymentPad::cancelOrphanedApprovals()
{
    if (m_pending.isEmpty())
        return;
    ApprovalFields service;
    // A separate set of fields, so that the request in m_approval stays untouched by the cancels.
    service.setService(QString(), m_session.store);
    PaymentJournal journal;
    // The list is emptied before the calls, so settleApprovals cannot report or settle these
    // approvals again.
    for (const PendingApproval& p : std::exchange(m_pending, {})) {
        const auto at = std::find_if(m_rows.cbegin(), m_rows.cend(), [&](const PaymentRow& r) {
            // PAYSEQ 0 limits the match to a line not yet stored; a stored line with the same
            // approval number stays in the grid.
            return r.paySeq == 0 && r.text(paycol::AppNo).trimmed() == p.appNo.trimmed();
        });
        if (at == m_rows.cend())
            continue;
        // Copied before erase, which makes `at` invalid; the cancel call needs the line's
        // contents.
        const PaymentRow approved = *at;
        m_rows.erase(at);
        // Marked before the call: a terminal that dies during it leaves the approval to cancel,
        // never to store.
        if (!journal.markToCancel(p.journalId))
            reportJournalFailure(journal);
        const OrphanCancel cancel = gfCancelOrphanedApproval(approved, service);
        // A successful cancel closes the journal entry just as a store would. Otherwise it stays
        // marked to cancel.
        if (cancel.cancelled)
            journal.markStored(p.journalId);
        const QString what = cancel.cancelled ? kOrphanCancelled.arg(cancel.cancelAppNo) : kOrphanNotCancelled;
        const QString details = gfApprovalDetails(p.appNo, p.amount, p.maskedCard);
        const QString why = cancel.why.isEmpty() ? QString() : QStringLiteral("\r\n") + cancel.why;
        tell(Outcome::refused(what + QStringLiteral("\r\n") + details + why));
        db::writeErrorRow(QString(), m_words.formName + QStringLiteral(" : cmdPOSRun"), what,
                          details + QStringLiteral(", ") + m_words.recordWord + QLatin1Char(' ') + recordKey() + why);
    }
    // Rows were removed, so both the selection and the balance shown no longer fit the grid.
    m_selectedRow = 0;
    sPayBalanceView();
}
