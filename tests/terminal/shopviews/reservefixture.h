#pragma once

#include "../../backoffice/reports/reservationfixture.h"

#include "storecontext.h"
#include "testhome.h"

#include <QFile>

// The reservation fixture's masters and sales (shop 01 of brand 01 serving schools 001 and 002,
// shop 02 of brand 02) with a second shop 03 of brand 01 serving school 001, purchase order lines
// and receipts, and the opened shop 01 at the current model year.
class ReserveFixture : public ReservationFixture {
protected:
    void SetUp() override
    {
        ReservationFixture::SetUp();
        if (HasFatalFailure())
            return;
        exec(QStringLiteral("INSERT INTO C_STORE (COMPANY, STORECD, STORENAME, BRANDCD, CURRYYYY, USEYN) VALUES ('01', '03', ?, '01', ?, 'Y')"),
             {u("동점"), y(0)});
        exec(QStringLiteral("INSERT INTO C_STORESCHOOL (COMPANY, STORECD, SCHOOLCD, USEYN) VALUES ('01', '03', '001', 'Y'), ('01', '02', '001', 'Y')"));
        shop.storeCd = QStringLiteral("01");
        shop.storeName = u("본점");
        shop.brandCd = QStringLiteral("01");
        shop.saleYear = y(0);
        shop.season = QStringLiteral("N");
        // The shop's serial printer, its bytes going to the receipt file of the test's base folder.
        ASSERT_TRUE(home.isValid());
        home.setIni(QStringLiteral("PRINTER/RECEIPTFILE"), receipts());
        shop.prtType = QStringLiteral("C");
        shop.prtPort = QStringLiteral("1");
        shop.prtSpeed = QStringLiteral("9600");
    }

    QString receipts() const { return home.filePath(QStringLiteral("receipts.prn")); }
    QByteArray printed() const
    {
        QFile f(receipts());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // A purchase order line of slot 1 (`o01`) and slot 2 (`o02`).
    void order(const QString& store, int seq, const QString& school, const QString& item, const char* finish, int o01,
               int o02 = 0, const QString& yyyy = {})
    {
        exec(QStringLiteral("INSERT INTO T_ORDER (COMPANY, STORECD, ORDERDT, ORDERSEQ, SCHOOLCD, SUDIVIDE, UNIFORMCD, ORDYYYY, "
                            "SIZETAB, FINISHGB, ORDERSTORE, O01, O02) VALUES ('01', ?, ?, ?, ?, '1', ?, ?, 'J', ?, 'S', ?, ?)"),
             {store, today, seq, school, item, yyyy.isEmpty() ? y(0) : yyyy, u(finish), o01, o02});
    }
    // A receipt against that order line, under supplier `from`.
    void receive(const QString& store, int inboundSeq, int orderSeq, const QString& school, const QString& item, int i01,
                 const char* from = "S")
    {
        exec(QStringLiteral("INSERT INTO T_INBOUND (COMPANY, STORECD, INBOUNDDT, INBOUNDSEQ, SCHOOLCD, SUDIVIDE, UNIFORMCD, "
                            "INYYYY, SIZETAB, I01, ORDERDT, OUTBOUNDSTORE, INBOUNDGB, ORDERSEQ) "
                            "VALUES ('01', ?, ?, ?, ?, '1', ?, ?, 'J', ?, ?, ?, 'A', ?)"),
             {store, today, inboundSeq, school, item, y(0), i01, today, u(from), orderSeq});
    }

    // A completed sale (order `seq` of shop `store`) of one reserved unit of `size` with the mark.
    void reservedUnit(const QString& store, const QString& seq, const QString& size, const QVariant& mark = kPending,
                      const QString& item = QStringLiteral("NB01"))
    {
        Head h;
        h.store = store;
        h.ordDt = today;
        h.ordSeq = seq;
        head(h);
        Line l;
        l.store = store;
        l.ordDt = today;
        l.ordSeq = seq;
        l.item = item;
        l.size = size;
        const QString pkey = line(l);
        Unit x;
        x.store = store;
        x.ordDt = today;
        x.ordSeq = seq;
        x.pkey = pkey;
        x.reserveDt = mark;
        unit(x);
    }

    // Slot n's label of the current year's senior 'J' table.
    QString label(int slot) const { return QString::number(year % 10) + QStringLiteral("J") + QString::number(slot); }

    TestHome home;
    StoreContext shop;
};
