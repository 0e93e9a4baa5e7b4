#include "torva310.h"

#include "busyguard.h"
#include "cp949input.h"
#include "excelexport.h"
#include "itemcode.h"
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
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace formkit;

namespace {

constexpr int kLines = 30;
constexpr long kRed = 255;
constexpr long kLabelBack = 0xC0FFC0;
// Entry grid SP3.
constexpr int kEntryCols = 32;
constexpr int kTotalCol = 7;
constexpr int kFirstQtyCol = 8;
constexpr int kSizeTabCol = 32;
// Status grid SP21.
constexpr int kStatusCols = 35;
constexpr int kStatusTotalCol = 7;
constexpr int kStatusTabCol = 8;
constexpr int kFirstStatusQtyCol = 9;
constexpr int kSupplierCol = 33;
constexpr int kTickCol = 34;
constexpr int kStoreCol = 35;
constexpr int kOrderDtCol = 4;
constexpr int kOrderSeqCol = 5;
const QString kFont = QStringLiteral("굴림체");
const QString kDay = QStringLiteral("yyyy-MM-dd");

}  // namespace

TORVA310::TORVA310() : BackOfficeScreen(310)
{
    // Only Exit is offered.
    disableButtons(QStringLiteral("TobToolBar1"), 1, 4);
    disableButtons(QStringLiteral("TobToolBar2"), 1, 3);
    buildForm();
}

// ---------------------------------------------------------------------------------------------

QWidget* TORVA310::buildEntryTab()
{
    auto* page = new QWidget;
    Frame1 = new QGroupBox(page);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    cboStore[0] = combo(Frame1, QStringLiteral("cboStore_0"), 1300);
    lblStore[0] = new QLabel(Frame1);
    lblStore[0]->setObjectName(QStringLiteral("lblStore_0"));
    lblStore[0]->setFrameShape(QFrame::Box);
    lblStore[0]->setMinimumWidth(gfTwipsToPixels(900));
    gsMarkMandatory(cboStore[0]);
    cboYY[0] = combo(Frame1, QStringLiteral("cboYY_0"), 700);
    auto* season = new QWidget(Frame1);
    auto* seasonRow = new QHBoxLayout(season);
    seasonRow->setContentsMargins(0, 0, 0, 0);
    auto* sex = new QWidget(Frame1);
    auto* sexRow = new QHBoxLayout(sex);
    sexRow->setContentsMargins(0, 0, 0, 0);
    auto* kind = new QWidget(Frame1);
    auto* kindRow = new QHBoxLayout(kind);
    kindRow->setContentsMargins(0, 0, 0, 0);
    const QString seasons[2] = {QStringLiteral("동복"), QStringLiteral("하복")};
    const QString sexes[3] = {QStringLiteral("전체"), QStringLiteral("남"), QStringLiteral("여")};
    const QString kinds[2] = {QStringLiteral("주,부품목"), QStringLiteral("별매품")};
    for (int i = 0; i < 2; ++i) {
        optSeason0[i] = new QRadioButton(seasons[i], season);
        seasonRow->addWidget(optSeason0[i]);
        optSubMain0[i] = new QRadioButton(kinds[i], kind);
        optSubMain0[i]->setObjectName(QStringLiteral("optSubMain0_%1").arg(i));
        kindRow->addWidget(optSubMain0[i]);
        connect(optSubMain0[i], &QRadioButton::clicked, this, [this, i] { optSubMain0_Click(i); });
    }
    for (int i = 0; i < 3; ++i) {
        optSchDivi[i] = new QRadioButton(sexes[i], sex);
        sexRow->addWidget(optSchDivi[i]);
    }
    txtFullName = new QLineEdit(Frame1);
    txtFullName->setObjectName(QStringLiteral("txtFullName"));
    txtFullName->setAlignment(Qt::AlignCenter);
    txtFullName->setMinimumWidth(gfTwipsToPixels(1500));
    gsLimitCp949(txtFullName, kOrderSupplierBytes);
    gsMarkMandatory(txtFullName);
    gsEnterMovesFocus(txtFullName);
    dtpStart[0] = new QDateEdit(Frame1);
    dtpStart[0]->setObjectName(QStringLiteral("dtpStart_0"));
    dtpStart[0]->setDisplayFormat(kDay);
    dtpStart[0]->setCalendarPopup(true);

    auto* top = new QHBoxLayout(Frame1);
    top->setContentsMargins(4, 2, 4, 2);
    top->addWidget(box(QStringLiteral("매장"), Frame1, {cboStore[0], lblStore[0]}));
    top->addWidget(box(QStringLiteral("연도"), Frame1, {cboYY[0]}));
    top->addWidget(box(QStringLiteral("시즌"), Frame1, {season}));
    top->addWidget(box(QStringLiteral("성별"), Frame1, {sex}));
    top->addWidget(box(QStringLiteral("품목"), Frame1, {kind}));
    top->addWidget(box(QStringLiteral("발주처"), Frame1, {txtFullName}));
    top->addWidget(box(QStringLiteral("발주일"), Frame1, {dtpStart[0]}));
    top->addStretch(1);

    Frame3 = new QGroupBox(page);
    Frame3->setObjectName(QStringLiteral("Frame3"));
    cboLevel[0] = combo(Frame3, QStringLiteral("cboLevel_0"), 1400);
    gsMarkMandatory(cboLevel[0]);
    SP1 = new SpreadGrid(Frame3);
    SP1->setObjectName(QStringLiteral("SP1"));
    SP1->setMinimumWidth(gfTwipsToPixels(2600));
    Frame3->setMaximumWidth(gfTwipsToPixels(3300));
    auto* left = new QVBoxLayout(Frame3);
    left->setContentsMargins(4, 2, 4, 2);
    left->addWidget(box(QStringLiteral("등급"), Frame3, {cboLevel[0]}));
    left->addWidget(SP1, 1);

    Frame2 = new QGroupBox(page);
    Frame2->setObjectName(QStringLiteral("Frame2"));
    Label2[2] = new QLabel(Frame2);
    Label2[2]->setObjectName(QStringLiteral("Label2_2"));
    QFont bold = Label2[2]->font();
    bold.setBold(true);
    Label2[2]->setFont(bold);
    Label2[2]->setStyleSheet(QStringLiteral("color: #0000C0;"));
    cmdSave2 = new QPushButton(QStringLiteral("등록"), Frame2);
    cmdSave2->setObjectName(QStringLiteral("cmdSave2"));
    gsMarkMandatory(cmdSave2);
    SP3 = new SpreadGrid(Frame2);
    SP3->setObjectName(QStringLiteral("SP3"));
    auto* head = new QHBoxLayout;
    head->addWidget(Label2[2], 1);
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

QWidget* TORVA310::buildStatusTab()
{
    auto* page = new QWidget;
    Frame12 = new QGroupBox(page);
    Frame12->setObjectName(QStringLiteral("Frame12"));
    cboStore[1] = combo(Frame12, QStringLiteral("cboStore_1"), 1300);
    lblStore[1] = new QLabel(Frame12);
    lblStore[1]->setObjectName(QStringLiteral("lblStore_1"));
    lblStore[1]->setFrameShape(QFrame::Box);
    lblStore[1]->setMinimumWidth(gfTwipsToPixels(900));
    gsMarkMandatory(cboStore[1]);
    cboYY[1] = combo(Frame12, QStringLiteral("cboYY_1"), 700);
    auto* season = new QWidget(Frame12);
    auto* seasonRow = new QHBoxLayout(season);
    seasonRow->setContentsMargins(0, 0, 0, 0);
    auto* sex = new QWidget(Frame12);
    auto* sexRow = new QHBoxLayout(sex);
    sexRow->setContentsMargins(0, 0, 0, 0);
    optSeason0[2] = new QRadioButton(QStringLiteral("동복"), season);
    optSeason0[3] = new QRadioButton(QStringLiteral("하복"), season);
    seasonRow->addWidget(optSeason0[2]);
    seasonRow->addWidget(optSeason0[3]);
    const QString sexes[3] = {QStringLiteral("전체"), QStringLiteral("남"), QStringLiteral("여")};
    for (int i = 3; i < 6; ++i) {
        optSchDivi[i] = new QRadioButton(sexes[i - 3], sex);
        sexRow->addWidget(optSchDivi[i]);
    }
    cmdUniType = new QPushButton(QStringLiteral("전체"), Frame12);
    cmdUniType->setObjectName(QStringLiteral("cmdUniType"));
    dtpEnd1 = new QDateEdit(Frame12);
    dtpEnd1->setObjectName(QStringLiteral("dtpEnd_1"));
    dtpStart[1] = new QDateEdit(Frame12);
    dtpStart[1]->setObjectName(QStringLiteral("dtpStart_1"));
    auto* period = new QWidget(Frame12);
    auto* periodRow = new QHBoxLayout(period);
    periodRow->setContentsMargins(0, 0, 0, 0);
    for (QDateEdit* d : {dtpEnd1, dtpStart[1]}) {
        d->setDisplayFormat(kDay);
        d->setCalendarPopup(true);
    }
    // The end stands left of the "~", the start right of it, as users of this list know it.
    periodRow->addWidget(dtpEnd1);
    periodRow->addWidget(new QLabel(QStringLiteral("~"), period));
    periodRow->addWidget(dtpStart[1]);
    cmdViewSale = new QPushButton(QStringLiteral("조회"), Frame12);
    cmdViewSale->setObjectName(QStringLiteral("cmdViewSale"));
    cmdViewSale->hide();
    cmdExcel = new QPushButton(QStringLiteral("Excel"), Frame12);
    cmdExcel->setObjectName(QStringLiteral("cmdExcel"));
    cmdDelete = new QPushButton(QStringLiteral("발주취소"), Frame12);
    cmdDelete->setObjectName(QStringLiteral("cmdDelete"));

    auto* top = new QHBoxLayout(Frame12);
    top->setContentsMargins(4, 2, 4, 2);
    top->addWidget(box(QStringLiteral("매장"), Frame12, {cboStore[1], lblStore[1]}));
    top->addWidget(box(QStringLiteral("연도"), Frame12, {cboYY[1]}));
    top->addWidget(box(QStringLiteral("시즌"), Frame12, {season}));
    top->addWidget(box(QStringLiteral("성별"), Frame12, {sex}));
    top->addWidget(box(QStringLiteral("복종"), Frame12, {cmdUniType}));
    top->addWidget(box(QStringLiteral("조회기간"), Frame12, {period}));
    top->addWidget(cmdViewSale);
    top->addStretch(1);

    Frame20 = new QGroupBox(page);
    Frame20->setObjectName(QStringLiteral("Frame20"));
    cboLevel[1] = combo(Frame20, QStringLiteral("cboLevel_1"), 1400);
    SP20 = new SpreadGrid(Frame20);
    SP20->setObjectName(QStringLiteral("SP20"));
    SP20->setMinimumWidth(gfTwipsToPixels(2600));
    Frame20->setMaximumWidth(gfTwipsToPixels(3300));
    auto* left = new QVBoxLayout(Frame20);
    left->setContentsMargins(4, 2, 4, 2);
    left->addWidget(box(QStringLiteral("등급"), Frame20, {cboLevel[1]}));
    left->addWidget(SP20, 1);

    Frame22 = new QGroupBox(page);
    Frame22->setObjectName(QStringLiteral("Frame22"));
    Label2[0] = new QLabel(Frame22);
    Label2[0]->setObjectName(QStringLiteral("Label2_0"));
    QFont bold = Label2[0]->font();
    bold.setBold(true);
    Label2[0]->setFont(bold);
    Label2[0]->setStyleSheet(QStringLiteral("color: #0000C0;"));
    SP21 = new SpreadGrid(Frame22);
    SP21->setObjectName(QStringLiteral("SP21"));
    auto* head = new QHBoxLayout;
    head->addWidget(Label2[0], 1);
    head->addWidget(cmdExcel);
    head->addWidget(cmdDelete);
    auto* right = new QVBoxLayout(Frame22);
    right->setContentsMargins(4, 2, 4, 2);
    right->addLayout(head);
    right->addWidget(SP21, 1);

    auto* work = new QHBoxLayout;
    work->addWidget(Frame20);
    work->addWidget(Frame22, 1);
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(Frame12);
    layout->addLayout(work, 1);

    // The item picker floats over the status tab, outside its layout.
    MultiSelectPicker::Texts texts;
    texts.instruction = QStringLiteral("▶ 다중선택 가능 / 실행 품목을 체크하여 주십시오.");
    texts.titles[0] = QStringLiteral("주품목");
    texts.titles[1] = QStringLiteral("부품목");
    texts.titles[2] = QStringLiteral("별매품");
    texts.nameHeader = QStringLiteral("복종");
    texts.codeHeader = QStringLiteral("품명코드");
    texts.splitHeader = QStringLiteral("주부");
    Frame33 = new MultiSelectPicker(cmdUniType, texts, page);
    Frame33->setObjectName(QStringLiteral("Frame33"));
    Frame33->setOnOpen([this] { SP21->setMaxRows(0); });
    Frame33->setFill([this]() -> std::optional<QList<MultiSelectPicker::Row>> {
        const auto items = m_logic.pickerItems(storeCode(1), this->season(1), this->gender(1));
        if (!items)
            return std::nullopt;
        QList<MultiSelectPicker::Row> rows;
        for (const PickerItem& i : *items)
            rows.append({i.code, i.name, i.subMain});
        return rows;
    });
    connect(Frame33, &MultiSelectPicker::opened, this, [this, page] {
        Frame33->resize(gfTwipsToPixels(7980), qMin(gfTwipsToPixels(7455), page->height() - 8));
        Frame33->move(qMax(0, page->width() - Frame33->width() - 8), qMin(gfTwipsToPixels(1320), qMax(0, page->height() - Frame33->height() - 4)));
    });
    return page;
}

void TORVA310::buildForm()
{
    SSTab1 = new QTabWidget(body());
    SSTab1->setObjectName(QStringLiteral("SSTab1"));
    SSTab1->addTab(buildEntryTab(), QStringLiteral("발주등록"));
    SSTab1->addTab(buildStatusTab(), QStringLiteral("발주현황"));
    auto* layout = new QVBoxLayout(body());
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(SSTab1);
    gsResizeLayout5(this, SSTab1, Frame1, Frame3, Frame2, SP1, SP3);
    gsResizeLayout5(this, SSTab1, Frame12, Frame20, Frame22, SP20, SP21);

    for (int i = 0; i < 2; ++i) {
        connect(cboStore[i], &QComboBox::activated, this, [this, i] { cboStore_Click(i); });
        connect(cboLevel[i], &QComboBox::activated, this, [this, i] { cboLevel_Click(i); });
        connect(cboYY[i], &QComboBox::activated, this, [this, i] { cboYY_Click(i); });
    }
    for (int i = 0; i < 4; ++i)
        connect(optSeason0[i], &QRadioButton::clicked, this, [this, i] { optSeason0_Click(i); });
    for (int i = 0; i < 6; ++i)
        connect(optSchDivi[i], &QRadioButton::clicked, this, [this, i] { optSchDivi_Click(i); });
    connect(SP1, &SpreadGrid::clicked, this, &TORVA310::SP1_Click);
    connect(SP20, &SpreadGrid::clicked, this, &TORVA310::SP20_Click);
    connect(SP3, &SpreadGrid::leaveCell, this, [this](int col, int row, int newCol, int newRow, bool*) {
        if (col != newCol || row != newRow)
            sEntryTotals();
    });
    connect(cmdSave2, &QPushButton::clicked, this, &TORVA310::cmdSave2_Click);
    connect(cmdViewSale, &QPushButton::clicked, this, &TORVA310::cmdViewSale_Click);
    connect(cmdDelete, &QPushButton::clicked, this, &TORVA310::cmdDelete_Click);
    connect(cmdExcel, &QPushButton::clicked, this, &TORVA310::cmdExcel_Click);
}

void TORVA310::formLoad()
{
    m_loaded = false;
    sScreenInit();
    m_loaded = true;
}

// ---------------------------------------------------------------------------------------------

void TORVA310::sScreenInit()
{
    gsSpreadSetup(*SP1, {{"학교", 12, "L"}, {"학교코드", 0, "L"}});
    gsSpreadColsFrozen(*SP1, 2);
    gsSpreadSetup(*SP20, {{"학교", 12, "L"}, {"학교코드", 0, "L"}});
    gsSpreadColsFrozen(*SP20, 2);

    SpreadLook editable;
    editable.keepOperationMode = true;
    // Each item's size labels stand in a row of the grid above its quantities, so the one header
    // row only names the size columns together.
    QList<SpreadColumn> entry{{"SCHCD", 0, "M", spread::KindStatic, 100},    {"SUDIVI", 0, "M", spread::KindStatic, 100},
                              {"학교 [성]", 14, "L", spread::KindEdit, 100}, {"UNICD", 0, "L", spread::KindStatic, 100},
                              {"복종", 16, "L", spread::KindStatic, 100},    {"연도", 5, "M", spread::KindStatic, 100},
                              {"합계", 5, "R", spread::KindStatic, 100}};
    for (int slot = 0; slot < kSizeSlots; ++slot)
        entry << SpreadColumn{"Size별 발주수량", 5, "M", spread::KindEdit, 100};
    entry << SpreadColumn{"SizeTab", 0, "M"};
    gsSpreadSetup(*SP3, entry, editable);
    gsSpreadColsFrozen(*SP3, 7);
    gsSpreadHeaderRowMerge(*SP3, 0);
    gsSpreadColMerge(*SP3, 1, 6);
    SP3->setMaxRows(kLines);
    // Until a shop is picked the status grid is a bare grid under one header row.
    gsSpreadInit(*SP21, kFont, 10, 18, 18, 0, 12632256, 3, true, true, 1);
    SP21->setMaxCols(31);

    gsComboReadCode(cboStore[0], m_stores, QStringLiteral("STORE2"));
    gsComboReadCode(cboStore[1], m_stores, QStringLiteral("STORE2"));
    gsComboReadCode(cboLevel[0], m_levels, QStringLiteral("GT25"), QString(), true);
    gsComboReadCode(cboLevel[1], m_levels, QStringLiteral("GT25"), QString(), true);

    const std::optional<QString> year = currentModelYear(gsCompany);
    if (!year)
        return;
    m_currentYear = *year;
    const int y = m_currentYear.toInt();
    const auto two = [](int v) { return QStringLiteral("%1").arg(v % 100, 2, 10, QLatin1Char('0')); };
    for (int i = 0; i < 2; ++i) {
        cboYY[i]->clear();
        cboYY[i]->addItems({QString(), two(y + 1), two(y)});
    }
    cboYY[1]->addItem(two(y - 1));
    for (QComboBox* c : cboYY)
        c->setCurrentIndex(-1);

    const QDate today = dayOf(m_logic.today());
    dtpStart[0]->setDate(today);
    dtpStart[1]->setDate(today.addDays(-90));
    dtpEnd1->setDate(today);
    optSeason0[0]->setChecked(true);
    optSeason0[2]->setChecked(true);
    optSchDivi[0]->setChecked(true);
    optSchDivi[3]->setChecked(true);
    optSubMain0[0]->setChecked(true);
    sScreenClear();
}

void TORVA310::sScreenClear()
{
    txtFullName->clear();
    blankLines(*SP1, kLines);
    blankLines(*SP3, kLines);
    m_items.clear();
    m_builtYear.clear();
    SP20->setMaxRows(0);
    SP21->setMaxRows(0);
}

void TORVA310::m_clear() { sScreenClear(); }

void TORVA310::m_Search() { SP1_Click(SP1->activeCol(), SP1->activeRow()); }

QString TORVA310::storeCode(int index) const
{
    const int row = cboStore[index]->currentIndex();
    return row < 1 ? QString() : m_stores.code(row);
}

QString TORVA310::levelCode(int index) const
{
    const int row = cboLevel[index]->currentIndex();
    return row < 1 ? QString() : m_levels.code(row);
}

QString TORVA310::yearOf(int index) const
{
    const QString two = cboYY[index]->currentText().trimmed();
    return two.isEmpty() ? QString() : QStringLiteral("20") + two;
}

Season TORVA310::season(int tab) const
{
    return optSeason0[tab == 0 ? 1 : 3]->isChecked() ? Season::Summer : Season::Winter;
}

Gender TORVA310::gender(int tab) const
{
    const int base = tab == 0 ? 0 : 3;
    if (optSchDivi[base + 1]->isChecked())
        return Gender::Boys;
    if (optSchDivi[base + 2]->isChecked())
        return Gender::Girls;
    return Gender::All;
}

QString TORVA310::schoolTag(int labelIndex) const { return Label2[labelIndex]->property("tag").toString(); }

// ---------------------------------------------------------------------------------------------
// Shop and level picks of either tab.

void TORVA310::cboLevel_Click(int index) { cboStore_Click(index); }

void TORVA310::cboStore_Click(int index)
{
    if (!m_loaded || cboStore[index]->currentIndex() < 1)
        return;
    lblStore[index]->setText(m_stores.extra(cboStore[index]->currentIndex()));
    if (index == 0) {
        txtFullName->setText(lblStore[0]->text());
        blankLines(*SP3, kLines);
        m_items.clear();
        m_builtYear.clear();
        SP1->setMaxRows(0);
    } else {
        sStatusGridSet();
        SP21->setMaxRows(0);
        SP20->setMaxRows(0);
    }
    fillSchools(index);
}

void TORVA310::fillSchools(int index)
{
    const auto schools = m_logic.schools(storeCode(index), levelCode(index));
    if (!schools || schools->isEmpty())
        return;
    SpreadGrid& grid = index == 0 ? *SP1 : *SP20;
    BusyCursor busy;
    RedrawOff redraw{&grid};
    grid.setMaxRows(0);
    if (index == 1) {
        // The first row lists every school of the shop.
        const QString level = cboLevel[1]->currentIndex() >= 1 ? cboLevel[1]->currentText().trimmed() + QStringLiteral(" 전체")
                                                               : cboLevel[1]->currentText().trimmed() + QStringLiteral(" 학교");
        grid.setMaxRows(1);
        gsSpreadSetTextColor(grid, 1, 1, level, kRed, QString(), QStringLiteral("N"));
    }
    for (const OrderSchool& s : *schools) {
        const int row = grid.MaxRows() + 1;
        grid.setMaxRows(row);
        gsSpreadSetTextColor(grid, row, 1, s.schoolName, kRed, QString(), QStringLiteral("N"));
        gsSpreadSetTextColor(grid, row, 2, s.schoolCd, kRed, QString(), QStringLiteral("N"));
    }
    if (grid.MaxRows() < kLines)
        grid.setMaxRows(kLines);
}

void TORVA310::cboYY_Click(int) { SP21->setMaxRows(0); }

void TORVA310::optSeason0_Click(int index)
{
    if (index < 2)
        sEntryGridLoad();
    else
        SP21->setMaxRows(0);
}

void TORVA310::optSchDivi_Click(int index)
{
    if (index < 3)
        sEntryGridLoad();
    else
        SP21->setMaxRows(0);
}

void TORVA310::optSubMain0_Click(int) { sEntryGridLoad(); }

// ---------------------------------------------------------------------------------------------
// The entry tab.

void TORVA310::SP1_Click(int, int row)
{
    if (row < 1)
        return;
    Label2[2]->setText(SP1->text(row, 1));
    Label2[2]->setProperty("tag", SP1->text(row, 2));
    sEntryGridLoad();
}

void TORVA310::sEntryGridLoad()
{
    const int active = SP1->activeRow();
    if (active < 1 || SP1->text(active, 1).isEmpty())
        return;
    const QString year = yearOf(0);
    if (year.isEmpty()) {
        gfMessage(8061);
        return;
    }
    EntryFilter f;
    f.storeCd = storeCode(0);
    f.schoolCd = schoolTag(2);
    f.year = year;
    f.season = season(0);
    f.gender = gender(0);
    f.separate = optSubMain0[1]->isChecked();
    BusyCursor busy;
    const auto items = m_logic.entryItems(f);
    if (!items)
        return;
    RedrawOff redraw{SP3};
    SP3->setMaxRows(0);
    m_items = *items;
    m_builtYear = year;
    for (const EntryItem& item : m_items) {
        const int label = SP3->MaxRows() + 1;
        SP3->setMaxRows(label + 1);
        const QStringList keys = {item.schoolCd, item.sudivide, item.schoolLabel, item.itemCd, item.itemName, item.yearCode};
        for (int c = 1; c <= 6; ++c) {
            gsSpreadSetTextColor(*SP3, label, c, keys.at(c - 1), kRed, QString(), QStringLiteral("N"));
            gsSpreadSetTextColor(*SP3, label + 1, c, keys.at(c - 1), kRed, QString(), QStringLiteral("N"));
        }
        for (int slot = 0; slot < kSizeSlots; ++slot)
            gsSpreadSetTextColor(*SP3, label, kFirstQtyCol + slot, item.labels.value(slot), kRed, QString(), QStringLiteral("N"));
        gsSpreadSetTextColor(*SP3, label, kSizeTabCol, item.sizeTab, kRed, QString(), QStringLiteral("N"));
        gsSpreadSetTextColor(*SP3, label + 1, kSizeTabCol, item.sizeTab, kRed, QString(), QStringLiteral("N"));
        gsSpreadRowRangeBackColor(*SP3, label, kTotalCol, kEntryCols, kLabelBack);
        // The labels are shown, not typed over.
        for (int c = kFirstQtyCol; c < kSizeTabCol; ++c)
            gsSpreadCellSet(*SP3, label, c, spread::KindStatic, 0, 2);
    }
}

void TORVA310::sEntryTotals()
{
    for (int r = 2; r <= SP3->MaxRows(); r += 2) {
        qint64 total = 0;
        for (int c = kFirstQtyCol; c < kSizeTabCol; ++c) {
            const QString typed = SP3->text(r, c);
            if (typed.trimmed().isEmpty())
                continue;
            const std::optional<CellQuantity> q = cellQuantity(typed);
            if (!q)
                continue;  // no whole number of 32 bits: left as typed, the save names the row
            SP3->setText(r, c, QString::number(q->value));
            total += q->value;
        }
        gsSpreadSetTextColor(*SP3, r, kTotalCol, grouped(total), kRed, QString(), QStringLiteral("N"));
    }
}

void TORVA310::cmdSave2_Click()
{
    sEntryTotals();
    OrderSave request;
    request.storeCd = storeCode(0);
    request.orderDt = dtpStart[0]->date().toString(QStringLiteral("yyyyMMdd"));
    request.year = yearOf(0);
    request.builtYear = m_builtYear;
    request.supplier = txtFullName->text();
    for (int i = 0; i < m_items.size(); ++i) {
        EntryRowInput row{m_items.at(i), {}};
        for (int c = kFirstQtyCol; c < kSizeTabCol; ++c)
            row.cells << SP3->text(2 * i + 2, c);
        request.rows << row;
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
// The status tab.

void TORVA310::sStatusGridSet()
{
    SP21->setMaxRows(0);
    if (cboStore[1]->currentIndex() < 1)
        return;
    RedrawOff redraw{SP21};
    // The teen scope is the chosen level's, never its place in the list.
    const QString level = levelCode(1);
    const QString scope = level.isEmpty() || level == QLatin1String("**") ? QStringLiteral("H") : teenScope(level);
    const auto rows = sizeHeaderRows(gsCompany, storeCode(1), scope);
    gsSpreadSetup(*SP21,
                  {{"발주일", 12, "M"}, {"학교 [성]", 15, "L"}, {"복종", 15, "L"}, {"ORDDT", 0, "L"}, {"ORDSEQ", 0, "L"},
                   {"연식", 5, "M"}, {"합계", 6, "R"}},
                  {.tables = rows.value_or(QList<SizeTableLabels>())},
                  {{"발주처", 15, "L"}, {"□", 3, "M", spread::KindCheck}, {"STORECD", 0, "L"}}, {.keepOperationMode = true});
    gsSpreadColsFrozen(*SP21, 5);
    gsSpreadHeaderColMerge(*SP21, 1, 7);
    gsSpreadHeaderColMerge(*SP21, kSupplierCol, kSupplierCol);
}

void TORVA310::SP20_Click(int, int row)
{
    if (row < 1)
        return;
    cmdViewSale_Click();
}

void TORVA310::cmdViewSale_Click()
{
    const int row = SP20->activeRow();
    if (row < 1)
        return;
    Label2[0]->setText(SP20->text(row, 1));
    Label2[0]->setProperty("tag", SP20->text(row, 2));
    if (SP20->text(row, 1).isEmpty())
        return;
    const QString year = yearOf(1);
    if (year.isEmpty()) {
        gfMessage(8061);
        return;
    }
    BusyCursor busy;
    SP21->setMaxRows(0);
    StatusFilter f;
    f.storeCd = storeCode(1);
    f.year = year;
    f.dateFrom = dtpStart[1]->date().toString(QStringLiteral("yyyyMMdd"));
    f.dateTo = dtpEnd1->date().toString(QStringLiteral("yyyyMMdd"));
    f.schoolCd = schoolTag(0).trimmed();
    f.season = season(1);
    f.gender = gender(1);
    f.baseItems = Frame33->selection();
    // The export prints the conditions of the rows it writes, not what the filters show later.
    m_condition = QStringLiteral("매장 : %1   브랜드 : %2   학교 : %3   연도 : %4   시즌 : %5   성별 : %6   조회기간 : %7 ~ %8")
                      .arg(cboStore[1]->currentText().trimmed(), lblStore[1]->text(), Label2[0]->text(), year,
                           f.season == Season::Winter ? QStringLiteral("동복") : QStringLiteral("하복"),
                           f.gender == Gender::Boys    ? QStringLiteral("남자")
                           : f.gender == Gender::Girls ? QStringLiteral("여자")
                                                       : QStringLiteral("전체"),
                           dtpStart[1]->date().toString(kDay), dtpEnd1->date().toString(kDay));
    const auto lines = m_logic.status(f);
    // The count of every run, 0 included; a failed read (already reported) leaves none.
    if (!lines) {
        clearQueryResult();
        return;
    }
    RedrawOff redraw{SP21};
    for (const StatusLine& l : *lines) {
        const int r = SP21->MaxRows() + 1;
        SP21->setMaxRows(r);
        const QStringList head = {l.orderDate, l.schoolLabel, l.itemName, l.orderDt, QString::number(l.orderSeq), l.yearCode,
                                  QString(), l.sizeTab};
        for (int c = 1; c <= head.size(); ++c)
            gsSpreadSetTextColor(*SP21, r, c, head.at(c - 1), kRed, QString(), QStringLiteral("N"));
        for (int slot = 0; slot < kSizeSlots; ++slot)
            SP21->setText(r, kFirstStatusQtyCol + slot, QString::number(l.quantities.value(slot)));
        gsSpreadSetTextColor(*SP21, r, kSupplierCol, l.supplier, kRed, QString(), QStringLiteral("N"));
        SP21->setValue(r, kTickCol, QStringLiteral("0"));
        gsSpreadSetTextColor(*SP21, r, kStoreCol, l.storeCd, kRed, QString(), QStringLiteral("N"));
    }
    sStatusTotals();
    setQueryResult(long(lines->size()));
}

void TORVA310::sStatusTotals()
{
    for (int r = 1; r <= SP21->MaxRows(); ++r) {
        qint64 sum = 0;
        for (int c = kFirstStatusQtyCol; c < kFirstStatusQtyCol + kSizeSlots; ++c) {
            const qint64 v = SP21->text(r, c).remove(QLatin1Char(',')).toLongLong();
            sum += v;
            gsSpreadSetTextColor(*SP21, r, c, grouped(v), kRed, QString(), QStringLiteral("N"));
        }
        gsSpreadSetTextColor(*SP21, r, kStatusTotalCol, grouped(sum), kRed, QString(), QStringLiteral("N"));
    }
}

void TORVA310::cmdDelete_Click()
{
    QList<OrderKey> keys;
    for (int r = 1; r <= SP21->DataRowCnt(); ++r)
        if (SP21->value(r, kTickCol).trimmed() > QLatin1String("0"))
            keys.append({SP21->text(r, kStoreCol).trimmed(), SP21->text(r, kOrderDtCol).trimmed(),
                         SP21->text(r, kOrderSeqCol).trimmed().toInt()});
    const Outcome result = whileBusy([&] { return m_logic.cancel(keys); });
    gsShowOutcome(result);
    if (!result.ok())
        return;
    SP20_Click(1, SP20->activeRow());
}

void TORVA310::cmdExcel_Click()
{
    gsSpreadToExcel(QStringLiteral("발주현황"), kSupplierCol, *SP21, m_condition);
}
