/*
 * Loads sales orders into the test database, then works screen 345 as a user would, by setting its
 * date and telephone boxes and clicking its buttons. Results are read back from the SP21 grid and,
 * after the export, from the text of the workbook saved under the temporary home folder.
 */
#include "salesfixture.h"

#include "screenregistry.h"
#include "spreadgrid.h"
#include "torva345.h"
#include "testhome.h"
#include "workbook.h"

#include <QCoreApplication>
#include <QDate>
#include <QDateEdit>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Holds one order with two NB01 lines in sizes 95 and 100 and a second order with a single NG01
// line, so three lines should become two grid rows.
class CustomerSizesScreen : public SalesFixture {
protected:
    void SetUp() override
    {
        SalesFixture::SetUp();
        // A failed ASSERT in the base SetUp only returns from that function, so it has to be
        // checked here before the database is used.
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(home.isValid());
        qputenv("QUELMO_NO_OPEN", "1");
        Head a;
        a.custTel = QStringLiteral("01012345678");
        order(a);
        line(a, 1, "NB01", "95", 1);
        line(a, 2, "NB01", "100", 1);
        Head b;
        b.ordSeq = QStringLiteral("002");
        b.custName = u("이영희");
        b.custTel = QStringLiteral("010-5555-1111");
        order(b);
        line(b, 1, "NG01", "90", 1);
        // The cast is unchecked and relies on number 345 being registered for TORVA345.
        screen.reset(static_cast<TORVA345*>(gfCreateScreen(345)));
        ASSERT_TRUE(screen);
        screen->resize(1024, 768);
        screen->load();
        screen->dtpStart->setDate(QDate(2024, 3, 1));
        screen->dtpEnd->setDate(QDate(2024, 3, 31));
    }
    void TearDown() override
    {
        // The screen goes first, while what the base fixture set up still exists.
        screen.reset();
        SalesFixture::TearDown();
    }
    TestHome home;
    std::unique_ptr<TORVA345> screen;
};

TEST_F(CustomerSizesScreen, FindsACustomerByPartOfATelephoneAndExports)
{
    EXPECT_EQ(screen->SP21->text(-1000, 5), u("동복"));
    EXPECT_EQ(screen->SP21->text(-999, 5), u("상의"));
    screen->cmdView->click();
    EXPECT_EQ(screen->SP21->DataRowCnt(), 2);

    // Hyphens must not count: 123456 occurs inside 01012345678 but not in 010-5555-1111, which
    // leaves one row.
    screen->txtCustomTel->setText(QStringLiteral("1234-56"));
    screen->cmdView->click();
    ASSERT_EQ(screen->SP21->DataRowCnt(), 1);
    EXPECT_EQ(screen->SP21->text(1, 3), u("김철수"));
    EXPECT_EQ(screen->SP21->text(1, 5), QStringLiteral("95,100"));
    EXPECT_EQ(screen->SP21->text(1, 15), QStringLiteral("2024-03-02"));
    QCoreApplication::processEvents();
    EXPECT_TRUE(screen->grab().save(QStringLiteral(QUELMO_BUILD_DIR "/screen345_found.png")));

    screen->cmdExcel->click();
    const QStringList files = QDir(home.path() + QStringLiteral("/Excel")).entryList(QDir::Files);
    ASSERT_EQ(files.size(), 1);
    const QString strings = workbookTexts(home.path() + QStringLiteral("/Excel/") + files.at(0));
    for (const QString& text : {u("고객 착용 사이즈"), u("기간 : 2024-03-01 ~ 2024-03-31"), u("김철수")})
        EXPECT_TRUE(strings.contains(text)) << qPrintable(text);
}

}  // namespace
