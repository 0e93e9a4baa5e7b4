#pragma once

#include "codelist.h"
#include "unitbookwindow.h"

class QComboBox;

// "배송관리", the shipping book: the parcel units of the shop's completed sales, shipped with a
// carrier and waybill ("출고") or taken back ("출고취소"), exported ("배송현황") and given parcel
// tags on the receipt printer ("Tag"). Opened from the sale screen's "택배장".
class frmPayment_2 : public UnitBookWindow {
    Q_OBJECT
public:
    explicit frmPayment_2(TerminalSession& session);

    QComboBox* cboGT36 = nullptr;
    QPushButton* cmdExcel = nullptr;
    QPushButton* cmdTagPrt = nullptr;

    // 0 "조회", 1 "배송", 2 "미배송".
    void cmdChoice_Click(int index) override;
    // 0 "출고", 1 "출고취소".
    void cmdPayment_Click(int index);
    void cmdExcel_Click();
    void cmdTagPrt_Click();

    // The workbook the last export wrote, empty when it wrote none.
    QString exportedFile() const { return m_exported; }

private:
    CodeList m_carriers;
    QString m_exported;
    QList<UnitBookRow> m_rows;
};
