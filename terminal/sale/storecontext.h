#pragma once

#include <QString>

// The store context: the opened shop and the day's choices, set by the day opening and read by
// every terminal window until the next opening replaces them. All texts unless said otherwise.

extern QString gsStoreCd;       // the opened shop; with gsCompany it keys every read and write
extern QString gsStoreName;
extern QString gsBrandCd;       // the shop's brand: size tables, prices, school-led contracts
extern QString gsBrandName;
extern QString gsSaleDate;      // business date "YYYY-MM-DD"
extern QString gsSaleWeekday;   // its weekday letter + "요일"
extern QString gsSaleYear;      // model year "YYYY"
extern QString gsSeason;        // season code (common-code group 22)
extern QString gsPriceGb;       // unit-price kind of new orders (group 31: "B" regular, "S" special)

// Card-payment settings of the shop.
extern QString gsVanCd;
extern QString gsPosId;         // ten blanks when the shop has none
extern QString gsVanStrCd;
extern QString gsVanFiller;     // sixteen blanks

// The shop block, bank block and notice of the slips.
extern QString gsStoreFullName;
extern QString gsStoreNo;
extern QString gsStoreAddres;
extern QString gsStoreCeo;
extern QString gsStoreTel;
extern QString gsBankName;
extern QString gsDepositor;
extern QString gsAccNo;
extern QString gsRemark;

// The receipt printer of the shop ("C" serial, "P" parallel) and the copies of a slip.
extern QString gsPrtPort;
extern QString gsPrtType;
extern QString gsPrtSpeed;
extern QString gsSet05;

// Slip heads and ends.
extern bool gbPrtStoreName;
extern bool gbPrtStoreNo;
extern bool gbPrtAddress;
extern int gnDrawer;
extern int gnFeedCount;

// The printer's working values: copies of the shop's printer settings, port closed. The printer
// sets them again when a slip starts.
extern QString gsPortNo;
extern QString gsPortSpeed;
extern QString gsPortType;
extern bool gbPortOpen;
