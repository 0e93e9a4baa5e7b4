/*
 * Keeps the typed amount as grouped digits and its sign as a separate flag, and joins the two only
 * when value hands the amount back.
 */
#include "keypad.h"

#include "numbers.h"

#include <limits>


namespace {

const QString kTooLarge = QStringLiteral("금액은 2,147,483,647 이하로 입력하십시오.");

}  // namespace

void KeyPad::press(int key, bool replace)
{
    // Without the commas, Back removes a digit and not a separator; grouping is redone below.
    QString digits = QString(m_text).remove(QLatin1Char(','));
    QString add;
    if (key >= 0 && key <= 9)
        add = QString::number(key);
    else if (key == Ten4)
        add = QStringLiteral("0000");
    else if (key == Ten3)
        add = QStringLiteral("000");
    if (!add.isEmpty()) {
        digits = replace ? add : digits + add;
    } else if (key == Back) {
        digits.chop(1);
    } else if (key == Clear) {
        digits.clear();
    } else if (key == Sign) {
        // The digits stay untouched, and Clear does not reset the sign.
        m_negative = !m_negative;
        return;
    } else {
        return;
    }
    m_text = digits.isEmpty() ? QString() : groupThousands(digits);
}

Outcome KeyPad::value(QString* out) const
{
    if (m_text.isEmpty()) {
        *out = QStringLiteral("0");
        return Outcome::done();
    }
    // The limit applies to the digits without the sign, so the range is symmetric.
    const std::optional<qint64> v =
        parseStrictNumber(m_text, 0, std::numeric_limits<qint32>::max());
    if (!v)
        return Outcome::refused(kTooLarge);
    *out = QString::number(m_negative ? -*v : *v);
    return Outcome::done();
}
