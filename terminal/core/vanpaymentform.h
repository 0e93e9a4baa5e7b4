#pragma once

#include <QString>

// The columns of a payment line in every payment window's grid and in S_ADJUST, in this order.
namespace paycol {
enum : int {
    PayName = 1, PayAmt, PayType, PayInfoNo, AppNo, AppGita, AppAmt, CancelGb, AppSorDt, AppSorNo, CancelDt,
    FinishYn, AppDtTm,
};
inline constexpr int kColumns = 13;
}  // namespace paycol

// What the card layer reads from and writes into the payment window that calls it: the hidden
// approval values, the instalment caption, the payment name of a cash-receipt line, the keyed
// amount and the payment grid. Grid rows and columns count from 1; the columns are those of a
// stored payment line, PAYNAME first and APPDTTM thirteenth. The layer keeps nothing between
// calls: everything it sends comes from here and everything it produces goes back here.
class VanPaymentForm {
public:
    virtual ~VanPaymentForm() = default;

    virtual QString cardAgree(int index) const = 0;     // lblCardAgree(0) .. (9)
    virtual QString instalmentCaption() const = 0;      // caption of the instalment button
    virtual QString cashPayName() const = 0;            // "현금" or "계좌" for a cash-receipt line
    virtual QString keyIn() const = 0;                  // the amount box as typed

    virtual int paymentRowCount() const = 0;
    virtual void setPaymentRowCount(int rows) = 0;
    virtual QString paymentText(int row, int column) const = 0;
    // The window blanks a lone "0", as every payment cell shows it.
    virtual void setPaymentText(int row, int column, const QString& text) = 0;

    virtual void beep() {}
};
