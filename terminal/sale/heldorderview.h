#pragma once

#include "openorder.h"
#include "outcome.h"

#include <QString>

// How an order read back shows on the sale screen beyond its texts: the gender code, the lit level
// button, the grade box and the contract year of the transfer button.
struct HeldOrderShown {
    QString schDiv;         // "1" boys, "2" girls
    int levelButton = -1;   // 0..5, -1 when the level is none of the buttons'
    QString gradeCaption;   // "N학년\n[YY]"; empty when the entry year is none of the six grades
    QString gradeYear;      // its two digits, empty then too
    QString transferYear;   // the business year for a school-paid order, empty for a general sale
};

// The sale screen taking an order back onto itself: a held order or the order a re-sale made.
// No widgets here.
class HeldOrderView {
public:
    explicit HeldOrderView(QString saleYear);

    // The screen's values for the head of an order read back.
    HeldOrderShown shown(const OrderHeadValues& head) const;
    // Whether the order of `key` can be shown: refused with the re-sale's message when it has
    // neither school nor lines, failed when it could not be read (already reported).
    Outcome resoldShowable(const OrderKey& key) const;

private:
    QString m_saleYear;
};
