#include "dbtest.h"
#include "login.h"
#include "prices.h"
#include "schemainstaller.h"

#include <QDate>

class PricesDb : public DbTest {
protected:
    void price(const QString& kind, const QString& brand, const QString& school, const QString& item,
               const QString& year, const QString& day, qint64 value, const QString& company = QStringLiteral("01"))
    {
        exec(QStringLiteral("INSERT INTO C_PRICE (COMPANY, GUBUN, BRANDCD, SCHOOLCD, UNIFORMCD, YYYY, BASICDT, PRICE) "
                            "VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
             {company, kind, brand, school, item, year, day, value});
    }

    // "none", "failed" or the price, for one table of cases.
    QString inForce(const QString& kind, const QString& brand, const QString& school, const QString& item,
                    const QString& year, const QString& day)
    {
        const std::optional<PriceInForce> p = priceInForce(QStringLiteral("01"), kind, brand, school, item, year, day);
        if (!p)
            return QStringLiteral("failed");
        return p->exists ? QString::number(p->price) : QStringLiteral("none");
    }
};

TEST_F(PricesDb, ThePriceInForceIsTheNewestRowNotAfterTheDay)
{
    const QString b = QStringLiteral("B");
    const QString s = QStringLiteral("S");
    // Model year 2026 of item NB01 at school 001, brand 01: two regular prices and a planned one.
    price(b, "01", "001", "NB01", "2026", "2026-01-01", 150000);
    price(b, "01", "001", "NB01", "2026", "2026-03-01", 160000);
    price(b, "01", "001", "NB01", "2026", "2026-09-01", 170000);
    // A price of 0 hides the older row of its year.
    price(b, "01", "001", "NB01", "2025", "2025-01-01", 140000);
    price(b, "01", "001", "NB01", "2025", "2026-02-01", 0);
    // Neighbours that must not leak in: the other kind, brand, school, item, and company.
    price(s, "01", "001", "NB01", "2026", "2026-02-15", 99000);
    price(b, "02", "001", "NB01", "2026", "2026-08-01", 1);
    price(b, "01", "002", "NB01", "2026", "2026-08-01", 2);
    price(b, "01", "001", "NB0101", "2026", "2026-08-01", 3);
    price(b, "01", "001", "NB01", "2026", "2026-08-01", 4, QStringLiteral("02"));

    const struct {
        const char* kind;
        const char* year;
        const char* day;
        const char* expected;
    } cases[] = {
        {"B", "2026", "2025-12-31", "none"},    // before the first row
        {"B", "2026", "2026-01-01", "150000"},  // on the first row's date
        {"B", "2026", "2026-02-28", "150000"},
        {"B", "2026", "2026-03-01", "160000"},  // the newer row from its date on
        {"B", "2026", "2026-08-31", "160000"},  // the planned row before its date
        {"B", "2026", "2026-09-01", "170000"},  // and on it
        {"B", "2025", "2026-01-31", "140000"},
        {"B", "2025", "2026-02-01", "0"},       // a price of 0 is a price
        {"B", "2024", "2026-12-31", "none"},    // no row of that year
        {"S", "2026", "2026-02-14", "none"},
        {"S", "2026", "2026-02-15", "99000"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(inForce(QString::fromLatin1(c.kind), "01", "001", "NB01", QString::fromLatin1(c.year),
                          QString::fromLatin1(c.day)),
                  QString::fromLatin1(c.expected))
            << c.kind << " " << c.year << " on " << c.day;
}

TEST_F(PricesDb, TheSaleScreenGetsBothKindsPerYearNewestFirst)
{
    price("B", "01", "001", "NB01", "2025", "2025-01-01", 140000);
    price("B", "01", "001", "NB01", "2026", "2026-01-01", 150000);
    price("S", "01", "001", "NB01", "2026", "2026-01-01", 120000);
    price("S", "01", "001", "NB01", "2026", "2026-06-01", 110000);
    price("S", "01", "001", "NB01", "2024", "2024-01-01", 90000);
    // Planned only: the year has nothing in force yet.
    price("B", "01", "001", "NB01", "2027", "2026-07-01", 180000);
    price("B", "02", "001", "NB01", "2026", "2026-01-01", 1);

    const auto listOn = [](const QString& day) {
        QStringList out;
        const std::optional<QList<YearPrices>> read =
            salePricesInForce(QStringLiteral("01"), QStringLiteral("01"), QStringLiteral("001"), QStringLiteral("NB01"), day);
        EXPECT_TRUE(read.has_value());
        for (const YearPrices& p : read.value_or(QList<YearPrices>{}))
            out << QStringLiteral("%1:%2/%3").arg(p.year).arg(p.regular).arg(p.special);
        return out.join(QLatin1Char(' '));
    };
    EXPECT_EQ(listOn(QStringLiteral("2026-05-31")), QStringLiteral("2026:150000/120000 2025:140000/0 2024:0/90000"));
    EXPECT_EQ(listOn(QStringLiteral("2026-07-01")),
              QStringLiteral("2027:180000/0 2026:150000/110000 2025:140000/0 2024:0/90000"));
    EXPECT_EQ(listOn(QStringLiteral("2023-12-31")), QString());
}

TEST_F(PricesDb, TheDemonstrationCompanySellsAtItsPricesToday)
{
    QString error;
    ASSERT_TRUE(schema::installDemo(db::mainDb(), QStringLiteral("01"), &error)) << qPrintable(error);
    const QString today = priceToday();
    ASSERT_EQ(today.size(), 10);
    const QString year = today.left(4);
    // Every item a demonstration school wears has both kinds for this year's model.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM C_SCHOOLUNIFORM SU WHERE SU.COMPANY = '01' AND NOT EXISTS "
                                    "(SELECT 1 FROM C_PRICE P WHERE P.COMPANY = SU.COMPANY AND P.SCHOOLCD = SU.SCHOOLCD "
                                    "AND P.UNIFORMCD = SU.SEASON || SU.DIVIDE || SU.UNIFORMSEQ AND P.YYYY = ?)"),
                     {year})
                  .toLongLong(),
              0);
    EXPECT_EQ(inForce("B", "01", "001", "NB01", year, today), QStringLiteral("189000"));
    EXPECT_EQ(inForce("S", "01", "001", "NB01", year, today), QStringLiteral("170100"));
}
