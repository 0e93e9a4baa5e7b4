/*
 * Moves the lines of a sale from the opened shop to another shop of the brand or to an outside
 * receiver, and prints the slip. destinations lists the shops to choose from. save checks the
 * receiver, resolves each line to a size slot and only then opens a transaction, so a refused move
 * writes nothing. printSlip builds its text from the same request, not from the saved rows, and
 * its failure message says the move is registered, so it belongs after a successful save.
 */
#include "stockmove.h"

#include "cp949check.h"
#include "database.h"
#include "itemcode.h"
#include "login.h"
#include "numbers.h"
#include "outboundrows.h"
#include "receiptprinter.h"
#include "sizelabels.h"
#include "storecontext.h"

#include <QHash>

#include <algorithm>

#include <climits>

namespace {

const QString kSaveLabel = QStringLiteral("frmSaleMove : cmdPOSRun");
const QString kAfterSales = QStringLiteral("A/S");

// Texts made at run time: the lines a move refuses, the receiver fields, the printer's failure.
const char* const kLinesRefused = "다음 줄은 이동할 수 없어 아무것도 등록하지 않았습니다.";
const char* const kLineName = "%1행 %2 %3 %4년 %5: %6";
const char* const kNoSizeTable = "사이즈표가 없습니다.";
const char* const kNoSuchSize = "사이즈표에 없는 사이즈입니다.";
const char* const kZeroQuantity = "수량이 0입니다.";
const char* const kBadQuantity = "수량은 -2,147,483,648에서 2,147,483,647 사이의 정수여야 합니다.";
const char* const kReceiverName = "입고처";
const char* const kReceiverTel = "입고처전화";
const char* const kReceiverAddress = "입고처주소";
const char* const kSlipNotPrinted = "정상적으로 물류이동이 등록되었습니다.\r\n하지만 프린터에 문제가 생겨 이동 전표 출력을 못 합니다.";

QString crlf(const QString& line) { return line + QStringLiteral("\r\n"); }

}  // namespace

// The columns are taken by position, so the order here must match the row the caller builds. A
// short row gives empty fields. The trimming matters later: save compares the size with trimmed
// labels without trimming it again.
MoveLine MoveLine::fromSaleRow(const QStringList& row)
{
    MoveLine l;
    l.schoolCd = row.value(0).trimmed();
    l.schoolName = row.value(1).trimmed();
    l.itemCd = row.value(2).trimmed();
    l.itemName = row.value(3).trimmed();
    l.year = row.value(4).trimmed();
    l.season = row.value(5).trimmed();
    l.st = row.value(6).trimmed();
    l.sizeTab = row.value(7).trimmed();
    l.size = row.value(8).trimmed();
    l.quantity = row.value(9).trimmed();
    return l;
}

StockMove::StockMove(const StoreContext& shop, MoveOrder order)
    : m_shop(shop)
    , m_order(std::move(order))
{
}

std::optional<QList<MoveDestination>> StockMove::destinations()
{
    // Leaves out the opened shop itself and shops not in use. Shops without a name come first, and
    // equal names are ordered by code, so the list keeps a stable order.
    const std::optional<RecordSet> rs = db::select(
        QStringLiteral(" SELECT DISTINCT CS.STORECD, CS.STORENAME "
                       "   FROM C_STORE CS JOIN C_BRAND CB ON CB.COMPANY = CS.COMPANY AND CB.BRANDCD = CS.BRANDCD "
                       "  WHERE CS.COMPANY = ? AND CS.USEYN = 'Y' AND CS.BRANDCD = ? AND CS.STORECD <> ? "
                       "  ORDER BY CS.STORENAME NULLS FIRST, CS.STORECD "),
        {gsCompany, m_shop.brandCd.trimmed(), m_shop.storeCd.trimmed()});
    // No value means the read failed; an empty list means the brand has no other shop in use.
    if (!rs)
        return std::nullopt;
    QList<MoveDestination> out;
    for (int r = 0; r < rs->rowCount(); ++r)
        out.append({rs->text(r, QStringLiteral("STORECD")).trimmed(), rs->text(r, QStringLiteral("STORENAME")).trimmed()});
    return out;
}

Outcome StockMove::save(const MoveRequest& request)
{
    OutboundDocument document;
    document.company = gsCompany;
    document.storeCd = m_shop.storeCd.trimmed();
    document.outboundDt = m_order.ordDt.trimmed();
    document.user = gsUserId;
    // A move inside the brand needs both code and name of the shop and is written as kind "M",
    // without telephone or address. The other kind, "T", needs all three typed fields and carries
    // no shop code.
    if (request.kind == MoveKind::Internal) {
        if (request.destination.storeName.trimmed().isEmpty() || request.destination.storeCd.trimmed().isEmpty())
            return Outcome::refused(8092);
        document.kind = QStringLiteral("M");
        document.receiver.storeCd = request.destination.storeCd.trimmed();
        document.receiver.name = request.destination.storeName.trimmed();
    } else {
        const MoveReceiver& typed = request.receiver;
        if (typed.name.trimmed().isEmpty() || typed.tel.trimmed().isEmpty() || typed.address.trimmed().isEmpty())
            return Outcome::refused(8091);
        // The limits are in CP949 bytes, where a Hangul syllable takes two: ten syllables count as
        // 20. The trimmed texts are measured because those are what goes into the document.
        if (const std::optional<QString> tooLong =
                cp949Overflow({{QString::fromUtf8(kReceiverName), typed.name.trimmed(), kNameBytes},
                               {QString::fromUtf8(kReceiverTel), typed.tel.trimmed(), kTelBytes},
                               {QString::fromUtf8(kReceiverAddress), typed.address.trimmed(), kAddressBytes}}))
            return Outcome::refused(*tooLong);
        document.kind = QStringLiteral("T");
        document.receiver.name = typed.name.trimmed();
        document.receiver.tel = typed.tel.trimmed();
        document.receiver.address = typed.address.trimmed();
    }

    // Every line is resolved before anything is written: its quantity, and the slot its size is
    // counted in under the opened shop's labels for the line's year and the order's level.
    const QString scope = teenScope(m_order.schLev.trimmed());
    // Labels already read, so lines that share a size table and year cost one read. The scope is
    // the same for the whole order and needs no part in the key.
    QHash<QString, QStringList> labelsOf;
    QStringList refusals;
    // A refused line doesn't end the loop, so the user sees all refused lines in one message, each
    // with the first reason found.
    for (int i = 0; i < request.lines.size(); ++i) {
        const MoveLine& line = request.lines.at(i);
        const auto refuse = [&](const char* why) {
            // The row number is filled in first, counted from 1. The five texts go in through one
            // arg() call, which replaces %2 to %6 together, so a "%3" inside an item name stays as
            // it is.
            refusals << QString::fromUtf8(kLineName)
                            .arg(i + 1)
                            .arg(line.schoolName, line.itemName, line.year, line.size, QString::fromUtf8(why));
        };
        // Negative quantities pass, down to -2147483648; 2147483648 is one too many and is
        // refused.
        const std::optional<qint64> quantity = parseStrictNumber(line.quantity, INT_MIN, INT_MAX);
        if (!quantity) {
            refuse(kBadQuantity);
            continue;
        }
        if (*quantity == 0) {
            refuse(kZeroQuantity);
            continue;
        }
        // The tab keeps the two parts apart: without it table "J2" with year "4" and table "J"
        // with year "24" would share a key.
        const QString key = line.sizeTab + QLatin1Char('\t') + line.year;
        if (!labelsOf.contains(key)) {
            // A failed read ends the whole save and drops the refusals collected so far, since the
            // remaining lines can't be judged.
            const std::optional<QStringList> labels = sizeLabels(gsCompany, m_shop.brandCd, scope, line.sizeTab, line.year);
            if (!labels)
                return Outcome::failed();
            labelsOf.insert(key, *labels);
        }
        const QStringList& labels = labelsOf[key];
        // A table counts as present when at least one label isn't blank. This comes before the
        // "A/S" case, so such a line needs a table too.
        const bool hasTable = std::any_of(labels.begin(), labels.end(), [](const QString& l) { return !l.trimmed().isEmpty(); });
        if (!hasTable) {
            refuse(kNoSizeTable);
            continue;
        }
        OutboundLine out{line.schoolCd, m_order.schDiv.trimmed(), line.itemCd, line.year, QList<qint64>(kSizeSlots, 0)};
        // "A/S" is not looked up among the labels: the line enters the document with zero in every
        // slot.
        if (line.size != kAfterSales) {
            int slot = -1;
            // The first matching slot wins, and blank labels are passed over so that a blank size
            // finds none. With labels "", "85", "90", a line of size "90" and quantity 3 puts 3 in
            // slot 2.
            for (int s = 0; s < labels.size() && slot < 0; ++s)
                if (!labels.at(s).trimmed().isEmpty() && labels.at(s).trimmed() == line.size)
                    slot = s;
            if (slot < 0) {
                refuse(kNoSuchSize);
                continue;
            }
            out.quantities[slot] = *quantity;
        }
        document.lines << out;
    }
    // One refused line refuses the whole move, before the transaction starts.
    if (!refusals.isEmpty())
        return Outcome::refused(QString::fromUtf8(kLinesRefused) + QStringLiteral("\r\n") + refusals.join(QStringLiteral("\r\n")));

    DbTransaction tx;
    if (!tx.ok())
        return Outcome::failed();
    // The insert's own outcome is handed back unchanged, and the commit is reached only when it
    // succeeded.
    const Outcome inserted = gfInsertOutboundRows(kSaveLabel, document);
    if (!inserted.ok())
        return inserted;
    if (!tx.commit())
        return Outcome::failed();
    return Outcome::done();
}

QString StockMove::slipText(const MoveRequest& request, const QDateTime& at)
{
    const bool internal = request.kind == MoveKind::Internal;
    QString name, tel, address;
    if (internal) {
        const QString code = request.destination.storeCd.trimmed();
        // Each function takes the company and the shop code, hence the same pair three times. If
        // the read fails or finds nothing, the receiver's lines stay blank and the slip is still
        // made.
        const std::optional<RecordSet> rs = db::select(
            QStringLiteral(" SELECT FN_STOREFULLNAME(?, ?) AS FULLNAME, FN_STOREADDRES(?, ?) AS ADDRES, FN_STORETEL(?, ?) AS TEL "),
            {gsCompany, code, gsCompany, code, gsCompany, code});
        if (rs && !rs->isEmpty()) {
            name = rs->text(0, QStringLiteral("FULLNAME"));
            address = rs->text(0, QStringLiteral("ADDRES"));
            tel = rs->text(0, QStringLiteral("TEL"));
        }
    } else {
        name = request.receiver.name.trimmed();
        tel = request.receiver.tel.trimmed();
        address = request.receiver.address.trimmed();
    }

    const QString rt = QStringLiteral("RT");
    const QString blank = QStringLiteral(" ");
    QString t;
    if (m_shop.prtStoreName)
        t += crlf(gsEscCenter + gsEscWide + m_shop.storeFullName + gsEscNormal);
    if (m_shop.prtStoreNo)
        t += crlf(gsEscLeft + gfPrtPad(QStringLiteral("[사업자] ") + m_shop.storeNo, 25));
    if (m_shop.prtAddress)
        t += crlf(QStringLiteral("[소재지] ") + m_shop.storeAddres);
    // The two widths, 20 and 22, fill a line of 42 columns. Unlike the three parts above, this
    // line doesn't depend on the shop's print settings.
    t += crlf(gfPrtPad(QStringLiteral("[대표자] ") + m_shop.storeCeo, 20) + gfPrtPad(QStringLiteral("[TEL] ") + m_shop.storeTel, 22, blank, rt));
    const QString mark = internal ? QStringLiteral("  IN  ") : QStringLiteral("  OUT  ");
    t += crlf(gfPrtPad(QStringLiteral("[판매일] ") + at.toString(QStringLiteral("yyyy.MM.dd hh:mm")), 26)
              + gfPrtPad(gsEscReverseOn + mark + gsEscReverseOff, 16, blank, rt));
    t += crlf(gsLine21);
    t += crlf(gsEscBoldOn + gfPrtPad(QStringLiteral("출고처 :  ") + m_shop.storeName, 22) + gsEscBoldOff);
    t += crlf(gsEscBoldOn + gfPrtPad(QStringLiteral("입고처 :  ") + name, 30) + gsEscBoldOff);
    // Ten spaces put the telephone and address under the receiver's name: "입고처" takes 6 columns
    // and " :  " another 4.
    t += crlf(QString(10, QLatin1Char(' ')) + tel);
    t += crlf(QString(10, QLatin1Char(' ')) + address);
    t += crlf(gsLine21);
    t += crlf(QStringLiteral(" 학교        품명           ST  SZ   수량"));
    t += crlf(gsDash42);
    // The widths 10, 17, 3, 4 and 7 make 41 columns, within the 42 of the dashed line. The
    // quantity is printed as the text in the request.
    for (const MoveLine& l : request.lines)
        t += crlf(gfPrtPad(l.schoolName, 10) + gfPrtPad(l.itemName, 17) + gfPrtPad(l.st, 3, blank, rt)
                  + gfPrtPad(l.size, 4, blank, rt) + gfPrtPad(l.quantity, 7, blank, rt));
    t += crlf(QString());
    t += crlf(gsLine21);
    // The bank account is printed only for an outside receiver. The 11 spaces set the number under
    // the bank's name, as "입금계좌 : " is 11 columns wide.
    if (!internal) {
        t += crlf(gfPrtPad(QStringLiteral("입금계좌 : ") + m_shop.bankName + QStringLiteral("  ") + m_shop.depositor, 42));
        t += crlf(gfPrtPad(QString(11, QLatin1Char(' ')) + m_shop.accNo, 42));
        t += crlf(gsLine21);
    }
    return t;
}

Outcome StockMove::printSlip(ReceiptPrinter& printer, const MoveRequest& request, const QDateTime& at)
{
    // The receiver is read before the printer opens, so a slow read holds no port.
    const QString text = slipText(request, at);
    // With a printer type other than "C" or "P" nothing is printed, and that counts as done.
    const QString kind = m_shop.prtType.trimmed();
    if (kind != QLatin1String("C") && kind != QLatin1String("P"))
        return Outcome::done();
    printer.open();
    if (!printer.portOpen)
        return Outcome::refused(QString::fromUtf8(kSlipNotPrinted));
    // Both results are taken before the test, so end() runs even when printing failed; joined in
    // one condition it could be skipped.
    const bool printed = printer.print(text);
    const bool ended = printer.end();
    if (!printed || !ended)
        return Outcome::refused(QString::fromUtf8(kSlipNotPrinted));
    return Outcome::done();
}
