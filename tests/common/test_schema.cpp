#include "dbtest.h"

#include "schemainstaller.h"

using Schema = DbTest;

TEST_F(Schema, InstallingAgainChangesNothingAndLosesNothing)
{
    QString error;
    ASSERT_TRUE(schema::installDemo(db::mainDb(), QStringLiteral("01"), &error)) << qPrintable(error);
    exec(QStringLiteral("UPDATE C_USER SET USERNAME = 'renamed' WHERE USERID = 'admin'"));
    exec(QStringLiteral("UPDATE C_GONGTONG SET GRP_NAM = 'mine' WHERE L_GRP_COD = '22' AND S_GRP_COD = 'N'"));
    const qint64 programs = count(QStringLiteral("PROGLIST"));
    const qint64 schoolItems = count(QStringLiteral("C_SCHOOLUNIFORM"));

    ASSERT_TRUE(schema::installMain(db::mainDb(), &error)) << qPrintable(error);
    ASSERT_TRUE(schema::initCompany(db::mainDb(), QStringLiteral("01"), QStringLiteral("admin"), QStringLiteral("x"), &error));
    ASSERT_TRUE(schema::installDemo(db::mainDb(), QStringLiteral("01"), &error)) << qPrintable(error);

    EXPECT_EQ(count(QStringLiteral("PROGLIST")), programs);
    EXPECT_EQ(count(QStringLiteral("C_SCHOOLUNIFORM")), schoolItems);
    EXPECT_EQ(scalar(QStringLiteral("SELECT USERNAME FROM C_USER WHERE USERID = 'admin'")).toString(), QStringLiteral("renamed"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT GRP_NAM FROM C_GONGTONG WHERE L_GRP_COD = '22' AND S_GRP_COD = 'N'")).toString(), QStringLiteral("mine"));
}

TEST_F(Schema, ProvidedRowsHoldTheTwentyFourScreensAndAuthorityCodes)
{
    EXPECT_EQ(count(QStringLiteral("PROGLIST"), QStringLiteral("GUBUN = 3")), 24);
    EXPECT_EQ(count(QStringLiteral("PROGLIST"), QStringLiteral("PROGID = '*******' AND GUBUN = 1")), 1);
    EXPECT_EQ(count(QStringLiteral("C_GONGTONG"), QStringLiteral("L_GRP_COD = '01' AND S_GRP_COD IN ('S', 'A')")), 2);
    EXPECT_EQ(count(QStringLiteral("C_COMCODE"), QStringLiteral("COMPANY = '01' AND L_GRP_COD = '01'")), 10);
    EXPECT_EQ(scalar(QStringLiteral("SELECT USERAUT FROM C_USER WHERE COMPANY = '01' AND USERID = 'admin'")).toString(), QStringLiteral("S"));
    // Every screen hangs below a folder that hangs below the root.
    EXPECT_EQ(count(QStringLiteral("PROGLIST P"), QStringLiteral("GUBUN = 3 AND NOT EXISTS (SELECT 1 FROM PROGLIST F WHERE F.PROGID = P.UPPROGID AND F.GUBUN = 2)")), 0);
}

TEST(SplitStatements, KeepsDollarQuotedBodiesWhole)
{
    const QStringList s = schema::splitStatements(QStringLiteral(
        "-- comment\nCREATE TABLE A (X INT);\nCREATE FUNCTION f() RETURNS INT AS $$\n  SELECT 1;\n$$ LANGUAGE SQL;\nINSERT INTO A VALUES (1);\n"));
    ASSERT_EQ(s.size(), 3);
    EXPECT_TRUE(s[1].contains(QLatin1String("SELECT 1;")));
}
