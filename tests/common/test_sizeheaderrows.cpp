/*
 * Runs the header row readers against a test database and compares their rows, in order, with an
 * expected list. Years are relative to the fixture's year Y, and the labels of brand 01 carry the
 * last digit of their year, so a row taken from the wrong year shows in the text. Each test first
 * shapes shops and size tables, then reads; an empty list is a valid answer, so a missing value is
 * checked apart from it.
 */
#include "../backoffice/stock/stockfixture.h"

#include "login.h"
#include "sizeheaderrows.h"

namespace {

// A header row as "<size table>:<first label>" ("J:4J1"); the labels of a row are checked whole.
QStringList shown(const QList<SizeTableLabels>& rows)
{
    QStringList out;
    for (const SizeTableLabels& r : rows)
        out << r.sizeTab + QLatin1Char(':') + r.labels.value(0);
    return out;
}

}  // namespace

class SizeHeaderRowsTest : public StockFixture {};

TEST_F(SizeHeaderRowsTest, RowsFollowTheShopsModelYearInTheirFixedOrder)
{
    // Brand 02 has only tables X and T, of year Y.
    sizeTable("02", y(0), "H", "T", QStringLiteral("bT"));
    // T is saved before X, yet X:bX1 is expected first: the order is fixed and not that of saving.
    sizeTable("02", y(0), "H", "X", QStringLiteral("bX"));
    // Shop 03 exists but its brand has no size tables, which keeps that case apart from the
    // unknown shop 99.
    exec(QStringLiteral("INSERT INTO C_STORE (COMPANY, STORECD, BRANDCD, CURRYYYY) VALUES ('01', '03', '03', ?)"), {y(0)});
    const QString p = QString::number((year - 1) % 10);  // labels of Y - 1
    const QString c = QString::number(year % 10);        // labels of Y

    struct Case {
        const char* why;
        const char* store;
        QString curr;  // the shop's CURRYYYY
        const char* scope;
        QStringList rows;
    };
    // With the shop at Y the first J row is the earliest after Y - 4, here Y - 1, and the second
    // is the one in force at Y. At Y + 3 the limit becomes Y - 1, so Y is the earliest left; at Y
    // + 6 it becomes Y + 2, and nothing lies after it.
    const QList<Case> cases = {
        {"earliest J after Y - 4, then the tables in force at Y; no X", "01", y(0), "H",
         {"J:" + p + "J1", "J:" + c + "J1", "P:" + c + "P1", "T:" + c + "T1"}},
        {"the kids' scope reads the kids' tables", "01", y(0), "L",
         {"J:k" + p + "J1", "J:k" + c + "J1", "P:k" + c + "P1", "T:k" + c + "T1"}},
        {"a shop a year back reads that year's tables twice", "01", y(-1), "H",
         {"J:" + p + "J1", "J:" + p + "J1", "P:" + p + "P1", "T:" + p + "T1"}},
        {"a later year keeps the latest tables; the earliest after Y - 1 is Y", "01", y(3), "H",
         {"J:" + c + "J1", "J:" + c + "J1", "P:" + c + "P1", "T:" + c + "T1"}},
        {"no size year after the shop's year less four: the calendar year", "01", y(6), "H",
         {"J:" + c + "J1", "J:" + c + "J1", "P:" + c + "P1", "T:" + c + "T1"}},
        {"no model year: the earliest of all, then the calendar year's", "01", QString(), "H",
         {"J:" + p + "J1", "J:" + c + "J1", "P:" + c + "P1", "T:" + c + "T1"}},
        {"missing tables move the others up", "02", y(0), "H", {"X:bX1", "T:bT1"}},
        {"a brand without size tables", "03", y(0), "H", {}},
        {"an unknown shop", "99", y(0), "H", {}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.why);
        // The shop's year is set anew for each case, as the cases share shop 01. For shop 99 this
        // changes no row.
        exec(QStringLiteral("UPDATE C_STORE SET CURRYYYY = ? WHERE COMPANY = '01' AND STORECD = ?"),
             {k.curr, QString::fromLatin1(k.store)});
        const auto rows = sizeHeaderRows(gsCompany, QString::fromLatin1(k.store), QString::fromLatin1(k.scope));
        ASSERT_TRUE(rows.has_value());
        EXPECT_EQ(shown(*rows), k.rows);
        EXPECT_LE(rows->size(), kSizeHeaderRows);
        // The first label gives the tag back: "4J1" without its last character is "4J", from which
        // the whole row is rebuilt and compared.
        for (const SizeTableLabels& r : *rows)
            EXPECT_EQ(r.labels, labels(r.labels.value(0).chopped(1))) << "all 24 labels of one row";
    }
}

TEST_F(SizeHeaderRowsTest, AnotherCompanysTablesAreNeverRead)
{
    // For a shop at year Y, this X would add a fifth row, and the J of Y - 3 below would become
    // the earliest after Y - 4.
    exec(QStringLiteral("INSERT INTO C_BRANDSIZE (COMPANY, BRANDCD, YYYY, TEENSCOPE, SIZETAB, C01) VALUES ('02', '01', ?, 'H', 'X', 'zz')"),
         {y(0)});
    exec(QStringLiteral("INSERT INTO C_BRANDSIZE (COMPANY, BRANDCD, YYYY, TEENSCOPE, SIZETAB, C01) VALUES ('02', '01', ?, 'H', 'J', 'zz')"),
         {y(-3)});
    const auto rows = sizeHeaderRows(gsCompany, QStringLiteral("01"), QStringLiteral("H"));
    ASSERT_TRUE(rows.has_value());
    EXPECT_EQ(rows->size(), 4);
    EXPECT_FALSE(shown(*rows).join(QLatin1Char(' ')).contains(QLatin1String("zz")));
}

TEST_F(SizeHeaderRowsTest, OneYearServesEveryBrandInScope)
{
    // Shop 01 (brand 01) is a year back; shop 02's brand 02 has tables X and J of that year only.
    exec(QStringLiteral("UPDATE C_STORE SET CURRYYYY = ? WHERE COMPANY = '01' AND STORECD = '01'"), {y(-1)});
    // For base year Y - 1 this one J table is both the earliest after Y - 5 and the one in force,
    // so it is expected twice.
    sizeTable("02", y(-1), "H", "J", QStringLiteral("bJ"));
    sizeTable("02", y(-1), "H", "X", QStringLiteral("bX"));
    const QString p = QString::number((year - 1) % 10);

    struct Case {
        const char* why;
        const char* brand;
        const char* store;
        QStringList rows;
    };
    // An empty brand or shop does not narrow the scope. Rows are grouped by part first and by
    // brand within it: both early J rows, then X, then both J rows in force.
    const QList<Case> cases = {
        {"every shop: one base year for both brands, each part by brand",
         "", "", {"J:" + p + "J1", "J:bJ1", "X:bX1", "J:" + p + "J1", "J:bJ1", "P:" + p + "P1", "T:" + p + "T1"}},
        {"one brand", "02", "", {"J:bJ1", "X:bX1", "J:bJ1"}},
        {"one shop without a brand", "", "01", {"J:" + p + "J1", "J:" + p + "J1", "P:" + p + "P1", "T:" + p + "T1"}},
        {"a shop of another brand", "01", "02", {}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.why);
        const auto rows = sizeHeaderRowsInScope(gsCompany, QString::fromLatin1(k.brand), QString::fromLatin1(k.store),
                                                QStringLiteral("H"));
        ASSERT_TRUE(rows.has_value());
        EXPECT_EQ(shown(*rows), k.rows);
    }
}
