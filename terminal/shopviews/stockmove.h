#pragma once

#include "outcome.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

class ReceiptPrinter;
struct StoreContext;

// The stock move from the sale screen: the lines rung up there leave the opened shop as one stock
// document, to another shop of its brand ('M') or to a receiver typed by hand ('T'), and the move
// slip is printed after the rows are stored. No widgets here.

// One line of the sale screen as the move takes it (the sale grid's first ten columns).
struct MoveLine {
    QString schoolCd;
    QString schoolName;
    QString itemCd;
    QString itemName;
    QString year;     // four digits
    QString season;
    QString st;       // last digit of the year + season letter
    QString sizeTab;
    QString size;     // a size label, or "A/S"
    QString quantity; // as the sale screen shows it

    // From a row of the sale grid's texts, column 1 first.
    static MoveLine fromSaleRow(const QStringList& row);
};

// A shop of the brand that can receive a move.
struct MoveDestination {
    QString storeCd;
    QString storeName;
};

// The receiver of an external move, as typed.
struct MoveReceiver {
    QString name;
    QString tel;
    QString address;
};

enum class MoveKind { Internal, External };  // 'M', 'T'

struct MoveRequest {
    MoveKind kind = MoveKind::Internal;
    MoveDestination destination;  // internal
    MoveReceiver receiver;        // external
    QList<MoveLine> lines;
};

// What the open order gives the move: its date (the move's date), level and gender.
struct MoveOrder {
    QString ordDt;   // YYYYMMDD
    QString schLev;  // "3" kids: the kids' size tables
    QString schDiv;  // '1' boys, '2' girls
};

class StockMove {
public:
    // Byte limits of the typed receiver: the narrowest column each text is stored in.
    static constexpr int kNameBytes = 25;      // INSTOREFULLNAME (INBOUNDSTORE takes 50)
    static constexpr int kTelBytes = 30;       // INSTORETEL
    static constexpr int kAddressBytes = 100;  // INSTOREADDRES

    StockMove(const StoreContext& shop, MoveOrder order);

    // The other shops of the brand in use, by name. None when the read failed (reported).
    std::optional<QList<MoveDestination>> destinations();

    // Writes the lines as one stock document, all or nothing. Refused with 8092 (internal move
    // without a shop), 8091 (external move with a blank receiver field), a receiver text too long
    // for its column, or one message naming every line that cannot be moved (no size table, a
    // size its table does not have other than "A/S", a quantity that is 0 or no whole 32-bit
    // number); nothing is written then.
    Outcome save(const MoveRequest& request);

    // The move slip of a stored move. The receiver of an internal move is read from the shop
    // master; `at` is the workstation's clock. Empty receiver texts when that read failed.
    QString slipText(const MoveRequest& request, const QDateTime& at);
    // Prints it: done when printed, and when the shop's printer is of no kind the terminal prints
    // on (nothing is printed then); refused with a message saying the move is stored but the slip
    // is not when a serial or parallel printer could not be opened or written.
    Outcome printSlip(ReceiptPrinter& printer, const MoveRequest& request, const QDateTime& at);

private:
    const StoreContext& m_shop;
    MoveOrder m_order;
};
