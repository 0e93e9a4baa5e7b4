#pragma once

#include "codelist.h"
#include "toolbarscreen.h"
#include "usermaster.h"

#include <QList>
#include <QString>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class SpreadGrid;

// "사용자 관리": the company's users and the program-list entries each may open. Picking a user
// in the list fills the entry frame and the rights list; the save writes the user and the marked
// rights together.
class TORVA162 : public BackOfficeScreen {
    Q_OBJECT
public:
    TORVA162();

    void m_clear() override;
    void m_Search() override;
    void m_Save() override;
    void m_Delete() override;

    void sGridSet();
    void sInputClear();
    void sSelectQuery();
    void sSelectQuery2();
    void sSaveQuery();
    void cmdDelete_Click();

    // Grid clicks (column, row) and the authority's change.
    void SP1_Click(int col, int row);
    void SP2_Click(int col, int row);
    void cboGT01_Click();

    // The id of the user being edited (the hidden lblCode); empty for a new user.
    QString editedId() const;

    QLineEdit* txtID = nullptr;
    QLineEdit* txtName = nullptr;
    QLineEdit* txtPW = nullptr;
    QComboBox* cboGT01 = nullptr;
    QComboBox* cboStore = nullptr;
    QRadioButton* optUSEYN[2] = {nullptr, nullptr};
    QLabel* lblCode = nullptr;
    SpreadGrid* SP1 = nullptr;  // rights
    SpreadGrid* SP2 = nullptr;  // users
    QGroupBox* fraInput = nullptr;
    QGroupBox* fraAuth = nullptr;
    QGroupBox* fraList = nullptr;

    const CodeList& authorityList() const { return m_gt01; }
    const CodeList& shopList() const { return m_stores; }

protected:
    void formLoad() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildForm();
    QString currentAuthority() const;

    UserMaster m_logic;
    CodeList m_gt01;
    CodeList m_stores;
    // The listed users, row i of the user list being m_users[i - 1].
    QList<UserListRow> m_users;
    // The shop stored for the picked user, kept unless the operator chooses another entry.
    QString m_pickedStoreCd;
    bool m_storeChosen = false;
    bool m_loaded = false;
};
