#pragma once

#include "keypad.h"
#include "salelookup.h"

#include <QList>
#include <QString>
#include <QWidget>

#include <array>

class QCalendarWidget;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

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

// The alteration keypad's controls, laid out as both alteration entries show them, acting on an
// AlterationPad.
class RepairKeypad : public QWidget {
    Q_OBJECT
public:
    explicit RepairKeypad(QWidget* parent = nullptr);

    AlterationPad pad;

    std::array<QLabel*, 3> lblText{};        // item name, current measured item, (key: not shown)
    QComboBox* cboPic = nullptr;
    QLineEdit* txtKeyIn = nullptr;
    QComboBox* cboUnit = nullptr;
    std::array<QLabel*, 5> lblEdit{};
    std::array<QPushButton*, 10> cmdEdit1{};
    std::array<QPushButton*, 4> cmdEdit2{};
    std::array<QPushButton*, 14> cmdButton{};  // 0-9 digits, 10 "일반수선", 11 "현장지급", 12 "←", 13 "Del"
    std::array<QLabel*, 4> lblTitle{};
    QPushButton* dueDateBox = nullptr;          // the due date with its weekday; opens DTP1
    QLineEdit* txtEditMemo = nullptr;
    QLineEdit* txtEditAMT = nullptr;
    QCalendarWidget* DTP1 = nullptr;

    // Shows the pad's state: highlights, number, unit, due date and text lines.
    void refresh();
    // Fills the pieces box from N down to 1 ("0p" for none) and picks its first entry.
    void setPieceChoices(qint64 quantity);
    // Lights the finish button of a kind ("10" / "11").
    void lightKind(const QString& kind);

Q_SIGNALS:
    void finished(const QString& kind);
};
