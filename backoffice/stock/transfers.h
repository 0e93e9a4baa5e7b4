#pragma once

#include "outcome.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// Stock sent from one shop to another (T_OUTBOUND, kinds 'M' and 'T'): the sending shop's school
// list, the entry grid with the shop's stock per item and size, the save of the quantities typed,
// the status of what a shop sent over a period and the status tab's pickers. Only the sending side
// is written; the receiver books its goods as a receipt of its own. No widgets here.

// Which schools the list keeps by school-led purchase contract of the sending shop's brand.
enum class ContractFilter { Any, Without, With };

struct TransferSchool {
    QString schoolCd;
    QString schoolName;
};

struct TransferSchoolFilter {
    QString storeCd;
    QString year;        // four digits
    QString season;      // season code; empty: every season
    QString level;       // school level; empty: every level
    ContractFilter contract = ContractFilter::Any;
    QString transferDt;  // YYYYMMDD: the contract must cover it
};

// The filters of the entry runs. Gender: "B" boys, "G" girls, anything else (the unisex "U" or
// "(전체)") no condition. Item group: empty for main and sub items together.
struct TransferEntryFilter {
    QString storeCd;
    QString year;       // four digits
    QString season;     // empty: every season
    QString gender;
    QString itemGroup;  // empty: '1' and '2'
    QString unitType;   // empty: every unit type
    QString schoolCd;   // "**" every school; empty (a blank school row): common items only
};

// One item block of the entry grid: its label row, its stock and the keys the save writes.
struct TransferBlock {
    QString schoolLabel;  // "공통", or the school name with "[남]" / "[여]"
    QString itemName;
    QString schoolCd;     // a common item: the highest school code among those wearing it
    QString sudivide;     // '1', '2' or empty
    QString cdKey;
    QString itemCd;
    QString yearCode;     // last digit of the model year + season letter
    QStringList labels;   // 24 size labels
    QList<qint64> stock;  // 24 quantities
};

// What the grid shows for one block after a pass of the totals. A cell that is not a whole number
// within the 32-bit range counts 0 here and is marked, so that the save refuses its line.
struct BlockFigures {
    QList<qint64> stock, quantity, remainder;  // 24 each
    QList<bool> badCell;                       // 24: the quantity cell holds no valid number
    qint64 stockTotal = 0, quantityTotal = 0, remainderTotal = 0;
};

// One "출고" row as the save reads it.
struct TransferLineInput {
    int gridRow = 0;
    QString itemName;  // names the line in a refusal
    QString schoolCd;
    QString sudivide;
    QString itemCd;
    QStringList cells;  // 24 texts as they stand in the grid
};

struct TransferSave {
    QString storeCd;
    QString storeBrand;      // brand name of the sending shop
    QString receiverCd;      // empty: no receiving shop chosen
    QString receiverName;
    QString receiverBrand;
    QString transferDt;      // YYYYMMDD
    QString year;            // four digits; empty: none chosen
    QList<TransferLineInput> lines;
};

// The filters of the status runs. Gender and season as on the entry tab; picked schools narrow the
// school items only, picked items (four-character codes) every line.
struct MoveStatusFilter {
    QString storeCd;
    QString year;          // four digits
    QString receiverName;  // empty: every receiver
    QString gender;
    QString season;
    QString dateFrom;      // YYYYMMDD
    QString dateTo;
    QStringList schools;
    QStringList baseItems;
};

struct MoveStatusLine {
    QString date;  // YYYY-MM-DD
    QString sender;
    QString receiver;
    QString schoolLabel;
    QString itemName;
    QString yearCode;
    QStringList labels;       // 24
    QList<qint64> quantities; // 24
};

// A row of a status picker: the code handed back when ticked, the name, the value that decides
// its grid ("1" first, "2" second, anything else the third).
struct TransferPickerRow {
    QString code;
    QString name;
    QString split;
};

// One instance per screen; it holds no state of its own.
class Transfers {
public:
    // The server's date as YYYYMMDD; empty when it cannot be read.
    QString today();

    // The schools the sending shop handles, by level order and name. An empty list without a
    // shop or a year.
    std::optional<QList<TransferSchool>> schools(const TransferSchoolFilter& filter);

    // The blocks of the entry grid: common items first, then school items school by school.
    // Refused with 8070 when the year, the sending or the receiving shop is missing (the
    // receiving shop only tested to be chosen).
    Outcome entryBlocks(const TransferEntryFilter& filter, bool receiverChosen, QList<TransferBlock>* blocks);

    // Remainders and totals of one block from the grid's cells.
    BlockFigures figures(const QStringList& stockCells, const QStringList& quantityCells) const;

    // Writes one row per line whose quantities do not add up to 0, all in one transaction, each
    // numbered after the highest sequence of the shop and date. Refused, with nothing written: a
    // date before the server's today (8062), no year (8064), no receiving shop (8066), a quantity
    // that is not a whole number within the 32-bit range (naming the line). `written` gets the
    // number of rows written.
    Outcome save(const TransferSave& request, int* written = nullptr);

    // What the shop sent over the period, one line per day, receiver, school (common items under
    // "공통") and item. Refused with 8070 without a year or a sending shop.
    Outcome moveStatus(const MoveStatusFilter& filter, QList<MoveStatusLine>* lines);

    // The export's condition line.
    QString statusCondition(const QString& seasonText, const QString& storeName, const QString& dateFrom,
                            const QString& dateTo) const;

    // The status pickers: the schools of a shop (with item rows of the gender), split by level; the
    // base items the shop's schools wear ("" or "*": every shop), split by item group.
    std::optional<QList<TransferPickerRow>> pickerSchools(const QString& storeCd, const QString& gender);
    std::optional<QList<TransferPickerRow>> pickerItems(const QString& storeCd, const QString& season,
                                                        const QString& gender);
};
