#pragma once

#include "unitmarks.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

struct StoreContext;

// The follow-up board of the terminal ("예수관리"): the units of the opened shop's completed,
// unrefunded sales that carry a reservation or alteration mark, one row per unit, and the rows of
// its school and item pickers. It only reads. No widgets here.

enum class BoardStatus { All = 0, Unsecured, Secured, RepairPending, RepairDone };

struct BoardFilter {
    bool winter = true;            // "동복": lines of season 'N', else 'S'
    int gender = 0;                // 1 "남", 2 "여", else any
    QStringList schools;           // school codes; empty: every school
    QStringList items;             // four-character base item codes; empty: every item
    QString yearA, yearB;          // two-digit model years, either order
    QDate start, end;              // the sale's business date from start to end; reversed lists nothing
    QString name;                  // part of the customer's name, letter case ignored
    QString tel;                   // part of the telephone, dashes ignored on both sides
    BoardStatus status = BoardStatus::All;
};

// The board's cells of a unit: 15 shown (the tick cell empty), then ORDDT, ORDSEQ, PKEY and RESEQ.
inline constexpr int kBoardCells = 19;

// A picker's row: its code, name and the value that picks one of its three grids.
struct BoardPick {
    QString code;
    QString name;
    QString split;
};

class ReserveBoard {
public:
    explicit ReserveBoard(const StoreContext& shop)
        : m_shop(shop)
    {
    }

    // Newest sale first, then receipt number downwards and customer name; each unit once, keyed
    // within the opened shop. No value when the read failed (already reported).
    std::optional<QList<UnitRow>> list(const BoardFilter& f);

    // The schools the opened shop serves that wear an item of the gender (split: the level's
    // display order), and the base items in use worn by the schools of every shop of the company,
    // of the gender and season (split: the item group).
    std::optional<QList<BoardPick>> pickerSchools(int gender);
    std::optional<QList<BoardPick>> pickerItems(int gender, bool winter);

    // The mark as the board shows it: the month and day of a date, else as stored.
    static QString shownMark(const QString& stored);

private:
    const StoreContext& m_shop;
};
