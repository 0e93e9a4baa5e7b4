#pragma once

#include "codelist.h"
#include "reservations.h"
#include "toolbarscreen.h"

class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QTabWidget;
class SpreadGrid;
struct SpreadColumn;

// "예약관리": reserved units per school, item, shop and size, not handed over, in detail or still
// unsecured ("예약현황"), and one brand's open orders and stock balanced against its unsecured
// reservations ("예약준비[미지급]"). Controls that both tabs have are arrays indexed by tab.
class TORVA340 : public BackOfficeScreen {
    Q_OBJECT
public:
    TORVA340();

    void m_clear() override;

    void sFormInit();
    void sSpreadReset();
    void cboBrand_Click();
    void cboStore_Click(int index);
    void sGridSetSP3();
    void sGridSetSP4();
    void sUniformListTab0();
    void sUniformListTab1();
    void sSpRowTotal();
    void cmdViewSch_Click();   // "미지급"
    void cmdViewSch2_Click();  // "상세조회"
    void cmdViewSch3_Click();  // "미확보"
    void cmdViewSch4_Click();  // the balance
    // The workbook written, empty when none was.
    QString cmdExcel1_Click();
    QString cmdExcel2_Click();

    QString currentModelYear() const { return m_currYear; }

    QTabWidget* SSTab1 = nullptr;
    QGroupBox* Frame1[2] = {};
    QGroupBox* Frame2[2] = {};
    QDateEdit* dtpStart[2] = {};
    QDateEdit* dtpEnd[2] = {};
    QLabel* lblYY[2] = {};
    QComboBox* cboYY[2] = {};
    QComboBox* cboBrand = nullptr;
    QComboBox* cboStore[2] = {};  // on tab 1 the brands
    QComboBox* cboGT22[2] = {};
    QComboBox* cboGT23[2] = {};
    QComboBox* cboGT25[2] = {};
    QComboBox* cboSchool[2] = {};
    QComboBox* cboUniform[2] = {};
    QRadioButton* optSort[2] = {};
    QLabel* Label2[2] = {};
    QPushButton* cmdViewSch = nullptr;
    QPushButton* cmdViewSch2 = nullptr;
    QPushButton* cmdViewSch3 = nullptr;
    QPushButton* cmdViewSch4 = nullptr;
    QPushButton* cmdExcel1 = nullptr;
    QPushButton* cmdExcel2 = nullptr;
    SpreadGrid* SP3 = nullptr;
    SpreadGrid* SP4 = nullptr;

protected:
    void formLoad() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildForm();
    QWidget* buildTab(int tab);
    void connectAll();
    void gridHeaders(SpreadGrid& grid, const QList<SpreadColumn>& fixed, const QList<SizeTableLabels>& rows);
    void fillSchools(int tab, const std::optional<QList<ListEntry>>& rows);
    void showView(ReservationView view);
    ReservationFilter tab0Filter() const;
    QStringList tab1Levels() const;
    static QString codeAt(const QComboBox* box, const CodeList& codes);

    ReservationReport m_logic;
    CodeList m_brands0, m_stores0, m_brands1;
    CodeList m_seasons[2], m_genders[2], m_levels1;
    CodeList m_schools[2], m_items[2];
    QString m_currYear;
};
