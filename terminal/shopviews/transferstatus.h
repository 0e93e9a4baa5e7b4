#pragma once

#include "outcome.h"
#include "sizelabels.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

struct StoreContext;

// The terminal's transfer status: the moves out of the opened shop's brand (T_OUTBOUND kinds 'M'
// and 'T'), summed per day, sending shop, receiver, school, gender, item and model year, with the
// deletion of a wrong move and the lists of the window's filters. No widgets here.

// The view's filters. Positions of the level combo: 0 middle and high schools, 1 to 3 one level,
// any other no condition.
struct TransferStatusFilter {
    int view = 0;          // 0 both kinds, 1 internal moves, 2 external moves
    QString dateFrom;      // YYYYMMDD
    QString dateTo;
    QString storeCd;       // empty: every shop of the brand
    QString receiver;      // empty: any
    QString season;        // the season's code; empty: any
    QString gender;        // the gender's code: "B" boys, "G" girls, anything else no condition
    int levelPos = 0;
    QString schoolCd;      // empty: any; common items are never narrowed by it
    QString baseItem;      // a four-character item code: the item and its common sub-items
    QString yearFrom;      // four digits
    QString yearTo;
};

// The key of one stored move.
struct MoveKey {
    QString storeCd;
    QString outboundDt;
    int outboundSeq = 0;

    bool operator==(const MoveKey& o) const
    {
        return storeCd == o.storeCd && outboundDt == o.outboundDt && outboundSeq == o.outboundSeq;
    }
};

// One listed row: the sum of the moves it names in `keys`.
struct TransferStatusRow {
    QString date;        // YY-MM-DD
    QString sender;
    QString receiver;
    QString school;      // the school's name, or "공통" for a common sub-item
    QString gender;      // "남", "여" or empty
    QString itemName;
    QString yearCode;    // last digit of the model year + season letter
    QString sizeTab;
    QList<qint64> quantities;  // 24
    QString parcelDay;   // MMDD when the row holds an external move
    QList<MoveKey> keys;

    qint64 total() const;
};

// A list entry of the school and item combos.
struct TransferListEntry {
    QString code;
    QString name;
};

class TransferStatus {
public:
    explicit TransferStatus(const StoreContext& shop);

    // The export's title of a view.
    static QString title(int view);
    // The export's condition line, taken when a view runs.
    static QString condition(const QString& seasonText, const QString& storeText, const QString& dateFrom,
                             const QString& dateTo);

    // The rows of a view, ordered by day, sending shop, receiver, school, item and model year.
    // Each move counts once: sums by codes first, names after. A move is listed while its school
    // still wears its item in use and the size view knows the item for its shop and year.
    std::optional<QList<TransferStatusRow>> view(const TransferStatusFilter& filter);

    // Deletes exactly the moves named (kinds 'M' and 'T' only), all in one transaction; a move
    // already gone passes silently. False after a failure was reported (nothing deleted).
    bool deleteMoves(const QList<MoveKey>& keys);

    // The receivers typed for external moves out of the shop (empty: any shop of the company) in
    // the period, by name.
    std::optional<QStringList> receivers(const QString& storeCd, const QString& dateFrom, const QString& dateTo);
    // The schools in use served by a shop of the brand, by name, under the level and gender
    // positions (gender 1 boys' and mixed, 2 girls' and mixed).
    std::optional<QList<TransferListEntry>> schools(int levelPos, int genderPos);
    // The base items in use worn at schools of the level (one school when given), by item group,
    // unit type and name, under the gender and season positions (season 1 winter, 2 summer).
    std::optional<QList<TransferListEntry>> uniforms(int levelPos, int genderPos, int seasonPos, const QString& schoolCd);

    // The size header rows of the brand for the level position: the kids' tables at position 3.
    std::optional<QList<SizeTableLabels>> headerRows(int levelPos);

private:
    const StoreContext& m_shop;
};
