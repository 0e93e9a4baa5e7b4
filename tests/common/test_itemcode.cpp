#include "dbtest.h"
#include "itemcode.h"

#include <algorithm>

namespace {

struct CodeCase {
    const char* season;
    const char* divide;
    const char* seq;
    const char* comSeq;
    const char* code;
};

// Key parts as they may be stored, and the code each gives.
const CodeCase kStoredCodes[] = {
    {"N", "B", "01", "", "NB01"},
    {"S", "G", "12", "03", "SG1203"},
    {"A", "U", "7", "", "AU7 "},  // a one-character sequence keeps its place
    {"N", "B", "1 ", "02", "NB1 02"},
    {"N", "G", "05", "  ", "NG05"},
    {"S", "B", "", "", "SB  "},
};

QStringList sl(std::initializer_list<const char*> items)
{
    QStringList out;
    for (const char* s : items)
        out << QString::fromUtf8(s);
    return out;
}

}  // namespace

TEST(ItemCode, JoinsTrimmedPartsWithATwoCharacterSequence)
{
    for (const CodeCase& c : kStoredCodes)
        EXPECT_EQ(itemCode(QString::fromUtf8(c.season), QString::fromUtf8(c.divide), QString::fromUtf8(c.seq),
                           QString::fromUtf8(c.comSeq)),
                  QString::fromUtf8(c.code))
            << c.season << c.divide << '[' << c.seq << ']' << c.comSeq;
    // Parts the tables cannot hold, as a caller may still pass them.
    EXPECT_EQ(itemCode(QStringLiteral("N "), QStringLiteral("B "), QStringLiteral("123"), QStringLiteral("02 ")),
              QStringLiteral("NB1202"));
    EXPECT_EQ(itemCode(QString(), QString(), QString(), QString()), QStringLiteral("  "));
}

TEST(ItemCode, BaseCodeIsTheFirstFourCharacters)
{
    EXPECT_EQ(baseItemCode(QStringLiteral("NB0102")), QStringLiteral("NB01"));
    EXPECT_EQ(baseItemCode(QStringLiteral("NB01")), QStringLiteral("NB01"));
    EXPECT_EQ(baseItemCode(QStringLiteral("AU7 03")), QStringLiteral("AU7 "));
}

TEST(ItemCode, TeenScopeFollowsTheLevelCode)
{
    const std::pair<const char*, const char*> cases[] = {
        {"3", "L"}, {"3 ", "L"}, {"1", "H"}, {"2", "H"}, {"", "H"}, {"03", "H"}, {"9", "H"},
    };
    for (const auto& [level, scope] : cases)
        EXPECT_EQ(teenScope(QString::fromUtf8(level)), QString::fromUtf8(scope)) << '[' << level << ']';
}

class ItemCodeDb : public DbTest {
protected:
    void addItem(const char* season, const char* divide, const char* seq, const char* comSeq,
                 const char* unitType = "01", const char* submain = "1")
    {
        exec(QStringLiteral("INSERT INTO C_UNIFORM (COMPANY, SEASON, DIVIDE, UNIFORMSEQ, UNIFORMCOMSEQ, UNITYPE, "
                            "SUBMAIN, USEYN) VALUES ('01', ?, ?, ?, ?, ?, ?, 'Y')"),
             {QString::fromUtf8(season), QString::fromUtf8(divide), QString::fromUtf8(seq),
              QString::fromUtf8(comSeq), QString::fromUtf8(unitType), QString::fromUtf8(submain)});
    }

    // A worn row of school 001, boys, for an item added with addItem.
    void wear(const char* season, const char* divide, const char* seq, const char* comSeq, QVariant dispSeq)
    {
        exec(QStringLiteral("INSERT INTO C_SCHOOLUNIFORM (COMPANY, SCHOOLCD, SEASON, SUDIVIDE, DIVIDE, UNIFORMSEQ, "
                            "UNIFORMCOMSEQ, USEYN, DISP_SEQ) VALUES ('01', '001', ?, '1', ?, ?, ?, 'Y', ?)"),
             {QString::fromUtf8(season), QString::fromUtf8(divide), QString::fromUtf8(seq),
              QString::fromUtf8(comSeq), dispSeq});
    }

    // The company starts with unit types 01 to 10 in use; this sets one's order and use flag.
    void unitType(const char* code, QVariant dispSeq, const char* useYn = "Y")
    {
        exec(QStringLiteral("INSERT INTO C_COMCODE (COMPANY, L_GRP_COD, S_GRP_COD, GRP_NAM, DISP_SEQ, USEYN) "
                            "VALUES ('01', '01', ?, ?, ?, ?) ON CONFLICT (COMPANY, L_GRP_COD, S_GRP_COD) "
                            "DO UPDATE SET DISP_SEQ = EXCLUDED.DISP_SEQ, USEYN = EXCLUDED.USEYN"),
             {QString::fromUtf8(code), QString::fromUtf8(code), dispSeq, QString::fromUtf8(useYn)});
    }

    QStringList ordered(const QString& orderBy)
    {
        return column(QStringLiteral("SELECT ") + itemCodeSql(QStringLiteral("UF"))
                      + QStringLiteral(" FROM C_SCHOOLUNIFORM SU JOIN C_UNIFORM UF ON UF.COMPANY = SU.COMPANY "
                                       "AND UF.SEASON = SU.SEASON AND UF.DIVIDE = SU.DIVIDE "
                                       "AND UF.UNIFORMSEQ = SU.UNIFORMSEQ AND UF.UNIFORMCOMSEQ = SU.UNIFORMCOMSEQ "
                                       "WHERE SU.COMPANY = '01' AND SU.SCHOOLCD = '001' ORDER BY ")
                      + orderBy);
    }
};

TEST_F(ItemCodeDb, SqlExpressionEqualsTheCppCodeOfTheStoredParts)
{
    for (const CodeCase& c : kStoredCodes)
        addItem(c.season, c.divide, c.seq, c.comSeq);

    // Each row's code from its parts as the engine stored them (PostgreSQL drops trailing blanks
    // beyond a column's width, SQLite keeps them; both must still agree with the C++ code).
    const std::optional<RecordSet> rs = db::select(
        QStringLiteral("SELECT SEASON, DIVIDE, UNIFORMSEQ, UNIFORMCOMSEQ, ") + itemCodeSql(QStringLiteral("UF"))
        + QStringLiteral(" AS CD, ") + itemCodeSql(QString())
        + QStringLiteral(" AS BARE FROM C_UNIFORM UF ORDER BY SEASON, DIVIDE, UNIFORMSEQ, UNIFORMCOMSEQ"));
    ASSERT_TRUE(rs);
    ASSERT_EQ(rs->rowCount(), int(std::size(kStoredCodes)));
    QStringList codes;
    for (int r = 0; r < rs->rowCount(); ++r) {
        const QString expected = itemCode(rs->text(r, QStringLiteral("SEASON")), rs->text(r, QStringLiteral("DIVIDE")),
                                          rs->text(r, QStringLiteral("UNIFORMSEQ")),
                                          rs->text(r, QStringLiteral("UNIFORMCOMSEQ")));
        EXPECT_EQ(rs->text(r, QStringLiteral("CD")), expected);
        EXPECT_EQ(rs->text(r, QStringLiteral("BARE")), expected);
        codes << expected;
    }
    QStringList wanted;
    for (const CodeCase& c : kStoredCodes)
        wanted << QString::fromUtf8(c.code);
    std::sort(wanted.begin(), wanted.end());
    std::sort(codes.begin(), codes.end());
    EXPECT_EQ(codes, wanted);

    // A bound code finds its row, the trailing blank of a one-character sequence included.
    for (const char* code : {"AU7 ", "NB1 02", "NG05"})
        EXPECT_EQ(count(QStringLiteral("C_UNIFORM UF"), itemCodeSql(QStringLiteral("UF")) + QStringLiteral(" = ?"),
                        {QString::fromUtf8(code)}),
                  1)
            << code;
    EXPECT_EQ(count(QStringLiteral("C_UNIFORM UF"), itemCodeSql(QStringLiteral("UF")) + QStringLiteral(" = ?"),
                    {QStringLiteral("AU7")}),
              0);
}

TEST_F(ItemCodeDb, MainItemButtonsOrder)
{
    unitType("01", 2);
    unitType("02", 1);
    unitType("03", 0, "N");  // not in use: its order does not count
    // Sub items before main items, so the item group's order shows against the code's.
    exec(QStringLiteral("UPDATE C_GONGTONG SET DISP_SEQ = 0 WHERE L_GRP_COD = '28' AND S_GRP_COD = '2'"));

    addItem("N", "B", "01", "", "01", "1");
    wear("N", "B", "01", "", 100);  // beyond the 99 that a missing order counts as
    addItem("N", "B", "02", "", "01", "1");
    wear("N", "B", "02", "", QVariant());  // none: 99
    addItem("N", "B", "03", "", "01", "1");
    wear("N", "B", "03", "", 98);
    addItem("N", "B", "04", "", "01", "1");
    wear("N", "B", "04", "", 0);  // saved from an empty cell
    // Equal school orders (none), told apart by the unit type: 02 (1) < 01 (2) < none (9) < 10 (10).
    addItem("S", "B", "05", "", "02", "1");
    wear("S", "B", "05", "", QVariant());
    addItem("S", "B", "06", "", "03", "1");
    wear("S", "B", "06", "", QVariant());
    addItem("S", "B", "07", "", "99", "1");  // no unit type row at all
    wear("S", "B", "07", "", QVariant());
    unitType("10", 10);
    addItem("S", "B", "08", "", "10", "1");
    wear("S", "B", "08", "", QVariant());
    // Equal school order and unit type: the item group, then the code.
    addItem("A", "B", "09", "", "01", "1");
    wear("A", "B", "09", "", 50);
    addItem("A", "B", "10", "", "01", "2");
    wear("A", "B", "10", "", 50);
    addItem("A", "B", "09", "01", "01", "1");
    wear("A", "B", "09", "01", 50);

    EXPECT_EQ(ordered(mainItemButtonOrderSql(QStringLiteral("SU"), QStringLiteral("UF"))),
              sl({"NB04", "AB10", "AB09", "AB0901", "NB03", "SB05", "NB02", "SB06", "SB07", "SB08", "NB01"}));
}

TEST_F(ItemCodeDb, SoldSeparatelyButtonsOrder)
{
    // The unit type and item group orders play no part here.
    unitType("01", 2);
    unitType("02", 1);
    addItem("N", "B", "01", "", "02", "3");
    wear("N", "B", "01", "", 2);
    addItem("N", "B", "02", "", "01", "3");
    wear("N", "B", "02", "", QVariant());
    addItem("N", "B", "03", "", "02", "3");
    wear("N", "B", "03", "", 0);
    addItem("A", "B", "04", "", "01", "3");
    wear("A", "B", "04", "", QVariant());
    addItem("A", "B", "05", "", "01", "3");
    wear("A", "B", "05", "", 2);

    EXPECT_EQ(ordered(separateItemButtonOrderSql(QStringLiteral("SU"), QStringLiteral("UF"))),
              sl({"AB04", "NB02", "NB03", "AB05", "NB01"}));
}
