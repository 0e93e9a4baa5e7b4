/*
 * Tracks receipts still to be printed as rows of S_RECEIPTOWED, keyed by order and payment number.
 * gfOweReceipt writes such a row under a terminal's name, and the two printed functions delete it
 * again. A payment replayed from the journal can add one through gfStoreRecoveredCollection.
 * OwedReceipts moves the rows left under earlier copies' names to its own terminal and turns them
 * into the text of a notice. Failures come back as false or as no value.
 */
#include "owedreceipts.h"

#include "holds.h"

#include "database.h"
#include "login.h"
#include "paymentlines.h"
#include "receivables.h"
#include "storecontext.h"
#include "terminalsession.h"

#include <QStringList>

namespace {

// Texts the notice makes at run time.
const QString kNoticeHead = QStringLiteral(
    "영수증을 출력하기 전에 프로그램이 끝난 거래가 있습니다. 거래는 저장되어 있습니다.\r\n"
    "판매 화면의 [반 품]에서 전표No나 고객명으로 찾아 [재발행]으로 영수증을 출력하십시오.");
QString noticeLine(const OwedReceipt& r)
{
    // Payment number 0 stands for the sale's own receipt; any other number is a payment on a
    // receivable.
    const QString kind = r.paySeq == 0 ? QStringLiteral("판매") : QStringLiteral("미수금 입금");
    const QString name = r.custName.trimmed().isEmpty() ? QStringLiteral("-") : r.custName.trimmed();
    const QString bill = r.billNo.trimmed().isEmpty() ? QStringLiteral("-") : r.billNo.trimmed();
    // The three texts go into one arg call, so a "%1" typed in a customer's name is not taken for
    // a placeholder.
    return QStringLiteral("%1  전표No %2  고객 %3").arg(kind, bill, name);
}
QString noticeMore(qsizetype n) { return QStringLiteral("외 %1건").arg(n); }
// With 12 receipts the notice lists 10 and closes with "외 2건".
constexpr qsizetype kNoticeLines = 10;

// Appended straight after a table name, hence the leading space; its four placeholders follow the
// order of keyParams.
const QString kWhereKey = QStringLiteral(" WHERE COMPANY = ? AND STORECD = ? AND ORDDT = ? AND ORDSEQ = ?");
SqlParams keyParams(const OrderKey& key) { return {key.company, key.storeCd, key.ordDt, key.ordSeq}; }

// A terminal's name begins with its machine's (TerminalSession); what a machine's journal
// recovers is owed by that machine under no session's name.

}  // namespace

// A receipt already owed is not added twice: the conflict branch moves its row to this terminal
// and renews its time.
bool gfOweReceipt(const OrderKey& key, int paySeq, const QString& terminal)
{
    SqlParams p = keyParams(key);
    p << paySeq << terminal;
    return bool(db::execute(QStringLiteral("INSERT INTO S_RECEIPTOWED (COMPANY, STORECD, ORDDT, ORDSEQ, PAYSEQ, TERMINAL, OWEDTM)"
                                           " VALUES (?, ?, ?, ?, ?, ?, q_now())"
                                           " ON CONFLICT (COMPANY, STORECD, ORDDT, ORDSEQ, PAYSEQ)"
                                           " DO UPDATE SET TERMINAL = excluded.TERMINAL, OWEDTM = excluded.OWEDTM"),
                            p));
}

bool gfReceiptPrinted(const OrderKey& key, int paySeq)
{
    SqlParams p = keyParams(key);
    p << paySeq;
    return bool(db::execute(QStringLiteral("DELETE FROM S_RECEIPTOWED") + kWhereKey + QStringLiteral(" AND PAYSEQ = ?"), p));
}

// Without a PAYSEQ condition this clears the sale's receipt and those of its payments together.
bool gfOrderReceiptsPrinted(const OrderKey& key)
{
    return bool(db::execute(QStringLiteral("DELETE FROM S_RECEIPTOWED") + kWhereKey, keyParams(key)));
}

bool gfStoreRecoveredCollection(const OrderKey& key, int paySeq, const PaymentRow& row)
{
    if (!gfStoreJournaledCollection(key, paySeq, row).ok())
        return false;
    // A unit of its own is enough: the journal marks the entry stored only after this returns, so
    // a stop in between replays it, passed over as stored, and comes here again.
    DbTransaction tx;
    if (!tx.ok())
        return false;
    // Covered and not closed: the window that took the payment never reached its completion.
    SqlParams p{key.company, key.storeCd};
    // The first two values fill the placeholders inside openReceivablesSql, which stands in FROM
    // and so comes before the key's five.
    p << keyParams(key) << paySeq;
    const std::optional<qint64> covered = db::scalar<qint64>(
        QStringLiteral("SELECT COUNT(*) FROM %1 R WHERE R.COMPANY = ? AND R.STORECD = ? AND R.ORDDT = ? AND R.ORDSEQ = ?"
                       " AND R.PAYSEQ = ? AND R.OPENAMT <= 0")
            .arg(openReceivablesSql()),
        p);
    // No value means the count failed; a count of zero is no error and commits with nothing owed.
    if (!covered)
        return false;
    if (*covered > 0 && !gfOweReceipt(key, paySeq, copiesName()))
        return false;
    return tx.commit();
}

OwedReceipts::OwedReceipts(const StoreContext& shop, QString terminal)
    : m_shop(shop)
    , m_terminal(std::move(terminal))
{
}

std::optional<QList<OwedReceipt>> OwedReceipts::takeOverFromEarlierCopies()
{
    // Shared by the select, with alias "R.", and the update, with none, so both test the same
    // condition with the same four parameters.
    const auto earlier = [](const QString& alias) {
        return QStringLiteral(" %1COMPANY = ? AND %1STORECD = ? AND %1TERMINAL LIKE ? ESCAPE '\\' AND %1TERMINAL NOT LIKE ? ESCAPE '\\'")
            .arg(alias);
    };
    const CopyPatterns copies = copyPatterns(m_terminal);
    const SqlParams p{gsCompany, m_shop.storeCd, copies.anyProcess, copies.ownProcess};
    // Reading and renaming form one unit: if either fails, the rows keep their old names and a
    // later call can find them again.
    DbTransaction tx;
    if (!tx.ok())
        return std::nullopt;
    // A receipt whose sale was deleted since is nobody's to print.
    const std::optional<RecordSet> rs = db::select(
        QStringLiteral("SELECT R.ORDDT, R.ORDSEQ, R.PAYSEQ, COALESCE(OH.BILLNO, '') AS BILLNO, COALESCE(OH.CUSTNAME, '') AS CUSTNAME"
                       " FROM S_RECEIPTOWED R JOIN S_ORDERHEAD OH ON OH.COMPANY = R.COMPANY AND OH.STORECD = R.STORECD"
                       " AND OH.ORDDT = R.ORDDT AND OH.ORDSEQ = R.ORDSEQ WHERE")
            + earlier(QStringLiteral("R.")) + QStringLiteral(" ORDER BY R.ORDDT, R.ORDSEQ, R.PAYSEQ"),
        p);
    if (!rs)
        return std::nullopt;
    // The new name binds first because SET precedes WHERE. With no join here, rows whose order is
    // gone are renamed too, though the list leaves them out.
    if (!db::execute(QStringLiteral("UPDATE S_RECEIPTOWED SET TERMINAL = ? WHERE") + earlier(QString()),
                     SqlParams{m_terminal} << p))
        return std::nullopt;
    if (!tx.commit())
        return std::nullopt;
    QList<OwedReceipt> out;
    for (int r = 0; r < rs->rowCount(); ++r) {
        const auto t = [&](const char* c) { return rs->text(r, QLatin1String(c)); };
        out << OwedReceipt{t("ORDDT"), t("ORDSEQ"), int(rs->number(r, QStringLiteral("PAYSEQ"))), t("BILLNO"), t("CUSTNAME")};
    }
    return out;
}

QString OwedReceipts::noticeText(const QList<OwedReceipt>& receipts)
{
    QStringList lines{kNoticeHead};
    for (qsizetype i = 0; i < receipts.size() && i < kNoticeLines; ++i)
        lines << noticeLine(receipts.at(i));
    if (receipts.size() > kNoticeLines)
        lines << noticeMore(receipts.size() - kNoticeLines);
    return lines.join(QStringLiteral("\r\n"));
}

// Asking for the notice also takes the receipts over, so it is more than a read. No value covers
// both a failed takeover and nothing owed.
std::optional<QString> OwedReceipts::notice()
{
    const std::optional<QList<OwedReceipt>> receipts = takeOverFromEarlierCopies();
    if (!receipts || receipts->isEmpty())
        return std::nullopt;
    return noticeText(*receipts);
}
