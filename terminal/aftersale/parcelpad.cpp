/*
 * Keeps the parcel entry's state as text and applies its rules. load() fills the lines and boxes,
 * click() and pressKind() change them, recount() derives the count from the marks, and refusal(),
 * marks() and parcelRow() read the result. `completed` has to be set before load(), which consults
 * it for the kind.
 */
#include "parcelpad.h"

#include "numbers.h"

namespace {

const QString kParcel = QStringLiteral("D");
const QString kPrepaid = QStringLiteral("선불");
const QString kFree = QStringLiteral("무상");

// Columns count from 1, and value() yields an empty string past the end, so a short or empty row
// reads as blanks.
QString cellOf(const QStringList& row, int col)
{
    return row.value(col - 1);
}

// "12,000" gives 12000; text that does not parse or lies outside the fee range gives 0.
qint64 feeValue(const QString& text)
{
    return parseStrictNumber(QString(text).remove(QLatin1Char(',')).trimmed(), -ParcelPad::kMaxFee, ParcelPad::kMaxFee).value_or(0);
}

}  // namespace

bool ParcelPad::shipped(const QString& mark)
{
    return mark.trimmed().size() > 3;
}

void ParcelPad::load(const QList<QStringList>& saleLines, const QStringList& parcelRow, const QString& custName,
                     const QString& custTel)
{
    lines.clear();
    for (const QStringList& l : saleLines) {
        QStringList row;
        // Pads each row to kColumns cells, so that later writes to l[Mark - 1] stay in range.
        for (int c = 1; c <= kColumns; ++c)
            row << (cellOf(l, c) == QLatin1String("0") ? QString() : cellOf(l, c));
        lines << row;
    }
    name = cellOf(parcelRow, 1);
    tel = cellOf(parcelRow, 2);
    addr = cellOf(parcelRow, 3);
    memo = cellOf(parcelRow, 4);
    count = cellOf(parcelRow, 5);
    fee = cellOf(parcelRow, 6);
    kind.clear();
    if (!completed) {
        const QString stored = cellOf(parcelRow, 7);
        if (stored == kPrepaid || stored == kFree)
            kind = stored;
    }
    // Stored receiver data wins over the customer's.
    if (name.trimmed().isEmpty())
        name = custName;
    if (tel.trimmed().isEmpty())
        tel = custTel;
}

void ParcelPad::click(int col, int row)
{
    if (row == 0) {
        const QString mark = !lines.isEmpty() && cellOf(lines.first(), Mark) == kParcel ? QString() : kParcel;
        for (QStringList& l : lines)
            if (!completed || !shipped(cellOf(l, Mark)))
                l[Mark - 1] = mark;
    } else if (col == Mark && row >= 1 && row <= lines.size()) {
        QStringList& l = lines[row - 1];
        if (completed && shipped(cellOf(l, Mark)))
            return;
        l[Mark - 1] = cellOf(l, Mark) == kParcel ? QString() : kParcel;
    }
    recount();
}

void ParcelPad::recount()
{
    // Ticked quantities 3 and -1 give "2"; an unreadable quantity adds 0.
    qint64 sum = 0;
    for (const QStringList& l : lines) {
        const QString mark = cellOf(l, Mark).trimmed();
        if (mark == kParcel || (completed && shipped(mark)))
            sum += parseStrictNumber(cellOf(l, Qty).trimmed(), -99999, 99999).value_or(0);
    }
    count = QString::number(sum);
}

bool ParcelPad::prepaidEnabled() const
{
    return feeValue(fee) > 0;
}

bool ParcelPad::feeFits(const QString& text)
{
    QString digits = QString(text).remove(QLatin1Char(',')).trimmed();
    // One leading minus is dropped before the range check, so "-" alone passes as empty.
    if (digits.startsWith(QLatin1Char('-')))
        digits.remove(0, 1);
    if (digits.isEmpty())
        return true;
    return parseStrictNumber(digits, 0, kMaxFee).has_value();
}

void ParcelPad::pressKind(int index)
{
    // An index other than 0 means the free kind. A second press removes the highlight but leaves
    // the fee as it is.
    const QString pressed = index == 0 ? kPrepaid : kFree;
    if (kind == pressed) {
        kind.clear();
        return;
    }
    kind = pressed;
    if (index == 1)
        fee = QStringLiteral("0");
}

int ParcelPad::refusal() const
{
    if (name.trimmed().isEmpty() || tel.trimmed().isEmpty() || addr.trimmed().isEmpty())
        return 8060;
    // An exchange line's negative quantity can take the count to nothing or below.
    if (parseStrictNumber(count.trimmed(), -9999999, 9999999).value_or(0) < 1)
        return 8085;
    return 0;
}

QStringList ParcelPad::marks() const
{
    QStringList out;
    for (const QStringList& l : lines)
        out << cellOf(l, Mark);
    return out;
}

QStringList ParcelPad::parcelRow(const QStringList& stored, int pressed) const
{
    QStringList row;
    for (int c = 1; c <= 7; ++c)
        row << cellOf(stored, c);
    row[0] = name;
    row[1] = tel;
    row[2] = addr;
    row[3] = memo;
    row[4] = count;
    // Returns before columns 6 and 7 are touched, which keeps the stored fee and kind.
    if (completed)
        return row;
    QString k = kind;
    QString f = fee;
    if (k.isEmpty())
        k = cellOf(stored, 7);
    // With no kind highlighted or stored, pressed 1 and a fee of "5,000" give the free kind and a
    // blank fee.
    if (k.isEmpty()) {
        k = pressed == 0 ? kPrepaid : kFree;
        if (pressed != 0)
            f = QStringLiteral("0");
    }
    row[5] = f.trimmed() == QLatin1String("0") ? QString() : f;
    row[6] = k;
    return row;
}

void ParcelPad::clearUnshipped()
{
    // The count keeps its old value here until recount() runs.
    for (QStringList& l : lines)
        if (!shipped(cellOf(l, Mark)))
            l[Mark - 1].clear();
}
