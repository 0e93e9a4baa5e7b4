#pragma once

#include "customerentry.h"
#include "outcome.h"

#include <QList>
#include <QString>

#include <optional>

class TerminalSession;

// The customer information "고객정보" of the open order: the customer's texts corrected on the
// order head, and the sizes the same customer bought before, per unit type. No widgets here.

struct BoughtSize {
    QString label;  // "상의", "하의", ...
    QString size;
    QString handDt;  // "YYYY-MM-DD", empty when never bought
};

class CustomerShare {
public:
    // Works on the terminal's session: its shop and the order on the sale screen.
    explicit CustomerShare(TerminalSession& session)
        : m_session(session)
    {
    }

    // The five unit types of the winter ("N") or summer ("S") grid with the greatest size and the
    // latest hand-over date of the company's sold lines of the customer's name (and, in winter,
    // telephone). No value when the read failed.
    std::optional<QList<BoughtSize>> sizeHistory(const QString& season, const QString& name, const QString& tel);
    // Writes the four texts onto the open order's head, or onto the session alone while the order
    // has no head yet; refused when one cannot be stored whole, or when the head is gone.
    Outcome save(const CustomerTexts& texts);

private:
    TerminalSession& m_session;
};
