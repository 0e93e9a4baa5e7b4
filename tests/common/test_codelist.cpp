/*
 * Fills a combo box and its code list from database tables, then looks entries up again by code,
 * shown text or extra text. The key given to the read picks the source: common codes, the
 * company's unit types, brands, shops or schools. Combo entry i and list row i belong together,
 * and the list has one more, empty row at its end. The first tests run on the database, with
 * tables and rows added by the fixture; the lookup tests build the same shape by hand and need no
 * database.
 */
#include "codelist.h"
#include "dbtest.h"
#include "login.h"

#include <QComboBox>
#include <QSqlError>
#include <QSqlQuery>

namespace {

// The combo's entries as shown.
QStringList entries(const QComboBox& combo)
{
    QStringList out;
    for (int i = 0; i < combo.count(); ++i)
        out << combo.itemText(i);
    return out;
}

// One column of the code list, rows 0 .. last.
QStringList codeColumn(const CodeList& codes, int col)
{
    QStringList out;
    for (int r = 0; r <= codes.lastRow(); ++r)
        out << codes.value(col, r);
    return out;
}

// QString::fromUtf8 keeps the Korean literals independent of the local 8-bit encoding.
QStringList sl(std::initializer_list<const char*> items)
{
    QStringList out;
    for (const char* s : items)
        out << QString::fromUtf8(s);
    return out;
}

}  // namespace

// Shops, brands and schools belong to the masters; the tables here carry only what the lists read.
class CodeListDb : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // A fatal failure in the base SetUp returns from that function alone, so it is asked for
        // here before any table is touched.
        if (HasFatalFailure())
            return;
        ddl(QStringLiteral("CREATE TABLE IF NOT EXISTS C_BRAND (COMPANY VARCHAR(10) NOT NULL, BRANDCD VARCHAR(2) NOT NULL, "
                            "BRANDNAME VARCHAR(22), USEYN VARCHAR(1), PRIMARY KEY (COMPANY, BRANDCD))"));
        ddl(QStringLiteral("CREATE TABLE IF NOT EXISTS C_STORE (COMPANY VARCHAR(10) NOT NULL, STORECD VARCHAR(2) NOT NULL, "
                            "STORENAME VARCHAR(22), BRANDCD VARCHAR(2), USEYN VARCHAR(1), PRIMARY KEY (COMPANY, STORECD))"));
        ddl(QStringLiteral("CREATE TABLE IF NOT EXISTS C_SCHOOL (COMPANY VARCHAR(10) NOT NULL, SCHOOLCD VARCHAR(3) NOT NULL, "
                            "SCHOOLNAME VARCHAR(10), USEYN VARCHAR(1), PRIMARY KEY (COMPANY, SCHOOLCD))"));
    }

    // PostgreSQL prepares no DDL, so table statements run unprepared.
    void ddl(const QString& sql)
    {
        QSqlQuery q(db::mainDb());
        ASSERT_TRUE(q.exec(sql)) << qPrintable(q.lastError().text());
    }

    // Each row has a part to play. Brand 03 is out of use but has shop 04, brand 04 has no shop,
    // shop 05 points to a brand 09 that has no row, and shop 03 is out of use. The rows of company
    // 02 must not show up in any list. The names sort differently from the codes, so the order of
    // a list shows what it was sorted by.
    void seedShops()
    {
        exec(QStringLiteral("INSERT INTO C_BRAND (COMPANY, BRANDCD, BRANDNAME, USEYN) VALUES "
                            "('01', '01', '나브랜드', 'Y'), ('01', '02', '가브랜드', 'Y'), ('01', '03', '다브랜드', 'N'), "
                            "('01', '04', '라브랜드', 'Y'), ('02', '01', '남의브랜드', 'Y')"));
        exec(QStringLiteral("INSERT INTO C_STORE (COMPANY, STORECD, STORENAME, BRANDCD, USEYN) VALUES "
                            "('01', '01', '하매장', '01', 'Y'), ('01', '02', '가매장', '02', 'Y'), "
                            "('01', '03', '나매장', '01', 'N'), ('01', '04', '다매장', '03', 'Y'), "
                            "('01', '05', '마매장', '09', 'Y'), ('01', '06', '바매장', '01', 'Y'), "
                            "('02', '01', '남의매장', '01', 'Y')"));
    }

    QComboBox combo;
    CodeList codes;
};

TEST_F(CodeListDb, CommonCodesShowCodeAndNameAndEndOnTheFirstEntry)
{
    // The last argument chooses the first entry: false shows a blank with "*" in the list, true
    // shows "(전체)" with "**".
    gsComboReadCode(&combo, codes, QStringLiteral("GT22"), {}, false);
    EXPECT_EQ(entries(combo), sl({" ", "[N]동복", "[S]하복", "[A]공통"}));
    EXPECT_EQ(codeColumn(codes, 1), sl({"*", "N", "S", "A", ""}));
    // Column 2 matches the combo's texts except in row 0, where the list has "*" and the combo a
    // blank.
    EXPECT_EQ(codeColumn(codes, 2), sl({"*", "[N]동복", "[S]하복", "[A]공통", ""}));
    EXPECT_EQ(codeColumn(codes, 3), sl({"*", "동복", "하복", "공통", ""}));
    EXPECT_EQ(combo.currentIndex(), 0);

    // The two spellings of a group key read the same group.
    QComboBox other;
    CodeList otherCodes;
    gsComboReadCode(&other, otherCodes, QStringLiteral("GT022"), {}, true);
    // mid(1) leaves out the first entry, the one place where the two reads may differ.
    EXPECT_EQ(entries(other), QStringList{QStringLiteral("(전체)")} + entries(combo).mid(1));
    EXPECT_EQ(codeColumn(otherCodes, 1), QStringList{QStringLiteral("**")} + codeColumn(codes, 1).mid(1));
    EXPECT_EQ(otherCodes.value(2, 0), QStringLiteral("**"));
    EXPECT_EQ(otherCodes.value(3, 0), QStringLiteral("**"));
    EXPECT_TRUE(sink.shown.isEmpty());
}

TEST_F(CodeListDb, CommonCodesFollowDisplayOrderAndSkipCodesOutOfUse)
{
    // Group 90 covers the order and the gaps: C has no display order, A and B tie at 2 and fall
    // back to the code, D is out of use, and E has no name.
    exec(QStringLiteral("INSERT INTO C_GONGTONG (L_GRP_COD, S_GRP_COD, GRP_NAM, DISP_SEQ, USEYN) VALUES "
                        "('90', 'B', 'b', 2, 'Y'), ('90', 'A', 'a', 2, 'Y'), ('90', 'C', 'c', NULL, 'Y'), "
                        "('90', 'D', 'd', 1, 'N'), ('90', 'E', NULL, 3, 'Y')"));
    gsComboReadCode(&combo, codes, QStringLiteral("GT90"));
    // Codes without a display order first, on both engines; a code without a
    // name shows empty.
    EXPECT_EQ(codeColumn(codes, 1), sl({"*", "C", "A", "B", "E", ""}));
    // E shows as an empty entry, not as "[E]", yet it keeps its place, so entries and rows stay in
    // step.
    EXPECT_EQ(entries(combo), sl({" ", "[C]c", "[A]a", "[B]b", ""}));
    // In QString comparison null and empty are equal, so this holds for either.
    EXPECT_EQ(codes.extra(4), QString());
}

TEST_F(CodeListDb, UnitTypesComeFromTheCompanyOnlyForTheExactKey)
{
    // With display order 0 this foreign row would come early in the list if the company were not
    // part of the condition.
    exec(QStringLiteral("INSERT INTO C_COMCODE (COMPANY, L_GRP_COD, S_GRP_COD, GRP_NAM, DISP_SEQ, USEYN) VALUES "
                        "('02', '01', '99', '남의것', 0, 'Y')"));
    exec(QStringLiteral("UPDATE C_COMCODE SET USEYN = 'N' WHERE COMPANY = '01' AND S_GRP_COD = '10'"));
    gsComboReadCode(&combo, codes, QStringLiteral("CGT01"));
    // Nine codes stay in use after 10 is switched off, and the first entry makes ten.
    ASSERT_EQ(combo.count(), 10);
    EXPECT_EQ(combo.itemText(1), QStringLiteral("[01]상의"));
    EXPECT_EQ(codes.code(9), QStringLiteral("09"));
    EXPECT_EQ(codes.extra(9), QStringLiteral("체육"));

    // Any other key, also one beginning with C or spelled in lower case, is a shared group.
    for (const QString& key : {QStringLiteral("cgt01"), QStringLiteral("CXX01"), QStringLiteral("GT01")}) {
        gsComboReadCode(&combo, codes, key);
        EXPECT_EQ(codeColumn(codes, 1), sl({"*", "S", "M", "A", ""})) << qPrintable(key);
    }
}

TEST_F(CodeListDb, ShopAndBrandLists)
{
    seedShops();
    gsComboReadCode(&combo, codes, QStringLiteral("BRD"));
    EXPECT_EQ(entries(combo), sl({" ", "가브랜드", "나브랜드", "라브랜드"}));
    EXPECT_EQ(codeColumn(codes, 1), sl({"*", "02", "01", "04", ""}));
    // Brands have no extra text, so column 3 is empty below row 0.
    EXPECT_EQ(codeColumn(codes, 3), sl({"*", "", "", "", ""}));

    // Brands with a shop in use, whatever the brand's own flag says; each once.
    gsComboReadCode(&combo, codes, QStringLiteral("STORE"));
    EXPECT_EQ(entries(combo), sl({" ", "가브랜드", "나브랜드", "다브랜드"}));
    EXPECT_EQ(codeColumn(codes, 1), sl({"*", "02", "01", "03", ""}));

    // Shops in use that have a brand row, with the brand's name.
    gsComboReadCode(&combo, codes, QStringLiteral("STORE2"), {}, true);
    EXPECT_EQ(entries(combo), sl({"(전체)", "가매장", "다매장", "바매장", "하매장"}));
    EXPECT_EQ(codeColumn(codes, 3), sl({"**", "가브랜드", "다브랜드", "나브랜드", "나브랜드", ""}));

    // The fourth argument is the brand. Of the three shops of brand 01, shop 03 is out of use,
    // which leaves 06 and 01 in name order.
    gsComboReadCode(&combo, codes, QStringLiteral("BRDSTORE"), QStringLiteral("01"), true);
    EXPECT_EQ(entries(combo), sl({"(전체)", "바매장", "하매장"}));
    EXPECT_EQ(codeColumn(codes, 1), sl({"**", "06", "01", ""}));
    // The brand combo's own "all" entry names no brand.
    gsComboReadCode(&combo, codes, QStringLiteral("BRDSTORE"), QStringLiteral("**"), true);
    EXPECT_EQ(entries(combo), sl({"(전체)"}));
    // Just the "all" row and the empty closing row are left.
    EXPECT_EQ(codes.rowCount(), 2);
    // A brand code is a value, never statement text.
    gsComboReadCode(&combo, codes, QStringLiteral("BRDSTORE"), QStringLiteral("01' OR '1' = '1"), true);
    EXPECT_EQ(entries(combo), sl({"(전체)"}));

    // Every shop in use, then every brand in use, each by name.
    gsComboReadCode(&combo, codes, QStringLiteral("STORE3"));
    EXPECT_EQ(entries(combo), sl({" ", "가매장", "다매장", "마매장", "바매장", "하매장", "가브랜드", "나브랜드", "라브랜드"}));
    // Column 3 tells shops (S) from brands (B). It is needed because the two share codes: 01 is
    // both 하매장 and 나브랜드.
    EXPECT_EQ(codeColumn(codes, 3), sl({"*", "S", "S", "S", "S", "S", "B", "B", "B", ""}));
    EXPECT_TRUE(sink.shown.isEmpty());
}

TEST_F(CodeListDb, SchoolsInUseByName)
{
    // School 003 is out of use and one row belongs to another company. The other two come by name,
    // so 002 stands before 001.
    exec(QStringLiteral("INSERT INTO C_SCHOOL (COMPANY, SCHOOLCD, SCHOOLNAME, USEYN) VALUES "
                        "('01', '001', '한빛중', 'Y'), ('01', '002', '가람고', 'Y'), ('01', '003', '나래중', 'N'), "
                        "('02', '001', '남의학교', 'Y')"));
    gsComboReadCode(&combo, codes, QStringLiteral("SCHOOL"));
    EXPECT_EQ(entries(combo), sl({" ", "가람고", "한빛중"}));
    EXPECT_EQ(codeColumn(codes, 1), sl({"*", "002", "001", ""}));
}

// An empty result is no error: the first entry is still there and selected, and the list has its
// two fixed rows.
TEST_F(CodeListDb, ListWithoutRowsInUseKeepsOnlyItsFirstEntry)
{
    exec(QStringLiteral("UPDATE C_GONGTONG SET USEYN = 'N' WHERE L_GRP_COD = '29'"));
    gsComboReadCode(&combo, codes, QStringLiteral("GT29"), {}, true);
    EXPECT_EQ(entries(combo), sl({"(전체)"}));
    EXPECT_EQ(combo.currentIndex(), 0);
    EXPECT_EQ(codes.rowCount(), 2);
    EXPECT_EQ(codeColumn(codes, 1), sl({"**", ""}));
}

TEST_F(CodeListDb, SelectionEventComesOnceWithTheWholeListInPlace)
{
    gsComboReadCode(&combo, codes, QStringLiteral("GT23"));
    QList<int> seen;
    int rowsAtEvent = -1;
    // The handler reads the list during the event, as a form would when it looks up the code just
    // selected.
    QObject::connect(&combo, &QComboBox::currentIndexChanged, &combo, [&](int index) {
        seen << index;
        rowsAtEvent = codes.rowCount();
    });
    // Moving away from entry 0 makes the later return to it a real change. The event of this move
    // itself is cleared.
    combo.setCurrentIndex(2);
    seen.clear();
    gsComboReadCode(&combo, codes, QStringLiteral("GT22"), {}, true);
    // Clearing and refilling a combo would by itself report -1 and further changes on the way; a
    // listener must see just the final 0.
    EXPECT_EQ(seen, QList<int>{0});
    // Five rows are the first row, three codes and the closing row, so the list is complete before
    // the event goes out.
    EXPECT_EQ(rowsAtEvent, 5);
}

TEST_F(CodeListDb, FailedReadLeavesComboAndList)
{
    gsComboReadCode(&combo, codes, QStringLiteral("GT22"));
    combo.setCurrentIndex(2);
    const CodeList before = codes;
    // With the table gone the BRD query fails, after a good read has left something to lose. SetUp
    // creates the table again when it is missing.
    ddl(QStringLiteral("DROP TABLE C_BRAND"));
    // Asking for "(전체)" as well would show up as a changed list if the first row were written
    // before the query had succeeded.
    gsComboReadCode(&combo, codes, QStringLiteral("BRD"), {}, true);
    EXPECT_EQ(sink.shown.size(), 1);
    EXPECT_EQ(combo.count(), 4);
    EXPECT_EQ(combo.currentIndex(), 2);
    EXPECT_TRUE(codes == before);
}

// Lookups work on a combo and its list alone.
class ComboFind : public ::testing::Test {
protected:
    void SetUp() override
    {
        const QStringList shown = sl({" ", "[N]동복", "[S]하복", "[A]공통", "[N2]동복"});
        // Five entries need six rows; the last one stays empty, as after a read from the database.
        codes.resize(shown.size() + 1);
        codes.setRow(0, QStringLiteral("*"), QStringLiteral("*"), QStringLiteral("*"));
        const QStringList code = sl({"N", "S", "A", "N2"});
        for (int i = 0; i < shown.size(); ++i) {
            combo.addItem(shown.at(i));
            // Row 0 is set above, so entry i takes code i - 1. For i = 4 that is "N2" with
            // "[N2]동복"; the bracket closes at index 3, and mid(4) leaves "동복" as the extra text.
            if (i > 0)
                codes.setRow(i, code.at(i - 1), shown.at(i), shown.at(i).mid(shown.at(i).indexOf(u']') + 1));
        }
    }
    QComboBox combo;
    CodeList codes;
};

TEST_F(ComboFind, FindsTheFirstMatchInListOrder)
{
    EXPECT_TRUE(gfbComboFindCode(&combo, codes, QStringLiteral("S")));
    EXPECT_EQ(combo.currentIndex(), 2);
    // Part of the shown text is enough for a name. "[N" fits rows 1 and 4, and the first one wins.
    EXPECT_TRUE(gfbComboFindName(&combo, codes, QStringLiteral("[N")));
    EXPECT_EQ(combo.currentIndex(), 1);
    // "동복" is the extra text of rows 1 and 4, so again the first is taken.
    EXPECT_TRUE(gfbComboFindCol3(&combo, codes, QStringLiteral("동복")));
    EXPECT_EQ(combo.currentIndex(), 1);
    EXPECT_TRUE(gfbComboFindCode(&combo, codes, QStringLiteral("N2")));
    EXPECT_EQ(combo.currentIndex(), 4);
    // Row 0 takes part: "*" is its display text.
    EXPECT_TRUE(gfbComboFindName(&combo, codes, QStringLiteral("*")));
    EXPECT_EQ(combo.currentIndex(), 0);
}

TEST_F(ComboFind, NoMatchOrEmptyTextSelectsTheFirstEntry)
{
    struct Miss {
        // The three lookups have the same signature, so one table of function pointers covers
        // them.
        bool (*find)(QComboBox*, const CodeList&, const QString&);
        const char* text;
    } misses[] = {
        {gfbComboFindCode, "n"},       // case counts
        {gfbComboFindCode, "N "},      // blanks count
        {gfbComboFindCode, "Z"},
        {gfbComboFindCol3, "동"},      // the extra text must equal
        {gfbComboFindName, "[n]"},
        {gfbComboFindCode, ""},
        {gfbComboFindName, ""},
        {gfbComboFindCol3, ""},
    };
    for (const Miss& m : misses) {
        // Starting from entry 3 shows that a failed lookup moves the selection to 0 and does not
        // just leave it alone.
        combo.setCurrentIndex(3);
        EXPECT_FALSE(m.find(&combo, codes, QString::fromUtf8(m.text))) << m.text;
        EXPECT_EQ(combo.currentIndex(), 0) << m.text;
    }
}

TEST_F(ComboFind, EmptyTextOnAListNeverFilledSelectsNothing)
{
    QComboBox empty;
    // The first item added to an empty combo becomes current, so the -1 below is the work of the
    // lookup.
    empty.addItem(QStringLiteral("x"));
    EXPECT_FALSE(gfbComboFindCode(&empty, CodeList{}, QString()));
    EXPECT_EQ(empty.currentIndex(), -1);
}
