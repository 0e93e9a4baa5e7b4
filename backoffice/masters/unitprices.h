#pragma once

#include "outcome.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// The regular ('B') and special ('S') unit prices of the company (C_PRICE): the school and item
// lists the price screens narrow with their filters, the price grid of one school or of one item
// (per brand, six model years), and the writes of that grid: the save, the delete and the bulk
// apply. One instance serves one price kind. No widgets here; the screen shows what comes back.

// The filters as the screen holds them. A combo gives the code of its chosen row: its row 0 gives
// the list's own code ("*", or "**" for the brand's "(전체)"), and a text typed into the combo,
// which chooses no row, gives an empty code.
struct PriceFilters {
    QString season;     // "*": none chosen (the lists wait for one); empty: every season
    QString level;      // "*" or empty: middle and high schools ('1', '2')
    QString itemGroup;  // "*" or empty: main and sub parts ('1', '2')
    QString brand;      // "**" or empty: every brand in use
    QString gender;     // code of the gender button (B, G, U), empty while none is pressed
    QString purchase;   // code of the purchase-kind button (B: without a contract, J: with one)
};

// Which prices the grid shows and the writes address: those in force today, or those planned
// after today.
enum class PriceView { Current, Planned };

struct PriceSchool {
    QString schoolCd;
    QString levelName;
    QString divideName;
    QString schoolName;
};

struct PriceItem {
    QString itemCd;  // the base item's four characters
    QString season;
    QString divide;
    QString seq;
    QString comSeq;
    QString unitTypeName;
    QString itemName;
};

// One line of the price grid: a school, a brand and an item with its six model years' prices (no
// value where no row holds) and the effective date its save writes.
struct PriceLine {
    QString schoolCd;
    QString brandCd;
    QString brandName;
    QString schoolName;
    QString itemCd;
    QString unitTypeName;
    QString part;  // "단독" a base item, "공통" a common sub-item
    QString itemName;
    QList<std::optional<qint64>> prices;  // next model year first, six of them
    QString basicDt;
    // Whether `basicDt` is a date the line's own stored prices carry. A planned line without one
    // shows the date picker's date, which a new choice of the picker replaces.
    bool ownDate = false;
};

// A grid line as the writes read it: its keys, its date and the six price cells as shown or typed.
struct PriceRowInput {
    QString schoolCd;
    QString brandCd;
    QString itemCd;
    QString basicDt;
    QStringList cells;  // next model year first; an empty cell is a cell without a price
};

class UnitPrices {
public:
    static constexpr int kYears = 6;
    static constexpr qint64 kMaxPrice = 999999999;

    // 'B' regular prices, 'S' special prices.
    explicit UnitPrices(const QString& kind);
    QString kind() const { return m_kind; }

    // The six model years of the grid from the server's date, next year first. None when the date
    // cannot be read (already reported).
    std::optional<QStringList> modelYears() const;

    // Whether the lists can be read: a gender and a purchase kind pressed, the season not on its
    // blank row.
    bool listReady(const PriceFilters& filters) const;
    // The company's schools in use that the filters keep, by level, name and division. None when
    // the read failed (already reported).
    std::optional<QList<PriceSchool>> schools(const PriceFilters& filters) const;
    // The company's base items in use that the filters keep and that a school of the level wears.
    std::optional<QList<PriceItem>> items(const PriceFilters& filters) const;

    // The price grid of one school: per brand in use (or the chosen one) and per item the school
    // wears, the prices of `years` in the view. Lines without a date get the current year's
    // January 1 (current view) or the planned date (planned view), which moves to each planned date
    // the lines carry, in order; `plannedDate` is read and left at the last one. None when the read
    // failed (already reported).
    std::optional<QList<PriceLine>> schoolGrid(const QString& schoolCd, const PriceFilters& filters, PriceView view,
                                               const QStringList& years, QString* plannedDate) const;
    // The same for a base item and its common sub-items at every school that wears them.
    std::optional<QList<PriceLine>> itemGrid(const QString& itemCd, const PriceFilters& filters, PriceView view,
                                             const QStringList& years, QString* plannedDate) const;

    // Writes the grid's prices, every line and year in one transaction. Current view: each year's
    // row of the line's date is written again, an empty cell as a price of 0. Planned view: a
    // filled cell replaces the year's planned rows by one of the line's date; an empty cell writes
    // and deletes nothing. Refused with message 11 when there is no line, with a text naming the
    // cell when a price is not a whole number from 0 to 999,999,999, and in the planned view with
    // a text naming the line and its date when a line with a filled cell is dated today or earlier
    // (its prices would be in force at once); nothing is written then.
    Outcome save(const QList<PriceRowInput>& lines, PriceView view, const QStringList& years);
    // Deletes the prices of every line and year: the rows of the line's date, or in the planned
    // view of the regular prices every planned row. Message 11 when there is no line.
    Outcome remove(const QList<PriceRowInput>& lines, PriceView view, const QStringList& years);
    // Applies one price per year (`cells`, next year first) to every line in one transaction.
    // Current view: each year's row of the line's date goes and a row dated today comes, an empty
    // cell as a price of 0. Planned view: a filled cell replaces the year's planned rows by one
    // dated `plannedDate`; an empty cell writes and deletes nothing.
    Outcome applyBulk(const QList<PriceRowInput>& lines, const QStringList& cells, PriceView view,
                      const QStringList& years, const QString& plannedDate);

private:
    std::optional<QList<PriceLine>> grid(bool bySchool, const QString& code, const PriceFilters& filters,
                                         PriceView view, const QStringList& years, QString* plannedDate) const;

    QString m_kind;
};
