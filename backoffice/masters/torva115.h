#pragma once

#include "codelist.h"
#include "garmentitems.h"
#include "toolbarscreen.h"

#include <functional>

class CodeButtonArray;
class QCheckBox;
class QDialog;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class SpreadGrid;

// Screen 115, the company's garment items: an editor of one base item with a button row per code
// group, and the filtered list of base items, from which the common sub-items and exclusive
// variants dialogs open.
class TORVA115 : public BackOfficeScreen {
    Q_OBJECT
public:
    TORVA115();

    void m_clear() override { sEditorClear(true); }
    void m_Search() override { sSelectQuery(); }
    void m_Save() override { sSaveQuery(); }

    void sSelectQuery();
    void sSaveQuery();
    void cmdDelUnif_Click();
    void sEditorClear(bool editorOnly);
    void sKeyFieldsEnable(bool enabled);
    void sCodeLabelSet();
    void SP1_Click(int col, int row);
    void SP1_DblClick(int col, int row);

    // Runs before a dialog opened from the list is shown modally, so a test can work it and close
    // it; the screen shows it with exec() otherwise.
    void setDialogHook(std::function<void(QDialog*)> hook) { m_dialogHook = std::move(hook); }

    QLineEdit* txtGT22 = nullptr;
    QLineEdit* txtGT23 = nullptr;
    QLineEdit* txtGT26 = nullptr;
    QLineEdit* txtGT28 = nullptr;
    QLineEdit* txtCGT01 = nullptr;
    CodeButtonArray* optGT22 = nullptr;
    CodeButtonArray* optGT23 = nullptr;
    CodeButtonArray* optGT26 = nullptr;
    CodeButtonArray* optGT28 = nullptr;
    CodeButtonArray* optCGT01 = nullptr;
    CodeButtonArray* chkGT22 = nullptr;
    CodeButtonArray* chkGT23 = nullptr;
    CodeButtonArray* chkGT28 = nullptr;
    CodeButtonArray* chkCGT01 = nullptr;
    QLabel* lblCode = nullptr;
    QLineEdit* txtCode = nullptr;
    QLineEdit* txtName = nullptr;
    QCheckBox* chkMix = nullptr;
    QPlainTextEdit* txtButName = nullptr;
    QPushButton* cmdButton = nullptr;
    QLineEdit* txtSpec = nullptr;
    QRadioButton* optUSEYN[2] = {nullptr, nullptr};
    QPushButton* cmdDelUnif = nullptr;
    SpreadGrid* SP1 = nullptr;

protected:
    void formLoad() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildForm();
    void sFormInit();
    void optGT22_Click(int index);
    void showDialog(QDialog* dialog);

    QFrame* Frame1 = nullptr;
    QGroupBox* Frame4 = nullptr;
    CodeList m_codes22;
    CodeList m_codes23;
    CodeList m_codes26;
    CodeList m_codes28;
    CodeList m_codesCGT01;
    bool m_ready = false;
    std::function<void(QDialog*)> m_dialogHook;
    GarmentItems m_logic;
};
