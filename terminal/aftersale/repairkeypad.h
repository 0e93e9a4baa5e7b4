#pragma once

#include "alterationentry.h"
#include "alterationpad.h"

#include <QList>
#include <QString>
#include <QWidget>

#include <array>

class QCalendarWidget;
class QDialog;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

// The alteration keypad's controls, laid out as both alteration entries show them, acting on an
// AlterationPad.
class RepairKeypad : public QWidget {
    Q_OBJECT
public:
    explicit RepairKeypad(QWidget* parent = nullptr);
    // The keypad as the alteration windows show it: the borderless modal window `window` (named
    // `name`, 974 pixels wide) with its title band "수 선" over the keypad on `background`; the
    // band's "X" rejects it.
    static RepairKeypad* inWindow(QDialog* window, const QString& name, int height, const QString& background);

    AlterationPad pad;
    // The completed sale's entry gives a chosen unit to every row of the line; the open sale's only
    // to the rows of the item being measured.
    bool unitForAll = true;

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
    // A line opened: its rows, due date, unit, kind, memo and fee.
    void open(const alterationentry::Opening& o);
    // Fills the pieces box from N down to 1 ("0p" for none) and picks its first entry.
    void setPieceChoices(qint64 quantity);
    // Lights the finish button of a kind ("10" / "11").
    void lightKind(const QString& kind);

Q_SIGNALS:
    void finished(const QString& kind);
};
