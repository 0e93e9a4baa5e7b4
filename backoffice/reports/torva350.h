#pragma once

#include "unitlistform.h"

class QPushButton;

// "예수관리": the units a shop holds for its customers, with a reservation or alteration mark, in
// seven views; ticked units are secured or finished, or set back to pending.
class TORVA350 : public UnitListScreen {
    Q_OBJECT
public:
    TORVA350();

    void sFormInit() override;
    void cmdChoice_Click(int index) override;
    void cmdReserve_Click(int index);
    void cmdRepair_Click(int index);

    QComboBox* cboYY0 = nullptr;
    QComboBox* cboYY = nullptr;
    QComboBox* cboGT22 = nullptr;
    QComboBox* cboGT23 = nullptr;
    QLineEdit* txtYY = nullptr;
    QLineEdit* txtBan = nullptr;
    QPushButton* cmdChoice[7] = {};
    QPushButton* cmdReserve[2] = {};
    QPushButton* cmdRepair[2] = {};

protected:
    std::optional<QList<ListEntry>> schoolsOf(const QString& brand, const QString& store) override;
    std::optional<QList<ListEntry>> itemsOf(const QString& brand, const QString& store) override;

private:
    void buildForm();
    void runMark(HeldMark mark);

    HeldGoods m_logic;
    CodeList m_seasons, m_genders;
};
