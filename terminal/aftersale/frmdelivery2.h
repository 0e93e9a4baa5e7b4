#pragma once

#include "parcelwindow.h"
#include "salelookup.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// What the completed sale's parcel entry opens on: one row per line of the sale
// (ParcelPad::kColumns cells each), the sale's parcel (the first entry; none when it has none) and
// the customer whose name and telephone an empty receiver takes.
struct ParcelEditOpening {
    QList<QStringList> lines;
    QList<SaleParcel> parcels;
    QString custName;
    QString custTel;
};

// What it gives back: the parcel mark of every listed line, the sale's parcel and, after a save,
// the address for the address box.
struct ParcelEditBack {
    QStringList marks;
    QList<SaleParcel> parcels;
    std::optional<QString> address;
};

// "택배" for a completed sale: which lines go into the order's parcel, its receiver, address and
// notes. The fee and the kind are not changed here, and a shipped line keeps its date. It writes
// nothing to the database; the edit frame's "저장" does.
class frmDelivery2 : public ParcelWindow {
    Q_OBJECT
public:
    frmDelivery2(QWidget* parent, const ParcelEditOpening& opening);

    // 0 "삭제", 1 "저장".
    void cmdChoice_Click(int index);
    // What "삭제" or "저장" gave back; nothing when the window closed without either.
    const std::optional<ParcelEditBack>& handedBack() const { return m_back; }

private:
    QList<SaleParcel> m_parcels;
    std::optional<ParcelEditBack> m_back;
};
