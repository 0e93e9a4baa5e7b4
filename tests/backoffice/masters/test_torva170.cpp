/*
 * Checks how brands and their yearly size tables are saved, listed and deleted, first through
 * BrandMaster alone and then through the TORVA170 screen. Most tests build a BrandInput, often
 * from rows read back as a year's template, pass it to save, and compare the Outcome as text. SQL
 * reads of C_BRAND and C_BRANDSIZE then confirm what was stored, or that a refused save left both
 * untouched. BrandMaster hands its refusals back to the caller, so sink stays empty until the
 * screen puts a message or question to the user.
 */
#include "brandmaster.h"
#include "outcometext.h"
#include "sizelabels.h"
#include "spreadgrid.h"
#include "storefixture.h"
#include "torva170.h"
#include "otherconnection.h"

#include <QApplication>
#include <QDate>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlDatabase>
#include <QSqlQuery>

namespace {

// Fills the list up to kSizeSlots, because a row read back holds that many labels and QStringList
// compares by length too. labels({"S"}) is "S" followed by empty entries. A null QString equals an
// empty one, so it does not matter which of the two the database returns.
QStringList labels(std::initializer_list<const char*> first)
{
    QStringList out;
    for (const char* l : first)
        out << QString::fromUtf8(l);
    while (out.size() < kSizeSlots)
        out << QString();
    return out;
}

}  // namespace

class BrandMasterTest : public StoreTest {
protected:
    // An empty code makes save add a brand and report the number it chose through the pointer.
    // Without a year and sizes no size rows are written. A failed save is recorded but does not
    // stop the test, so the returned code may then be unusable.
    QString insertBrand(const QString& name, const QString& year = {}, const QList<BrandSizeRow>& sizes = {})
    {
        QString code;
        BrandInput in;
        in.name = name;
        in.inUse = true;
        in.year = year;
        in.sizes = sizes;
        EXPECT_EQ(what(master.save(in, &code)), QStringLiteral("done"));
        return code;
    }

    // The template of a year as the screen shows it, with labels set for one size table.
    QList<BrandSizeRow> table(const QString& brand, const QString& year, const QString& scope = {},
                              const QString& tab = {}, const QStringList& set = {})
    {
        // An empty optional is a failed read, which is different from a table without rows. It is
        // recorded as a failure and the helper goes on with an empty list.
        const std::optional<QList<BrandSizeRow>> read = master.sizeTable(brand, year);
        EXPECT_TRUE(read.has_value());
        QList<BrandSizeRow> rows = read.value_or(QList<BrandSizeRow>{});
        // Both scope and tab must match, and the row's whole label list is replaced. With the
        // default arguments no template row matches, so the table comes back just as it was read.
        for (BrandSizeRow& r : rows)
            if (r.teenScope == scope && r.sizeTab == tab)
                r.labels = set;
        return rows;
    }

    // A missing row counts as a failure of its own, so it can't be mistaken for a row whose labels
    // are all empty.
    QStringList labelsOf(const QList<BrandSizeRow>& rows, const QString& scope, const QString& tab)
    {
        for (const BrandSizeRow& r : rows)
            if (r.teenScope == scope && r.sizeTab == tab)
                return r.labels;
        ADD_FAILURE() << "no row " << qPrintable(scope + tab);
        return {};
    }

    BrandMaster master;
};

TEST_F(BrandMasterTest, CodesFollowTheGreatestOfTheCompanyAndUpdateEmptiesUnusedColumns)
{
    // Code 07 belongs to company 02, so it must not raise the numbering of company 01, which still
    // starts at 01.
    addBrand(QStringLiteral("07"), QStringLiteral("OTHER CO"), QStringLiteral("Y"), QStringLiteral("02"));
    EXPECT_EQ(insertBrand(QStringLiteral("ONE")), QStringLiteral("01"));
    EXPECT_EQ(insertBrand(QStringLiteral("TWO")), QStringLiteral("02"));
    EXPECT_EQ(insertBrand(QStringLiteral("THREE")), QStringLiteral("03"));
    // Removing 02 leaves a gap below the greatest code 03. The next brand gets 04, so the gap is
    // not filled.
    ASSERT_TRUE(master.remove(QStringLiteral("02")).ok());
    EXPECT_EQ(insertBrand(QStringLiteral("FOUR")), QStringLiteral("04"));
    // In SQL, joining with NULL gives NULL. The expected text therefore also proves that
    // BRANDFULLNAME was stored as an empty string and not as NULL.
    EXPECT_EQ(scalar(QStringLiteral("SELECT USEYN || REGUSER || UPDUSER || BRANDFULLNAME FROM C_BRAND "
                                    "WHERE COMPANY = '01' AND BRANDCD = '04'")).toString(),
              QStringLiteral("Y") + gsUserId + gsUserId);

    // These columns are filled by SQL so that the following save has something to empty.
    exec(QStringLiteral("UPDATE C_BRAND SET BRANDFULLNAME = 'F', BRANDMANAGER = 'M', BRANDTEL = 'T', REMARK = 'R' "
                        "WHERE BRANDCD = '01'"));
    // inUse is left at its default, which is why USEYN is expected to turn from Y to N. The name
    // checks that outer blanks are cut and that the apostrophe is stored unchanged.
    BrandInput in;
    in.code = QStringLiteral("01");
    in.name = QStringLiteral("  It's ONE  ");
    ASSERT_EQ(what(master.save(in)), QStringLiteral("done"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT BRANDNAME || '|' || USEYN || '|' || BRANDFULLNAME || BRANDMANAGER || BRANDTEL "
                                    "|| REMARK FROM C_BRAND WHERE COMPANY = '01' AND BRANDCD = '01'")).toString(),
              QStringLiteral("It's ONE|N|"));
    EXPECT_EQ(count(QStringLiteral("C_BRANDSIZE")), 0);

    // A brand deleted meanwhile is not written again by a save of its stale entry.
    ASSERT_TRUE(master.remove(QStringLiteral("03")).ok());
    // Only the code changes; the rest of the entry is reused. Since the code is not empty, save
    // must refuse instead of adding the brand again, which leaves 01 and 04.
    in.code = QStringLiteral("03");
    EXPECT_EQ(what(master.save(in)),
              QStringLiteral("refused: 브랜드 03은(는) 다른 사용자가 삭제하여 저장하지 못했습니다. 다시 조회하십시오."));
    EXPECT_EQ(count(QStringLiteral("C_BRAND"), QStringLiteral("COMPANY = '01'")), 2);
    EXPECT_TRUE(sink.shown.isEmpty());
}

TEST_F(BrandMasterTest, TheHundredthBrandIsRefusedWithoutWriting)
{
    // With 99 as the greatest code, the next number would need a third digit.
    addBrand(QStringLiteral("99"), QStringLiteral("LAST"));
    BrandInput in;
    in.name = QStringLiteral("ONE MORE");
    in.year = QStringLiteral("2024");
    // A complete size table goes along with the brand, so the count of C_BRANDSIZE below would
    // reveal size rows written before the refusal.
    in.sizes = table(QString(), QStringLiteral("2024"));
    EXPECT_EQ(what(master.save(in)),
              QStringLiteral("refused: 브랜드코드는 99번까지 사용할 수 있습니다. 더 이상 브랜드를 등록할 수 없습니다."));
    EXPECT_EQ(count(QStringLiteral("C_BRAND")), 1);
    EXPECT_EQ(count(QStringLiteral("C_BRANDSIZE")), 0);
    EXPECT_TRUE(sink.shown.isEmpty());
    EXPECT_EQ(count(QStringLiteral("C_ERROR")), 0);
}

TEST_F(BrandMasterTest, TwoBrandsAddedAtOnceGetDifferentCodes)
{
    if (!onPostgres())
        GTEST_SKIP() << "SQLite's write lock rules the race out";
    insertBrand(QStringLiteral("FIRST"));
    // Another user's brand takes the chosen number once, on its own connection, between the read of
    // the greatest code and the insert.
    QStringList tried;
    OtherConnection other(QStringLiteral("other_writer"));
    ASSERT_TRUE(other.isOpen()) << qPrintable(other.lastError());
    // The hook is called with every number save tries. Only the first call inserts a rival: SECOND
    // tries 02, OTHER takes it, the insert collides and save goes on to 03. Without the early
    // return each retry would lose its number as well. A failed ASSERT in here leaves only the
    // lambda, not the test.
    db::setNumberingRaceHook([&](const QString& number) {
        tried << number;
        if (tried.size() > 1)
            return;
        ASSERT_TRUE(other.exec(QStringLiteral("INSERT INTO C_BRAND (COMPANY, BRANDCD, BRANDNAME, USEYN) VALUES ('01', ?, 'OTHER', 'Y')"),
                               {number}))
            << qPrintable(other.lastError());
    });
    QString code;
    BrandInput in;
    in.name = QStringLiteral("SECOND");
    in.year = QStringLiteral("2024");
    in.sizes = table(QString(), QStringLiteral("2024"), QStringLiteral("H"), QStringLiteral("J"), labels({"90", "95"}));
    const Outcome saved = master.save(in, &code);
    // The hook refers to local variables of this test, so it is removed before the first ASSERT
    // that could end the test early. Otherwise a later save would call it with dangling
    // references.
    db::setNumberingRaceHook({});
    ASSERT_EQ(what(saved), QStringLiteral("done"));
    EXPECT_EQ(code, QStringLiteral("03"));
    EXPECT_EQ(tried, (QStringList{QStringLiteral("02"), QStringLiteral("03")}));
    EXPECT_EQ(column(QStringLiteral("SELECT BRANDNAME FROM C_BRAND ORDER BY BRANDCD")),
              (QStringList{QStringLiteral("FIRST"), QStringLiteral("OTHER"), QStringLiteral("SECOND")}));
    // The size rows follow the code the brand finally got.
    EXPECT_EQ(count(QStringLiteral("C_BRANDSIZE"), QStringLiteral("BRANDCD = '03'")), 8);
    // The attempt with 02 must leave no size rows behind under that code.
    EXPECT_EQ(count(QStringLiteral("C_BRANDSIZE"), QStringLiteral("BRANDCD <> '03'")), 0);
    EXPECT_TRUE(sink.shown.isEmpty());
    EXPECT_EQ(count(QStringLiteral("C_ERROR")), 0);
}

TEST_F(BrandMasterTest, AYearsTableIsWrittenWholeAndStaysInForceUntilALaterYear)
{
    // Every pair of the common codes, with empty labels for a brand that has none.
    const QList<BrandSizeRow> empty = table(QString(), QStringLiteral("2001"));
    ASSERT_EQ(empty.size(), 8);
    // The order matters beyond this test: L P is row 6 and L X is row 8, the row numbers that the
    // refusal messages and the grid checks in other tests rely on.
    QStringList order;
    for (const BrandSizeRow& r : empty) {
        order << r.scopeName + r.teenScope + r.sizeTab;
        EXPECT_EQ(r.labels, QStringList(kSizeSlots, QString()));
    }
    EXPECT_EQ(order, (QStringList{"고학년HJ", "고학년HP", "고학년HT", "고학년HX", "저학년LJ", "저학년LP", "저학년LT", "저학년LX"}));

    // A lone "0" is a size like any other; blanks around a label are not part of it.
    const QString code = insertBrand(QStringLiteral("ALPHA"), QStringLiteral("2001"),
                                     table(QString(), QStringLiteral("2001"), QStringLiteral("L"), QStringLiteral("X"),
                                           labels({"0", " 90 ", "", "100", "가나다라"})));
    EXPECT_EQ(count(QStringLiteral("C_BRANDSIZE"), QStringLiteral("YYYY = '2001'")), 8);
    // No rows exist for 2005, so the latest saved year before it, 2001, applies. " 90 " comes back
    // as "90", and the empty third slot stays where it was instead of being closed up.
    EXPECT_EQ(labelsOf(table(code, QStringLiteral("2005")), QStringLiteral("L"), QStringLiteral("X")),
              labels({"0", "90", "", "100", "가나다라"}));
    // sizeLabels is a separate way to read the same labels and has to follow the same rule for
    // years.
    EXPECT_EQ(sizeLabels(gsCompany, code, QStringLiteral("L"), QStringLiteral("X"), QStringLiteral("2002")),
              labels({"0", "90", "", "100", "가나다라"}));
    // A year before every saved one shows the empty template (no row of the server's year).
    EXPECT_EQ(labelsOf(table(code, QStringLiteral("2000")), QStringLiteral("L"), QStringLiteral("X")),
              QStringList(kSizeSlots, QString()));

    // Saving the shown year 2005 stores its own rows; 2001 keeps its own.
    BrandInput in;
    in.code = code;
    in.name = QStringLiteral("ALPHA");
    in.inUse = true;
    in.year = QStringLiteral("2005");
    // The table shown for 2005 still carries the labels of 2001, and only H J is changed. Saving
    // it copies L X into 2005 as well, so 2006 finds both rows there, while 2004 still falls back
    // to 2001, where H J is empty.
    in.sizes = table(code, QStringLiteral("2005"), QStringLiteral("H"), QStringLiteral("J"), labels({"S", "M", "L"}));
    ASSERT_EQ(what(master.save(in)), QStringLiteral("done"));
    EXPECT_EQ(count(QStringLiteral("C_BRANDSIZE"), QStringLiteral("YYYY = '2005'")), 8);
    EXPECT_EQ(labelsOf(table(code, QStringLiteral("2006")), QStringLiteral("L"), QStringLiteral("X")),
              labels({"0", "90", "", "100", "가나다라"}));
    EXPECT_EQ(labelsOf(table(code, QStringLiteral("2006")), QStringLiteral("H"), QStringLiteral("J")), labels({"S", "M", "L"}));
    EXPECT_EQ(labelsOf(table(code, QStringLiteral("2004")), QStringLiteral("H"), QStringLiteral("J")),
              QStringList(kSizeSlots, QString()));

    // A stored pair the codes do not hold is shown and saved again.
    exec(QStringLiteral("INSERT INTO C_BRANDSIZE (COMPANY, BRANDCD, YYYY, TEENSCOPE, SIZETAB, C01) "
                        "VALUES ('01', ?, '2005', 'H', 'Z', 'ZZ')"),
         {code});
    const QList<BrandSizeRow> withZ = table(code, QStringLiteral("2005"));
    // The eight pairs of the common codes plus the stored pair H Z.
    ASSERT_EQ(withZ.size(), 9);
    EXPECT_EQ(labelsOf(withZ, QStringLiteral("H"), QStringLiteral("Z")), labels({"ZZ"}));
    in.sizes = withZ;
    ASSERT_EQ(what(master.save(in)), QStringLiteral("done"));
    // Nine rows after the save show that the extra pair was neither dropped nor doubled.
    EXPECT_EQ(count(QStringLiteral("C_BRANDSIZE"), QStringLiteral("YYYY = '2005'")), 9);
    EXPECT_TRUE(sink.shown.isEmpty());
}

TEST_F(BrandMasterTest, BadInputIsRefusedWithNothingWritten)
{
    const QString code = insertBrand(QStringLiteral("ALPHA"), QStringLiteral("2001"),
                                     table(QString(), QStringLiteral("2001"), QStringLiteral("H"), QStringLiteral("J"),
                                           labels({"S"})));
    // expected is compared as the beginning of the outcome text, so an entry may stop before the
    // full message. An empty row stands for a line of empty labels.
    struct Case {
        const char* name;
        const char* year;
        QStringList row;  // the labels of 'L' 'P'
        const char* expected;
    };
    // "2,01" and "-201" have four characters, and the latter even converts to a number, so neither
    // length nor conversion alone is enough to accept a year. " 90" repeats "90" once its blank is
    // cut. Five Hangul syllables are refused as a label, while the four of "가나다라" are stored in
    // another test.
    const Case cases[] = {
        {"", "2001", {}, "refused 22"},
        {"   ", "", {}, "refused 22"},
        {"가나다라마바사아자차카타", "", {}, "refused: 브랜드명"},
        {"BETA", "20", {}, "refused: 년도는 네 자리 숫자(예: 2024)로 입력하십시오."},
        {"BETA", "abcd", {}, "refused: 년도는"},
        {"BETA", "2,01", {}, "refused: 년도는"},
        {"BETA", "-201", {}, "refused: 년도는"},
        {"BETA", "2001", labels({"90", "95", " 90"}),
         "refused: Size 탭 6행(저학년 P)에 사이즈 \"90\"이(가) 두 번 있습니다. 한 줄의 사이즈는 서로 달라야 합니다."},
        {"BETA", "2001", labels({"가나다라마"}), "refused: Size 탭 6행 1번 사이즈"},
    };
    for (const Case& c : cases) {
        // Each case runs as a new brand, with an empty code, and as a change of ALPHA, since both
        // ways through save must refuse it.
        for (const QString& target : {QString(), code}) {
            SCOPED_TRACE(std::string(c.name) + "/" + c.year + "/" + target.toStdString());
            BrandInput in;
            in.code = target;
            in.name = QString::fromUtf8(c.name);
            in.year = QString::fromUtf8(c.year);
            in.sizes = table(code, QStringLiteral("2001"), QStringLiteral("L"), QStringLiteral("P"),
                             c.row.isEmpty() ? QStringList(kSizeSlots, QString()) : c.row);
            EXPECT_TRUE(what(master.save(in)).startsWith(QString::fromUtf8(c.expected)));
            // A single unchanged name rules out both an added brand and a renamed one; the label
            // "S" does the same for the size rows.
            EXPECT_EQ(column(QStringLiteral("SELECT BRANDNAME FROM C_BRAND")), QStringList{QStringLiteral("ALPHA")});
            EXPECT_EQ(column(QStringLiteral("SELECT C01 FROM C_BRANDSIZE WHERE TEENSCOPE = 'H' AND SIZETAB = 'J'")),
                      QStringList{QStringLiteral("S")});
        }
    }
    EXPECT_TRUE(sink.shown.isEmpty());
    EXPECT_EQ(count(QStringLiteral("C_ERROR")), 0);
}

TEST_F(BrandMasterTest, YearsForTheArrowsAndTheView)
{
    struct Case {
        const char* year;
        int delta;
        const char* shifted;  // empty: refused
    };
    // The shifted year must keep four digits: 1000 less one is 999 and 9999 plus one is 10000, so
    // both are refused. Blanks around a year are ignored, and a refusal leaves shifted empty.
    const Case cases[] = {
        {"2024", 1, "2025"}, {" 2024 ", -1, "2023"}, {"1000", -1, ""}, {"9999", 1, ""},
        {"", 1, ""},         {"20", 1, ""},          {"abcd", 1, ""},  {"2,024", 1, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.year);
        QString shifted;
        const Outcome o = master.shiftYear(QString::fromUtf8(c.year), c.delta, &shifted);
        EXPECT_EQ(o.ok(), *c.shifted != '\0');
        EXPECT_EQ(shifted, QString::fromUtf8(c.shifted));
        // checkYear looks at the year as entered, so 1000 and 9999 pass here although they can't
        // be shifted outwards. toInt gives 0 for text such as "abcd", which fails the test for
        // more than 999.
        EXPECT_EQ(master.checkYear(QString::fromUtf8(c.year)).ok(), QByteArray(c.year).trimmed().size() == 4
                                                                        && QByteArray(c.year).trimmed().toInt() > 999);
    }
}

TEST_F(BrandMasterTest, ABrandAShopNamesIsNotDeletedAndItsSizeTablesStay)
{
    const QString code = insertBrand(QStringLiteral("ALPHA"), QStringLiteral("2001"), table(QString(), QStringLiteral("2001")));
    insertBrand(QStringLiteral("BETA"));
    addShop(QStringLiteral("01"), QStringLiteral("SHOP"), QStringLiteral("1"), code);
    EXPECT_EQ(what(master.remove(code)),
              QStringLiteral("refused: 브랜드 01은(는) 매장 자료에서 사용하고 있어 삭제할 수 없습니다. 먼저 매장 자료를 정리하십시오."));
    EXPECT_EQ(count(QStringLiteral("C_BRAND")), 2);
    // Pointing the shop to BETA, which got code 02, frees ALPHA for deletion.
    exec(QStringLiteral("UPDATE C_STORE SET BRANDCD = '02'"));
    EXPECT_EQ(what(master.remove(code)), QStringLiteral("done"));
    EXPECT_EQ(column(QStringLiteral("SELECT BRANDNAME FROM C_BRAND")), QStringList{QStringLiteral("BETA")});
    // The eight size rows of the deleted brand are kept on purpose; only the C_BRAND row goes.
    EXPECT_EQ(count(QStringLiteral("C_BRANDSIZE")), 8);
    EXPECT_EQ(what(master.remove(code)), QStringLiteral("refused: 브랜드 01은(는) 이미 삭제되었습니다. 다시 조회하십시오."));
    EXPECT_TRUE(sink.shown.isEmpty());
}

TEST_F(BrandMasterTest, ListMatchesAnEscapedPrefixInUseFirst)
{
    // Not in use, so it has to come last in the list in spite of the lowest code.
    addBrand(QStringLiteral("01"), QStringLiteral("A%B"), QStringLiteral("N"));
    addBrand(QStringLiteral("02"), QStringLiteral("A_C"));
    addBrand(QStringLiteral("03"), QStringLiteral("AXB"));
    addBrand(QStringLiteral("04"), QStringLiteral("abc"));
    addBrand(QStringLiteral("05"), QStringLiteral("O'B"));
    // Belongs to company 02 and would match the prefix "a", so it must be missing from every
    // result.
    addBrand(QStringLiteral("06"), QStringLiteral("AAA"), QStringLiteral("Y"), QStringLiteral("02"));
    auto codes = [this](const char* prefix) {
        QStringList out;
        for (const BrandListRow& r : master.list(QString::fromUtf8(prefix)).value_or(QList<BrandListRow>{}))
            out << r.code;
        return out.join(QLatin1Char(','));
    };
    EXPECT_EQ(codes(""), QStringLiteral("02,03,04,05,01"));
    // The prefix is trimmed and upper and lower case are treated alike, so "abc" and "AXB" both
    // match " a ".
    EXPECT_EQ(codes(" a "), QStringLiteral("02,03,04,01"));
    // Taken as LIKE wildcards, "A%" and "A_" would each find all four brands beginning with A. One
    // hit each proves that they are matched literally.
    EXPECT_EQ(codes("A%"), QStringLiteral("01"));
    EXPECT_EQ(codes("A_"), QStringLiteral("02"));
    EXPECT_EQ(codes("O'"), QStringLiteral("05"));
    EXPECT_EQ(codes("없음"), QString());
}

// The screen itself: a brand entered with a size table, listed, loaded back, moved through the
// years, refused and deleted.
TEST_F(BrandMasterTest, ScreenCreatesABrandWithASizeTableAndDeletesIt)
{
    TORVA170 screen;
    screen.load();
    EXPECT_EQ(screen.windowTitle().contains(QStringLiteral("브랜드 관리")), true);
    EXPECT_EQ(screen.statusPanelText(1), QStringLiteral("조회된 데이터가 없습니다."));
    EXPECT_EQ(screen.SP1->MaxRows(), 25);
    EXPECT_EQ(screen.SP2->MaxCols(), 27);

    // Clear starts a new brand on one more list line with this year's empty template.
    screen.m_clear();
    EXPECT_EQ(screen.SP1->MaxRows(), 26);
    EXPECT_EQ(screen.txtYYYY->text(), QString::number(QDate::currentDate().year()));
    EXPECT_TRUE(screen.optUSEYN[1]->isChecked());
    EXPECT_EQ(screen.SP2->DataRowCnt(), 8);
    // Grid positions are row first, then column, both counted from 1. Column 1 holds the scope's
    // name and column 2 its code; row 5 is the first of the L rows. The size labels begin in
    // column 4.
    EXPECT_EQ(gfSpreadGetText(*screen.SP2, 1, 1), QStringLiteral("고학년"));
    EXPECT_EQ(gfSpreadGetText(*screen.SP2, 5, 2), QStringLiteral("L"));

    screen.txtYYYY->setText(QStringLiteral("2001"));
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    // sendEvent delivers the key before it returns, so the year has been handled by the next line,
    // and the event may live on the stack.
    QApplication::sendEvent(screen.txtYYYY, &enter);
    EXPECT_TRUE(sink.shown.isEmpty());
    screen.txtName->setText(QStringLiteral("알파"));
    screen.optUSEYN[0]->setChecked(true);
    // Row 8 is L X, and columns 4 and 5 are its first two sizes. Two equal labels, even "0", must
    // be refused with a message that names the row.
    screen.SP2->setText(8, 4, QStringLiteral("0"));
    screen.SP2->setText(8, 5, QStringLiteral("0"));
    screen.m_Save();
    ASSERT_EQ(sink.shown.size(), 1);
    EXPECT_TRUE(sink.shown[0].text.contains(QStringLiteral("8행"))) << qPrintable(sink.shown[0].text);
    EXPECT_EQ(count(QStringLiteral("C_BRAND")), 0);
    // The refused save kept the entries on the screen, so correcting one label is enough for the
    // next save to succeed.
    screen.SP2->setText(8, 5, QStringLiteral("90"));
    sink.clear();
    screen.m_Save();
    EXPECT_TRUE(sink.shown.isEmpty());
    EXPECT_EQ(column(QStringLiteral("SELECT BRANDCD || BRANDNAME || USEYN FROM C_BRAND")), QStringList{QStringLiteral("01알파Y")});
    EXPECT_EQ(column(QStringLiteral("SELECT C01 || '|' || C02 FROM C_BRANDSIZE WHERE YYYY = '2001' AND TEENSCOPE = 'L' "
                                    "AND SIZETAB = 'X'")),
              QStringList{QStringLiteral("0|90")});
    EXPECT_EQ(screen.statusPanelText(1), QStringLiteral("1건의 데이터가 조회되었습니다."));
    EXPECT_EQ(gfSpreadGetText(*screen.SP1, 1, 3), QStringLiteral("사용"));
    // A successful save lists the brands again and empties the entry fields, so the brand has to
    // be picked from the list before it can be changed.
    EXPECT_EQ(screen.lblCode->text(), QString());
    EXPECT_EQ(screen.txtYYYY->text(), QString());

    // Loading it back: the year box is filled, the labels of 2001 are in force and "0" is shown.
    Q_EMIT screen.SP1->clicked(1, 1);
    EXPECT_EQ(screen.lblCode->text(), QStringLiteral("01"));
    // Stepping left from 2002 must also load the table of the year reached, which the "0" in row 8
    // confirms.
    screen.txtYYYY->setText(QStringLiteral("2002"));
    screen.cmdLeft->click();
    EXPECT_EQ(screen.txtYYYY->text(), QStringLiteral("2001"));
    EXPECT_EQ(gfSpreadGetText(*screen.SP2, 8, 4), QStringLiteral("0"));
    // A year that can't be shifted brings one message and stays in the box as typed. The save that
    // follows is therefore refused for the same year and leaves the eight size rows alone.
    screen.txtYYYY->setText(QStringLiteral("20"));
    screen.cmdRight->click();
    ASSERT_EQ(sink.shown.size(), 1);
    EXPECT_EQ(screen.txtYYYY->text(), QStringLiteral("20"));
    sink.clear();
    screen.m_Save();
    EXPECT_EQ(sink.shown.size(), 1);
    EXPECT_EQ(count(QStringLiteral("C_BRANDSIZE")), 8);

    // A shop names the brand: the deletion is refused and the user told why; then it goes.
    addShop(QStringLiteral("01"), QStringLiteral("SHOP"));
    sink.clear();
    // The first message is the question whether to delete, answered with Yes here; the second is
    // the refusal because of the shop.
    sink.answer({RecordingSink::Yes});
    screen.m_Delete();
    ASSERT_EQ(sink.shown.size(), 2);
    EXPECT_TRUE(sink.shown[1].text.contains(QStringLiteral("매장"))) << qPrintable(sink.shown[1].text);
    EXPECT_EQ(count(QStringLiteral("C_BRAND")), 1);
    exec(QStringLiteral("DELETE FROM C_STORE"));
    sink.clear();
    sink.answer({RecordingSink::Yes});
    // The brand is still loaded after the refusal, so it can be deleted without being picked
    // again. Its size rows stay here too, and the list is read anew and found empty.
    screen.m_Delete();
    EXPECT_EQ(count(QStringLiteral("C_BRAND")), 0);
    EXPECT_EQ(count(QStringLiteral("C_BRANDSIZE")), 8);
    EXPECT_EQ(screen.statusPanelText(1), QStringLiteral("조회된 데이터가 없습니다."));
}
