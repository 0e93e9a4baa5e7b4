#pragma once

#include "keypad.h"
#include "salelookup.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <array>

// The alteration rows of one sale line as the alteration keypad edits them: items, details, the
// measured number, unit, pieces and due date. No widgets here, so the sale screen's alteration
// entry and the completed sale's share it.
class AlterationPad {
public:
    const QStringList& items() const;     // ten captions; 0-3 measured, 4-9 plain
    const QStringList& details() const;   // "총장", "늘림", "줄임", "PIN"

    QList<SaleRepair> rows;     // the edit grid, one row per chosen item
    QString lineKey;            // the line's key as read at opening
    QString pieces;             // "Np", what the pieces box shows
    QString current;            // the measured item the number, unit and detail act on
    QString unit = QStringLiteral(" ");
    QString dueDate;            // "YYYY-MM-DD"
    std::array<bool, 10> itemOn{};
    int detail = -1;            // the highlighted detail button, -1 none
    KeyPad number;              // the number box

    // Loads the line's rows and lights their items.
    void load(const QList<SaleRepair>& lineRows);
    void toggleItem(int index);
    void chooseDetail(int index);
    void pressKey(int key, bool replace);
    // Every row takes the pieces (or the unit, or the due date).
    void setPieces(const QString& text);
    void setUnit(const QString& text);
    void setDueDate(const QString& date);
    // The rows of the current item take the number, unit and due date.
    void view();
    // The five text lines as shown: one per measured item, then the plain items.
    std::array<QString, 5> textLines() const;
    // The finish of "일반수선"/"현장지급": a row without an item for a memo or fee, or none when
    // nothing is left; every row takes the kind.
    void finish(const QString& kind, const QString& memo, const QString& fee);
};
