#pragma once

#include "codelist.h"
#include "schoolmaster.h"
#include "schooluniforms.h"
#include "toolbarscreen.h"

#include <QList>
#include <QString>

class CodeButtonArray;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class SpreadGrid;

// "학교코드 관리": the company's schools on the left, the garments the students of the picked
// school wear on the right.
class TORVA110 : public BackOfficeScreen {
    Q_OBJECT
public:
    TORVA110();

    void m_clear() override { sInputClear(); }
    void m_Search() override { sSelectQuery(); }
    void m_Save() override { sSaveQuery(); }
    void m_Delete() override { cmdDelete_Click(); }

    // The screen's routines.
    void sGridSet();
    void sInputClear();
    void sSelectQuery();
    void sSaveQuery();
    void cmdDelete_Click();
    void SP1_Click(int col, int row);

    // The garment panel.
    void sUniformSelect();
    void SubSaveQuery();
    void cmdRight_Click();
    void cmdLeft_Click();
    void optGT23_Click(int index);
    void chkGT22_Click(int index);
    void SP_DblClick(SpreadGrid* grid, int col, int row);

    // The picked school of the panel ("선택내용"): its short name and code; the gender "1"/"2" or
    // empty; the ticked season codes.
    QString pickedSchoolName() const;
    QString pickedSchoolCode() const { return m_schoolTag; }
    QString gender() const { return m_txtGT23; }
    QStringList seasons() const { return m_txtGT22; }

protected:
    void formLoad() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildForm();
    void fillUniformGrid(SpreadGrid* grid, const QList<UniformItem>& items);
    void moveTicked(SpreadGrid* from, SpreadGrid* to);
    QList<UniformKey> gridKeys(SpreadGrid* grid) const;
    void clearGrid(SpreadGrid* grid, int rows);
    void setCodeBox(QLineEdit* box, CodeButtonArray* array, const CodeList& codes, const QString& code);

    SchoolMaster m_logic;
    SchoolUniforms m_uniforms;
    bool m_loaded = false;

    QLabel* m_lblCode = nullptr;
    QLineEdit* m_txtGT25 = nullptr;
    QLineEdit* m_txtGT24 = nullptr;
    QLineEdit* m_txtFullName = nullptr;
    QLineEdit* m_txtName = nullptr;
    CodeButtonArray* m_optGT25 = nullptr;
    CodeButtonArray* m_optGT24 = nullptr;
    QRadioButton* m_optUSEYN[2] = {nullptr, nullptr};
    QCheckBox* m_chkSerch = nullptr;
    QGroupBox* m_fraList = nullptr;
    SpreadGrid* m_SP1 = nullptr;

    QLabel* m_lblSchoolName = nullptr;
    QString m_schoolTag;
    QGroupBox* m_fraGT23 = nullptr;
    CodeButtonArray* m_optGT23 = nullptr;
    CodeButtonArray* m_chkGT22 = nullptr;
    QString m_txtGT23;
    QStringList m_txtGT22;
    SpreadGrid* m_SP2 = nullptr;
    SpreadGrid* m_SP3 = nullptr;
    QPushButton* m_cmdRight = nullptr;
    QPushButton* m_cmdLeft = nullptr;

    CodeList m_codes25;
    CodeList m_codes24;
    CodeList m_codes23;
    CodeList m_codes22;

    // The listed schools, row i of SP1 being entry i - 1: the stored codes behind the names.
    QList<SchoolRow> m_rows;
    // The items worn as last listed: a move stores only what differs from it.
    QList<UniformKey> m_wornListed;
};
