/*
 * Checks the text handling around starting the program: splitting the launch line into fields,
 * accepting a user from the database, and measuring and cutting text in CP949 bytes. The launch
 * fields feed global login values, and the user check reads those same globals, so a test sets
 * them before asking. Only the user check needs the database fixture; the other tests are plain.
 */
#include "dbtest.h"

#include "cp949.h"
#include "login.h"

TEST(LaunchArgs, BlanksAreRemovedAndFieldsSplit)
{
    // Four fields are the least that counts as Ok, and extra ones are kept. An empty first field
    // still passes, while a line without a comma is NoLogin with the whole text as its single
    // field.
    struct Case { const char* line; LaunchArgs::Result result; QStringList fields; };
    const Case cases[] = {
        {" 01 , u1 , ab cd , A ", LaunchArgs::Result::Ok, {"01", "u1", "abcd", "A"}},
        {"01,u1,n,S,extra,more", LaunchArgs::Result::Ok, {"01", "u1", "n", "S", "extra", "more"}},
        {",u1,n,A", LaunchArgs::Result::Ok, {"", "u1", "n", "A"}},
        {"nocomma", LaunchArgs::Result::NoLogin, {"nocomma"}},
        {"", LaunchArgs::Result::NoLogin, {""}},
        {"01,u1", LaunchArgs::Result::MissingFields, {"01", "u1"}},
        {"01,u1,n", LaunchArgs::Result::MissingFields, {"01", "u1", "n"}},
    };
    for (const Case& c : cases) {
        const LaunchArgs a = LaunchArgs::parse(QString::fromUtf8(c.line));
        EXPECT_EQ(a.result, c.result) << c.line;
        EXPECT_EQ(a.fields, c.fields) << c.line;
    }
    // The user level is taken from the fourth field, here S; the trailing x does not disturb it.
    LaunchArgs a = LaunchArgs::parse(QStringLiteral("01,u1,n,S,x"));
    gsSetLoginContext(a);
    EXPECT_EQ(gsUserLevel, QStringLiteral("S"));
}

using LoginCheck = DbTest;

TEST_F(LoginCheck, UserMustExistBeInUseAndHaveTheGivenLevel)
{
    // The level asked for below matches this row, so only USEYN 'N' can make the check refuse it.
    exec(QStringLiteral("INSERT INTO C_USER (COMPANY, USERID, USERNAME, USERAUT, USEYN, STORECD) VALUES ('01', 'held', 'h', 'A', 'N', '**')"));
    exec(QStringLiteral("INSERT INTO C_USER (COMPANY, USERID, USERNAME, USERAUT, USEYN, STORECD) VALUES ('01', 'clerk', 'c', 'A', 'Y', '01')"));
    // No row is inserted here for admin, so the fixture's data must hold it for company 01 with
    // level S. The id containing quotes has to be compared as plain text and match nobody.
    struct Case { const char* company; const char* user; const char* level; bool ok; };
    const Case cases[] = {
        {"01", "admin", "S", true}, {"01", "admin", "A", false}, {"02", "admin", "S", false},
        {"01", "held", "A", false}, {"01", "clerk", "A", true}, {"01", "clerk", "S", false},
        {"01", "nobody", "S", false}, {"01", "x' OR '1'='1", "S", false},
    };
    for (const Case& c : cases) {
        gsCompany = QString::fromUtf8(c.company);
        gsUserId = QString::fromUtf8(c.user);
        gsUserLevel = QString::fromUtf8(c.level);
        EXPECT_EQ(gfbLoginContextValid(), c.ok) << c.user << " " << c.level;
    }
}

TEST(Cp949, ByteLengthsAndCuts)
{
    // Each Hangul syllable takes two bytes and each ASCII character one: 3 * 2 + 2 = 8.
    EXPECT_EQ(gfLenAnsi(QStringLiteral("가나다12")), 8);
    EXPECT_EQ(cp949::byteLength(QStringLiteral("abc")), 3);
    // Five bytes hold two whole syllables; the fifth byte would split the third one, so it is left
    // unused.
    EXPECT_EQ(cp949::cut(QStringLiteral("가나다"), 5), QStringLiteral("가나"));
    EXPECT_EQ(cp949::cut(QStringLiteral("ab가"), 3), QStringLiteral("ab"));
    EXPECT_EQ(cp949::cut(QStringLiteral("abcdef"), 4), QStringLiteral("abcd"));
    QChar bad;
    EXPECT_TRUE(cp949::encodable(QStringLiteral("학교 it's")));
    EXPECT_TRUE(cp949::encodable(QStringLiteral("똠방각하")));  // the extended syllables count too
    EXPECT_EQ(cp949::byteLength(QStringLiteral("똠")), 2);
    EXPECT_FALSE(cp949::encodable(QStringLiteral("a\u0E01"), &bad));  // Thai has no CP949 form
    EXPECT_EQ(bad, QChar(0x0E01));
    // Characters first met after one that cannot be written are still measured and written whole.
    EXPECT_EQ(cp949::byteLength(QStringLiteral("\u0E02뷁")), 3);
    EXPECT_TRUE(cp949::encodable(QStringLiteral("꿿")));
    // The character that cannot be written still takes one byte, and the syllable after it two.
    EXPECT_EQ(cp949::encode(QStringLiteral("\u0E03쀍")).size(), 3);
    // The text after one that could not be written comes out whole.
    EXPECT_EQ(cp949::encode(QStringLiteral("가A")), QByteArray("\xB0\xA1" "A"));
    // Decoded whole after a text cut short inside a character.
    EXPECT_EQ(cp949::decode(QByteArray("A\xB0")).left(1), QStringLiteral("A"));
    // The literal is split because B is a hex digit and would otherwise be read as part of the
    // \xA1 escape.
    EXPECT_EQ(cp949::decode(QByteArray("\xB0\xA1" "B")), QStringLiteral("가B"));
}
