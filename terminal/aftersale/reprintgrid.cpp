/*
 * Lays out the payment grid and appends one row for each payment line; sReprintGridSet() has to
 * run before each sReprintGridFill(), which adds to whatever rows are there.
 */
#include "reprintgrid.h"

#include "spreadgrid.h"

namespace {

const long kRed = 255;

}  // namespace

void sReprintGridSet(SpreadGrid* SP2)
{
    if (!SP2)
        return;
    struct Column {
        const char* header;
        double width;
        const char* align;
    };
    // Only what the cashier checks against the receipt shows; the approval details stay hidden.
    static const Column columns[paycol::kColumns] = {
        {"결제", 12, "M"},     {"금액", 14, "R"},       {"구분", 14, "M"},     {"식별번호", 20, "L"},
        {"승인번호", 0, "L"},  {"기타", 0, "L"},        {"승인금액", 0, "L"},  {"취소구분", 5, "M"},
        {"원승인일자", 0, "M"}, {"원승인번호", 0, "M"}, {"취소일자", 0, "M"},  {"완료여부", 0, "M"},
        {"승인일시", 0, "M"},
    };
    gsSpreadInit(*SP2, QStringLiteral("굴림체"), 12, 18, 25, 0, 12632256, 3, true, true, 1);
    // Drops the rows of an earlier reprint, so the next fill starts at row 1.
    SP2->setMaxRows(0);
    SP2->setMaxCols(paycol::kColumns);
    // Grid columns count from 1 and the table from 0; a width of 0 keeps a column's text in the
    // grid but out of sight.
    for (int c = 1; c <= paycol::kColumns; ++c) {
        const Column& col = columns[c - 1];
        gsSpreadColSet(*SP2, c, QString::fromUtf8(col.header), spread::KindStatic, col.width, 100,
                       QString::fromLatin1(col.align));
    }
}

void sReprintGridFill(SpreadGrid* SP2, const QList<PaymentRow>& lines)
{
    if (!SP2)
        return;
    for (const PaymentRow& line : lines) {
        // The grid must grow before its new last row can take text.
        const int row = SP2->MaxRows() + 1;
        SP2->setMaxRows(row);
        for (int c = 1; c <= paycol::kColumns; ++c)
            gsSpreadSetTextColor(*SP2, row, c, line.text(c), kRed, QString(), QStringLiteral("N"));
    }
}
