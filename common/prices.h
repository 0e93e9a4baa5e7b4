#pragma once

#include "sqlparams.h"

#include <QList>
#include <QString>
#include <QtGlobal>

#include <optional>

// Unit prices (C_PRICE): for one company, price kind ('B' regular, 'S' special), brand, school,
// item code and model year, one price per effective date BASICDT ('YYYY-MM-DD'). The price in
// force on a day is the PRICE of the row with the greatest BASICDT not after that day (the largest
// PRICE among rows of that date); rows dated later are planned prices, which take effect on their
// date by themselves. The sale screen, the day closing, the daily summary sheet and both price
// grids read prices through the SQL below, so none of them can disagree on which price holds.

// Which rows of a key count: the one in force on the day, or the latest planned after it.
enum class PriceWindow { InForce, Planned };

// The rule as a derived table (to be given an alias): one row per GUBUN, BRANDCD, SCHOOLCD,
// UNIFORMCD and YYYY among the company's C_PRICE rows that `filter` keeps (a condition over the
// alias P whose values are `filterParams`), holding that key's BASICDT and PRICE in `window` as
// seen on `day` ('YYYY-MM-DD'). Keys without a row in the window give no row.
SqlStatement priceRuleSql(const QString& company, const QString& filter, const SqlParams& filterParams,
                     PriceWindow window, const QString& day);

// The server's date as 'YYYY-MM-DD', the day every price read and write goes by; empty when it
// cannot be read (already reported).
QString priceToday();

struct PriceInForce {
    bool exists = false;  // no row in force: no price
    qint64 price = 0;
};

// The price of one kind in force on `day` ('YYYY-MM-DD'). No value when the read failed (already
// reported).
std::optional<PriceInForce> priceInForce(const QString& company, const QString& kind, const QString& brandCd,
                                         const QString& schoolCd, const QString& itemCd, const QString& year,
                                         const QString& day);

// The regular and special price of one model year on a day; 0 for a kind without a row in force.
struct YearPrices {
    QString year;
    qint64 regular = 0;
    qint64 special = 0;
};

// The sale screen's price list of an item: per model year that has a price of either kind in force
// on `day`, newest year first. No value when the read failed (already reported).
std::optional<QList<YearPrices>> salePricesInForce(const QString& company, const QString& brandCd,
                                                  const QString& schoolCd, const QString& itemCd, const QString& day);
