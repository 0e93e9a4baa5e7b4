#pragma once

#include "database.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

struct StoreContext;

// The sales status list of the terminal ("판매현황"): the sold lines of the opened shop's completed
// orders beside the lines that came back from them, and the rows of its two pickers. It only
// reads. No widgets here.

enum class SaleStatusKind { Customer = 0, Memo = 1, Period = 2 };

struct SaleStatusFilter {
    SaleStatusKind kind = SaleStatusKind::Customer;
    QString name;          // customer list: part of the name, letter case ignored, matched literally
    QString tel;           // customer list: part of the telephone, dashes ignored on both sides
    QString from;          // period list: YYYYMMDD, both ends included
    QString to;
    QStringList schools;   // school codes; empty: every school
    QStringList items;     // four-character base item codes; empty: every item
    QString gender;        // "", "남" or "여"
};

// One line of the list, in the grid's column order. Texts trimmed, NULL as empty; a returned line
// carries negative amount and quantity, no marks, its return date and its return reason.
struct SaleStatusRow {
    QString shownDt;    // YY-MM-DD: the sale's business date, or the return date of a returned line
    QString custName;
    QString custTel;
    QString schDiv;     // "[남]", "[여]"
    QString schoolName;
    QString yy;         // last two characters of the entry year
    QString banBun;     // "[3-12]", empty when either part is missing
    QString billTime;   // "A0001 [10:30]", empty when either part is missing
    QString gubun;      // "판매" or "취소"
    QString st;
    QString uniformNm;
    qint64 amt = 0;
    QString size;
    qint64 cnt = 0;
    QString reserve;
    QString repair;
    QString delivery;
    QString memo;       // the line's memo or return reason, else the order memo
};

// A row of a picker: its code, its name and the value that picks one of its three grids.
struct SaleStatusPick {
    QString code;
    QString name;
    QString split;
};

class SaleStatus {
public:
    // Every read and write is the opened shop's.
    explicit SaleStatus(const StoreContext& shop)
        : m_shop(shop)
    {
    }

    static constexpr const char* kSale = "판매";
    static constexpr const char* kReturn = "취소";

    // The list of the kind under the filter, newest shown date first. No value when the read
    // failed (reported by the read).
    std::optional<QList<SaleStatusRow>> list(const SaleStatusFilter& filter);
    // The same rows handed over one at a time (its position from 0 and the number of rows with
    // it), for a screen that writes them straight into its grid. False when the read failed.
    using RowSink = std::function<void(int index, int count, const SaleStatusRow& row)>;
    bool listRows(const SaleStatusFilter& filter, const RowSink& sink);
    // The list's statement with its values, as list() runs it.
    SqlStatement listStatement(const SaleStatusFilter& filter) const;

    // The schools the shop serves that wear at least one item of the gender ("" any), with the
    // display order of their level as the split ("1" middle, "2" high, anything else kids).
    std::optional<QList<SaleStatusPick>> pickerSchools(const QString& gender);
    // The base items in use worn by the shop's schools, for the gender ("" any; an item worn by
    // both counts for each), split by item group ("1" main, "2" sub, anything else sold apart).
    std::optional<QList<SaleStatusPick>> pickerItems(const QString& gender);

    // The grid texts of a row in column order (18 cells), amounts "##,##0".
    static QStringList cells(const SaleStatusRow& row);

private:
    const StoreContext& m_shop;
};
