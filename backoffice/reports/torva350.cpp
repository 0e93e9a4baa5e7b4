/*
 * Lists customers' units in one of seven views and marks the ticked ones as secured or repaired,
 * or takes such a mark back. The base screen supplies the shared filter boxes, the grid handling
 * and the ticked units; this class adds its own filters, columns and buttons. A view button
 * gathers the filters, runs the query and passes the result to showRows. A mark button sends the
 * ticked units to m_marks and passes the outcome, with the same units, to afterMark.
 */
#include "torva350.h"

#include "busyguard.h"
#include "layouthelpers.h"
#include "login.h"
#include "sizelabels.h"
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
#include <QSignalBlocker>

using namespace formkit;
using namespace unitlist;

namespace {

// Has to equal the number of column entries in sFormInit, since the base class is given this count
// before the grid is set up.
constexpr int kCols = 25;
// Counted from 1: the check column "□" is the fifteenth entry in sFormInit. Inserting a column
// before it means raising this number and kCols together.
constexpr int kTickCol = 15;

}  // namespace

TORVA350::TORVA350() : UnitListScreen(350, kCols, kTickCol) { buildForm(); }

void TORVA350::buildForm()
{
    // The shared helpers are mixed in with this screen's own boxes because Qt's default tab order
    // follows the order of creation; moving a line changes the path of the Tab key.
    makePeriod();
    cboYY0 = combo(Frame1, QStringLiteral("cboYY0_0"), 700);
    cboYY = combo(Frame1, QStringLiteral("cboYY_0"), 700);
    makeBrandAndStore();
    cboGT22 = combo(Frame1, QStringLiteral("cboGT22_0"), 1300);
    cboGT23 = combo(Frame1, QStringLiteral("cboGT23_0"), 1300);
    makeSchoolAndUniform();
    txtYY = textBox(Frame1, QStringLiteral("txtYY"), 4, 500);
    txtBan = textBox(Frame1, QStringLiteral("txtBan"), 10, 700);
    txtName = textBox(Frame1, QStringLiteral("txtName"), 40, 1400);
    // The position of a caption is also its view number: cmdChoice_Click casts it to HeldView. The
    // captions therefore have to keep the order of that enum.
    const char* captions[7] = {"조회", "미확보", "예약확보", "미수선", "수선완료", "미지급", "지급"};
    for (int i = 0; i < 7; ++i) {
        cmdChoice[i] = button(QString::fromUtf8(captions[i]), QStringLiteral("cmdChoice_%1").arg(i), Frame1);
        cmdChoice[i]->setFixedWidth(gfTwipsToPixels(1050));
    }

    auto* filters = new QGridLayout;
    filters->addWidget(box(QStringLiteral("조회기간"), Frame1, {periodPair()}), 0, 0);
    filters->addWidget(box(QStringLiteral("년식"), Frame1, {rangeBox(Frame1, cboYY0, cboYY)}), 1, 0);
    filters->addWidget(box(QStringLiteral("브랜드"), Frame1, {cboBrand}), 0, 1);
    filters->addWidget(box(QStringLiteral("매장"), Frame1, {cboStore}), 1, 1);
    filters->addWidget(box(QStringLiteral("시즌"), Frame1, {cboGT22}), 0, 2);
    filters->addWidget(box(QStringLiteral("성별"), Frame1, {cboGT23}), 1, 2);
    filters->addWidget(box(QStringLiteral("학교"), Frame1, {cboSchool}), 0, 3);
    filters->addWidget(box(QStringLiteral("복종"), Frame1, {cboUniform}), 1, 3);
    filters->addWidget(box(QStringLiteral("년반"), Frame1, {rangeBox(Frame1, txtYY, txtBan, QString())}), 0, 4);
    filters->addWidget(box(QStringLiteral("이름"), Frame1, {txtName}), 1, 4);
    // The unfinished state stands below its finished state.
    auto* views = new QGridLayout;
    views->addWidget(cmdChoice[0], 1, 0);
    views->addWidget(cmdChoice[1], 1, 1);
    views->addWidget(cmdChoice[2], 0, 1);
    views->addWidget(cmdChoice[3], 1, 2);
    views->addWidget(cmdChoice[4], 0, 2);
    views->addWidget(cmdChoice[5], 1, 3);
    views->addWidget(cmdChoice[6], 0, 3);
    auto* top = new QHBoxLayout(Frame1);
    top->setContentsMargins(4, 2, 4, 2);
    top->addLayout(filters);
    top->addStretch(1);
    top->addLayout(views);

    Frame2 = new QGroupBox(body());
    Frame2->setObjectName(QStringLiteral("Frame2"));
    cmdReserve[0] = button(QStringLiteral("예약확보"), QStringLiteral("cmdReserve_0"), Frame2);
    cmdReserve[1] = button(QStringLiteral("확보취소"), QStringLiteral("cmdReserve_1"), Frame2);
    cmdRepair[0] = button(QStringLiteral("수선완료"), QStringLiteral("cmdRepair_0"), Frame2);
    cmdRepair[1] = button(QStringLiteral("완료취소"), QStringLiteral("cmdRepair_1"), Frame2);
    auto* marks = new QHBoxLayout;
    marks->addWidget(new QLabel(QStringLiteral("예약"), Frame2));
    marks->addWidget(cmdReserve[0]);
    marks->addWidget(cmdReserve[1]);
    marks->addSpacing(20);
    marks->addWidget(new QLabel(QStringLiteral("수선"), Frame2));
    marks->addWidget(cmdRepair[0]);
    marks->addWidget(cmdRepair[1]);
    marks->addStretch(1);
    finishList(marks);

    // The index is captured by value, so each button keeps its own number after the loop has
    // ended.
    for (int i = 0; i < 7; ++i)
        connect(cmdChoice[i], &QPushButton::clicked, this, [this, i] { cmdChoice_Click(i); });
    for (int i = 0; i < 2; ++i) {
        connect(cmdReserve[i], &QPushButton::clicked, this, [this, i] { cmdReserve_Click(i); });
        connect(cmdRepair[i], &QPushButton::clicked, this, [this, i] { cmdRepair_Click(i); });
    }
}

// Without a model year nothing is set up. Otherwise the columns come first, then the code lists,
// the years and dates, and last the reset of the grid.
void TORVA350::sFormInit()
{
    const std::optional<QString> year = currentModelYear(gsCompany);
    if (!year)
        return;
    // The first column and the last five have width 0: they carry the keys of a row without
    // showing them. Column numbers used elsewhere count these too.
    gsSpreadSetup(*SP3,
                  {{"KEY", 0, "L"}, {"매장", 15, "L"}, {"접수일", 6, "M"}, {"텍No", 5, "M"}, {"이름", 15, "M"},
                   {"연락처", 14, "M"}, {"성별", 4, "M"}, {"학교", 15, "M"}, {"품명", 15, "M"}, {"년식", 5, "M"},
                   {"Sz", 4, "M"}, {"수량", 5, "R"}, {"예약", 5, "M"}, {"수선", 5, "M"},
                   {"□", 4, "M", spread::KindCheck}, {"수선내용", 25, "L"}, {"지급", 5, "M"}, {"판매메모", 25, "L"},
                   {"년반번", 13, "M"}, {"전표No", 9, "M"}, {"STORECD", 0, "M"}, {"ORDDT", 0, "M"},
                   {"ORDSEQ", 0, "M"}, {"PKEY", 0, "M"}, {"RESEQ", 0, "M"}},
                  {10, 0, true});
    // The frozen, shaded and merged columns are the same eight, from the key to the school, so the
    // three calls below have to change together.
    gsSpreadColsFrozen(*SP3, 8);
    for (int c = 1; c <= 8; ++c)
        gsSpreadColBackColor(*SP3, c, 16250871);
    gsSpreadColMerge(*SP3, 1, 8);

    gsComboReadCode(cboBrand, m_brands, QStringLiteral("BRD"), QString(), true);
    gsComboReadCode(cboGT22, m_seasons, QStringLiteral("GT22"), QString(), true);
    gsComboReadCode(cboGT23, m_genders, QStringLiteral("GT23"), QString(), true);
    gsComboReadCode(cboStore, m_stores, QStringLiteral("BRDSTORE"), QString(), true);
    // Comes after the season and gender boxes are filled, because schoolsOf and itemsOf read the
    // positions of both.
    cboStore_Click();

    const int y = year->toInt();
    for (QComboBox* c : {cboYY, cboYY0}) {
        // Keeps clearing and refilling from sending change signals; the blocker ends with each
        // pass of the loop, so the box signals normally again afterwards.
        const QSignalBlocker quiet(c);
        c->clear();
        // Offers the model year and the four before it as two digits, newest first: 2002 gives 02,
        // 01, 00, 99, 98. The padding keeps 2 from appearing as a single digit.
        for (int k = 0; k < 5; ++k)
            c->addItem(QStringLiteral("%1").arg((y - k) % 100, 2, 10, QLatin1Char('0')));
        // Both boxes start at the newest year, so the range first covers that one year.
        c->setCurrentIndex(0);
    }
    const QDate today = terminalclock::today();
    // addMonths falls back to the last day of a shorter month: three months before 31 May is 28 or
    // 29 February.
    dtpStart->setDate(today.addMonths(-3));
    dtpEnd->setDate(today);
    txtYY->clear();
    txtBan->clear();
    txtName->clear();
    sSpreadReset();
}

std::optional<QList<ListEntry>> TORVA350::schoolsOf(const QString& brand, const QString& store)
{
    // Gender goes in as its position in the box, unlike in the view filter, which carries its
    // name.
    return m_logic.schools(brand, store, cboGT23->currentIndex());
}

std::optional<QList<ListEntry>> TORVA350::itemsOf(const QString& brand, const QString& store)
{
    return m_logic.items(brand, store, cboGT23->currentIndex(), cboGT22->currentIndex());
}

void TORVA350::cmdChoice_Click(int index)
{
    // Only 0 to 6 have a button and a view, so other numbers stop here before the cast to
    // HeldView.
    if (index < 0 || index > 6)
        return;
    startView(index);
    HeldGoodsFilter f;
    f.brandCd = codeAt(cboBrand, m_brands);
    f.storeCd = codeAt(cboStore, m_stores);
    f.from = dtpStart->date();
    f.to = dtpEnd->date();
    f.yearA = cboYY0->currentText();
    f.yearB = cboYY->currentText();
    f.season = codeAt(cboGT22, m_seasons);
    const int gender = cboGT23->currentIndex();
    // Position 0, or -1 when nothing is selected, leaves the name empty; from 1 on it is the
    // trimmed extra text of that list entry, not its code.
    f.genderName = gender < 1 ? QString() : m_genders.extra(gender).trimmed();
    f.schoolCd = codeAt(cboSchool, m_schools);
    f.itemCd = codeAt(cboUniform, m_items);
    f.entryYear = txtYY->text();
    f.classNo = txtBan->text();
    f.name = txtName->text();
    // This object lives to the end of the method, so it spans both the query and the filling of
    // the grid.
    RedrawOff redraw{SP3};
    showRows(whileBusy([&] { return m_logic.view(HeldView(index), f); }));
}

void TORVA350::runMark(HeldMark mark)
{
    // The keys are collected once, before the marking, so afterMark gets exactly the units that
    // were sent even if the ticks change meanwhile.
    const QList<UnitKey> units = tickedUnits();
    afterMark(whileBusy([&] { return m_marks.mark(mark, units); }), units);
}

// 0 secures the ticked units and 1 takes that back; other numbers do nothing.
void TORVA350::cmdReserve_Click(int index)
{
    if (index == 0 || index == 1)
        runMark(index == 0 ? HeldMark::Secure : HeldMark::Unsecure);
}

// Same pairing for repairs: 0 sets them done, 1 undoes it.
void TORVA350::cmdRepair_Click(int index)
{
    if (index == 0 || index == 1)
        runMark(index == 0 ? HeldMark::RepairDone : HeldMark::RepairUndo);
}
