#pragma once

#include "codelist.h"
#include "storemaster.h"
#include "toolbarscreen.h"

#include <array>

class QButtonGroup;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class SpreadGrid;

// Screen 105, the shops of the company: the list, a shop's inputs, its save and deletion, and the
// two dialogs it opens (the brand lookup and the school notices).
class TORVA105 : public BackOfficeScreen {
    Q_OBJECT
public:
    TORVA105();

    void m_Excel() override;
    void m_clear() override;
    void m_Search() override;
    void m_Save() override;
    void m_Delete() override;

    void sSelectQuery();
    void sScreenClear();
    void sSaveQuery();
    void cmdDelete_Click();
    // A click on line `row` of the list loads that shop; the header line does nothing.
    void SP1_Click(int col, int row);
    void cmdSerch_Click();
    void cmdNotice_Click();

    SpreadGrid* SP1() const { return m_SP1; }
    // The code of the loaded shop, empty for a new one.
    QString storeCode() const;
    // The brand chosen for the shop (the label's caption and tag).
    QString brandName() const;
    QString brandCode() const { return m_brandCode; }

protected:
    void formLoad() override;

private:
    // A list-only combo given a stored value it has no entry for keeps that value until the user
    // chooses an entry, so a save does not write a value nobody chose.
    struct Kept {
        bool active = false;
        QString value;
    };

    void buildForm();
    void sGridInit();
    StoreInput collectInput() const;
    void loadCombo(QComboBox* combo, int index, Kept& kept, const QString& stored);

    QFrame* m_Frame1 = nullptr;
    QGroupBox* m_Frame4 = nullptr;
    SpreadGrid* m_SP1 = nullptr;

    QComboBox* m_cboGT03 = nullptr;
    QLabel* m_lblCode = nullptr;
    QLineEdit* m_txtName = nullptr;
    QLineEdit* m_txtFullName = nullptr;
    QLineEdit* m_txtNO = nullptr;
    QLineEdit* m_txtCEOName = nullptr;
    QLineEdit* m_txtTel = nullptr;
    QLineEdit* m_txtAddres = nullptr;
    QPushButton* m_cmdSerch = nullptr;
    QLabel* m_lblBrand = nullptr;
    QString m_brandCode;  // the label's tag
    QRadioButton* m_optUSEYN[2] = {nullptr, nullptr};
    QLineEdit* m_txtBankName = nullptr;
    QLineEdit* m_txtAccNo = nullptr;
    QLineEdit* m_txtDepositor = nullptr;
    QPlainTextEdit* m_txtRemark = nullptr;
    QPushButton* m_cmdNotice = nullptr;
    QComboBox* m_cboGT20 = nullptr;
    QLineEdit* m_txtVanSTRCD = nullptr;
    QComboBox* m_cboPort = nullptr;
    QLineEdit* m_txtPortNo = nullptr;
    QLineEdit* m_txtSpeed = nullptr;
    QComboBox* m_cboYYYY = nullptr;
    QRadioButton* m_optCBUSEYN[2] = {nullptr, nullptr};
    std::array<QComboBox*, 10> m_cboSet{};

    CodeList m_gt03;
    CodeList m_gt20;
    Kept m_keptVan;
    Kept m_keptPort;
    Kept m_keptYear;
    std::array<Kept, 10> m_keptSet;

    // The user picked a model year since the shop was loaded or the screen cleared.
    bool m_yearChosen = false;

    StoreMaster m_logic;
    QList<StoreListRow> m_rows;  // the list's lines, behind the grid's hidden columns
};
