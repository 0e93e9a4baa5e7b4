/*
 * Defines the shop and day globals that the terminal's windows share, with the values they hold
 * before a day opening: empty texts, the three slip-head switches on, one feed, and the printer
 * port closed.
 */
#include "storecontext.h"

QString gsStoreCd;
QString gsStoreName;
QString gsBrandCd;
QString gsBrandName;
QString gsSaleDate;
QString gsSaleWeekday;
QString gsSaleYear;
QString gsSeason;
QString gsPriceGb;

QString gsVanCd;
QString gsPosId;
QString gsVanStrCd;
QString gsVanFiller;

QString gsStoreFullName;
QString gsStoreNo;
QString gsStoreAddres;
QString gsStoreCeo;
QString gsStoreTel;
QString gsBankName;
QString gsDepositor;
QString gsAccNo;
QString gsRemark;

QString gsPrtPort;
QString gsPrtType;
QString gsPrtSpeed;
QString gsSet05;

bool gbPrtStoreName = true;
bool gbPrtStoreNo = true;
bool gbPrtAddress = true;
int gnDrawer = 0;
int gnFeedCount = 1;

QString gsPortNo;
QString gsPortSpeed;
QString gsPortType;
bool gbPortOpen = false;
