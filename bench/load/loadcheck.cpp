/*
 * Compares what the terminals of a load run reported with the rows the database holds for one
 * company and records each disagreement as a finding. Both checks read their tables first and
 * leave with false, nothing recorded, when a query fails; true means only that the comparison was
 * made, so the caller must still look at the findings. Database rows and reports meet through one
 * text key of store, date and sequence number. Sales are compared receipt by receipt and then
 * order by order, while the race is a balance of card calls against stored card lines. A separate
 * text test tells whether a message is foreign to the clerk.
 */
#include "loadcheck.h"

#include "database.h"
#include "salecondition.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>

namespace {

// One order put together from three queries: the head gives status, bill, memo and amount due, the
// details only their count, and the payment rows the list. An order without detail rows keeps
// `lines` at 0.
struct StoredOrder {
    QString status;
    QString billNo;
    QString memo;
    qint64 due = 0;
    int lines = 0;
    QList<ReportedPayment> payments;
};

// Must build the same text as ReportedSale::key() and RaceItem::key(), since every lookup between
// reports and rows goes through it. The company is left out because each query is already limited
// to one.
QString keyOf(const RecordSet& rs, int r)
{
    return rs.text(r, QStringLiteral("STORECD")) + QLatin1Char('/') + rs.text(r, QStringLiteral("ORDDT")) + QLatin1Char('/')
           + rs.text(r, QStringLiteral("ORDSEQ"));
}

// Names a sale by terminal, running number and order key, so that a finding can be traced both to
// the terminal's run and to the row.
QString saleName(const ReportedSale& s)
{
    return QStringLiteral("terminal %1 sale %2 (%3)").arg(s.clerk).arg(s.n).arg(s.key());
}

// The lines that count: every line not cancelled and not itself a cancel line.
QList<ReportedPayment> standing(const QList<ReportedPayment>& lines)
{
    // The order of the input is kept, because the caller compares two such lists position by
    // position.
    QList<ReportedPayment> out;
    for (const ReportedPayment& l : lines)
        if (!l.cancelled && !l.name.contains(QStringLiteral("취소")))
            out << l;
    return out;
}

// Gives for example "카드 12000 #5001, 현금 3000"; a line without an approval number gets no "#" part.
QString linesText(const QList<ReportedPayment>& lines)
{
    QStringList out;
    for (const ReportedPayment& l : lines)
        out << QStringLiteral("%1 %2%3").arg(l.name).arg(l.amount).arg(l.appNo.isEmpty() ? QString() : QStringLiteral(" #") + l.appNo);
    return out.isEmpty() ? QStringLiteral("none") : out.join(QStringLiteral(", "));
}

}  // namespace

// Works in passes over the same maps: load the rows by order key, walk the reported sales, weigh
// the approvals, then walk the stored orders for what no sale explains. The memo count is filled
// in both walks and can be judged only after the second.
bool checkLoadRun(const QString& company, const QList<ReportedSale>& sales, LoadFindings* f)
{
    // COALESCE turns NULL into an empty text or 0, so a missing value compares equal to an unset
    // field of a report.
    const std::optional<RecordSet> heads = db::select(
        QStringLiteral("SELECT STORECD, ORDDT, ORDSEQ, COALESCE(STATNM, '') AS STATNM, COALESCE(BILLNO, '') AS BILLNO,"
                       " COALESCE(ORDMEMO, '') AS ORDMEMO, COALESCE(RECVAMT, 0) AS RECVAMT FROM S_ORDERHEAD WHERE COMPANY = ?"),
        {company});
    const std::optional<RecordSet> details = db::select(
        QStringLiteral("SELECT STORECD, ORDDT, ORDSEQ, COUNT(*) AS N FROM S_ORDERDETAIL WHERE COMPANY = ?"
                       " GROUP BY STORECD, ORDDT, ORDSEQ"),
        {company});
    // Only the number of detail rows per order is compared, so the grouping is left to the
    // database.
    const std::optional<RecordSet> payments = db::select(
        QStringLiteral("SELECT STORECD, ORDDT, ORDSEQ, COALESCE(PAYNAME, '') AS PAYNAME, APPAMT, COALESCE(APPNO, '') AS APPNO,"
                       " COALESCE(CANCELGB, '') AS CANCELGB FROM S_ADJUST WHERE COMPANY = ? ORDER BY STORECD, ORDDT, ORDSEQ, PAYSEQ"),
        {company});
    // Checked before the first finding is added: a failed read must not pass for a table without
    // rows, which would report every completed sale as lost.
    if (!heads || !details || !payments)
        return false;

    QHash<QString, StoredOrder> stored;
    for (int r = 0; r < heads->rowCount(); ++r) {
        StoredOrder& o = stored[keyOf(*heads, r)];
        o.status = heads->text(r, QStringLiteral("STATNM"));
        // Trimmed so that a bill number of nothing but blanks counts as no bill in the isEmpty()
        // tests below.
        o.billNo = heads->text(r, QStringLiteral("BILLNO")).trimmed();
        o.memo = heads->text(r, QStringLiteral("ORDMEMO"));
        o.due = heads->number(r, QStringLiteral("RECVAMT"));
    }
    // The contains() test matters: operator[] on an unknown key would insert an empty order, and
    // the walk over the stored orders would then report a head that does not exist.
    for (int r = 0; r < details->rowCount(); ++r)
        if (stored.contains(keyOf(*details, r)))
            stored[keyOf(*details, r)].lines = int(details->number(r, QStringLiteral("N")));
    // An order is listed once for each standing line with the approval, so two lines of one order
    // count as two, just as lines on two orders do.
    QHash<QString, QStringList> ordersOfApproval;
    for (int r = 0; r < payments->rowCount(); ++r) {
        const QString key = keyOf(*payments, r);
        const ReportedPayment l{payments->text(r, QStringLiteral("PAYNAME")), payments->number(r, QStringLiteral("APPAMT")),
                     payments->text(r, QStringLiteral("APPNO")).trimmed(), payments->text(r, QStringLiteral("CANCELGB")) == QLatin1String("Y")};
        if (!stored.contains(key)) {
            f->add(QStringLiteral("payment line without an order"), key + QLatin1Char(' ') + l.name);
            continue;
        }
        // The query sorts by PAYSEQ, so the list is built in that order, and the comparison with
        // the receipt relies on it.
        stored[key].payments << l;
        if (!l.appNo.isEmpty() && !l.cancelled && !l.name.contains(QStringLiteral("취소")))
            ordersOfApproval[l.appNo] << key;
    }

    const QString completed = salefacts::completedStatus();
    // The pointers refer to elements of the caller's list, which is constant here and outlives
    // both maps.
    QHash<QString, const ReportedSale*> claimed;  // order key -> the sale that had it
    QHash<QString, const ReportedSale*> billed;   // bill number -> the sale told it
    QHash<QString, int> completedMemos;
    for (const ReportedSale& s : sales) {
        // A sale that never got an order number has no key to look up, so nothing can be claimed
        // for it.
        if (s.ordSeq.isEmpty())
            continue;
        if (const ReportedSale* other = claimed.value(s.key()))
            f->add(QStringLiteral("order number given to two sales"), saleName(*other) + QStringLiteral(" and ") + saleName(s));
        // The claim is made before the test for completeness, so that an order given up by its
        // terminal is still known to belong to someone in the walk over the stored orders.
        claimed.insert(s.key(), &s);
        if (!s.complete)
            continue;
        if (const ReportedSale* other = billed.value(s.billNo))
            f->add(QStringLiteral("bill number told to two sales"), s.billNo + QLatin1Char(' ') + saleName(*other) + QStringLiteral(" and ") + saleName(s));
        billed.insert(s.billNo, &s);

        const auto it = stored.constFind(s.key());
        if (it == stored.cend()) {
            f->add(QStringLiteral("lost: completed sale not in the database"), saleName(s));
            continue;
        }
        // From here one sale can yield several findings: state and bill, order contents and
        // payments are judged independently, each group with its own chain of cases.
        const StoredOrder& o = *it;
        if (o.status != completed || o.billNo.isEmpty())
            f->add(QStringLiteral("lost: completed sale stored as not completed"),
                   saleName(s) + QStringLiteral(" state '%1' bill '%2'").arg(o.status, o.billNo));
        else if (o.billNo != s.billNo)
            f->add(QStringLiteral("changed: bill number differs from the receipt"), saleName(s) + QLatin1Char(' ') + s.billNo + QStringLiteral(" / ") + o.billNo);
        if (o.memo != s.memo || o.lines != s.lines || o.due != s.due)
            f->add(QStringLiteral("changed: order differs from what its terminal stored"),
                   saleName(s) + QStringLiteral(" memo '%1' lines %2 due %3").arg(o.memo).arg(o.lines).arg(o.due));
        // The payment lines the receipt shows, and no others, stand for the order.
        const QList<ReportedPayment> told = standing(s.payments);
        const QList<ReportedPayment> kept = standing(o.payments);
        qint64 keptTotal = 0;
        for (const ReportedPayment& l : kept)
            keptTotal += l.amount;
        // The sizes are compared first, which also keeps the loop's index inside both lists.
        bool same = kept.size() == told.size();
        for (int i = 0; same && i < kept.size(); ++i)
            same = kept.at(i).name == told.at(i).name && kept.at(i).amount == told.at(i).amount && kept.at(i).appNo == told.at(i).appNo;
        // Overpayment is tested before mere difference, so a double charge is reported once under
        // its graver kind. With 10000 due and two standing lines of 10000, the total of 20000 is
        // reported here and the differing lines are not reported again.
        if (keptTotal > o.due)
            f->add(QStringLiteral("charged twice: payments above the amount due"),
                   saleName(s) + QStringLiteral(" paid %1 of %2").arg(keptTotal).arg(o.due));
        else if (!same)
            f->add(QStringLiteral("lost: payment lines differ from the receipt"),
                   saleName(s) + QStringLiteral(": stored %1; on the receipt %2").arg(linesText(kept), linesText(told)));
        // Counted by memo, not by order key, because a sale sent twice stands under two order
        // numbers. This needs each sale of the run to carry a memo of its own.
        ++completedMemos[o.memo];
    }

    // The card service's approval numbers are not unique among themselves: an approval counts
    // twice only when it stands on more orders than the terminals said they were approved for.
    QHash<QString, int> approvalsTold;
    // Given-up sales are included too, since their terminals may also have been told of an
    // approval.
    for (const ReportedSale& s : sales)
        for (const ReportedPayment& p : standing(s.payments))
            if (!p.appNo.isEmpty())
                ++approvalsTold[p.appNo];
    // With an approval told on two receipts, two stored lines are accepted and a third is
    // reported. The floor of 1 lets a single line pass here even when no receipt shows its
    // approval.
    for (auto it = ordersOfApproval.cbegin(); it != ordersOfApproval.cend(); ++it)
        if (it.value().size() > qMax(1, approvalsTold.value(it.key())))
            f->add(QStringLiteral("charged twice: one approval stored twice"), it.key() + QLatin1Char(' ') + it.value().join(QLatin1Char(' ')));

    // Each repeat is reported against the order seen last with that number, so three orders
    // sharing a bill give two findings.
    QHash<QString, QString> bills;  // stored bill number -> order
    for (auto it = stored.cbegin(); it != stored.cend(); ++it) {
        const StoredOrder& o = it.value();
        if (!o.billNo.isEmpty()) {
            if (bills.contains(o.billNo))
                f->add(QStringLiteral("bill number stored twice"), o.billNo + QLatin1Char(' ') + bills.value(o.billNo) + QLatin1Char(' ') + it.key());
            bills.insert(o.billNo, it.key());
        }
        const ReportedSale* s = claimed.value(it.key());
        if (!s) {
            // A head no terminal was told of: a unit that reached the table though its terminal
            // was told it failed, or half of one.
            f->add(QStringLiteral("order no terminal was given"),
                   it.key() + QStringLiteral(" state '%1' memo '%2' lines %3").arg(o.status, o.memo).arg(o.lines));
            // The tests below read the claiming sale, which is null for this order.
            continue;
        }
        // Added to the memo count as well: if the clerk rang the sale up again and that order
        // completed too, the memo reaches 2 and is reported as a duplicate below.
        if (!s->complete && o.status == completed) {
            // Given up by its terminal, yet completed: the clerk was told a failure that was none.
            ++completedMemos[o.memo];
            f->add(QStringLiteral("completed though its terminal gave it up"), saleName(*s) + QLatin1Char(' ') + o.billNo);
        }
        // A given-up order may exist, but no payment may still stand on it; lines that were
        // cancelled, and the cancel lines themselves, do not count.
        if (!s->complete && o.status != completed && !standing(o.payments).isEmpty())
            f->add(QStringLiteral("paid but not completed (given up)"), saleName(*s));
    }
    for (auto it = completedMemos.cbegin(); it != completedMemos.cend(); ++it)
        if (it.value() > 1)
            f->add(QStringLiteral("duplicated: one sale completed twice"), it.key());
    return true;
}

// All payment rows are read before the first order is judged. Then each order is balanced on its
// own, with tallies by approval number for the calls on one side and the stored lines on the
// other. Calls whose key matches none of the items are not looked at.
bool checkRaceRun(const QString& company, const QList<RaceItem>& items, const QList<CardCall>& calls, LoadFindings* f)
{
    struct Line {
        QString table;
        int paySeq = 0;
        QString name;
        qint64 amount = 0;
        QString appNo;
        QString cancelledAppNo;
        bool cancelled = false;
    };
    // These two names are compared whole, unlike the search for "취소" elsewhere, so that a cancel
    // line is not taken for a charge and other means of payment stay out of the card balance.
    const QString card = QStringLiteral("카드");
    const QString cardCancel = QStringLiteral("카드취소");
    QHash<QString, QList<Line>> linesOf;  // order key -> its payment and collection lines
    for (const QString& table : {QStringLiteral("S_ADJUST"), QStringLiteral("S_CREDIT")}) {
        const std::optional<RecordSet> rs = db::select(
            QStringLiteral("SELECT STORECD, ORDDT, ORDSEQ, PAYSEQ, COALESCE(PAYNAME, '') AS PAYNAME, APPAMT, COALESCE(APPNO, '') AS APPNO,"
                           " COALESCE(APPSORNO, '') AS APPSORNO, COALESCE(CANCELGB, '') AS CANCELGB FROM %1 WHERE COMPANY = ?")
                .arg(table),
            {company});
        if (!rs)
            return false;
        for (int r = 0; r < rs->rowCount(); ++r)
            linesOf[keyOf(*rs, r)] << Line{table, int(rs->number(r, QStringLiteral("PAYSEQ"))), rs->text(r, QStringLiteral("PAYNAME")).trimmed(),
                                           rs->number(r, QStringLiteral("APPAMT")), rs->text(r, QStringLiteral("APPNO")).trimmed(),
                                           rs->text(r, QStringLiteral("APPSORNO")).trimmed(),
                                           rs->text(r, QStringLiteral("CANCELGB")) == QLatin1String("Y")};
    }

    for (const RaceItem& item : items) {
        // An order without payment rows gets an empty list and is still judged, so its approvals
        // come out as lost.
        const QString key = item.key();
        const QString name = QStringLiteral("item %1 (%2)").arg(item.item).arg(key);
        const QList<Line> lines = linesOf.value(key);
        // The calls for this order, by what they were for.
        int approvedAtOrder = 0;
        QHash<QString, int> given[2];      // S_ADJUST, S_CREDIT: approval -> approved card calls
        QHash<QString, int> cancelCalls;   // approval taken back -> approved card cancels
        for (const CardCall& c : calls) {
            // Declined calls moved no money, and calls that were not for a card have no card line
            // to be set against.
            if (c.key != key || !c.card || !c.approved)
                continue;
            if (c.cancel) {
                ++cancelCalls[c.cancelledAppNo];
            } else if (c.subject == CardCall::Subject::Receivable) {
                ++given[1][c.appNo];
            } else {
                // Approvals for anything but a receivable are held against S_ADJUST, and they
                // alone enter the balance of the order's own charge.
                ++given[0][c.appNo];
                ++approvedAtOrder;
            }
        }
        QHash<QString, int> stored[2];     // approval -> card lines holding it
        QHash<QString, int> cancelLines;   // approval -> card cancel lines taking it back
        QHash<QString, int> cancelledKept; // approval -> card lines marked cancelled
        int cardStanding = 0;
        int cancelsAtOrder = 0;
        qint64 collected = 0;
        for (const Line& l : lines) {
            const int t = l.table == QLatin1String("S_CREDIT") ? 1 : 0;
            if (l.name == card) {
                // Lines marked cancelled are tallied here too, because they still prove that the
                // approval was stored; only the standing count leaves them out.
                ++stored[t][l.appNo];
                if (l.cancelled)
                    ++cancelledKept[l.appNo];
                else if (t == 0)
                    ++cardStanding;
            } else if (l.name == cardCancel) {
                // A second cancel line of one approval is a finding of its own, below; the charge
                // counts it once.
                if (cancelLines[l.cancelledAppNo]++ == 0 && t == 0)
                    ++cancelsAtOrder;
            }
            // What a collection of the receivable took: every standing line but a deferral again.
            if (t == 1 && l.paySeq == item.paySeq && !l.cancelled && !l.name.contains(QStringLiteral("취소"))
                && l.name != QStringLiteral("미수금"))
                collected += l.amount;
        }

        // One charge: the approvals less the cancels stored are the card lines the sale holds.
        const int net = approvedAtOrder - cancelsAtOrder;
        // Two approvals with one stored cancel and one standing line balance at 1. Two approvals
        // with no cancel give a net of 2, a double charge. One approval with no line gives 1
        // against 0, which falls to the next case as lost.
        if (net > 1 || cardStanding > 1)
            f->add(QStringLiteral("charged twice: an order charged more than once"),
                   name + QStringLiteral(" %1 approved, %2 cancels stored, %3 card lines stand").arg(approvedAtOrder).arg(cancelsAtOrder).arg(cardStanding));
        else if (net != cardStanding)
            f->add(QStringLiteral("lost: approved card calls less stored cancels differ from the sale's card lines"),
                   name + QStringLiteral(" %1 approved, %2 cancels stored, %3 card lines stand").arg(approvedAtOrder).arg(cancelsAtOrder).arg(cardStanding));
        if (item.kind == RaceItem::Kind::Receivable && collected > item.owed)
            f->add(QStringLiteral("charged twice: a receivable collected beyond its amount"),
                   name + QStringLiteral(" line %1: %2 collected of %3").arg(item.paySeq).arg(collected).arg(item.owed));

        // Every approval stands on a line of what it was for, or was taken back at the service.
        for (int t = 0; t < 2; ++t)
            for (auto it = given[t].cbegin(); it != given[t].cend(); ++it) {
                // Cancels beyond the lines marked cancelled are taken as approvals withdrawn
                // before a line was kept. One approval, no line and one cancel give voided 1 and
                // missing 0; with the line stored and marked, voided is 0 and missing is again 0.
                // One approval with neither line nor cancel leaves 1 missing.
                const int voided = qMax(0, cancelCalls.value(it.key()) - cancelledKept.value(it.key()));
                const int missing = it.value() - stored[t].value(it.key()) - voided;
                if (missing > 0)
                    f->add(QStringLiteral("lost: an approval the card service gave is on no line"),
                           name + QStringLiteral(" #%1: %2 approved, %3 stored").arg(it.key()).arg(it.value()).arg(stored[t].value(it.key())));
            }
        // The opposite direction: two lines holding an approval that was given once are reported,
        // and so is one line whose approval no call gave, as that counts as 0.
        for (int t = 0; t < 2; ++t)
            for (auto it = stored[t].cbegin(); it != stored[t].cend(); ++it)
                if (it.value() > given[t].value(it.key()))
                    f->add(QStringLiteral("duplicated: a card line no call approved"),
                           name + QStringLiteral(" #%1: %2 stored, %3 approved").arg(it.key()).arg(it.value()).arg(given[t].value(it.key())));

        // A payment is cancelled once: one cancel call at the service, one cancel line.
        for (auto it = cancelCalls.cbegin(); it != cancelCalls.cend(); ++it) {
            if (it.value() > 1)
                f->add(QStringLiteral("cancelled twice: one approval cancelled twice at the card service"),
                       name + QStringLiteral(" #%1: %2 cancels").arg(it.key()).arg(it.value()));
            // One cancel line is enough however many cancels were accepted, since the surplus
            // calls have just been reported.
            if (cancelLines.value(it.key()) < qMin(it.value(), 1))
                f->add(QStringLiteral("lost: a cancel the card service accepted is not stored"), name + QStringLiteral(" #%1").arg(it.key()));
        }
        for (auto it = cancelLines.cbegin(); it != cancelLines.cend(); ++it)
            if (it.value() > 1)
                f->add(QStringLiteral("cancelled twice: two cancel lines for one payment"),
                       name + QStringLiteral(" #%1: %2 cancel lines").arg(it.key()).arg(it.value()));
    }
    return true;
}

bool looksForeign(const QString& text)
{
    // Both patterns are static, so they are built once and reused for each text. The second needs
    // two runs of at least two Latin letters with only blanks or the listed punctuation between
    // them, so one foreign word or a code within a Korean sentence passes.
    static const QRegularExpression hangul(QStringLiteral("[\\x{AC00}-\\x{D7A3}]"));
    static const QRegularExpression latinWords(QStringLiteral("[A-Za-z]{2,}[\\s:,.\"'()-]+[A-Za-z]{2,}"));
    // A blank text showed the clerk nothing, and without this test it would count as foreign for
    // lack of Hangul.
    if (text.trimmed().isEmpty())
        return false;
    // Either sign is enough: "오류: duplicate key" has Hangul but also two Latin words in a row. A
    // text of digits alone has no Hangul and counts as foreign.
    return !hangul.match(text).hasMatch() || latinWords.match(text).hasMatch();
}
