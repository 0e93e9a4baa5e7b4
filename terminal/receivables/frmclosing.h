#pragma once

#include "dayclosing.h"

#include <QDate>
#include <QDialog>

#include <array>

class TerminalSession;

class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class SpreadGrid;

// "영업마감": the opened shop's card takings per card company over a range of days and for one
// day, and the day's closing sheet, which it closes into T_STORE_CLOSE, reopens and prints as the
// closing slip. Opened from the sale screen's "마감"; nothing is read until "조회".
class frmClosing : public QDialog {
    Q_OBJECT
public:
    explicit frmClosing(TerminalSession& session);

    // 0 "조회", 1 "마감", 2 "출력", 3 "수정".
    void cmdChoice_Click(int index);
    // Grid set-up and the defaults of a fresh window.
    void Form_init_rtn();
    // The query of the picked day and its display, ending with the Enter computation.
    void Closing_Select_rtn();
    void Value_cls_rtn();
    // Enter in either typed box: 잔액 and 현금 결산 follow the typed amounts.
    void txtValue_Enter();

    QLabel* lblFTitle1 = nullptr;
    QPushButton* lblFExit1 = nullptr;
    QLabel* lblStoreNM = nullptr;
    QDateEdit* dtpStart = nullptr;
    QDateEdit* dtpEnd = nullptr;
    std::array<QLabel*, 2> lblSerchDt{};
    std::array<QPushButton*, 4> cmdChoice{};
    SpreadGrid* GRPSP1 = nullptr;  // 누계
    SpreadGrid* GRPSP2 = nullptr;  // 일계
    QLabel* lblCloseTm = nullptr;
    std::array<QLabel*, 10> lblValue{};
    std::array<QLineEdit*, 2> txtValue{};  // 수입, 지출

    // The day the shown figures belong to; invalid before the first query.
    QDate shownDay() const { return m_shownDay; }

private:
    void fillGrid(SpreadGrid& grid, const QList<CardTakings>& rows);
    // A closed day whose stored sheet no longer holds the day's figures: the clerk is told and
    // may store the sheet again.
    void offerStoreAgain();
    // "마감": the unfinished orders told of, then the day's sheet stored and shown again.
    void closeDay();
    void showSheet(const ClosingSheet& sheet);
    ClosingSlip shownSlip() const;

    TerminalSession& m_session;
    DayClosing m_logic;
    QDate m_shownDay;
    // What the sheet's labels show, and the balance last worked out from the typed amounts.
    ClosingSheet m_sheet;
    std::optional<CashBalance> m_balance;
};
