#include "loadcheck.h"

#include "database.h"
#include "salecondition.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>

namespace {

struct StoredOrder {
    QString status;
    QString billNo;
    QString memo;
    qint64 due = 0;
    int lines = 0;
    QList<ReportedPayment> payments;
};

QString keyOf(const RecordSet& rs, int r)
{
    return rs.text(r, QStringLiteral("STORECD")) + QLatin1Char('/') + rs.text(r, QStringLiteral("ORDDT")) + QLatin1Char('/')
           + rs.text(r, QStringLiteral("ORDSEQ"));
}

QString saleName(const ReportedSale& s)
{
    return QStringLiteral("terminal %1 sale %2 (%3)").arg(s.clerk).arg(s.n).arg(s.key());
}

// The lines that count: every line not cancelled and not itself a cancel line.
QList<ReportedPayment> standing(const QList<ReportedPayment>& lines)
{
    QList<ReportedPayment> out;
    for (const ReportedPayment& l : lines)
        if (!l.cancelled && !l.name.contains(QStringLiteral("취소")))
            out << l;
    return out;
}

QString linesText(const QList<ReportedPayment>& lines)
{
    QStringList out;
    for (const ReportedPayment& l : lines)
        out << QStringLiteral("%1 %2%3").arg(l.name).arg(l.amount).arg(l.appNo.isEmpty() ? QString() : QStringLiteral(" #") + l.appNo);
    return out.isEmpty() ? QStringLiteral("none") : out.join(QStringLiteral(", "));
}

}  // namespace

bool checkLoadRun(const QString& company, const QList<ReportedSale>& sales, LoadFindings* f)
{
    const std::optional<RecordSet> heads = db::select(
        QStringLiteral("SELECT STORECD, ORDDT, ORDSEQ, COALESCE(STATNM, '') AS STATNM, COALESCE(BILLNO, '') AS BILLNO,"
                       " COALESCE(ORDMEMO, '') AS ORDMEMO, COALESCE(RECVAMT, 0) AS RECVAMT FROM S_ORDERHEAD WHERE COMPANY = ?"),
        {company});
    const std::optional<RecordSet> details = db::select(
        QStringLiteral("SELECT STORECD, ORDDT, ORDSEQ, COUNT(*) AS N FROM S_ORDERDETAIL WHERE COMPANY = ?"
                       " GROUP BY STORECD, ORDDT, ORDSEQ"),
        {company});
    const std::optional<RecordSet> payments = db::select(
        QStringLiteral("SELECT STORECD, ORDDT, ORDSEQ, COALESCE(PAYNAME, '') AS PAYNAME, APPAMT, COALESCE(APPNO, '') AS APPNO,"
                       " COALESCE(CANCELGB, '') AS CANCELGB FROM S_ADJUST WHERE COMPANY = ? ORDER BY STORECD, ORDDT, ORDSEQ, PAYSEQ"),
        {company});
    if (!heads || !details || !payments)
        return false;

    QHash<QString, StoredOrder> stored;
    for (int r = 0; r < heads->rowCount(); ++r) {
        StoredOrder& o = stored[keyOf(*heads, r)];
        o.status = heads->text(r, QStringLiteral("STATNM"));
        o.billNo = heads->text(r, QStringLiteral("BILLNO")).trimmed();
        o.memo = heads->text(r, QStringLiteral("ORDMEMO"));
        o.due = heads->number(r, QStringLiteral("RECVAMT"));
    }
    for (int r = 0; r < details->rowCount(); ++r)
        if (stored.contains(keyOf(*details, r)))
            stored[keyOf(*details, r)].lines = int(details->number(r, QStringLiteral("N")));
    QHash<QString, QStringList> ordersOfApproval;
    for (int r = 0; r < payments->rowCount(); ++r) {
        const QString key = keyOf(*payments, r);
        const ReportedPayment l{payments->text(r, QStringLiteral("PAYNAME")), payments->number(r, QStringLiteral("APPAMT")),
                     payments->text(r, QStringLiteral("APPNO")).trimmed(), payments->text(r, QStringLiteral("CANCELGB")) == QLatin1String("Y")};
        if (!stored.contains(key)) {
            f->add(QStringLiteral("payment line without an order"), key + QLatin1Char(' ') + l.name);
            continue;
        }
        stored[key].payments << l;
        if (!l.appNo.isEmpty() && !l.cancelled && !l.name.contains(QStringLiteral("취소")))
            ordersOfApproval[l.appNo] << key;
    }

    const QString completed = salefacts::completedStatus();
    QHash<QString, const ReportedSale*> claimed;  // order key -> the sale that had it
    QHash<QString, const ReportedSale*> billed;   // bill number -> the sale told it
    QHash<QString, int> completedMemos;
    for (const ReportedSale& s : sales) {
        if (s.ordSeq.isEmpty())
            continue;
        if (const ReportedSale* other = claimed.value(s.key()))
            f->add(QStringLiteral("order number given to two sales"), saleName(*other) + QStringLiteral(" and ") + saleName(s));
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
        bool same = kept.size() == told.size();
        for (int i = 0; same && i < kept.size(); ++i)
            same = kept.at(i).name == told.at(i).name && kept.at(i).amount == told.at(i).amount && kept.at(i).appNo == told.at(i).appNo;
        if (keptTotal > o.due)
            f->add(QStringLiteral("charged twice: payments above the amount due"),
                   saleName(s) + QStringLiteral(" paid %1 of %2").arg(keptTotal).arg(o.due));
        else if (!same)
            f->add(QStringLiteral("lost: payment lines differ from the receipt"),
                   saleName(s) + QStringLiteral(": stored %1; on the receipt %2").arg(linesText(kept), linesText(told)));
        ++completedMemos[o.memo];
    }

    // The card service's approval numbers are not unique among themselves: an approval counts
    // twice only when it stands on more orders than the terminals said they were approved for.
    QHash<QString, int> approvalsTold;
    for (const ReportedSale& s : sales)
        for (const ReportedPayment& p : standing(s.payments))
            if (!p.appNo.isEmpty())
                ++approvalsTold[p.appNo];
    for (auto it = ordersOfApproval.cbegin(); it != ordersOfApproval.cend(); ++it)
        if (it.value().size() > qMax(1, approvalsTold.value(it.key())))
            f->add(QStringLiteral("charged twice: one approval stored twice"), it.key() + QLatin1Char(' ') + it.value().join(QLatin1Char(' ')));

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
            continue;
        }
        if (!s->complete && o.status == completed) {
            // Given up by its terminal, yet completed: the clerk was told a failure that was none.
            ++completedMemos[o.memo];
            f->add(QStringLiteral("completed though its terminal gave it up"), saleName(*s) + QLatin1Char(' ') + o.billNo);
        }
        if (!s->complete && o.status != completed && !standing(o.payments).isEmpty())
            f->add(QStringLiteral("paid but not completed (given up)"), saleName(*s));
    }
    for (auto it = completedMemos.cbegin(); it != completedMemos.cend(); ++it)
        if (it.value() > 1)
            f->add(QStringLiteral("duplicated: one sale completed twice"), it.key());
    return true;
}

bool looksForeign(const QString& text)
{
    static const QRegularExpression hangul(QStringLiteral("[\\x{AC00}-\\x{D7A3}]"));
    static const QRegularExpression latinWords(QStringLiteral("[A-Za-z]{2,}[\\s:,.\"'()-]+[A-Za-z]{2,}"));
    if (text.trimmed().isEmpty())
        return false;
    return !hangul.match(text).hasMatch() || latinWords.match(text).hasMatch();
}
