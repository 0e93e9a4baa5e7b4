/*
 * Reads and writes the payment lines of an order in S_ADJUST and the collection lines of its
 * receivables in S_CREDIT. A PaymentRow holds the thirteen stored cells as text; lineParams turns
 * them into statement values, and gfLoadPaymentLines turns them back. The two append functions
 * draw a line's number and insert it without a transaction of their own, while the store functions
 * open one around their checks and writes. Stores from the journal or of a cancel first look for a
 * line of the same name and approval number, so repeating one does not store that approval twice.
 */
#include "paymentlines.h"

#include "terminalnumbers.h"

#include "database.h"
#include "salecondition.h"
#include "login.h"
#include "terminalsession.h"

#include <QSet>

#include <climits>

namespace {

const QString kStoreLabel = QStringLiteral("frmSale10 : cmdPOSRun");
const QString kWhereKey = QStringLiteral(" WHERE COMPANY = ? AND STORECD = ? AND ORDDT = ? AND ORDSEQ = ?");

// The four values stand in the order of the marks in kWhereKey. Values for marks before the WHERE
// go ahead of them, those for added conditions after.
SqlParams keyParams(const OrderKey& k)
{
    return {k.company, k.storeCd, k.ordDt, k.ordSeq};
}

// The stored columns after the key and PAYSEQ, in table order; the two amounts as numbers.
SqlParams lineParams(const PaymentRow& row)
{
    SqlParams params;
    // The order must be that of kLineColumns, since the values are bound by position: PAYNAME is
    // column 1 and APPDTTM column 13.
    for (int c = paycol::PayName; c <= paycol::AppDtTm; ++c) {
        if (c == paycol::PayAmt || c == paycol::AppAmt)
            params << amountValue(row.text(c));
        else if (c == paycol::PayInfoNo)
            params << secret(row.text(c));  // a cash receipt's identity: never in a statement's record
        else
            params << row.text(c);
    }
    return params;
}

const QString kLineColumns = QStringLiteral(
    "PAYNAME, PAYAMT, PAYTYPE, PAYINFONO, APPNO, APPGITA, APPAMT, CANCELGB, APPSORDT, APPSORNO, CANCELDT, FINISHYN, APPDTTM");

// Whether a line of the journaled line's name and approval number is the order's already; a line
// without an approval number never is. No value when the read failed (reported).
std::optional<bool> journaledLineStored(const OrderKey& key, const PaymentRow& row)
{
    const QString appNo = row.text(paycol::AppNo).trimmed();
    if (appNo.isEmpty())
        return false;
    // The name counts as well as the number, so a line of another name with the same approval
    // number is not taken for this one.
    SqlParams params = keyParams(key);
    params << row.text(paycol::PayName) << appNo;
    const std::optional<qint64> stored = db::scalar<qint64>(
        QStringLiteral("SELECT COUNT(*) FROM S_ADJUST") + kWhereKey + QStringLiteral(" AND PAYNAME = ? AND APPNO = ?"), params);
    if (!stored)
        return std::nullopt;
    return *stored > 0;
}

// Whether the order can no longer take an approval charged at write count `journaledVer`: it is
// gone, completed, or written since. No value when a read failed (reported).
std::optional<bool> orderMovedOn(const OrderKey& key, qint64 journaledVer)
{
    // The head is read with the row lock clause and before the write count, so this belongs inside
    // the caller's transaction, which goes on to append the line.
    const std::optional<RecordSet> head =
        db::select(QStringLiteral("SELECT STATNM FROM S_ORDERHEAD") + kWhereKey + db::lockRowsClause(), keyParams(key));
    if (!head)
        return std::nullopt;
    if (head->isEmpty() || head->text(0, QStringLiteral("STATNM")) == salefacts::completedStatus())
        return true;
    // An entry without a journaled count can be judged by the order's existence and status only.
    if (journaledVer < 0)
        return false;
    const std::optional<qint64> writeVer =
        db::scalar<qint64>(QStringLiteral("SELECT COALESCE(MAX(WRITEVER), 0) FROM S_ORDERWRITE") + kWhereKey, keyParams(key));
    if (!writeVer)
        return std::nullopt;
    // Charged at count 7, the order is unchanged while its greatest count is 7 and has moved on at
    // 8. An order with no recorded write counts as 0.
    return *writeVer > journaledVer;
}

}  // namespace

QString paymentCellText(const QString& value)
{
    // Only the exact text "0" becomes empty, so a zero amount shows as a blank cell; "00" or "0.0"
    // stays as it is.
    return value == QLatin1String("0") ? QString() : value;
}

void PaymentRow::setText(int column, const QString& value)
{
    // A column outside 1 to kColumns is ignored. The first valid write fills the row up to its
    // full width, so the index below always exists.
    if (column < 1 || column > paycol::kColumns)
        return;
    while (cells.size() < paycol::kColumns)
        cells << QString();
    cells[column - 1] = paymentCellText(value);
}

OrderKey gfOpenOrderKey(const TerminalSession& session)
{
    // The company comes from the global gsCompany, the other three parts from the session.
    return {gsCompany, session.store.storeCd, session.order.ordDt, session.order.ordSeq};
}

std::optional<StoredPayments> gfLoadPaymentLines(const OrderKey& key)
{
    // The replacement puts the alias before each further column: "PAYNAME, PAYAMT" becomes
    // "PAYNAME, A.PAYAMT", and the first gets its "A." from the text ahead. The join returns
    // nothing for an order without payment lines, so such an order and a missing one both give an
    // empty result, without a bill number.
    const std::optional<RecordSet> rs = db::select(
        QStringLiteral("SELECT H.BILLNO, A.PAYSEQ, A.") + QString(kLineColumns).replace(QStringLiteral(", "), QStringLiteral(", A."))
            + QStringLiteral(" FROM S_ORDERHEAD H JOIN S_ADJUST A ON A.COMPANY = H.COMPANY AND A.STORECD = H.STORECD"
                             " AND A.ORDDT = H.ORDDT AND A.ORDSEQ = H.ORDSEQ"
                             " WHERE H.COMPANY = ? AND H.STORECD = ? AND H.ORDDT = ? AND H.ORDSEQ = ? ORDER BY A.PAYSEQ"),
        keyParams(key));
    if (!rs)
        return std::nullopt;
    StoredPayments out;
    const QStringList names = QString(kLineColumns).split(QStringLiteral(", "));
    for (int r = 0; r < rs->rowCount(); ++r) {
        out.billNo = rs->text(r, QStringLiteral("BILLNO"));
        PaymentRow row;
        // A number above 0 is what later tells gfStorePaymentLines to update this line instead of
        // inserting it.
        row.paySeq = int(rs->number(r, QStringLiteral("PAYSEQ")));
        for (int c = paycol::PayName; c <= paycol::AppDtTm; ++c) {
            const QString name = names.at(c - 1);
            if (c == paycol::PayAmt || c == paycol::AppAmt)
                row.setText(c, amountText(rs->number(r, name)));
            else
                row.setText(c, rs->text(r, name));
        }
        out.rows << row;
    }
    return out;
}

// The first callback reads the order's greatest PAYSEQ, the second inserts the line under the
// number it is handed. That number comes back through `number`, which is read only when the result
// is Inserted.
std::optional<int> gfAppendPaymentLine(const OrderKey& key, const PaymentRow& row, const QString& regDt)
{
    QString number;
    const NumberedInsert result = gfInsertNumbered(
        kStoreLabel, 1, INT_MAX - 1,
        [&](int* greatest) {
            const std::optional<qint64> n =
                db::scalar<qint64>(QStringLiteral("SELECT MAX(PAYSEQ) FROM S_ADJUST") + kWhereKey, keyParams(key));
            if (!n)
                return false;
            *greatest = int(*n);
            return true;
        },
        [&](const QString& seq) {
            // 19 values in all: 4 of the key, PAYSEQ, 13 cells and REGDT, in the order of the
            // column list.
            SqlParams params = keyParams(key);
            params << seq.toInt();
            params << lineParams(row);
            params << regDt;
            long count = 0;
            return db::execQuiet(QStringLiteral("INSERT INTO S_ADJUST (COMPANY, STORECD, ORDDT, ORDSEQ, PAYSEQ, ") + kLineColumns
                                     + QStringLiteral(", REGDT) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                                 params, &count);
        },
        &number);
    if (result != NumberedInsert::Inserted)
        return std::nullopt;
    return number.toInt();
}

Outcome gfStorePaymentLines(const OrderKey& key, QList<PaymentRow>& rows)
{
    DbTransaction tx;
    if (!tx.ok())
        return Outcome::failed();
    const QString regDt = gfDbNow();

    QList<int> kept;
    for (const PaymentRow& row : rows) {
        if (row.paySeq > 0)
            kept << row.paySeq;
    }
    SqlParams params = keyParams(key);
    QString sql = QStringLiteral("DELETE FROM S_ADJUST") + kWhereKey;
    // With no numbered row the condition is left out, as an empty NOT IN list is not valid SQL;
    // all stored lines of the order then go.
    if (!kept.isEmpty()) {
        sql += QStringLiteral(" AND PAYSEQ NOT IN (") + db::placeholders(int(kept.size())) + QLatin1Char(')');
        for (int seq : kept)
            params << seq;
    }
    if (!db::execute(sql, params))
        return Outcome::failed();

    // New numbers wait here until the commit, 0 meaning the row kept its own. Set at once, they
    // would stay in the caller's rows after a failed store and name lines that were never
    // committed.
    QList<int> drawn(rows.size(), 0);
    for (int i = 0; i < rows.size(); ++i) {
        const PaymentRow& row = rows.at(i);
        if (row.paySeq > 0) {
            // The cells come first here because the SET marks precede those of the WHERE.
            SqlParams update = lineParams(row);
            update << keyParams(key) << row.paySeq;
            const db::One one = db::executeOne(
                QStringLiteral("UPDATE S_ADJUST SET PAYNAME = ?, PAYAMT = ?, PAYTYPE = ?, PAYINFONO = ?, APPNO = ?, APPGITA = ?,"
                               " APPAMT = ?, CANCELGB = ?, APPSORDT = ?, APPSORNO = ?, CANCELDT = ?, FINISHYN = ?, APPDTTM = ?")
                    + kWhereKey + QStringLiteral(" AND PAYSEQ = ?"),
                update);
            if (one == db::One::Failed)
                return Outcome::failed();
            if (one == db::One::Done)
                continue;
            // Deleted behind this window's back (the back office's slip deletion): the grid still
            // holds the payment, so it goes in again under a new number rather than being lost.
        }
        const std::optional<int> seq = gfAppendPaymentLine(key, row, regDt);
        if (!seq)
            return Outcome::failed();
        drawn[i] = *seq;
    }
    if (!tx.commit())
        return Outcome::failed();
    for (int i = 0; i < rows.size(); ++i) {
        if (drawn.at(i) > 0)
            rows[i].paySeq = drawn.at(i);
    }
    return Outcome::done();
}

Outcome gfStoreJournaledLine(const OrderKey& key, const PaymentRow& row, bool cancel, const QString& cancelledAppNo,
                             const QStringList& cancelMarks)
{
    DbTransaction tx;
    if (!tx.ok())
        return Outcome::failed();
    const std::optional<bool> stored = journaledLineStored(key, row);
    if (!stored)
        return Outcome::failed();
    if (*stored)
        return Outcome::done();
    if (!gfAppendPaymentLine(key, row, gfDbNow()))
        return Outcome::failed();
    // The marks go on the line being cancelled, found by its approval number. Lines whose name
    // contains the Korean word for cancel are left out, so the cancel line just inserted is not
    // marked even if it carries the same number. Finding no line to mark is no failure, and a
    // missing mark is written as empty text.
    if (cancel && !cancelledAppNo.isEmpty()) {
        SqlParams params{cancelMarks.value(0), cancelMarks.value(1), cancelMarks.value(2)};
        params << keyParams(key) << cancelledAppNo;
        if (!db::execute(QStringLiteral("UPDATE S_ADJUST SET CANCELGB = ?, APPSORDT = ?, CANCELDT = ?") + kWhereKey
                             + QStringLiteral(" AND APPNO = ? AND PAYNAME NOT LIKE '%취소%'"),
                         params))
            return Outcome::failed();
    }
    return tx.commit() ? Outcome::done() : Outcome::failed();
}

JournaledApproval gfStoreJournaledApproval(const OrderKey& key, const PaymentRow& row, qint64 journaledVer)
{
    DbTransaction tx;
    if (!tx.ok())
        return JournaledApproval::Failed;
    // This check must come before the one on the order. If an earlier try stored the approval and
    // the order was completed afterwards, the reverse order would call it orphaned, and a payment
    // that stands on the order would be cancelled.
    const std::optional<bool> stored = journaledLineStored(key, row);
    if (!stored)
        return JournaledApproval::Failed;
    if (*stored)
        return tx.commit() ? JournaledApproval::Stored : JournaledApproval::Failed;
    const std::optional<bool> movedOn = orderMovedOn(key, journaledVer);
    if (!movedOn)
        return JournaledApproval::Failed;
    // Nothing was written; the commit only ends the unit without undoing what a caller's
    // transaction has done so far. Acting on the orphaned approval is left to the caller.
    if (*movedOn)
        return tx.commit() ? JournaledApproval::Orphaned : JournaledApproval::Failed;
    if (!gfAppendPaymentLine(key, row, gfDbNow()))
        return JournaledApproval::Failed;
    return tx.commit() ? JournaledApproval::Stored : JournaledApproval::Failed;
}

// Marks the cancelled line and inserts the cancel line in one transaction, so neither is stored
// without the other. The target's table decides where both go.
CancelStore gfStoreCancelLine(const OrderKey& key, const PaymentRow& cancel, const CancelTarget& target,
                              const QStringList& marks, bool accepted, int* drawn)
{
    // Only the text S_CREDIT selects the collections; anything else, an empty table included,
    // means S_ADJUST. The statements use the fixed names, never the text that was passed in.
    const bool credit = target.table.trimmed() == QLatin1String("S_CREDIT");
    const QString table = credit ? QStringLiteral("S_CREDIT") : QStringLiteral("S_ADJUST");
    DbTransaction tx;
    if (!tx.ok())
        return CancelStore::Failed;

    // Looked up before the marking: on a repeated call the target already has its marks, and the
    // store would end as AlreadyCancelled, or insert the line again if `accepted`, where
    // AlreadyStored is the right answer.
    const QString appNo = cancel.text(paycol::AppNo).trimmed();
    if (!appNo.isEmpty()) {
        SqlParams params = keyParams(key);
        params << cancel.text(paycol::PayName) << appNo;
        const std::optional<qint64> stored = db::scalar<qint64>(
            QStringLiteral("SELECT COUNT(*) FROM ") + table + kWhereKey + QStringLiteral(" AND PAYNAME = ? AND APPNO = ?"), params);
        if (!stored)
            return CancelStore::Failed;
        // Nothing written: ended without a rollback, so a caller's transaction it joined goes on.
        if (*stored > 0)
            return tx.commit() ? CancelStore::AlreadyStored : CancelStore::Failed;
    }

    // Only a line not yet cancelled takes the marks: two terminals refunding one order cannot
    // both offset the same payment.
    SqlParams mark{marks.value(0), marks.value(1).left(8), marks.value(2)};
    // The marks are CANCELGB, APPSORDT and CANCELDT, with the date cut to 8 characters:
    // "20261215143000" is stored as "20261215". A fourth mark, when given, also sets FINISHYN, and
    // its value has to be added before those of the key.
    QString sql = QStringLiteral("UPDATE ") + table + QStringLiteral(" SET CANCELGB = ?, APPSORDT = ?, CANCELDT = ?");
    if (marks.size() > 3) {
        sql += QStringLiteral(", FINISHYN = ?");
        mark << marks.at(3);
    }
    sql += kWhereKey + QStringLiteral(" AND PAYSEQ = ?");
    mark << keyParams(key) << target.paySeq;
    // PAYSEQ alone names the receivable, which can have several collection lines; CREDITSEQ picks
    // the one.
    if (credit) {
        sql += QStringLiteral(" AND CREDITSEQ = ?");
        mark << target.creditSeq;
    }
    // Null, empty and blank all count as not cancelled.
    sql += QStringLiteral(" AND TRIM(COALESCE(CANCELGB, '')) = ''");
    const std::optional<long> marked = db::execute(sql, mark);
    if (!marked)
        return CancelStore::Failed;
    // No line took the marks: it is cancelled already or gone. Unless `accepted`, the store stops
    // here with nothing written. With it the cancel line is inserted all the same, since a cancel
    // that has been accepted must not go unrecorded.
    if (*marked == 0 && !accepted)
        return tx.commit() ? CancelStore::AlreadyCancelled : CancelStore::Failed;

    // Shortened on a copy, so the caller's row keeps its full texts. The date gets the same 8
    // characters as in the marks above.
    PaymentRow stored = cancel;
    stored.setText(paycol::AppSorDt, cancel.text(paycol::AppSorDt).left(8));
    stored.setText(paycol::AppGita, cancel.text(paycol::AppGita).trimmed());
    // A collection's cancel goes under the same receivable with a new CREDITSEQ, a payment's
    // cancel under the order with a new PAYSEQ.
    const std::optional<int> number =
        credit ? gfAppendCollectionLine(key, target.paySeq, stored) : gfAppendPaymentLine(key, stored, gfDbNow());
    if (!number)
        return CancelStore::Failed;
    if (!tx.commit())
        return CancelStore::Failed;
    // Set after the commit only, so the caller never gets the number of a line that was not kept.
    // A null pointer means it is not wanted.
    if (drawn)
        *drawn = *number;
    return CancelStore::Stored;
}

std::optional<int> gfAppendCollectionLine(const OrderKey& key, int paySeq, const PaymentRow& row)
{
    SqlParams seqKey = keyParams(key);
    seqKey << paySeq;
    QString number;
    const NumberedInsert result = gfInsertNumbered(
        kStoreLabel, 1, INT_MAX - 1,
        [&](int* greatest) {
            const std::optional<qint64> n = db::scalar<qint64>(
                QStringLiteral("SELECT MAX(CREDITSEQ) FROM S_CREDIT") + kWhereKey + QStringLiteral(" AND PAYSEQ = ?"), seqKey);
            if (!n)
                return false;
            *greatest = int(*n);
            return true;
        },
        [&](const QString& seq) {
            SqlParams params = seqKey;
            params << seq.toInt() << lineParams(row);
            long count = 0;
            return db::execQuiet(QStringLiteral("INSERT INTO S_CREDIT (COMPANY, STORECD, ORDDT, ORDSEQ, PAYSEQ, CREDITSEQ, ")
                                     + kLineColumns
                                     + QStringLiteral(") VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                                 params, &count);
        },
        &number);
    if (result != NumberedInsert::Inserted)
        return std::nullopt;
    return number.toInt();
}

Outcome gfStoreJournaledCollection(const OrderKey& key, int paySeq, const PaymentRow& row)
{
    DbTransaction tx;
    if (!tx.ok())
        return Outcome::failed();
    const QString appNo = row.text(paycol::AppNo).trimmed();
    if (!appNo.isEmpty()) {
        SqlParams params = keyParams(key);
        // The receivable is part of the search, so a line of the same name and number under
        // another PAYSEQ does not count as this one.
        params << paySeq << row.text(paycol::PayName) << appNo;
        const std::optional<qint64> stored = db::scalar<qint64>(
            QStringLiteral("SELECT COUNT(*) FROM S_CREDIT") + kWhereKey + QStringLiteral(" AND PAYSEQ = ? AND PAYNAME = ? AND APPNO = ?"),
            params);
        if (!stored)
            return Outcome::failed();
        if (*stored > 0)
            return Outcome::done();
    }
    if (!gfAppendCollectionLine(key, paySeq, row))
        return Outcome::failed();
    return tx.commit() ? Outcome::done() : Outcome::failed();
}

std::optional<QString> gfCashReceiptIdentity(const QString& code, const QString& typed)
{
    // Outer blanks and all hyphens are dropped, so "010-1234-5678" becomes the 11 digits
    // 01012345678. A blank or letter left inside refuses the whole entry, and so does a digit
    // other than 0 to 9, such as a full-width one.
    QString digits = typed.trimmed();
    digits.remove(QLatin1Char('-'));
    if (digits.isEmpty())
        return std::nullopt;
    for (QChar ch : digits) {
        if (ch < QLatin1Char('0') || ch > QLatin1Char('9'))
            return std::nullopt;
    }
    // The longest numbers the entry's formatting knows: a Seoul number of 10 digits, another
    // telephone number of 11, a business number of 10.
    qsizetype longest = 11;
    // With code "1", or a number starting with 02, an 11th digit is one too many: 01012345678
    // passes under another code and is refused under "1". No shortest length is checked.
    if (code == QLatin1String("1") || digits.startsWith(QLatin1String("02")))
        longest = 10;
    if (digits.size() > longest)
        return std::nullopt;
    return digits;
}

qint64 gfAppliedTotal(const QList<PaymentRow>& rows)
{
    qint64 total = 0;
    for (const PaymentRow& row : rows) {
        // A row without a name is no payment and is passed over, whatever its amount cell says.
        // Named rows approved for 10000 and 5000 beside an unnamed one of 3000 give 15000. The
        // approved amount is summed, not PAYAMT.
        if (!row.text(paycol::PayName).trimmed().isEmpty())
            total += amountValue(row.text(paycol::AppAmt));
    }
    return total;
}
