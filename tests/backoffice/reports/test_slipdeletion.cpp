#include "revenuefixture.h"
#include "slipdeletion.h"
#include "otherconnection.h"
#include "testenv.h"

#include <QSqlError>
#include <QSqlQuery>

namespace {

class SlipDeletionTest : public RevenueFixture {
protected:
    // Every row of the slip in `table`, each as one text of all its columns, in a stable order.
    QStringList rowsOf(const SlipDeletion::Table& t, const QString& table, const QString& seq)
    {
        QStringList cells;
        for (const QString& c : t.columns)
            cells << QStringLiteral("COALESCE(CAST(%1 AS VARCHAR(400)), '~')").arg(c);
        const QString all = cells.join(QStringLiteral(" || '|' || "));
        return column(QStringLiteral("SELECT ") + all + QStringLiteral(" FROM ") + table
                          + QStringLiteral(" WHERE COMPANY = '01' AND STORECD = '01' AND ORDDT = '20260310' AND ORDSEQ = ? ORDER BY 1"),
                      {seq});
    }
    qint64 rowsOfSlip(const QString& table, const QString& seq)
    {
        return count(table, QStringLiteral("COMPANY = '01' AND STORECD = '01' AND ORDDT = '20260310' AND ORDSEQ = ?"), {seq});
    }
    static SlipDeletion::Slip slip(const QString& seq, const QString& bill = QStringLiteral("B0001"))
    {
        return {QStringLiteral("01"), QStringLiteral("20260310"), seq, bill};
    }
    Head second() const
    {
        Head h;
        h.ordSeq = QStringLiteral("002");
        h.bill = QStringLiteral("B0002");
        return h;
    }

    SlipDeletion logic;
};

TEST_F(SlipDeletionTest, CopiesEveryRowWholeThenDeletesOnlyThatSlip)
{
    fullSlip(Head{});
    fullSlip(second());
    QMap<QString, QStringList> before;
    for (const auto& t : logic.tables()) {
        before[t.name] = rowsOf(t, t.name, QStringLiteral("001"));
        ASSERT_FALSE(before[t.name].isEmpty()) << qPrintable(t.name);
    }
    const qint64 auditBefore = auditScalar(QStringLiteral("SELECT COUNT(*) FROM SQLTEXT")).toLongLong();

    int deleted = -1;
    EXPECT_TRUE(logic.deleteSlips(QStringLiteral("01"), {slip(QStringLiteral("001"))}, &deleted).ok());
    EXPECT_EQ(deleted, 1);
    for (const auto& t : logic.tables()) {
        EXPECT_EQ(rowsOfSlip(t.name, QStringLiteral("001")), 0) << qPrintable(t.name);
        EXPECT_EQ(rowsOf(t, t.backup, QStringLiteral("001")), before[t.name]) << qPrintable(t.backup);
        EXPECT_GT(rowsOfSlip(t.name, QStringLiteral("002")), 0) << qPrintable(t.name);
        EXPECT_EQ(rowsOf(t, t.backup, QStringLiteral("002")), QStringList()) << qPrintable(t.backup);
    }
    // One audit row per copy and per delete.
    EXPECT_EQ(auditScalar(QStringLiteral("SELECT COUNT(*) FROM SQLTEXT")).toLongLong() - auditBefore, 16);
    EXPECT_TRUE(sink.shown.isEmpty());
}

TEST_F(SlipDeletionTest, RepeatedLinesTotalRowAndMissingTablesAreHarmless)
{
    fullSlip(Head{});
    Head bare = second();  // a head and one line, nothing else
    head(bare);
    line(bare, 1, QStringLiteral("NB01"), 1, 50000);

    int deleted = -1;
    const QList<SlipDeletion::Slip> ticked = {
        {QString(), QString(), QString(), QString()},  // the total row
        slip(QStringLiteral("001")), slip(QStringLiteral(" 001 ")), slip(QStringLiteral("002"), QStringLiteral("B0002")),
        slip(QStringLiteral("001"))};
    EXPECT_TRUE(logic.deleteSlips(QStringLiteral("01"), ticked, &deleted).ok());
    EXPECT_EQ(deleted, 2);
    EXPECT_EQ(count(QStringLiteral("S_ORDERHEAD")), 0);
    EXPECT_EQ(count(QStringLiteral("S_ORDERHEAD_DEL_BACK")), 2);
    EXPECT_EQ(count(QStringLiteral("S_ORDERDETAIL_DEL_BACK")), 3);  // copied once each
    EXPECT_EQ(count(QStringLiteral("S_ADJUST_DEL_BACK")), 2);
}

TEST_F(SlipDeletionTest, AnotherCompanysSlipOfTheSameKeyStays)
{
    fullSlip(Head{});
    exec(QStringLiteral("UPDATE S_ORDERHEAD SET COMPANY = '02'"));
    EXPECT_TRUE(logic.deleteSlips(QStringLiteral("01"), {slip(QStringLiteral("001"))}).ok());
    EXPECT_EQ(count(QStringLiteral("S_ORDERHEAD"), QStringLiteral("COMPANY = '02'")), 1);
    EXPECT_EQ(count(QStringLiteral("S_ORDERHEAD_DEL_BACK")), 0);
}

// A slip deleted earlier does not block a later slip that reuses its key.
TEST_F(SlipDeletionTest, AReusedKeyIsDeletedAgain)
{
    fullSlip(Head{});
    ASSERT_TRUE(logic.deleteSlips(QStringLiteral("01"), {slip(QStringLiteral("001"))}).ok());
    fullSlip(Head{});
    EXPECT_TRUE(logic.deleteSlips(QStringLiteral("01"), {slip(QStringLiteral("001"))}).ok());
    EXPECT_EQ(count(QStringLiteral("S_ORDERHEAD_DEL_BACK")), 2);
    EXPECT_EQ(count(QStringLiteral("S_ADJUST_DEL_BACK")), 4);
}

// Two users with the same list: the second finds the slip gone and deletes nothing; when a new
// sale has taken the freed key meanwhile, its other bill number keeps it from being deleted.
TEST_F(SlipDeletionTest, ASlipDeletedFromAnotherListTakesNothingElseWithIt)
{
    fullSlip(Head{});
    ASSERT_TRUE(logic.deleteSlips(QStringLiteral("01"), {slip(QStringLiteral("001"))}).ok());
    EXPECT_TRUE(logic.deleteSlips(QStringLiteral("01"), {slip(QStringLiteral("001"))}).ok());
    EXPECT_EQ(count(QStringLiteral("S_ORDERHEAD_DEL_BACK")), 1);

    Head later;
    later.bill = QStringLiteral("B0009");
    fullSlip(later);
    const Outcome r = logic.deleteSlips(QStringLiteral("01"), {slip(QStringLiteral("001"))});
    EXPECT_TRUE(r.isRefused());
    EXPECT_TRUE(r.text.contains(QStringLiteral("B0001"))) << qPrintable(r.text);
    EXPECT_EQ(count(QStringLiteral("S_ORDERHEAD"), QStringLiteral("BILLNO = 'B0009'")), 1);
    EXPECT_EQ(count(QStringLiteral("S_ADJUST")), 2);
    EXPECT_EQ(count(QStringLiteral("S_ORDERHEAD_DEL_BACK")), 1);
}

// A failure at any of the sixteen statements leaves the slip whole and no copy behind, stops the
// run before the next slip, and keeps the error row.
class SlipDeletionFailure : public SlipDeletionTest, public ::testing::WithParamInterface<int> {
protected:
    void failOn(const QString& table, bool onDelete)
    {
        const QString event = onDelete ? QStringLiteral("DELETE") : QStringLiteral("INSERT");
        if (onPostgres()) {
            exec(QStringLiteral("CREATE OR REPLACE FUNCTION q_test_fail() RETURNS trigger LANGUAGE plpgsql AS "
                                "$$ BEGIN RAISE EXCEPTION 'forced failure'; END $$"));
            exec(QStringLiteral("CREATE TRIGGER TQ_FAIL BEFORE %1 ON %2 FOR EACH STATEMENT EXECUTE FUNCTION q_test_fail()")
                     .arg(event, table));
        } else {
            exec(QStringLiteral("CREATE TRIGGER TQ_FAIL BEFORE %1 ON %2 BEGIN SELECT RAISE(ABORT, 'forced failure'); END")
                     .arg(event, table));
        }
    }
};

TEST_P(SlipDeletionFailure, RollsBackTheSlipAndStops)
{
    const int step = GetParam();  // 0-7 the copies, 8-15 the deletes, in the order they run
    const auto& t = logic.tables()[step % 8];
    fullSlip(Head{});
    fullSlip(second());
    QMap<QString, qint64> before;
    for (const auto& x : logic.tables()) before[x.name] = count(x.name);
    failOn(step < 8 ? t.backup : t.name, step >= 8);

    int deleted = -1;
    const Outcome r = logic.deleteSlips(QStringLiteral("01"), {slip(QStringLiteral("001")), slip(QStringLiteral("002"))}, &deleted);
    EXPECT_TRUE(r.isFailed());
    EXPECT_EQ(deleted, 0);
    for (const auto& x : logic.tables()) {
        EXPECT_EQ(count(x.name), before[x.name]) << qPrintable(x.name);
        EXPECT_EQ(count(x.backup), 0) << qPrintable(x.backup);
    }
    EXPECT_EQ(sink.shown.size(), 1);
    EXPECT_GE(count(QStringLiteral("C_ERROR")), 1);
}

INSTANTIATE_TEST_SUITE_P(EveryStatement, SlipDeletionFailure, ::testing::Range(0, 16));

// Another terminal writes a row of the slip between its copy and its delete: the delete would
// remove a row that has no copy, so the slip stays whole and the user is told which one.
TEST_F(SlipDeletionTest, ARowWrittenMeanwhileKeepsTheSlip)
{
    if (!onPostgres())
        GTEST_SKIP() << "SQLite's write lock keeps every other writer out";
    fullSlip(Head{});
    fullSlip(second());
    {
        OtherConnection other(QStringLiteral("second_terminal"));
        ASSERT_TRUE(other.isOpen()) << qPrintable(other.lastError());
        logic.setBetweenCopyAndDeleteHook([&](const SlipDeletion::Slip&) {
            EXPECT_TRUE(other.exec(QStringLiteral("INSERT INTO S_CREDIT (COMPANY, STORECD, ORDDT, ORDSEQ, PAYSEQ, CREDITSEQ, PAYNAME, APPAMT) "
                                                  "VALUES ('01', '01', '20260310', '001', 2, 9, 'x', 1)")))
                << qPrintable(other.lastError());
        });
        int deleted = -1;
        const Outcome r = logic.deleteSlips(QStringLiteral("01"), {slip(QStringLiteral("001")), slip(QStringLiteral("002"))}, &deleted);
        EXPECT_TRUE(r.isRefused());
        EXPECT_TRUE(r.text.contains(QStringLiteral("B0001"))) << qPrintable(r.text);
        EXPECT_EQ(deleted, 0);
    }
    EXPECT_EQ(count(QStringLiteral("S_CREDIT")), 3);
    EXPECT_EQ(count(QStringLiteral("S_ORDERHEAD")), 2);
    EXPECT_EQ(count(QStringLiteral("S_CREDIT_DEL_BACK")), 0);
    EXPECT_EQ(count(QStringLiteral("S_ADJUST_DEL_BACK")), 0);
}

}  // namespace
