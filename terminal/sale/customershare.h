#pragma once

#include "customerentry.h"
#include "outcome.h"

#include <QList>
#include <QString>

#include <optional>

// The customer information "고객정보" of the open order: the customer's texts corrected on the
// order head, and the sizes the same customer bought before, per unit type. No widgets here.

struct BoughtSize {
    QString label;  // "상의", "하의", ...
    QString size;
    QString handDt;  // "YYYY-MM-DD", empty when never bought
};

class CustomerShare {
public:
    // The five unit types of the winter ("N") or summer ("S") grid with the greatest size and the
    // latest hand-over date of the company's sold lines of the customer's name (and, in winter,
    // telephone). No value when the read failed.
    std::optional<QList<BoughtSize>> sizeHistory(const QString& season, const QString& name, const QString& tel);
    // Writes the four texts onto the open order's head; refused when one cannot be stored whole,
    // or when the order is gone.
    Outcome save(const CustomerTexts& texts);
};
