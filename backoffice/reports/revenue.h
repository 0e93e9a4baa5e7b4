#pragma once

#include "database.h"
#include "outcome.h"

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

// The revenue screen's statements. Filters arrive as codes from the screen's code lists (empty for
// "all"), dates as dates; every value is bound.
class Revenue {
public:
    // Payment kinds of the slip list's "계정" filter, in the combo's order.
    enum class SaleKind { All, Card, Cash, Account, Receivable, Returns };

    struct SlipFilter {
        QString company;
        QString brand;   // empty: every brand
        QString store;   // empty: every shop
        QString school;  // empty: every school
        SaleKind kind = SaleKind::All;
        QDate start;
        QDate end;
        QString name;    // part of the customer's name, as typed
    };

    // The slip list: one row per completed order and kind of movement ("판매", "수금", "반품") with
    // a movement in the period, in the list's order. Columns: STORENAME, SALETIME, BILLNO, SALEGB,
    // SCHOOLNAME, GENDER, CUSTNAME, CUSTTEL, SALEAMT, G2BAMT, CARDAMT, CASHAMT, ACCAMT, CREDAMT,
    // DISTAMT, PAYSIMBLE, RETMEMO, STORECD, ORDDT, ORDSEQ. A period that ends before it starts is
    // refused.
    Outcome slipList(const SlipFilter& filter, RecordSet* rows) const;

    // The filters of the revenue tabs by day, school and unit type.
    struct BaseFilter {
        QString company;
        QString brand;  // empty: every brand
        QString store;  // empty: every shop
        // Level of the school: "" with middleAndHigh for levels 1 and 2, or one level code.
        bool middleAndHigh = true;
        QString level;
        QString yy1;  // the two ends of the model-year range, two digits, in either order
        QString yy2;
        QDate start;
        QDate end;
    };

    // One slip's sale or return lines on one day: their amounts by purchase kind, and its discount,
    // alteration and parcel amounts as they stood on that day (negative on a return day).
    struct SlipDay {
        QString store;
        QString storeName;
        QString ordDt;
        QString ordSeq;
        QString date;  // hand-over or return date, YYYYMMDD
        QString headLevel;  // level caption of the sale: "중 등", "고 등" or "KIDS"
        QString school;
        QString schoolName;
        QString schoolLevel;  // level code of the school
        qint64 amountLead = 0;     // lines of "주관" schools
        qint64 amountGeneral = 0;  // lines of "일반" schools
        bool hasLead = false;
        bool hasGeneral = false;
        // The item genders of each kind's lines, one bit each (boys, girls, neither): a customer is
        // one slip of one day, kind and item gender.
        unsigned leadGenders = 0;
        unsigned generalGenders = 0;
        qint64 discount = 0;
        qint64 alteration = 0;
        qint64 parcel = 0;

        qint64 amount() const { return amountLead + amountGeneral; }
        int customers(bool lead) const;
        int customers() const { return customers(true) + customers(false); }
        // The discount, alteration and parcel amounts as the day's revenue takes them: without the
        // discount when the day's lines cancel out.
        qint64 charges() const { return (amount() == 0 ? 0 : -discount) + alteration + parcel; }
        // The kind that carries the charges: the larger part of the line amount, "주관" on a tie.
        bool chargesToLead() const;
    };
    // The completed sales handed over in the period and the returns of the period, per slip and day.
    Outcome slipDays(const BaseFilter& filter, QList<SlipDay>* days) const;

    // Revenue by day: per shop (by code), date (newest first) and group, three rows: the two groups
    // and "합계". Every shop has every date of the result.
    enum class DailySplit { ByPurchase, ByLevel };
    struct DailyRow {
        QString store;
        QString storeName;
        QString date;
        QString group;
        qint64 amount = 0;
        qint64 customers = 0;
    };
    Outcome dailyRevenue(const BaseFilter& filter, DailySplit split, QList<DailyRow>* rows) const;
    // The groups of a split in their row order; the last is "합계".
    QStringList dailyGroups(DailySplit split) const;

    // Revenue by school: the nine summary rows (kind and level, kind totals, level totals over both
    // kinds, the grand total), then every school of the result under both kinds, middle schools
    // before high ones and schools of other levels last, by name. Per shop (by code) one cell per row.
    struct SchoolRow {
        QString kind;  // "주관", "일반" or "TOTAL"
        QString name;  // a level caption, "합계" or a school's name
    };
    struct Figure {
        qint64 amount = 0;
        qint64 customers = 0;
    };
    struct SchoolTable {
        QList<SchoolRow> rows;
        QStringList stores;
        QStringList storeNames;
        QList<QList<Figure>> figures;  // [shop][row]
    };
    Outcome schoolRevenue(const BaseFilter& filter, SchoolTable* table) const;

    // Revenue by unit type: the tab's filters, narrowed to one school when `bySchool` (an empty
    // code then finds nothing).
    struct UnitFilter : BaseFilter {
        bool bySchool = false;
        QString school;
    };
    // Figures of a row in grid order: tops, bottoms, shirts, vests, main total, sportswear, other,
    // sub total, discount less alterations and parcels, main and sub total, sold separately.
    static constexpr int kUnitFigures = 11;
    struct UnitRow {
        QString store;       // "00" on the rows of all schools
        QString storeName;   // "TOTAL" there
        QString schoolName;  // "전교" there
        QString gender;      // "남자", "여자" or "합계"
        qint64 figures[kUnitFigures] = {};
    };
    // The rows of all schools first ("남자", "여자", "합계"; "합계" alone when no line counts), then
    // per shop (by code) every school with a line in the period, by name, with the same three rows.
    // A sale counts on its hand-over date, a returned line negated on its return date; unisex lines
    // count in "합계" only. The discount column holds each order's discount less its alterations
    // and parcels, once for its sale and once negated for its return, per school and over all.
    Outcome unitRevenue(const UnitFilter& filter, QList<UnitRow>* rows) const;

    // Revenue per customer in whole won, halves away from zero; 0 without customers.
    qint64 perCustomer(qint64 amount, qint64 customers) const;

    // The schools in use that the company's shops in use serve (of one brand and shop when given),
    // by name: SCHOOLCD, SCHOOLNAME.
    std::optional<RecordSet> slipSchools(const QString& company, const QString& brand, const QString& store) const;
};
