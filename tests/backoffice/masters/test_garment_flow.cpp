#include "schoolfixture.h"

#include "brandmaster.h"
#include "buttonarrangement.h"
#include "displayorders.h"
#include "garmentitems.h"
#include "login.h"
#include "outcometext.h"
#include "sizelabels.h"
#include "subitems.h"
#include "variants.h"

// A head-office user sets up what the sale screen reads for one school: a brand's sizes, an item
// with a common sub-item and a variant, and the orders of unit types, items and the school's buttons.
using GarmentFlow = SchoolTest;

TEST_F(GarmentFlow, CatalogueOfOneSchoolFromBrandToButtons)
{
    ASSERT_EQ(gsUserLevel, QStringLiteral("S"));
    addSchool(QStringLiteral("001"), QStringLiteral("한빛중"));
    addSchool(QStringLiteral("002"), QStringLiteral("누리중"));

    // A brand with this year's size table for the upper grades' jackets.
    BrandMaster brands;
    BrandInput brand;
    brand.name = QStringLiteral("교복나라");
    brand.inUse = true;
    brand.year = QStringLiteral("2026");
    const std::optional<QList<BrandSizeRow>> table = brands.sizeTable(QString(), brand.year);
    ASSERT_TRUE(table);
    brand.sizes = *table;
    for (BrandSizeRow& row : brand.sizes)
        if (row.teenScope == QLatin1String("H") && row.sizeTab == QLatin1String("J"))
            row.labels = QStringList{QStringLiteral("85"), QStringLiteral("90")} + row.labels.mid(2);
    QString brandCd;
    ASSERT_EQ(what(brands.save(brand, &brandCd)), QStringLiteral("done"));

    // The item, its common sub-item worn by boys at both schools, and a variant for both.
    GarmentInput jacket;
    jacket.season = QStringLiteral("N");
    jacket.gender = QStringLiteral("B");
    jacket.seq = QStringLiteral("01");
    jacket.name = QStringLiteral("자켓");
    jacket.sizeTab = QStringLiteral("J");
    jacket.subMain = QStringLiteral("1");
    jacket.uniType = QStringLiteral("01");
    ASSERT_EQ(what(GarmentItems().save(jacket, {})), QStringLiteral("done"));

    const SubItemContext context{QStringLiteral("N"), QStringLiteral("B"), QStringLiteral("J"), QStringLiteral("1"),
                                 QStringLiteral("01"), QStringLiteral("01"), QStringLiteral("0"), QString()};
    SubItemInput named;
    named.name = QStringLiteral("자켓(명찰형)");
    named.buttonText = QStringLiteral("자켓\r\n명찰");
    named.details = QStringLiteral("명찰 박음질");
    named.studentGender = QStringLiteral("1");
    named.schools = {QStringLiteral("001"), QStringLiteral("002")};
    QString comSeq;
    ASSERT_EQ(what(SubItems().save(context, named, &comSeq)), QStringLiteral("done"));
    EXPECT_EQ(comSeq, QStringLiteral("01"));

    VariantInput navy;
    navy.itemCode = QStringLiteral("NB01");
    navy.color = QStringLiteral("곤색");
    navy.inUse = true;
    navy.schools = {QStringLiteral("001"), QStringLiteral("002")};
    QString variantCd;
    ASSERT_EQ(what(ItemVariants().save(navy, &variantCd)), QStringLiteral("done"));
    EXPECT_EQ(variantCd, QStringLiteral("TS01"));
    EXPECT_EQ(column(QStringLiteral("SELECT SCHOOLCD FROM C_TRANSSCHOOL ORDER BY SCHOOLCD")),
              (QStringList{QStringLiteral("001"), QStringLiteral("002")}));

    // Unit types and items ordered; then the first school's buttons for boys.
    DisplayOrders orders;
    std::optional<QList<UnitTypeOrder>> units = orders.listUnitTypes();
    ASSERT_TRUE(units);
    for (int i = 0; i < units->size(); ++i)
        (*units)[i].order = QString::number(units->size() - i);
    ASSERT_EQ(what(orders.saveUnitTypeOrders(*units)), QStringLiteral("done"));
    std::optional<QList<ItemOrder>> items = orders.listItems();
    ASSERT_TRUE(items);
    ASSERT_EQ(items->size(), 1);
    (*items)[0].order = QStringLiteral("4");
    ASSERT_EQ(what(orders.saveItemOrders(*items)), QStringLiteral("done"));
    EXPECT_EQ(column(QStringLiteral("SELECT UNIFORMCOMSEQ || ':' || DISP_SEQ FROM C_UNIFORM ORDER BY UNIFORMCOMSEQ")),
              (QStringList{QStringLiteral(":4"), QStringLiteral("01:4")}));

    ButtonArrangement buttons;
    std::optional<QList<ArrangedItem>> worn = buttons.listItems(QStringLiteral("001"), QStringLiteral("1"), QStringLiteral("N"));
    ASSERT_TRUE(worn);
    ASSERT_EQ(worn->size(), 1);
    EXPECT_EQ(worn->at(0).itemCode, QStringLiteral("NB0101"));
    (*worn)[0].order = QStringLiteral("2");
    ASSERT_EQ(what(buttons.saveOrders(QStringLiteral("001"), QStringLiteral("1"), *worn)), QStringLiteral("done"));
    EXPECT_EQ(column(QStringLiteral("SELECT SCHOOLCD || ':' || COALESCE(CAST(DISP_SEQ AS VARCHAR(10)), '-') "
                                    "FROM C_SCHOOLUNIFORM ORDER BY SCHOOLCD")),
              (QStringList{QStringLiteral("001:2"), QStringLiteral("002:-")}));

    // Next year's sale finds this year's sizes, the newest saved year not after it.
    const std::optional<QStringList> labels =
        sizeLabels(gsCompany, brandCd, QStringLiteral("H"), QStringLiteral("J"), QStringLiteral("2027"));
    ASSERT_TRUE(labels);
    EXPECT_EQ(labels->mid(0, 3), (QStringList{QStringLiteral("85"), QStringLiteral("90"), QString()}));
}
