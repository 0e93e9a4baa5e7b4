#pragma once

#include "codelist.h"
#include "g2bstatus.h"
#include "toolbarscreen.h"

class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class SpreadGrid;

// Screen 210, how far the school-led purchase has come: per contract school the roster, the buyers
// and the transferred total; for a chosen school its students and other buyers, their export and
// the printed statement. Reads only.
class TORVA210 : public BackOfficeScreen {
    Q_OBJECT
public:
    TORVA210();

    void m_clear() override { sScreenClear(); }
    void m_Search() override { sSelectQuery(); }

    void sScreenClear();
    void sSelectQuery();
    // A click on a school's row lists its students; the header and empty rows are passed over.
    void SP1_Click(int col, int row);
    void cmdViewSale1_Click();
    void cmdExcel_Click();
    // The statement of the chosen school: printed once, then saved in the report folder.
    void cmdPrint_Click();

    // The school code behind the chosen school's label.
    QString chosenSchool() const { return m_schoolCode; }

    QLineEdit* txtYYYY = nullptr;
    QComboBox* cboGT22 = nullptr;
    QLabel* lblYYYY = nullptr;
    QLabel* lblSeason = nullptr;
    QLabel* lblTotal[5] = {nullptr, nullptr, nullptr, nullptr, nullptr};
    QLabel* lblSchhoolNM = nullptr;
    QLineEdit* txtReturn[2] = {nullptr, nullptr};
    QPushButton* cmdViewSale1 = nullptr;
    QPushButton* cmdChexk = nullptr;
    QPushButton* cmdExcel = nullptr;
    QPushButton* cmdPrint = nullptr;
    SpreadGrid* SP1 = nullptr;
    SpreadGrid* SP3 = nullptr;

protected:
    void formLoad() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildForm();
    QString seasonCode() const;

    QFrame* Frame1 = nullptr;
    QGroupBox* Frame3 = nullptr;
    QGroupBox* Frame2 = nullptr;
    CodeList m_seasons;
    QList<SchoolProgress> m_schools;
    QList<StudentLine> m_lines;
    QString m_schoolCode;
    bool m_loading = false;
    G2bStatus m_logic;
};
