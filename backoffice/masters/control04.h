#pragma once

#include "brandlookup.h"

#include <QDialog>

class QLineEdit;
class QPushButton;
class SpreadGrid;

// The code lookup dialog: the caption is the kind the opener put into gsLookupKind, the list the
// rows of that kind; "확인" hands the marked row back through gsLookupCode and gsLookupName,
// "닫기" empties both. Shown modally; each showing is a new dialog.
class Control04 : public QDialog {
    Q_OBJECT
public:
    explicit Control04(QWidget* parent = nullptr);

    // Lays out the grid and reads the rows of the current kind and name box.
    void Form_cls_rtn();

    QLineEdit* txtcodenm() const { return m_txtcodenm; }
    SpreadGrid* GRPSP1() const { return m_grid; }
    // The row carrying the mark, 0 when none does.
    int markedRow() const;

    void cmdChoice_Click();
    void cmdExit_Click();
    void GRPSP1_Click(int col, int row);

public Q_SLOTS:
    // The dialog has no control box: it closes through its two buttons only.
    void reject() override {}

private:
    QLineEdit* m_txtcodenm = nullptr;
    SpreadGrid* m_grid = nullptr;
    QPushButton* m_cmdChoice = nullptr;
    QPushButton* m_cmdExit = nullptr;
    BrandLookup m_lookup;
};
