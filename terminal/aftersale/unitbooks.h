#pragma once

#include "outcome.h"
#include "sqlparams.h"
#include "unitmarks.h"

#include <QDate>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <optional>

struct StoreContext;
class ReceiptPrinter;

// The terminal's two books of sold units kept in the shop: the hand-over book of goods collected
// and the shipping book of parcels sent with its parcel tags. Both list the units of the opened
// shop's completed, not refunded sales; the marks they write go through UnitMarks. No widgets.

// The filters of both books.
struct UnitBookFilter {
    QDate from, to;        // the sale's business date, both ends included
    QStringList schools;   // school codes; empty: every school
    QString name;          // part of the customer's name, letter case ignored
    QString tel;           // part of the telephone, dashes ignored
};

// One listed unit: the grid's cells (22 in the hand-over book, 26 in the shipping book) with the
// unit's key and, in the hand-over book, whether the customer still owes money.
struct UnitBookRow {
    UnitRow unit;  // its cells and its unit's key
    bool credit = false;
};

// A school as the books' picker offers it.
struct UnitBookSchool {
    QString code;
    QString name;
    QString split;   // its level's display order: "1" middle, "2" high, else kids
};

enum class HandOverView { All = 0, NotHanded = 1 };
enum class ShippingView { All = 0, Shipped = 1, NotShipped = 2 };

// Column numbers of the lists (from 1) that the windows and the marks read back.
namespace handovercol {
enum : int { Tick = 12, OrdDt = 17, OrdSeq = 18, PKey = 19, ReSeq = 20 };
inline constexpr int kColumns = 22;
}  // namespace handovercol
namespace shippingcol {
enum : int { ReceiptNo = 3, Name = 4, Tel = 5, School = 6, Tick = 12, Addr = 17, Memo = 18, Kind = 19, OrdDt = 20, OrdSeq = 21,
             PKey = 22, ReSeq = 23, BillNo = 24 };
inline constexpr int kColumns = 26;
inline constexpr int kExportColumns = 18;
}  // namespace shippingcol

class UnitBooks {
public:
    explicit UnitBooks(const StoreContext& shop);

    // The schools of every shop of the company that wear at least one item, by their level's
    // display order, then name.
    std::optional<QList<UnitBookSchool>> schools();

    // The lists; no value when the read failed.
    std::optional<QList<UnitBookRow>> handOverList(HandOverView view, const UnitBookFilter& f);
    std::optional<QList<UnitBookRow>> shippingList(ShippingView view, const UnitBookFilter& f);
    // Their statements, which the benchmarks also run.
    SqlStatement handOverQuery(HandOverView view, const UnitBookFilter& f) const;
    SqlStatement shippingQuery(ShippingView view, const UnitBookFilter& f) const;

    // The parcel tags of the ticked rows of the shipping list (26 cells each): one tag per run of
    // ticked rows with one bill number, printed one after another. `failedRows` are the rows (from
    // 0) of the tags the printer did not open or take, which stay ticked.
    struct TagRun {
        int printed = 0;
        QList<int> failedRows;
    };
    TagRun printTags(ReceiptPrinter& printer, const QList<QStringList>& rows, const QList<bool>& ticked);

    // One tag's text: the group's first row gives the texts; `units` are its (PKEY, RESEQ) pairs.
    // No value when the item read failed or found nothing.
    std::optional<QString> tagText(const QStringList& first, const QList<QPair<QString, QString>>& units);

private:
    const StoreContext& m_shop;
};
