#pragma once

#include "outcome.h"

#include <QString>
#include <QtGlobal>

// The amount keypad "단가변경" / "할인": the keys' effect on the typed amount and the result it hands
// back. No widgets here.

class KeyPad {
public:
    enum Key : int {
        Ten4 = 10,    // "만": four zeros
        Sign = 11,    // toggles the sign
        Back = 12,    // "←"
        Clear = 13,   // "Del"
        Ten3 = 14,    // "천": three zeros
    };

    // A key 0..9 or one of the above. `replace`: the whole text is selected, so a digit or zeros
    // key starts the text anew.
    void press(int key, bool replace = false);

    // The amount as shown, "##,##0"; empty before the first key.
    QString text() const { return m_text; }
    bool negative() const { return m_negative; }
    QString signCaption() const { return m_negative ? QStringLiteral("－") : QString(); }

    // The amount to hand back: "0" for an empty text; refused (the pad stays open with the text)
    // when it is beyond what an amount holds.
    Outcome value(QString* out) const;

private:
    QString m_text;
    bool m_negative = false;
};
