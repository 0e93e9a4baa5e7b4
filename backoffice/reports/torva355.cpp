/*
 * Builds the parcel screen on UnitListScreen and ties its buttons to two helpers: ParcelShipping
 * reads the units, and the base's UnitMarks ships or cancels them. A view button empties the list,
 * packs the filter boxes into a ParcelFilter and shows what comes back; a shipping button gathers
 * the ticked units, marks them and lets the base read the last view again. The grid, the unit
 * behind each row and the last view's number live in the base, so both paths go through its
 * methods. The constructor makes the widgets; sFormInit later fills them.
 */
#include "torva355.h"

#include "busyguard.h"
#include "excelexport.h"
#include "layouthelpers.h"
#include "spreadgrid.h"
#include "formkit.h"
#include "terminalclock.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace formkit;
using namespace unitlist;

namespace {

// Both figures follow the column list in sFormInit, counted from one: 23 columns from KEY to
// RESEQ, with the □ check box thirteenth. The base shows rows by the first and looks for ticks by
// the second, so a column added before □ moves both.
constexpr int kCols = 23;
constexpr int kTickCol = 13;

}  // namespace

TORVA355::TORVA355() : UnitListScreen(355, kCols, kTickCol) { buildForm(); }

void TORVA355::buildForm()
{
    makePeriod();
    makeBrandAndStore();
    makeSchoolAndUniform();
    txtName = textBox(Frame1, QStringLiteral("txtName"), 40, 1400);
    txtTel = textBox(Frame1, QStringLiteral("txtTel"), 26, 1400);
    // A caption's place is its view number: i travels through cmdChoice_Click into ParcelView, so
    // captions and enumerators have to keep the same order.
    const char* captions[3] = {"조회", "배송", "미배송"};
    for (int i = 0; i < 3; ++i)
        cmdChoice[i] = button(QString::fromUtf8(captions[i]), QStringLiteral("cmdChoice_%1").arg(i), Frame1);
    cmdExcel1 = button(QStringLiteral("Excel"), QStringLiteral("cmdExcel1"), Frame1);

    auto* filters = new QGridLayout;
    filters->addWidget(box(QStringLiteral("조회기간"), Frame1, {periodPair()}), 0, 0);
    filters->addWidget(box(QStringLiteral("브랜드"), Frame1, {cboBrand}), 0, 1);
    filters->addWidget(box(QStringLiteral("매장"), Frame1, {cboStore}), 1, 1);
    filters->addWidget(box(QStringLiteral("학교"), Frame1, {cboSchool}), 0, 2);
    filters->addWidget(box(QStringLiteral("복종"), Frame1, {cboUniform}), 1, 2);
    filters->addWidget(box(QStringLiteral("이름"), Frame1, {txtName}), 0, 3);
    filters->addWidget(box(QStringLiteral("전화번호"), Frame1, {txtTel}), 1, 3);
    auto* runs = new QHBoxLayout;
    for (QPushButton* b : cmdChoice)
        runs->addWidget(b);
    runs->addSpacing(20);
    runs->addWidget(cmdExcel1);
    filters->addLayout(runs, 1, 0);
    auto* top = new QHBoxLayout(Frame1);
    top->setContentsMargins(4, 2, 4, 2);
    top->addLayout(filters);
    top->addStretch(1);

    // The base makes only Frame1. Frame2 has to exist before finishList, which puts the grid into
    // it; cboBrand and cboStore must exist by then too, as finishList connects their signals.
    Frame2 = new QGroupBox(body());
    Frame2->setObjectName(QStringLiteral("Frame2"));
    cboGT36 = combo(Frame2, QStringLiteral("cboGT36"), 1700);
    // A carrier can be typed as well as picked, so cmdPayment_Click hands the box itself to
    // shipment along with the code list.
    cboGT36->setEditable(true);
    txtPaymentNM = textBox(Frame2, QStringLiteral("txtPaymentNM"), kWaybillBytes, 2200);
    dtpPamentDT = dateBox(Frame2, QStringLiteral("dtpPamentDT"));
    cmdPayment[0] = button(QStringLiteral("출고"), QStringLiteral("cmdPayment_0"), Frame2);
    cmdPayment[1] = button(QStringLiteral("출고취소"), QStringLiteral("cmdPayment_1"), Frame2);
    auto* ship = new QHBoxLayout;
    ship->addWidget(new QLabel(QStringLiteral("배송"), Frame2));
    ship->addWidget(cboGT36);
    ship->addWidget(txtPaymentNM);
    ship->addWidget(dtpPamentDT);
    ship->addWidget(cmdPayment[0]);
    ship->addWidget(cmdPayment[1]);
    ship->addStretch(1);
    finishList(ship);

    for (int i = 0; i < 3; ++i)
        connect(cmdChoice[i], &QPushButton::clicked, this, [this, i] { cmdChoice_Click(i); });
    for (int i = 0; i < 2; ++i)
        connect(cmdPayment[i], &QPushButton::clicked, this, [this, i] { cmdPayment_Click(i); });
    connect(cmdExcel1, &QPushButton::clicked, this, [this] { cmdExcel1_Click(); });
}

void TORVA355::sFormInit()
{
    gsSpreadSetup(*SP3,
                  {{"KEY", 0, "L"}, {"매장", 15, "L"}, {"접수일", 6, "M"}, {"텍No", 5, "M"}, {"이름", 15, "M"},
                   {"연락처", 14, "M"}, {"학교", 15, "M"}, {"품명", 15, "M"}, {"Sz", 4, "M"}, {"수량", 5, "R"},
                   {"확보", 5, "M"}, {"수선", 5, "M"}, {"□", 4, "M", spread::KindCheck}, {"배송", 5, "M"},
                   {"배송업체", 10, "M"}, {"배송No", 15, "L"}, {"주소", 20, "M"}, {"메모", 20, "M"},
                   {"STORECD", 0, "M"}, {"ORDDT", 0, "M"}, {"ORDSEQ", 0, "M"}, {"PKEY", 0, "M"}, {"RESEQ", 0, "M"}},
                  {10, 0, true});
    gsSpreadColsFrozen(*SP3, 6);
    for (int c = 1; c <= 6; ++c)
        gsSpreadColBackColor(*SP3, c, 16250871);
    gsSpreadColMerge(*SP3, 1, 6);
    gsSpreadColMerge(*SP3, 17, 18);

    gsComboReadCode(cboBrand, m_brands, QStringLiteral("BRD"), QString(), true);
    gsComboReadCode(cboGT36, m_carriers, QStringLiteral("GT36"));
    gsComboReadCode(cboStore, m_stores, QStringLiteral("BRDSTORE"), QString(), true);
    // Called directly, so the school and item lists get their 전체 entry even if filling the shop
    // list raised no signal.
    cboStore_Click();

    const QDate today = terminalclock::today();
    // addMonths keeps to real dates: from 31 May it goes back to the last day of February.
    dtpStart->setDate(today.addMonths(-3));
    dtpEnd->setDate(today);
    dtpPamentDT->setDate(today);
    txtTel->clear();
    txtName->clear();
    txtPaymentNM->clear();
    sSpreadReset();
}

// The base's cboStore_Click asks this once a shop is chosen; no result and an empty list both
// leave 전체 alone in the box.
std::optional<QList<ListEntry>> TORVA355::schoolsOf(const QString& brand, const QString& store)
{
    return m_logic.schools(brand, store);
}

std::optional<QList<ListEntry>> TORVA355::itemsOf(const QString& brand, const QString& store)
{
    return m_logic.items(brand, store);
}

void TORVA355::cmdChoice_Click(int index)
{
    if (index < 0 || index > 2)
        return;
    // Old rows and keys go before the read, so a failed read leaves an empty list and not the
    // units of another view.
    startView(index);
    ParcelFilter f;
    f.brandCd = codeAt(cboBrand, m_brands);
    f.storeCd = codeAt(cboStore, m_stores);
    f.from = dtpStart->date();
    f.to = dtpEnd->date();
    f.schoolCd = codeAt(cboSchool, m_schools);
    f.itemCd = codeAt(cboUniform, m_items);
    f.name = txtName->text();
    f.tel = txtTel->text();
    RedrawOff redraw{SP3};
    showRows(whileBusy([&] { return m_logic.view(ParcelView(index), f); }));
}

void TORVA355::cmdPayment_Click(int index)
{
    if (index != 0 && index != 1)
        return;
    // Taken before marking, because a successful mark can rerun the view, which clears the keys
    // that ticks are matched with.
    const QList<UnitKey> units = tickedUnits();
    Outcome outcome;
    if (index == 0) {
        const Shipment s = unitlist::shipment(*cboGT36, m_carriers, dtpPamentDT->date(), txtPaymentNM->text());
        outcome = whileBusy([&] { return m_marks.ship(s, units); });
    } else {
        outcome = whileBusy([&] { return m_marks.cancel(units); });
    }
    afterMark(outcome, units);
}

QString TORVA355::cmdExcel1_Click()
{
    const QString subtitle = QStringLiteral("조회기간 : ") + dtpStart->date().toString(QStringLiteral("yyyy-MM-dd"))
                           + QStringLiteral(" ~ ") + dtpEnd->date().toString(QStringLiteral("yyyy-MM-dd"));
    return gsSpreadToExcel(QStringLiteral("배송장현황"), 34, *SP3, subtitle);
}
