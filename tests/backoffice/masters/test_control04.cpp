#include "brandlookup.h"
#include "storefixture.h"

namespace {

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
        if (HasFatalFailure())
            return;
        addBrand(QStringLiteral("02"), QStringLiteral("beta"));
        addBrand(QStringLiteral("01"), QStringLiteral("ALPHA"), QStringLiteral("N"));
        addBrand(QStringLiteral("03"), QStringLiteral("O'Neil 50%"));
        addBrand(QStringLiteral("04"), QStringLiteral("교복나라"));
        addBrand(QStringLiteral("01"), QStringLiteral("FOREIGN"), QStringLiteral("Y"), QStringLiteral("02"));
    }

    QString query(const QString& name)
    {
        QList<LookupRow> rows;
        EXPECT_TRUE(lookup.query(BrandLookup::kBrandKind, name, rows));
        return joined(rows);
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
    for (const char* miss : {"AL", "ALPH_", "%", "교복", "FOREIGN"})
        EXPECT_EQ(query(QString::fromUtf8(miss)), QString()) << miss;
}

TEST_F(BrandLookupTest, AnUnknownKindHasNoStatement)
{
    QList<LookupRow> rows;
    EXPECT_FALSE(lookup.query(QStringLiteral("학교"), {}, rows));
    EXPECT_EQ(sink.numbers(), QList<int>{17});
}
