#pragma once

#include "database.h"
#include "outcome.h"
#include "sizelabels.h"
#include "stockquery.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// The inventory screen's statements: its school and item lists, the stock status in three views
// with its size header rows, and the reset that brings a shop's stock (or only its negative
// cells) to zero with correction rows. No widgets here; the screen shows what comes back.

// The filters of one tab, as codes and list positions (position 0 is each list's first entry).
struct InventoryFilter {
    QString storeCd;                 // empty: no shop chosen
    QString brandCd;                 // empty: no brand chosen
    QString yearFrom, yearTo;        // the two-digit texts of the year lists, in either order
    int seasonPos = 0;               // 0 "(전체)", 1 winter, 2 summer
    QString seasonCd;                // the season's code past position 0
    int genderPos = 0;               // 0 "(전체)", 1 boys, 2 girls
    QString genderCd;                // the gender list's code, trimmed
    int levelPos = 0;                // 0 "(전체)", 1 .. 3 the levels "1" .. "3"
    QString levelCd;                 // the level's code past position 0
    int contractPos = 0;             // 0 blank, 1 no condition, 2 without, 3 with a contract
    int itemKindPos = 0;             // 0 "주부품목" (main and sub items), 1 .. 3 one kind, -1 none
    QString itemKindCd;              // the kind's code past position 0
    QString itemCd;                  // a base item code; empty for "전체"
    QString schoolCd;                // the status tab's school; empty for all
};

struct InventorySchool {
    QString code;
    QString name;
};

struct InventoryItem {
    QString code;  // base item code
    QString name;
};

// One line of the stock status grid: its 34 cells as the grid shows them (1-based: cells[0] is
// column 1, the shop and school key).
struct StockStatusLine {
    QStringList cells;
    QList<qint64> quantities;  // kSizeSlots, the figures of cells 9 to 32
};

// A stock line of the reset: the key it is written under and its 24 quantities.
struct ResetLine {
    QString company, storeCd, schoolCd, sudivide, itemCd, yyyy;
    QList<qint64> quantities;  // kSizeSlots
    QString subMain, uniType, dispSeq;
};

class Inventory {
public:
    enum class View { ByYear, Merged, CarryOver };  // 년식분리, 년식통합, 이월통합
    enum class ResetKind { WholeStock, NegativeOnly };  // 재고전체, 마이너스

    // The server's date, YYYY-MM-DD; empty when it cannot be read.
    QString today();

    // The correction tab's school list; the contract counts every contract of the current year.
    std::optional<QList<InventorySchool>> correctionSchools(const InventoryFilter& f, const QString& currentYear);
    // The status tab's school list; the contract must also hold today.
    std::optional<QList<InventorySchool>> statusSchools(const InventoryFilter& f, const QString& currentYear);
    // The base items worn at the schools in scope.
    std::optional<QList<InventoryItem>> items(const InventoryFilter& f);

    // The size header rows of the status grid: the brand's tables for the shop, in the teen scope
    // of the chosen level ('H' for "(전체)").
    std::optional<QList<SizeTableLabels>> statusHeaderRows(const InventoryFilter& f);

    // The statement of a view (values bound), for the status tab's filters.
    SqlStatement statusStatement(View view, const InventoryFilter& f, const QString& currentYear,
                                 const QString& serverYear);
    // The lines of a view; none without shop or brand.
    std::optional<QList<StockStatusLine>> status(View view, const InventoryFilter& f, const QString& currentYear);

    // A registration date as typed: refused with 22 when empty, 8086 when it is not a date; else
    // done, with the date as YYYYMMDD in `yyyymmdd`.
    Outcome checkRegDate(const QString& text, QString* yyyymmdd = nullptr);

    // The stock lines the reset would write, for the correction tab's filters (every school of the
    // shop).
    std::optional<QList<ResetLine>> resetLines(const InventoryFilter& f, const QString& currentYear);
    // Brings the shop's stock within the filters to zero (or only its negative cells): one
    // correction row per line, all in one transaction, numbered with the date's other outbound
    // rows. `lines` receives the lines read (the screen's work grid).
    Outcome reset(ResetKind kind, const QString& regDt, const InventoryFilter& f, const QString& currentYear,
                  QList<ResetLine>* lines = nullptr);

    // The stock figure's selection for a tab's filters.
    StockQueryParams params(const InventoryFilter& f, const QString& currentYear);
};
