/*
 * Drives the customer sizes window through its own widgets against seeded sales and checks what
 * its combos, grid and exported workbook show. SetUp writes three sales and then builds the
 * window; found() turns one typed search into the names in the grid. The window reads its model
 * years while it is constructed, so a test that changes C_STORE builds another window to see the
 * effect. The search test also runs CustomerSizes directly with a matching filter, which ties the
 * grid's row to that query.
 */
#include "../../backoffice/reports/reservationfixture.h"

#include "customersizes.h"
#include "excelexport.h"
#include "frmtorva345.h"
#include "gridtexts.h"
#include "login.h"
#include "spreadgrid.h"
#include "terminalsession.h"
#include "testhome.h"
#include "workbook.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

// Completed sales of the company's two shops: 홍길동 bought the boys' jacket at shop 01, "50%_세일"
// (telephone 010-9999-0000) at shop 02 of the other brand, and a sale returned since.
class CustomerSizesWindow : public ReservationFixture {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(home.isValid());
        ReservationFixture::SetUp();
        // A fatal assertion in the base SetUp returns from that function alone, so without this
        // check the sales would be written into a half-built fixture.
        if (HasFatalFailure())
            return;
        // The stub answers true without opening anything, so an export starts no spreadsheet
        // program. It is set outside the fixture object, so TearDown has to clear it.
        setExcelOpener([](const QString&) { return true; });
        sale("001", QStringLiteral("01"), u("홍길동"), QStringLiteral("010-1234-5678"), {});
        sale("002", QStringLiteral("02"), u("50%_세일"), QStringLiteral("010-9999-0000"), {});
        sale("003", QStringLiteral("01"), u("반품손님"), QStringLiteral("010-5555-0000"), today);
        w = std::make_unique<frmTORVA345>(session);
    }
    void TearDown() override
    {
        w.reset();
        setExcelOpener({});
        ReservationFixture::TearDown();
    }
    // Writes a head and one line that share shop, date and number. An empty cancelDt leaves the
    // sale standing; a date there marks it as returned.
    void sale(const char* seq, const QString& store, const QString& name, const QString& tel, const QString& cancelDt)
    {
        Head h;
        h.store = store;
        h.ordDt = today;
        h.ordSeq = QLatin1String(seq);
        h.cust = name;
        h.tel = tel;
        h.cancelDt = cancelDt;
        head(h);
        Line l;
        l.store = store;
        l.ordDt = today;
        l.ordSeq = QLatin1String(seq);
        l.reserve.clear();
        line(l);
    }
    // The names listed after typing into the boxes and pressing "조회".
    QStringList found(const QString& name, const QString& tel)
    {
        // Both boxes are overwritten, so an empty argument also removes what an earlier call
        // typed; the dates and combos keep their values.
        w->txtCustom->setText(name);
        w->txtCustomTel->setText(tel);
        QTest::mouseClick(w->cmdView, Qt::LeftButton);
        return gridColumn(w->SP21, 3);
    }

    TestHome home;
    TerminalSession session;
    std::unique_ptr<frmTORVA345> w;
};

TEST_F(CustomerSizesWindow, OpensOnTheCurrentModelYearWithEveryActiveSchool)
{
    EXPECT_EQ(w->lblFTitle1->text(), u("고객 착용 사이즈"));
    QStringList years;
    for (int i = 0; i < w->cboYYYY->count(); ++i)
        years << w->cboYYYY->itemText(i);
    EXPECT_EQ(years, (QStringList{u("전체"), y(0).right(2), y(-1).right(2), y(-2).right(2), y(-3).right(2)}));
    EXPECT_EQ(w->cboSex->count(), 3);
    EXPECT_EQ(w->dtpStart->date(), QDate(year, 1, 1));
    EXPECT_EQ(w->dtpEnd->date(), QDate::fromString(today, QStringLiteral("yyyyMMdd")));
    EXPECT_EQ(w->cboSchool->itemText(0), u("전체"));
    EXPECT_EQ(w->cboSchool->itemText(1), u("별초")) << "by name";
    EXPECT_EQ(w->SP21->MaxRows(), 0);
    EXPECT_EQ(w->SP21->colHeaderRows(), 2);
    // Header rows have negative numbers counted up from -1000, so -999 is the second of the two.
    EXPECT_EQ(w->SP21->text(-1000, 5), u("동복"));
    EXPECT_EQ(w->SP21->text(-999, 19), u("번호"));

    // Shops saved without a model year count as none: the server's year.
    exec(QStringLiteral("UPDATE C_STORE SET CURRYYYY = ''"));
    // Shop 01 stays blank and shop 02 has 2021, so 21 comes right after the entry for all years at
    // index 0.
    exec(QStringLiteral("UPDATE C_STORE SET CURRYYYY = '2021' WHERE STORECD = '02'"));
    frmTORVA345 again(session);
    EXPECT_EQ(again.cboYYYY->itemText(1), QStringLiteral("21"));
    exec(QStringLiteral("UPDATE C_STORE SET CURRYYYY = '  '"));
    frmTORVA345 blank(session);
    EXPECT_EQ(blank.cboYYYY->itemText(1), y(0).right(2));
    EXPECT_EQ(blank.dtpStart->date(), QDate(year, 1, 1));
}

TEST_F(CustomerSizesWindow, FindsACustomerAsTheBackOfficeListDoes)
{
    EXPECT_EQ(found(QString(), QString()), (QStringList{u("50%_세일"), u("홍길동")})) << "every shop, no returned sale";

    w->txtCustom->setText(u("길동"));
    QTest::mouseClick(w->cmdView, Qt::LeftButton);
    CustomerSizeFilter f;
    f.company = gsCompany;
    f.start = y(0) + "0101";
    f.end = today;
    f.name = u("길동");
    QList<QStringList> lines;
    ASSERT_TRUE(CustomerSizes().query(f, lines).ok());
    ASSERT_EQ(lines.size(), 1);
    EXPECT_EQ(gridRow(w->SP21, 1), lines.first());
    EXPECT_EQ(gridRow(w->SP21, 1).mid(0, 5), (QStringList{u("한빛중"), u("남"), u("홍길동"), "010-1234-5678", y(0).right(1) + "J1"}));
    // The stored eight digits are shown with dashes: 20250314 would read 2025-03-14.
    EXPECT_EQ(w->SP21->text(1, 15), today.left(4) + "-" + today.mid(4, 2) + "-" + today.mid(6, 2));

    // What is typed is matched as typed: wildcards are characters, dashes in a telephone do not count.
    const struct {
        const char* name;
        const char* tel;
        QStringList names;
    } cases[] = {
        {"%", "", {u("50%_세일")}},
        {"_", "", {u("50%_세일")}},
        {"0%", "", {u("50%_세일")}},
        {"'", "", {}},
        {"", "01012345678", {u("홍길동")}},
        {"", "1234-5678", {u("홍길동")}},
        {"", "-", {u("50%_세일"), u("홍길동")}},
        {"", "9999-", {u("50%_세일")}},
    };
    // Without its dash 1234-5678 becomes 12345678, which is part of 01012345678; a lone dash
    // leaves nothing to match by, so both customers stay listed.
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name + std::string(" / ") + k.tel);
        EXPECT_EQ(found(QString::fromUtf8(k.name), QString::fromUtf8(k.tel)), k.names);
    }
    EXPECT_TRUE(sink.shown.isEmpty());
}

TEST_F(CustomerSizesWindow, ExportsUnderTheListsTitleAndPeriod)
{
    // The window opens with an empty grid, so the search has to come before the export.
    QTest::mouseClick(w->cmdView, Qt::LeftButton);
    QTest::mouseClick(w->cmdExcel, Qt::LeftButton);
    const QString path = w->exportedFile();
    ASSERT_FALSE(path.isEmpty());
    const QMap<QString, QString> cells = sheetCells(path);
    EXPECT_EQ(cells.value(QStringLiteral("A1")), u("고객 착용 사이즈"));
    EXPECT_TRUE(cells.value(QStringLiteral("A2")).endsWith("   기간 : " + y(0) + "-01-01 ~ " + today.left(4) + "-" + today.mid(4, 2) + "-"
                                                           + today.mid(6, 2)))
        << cells.value(QStringLiteral("A2")).toStdString();
    // Column C is the grid's third, the name. Row 5 follows the title, the period and the two
    // header rows, so it holds the first customer listed.
    EXPECT_EQ(cells.value(QStringLiteral("C5")), u("50%_세일"));
}

}  // namespace
