#pragma once

#include "outcome.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

class TerminalSession;

// The day opening: which shops the logged-in user may open, the model years offered, and the
// opening itself, which writes the season and year back to the shop and loads the store context
// of the terminal's session. No widgets here.

// A shop as the opening offers it, every value as text (a NULL as an empty text).
struct OpeningShop {
    QString storeCd;
    QString storeName;
    QString brandCd;
    QString brandName;
    QString currYyyy;
    QString storeFullName;
    QString storeNo;
    QString storeAddres;
    QString storeCeo;
    QString storeTel;
    QString bankName;
    QString depositor;
    QString accNo;
    QString remark;
    QString vanCd;
    QString vanStrCd;
    QString posId;        // ten blanks when the shop has none
    QString prtPort;
    QString prtType;
    QString prtSpeed;
    QString set05;
};

// What the clerk chose.
struct OpeningChoice {
    std::optional<OpeningShop> shop;   // none: the blank entry
    QString season;                    // a code of group 22; empty or "*": none chosen
    QString priceKind;                 // a code of group 31, "*" for the blank entry
    QString modelYear;
    QDate businessDate;
};

class DayOpening {
public:
    // The active shops of the company by name that the user may open: every shop for level "S"
    // and for a user whose row names no shop (empty or "**"), otherwise only the user's own. The
    // user's row is the one the start-up confirmed; without it there is nothing to open. Nothing
    // when a read failed (already reported).
    std::optional<QList<OpeningShop>> shops();

    // The model years offered: next year first, back to three years ago, by the terminal's clock.
    QStringList modelYears() const;
    // The year a shop opens with: its current year, next year when it has none.
    QString modelYearOf(const OpeningShop& shop) const;

    // The choice of the last opening on this account ("**" when none was saved).
    QString savedStore() const;
    QString savedSeason() const;
    // The price kind preselected at every showing.
    static QString defaultPriceKind() { return QStringLiteral("B"); }

    // Writes the season and year into the shop's row, then loads the session's store context (the
    // printer's working values start from its settings) and saves the
    // choice for the next opening. Refused with message 22 without a shop or a season; refused
    // when the shop's row is gone. A failed write changes neither the context nor the saved
    // choice.
    Outcome open(const OpeningChoice& choice, TerminalSession& session);
};
