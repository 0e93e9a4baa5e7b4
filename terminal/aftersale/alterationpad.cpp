/*
 * Keeps the alteration rows of one line in step with the keypad's buttons. toggleItem() adds or
 * removes a row and makes a measured item current; the number, unit, detail and date then reach
 * that item's rows, mostly through view(). New rows copy lineKey, pieces and dueDate, so these
 * must be set before the first toggle. finish() comes last: it settles whether a row without an
 * item is needed and gives every row its kind.
 */
#include "alterationpad.h"

namespace {

// A measurement of 0 is kept as an empty cell.
QString zeroBlank(const QString& text)
{
    return text == QLatin1String("0") ? QString() : text;
}

// The pointer leads into r itself, so writing through it changes the row. d must be 0 to 3; it is
// not checked here.
QString* detailField(SaleRepair& r, int d)
{
    QString* f[4] = {&r.dtl1, &r.dtl2, &r.dtl3, &r.dtl4};
    return f[d];
}

}  // namespace

const QStringList& AlterationPad::items() const
{
    // The order carries meaning: the position is the button index and the itemOn index, and the
    // first four are the measured items. Rows are matched by caption text, so a changed caption no
    // longer finds rows stored under the old one.
    static const QStringList list = {QStringLiteral("기장"), QStringLiteral("소매"), QStringLiteral("허리"), QStringLiteral("품/통"),
                                     QStringLiteral("누빔"), QStringLiteral("봉탈"), QStringLiteral("보플"), QStringLiteral("지퍼"),
                                     QStringLiteral("후크"), QStringLiteral("조절기")};
    return list;
}

const QStringList& AlterationPad::details() const
{
    static const QStringList list = {QStringLiteral("총장"), QStringLiteral("늘림"), QStringLiteral("줄임"), QStringLiteral("PIN")};
    return list;
}

void AlterationPad::load(const QList<SaleRepair>& lineRows)
{
    rows = lineRows;
    itemOn.fill(false);
    // A row whose item is not among the captions stays in rows but lights no button.
    for (const SaleRepair& r : rows)
        if (const int i = int(items().indexOf(r.item)); i >= 0)
            itemOn[size_t(i)] = true;
}

void AlterationPad::toggleItem(int index)
{
    if (index < 0 || index > 9)
        return;
    const QString caption = items().at(index);
    const bool measured = index < 4;
    // The new row has no item yet; the search further down gives it the caption. A measured item
    // gets its due date from view(), a plain one right here.
    if (!itemOn[size_t(index)]) {
        SaleRepair r;
        r.pkey = lineKey;
        r.cnt = pieces;
        if (!measured)
            r.endDt = dueDate;
        rows << r;
        itemOn[size_t(index)] = true;
        if (measured)
            current = caption;
    } else {
        itemOn[size_t(index)] = false;
        if (measured)
            current.clear();
    }
    // The previous item's number and detail button must not carry over to the item just switched.
    if (measured) {
        number.press(KeyPad::Clear);
        number.press(0);
        detail = -1;
    }
    // Switching on finds no row with the caption, so the row just appended takes it; switching off
    // finds the row and removes it. This relies on itemOn agreeing with rows, as load() sets it
    // up.
    int found = -1;
    for (int i = 0; i < rows.size() && found < 0; ++i)
        if (rows.at(i).item == caption)
            found = i;
    if (found < 0 && !rows.isEmpty())
        rows.last().item = caption;
    else if (found >= 0)
        rows.removeAt(found);
    view();
}

void AlterationPad::chooseDetail(int index)
{
    if (index < 0 || index > 3)
        return;
    detail = index;
    for (SaleRepair& r : rows) {
        if (r.item != current)
            continue;
        // A row holds one detail at a time: index 2 writes "줄임" to dtl3 and empties dtl1, dtl2 and
        // dtl4.
        for (int d = 0; d < 4; ++d)
            *detailField(r, d) = d == index ? details().at(d) : QString();
        r.endDt = dueDate;
    }
    view();
}

void AlterationPad::pressKey(int key, bool replace)
{
    number.press(key, replace);
    view();
}

void AlterationPad::setPieces(const QString& text)
{
    pieces = text;
    for (SaleRepair& r : rows)
        r.cnt = text;
    view();
}

void AlterationPad::setUnit(const QString& text)
{
    unit = text;
    for (SaleRepair& r : rows)
        r.unit = text;
    view();
}

void AlterationPad::setDueDate(const QString& date)
{
    dueDate = date;
    for (SaleRepair& r : rows)
        r.endDt = date;
    view();
}

void AlterationPad::view()
{
    // toggleItem() makes only measured items current, so plain rows keep their empty size. While
    // current is empty, rows without an item match.
    for (SaleRepair& r : rows) {
        if (r.item != current)
            continue;
        r.size = zeroBlank(number.text());
        r.unit = unit;
        r.endDt = dueDate;
    }
}

std::array<QString, 5> AlterationPad::textLines() const
{
    std::array<QString, 5> out;
    for (const SaleRepair& r : rows) {
        const int i = int(items().indexOf(r.item));
        if (i < 0)
            continue;
        // Empty parts are skipped: item "기장", dtl2 "늘림", size "3" and unit "cm" give "기장 늘림 3 cm".
        // A later row of the same item replaces the line.
        if (i < 4) {
            QString line = r.item;
            for (const QString* s : {&r.dtl1, &r.dtl2, &r.dtl3, &r.dtl4, &r.size})
                if (!s->isEmpty())
                    line += QLatin1Char(' ') + *s;
            out[size_t(i)] = line + QLatin1Char(' ') + r.unit;
        } else {
            // Plain items share the fifth line, as in "누빔 지퍼"; the trim drops the space before the
            // first.
            out[4] = (out[4].trimmed() + QLatin1Char(' ') + r.item).trimmed();
        }
    }
    return out;
}

void AlterationPad::finish(const QString& kind, const QString& memo, const QString& fee)
{
    bool blank = memo.trimmed().isEmpty() && fee.trimmed().isEmpty();
    for (const QString& line : textLines())
        blank = blank && line.trimmed().isEmpty();
    int found = -1;
    for (int i = 0; i < rows.size() && found < 0; ++i)
        if (rows.at(i).pkey == lineKey)
            found = i;
    // Blank means that no row shows a known item, so the row found is a leftover without text,
    // memo or fee and goes.
    if (found >= 0 && blank) {
        rows.removeAt(found);
    } else if (found < 0 && !blank) {
        SaleRepair r;
        r.pkey = lineKey;
        rows << r;
    }
    for (SaleRepair& r : rows)
        r.gb = kind;
}
