/*
 * Turns picked orders into receipt slips and prints them, reporting which rows are finished. For a
 * new order print() reads the units, has tagText() compose the slip and holds it back until
 * another order or the end of the picks, so that the rows sharing it are known when printTag()
 * sends it. Printer trouble is remembered and told once at the end, whereas a failed read ends the
 * run. Database texts lose their control characters in units(), before tagText() adds the
 * printer's own escape sequences; filtering the finished slip instead would strip those as well.
 */
#include "keepingtag.h"

#include "database.h"
#include "login.h"
#include "receiptprinter.h"
#include "storecontext.h"

namespace {

// The printer's failure after the tag button, and after a securing that went through.
const QString kTagLost = QStringLiteral("프린터에 문제가 생겨 키핑 태그 출력을 못 합니다.");
const QString kTagAgain = QStringLiteral("TAG 버튼으로 다시 출력하세요.");
const QString kSecured = QStringLiteral("정상적으로 예약확보가 완료되었습니다.");

const QString kCrLf = QStringLiteral("\r\n");

// A stored text as it may reach the printer: line breaks stay (they start a printed line), every
// other control character goes, so that a typed escape cannot reach the printer as a command.
QString printable(QString text)
{
    // Other_Control covers tab, ESC and the codes U+007F to U+009F as well as CR and LF, which the
    // first two tests spare.
    text.removeIf([](QChar c) {
        return c != QLatin1Char('\r') && c != QLatin1Char('\n') && (c.category() == QChar::Other_Control);
    });
    return text;
}

// Leading blanks are kept, unlike with QString::trimmed. part() relies on this: its separating
// blank survives in front of a value, while a blank alone shrinks to nothing.
QString rtrimmed(const QString& s)
{
    qsizetype n = s.size();
    while (n > 0 && s.at(n - 1).isSpace())
        --n;
    return s.left(n);
}

// A part of the alteration text, after a blank where it takes one; nothing for an empty part.
QString part(const QString& value, bool blank) { return rtrimmed((blank ? QStringLiteral(" ") : QString()) + value); }

}  // namespace

// The length decides: "20250301" has 8 characters and gives the filled mark, "Y" the hollow one,
// and a text of blanks alone gives a blank.
QString KeepingTag::markSign(const QString& stored)
{
    const QString t = rtrimmed(stored);
    if (t.isEmpty())
        return QStringLiteral(" ");
    return t.size() > 5 ? QStringLiteral("■") : QStringLiteral("□");
}

// The USEYN test on alterations belongs to the LEFT JOIN. In the WHERE clause it would drop units
// without a live alteration; here such a unit comes back once with null alteration columns, and a
// unit with two alterations comes back twice.
std::optional<QList<TagUnit>> KeepingTag::units(const QString& ordDt, const QString& ordSeq)
{
    // Ordered down to the alteration row, so that both engines print the same bytes and a unit's
    // alteration lines follow its unit line.
    const std::optional<RecordSet> rs = db::select(
        QStringLiteral(
            "SELECT H.BILLNO, H.CUSTNAME, H.CUSTTEL, D.SCHOOLNM, H.RECEIPTNO, D.ST, D.UNIFORMNM, D.SIZE,\r\n"
            "       R.RESERVEDT, R.REPAIRDT, H.ORDMEMO, H.HANDDT, R.PKEY, R.RESEQ, H.SCHBAN, H.SCHBUN,\r\n"
            "       P.REPAIRSEQ, P.REPAIRITM, P.REPAIRDTL1, P.REPAIRDTL2, P.REPAIRDTL3, P.REPAIRDTL4, P.REPAIRSIZE,\r\n"
            "       P.REPAIRUNIT, P.REPAIRMEMO\r\n"
            "  FROM S_ORDERHEAD H\r\n"
            "  JOIN S_ORDERDETAIL D ON D.COMPANY = H.COMPANY AND D.STORECD = H.STORECD AND D.ORDDT = H.ORDDT\r\n"
            "                      AND D.ORDSEQ = H.ORDSEQ\r\n"
            "  JOIN S_REPAIRDETAIL R ON R.COMPANY = H.COMPANY AND R.STORECD = H.STORECD AND R.ORDDT = H.ORDDT\r\n"
            "                       AND R.ORDSEQ = H.ORDSEQ AND R.PKEY = D.PKEY\r\n"
            "  LEFT JOIN S_REPAIR P ON P.COMPANY = R.COMPANY AND P.STORECD = R.STORECD AND P.ORDDT = R.ORDDT\r\n"
            "                      AND P.ORDSEQ = R.ORDSEQ AND P.PKEY = R.PKEY AND P.USEYN = 'Y'\r\n"
            " WHERE R.USEYN = 'Y' AND H.COMPANY = ? AND H.STORECD = ? AND H.ORDDT = ? AND H.ORDSEQ = ?\r\n"
            " ORDER BY D.DETAILSEQ, R.RESEQ, P.REPAIRSEQ"),
        {gsCompany, m_shop.storeCd, ordDt.trimmed(), ordSeq.trimmed()});
    // No value means the read failed, an empty list that the order has no live unit; print()
    // treats the two differently.
    if (!rs)
        return std::nullopt;
    QList<TagUnit> out;
    for (int r = 0; r < rs->rowCount(); ++r) {
        const auto t = [&](const char* c) { return printable(rs->text(r, QLatin1String(c))); };
        TagUnit u;
        u.billNo = t("BILLNO");
        u.custName = t("CUSTNAME");
        u.custTel = t("CUSTTEL");
        u.schoolNm = t("SCHOOLNM");
        u.receiptNo = t("RECEIPTNO");
        u.uniformNm = t("ST") + QLatin1Char(' ') + t("UNIFORMNM");
        u.size = t("SIZE");
        u.reserveDt = t("RESERVEDT");
        u.repairDt = t("REPAIRDT");
        u.ordMemo = t("ORDMEMO");
        u.handDt = t("HANDDT");
        u.unitKey = rtrimmed(t("PKEY")) + t("RESEQ").trimmed();
        u.schBan = t("SCHBAN");
        u.schBun = t("SCHBUN");
        // A null REPAIRSEQ means the join found no alteration. Without this test the text would be
        // a bare "o ", which tagText would print as an alteration line. With item "Hem", size "3"
        // and unit "cm" alone, the parts give "o  Hem 3 cm".
        if (!rs->value(r, QStringLiteral("REPAIRSEQ")).isNull())
            u.repairText = QStringLiteral("o ") + part(t("REPAIRITM"), true) + part(t("REPAIRDTL1"), true)
                           + part(t("REPAIRDTL2"), true) + part(t("REPAIRDTL3"), false) + part(t("REPAIRDTL4"), true)
                           + part(t("REPAIRSIZE"), true) + part(t("REPAIRUNIT"), true) + part(t("REPAIRMEMO"), false);
        out.append(u);
    }
    return out;
}

QString KeepingTag::tagText(const QList<TagUnit>& units) const
{
    if (units.isEmpty())
        return {};
    // The rows share one order head, so the first supplies the heading and footer; the school name
    // is that of the first order line.
    const TagUnit& h = units.first();
    const QString d = h.handDt;
    QStringList l;
    l << gsEscCenter + gsEscWide + QStringLiteral("KEEPING") + gsEscNormal;
    // "20250301" is printed as "2025.03.01". The two fields take 26 and 16 places, together the 42
    // of the alteration and memo lines.
    l << gfPrtPad(d.left(4) + QLatin1Char('.') + d.mid(4, 2) + QLatin1Char('.') + d.right(2), 26, QStringLiteral(" "), QStringLiteral("LF"))
             + gfPrtPad(h.billNo.trimmed(), 16, QStringLiteral(" "), QStringLiteral("RT"));
    l << gsLine21;
    l << gfPrtPad(h.schoolNm.trimmed(), 20, QStringLiteral(" "), QStringLiteral("RT"))
             + gfPrtPad(h.schBan.trimmed() + QLatin1Char('-') + h.schBun.trimmed(), 20, QStringLiteral(" "), QStringLiteral("RT"));
    l << gsEscWide + gfPrtPad(h.custName.trimmed(), 12, QStringLiteral(" "), QStringLiteral("LT")) + gsEscNormal
             + gfPrtPad(QStringLiteral("[ ") + h.custTel.trimmed() + QStringLiteral(" ]"), 18, QStringLiteral(" "), QStringLiteral("RT"));
    l << gsLine21;
    l << QStringLiteral(" 품명") + QString(18, QLatin1Char(' ')) + QStringLiteral("Size  예약   수선");

    // Holds the unit whose line was last printed with an alteration. Two alterations of one unit
    // arrive as two rows and print three lines: the unit, the first text, the second text. This
    // needs a unit's rows to follow each other, as the query orders them.
    QString lastAltered;
    for (const TagUnit& u : units) {
        const QString unitLine = gfPrtPad(u.uniformNm.trimmed(), 22, QStringLiteral(" "), QStringLiteral("LT"))
                                 + gfPrtPad(u.size.trimmed(), 5, QStringLiteral(" "), QStringLiteral("RT"))
                                 + gfPrtPad(markSign(u.reserveDt).trimmed(), 5, QStringLiteral(" "), QStringLiteral("RT"))
                                 + gfPrtPad(markSign(u.repairDt).trimmed(), 7, QStringLiteral(" "), QStringLiteral("RT"));
        const QString repair = u.repairText.trimmed();
        if (repair.isEmpty()) {
            l << unitLine;
        } else if (u.unitKey == lastAltered) {
            l << gfPrtPad(repair, 42, QStringLiteral(" "), QStringLiteral("LF"));
        } else {
            l << unitLine << gfPrtPad(repair, 42, QStringLiteral(" "), QStringLiteral("LF"));
            lastAltered = u.unitKey;
        }
    }

    l << gsLine21;
    l << gsEscCenter + gsEscWide + m_shop.storeName + QLatin1Char(' ') + h.receiptNo + gsEscNormal;
    l << gsLine21;
    l << gfPrtPad(QStringLiteral("MEMO"), 42, QStringLiteral(" "), QStringLiteral("LF"));
    l << gfPrtPad(h.ordMemo, 42, QStringLiteral(" "), QStringLiteral("LF"));
    // join() puts line ends between the lines alone, so the last one gets its own.
    return l.join(kCrLf) + kCrLf;
}

bool KeepingTag::printTag(const QString& text)
{
    m_printer.open();
    if (!m_printer.portOpen) {
        m_printer.comClose();
        return false;
    }
    // end() is skipped when print() fails. Both failure paths close the port here, while the
    // successful one leaves after end() without a further call.
    if (!m_printer.print(text) || !m_printer.end()) {
        m_printer.comClose();
        return false;
    }
    return true;
}

TagRun KeepingTag::print(const QList<TagPick>& picks, Caller caller)
{
    TagRun run;
    bool printerFailed = false;
    // These three describe the slip held back. A non-empty pendingText means one is waiting;
    // pendingKey is not cleared by flush, so it counts only together with the text.
    QString pendingKey;
    QString pendingText;
    QList<int> pendingRows;
    // A failed slip keeps its rows out of done but does not stop the run: later orders are still
    // tried.
    const auto flush = [&] {
        if (pendingText.isEmpty())
            return;
        if (printTag(pendingText))
            run.done += pendingRows;
        else
            printerFailed = true;
        pendingText.clear();
        pendingRows.clear();
    };
    const auto finish = [&](Outcome ending) {
        // A failed read keeps its own outcome even when the printer failed too, as it has already
        // been reported.
        if (printerFailed && ending.kind != Outcome::Kind::Failed) {
            const QString text = caller == Caller::TagButton
                                     ? kTagLost + kCrLf + kTagAgain
                                     : kSecured + kCrLf + QStringLiteral("하지만 ") + kTagLost + kCrLf + kTagAgain;
            ending = Outcome::refused(text);
        }
        run.outcome = ending;
        return run;
    };
    for (const TagPick& p : picks) {
        const QString key = p.ordDt.trimmed() + p.ordSeq.trimmed();
        if (!pendingText.isEmpty() && key == pendingKey) {
            pendingRows << p.row;
            continue;
        }
        const std::optional<QList<TagUnit>> found = units(p.ordDt, p.ordSeq);
        if (!found) {
            // The slip in waiting belongs to an order read successfully, so it is printed before
            // the run ends.
            flush();
            return finish(Outcome::failed());
        }
        // An order without units leaves the waiting slip alone. In the picks A, empty, A, the
        // second A still joins the first one's slip.
        if (found->isEmpty()) {
            run.done << p.row;
            continue;
        }
        // Must come before the pending values are overwritten, or the former order's slip would be
        // lost.
        flush();
        pendingKey = key;
        pendingText = tagText(*found);
        pendingRows = {p.row};
    }
    // No further order follows to push out the last slip.
    flush();
    return finish(Outcome::done());
}
