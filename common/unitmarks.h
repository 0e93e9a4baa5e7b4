#pragma once

#include "outcome.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

// The marks a shop writes on the units it holds for its customers, one S_REPAIRDETAIL row per
// sold unit: reserved goods secured, alterations done and parcels shipped. The back office's
// lists and the terminal's windows write them alike. No widgets here.

// The key of one unit row; the company is the login company.
struct UnitKey {
    QString storeCd;
    QString ordDt;
    QString ordSeq;
    QString pkey;
    QString reseq;

    // The blank rows a grid shows before its first view name no unit.
    bool isEmpty() const { return storeCd.trimmed().isEmpty() && ordDt.trimmed().isEmpty(); }
};

// A unit as a list shows it: the grid's cells in order (the unit's key included at their end) and
// the key itself.
struct UnitRow {
    QStringList cells;
    UnitKey key;
};

enum class HeldMark { Secure, Unsecure, RepairDone, RepairUndo };

struct Shipment {
    QDate date;
    QString time;        // "HH:MM"
    QString carrierCd;
    QString carrierName;
    QString waybill;
};

inline constexpr int kWaybillBytes = 30;

// What a unit's mark columns hold while the mark waits to be done.
inline const QString kUnitMarkPending = QStringLiteral("●");

class UnitMarks {
public:
    // One update per unit in one transaction; a unit gone meanwhile changes nothing. Keys that
    // name no unit are passed over; with none left nothing is written. "Today" is the terminal
    // clock's.
    Outcome mark(HeldMark mark, const QList<UnitKey>& keys);
    // A blank waybill is refused (8079), a waybill too long for its column too.
    Outcome ship(const Shipment& s, const QList<UnitKey>& keys);
    Outcome cancel(const QList<UnitKey>& keys);
};

// The alteration cell of a unit's line: its alteration texts (each row's item, details, size and
// unit run together) joined by ",", a blank, then its memos joined by ",", each memo once and
// blank ones left out.
QString unitAlterationSummary(const QStringList& texts, const QStringList& memos);
