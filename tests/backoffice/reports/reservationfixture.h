#pragma once

#include "../stock/stockfixture.h"

#include "terminalclock.h"

#include <QDateTime>

// The stock fixture's masters (company 01, shop 01 of brand 01 serving the middle school 001 and the
// kids' school 002; shop 02 of brand 02) with every shop-school row in use, school 001 a boys'
// school, and helpers for completed sales with their lines and unit rows. The workstation's clock
// stands still at noon of the server's day.
class ReservationFixture : public StockFixture {
protected:
    void SetUp() override
    {
        StockFixture::SetUp();
        if (HasFatalFailure())
            return;
        exec(QStringLiteral("UPDATE C_STORESCHOOL SET USEYN = 'Y'"));
        exec(QStringLiteral("UPDATE C_SCHOOL SET SCHOOLDIVIDE = '1' WHERE SCHOOLCD = '001'"));
        exec(QStringLiteral("UPDATE C_SCHOOL SET SCHOOLDIVIDE = '3' WHERE SCHOOLCD = '002'"));
        terminalclock::set(QDateTime(QDate::fromString(today, QStringLiteral("yyyyMMdd")), QTime(12, 34)));
    }
    void TearDown() override
    {
        terminalclock::set(QDateTime());
        StockFixture::TearDown();
    }

    struct Head {
        QString store = QStringLiteral("01");
        QString ordDt;
        QString ordSeq = QStringLiteral("001");
        QString handDt;  // empty: ordDt
        QString school = QStringLiteral("001");
        QString cust = QStringLiteral("홍길동");
        QString tel = QStringLiteral("010-1234-5678");
        QString schdiv = QStringLiteral("[ 남 ]");
        QString status = QStringLiteral("완료");
        QString billNo = QStringLiteral("B1");
        QString cancelDt;
        QString memo = QStringLiteral("메모");
        QString receiptNo = QStringLiteral("7");
    };
    void head(const Head& h)
    {
        exec(QStringLiteral("INSERT INTO S_ORDERHEAD (COMPANY, STORECD, ORDDT, ORDSEQ, SCHOOLCD, CUSTNAME, CUSTTEL, YYYY, "
                            "HANDDT, STATNM, BILLNO, CANCELDT, SCHDIV, ORDMEMO, RECEIPTNO, SCHBAN, SCHBUN) "
                            "VALUES ('01', ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, '3', '12')"),
             {h.store, h.ordDt, h.ordSeq, h.school, h.cust, h.tel, y(0), h.handDt.isEmpty() ? h.ordDt : h.handDt,
              h.status, h.billNo, h.cancelDt.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(h.cancelDt),
              h.schdiv, h.memo, h.receiptNo});
    }

    struct Line {
        QString store = QStringLiteral("01");
        QString ordDt;
        QString ordSeq = QStringLiteral("001");
        int detailSeq = 1;
        QString item = QStringLiteral("NB01");
        QString yyyy;  // empty: the current year
        QString size;  // empty: slot 1 of the year's jacket table
        QString reserve = QStringLiteral("Y");
        QString pkey;  // empty: item + year digit + season
        QString delivery;
    };
    QString line(const Line& l)
    {
        const QString yyyy = l.yyyy.isEmpty() ? y(0) : l.yyyy;
        const QString pkey = l.pkey.isEmpty() ? l.item + yyyy.right(1) + "N" + QString::number(l.detailSeq) : l.pkey;
        exec(QStringLiteral("INSERT INTO S_ORDERDETAIL (COMPANY, STORECD, ORDDT, ORDSEQ, DETAILSEQ, SCHOOLCD, SCHOOLNM, "
                            "UNIFORMCD, UNIFORMNM, YYYY, SEASON, ST, SIZETAB, SIZE, CNT, RESERVE, PKEY, DELIVERY) "
                            "VALUES ('01', ?, ?, ?, ?, '001', ?, ?, ?, ?, 'N', ?, 'J', ?, 1, ?, ?, ?)"),
             {l.store, l.ordDt, l.ordSeq, l.detailSeq, u("한빛중"), l.item, u("자켓남"), yyyy, yyyy.right(1) + "N",
              l.size.isEmpty() ? yyyy.right(1) + "J1" : l.size, l.reserve, pkey, l.delivery});
        return pkey;
    }

    // A unit row; a null text is stored as NULL.
    struct Unit {
        QString store = QStringLiteral("01");
        QString ordDt;
        QString ordSeq = QStringLiteral("001");
        QString pkey;
        int reseq = 1;
        QVariant reserveDt;
        QVariant repairDt;
        QVariant delivery;
        QVariant debentDt;
        QString useYn = QStringLiteral("Y");
    };
    void unit(const Unit& x)
    {
        exec(QStringLiteral("INSERT INTO S_REPAIRDETAIL (COMPANY, STORECD, ORDDT, ORDSEQ, PKEY, RESEQ, RESERVEDT, REPAIRDT, "
                            "DELIVERY, DEBENTDT, USEYN) VALUES ('01', ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
             {x.store, x.ordDt, x.ordSeq, x.pkey, x.reseq, text(x.reserveDt), text(x.repairDt), text(x.delivery),
              text(x.debentDt), x.useYn});
    }
    static QVariant text(const QVariant& v)
    {
        // A null QString binds as NULL: an empty mark is stored as the empty text.
        return v.isValid() ? QVariant(v.toString().isEmpty() ? QStringLiteral("") : v.toString())
                           : QVariant(QMetaType(QMetaType::QString));
    }

    // The stored marks of a unit, "RESERVEDT|REPAIRDT" with NULL shown as "~".
    QString marks(const QString& ordDt, const QString& pkey, int reseq = 1, const QString& cols = QStringLiteral("RESERVEDT, REPAIRDT"))
    {
        const QStringList names = cols.split(QStringLiteral(", "));
        QStringList out;
        for (const QString& c : names) {
            const QVariant v = scalar(QStringLiteral("SELECT %1 FROM S_REPAIRDETAIL WHERE ORDDT = ? AND PKEY = ? AND RESEQ = ?").arg(c),
                                      {ordDt, pkey, reseq});
            out << (v.isNull() ? QStringLiteral("~") : v.toString());
        }
        return out.join(QLatin1Char('|'));
    }

    static inline const QString kPending = QStringLiteral("●");
};
