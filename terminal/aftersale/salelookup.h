#pragma once

#include "pickerschools.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <optional>

struct StoreContext;

// The completed-sale lookup of the terminal ("반품/수정"): the list of completed sales of the
// opened shop and the detail of one of them. It only reads. No widgets here.
//
// The detail is everything the screen's later actions (the information edit and its save, the
// reprint, the refund) read back without querying again.

enum class SaleListKind { Customer = 0, Period = 1, Today = 2 };

struct SaleListFilter {
    SaleListKind kind = SaleListKind::Customer;
    QString name;          // customer list: part of the name, matched literally
    QString tel;           // customer list: part of the telephone, dashes ignored on both sides
    QString billNo;        // customer list: part of the bill number
    QString from;          // period list: YYYYMMDD
    QString to;            // period list: YYYYMMDD
    QString today;         // today's list: the computer's date YYYYMMDD
    QStringList schools;   // school codes; empty = every school
    QString gender;        // "", "남" or "여"
};

// One row of the list: one completed order and one kind of its payment lines (sale, return,
// collection). The 16 cells in the list's column order, amounts as numbers.
struct SaleListRow {
    QString appDt;    // YY-MM-DD
    QString appTm;    // HH:MM
    QString billNo;
    QString school;   // school name followed by the sale's gender text
    QString custName;
    QString custTel;
    qint64 saleAmt = 0;
    qint64 g2bAmt = 0;
    qint64 cashAmt = 0;
    qint64 cardAmt = 0;
    QString posGb;
    qint64 misu = 0;
    qint64 yutong = 0;
    QString ordDt;
    QString ordSeq;
    QString handDt;   // YYYYMMDD
};

struct SaleKey {
    QString ordDt;
    QString ordSeq;
};

// The head of a picked sale, from its S_ORDERHEAD row with its alteration and parcel fees and line
// total. Texts as stored (empty for NULL); the fees are empty when the sale has none.
struct SaleHead {
    QString yearGender;   // RIGHT(YYYY,2) + the gender text without blanks, "24[남]"
    QString banBun;       // SCHBAN + "-" + SCHBUN
    QString memo;         // ORDMEMO
    QString recvAmt;
    QString g2bAmt;
    QString repairAmt;    // empty: no alteration
    QString deliveryAmt;  // empty: no parcel
    QString amt;          // sum of the lines' AMT
    QString dcAmt;
    QString yy;           // RIGHT(YYYY,2)
    QString schBan;
    QString schBun;
    QString deliveryAddr;
    QString schoolCd;
};

// A sold line with the marks of its units (reservation, alteration, parcel) and the largest
// hand-over values of its units.
struct SaleDetailLine {
    QString schoolNm;
    QString uniformNm;
    QString st;
    QString size;
    QString cnt;
    QString amt;
    QString reserve;    // "", the line's reservation mark, or MMDD
    QString repair;     // "", "B/S" or MMDD
    QString delivery;   // "", "D" or MMDD
    QString detailSeq;
    QString uniformCd;
    QString debentDt;
    QString debentTm;
    QString deliveryCd;
    QString debenture;
    QString deliveryNo;
};

struct SalePaymentLine {
    QString payName;
    QString appAmt;
    QString shownTime;  // MM-DD HH:MM, or empty
};

// An active S_DELIVERY row of the sale: DELIVERYNAME .. DELIVERYGB.
struct SaleParcel {
    QString name, tel, addr, memo, cnt, amt, gb;
};

// An active S_REPAIR row of the sale in the hidden alteration grid's 15 columns.
struct SaleRepair {
    QString pkey, cnt, item, dtl1, dtl2, dtl3, dtl4, size, unit;
    QString endDt;   // as stored, YYYYMMDD
    QString gb, memo, amt;
    QString receiptNo;
    QString storedPkey;
};

struct SaleDetail {
    SaleKey key;
    bool headFound = false;   // no head row: the head's labels keep what they showed
    SaleHead head;
    QList<SaleDetailLine> lines;
    QList<SalePaymentLine> payments;
    QList<SaleParcel> parcels;
    QList<SaleRepair> repairs;
};

class SaleLookup {
public:
    // Every read and write is the opened shop's.
    explicit SaleLookup(const StoreContext& shop)
        : m_shop(shop)
    {
    }

    // The list, newest first. No value when the read failed (already reported).
    std::optional<QList<SaleListRow>> list(const SaleListFilter& filter);
    // The list's statement and its values (the benchmark sets the list against it read bare).
    QString listStatement(const SaleListFilter& filter, QVariantList* params) const;

    // The detail of one sale. No value when a read failed (already reported); the caller keeps
    // the actions of the screen off, so no half-loaded sale is saved or printed.
    std::optional<SaleDetail> detail(const SaleKey& key);

    // The school picker's schools (pickerschools.h).
    std::optional<QList<PickerSchool>> schools(const QString& gender);

private:
    const StoreContext& m_shop;
};
