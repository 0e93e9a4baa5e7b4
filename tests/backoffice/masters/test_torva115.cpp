/*
 * Exercises listing, saving and deleting garment items against a database, then the screen that
 * edits them. Tests put rows in with plain SQL through small fixture helpers, call the logic
 * object, and check both the outcome, turned into text such as "done" or "refused 22", and the
 * rows left behind. Listings and row counts are compared exactly, so a test relies on C_UNIFORM
 * holding only its own items. The last test drives the widgets instead, so its rows and queued
 * answers must be in place before the screen call that uses them.
 */
#include "dbtest.h"

#include "codebuttons.h"
#include "garmentitems.h"
#include "outcometext.h"
#include "spreadgrid.h"
#include "torva115.h"
#include "torva115_sub.h"
#include "torva115_trans.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>

namespace {

// Company "01" starts with its ten unit types '01'..'10'.
class GarmentItemsTest : public DbTest {
protected:
    // season, gender, sequence, sub-item sequence, name, size table, item group, unit type, mixed, in use
    void item(const char* season, const char* divide, const char* seq, const char* comSeq, const char* name,
              const char* sizeTab = "J", const char* group = "1", const char* unitType = "01", const char* mix = "0",
              const char* use = "Y")
    {
        // The name is bound twice, as item name and as button text, so a test that needs a
        // different button text has to update the row afterwards. Values are stored directly,
        // without the checks of save(), which lets tests build held items, sub-items without a
        // parent, or unit types the company does not have.
        exec(QStringLiteral("INSERT INTO C_UNIFORM (COMPANY, SEASON, DIVIDE, UNIFORMSEQ, UNIFORMCOMSEQ, UNIFORMNAME, "
                            "UNIFORMBTNVIEW, UNIFORMSPEC, SIZETAB, SUBMAIN, UNITYPE, MIXUNIFORM, USEYN) "
                            "VALUES ('01', ?, ?, ?, ?, ?, ?, '', ?, ?, ?, ?, ?)"),
             {QString::fromUtf8(season), QString::fromUtf8(divide), QString::fromUtf8(seq), QString::fromUtf8(comSeq),
              QString::fromUtf8(name), QString::fromUtf8(name), QString::fromUtf8(sizeTab), QString::fromUtf8(group),
              QString::fromUtf8(unitType), QString::fromUtf8(mix), QString::fromUtf8(use)});
    }
    // The code is the joined form, such as "NB01" for season N, gender B, sequence 01, whereas
    // C_UNIFORM keeps the three parts in separate columns.
    void variant(const char* code, const char* seq, const char* use)
    {
        exec(QStringLiteral("INSERT INTO C_TRANSUNIFORM (COMPANY, TRANSCD, TRANSSEQ, UNIFORMCD, USEYN) "
                            "VALUES ('01', 'TS', ?, ?, ?)"),
             {QString::fromUtf8(seq), QString::fromUtf8(code), QString::fromUtf8(use)});
    }
    void saleLine(const char* code)
    {
        // All lines belong to one order, so the detail number is the current row count plus one:
        // the first call stores 1, the second 2, and the lines stay distinct.
        exec(QStringLiteral("INSERT INTO S_ORDERDETAIL (COMPANY, STORECD, ORDDT, ORDSEQ, DETAILSEQ, UNIFORMCD) "
                            "VALUES ('01', '01', '20261201', '001', ?, ?)"),
             {int(count(QStringLiteral("S_ORDERDETAIL"))) + 1, QString::fromUtf8(code)});
    }

    QStringList codes(const GarmentFilter& filter)
    {
        // A failed listing is an empty optional. It is reported here, and value_or then gives an
        // empty list, so the loop never reads a missing value. ASSERT_TRUE cannot be used because
        // it needs a function returning void.
        const std::optional<QList<GarmentRow>> rows = logic.list(filter);
        EXPECT_TRUE(rows);
        QStringList out;
        for (const GarmentRow& r : rows.value_or(QList<GarmentRow>{}))
            out << r.baseCode;
        return out;
    }

    // Builds an input that is complete when all four arguments are filled. The new-mode, mixed and
    // in-use flags keep their defaults, which the tests rely on to mean a new, unmixed item in
    // use; a change must set newMode to false itself.
    GarmentInput input(const char* season, const char* gender, const char* seq, const char* name)
    {
        GarmentInput in;
        in.season = QString::fromUtf8(season);
        in.gender = QString::fromUtf8(gender);
        in.seq = QString::fromUtf8(seq);
        in.name = QString::fromUtf8(name);
        in.buttonText = in.name;
        in.sizeTab = QStringLiteral("J");
        in.subMain = QStringLiteral("1");
        in.uniType = QStringLiteral("01");
        return in;
    }

    // One line per row of the family, in key order: sequence, size table, group, unit type, mixed, use.
    QStringList family(const char* season, const char* gender, const char* seq)
    {
        // A row reads like "01:J1010Y": sub-item 01, size table J, group 1, unit type 01, not
        // mixed, in use. The item's own row has an empty sub-item sequence, so it comes first and
        // starts with the colon.
        return column(QStringLiteral("SELECT UNIFORMCOMSEQ || ':' || SIZETAB || SUBMAIN || UNITYPE || MIXUNIFORM || USEYN "
                                     "FROM C_UNIFORM WHERE COMPANY = '01' AND SEASON = ? AND DIVIDE = ? AND UNIFORMSEQ = ? "
                                     "ORDER BY UNIFORMCOMSEQ"),
                      {QString::fromUtf8(season), QString::fromUtf8(gender), QString::fromUtf8(seq)});
    }

    // Stands in for the confirmation that save() asks for, always giving the same reply. The flag
    // is captured by value, so the callback stays valid after this function returns.
    static std::function<bool()> answer(bool yes)
    {
        return [yes] { return yes; };
    }

    // GoogleTest creates a new fixture object for each test, so nothing held in this member
    // carries over from one test to the next.
    GarmentItems logic;
};

}  // namespace

// Gender narrows the list only when exactly one of B and G is ticked. Then items of that gender,
// items for both (U) and mixed items remain, so ticking B keeps NG04, a mixed girls' item. U
// alone, or B with G, gives the full list. Season A passes either season filter.
TEST_F(GarmentItemsTest, FiltersKeepItemsForBothSeasonsAndTheGenderRuleOfTheTickedCodes)
{
    item("N", "B", "01", "", "동복남");
    item("N", "G", "01", "", "동복여");
    item("S", "B", "02", "", "하복남", "J", "2", "02");
    item("A", "U", "03", "", "공용");
    item("N", "G", "04", "", "혼용여", "J", "3", "03", "1");
    item("N", "B", "01", "01", "동복남 공통");  // a sub-item is never listed on its own

    const QStringList all{QStringLiteral("N"), QStringLiteral("S")};
    struct Case {
        GarmentFilter filter;
        QStringList expected;
    } cases[] = {
        {{}, {"NB01", "NG01", "NG04", "SB02", "AU03"}},
        {{{"N"}, {}, {}, {}}, {"NB01", "NG01", "NG04", "AU03"}},
        {{{"S"}, {}, {}, {}}, {"SB02", "AU03"}},
        {{{}, {"B"}, {}, {}}, {"NB01", "NG04", "SB02", "AU03"}},
        {{{}, {"G"}, {}, {}}, {"NG01", "NG04", "AU03"}},
        {{{}, {"G", "U"}, {}, {}}, {"NG01", "NG04", "AU03"}},
        {{{}, {"B", "G"}, {}, {}}, {"NB01", "NG01", "NG04", "SB02", "AU03"}},
        {{{}, {"U"}, {}, {}}, {"NB01", "NG01", "NG04", "SB02", "AU03"}},
        {{{}, {}, {"2", "3"}, {}}, {"NG04", "SB02"}},
        {{{}, {}, {}, {"02"}}, {"SB02"}},
        {{{"N"}, {"B"}, {"1"}, {"01"}}, {"NB01", "AU03"}},
    };
    // Order is compared too: winter, then summer, then both seasons, which is not alphabetical.
    // The last case combines all four filters: NG01 falls out by gender, NG04 by group and unit
    // type, SB02 by season, leaving NB01 and AU03.
    for (const Case& c : cases)
        EXPECT_EQ(codes(c.filter), c.expected) << qPrintable(c.filter.seasons.join(',') + '|' + c.filter.genders.join(','));
}

TEST_F(GarmentItemsTest, ListShowsNamesFlagsAndTheSubItemAndVariantMarks)
{
    // The jacket and its sub-item are both held (use flag N), yet the unfiltered list must still
    // show the jacket.
    item("N", "B", "01", "", "자켓", "J", "1", "01", "1", "N");
    item("N", "B", "01", "01", "자켓 공통", "J", "1", "01", "0", "N");
    item("N", "G", "02", "", "치마", "P", "2", "99");
    variant("NB01", "01", "Y");
    variant("NG02", "01", "N");

    const std::optional<QList<GarmentRow>> rows = logic.list({});
    ASSERT_TRUE(rows);
    // Two rows from three inserts, as the sub-item only sets a mark on its parent. The assertion
    // ends the test here on a wrong size, before at(0) and at(1) could go out of range.
    ASSERT_EQ(rows->size(), 2);
    const GarmentRow& jacket = rows->at(0);
    // The four names are joined into one comparison: season 동복, gender 남, group 주품목 and unit type
    // 상의.
    EXPECT_EQ(jacket.seasonName + jacket.genderName + jacket.groupName + jacket.unitName,
              QStringLiteral("동복남주품목상의"));
    EXPECT_TRUE(jacket.mixed);
    EXPECT_FALSE(jacket.inUse);
    EXPECT_TRUE(jacket.hasSubItems);   // a held sub-item counts
    EXPECT_TRUE(jacket.hasVariants);
    const GarmentRow& skirt = rows->at(1);
    EXPECT_EQ(skirt.unitName, QString());  // the company has no unit type 99: the row shows anyway
    EXPECT_FALSE(skirt.hasSubItems);
    EXPECT_FALSE(skirt.hasVariants);       // its only variant is held
}

TEST_F(GarmentItemsTest, NewItemIsStoredAsTypedAndRefusedWhenIncompleteTakenOrTooLong)
{
    // The quote, percent sign and underscore all have a meaning in SQL text or LIKE patterns, so
    // this name shows that it is stored literally.
    GarmentInput in = input("N", "B", "01", "O'Neil 100%_자켓");
    in.buttonText = QStringLiteral("상의\r\n동복");
    in.details = QStringLiteral("울 50%");
    in.mixed = true;
    // The callback answers no and the save still succeeds: a new item must not depend on the
    // confirmation that a change needs.
    ASSERT_EQ(what(logic.save(in, answer(false))), QStringLiteral("done"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT UNIFORMNAME || '|' || UNIFORMBTNVIEW || '|' || UNIFORMSPEC || '|' || "
                                    "MIXUNIFORM || USEYN || REGUSER FROM C_UNIFORM WHERE UNIFORMSEQ = '01'"))
                  .toString(),
              QStringLiteral("O'Neil 100%_자켓|상의\r\n동복|울 50%|1Yadmin"));
    EXPECT_TRUE(scalar(QStringLiteral("SELECT DISP_SEQ FROM C_UNIFORM WHERE UNIFORMSEQ = '01'")).isNull());

    item("N", "B", "05", "01", "held sub");
    // Only the sub-item has sequence 05. Holding it lets the "HELD SUB" case show that a name
    // stays taken when its owner is a held sub-item, whatever the letter case.
    exec(QStringLiteral("UPDATE C_UNIFORM SET USEYN = 'N' WHERE UNIFORMSEQ = '05'"));
    struct Case {
        GarmentInput in;
        QString expected;
    } cases[] = {
        {input("N", "B", "02", ""), "refused 22"},
        {input("", "B", "02", "x"), "refused 22"},
        {input("N", "B", "", "x"), "refused 22"},
        {[&] { GarmentInput i = input("N", "B", "02", "x"); i.uniType.clear(); return i; }(), "refused 22"},
        {input("N", "B", "2", "x"), "refused: 코드는 두 자리로 입력하십시오."},
        {input("N", "B", "01", "another"), "refused 8013"},
        {input("N", "B", "02", "o'neil 100%_자켓  "), "refused 24"},
        {input("N", "B", "02", "HELD SUB"), "refused 24"},
        {input("N", "B", "02", "가나다라마바사아자차카타파하가나다라마바사"), "refused: "},
    };
    // The callback answers yes, so a refusal here comes from the checks and not from a declined
    // confirmation. Only the start of the text is compared, which leaves the rest of the message
    // free. The "o'neil" case differs from the stored name only in case and two trailing spaces,
    // and still counts as the same name.
    for (const Case& c : cases) {
        const QString got = what(logic.save(c.in, answer(true)));
        EXPECT_TRUE(got.startsWith(c.expected)) << qPrintable(got);
    }
    // The same name in another season or gender is another item's.
    EXPECT_EQ(what(logic.save(input("S", "B", "01", "O'Neil 100%_자켓"), answer(false))), QStringLiteral("done"));
    EXPECT_EQ(what(logic.save(input("N", "G", "01", "O'Neil 100%_자켓"), answer(false))), QStringLiteral("done"));
    // Texts at their byte limits fit their columns on both engines.
    GarmentInput full = input("S", "G", "09", "");
    full.name = QString(GarmentItems::kNameBytes, QLatin1Char('N'));
    // Counting two bytes per Hangul syllable and one each for CR and LF, half the limit minus one
    // syllables plus the line break fill the limit exactly: for a limit of 20, 9 × 2 + 2 = 20.
    full.buttonText = QString(GarmentItems::kButtonBytes / 2 - 1, QChar(0xAC00)) + QStringLiteral("\r\n");
    full.details = QString(GarmentItems::kDetailsBytes, QLatin1Char('S'));
    EXPECT_EQ(what(logic.save(full, answer(false))), QStringLiteral("done"));
    // The five rows are NB01, the held sub-item NB0501, SB01, NG01 and SG09, so none of the
    // refused cases left a row behind.
    EXPECT_EQ(count(QStringLiteral("C_UNIFORM")), 5);
}

TEST_F(GarmentItemsTest, ChangeAsksFirstAndHandsHoldOrClassificationToTheSubItems)
{
    item("N", "B", "01", "", "자켓");
    item("N", "B", "01", "01", "자켓 A", "J", "1", "01", "0", "Y");
    item("N", "B", "01", "02", "자켓 B", "J", "1", "01", "0", "N");

    GarmentInput change = input("N", "B", "01", "자켓 새이름");
    change.newMode = false;
    change.sizeTab = QStringLiteral("P");
    change.uniType = QStringLiteral("03");
    // A declined confirmation gives a bare "refused" without a code or message, and the next check
    // shows that no row of the family changed.
    EXPECT_EQ(what(logic.save(change, answer(false))), QStringLiteral("refused"));
    EXPECT_EQ(family("N", "B", "01"), (QStringList{":J101" "0Y", "01:J1010Y", "02:J1010N"}));

    // A hold reaches every sub-item and leaves their classification alone.
    change.inUse = false;
    ASSERT_EQ(what(logic.save(change, answer(true))), QStringLiteral("done"));
    // The item's own row takes P, 03 and N, while the sub-items keep J and 01. Sub-item 01 goes
    // from Y to N; 02 was held already.
    EXPECT_EQ(family("N", "B", "01"), (QStringList{":P1030N", "01:J1010N", "02:J1010N"}));
    EXPECT_EQ(scalar(QStringLiteral("SELECT UNIFORMNAME FROM C_UNIFORM WHERE UNIFORMCOMSEQ = '01'")).toString(),
              QStringLiteral("자켓 A"));

    // Back in use: the sub-items take the classification and stay held.
    change.inUse = true;
    change.mixed = true;
    ASSERT_EQ(what(logic.save(change, answer(true))), QStringLiteral("done"));
    // Size table, group, unit type and the mixed flag all pass down, but the use flag does not:
    // sub-item 01 was in use before the hold and still stays N, so it has to be released
    // separately.
    EXPECT_EQ(family("N", "B", "01"), (QStringList{":P1031Y", "01:P1031N", "02:P1031N"}));
    EXPECT_EQ(scalar(QStringLiteral("SELECT UNIFORMNAME FROM C_UNIFORM WHERE UNIFORMCOMSEQ = ''")).toString(),
              QStringLiteral("자켓 새이름"));
}

// With no row to update, a confirmed change inserts the item instead of failing, so the user's
// typed data is kept.
TEST_F(GarmentItemsTest, ChangeOfAnItemDeletedMeanwhileCreatesItAgain)
{
    GarmentInput change = input("N", "B", "01", "자켓");
    change.newMode = false;
    ASSERT_EQ(what(logic.save(change, answer(true))), QStringLiteral("done"));
    EXPECT_EQ(family("N", "B", "01"), QStringList{":J1010Y"});
}

TEST_F(GarmentItemsTest, DeletionRefusedBySaleLinesOfTheItemOrItsSubItemsOnly)
{
    item("N", "B", "_1", "", "밑줄");
    item("N", "B", "_1", "01", "밑줄 공통");
    item("N", "B", "01", "", "자켓");
    item("N", "B", "01", "03", "자켓 공통");
    saleLine("NB0103");
    saleLine("NBX1");  // matches "NB_1" only if the underscore were a wildcard

    // The sale line names sub-item NB0103, not NB01 itself, and still blocks the parent. The
    // refusal must leave both rows in place.
    EXPECT_EQ(what(logic.remove(QStringLiteral("N"), QStringLiteral("B"), QStringLiteral("01"))),
              QStringLiteral("refused 8080"));
    EXPECT_EQ(family("N", "B", "01").size(), 2);

    EXPECT_EQ(what(logic.remove(QStringLiteral("N"), QStringLiteral("B"), QStringLiteral("_1"))), QStringLiteral("done"));
    EXPECT_TRUE(family("N", "B", "_1").isEmpty());

    // Empty key parts are accepted as a deletion of nothing: the outcome is "done" and both NB01
    // rows remain.
    EXPECT_EQ(what(logic.remove(QString(), QString(), QString())), QStringLiteral("done"));
    EXPECT_EQ(count(QStringLiteral("C_UNIFORM")), 2);
}

// An item typed again with a deleted item's code would find its schools, variants, prices and
// stock at once: the delete is refused, naming them, while any row names the item or a sub-item.
TEST_F(GarmentItemsTest, DeletionRefusedWhileAnyRowNamesTheItemOrItsSubItems)
{
    item("N", "B", "_1", "", "밑줄");
    item("N", "B", "_1", "01", "밑줄 공통");
    // One arg() call fills both places, because QString::arg replaces every occurrence of the
    // lowest-numbered marker.
    const auto refusal = [](const char* referredBy) {
        return QStringLiteral("refused: 복종 NB_1은(는) %1 자료에서 사용하고 있어 삭제할 수 없습니다. 먼저 %1 자료를 정리하십시오.")
            .arg(QString::fromUtf8(referredBy));
    };
    // The references alternate between sub-item and item: the school row and the price name
    // sub-item 01, the variant and the stock row name the item itself. The school table holds the
    // code in separate columns, the other three as one joined string.
    const struct {
        const char* referredBy;
        const char* insert;
    } cases[] = {
        {"착용복종", "INSERT INTO C_SCHOOLUNIFORM (COMPANY, SCHOOLCD, SEASON, SUDIVIDE, DIVIDE, UNIFORMSEQ, UNIFORMCOMSEQ, USEYN) "
                     "VALUES ('01', '001', 'N', '1', 'B', '_1', '01', 'Y')"},
        {"전용복종", "INSERT INTO C_TRANSUNIFORM (COMPANY, TRANSCD, TRANSSEQ, UNIFORMCD, USEYN) VALUES ('01', 'TS', '01', 'NB_1', 'Y')"},
        {"단가", "INSERT INTO C_PRICE (COMPANY, GUBUN, BRANDCD, SCHOOLCD, UNIFORMCD, YYYY, BASICDT, PRICE) "
                 "VALUES ('01', 'S', '01', '001', 'NB_101', '2026', '2026-01-01', 1000)"},
        {"기초재고", "INSERT INTO T_BASSTOCKQTY (COMPANY, STORECD, SCHOOLCD, UNIFORMCD, YYYY, SIZETAB) "
                     "VALUES ('01', '01', '001', 'NB_1', '2026', 'J')"},
    };
    // Rows of another item whose code the pattern would match if its underscore were a wildcard.
    for (const auto& c : cases)
        exec(QString::fromUtf8(c.insert).replace(QStringLiteral("'_1'"), QStringLiteral("'X1'")).replace(QStringLiteral("NB_1"),
                                                                                                       QStringLiteral("NBX1")));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.referredBy);
        exec(QString::fromUtf8(c.insert));
        EXPECT_EQ(what(logic.remove(QStringLiteral("N"), QStringLiteral("B"), QStringLiteral("_1"))), refusal(c.referredBy));
        EXPECT_EQ(family("N", "B", "_1").size(), 2);
        // The third word of the INSERT is the table name, for example C_PRICE. Moving that table's
        // rows to company 02 instead of deleting them ends the block for the next case, and the
        // final deletion then shows that another company's references do not count.
        exec(QStringLiteral("UPDATE %1 SET COMPANY = '02' WHERE COMPANY = '01'").arg(QString::fromUtf8(c.insert).section(QLatin1Char(' '), 2, 2)));
    }
    EXPECT_EQ(what(logic.remove(QStringLiteral("N"), QStringLiteral("B"), QStringLiteral("_1"))), QStringLiteral("done"));
    EXPECT_TRUE(family("N", "B", "_1").isEmpty());
    // Refusals come back as return values only; the logic itself must not show any message.
    EXPECT_TRUE(sink.shown.isEmpty());
}

TEST_F(GarmentItemsTest, ScreenLoadsARowEditsItAndOpensTheDialogsFromTheirColumns)
{
    item("N", "B", "01", "", "자켓");
    exec(QStringLiteral("UPDATE C_UNIFORM SET UNIFORMBTNVIEW = ? WHERE UNIFORMSEQ = '01'"),
         {QStringLiteral("상의\r\n동복")});
    item("S", "G", "02", "", "하복", "P", "2", "02", "0", "N");

    TORVA115 screen;
    screen.load();
    SpreadGrid& grid = *screen.SP1;
    // Two items are loaded, but the grid is filled up to 30 rows, which gives the blank rows
    // clicked further down.
    EXPECT_EQ(grid.MaxRows(), 30);
    // gfSpreadGetText takes row then column, while SP1_Click and SP1_DblClick take column then
    // row. Here it reads row 1, column 5; SP1_Click(1, 2) below means column 1, row 2.
    EXPECT_EQ(gfSpreadGetText(grid, 1, 5), QStringLiteral("NB01"));
    EXPECT_EQ(gfSpreadGetText(grid, 2, 11), QStringLiteral("보류"));
    EXPECT_EQ(screen.statusPanelText(1), QStringLiteral("2건의 데이터가 조회되었습니다."));

    screen.SP1_Click(1, 1);
    EXPECT_EQ(screen.lblCode->text(), QStringLiteral("NB"));
    EXPECT_EQ(screen.txtCode->text(), QStringLiteral("01"));
    EXPECT_EQ(screen.txtGT26->text() + screen.txtGT28->text() + screen.txtCGT01->text(), QStringLiteral("J101"));
    // The text widget keeps line breaks as a bare LF, so the stored CR LF reads back shortened.
    // Saving has to restore the CR, which the database check after m_Save() confirms.
    EXPECT_EQ(screen.txtButName->toPlainText(), QStringLiteral("상의\n동복"));
    // The code is the item's key, so it is locked while an existing item is being edited.
    EXPECT_FALSE(screen.txtCode->isEnabled());

    screen.txtName->setText(QStringLiteral("자켓 개명"));
    // A change asks for confirmation, so the Yes must be queued before m_Save() runs.
    sink.answer({RecordingSink::Yes});
    screen.m_Save();
    EXPECT_EQ(scalar(QStringLiteral("SELECT UNIFORMNAME || '|' || UNIFORMBTNVIEW FROM C_UNIFORM WHERE UNIFORMSEQ = '01'"))
                  .toString(),
              QStringLiteral("자켓 개명|상의\r\n동복"));
    EXPECT_TRUE(screen.txtCode->isEnabled());  // back in new mode
    EXPECT_TRUE(screen.txtName->text().isEmpty());

    // Summer hides the shirts, vests and coats among the unit types; a blank row starts a new item.
    screen.SP1_Click(1, 2);
    // isVisibleTo() tells whether the button would appear if the screen were shown. The screen is
    // never shown here, so isVisible() would be false for both buttons and prove nothing.
    EXPECT_FALSE(screen.optCGT01->button(3)->isVisibleTo(&screen));
    EXPECT_TRUE(screen.optCGT01->button(2)->isVisibleTo(&screen));
    screen.SP1_Click(1, 10);
    EXPECT_TRUE(screen.lblCode->text().isEmpty());
    EXPECT_TRUE(screen.txtCode->isEnabled());

    QStringList opened;
    // The hook records each dialog's class name. Four mouse calls must give exactly two dialogs,
    // in this order, so a call that opened an extra one would fail the comparison.
    screen.setDialogHook([&](QDialog* dialog) { opened << QString::fromLatin1(dialog->metaObject()->className()); });
    screen.SP1_Click(12, 1);
    screen.SP1_DblClick(12, 1);
    screen.SP1_DblClick(13, 1);
    screen.SP1_DblClick(6, 1);
    EXPECT_EQ(opened, (QStringList{"TORVA115_SUB", "TORVA115_Trans"}));
}
