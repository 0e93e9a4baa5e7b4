#include "torva315.h"

#include "busyguard.h"
#include "cp949input.h"
#include "excelexport.h"
#include "layouthelpers.h"
#include "login.h"
#include "messages.h"
#include "multiselectpicker.h"
#include "sizeheaderrows.h"
#include "sizelabels.h"
#include "spreadgrid.h"
#include "formkit.h"
#include "texthelpers.h"

#include <QComboBox>
#include <QDate>
#include <QDateEdit>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

using namespace formkit;

namespace {

constexpr int kLines = 30;
constexpr int kListLayoutLines = 40;
constexpr long kLightYellow = 0xC0FFFF;  // RGB 255, 255, 192
const QString kFont = QStringLiteral("굴림체");

// Entry grid SP3.
constexpr int kEntryCols = 37;
constexpr int kLabelCol = 5;
constexpr int kFirstQtyCol = 6;
constexpr int kEntryTotalCol = 30;
constexpr int kRemainderCol = 31;
constexpr int kOrderSeqCol = 32;
constexpr int kSupplierCol = 33;
constexpr int kEntrySizeTabCol = 37;

// Receipt list SP21.
constexpr int kStatusCols = 36;
constexpr int kStatusTotalCol = 5;
constexpr int kStatusTabCol = 6;
constexpr int kFirstStatusQtyCol = 7;
constexpr int kShipperCol = 31;
constexpr int kReceiverCol = 32;
constexpr int kTickCol = 33;
constexpr int kKeyStoreCol = 34;
constexpr int kKeyDateCol = 35;
constexpr int kKeySeqCol = 36;
constexpr int kStatusExportCols = 32;

// Outstanding list SP41.
constexpr int kOutstandingCols = 31;
constexpr int kOutstandingTotalCol = 6;
constexpr int kOutstandingTabCol = 7;
constexpr int kFirstOutstandingQtyCol = 8;

QRadioButton* option(const QString& text, const QString& name, QWidget* parent, QHBoxLayout* row)
{
    auto* o = new QRadioButton(text, parent);
    o->setObjectName(name);
    row->addWidget(o);
    return o;
}

QWidget* optionRow(QWidget* parent, QHBoxLayout** row)
{
    auto* w = new QWidget(parent);
    *row = new QHBoxLayout(w);
    (*row)->setContentsMargins(0, 0, 0, 0);
    (*row)->setSpacing(4);
    return w;
}

// "YYYYMMDD" shown as "YY-MM-DD".
QString shortDay(const QString& yyyymmdd)
{
    return yyyymmdd.size() < 8 ? yyyymmdd
                               : yyyymmdd.mid(2, 2) + QLatin1Char('-') + yyyymmdd.mid(4, 2) + QLatin1Char('-') + yyyymmdd.mid(6, 2);
}

}  // namespace

TORVA315::TORVA315() : BackOfficeScreen(315)
{
    // Only Search and Exit are offered.
    disableButtons(QStringLiteral("TobToolBar1"), 2, 4);
    disableButtons(QStringLiteral("TobToolBar2"), 1, 3);
    buildForm();
}

// ---------------------------------------------------------------------------------------------

QWidget* TORVA315::buildEntryTab()
{
    auto* page = new QWidget;
    Frame1 = new QGroupBox(page);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    cboStore[0] = combo(Frame1, QStringLiteral("cboStore_0"), 1200);
    lblStore[0] = new QLabel(Frame1);
    lblStore[0]->setObjectName(QStringLiteral("lblStore_0"));
    lblStore[0]->setFrameShape(QFrame::Box);
    lblStore[0]->setMinimumWidth(gfTwipsToPixels(700));
    cboYY[0] = combo(Frame1, QStringLiteral("cboYY_0"), 750);
    QHBoxLayout* row = nullptr;
    QWidget* seasons = optionRow(Frame1, &row);
    optSeason0[0] = option(QStringLiteral("동복"), QStringLiteral("optSeason0_0"), seasons, row);
    optSeason0[1] = option(QStringLiteral("하복"), QStringLiteral("optSeason0_1"), seasons, row);
    QWidget* sexes = optionRow(Frame1, &row);
    optSchDivi[0] = option(QStringLiteral("전체"), QStringLiteral("optSchDivi_0"), sexes, row);
    optSchDivi[1] = option(QStringLiteral("남"), QStringLiteral("optSchDivi_1"), sexes, row);
    optSchDivi[2] = option(QStringLiteral("여"), QStringLiteral("optSchDivi_2"), sexes, row);
    QWidget* kinds = optionRow(Frame1, &row);
    optSubMain0[0] = option(QStringLiteral("주,부품목"), QStringLiteral("optSubMain0_0"), kinds, row);
    optSubMain0[1] = option(QStringLiteral("별매품"), QStringLiteral("optSubMain0_1"), kinds, row);
    cboUniform = combo(Frame1, QStringLiteral("cboUniform"), 1400);
    QWidget* modes = optionRow(Frame1, &row);
    optOrderGB[0] = option(QStringLiteral("발주분"), QStringLiteral("optOrderGB_0"), modes, row);
    optOrderGB[1] = option(QStringLiteral("미발주분"), QStringLiteral("optOrderGB_1"), modes, row);
    dtpStart[0] = dateBox(Frame1, QStringLiteral("dtpStart_0"));

    auto* top = new QHBoxLayout(Frame1);
    top->setContentsMargins(3, 1, 3, 1);
    top->setSpacing(3);
    top->addWidget(box(QStringLiteral("입고매장"), Frame1, {cboStore[0], lblStore[0]}));
    top->addWidget(box(QStringLiteral("연도"), Frame1, {cboYY[0]}));
    top->addWidget(box(QStringLiteral("시즌"), Frame1, {seasons}));
    top->addWidget(box(QStringLiteral("성별"), Frame1, {sexes}));
    top->addWidget(box(QStringLiteral("품목"), Frame1, {kinds}));
    top->addWidget(box(QStringLiteral("복종"), Frame1, {cboUniform}));
    top->addWidget(box(QStringLiteral("구분"), Frame1, {modes}));
    top->addWidget(box(QStringLiteral("입고일"), Frame1, {dtpStart[0]}));
    top->addStretch(1);

    Frame3 = new QGroupBox(page);
    Frame3->setObjectName(QStringLiteral("Frame3"));
    cboLevel = combo(Frame3, QStringLiteral("cboLevel_0"), 1400);
    SP1 = new SpreadGrid(Frame3);
    SP1->setObjectName(QStringLiteral("SP1"));
    SP1->setMinimumWidth(gfTwipsToPixels(2600));
    Frame3->setMaximumWidth(gfTwipsToPixels(3300));
    auto* left = new QVBoxLayout(Frame3);
    left->setContentsMargins(4, 2, 4, 2);
    left->addWidget(box(QStringLiteral("등급"), Frame3, {cboLevel}));
    left->addWidget(SP1, 1);

    Frame2 = new QGroupBox(page);
    Frame2->setObjectName(QStringLiteral("Frame2"));
    Label2[2] = title(Frame2, QStringLiteral("Label2_2"), QStringLiteral("."));
    txtFullName[0] = new QLineEdit(Frame2);
    cmdSave2 = new QPushButton(QStringLiteral("등록"), Frame2);
    cmdSave2->setObjectName(QStringLiteral("cmdSave2"));
    SP3 = new SpreadGrid(Frame2);
    SP3->setObjectName(QStringLiteral("SP3"));
    auto* head = new QHBoxLayout;
    head->addWidget(Label2[2], 1);
    head->addWidget(new QLabel(QStringLiteral("출고처"), Frame2));
    head->addWidget(txtFullName[0]);
    head->addWidget(cmdSave2);
    auto* right = new QVBoxLayout(Frame2);
    right->setContentsMargins(4, 2, 4, 2);
    right->addLayout(head);
    right->addWidget(SP3, 1);

    auto* work = new QHBoxLayout;
    work->addWidget(Frame3);
    work->addWidget(Frame2, 1);
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(Frame1);
    layout->addLayout(work, 1);
    return page;
}

QWidget* TORVA315::buildListTab(int tab)
{
    const bool receipts = tab == 1;
    const QString n = QString::number(tab);
    auto* page = new QWidget;
    QGroupBox* filters = new QGroupBox(page);
    filters->setObjectName(receipts ? QStringLiteral("Frame20") : QStringLiteral("Frame40"));
    cboStore[tab] = combo(filters, QStringLiteral("cboStore_") + n, 1300);
    lblStore[tab] = new QLabel(filters);
    lblStore[tab]->setObjectName(QStringLiteral("lblStore_") + n);
    lblStore[tab]->setFrameShape(QFrame::Box);
    lblStore[tab]->setMinimumWidth(gfTwipsToPixels(800));
    cboYY[tab] = combo(filters, QStringLiteral("cboYY_") + n, 750);
    const int s = 2 * tab;  // "하복" s, "동복" s + 1
    const int x = 3 * tab;  // "전체" x (never shown), "여" x + 1, "남" x + 2
    QHBoxLayout* row = nullptr;
    QWidget* seasons = optionRow(filters, &row);
    optSeason0[s + 1] = option(QStringLiteral("동복"), QStringLiteral("optSeason0_%1").arg(s + 1), seasons, row);
    optSeason0[s] = option(QStringLiteral("하복"), QStringLiteral("optSeason0_%1").arg(s), seasons, row);
    QWidget* sexes = optionRow(filters, &row);
    optSchDivi[x + 2] = option(QStringLiteral("남"), QStringLiteral("optSchDivi_%1").arg(x + 2), sexes, row);
    optSchDivi[x + 1] = option(QStringLiteral("여"), QStringLiteral("optSchDivi_%1").arg(x + 1), sexes, row);
    optSchDivi[x] = option(QStringLiteral("전체"), QStringLiteral("optSchDivi_%1").arg(x), sexes, row);
    optSchDivi[x]->hide();
    auto* schools = new QPushButton(QStringLiteral("전체"), filters);
    schools->setObjectName(receipts ? QStringLiteral("cmdSerchSch") : QStringLiteral("cmdSerchSch2"));
    auto* items = new QPushButton(QStringLiteral("전체"), filters);
    items->setObjectName(receipts ? QStringLiteral("cmdUniType") : QStringLiteral("cmdUniType2"));
    txtFullName[tab] = new QLineEdit(filters);
    dtpEnd[tab] = dateBox(filters, QStringLiteral("dtpEnd_") + n);
    dtpStart[tab] = dateBox(filters, QStringLiteral("dtpStart_") + n);
    QWidget* period = optionRow(filters, &row);
    // The end stands left of the "~" and the start right of it, as the users know this list.
    row->addWidget(dtpEnd[tab]);
    row->addWidget(new QLabel(QStringLiteral("~"), period));
    row->addWidget(dtpStart[tab]);
    auto* view = new QPushButton(QStringLiteral("조회"), filters);
    view->setObjectName(receipts ? QStringLiteral("cmdViewSale") : QStringLiteral("cmdViewSal2"));
    auto* excel = new QPushButton(QStringLiteral("Excel"), filters);
    excel->setObjectName(receipts ? QStringLiteral("cmdExcel") : QStringLiteral("cmdExcel2"));

    auto* first = new QHBoxLayout;
    first->addWidget(box(QStringLiteral("입고매장"), filters, {cboStore[tab], lblStore[tab]}));
    first->addWidget(box(QStringLiteral("시즌"), filters, {seasons}));
    first->addWidget(box(QStringLiteral("연도"), filters, {cboYY[tab]}));
    first->addWidget(box(QStringLiteral("학교"), filters, {schools}));
    first->addStretch(1);
    first->addWidget(view);
    first->addWidget(excel);
    auto* second = new QHBoxLayout;
    second->addWidget(box(receipts ? QStringLiteral("출고처") : QStringLiteral("발주처"), filters, {txtFullName[tab]}));
    second->addWidget(box(QStringLiteral("성별"), filters, {sexes}));
    second->addWidget(box(QStringLiteral("복종"), filters, {items}));
    second->addWidget(box(QStringLiteral("조회기간"), filters, {period}));
    second->addStretch(1);
    auto* rows = new QVBoxLayout(filters);
    rows->setContentsMargins(4, 2, 4, 2);
    rows->addLayout(first);
    rows->addLayout(second);

    QGroupBox* list = new QGroupBox(page);
    list->setObjectName(receipts ? QStringLiteral("Frame21") : QStringLiteral("Frame41"));
    Label2[tab - 1] = title(list, QStringLiteral("Label2_%1").arg(tab - 1),
                            receipts ? QStringLiteral("입고현황") : QStringLiteral("미입고현황"));
    auto* grid = new SpreadGrid(list);
    grid->setObjectName(receipts ? QStringLiteral("SP21") : QStringLiteral("SP41"));
    auto* listRows = new QVBoxLayout(list);
    listRows->setContentsMargins(4, 2, 4, 2);
    auto* head = new QHBoxLayout;
    head->addWidget(Label2[tab - 1], 1);
    if (receipts) {
        cmdDelete = new QPushButton(QStringLiteral("입고취소"), list);
        cmdDelete->setObjectName(QStringLiteral("cmdDelete"));
        head->addWidget(cmdDelete);
    }
    listRows->addLayout(head);
    listRows->addWidget(grid, 1);

    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(filters);
    layout->addWidget(list, 1);

    if (receipts) {
        Frame20 = filters;
        Frame21 = list;
        SP21 = grid;
        cmdSerchSch = schools;
        cmdUniType = items;
        cmdViewSale = view;
        cmdExcel = excel;
        Frame22 = picker(schools, true, tab, page);
        Frame22->setObjectName(QStringLiteral("Frame22"));
        Frame23 = picker(items, false, tab, page);
        Frame23->setObjectName(QStringLiteral("Frame23"));
    } else {
        Frame40 = filters;
        Frame41 = list;
        SP41 = grid;
        cmdSerchSch2 = schools;
        cmdUniType2 = items;
        cmdViewSal2 = view;
        cmdExcel2 = excel;
        Frame42 = picker(schools, true, tab, page);
        Frame42->setObjectName(QStringLiteral("Frame42"));
        Frame43 = picker(items, false, tab, page);
        Frame43->setObjectName(QStringLiteral("Frame43"));
    }
    return page;
}

// A picker floats over its tab, outside the tab's layout; opening it empties the tab's list.
MultiSelectPicker* TORVA315::picker(QPushButton* opener, bool schools, int tab, QWidget* page)
{
    auto* p = new MultiSelectPicker(opener, pickerTexts(schools, QStringLiteral("복종")), page);
    p->setOnOpen([this, tab] { (tab == 1 ? SP21 : SP41)->setMaxRows(0); });
    p->setFill([this, tab, schools]() -> std::optional<QList<MultiSelectPicker::Row>> {
        const auto found = schools ? m_pickers.schools(storeCode(tab), gender(tab))
                                   : m_pickers.items(storeCode(tab), season(tab), gender(tab));
        if (!found)
            return std::nullopt;
        QList<MultiSelectPicker::Row> rows;
        for (const ReceiptPickerRow& r : *found)
            rows.append({r.code, r.name, r.split});
        return rows;
    });
    floatPicker(p, page, schools);
    return p;
}

void TORVA315::buildForm()
{
    SSTab1 = new QTabWidget(body());
    SSTab1->setObjectName(QStringLiteral("SSTab1"));
    SSTab1->addTab(buildEntryTab(), QStringLiteral("입고등록"));
    SSTab1->addTab(buildListTab(1), QStringLiteral("입고현황"));
    SSTab1->addTab(buildListTab(2), QStringLiteral("미입고현황"));
    SSTab1->setCurrentIndex(2);
    auto* layout = new QVBoxLayout(body());
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(SSTab1);
    gsResizeLayout5(this, SSTab1, Frame1, Frame3, Frame2, SP1, SP3);
    gsResizeLayout6(this, SSTab1, Frame20, Frame21, SP21);
    gsResizeLayout6(this, SSTab1, Frame40, Frame41, SP41);

    // The design state of the options and boxes.
    optSeason0[0]->setChecked(true);
    optSeason0[3]->setChecked(true);
    optSeason0[5]->setChecked(true);
    optSchDivi[0]->setChecked(true);
    optSchDivi[5]->setChecked(true);
    optSchDivi[8]->setChecked(true);
    optSubMain0[0]->setChecked(true);
    optOrderGB[0]->setChecked(true);
    for (int i = 0; i < 3; ++i) {
        QLineEdit* t = txtFullName[i];
        t->setObjectName(QStringLiteral("txtFullName_%1").arg(i));
        t->setAlignment(Qt::AlignCenter);
        t->setMinimumWidth(gfTwipsToPixels(1500));
        gsLimitCp949(t, kReceiptShipperBytes);
        gsEnterMovesFocus(t);
        t->installEventFilter(this);
    }

    for (int i = 0; i < 3; ++i) {
        connect(cboStore[i], &QComboBox::activated, this, [this, i] { cboStore_Click(i); });
        connect(cboYY[i], &QComboBox::activated, this, [this, i] { cboYY_Click(i); });
    }
    connect(cboUniform, &QComboBox::activated, this, &TORVA315::cboUniform_Click);
    for (int i = 0; i < 2; ++i) {
        connect(optOrderGB[i], &QRadioButton::clicked, this, [this, i] { optOrderGB_Click(i); });
        connect(optSubMain0[i], &QRadioButton::clicked, this, [this, i] { optSubMain0_Click(i); });
    }
    for (int i = 0; i < 6; ++i)
        connect(optSeason0[i], &QRadioButton::clicked, this, [this, i] { optSeason0_Click(i); });
    for (int i = 0; i < 9; ++i)
        connect(optSchDivi[i], &QRadioButton::clicked, this, [this, i] { optSchDivi_Click(i); });
    connect(SP1, &SpreadGrid::clicked, this, &TORVA315::SP1_Click);
    connect(SP3, &SpreadGrid::keyPress, this, &TORVA315::SP3_KeyPress);
    connect(cmdSave2, &QPushButton::clicked, this, &TORVA315::cmdSave2_Click);
    connect(cmdViewSale, &QPushButton::clicked, this, &TORVA315::cmdViewSale_Click);
    connect(cmdDelete, &QPushButton::clicked, this, &TORVA315::cmdDelete_Click);
    connect(cmdExcel, &QPushButton::clicked, this, &TORVA315::cmdExcel_Click);
    connect(cmdViewSal2, &QPushButton::clicked, this, &TORVA315::cmdViewSal2_Click);
    connect(cmdExcel2, &QPushButton::clicked, this, &TORVA315::cmdExcel2_Click);
}

bool TORVA315::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn) {
        auto* box = static_cast<QWidget*>(watched);
        QTimer::singleShot(0, box, [box] { gsTextSelectAll(box); });
    }
    return BackOfficeScreen::eventFilter(watched, event);
}

void TORVA315::formLoad()
{
    m_loaded = false;
    sFormInit();
    m_loaded = true;
}

// ---------------------------------------------------------------------------------------------

void TORVA315::sFormInit()
{
    gsSpreadSetup(*SP1, {{"학교", 12, "L"}, {"학교코드", 0, "L"}});
    gsSpreadColsFrozen(*SP1, 2);
    layoutEntryGrid({});
    SP3->setMaxRows(kLines);
    // Until a shop is picked the lists are bare grids under one header row.
    for (SpreadGrid* g : {SP21, SP41}) {
        gsSpreadInit(*g, kFont, 10, 18, 18, 0, 12632256, 3, true, true, 1);
        g->setMaxCols(30);
        g->setMaxRows(kLines);
    }

    for (int i = 0; i < 3; ++i)
        gsComboReadCode(cboStore[i], m_stores, QStringLiteral("STORE2"));
    gsComboReadCode(cboLevel, m_levels, QStringLiteral("GT25"), QString(), true);

    const std::optional<QString> year = currentModelYear(gsCompany);
    if (!year)
        return;
    m_currentYear = *year;
    const int y = m_currentYear.toInt();
    const auto two = [](int v) { return QStringLiteral("%1").arg(v % 100, 2, 10, QLatin1Char('0')); };
    for (QComboBox* c : cboYY) {
        c->clear();
        c->addItems({QString(), two(y + 1), two(y), two(y - 1)});
        c->setCurrentIndex(-1);
    }

    const QDate today = dayOf(m_logic.today());
    dtpStart[0]->setDate(today);
    for (int tab = 1; tab <= 2; ++tab) {
        dtpStart[tab]->setDate(today.addMonths(-3));
        dtpEnd[tab]->setDate(today);
    }
    sFormClear();
}

void TORVA315::sFormClear()
{
    for (QLineEdit* t : txtFullName)
        t->clear();
    blankLines(*SP1, kLines);
    blankLines(*SP3, kLines);
    m_lines.clear();
    m_balanceTotals.clear();
    blankLines(*SP21, kLines);
    blankLines(*SP41, kLines);
}

void TORVA315::m_clear() { sFormClear(); }

void TORVA315::m_Search() { SP1_Click(SP1->activeCol(), SP1->activeRow()); }

QString TORVA315::storeCode(int tab) const
{
    const int row = cboStore[tab]->currentIndex();
    return row < 1 ? QStringLiteral("*") : m_stores.code(row);
}

QString TORVA315::yearOf(int tab) const
{
    if (cboYY[tab]->currentIndex() < 1)
        return QString();
    const QString two = cboYY[tab]->currentText().trimmed();
    return two.isEmpty() ? QString() : QStringLiteral("20") + two;
}

Season TORVA315::season(int tab) const
{
    return optSeason0[tab == 0 ? 1 : 2 * tab]->isChecked() ? Season::Summer : Season::Winter;
}

Gender TORVA315::gender(int tab) const
{
    if (tab == 0)
        return optSchDivi[1]->isChecked() ? Gender::Boys : optSchDivi[2]->isChecked() ? Gender::Girls : Gender::All;
    const int x = 3 * tab;
    return optSchDivi[x + 2]->isChecked() ? Gender::Boys : optSchDivi[x + 1]->isChecked() ? Gender::Girls : Gender::All;
}

// ---------------------------------------------------------------------------------------------
// The filters.

void TORVA315::cboStore_Click(int index)
{
    if (!m_loaded || cboStore[index]->currentIndex() < 1)
        return;
    lblStore[index]->setText(m_stores.extra(cboStore[index]->currentIndex()));
    if (index != 0)
        return;
    sUniformComboSet();
    blankLines(*SP3, kLines);
    m_lines.clear();
    m_balanceTotals.clear();
    SP1->setMaxRows(0);
    const int level = cboLevel->currentIndex();
    const auto schools = m_logic.schools(storeCode(0), level < 1 ? QString() : m_levels.code(level));
    if (!schools || schools->isEmpty())
        return;
    BusyCursor busy;
    RedrawOff redraw{SP1};
    for (const ReceiptSchool& s : *schools) {
        const int row = SP1->MaxRows() + 1;
        SP1->setMaxRows(row);
        SP1->setText(row, 1, s.schoolName);
        SP1->setText(row, 2, s.schoolCd);
    }
    if (SP1->MaxRows() < kLines)
        SP1->setMaxRows(kLines);
}

void TORVA315::sUniformComboSet()
{
    SP3->setMaxRows(0);
    m_lines.clear();
    m_balanceTotals.clear();
    if (cboStore[0]->currentIndex() < 1)
        return;
    const auto items = m_logic.items(storeCode(0), season(0), gender(0), optSubMain0[1]->isChecked());
    if (!items)
        return;
    BusyCursor busy;
    {
        const QSignalBlocker quiet(cboUniform);
        cboUniform->clear();
        m_uniforms.clear();
        if (items->isEmpty())
            return;
        m_uniforms.resize(int(items->size()) + 1);
        m_uniforms.setRow(0, QStringLiteral("*"), QStringLiteral("*"), QStringLiteral("*"));
        cboUniform->addItem(QStringLiteral(" "));
        for (const ReceiptItem& item : *items) {
            m_uniforms.setRow(cboUniform->count(), item.code, item.name, QString());
            cboUniform->addItem(item.name);
        }
        cboUniform->setCurrentIndex(0);
    }
    // Choosing the blank entry is a click of the item combo.
    cboUniform_Click();
}

void TORVA315::cboYY_Click(int index)
{
    if (index == 0)
        sReceiptGridLoad();
}

void TORVA315::cboUniform_Click() { sReceiptGridLoad(); }

void TORVA315::optOrderGB_Click(int) { sReceiptGridLoad(); }

void TORVA315::optSeason0_Click(int index)
{
    if (index < 2) {
        sUniformComboSet();
        sReceiptGridLoad();
    } else {
        (index < 4 ? SP21 : SP41)->setMaxRows(0);
    }
}

void TORVA315::optSchDivi_Click(int index)
{
    if (index < 3) {
        sUniformComboSet();
        sReceiptGridLoad();
    } else {
        (index < 6 ? SP21 : SP41)->setMaxRows(0);
    }
}

void TORVA315::optSubMain0_Click(int)
{
    sUniformComboSet();
    sReceiptGridLoad();
}

// ---------------------------------------------------------------------------------------------
// The entry tab.

void TORVA315::SP1_Click(int, int row)
{
    if (row < 1)
        return;
    Label2[2]->setText(SP1->text(row, 1));
    Label2[2]->setProperty("tag", SP1->text(row, 2));
    sReceiptGridLoad();
}

int TORVA315::entryRow(int line) const { return m_builtMode == ReceiptMode::Ordered ? 3 * line + 2 : line + 1; }

void TORVA315::layoutEntryGrid(const QList<SizeTableLabels>& headers)
{
    const int headerRows = qMax(1, int(headers.size()));
    const bool several = headers.size() > 1;
    // The size table's column stands last, hidden; with several size tables it shows, each header
    // row naming its own, as the list grids do.
    QStringList tabs;
    for (int h = 0; h < headerRows; ++h)
        tabs << (several ? headers.at(h).sizeTab : QStringLiteral("SIZETAB"));
    gsSpreadSetup(*SP3, {{"학교 [성]", 14, "L"}, {"복종", 16, "L"}, {"연도", 5, "M"}, {"발주일", 8, "M"}, {"구분", 7, "M"}},
                  {.tables = headers, .slotAlign = "M", .slotKind = spread::KindEdit, .editLen = 100, .trimLabels = true,
                   .tabColumn = false},
                  {{"합계", 5, "M"},
                   {"미입잔량처리", 12, "M", spread::KindEdit},
                   {"ORDERSEQ", 0, "M"},
                   {"출고처", 15, "L"},
                   {"SCHOOLCD", 0, "M"},
                   {"SUDIVIDE", 0, "M"},
                   {"UNIFORMCD", 0, "M"},
                   {nullptr, several ? 4.0 : 0.0, "M", spread::KindStatic, 0, tabs}},
                  {.keepOperationMode = true, .headerRows = headerRows});
    gsSpreadColsFrozen(*SP3, kLabelCol);
    gsSpreadColMerge(*SP3, 1, 3);
    gsSpreadColMerge(*SP3, kSupplierCol, kSupplierCol);
}

void TORVA315::sReceiptGridLoad()
{
    SP3->setMaxRows(0);
    m_lines.clear();
    m_balanceTotals.clear();
    const int active = SP1->activeRow();
    if (active < 1 || cboUniform->currentIndex() < 1 || SP1->text(active, 1).trimmed().isEmpty())
        return;
    ReceiptEntryFilter f;
    f.storeCd = storeCode(0);
    f.schoolCd = Label2[2]->property("tag").toString().trimmed();
    f.year = yearOf(0);
    f.itemCd = m_uniforms.code(cboUniform->currentIndex());
    f.mode = optOrderGB[0]->isChecked() ? ReceiptMode::Ordered : ReceiptMode::Unordered;
    f.season = season(0);
    f.gender = gender(0);
    f.separate = optSubMain0[1]->isChecked();
    f.receiptDt = dtpStart[0]->date().toString(QStringLiteral("yyyyMMdd"));
    BusyCursor busy;
    ReceiptEntryGrid grid;
    const Outcome result = m_logic.loadEntry(f, &grid);
    gsShowOutcome(result);
    if (!result.ok())
        return;
    RedrawOff redraw{SP3};
    if (!grid.headers.isEmpty())
        layoutEntryGrid(grid.headers);
    SP3->setMaxRows(0);
    m_builtMode = f.mode;
    m_lines = grid.lines;
    const bool ordered = f.mode == ReceiptMode::Ordered;
    for (const ReceiptEntryLine& l : std::as_const(m_lines)) {
        const QStringList head = {l.schoolLabel, l.itemName, l.year, shortDay(l.date)};
        const QStringList keys = {ordered ? QString::number(l.orderSeq) : QString(), l.supplier, l.schoolCd,
                                  l.sudivide, l.itemCd, l.sizeTab};
        const QStringList labels = ordered ? QStringList{QStringLiteral("발주량"), QStringLiteral("입고량"), QStringLiteral("발란스")}
                                           : QStringList{QStringLiteral("입고량")};
        for (int k = 0; k < labels.size(); ++k) {
            const int r = SP3->MaxRows() + 1;
            SP3->setMaxRows(r);
            for (int c = 1; c <= head.size(); ++c)
                put(*SP3, r, c, head.at(c - 1));
            put(*SP3, r, kLabelCol, labels.at(k));
            const bool typed = !ordered || k == 1;
            if (!typed && k == 0)
                for (int slot = 0; slot < kSizeSlots; ++slot)
                    put(*SP3, r, kFirstQtyCol + slot, QString::number(l.outstanding.value(slot)));
            if (k < 2)
                for (int c = kOrderSeqCol; c <= kEntrySizeTabCol; ++c)
                    put(*SP3, r, c, keys.at(c - kOrderSeqCol));
            if (!typed) {
                // The outstanding and the balance rows are shown, not typed into.
                gsSpreadRowRangeBackColor(*SP3, r, kFirstQtyCol, kEntryCols, kLightYellow);
                for (int c = kFirstQtyCol; c <= kEntryCols; ++c)
                    gsSpreadCellSet(*SP3, r, c, spread::KindStatic, 0, c == kSupplierCol ? 0 : 1);
            }
        }
    }
    if (ordered)
        sOrderBalanceCalc();
    else
        sNoOrderTotalCalc();
}

void TORVA315::SP3_KeyPress(int keyAscii)
{
    if (keyAscii != 13)
        return;
    if (m_builtMode == ReceiptMode::Ordered)
        sOrderBalanceCalc();
    else
        sNoOrderTotalCalc();
}

void TORVA315::sOrderBalanceCalc()
{
    if (m_builtMode != ReceiptMode::Ordered)
        return;
    RedrawOff redraw{SP3};
    m_balanceTotals.clear();
    for (int i = 0; i < m_lines.size(); ++i) {
        const int r = 3 * i + 1;
        if (r + 2 > SP3->MaxRows())
            break;
        QStringList typed;
        for (int c = kFirstQtyCol; c < kEntryTotalCol; ++c)
            typed << SP3->text(r + 1, c);
        const LineBalance b = m_logic.balance(m_lines.at(i).outstanding, typed);
        for (int slot = 0; slot < kSizeSlots; ++slot) {
            const int c = kFirstQtyCol + slot;
            put(*SP3, r, c, QString::number(m_lines.at(i).outstanding.value(slot)));
            // What is no whole number of the column's range stays as typed, for the save to name its line.
            if (cellQuantity(typed.at(slot)))
                put(*SP3, r + 1, c, QString::number(b.received.value(slot)));
            put(*SP3, r + 2, c, QString::number(b.balance.value(slot)));
        }
        put(*SP3, r, kEntryTotalCol, grouped(b.outstandingTotal));
        put(*SP3, r + 1, kEntryTotalCol, grouped(b.receivedTotal));
        put(*SP3, r + 2, kEntryTotalCol, grouped(b.balanceTotal));
        m_balanceTotals << b.balanceTotal;

        // A short line asks what becomes of its remainder; a choice made stays with the line.
        const QString kept = SP3->text(r + 1, kRemainderCol);
        if (b.isShort())
            gsSpreadCellSet(*SP3, r + 1, kRemainderCol, spread::KindCombo, 0, 0, 1, false, 999999999, 0, 0,
                            QStringLiteral("21001231"), QStringLiteral("19000101"), QString(),
                            QString::fromUtf8(kRemainderGivenUp) + QLatin1Char('\t') + QString::fromUtf8(kRemainderExpected), -1);
        else
            gsSpreadCellSet(*SP3, r + 1, kRemainderCol, spread::KindStatic, 0, 1);
        SP3->setText(r + 1, kRemainderCol, kept);
    }
}

void TORVA315::sNoOrderTotalCalc()
{
    if (m_builtMode != ReceiptMode::Unordered)
        return;
    RedrawOff redraw{SP3};
    for (int i = 0; i < m_lines.size() && i < SP3->MaxRows(); ++i) {
        const int r = i + 1;
        QStringList typed;
        for (int c = kFirstQtyCol; c < kEntryTotalCol; ++c)
            typed << SP3->text(r, c);
        const LineBalance b = m_logic.balance({}, typed);
        for (int slot = 0; slot < kSizeSlots; ++slot)
            if (cellQuantity(typed.at(slot)))
                put(*SP3, r, kFirstQtyCol + slot, QString::number(b.received.value(slot)));
        put(*SP3, r, kEntryTotalCol, grouped(b.receivedTotal));
        gsSpreadCellSet(*SP3, r, kRemainderCol, spread::KindStatic, 0, 1);
    }
}

void TORVA315::cmdSave2_Click()
{
    ReceiptSave request;
    request.storeCd = storeCode(0);
    request.receiptDt = dtpStart[0]->date().toString(QStringLiteral("yyyyMMdd"));
    request.mode = m_builtMode;
    request.shipper = txtFullName[0]->text();
    for (int i = 0; i < m_lines.size(); ++i) {
        const int r = entryRow(i);
        ReceiptLineInput in;
        in.line = m_lines.at(i);
        for (int c = kFirstQtyCol; c < kEntryTotalCol; ++c)
            in.cells << SP3->text(r, c);
        if (m_builtMode == ReceiptMode::Ordered) {
            in.remainder = SP3->text(r, kRemainderCol);
            in.balanceTotal = m_balanceTotals.value(i);
        }
        request.lines << in;
    }
    const Outcome result = whileBusy([&] { return m_logic.save(request); });
    if (result.isRefused() && result.message == 8083)
        dtpStart[0]->setDate(dayOf(m_logic.today()));
    gsShowOutcome(result);
    if (!result.ok())
        return;
    SP1_Click(1, SP1->activeRow());
}

// ---------------------------------------------------------------------------------------------
// The list tabs.

ReceiptListFilter TORVA315::listFilter(int tab) const
{
    ReceiptListFilter f;
    f.storeCd = storeCode(tab);
    f.year = yearOf(tab);
    f.dateFrom = dtpStart[tab]->date().toString(QStringLiteral("yyyyMMdd"));
    f.dateTo = dtpEnd[tab]->date().toString(QStringLiteral("yyyyMMdd"));
    f.season = season(tab);
    f.gender = gender(tab);
    f.schools = (tab == 1 ? Frame22 : Frame42)->selection();
    f.baseItems = (tab == 1 ? Frame23 : Frame43)->selection();
    f.party = txtFullName[tab]->text();
    return f;
}

QString TORVA315::conditionOf(int tab) const
{
    ListConditions c;
    c.storeName = cboStore[tab]->currentText().trimmed();
    c.brandName = lblStore[tab]->text();
    c.year = yearOf(tab);
    c.season = season(tab);
    c.gender = gender(tab);
    c.dateFrom = dtpStart[tab]->date().toString(QStringLiteral("yyyyMMdd"));
    c.dateTo = dtpEnd[tab]->date().toString(QStringLiteral("yyyyMMdd"));
    return m_logic.conditionLine(c);
}

// Lays a list grid out under one header row per size table of the tab's shop. With no shop
// chosen the grid is only emptied and keeps the layout it had.
void TORVA315::layoutListGrid(int tab)
{
    const bool receipts = tab == 1;
    SpreadGrid& grid = receipts ? *SP21 : *SP41;
    grid.setMaxRows(0);
    if (!m_loaded || cboStore[tab]->currentIndex() < 1)
        return;
    RedrawOff redraw{&grid};
    // Every header row is laid out, also when the brand has fewer size tables (or none): the rows
    // beyond those found are blank rather than left from an earlier shop.
    const auto rows = m_logic.headerRows(storeCode(tab));
    const SpreadSizeColumns sizes{.tables = rows.value_or(QList<SizeTableLabels>()), .trimLabels = true};
    const SpreadLook look{.keepOperationMode = true};
    if (receipts)
        gsSpreadSetup(grid, {{"입고일", 12, "M"}, {"학교 [성]", 15, "L"}, {"복종", 15, "L"}, {"연식", 5, "M"}, {"합계", 6, "R"}},
                      sizes,
                      {{"출고처", 15, "L"}, {"입고처", 15, "L"}, {"□", 3, "M", spread::KindCheck}, {"STORECD", 0, "L"},
                       {"INDT", 0, "L"}, {"INSEQ", 0, "L"}},
                      look);
    else
        gsSpreadSetup(grid,
                      {{"발주일", 12, "M"}, {"발주처", 12, "L"}, {"학교 [성]", 14, "L"}, {"복종", 16, "L"}, {"연식", 5, "M"},
                       {"합계", 7, "M"}},
                      sizes, {}, look);
    grid.setMaxRows(kListLayoutLines);
    gsSpreadColsFrozen(grid, 6);
    if (receipts) {
        gsSpreadHeaderColMerge(grid, 0, 4);
        gsSpreadHeaderColMerge(grid, kShipperCol, kTickCol);
        gsSpreadColMerge(grid, 1, 4);
    } else {
        gsSpreadHeaderColMerge(grid, 0, 6);
        gsSpreadHeaderColMerge(grid, kOutstandingCols, kOutstandingCols);
        gsSpreadColMerge(grid, 1, 5);
    }
}

void TORVA315::sStatusGridSet() { layoutListGrid(1); }

void TORVA315::cmdViewSale_Click()
{
    sStatusGridSet();
    {
        // The list's set-up once more: its header rows stay, its columns no longer freeze.
        RedrawOff redraw{SP21};
        gsSpreadInit(*SP21, kFont, 10, 18, 18, 0, 12632256, 3, true, true, 1);
        SP21->setMaxRows(kLines);
        SP21->setMaxCols(kStatusCols);
    }
    const ReceiptListFilter f = listFilter(1);
    QList<ReceiptStatusLine> lines;
    const Outcome result = whileBusy([&] { return m_logic.receiptStatus(f, &lines); });
    gsShowOutcome(result);
    // The list was emptied: a run that reads no count shows none.
    if (!result.ok())
        clearQueryResult();
    if (result.isRefused())
        return;
    SP21->setMaxRows(0);
    if (!result.ok())
        return;
    // The export prints the conditions of the rows it writes, not what the filters show later.
    m_condition[0] = conditionOf(1);
    BusyCursor busy;
    RedrawOff redraw{SP21};
    const QString shop = cboStore[1]->currentText().trimmed();
    for (const ReceiptStatusLine& l : lines) {
        const int r = SP21->MaxRows() + 1;
        SP21->setMaxRows(r);
        const QStringList head = {l.receiptDate, l.schoolLabel, l.itemName, l.yearCode, QString(), l.sizeTab};
        for (int c = 1; c <= head.size(); ++c)
            put(*SP21, r, c, head.at(c - 1));
        for (int slot = 0; slot < kSizeSlots; ++slot)
            put(*SP21, r, kFirstStatusQtyCol + slot, QString::number(l.quantities.value(slot)));
        put(*SP21, r, kShipperCol, l.shipper);
        put(*SP21, r, kReceiverCol, shop);
        SP21->setValue(r, kTickCol, QStringLiteral("0"));
        put(*SP21, r, kKeyStoreCol, l.storeCd);
        put(*SP21, r, kKeyDateCol, l.inboundDt);
        put(*SP21, r, kKeySeqCol, QString::number(l.inboundSeq));
    }
    sStatusTotalCalc();
    setQueryResult(long(lines.size()));
}

void TORVA315::sStatusTotalCalc()
{
    for (int r = 1; r <= SP21->MaxRows(); ++r) {
        qint64 sum = 0;
        for (int c = kFirstStatusQtyCol; c < kFirstStatusQtyCol + kSizeSlots; ++c) {
            const qint64 v = SP21->text(r, c).remove(QLatin1Char(',')).toLongLong();
            sum += v;
            put(*SP21, r, c, grouped(v));
        }
        put(*SP21, r, kStatusTotalCol, grouped(sum));
    }
}

void TORVA315::cmdDelete_Click()
{
    QList<ReceiptKey> keys;
    for (int r = 1; r <= SP21->DataRowCnt(); ++r)
        if (SP21->value(r, kTickCol).trimmed() > QLatin1String("0"))
            keys.append({SP21->text(r, kKeyStoreCol).trimmed(), SP21->text(r, kKeyDateCol).trimmed(),
                         SP21->text(r, kKeySeqCol).trimmed().toInt()});
    const Outcome result = whileBusy([&] { return m_logic.cancel(keys); });
    gsShowOutcome(result);
    if (!result.ok())
        return;
    cmdViewSale_Click();
}

void TORVA315::cmdExcel_Click()
{
    gsSpreadToExcel(QStringLiteral("입고현황"), kStatusExportCols, *SP21, m_condition[0]);
}

void TORVA315::sOutstandingGridSet() { layoutListGrid(2); }

void TORVA315::cmdViewSal2_Click()
{
    sOutstandingGridSet();
    const ReceiptListFilter f = listFilter(2);
    QList<OutstandingLine> lines;
    const Outcome result = whileBusy([&] { return m_logic.outstanding(f, &lines); });
    gsShowOutcome(result);
    // The list was emptied: a run that reads no count shows none.
    if (!result.ok())
        clearQueryResult();
    if (result.isRefused())
        return;
    SP41->setMaxRows(0);
    if (!result.ok())
        return;
    m_condition[1] = conditionOf(2);
    BusyCursor busy;
    RedrawOff redraw{SP41};
    for (const OutstandingLine& l : lines) {
        const int r = SP41->MaxRows() + 1;
        SP41->setMaxRows(r);
        const QStringList head = {l.orderDate, l.supplier, l.schoolLabel, l.itemName, l.yearCode, QString(), l.sizeTab};
        for (int c = 1; c <= head.size(); ++c)
            put(*SP41, r, c, head.at(c - 1));
        for (int slot = 0; slot < kSizeSlots; ++slot)
            put(*SP41, r, kFirstOutstandingQtyCol + slot, QString::number(l.quantities.value(slot)));
    }
    sOutstandingTotalCalc();
    setQueryResult(long(lines.size()));
}

void TORVA315::sOutstandingTotalCalc()
{
    for (int r = 1; r <= SP41->MaxRows(); ++r) {
        qint64 sum = 0;
        for (int c = kFirstOutstandingQtyCol; c < kFirstOutstandingQtyCol + kSizeSlots; ++c) {
            const qint64 v = SP41->text(r, c).remove(QLatin1Char(',')).toLongLong();
            sum += v;
            put(*SP41, r, c, grouped(v));
        }
        put(*SP41, r, kOutstandingTotalCol, grouped(sum));
    }
}

void TORVA315::cmdExcel2_Click()
{
    gsSpreadToExcel(QStringLiteral("미입고현황"), kOutstandingCols, *SP41, m_condition[1]);
}
