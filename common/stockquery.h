#pragma once

#include "database.h"

#include <QString>
#include <QStringList>

// A shop's stock is never stored: it is computed at each request from base stock, receipts,
// completed sales (less the units whose reservation is still pending) and outbound documents
// (transfers and corrections), per company, shop, school, gender key, item code, model year and
// size table, in the 24 size slots.
//
// sStockQtyQuery gives that computation as the opening of one statement, a chain of common table
// expressions through T_VIEW_STOCKQTY:
//   COMPANY, STORECD, SCHOOLCD, SUDIVIDE, UNIFORMCD, YYYY, SIZETAB, C01QTY .. C24QTY, UPDDT
// (UPDDT: the latest date of the key's correction rows, empty when it has none). One of the chain's
// expressions, V_PENDING, holds the units of the shops' completed sales whose reservation is
// pending, one row per unit:
//   COMPANY, STORECD, USEYN (the unit row's), HEADSCHOOLCD (the sale's school), SCHOOLCD (where the
//   figure books it), SUDIVIDE, UNIFORMCD, YYYY, SIZETAB, SIZE
// When the options ask for it, the chain goes on to the stock lines VIW_STOCK:
//   SCHOOLCD, SCHOOLNAME, GRP_NAM, UNIFORMNAME, CD, STORENAME, YYYY (or BSYYYY), SEASON,
//   UNIFORMCOMSEQ, SCHOOLLEVEL, SIZETAB, C01QTY .. C24QTY, SUBMAIN, UNITYPE, DISP_SEQ, VI_SEQ, UPDDT
// (a common item: SCHOOLNAME "공통", SCHOOLLEVEL "1", VI_SEQ 1; a school item VI_SEQ 2), and the
// chain then holds the company's ITEM_CODES (itemcodetable.h), which the caller uses as it is.
// The caller appends its own final SELECT and binds the values that come with the text, followed
// by its own, and reads the statement with db::selectReport: kept prepared, PostgreSQL took after
// five runs one plan for any values, which on a database of several companies read twice the rows
// of the plan made for the values at hand.
// Only company and shop narrow the figure, so every key of the shop is computed; the selection of
// the params happens in the line step.
//
// The gender key SUDIVIDE is '1' for a boys' item (second code letter 'B'), '2' for a girls' item
// ('G'), NULL for any other. A common item (a code longer than four characters) sold or sent
// under any school is booked to the highest school code that carries it.
//
// The database view VIW_STOCKQTY_temp is stockViewSql(): its migration holds that text, and a test
// keeps the two equal. Without a company the text is that whole SELECT, written for a reader that
// narrows it: sums over a window of the key in place of groupings, the title rows in place in each
// arm, and no step after the figure.

struct StockQueryParams {
    QString company;  // empty only for the database view: every company
    QString store;    // read when the options take one shop

    // The selection of the line step (StockQueryOptions::lines); the figure itself never takes it.
    // An empty text sets no condition.
    QString brand{};                // the key's shop belongs to this brand (line step Stock)
    QStringList brandStores{};      // the shops of StockQueryOptions::Stores::Brand, read beforehand:
                                    // a list of values, which planners weigh better than a subquery
    QString yearFrom{}, yearTo{};   // two-digit model years, in either order
    QString gender{};               // "B" or "G" restrict; any other text restricts nothing
    QString season{};               // the item's season is "A" or this one
    enum class ItemGroup { Any, MainAndSub, Code };
    ItemGroup itemGroup = ItemGroup::Any;
    QString itemGroupCode{};        // the SUBMAIN code of ItemGroup::Code
    QString item{};                 // a base item code: the item with its common sub-items
    QString school{};               // one school (school half only)
    QString level{};                // a school level code
    enum class Contract { Any, Without, With };
    Contract contract = Contract::Any;
    QString currentYear{};          // the contract year
    QString today{};                // YYYY-MM-DD, for StockQueryOptions::contractValidToday
};

struct StockQueryOptions {
    // One shop (every step narrowed to it: what a screen reads), every shop of the company
    // (every company for the database view), or the shops of params.brandStores (the reservation
    // balance: the same figures for the brand's shops, without computing the other brand's).
    enum class Stores { One, Every, Brand };
    Stores stores = Stores::One;

    // Where the title rows come from: the keys that take base stock, receipts and sales.
    //  SchoolSizes: the second size view's rows of items in use (the stock status views);
    //  Sizes: the size view's rows of items in use (the correction and registration grids);
    //  SchoolItems: the items the shop's schools wear, with the size view's labels (the reset);
    //  Own: the caller's own SELECT (ownTitles with ownTitleValues), giving SCHOOLCD, SUDIVIDE
    //  (unless the gender key is dropped), CD, COMPANY, STORECD, BSYYYY, SIZETAB, C01 .. C24.
    enum class Titles { SchoolSizes, Sizes, SchoolItems, Own };
    Titles titles = Titles::SchoolSizes;
    QString ownTitles{};
    SqlParams ownTitleValues{};

    // Without the gender key SUDIVIDE the title rows, outbound rows and the figure's grouping do
    // not carry it.
    bool genderKey = true;

    // The step after the figure:
    //  None: the chain ends with T_VIEW_STOCKQTY;
    //  Stock: VIW_STOCK, the stock lines (common half and school half) of the brand's shops;
    //  Split: VIW_STOCK_BAS_COM and VIW_STOCK_BAS_SCH, the two halves apart, led by COMPANY and
    //  STORECD, with the gender key in place of the gender name and the figure's own school code.
    enum class Lines { None, Stock, Split };
    Lines lines = Lines::None;

    // The gender test of the lines: the item's gender letter, or the figure's gender key (where
    // "3" would stand for both).
    enum class GenderTest { ItemLetter, GenderKey };
    GenderTest genderTest = GenderTest::ItemLetter;

    // Level and contract: on the school half only and only when no school is chosen, or on both
    // halves whenever chosen.
    enum class SchoolFilter { SchoolHalfWithoutSchool, BothHalves };
    SchoolFilter schoolFilter = SchoolFilter::SchoolHalfWithoutSchool;

    // The contract also holds on params.today (between its STARTDT and ENDDT).
    bool contractValidToday = false;

    // The lines' model-year column: YYYY or BSYYYY.
    enum class YearColumn { YYYY, BSYYYY };
    YearColumn yearColumn = YearColumn::YYYY;

    // UPDDT, the key's last correction date, carried through the figure and the lines.
    bool lastCorrection = true;
};

// The chain, from "WITH " to the closing parenthesis of its last step (T_VIEW_STOCKQTY, VIW_STOCK
// or VIW_STOCK_BAS_SCH), with its values in the order of their placeholders. Lines are joined with
// CR LF.
SqlStatement sStockQtyQuery(const StockQueryParams& params, const StockQueryOptions& options = {});

// The SELECT of the view VIW_STOCKQTY_temp: the chain over every shop of every company, summed per
// COMPANY, STORECD, SCHOOLCD, SUDIVIDE, YYYY, UNIFORMCD, SIZETAB. It binds no value.
QString stockViewSql();
