#pragma once

#include "orderlines.h"
#include "outcome.h"
#include "sizelabels.h"
#include "stockdocument.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

class RecordSet;

// Purchase orders of the shops (T_ORDER): the school list and the entry grid a shop orders from,
// the save of the typed quantities, the status list of the lines placed and their cancel, and
// the item list of the status tab's picker. No widgets here; the screen shows what comes back.

inline constexpr int kOrderSupplierBytes = 50;

struct OrderSchool {
    QString schoolCd;
    QString schoolName;
};

// The filters of the entry grid. The year is four digits.
struct EntryFilter {
    QString storeCd;
    QString schoolCd;
    QString year;
    Season season = Season::Winter;
    Gender gender = Gender::All;
    bool separate = false;  // false: main and sub items; true: items sold separately
};

// One item of the entry grid: its keys, what the grid shows and the labels of its size table.
struct EntryItem {
    QString schoolCd;
    QString sudivide;
    QString schoolLabel;  // school name [sex name]
    QString itemCd;
    QString itemName;
    QString yearCode;     // last digit of the year + season letter
    QString sizeTab;
    QStringList labels;   // kSizeSlots labels
};

// A quantity row of the entry grid as typed: its item and its 24 cells.
struct EntryRowInput {
    EntryItem item;
    QStringList cells;  // kSizeSlots texts as typed
};

// The save's request. `builtYear` is the year the grid was loaded for, `year` the one shown now.
struct OrderSave {
    QString storeCd;
    QString orderDt;   // YYYYMMDD
    QString year;      // four digits, empty when none is chosen
    QString builtYear;
    QString supplier;
    QList<EntryRowInput> rows;
};

struct StatusFilter {
    QString storeCd;
    QString year;      // four digits
    QString dateFrom;  // YYYYMMDD
    QString dateTo;
    QString schoolCd;  // empty: every school
    Season season = Season::Winter;
    Gender gender = Gender::All;
    QStringList baseItems;  // picked four-character codes; empty: every item
};

struct StatusLine {
    QString orderDate;   // YYYY-MM-DD
    QString schoolLabel;
    QString itemName;
    QString orderDt;
    int orderSeq = 0;
    QString yearCode;
    QString sizeTab;
    QList<qint64> quantities;  // kSizeSlots
    qint64 total = 0;
    QString supplier;
    QString storeCd;
};

struct OrderKey {
    QString storeCd;
    QString orderDt;
    int orderSeq = 0;
};

// One instance per screen; it holds no state of its own.
class PurchaseOrders {
public:
    // The server's date as YYYYMMDD; empty when it cannot be read.
    QString today();

    // The schools the shop handles, by level order and name; `level` empty or "**": every level.
    std::optional<QList<OrderSchool>> schools(const QString& storeCd, const QString& level);

    std::optional<QList<EntryItem>> entryItems(const EntryFilter& filter);

    // Writes one open line per row whose total is above 0, numbered after the highest sequence of
    // the shop and date in the order lines and their receipts, in one transaction. Refused, with
    // nothing written: a date after today (8083), no supplier (8063), no year (8064), a supplier
    // too long, a year other than the built one whose size tables or labels differ for a listed
    // item, a quantity or total outside the 32-bit range (naming the row). `saved` gets the
    // number of lines written.
    Outcome save(const OrderSave& request, int* saved = nullptr);

    std::optional<QList<StatusLine>> status(const StatusFilter& filter);

    // Deletes the lines by their keys in one transaction; their receipts stay. Refused when no
    // line is given. A line gone meanwhile is counted in `gone` and named in the outcome's text;
    // the others are still deleted.
    Outcome cancel(const QList<OrderKey>& keys, int* gone = nullptr);

    // The base items the schools of a shop wear ("" or "*": every shop), for the picker.
    std::optional<QList<PickerItem>> pickerItems(const QString& storeCd, Season season, Gender gender);
};
