/*
 * Checks two SQL fragments against rows inserted into a test database: one selects the purchases
 * paid by a school, the other tests whether a purchase lies in a contract's period. SetUp inserts
 * one shop and one contract, and addSale adds order heads that count unless a field is changed.
 * The tests wrap the fragments in a full SELECT, run it with the parameters the fragment builder
 * filled in, and compare the returned column.
 */
#include "dbtest.h"
#include "g2bpurchase.h"

#include <QStringList>

// Which order heads are school-paid purchases, and which fall in a contract's period: the rule
// every reader of the school-led purchase shares.
class G2bPurchaseTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        exec(QStringLiteral("INSERT INTO C_STORE (COMPANY, STORECD, BRANDCD, STOREFULLNAME) VALUES ('01', '10', 'B1', '가게')"));
        // The contract's days are written with hyphens while the sales carry plain eight digits,
        // so the period test has to cope with both forms.
        exec(QStringLiteral("INSERT INTO C_G2B (COMPANY, YYYY, SEASON, BRANDCD, SCHOOLCD, STARTDT, ENDDT) "
                            "VALUES ('01', '2025', 'N', 'B1', '001', '2025-03-02', '2025-03-20')"));
    }

    // The defaults describe a sale that counts. A test names the fields up to the one it changes,
    // in this order, so a new field belongs at the end.
    struct Sale {
        const char* seq;
        const char* store = "10";
        const char* year = "2025";
        // A prefix: addSale appends the sequence number, giving "B001". A null pointer is stored
        // as NULL and "" as an empty text, which are separate cases in the tests.
        const char* bill = "B";
        const char* state = "완료";
        // A null pointer is stored as NULL, while "" stays an empty text.
        const char* cancel = nullptr;
        int amount = 1000;
        const char* date = "20250310";
        bool line = true;
    };

    void addSale(const Sale& s)
    {
        // The values are bound by position: shop, sequence, year, bill number, state, refund date,
        // school amount and handling date. The order date is the same for every sale.
        exec(QStringLiteral("INSERT INTO S_ORDERHEAD (COMPANY, STORECD, ORDDT, ORDSEQ, SCHOOLCD, YYYY, BILLNO, STATNM, "
                            "CANCELDT, G2BAMT, HANDDT) VALUES ('01', ?, '20250301', ?, '001', ?, ?, ?, ?, ?, ?)"),
             {QString::fromUtf8(s.store), QString::fromUtf8(s.seq), QString::fromUtf8(s.year),
              s.bill ? QVariant(*s.bill ? QString::fromUtf8(s.bill) + QString::fromUtf8(s.seq) : QString("")) : QVariant(QMetaType(QMetaType::QString)),
              QString::fromUtf8(s.state), s.cancel ? QVariant(QString::fromUtf8(s.cancel)) : QVariant(QMetaType(QMetaType::QString)),
              s.amount, QString::fromUtf8(s.date)});
        if (s.line)
            exec(QStringLiteral("INSERT INTO S_ORDERDETAIL (COMPANY, STORECD, ORDDT, ORDSEQ, DETAILSEQ) "
                                "VALUES ('01', ?, '20250301', ?, 1)"),
                 {QString::fromUtf8(s.store), QString::fromUtf8(s.seq)});
    }

    // The fragment stands in the FROM clause as a subquery named P. It fills params while the text
    // is built, so both must go to the query together.
    QStringList paid(bool withLines, const QString& school = QStringLiteral("001"))
    {
        SqlParams params;
        const QString sql = QStringLiteral("SELECT P.ORDSEQ FROM ")
                            + g2b::paidPurchasesSql({QStringLiteral("01"), QStringLiteral("2025"), school, withLines}, params)
                            + QStringLiteral(" P ORDER BY P.ORDSEQ");
        return column(sql, params);
    }
};

// After the first sale, each one departs from the defaults in one respect, so a wrong list points
// to the condition that failed.
TEST_F(G2bPurchaseTest, OnlyCompletedUnrefundedBilledSchoolPaidSalesOfKnownShopsCount)
{
    addSale({"001"});                              // counts
    addSale({"002", "10", "2025", "B", "완료", ""});   // an empty refund date is no refund
    addSale({"003", "10", "2025", "B", "완료", "2025-03-11 10:00:00"});  // refunded
    addSale({"004", "10", "2025", "B", "판매"});    // held
    addSale({"005", "10", "2025", "B", ""});       // still open
    addSale({"006", "10", "2025", nullptr});        // no bill number
    addSale({"007", "10", "2025", "", "완료"});     // an empty bill number
    addSale({"008", "10", "2025", "B", "완료", nullptr, 0});    // nothing paid by the school
    addSale({"009", "10", "2025", "B", "완료", nullptr, -500}); // a negative school amount
    addSale({"010", "99"});                        // a shop the company does not know
    addSale({"011", "10", "2024"});                // another model year
    addSale({"012", "10", "2025", "B", "완료", nullptr, 1000, "20250310", false});  // no sale line

    EXPECT_EQ(paid(false), (QStringList{"001", "002", "012"}));
    // Asking for sale lines drops "012", the one head inserted without a detail row.
    EXPECT_EQ(paid(true), (QStringList{"001", "002"}));
    EXPECT_EQ(paid(false, QString()), (QStringList{"001", "002", "012"}));  // every school
    EXPECT_TRUE(paid(false, QStringLiteral("002")).isEmpty());
}

TEST_F(G2bPurchaseTest, APeriodHoldsBothOfItsEndDays)
{
    // The first and last day of the contract, and the day just outside each.
    const char* dates[] = {"20250301", "20250302", "20250320", "20250321"};
    const char* seqs[] = {"001", "002", "003", "004"};
    for (int i = 0; i < 4; ++i) {
        Sale s{seqs[i]};
        // All sales share the order date 20250301, which lies before the period. The two that
        // match can therefore only be found by their handling date.
        s.date = dates[i];
        addSale(s);
    }
    SqlParams params;
    // Just the first fragment takes parameters; the period test is built from the two table
    // aliases. There is one contract row, so the join cannot list a sale twice.
    const QString sql = QStringLiteral("SELECT P.HANDDT FROM ")
                        + g2b::paidPurchasesSql({QStringLiteral("01"), QStringLiteral("2025"), QStringLiteral("001"), false}, params)
                        + QStringLiteral(" P JOIN C_G2B G ON G.COMPANY = P.COMPANY AND G.SCHOOLCD = P.SCHOOLCD AND ")
                        + g2b::periodTestSql(QStringLiteral("P"), QStringLiteral("G")) + QStringLiteral(" ORDER BY 1");
    EXPECT_EQ(column(sql, params), (QStringList{"20250302", "20250320"}));
}
