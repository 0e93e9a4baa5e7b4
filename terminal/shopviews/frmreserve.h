#pragma once

#include "keepingtag.h"
#include "reserveboard.h"
#include "unitmarks.h"

#include <QDialog>
#include <QList>

#include <array>

class TerminalSession;
class MultiSelectPicker;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class SpreadGrid;

// "예수관리", the follow-up board: the opened shop's sold units that carry a reservation or an
// alteration mark, narrowed by season, gender, item, school, model years, sale period, name and
// telephone and by the state of the marks. Ticked units are secured or have their alteration
// completed (or either undone), and their orders' keeping tags are printed.
class frmReserve : public QDialog {
    Q_OBJECT
public:
    explicit frmReserve(TerminalSession& session);

    // 0 "조회", 1 "미확보", 2 "예약확보", 3 "미수선", 4 "수선완료".
    void cmdChoice_Click(int index);
    // 0 "예약확보", 1 "확보취소".
    void cmdReserve_Click(int index);
    // 0 "수선완료", 1 "완료취소", 2 "수선중" (hidden, writes nothing).
    void cmdRepair_Click(int index);
    void cmdKeepPrt_Click();
    // A click on the grid: on the tick column's header it ticks every row, or unticks them all
    // when the first row is ticked.
    void GRPSP1_Click(int col, int row);
    void lblFExit1_Click();

    // The index of the last list, -1 before the first.
    int lastList() const { return m_lastList; }

    static constexpr int kTickCol = 12;

    QLabel* lblFTitle1 = nullptr;
    QPushButton* lblFExit1 = nullptr;
    std::array<QRadioButton*, 2> optSeason{};   // "동복", "하복"
    std::array<QRadioButton*, 3> optSchDivi{};  // "전체", "남", "여"
    QPushButton* cmdUniType = nullptr;
    QPushButton* cmdSerchSch = nullptr;
    std::array<QComboBox*, 2> cboYY{};
    QDateEdit* dtpEnd = nullptr;
    QDateEdit* dtpStart = nullptr;
    QLineEdit* txtTel = nullptr;
    QLineEdit* txtName = nullptr;
    std::array<QPushButton*, 5> cmdChoice{};
    QComboBox* cboKeep = nullptr;
    std::array<QPushButton*, 2> cmdReserve{};
    QPushButton* cmdKeepPrt = nullptr;
    std::array<QPushButton*, 3> cmdRepair{};
    SpreadGrid* GRPSP1 = nullptr;
    MultiSelectPicker* schoolPicker = nullptr;  // SPLVL1-3
    MultiSelectPicker* itemPicker = nullptr;    // SPSubM1-3

private:
    void Form_cls_rtn();
    void buildPickers();
    int gender() const;
    void highlightAction(QPushButton* pressed);
    // The ticked rows' positions, in grid order.
    QList<int> tickedRows() const;
    void untick(const QList<int>& rows);
    TagRun printTags(KeepingTag::Caller caller);
    // One press of a mark button: the ticked units in one transaction, then (securing, with the
    // automatic tag) the tags, then the last list again.
    void runMark(HeldMark mark);

    TerminalSession& m_session;
    ReserveBoard m_logic;
    KeepingTag m_tag;
    UnitMarks m_marks;
    QList<UnitKey> m_keys;  // each row's unit
    int m_lastList = -1;
};
