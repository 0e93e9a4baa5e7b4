#pragma once

#include "brandlookup.h"

#include <QDialog>

class QLineEdit;
class QPushButton;
class SpreadGrid;

// The code lookup dialog: the caption is the kind its opener names, the list the rows of that kind;
// "확인" hands the marked row back through chosenCode() and chosenName(), "닫기" leaves both empty.
// Shown modally; each showing is a new dialog.
class Control04 : public QDialog {
    Q_OBJECT
public:
    explicit Control04(const QString& kind, QWidget* parent = nullptr);

    // Lays out the grid and reads the rows of the kind and the name box.
    void Form_cls_rtn();

    QLineEdit* txtcodenm() const { return m_txtcodenm; }
    SpreadGrid* GRPSP1() const { return m_grid; }
    // The row carrying the mark, 0 when none does.
    int markedRow() const;
    // What "확인" took from the marked row (upper case), empty before it and after "닫기".
    QString chosenCode() const { return m_chosenCode; }
    QString chosenName() const { return m_chosenName; }

    void cmdChoice_Click();
    void cmdExit_Click();
    void GRPSP1_Click(int col, int row);

public Q_SLOTS:
    // The dialog has no control box: it closes through its two buttons only.
    void reject() override {}

private:
    QString m_kind;
    QString m_chosenCode;
    QString m_chosenName;
    QLineEdit* m_txtcodenm = nullptr;
    SpreadGrid* m_grid = nullptr;
    QPushButton* m_cmdChoice = nullptr;
    QPushButton* m_cmdExit = nullptr;
    BrandLookup m_logic;
};
