#include "stockfixture.h"

#include "purchaseorders.h"

// The model-year list and the size labels the stock screens read from the database views.
class SizeViews : public StockFixture {
protected:
    QStringList years() { return column(QStringLiteral("SELECT BSYYYY FROM VIW_BSYYYY ORDER BY BSYYYY")); }

    QStringList span(int from, int to) const
    {
        QStringList out;
        for (int offset = from; offset <= to; ++offset)
            out << y(offset);
        return out;
    }

    void saleLine(int seq, const QString& yyyy)
    {
        exec(QStringLiteral("INSERT INTO S_ORDERDETAIL (COMPANY, STORECD, ORDDT, ORDSEQ, DETAILSEQ, YYYY) "
                            "VALUES ('01', '01', ?, '001', ?, ?)"),
             {today, seq, yyyy});
    }

    // The first label of each listed item of school 001 for a year, empty when none is listed.
    QStringList firstLabels(const QString& yyyy)
    {
        EntryFilter f;
        f.storeCd = QStringLiteral("01");
        f.schoolCd = QStringLiteral("001");
        f.year = yyyy;
        QStringList out;
        PurchaseOrders orders;
        for (const EntryItem& item : orders.entryItems(f).value_or(QList<EntryItem>{}))
            out << item.labels.value(0);
        return out;
    }
};

TEST_F(SizeViews, ModelYearsRunFromTheEarliestKnownYearToOnePastTheLatest)
{
    // Brand sizes of Y-1 and Y, shops at Y.
    EXPECT_EQ(years(), span(-1, 1));

    // Sale lines and shops widen the list; years that are not four digits do not.
    saleLine(1, y(-4));
    saleLine(2, QStringLiteral("25"));
    saleLine(3, QStringLiteral("20x5"));
    saleLine(4, QString());
    exec(QStringLiteral("UPDATE C_STORE SET CURRYYYY = ? WHERE STORECD = '02'"), {y(3)});
    EXPECT_EQ(years(), span(-4, 4));
    exec(QStringLiteral("UPDATE C_STORE SET CURRYYYY = '9' WHERE STORECD = '02'"));
    EXPECT_EQ(years(), span(-4, 1));
}

TEST_F(SizeViews, AYearBeforeEveryBrandSizeYearTakesThisYearsLabelsOnceListed)
{
    const QString thisYear = y(0).right(1) + QStringLiteral("J1");
    EXPECT_TRUE(firstLabels(y(-3)).isEmpty()) << "not a model year yet";
    saleLine(1, y(-3));
    EXPECT_EQ(firstLabels(y(-3)).value(0), thisYear);
    EXPECT_EQ(firstLabels(y(-1)).value(0), y(-1).right(1) + QStringLiteral("J1")) << "its own year's labels";
    EXPECT_EQ(firstLabels(y(1)).value(0), thisYear) << "the latest year before it";
    EXPECT_TRUE(firstLabels(y(2)).isEmpty()) << "two past the latest year";

    // One row per shop, school, item and year, though boys and girls both wear the shirt.
    EXPECT_EQ(count(QStringLiteral("VIW_SCHUNIFOMSIZE"), QStringLiteral("SCHOOLCD = '001' AND CD = 'AU01' AND BSYYYY = ?"), {y(0)}), 1);
    EXPECT_EQ(count(QStringLiteral("VIW_SCHUNIFOMSIZE"), QStringLiteral("STORECD = '02'")), 0) << "a shop without schools";
}

// The size-table view is the size view without its labels: for every shop and model year the same
// items with the same size table. Set apart here are the cases its units resolve on their own: a
// table the brand lacks in one year, the kids' scope, a model year before every size year (this
// year's tables) and a brand without size tables.
TEST_F(SizeViews, TheSizeTablesViewListsTheSizeViewsSizedItems)
{
    exec(QStringLiteral("DELETE FROM C_BRANDSIZE WHERE YYYY = ? AND (TEENSCOPE = 'H' AND SIZETAB = 'T' OR TEENSCOPE = 'L' AND SIZETAB = 'J')"),
         {y(-1)});
    exec(QStringLiteral("INSERT INTO C_STORESCHOOL (COMPANY, STORECD, SCHOOLCD) VALUES ('01', '02', '001')"));
    saleLine(1, y(-3));
    const auto keys = [this](const char* view, const QString& yyyy) {
        return column(QStringLiteral("SELECT DISTINCT STORECD || '/' || SCHOOLCD || '/' || CD || '/' || SIZETAB FROM %1 "
                                     "WHERE COMPANY = '01' AND BSYYYY = ? ORDER BY 1")
                          .arg(QLatin1String(view)),
                      {yyyy});
    };
    for (const QString& yyyy : years()) {
        SCOPED_TRACE(yyyy.toStdString());
        EXPECT_EQ(keys("VIW_SCHUNIFOMSIZETAB", yyyy), keys("VIW_SCHUNIFOMSIZE", yyyy));
    }
    EXPECT_FALSE(keys("VIW_SCHUNIFOMSIZETAB", y(-1)).contains(QStringLiteral("01/001/NB05/T"))) << "no table T that year";
    EXPECT_TRUE(keys("VIW_SCHUNIFOMSIZETAB", y(0)).contains(QStringLiteral("01/001/NB05/T")));
    EXPECT_FALSE(keys("VIW_SCHUNIFOMSIZETAB", y(-1)).contains(QStringLiteral("01/002/NB01/J"))) << "no kids' table J that year";
    EXPECT_TRUE(keys("VIW_SCHUNIFOMSIZETAB", y(-1)).contains(QStringLiteral("01/001/NB01/J")));
    EXPECT_TRUE(keys("VIW_SCHUNIFOMSIZETAB", y(0)).contains(QStringLiteral("01/002/NB01/J")));
    EXPECT_TRUE(keys("VIW_SCHUNIFOMSIZETAB", y(-3)).contains(QStringLiteral("01/001/NB05/T"))) << "this year's tables";
    EXPECT_EQ(count(QStringLiteral("VIW_SCHUNIFOMSIZETAB"), QStringLiteral("STORECD = '02'")), 0) << "brand 02 has no size table";
}
