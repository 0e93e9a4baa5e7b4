/*
 * Builds the database that revenue tests read: SetUp() stores brands, shops, schools and their
 * links, and the helpers each insert one row into a sale or transfer table. A test fills a Head
 * and passes it to head() and then to line(), pay(), returned() and the others, which copy the
 * slip's shop, day and number from it, so that the rows belong together. fullSlip() and
 * summaryDays() combine these helpers into ready-made data. Nothing is checked or summed across
 * rows: amounts are stored as given, except SALEAMT, which head() works out from the Head.
 */
#pragma once

#include "dbtest.h"

#include <QStringList>

// GoogleTest looks for PrintTo() in the namespace of the printed type, so both overloads must
// stand in Qt's, which these macros open when Qt is built with one.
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
        // A fatal failure in the base class just returns from its own function; without the check
        // that follows, the inserts would run with no usable database.
        DbTest::SetUp();
        if (HasFatalFailure())
            return;
        // Korean names are bound as parameters; the codes are plain text in the statement.
        exec(QStringLiteral("INSERT INTO C_BRAND (COMPANY, BRANDCD, BRANDNAME, USEYN) VALUES ('01', '01', ?, 'Y'), ('01', '02', ?, 'Y')"),
             {u("가브"), u("나브")});
        exec(QStringLiteral("INSERT INTO C_STORE (COMPANY, STORECD, STORENAME, BRANDCD, CURRYYYY, USEYN) VALUES "
                            "('01', '01', ?, '01', '2026', 'Y'), ('01', '02', ?, '02', '2026', 'Y')"),
             {u("본점"), u("지점")});
        exec(QStringLiteral("INSERT INTO C_SCHOOL (COMPANY, SCHOOLCD, SCHOOLNAME, SCHOOLLEVEL, USEYN) VALUES "
                            "('01', '001', ?, '1', 'Y'), ('01', '002', ?, '2', 'Y'), ('01', '003', ?, '3', 'Y')"),
             {u("한빛중"), u("별빛고"), u("새싹유")});
        // School 002 is served by both shops, 001 just by shop 01 and 003 just by shop 02, so a
        // filter by shop and one by school give different results.
        exec(QStringLiteral("INSERT INTO C_STORESCHOOL (COMPANY, STORECD, SCHOOLCD, USEYN) VALUES "
                            "('01', '01', '001', 'Y'), ('01', '01', '002', 'Y'), ('01', '02', '002', 'Y'), ('01', '02', '003', 'Y')"));
    }

    static QString u(const char* text) { return QString::fromUtf8(text); }

    // The defaults make a completed slip of shop 01. Shop, ordDt and ordSeq together tie the other
    // rows to it, so a test with several slips must vary at least one of them.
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
        // A QVariant, since an unset one is bound as NULL, whereas a date is stored as text.
        QVariant cancelDt;  // NULL until refunded
        int dcAmt = 0;
        int recvAmt = 0;
        int g2bAmt = 0;
        int cancelG2bAmt = 0;
        QString regTm = QStringLiteral("10:15");
    };
    void head(const Head& h)
    {
        // SALEAMT is the received, school-paid and discount amounts added up, not the sum of the
        // lines: with g2bAmt 20000 and the other two left at 0 it is 20000. REGDT takes the order
        // day.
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
        // The return has a day and number of its own and points to the sale through ORDDT and
        // ORDSEQ; the sale's lines stay as they are. Count and amount are passed as positive
        // values. The size is fixed at 95, the default of line().
        exec(QStringLiteral("INSERT INTO S_RETURN (COMPANY, STORECD, RETDT, RETSEQ, DETAILSEQ, SCHOOLCD, UNIFORMCD, YYYY, SEASON, SIZETAB, "
                            "SIZE, CNT, AMT, RETMEMO, ORDDT, ORDSEQ, REGUSER) VALUES ('01', ?, ?, ?, ?, ?, ?, '2026', ?, 'J', '95', ?, ?, ?, ?, ?, 'u1')"),
             {h.store, retDt, retSeq, seq, h.school, item, item.left(1), cnt, amt, memo, h.ordDt, h.ordSeq});
    }
    // APPDTTM "YYMMDDHHMM".
    void pay(const Head& h, int seq, const QString& name, int amt, const QString& appDttm, const QString& payType = {})
    {
        // The amount goes into both PAYAMT and APPAMT. REGDT is the same for all payments, so the
        // day of a payment can be told from APPDTTM alone. A payType left out is a null string and
        // is bound as NULL.
        exec(QStringLiteral("INSERT INTO S_ADJUST (COMPANY, STORECD, ORDDT, ORDSEQ, PAYSEQ, PAYNAME, PAYAMT, PAYTYPE, APPAMT, APPDTTM, REGDT) "
                            "VALUES ('01', ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
             {h.store, h.ordDt, h.ordSeq, seq, name, amt, payType, amt, appDttm, QStringLiteral("2026-03-10 10:15:00")});
    }
    // paySeq is the number of the payment row being collected, the receivable written by pay(),
    // and seq numbers the collections of that row.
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
        // Both sequence numbers are fixed at 1: the helper is meant for one parcel on a slip.
        exec(QStringLiteral("INSERT INTO S_DELIVERY (COMPANY, STORECD, ORDDT, ORDSEQ, DETAILSEQ, DELIVERYSEQ, DELIVERYNAME, DELIVERYADDR, "
                            "DELIVERYCNT, DELIVERYAMT, DELIVERYGB) VALUES ('01', ?, ?, ?, 1, 1, ?, ?, 1, ?, 'P')"),
             {h.store, h.ordDt, h.ordSeq, h.custName, u("서울시 어딘가 1"), amt});
    }

    // A refunded slip with rows in all eight sale tables.
    void fullSlip(const Head& h)
    {
        // CANCELDT is whatever the caller put into h; the refund written here is the return row.
        head(h);
        line(h, 1, QStringLiteral("NB01"), 1, 50000);
        line(h, 2, QStringLiteral("NB02"), 2, 60000);
        // The lines come to 110000, paid by 80000 on card and 30000 as a receivable. mid(2) drops
        // the century, so 20260310 becomes "2603101015".
        pay(h, 1, u("카드"), 80000, h.ordDt.mid(2) + QStringLiteral("1015"), u("신한"));
        pay(h, 2, u("미수금"), 30000, h.ordDt.mid(2) + QStringLiteral("1016"));
        // Collects payment 2, the receivable, in full and later on the same day.
        collect(h, 2, 1, u("현금"), 30000, h.ordDt.mid(2) + QStringLiteral("1700"), u("소득공제"));
        returned(h, h.ordDt, h.ordSeq, 1, QStringLiteral("NB01"), 1, 50000);
        parcel(h, 4000);
        repair(h, 1, 3000);
        unitMark(h, 1);
    }

    // The first half of March 2026 (the day is the 15th). B0001 sold on the day by card and cash
    // with a school-paid part; B0002 sold on the 5th and refunded on the 12th; B0003 an open
    // receivable of the 9th (a unisex shirt); B0004 one of the 12th; B0005 a receivable of the 2nd
    // collected by card on the 14th; B0006 a hand-entered card sale of shop 02 on the day; B0007
    // sold in February and collected in cash on the 10th. Shop 01 sent three jackets to another
    // shop on the day.
    void summaryDays()
    {
        // Season, division and number make up the item code used in the lines: N, B and 01 give
        // NB01. NU03 is the unisex one.
        exec(QStringLiteral("INSERT INTO C_UNIFORM (COMPANY, SEASON, DIVIDE, UNIFORMSEQ, UNIFORMCOMSEQ, UNITYPE) VALUES "
                            "('01', 'N', 'B', '01', '', '01'), ('01', 'N', 'G', '02', '', '02'), ('01', 'N', 'U', '03', '', '03')"));
        Head a = order("001", "B0001", "20260315");
        a.g2bAmt = 20000;
        head(a);
        line(a, 1, QStringLiteral("NB01"), 2, 40000);
        line(a, 2, QStringLiteral("NG02"), 1, 30000);
        // A line with a count of 1 but no amount, marked by its size "A/S": it changes a count of
        // pieces if it is taken in, but not a sum of money.
        line(a, 3, QStringLiteral("NB01"), 1, 0, QStringLiteral("A/S"));
        pay(a, 1, u("카드"), 50000, QStringLiteral("2603151000"), u("신한"));
        pay(a, 2, u("현금"), 10000, QStringLiteral("2603151000"));

        Head b = order("002", "B0002", "20260305");
        b.g2bAmt = 5000;
        b.cancelDt = QStringLiteral("2026-03-12 10:00:00");
        head(b);
        line(b, 1, QStringLiteral("NB01"), 1, 30000);
        returned(b, QStringLiteral("20260312"), QStringLiteral("001"), 1, QStringLiteral("NB01"), 1, 30000);
        pay(b, 1, u("카드"), 30000, QStringLiteral("2603051000"), u("국민"));
        // The refund is a negative payment with its own time: the 5th shows 30000, the 12th
        // -30000, and the two days together 0.
        pay(b, 2, u("카드취소"), -30000, QStringLiteral("2603121000"), u("국민"));

        Head c = order("003", "B0003", "20260309");
        head(c);
        line(c, 1, QStringLiteral("NU03"), 1, 40000);
        // Neither this receivable nor the one of B0004 is collected, so 40000 and 15000, together
        // 55000, stay open.
        pay(c, 1, u("미수금"), 40000, QStringLiteral("2603090900"));

        Head d = order("004", "B0004", "20260312");
        head(d);
        line(d, 1, QStringLiteral("NB01"), 1, 15000);
        pay(d, 1, u("미수금"), 15000, QStringLiteral("2603121000"));

        Head e = order("005", "B0005", "20260302");
        e.g2bAmt = 3000;
        head(e);
        line(e, 1, QStringLiteral("NG02"), 1, 20000);
        pay(e, 1, u("미수금"), 20000, QStringLiteral("2603020900"));
        // Clears the 20000 of the 2nd, so the slip is a receivable up to the 14th and a card
        // receipt from then on.
        collect(e, 1, 1, u("카드"), 20000, QStringLiteral("2603141500"), u("현대"));

        Head f = order("001", "B0006", "20260315");
        // Day and number are those of B0001 and just the shop differs, so a query that joins
        // without STORECD mixes the two slips.
        f.store = QStringLiteral("02");
        f.school = QStringLiteral("002");
        head(f);
        line(f, 1, QStringLiteral("NB01"), 1, 7000);
        pay(f, 1, u("카드"), 7000, QStringLiteral("2603151100"));

        Head h = order("007", "B0007", "20260225");
        h.ordDt = QStringLiteral("20260225");
        // The sale lies before March and its collection within it: the 10000 belongs to the cash
        // of the 10th, while this amount would show up in a March total that let the sale in.
        h.g2bAmt = 9999;
        head(h);
        line(h, 1, QStringLiteral("NB01"), 1, 10000);
        pay(h, 1, u("미수금"), 10000, QStringLiteral("2602251000"));
        collect(h, 1, 1, u("현금"), 10000, QStringLiteral("2603101000"));

        // The price dated 2099 is not yet in force on the day, so picking the latest row without
        // looking at the date gives 99999. The two kinds, B and S, have different prices for the
        // same item. NG02 has no row.
        exec(QStringLiteral("INSERT INTO C_PRICE (COMPANY, GUBUN, BRANDCD, SCHOOLCD, UNIFORMCD, YYYY, BASICDT, PRICE) VALUES "
                            "('01', 'B', '01', '001', 'NB01', '2026', '2026-01-01', 10000),"
                            "('01', 'B', '01', '001', 'NB01', '2026', '2099-01-01', 99999),"
                            "('01', 'S', '01', '001', 'NB01', '2026', '2026-01-01', 7000)"));
        // 2 and 1 pieces in two size columns make the three jackets: 30000 at the B price, 21000
        // at the S price.
        outbound(1, "M", "NB01", 2, 1);
        outbound(2, "D", "NB01", 5, 0);   // a correction is no transfer
        outbound(3, "T", "NG02", 4, 0);   // no price in force: left out
    }

    // The order day is set to the day given for handDt; the remaining fields keep the defaults of
    // Head, shop 01 and school 001 among them.
    Head order(const char* seq, const char* bill, const char* handDt) const
    {
        Head h;
        h.ordSeq = QString::fromLatin1(seq);
        h.bill = QString::fromLatin1(bill);
        h.handDt = QString::fromLatin1(handDt);
        h.ordDt = h.handDt;
        return h;
    }
    void outbound(int seq, const char* kind, const char* item, int first, int second)
    {
        // Shop, school and day are fixed to shop 01, school 001 and the 15th, so seq must differ
        // from call to call to tell the rows apart. first and second are the pieces in O01 and
        // O02.
        exec(QStringLiteral("INSERT INTO T_OUTBOUND (COMPANY, STORECD, OUTBOUNDDT, OUTBOUNDSEQ, SCHOOLCD, UNIFORMCD, OUTYYYY, O01, O02, OUTBOUNDGB) "
                            "VALUES ('01', '01', '20260315', ?, '001', ?, '2026', ?, ?, ?)"),
             {seq, QString::fromLatin1(item), first, second, QString::fromLatin1(kind)});
    }
};
