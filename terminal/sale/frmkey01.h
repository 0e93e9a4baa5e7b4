#pragma once

#include "keypad.h"

#include <QDialog>

#include <QString>

#include <array>

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

// What the sale screen opens the pad for: a line's price change, with the line's item, model-year
// code and amount and the price kind the screen is on ("S" special), or the discount.
struct KeypadUse {
    bool priceChange = false;
    std::array<QString, 3> line;
    QString priceKind;
};

// The amount keypad of the sale screen's price change ("단가변경") and discount ("할인"). The
// screen hands it its use, then reads value() and mark() after the pad closed.
class frmKey01 : public QDialog {
    Q_OBJECT
public:
    frmKey01();

    // Title, line labels and the captions of keys 15 and 16 for the use.
    void prepare(const KeypadUse& use);

    void cmdButton_Click(int index);
    void lblFExit1_Click();

    QLabel* lblFTitle1 = nullptr;
    QPushButton* lblFExit1 = nullptr;
    QFrame* Shape1 = nullptr;
    std::array<QLabel*, 3> lblText{};
    QLineEdit* txtKeyIn = nullptr;
    std::array<QPushButton*, 17> cmdButton{};

    // The amount handed back: plain digits with a leading "-" when negative, "0" when nothing was
    // confirmed.
    QString value() const { return m_value; }
    // The closing key's mark: "B" for key 15, "A" for key 16, empty when nothing was confirmed.
    QString mark() const { return m_mark; }

private:
    void confirm(const QString& mark, bool amount);

    KeyPad m_pad;
    QString m_value = QStringLiteral("0");
    QString m_mark;
};
