#pragma once

#include "unitlistform.h"

class QPushButton;

// "배송장": the units a customer asked to have sent by parcel, all, shipped or not; ticked units are
// shipped with carrier, date and waybill, or the shipment is taken back.
class TORVA355 : public UnitListScreen {
    Q_OBJECT
public:
    TORVA355();

    void sFormInit() override;
    void cmdChoice_Click(int index) override;
    void cmdPayment_Click(int index);
    // The workbook written, empty when none was.
    QString cmdExcel1_Click();

    QLineEdit* txtTel = nullptr;
    QPushButton* cmdChoice[3] = {};
    QPushButton* cmdExcel1 = nullptr;
    QComboBox* cboGT36 = nullptr;
    QLineEdit* txtPaymentNM = nullptr;
    QDateEdit* dtpPamentDT = nullptr;
    QPushButton* cmdPayment[2] = {};

protected:
    std::optional<QList<ListEntry>> schoolsOf(const QString& brand, const QString& store) override;
    std::optional<QList<ListEntry>> itemsOf(const QString& brand, const QString& store) override;

private:
    void buildForm();

    ParcelShipping m_logic;
    CodeList m_carriers;
};
