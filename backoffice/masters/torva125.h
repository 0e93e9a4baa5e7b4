#pragma once

#include "storeschools.h"
#include "toolbarscreen.h"

#include <QSet>
#include <QString>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class SpreadGrid;

// "취급학교 설정": the schools each store handles. The user picks a store in the store list, marks
// schools in the registered list or in the list of schools the store does not handle, and moves
// them across with the arrow buttons; every move is saved at once.
class TORVA125 : public BackOfficeScreen {
    Q_OBJECT
public:
    TORVA125();

    void m_clear() override;
    void m_Search() override;
    void m_Save() override;

    void sGridInit();
    void sSelectQuery();
    void sSchoolListQuery();
    void sSaveQuery();
    void sScreenClear();

    // Grid clicks (column, row) and the two arrow buttons.
    void SP1_Click(int col, int row);
    void SP2_Click(int col, int row);
    void SP3_Click(int col, int row);
    void cmdRight_Click();
    void cmdLeft_Click();

    // The picked store's code (the tag of lblStoreName); empty when none is picked.
    QString pickedStore() const { return m_storeCd; }

    QLabel* lblCode = nullptr;
    QLabel* lblStoreName = nullptr;
    QLineEdit* txtFullName = nullptr;
    QCheckBox* chkSerch = nullptr;
    SpreadGrid* SP1 = nullptr;
    SpreadGrid* SP2 = nullptr;
    SpreadGrid* SP3 = nullptr;
    QPushButton* cmdRight = nullptr;
    QPushButton* cmdLeft = nullptr;
    QGroupBox* fraTop = nullptr;
    QGroupBox* fraList = nullptr;
    QGroupBox* fraSchool = nullptr;

protected:
    void formLoad() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildForm();
    void toggleMark(SpreadGrid* grid, int row);
    void moveMarked(SpreadGrid* source, SpreadGrid* target);
    QStringList registeredCodes() const;

    StoreSchools m_logic;
    QString m_storeCd;
    // The registered schools as last read or saved: a save writes only the difference.
    QSet<QString> m_stored;
};
