#pragma once

#include "sizelabels.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// What one brand still has to prepare for its customers: per school (or "공통" for the items every
// school shares), item and model year, the supplier orders not yet received, the stock of the
// brand's shops, the reservations not yet secured and the balance of the three, per size slot.
// Widget-free, so that both programs read the same figures.

struct BalanceFilter {
    QString company;
    QString brandCd;               // required
    QDate orderFrom, orderTo;      // the supplier orders' date, from first to last
    QString yearFrom, yearTo;      // four-digit model years of orders and stock
    int seasonPos = 0;             // 1 winter, 2 summer, else any (orders and the result)
    int genderPos = 0;             // 1 boys, 2 girls, else any (orders only)
    QStringList levels;            // school levels; common rows always pass; empty: any
    QString schoolCd;              // school rows only; empty: any
    QString itemCd;                // a base item with its common sub-items; empty: any
};

// One row of the balance: its kind ('A' not received, 'B' stock, 'C' unsecured, 'D' balance).
struct BalanceRow {
    QString key;          // brand name, school code (or "공통") and item code run together
    QString brandName;
    QString schoolName;
    QString itemCd;
    QString itemName;
    QString yearCode;     // the model year's last digit and the season letter
    QString kind;
    QString label;        // "미입고", "재고", "미확보", "발란스"
    QString sizeTab;
    QList<qint64> slots;  // kSizeSlots quantities
    QString yyyy;
};

class ReservationBalanceQuery {
public:
    // Each group's four rows together, in the order of their kinds. No value when the read failed
    // (already reported).
    std::optional<QList<BalanceRow>> run(const BalanceFilter& f);
};

// The balance of each group of four rows (the fourth = first + second - third, slot by slot, by
// position alone) and every row's total, over a list of rows of kSizeSlots quantities.
void sBalanceRowCalc(QList<QList<qint64>>& slots, QList<qint64>& totals);
