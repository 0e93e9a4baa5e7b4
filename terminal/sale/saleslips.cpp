/*
 * Turns a completed sale into printed slips: the customer's receipt and a tag for goods that need
 * alteration. The text functions only build strings from a SaleReceipt, putting fixed-width pieces
 * together into lines for a 42-byte paper, and gsPrintSaleReceipt is the one that drives the
 * printer. It hands the header and footer to the printer object, prints the receipt once per copy,
 * then the tag once per piece, and stops at the first failure. Shop data comes in as a SlipShop,
 * filled from the store context beforehand.
 */
#include "saleslips.h"

#include "cp949.h"
#include "numbers.h"
#include "receiptprinter.h"
#include "storecontext.h"
#include "tenders.h"

namespace {

const QString kCrLf = QStringLiteral("\r\n");
const QString kRight = QStringLiteral("RT");
const QString kLeft = QStringLiteral("LT");
constexpr int kPaperBytes = 42;  // a receipt line

// The widths of the pieces on one line should add up to no more than 42. A payment line, for
// example, uses 20 + 10 + 12.
QString left(const QString& value, int width) { return gfPrtPad(value, width, QStringLiteral(" "), kLeft); }
QString right(const QString& value, int width) { return gfPrtPad(value, width, QStringLiteral(" "), kRight); }
QString line(const QString& text) { return text + kCrLf; }

enum class BlockKind { None, Cash, Card, Receivable };

// Decides which detail block a payment gets. The cancel suffix is removed before the lookup, so a
// cancelled cash or card payment keeps its block, while a cancelled receivable gets none, and
// neither does a name that is no known tender. Transfer shares the cash block.
BlockKind blockKind(const QString& payName)
{
    const QString name = payName.endsWith(cancelSuffix()) ? payName.chopped(cancelSuffix().size()) : payName;
    const std::optional<Tender> tender = tenderOfName(name);
    if (!tender || (*tender == Tender::Receivable && name != payName))
        return BlockKind::None;
    switch (*tender) {
    case Tender::Cash:
    case Tender::Transfer:
        return BlockKind::Cash;
    case Tender::Card:
        return BlockKind::Card;
    case Tender::Receivable:
        return BlockKind::Receivable;
    }
    return BlockKind::None;
}

// A field holding only blanks counts as not set. A line that is reserved and delivered but not
// repaired gives 예약/택배.
QString marksOf(const SaleSlipLine& l)
{
    QStringList marks;
    if (!l.reserve.trimmed().isEmpty()) marks << QStringLiteral("예약");
    if (!l.repair.trimmed().isEmpty()) marks << QStringLiteral("수선");
    if (!l.delivery.trimmed().isEmpty()) marks << QStringLiteral("택배");
    return marks.join(QLatin1Char('/'));
}

QString billLabel(const QString& billNo) { return QLatin1Char('[') + billNo + QLatin1Char(']'); }

// The text in lines of the paper's width, each cut after its last whole character; an empty text is
// one empty line.
QString wrapped(const QString& text)
{
    // The cut is measured in CP949 bytes but removed in characters, so head.size() is the right
    // amount to drop. Fifty Hangul syllables are 100 bytes and give lines of 21, 21 and 8. The
    // loop ends only because each cut takes at least one character from a non-empty rest.
    QString rest = text;
    QString t;
    do {
        const QString head = cp949::cut(rest, kPaperBytes);
        t += line(head);
        rest.remove(0, head.size());
    } while (!rest.isEmpty());
    return t;
}

}  // namespace

// A setting that is empty or not a number means one copy. A number is taken as it stands, so 0
// prints no receipt, though alteration tags still follow.
int gfSlipCopies(const QString& setting)
{
    bool ok = false;
    const int n = setting.trimmed().toInt(&ok);
    return ok ? n : 1;
}

SlipShop SlipShop::fromContext(const StoreContext& shop)
{
    SlipShop s;
    s.storeName = shop.storeName;
    s.fullName = shop.storeFullName;
    s.storeNo = shop.storeNo;
    s.address = shop.storeAddres;
    s.ceo = shop.storeCeo;
    s.tel = shop.storeTel;
    s.bankName = shop.bankName;
    s.depositor = shop.depositor;
    s.accNo = shop.accNo;
    s.remark = shop.remark;
    s.printName = shop.prtStoreName;
    s.printNo = shop.prtStoreNo;
    s.printAddress = shop.prtAddress;
    // Copied as the raw setting text; gfSlipCopies turns it into a number at print time.
    s.copies = shop.set05;
    return s;
}

QString gfSlipShopHeader(const SlipShop& shop)
{
    // Each of the three print flags drops a whole line. The rule and the line with 대표자 and TEL do
    // not depend on them.
    QString t;
    if (shop.printName)
        t += line(gsEscCenter + gsEscWide + shop.fullName + gsEscNormal);
    t += line(gsEscCenter + gsLine17);
    if (shop.printNo)
        t += line(gsEscLeft + gfPrtPad(QStringLiteral("[사업자] ") + shop.storeNo, 25, QStringLiteral(" "), QStringLiteral("LF")));
    if (shop.printAddress)
        t += line(QStringLiteral("[소재지] ") + shop.address);
    t += line(left(QStringLiteral("[대표자] ") + shop.ceo, 20) + right(QStringLiteral("[TEL] ") + shop.tel, 22));
    return t;
}

QString gfSlipPaymentLines(const QList<SlipPayment>& payments)
{
    QString t;
    for (qsizetype i = 0; i < payments.size(); ++i) {
        const SlipPayment& p = payments[i];
        // Only the first payment carries the caption. Later ones get blanks in its place, so names
        // and amounts stay in the same columns. An empty list gives an empty text.
        t += line(left(i == 0 ? QStringLiteral("받은금액") : QString(8, QLatin1Char(' ')), 20) + right(p.payName, 10)
                  + right(figureText(p.appAmt), 12));
    }
    return t;
}

QString gfSlipPaymentBlocks(const QList<SlipPayment>& payments, const SlipShop& shop)
{
    QString t;
    for (qsizetype i = 0; i < payments.size(); ++i) {
        const SlipPayment& p = payments[i];
        const BlockKind kind = blockKind(p.payName);
        if (kind == BlockKind::None)
            continue;
        if (i > 0)
            t += line(gsDash42);
        const QString label = left(p.payName + QLatin1Char(':'), 10);
        const QString amount = figureText(p.appAmt);
        // The same SlipPayment fields mean different things per tender: payType is the kind of
        // cash receipt for cash and the kind of card for a card, and payInfoNo is the
        // identification number or the card number.
        switch (kind) {
        case BlockKind::Cash:
            // Without a cash receipt there is no identification or approval number to show, so the
            // block is a single line with the amount across the remaining 32 columns.
            if (p.payType == cashKindName(CashReceiptKind::NotIssued)) {
                t += line(label + right(amount, 32));
                break;
            }
            t += line(label + right(QLatin1Char('(') + p.payType + QLatin1Char(')'), 20) + right(amount, 12));
            t += line(left(QStringLiteral("[식별 No ]"), 12) + left(p.payInfoNo, 30));
            t += line(left(QStringLiteral("[승인 No ]"), 12) + left(p.appNo, 30));
            break;
        case BlockKind::Card:
            t += line(label + right(QLatin1Char('(') + p.appGita + QLatin1Char(')'), 20) + right(amount, 12));
            t += line(left(QStringLiteral("[카드종류]"), 12) + left(p.payType, 30));
            t += line(left(QStringLiteral("[카드 No ]"), 12) + left(p.payInfoNo, 30));
            t += line(left(QStringLiteral("[승인 No ]"), 12) + left(p.appNo, 30));
            break;
        case BlockKind::Receivable:
            // A receivable has no approval data; the shop's bank, depositor and account number are
            // printed in its place.
            t += line(left(QStringLiteral("미수금:"), 10) + right(amount, 32));
            t += line(left(QStringLiteral("[은행/예금주] ") + shop.bankName + QStringLiteral(" / ") + shop.depositor, 42));
            t += line(left(QStringLiteral("[계좌 번호]") + shop.accNo, 42));
            break;
        case BlockKind::None:
            break;
        }
    }
    return t;
}

QString gfSlipFooter(const SlipShop& shop, const QString& notice)
{
    // The remark is wrapped over as many lines as it needs, and an empty one still takes one blank
    // line. The notice is put on one line without wrapping, and its rule is printed only when
    // there is a notice.
    QString t = line(gsLine21) + wrapped(shop.remark);
    if (!notice.isEmpty())
        t += line(gsLine21) + line(notice);
    return t;
}

// Used twice: as the top of the receipt text and on its own as the printer's prtText.
QString gfSaleReceiptHeader(const SaleReceipt& r)
{
    const QString when = r.at.toString(QStringLiteral("yyyy.MM.dd")) + r.at.toString(QStringLiteral(" HH:mm"));
    return gfSlipShopHeader(r.shop) + line(left(QStringLiteral("[판매일] ") + when, 26) + right(billLabel(r.billNo), 16))
           + line(gsLine21);
}

// Builds the receipt without its footer, which gsPrintSaleReceipt gives to the printer separately.
// The same text serves for every copy.
QString gfSaleReceiptText(const SaleReceipt& r)
{
    auto sum = [](const char* caption, qint64 value) {
        return line(left(QString::fromUtf8(caption), 30) + right(figureText(value), 12));
    };
    QString t = gfSaleReceiptHeader(r);
    t += line(left(r.school, 10) + right(r.customer, 11) + right(r.telephone, 21));
    t += line(gsLine21);
    t += line(QStringLiteral("제품명               SZ   수량        금액"));
    t += line(gsDash42);
    for (const SaleSlipLine& l : r.lines) {
        // Each sale line takes two printed lines. The first adds up to 20 + 3 + 7 + 12 = 42; the
        // second has the code with the last digit of the year, so 2024 shows as 4, and the marks.
        t += line(left(l.name, 20) + right(l.size, 3) + right(QString::number(l.cnt), 7) + right(figureText(l.amt), 12));
        t += line(left(l.code + QLatin1Char(' ') + l.year.right(1), 20) + left(marksOf(l), 22));
    }
    t += line(gsDash42);
    t += sum("수선비", r.alterationFee);
    t += sum("택배비", r.parcelFee);
    t += line(gsDash42);
    t += sum("구입총액", r.purchaseTotal);
    t += sum("학교이체", r.schoolTransfer);
    t += sum("할인금액", r.discountAmount);
    t += line(gsDash42);
    t += sum("받을금액", r.amountDue);
    t += gfSlipPaymentLines(r.payments);
    t += sum("선수금액", 0);
    t += line(gsLine21);
    t += gfSlipPaymentBlocks(r.payments, r.shop);
    return t;
}

AlterationTag gfAlterationTag(const SaleReceipt& r)
{
    AlterationTag tag;
    QString collected;
    QString receiptNo;
    for (const SaleSlipLine& l : r.lines) {
        if (l.repair.trimmed().isEmpty())
            continue;
        collected += line(left(l.st, 3) + right(l.name, 20) + right(l.size, 4) + right(QString::number(l.cnt), 12));
        QString memo;
        for (const AlterationRow& a : r.alterations) {
            if (a.key != l.key)
                continue;
            QString desc;
            if (!a.item.trimmed().isEmpty())
                desc = QStringLiteral("  ㅇ ") + a.item.trimmed();
            // Blank parts are skipped, so they leave no double spaces. Item 기장 with no details,
            // size 2 and unit cm gives 기장 2 cm after the bullet.
            for (const QString& v : a.details + QStringList{a.size, a.unit}) {
                if (!v.trimmed().isEmpty())
                    desc += QLatin1Char(' ') + v.trimmed();
            }
            collected += line(left(desc, 42));
            // The last matching row wins, across all lines, for the one receipt number at the foot
            // of the tag. The memo also takes the last non-blank value, but starts afresh for each
            // sale line.
            receiptNo = a.receiptNo;
            if (!a.memo.trimmed().isEmpty())
                memo = a.memo;
        }
        collected += line(left(memo, 42));
        ++tag.lines;
        tag.pieces += l.cnt;
    }
    const QString date = r.at.toString(QStringLiteral("yyyy.MM.dd"));
    QString t;
    t += line(gsEscCenter + gsEscWide + QStringLiteral("수 선 [B/S]") + gsEscNormal);
    t += line(left(date, 12) + left(r.shop.storeName, 14) + right(billLabel(r.billNo), 16));
    t += line(gsLine21);
    t += line(left(r.school, 10));
    t += line(gsEscWide + left(r.customer, 10) + gsEscNormal + right(QStringLiteral("[ ") + r.telephone + QStringLiteral(" ]"), 22));
    t += line(gsLine21);
    t += collected;
    t += line(right(QStringLiteral("TOTAL : %1품 %2장").arg(tag.lines).arg(tag.pieces), 42));
    t += line(gsLine21);
    t += line(gsEscCenter + gsEscWide + r.shop.storeName + QLatin1Char(' ') + receiptNo + gsEscNormal);
    t += line(gsLine21);
    t += line(left(QStringLiteral("MEMO"), 42));
    t += line(left(r.memo, 42));
    t += line(QString());
    tag.text = t;
    return tag;
}

// Copies set to 2 and a tag of 3 pieces give two receipts and then three tags. A failure at any
// point returns 8056 and skips the rest; slips already printed are not counted in the result, so
// the caller cannot tell how far it got.
Outcome gsPrintSaleReceipt(ReceiptPrinter& printer, const SaleReceipt& r)
{
    printer.open();
    if (!printer.portOpen)
        return Outcome::refused(8056);
    // print() receives the body as an argument but footer() takes none, so the footer text has to
    // be set before the loop starts.
    printer.prtText = gfSaleReceiptHeader(r);
    printer.prtFooterText = gfSlipFooter(r.shop, r.notice);
    const QString text = gfSaleReceiptText(r);

    // A printer that fails once is reported once; the sale stays completed and its receipt can be
    // printed again from the completed-sale lookup.
    auto fail = [&printer] {
        printer.comClose();
        return Outcome::refused(8056);
    };
    const int copies = gfSlipCopies(r.shop.copies);
    for (int copy = 1; copy <= copies; ++copy) {
        // The first copy uses the port opened at the top; each later copy and each tag opens it
        // again after the previous end().
        if (copy > 1) {
            printer.open();
            if (!printer.portOpen)
                return fail();
        }
        // The order matters: the first call that returns false keeps the later ones from running,
        // and fail() then closes the port.
        if (!printer.print(text) || !printer.footer() || !printer.end())
            return fail();
    }
    const AlterationTag tag = gfAlterationTag(r);
    // One tag per piece, not per line, and with no footer.
    for (int piece = 1; piece <= tag.pieces; ++piece) {
        printer.open();
        if (!printer.portOpen || !printer.print(tag.text) || !printer.end())
            return fail();
    }
    return Outcome::done();
}
