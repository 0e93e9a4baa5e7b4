#pragma once

#include "database.h"

#include <QString>

// A shop's stock is never stored: it is computed at each request from base stock, receipts,
// completed sales (less the units whose reservation is still pending) and outbound documents
// (transfers and corrections), per company, shop, school, gender key, item code, model year and
// size table, in the 24 size slots.
//
// sStockQtyQuery gives that computation as the opening of one statement, a chain of common table
// expressions ending with T_VIEW_STOCKQTY:
//   COMPANY, STORECD, SCHOOLCD, SUDIVIDE, UNIFORMCD, YYYY, SIZETAB, C01QTY .. C24QTY, UPDDT
// (UPDDT: the latest date of the key's correction rows, empty when it has none). The caller
// appends its own final SELECT over T_VIEW_STOCKQTY and binds the values that come with the text,
// followed by its own. Only company and shop narrow the chain, so every key of the shop is
// computed and the caller selects afterwards.
//
// The gender key SUDIVIDE is '1' for a boys' item (second code letter 'B'), '2' for a girls' item
// ('G'), NULL for any other. A common item (a code longer than four characters) sold or sent
// under any school is booked to the highest school code that carries it.
//
// The database view VIW_STOCKQTY_temp is stockViewSql(): its migration holds that text (on
// PostgreSQL as the body of the function the view reads), and a test keeps the two equal.

struct StockQueryParams {
    QString company;  // empty only for the database view: every company
    QString store;    // read when the options take one shop
};

struct StockQueryOptions {
    // One shop (every step narrowed to it: what a screen reads), or every shop of the company
    // (every company for the database view).
    enum class Stores { One, Every };
    Stores stores = Stores::One;

    // Where the title rows come from: the keys that take base stock, receipts and sales. The
    // correction grids and the store-wide reset take theirs from other sources; they add their
    // values here.
    enum class Titles { SchoolSizes };  // the size view's rows of items in use
    Titles titles = Titles::SchoolSizes;
};

// The chain, from "WITH " to the closing parenthesis of T_VIEW_STOCKQTY, with its values in the
// order of their placeholders. Lines are joined with CR LF.
SqlStatement sStockQtyQuery(const StockQueryParams& params, const StockQueryOptions& options = {});

// The SELECT of the view VIW_STOCKQTY_temp: the chain over every shop of every company, summed per
// COMPANY, STORECD, SCHOOLCD, SUDIVIDE, YYYY, UNIFORMCD, SIZETAB. It binds no value.
QString stockViewSql();
