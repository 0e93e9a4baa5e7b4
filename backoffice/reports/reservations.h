#pragma once

#include "outcome.h"
#include "reservationbalance.h"
#include "sizelabels.h"
#include "unitmarks.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// The goods a shop holds for its customers, one S_REPAIRDETAIL row per sold unit: the held-goods
// list (screen 350), the parcel list (screen 355) and the reservation counts per school, item and
// size (screen 340); the marks both lists write are UnitMarks'. No widgets here.

// A code picked from a list with the shown text; an empty code narrows nothing.
struct ListEntry {
    QString code;
    QString name;
};

// ---------------------------------------------------------------------------------------------
// Held goods (350).

struct HeldGoodsFilter {
    QString brandCd;    // empty: every brand
    QString storeCd;    // empty: every shop of the brand
    QDate from, to;     // the sale's business date, either order
    QString yearA, yearB;  // two-digit model years, either order
    QString season;     // season code of the line; empty: every season
    QString genderName; // the name the head's gender text holds; empty: any
    QString schoolCd;
    QString itemCd;     // four-character base item
    QString entryYear;  // two digits of the student's entry year
    QString classNo;
    QString name;       // part of the customer's name
};

enum class HeldView { All = 0, Unsecured, Secured, RepairPending, RepairDone, NotHandedOver, HandedOver };

class HeldGoods {
public:
    // The schools the shop serves (all three rows in use) for the gender's list position (1 boys,
    // 2 girls, else any), and the base items in use that its schools wear.
    std::optional<QList<ListEntry>> schools(const QString& brandCd, const QString& storeCd, int genderPos);
    std::optional<QList<ListEntry>> items(const QString& brandCd, const QString& storeCd, int genderPos,
                                          int seasonPos);
    // One row of 25 cells per marked unit; no value when the read failed.
    std::optional<QList<UnitRow>> view(HeldView view, const HeldGoodsFilter& f);
};

// ---------------------------------------------------------------------------------------------
// Parcel shipping (355).

struct ParcelFilter {
    QString brandCd;
    QString storeCd;
    QDate from, to;   // either order
    QString schoolCd;
    QString itemCd;   // four-character base item
    QString name;
    QString tel;      // dashes play no part
};

enum class ParcelView { All = 0, Shipped, NotShipped };

class ParcelShipping {
public:
    std::optional<QList<ListEntry>> schools(const QString& brandCd, const QString& storeCd);
    std::optional<QList<ListEntry>> items(const QString& brandCd, const QString& storeCd);
    // One row of 23 cells per parcel unit.
    std::optional<QList<UnitRow>> view(ParcelView view, const ParcelFilter& f);
};

// ---------------------------------------------------------------------------------------------
// Reservation counts (340, first tab).

struct ReservationFilter {
    QStringList levels; // school levels; empty: every level
    int genderPos = 0;  // 1 boys, 2 girls, else any
    int seasonPos = 0;  // 1 winter, 2 summer, else any
    QString schoolCd;
    QString itemCd;     // four-character base item
    QString storeCd;
    QString brandCd;
    QDate from, to;     // the sale's business date, from first to last
    QString yearFrom, yearTo;  // four digits
    bool bySchool = true;
};

enum class ReservationView { Unhanded, Detailed, Unsecured };

// One result group: the grid's fixed cells and its count rows of 24 slots each.
struct ReservationGroup {
    QString key;        // the merge key
    QStringList fixed;  // brand, school, gender text, item name, item code, shop, year code
    QString sizeTab;
    QList<QList<qint64>> rows;
};

class ReservationReport {
public:
    // The row labels of a view, in order.
    static QStringList rowLabels(ReservationView view);
    std::optional<QList<ReservationGroup>> view(ReservationView view, const ReservationFilter& f);
    // The item list: base items in use worn at the schools of the shops in scope, by the list
    // positions of season (1 winter, 2 summer) and gender (1 boys, 2 girls, mixed wear in both).
    std::optional<QList<ListEntry>> items(const ReservationFilter& f);
    // The schools the first tab's grid covers.
    std::optional<QList<ListEntry>> schools(const QString& brandCd, const QString& storeCd,
                                            const QStringList& levels, int genderPos);
    // The preparation balance of one brand for the login company.
    std::optional<QList<BalanceRow>> balance(BalanceFilter f);
    // The size header rows of the shops in scope, in the levels' teen scope.
    std::optional<QList<SizeTableLabels>> headerRows(const QString& brandCd, const QString& storeCd,
                                                     const QString& teenScope);
};
