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

// "예수관리": the units a shop holds for its customers, with a reservation or alteration mark, in
// seven views; ticked units are secured or finished, or set back to pending.
class TORVA350 : public BackOfficeScreen {
    Q_OBJECT
public:
    TORVA350();

    void m_clear() override;

    void sFormInit();
    void sSpreadReset();
    void cboBrand_Click();
    void cboStore_Click();
    void cmdChoice_Click(int index);
    void cmdReserve_Click(int index);
    void cmdRepair_Click(int index);

    // The last view run; -1 before the first.
    int lastView() const { return m_lastView; }
    // The unit each grid row shows, by row (row 1 first).
    const QList<UnitKey>& rowKeys() const { return m_keys; }

    QGroupBox* Frame1 = nullptr;
    QGroupBox* Frame2 = nullptr;
    QDateEdit* dtpStart = nullptr;
    QDateEdit* dtpEnd = nullptr;
    QComboBox* cboYY0 = nullptr;
    QComboBox* cboYY = nullptr;
    QComboBox* cboBrand = nullptr;
    QComboBox* cboStore = nullptr;
    QComboBox* cboGT22 = nullptr;
    QComboBox* cboGT23 = nullptr;
    QComboBox* cboSchool = nullptr;
    QComboBox* cboUniform = nullptr;
    QLineEdit* txtYY = nullptr;
    QLineEdit* txtBan = nullptr;
    QLineEdit* txtName = nullptr;
    QPushButton* cmdChoice[7] = {};
    QPushButton* cmdReserve[2] = {};
    QPushButton* cmdRepair[2] = {};
    SpreadGrid* SP3 = nullptr;

protected:
    void formLoad() override;

private:
    void buildForm();
    void runMark(HeldMark mark);
    QList<UnitKey> tickedUnits() const;
    static QString codeAt(const QComboBox* box, const CodeList& codes);

    HeldGoods m_logic;
    UnitMarks m_marks;
    CodeList m_brands, m_stores, m_seasons, m_genders, m_schools, m_items;
    QList<UnitKey> m_keys;
    int m_lastView = -1;
    bool m_loaded = false;
};
