#pragma once

#include "openorder.h"
#include "saleentry.h"

#include <QDateTime>
#include <QList>
#include <QPointer>
#include <QWidget>

#include <array>

class TerminalSession;

class QCalendarWidget;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class SpreadGrid;
class frmG2BSearch;
struct CustomerChoice;
struct CustomerTexts;
struct SaleScreenHandOver;

// The sale screen: one customer's sale from the level, school and customer to the lines and their
// totals. It opens from the day opening and is reset, never reloaded, between customers. Its
// pop-ups get what they need as values when it opens them and give their results back to it
// (showPopup), which it shows.
//
// The form is built in salescreenform.cpp; the level, school, item, year and size buttons are in
// salebuttonpanels.cpp, the line grid and its editing in salelinegrid.cpp, the open order's save
// and loading in saleheldorder.cpp and the pop-ups in salepopups.cpp.
class frmSale01 : public QWidget {
    Q_OBJECT
public:
    explicit frmSale01(TerminalSession& session);
    ~frmSale01() override;

    // ---- What the screen does with what its pop-ups gave back. ----
    // 0..5 level buttons, 6 reset, 7/8 winter/summer items, 9 extra items, 10 special sizes.
    void cmdRthBtn_Click(int index);
    // After the customer registration: "OK" opens the season's items, "NO" gives the level back.
    void Select_View(const QString& search);
    void sSpTotView();
    // 0..23 sizes, 24 closes the special-size panel, 25 "A/S".
    void cmdSiBtn_Click(int index);
    // The receivable collection for the line the registration's settlement chose.
    void Call_Sale51_Rtn();
    // Reads the order of the key back into the reset screen: head, lines, alteration lines and
    // parcel, and the school's contract in force. False, with the screen as it was, when the order
    // could not be read (already reported), has neither school nor lines, or was completed
    // meanwhile (said).
    bool Wait_Order_Load(const QString& ordDt, const QString& ordSeq);
    // After a write of the order was held back: reads it again as another terminal left it, or
    // starts over when it was completed.
    void reloadOrder(OrderGuard found);
    // Puts the order that a re-sale of a returned sale made on the screen as its open order, its
    // first line selected and the totals recomputed. False (after a message) leaves the screen as
    // it was.
    bool showResoldOrder(const QString& ordDt, const QString& ordSeq);
    // The totals lblValue(0..7) as computed last, which the checkout opens on.
    qint64 totalValue(int index) const { return m_totals.value.at(size_t(index)); }
    // What lblValue(index) shows: the totals, or what a choice put there since (the contract's
    // transfer, the receivable being settled, zeros without a current line).
    qint64 shownValue(int index) const { return m_shown.at(size_t(index)); }
    void showValue(int index, qint64 won);
    // The checkout on the totals above; the screen starts over after a completed or held sale.
    void openCheckout();
    // The school-led check's split of the amount due into the school's transfer and the rest.
    void takeSchoolTransfer(qint64 transfer, qint64 collect);

    // The screen's other handlers, public so that tests can press them.
    void cmdTopBtn_Click(int index);
    void lblTop_Click(int index);
    void calendarPicked(const QDate& date);
    void lblSchoolYY_Click(int index);
    void cmdSchool_Click(int index);
    void cmdUfBtn_Click(int index);
    void cmdYYBtn_Click(int index);
    void cmdSMBtn_Click(int index);
    void cmdMenuBtn_Click(int index);
    // Saves first (a failed save opens nothing), then the button's action.
    void cmdBotBtn_Click(int index);
    // Writes the open order as the screen shows it; `hold` draws a held-order number when the
    // order has none. False after the failure was shown.
    bool Update_OrderHead_RTN(bool hold = false);
    void cmdMidBtn_Click(int index);
    void lblFExit0_Click();
    // A click on a sale line makes it the current line; a double-click then acts on its column.
    void SP1_Click(int row);
    void SP1_DblClick(int col, int row);
    // The change panel: 5..9 sizes, 10..14 quantities 1 to 5.
    void cmdChgBtn_Click(int index);
    void cmdExit_Click();
    // The school-led purchase panel: prepared with its summary when "주관" opens it, and its list
    // ("조회", Enter in a box) for the school, model year and season on the screen at that moment.
    void sG2BListView();
    void cmdViewSale1_Click();

    // Shows the pop-up registered under `formName` modally over the screen; false when none is.
    // The screen's own pop-ups get their values from it here, and what they give back is shown.
    bool showPopup(const QString& formName);

    // ---- Controls. ----
    std::array<QPushButton*, 2> cmdTopBtn{};
    std::array<QLabel*, 4> lblTop{};
    std::array<QLabel*, 7> lblSchool{};
    QLabel* Label6 = nullptr;
    QFrame* Shape22 = nullptr;  // the school box, coloured by the contract
    QFrame* dateBox = nullptr;  // the box behind the date and weekday
    SpreadGrid* SP1 = nullptr;
    SpreadGrid* SP3 = nullptr;         // alteration lines, hidden
    SpreadGrid* spDelivery = nullptr;  // the parcel, hidden
    QCalendarWidget* DTP1 = nullptr;
    std::array<QPushButton*, 12> cmdMidBtn{};
    std::array<QLabel*, 8> lblValue{};
    QLineEdit* txtMemo = nullptr;
    std::array<QLabel*, 7> lblSchoolYY{};
    QFrame* Frame5 = nullptr;
    std::array<QPushButton*, 11> cmdRthBtn{};
    QFrame* Frame7 = nullptr;
    std::array<QPushButton*, 60> cmdSchool{};
    std::array<QPushButton*, 36> cmdUfBtn{};
    QFrame* Frame3 = nullptr;
    std::array<QPushButton*, 6> cmdYYBtn{};
    std::array<QPushButton*, 26> cmdSiBtn{};
    QFrame* Frame4 = nullptr;
    std::array<QLineEdit*, 5> txtSIZE{};
    QLineEdit* txtSizeMemo = nullptr;
    std::array<QPushButton*, 12> cmdSMBtn{};
    std::array<QPushButton*, 12> cmdBotBtn{};
    QFrame* Frame9 = nullptr;
    std::array<QPushButton*, 3> cmdMenuBtn{};
    QFrame* Frame1 = nullptr;
    std::array<QPushButton*, 15> cmdChgBtn{};  // 5..14 used
    QLabel* lblFExit0 = nullptr;
    frmG2BSearch* Frame2 = nullptr;
    QPushButton* cmdSchViewExit = nullptr;  // the panel's "닫기"
    QPushButton* cmdExit = nullptr;

    // ---- Values kept beside the captions (order, payment, date, item, levels); the screen's own,
    // read by no other window. ----
    QString ordSeqTag;       // lblSchool(3): order sequence, or the bill number while settling
    QString paySeqTag;       // lblValue(5): payment sequence of the receivable being settled
    qint64 settleOpen = 0;     // the open amount of the receivable being settled, as a number
    QString saleDateTag;     // lblTop(2): the sale's date, YYYYMMDD
    QString schoolLevelTag;  // lblSchool(1)
    QString gradeYearTag;    // lblSchoolYY(0): the two digits of the entry year
    QString transferYearTag; // cmdTopBtn(1): the contract's year
    QString itemCodeTag;     // the chosen item's code, name and size table
    QString itemNameTag;
    QString sizeTabTag;
    QString frame7Tag;       // the level button that opened the school panel
    QString extraItemsTag;   // cmdRthBtn(9)
    QString specialSizeTag;  // cmdRthBtn(10)
    QString schoolCodeOf(int index) const { return index >= 0 && index < m_schools.size() ? m_schools.at(index).code : QString(); }

    // ---- The selection state. ----
    QString msUniformCd, msUniformNm, msUniformKind, msSizeTab, msYear, msSeason, msSt, msSize, msPriceGb, msGiveYn,
        msReserve, msRepair;
    qint64 mnQty = 0, mnBPrice = 0, mnSPrice = 0, mnAmt = 0, mnDcAmt = 0;
    bool mbDirectSale = true;
    bool mbSmAutoAdd = true;
    const QList<ItemButton>& msUfBtnList() const { return m_items.main; }
    const QList<ItemButton>& msSmBtnList() const { return m_items.separate; }
    const QList<YearPrices>& msPriceList() const { return m_prices; }

    // The lines of the grids as rows of texts.
    GridRows lines() const;
    GridRows repairRows() const;
    GridRows deliveryRows() const;
    // The alteration or parcel entry's grids, handed back through the session.
    void takeGridsBack(const SaleScreenHandOver& back);

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildForm();
    // What the pop-ups gave back, shown on the screen.
    void showCustomerChoice(const CustomerChoice& choice);
    void showCustomer(const CustomerTexts& customer);
    void openG2BCheck();
    void sSpreadSet();
    void sSaleClear();
    // Gives up the claim of the order on the screen, if any.
    void leaveOrder();
    void showDate(const QDate& date);
    void refreshOpenOrder();
    void sSchoolBtnView(int index);
    void sUniformBtnView(const QString& schoolCd, const QString& gender, const QString& season);
    void sYearBtnPick(const QString& year);
    void sSizeBtnView(const QString& sizeTab, const QString& year);
    void writeLine(int row, const QStringList& cells);
    bool selectLine(int row);
    void showLineMeasures(int row);
    void writeGrids(const GridRows& rows, const GridRows& repairs);
    void paint(QWidget* w, const QString& colour);
    void plain(QWidget* w);

    TerminalSession& m_session;
    SaleEntry m_logic;
    OpenOrder m_order;
    ItemButtons m_items;
    QList<SchoolButton> m_schools;
    QList<YearPrices> m_prices{YearPrices{}};
    QStringList m_sizes;
    // What the totals are computed from: the grids as shown, with the discount given.
    TotalsInput totalsInput(qint64 dcPro, qint64 dcAmt) const;
    SaleTotals m_totals;
    std::array<qint64, 8> m_shown{};
    QDateTime m_openTime;
};
