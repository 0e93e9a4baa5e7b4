/*
 * Checks the brand lookup in two layers: BrandLookup's query against rows planted in C_BRAND, then
 * the Control04 dialog that shows those rows in a grid and hands one back. The dialog part sends
 * grid signals and key presses and reads markedRow, chosenCode and chosenName afterwards. Both
 * parts rely on the rows SetUp inserts, and the message sink records what would have been shown to
 * the user.
 */
#include "brandlookup.h"
#include "control04.h"
#include "spreadgrid.h"
#include "storefixture.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

// Folds the rows into one text such as 01=ALPHA,02=beta, so a single comparison checks content,
// number and order; no rows give an empty string.
QString joined(const QList<LookupRow>& rows)
{
    QStringList out;
    for (const LookupRow& r : rows)
        out << r.code + QLatin1Char('=') + r.name;
    return out.join(QLatin1Char(','));
}

}  // namespace

class BrandLookupTest : public StoreTest {
protected:
    void SetUp() override
    {
        StoreTest::SetUp();
        // A fatal failure in the base SetUp returns only from that function, so without this check
        // the inserts would run on a database that was not set up.
        if (HasFatalFailure())
            return;
        // Code 02 goes in before 01, so the expected list can only come from sorting by code.
        addBrand(QStringLiteral("02"), QStringLiteral("beta"));
        addBrand(QStringLiteral("01"), QStringLiteral("ALPHA"), QStringLiteral("N"));
        addBrand(QStringLiteral("03"), QStringLiteral("O'Neil 50%"));
        addBrand(QStringLiteral("04"), QStringLiteral("교복나라"));
        // Code 01 again under company 02: it would show up as a second 01 if the query did not
        // filter by company.
        addBrand(QStringLiteral("01"), QStringLiteral("FOREIGN"), QStringLiteral("Y"), QStringLiteral("02"));
    }

    QString query(const QString& name)
    {
        // An empty optional means the query could not be made, which differs from a list without
        // rows; value_or lets the test go on after that failure is recorded.
        const std::optional<QList<LookupRow>> rows = lookup.query(BrandLookup::kBrandKind, name);
        EXPECT_TRUE(rows);
        return joined(rows.value_or(QList<LookupRow>()));
    }

    BrandLookup lookup;
};

TEST_F(BrandLookupTest, ListsEveryBrandOfTheCompanyInUseOrNot)
{
    EXPECT_EQ(query({}), QStringLiteral("01=ALPHA,02=beta,03=O'Neil 50%,04=교복나라"));
    EXPECT_EQ(query(QStringLiteral("   ")), query({}));
}

TEST_F(BrandLookupTest, ATypedNameMustMatchWholly)
{
    EXPECT_EQ(query(QStringLiteral(" BETA ")), QStringLiteral("02=beta"));
    EXPECT_EQ(query(QStringLiteral("O'Neil 50%")), QStringLiteral("03=O'Neil 50%"));
    EXPECT_EQ(query(QStringLiteral("교복나라")), QStringLiteral("04=교복나라"));
    // These cover a beginning, both LIKE wildcards, a beginning in Hangul and another company's
    // brand; a pattern search would find something for the first four.
    for (const char* miss : {"AL", "ALPH_", "%", "교복", "FOREIGN"})
        EXPECT_EQ(query(QString::fromUtf8(miss)), QString()) << miss;
}

TEST_F(BrandLookupTest, AnUnknownKindHasNoStatement)
{
    EXPECT_FALSE(lookup.query(QStringLiteral("학교"), {}));
    EXPECT_EQ(sink.numbers(), QList<int>{17});
}

// The dialog as the store screen shows it: listed with row 1 marked, searched by Enter, a row
// chosen by a click, and its two ways out.
TEST_F(BrandLookupTest, DialogMarksSearchesAndHandsBackTheChoice)
{
    {
        Control04 dialog(BrandLookup::kBrandKind);
        SpreadGrid* grid = dialog.GRPSP1();
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("브랜드"));
        // Four brands are listed but the grid has 25 rows: the rest are empty filler rows that can
        // still be clicked.
        EXPECT_EQ(grid->MaxRows(), 25);
        EXPECT_EQ(grid->MaxCols(), 3);
        EXPECT_EQ(gfSpreadGetText(*grid, 1, 1), QStringLiteral("*"));
        // gfSpreadGetText takes row then column, while the clicked signal takes column then row:
        // (2, 3) here is the name in row 2, and clicked(2, 0) is the header above column 2.
        EXPECT_EQ(gfSpreadGetText(*grid, 2, 3), QStringLiteral("beta"));

        // A click on the header keeps the mark; a double-click returns the marked row.
        Q_EMIT grid->clicked(2, 0);
        EXPECT_EQ(dialog.markedRow(), 1);
        Q_EMIT grid->clicked(2, 2);
        EXPECT_EQ(dialog.markedRow(), 2);
        Q_EMIT grid->doubleClicked(2, 0);
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
        EXPECT_EQ(dialog.chosenCode(), QStringLiteral("02"));
        // The name comes back in upper case although the grid shows it as stored, beta.
        EXPECT_EQ(dialog.chosenName(), QStringLiteral("BETA"));
    }
    {
        Control04 dialog(BrandLookup::kBrandKind);
        dialog.show();
        QTest::keyClicks(dialog.txtcodenm(), QStringLiteral(" O'Neil 50% "));
        QTest::keyClick(dialog.txtcodenm(), Qt::Key_Return);
        // Enter in the search box must run the search and not press a default button that closes
        // the dialog.
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_EQ(gfSpreadGetText(*dialog.GRPSP1(), 1, 2), QStringLiteral("03"));
        EXPECT_EQ(gfSpreadGetText(*dialog.GRPSP1(), 2, 2), QString());
        // An empty filler row chosen gives an empty brand.
        Q_EMIT dialog.GRPSP1()->clicked(2, 10);
        dialog.findChild<QPushButton*>(QStringLiteral("cmdChoice"))->click();
        EXPECT_EQ(dialog.chosenCode(), QString());
        EXPECT_EQ(dialog.chosenName(), QString());
    }
    {
        // A choice made and then closed with "닫기" gives nothing.
        Control04 dialog(BrandLookup::kBrandKind);
        // No row was clicked, so this takes row 1, which opening the dialog marked.
        dialog.cmdChoice_Click();
        EXPECT_EQ(dialog.chosenCode(), QStringLiteral("01"));
        dialog.txtcodenm()->setText(QStringLiteral("AL"));
        dialog.Form_cls_rtn();
        EXPECT_EQ(dialog.GRPSP1()->MaxRows(), 25);
        // Row 0 means that no row is marked.
        EXPECT_EQ(dialog.markedRow(), 0);
        dialog.findChild<QPushButton*>(QStringLiteral("cmdExit"))->click();
        EXPECT_EQ(dialog.result(), QDialog::Rejected);
        EXPECT_EQ(dialog.chosenCode(), QString());
        EXPECT_EQ(dialog.chosenName(), QString());
    }
    EXPECT_TRUE(sink.shown.isEmpty());
}
