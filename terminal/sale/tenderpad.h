#pragma once

#include "paymentlines.h"

#include <QWidget>

#include <array>

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class SpreadGrid;

// The tender pad of the payment windows: the amount box with balance, change and fees, the
// cash-receipt kind buttons with their number frame, the instalment frame and the payment grid.
// It shows what its window's logic holds and hands the clerk's input back by its signals; the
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

Q_SIGNALS:
    void keyInChanged(const QString& text);
    void instalmentChosen(int index);
    void cashKindChosen(int index);
    void cashNoEntered(const QString& text);
    void paymentClicked(int row);

private:
    bool m_showing = false;
    class CashNoStop* m_cashNoStop = nullptr;
};
