/*
 * Builds one approval or cancel request from the payment window's values, sends it and writes the
 * accepted answer into the window's payment grid. The four public calls hand their operation to
 * run, which checks the rows and amounts first, then frames the request, exchanges it as CP949
 * bytes and splits the answer at the FS character. The grid is not touched before the answer is
 * accepted and its amount parsed. No state is kept between calls: the returned result carries what
 * journalEntry later turns into a journal row.
 */
#include "vankcp.h"

#include "cp949.h"
#include "database.h"
#include "numbers.h"
#include "terminalnumbers.h"
#include "terminalclock.h"
#include "textutil.h"
#include "tenders.h"
#include "vantransport.h"

#include <QRegularExpression>

#include <limits>

namespace {

// ---- Texts shown. -------------------------------------------------------------------------------
const QString kUnreadableAnswer = QStringLiteral("승인 응답을 읽을 수 없습니다. 승인번호 %1, 금액 %2, %3 %4 - 승인 내역을 확인하세요.");
const QString kShortAnswer = QStringLiteral("승인 응답을 읽을 수 없습니다.");
const QString kBadRow = QStringLiteral("결제 내역의 행 번호가 올바르지 않습니다: %1");
const QString kBadAmount = QStringLiteral("승인 금액이 올바르지 않습니다: %1");
const QString kCardNoCaption = QStringLiteral("카드번호");
const QString kIdentityCaption = QStringLiteral("식별번호");
// Run-time error numbers as the error rows have always carried them.
const QString kErrSubscript = QStringLiteral("9");
const QString kErrTypeMismatch = QStringLiteral("13");
const QString kErrFileNotFound = QStringLiteral("53");

// The operation decides the message type, the body's fields, the texts and which grid columns are
// written, so a new value needs a branch in both switches of run and in textsOf.
enum class Op { CardAgree, CardCancel, CashAgree, CashCancel };

// The label goes with every error-log row of the operation, callFailed is a complete notice, and
// refused is only the start of one: the service's code and text are appended to it.
struct OpTexts {
    QString label;
    QString callFailed;
    QString refused;
};

// A call that got no answer may still have reached the card company: the clerk is told to look
// before trying again, or the customer may be charged (or refunded) twice.
const QString kNoAnswerAgree = QStringLiteral(
    "\r\n카드사가 응답하지 않았습니다. 이미 승인되었을 수 있으니 승인 내역을 확인한 뒤 다시 시도하십시오.");
const QString kNoAnswerCancel = QStringLiteral(
    "\r\n카드사가 응답하지 않았습니다. 이미 취소되었을 수 있으니 승인 내역을 확인한 뒤 다시 시도하십시오.");

OpTexts textsOf(Op op)
{
    switch (op) {
    case Op::CardAgree:
        return {QStringLiteral("vanKcp : CardAgreeKcp"),
                QStringLiteral("카드승인 호출 오류 ") + QStringLiteral(" 에러") + kNoAnswerAgree, QStringLiteral("카드승인 오류 ")};
    case Op::CardCancel:
        return {QStringLiteral("vanKcp : CardCancelKcp"),
                QStringLiteral("카드승인취소 호출 오류 ") + QStringLiteral(" 에러") + kNoAnswerCancel,
                QStringLiteral("카드승인취소 오류 ")};
    case Op::CashAgree:
        return {QStringLiteral("vanKcp : CashAgreeKcp"),
                QStringLiteral("현금영수증 호출 오류 ") + QStringLiteral(" 에러") + kNoAnswerAgree, QStringLiteral("현금승인 오류 ")};
    case Op::CashCancel:
        return {QStringLiteral("vanKcp : CashCanceKcp"),
                QStringLiteral("현금영수증취소 호출 오류 ") + QStringLiteral(" 에러") + kNoAnswerCancel,
                QStringLiteral("현금승인취소 오류 ")};
    }
    // Reached only by a value outside the enum; each listed operation returns from the switch.
    return {};
}

bool isCard(Op op) { return op == Op::CardAgree || op == Op::CardCancel; }
bool isCancel(Op op) { return op == Op::CardCancel || op == Op::CashCancel; }

// ---- Request text. ------------------------------------------------------------------------------
const QChar kStx(0x02);
// FS separates the fields of the request and is also what the answer is split at.
const QChar kFs(0x1c);
const QChar kEtx(0x03);

// Largest amount a nine-digit field carries.
constexpr qint64 kMaxAmount = 999'999'999;

// Pads by putting nine zeros in front and keeping the last nine characters, so 11000 gives
// 000011000. The sign is dropped: -11000 gives the same text.
QString nineDigits(qint64 won)
{
    return (QStringLiteral("000000000") + QString::number(qAbs(won))).right(9);
}

// The fixed front part of a request: message type (0100 approval, 0420 cancel), the card or cash
// code, three values held by the window, sixteen blanks and two constants. It ends with its own
// FS, so the first body field can follow directly.
QString header(Op op, const VanPaymentForm& form)
{
    return (isCancel(op) ? QStringLiteral("0420") : QStringLiteral("0100"))
        + (isCard(op) ? QStringLiteral("A01000") : QStringLiteral("C01000")) + form.cardAgree(3) + form.cardAgree(4)
        + form.cardAgree(5) + QString(12, QLatin1Char(' ')) + QString(4, QLatin1Char(' ')) + QStringLiteral("0")
        + QStringLiteral("00001") + kFs;
}

// STX, the four-digit count of everything after it, then the rest closed by its FS trailer and ETX.
QString framed(const QString& head, const QStringList& body, int trailerSeparators)
{
    // The count covers the head, the body, the trailing separators and ETX, but neither STX nor
    // itself. It must therefore be taken after the rest is complete: a rest of 187 characters goes
    // out as STX, 0187 and the rest.
    const QString rest = head + body.join(kFs) + QString(trailerSeparators, kFs) + kEtx;
    return kStx + (QStringLiteral("0000") + QString::number(rest.size())).right(4) + rest;
}

// Amount, supply part, two zero fields and the VAT part (a tenth of the supply, truncated).
QStringList amountFields(qint64 won, const QString& amountAsHeld)
{
    // The amount includes the VAT, so the VAT is an eleventh of it: 11000 gives VAT 1000 and
    // supply 10000. Taking the supply as the remainder keeps the two parts adding up to the amount
    // when the division truncates, as with 1000, which gives 90 and 910.
    const qint64 vat = won / 11;
    return {amountAsHeld, nineDigits(won - vat), QStringLiteral("000000000"), QStringLiteral("000000000"), nineDigits(vat)};
}

QString instalmentCode(const QString& caption)
{
    if (trimBlanks(caption) == QStringLiteral("일시불"))
        return QStringLiteral("00");
    // The month count is padded to two digits by keeping the last two characters: "3개월" becomes 3,
    // then 003, then 03, and "12개월" becomes 0012, then 12.
    QString months = caption;
    months.remove(QStringLiteral("개월"));
    return trimBlanks(QStringLiteral("00") + trimBlanks(months)).right(2);
}

// ---- The exchange. -------------------------------------------------------------------------------
struct Prepared {
    QString request;
    int targetRow = 0;  // 0: a new last row
};

void reportError(const OpTexts& texts, const QString& number, const QString& description)
{
    gsErrorLog({number, description}, texts.label);
}

// Long digit runs in a text from the service are masked before it is shown: it may quote a card.
QString maskDigitRuns(const QString& text)
{
    // A run is at least twelve characters of digits, blanks and dashes that begins and ends with a
    // digit, so a number written in groups is caught as one: 1234-5678-9012-3456 becomes
    // 1234-56**-****-3456.
    static const QRegularExpression run(QStringLiteral("\\d[\\d -]{10,}\\d"));
    QString out = text;
    QRegularExpressionMatchIterator it = run.globalMatch(text);
    QList<QRegularExpressionMatch> found;
    while (it.hasNext()) found << it.next();
    // Replaced from the last match to the first, so the positions of the matches still to come
    // stay valid whatever length a replacement has.
    for (qsizetype i = found.size() - 1; i >= 0; --i)
        out.replace(found[i].capturedStart(), found[i].capturedLength(), maskCardNumber(found[i].captured()));
    return out;
}

// An item past the end of a short answer reads as empty, which lets the result be filled before
// the answer's length is known to be enough.
QString item(const QStringList& items, int n) { return n < items.size() ? items.at(n) : QString(); }

// What the grid's numeric read gives: the cell's whole number, 0 when it holds none.
qint64 cellValue(const VanPaymentForm& form, int row, int col) { return amountValue(form.paymentText(row, col)); }

VanResult run(Op op, VanPaymentForm& form, int cancelledRow)
{
    const OpTexts texts = textsOf(op);
    VanResult result;
    result.cancel = isCancel(op);
    result.cancelledRow = cancelledRow;

    // Everything the line needs from the window is checked before the request leaves: once the
    // service has approved, a bad row number must not lose the approval.
    const QString rowText = trimBlanks(form.cardAgree(6));
    // 0 means a new line, added once the service has approved. A row the window names must lie
    // between 1 and the present row count.
    int target = 0;
    if (!rowText.isEmpty()) {
        const auto r = parseStrictNumber(rowText, 1, form.paymentRowCount());
        if (!r) {
            // Nothing has been sent yet on this and the other early returns above the exchange, so
            // the outcome stays Error with serviceAccepted false and the caller has no approval to
            // keep.
            reportError(texts, kErrTypeMismatch, kBadRow.arg(rowText));
            return result;
        }
        target = int(*r);
    }
    // A cancel reads its amount, approval time and approval number from this row and marks it
    // afterwards, so the row must exist even when the new line goes elsewhere.
    if (isCancel(op) && (cancelledRow < 1 || cancelledRow > form.paymentRowCount())) {
        reportError(texts, kErrSubscript, kBadRow.arg(cancelledRow));
        return result;
    }

    // Approvals send today's date in this form; cancels send the approval time stored in the
    // cancelled line instead.
    const QString today6 = terminalclock::today().toString(QStringLiteral("yyMMdd"));
    QString request;
    qint64 keyedAmount = 0;
    switch (op) {
    case Op::CardAgree:
    case Op::CashAgree: {
        // Sent as held, so it must already be the nine-digit field.
        const QString held = form.cardAgree(1);
        static const QRegularExpression nineDigitField(QStringLiteral("^[0-9]{9}$"));
        // The nine-digit text itself goes out as the amount, while the parsed number serves only
        // to split off the VAT. A blank or shorter text is therefore turned down here rather than
        // padded.
        const auto won = nineDigitField.match(held).hasMatch() ? parseStrictNumber(held, 0, kMaxAmount) : std::nullopt;
        if (!won) {
            reportError(texts, kErrTypeMismatch, kBadAmount.arg(held));
            return result;
        }
        // Only a receipt that opens a new line takes its payment amount from the amount box, where
        // blank counts as 0. With a given row that row's own payment amount is kept, so the box is
        // not looked at and cannot stop the call.
        if (op == Op::CashAgree && target == 0) {
            const QString keyed = form.keyIn();
            const auto k = trimBlanks(keyed).isEmpty() ? std::optional<qint64>(0) : parseStrictNumber(keyed, 0, kMaxAmount);
            if (!k) {
                reportError(texts, kErrTypeMismatch, kBadAmount.arg(keyed));
                return result;
            }
            keyedAmount = *k;
        }
        const QStringList amounts = amountFields(*won, held);
        // The two bodies differ in layout and in their trailer: fifteen separators for a card,
        // five for a cash receipt. An empty field still takes its place between separators, so
        // removing one would shift all that follows it.
        if (op == Op::CardAgree) {
            request = framed(header(op, form), QStringList{QStringLiteral("99"), form.cardAgree(0)} + amounts
                                                   + QStringList{today6, QString()}, 15);
        } else {
            request = framed(header(op, form), QStringList{QStringLiteral("10"), form.cardAgree(8), form.cardAgree(7)}
                                                   + amounts + QStringList{today6, QString(), QStringLiteral("0")}, 5);
        }
        break;
    }
    case Op::CardCancel:
    case Op::CashCancel: {
        // A cancel takes its amount from the line being cancelled, not from the window's held
        // value. A line approved for 11,000 sends 000011000, with supply 000010000 and VAT
        // 000001000.
        const qint64 won = cellValue(form, cancelledRow, paycol::AppAmt);
        const QStringList amounts = amountFields(won, nineDigits(won));
        const QString approvedAt = trimBlanks(form.paymentText(cancelledRow, paycol::AppDtTm));
        const QString appNo = trimBlanks(form.paymentText(cancelledRow, paycol::AppNo));
        if (op == Op::CardCancel) {
            request = framed(header(op, form),
                             QStringList{QStringLiteral("99"), instalmentCode(form.paymentText(cancelledRow, paycol::AppGita))}
                                 + amounts + QStringList{approvedAt, appNo},
                             15);
        } else {
            QStringList body{QStringLiteral("10"), form.cardAgree(8)};
            // The receipt kind comes from the cancelled line's own PayType here, while an approval
            // sends the window's cardAgree(7).
            const QString kind = form.paymentText(cancelledRow, paycol::PayType);
            // A line of any other kind sends no kind field at all; such lines are removed, never cancelled.
            if (const std::optional<CashReceiptKind> k = cashKindOfName(kind); k && *k != CashReceiptKind::NotIssued)
                body << cashKindCode(*k);
            request = framed(header(op, form), body + amounts + QStringList{approvedAt, appNo, QStringLiteral("1")}, 5);
        }
        // Kept before the exchange, so a refused or unanswered cancel also tells the caller which
        // approval it was for.
        result.cancelledAppNo = appNo;
        break;
    }
    }

    const VanReply reply = vanTransport().exchange(cp949::encode(request));
    // The transport's own error text goes to the error log and the outcome stays Error; the
    // clerk's notice is not filled on this path.
    if (reply.kind == VanReply::Kind::Unavailable) {
        reportError(texts, kErrFileNotFound, reply.error);
        return result;
    }
    // Kept apart from Unavailable because the service may have acted on the request: the clerk
    // gets a notice to check the approvals first, and no error row is written here.
    if (reply.kind == VanReply::Kind::CallFailed) {
        result.notice = Outcome::refused(texts.callFailed);
        result.outcome = VanOutcome::CallFailed;
        return result;
    }

    // Item 0 is the text in front of the first FS, so item n is what follows the nth separator. An
    // answer without any FS gives a single item and has no result code to read.
    const QStringList items = cp949::decode(reply.response).split(kFs);
    if (items.size() < 2) {
        reportError(texts, kErrSubscript, kShortAnswer);
        return result;
    }
    // Any code but 0000 is a refusal. It is an ordinary answer and is not written to the error
    // log; the notice joins the operation's text, the code and the service's message.
    if (items.at(1) != QLatin1String("0000")) {
        result.outcome = VanOutcome::Refused;
        result.resultCode = items.at(1);
        result.notice = Outcome::refused(texts.refused + maskDigitRuns(items.at(1) + QLatin1Char(' ') + item(items, 2)));
        return result;
    }

    // Set before the amount is parsed, because the service has accepted by now. If the parsing
    // below fails, the result still brings the approval number, amount, masked number and time,
    // each empty where the answer is too short.
    result.serviceAccepted = true;
    result.appNo = item(items, 21);
    result.amount = item(items, 15);
    result.maskedCard = isCard(op) ? maskCardNumber(item(items, 6)) : maskIdentity(item(items, 6));
    result.appDtTm = item(items, 12);
    // Twenty-two items guarantee that items 10, 12, 15 and 21 exist, which the code below reads by
    // index without a further check. Lowering this bound would let those reads run past the end.
    const auto approved = items.size() >= 22 ? parseStrictNumber(items.at(15), -kMaxAmount, kMaxAmount) : std::nullopt;
    if (!approved) {
        // A short answer is logged under the subscript number, an amount that does not parse under
        // the type mismatch number. Both rows quote what could be read, so the approval can be
        // looked up by hand.
        reportError(texts, items.size() >= 22 ? kErrTypeMismatch : kErrSubscript,
                    kUnreadableAnswer.arg(result.appNo, result.amount, isCard(op) ? kCardNoCaption : kIdentityCaption,
                                          result.maskedCard));
        return result;
    }

    // The line is added only now, so a refused or failed call leaves no blank row behind. Rows
    // count from 1, which makes the new count the new row's number.
    if (target == 0) {
        form.setPaymentRowCount(form.paymentRowCount() + 1);
        target = form.paymentRowCount();
    }
    // Empty when the window's code has no name; the cash branches then leave the line's PayType as
    // it is.
    const QString kindName = cashKindNameOfCode(form.cardAgree(7));
    auto put = [&](int row, int col, const QString& text) { form.setPaymentText(row, col, text); };
    const QString approvedText = amountText(*approved);
    // Cancels write this into AppAmt: an answer amount of 11000 is entered as -11,000.
    const QString negatedText = amountText(-*approved);
    const QString infoNo = isCard(op) ? result.maskedCard : item(items, 6);

    switch (op) {
    case Op::CardAgree:
        put(target, paycol::PayName, tenderName(Tender::Card));
        put(target, paycol::PayAmt, approvedText);
        put(target, paycol::PayType, items.at(10));
        put(target, paycol::PayInfoNo, infoNo);
        put(target, paycol::AppNo, items.at(21));
        put(target, paycol::AppGita, form.instalmentCaption());
        put(target, paycol::AppAmt, approvedText);
        break;
    case Op::CashAgree: {
        // With a given row the line keeps its payment amount, and its PayInfoNo and AppNo are
        // blanked; the approval number is still in the result. A new line takes the keyed amount
        // and both values from the answer.
        const bool given = trimBlanks(form.cardAgree(6)).size() > 0;
        put(target, paycol::PayName, form.cashPayName());
        put(target, paycol::PayAmt, amountText(given ? cellValue(form, target, paycol::PayAmt) : keyedAmount));
        if (!kindName.isEmpty()) put(target, paycol::PayType, kindName);
        put(target, paycol::PayInfoNo, given ? QString() : infoNo);
        put(target, paycol::AppNo, given ? QString() : items.at(21));
        // On a cash-receipt line this column holds the window's receipt code, the one kindName was
        // looked up from, not an instalment caption.
        put(target, paycol::AppGita, form.cardAgree(7));
        put(target, paycol::AppAmt, approvedText);
        break;
    }
    case Op::CardCancel:
    case Op::CashCancel: {
        const int r = cancelledRow;
        const bool given = trimBlanks(form.cardAgree(6)).size() > 0;
        // Read before anything is written: the target row may be the cancelled row itself.
        const QString rName = form.paymentText(r, paycol::PayName);
        const QString rGita = form.paymentText(r, paycol::AppGita);
        const QString rApproved = trimBlanks(form.paymentText(r, paycol::AppDtTm));
        const qint64 rAmount = cellValue(form, r, paycol::AppAmt);
        if (op == Op::CardCancel) {
            put(target, paycol::PayName, cancelName(Tender::Card));
            put(target, paycol::PayAmt, approvedText);
            put(target, paycol::PayType, items.at(10));
            put(target, paycol::PayInfoNo, infoNo);
            put(target, paycol::AppNo, items.at(21));
            put(target, paycol::AppGita, rGita);
        } else {
            // The cancel line is named after the window's payment name when a row was given,
            // otherwise after the cancelled line, with the cancel suffix added in both cases.
            put(target, paycol::PayName, (given ? form.cashPayName() : rName) + cancelSuffix());
            put(target, paycol::PayAmt, amountText(rAmount));
            if (!kindName.isEmpty()) put(target, paycol::PayType, kindName);
            put(target, paycol::PayInfoNo, given ? QString() : infoNo);
            put(target, paycol::AppNo, given ? QString() : items.at(21));
            put(target, paycol::AppGita, form.cardAgree(7));
        }
        put(target, paycol::AppAmt, negatedText);
        // The marks go to the cancelled row, while AppSorNo goes to the new line and points back
        // at the approval it undoes. When both are the same row they all end up on it.
        put(r, paycol::CancelGb, QStringLiteral("Y"));
        put(r, paycol::AppSorDt, rApproved);
        put(target, paycol::AppSorNo, result.cancelledAppNo);
        put(r, paycol::CancelDt, terminalclock::today().toString(QStringLiteral("yyyyMMdd")));
        // Read back from the grid instead of reusing the texts written, because the window may
        // change what it is given, such as blanking a lone "0".
        result.cancelMarks = {form.paymentText(r, paycol::CancelGb), form.paymentText(r, paycol::AppSorDt),
                              form.paymentText(r, paycol::CancelDt)};
        break;
    }
    }
    put(target, paycol::FinishYn, QStringLiteral("Y"));
    // Written after the cancel branch has copied the old approval time to AppSorDt; on a shared
    // row this replaces it.
    put(target, paycol::AppDtTm, items.at(12));

    result.outcome = VanOutcome::Approved;
    result.row = target;
    // Column c lands at index c - 1, the offset journalEntry relies on when it picks the PayInfoNo
    // cell. The cells are read from the grid, so they match what the window shows.
    for (int c = 1; c <= paycol::kColumns; ++c)
        result.cells << form.paymentText(target, c);
    form.beep();
    return result;
}

}  // namespace

// An approval has no line to cancel and passes row 0; run checks that row for cancels only.
VanResult CardAgreeKcp(VanPaymentForm& form) { return run(Op::CardAgree, form, 0); }
VanResult CardCancelKcp(VanPaymentForm& form, int row) { return run(Op::CardCancel, form, row); }
VanResult CashAgreeKcp(VanPaymentForm& form) { return run(Op::CashAgree, form, 0); }
VanResult CashCanceKcp(VanPaymentForm& form, int row) { return run(Op::CashCancel, form, row); }

PaymentJournalEntry journalEntry(const VanResult& result, const QString& company, const QString& storeCd,
                                 const QString& ordDt, const QString& ordSeq)
{
    PaymentJournalEntry e;
    e.company = company;
    e.storeCd = storeCd;
    e.ordDt = ordDt;
    e.ordSeq = ordSeq;
    e.kind = result.cancel ? PaymentJournalEntry::Kind::Cancel : PaymentJournalEntry::Kind::Approval;
    // An accepted call whose answer could not be read has no line, so its entry carries no cells
    // or marks and rests on the separate fields copied below.
    if (result.outcome == VanOutcome::Approved) {
        // A copy, so masking the identity in the entry leaves the result and the grid as they are.
        e.cells = result.cells;
        // Card numbers are masked before the grid; a cash receipt's identity is not, but it must be here.
        if (e.cells.size() >= paycol::PayInfoNo && !e.cells.at(0).startsWith(tenderName(Tender::Card)))
            e.cells[paycol::PayInfoNo - 1] = maskIdentity(e.cells.at(paycol::PayInfoNo - 1));
        e.cancelMarks = result.cancelMarks;
    }
    e.cancelledAppNo = result.cancelledAppNo;
    e.appNo = result.appNo;
    e.amount = result.amount;
    e.maskedCard = result.maskedCard;
    e.appDtTm = result.appDtTm;
    return e;
}

namespace {
// Digits of other scripts are not counted, unlike with QChar::isDigit.
bool isAsciiDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

// Counts the digits first, then stars those between the kept head and the kept tail, leaving
// dashes and blanks in place. With head 0 and tail 4, 010-1234-5678 has eleven digits, the first
// seven are starred and ***-****-5678 comes back.
QString maskDigits(const QString& number, qsizetype keepHead, qsizetype keepTail)
{
    qsizetype digits = 0;
    for (QChar c : number)
        if (isAsciiDigit(c)) ++digits;
    QString out = number;
    qsizetype seen = 0;
    for (QChar& c : out) {
        if (!isAsciiDigit(c)) continue;
        // The counts are signed, so with fewer digits than keepTail the difference goes below zero
        // instead of wrapping, and no digit is starred.
        if (seen >= keepHead && seen < digits - keepTail) c = QLatin1Char('*');
        ++seen;
    }
    return out;
}
}  // namespace

QString maskCardNumber(const QString& number) { return maskDigits(number, 6, 4); }
QString maskIdentity(const QString& number) { return maskDigits(number, 0, 4); }
