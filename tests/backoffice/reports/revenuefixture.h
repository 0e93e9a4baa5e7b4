#pragma once

#include "dbtest.h"

#include <QStringList>

QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }
inline void PrintTo(const QStringList& list, std::ostream* os) { *os << '[' << list.join(QStringLiteral(" | ")).toStdString() << ']'; }
QT_END_NAMESPACE

// Company 01 with shops 01 (brand 01) and 02 (brand 02); schools 001 a middle school, 002 a high
// school, 003 a kids' school. Slips are written with rows in every sale table they use.
class RevenueFixture : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        if (HasFatalFailure())
            return;
        exec(QStringLiteral("INSERT INTO C_BRAND (COMPANY, BRANDCD, BRANDNAME, USEYN) VALUES ('01', '01', ?, 'Y'), ('01', '02', ?, 'Y')"),
             {u("가브"), u("나브")});
        exec(QStringLiteral("INSERT INTO C_STORE (COMPANY, STORECD, STORENAME, BRANDCD, CURRYYYY, USEYN) VALUES "
                            "('01', '01', ?, '01', '2026', 'Y'), ('01', '02', ?, '02', '2026', 'Y')"),
             {u("본점"), u("지점")});
        exec(QStringLiteral("INSERT INTO C_SCHOOL (COMPANY, SCHOOLCD, SCHOOLNAME, SCHOOLLEVEL, USEYN) VALUES "
                            "('01', '001', ?, '1', 'Y'), ('01', '002', ?, '2', 'Y'), ('01', '003', ?, '3', 'Y')"),
             {u("한빛중"), u("별빛고"), u("새싹유")});
        exec(QStringLiteral("INSERT INTO C_STORESCHOOL (COMPANY, STORECD, SCHOOLCD, USEYN) VALUES "
                            "('01', '01', '001', 'Y'), ('01', '01', '002', 'Y'), ('01', '02', '002', 'Y'), ('01', '02', '003', 'Y')"));
    }

    static QString u(const char* text) { return QString::fromUtf8(text); }

    struct Head {
        QString store = QStringLiteral("01");
        QString ordDt = QStringLiteral("20260310");
        QString ordSeq = QStringLiteral("001");
        QString school = QStringLiteral("001");
        QString bill = QStringLiteral("B0001");
        QString handDt = QStringLiteral("20260310");
        QString custName = QStringLiteral("홍길동");
        QString schLev = QStringLiteral("1");
        QString schDiv = QStringLiteral("[ 남 ]");
        QString statNm = QStringLiteral("완료");
        QVariant cancelDt;  // NULL until refunded
        int dcAmt = 0;
        int recvAmt = 0;
        int g2bAmt = 0;
        int cancelG2bAmt = 0;
        QString regTm = QStringLiteral("10:15");
    };
    void head(const Head& h)
    {
        exec(QStringLiteral("INSERT INTO S_ORDERHEAD (COMPANY, STORECD, ORDDT, ORDSEQ, SCHOOLCD, CUSTNAME, CUSTTEL, YYYY, G2BAMT, "
                            "HANDDT, REGDT, REGTM, STATNM, DCAMT, SALEAMT, RECVAMT, BILLNO, SCHLEV, SCHDIV, CANCELDT, CANCELG2BAMT) "
                            "VALUES ('01', ?, ?, ?, ?, ?, '010-1234-5678', '2026', ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
             {h.store, h.ordDt, h.ordSeq, h.school, h.custName, h.g2bAmt, h.handDt, h.ordDt, h.regTm, h.statNm, h.dcAmt,
              h.recvAmt + h.g2bAmt + h.dcAmt, h.recvAmt, h.bill, h.schLev, h.schDiv, h.cancelDt, h.cancelG2bAmt});
    }
    void line(const Head& h, int seq, const QString& item, int cnt, int amt, const QString& size = QStringLiteral("95"))
    {
        exec(QStringLiteral("INSERT INTO S_ORDERDETAIL (COMPANY, STORECD, ORDDT, ORDSEQ, DETAILSEQ, SCHOOLCD, UNIFORMCD, YYYY, SEASON, "
                            "SIZETAB, SIZE, CNT, AMT, PKEY) VALUES ('01', ?, ?, ?, ?, ?, ?, '2026', ?, 'J', ?, ?, ?, ?)"),
             {h.store, h.ordDt, h.ordSeq, seq, h.school, item, item.left(1), size, cnt, amt,
              h.ordDt + h.ordSeq + QString::number(seq)});
    }
    void returned(const Head& h, const QString& retDt, const QString& retSeq, int seq, const QString& item, int cnt, int amt,
                  const QString& memo = QStringLiteral("단순변심"))
    {
        exec(QStringLiteral("INSERT INTO S_RETURN (COMPANY, STORECD, RETDT, RETSEQ, DETAILSEQ, SCHOOLCD, UNIFORMCD, YYYY, SEASON, SIZETAB, "
                            "SIZE, CNT, AMT, RETMEMO, ORDDT, ORDSEQ, REGUSER) VALUES ('01', ?, ?, ?, ?, ?, ?, '2026', ?, 'J', '95', ?, ?, ?, ?, ?, 'u1')"),
             {h.store, retDt, retSeq, seq, h.school, item, item.left(1), cnt, amt, memo, h.ordDt, h.ordSeq});
    }
    // APPDTTM "YYMMDDHHMM".
    void pay(const Head& h, int seq, const QString& name, int amt, const QString& appDttm, const QString& payType = {})
    {
        exec(QStringLiteral("INSERT INTO S_ADJUST (COMPANY, STORECD, ORDDT, ORDSEQ, PAYSEQ, PAYNAME, PAYAMT, PAYTYPE, APPAMT, APPDTTM, REGDT) "
                            "VALUES ('01', ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
             {h.store, h.ordDt, h.ordSeq, seq, name, amt, payType, amt, appDttm, QStringLiteral("2026-03-10 10:15:00")});
    }
    void collect(const Head& h, int paySeq, int seq, const QString& name, int amt, const QString& appDttm,
                 const QString& payType = {})
    {
        exec(QStringLiteral("INSERT INTO S_CREDIT (COMPANY, STORECD, ORDDT, ORDSEQ, PAYSEQ, CREDITSEQ, PAYNAME, PAYAMT, PAYTYPE, APPAMT, APPDTTM) "
                            "VALUES ('01', ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
             {h.store, h.ordDt, h.ordSeq, paySeq, seq, name, amt, payType, amt, appDttm});
    }
    void repair(const Head& h, int seq, int amt)
    {
        exec(QStringLiteral("INSERT INTO S_REPAIR (COMPANY, STORECD, ORDDT, ORDSEQ, PKEY, REPAIRSEQ, REPAIRITM, REPAIRAMT) "
                            "VALUES ('01', ?, ?, ?, ?, ?, ?, ?)"),
             {h.store, h.ordDt, h.ordSeq, h.ordDt + h.ordSeq + QStringLiteral("1"), seq, u("기장"), amt});
    }
    void unitMark(const Head& h, int seq)
    {
        exec(QStringLiteral("INSERT INTO S_REPAIRDETAIL (COMPANY, STORECD, ORDDT, ORDSEQ, PKEY, RESEQ, RESERVEDT, DEBENTURE) "
                            "VALUES ('01', ?, ?, ?, ?, ?, ?, ?)"),
             {h.store, h.ordDt, h.ordSeq, h.ordDt + h.ordSeq + QStringLiteral("1"), seq, h.ordDt, u("수령")});
    }
    void parcel(const Head& h, int amt)
    {
        exec(QStringLiteral("INSERT INTO S_DELIVERY (COMPANY, STORECD, ORDDT, ORDSEQ, DETAILSEQ, DELIVERYSEQ, DELIVERYNAME, DELIVERYADDR, "
                            "DELIVERYCNT, DELIVERYAMT, DELIVERYGB) VALUES ('01', ?, ?, ?, 1, 1, ?, ?, 1, ?, 'P')"),
             {h.store, h.ordDt, h.ordSeq, h.custName, u("서울시 어딘가 1"), amt});
    }

    // A refunded slip with rows in all eight sale tables.
    void fullSlip(const Head& h)
    {
        head(h);
        line(h, 1, QStringLiteral("NB01"), 1, 50000);
        line(h, 2, QStringLiteral("NB02"), 2, 60000);
        pay(h, 1, u("카드"), 80000, h.ordDt.mid(2) + QStringLiteral("1015"), u("신한"));
        pay(h, 2, u("미수금"), 30000, h.ordDt.mid(2) + QStringLiteral("1016"));
        collect(h, 2, 1, u("현금"), 30000, h.ordDt.mid(2) + QStringLiteral("1700"), u("소득공제"));
        returned(h, h.ordDt, h.ordSeq, 1, QStringLiteral("NB01"), 1, 50000);
        parcel(h, 4000);
        repair(h, 1, 3000);
        unitMark(h, 1);
    }
};
