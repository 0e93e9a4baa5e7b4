#include "unitlist.h"

#include "spreadgrid.h"

#include <gtest/gtest.h>

namespace {

UnitRow row(const char* name, const char* pkey)
{
    return {{QString::fromUtf8(name), QStringLiteral("x"), QStringLiteral("y")},
            {QStringLiteral("01"), QStringLiteral("20261218"), QStringLiteral("001"), QLatin1String(pkey), QStringLiteral("1")}};
}

}  // namespace

// The grid shows the first cells of each row; what a tick gives back is the row's key, whatever
// the cells show, and a later view forgets the keys of the earlier one.
TEST(UnitList, TickedRowsGiveTheirKeys)
{
    SpreadGrid g;
    ASSERT_TRUE(gsSpreadSetup(g, {{"이름", 8}, {"□", 4, "M", spread::KindCheck}}));
    QList<UnitKey> keys;
    unitlist::show(g, 1, {row("가", "P1"), row("가", "P2"), row("나", "P3")}, &keys);
    ASSERT_EQ(g.MaxRows(), 3);
    EXPECT_EQ(g.text(2, 1), QStringLiteral("가"));
    EXPECT_EQ(g.text(2, 2), QString()) << "only the first cells are written";
    EXPECT_TRUE(unitlist::ticked(g, 2, keys).isEmpty());
    g.setValue(2, 2, QStringLiteral("1"));
    g.setValue(3, 2, QStringLiteral("1"));
    const QList<UnitKey> got = unitlist::ticked(g, 2, keys);
    ASSERT_EQ(got.size(), 2);
    EXPECT_EQ(got.at(0).pkey, QStringLiteral("P2"));
    EXPECT_EQ(got.at(1).pkey, QStringLiteral("P3"));
    EXPECT_TRUE(unitlist::anyUnit(got));

    unitlist::show(g, 1, {row("다", "P9")}, &keys);
    ASSERT_EQ(keys.size(), 1);
    g.setValue(1, 2, QStringLiteral("1"));
    ASSERT_EQ(unitlist::ticked(g, 2, keys).size(), 1);
    EXPECT_EQ(unitlist::ticked(g, 2, keys).first().pkey, QStringLiteral("P9"));
    EXPECT_FALSE(unitlist::anyUnit({UnitKey{}, UnitKey{}}));
}
