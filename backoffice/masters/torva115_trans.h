#pragma once

#include "codelist.h"
#include "variants.h"

#include <QDialog>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QStatusBar;
class SpreadGrid;

// "전용 관리": the exclusive variants of one garment item and the schools of each, opened modally
// by the item master for the item picked in its list. Each opening is a new dialog.
class TORVA115_Trans : public QDialog {
    Q_OBJECT
public:
    explicit TORVA115_Trans(QWidget* parent = nullptr);

    // The item whose variants the dialog keeps (its code, trimmed) and the caption line the opener
    // composes for it.
    void setItem(const QString& uniformCd, const QString& caption);

    // The variants of the item into the list.
    void sSelectQuery();
    // Both school lists of the selected variant (none selected: no school is assigned).
    void sSchoolSelectQuery();
    void sSaveQuery();
    void sEditorClear();

    // A click on line `row` of the list picks that variant; a blank line starts a new one.
    void SP1_Click(int col, int row);
    // "◀" assigns the ticked schools, "▶" takes them back; each move is saved at once.
    void cmdRight_Click();
    void cmdLeft_Click();

    // The item's code and the selected variant's code (empty: none).
    QString uniformCd() const { return m_uniformCd; }
    QString selectedCode() const { return m_code; }
    // Panel 1 of the status bar.
    QString statusText() const;

    SpreadGrid* SP1 = nullptr;
    SpreadGrid* SP2 = nullptr;
    SpreadGrid* SP3 = nullptr;
    QLabel* lblUniformName = nullptr;
    QLineEdit* txtColor = nullptr;
    QLineEdit* txtMateril = nullptr;
    QLineEdit* txtPattern = nullptr;
    QLineEdit* txtBtn = nullptr;
    QRadioButton* optUSEYN[2] = {nullptr, nullptr};
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdExit = nullptr;
    QPushButton* cmdRight = nullptr;
    QPushButton* cmdLeft = nullptr;
    QPushButton* cmdSerch2 = nullptr;
    QComboBox* cboGT25 = nullptr;
    QComboBox* cboGT24 = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildForm();
    void sFormInit();
    void setStatus(const QString& text);
    void moveTicked(SpreadGrid* from, SpreadGrid* to);
    void tickAll(SpreadGrid* grid, int col, int row);

    QGroupBox* Frame1 = nullptr;
    QGroupBox* Frame2 = nullptr;
    QGroupBox* Frame4 = nullptr;
    QLabel* m_status = nullptr;
    QStatusBar* sbStatusBar = nullptr;
    CodeList m_codes25;
    CodeList m_codes24;
    QString m_uniformCd;
    QString m_code;
    ItemVariants m_logic;
};
