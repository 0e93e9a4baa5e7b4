/*
 * Moves erroneous sale slips out of the eight sale tables into their backup tables, in one
 * transaction for each slip. deleteSlips trims and filters the ticked lines, drops repeats and
 * hands each remaining slip to deleteOne, which locks the rows, copies them, deletes them and
 * commits. All three passes walk the list from tables() and bind the same four key values, so that
 * list decides what is kept and what is removed. The copy pass notes a row count for each table,
 * and the delete pass must reach the same counts or the slip is refused.
 */
#include "slipdeletion.h"

#include "database.h"

#include <QSet>

namespace {

// Texts made at run time.
QString changedMeanwhileText(const QString& billNo)
{
    return QStringLiteral("발행No %1 매출전표는 삭제하는 동안 다른 곳에서 변경되어 삭제하지 않았습니다.\r\n"
                          "다시 조회한 뒤 삭제하십시오.")
        .arg(billNo.trimmed());
}

const QString kNothingTicked = QStringLiteral("삭제할 매출전표를 선택(체크)하십시오.");

// The bill number is not part of the key: a slip without one can still be deleted, only without
// the bill number comparison in deleteOne.
bool hasKey(const SlipDeletion::Slip& s)
{
    return !s.store.trimmed().isEmpty() && !s.orderDate.trimmed().isEmpty() && !s.orderSeq.trimmed().isEmpty();
}

// The four marks are bound in this order by `key` in deleteOne, for the lock, the copy and the
// delete alike. S_RETURN has its own RETDT and RETSEQ but is matched by ORDDT and ORDSEQ too, so
// the returns made against a slip go with it.
const QString kKeyWhere = QStringLiteral(" WHERE COMPANY = ? AND STORECD = ? AND ORDDT = ? AND ORDSEQ = ?");

}  // namespace

// Each column list serves as both the target and the source of the copy, so a backup table needs
// columns of the same names. A column absent from its list is not copied, yet its value goes with
// the deleted row: a column added to a sale table has to be added here as well.
const QList<SlipDeletion::Table>& SlipDeletion::tables() const
{
    static const QList<Table> list = {
        {QStringLiteral("S_ADJUST"), QStringLiteral("S_ADJUST_DEL_BACK"),
         {"COMPANY", "STORECD", "ORDDT", "ORDSEQ", "PAYSEQ", "PAYNAME", "PAYAMT", "PAYTYPE", "PAYINFONO",
          "APPNO", "APPGITA", "APPAMT", "CANCELGB", "APPSORDT", "APPSORNO", "CANCELDT", "FINISHYN",
          "APPDTTM", "REGDT"}},
        {QStringLiteral("S_CREDIT"), QStringLiteral("S_CREDIT_DEL_BACK"),
         {"COMPANY", "STORECD", "ORDDT", "ORDSEQ", "PAYSEQ", "CREDITSEQ", "PAYNAME", "PAYAMT", "PAYTYPE",
          "PAYINFONO", "APPNO", "APPGITA", "APPAMT", "CANCELGB", "APPSORDT", "APPSORNO", "CANCELDT",
          "FINISHYN", "APPDTTM"}},
        {QStringLiteral("S_ORDERHEAD"), QStringLiteral("S_ORDERHEAD_DEL_BACK"),
         {"COMPANY", "STORECD", "ORDDT", "ORDSEQ", "SCHOOLCD", "CUSTNAME", "CUSTTEL", "YYYY", "G2BAMT",
          "G2BGUBUN", "ORDMEMO", "POSGB", "HANDDT", "REGDT", "REGTM", "WAITNO", "STATNM", "DCPRO",
          "DCAMT", "SALEAMT", "RECVAMT", "RETUAMT", "BILLNO", "SCHBAN", "SCHBUN", "SCHLEV", "SCHDIV",
          "RECEIPTNO", "CANCELDT", "CANCELG2BAMT"}},
        {QStringLiteral("S_ORDERDETAIL"), QStringLiteral("S_ORDERDETAIL_DEL_BACK"),
         {"COMPANY", "STORECD", "ORDDT", "ORDSEQ", "DETAILSEQ", "SCHOOLCD", "SCHOOLNM", "UNIFORMCD",
          "UNIFORMNM", "YYYY", "SEASON", "ST", "SIZETAB", "SIZE", "CNT", "BPRICE", "SPRICE", "PRICEGU",
          "AMT", "RESERVE", "REPAIR", "PKEY", "DCAMT", "GIVE", "DELIVERY", "UNIFORMLEN", "SHOULDER",
          "HEART", "WAIST", "HIP", "SIZEMEMO"}},
        {QStringLiteral("S_RETURN"), QStringLiteral("S_RETURN_DEL_BACK"),
         {"COMPANY", "STORECD", "RETDT", "RETSEQ", "DETAILSEQ", "SCHOOLCD", "SCHOOLNM", "UNIFORMCD",
          "UNIFORMNM", "YYYY", "SEASON", "ST", "SIZETAB", "SIZE", "CNT", "AMT", "RETMEMO", "ORDDT",
          "ORDSEQ", "REGUSER"}},
        {QStringLiteral("S_DELIVERY"), QStringLiteral("S_DELIVERY_DEL_BACK"),
         {"COMPANY", "STORECD", "ORDDT", "ORDSEQ", "DETAILSEQ", "DELIVERYSEQ", "DELIVERYNAME",
          "DELIVERYTEL", "DELIVERYADDR", "DELIVERYMEMO", "DELIVERYCNT", "DELIVERYAMT", "DELIVERYGB",
          "USEYN"}},
        {QStringLiteral("S_REPAIR"), QStringLiteral("S_REPAIR_DEL_BACK"),
         {"COMPANY", "STORECD", "ORDDT", "ORDSEQ", "PKEY", "REPAIRSEQ", "REPAIRCNT", "REPAIRITM",
          "REPAIRDTL1", "REPAIRDTL2", "REPAIRDTL3", "REPAIRDTL4", "REPAIRSIZE", "REPAIRUNIT",
          "REPAIRENDDT", "REPAIRGB", "REPAIRMEMO", "REPAIRAMT", "RECEIPTNO", "USEYN"}},
        {QStringLiteral("S_REPAIRDETAIL"), QStringLiteral("S_REPAIRDETAIL_DEL_BACK"),
         {"COMPANY", "STORECD", "ORDDT", "ORDSEQ", "PKEY", "RESEQ", "RESERVEDT", "REPAIRDT", "DELIVERY",
          "DEBENTDT", "DEBENTTM", "DEBENTURE", "DELIVERYCD", "DELIVERYNO", "USEYN"}},
    };
    return list;
}

Outcome SlipDeletion::checkTicked(const QList<Slip>& slips) const
{
    // One line with a complete key is enough; incomplete lines beside it do not matter, since
    // deleteSlips skips them.
    for (const Slip& s : slips)
        if (hasKey(s))
            return Outcome::done();
    return Outcome::refused(kNothingTicked);
}

Outcome SlipDeletion::deleteSlips(const QString& company, const QList<Slip>& slips, int* deleted)
{
    // Zeroed before anything can fail, so the caller reads a true count after an early return as
    // well.
    if (deleted)
        *deleted = 0;
    QSet<QString> seen;
    for (const Slip& raw : slips) {
        const Slip slip{raw.store.trimmed(), raw.orderDate.trimmed(), raw.orderSeq.trimmed(), raw.billNo.trimmed()};
        if (!hasKey(slip))
            continue;
        // A slip shows on one line per kind of movement; ticking several of them means one slip.
        const QString key = slip.store + QLatin1Char('\x1f') + slip.orderDate + QLatin1Char('\x1f') + slip.orderSeq;
        // The separator character keeps the parts of the key apart: without it store "1" with date
        // "23" and store "12" with date "3" would look like the same slip.
        if (seen.contains(key))
            continue;
        seen.insert(key);
        const Outcome r = deleteOne(company, slip);
        // Passes a refusal or a failure on unchanged. With three slips of which the second is
        // refused, `deleted` stays at 1 and the third is not tried.
        if (!r.ok())
            return r;
        if (deleted)
            ++*deleted;
    }
    return Outcome::done();
}

Outcome SlipDeletion::deleteOne(const QString& company, const Slip& slip)
{
    // The order must match the marks in kKeyWhere.
    const SqlParams key{company, slip.store, slip.orderDate, slip.orderSeq};
    DbTransaction tx;
    if (!tx.ok())
        return Outcome::failed();
    // Each slip runs some fifteen audited statements: their audit rows go in one write.
    db::AuditBatch audit;

    // A terminal that writes to the slip now waits for this transaction; one that deletes it first
    // leaves nothing here to copy.
    for (const Table& t : tables()) {
        const bool head = t.name == QLatin1String("S_ORDERHEAD");
        // Locks the slip's rows in all eight tables before the first copy. Only the head row's
        // bill number is compared afterwards; for the other tables the column read is of no
        // interest.
        const std::optional<RecordSet> rows = db::select(
            QStringLiteral("SELECT %1 FROM ").arg(head ? QStringLiteral("BILLNO") : QStringLiteral("COMPANY")) + t.name + kKeyWhere
                + db::lockRowsClause(),
            key);
        if (!rows)
            return Outcome::failed();
        // A slip deleted from another screen since the list was read may have left its key to a
        // new sale: that sale carries another bill number and is no erroneous slip of this list.
        if (head && !slip.billNo.isEmpty())
            for (int r = 0; r < rows->rowCount(); ++r)
                if (rows->text(r, "BILLNO").trimmed() != slip.billNo) {
                    tx.rollback();
                    return Outcome::refused(changedMeanwhileText(slip.billNo));
                }
    }

    // Rows copied per table, at the same positions as tables(), for the comparison in the delete
    // pass.
    QList<long> copied;
    for (const Table& t : tables()) {
        const QString cols = t.columns.join(QLatin1String(", "));
        const std::optional<long> n = db::execute(
            QStringLiteral("INSERT INTO ") + t.backup + QStringLiteral(" (") + cols + QStringLiteral(") SELECT ")
                + cols + QStringLiteral(" FROM ") + t.name + kKeyWhere,
            key);
        if (!n)
            return Outcome::failed();
        copied << *n;
    }
    if (m_hook)
        m_hook(slip);
    for (int i = 0; i < tables().size(); ++i) {
        // With three detail rows copied and four deleted the counts differ, and the rollback
        // undoes the deletes and the copies of all eight tables together.
        const std::optional<long> n = db::execute(QStringLiteral("DELETE FROM ") + tables()[i].name + kKeyWhere, key);
        if (!n)
            return Outcome::failed();
        // A row that was not copied must not be deleted: a row added since the copy would be lost.
        if (*n != copied[i]) {
            tx.rollback();
            return Outcome::refused(changedMeanwhileText(slip.billNo));
        }
    }
    // The audit batch is ended while the slip's transaction is still open, hence before the
    // commit.
    audit.end();
    if (!tx.commit())
        return Outcome::failed();
    return Outcome::done();
}
