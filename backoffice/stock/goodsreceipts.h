#pragma once

#include "outcome.h"
#include "purchaseorders.h"
#include "sizelabels.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// Goods received by the shops (T_INBOUND): the entry grid a receipt is typed into, against the
// shop's open order lines or without an order, the balance of an order line, the save, the list of
// receipts of a period and their cancellation, and the order lines still outstanding. No widgets
// here; the screen shows what comes back.

inline constexpr int kReceiptShipperBytes = 50;

// What the user decided about the remainder of a short order line.
inline constexpr const char* kRemainderExpected = "재입고예정";  // the rest will still come: state 'I'
inline constexpr const char* kRemainderGivenUp = "재입고불가";   // the rest will not come: state 'E'

enum class ReceiptMode {
    Ordered,    // "발주분": against the shop's open order lines, rows of kind 'A'
    Unordered,  // "미발주분": without an order, rows of kind 'B'
};

// The schools of the entry tab's list (the same as the order screen's).
using ReceiptSchool = OrderSchool;

// An item of the entry tab's item combo: the four-character base item code and its name.
struct ReceiptItem {
    QString code;
    QString name;
};

// The selections the entry grid is built from. The year is four digits, empty when none is
// chosen; the item is a four-character base item code, empty when none is chosen.
struct ReceiptEntryFilter {
    QString storeCd;
    QString schoolCd;
    QString year;
    QString itemCd;
    ReceiptMode mode = ReceiptMode::Ordered;
    Season season = Season::Winter;
    Gender gender = Gender::All;
    bool separate = false;  // false: main and sub items; true: items sold separately
    QString receiptDt;      // YYYYMMDD; the date a line without an order is booked as ordered on
};

// One line of the entry grid: an open order line ("발주분", three grid rows) or a variant of the
// item the school wears ("미발주분", one grid row).
struct ReceiptEntryLine {
    QString schoolLabel;  // school name [sex name]
    QString itemName;
    QString year;         // four digits
    QString date;         // YYYYMMDD: the order date, or the receipt date the grid was built for
    int orderSeq = 0;     // 0 without an order
    QString supplier;     // the order's supplier; empty without an order
    QString schoolCd;
    QString sudivide;
    QString itemCd;       // the full item code, with its common sub-item part
    QString sizeTab;
    QList<qint64> outstanding;  // kSizeSlots: ordered less received, never below 0; zeros without an order
};

// The entry grid: its column-header rows and its lines. With one set of size labels among the
// lines there is one header row and the size-table column need not show; with several, one
// header row per size table, each line read against the row of its own size table.
struct ReceiptEntryGrid {
    QList<SizeTableLabels> headers;
    QList<ReceiptEntryLine> lines;
    bool showSizeTab() const { return headers.size() > 1; }
};

// The balance of one entry line as of an Enter. Typed texts that are not numbers count as 0.
struct LineBalance {
    QList<qint64> received;  // kSizeSlots
    QList<qint64> balance;   // kSizeSlots: received less outstanding
    qint64 outstandingTotal = 0;
    qint64 receivedTotal = 0;
    qint64 balanceTotal = 0;
    bool inRange = true;     // false when a quantity is no whole number or it or a total leaves 32 bits
    bool isShort() const { return balanceTotal < 0; }
};

// One entry line as the save reads it from the grid.
struct ReceiptLineInput {
    ReceiptEntryLine line;
    QStringList cells;       // kSizeSlots texts as typed on the "입고량" row
    QString remainder;       // kRemainderExpected, kRemainderGivenUp or empty
    qint64 balanceTotal = 0; // as of the last Enter; ignored without an order
};

struct ReceiptSave {
    QString storeCd;
    QString receiptDt;  // YYYYMMDD
    ReceiptMode mode = ReceiptMode::Ordered;
    QString shipper;    // typed in "출고처"
    QList<ReceiptLineInput> lines;
};

// The filters of the receipt list ("입고현황") and of the outstanding list ("미입고현황").
// Empty lists of schools or items: no restriction. The shipper or supplier box narrows by a
// contains-match ignoring letter case; empty: no condition.
struct ReceiptListFilter {
    QString storeCd;
    QString year;      // four digits; empty: none chosen
    QString dateFrom;  // YYYYMMDD
    QString dateTo;
    Season season = Season::Winter;
    Gender gender = Gender::Boys;
    QStringList schools;
    QStringList baseItems;  // four-character codes; a picked item takes its sub-items along
    QString party;          // the shipper (receipt list) or the supplier (outstanding list)
};

struct ReceiptStatusLine {
    QString receiptDate;  // YYYY-MM-DD
    QString schoolLabel;
    QString itemName;
    QString yearCode;     // fourth digit of the model year + season letter
    QString sizeTab;
    QList<qint64> quantities;  // kSizeSlots
    qint64 total = 0;
    QString shipper;
    QString storeCd;      // the key the cancellation deletes by
    QString inboundDt;    // YYYYMMDD
    int inboundSeq = 0;
};

struct ReceiptKey {
    QString storeCd;
    QString inboundDt;  // YYYYMMDD
    int inboundSeq = 0;
};

struct OutstandingLine {
    QString orderDate;    // YYYY-MM-DD
    QString supplier;
    QString schoolLabel;
    QString itemName;
    QString yearCode;
    QString sizeTab;
    QList<qint64> quantities;  // kSizeSlots, never below 0
    qint64 total = 0;
    QString orderDt;      // YYYYMMDD
    int orderSeq = 0;
};

// The export's condition line of either list, from the filters the list was read with.
struct ListConditions {
    QString storeName;
    QString brandName;
    QString year;  // four digits
    Season season = Season::Winter;
    Gender gender = Gender::Boys;
    QString dateFrom;  // YYYYMMDD
    QString dateTo;
};

// One instance per screen; it holds no state of its own.
class GoodsReceipts {
public:
    // The server's date as YYYYMMDD; empty when it cannot be read.
    QString today();

    // The schools the shop handles, by level order and name; `level` empty or "**": every level.
    std::optional<QList<ReceiptSchool>> schools(const QString& storeCd, const QString& level);
    // The base items the shop's schools wear, for the entry tab's item combo.
    std::optional<QList<ReceiptItem>> items(const QString& storeCd, Season season, Gender gender, bool separate);

    // Builds the entry grid. Refused with 8061 when no year is chosen; an empty grid without a
    // message when no school or item is chosen.
    Outcome loadEntry(const ReceiptEntryFilter& filter, ReceiptEntryGrid* grid);

    // What an Enter computes for one line: `outstanding` empty (or zeros) for a line without an
    // order, whose only figure is then the received total.
    LineBalance balance(const QList<qint64>& outstanding, const QStringList& typedCells) const;

    // Writes the typed lines in one transaction, numbered consecutively in grid order. Refused,
    // with nothing written: a date after the server's today (8083), a line with neither supplier
    // nor typed shipper (8063), a short line with quantities and no remainder choice (8065), a
    // shipper too long, a quantity outside the 32-bit range (naming the line). `written` gets the
    // number of receipt rows written.
    Outcome save(const ReceiptSave& request, int* written = nullptr);

    // The column-header rows of both lists for a shop: one per size table of its brand.
    std::optional<QList<SizeTableLabels>> headerRows(const QString& storeCd);

    // The receipts of a shop, year and period with at least one quantity, of every kind. Refused
    // with 8061 when no year is chosen.
    Outcome receiptStatus(const ReceiptListFilter& filter, QList<ReceiptStatusLine>* lines);

    // Deletes the receipts by their keys; the order lines keep their state. A receipt gone
    // meanwhile is passed over. Nothing given: nothing done. `deleted` gets the rows deleted.
    Outcome cancel(const QList<ReceiptKey>& keys, int* deleted = nullptr);

    // The open order lines ('A' or 'I') of a shop, year and order period with what is still to
    // come per size. Refused with 8061 when no year is chosen.
    Outcome outstanding(const ReceiptListFilter& filter, QList<OutstandingLine>* lines);

    QString conditionLine(const ListConditions& conditions) const;
};
