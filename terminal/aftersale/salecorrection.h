#pragma once

#include "outcome.h"
#include "openorder.h"
#include "salelookup.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

struct StoreContext;

// The correction of a completed sale: the lines as the edit frame shows and changes them, the
// size and entry-year lists, the line key, and the save that writes the corrections. No widgets.

// One sale line in the edit grid. The fields in the grid's column order (1..21), then what the
// grid does not show.
struct EditLine {
    QString schoolNm, uniformNm, st, size, cnt;            // 1-5
    QString reserve, repair, delivery;                     // 6-8: "", a pending mark, or MMDD
    QString schoolCd, sizeTab, pkey;                       // 9-11: pkey as the edit leaves it
    QString detailSeq, uniformCd, priceGu, give;           // 12-15
    QString storedPkey;                                    // 16: the key as stored
    QString debentDt, debentTm, deliveryCd, debenture, deliveryNo;  // 17-21
    QString yyyy;          // the line's own model year, which its size list is read for
    // The earliest done date ("YYYYMMDD") the line's units hold per mark, so a unit written anew
    // under a changed key keeps its full date.
    QString reserveDone, repairDone, deliveryDone;

    // The 21 cells in the grid's column order.
    QStringList cells() const;
    // The quantity, 0 when the cell holds none.
    qint64 quantity() const;
};

// A mark cell holding a done date (MMDD) rather than a pending mark.
bool gfMarkDone(const QString& cell);

// What of a line the edit changes through its grid's cells.
enum class LinePart { Reservation, Alterations, Parcel };

// What "저장" writes. The boxes as typed; the lines, alteration lines and parcel as the edit and
// its pop-ups left them.
struct CorrectionInput {
    SaleKey key;
    QString custName;   // box 1
    QString year;       // box 2: two digits, empty keeps the stored year
    QString custTel;    // box 3
    QString schBan;     // box 4
    QString schBun;     // box 5
    QString memo;       // box 7
    QList<EditLine> lines;
    QList<SaleRepair> repairs;   // spEditing
    QList<SaleParcel> parcels;   // spDelivery; the first is the parcel
};

class SaleCorrection {
public:
    // Every read and write is the opened shop's.
    explicit SaleCorrection(const StoreContext& shop)
        : m_shop(shop)
    {
    }

    // The edit rows of a sale's detail lines, one per line found, in the detail's order. `complete`
    // is false when a read failed (already reported): the rows read before it are returned.
    QList<EditLine> lines(const SaleKey& key, const QList<SaleDetailLine>& detailLines, bool* complete);

    // The size labels offered for a line (C01..C23 of its shop, school, item, size table and its own
    // model year). Empty when there is none; no value when the read failed (already reported).
    std::optional<QStringList> sizeList(const EditLine& line);

    // The entry years offered: the sale year + 1 down to the sale year - 5, two digits each.
    QStringList yearList(const QString& saleYear) const;

    // The line key rebuilt from the line's cells: the number part of its stored key (the row
    // number when that has none), item, model-year code, price kind, gift, size, the reservation
    // part and "B/S" when the alteration cell holds more than one character.
    QString lineKey(const EditLine& line, int row, const QString& reservePart) const;

    // A handed-over or shipped line stays as it is: refused with 8082 when the part can no longer
    // change, its reservation once anything of the line is done, its alterations once they are
    // handed over or the line shipped, its parcel once shipped.
    Outcome mayChange(const EditLine& line, LinePart part) const;

    // Writes the corrections in one transaction: all or, on any failure, nothing. Refused with
    // message 8074 for an entry year that is not two digits, and with a text for an amount, count
    // or text that cannot be stored, before anything is written.
    Outcome save(const CorrectionInput& in);
    // The receipt number the last successful save left on the order (empty when none).
    QString receiptNo() const { return m_receiptNo; }
    // What the guard of the last save found: Changed when another terminal saved a correction of
    // the sale after its lines were read here; they must be read again.
    OrderGuard lastGuard() const { return m_lastGuard; }

private:
    OrderKey orderKey(const SaleKey& key) const;

    QString m_receiptNo;
    qint64 m_readVer = 0;  // the order's write count when its lines were read
    OrderGuard m_lastGuard = OrderGuard::Passed;

private:
    const StoreContext& m_shop;
};
