#pragma once

#include "codelist.h"
#include "subitems.h"

#include <QDialog>

class CodeButtonArray;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class SpreadGrid;

// "공통복종 관리": the common sub-items of one base item of the item master, and the schools that
// wear each of them per student gender. Opened modally by the item master, which hands over its
// editor's codes through setContext() and then asks for the list.
class TORVA115_SUB : public QDialog {
    Q_OBJECT
public:
    explicit TORVA115_SUB(QWidget* parent = nullptr);

    // Takes the opener's codes in the order it fills them: season, gender (which presets the
    // gender buttons), size table, item group, unit type, item sequence, mixed flag (which moves a
    // mixed item onto boys), then the caption line.
    void setContext(const SubItemContext& ctx);
    const SubItemContext& context() const { return m_ctx; }

    // The sub-item list of the base item.
    void sSelectQuery();
    // Both school grids for the picked sub-item and the pressed gender button.
    void sSchoolSelectQuery();
    void sSaveQuery();
    // Empties the editor; keeping the base item presets the gender buttons again.
    void sEditorClear(bool keepBase);

    // A click on line `row` of the list picks that sub-item (an empty line starts a new one).
    void SP1_Click(int col, int row);
    void optGT23_Click(int index);
    void cmdRight_Click();
    void cmdLeft_Click();
    void cmdDel_Click();

    // The picked sub-item's two-digit sequence; empty while a new one is entered.
    QString pickedSeq() const { return m_comSeq; }
    // The student gender of the pressed gender button: "1", "2" or empty.
    QString selectedStudentGender() const;

    QLineEdit* txtcodenm = nullptr;
    QLineEdit* txtComCode = nullptr;
    QLineEdit* txtComName = nullptr;
    QPlainTextEdit* txtComButName = nullptr;
    QPushButton* cmdButton = nullptr;
    QLineEdit* txtComSpec = nullptr;
    QRadioButton* optON = nullptr;
    QRadioButton* optOFF = nullptr;
    QPushButton* cmdExit = nullptr;
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdDel = nullptr;
    QGroupBox* fraGT23 = nullptr;
    CodeButtonArray* optGT23 = nullptr;
    QPushButton* cmdRight = nullptr;
    QPushButton* cmdLeft = nullptr;
    SpreadGrid* SP1 = nullptr;
    SpreadGrid* SP2 = nullptr;
    SpreadGrid* SP3 = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildForm();
    void sFormInit();
    void genderStep();
    void mixStep();
    void moveTicked(SpreadGrid* from, SpreadGrid* to);
    void tickAll(SpreadGrid* grid, int col, int row);
    SubItemInput editorInput() const;
    bool requiredFilled();

    SubItemContext m_ctx;
    QString m_comSeq;
    CodeList m_codes23;
    SubItems m_logic;
    bool m_initialised = false;
};
