#include "dbtest.h"

#include "receivables.h"
#include "schemainstaller.h"

// FN_CREDAMT is the receivables' rule: PostgreSQL's function holds creditAmountSql()'s text and
// SQLite registers that statement, so both give what the rule sums for a customer.
class CreditAmountTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // Kim owes 10,000 on one sale (4,000 collected) and 2,000 on another; a finished line, a
        // card line, another school's sale and another shop's sale do not count.
        for (const auto& h : {std::tuple{"01", "20261210", "001", "001"}, std::tuple{"01", "20261211", "002", "001"},
                              std::tuple{"01", "20261212", "003", "002"}, std::tuple{"02", "20261210", "001", "001"}})
            exec(QStringLiteral("INSERT INTO S_ORDERHEAD (COMPANY, STORECD, ORDDT, ORDSEQ, SCHOOLCD, CUSTNAME, CUSTTEL)"
                                " VALUES ('01', ?, ?, ?, ?, '김하늘', '010-1234-5678')"),
                 {std::get<0>(h), std::get<1>(h), std::get<2>(h), std::get<3>(h)});
        exec(QStringLiteral("INSERT INTO S_ADJUST (COMPANY, STORECD, ORDDT, ORDSEQ, PAYSEQ, PAYNAME, APPAMT, FINISHYN) VALUES"
                            " ('01', '01', '20261210', '001', 1, '미수금', 10000, 'N'),"
                            " ('01', '01', '20261210', '001', 2, '카드', 5000, 'N'),"
                            " ('01', '01', '20261211', '002', 1, '미수금', 2000, NULL),"
                            " ('01', '01', '20261211', '002', 2, '미수금', 7000, 'Y'),"
                            " ('01', '01', '20261212', '003', 1, '미수금', 800, 'N'),"
                            " ('01', '02', '20261210', '001', 1, '미수금', 900, 'N')"));
        exec(QStringLiteral("INSERT INTO S_CREDIT (COMPANY, STORECD, ORDDT, ORDSEQ, PAYSEQ, CREDITSEQ, APPAMT, FINISHYN) VALUES"
                            " ('01', '01', '20261210', '001', 1, 1, 4000, 'Y'), ('01', '01', '20261210', '001', 1, 2, 3000, 'N')"));
    }
};

TEST_F(CreditAmountTest, TheFunctionSumsWhatTheReceivablesRuleLeavesOpen)
{
    const struct {
        const char* shop;
        const char* school;
        const char* name;
        qint64 expected;
    } cases[] = {
        {"01", "001", "김하늘", 8000},
        {"01", "002", "김하늘", 800},
        {"02", "001", "김하늘", 900},
        {"01", "001", "박보람", 0},
        {"01", "001", "' OR '1'='1", 0},
    };
    for (const auto& c : cases) {
        const SqlParams values{QStringLiteral("01"), QString::fromUtf8(c.shop), QString::fromUtf8(c.school), QString::fromUtf8(c.name),
                               QStringLiteral("010-1234-5678")};
        EXPECT_EQ(scalar(QStringLiteral("SELECT FN_CREDAMT(?, ?, ?, ?, ?)"), values).toLongLong(), c.expected) << c.shop << c.school << c.name;
        // The rule itself, summed over the customer's heads.
        const qint64 byRule = scalar(QStringLiteral("SELECT COALESCE(SUM(R.OPENAMT), 0) FROM S_ORDERHEAD H JOIN %1 R"
                                                    " ON R.COMPANY = H.COMPANY AND R.STORECD = H.STORECD AND R.ORDDT = H.ORDDT"
                                                    " AND R.ORDSEQ = H.ORDSEQ WHERE H.COMPANY = ? AND H.STORECD = ? AND H.SCHOOLCD = ?"
                                                    " AND H.CUSTNAME = ? AND H.CUSTTEL = ?")
                                         .arg(openReceivablesSql()),
                                     SqlParams{values.at(0), values.at(1)} + values)
                                  .toLongLong();
        EXPECT_EQ(byRule, c.expected) << c.shop << c.school << c.name;
    }
}

// The last migration making the function holds the statement's text; when they differ, change
// both in a new migration.
TEST(CreditAmountFunction, TheLastMigrationMakingItHoldsTheStatementsText)
{
    QList<schema::Migration> steps;
    QString error;
    ASSERT_TRUE(schema::migrations(schema::Database::Main, true, &steps, &error)) << qPrintable(error);
    QString found;
    for (const schema::Migration& step : steps)
        for (const QString& stmt : step.statements)
            if (stmt.contains(QStringLiteral("FUNCTION FN_CREDAMT(")))
                found = stmt;
    ASSERT_FALSE(found.isEmpty());
    const QString body = found.section(QStringLiteral("$$"), 1, 1).trimmed();
    EXPECT_EQ(body, creditAmountSql(QLatin1Char('$')));
}
