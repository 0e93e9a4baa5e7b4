#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// The parcel entry as both parcel windows work it, without widgets: the sale's lines with their
// parcel ticks, the count, the receiver boxes, the fee rule and the kind buttons. The open sale's
// window and the completed sale's differ only where `completed` says: a shipped line (a date as
// its mark) keeps its mark and counts, and neither the fee nor the kind is changed.
class ParcelPad {
public:
    // Columns of a listed line: school, item, ST, size, quantity, reservation, alteration, parcel.
    enum Column : int { School = 1, Item, St, Size, Qty, Reserve, Repair, Mark };
    static constexpr int kColumns = 8;
    // The largest fee a fee box takes.
    static constexpr qint64 kMaxFee = 999999999;

    bool completed = false;
    QList<QStringList> lines;   // kColumns cells each, row n being the sale's line n
    QString name, tel, addr, memo, count, fee;
    QString kind;               // the highlighted kind button: "선불", "무상" or empty

    // Fills the boxes from the stored parcel row (7 cells, empty when none) and gives an empty name
    // or telephone the customer's; the kind highlight follows the stored kind.
    void load(const QList<QStringList>& saleLines, const QStringList& parcelRow, const QString& custName,
              const QString& custTel);

    // A click on the list: the header row (0) ticks or unticks every line by line 1's mark, the
    // parcel column of a line toggles it; any click recounts, except one on a shipped line.
    void click(int col, int row);
    void recount();

    // "선불" is offered while the fee is above zero.
    bool prepaidEnabled() const;
    // A fee text the fee box takes: digits (grouped or not) up to kMaxFee, or empty.
    static bool feeFits(const QString& text);

    // A press of a kind button (0 "선불", 1 "무상") on the open sale's window: the highlight as
    // pressed, "무상" setting the fee to "0".
    void pressKind(int index);

    // What stops a finish: 8060 without name, telephone or address, 8085 when no unit is ticked
    // (a count below one); 0 when it may finish.
    int refusal() const;

    // The parcel column of every line, as handed back.
    QStringList marks() const;
    // The parcel row handed back over the stored one: the boxes in columns 1-6 (a fee of "0"
    // blank). The open sale's window writes the highlighted kind, else keeps the stored one, else
    // the pressed button's ("무상" then with a blank fee); the completed sale's keeps fee and kind.
    QStringList parcelRow(const QStringList& stored, int pressed) const;

    // "삭제" of the completed sale's window: unshipped lines lose their mark.
    void clearUnshipped();

    static bool shipped(const QString& mark);
};
