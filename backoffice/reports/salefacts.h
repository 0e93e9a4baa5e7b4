#pragma once

#include "itemcodetable.h"
#include "salecondition.h"
#include "sqlparams.h"

#include <QString>
#include <QStringList>

// What the sales reports agree on about a sold line: which sales count (salecondition.h), how a
// line is classed (purchase kind, level caption, gender, unit-type column) and how the shared
// filters read. Each function gives an SQL fragment over the aliases its caller names; a value that
// comes from a filter travels in a SqlStatement's params, bound in the order its '?' marks appear.

namespace salefacts {

// Text "주관" when the company's school holds any contract of the season (any year or brand),
// else "일반".
QString purchaseKindSql(const QString& companyExpr, const QString& schoolExpr,
                        const QString& seasonExpr);

// Text "중 등" for level code '1', "고 등" for '2', "KIDS" for anything else or none.
QString levelCaptionSql(const QString& schoolLevelExpr);

// Text '1' for a boys' item code (second letter "B"), '2' for a girls' one ("G"), NULL otherwise.
QString itemGenderSql(const QString& itemCodeExpr);

// Number 1 when the head's customer gender text is "[ 남 ]", else 2.
QString customerGenderSql(const QString& headGenderExpr);

// Number of unit-type columns the quantity reports show.
inline constexpr int kUnitTypeColumns = 7;
// The quantity for unit-type column `column` (1..7) of an item with the given unit type and item
// season: the quantity where it belongs, 0 where it does not, NULL in columns 3 and 4 for an item
// season other than "N" and "S".
QString unitTypeColumnSql(int column, const QString& unitTypeExpr, const QString& itemSeasonExpr,
                          const QString& quantityExpr);
// The seven column captions under the chosen season (winter "N" or any other).
QStringList unitTypeCaptions(const QString& seasonCode);

// Model years "20"+smaller to "20"+larger of two two-digit year texts chosen in either order.
struct YearRange {
    QString from;
    QString to;
};
YearRange modelYearRange(const QString& yy1, const QString& yy2);
// Condition: `yearExpr` lies within the model-year range, both ends included.
SqlStatement modelYearBetweenSql(const QString& yearExpr, const QString& yy1, const QString& yy2);

// Condition: the line's season is "A" or the chosen one.
SqlStatement seasonOrAllSql(const QString& seasonExpr, const QString& seasonCode);

// How a level combo narrows the school rows: no condition, middle and high schools ('1', '2'),
// or one level code.
enum class LevelChoice { All, MiddleHigh, One };
// Condition over the school row's level (empty sql for All).
SqlStatement schoolLevelSql(const QString& schoolLevelExpr, LevelChoice choice,
                       const QString& levelCode = {});

}  // namespace salefacts
