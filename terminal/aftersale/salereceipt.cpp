/*
 * Builds the text of a completed sale's receipt and prints it again on the receipt printer. The
 * payment lines are read from the database first and handed back to the caller, which passes them
 * in again with the request; both are merged into one slip that the text functions lay out.
 * Printing and the plain-text variant share that slip and layout, so their bodies agree. A reprint
 * also reads the school's notice for the footer, and clears the sale's owed receipts only after
 * the whole print run succeeded.
 */
#include "salereceipt.h"

#include "database.h"
#include "login.h"
#include "numbers.h"
#include "owedreceipts.h"
#include "receiptprinter.h"
#include "saleentry.h"
#include "terminalsession.h"

namespace {

const QString kCrLf = QStringLiteral("\r\n");

QString left(const QString& value, int width) { return gfPrtPad(value, width, QStringLiteral(" "), QStringLiteral("LT")); }
QString right(const QString& value, int width) { return gfPrtPad(value, width, QStringLiteral(" "), QStringLiteral("RT")); }
QString line(const QString& text) { return text + kCrLf; }

// The receipt prints the sold lines as their grid shows them, where a lone "0" is blank.
QString shown(const QString& cell) { return paymentCellText(cell); }

// Joins the marks with a slash in a fixed order: a line with reserve "A", no repair and delivery
// "0305" gives "예약/택배". Only presence counts, so a pending mark and a done date print alike.
QString marksOf(const SaleDetailLine& l)
{
    QStringList marks;
    if (!l.reserve.trimmed().isEmpty()) marks << QStringLiteral("예약");
    if (!l.repair.trimmed().isEmpty()) marks << QStringLiteral("수선");
    if (!l.delivery.trimmed().isEmpty()) marks << QStringLiteral("택배");
    return marks.join(QLatin1Char('/'));
}

// Amounts come back from grid text to numbers here, the reverse of the amountText call in
// paymentLines.
QList<SlipPayment> slipPayments(const QList<PaymentRow>& rows)
{
    QList<SlipPayment> out;
    for (const PaymentRow& row : rows) {
        SlipPayment p;
        p.payName = row.text(paycol::PayName);
        p.payType = row.text(paycol::PayType);
        p.payInfoNo = row.text(paycol::PayInfoNo);  // as stored: the card layer stores it masked
        p.appNo = row.text(paycol::AppNo);
        p.appGita = row.text(paycol::AppGita);
        p.appAmt = amountValue(row.text(paycol::AppAmt));
        out << p;
    }
    return out;
}

// The order is binding: paymentLines splits this text at ", " and takes entry c - 1 for grid
// column c. Both halves of its UNION use the same list, so their columns line up by position. A
// new column needs its place in paycol too, and the separator must stay a comma with one blank.
const QString kPaymentColumns = QStringLiteral(
    "PAYNAME, PAYAMT, PAYTYPE, PAYINFONO, APPNO, APPGITA, APPAMT, CANCELGB, APPSORDT, APPSORNO, CANCELDT, FINISHYN, APPDTTM");

}  // namespace

QString gfAfterSaleReceiptHeader(const AfterSaleSlip& slip, const SlipShop& shop)
{
    return gfSlipShopHeader(shop)
           + line(left(QStringLiteral("[판매일] ") + slip.when, 26) + right(QLatin1Char('[') + slip.billNo + QLatin1Char(']'), 16))
           + line(gsLine21);
}

// The field widths of each printed row add up to 42, for example 20 + 3 + 7 + 12 for a sold line
// and 30 + 12 for a sum, so widening one field means narrowing another.
QString gfAfterSaleReceiptText(const AfterSaleSlip& slip, const SlipShop& shop)
{
    // The number is a position in slip.values, not the print order: the school transfer (4) is
    // printed before the discount (3).
    auto sum = [&](const char* caption, int value) {
        return line(left(QString::fromUtf8(caption), 30) + right(slip.values.value(value), 12));
    };
    QString t = gfAfterSaleReceiptHeader(slip, shop);
    t += line(left(slip.school, 10) + right(slip.customer, 12) + right(slip.telephone, 20));
    t += line(gsLine21);
    t += line(QStringLiteral("제품명               SZ   수량        금액"));
    t += line(gsDash42);
    for (const SaleDetailLine& l : slip.lines) {
        // Each sold line takes two rows: name, size, count and amount, then the code with the
        // first character of ST and the marks.
        t += line(left(shown(l.uniformNm), 20) + right(shown(l.size), 3) + right(shown(l.cnt), 7)
                  + right(figureText(amountValue(l.amt)), 12));
        t += line(left(shown(l.uniformCd) + QLatin1Char(' ') + shown(l.st).left(1), 20) + left(marksOf(l), 22));
    }
    t += line(gsDash42);
    t += sum("수선비", 0);
    t += sum("택배비", 1);
    t += line(gsDash42);
    t += sum("구입총액", 2);
    t += sum("학교이체", 4);
    t += sum("할인금액", 3);
    t += line(gsDash42);
    t += sum("받을금액", 5);
    const QList<SlipPayment> payments = slipPayments(slip.payments);
    t += gfSlipPaymentLines(payments);
    t += line(left(QStringLiteral("선수금액"), 30) + right(QStringLiteral("0"), 12));
    t += line(gsLine21);
    t += gfSlipPaymentBlocks(payments, shop);
    return t;
}

// No value means the read failed, while an empty text means no notice is valid today. Both the
// start and the end day count as valid.
std::optional<QString> gfSchoolNoticeToday(const QString& schoolCd)
{
    // Several notices valid at once: the first by its number, so a reprint repeats what the last
    // printout said.
    const std::optional<RecordSet> rs = db::select(
        QStringLiteral("SELECT NOTICE FROM C_SCHOOLNOTICE WHERE COMPANY = ? AND SCHOOLCD = ?"
                       " AND SUBSTR(q_now(), 1, 10) BETWEEN STARTDT AND ENDDT ORDER BY NOTICESEQ"),
        {gsCompany, schoolCd});
    if (!rs)
        return std::nullopt;
    return rs->isEmpty() ? QString() : rs->text(0, QStringLiteral("NOTICE"));
}

// Answers done only when every copy went through. If the second of two copies fails, the result is
// refused although the first is already on paper.
Outcome gfPrintAfterSaleReceipt(ReceiptPrinter& printer, const AfterSaleSlip& slip, const SlipShop& shop, const QString& notice)
{
    printer.open();
    if (!printer.portOpen)
        return Outcome::refused(8056);
    printer.prtText = gfAfterSaleReceiptHeader(slip, shop);
    // Set before the loop because footer() takes no text of its own; the same footer serves each
    // copy.
    printer.prtFooterText = gfSlipFooter(shop, notice);
    const QString text = gfAfterSaleReceiptText(slip, shop);

    // A printer that fails is reported once; the copies after the failing one are not tried.
    const int copies = gfSlipCopies(shop.copies);
    for (int copy = 1; copy <= copies; ++copy) {
        // The first copy uses the port opened above; each later one opens it again.
        if (copy > 1)
            printer.open();
        // The order matters: the first step that fails skips the rest, and the port is closed
        // before returning.
        if (!printer.portOpen || !printer.print(text) || !printer.footer() || !printer.end()) {
            printer.comClose();
            return Outcome::refused(8056);
        }
    }
    return Outcome::done();
}

// No value when the read failed; a sale without payment lines gives an empty list. The key is
// bound twice, once for each half of the UNION.
std::optional<QList<PaymentRow>> SaleReprint::paymentLines(const SaleKey& key)
{
    // Lines of one approval time keep their stored order, the sale's own before the collections.
    const std::optional<RecordSet> rs = db::select(
        QStringLiteral("SELECT 1 AS SRC, PAYSEQ, 0 AS CREDITSEQ, ") + kPaymentColumns
            + QStringLiteral(" FROM S_ADJUST WHERE COMPANY = ? AND STORECD = ? AND ORDDT = ? AND ORDSEQ = ?"
                             " UNION ALL SELECT 2 AS SRC, PAYSEQ, CREDITSEQ, ")
            + kPaymentColumns
            + QStringLiteral(" FROM S_CREDIT WHERE COMPANY = ? AND STORECD = ? AND ORDDT = ? AND ORDSEQ = ?"
                             " ORDER BY APPDTTM NULLS FIRST, SRC, PAYSEQ, CREDITSEQ"),
        {gsCompany, m_session.store.storeCd, key.ordDt, key.ordSeq, gsCompany, m_session.store.storeCd, key.ordDt, key.ordSeq});
    if (!rs)
        return std::nullopt;
    const QStringList names = kPaymentColumns.split(QStringLiteral(", "));
    QList<PaymentRow> rows;
    for (int r = 0; r < rs->rowCount(); ++r) {
        // The grid has no line number: a collection's PAYSEQ is its receivable's, not its own.
        PaymentRow row;
        for (int c = paycol::PayName; c <= paycol::AppDtTm; ++c) {
            const QString& name = names.at(c - 1);
            // The two amounts are read as numbers and formatted; the other columns keep their
            // stored text.
            if (c == paycol::PayAmt || c == paycol::AppAmt)
                row.setText(c, amountText(rs->number(r, name)));
            else
                row.setText(c, rs->text(r, name));
        }
        rows << row;
    }
    return rows;
}

// soldAt must start with a two-digit year: "24-03-05" becomes "2024-03-05". The summary is read by
// position, 0 for the school, 3 for the customer and 4 for the telephone, so its order must not
// change.
AfterSaleSlip SaleReprint::slipOf(const ReprintRequest& request, const QList<PaymentRow>& lines)
{
    AfterSaleSlip slip;
    slip.when = QStringLiteral("20") + request.soldAt;
    slip.billNo = request.billNo;
    slip.school = request.summary.value(0);
    slip.customer = request.summary.value(3);
    slip.telephone = request.summary.value(4);
    slip.values = request.values;
    slip.lines = request.lines;
    slip.payments = lines;
    return slip;
}

// The notice is read before the printer is touched, so a failed read prints nothing. A refused
// print leaves the owed receipts as they were.
Outcome SaleReprint::reprint(const ReprintRequest& request, const QList<PaymentRow>& lines)
{
    const std::optional<QString> notice = gfSchoolNoticeToday(request.schoolCd);
    if (!notice)
        return Outcome::failed();
    const Outcome printed =
        gfPrintAfterSaleReceipt(m_session.printer, slipOf(request, lines), SlipShop::fromContext(m_session.store), *notice);
    // The reprint holds the sale and its collections: nothing of the sale is owed any more.
    if (printed.ok())
        gfOrderReceiptsPrinted({gsCompany, m_session.store.storeCd, request.key.ordDt, request.key.ordSeq});
    return printed;
}

// Gives the receipt body without the footer and its notice, and neither opens the printer nor
// changes what is owed.
QString SaleReprint::reprintText(const ReprintRequest& request, const QList<PaymentRow>& lines)
{
    return gfAfterSaleReceiptText(slipOf(request, lines), SlipShop::fromContext(m_session.store));
}
