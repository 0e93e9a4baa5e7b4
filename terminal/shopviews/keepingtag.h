#pragma once

#include "outcome.h"

#include <QList>
#include <QString>

#include <optional>

class ReceiptPrinter;
struct StoreContext;

// The keeping tag: one slip per sale order whose goods the shop keeps for its customer, listing
// every live unit of the order with its marks and alteration texts, printed on the receipt
// printer for the ticked rows of the follow-up board. It only reads. No widgets here.

// A ticked row of the board: its position (handed back when the row is done with) and its order.
struct TagPick {
    int row = 0;
    QString ordDt;
    QString ordSeq;
};

// One row of an order's tag read: one per unit and alteration row of the unit's line.
struct TagUnit {
    QString billNo, custName, custTel, schoolNm, receiptNo, uniformNm, size, reserveDt, repairDt, ordMemo, handDt;
    QString repairText;  // "o " and the alteration's parts; empty without an alteration
    QString unitKey;     // the line key and the unit number
    QString schBan, schBun;
};

// What a run did: the rows to untick (their tag printed, or their order without a live unit), and
// how it ended.
struct TagRun {
    QList<int> done;
    Outcome outcome = Outcome::done();
};

class KeepingTag {
public:
    KeepingTag(const StoreContext& shop, ReceiptPrinter& printer)
        : m_shop(shop)
        , m_printer(printer)
    {
    }
    virtual ~KeepingTag() = default;

    // The texts of a run whose printer failed, as the button that ran it shows them: after "TAG",
    // and after the securing that printed it.
    enum class Caller { TagButton, AfterSecuring };

    // One tag per order of the picks in their order (an order's picks that follow each other share
    // one; an order met again after another gets a second). A tag whose printer could not be
    // opened or written keeps its rows ticked and the run is refused once with the printer's text.
    // A failed read prints the tag before it and ends the run: that row and the later ones keep
    // their ticks (Outcome::failed, already reported).
    TagRun print(const QList<TagPick>& picks, Caller caller);

    // The units of one order in line, unit and alteration order; no value when the read failed.
    // Virtual so that a test can fail one read of a run.
    virtual std::optional<QList<TagUnit>> units(const QString& ordDt, const QString& ordSeq);

    // The whole slip text of an order's units, footer included; its lines end with CR LF.
    QString tagText(const QList<TagUnit>& units) const;

    // A mark printed as one character: "■" done (a date), "□" pending, blank without one.
    static QString markSign(const QString& stored);

private:
    bool printTag(const QString& text);

    const StoreContext& m_shop;
    ReceiptPrinter& m_printer;
};
