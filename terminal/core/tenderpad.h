#pragma once

#include "paymentlines.h"

#include <QWidget>

#include <array>
#include <functional>

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class PaymentPad;
class SpreadGrid;

// The tender pad of the payment windows: the amount box with balance, change and fees, the
// cash-receipt kind buttons with their number frame, the instalment frame and the payment grid.
// It shows what its window's payment pad holds and hands the clerk's input over to it; the
// tender buttons themselves belong to each window.
class TenderPad : public QWidget {
    Q_OBJECT
public:
    explicit TenderPad(QWidget* parent = nullptr);

    // What the pad shows.
    struct State {
        QString keyIn;
        QString balance;
        QString change;
        QString repairFee;
        QString parcelFee;
        int cashKind = -1;
        bool tenderAreaEnabled = true;
    };
    void showState(const State& state);
    // Hands the clerk's input on the pad to `logic` (the amount typed or pasted, the instalment,
    // the cash-receipt kind and number, a click on a payment line); `refresh` then shows the
    // window again.
    void attach(PaymentPad& logic, std::function<void()> refresh);
    // What the payment pad holds: the box, the figures, the kind chosen, the grid and its line.
    void showPad(const PaymentPad& logic, const QString& repairFee = {}, const QString& parcelFee = {});
    void showRows(const QList<PaymentRow>& rows);
    // The number frame for the kind (0 telephone, 1 business number), emptied; or hidden.
    void openCashNo(int kind, const QString& caption);
    void closeCashNo();
    void openInstalment();
    void closeInstalment();
    void focusKeyIn();

    // ---- Controls. ----
    QLineEdit* txtKeyIn = nullptr;
    std::array<QLabel*, 4> lblText{};  // balance, change, alteration fee, parcel fee
    std::array<QLabel*, 5> Label2{};   // their captions and the number frame's hint
    QFrame* Frame2 = nullptr;
    std::array<QPushButton*, 2> optCashGubun{};
    QFrame* Frame6 = nullptr;
    std::array<QPushButton*, 12> cmdCard{};
    QFrame* Frame7 = nullptr;
    QLabel* lblCashGubun = nullptr;
    QLineEdit* txtCashNo = nullptr;
    SpreadGrid* SP2 = nullptr;

private:
    void keyInTyped(const QString& text);

    bool m_showing = false;
    QString m_before;  // the box's text before the change being handled
    PaymentPad* m_logic = nullptr;
    std::function<void()> m_refresh;
    class CashNoStop* m_cashNoStop = nullptr;
};
