#include "dbtest.h"

#include "loadcheck.h"

#include <functional>

namespace {

// One completed sale as a terminal reported it and as the database holds it: a card and cash.
class LoadCheckTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        reset();
    }
    void reset()
    {
        for (const char* table : {"S_ADJUST", "S_ORDERDETAIL", "S_ORDERHEAD"})
            exec(QStringLiteral("DELETE FROM ") + QLatin1String(table));
        reported.clear();
        storeOrder(QStringLiteral("001"), QStringLiteral("601A0001"), QStringLiteral("부하시험 1-1"));
        exec(QStringLiteral("INSERT INTO S_ADJUST (COMPANY, STORECD, ORDDT, ORDSEQ, PAYSEQ, PAYNAME, PAYAMT, APPNO, APPAMT) VALUES"
                            " ('01', '01', '20261215', '001', 1, '카드', 11001, '12345678', 11001),"
                            " ('01', '01', '20261215', '001', 2, '현금', 178000, '', 177999)"));
        reported << sale(1, QStringLiteral("001"), QStringLiteral("601A0001"));
    }
    void storeOrder(const QString& seq, const QString& billNo, const QString& memo)
    {
        exec(QStringLiteral("INSERT INTO S_ORDERHEAD (COMPANY, STORECD, ORDDT, ORDSEQ, STATNM, BILLNO, ORDMEMO, RECVAMT)"
                            " VALUES ('01', '01', '20261215', ?, '완료', ?, ?, 189000)"),
             {seq, billNo, memo});
        exec(QStringLiteral("INSERT INTO S_ORDERDETAIL (COMPANY, STORECD, ORDDT, ORDSEQ, DETAILSEQ, UNIFORMCD, CNT, AMT)"
                            " VALUES ('01', '01', '20261215', ?, 1, 'NB01', 1, 189000)"),
             {seq});
    }
    static ReportedSale sale(int n, const QString& seq, const QString& billNo)
    {
        ReportedSale s;
        s.clerk = 1;
        s.n = n;
        s.storeCd = QStringLiteral("01");
        s.ordDt = QStringLiteral("20261215");
        s.ordSeq = seq;
        s.billNo = billNo;
        s.memo = QStringLiteral("부하시험 1-%1").arg(n);
        s.due = 189000;
        s.lines = 1;
        s.complete = true;
        s.payments = {{QStringLiteral("카드"), 11001, QStringLiteral("12345678"), false},
                      {QStringLiteral("현금"), 177999, QString(), false}};
        return s;
    }
    QStringList kinds()
    {
        LoadFindings f;
        EXPECT_TRUE(checkLoadRun(QStringLiteral("01"), reported, &f));
        return f.byKind.keys();
    }

    QList<ReportedSale> reported;
};

TEST_F(LoadCheckTest, SalesStoredAsTheirTerminalsToldAreNoFinding)
{
    EXPECT_EQ(kinds(), QStringList());
    // Two sales the card service happened to give one approval number.
    storeOrder(QStringLiteral("002"), QStringLiteral("601A0002"), QStringLiteral("부하시험 1-2"));
    exec(QStringLiteral("INSERT INTO S_ADJUST (COMPANY, STORECD, ORDDT, ORDSEQ, PAYSEQ, PAYNAME, PAYAMT, APPNO, APPAMT) VALUES"
                        " ('01', '01', '20261215', '002', 1, '카드', 11001, '12345678', 11001),"
                        " ('01', '01', '20261215', '002', 2, '현금', 177999, '', 177999)"));
    reported << sale(2, QStringLiteral("002"), QStringLiteral("601A0002"));
    EXPECT_EQ(kinds(), QStringList());
}

TEST_F(LoadCheckTest, EachFaultIsFoundUnderItsKind)
{
    const struct {
        const char* kind;
        std::function<void()> fault;
    } cases[] = {
        {"lost: completed sale not in the database",
         [this] { exec(QStringLiteral("DELETE FROM S_ORDERHEAD")); }},
        {"lost: completed sale stored as not completed",
         [this] { exec(QStringLiteral("UPDATE S_ORDERHEAD SET BILLNO = ''")); }},
        {"lost: completed sale stored as not completed",
         [this] { exec(QStringLiteral("UPDATE S_ORDERHEAD SET STATNM = '판매'")); }},
        {"lost: payment lines differ from the receipt",
         [this] { exec(QStringLiteral("DELETE FROM S_ADJUST WHERE PAYSEQ = 2")); }},
        {"changed: bill number differs from the receipt",
         [this] { exec(QStringLiteral("UPDATE S_ORDERHEAD SET BILLNO = '601A0002'")); }},
        {"changed: order differs from what its terminal stored",
         [this] { exec(QStringLiteral("UPDATE S_ORDERHEAD SET ORDMEMO = '부하시험 2-1'")); }},
        {"charged twice: payments above the amount due",
         [this] {
             exec(QStringLiteral("INSERT INTO S_ADJUST (COMPANY, STORECD, ORDDT, ORDSEQ, PAYSEQ, PAYNAME, PAYAMT, APPNO, APPAMT)"
                                   " VALUES ('01', '01', '20261215', '001', 3, '카드', 11001, '87654321', 11001)"));
         }},
        {"charged twice: one approval stored twice",
         [this] {
             storeOrder(QStringLiteral("002"), QStringLiteral("601A0002"), QStringLiteral("부하시험 1-2"));
             exec(QStringLiteral("INSERT INTO S_ADJUST (COMPANY, STORECD, ORDDT, ORDSEQ, PAYSEQ, PAYNAME, PAYAMT, APPNO, APPAMT)"
                                   " VALUES ('01', '01', '20261215', '002', 1, '카드', 11001, '12345678', 11001)"));
             ReportedSale other = sale(2, QStringLiteral("002"), QStringLiteral("601A0002"));
             other.payments[0].appNo = QStringLiteral("87654321");
             reported << other;
         }},
        {"order no terminal was given",
         [this] { storeOrder(QStringLiteral("003"), QString(), QString()); }},
        {"duplicated: one sale completed twice",
         [this] {
             storeOrder(QStringLiteral("004"), QStringLiteral("601A0004"), QStringLiteral("부하시험 1-1"));
             ReportedSale again = sale(1, QStringLiteral("004"), QStringLiteral("601A0004"));
             again.complete = false;
             reported << again;
         }},
        {"bill number stored twice",
         [this] { storeOrder(QStringLiteral("005"), QStringLiteral("601A0001"), QString()); }},
        {"bill number told to two sales",
         [this] { reported << sale(2, QStringLiteral("006"), QStringLiteral("601A0001")); }},
        {"order number given to two sales",
         [this] { reported << sale(2, QStringLiteral("001"), QStringLiteral("601A0002")); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        reset();
        c.fault();
        EXPECT_TRUE(kinds().contains(QString::fromUtf8(c.kind))) << qPrintable(kinds().join(QStringLiteral(" | ")));
    }
}

TEST_F(LoadCheckTest, TextsThatAreNotKoreanAreToldFromTheProgramsOwn)
{
    const struct {
        const char* text;
        bool foreign;
    } cases[] = {
        {"ERROR:  duplicate key value violates unique constraint \"s_orderhead_pkey\"", true},
        {"FATAL:  terminating connection due to administrator command (57P01)", true},
        {"서버와의 연결이 끊어졌습니다. 잠시 후 다시 시도하십시오.", false},
        {"승인번호 A1, 금액 12,000, 카드 123456******1234", false},
        {"주문번호: ERROR duplicate", true},
        {"", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(looksForeign(QString::fromUtf8(c.text)), c.foreign) << c.text;
}

}  // namespace
