/*
 * Checks which year's size labels a brand gets, and how missing years, missing tables and failed
 * reads are told apart. Rows are saved with a tag from which their 24 labels are built, so that a
 * label list read back can be traced to the row it came from. Years are offsets from the
 * database's own current year, read once per test in the set-up. Readers return an optional: no
 * value for a failed read, empty texts where nothing is in force; the reports in the sink are
 * counted to confirm which of the two happened.
 */
#include "dbtest.h"
#include "schemainstaller.h"
#include "sizelabels.h"

#include <QSqlError>
#include <QSqlQuery>


// Readable failures: texts as texts, lists of them joined.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }
// GoogleTest finds PrintTo through the namespace of the argument's type, so the overloads must
// stand in Qt's namespace if Qt was built with one.
inline void PrintTo(const QStringList& list, std::ostream* os) { *os << '[' << list.join(QStringLiteral(" | ")).toStdString() << ']'; }
QT_END_NAMESPACE

namespace {

// 24 labels that tell their row apart: "a1" .. "a24" for the tag "a"; no tag gives 24 empty ones.
QStringList labels(const QString& tag)
{
    QStringList out;
    for (int slot = 1; slot <= kSizeSlots; ++slot)
        out << (tag.isEmpty() ? QString() : tag + QString::number(slot));
    return out;
}

// Which row a list of labels came from, for readable failures.
QString tagOf(const QStringList& found)
{
    // Tested first, because 24 empty labels have no first label to take a tag from.
    if (found == labels(QString()))
        return QStringLiteral("<empty>");
    const QString first = found.value(0);
    // Drops the slot number 1: "hj1" gives "hj". The tag is trusted only if all 24 labels match
    // it; a list mixed from two rows is printed in full instead.
    const QString tag = first.left(first.size() - 1);
    return found == labels(tag) ? tag : found.join(QLatin1Char(','));
}

}  // namespace

class SizeLabelsDb : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // A fatal failure in the base set-up returns from that function alone, so it has to be
        // asked for here before the database is used.
        if (HasFatalFailure())
            return;
        // The year comes from the database's clock, since the rules under test fall back to the
        // server's year. A text that is no number becomes 0 and is stopped by the next check.
        current = scalar(QStringLiteral("SELECT SUBSTR(q_now(), 1, 4)")).toString().toInt();
        ASSERT_GT(current, 2000);
    }

    QString year(int offset) const { return QString::number(current + offset); }

    // Saves one complete row of C_BRANDSIZE; the five key values come first in the parameters and
    // the labels follow in slot order, matching the column list.
    void save(const QString& company, const QString& brand, const QString& yyyy, const QString& scope,
              const QString& table, const QString& tag)
    {
        QStringList columns;
        QStringList marks;
        for (int slot = 1; slot <= kSizeSlots; ++slot) {
            // Two digits padded with zero: slot 3 gives C03, slot 24 gives C24.
            columns << QStringLiteral("C%1").arg(slot, 2, 10, QLatin1Char('0'));
            marks << QStringLiteral("?");
        }
        exec(QStringLiteral("INSERT INTO C_BRANDSIZE (COMPANY, BRANDCD, YYYY, TEENSCOPE, SIZETAB, %1) VALUES (?, ?, ?, ?, ?, %2)")
                 .arg(columns.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))),
             SqlParams{company, brand, yyyy, scope, table} + slotValues(tag));
    }

    // Every year of another brand and of another company: a reader that forgets either filter
    // picks them up.
    void saveNeighbours()
    {
        // Thirteen years, from six back to six ahead, cover each reference year and saved year
        // used by the tests that call this, so a leaked row has a year that fits.
        for (int offset = -6; offset <= 6; ++offset) {
            save(QStringLiteral("01"), QStringLiteral("02"), year(offset), QStringLiteral("H"), QStringLiteral("J"), QStringLiteral("x"));
            save(QStringLiteral("02"), QStringLiteral("01"), year(offset), QStringLiteral("H"), QStringLiteral("J"), QStringLiteral("z"));
        }
    }

    static SqlParams slotValues(const QString& tag)
    {
        SqlParams out;
        for (const QString& label : labels(tag))
            out << label;
        return out;
    }

    // Set in SetUp; year() gives meaningful texts only after that.
    int current = 0;
};

TEST_F(SizeLabelsDb, TheCompanysModelYearPassesOverShopsWithoutOne)
{
    // Another company's later year must not count.
    exec(QStringLiteral("INSERT INTO C_STORE (COMPANY, STORECD, STORENAME, CURRYYYY, USEYN) VALUES ('Y2', '01', 'other', ?, 'Y')"),
         {year(5)});
    // The shops' years are variants so that a case can store a missing value as well as a blank
    // one.
    const struct {
        QVariant shop01, shop02;
        QString expected;
    } cases[] = {
        {year(-2), year(1), year(1)},
        {year(-2), QString(), year(-2)},
        {QStringLiteral("  "), QVariant(), year(0)},  // none set: the server's year, never a blank
    };
    // In the first case the later of the two years wins although it lies ahead of the server's
    // year; in the second the shop without a year is passed over and Y - 2 remains.
    for (const auto& c : cases) {
        // Only company Y1 is cleared, so the later year of Y2 stays in place through each case.
        exec(QStringLiteral("DELETE FROM C_STORE WHERE COMPANY = 'Y1'"));
        for (const auto& [shop, year] : {std::pair{"01", c.shop01}, std::pair{"02", c.shop02}})
            exec(QStringLiteral("INSERT INTO C_STORE (COMPANY, STORECD, STORENAME, CURRYYYY, USEYN) VALUES ('Y1', ?, 'shop', ?, 'Y')"),
                 {QString::fromLatin1(shop), year.isNull() ? QVariant() : QVariant(year.toString())});
        // A failed read turns into the text "failed", which shows as a plain mismatch and lets the
        // remaining cases run.
        EXPECT_EQ(currentModelYear(QStringLiteral("Y1")).value_or(QStringLiteral("failed")), c.expected);
    }
}

TEST_F(SizeLabelsDb, TheYearRuleTakesTheGreatestSavedYearNotAfterTheReferenceElseTheCurrentYear)
{
    saveNeighbours();
    // One row to save for company 01, brand 01, with its year as an offset from the current one.
    struct Saved {
        int offset;
        const char* scope;
        const char* table;
        const char* tag;
    };
    struct Case {
        const char* name;
        std::vector<Saved> saved;
        QString reference;
        QString expectedYear;  // empty: no year in force
        QString expectedTag;   // empty: 24 empty labels
    };
    const QString c = year(0);
    // "abcd" sorts after any digits, so a plain text comparison would pick Y + 2; the current year
    // is expected instead. "20" sorts before each saved year, so the rule falls back to the
    // current year, finds no rows there and gives no year.
    const std::vector<Case> cases = {
        {"the reference year itself", {{-5, "H", "J", "a"}, {-3, "H", "J", "b"}}, year(-3), year(-3), "b"},
        {"an earlier year, not a later one", {{-5, "H", "J", "a"}, {-3, "H", "J", "b"}}, year(-4), year(-5), "a"},
        {"the latest year long after it", {{-5, "H", "J", "a"}, {-3, "H", "J", "b"}}, year(5), year(-3), "b"},
        {"only later years: the current year's rows", {{0, "H", "J", "c"}, {2, "H", "J", "d"}}, year(-1), c, "c"},
        {"only later years, none in the current year", {{1, "H", "J", "d"}, {3, "H", "J", "e"}}, year(-1), QString(), QString()},
        {"no rows at all", {}, year(0), QString(), QString()},
        // The year is the brand's, not the table's: a year saved without this table hides the
        // earlier year's labels of it.
        {"the brand's year lacks the table", {{-5, "H", "J", "a"}, {-3, "H", "P", "b"}}, year(-3), year(-3), QString()},
        {"the year's other scope and table", {{-3, "L", "J", "l"}, {-3, "H", "P", "p"}, {-3, "H", "J", "h"}}, year(-2), year(-3), "h"},
        {"a reference that is no year", {{-5, "H", "J", "a"}, {0, "H", "J", "c"}, {2, "H", "J", "d"}}, QStringLiteral("abcd"), c, "c"},
        {"a two-digit reference", {{-5, "H", "J", "a"}, {2, "H", "J", "d"}}, QStringLiteral("20"), QString(), QString()},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // Removes the last case's rows but leaves the neighbours, which must stay invisible in
        // each case.
        exec(QStringLiteral("DELETE FROM C_BRANDSIZE WHERE COMPANY = '01' AND BRANDCD = '01'"));
        for (const Saved& s : k.saved)
            save(QStringLiteral("01"), QStringLiteral("01"), year(s.offset), QLatin1String(s.scope), QLatin1String(s.table),
                 QLatin1String(s.tag));

        // The year and the labels are read separately from the same reference, so the two readers
        // are held to one rule.
        const std::optional<QString> inForce = sizeYear(QStringLiteral("01"), QStringLiteral("01"), k.reference);
        ASSERT_TRUE(inForce.has_value());
        EXPECT_EQ(*inForce, k.expectedYear);
        const std::optional<QStringList> found =
            sizeLabels(QStringLiteral("01"), QStringLiteral("01"), QStringLiteral("H"), QStringLiteral("J"), k.reference);
        ASSERT_TRUE(found.has_value());
        // Fatal, so that a list of the wrong length is reported as such and not as a strange tag.
        ASSERT_EQ(found->size(), kSizeSlots);
        EXPECT_EQ(tagOf(*found), k.expectedTag.isEmpty() ? QStringLiteral("<empty>") : k.expectedTag);
    }
    // Having no year in force is a normal answer and must not be reported as an error.
    EXPECT_TRUE(sink.shown.isEmpty());
}

TEST_F(SizeLabelsDb, EverySizeTableOfAScopeAtOnceInTheCodesOrderWithStoredTablesTheCodesLack)
{
    saveNeighbours();
    // Writes each table as "P:hp". The length check inside does not stop the test, because
    // GoogleTest's fatal checks cannot be used in a function that returns a value.
    auto tablesOf = [](const QList<SizeTableLabels>& found) {
        QStringList out;
        for (const SizeTableLabels& t : found) {
            EXPECT_EQ(t.labels.size(), kSizeSlots) << qPrintable(t.sizeTab);
            out << t.sizeTab + QLatin1Char(':') + tagOf(t.labels);
        }
        return out;
    };

    // Nothing saved: every table of the codes, all empty.
    std::optional<QList<SizeTableLabels>> found =
        sizeLabelsOfBrand(QStringLiteral("01"), QStringLiteral("01"), QStringLiteral("H"), year(0));
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(tablesOf(*found), (QStringList{QStringLiteral("J:<empty>"), QStringLiteral("P:<empty>"),
                                              QStringLiteral("T:<empty>"), QStringLiteral("X:<empty>")}));

    // Hidden later on: for reference Y the brand's year is Y - 2, which has no T, so T comes out
    // empty and not as "old".
    save(QStringLiteral("01"), QStringLiteral("01"), year(-4), QStringLiteral("H"), QStringLiteral("T"), QStringLiteral("old"));
    save(QStringLiteral("01"), QStringLiteral("01"), year(-2), QStringLiteral("H"), QStringLiteral("P"), QStringLiteral("hp"));
    save(QStringLiteral("01"), QStringLiteral("01"), year(-2), QStringLiteral("H"), QStringLiteral("J"), QStringLiteral("hj"));
    // The codes have no table Q, so it can appear only because it is stored.
    save(QStringLiteral("01"), QStringLiteral("01"), year(-2), QStringLiteral("H"), QStringLiteral("Q"), QStringLiteral("hq"));
    save(QStringLiteral("01"), QStringLiteral("01"), year(-2), QStringLiteral("L"), QStringLiteral("X"), QStringLiteral("lx"));
    // The codes give the order, not the letters.
    exec(QStringLiteral("UPDATE C_GONGTONG SET DISP_SEQ = 9 WHERE L_GRP_COD = '26' AND S_GRP_COD = 'J'"));

    // J has moved behind X through its new DISP_SEQ, and Q follows after the tables of the codes.
    found = sizeLabelsOfBrand(QStringLiteral("01"), QStringLiteral("01"), QStringLiteral("H"), year(0));
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(tablesOf(*found), (QStringList{QStringLiteral("P:hp"), QStringLiteral("T:<empty>"), QStringLiteral("X:<empty>"),
                                              QStringLiteral("J:hj"), QStringLiteral("Q:hq")}));
    // Reference Y - 1 still lands on Y - 2. Q is missing from this list because it was saved for
    // scope H alone.
    found = sizeLabelsOfBrand(QStringLiteral("01"), QStringLiteral("01"), QStringLiteral("L"), year(-1));
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(tablesOf(*found), (QStringList{QStringLiteral("P:<empty>"), QStringLiteral("T:<empty>"), QStringLiteral("X:lx"),
                                              QStringLiteral("J:<empty>")}));
    // Before the saved years and with nothing in the current year: every table empty again.
    found = sizeLabelsOfBrand(QStringLiteral("01"), QStringLiteral("01"), QStringLiteral("H"), year(-5));
    // The oldest saved year is Y - 4, so Y - 5 has nothing before it. Q drops out again, while the
    // changed order of the codes stays.
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(tablesOf(*found), (QStringList{QStringLiteral("P:<empty>"), QStringLiteral("T:<empty>"), QStringLiteral("X:<empty>"),
                                              QStringLiteral("J:<empty>")}));
    EXPECT_TRUE(sink.shown.isEmpty());
}

TEST_F(SizeLabelsDb, AFailedReadGivesNoLabelsAndIsReportedOnce)
{
    // Renamed rather than dropped: views of the stock screens read the table.
    QSqlQuery drop(db::mainDb());
    ASSERT_TRUE(drop.exec(QStringLiteral("ALTER TABLE C_BRANDSIZE RENAME TO C_BRANDSIZE_GONE")))
        << qPrintable(drop.lastError().text());

    // No value, as opposed to the empty year that stands for nothing in force: callers can tell a
    // broken read from missing data.
    EXPECT_FALSE(sizeYear(QStringLiteral("01"), QStringLiteral("01"), year(0)).has_value());
    EXPECT_EQ(sink.shown.size(), 1);
    // The count must rise by exactly one per call, even for a reader that needs both the year and
    // the labels.
    EXPECT_FALSE(sizeLabels(QStringLiteral("01"), QStringLiteral("01"), QStringLiteral("H"), QStringLiteral("J"), year(0)).has_value());
    EXPECT_EQ(sink.shown.size(), 2);
    EXPECT_FALSE(sizeLabelsOfBrand(QStringLiteral("01"), QStringLiteral("01"), QStringLiteral("H"), year(0)).has_value());
    EXPECT_EQ(sink.shown.size(), 3);
}

TEST_F(SizeLabelsDb, TheDemonstrationBrandHasDistinctLabelsForTheShopsModelYearAndTheCurrentYear)
{
    QString error;
    ASSERT_TRUE(schema::installDemo(db::mainDb(), QStringLiteral("01"), &error)) << qPrintable(error);
    // Read after the installation, so the test follows whatever model year the demonstration data
    // gives the shop.
    const QString shopYear = scalar(QStringLiteral("SELECT CURRYYYY FROM C_STORE WHERE COMPANY = '01' AND STORECD = '01'")).toString();
    for (const QString& reference : {shopYear, year(0)}) {
        for (const QString& scope : {QStringLiteral("L"), QStringLiteral("H")}) {
            SCOPED_TRACE(qPrintable(reference + QLatin1Char(' ') + scope));
            const std::optional<QList<SizeTableLabels>> found =
                sizeLabelsOfBrand(QStringLiteral("01"), QStringLiteral("01"), scope, reference);
            ASSERT_TRUE(found.has_value());
            ASSERT_EQ(found->size(), 4);
            for (const SizeTableLabels& t : *found) {
                // Duplicates and empty labels are taken out, and 24 must remain. Two equal labels
                // or a single empty one would leave 23.
                QStringList distinct = t.labels;
                distinct.removeDuplicates();
                distinct.removeAll(QString());
                EXPECT_EQ(distinct.size(), kSizeSlots) << qPrintable(t.sizeTab);
            }
        }
    }
}

TEST_F(SizeLabelsDb, TheTableHoldsFourDigitYearsAndNoMissingLabel)
{
    // Years compare as text: a year of another shape would sort among the others wrongly.
    for (const char* bad : {"20", "2O26", "202 ", "20261"}) {
        // A query of its own, since here the failure is the expected result. The insert further
        // down names the same key columns with a proper year and succeeds, so it is the year that
        // is refused.
        QSqlQuery q(db::mainDb());
        q.prepare(QStringLiteral("INSERT INTO C_BRANDSIZE (COMPANY, BRANDCD, YYYY, TEENSCOPE, SIZETAB) VALUES ('01', '01', ?, 'H', 'J')"));
        q.addBindValue(QLatin1String(bad));
        EXPECT_FALSE(q.exec()) << bad;
    }
    // Only C01 is given; the other labels are left to the table's defaults.
    exec(QStringLiteral("INSERT INTO C_BRANDSIZE (COMPANY, BRANDCD, YYYY, TEENSCOPE, SIZETAB, C01) VALUES ('01', '01', ?, 'H', 'J', '85')"),
         {year(0)});
    const std::optional<QStringList> found =
        sizeLabels(QStringLiteral("01"), QStringLiteral("01"), QStringLiteral("H"), QStringLiteral("J"), year(0));
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(found->value(0), QStringLiteral("85"));
    // A label stored as NULL would not equal '' and the row would not be counted. A row with a bad
    // year that had got in would raise the count above 1.
    EXPECT_EQ(count(QStringLiteral("C_BRANDSIZE"), QStringLiteral("C24 = '' AND C02 = ''")), 1);
}
