#pragma once

#include "database.h"
#include "inventory.h"
#include "outcome.h"
#include "sizelabels.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// The inventory screen's first tab: a shop's stock of one school corrected to counted quantities
// (a stock row "재고" with its count row "보정" per item and model year; the difference is written
// as an outbound row of kind 'D') or registered as stock on hand (one row per item and model year,
// written as a receipt of kind 'D'). No widgets here.

enum class EntryMode { None, Correction, Registration };

// One grid row as loaded; the form writes it into the entry grid's columns 1 to 36.
struct EntryRow {
    QString key;         // column 1, hidden
    QString schoolCd;    // column 2, hidden
    QString schoolName;  // "공통" for a common sub-item
    QString gender;      // "남" or "여"
    QString itemName;
    QString itemCd;
    QString storeName;
    QString yearMark;    // last digit of the model year and the season letter
    QString gubun;       // "재고" or "보정"
    QString sizeTab;
    QList<qint64> quantities;  // kSizeSlots
    QString yyyy;        // column 36, hidden
};

// A row of the grid at the moment of saving: what it was loaded with and what was typed into it.
// In correction mode it is a count row, `stock` the quantities of the stock row above it.
struct EntrySaveRow {
    QString schoolCd, schoolName, gender, itemCd, itemName, yyyy, sizeTab;
    QList<qint64> stock;  // kSizeSlots; correction only
    QStringList typed;    // kSizeSlots texts as they stand in the cells
};

struct EntrySave {
    EntryMode mode = EntryMode::None;
    QString regDate;  // as typed
    QString storeCd;  // empty: no shop chosen
    QList<EntrySaveRow> rows;
    QList<SizeTableLabels> headers;  // the grid's header rows, to name a refused slot's size
};

class StockEntry {
public:
    // The grid's size header rows: the tables of the brands in scope (the chosen shop's, or every
    // shop's of the chosen brand, or all), in the teen scope of the chosen level ('H' for all).
    std::optional<QList<SizeTableLabels>> headerRows(const InventoryFilter& f);

    // The statement of the rows of `schoolCd` ("**": every school) for the tab's filters; `today`
    // (YYYY-MM-DD) is the day a contract must cover.
    SqlStatement rowsStatement(EntryMode mode, const InventoryFilter& f, const QString& schoolCd,
                               const QString& currentYear, const QString& today);
    // The rows themselves; none without a shop or a mode.
    std::optional<QList<EntryRow>> rows(EntryMode mode, const InventoryFilter& f, const QString& schoolCd,
                                        const QString& currentYear);

    // Writes the rows in one transaction: every row or none. Refused with 22 (no date), 8086 (not a
    // date), 8083 (a date after the server's today), 8066 (no shop), or a text naming the first
    // slot that is not a whole number; Failed when the database refused (already reported). Once
    // done, `typed` holds each request row's slots as read (a blank slot 0).
    Outcome save(const EntrySave& request, QList<QList<qint64>>* typed = nullptr);
};
