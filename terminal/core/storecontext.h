#pragma once

#include <QString>

// The store context: the opened shop and the day's choices, filled by the day opening and read by
// every terminal window until the next opening replaces them. All texts unless said otherwise.
struct StoreContext {
    QString storeCd;       // the opened shop; with gsCompany it keys every read and write
    QString storeName;
    QString brandCd;       // the shop's brand: size tables, prices, school-led contracts
    QString brandName;
    QString saleDate;      // business date "YYYY-MM-DD"
    QString saleWeekday;   // its weekday letter + "요일"
    QString saleYear;      // model year "YYYY"
    QString season;        // season code (common-code group 22)
    QString priceGb;       // unit-price kind of new orders (group 31: "B" regular, "S" special)

    // Card-payment settings of the shop.
    QString vanCd;
    QString posId;         // ten blanks when the shop has none
    QString vanStrCd;
    QString vanFiller;     // sixteen blanks

    // The shop block, bank block and notice of the slips.
    QString storeFullName;
    QString storeNo;
    QString storeAddres;
    QString storeCeo;
    QString storeTel;
    QString bankName;
    QString depositor;
    QString accNo;
    QString remark;

    // The receipt printer of the shop ("C" serial, "P" parallel) and the copies of a slip.
    QString prtPort;
    QString prtType;
    QString prtSpeed;
    QString set05;

    // Slip heads and ends.
    bool prtStoreName = true;
    bool prtStoreNo = true;
    bool prtAddress = true;
    int drawer = 0;
    int feedCount = 1;
};
