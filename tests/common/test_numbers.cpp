/*
 * Checks both directions between figures and text: strict parsing of typed numbers within a range,
 * and grouped display of 64-bit values. Parsing is driven by a table and goes through two entry
 * points, one reporting the kind of error and one giving an optional value, which must agree on
 * every text. Display is compared with Qt's English locale, so no expected strings are written
 * out.
 */
#include "numbers.h"

#include <QLocale>
#include <gtest/gtest.h>

#include <limits>

namespace {

// The two limits are not symmetric: the minimum's magnitude is one more than the maximum, so it
// cannot be parsed or shown by negating a positive qint64.
constexpr qint64 kMin = std::numeric_limits<qint64>::min();
constexpr qint64 kMax = std::numeric_limits<qint64>::max();

struct NumberCase {
    const char* text;
    qint64 min;
    qint64 max;
    NumberError error;
    qint64 value;  // when accepted
};

}  // namespace

TEST(StrictNumber, AcceptsAndRefusesByRule)
{
    using E = NumberError;
    // The rows also fix which error wins. A lone comma is not a number, but ",123" is a grouping
    // error; "1,000.5" is grouped well and refused as a decimal. A well-formed number too large
    // even for qint64 is out of range, the same as 100 against a limit of 99.
    const NumberCase cases[] = {
        {"0", 0, 999'999'999, E::None, 0},
        {"12000", 0, 999'999'999, E::None, 12000},
        {"12,000", 0, 999'999'999, E::None, 12000},
        {"999,999,999", 0, 999'999'999, E::None, 999'999'999},
        {"1,234,567", kMin, kMax, E::None, 1'234'567},
        {"007", 0, 99, E::None, 7},
        {"  42 ", 0, 99, E::None, 42},  // blanks around a cell's text are not part of it
        {"-3", -10, 10, E::None, -3},
        {"-1,000", kMin, kMax, E::None, -1000},
        {"-0", 0, 10, E::None, 0},
        {"9223372036854775807", kMin, kMax, E::None, kMax},
        {"-9,223,372,036,854,775,808", kMin, kMax, E::None, kMin},

        {"", 0, 99, E::Empty, 0},
        {"   ", 0, 99, E::Empty, 0},
        {"abc", 0, 99, E::NotANumber, 0},
        {"12a", 0, 99, E::NotANumber, 0},
        {"1 2", 0, 99, E::NotANumber, 0},
        {"+3", 0, 99, E::NotANumber, 0},
        {"-", 0, 99, E::NotANumber, 0},
        {"--3", kMin, kMax, E::NotANumber, 0},
        {"3-", kMin, kMax, E::NotANumber, 0},
        {",", 0, 99, E::NotANumber, 0},
        {"1e3", 0, 9999, E::NotANumber, 0},
        {"\xef\xbc\x91\xef\xbc\x92", 0, 99, E::NotANumber, 0},  // full-width digits
        {"1.5", 0, 99, E::Decimal, 0},
        {"1.0", 0, 99, E::Decimal, 0},
        {"1,000.5", 0, 9999, E::Decimal, 0},
        {"1,2,3", 0, 999'999, E::Grouping, 0},
        {"1,23", 0, 9999, E::Grouping, 0},
        {"1234,567", 0, 9'999'999, E::Grouping, 0},
        {"1,2345", 0, 99'999, E::Grouping, 0},
        {",123", 0, 999, E::Grouping, 0},
        {"123,", 0, 999, E::Grouping, 0},
        {"1,,234", 0, 9999, E::Grouping, 0},
        {"-,123", kMin, kMax, E::Grouping, 0},
        {"-3", 0, 99, E::OutOfRange, 0},
        {"100", 0, 99, E::OutOfRange, 0},
        {"1,000,000,000", 0, 999'999'999, E::OutOfRange, 0},
        {"99999999999", 0, 2'147'483'647, E::OutOfRange, 0},
        {"9223372036854775808", kMin, kMax, E::OutOfRange, 0},
        {"-9223372036854775809", kMin, kMax, E::OutOfRange, 0},
        {"99999999999999999999999", kMin, kMax, E::OutOfRange, 0},
    };
    for (const NumberCase& c : cases) {
        const QString text = QString::fromUtf8(c.text);
        const ParsedNumber parsed = checkStrictNumber(text, c.min, c.max);
        EXPECT_EQ(parsed.error, c.error) << c.text;
        const std::optional<qint64> value = parseStrictNumber(text, c.min, c.max);
        EXPECT_EQ(value.has_value(), c.error == E::None) << c.text;
        // The value reported beside an error is left unchecked, so callers have to look at the
        // error first.
        if (c.error == E::None) {
            EXPECT_EQ(parsed.value, c.value) << c.text;
            // No row expects -1, so a missing value shows up as a failed comparison.
            EXPECT_EQ(value.value_or(-1), c.value) << c.text;
        }
    }
}

// Every grid, label and slip shows figures as the screens always did: grouped as Qt's English
// locale groups them, whatever the size or sign.
TEST(FigureText, GroupsAsTheScreensAlwaysShowedFigures)
{
    const QLocale english(QLocale::English);
    // The values sit at the edges: 999 and 1000 on both sides of the first separator, and the
    // minimum next to its neighbour, which still has a positive counterpart.
    for (const qint64 v : {qint64(0), qint64(7), qint64(-7), qint64(999), qint64(1000), qint64(-1000), qint64(12345),
                           qint64(-999'999), qint64(1'000'000), qint64(99'999'999'999), kMax, kMin, kMin + 1}) {
        SCOPED_TRACE(v);
        EXPECT_EQ(figureText(v), english.toString(v));
        // Blanking affects zero alone; every other value reads the same in both modes.
        EXPECT_EQ(figureText(v, Zero::Blank), v == 0 ? QString() : english.toString(v));
    }
}
