#pragma once

#include "codelist.h"
#include "reservations.h"
#include "toolbarscreen.h"
#include "unitmarks.h"

class QComboBox;
class QDateEdit;
class QGroupBox;
class QLineEdit;
class QPushButton;
class SpreadGrid;

// "배송장": the units a customer asked to have sent by parcel, all, shipped or not; ticked units are
// shipped with carrier, date and waybill, or the shipment is taken back.
class TORVA355 : public BackOfficeScreen {
    Q_OBJECT
public:
    TORVA355();

    void m_clear() override;

    void sFormInit();
    void sSpreadReset();
    void cboBrand_Click();
    void cboStore_Click();
    void cmdChoice_Click(int index);
    void cmdPayment_Click(int index);
    // The workbook written, empty when none was.
    QString cmdExcel1_Click();

    int lastView() const { return m_lastView; }
    const QList<UnitKey>& rowKeys() const { return m_keys; }

    QGroupBox* Frame1 = nullptr;
    QGroupBox* Frame2 = nullptr;
    QDateEdit* dtpStart = nullptr;
    QDateEdit* dtpEnd = nullptr;
    QComboBox* cboBrand = nullptr;
    QComboBox* cboStore = nullptr;
    QComboBox* cboSchool = nullptr;
    QComboBox* cboUniform = nullptr;
    QLineEdit* txtName = nullptr;
    QLineEdit* txtTel = nullptr;
    QPushButton* cmdChoice[3] = {};
    QPushButton* cmdExcel1 = nullptr;
    QComboBox* cboGT36 = nullptr;
    QLineEdit* txtPaymentNM = nullptr;
    QDateEdit* dtpPamentDT = nullptr;
    QPushButton* cmdPayment[2] = {};
    SpreadGrid* SP3 = nullptr;

protected:
    void formLoad() override;

private:
    void buildForm();
    QList<UnitKey> tickedUnits() const;
    static QString codeAt(const QComboBox* box, const CodeList& codes);

    ParcelShipping m_logic;
    UnitMarks m_marks;
    CodeList m_brands, m_stores, m_carriers, m_schools, m_items;
    QList<UnitKey> m_keys;
    int m_lastView = -1;
    bool m_loaded = false;
};
