#include "torva330.h"

#include "busyguard.h"
#include "excelexport.h"
#include "layouthelpers.h"
#include "login.h"
#include "messages.h"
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
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace formkit;

namespace {

constexpr int kLines = 30;
constexpr int kEntryLines = 40;
constexpr int kEntryCols = 36;
constexpr long kRed = 255;
constexpr long kLightGreen = 0xC0FFC0;
constexpr long kFixedBack = 0xF7F7F7;
// Entry grid SP3.
constexpr int kFrozenCols = 10;
constexpr int kKindCol = 9;
constexpr int kEntryTotalCol = 10;
constexpr int kEntrySizeTabCol = 11;
constexpr int kEntryFirstQtyCol = 12;
constexpr int kEntryYearCol = 36;
const QString kCorrection = QStringLiteral("재고보정");
const QString kRegistration = QStringLiteral("재고등록");
const QString kStockRow = QStringLiteral("재고");
// Stock status grid SP31.
constexpr int kStatusCols = 34;
constexpr int kTotalCol = 7;
constexpr int kSizeTabCol = 8;
constexpr int kFirstQtyCol = 9;
constexpr int kYearCol = 33;
constexpr int kDateCol = 34;
// Reset work grid SP4: the key, the 24 quantities and three carried columns.
constexpr int kResetCols = 36;
const QString kFont = QStringLiteral("굴림체");
const QString kPressed = QStringLiteral("background-color: #C0FFC0;");

void press(QPushButton* button, bool on) { button->setStyleSheet(on ? kPressed : QString()); }

// The filter combos take the width of their longest entry.
QComboBox* fittedCombo(QWidget* parent, const QString& name, int twips)
{
    QComboBox* c = combo(parent, name, twips);
    c->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    return c;
}

QLabel* stateLabel(QWidget* parent, int index)
{
    auto* l = new QLabel(QStringLiteral("."), parent);
    l->setObjectName(QStringLiteral("Label2_%1").arg(index));
    QFont bold = l->font();
    bold.setBold(true);
    l->setFont(bold);
    l->setStyleSheet(QStringLiteral("color: #0000C0;"));
    return l;
}

}  // namespace

TORVA330::TORVA330() : BackOfficeScreen(330)
{
    // Only Search and Exit are offered.
    disableButtons(QStringLiteral("TobToolBar1"), 2, 4);
    disableButtons(QStringLiteral("TobToolBar2"), 1, 3);
    buildForm();
}

// ---------------------------------------------------------------------------------------------

QWidget* TORVA330::buildCorrectionTab()
{
    auto* page = new QWidget;
    Frame1 = new QGroupBox(page);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    cboBrand[0] = fittedCombo(Frame1, QStringLiteral("cboBrand_0"), 1100);
    cboStore[0] = fittedCombo(Frame1, QStringLiteral("cboStore_0"), 1100);
    gsMarkMandatory(cboBrand[0]);
    gsMarkMandatory(cboStore[0]);
    cboGT22[0] = fittedCombo(Frame1, QStringLiteral("cboGT22_0"), 1100);
    cboGT23[0] = fittedCombo(Frame1, QStringLiteral("cboGT23_0"), 1100);
    cboGT28[0] = fittedCombo(Frame1, QStringLiteral("cboGT28_0"), 1200);
    cboUniform[0] = fittedCombo(Frame1, QStringLiteral("cboUniform_0"), 1300);
    cboYY0[0] = fittedCombo(Frame1, QStringLiteral("cboYY0_0"), 600);
    cboYY0[1] = fittedCombo(Frame1, QStringLiteral("cboYY0_1"), 600);
    txtRegDT = new QLineEdit(Frame1);
    txtRegDT->setObjectName(QStringLiteral("txtRegDT"));
    txtRegDT->setAlignment(Qt::AlignCenter);
    txtRegDT->setMaxLength(11);
    txtRegDT->setMinimumWidth(gfTwipsToPixels(1300));
    gsMarkMandatory(txtRegDT);
    txtRegDT->installEventFilter(this);
    cmdViewSch = new QPushButton(QStringLiteral("재고보정"), Frame1);
    cmdViewSch->setObjectName(QStringLiteral("cmdViewSch"));
    cmdViewUnifom = new QPushButton(QStringLiteral("재고등록"), Frame1);
    cmdViewUnifom->setObjectName(QStringLiteral("cmdViewUnifom"));
    auto* tilde = new QLabel(QStringLiteral("~"), Frame1);

    auto* top = new QHBoxLayout(Frame1);
    top->setContentsMargins(4, 2, 4, 2);
    top->addWidget(box(QStringLiteral("브랜드/매장"), Frame1, {cboBrand[0], cboStore[0]}));
    top->addWidget(box(QStringLiteral("시즌"), Frame1, {cboGT22[0]}));
    top->addWidget(box(QStringLiteral("성별"), Frame1, {cboGT23[0]}));
    top->addWidget(box(QStringLiteral("품목"), Frame1, {cboGT28[0]}));
    top->addWidget(box(QStringLiteral("복종"), Frame1, {cboUniform[0]}));
    top->addWidget(box(QStringLiteral("년식"), Frame1, {cboYY0[0], tilde, cboYY0[1]}));
    top->addWidget(box(QStringLiteral("등록일"), Frame1, {txtRegDT}));
    top->addWidget(cmdViewSch);
    top->addWidget(cmdViewUnifom);
    top->addStretch(1);

    Frame3 = new QGroupBox(page);
    Frame3->setObjectName(QStringLiteral("Frame3"));
    cboGT29[0] = fittedCombo(Frame3, QStringLiteral("cboGT29_0"), 1200);
    cboGT25[0] = fittedCombo(Frame3, QStringLiteral("cboGT25_0"), 1200);
    SP1 = new SpreadGrid(Frame3);
    SP1->setObjectName(QStringLiteral("SP1"));
    SP1->setMinimumWidth(gfTwipsToPixels(2385));
    Frame3->setMaximumWidth(gfTwipsToPixels(2800));
    auto* left = new QVBoxLayout(Frame3);
    left->setContentsMargins(4, 2, 4, 2);
    left->addWidget(box(QStringLiteral("계약"), Frame3, {cboGT29[0]}));
    left->addWidget(box(QStringLiteral("등급"), Frame3, {cboGT25[0]}));
    left->addWidget(SP1, 1);

    Frame2 = new QGroupBox(page);
    Frame2->setObjectName(QStringLiteral("Frame2"));
    for (int i = 0; i < 3; ++i)
        Label2[i] = stateLabel(Frame2, i);
    Frame17 = new QGroupBox(Frame2);
    Frame17->setObjectName(QStringLiteral("Frame17"));
    cboChack = fittedCombo(Frame17, QStringLiteral("cboChack"), 1200);
    cmdDelete = new QPushButton(QStringLiteral("DATA삭제"), Frame17);
    cmdDelete->setObjectName(QStringLiteral("cmdDelete"));
    auto* reset = new QHBoxLayout(Frame17);
    reset->setContentsMargins(4, 2, 4, 2);
    reset->addWidget(cboChack);
    reset->addWidget(cmdDelete);
    Frame17->hide();
    cmdSave2 = new QPushButton(QStringLiteral("등록"), Frame2);
    cmdSave2->setObjectName(QStringLiteral("cmdSave2"));
    cmdSave2->setStyleSheet(kPressed);
    cmdSave2->hide();
    SP3 = new SpreadGrid(Frame2);
    SP3->setObjectName(QStringLiteral("SP3"));
    // The reset's work grid: the user never works in it.
    SP4 = new SpreadGrid(Frame2);
    SP4->setObjectName(QStringLiteral("SP4"));
    SP4->hide();
    auto* head = new QHBoxLayout;
    for (int i = 0; i < 3; ++i)
        head->addWidget(Label2[i]);
    head->addStretch(1);
    head->addWidget(Frame17);
    head->addWidget(cmdSave2);
    auto* right = new QVBoxLayout(Frame2);
    right->setContentsMargins(4, 2, 4, 2);
    right->addLayout(head);
    right->addWidget(SP3, 1);
    right->addWidget(SP4);

    auto* work = new QHBoxLayout;
    work->addWidget(Frame3);
    work->addWidget(Frame2, 1);
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(Frame1);
    layout->addLayout(work, 1);
    return page;
}

QWidget* TORVA330::buildStatusTab()
{
    auto* page = new QWidget;
    Frame30 = new QGroupBox(page);
    Frame30->setObjectName(QStringLiteral("Frame30"));
    cboGT22[1] = fittedCombo(Frame30, QStringLiteral("cboGT22_1"), 1100);
    cboGT29[1] = fittedCombo(Frame30, QStringLiteral("cboGT29_1"), 1200);
    cboGT23[1] = fittedCombo(Frame30, QStringLiteral("cboGT23_1"), 1100);
    cboGT25[1] = fittedCombo(Frame30, QStringLiteral("cboGT25_1"), 1200);
    cboSchool = fittedCombo(Frame30, QStringLiteral("cboSchool"), 1800);
    dtpEnd = new QDateEdit(Frame30);
    dtpEnd->setObjectName(QStringLiteral("dtpEnd"));
    dtpEnd->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    dtpEnd->setCalendarPopup(true);
    cboYY1[0] = fittedCombo(Frame30, QStringLiteral("cboYY1_0"), 600);
    cboYY1[1] = fittedCombo(Frame30, QStringLiteral("cboYY1_1"), 600);
    cboBrand[1] = fittedCombo(Frame30, QStringLiteral("cboBrand_1"), 1300);
    cboStore[1] = fittedCombo(Frame30, QStringLiteral("cboStore_1"), 1300);
    gsMarkMandatory(cboBrand[1]);
    gsMarkMandatory(cboStore[1]);
    cboGT28[1] = fittedCombo(Frame30, QStringLiteral("cboGT28_1"), 1200);
    cboUniform[1] = fittedCombo(Frame30, QStringLiteral("cboUniform_1"), 1300);
    cmdViewSale1 = new QPushButton(QStringLiteral("년식분리"), Frame30);
    cmdViewSale1->setObjectName(QStringLiteral("cmdViewSale1"));
    cmdViewSale2 = new QPushButton(QStringLiteral("년식통합"), Frame30);
    cmdViewSale2->setObjectName(QStringLiteral("cmdViewSale2"));
    cmdViewSale3 = new QPushButton(QStringLiteral("이월통합"), Frame30);
    cmdViewSale3->setObjectName(QStringLiteral("cmdViewSale3"));
    cmdExcel = new QPushButton(QStringLiteral("Excel"), Frame30);
    cmdExcel->setObjectName(QStringLiteral("cmdExcel"));
    auto* tilde = new QLabel(QStringLiteral("~"), Frame30);

    auto* upper = new QHBoxLayout;
    upper->addWidget(box(QStringLiteral("시즌"), Frame30, {cboGT22[1]}));
    upper->addWidget(box(QStringLiteral("계약"), Frame30, {cboGT29[1]}));
    upper->addWidget(box(QStringLiteral("성별"), Frame30, {cboGT23[1]}));
    upper->addWidget(box(QStringLiteral("등급"), Frame30, {cboGT25[1]}));
    upper->addWidget(box(QStringLiteral("학교"), Frame30, {cboSchool}));
    upper->addWidget(box(QStringLiteral("조회일"), Frame30, {dtpEnd}));
    upper->addStretch(1);
    auto* lower = new QHBoxLayout;
    lower->addWidget(box(QStringLiteral("년식"), Frame30, {cboYY1[0], tilde, cboYY1[1]}));
    lower->addWidget(box(QStringLiteral("브랜드"), Frame30, {cboBrand[1]}));
    lower->addWidget(box(QStringLiteral("매장"), Frame30, {cboStore[1]}));
    lower->addWidget(box(QStringLiteral("품목"), Frame30, {cboGT28[1]}));
    lower->addWidget(box(QStringLiteral("복종"), Frame30, {cboUniform[1]}));
    lower->addStretch(1);
    auto* rows = new QVBoxLayout;
    rows->addLayout(upper);
    rows->addLayout(lower);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {cmdViewSale1, cmdViewSale2, cmdViewSale3, cmdExcel})
        buttons->addWidget(b);
    auto* filters = new QHBoxLayout(Frame30);
    filters->setContentsMargins(4, 2, 4, 2);
    filters->addLayout(rows, 1);
    filters->addLayout(buttons);

    Frame31 = new QGroupBox(page);
    Frame31->setObjectName(QStringLiteral("Frame31"));
    Label2[4] = stateLabel(Frame31, 4);
    Label2[4]->clear();
    Label2[3] = stateLabel(Frame31, 3);
    Label2[3]->clear();
    Label2[5] = stateLabel(Frame31, 5);
    Label2[5]->clear();
    SP31 = new SpreadGrid(Frame31);
    SP31->setObjectName(QStringLiteral("SP31"));
    auto* head = new QHBoxLayout;
    head->addWidget(Label2[4]);
    head->addWidget(Label2[3]);
    head->addWidget(Label2[5]);
    head->addStretch(1);
    auto* report = new QVBoxLayout(Frame31);
    report->setContentsMargins(4, 2, 4, 2);
    report->addLayout(head);
    report->addWidget(SP31, 1);

    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(Frame30);
    layout->addWidget(Frame31, 1);
    return page;
}

void TORVA330::buildForm()
{
    SSTab1 = new QTabWidget(body());
    SSTab1->setObjectName(QStringLiteral("SSTab1"));
    SSTab1->addTab(buildCorrectionTab(), QStringLiteral("재고보정/등록"));
    SSTab1->addTab(buildStatusTab(), QStringLiteral("재고현황"));
    auto* layout = new QVBoxLayout(body());
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(SSTab1);
    gsResizeLayout5(this, SSTab1, Frame1, Frame3, Frame2, SP1, SP3);
    gsResizeLayout6(this, SSTab1, Frame30, Frame31, SP31);

    // A position set from code runs the handler as a user's choice does.
    for (int i = 0; i < 2; ++i) {
        connect(cboBrand[i], &QComboBox::currentIndexChanged, this, [this, i] { cboBrand_Click(i); });
        connect(cboStore[i], &QComboBox::currentIndexChanged, this, [this, i] { cboStore_Click(i); });
        connect(cboGT22[i], &QComboBox::currentIndexChanged, this, [this, i] { cboGT22_Click(i); });
        connect(cboGT23[i], &QComboBox::currentIndexChanged, this, [this, i] { cboGT23_Click(i); });
        connect(cboGT25[i], &QComboBox::currentIndexChanged, this, [this, i] { cboGT25_Click(i); });
        connect(cboGT28[i], &QComboBox::currentIndexChanged, this, [this, i] { cboGT28_Click(i); });
        connect(cboGT29[i], &QComboBox::currentIndexChanged, this, [this, i] { cboGT29_Click(i); });
        connect(cboUniform[i], &QComboBox::currentIndexChanged, this, [this, i] { cboUniform_Click(i); });
    }
    connect(SP1, &SpreadGrid::clicked, this, &TORVA330::sSchoolPick);
    connect(SP3, &SpreadGrid::keyPress, this, &TORVA330::SP3_KeyPress);
    connect(cmdSave2, &QPushButton::clicked, this, &TORVA330::sSaveQuery);
    connect(txtRegDT, &QLineEdit::textEdited, this, [this](const QString& typed) {
        QString text = typed;
        gsDateFormat(txtRegDT, text);
    });
    connect(cmdViewSch, &QPushButton::clicked, this, &TORVA330::cmdViewSch_Click);
    connect(cmdViewUnifom, &QPushButton::clicked, this, &TORVA330::cmdViewUnifom_Click);
    connect(cmdDelete, &QPushButton::clicked, this, &TORVA330::cmdDelete_Click);
    connect(cmdViewSale1, &QPushButton::clicked, this, &TORVA330::cmdViewSale1_Click);
    connect(cmdViewSale2, &QPushButton::clicked, this, &TORVA330::cmdViewSale2_Click);
    connect(cmdViewSale3, &QPushButton::clicked, this, &TORVA330::cmdViewSale3_Click);
    connect(cmdExcel, &QPushButton::clicked, this, &TORVA330::cmdExcel_Click);
}

void TORVA330::formLoad()
{
    mbReady = false;
    sFormInit();
    mbReady = true;
}

bool TORVA330::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == txtRegDT) {
        if (event->type() == QEvent::FocusIn)
            gsTextSelectAll(txtRegDT);
        else if (event->type() == QEvent::FocusOut)
            txtRegDT_LostFocus();
        else if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                txtRegDT_KeyEnter();
                return true;
            }
        }
    }
    return BackOfficeScreen::eventFilter(watched, event);
}

// ---------------------------------------------------------------------------------------------
// Load.

void TORVA330::sFormInit()
{
    const std::optional<QString> year = currentModelYear(gsCompany);
    if (!year)
        return;
    msCurrYear = *year;

    gsSpreadSetup(*SP1, {{"학교", 12, "L"}, {"학교코드", 0, "L"}});
    gsSpreadColsFrozen(*SP1, 2);
    gsSpreadInit(*SP31, kFont, 10, 18, 18, 0, 12632256, 3, true, true, 1);
    SP31->setMaxCols(35);
    gsSpreadInit(*SP3, kFont, 10, 18, 18, 0, 12632256, 3, true, true, 1);
    SP3->setMaxCols(kEntryCols);
    SP3->setMaxRows(kEntryLines);
    gsSpreadInit(*SP4, kFont, 10, 18, 18, 0, 12632256, 3, true, true, 1);
    SP4->setMaxCols(kResetCols);
    SP4->setMaxRows(kEntryLines);

    for (int i = 0; i < 2; ++i) {
        gsComboReadCode(cboBrand[i], m_brands, QStringLiteral("BRD"));
        gsComboReadCode(cboGT22[i], m_seasons, QStringLiteral("GT22"), QString(), true);
        gsComboReadCode(cboGT23[i], m_genders, QStringLiteral("GT23"), QString(), true);
        gsComboReadCode(cboGT25[i], m_levels, QStringLiteral("GT25"), QString(), true);
    }
    // The item kinds: "주부품목" (main and sub items together), then each kind of the list.
    gsComboReadCode(cboGT28[0], m_kinds, QStringLiteral("GT28"), QString(), true);
    for (int i = 0; i < 2; ++i) {
        {
            const QSignalBlocker quiet(cboGT28[i]);
            cboGT28[i]->clear();
            cboGT28[i]->addItem(QStringLiteral("주부품목"));
            for (int n = 1; n <= 3 && n <= m_kinds.lastRow(); ++n)
                if (!m_kinds.code(n).isEmpty())
                    cboGT28[i]->addItem(m_kinds.text(n));
            cboGT28[i]->setCurrentIndex(-1);
        }
        cboGT28[i]->setCurrentIndex(0);
    }
    for (int i = 0; i < 2; ++i) {
        gsComboReadCode(cboGT29[i], m_contracts, QStringLiteral("GT29"));
        if (cboGT29[i]->count() > 1)
            cboGT29[i]->setCurrentIndex(1);
    }
    cboChack->clear();
    cboChack->addItems({QString(), QStringLiteral("재고전체"), QStringLiteral("마이너스")});
    cboChack->setCurrentIndex(0);

    const int y = msCurrYear.toInt();
    const auto two = [](int v) { return QStringLiteral("%1").arg(((v % 100) + 100) % 100, 2, 10, QLatin1Char('0')); };
    for (QComboBox* c : {cboYY0[0], cboYY0[1], cboYY1[1], cboYY1[0]}) {
        c->clear();
        for (int d = 1; d >= -3; --d)
            c->addItem(two(y + d));
        c->setCurrentIndex(1);
    }

    txtRegDT->clear();
    const QString today = m_logic.today();
    Label2[4]->setText(today + QStringLiteral("   재고현황"));
    const QDate day = QDate::fromString(today, QStringLiteral("yyyy-MM-dd"));
    dtpEnd->setDate(day.isValid() ? day : QDate::currentDate());
    for (QPushButton* b : {cmdViewSale1, cmdViewSale2, cmdViewSale3, cmdExcel})
        press(b, false);
    sGridReset();
}

void TORVA330::sGridReset()
{
    SP1->setMaxRows(0);
    SP1->setMaxRows(kLines);
    SP3->setMaxRows(0);
    SP3->setMaxRows(kLines);
}

void TORVA330::m_Search() { sSchoolPick(SP1->activeCol(), SP1->activeRow()); }

void TORVA330::m_clear() { sGridReset(); }

InventoryFilter TORVA330::filter(int index) const
{
    InventoryFilter f;
    const int store = cboStore[index]->currentIndex();
    if (store >= 1)
        f.storeCd = m_stores[index].code(store).trimmed();
    const int brand = cboBrand[index]->currentIndex();
    if (brand >= 1)
        f.brandCd = m_brands.code(brand).trimmed();
    QComboBox* const* years = index == 0 ? cboYY0 : cboYY1;
    f.yearFrom = years[0]->currentText().trimmed();
    f.yearTo = years[1]->currentText().trimmed();
    f.seasonPos = qMax(0, cboGT22[index]->currentIndex());
    f.seasonCd = m_seasons.code(f.seasonPos).trimmed();
    f.genderPos = qMax(0, cboGT23[index]->currentIndex());
    f.genderCd = m_genders.code(f.genderPos).trimmed();
    f.levelPos = qMax(0, cboGT25[index]->currentIndex());
    f.levelCd = m_levels.code(f.levelPos).trimmed();
    f.contractPos = cboGT29[index]->currentIndex();
    f.itemKindPos = cboGT28[index]->currentIndex();
    if (f.itemKindPos > 0)
        f.itemKindCd = m_kinds.code(f.itemKindPos).trimmed();
    const int item = cboUniform[index]->currentIndex();
    if (item >= 1)
        f.itemCd = m_items[index].code(item).trimmed();
    if (index == 1 && cboSchool->currentIndex() >= 1)
        f.schoolCd = m_schools.code(cboSchool->currentIndex()).trimmed();
    return f;
}

// ---------------------------------------------------------------------------------------------
// The filter chain.

void TORVA330::cboBrand_Click(int index)
{
    if (!mbReady)
        return;
    const int brand = cboBrand[index]->currentIndex();
    gsComboReadCode(cboStore[index], m_stores[index], QStringLiteral("BRDSTORE"), brand >= 1 ? m_brands.code(brand) : QString());
}

void TORVA330::cboStore_Click(int index)
{
    if (cboStore[index]->currentIndex() < 1)
        return;
    if (index == 0)
        schoolList0();
    else
        schoolList1();
}

void TORVA330::cboGT22_Click(int index) { cboStore_Click(index); }

void TORVA330::cboGT23_Click(int index) { cboStore_Click(index); }

void TORVA330::cboGT25_Click(int index)
{
    sEntryGridSet();
    cboStore_Click(index);
}

void TORVA330::cboGT29_Click(int index)
{
    cboGT25_Click(index);
    cboStore_Click(index);
}

void TORVA330::cboGT28_Click(int index)
{
    sItemListLoad(index);
    SP3->setMaxRows(0);
}

void TORVA330::cboUniform_Click(int) { SP3->setMaxRows(0); }

void TORVA330::sItemListLoad(int index)
{
    SP3->setMaxRows(0);
    if (cboBrand[index]->currentIndex() < 1)
        return;
    {
        const QSignalBlocker quiet(cboUniform[index]);
        cboUniform[index]->clear();
        m_items[index].clear();
    }
    const auto items = m_logic.items(filter(index));
    if (!items || items->isEmpty())
        return;
    BusyCursor busy;
    {
        const QSignalBlocker quiet(cboUniform[index]);
        m_items[index].resize(int(items->size()) + 2);
        m_items[index].setRow(0, QStringLiteral("*"), QStringLiteral("*"), QStringLiteral("*"));
        cboUniform[index]->addItem(QStringLiteral("전체"));
        for (int n = 0; n < items->size(); ++n) {
            m_items[index].setRow(n + 1, items->at(n).code, items->at(n).name, QString());
            cboUniform[index]->addItem(items->at(n).name);
        }
        cboUniform[index]->setCurrentIndex(0);
    }
    cboUniform_Click(index);
}

void TORVA330::schoolList0()
{
    sItemListLoad(0);
    const int store = cboStore[0]->currentIndex();
    Label2[1]->setText(m_stores[0].text(store));
    Label2[1]->setProperty("tag", m_stores[0].code(store));
    Label2[2]->clear();
    Label2[2]->setProperty("tag", QString());
    cmdSave2->hide();
    SP3->setMaxRows(0);
    SP1->setMaxRows(0);
    if (!mbReady || cboGT29[0]->currentIndex() < 1)
        return;
    const auto schools = m_logic.correctionSchools(filter(0), msCurrYear);
    if (!schools || schools->isEmpty())
        return;
    BusyCursor busy;
    RedrawOff redraw{SP1};
    addSchoolRow(*SP1, QStringLiteral("전체학교"), QStringLiteral("**"));
    for (const InventorySchool& s : *schools)
        addSchoolRow(*SP1, s.name, s.code);
    if (SP1->MaxRows() < kLines)
        SP1->setMaxRows(kLines);
}

void TORVA330::schoolList1()
{
    sItemListLoad(1);
    {
        const QSignalBlocker quiet(cboSchool);
        cboSchool->clear();
        m_schools.clear();
    }
    const auto schools = m_logic.statusSchools(filter(1), msCurrYear);
    if (!schools || schools->isEmpty())
        return;
    BusyCursor busy;
    const QSignalBlocker quiet(cboSchool);
    m_schools.resize(int(schools->size()) + 2);
    m_schools.setRow(0, QStringLiteral("*"), QStringLiteral("*"), QStringLiteral("*"));
    cboSchool->addItem(QStringLiteral(" "));
    for (int n = 0; n < schools->size(); ++n) {
        m_schools.setRow(n + 1, schools->at(n).code, schools->at(n).name, QString());
        cboSchool->addItem(schools->at(n).name);
    }
    cboSchool->setCurrentIndex(0);
}

// ---------------------------------------------------------------------------------------------
// The correction tab: what the school list, the modes and the reset need of it.

EntryMode TORVA330::mode() const
{
    const QString m = Label2[0]->text().trimmed();
    if (m == kCorrection)
        return EntryMode::Correction;
    if (m == kRegistration)
        return EntryMode::Registration;
    return EntryMode::None;
}

void TORVA330::sEntryGridSet()
{
    SP3->setMaxRows(0);
    SP3->setMaxRows(kEntryLines);
    m_entryRows.clear();
    if (!mbReady)
        return;
    RedrawOff redraw{SP3};
    const auto rows = m_entry.headerRows(filter(0));
    if (!rows)
        return;
    m_headers = *rows;
    QList<SpreadColumn> fixed{{" ", 0, "L"},    {"SCHCD", 0, "L"}, {"학교", 10, "L"}, {"성별", 5, "M"}, {"복종", 15, "L"},
                              {"코드", 6, "L"}, {"매장", 10, "L"}, {"연식", 5, "M"},  {"항목", 7, "M"}, {"합계", 6, "R"}};
    if (mode() != EntryMode::Correction)
        fixed[kKindCol - 1].width = 0;
    // Header rows without a size table of their own show none, rather than an earlier layout's.
    gsSpreadSetup(*SP3, fixed, {.tables = *rows}, {{nullptr, 0, "R"}}, {.keepOperationMode = true});
    SP3->setMaxRows(kEntryLines);
    gsSpreadColsFrozen(*SP3, kFrozenCols);
    for (int c = 1; c <= kFrozenCols; ++c)
        gsSpreadColBackColor(*SP3, c, kFixedBack);
    gsSpreadHeaderColMerge(*SP3, 1, kFrozenCols);
    gsSpreadColMerge(*SP3, 1, 4);
}

void TORVA330::sEntryGridTotals()
{
    const bool correction = mode() == EntryMode::Correction;
    RedrawOff redraw{SP3};
    for (int r = 1; r <= SP3->MaxRows(); ++r) {
        qint64 total = 0;
        for (int c = kEntryFirstQtyCol; c < kEntryYearCol; ++c) {
            bool ok = false;
            qint64 v = gfSpreadGetValue(*SP3, r, c).remove(QLatin1Char(',')).trimmed().toLongLong(&ok);
            if (!ok)
                v = 0;
            total += v;
            gsSpreadSetTextColor(*SP3, r, c, grouped(v), kRed, QString(), QStringLiteral("N"));
        }
        gsSpreadSetTextColor(*SP3, r, kEntryTotalCol, grouped(total), kRed, QString(), QStringLiteral("N"));
        if (correction && SP3->text(r, kKindCol) == kStockRow) {
            gsSpreadRowRangeBackColor(*SP3, r, kEntrySizeTabCol, kEntryYearCol, kLightGreen);
            continue;
        }
        for (int c = kEntryFirstQtyCol; c < kEntryYearCol; ++c)
            gsSpreadCellSet(*SP3, r, c, spread::KindEdit, -1, spread::AlignRight);
    }
}

void TORVA330::sSchoolPick(int, int row)
{
    if (row <= 0)
        return;
    if (txtRegDT->text().trimmed().isEmpty()) {
        gfMessage(22);
        txtRegDT->clear();
        txtRegDT->setFocus();
        return;
    }
    Label2[2]->setText(SP1->text(row, 1));
    Label2[2]->setProperty("tag", SP1->text(row, 2));
    Label2[0]->setProperty("tag", msCurrYear);
    cmdSave2->setVisible(!Label2[0]->text().isEmpty());
    sEntryGridSet();
    SP3->setMaxRows(0);
    if (mode() == EntryMode::Correction)
        ViewSch_PartEdit();
    else if (mode() == EntryMode::Registration)
        ViewUnifom_Insert();
}

void TORVA330::ViewSch_PartEdit() { loadEntryRows(EntryMode::Correction); }

void TORVA330::ViewUnifom_Insert() { loadEntryRows(EntryMode::Registration); }

void TORVA330::loadEntryRows(EntryMode which)
{
    SP3->setMaxRows(0);
    m_entryRows.clear();
    const int row = SP1->activeRow();
    if (row < 1 || SP1->text(row, 1).isEmpty())
        return;
    BusyCursor busy;
    const auto rows = m_entry.rows(which, filter(0), Label2[2]->property("tag").toString(), msCurrYear);
    if (!rows)
        return;
    {
        RedrawOff redraw{SP3};
        for (const EntryRow& e : *rows) {
            const int r = SP3->MaxRows() + 1;
            SP3->setMaxRows(r);
            QStringList cells{e.key,       e.schoolCd, e.schoolName, e.gender,  e.itemName, e.itemCd,
                              e.storeName, e.yearMark, e.gubun,      QString(), e.sizeTab};
            for (qint64 q : e.quantities)
                cells << QString::number(q);
            cells << e.yyyy;
            for (int c = 0; c < cells.size(); ++c)
                gsSpreadSetTextColor(*SP3, r, c + 1, cells.at(c), kRed, QString(), QStringLiteral("N"));
        }
    }
    m_entryRows = *rows;
    sEntryGridTotals();
}

void TORVA330::sSaveQuery()
{
    EntrySave request;
    request.mode = mode();
    request.regDate = txtRegDT->text();
    request.storeCd = filter(0).storeCd;
    request.headers = m_headers;
    const bool correction = request.mode == EntryMode::Correction;
    // A count row follows its stock row; the stock is the one shown since the load.
    const int loaded = qMin(int(m_entryRows.size()), SP3->MaxRows());
    for (int i = correction ? 1 : 0; i < loaded; i += correction ? 2 : 1) {
        const EntryRow& e = m_entryRows.at(i);
        EntrySaveRow row{e.schoolCd, e.schoolName, e.gender, e.itemCd, e.itemName, e.yyyy, e.sizeTab, {}, {}};
        if (correction)
            row.stock = m_entryRows.at(i - 1).quantities;
        for (int c = kEntryFirstQtyCol; c < kEntryYearCol; ++c)
            row.typed << SP3->text(i + 1, c);
        request.rows << row;
    }
    const Outcome result = whileBusy([&] { return m_entry.save(request); });
    if (!result.ok()) {
        gsShowOutcome(result);
        if (result.message == 22 || result.message == 8083 || result.message == 8086) {
            txtRegDT->clear();
            txtRegDT->setFocus();
        }
        return;
    }
    if (correction)
        sSchoolPick(1, SP1->activeRow());
    else
        sEntryGridTotals();
    cmdSave2->hide();
}

void TORVA330::cmdViewSch_Click()
{
    press(cmdViewSch, true);
    press(cmdViewUnifom, false);
    if (Label2[0]->text() != kCorrection) {
        Label2[0]->setText(kCorrection);
        if (m_choice)
            m_choice->close();
        m_choice = new TORVA330_CHOICE(Label2[0]->text(), this);
        connect(m_choice, &TORVA330_CHOICE::confirmed, this, [this] {
            cmdSave2->show();
            Frame2->setEnabled(true);
        });
        // Window-modal: the screen takes no input until the notice is confirmed, and the reset
        // frame behind it is already in place then.
        m_choice->open();
        Frame17->show();
    }
    SP3->setMaxRows(0);
    m_entryRows.clear();
}

void TORVA330::cmdViewUnifom_Click()
{
    cboChack->setCurrentIndex(0);
    Frame17->hide();
    if (cboStore[0]->currentIndex() < 1) {
        gfMessage(8067);
        return;
    }
    Label2[0]->setText(kRegistration);
    press(cmdViewUnifom, true);
    press(cmdViewSch, false);
    SP3->setMaxRows(0);
    m_entryRows.clear();
}

void TORVA330::txtRegDT_KeyEnter()
{
    if (m_logic.checkRegDate(txtRegDT->text()).ok()) {
        gsSendTab(txtRegDT);
        return;
    }
    gfMessage(8086);
    txtRegDT->clear();
}

void TORVA330::txtRegDT_LostFocus()
{
    if (m_logic.checkRegDate(txtRegDT->text()).ok())
        return;
    gfMessage(8086);
    txtRegDT->clear();
}

void TORVA330::cmdDelete_Click()
{
    if (cboChack->currentIndex() < 1)
        return;
    // Without a date the rows could not be found again: ask for one before anything else.
    const Outcome date = m_logic.checkRegDate(txtRegDT->text());
    if (!date.ok()) {
        gsShowOutcome(date);
        txtRegDT->clear();
        txtRegDT->setFocus();
        return;
    }
    if (gfMessage(8084) != QLatin1String("OK"))
        return;
    ViewSch_PartDelete();
    sSchoolPick(1, SP1->activeRow());
}

void TORVA330::ViewSch_PartDelete()
{
    SP4->setMaxRows(0);
    QList<ResetLine> lines;
    const Inventory::ResetKind kind = cboChack->currentIndex() == 2 ? Inventory::ResetKind::NegativeOnly
                                                                    : Inventory::ResetKind::WholeStock;
    const Outcome result = whileBusy([&] { return m_logic.reset(kind, txtRegDT->text(), filter(0), msCurrYear, &lines); });
    fillResetGrid(lines);
    gsShowOutcome(result);
}

void TORVA330::fillResetGrid(const QList<ResetLine>& lines)
{
    RedrawOff redraw{SP4};
    for (const ResetLine& line : lines) {
        const int r = SP4->MaxRows() + 1;
        SP4->setMaxRows(r);
        QStringList cells{line.company, line.storeCd, line.schoolCd, line.sudivide, line.itemCd, line.yyyy};
        for (qint64 q : line.quantities)
            cells << QString::number(q);
        cells << line.subMain << line.uniType << line.dispSeq;
        for (int c = 0; c < cells.size(); ++c)
            gsSpreadSetTextColor(*SP4, r, c + 1, cells.at(c), kRed, QString(), QStringLiteral("N"));
    }
}

// ---------------------------------------------------------------------------------------------
// The status tab.

void TORVA330::cmdViewSale1_Click() { view(Inventory::View::ByYear, cmdViewSale1); }

void TORVA330::cmdViewSale2_Click() { view(Inventory::View::Merged, cmdViewSale2); }

void TORVA330::cmdViewSale3_Click() { view(Inventory::View::CarryOver, cmdViewSale3); }

void TORVA330::view(Inventory::View which, QPushButton* pressed)
{
    ViewTitle = pressed->text();
    for (QPushButton* b : {cmdViewSale1, cmdViewSale2, cmdViewSale3, cmdExcel})
        press(b, b == pressed);
    sStatusGridSet();
    // Every run shows its count, 0 included, never the previous run's; a run
    // that reads none (no shop or brand, a failed read) shows none beside the emptied list.
    clearQueryResult();
    if (cboStore[1]->currentIndex() < 1 || cboBrand[1]->currentIndex() < 1)
        return;
    SP31->setMaxRows(0);
    BusyCursor busy;
    const auto lines = m_logic.status(which, filter(1), msCurrYear);
    if (!lines)
        return;
    {
        RedrawOff redraw{SP31};
        for (const StockStatusLine& line : *lines) {
            const int r = SP31->MaxRows() + 1;
            SP31->setMaxRows(r);
            for (int c = 1; c <= kStatusCols; ++c)
                gsSpreadSetTextColor(*SP31, r, c, line.cells.value(c - 1), kRed, QString(), QStringLiteral("N"));
        }
    }
    sStatusGridTotal();
    setQueryResult(long(lines->size()));
}

void TORVA330::sStatusGridSet()
{
    SP31->setMaxRows(0);
    SP31->setMaxCols(kStatusCols);
    if (!mbReady || cboStore[1]->currentIndex() < 1 || cboBrand[1]->currentIndex() < 1)
        return;
    RedrawOff redraw{SP31};
    const auto rows = m_logic.statusHeaderRows(filter(1));
    if (!rows)
        return;
    gsSpreadSetup(*SP31,
                  {{" ", 0, "L"}, {"매장", 10, "L"}, {"학교", 10, "L"}, {"성별", 5, "M"}, {"복종", 15, "L"}, {"년식", 5, "M"},
                   {"합계", 6, "R"}},
                  {.tables = *rows}, {{nullptr, 0, "R"}, {"최종등록일", 12, "M"}},
                  {.keepOperationMode = true, .headerHeight = 16, .rowHeight = 16});
    gsSpreadColsFrozen(*SP31, kTotalCol);
    gsSpreadHeaderColMerge(*SP31, 1, kTotalCol);
    gsSpreadHeaderColMerge(*SP31, kDateCol, kDateCol);
    gsSpreadColMerge(*SP31, 1, 5);
}

void TORVA330::sStatusGridTotal()
{
    RedrawOff redraw{SP31};
    for (int r = 1; r <= SP31->MaxRows(); ++r) {
        qint64 total = 0;
        for (int c = kFirstQtyCol; c < kFirstQtyCol + kSizeSlots; ++c) {
            bool ok = false;
            qint64 v = gfSpreadGetValue(*SP31, r, c).remove(QLatin1Char(',')).trimmed().toLongLong(&ok);
            if (!ok)
                v = 0;
            total += v;
            gsSpreadSetTextColor(*SP31, r, c, grouped(v), kRed, QString(), QStringLiteral("N"));
        }
        gsSpreadSetTextColor(*SP31, r, kTotalCol, grouped(total), kRed, QString(), QStringLiteral("N"));
    }
}

QString TORVA330::exportCondition() const
{
    return QStringLiteral("시즌 : ") + cboGT22[1]->currentText() + QStringLiteral("   브랜드 : ") + cboBrand[1]->currentText()
        + QStringLiteral("   매장 : ") + cboStore[1]->currentText().trimmed();
}

void TORVA330::cmdExcel_Click()
{
    press(cmdExcel, true);
    gsSpreadToExcel(ViewTitle, kStatusCols, *SP31, exportCondition());
}
