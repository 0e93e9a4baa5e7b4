#include "torva320.h"

#include "busyguard.h"
#include "excelexport.h"
#include "layouthelpers.h"
#include "login.h"
#include "messages.h"
#include "multiselectpicker.h"
#include "sizelabels.h"
#include "spreadgrid.h"
#include "formkit.h"

#include <QComboBox>
#include <QDate>
#include <QDateEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace formkit;

namespace {

constexpr int kLines = 30;
constexpr long kLightGreen = 0xC0FFC0;
constexpr long kLightYellow = 0xC0FFFF;  // RGB 255, 255, 192
const QString kFont = QStringLiteral("굴림체");
const QString kBySchool = QStringLiteral("cmdViewSch");
const QString kByItem = QStringLiteral("cmdViewUnifom");

// Entry grid SP3.
constexpr int kEntryCols = 33;
constexpr int kSchCdCol = 3;
constexpr int kSudiviCol = 4;
constexpr int kCdKeyCol = 5;
constexpr int kUniCdCol = 6;
constexpr int kYearCol = 7;
constexpr int kRowLabelCol = 8;
constexpr int kEntryTotalCol = 9;
constexpr int kFirstEntrySlot = 10;

// Status grid SP31.
constexpr int kStatusCols = 31;
constexpr int kStatusTotalCol = 7;
constexpr int kFirstStatusSlot = 8;

void highlight(QPushButton* button, bool on)
{
    button->setProperty("highlighted", on);
    button->setStyleSheet(on ? QStringLiteral("background-color: #C0FFC0;") : QString());
}

// A combo that must be chosen before a run, tinted as such.
QComboBox* mandatoryCombo(QWidget* parent, const QString& name, int twips)
{
    QComboBox* c = combo(parent, name, twips);
    c->setStyleSheet(QStringLiteral("QComboBox { background-color: #C0FFC0; }"));
    return c;
}

QLabel* brandLabel(QWidget* parent, const QString& name)
{
    auto* l = new QLabel(parent);
    l->setObjectName(name);
    l->setFrameShape(QFrame::Box);
    l->setMinimumWidth(gfTwipsToPixels(800));
    return l;
}

QString yyyymmdd(const QDate& d) { return d.toString(QStringLiteral("yyyyMMdd")); }

// The correction grids head their size columns by slot number rather than by a size table.
QStringList slotNumbers()
{
    QStringList out;
    for (int slot = 1; slot <= kSizeSlots; ++slot)
        out << QString::number(slot);
    return out;
}

}  // namespace

TORVA320::TORVA320() : BackOfficeScreen(320)
{
    // Only Search and Exit are offered.
    disableButtons(QStringLiteral("TobToolBar1"), 2, 4);
    disableButtons(QStringLiteral("TobToolBar2"), 1, 3);
    buildForm();
}

bool TORVA320::isHighlighted(const QPushButton* button) { return button->property("highlighted").toBool(); }

// ---------------------------------------------------------------------------------------------

QWidget* TORVA320::buildEntryTab()
{
    auto* page = new QWidget;
    Frame1 = new QGroupBox(page);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    cboOutStore[0] = mandatoryCombo(Frame1, QStringLiteral("cboOutStore_0"), 1300);
    lblOutStore[0] = brandLabel(Frame1, QStringLiteral("lblOutStore_0"));
    cboGT22[0] = combo(Frame1, QStringLiteral("cboGT22_0"), 1100);
    cboYY[0] = mandatoryCombo(Frame1, QStringLiteral("cboYY_0"), 700);
    dtpStart[0] = dateBox(Frame1, QStringLiteral("dtpStart_0"));
    cboInStore[0] = mandatoryCombo(Frame1, QStringLiteral("cboInStore_0"), 1300);
    lblInStore[0] = brandLabel(Frame1, QStringLiteral("lblInStore_0"));
    cboGT23[0] = combo(Frame1, QStringLiteral("cboGT23_0"), 1100);
    cboGT28 = combo(Frame1, QStringLiteral("cboGT28_0"), 1100);
    cboCGT01 = combo(Frame1, QStringLiteral("cboCGT01_0"), 1100);
    cmdViewSch = button(QStringLiteral("학교별 실행"), QStringLiteral("cmdViewSch"), Frame1);
    cmdViewUnifom = button(QStringLiteral("복종별 실행"), QStringLiteral("cmdViewUnifom"), Frame1);
    cmdSave2 = button(QStringLiteral("등록"), QStringLiteral("cmdSave2"), Frame1);
    cmdSave2->setStyleSheet(QStringLiteral("background-color: #C0FFC0;"));

    auto* first = new QHBoxLayout;
    first->addWidget(box(QStringLiteral("출고매장"), Frame1, {cboOutStore[0], lblOutStore[0]}));
    first->addWidget(box(QStringLiteral("시즌"), Frame1, {cboGT22[0]}));
    first->addWidget(box(QStringLiteral("연도"), Frame1, {cboYY[0]}));
    first->addWidget(box(QStringLiteral("출고일"), Frame1, {dtpStart[0]}));
    first->addStretch(1);
    auto* second = new QHBoxLayout;
    second->addWidget(box(QStringLiteral("입고매장"), Frame1, {cboInStore[0], lblInStore[0]}));
    second->addWidget(box(QStringLiteral("성별"), Frame1, {cboGT23[0]}));
    second->addWidget(box(QStringLiteral("품목"), Frame1, {cboGT28}));
    second->addWidget(box(QStringLiteral("품종"), Frame1, {cboCGT01}));
    second->addStretch(1);
    auto* lines = new QVBoxLayout;
    lines->addLayout(first);
    lines->addLayout(second);
    auto* runs = new QVBoxLayout;
    runs->addWidget(cmdViewSch);
    runs->addWidget(cmdViewUnifom);
    auto* top = new QHBoxLayout(Frame1);
    top->setContentsMargins(4, 2, 4, 2);
    top->addLayout(lines, 1);
    top->addLayout(runs);
    top->addWidget(cmdSave2);

    Frame3 = new QGroupBox(page);
    Frame3->setObjectName(QStringLiteral("Frame3"));
    cboGT29 = combo(Frame3, QStringLiteral("cboGT29_0"), 1200);
    cboGT25 = combo(Frame3, QStringLiteral("cboGT25_0"), 1200);
    SP1 = new SpreadGrid(Frame3);
    SP1->setObjectName(QStringLiteral("SP1"));
    SP1->setMinimumWidth(gfTwipsToPixels(2600));
    Frame3->setMaximumWidth(gfTwipsToPixels(3300));
    auto* left = new QVBoxLayout(Frame3);
    left->setContentsMargins(4, 2, 4, 2);
    left->addWidget(box(QStringLiteral("계약"), Frame3, {cboGT29}));
    left->addWidget(box(QStringLiteral("등급"), Frame3, {cboGT25}));
    left->addWidget(SP1, 1);

    Frame2 = new QGroupBox(page);
    Frame2->setObjectName(QStringLiteral("Frame2"));
    Label2[2] = title(Frame2, QStringLiteral("Label2_2"), QString());
    SP3 = new SpreadGrid(Frame2);
    SP3->setObjectName(QStringLiteral("SP3"));
    auto* right = new QVBoxLayout(Frame2);
    right->setContentsMargins(4, 2, 4, 2);
    right->addWidget(Label2[2]);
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

QWidget* TORVA320::buildStatusTab()
{
    auto* page = new QWidget;
    Frame30 = new QGroupBox(page);
    Frame30->setObjectName(QStringLiteral("Frame30"));
    cboOutStore[1] = mandatoryCombo(Frame30, QStringLiteral("cboOutStore_1"), 1300);
    lblOutStore[1] = brandLabel(Frame30, QStringLiteral("lblOutStore_1"));
    cboGT22[1] = combo(Frame30, QStringLiteral("cboGT22_1"), 1100);
    cboYY[1] = mandatoryCombo(Frame30, QStringLiteral("cboYY_1"), 700);
    dtpEnd = dateBox(Frame30, QStringLiteral("dtpEnd_1"));
    dtpStart[1] = dateBox(Frame30, QStringLiteral("dtpStart_1"));
    cboInStore[1] = combo(Frame30, QStringLiteral("cboInStore_1"), 1300);
    lblInStore[1] = brandLabel(Frame30, QStringLiteral("lblInStore_1"));
    cboGT23[1] = combo(Frame30, QStringLiteral("cboGT23_1"), 1100);
    cmdUniType = button(QStringLiteral("전체"), QStringLiteral("cmdUniType"), Frame30);
    cmdSerchSch = button(QStringLiteral("전체"), QStringLiteral("cmdSerchSch"), Frame30);
    cmdViewSch1 = button(QStringLiteral("학교별 실행"), QStringLiteral("cmdViewSch1"), Frame30);
    cmdViewUnifom1 = button(QStringLiteral("복종별 실행"), QStringLiteral("cmdViewUnifom1"), Frame30);
    cmdExcel1 = button(QStringLiteral("Excel"), QStringLiteral("cmdExcel1"), Frame30);
    cmdExcel1->setStyleSheet(QStringLiteral("background-color: #C0FFC0;"));

    // The period's end stands left of the "~" and its start right of it, as the users know it.
    auto* period = new QWidget(Frame30);
    auto* p = new QHBoxLayout(period);
    p->setContentsMargins(0, 0, 0, 0);
    p->addWidget(dtpEnd);
    p->addWidget(new QLabel(QStringLiteral("~"), period));
    p->addWidget(dtpStart[1]);

    auto* first = new QHBoxLayout;
    first->addWidget(box(QStringLiteral("출고매장"), Frame30, {cboOutStore[1], lblOutStore[1]}));
    first->addWidget(box(QStringLiteral("시즌"), Frame30, {cboGT22[1]}));
    first->addWidget(box(QStringLiteral("연도"), Frame30, {cboYY[1]}));
    first->addWidget(box(QStringLiteral("조회기간"), Frame30, {period}));
    first->addStretch(1);
    auto* second = new QHBoxLayout;
    second->addWidget(box(QStringLiteral("입고매장"), Frame30, {cboInStore[1], lblInStore[1]}));
    second->addWidget(box(QStringLiteral("성별"), Frame30, {cboGT23[1]}));
    second->addWidget(box(QStringLiteral("품목"), Frame30, {cmdUniType}));
    second->addWidget(box(QStringLiteral("학교"), Frame30, {cmdSerchSch}));
    second->addStretch(1);
    auto* lines = new QVBoxLayout;
    lines->addLayout(first);
    lines->addLayout(second);
    auto* runs = new QVBoxLayout;
    runs->addWidget(cmdViewSch1);
    runs->addWidget(cmdViewUnifom1);
    auto* top = new QHBoxLayout(Frame30);
    top->setContentsMargins(4, 2, 4, 2);
    top->addLayout(lines, 1);
    top->addLayout(runs);
    top->addWidget(cmdExcel1);

    Frame31 = new QGroupBox(page);
    Frame31->setObjectName(QStringLiteral("Frame31"));
    Label2[0] = title(Frame31, QStringLiteral("Label2_0"), QStringLiteral("이동현황"));
    SP31 = new SpreadGrid(Frame31);
    SP31->setObjectName(QStringLiteral("SP31"));
    auto* list = new QVBoxLayout(Frame31);
    list->setContentsMargins(4, 2, 4, 2);
    list->addWidget(Label2[0]);
    list->addWidget(SP31, 1);

    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(Frame30);
    layout->addWidget(Frame31, 1);

    Frame32 = picker(cmdSerchSch, true, page);
    Frame32->setObjectName(QStringLiteral("Frame32"));
    Frame33 = picker(cmdUniType, false, page);
    Frame33->setObjectName(QStringLiteral("Frame33"));
    return page;
}

// A picker floats over the status tab, outside its layout; opening it leaves the list as it is.
MultiSelectPicker* TORVA320::picker(QPushButton* opener, bool schools, QWidget* page)
{
    auto* p = new MultiSelectPicker(opener, pickerTexts(schools, QStringLiteral("품명")), page);
    // A shop without schools leaves the school grids empty rather than showing an earlier shop's.
    p->setEmptyFill(schools ? MultiSelectPicker::EmptyFill::ClearRows : MultiSelectPicker::EmptyFill::KeepRows);
    p->setFill([this, schools]() -> std::optional<QList<MultiSelectPicker::Row>> {
        const QString store = storeCode(cboOutStore[1]);
        const QString gender = codeOf(cboGT23[1], m_genders);
        const auto found = schools ? m_logic.pickerSchools(store, gender)
                                   : m_logic.pickerItems(store, codeOf(cboGT22[1], m_seasons), gender);
        if (!found)
            return std::nullopt;
        QList<MultiSelectPicker::Row> rows;
        for (const TransferPickerRow& r : *found)
            rows.append({r.code, r.name, r.split});
        return rows;
    });
    floatPicker(p, page, schools);
    return p;
}

void TORVA320::buildForm()
{
    SSTab1 = new QTabWidget(body());
    SSTab1->setObjectName(QStringLiteral("SSTab1"));
    SSTab1->addTab(buildEntryTab(), QStringLiteral("이동등록"));
    SSTab1->addTab(buildStatusTab(), QStringLiteral("이동현황"));
    SSTab1->setCurrentIndex(1);
    auto* layout = new QVBoxLayout(body());
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(SSTab1);
    gsResizeLayout5(this, SSTab1, Frame1, Frame3, Frame2, SP1, SP3);
    gsResizeLayout6(this, SSTab1, Frame30, Frame31, SP31);

    for (int i = 0; i < 2; ++i) {
        connect(cboOutStore[i], &QComboBox::currentIndexChanged, this, [this, i] { cboOutStore_Click(i); });
        connect(cboInStore[i], &QComboBox::currentIndexChanged, this, [this, i] { cboInStore_Click(i); });
        connect(cboGT22[i], &QComboBox::currentIndexChanged, this, [this, i] { cboOutStore_Click(i); });
        connect(cboYY[i], &QComboBox::currentIndexChanged, this, [this, i] { cboOutStore_Click(i); });
        connect(dtpStart[i], &QDateEdit::dateChanged, this, [this, i] { cboOutStore_Click(i); });
    }
    connect(cboGT25, &QComboBox::currentIndexChanged, this, [this] { cboOutStore_Click(0); });
    connect(cboGT29, &QComboBox::currentIndexChanged, this, [this] { cboOutStore_Click(0); });
    for (QComboBox* c : {cboGT23[0], cboGT28, cboCGT01})
        connect(c, &QComboBox::currentIndexChanged, this, &TORVA320::cboEntryFilter_Click);
    connect(SP1, &SpreadGrid::clicked, this, &TORVA320::SP1_Click);
    connect(SP3, &SpreadGrid::leaveCell, this, [this](int col, int row, int newCol, int newRow, bool*) {
        if (col != newCol || row != newRow)
            sTransferEntryTotal();
    });
    connect(cmdViewSch, &QPushButton::clicked, this, &TORVA320::cmdViewSch_Click);
    connect(cmdViewUnifom, &QPushButton::clicked, this, &TORVA320::cmdViewUnifom_Click);
    connect(cmdSave2, &QPushButton::clicked, this, &TORVA320::cmdSave2_Click);
    connect(cmdViewSch1, &QPushButton::clicked, this, &TORVA320::cmdViewSch1_Click);
    connect(cmdViewUnifom1, &QPushButton::clicked, this, &TORVA320::cmdViewUnifom1_Click);
    connect(cmdExcel1, &QPushButton::clicked, this, &TORVA320::cmdExcel1_Click);
}

void TORVA320::formLoad()
{
    m_loaded = false;
    sFormInit();
    m_loaded = true;
}

// ---------------------------------------------------------------------------------------------

void TORVA320::sFormInit()
{
    gsSpreadSetup(*SP1, {{"학교", 12, "L"}, {"학교코드", 0, "L"}});
    gsSpreadColsFrozen(*SP1, 2);
    layoutEntryGrid(false);
    SP3->setMaxRows(kLines);

    for (QComboBox* c : {cboOutStore[0], cboInStore[0]})
        gsComboReadCode(c, m_stores, QStringLiteral("STORE2"));
    gsComboReadCode(cboGT22[0], m_seasons, QStringLiteral("GT22"), QString(), true);
    gsComboReadCode(cboGT23[0], m_genders, QStringLiteral("GT23"), QString(), true);
    for (QComboBox* c : {cboOutStore[1], cboInStore[1]})
        gsComboReadCode(c, m_stores, QStringLiteral("STORE2"));
    gsComboReadCode(cboGT22[1], m_seasons, QStringLiteral("GT22"), QString(), true);
    gsComboReadCode(cboGT23[1], m_genders, QStringLiteral("GT23"), QString(), true);
    gsComboReadCode(cboGT25, m_levels, QStringLiteral("GT25"), QString(), true);
    gsComboReadCode(cboGT28, m_itemGroups, QStringLiteral("GT28"), QString(), true);
    {
        // Entry 0 stands for the main and sub items together; entry k is still code row k.
        const QSignalBlocker quiet(cboGT28);
        const int entries = cboGT28->count();
        cboGT28->clear();
        cboGT28->addItem(QStringLiteral("주부품목"));
        for (int row = 1; row < entries; ++row)
            cboGT28->addItem(m_itemGroups.text(row));
        cboGT28->setCurrentIndex(0);
    }
    gsComboReadCode(cboGT29, m_contracts, QStringLiteral("GT29"));
    if (cboGT29->count() > 1)
        cboGT29->setCurrentIndex(1);
    gsComboReadCode(cboCGT01, m_unitTypes, QStringLiteral("CGT01"), QString(), true);
    for (int i = 0; i < 2; ++i) {
        lblOutStore[i]->clear();
        cboInStore_Click(i);
    }

    const std::optional<QString> year = currentModelYear(gsCompany);
    if (!year)
        return;
    m_currYear = *year;
    const int y = m_currYear.toInt();
    const auto two = [](int v) { return QStringLiteral("%1").arg(v % 100, 2, 10, QLatin1Char('0')); };
    for (QComboBox* c : cboYY) {
        const QSignalBlocker quiet(c);
        c->clear();
        c->addItems({QString(), two(y + 1), two(y), two(y - 1), two(y - 2), two(y - 3)});
        c->setCurrentIndex(-1);
    }

    const QDate today = dayOf(m_logic.today());
    for (QDateEdit* d : {dtpStart[0], dtpStart[1], dtpEnd}) {
        const QSignalBlocker quiet(d);
        d->setDate(d == dtpStart[1] ? today.addMonths(-3) : today);
    }
    sGridReset();
}

void TORVA320::sGridReset()
{
    blankLines(*SP1, kLines);
    blankLines(*SP3, kLines);
}

void TORVA320::m_clear() { sGridReset(); }

void TORVA320::m_Search() { SP1_Click(SP1->activeCol(), SP1->activeRow()); }

QString TORVA320::storeCode(QComboBox* box) const
{
    const int row = box->currentIndex();
    return row < 1 ? QStringLiteral("*") : m_stores.code(row).trimmed();
}

QString TORVA320::codeOf(QComboBox* box, const CodeList& codes) const
{
    const int row = box->currentIndex();
    return row < 1 ? QString() : codes.code(row).trimmed();
}

QString TORVA320::yearOf(int tab) const
{
    if (cboYY[tab]->currentIndex() < 1)
        return QString();
    const QString two = cboYY[tab]->currentText().trimmed();
    return two.isEmpty() ? QString() : QStringLiteral("20") + two;
}

// ---------------------------------------------------------------------------------------------
// The filters.

void TORVA320::resetEntryRuns()
{
    highlight(cmdViewSch, false);
    highlight(cmdViewUnifom, false);
}

void TORVA320::cboOutStore_Click(int index)
{
    if (!m_loaded)
        return;
    const int row = cboOutStore[index]->currentIndex();
    lblOutStore[index]->setText(row < 0 ? QString() : m_stores.extra(row));
    if (index == 1)
        return;
    resetEntryRuns();
    blankLines(*SP3, kLines);
    SP1->setMaxRows(0);
    const int contract = cboGT29->currentIndex();
    if (row < 1 || contract < 1 || cboYY[0]->currentIndex() < 1)
        return;
    TransferSchoolFilter f;
    f.storeCd = storeCode(cboOutStore[0]);
    f.year = yearOf(0);
    f.season = codeOf(cboGT22[0], m_seasons);
    f.level = codeOf(cboGT25, m_levels);
    // The contract box acts by position: no condition, without a contract, with one.
    f.contract = contract == 2 ? ContractFilter::Without : contract == 3 ? ContractFilter::With : ContractFilter::Any;
    f.transferDt = yyyymmdd(dtpStart[0]->date());
    const auto schools = whileBusy([&] { return m_logic.schools(f); });
    if (!schools || schools->isEmpty())
        return;
    RedrawOff redraw{SP1};
    SP1->setMaxRows(1);
    put(*SP1, 1, 1, QStringLiteral("전체학교"));
    put(*SP1, 1, 2, QStringLiteral("**"));
    for (const TransferSchool& s : *schools) {
        const int r = SP1->MaxRows() + 1;
        SP1->setMaxRows(r);
        put(*SP1, r, 1, s.schoolName);
        put(*SP1, r, 2, s.schoolCd);
    }
    if (SP1->MaxRows() < kLines)
        SP1->setMaxRows(kLines);
}

void TORVA320::cboInStore_Click(int index)
{
    const int row = cboInStore[index]->currentIndex();
    lblInStore[index]->setText(row < 0 ? QString() : m_stores.extra(row));
}

void TORVA320::cboEntryFilter_Click()
{
    resetEntryRuns();
    SP3->setMaxRows(0);
}

// ---------------------------------------------------------------------------------------------
// The entry tab.

void TORVA320::SP1_Click(int, int row)
{
    if (row < 1)
        return;
    Label2[2]->setText(SP1->text(row, 1));
    Label2[2]->setProperty("tag", SP1->text(row, 2));
    resetEntryRuns();
    m_runMarker.clear();
    SP3->setMaxRows(0);
}

void TORVA320::layoutEntryGrid(bool byItem)
{
    const SpreadColumn school{"학교 [성]", 14, "L", spread::KindEdit, 100};
    const SpreadColumn item{"복종", 16, "L", spread::KindStatic, 100};
    QList<SpreadColumn> columns{byItem ? item : school,
                                byItem ? school : item,
                                {"SCHCD", 0, "M", spread::KindStatic, 100},
                                {"SUDIVI", 0, "M", spread::KindStatic, 100},
                                {"CDKEY", 0, "M", spread::KindStatic, 100},
                                {"UNICD", 0, "L", spread::KindStatic, 100},
                                {"연식", 5, "M", spread::KindStatic, 100},
                                {"구분", 7, "M", spread::KindStatic, 100},
                                {"합계", 5, "M", spread::KindEdit, 100}};
    for (const QString& slot : slotNumbers())
        columns << SpreadColumn{nullptr, 4, "M", spread::KindEdit, 100, {slot}};
    gsSpreadSetup(*SP3, columns, {.keepOperationMode = true});
    SP3->setMaxRows(kLines);
    gsSpreadColsFrozen(*SP3, kEntryTotalCol);
    gsSpreadColMerge(*SP3, 1, kYearCol);
    m_entryByItem = byItem;
}

void TORVA320::cmdViewSch_Click() { entryRun(false); }

void TORVA320::cmdViewUnifom_Click() { entryRun(true); }

// Both entry runs build the same blocks; the run by item shows the item before the school.
void TORVA320::entryRun(bool byItem)
{
    highlight(cmdViewSch, !byItem);
    highlight(cmdViewUnifom, byItem);
    m_runMarker = byItem ? kByItem : kBySchool;
    const int active = SP1->activeRow();
    Label2[2]->setText(active < 1 ? QString() : SP1->text(active, 1));
    Label2[2]->setProperty("tag", active < 1 ? QString() : SP1->text(active, 2));

    TransferEntryFilter f;
    f.storeCd = storeCode(cboOutStore[0]);
    f.year = yearOf(0);
    f.season = codeOf(cboGT22[0], m_seasons);
    f.gender = codeOf(cboGT23[0], m_genders);
    f.itemGroup = cboGT28->currentIndex() < 1 ? QString() : m_itemGroups.code(cboGT28->currentIndex()).trimmed();
    f.unitType = codeOf(cboCGT01, m_unitTypes);
    f.schoolCd = Label2[2]->property("tag").toString().trimmed();
    const bool receiverChosen = cboInStore[0]->currentIndex() >= 1;

    if (!byItem) {
        RedrawOff redraw{SP3};
        layoutEntryGrid(false);
        SP3->setMaxRows(0);
        if (active < 1 || SP1->text(active, 1).trimmed().isEmpty())
            return;
    }
    QList<TransferBlock> blocks;
    const Outcome result = whileBusy([&] { return m_logic.entryBlocks(f, receiverChosen, &blocks); });
    gsShowOutcome(result);
    if (!result.ok())
        return;
    RedrawOff redraw{SP3};
    if (byItem) {
        layoutEntryGrid(true);
        if (blocks.isEmpty()) {
            sTransferEntryTotal();
            return;
        }
    }
    SP3->setMaxRows(0);
    static const QString rowLabels[4] = {QString(), QStringLiteral("재고"), QStringLiteral("출고"), QStringLiteral("잔량")};
    for (const TransferBlock& b : blocks) {
        const QStringList head = {byItem ? b.itemName : b.schoolLabel, byItem ? b.schoolLabel : b.itemName,
                                  b.schoolCd, b.sudivide, b.cdKey, b.itemCd, b.yearCode};
        for (int k = 0; k < 4; ++k) {
            const int r = SP3->MaxRows() + 1;
            SP3->setMaxRows(r);
            for (int c = 1; c <= head.size(); ++c)
                put(*SP3, r, c, head.at(c - 1));
            put(*SP3, r, kRowLabelCol, rowLabels[k]);
            for (int slot = 0; slot < kSizeSlots; ++slot) {
                const int c = kFirstEntrySlot + slot;
                if (k == 0)
                    put(*SP3, r, c, b.labels.value(slot));
                else if (k == 1)
                    put(*SP3, r, c, QString::number(b.stock.value(slot)));
            }
            if (k == 2)
                continue;  // the quantities to send: edit cells as their columns
            gsSpreadRowRangeBackColor(*SP3, r, kFirstEntrySlot, kEntryCols, k == 0 ? kLightGreen : kLightYellow);
            for (int c = kFirstEntrySlot; c <= kEntryCols; ++c)
                gsSpreadCellSet(*SP3, r, c, spread::KindStatic, 0, 1);
        }
    }
    sTransferEntryTotal();
}

void TORVA320::sTransferEntryTotal()
{
    RedrawOff redraw{SP3};
    const int rows = SP3->MaxRows();
    for (int r = 2; r + 2 <= rows; r += 4) {
        if (SP3->text(r, kRowLabelCol) != QStringLiteral("재고"))
            continue;
        QStringList stock, quantity;
        for (int c = kFirstEntrySlot; c <= kEntryCols; ++c) {
            stock << SP3->text(r, c);
            quantity << SP3->text(r + 1, c);
        }
        const BlockFigures f = m_logic.figures(stock, quantity);
        for (int slot = 0; slot < kSizeSlots; ++slot) {
            const int c = kFirstEntrySlot + slot;
            put(*SP3, r, c, grouped(f.stock.at(slot)));
            // A quantity that is no valid number stays as typed, for the save to name its line.
            if (!f.badCell.at(slot))
                put(*SP3, r + 1, c, grouped(f.quantity.at(slot)));
            put(*SP3, r + 2, c, grouped(f.remainder.at(slot)));
        }
        put(*SP3, r, kEntryTotalCol, grouped(f.stockTotal));
        put(*SP3, r + 1, kEntryTotalCol, grouped(f.quantityTotal));
        put(*SP3, r + 2, kEntryTotalCol, grouped(f.remainderTotal));
    }
}

void TORVA320::cmdSave2_Click()
{
    // A quantity typed just before the click has not been totalled yet.
    sTransferEntryTotal();
    TransferSave request;
    request.storeCd = storeCode(cboOutStore[0]);
    request.storeBrand = m_stores.extra(qMax(0, cboOutStore[0]->currentIndex()));
    const int receiver = cboInStore[0]->currentIndex();
    if (receiver >= 1) {
        request.receiverCd = m_stores.code(receiver).trimmed();
        request.receiverName = m_stores.text(receiver).trimmed();
        request.receiverBrand = m_stores.extra(receiver);
    }
    request.transferDt = yyyymmdd(dtpStart[0]->date());
    request.year = yearOf(0);
    const int last = SP3->DataRowCnt();
    for (int r = 3; r <= last; r += 4) {
        if (SP3->text(r, kRowLabelCol) != QStringLiteral("출고"))
            continue;
        TransferLineInput line;
        line.gridRow = r;
        line.itemName = SP3->text(r, m_entryByItem ? 1 : 2).trimmed();
        line.schoolCd = SP3->text(r, kSchCdCol).trimmed();
        line.sudivide = SP3->text(r, kSudiviCol).trimmed();
        line.itemCd = SP3->text(r, kUniCdCol).trimmed();
        for (int c = kFirstEntrySlot; c <= kEntryCols; ++c)
            line.cells << SP3->text(r, c);
        request.lines << line;
    }
    const Outcome result = whileBusy([&] { return m_logic.save(request); });
    if (result.isRefused() && result.message == 8062) {
        // Back to today without the date's change, which would empty what was typed.
        const QSignalBlocker quiet(dtpStart[0]);
        dtpStart[0]->setDate(dayOf(m_logic.today()));
    }
    gsShowOutcome(result);
    if (!result.ok())
        return;
    if (m_runMarker == kByItem)
        cmdViewUnifom_Click();
    else
        cmdViewSch_Click();
}

// ---------------------------------------------------------------------------------------------
// The status tab.

void TORVA320::layoutStatusGrid()
{
    const bool byItem = mStatusTitle == QStringLiteral("복종별 실행");
    QList<SpreadColumn> columns{{"출고일", 12, "M"},
                                {"출고처", 15, "M"},
                                {"입고처", 15, "M"},
                                {byItem ? "복종" : "학교 [성]", byItem ? 16.0 : 14.0, "L"},
                                {byItem ? "학교 [성]" : "복종", byItem ? 14.0 : 16.0, "L"},
                                {"연식", 5, "M"},
                                {"합계", 5, "M"}};
    for (const QString& slot : slotNumbers())
        columns << SpreadColumn{nullptr, 4, "M", spread::KindStatic, 0, {slot}};
    gsSpreadSetup(*SP31, columns, {.keepOperationMode = true});
    SP31->setMaxRows(kLines);
    gsSpreadColsFrozen(*SP31, kStatusTotalCol);
    gsSpreadColMerge(*SP31, 1, 5);
    SP31->setMaxRows(0);
}

void TORVA320::cmdViewSch1_Click() { statusRun(false); }

void TORVA320::cmdViewUnifom1_Click() { statusRun(true); }

void TORVA320::statusRun(bool byItem)
{
    highlight(cmdViewSch1, !byItem);
    highlight(cmdViewUnifom1, byItem);
    mStatusTitle = byItem ? QStringLiteral("복종별 실행") : QStringLiteral("학교별 실행");
    MoveStatusFilter f;
    f.storeCd = storeCode(cboOutStore[1]);
    f.year = yearOf(1);
    f.receiverName = cboInStore[1]->currentIndex() < 1 ? QString() : m_stores.text(cboInStore[1]->currentIndex());
    f.gender = codeOf(cboGT23[1], m_genders);
    f.season = codeOf(cboGT22[1], m_seasons);
    f.dateFrom = yyyymmdd(dtpStart[1]->date());
    f.dateTo = yyyymmdd(dtpEnd->date());
    f.schools = Frame32->selection();
    f.baseItems = Frame33->selection();

    // The run by school lays its grid out before it checks; the run by item keeps what the grid
    // showed when the year or the shop is missing.
    if (!byItem) {
        RedrawOff redraw{SP31};
        layoutStatusGrid();
    }
    QList<MoveStatusLine> lines;
    const Outcome result = whileBusy([&] { return m_logic.moveStatus(f, &lines); });
    gsShowOutcome(result);
    // A run that empties the list without reading a count shows none; a refused run by item
    // leaves the list, and its count, as they were.
    if (!result.ok() && !(byItem && result.isRefused()))
        clearQueryResult();
    if (result.isRefused())
        return;
    RedrawOff redraw{SP31};
    if (byItem)
        layoutStatusGrid();
    if (!result.ok())
        return;
    m_statusCondition = m_logic.statusCondition(cboGT22[1]->currentText(), cboOutStore[1]->currentText(), f.dateFrom, f.dateTo);
    for (const MoveStatusLine& l : lines) {
        const QStringList head = {l.date, l.sender, l.receiver, byItem ? l.itemName : l.schoolLabel,
                                  byItem ? l.schoolLabel : l.itemName, l.yearCode, QString()};
        const int r = SP31->MaxRows() + 1;
        SP31->setMaxRows(r + 1);
        for (int c = 1; c <= head.size(); ++c) {
            put(*SP31, r, c, head.at(c - 1));
            put(*SP31, r + 1, c, head.at(c - 1));
        }
        for (int slot = 0; slot < kSizeSlots; ++slot) {
            put(*SP31, r, kFirstStatusSlot + slot, l.labels.value(slot));
            put(*SP31, r + 1, kFirstStatusSlot + slot, QString::number(l.quantities.value(slot)));
        }
        gsSpreadRowRangeBackColor(*SP31, r, kStatusTotalCol, kStatusCols, kLightGreen);
    }
    sMoveStatusTotal();
    setQueryResult(long(lines.size()));
}

void TORVA320::sMoveStatusTotal()
{
    for (int r = 2; r <= SP31->MaxRows(); r += 2) {
        qint64 sum = 0;
        for (int c = kFirstStatusSlot; c < kFirstStatusSlot + kSizeSlots; ++c) {
            const qint64 v = SP31->text(r, c).remove(QLatin1Char(',')).trimmed().toLongLong();
            sum += v;
            put(*SP31, r, c, grouped(v));
        }
        put(*SP31, r, kStatusTotalCol, grouped(sum));
    }
}

void TORVA320::cmdExcel1_Click() { gsSpreadToExcel(mStatusTitle, kStatusCols, *SP31, m_statusCondition); }
