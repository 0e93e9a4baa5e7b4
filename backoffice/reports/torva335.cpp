#include "torva335.h"

#include "busyguard.h"
#include "excelexport.h"
#include "layouthelpers.h"
#include "login.h"
#include "messages.h"
#include "sizelabels.h"
#include "spreadgrid.h"
#include "formkit.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace formkit;

namespace {

const QString kFont = QStringLiteral("굴림체");
constexpr long kRed = 255;
constexpr long kGridLines = 12632256;
constexpr long kFrozenGrey = 16250871;
constexpr long kTotalYellow = 12648447;

// Slip list SP1.
constexpr int kSlipCols = 21;
constexpr int kFirstAmountCol = 9;
constexpr int kLastAmountCol = 15;
constexpr int kCardCol = 11;
constexpr int kReasonCol = 17;
constexpr int kTickCol = 18;
constexpr int kStoreCol = 19;
constexpr int kOrdDtCol = 20;
constexpr int kOrdSeqCol = 21;
const QString kTotalLabel = QStringLiteral("항목별 합계");

QString yyyymmdd(const QDate& d) { return d.toString(QStringLiteral("yyyy-MM-dd")); }

qint64 figureOf(const QString& text)
{
    QString t = text.trimmed();
    t.remove(QLatin1Char(','));
    bool ok = false;
    const qint64 n = t.toLongLong(&ok);
    return ok ? n : 0;
}

void setupGrid(SpreadGrid& grid, int headerRows)
{
    gsSpreadInit(grid, kFont, 10, 18, 18, 0, kGridLines, 3, false, true, headerRows);
}

// The report's grids have two header rows: a caption over a group of columns, each column's own
// header under it.
const SpreadLook kTwoRows{.keepOperationMode = true, .headerRows = 2, .gridColor = kGridLines, .rowNumbers = false};

struct TwoRowColumn {
    const char* upper;
    const char* lower;
    double width;
    const char* align;
};

QList<SpreadColumn> twoRowColumns(std::initializer_list<TwoRowColumn> columns)
{
    QList<SpreadColumn> out;
    for (const TwoRowColumn& c : columns)
        out << SpreadColumn{nullptr, c.width, c.align, spread::KindStatic, 0, {QString::fromUtf8(c.upper), QString::fromUtf8(c.lower)}};
    return out;
}

QWidget* periodBox(QWidget* parent, QDateEdit* end, QDateEdit* start)
{
    // The end stands left of the "~" and the start right of it, as on the other period filters.
    auto* w = new QWidget(parent);
    auto* l = new QHBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(end);
    l->addWidget(new QLabel(QStringLiteral("~"), w));
    l->addWidget(start);
    return w;
}

QWidget* yearBox(QWidget* parent, QComboBox* first, QComboBox* second)
{
    auto* w = new QWidget(parent);
    auto* l = new QHBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(first);
    l->addWidget(new QLabel(QStringLiteral("~"), w));
    l->addWidget(second);
    return w;
}

QComboBox* brandCombo(QWidget* parent, const QString& name)
{
    QComboBox* c = combo(parent, name, 1200);
    c->setStyleSheet(QStringLiteral("QComboBox { background-color: #C0FFC0; }"));
    return c;
}

}  // namespace

TORVA335::TORVA335() : BackOfficeScreen(335)
{
    // Every report runs from its tab's own buttons: the toolbar offers only Exit.
    disableButtons(QStringLiteral("TobToolBar1"), 1, 4);
    disableButtons(QStringLiteral("TobToolBar2"), 1, 3);
    buildForm();
}

// ---------------------------------------------------------------------------------------------

QWidget* TORVA335::buildSlipTab()
{
    auto* page = new QWidget;
    Frame1 = new QGroupBox(page);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    cboBrand[0] = brandCombo(Frame1, QStringLiteral("cboBrand_0"));
    cboStore[0] = combo(Frame1, QStringLiteral("cboStore_0"), 1200);
    cboSchool = combo(Frame1, QStringLiteral("cboSchool"), 1300);
    cboSaleGB = combo(Frame1, QStringLiteral("cboSaleGB_0"), 1000);
    dtpEnd[0] = dateBox(Frame1, QStringLiteral("dtpEnd_0"));
    dtpStart[0] = dateBox(Frame1, QStringLiteral("dtpStart_0"));
    txtFullName = new QLineEdit(Frame1);
    txtFullName->setObjectName(QStringLiteral("txtFullName_0"));
    txtFullName->setMaxLength(25);
    txtFullName->setAlignment(Qt::AlignCenter);
    txtFullName->setMinimumWidth(gfTwipsToPixels(1000));
    cmdViewSale[1] = button(QStringLiteral("매출조회"), QStringLiteral("cmdViewSale1"), Frame1);
    cmdViewSale[2] = button(QStringLiteral("오류삭제"), QStringLiteral("cmdViewSale2"), Frame1);
    cmdExcel[0] = button(QStringLiteral("Excel"), QStringLiteral("cmdExcel1"), Frame1);

    auto* top = new QHBoxLayout(Frame1);
    top->setContentsMargins(4, 2, 4, 2);
    top->addWidget(box(QStringLiteral("브랜드"), Frame1, {cboBrand[0]}));
    top->addWidget(box(QStringLiteral("매장"), Frame1, {cboStore[0]}));
    top->addWidget(box(QStringLiteral("학교"), Frame1, {cboSchool}));
    top->addWidget(box(QStringLiteral("계정"), Frame1, {cboSaleGB}));
    top->addWidget(box(QStringLiteral("조회기간"), Frame1, {periodBox(Frame1, dtpEnd[0], dtpStart[0])}));
    top->addWidget(box(QStringLiteral("이름"), Frame1, {txtFullName}));
    top->addStretch(1);
    top->addWidget(cmdViewSale[1]);
    top->addWidget(cmdViewSale[2]);
    top->addWidget(cmdExcel[0]);

    Frame2 = new QGroupBox(page);
    Frame2->setObjectName(QStringLiteral("Frame2"));
    SP1 = new SpreadGrid(Frame2);
    SP1->setObjectName(QStringLiteral("SP1"));
    auto* grid = new QVBoxLayout(Frame2);
    grid->setContentsMargins(4, 2, 4, 2);
    grid->addWidget(SP1);

    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(Frame1);
    layout->addWidget(Frame2, 1);
    return page;
}

QWidget* TORVA335::buildDailyTab()
{
    auto* page = new QWidget;
    Frame20 = new QGroupBox(page);
    Frame20->setObjectName(QStringLiteral("Frame20"));
    cboBrand[1] = brandCombo(Frame20, QStringLiteral("cboBrand_1"));
    cboStore[1] = combo(Frame20, QStringLiteral("cboStore_1"), 1500);
    cboGT25[1] = combo(Frame20, QStringLiteral("cboGT25_1"), 1200);
    cboYY[1][0] = combo(Frame20, QStringLiteral("cboYY1_0"), 600);
    cboYY[1][1] = combo(Frame20, QStringLiteral("cboYY1_1"), 600);
    dtpEnd[1] = dateBox(Frame20, QStringLiteral("dtpEnd_1"));
    dtpStart[1] = dateBox(Frame20, QStringLiteral("dtpStart_1"));
    cmdViewSale[3] = button(QStringLiteral("구매별 조회"), QStringLiteral("cmdViewSale3"), Frame20);
    cmdViewSale[4] = button(QStringLiteral("등급별 조회"), QStringLiteral("cmdViewSale4"), Frame20);
    cmdExcel[1] = button(QStringLiteral("Excel"), QStringLiteral("cmdExcel2"), Frame20);
    auto* top = new QHBoxLayout(Frame20);
    top->setContentsMargins(4, 2, 4, 2);
    top->addWidget(box(QStringLiteral("브랜드"), Frame20, {cboBrand[1]}));
    top->addWidget(box(QStringLiteral("매장"), Frame20, {cboStore[1]}));
    top->addWidget(box(QStringLiteral("등급"), Frame20, {cboGT25[1]}));
    top->addWidget(box(QStringLiteral("년식"), Frame20, {yearBox(Frame20, cboYY[1][0], cboYY[1][1])}));
    top->addWidget(box(QStringLiteral("조회기간"), Frame20, {periodBox(Frame20, dtpEnd[1], dtpStart[1])}));
    top->addStretch(1);
    top->addWidget(cmdViewSale[3]);
    top->addWidget(cmdViewSale[4]);
    top->addWidget(cmdExcel[1]);

    Frame21 = new QGroupBox(page);
    Frame21->setObjectName(QStringLiteral("Frame21"));
    SP2 = new SpreadGrid(Frame21);
    SP2->setObjectName(QStringLiteral("SP2"));
    auto* grid = new QVBoxLayout(Frame21);
    grid->setContentsMargins(4, 2, 4, 2);
    grid->addWidget(SP2);
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(Frame20);
    layout->addWidget(Frame21, 1);
    return page;
}

QWidget* TORVA335::buildSchoolTab()
{
    auto* page = new QWidget;
    Frame30 = new QGroupBox(page);
    Frame30->setObjectName(QStringLiteral("Frame30"));
    cboBrand[2] = brandCombo(Frame30, QStringLiteral("cboBrand_2"));
    cboStore[2] = combo(Frame30, QStringLiteral("cboStore_2"), 1500);
    cboGT25[2] = combo(Frame30, QStringLiteral("cboGT25_2"), 1200);
    cboYY[2][0] = combo(Frame30, QStringLiteral("cboYY2_0"), 600);
    cboYY[2][1] = combo(Frame30, QStringLiteral("cboYY2_1"), 600);
    dtpEnd[2] = dateBox(Frame30, QStringLiteral("dtpEnd_2"));
    dtpStart[2] = dateBox(Frame30, QStringLiteral("dtpStart_2"));
    cmdViewSale[5] = button(QStringLiteral("조회"), QStringLiteral("cmdViewSale5"), Frame30);
    cmdExcel[2] = button(QStringLiteral("Excel"), QStringLiteral("cmdExcel3"), Frame30);
    auto* top = new QHBoxLayout(Frame30);
    top->setContentsMargins(4, 2, 4, 2);
    top->addWidget(box(QStringLiteral("브랜드"), Frame30, {cboBrand[2]}));
    top->addWidget(box(QStringLiteral("매장"), Frame30, {cboStore[2]}));
    top->addWidget(box(QStringLiteral("등급"), Frame30, {cboGT25[2]}));
    top->addWidget(box(QStringLiteral("년식"), Frame30, {yearBox(Frame30, cboYY[2][0], cboYY[2][1])}));
    top->addWidget(box(QStringLiteral("조회기간"), Frame30, {periodBox(Frame30, dtpEnd[2], dtpStart[2])}));
    top->addStretch(1);
    top->addWidget(cmdViewSale[5]);
    top->addWidget(cmdExcel[2]);

    Frame31 = new QGroupBox(page);
    Frame31->setObjectName(QStringLiteral("Frame31"));
    SP3 = new SpreadGrid(Frame31);
    SP3->setObjectName(QStringLiteral("SP3"));
    auto* grid = new QVBoxLayout(Frame31);
    grid->setContentsMargins(4, 2, 4, 2);
    grid->addWidget(SP3);
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(Frame30);
    layout->addWidget(Frame31, 1);
    return page;
}

QWidget* TORVA335::buildUnitTab()
{
    auto* page = new QWidget;
    Frame40 = new QGroupBox(page);
    Frame40->setObjectName(QStringLiteral("Frame40"));
    cboBrand[3] = brandCombo(Frame40, QStringLiteral("cboBrand_3"));
    cboStore[3] = combo(Frame40, QStringLiteral("cboStore_3"), 1500);
    cboYY[3][0] = combo(Frame40, QStringLiteral("cboYY3_0"), 600);
    cboYY[3][1] = combo(Frame40, QStringLiteral("cboYY3_1"), 600);
    dtpEnd[3] = dateBox(Frame40, QStringLiteral("dtpEnd_3"));
    dtpStart[3] = dateBox(Frame40, QStringLiteral("dtpStart_3"));
    cmdViewSale[6] = button(QStringLiteral("복종매출"), QStringLiteral("cmdViewSale6"), Frame40);
    cmdViewSale[7] = button(QStringLiteral("평균단가"), QStringLiteral("cmdViewSale7"), Frame40);
    cmdViewSale[7]->setEnabled(false);
    cmdExcel[3] = button(QStringLiteral("Excel"), QStringLiteral("cmdExcel4"), Frame40);
    auto* top = new QHBoxLayout(Frame40);
    top->setContentsMargins(4, 2, 4, 2);
    top->addWidget(box(QStringLiteral("브랜드"), Frame40, {cboBrand[3]}));
    top->addWidget(box(QStringLiteral("매장"), Frame40, {cboStore[3]}));
    top->addWidget(box(QStringLiteral("년식"), Frame40, {yearBox(Frame40, cboYY[3][0], cboYY[3][1])}));
    top->addWidget(box(QStringLiteral("조회기간"), Frame40, {periodBox(Frame40, dtpEnd[3], dtpStart[3])}));
    top->addStretch(1);
    top->addWidget(cmdViewSale[6]);
    top->addWidget(cmdViewSale[7]);
    top->addWidget(cmdExcel[3]);

    Frame42 = new QGroupBox(page);
    Frame42->setObjectName(QStringLiteral("Frame42"));
    // Wide enough for the list's row numbers, school names and scroll bar side by side.
    Frame42->setMaximumWidth(gfTwipsToPixels(3300));
    cboGT29 = combo(Frame42, QStringLiteral("cboGT29_3"), 1200);
    cboGT25[3] = combo(Frame42, QStringLiteral("cboGT25_3"), 1200);
    SP41 = new SpreadGrid(Frame42);
    SP41->setObjectName(QStringLiteral("SP41"));
    auto* left = new QVBoxLayout(Frame42);
    left->setContentsMargins(4, 2, 4, 2);
    left->addWidget(box(QStringLiteral("계약"), Frame42, {cboGT29}));
    left->addWidget(box(QStringLiteral("등급"), Frame42, {cboGT25[3]}));
    left->addWidget(SP41, 1);

    Frame41 = new QGroupBox(page);
    Frame41->setObjectName(QStringLiteral("Frame41"));
    SP4 = new SpreadGrid(Frame41);
    SP4->setObjectName(QStringLiteral("SP4"));
    auto* right = new QVBoxLayout(Frame41);
    right->setContentsMargins(4, 2, 4, 2);
    right->addWidget(SP4);

    auto* work = new QHBoxLayout;
    work->addWidget(Frame42);
    work->addWidget(Frame41, 1);
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(Frame40);
    layout->addLayout(work, 1);
    return page;
}

void TORVA335::buildForm()
{
    SSTab1 = new QTabWidget(body());
    SSTab1->setObjectName(QStringLiteral("SSTab1"));
    SSTab1->setFont(QFont(kFont, 12));
    SSTab1->addTab(buildSlipTab(), QStringLiteral("매출[전표별]"));
    SSTab1->addTab(buildDailyTab(), QStringLiteral("매출일계"));
    SSTab1->addTab(buildSchoolTab(), QStringLiteral("매출집계"));
    SSTab1->addTab(buildUnitTab(), QStringLiteral("매출분석"));
    for (int i = 0; i < SSTab1->count(); ++i)
        SSTab1->widget(i)->setFont(font());
    SSTab1->setCurrentIndex(2);
    auto* layout = new QVBoxLayout(body());
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(SSTab1);
    gsResizeLayout6(this, SSTab1, Frame1, Frame2, SP1);
    gsResizeLayout6(this, SSTab1, Frame20, Frame21, SP2);
    gsResizeLayout6(this, SSTab1, Frame30, Frame31, SP3);
    gsResizeLayout5(this, SSTab1, Frame40, Frame42, Frame41, SP41, SP4);

    for (int tab = 0; tab < 4; ++tab) {
        connect(cboBrand[tab], &QComboBox::currentIndexChanged, this, [this, tab] { cboBrand_Click(tab); });
        connect(cboStore[tab], &QComboBox::currentIndexChanged, this, [this, tab] { cboStore_Click(tab); });
        connect(cmdExcel[tab], &QPushButton::clicked, this, [this, tab] { cmdExcel_Click(tab); });
    }
    connect(cmdViewSale[1], &QPushButton::clicked, this, &TORVA335::cmdViewSale1_Click);
    connect(cmdViewSale[2], &QPushButton::clicked, this, &TORVA335::cmdViewSale2_Click);
    connect(cmdViewSale[3], &QPushButton::clicked, this, &TORVA335::cmdViewSale3_Click);
    connect(cmdViewSale[4], &QPushButton::clicked, this, &TORVA335::cmdViewSale4_Click);
    connect(cmdViewSale[5], &QPushButton::clicked, this, &TORVA335::cmdViewSale5_Click);
    connect(cmdViewSale[6], &QPushButton::clicked, this, &TORVA335::cmdViewSale6_Click);
    connect(cboGT25[3], &QComboBox::currentIndexChanged, this, &TORVA335::sSchoolListLoad);
    connect(cboGT29, &QComboBox::currentIndexChanged, this, &TORVA335::cboGT29_Click);
    connect(SP41, &SpreadGrid::clicked, this, &TORVA335::SP41_Click);
}

void TORVA335::formLoad()
{
    m_loaded = false;
    sScreenInit();
    m_loaded = true;
    cboStore_Click(0);
}

// ---------------------------------------------------------------------------------------------

void TORVA335::layoutSlipGrid()
{
    QList<SpreadColumn> columns = twoRowColumns({
        {"판매전표", "매장", 14, "M"}, {"판매전표", "판매일 (Time)", 16, "M"}, {"판매전표", "발행No", 9, "M"},
        {"판매전표", "구분", 5, "M"}, {"인적사항", "학교", 10, "M"}, {"인적사항", "성별", 4, "M"},
        {"인적사항", "이름", 10, "M"}, {"인적사항", "전화", 13, "M"}, {"계정별 결제내역", "합계", 14, "R"},
        {"계정별 결제내역", "학교", 13, "R"}, {"계정별 결제내역", "카드", 13, "R"}, {"계정별 결제내역", "현금", 13, "R"},
        {"계정별 결제내역", "계좌", 13, "R"}, {"계정별 결제내역", "미수금", 13, "R"}, {"계정별 결제내역", "유통", 9, "R"},
        {"계정별 결제내역", "증빙", 4, "M"}, {"반품내역", "발생사유", 14, "L"}, {"선택", "선택", 4, "M"},
        {"STORECD", "STORECD", 0, "M"}, {"ORDDT", "ORDDT", 0, "M"}, {"ORDSEQ", "ORDSEQ", 0, "M"},
    });
    columns[kTickCol - 1].kind = spread::KindCheck;
    gsSpreadSetup(*SP1, columns, kTwoRows);
    SP1->setMaxRows(0);
    gsSpreadHeaderRowMerge(*SP1, 0);
    gsSpreadColsFrozen(*SP1, 8);
    gsSpreadRowsFrozen(*SP1, 1);
    gsSpreadColMerge(*SP1, 1, 8);
}

void TORVA335::sScreenInit()
{
    const std::optional<QString> year = currentModelYear(gsCompany);
    if (!year)
        return;
    m_modelYear = *year;

    layoutSlipGrid();
    layoutDailyGrid();
    layoutSchoolGrid();
    setupGrid(*SP4, 2);
    SP3->setMaxCols(5);
    SP4->setMaxCols(13);
    gsSpreadSetup(*SP41, {{"학교", 12, "L"}, {"학교코드", 0, "L"}});
    gsSpreadColsFrozen(*SP41, 1);

    cboSaleGB->clear();
    cboSaleGB->addItems({QStringLiteral("전체"), QStringLiteral("카드"), QStringLiteral("현금"), QStringLiteral("계좌"),
                         QStringLiteral("미수금"), QStringLiteral("반품")});
    cboSaleGB->setCurrentIndex(0);
    txtFullName->clear();

    const QDate today = QDate::currentDate();
    for (int tab = 0; tab < 4; ++tab) {
        dtpStart[tab]->setDate(today.addMonths(-3));
        dtpEnd[tab]->setDate(today);
    }
    for (int tab = 0; tab < 4; ++tab) {
        gsComboReadCode(cboBrand[tab], m_brands, QStringLiteral("BRD"), QString(), true);
    }

    // One level list for the three grade combos; its first row stands for middle and high together.
    CodeList levels;
    {
        QComboBox scratch;
        gsComboReadCode(&scratch, levels, QStringLiteral("GT25"), QString(), true);
    }
    levels.setValue(2, 0, QStringLiteral("중고등"));
    m_levels = levels;
    for (int tab = 1; tab <= 3; ++tab) {
        const QSignalBlocker quiet(cboGT25[tab]);
        cboGT25[tab]->clear();
        for (int r = 0; r < m_levels.rowCount() && !(r > 0 && m_levels.code(r).isEmpty()); ++r)
            cboGT25[tab]->addItem(m_levels.text(r));
        cboGT25[tab]->setCurrentIndex(0);
    }

    gsComboReadCode(cboGT29, m_contracts, QStringLiteral("GT29"));
    if (cboGT29->count() > 1)
        cboGT29->setCurrentIndex(1);
    cboGT29_Click();

    const int model = m_modelYear.toInt();
    for (int tab = 1; tab <= 3; ++tab)
        for (QComboBox* c : cboYY[tab]) {
            const QSignalBlocker quiet(c);
            c->clear();
            for (int k = 0; k < 4; ++k)
                c->addItem(QStringLiteral("%1").arg((model - k) % 100, 2, 10, QLatin1Char('0')));
            c->setCurrentIndex(0);
        }
    sSpreadClear();
}

void TORVA335::sSpreadClear()
{
    for (SpreadGrid* g : {SP1, SP2, SP3, SP4, SP41})
        g->setMaxRows(0);
}

QString TORVA335::brandCode(int tab) const
{
    const int i = cboBrand[tab]->currentIndex();
    return i > 0 ? m_brands.code(i) : QString();
}

QString TORVA335::storeCode(int tab) const
{
    const int i = cboStore[tab]->currentIndex();
    return i > 0 ? m_stores[tab].code(i) : QString();
}

void TORVA335::cboBrand_Click(int tab)
{
    if (!m_loaded)
        return;
    const int i = cboBrand[tab]->currentIndex();
    {
        const QSignalBlocker quiet(cboStore[tab]);
        gsComboReadCode(cboStore[tab], m_stores[tab], QStringLiteral("BRDSTORE"),
                        i >= 0 ? m_brands.code(i) : QStringLiteral("**"), true);
    }
    cboStore_Click(tab);
}

void TORVA335::cboStore_Click(int tab)
{
    if (!m_loaded)
        return;
    BusyCursor busy;
    if (tab == 0) {
        SP1->setMaxRows(0);
        const QSignalBlocker quiet(cboSchool);
        cboSchool->clear();
        m_schools.clear();
        const std::optional<RecordSet> rs = m_logic.slipSchools(gsCompany, brandCode(0), storeCode(0));
        if (rs && !rs->isEmpty()) {
            m_schools.resize(rs->rowCount() + 2);
            m_schools.setRow(0, QStringLiteral("*"), QStringLiteral(" "), QString());
            cboSchool->addItem(QStringLiteral(" "));
            for (int r = 0; r < rs->rowCount(); ++r) {
                m_schools.setRow(r + 1, rs->text(r, "SCHOOLCD"), rs->text(r, "SCHOOLNAME"), QString());
                cboSchool->addItem(rs->text(r, "SCHOOLNAME"));
            }
            cboSchool->setCurrentIndex(0);
        }
    } else if (tab == 1) {
        SP2->setMaxRows(0);
        SP2->setMaxCols(5);
    } else if (tab == 3) {
        sSchoolListLoad();
    }
}

SpreadGrid* TORVA335::gridOf(int tab) const
{
    switch (tab) {
    case 0: return SP1;
    case 1: return SP2;
    case 2: return SP3;
    default: return SP4;
    }
}

QString TORVA335::subtitle(int tab) const
{
    return QStringLiteral("   브랜드 : ") + cboBrand[tab]->currentText() + QStringLiteral("   매장 : ")
        + cboStore[tab]->currentText().trimmed() + QStringLiteral("   조회기간 : ") + yyyymmdd(dtpStart[tab]->date())
        + QStringLiteral(" ~ ") + yyyymmdd(dtpEnd[tab]->date());
}

void TORVA335::cmdExcel_Click(int tab)
{
    static const char* titles[4] = {"매출[전표]", "매출[일계]", "매출[집계]", "매출[분석]"};
    SpreadGrid* grid = gridOf(tab);
    gsSpreadToExcel(QString::fromUtf8(titles[tab]), grid->MaxCols(), *grid, subtitle(tab));
}

// ---------------------------------------------------------------------------------------------
// Tab 0: the slip list and the deletion of erroneous slips.

void TORVA335::cmdViewSale1_Click()
{
    Revenue::SlipFilter f;
    f.company = gsCompany;
    f.brand = brandCode(0);
    f.store = storeCode(0);
    const int school = cboSchool->currentIndex();
    f.school = school > 0 ? m_schools.code(school) : QString();
    f.kind = Revenue::SaleKind(qBound(0, cboSaleGB->currentIndex(), 5));
    f.start = dtpStart[0]->date();
    f.end = dtpEnd[0]->date();
    f.name = txtFullName->text();

    RecordSet rs;
    {
        RedrawOff redraw{SP1};
        BusyCursor busy;
        SP1->setMaxRows(0);
        SP1->setMaxRows(1);
        SP1->setText(1, 2, kTotalLabel);
        const Outcome r = m_logic.slipList(f, &rs);
        if (!r.ok()) {
            gsShowOutcome(r);
            return;
        }
        static const char* names[kSlipCols] = {"STORENAME", "SALETIME", "BILLNO", "SALEGB", "SCHOOLNAME", "GENDER",
                                               "CUSTNAME", "CUSTTEL", "SALEAMT", "G2BAMT", "CARDAMT", "CASHAMT",
                                               "ACCAMT", "CREDAMT", "DISTAMT", "PAYSIMBLE", "RETMEMO", nullptr,
                                               "STORECD", "ORDDT", "ORDSEQ"};
        for (int r = 0; r < rs.rowCount(); ++r) {
            const int row = SP1->MaxRows() + 1;
            SP1->setMaxRows(row);
            for (int c = 1; c <= kSlipCols; ++c) {
                if (c == kTickCol) {
                    SP1->setValue(row, c, QStringLiteral("0"));
                    continue;
                }
                const QString field = QString::fromLatin1(names[c - 1]);
                if (c >= kFirstAmountCol && c <= kLastAmountCol) {
                    gsSpreadSetTextColor(*SP1, row, c, grouped(rs.number(r, field)), kRed, QStringLiteral("반품"), QStringLiteral("N"));
                } else if (c == kReasonCol) {
                    // A refund without a card part shows its reason in red.
                    if (SP1->text(row, kCardCol).isEmpty())
                        gsSpreadSetText(*SP1, row, c, rs.text(r, field).trimmed(), kRed);
                    else
                        gsSpreadSetTextColor(*SP1, row, c, rs.text(r, field).trimmed(), kRed, QString(), QStringLiteral("N"));
                } else {
                    gsSpreadSetTextColor(*SP1, row, c, rs.text(r, field).trimmed(), kRed, QStringLiteral("반품"), QStringLiteral("N"));
                }
            }
        }
    }
    sSlipTotView();
}

void TORVA335::sSlipTotView()
{
    RedrawOff redraw{SP1};
    SP1->setEnabled(false);
    for (int c = kFirstAmountCol; c <= kLastAmountCol; ++c) {
        qint64 total = 0;
        for (int r = 2; r <= SP1->DataRowCnt(); ++r)
            total += figureOf(SP1->text(r, c));
        gsSpreadSetTextColor(*SP1, 1, c, grouped(total), kRed, QString(), QStringLiteral("N"));
    }
    gsSpreadRowBackColor(*SP1, 1, kTotalYellow);
    SP1->setEnabled(true);
}

void TORVA335::cmdViewSale2_Click()
{
    QList<SlipDeletion::Slip> ticked;
    for (int r = 2; r <= SP1->DataRowCnt(); ++r) {
        if (figureOf(gfSpreadGetValue(*SP1, r, kTickCol)) == 0)
            continue;
        ticked.append({SP1->text(r, kStoreCol), SP1->text(r, kOrdDtCol), SP1->text(r, kOrdSeqCol), SP1->text(r, 3)});
    }
    const Outcome check = m_deletion.checkTicked(ticked);
    if (!check.ok()) {
        gsShowOutcome(check);
        return;
    }
    if (gfMessage(96) != QLatin1String("OK"))
        return;
    const Outcome r = whileBusy([&] { return m_deletion.deleteSlips(gsCompany, ticked); });
    gsShowOutcome(r);
    // Whatever was deleted before a failure is gone: the list is read again so no tick stays on a
    // slip that no longer exists.
    cmdViewSale1_Click();
}

// ---------------------------------------------------------------------------------------------
// Tab 1: revenue by day.

void TORVA335::layoutDailyGrid()
{
    gsSpreadSetup(*SP2,
                  twoRowColumns({{"판매일", "판매일", 10, "M"}, {"구분", "구분", 10, "M"}, {"합계", "매출금액", 13, "R"},
                                 {"합계", "집객", 6, "R"}, {"합계", "객단가", 10, "R"}}),
                  kTwoRows);
    SP2->setMaxRows(30);
    gsSpreadHeaderRowMerge(*SP2, 0);
    gsSpreadColsFrozen(*SP2, 5);
    gsSpreadRowsFrozen(*SP2, 3);
    gsSpreadColMerge(*SP2, 1, 2);
}

Revenue::BaseFilter TORVA335::baseFilter(int tab) const
{
    Revenue::BaseFilter f;
    f.company = gsCompany;
    f.brand = brandCode(tab);
    f.store = storeCode(tab);
    const int level = cboGT25[tab]->currentIndex();
    f.middleAndHigh = level <= 0;
    f.level = level > 0 ? m_levels.code(level).trimmed() : QString();
    f.yy1 = cboYY[tab][0]->currentText();
    f.yy2 = cboYY[tab][1]->currentText();
    f.start = dtpStart[tab]->date();
    f.end = dtpEnd[tab]->date();
    return f;
}

void TORVA335::cmdViewSale3_Click() { dailyRun(Revenue::DailySplit::ByPurchase); }
void TORVA335::cmdViewSale4_Click() { dailyRun(Revenue::DailySplit::ByLevel); }

void TORVA335::dailyRun(Revenue::DailySplit split)
{
    QList<Revenue::DailyRow> rows;
    {
        RedrawOff redraw{SP2};
        SP2->setMaxCols(5);
        SP2->setMaxRows(0);
        SP2->setMaxRows(3);
        const QStringList labels = split == Revenue::DailySplit::ByPurchase
            ? QStringList{QStringLiteral("주관학교"), QStringLiteral("일반학교"), QStringLiteral("합계")}
            : QStringList{QStringLiteral("중등"), QStringLiteral("고등"), QStringLiteral("합계")};
        for (int r = 1; r <= 3; ++r) {
            put(*SP2, r, 1, QStringLiteral("TOTAL"));
            put(*SP2, r, 2, labels[r - 1]);
        }
        const Outcome out = whileBusy([&] { return m_logic.dailyRevenue(baseFilter(1), split, &rows); });
        if (!out.ok()) {
            gsShowOutcome(out);
            return;
        }
        QString store;
        int row = 3;
        for (const Revenue::DailyRow& d : rows) {
            if (d.store != store) {
                store = d.store;
                row = 3;
                addStoreBlock(*SP2, d.storeName);
            }
            ++row;
            if (row > SP2->MaxRows())
                SP2->setMaxRows(row);
            const int block = SP2->MaxCols() - 2;
            put(*SP2, row, 1, d.date.left(4) + QLatin1Char('-') + d.date.mid(4, 2) + QLatin1Char('-') + d.date.mid(6, 2));
            put(*SP2, row, 2, d.group);
            put(*SP2, row, block, grouped(d.amount));
            put(*SP2, row, block + 1, grouped(d.customers));
        }
        gsSpreadRowsFrozen(*SP2, qMin(3, SP2->MaxRows()));
    }
    sDailyTotView();
}

void TORVA335::sDailyTotView()
{
    RedrawOff redraw{SP2};
    const int lastRow = SP2->MaxRows();
    const int lastCol = SP2->MaxCols();
    auto get = [&](int r, int c) { return figureOf(SP2->text(r, c)); };
    QMap<std::pair<int, int>, qint64> sums;  // (row, column) of the totals being built
    for (int b = 6; b + 2 <= lastCol; b += 3) {
        for (int a = 4; a + 2 <= lastRow; a += 3)
            for (int k = 0; k < 3; ++k)
                for (int c = 0; c < 2; ++c) {
                    const qint64 v = get(a + k, b + c);
                    // The "TOTAL" rows per shop and the all-shop columns per day; every "합계"
                    // total is the sum of "합계" cells.
                    sums[{1 + k, b + c}] += v;
                    sums[{a + k, 3 + c}] += v;
                    sums[{1 + k, 3 + c}] += v;
                }
    }
    for (auto it = sums.cbegin(); it != sums.cend(); ++it)
        put(*SP2, it.key().first, it.key().second, grouped(it.value()));
    for (int r = 1; r <= lastRow; ++r)
        for (int c = 5; c <= lastCol; c += 3)
            put(*SP2, r, c, grouped(m_logic.perCustomer(get(r, c - 2), get(r, c - 1))));
}

// Three columns for a shop at the right: revenue, customers, revenue per customer.
void TORVA335::addStoreBlock(SpreadGrid& grid, const QString& name)
{
    const int first = grid.MaxCols() + 1;
    grid.setMaxCols(first + 2);
    const double widths[3] = {13, 6, 10};
    const char* captions[3] = {"매출금액", "집객", "객단가"};
    for (int k = 0; k < 3; ++k) {
        gsSpreadColSet(grid, first + k, name, spread::KindStatic, widths[k], 0, QStringLiteral("R"), 0);
        gsSpreadColSet(grid, first + k, QString::fromUtf8(captions[k]), spread::KindStatic, widths[k], 0, QStringLiteral("R"), 1);
    }
    gsSpreadHeaderRowMerge(grid, 0);
}

// ---------------------------------------------------------------------------------------------
// Tab 2: revenue by school.

void TORVA335::layoutSchoolGrid()
{
    gsSpreadSetup(*SP3,
                  twoRowColumns({{"구분", "구분", 8, "M"}, {"학교", "학교", 14, "M"}, {"전체합계", "매출금액", 13, "R"},
                                 {"전체합계", "집객", 6, "R"}, {"전체합계", "객단가", 10, "R"}}),
                  kTwoRows);
    SP3->setMaxRows(30);
    gsSpreadHeaderRowMerge(*SP3, 0);
    gsSpreadColsFrozen(*SP3, 5);
    gsSpreadColMerge(*SP3, 1, 2);
}

void TORVA335::cmdViewSale5_Click()
{
    Revenue::SchoolTable table;
    {
        RedrawOff redraw{SP3};
        SP3->setMaxCols(5);
        SP3->setMaxRows(0);
        const Outcome out = whileBusy([&] { return m_logic.schoolRevenue(baseFilter(2), &table); });
        if (!out.ok()) {
            gsShowOutcome(out);
            return;
        }
        SP3->setMaxRows(int(table.rows.size()));
        for (int r = 0; r < table.rows.size(); ++r) {
            put(*SP3, r + 1, 1, table.rows[r].kind);
            put(*SP3, r + 1, 2, table.rows[r].name);
        }
        for (int s = 0; s < table.stores.size(); ++s) {
            addStoreBlock(*SP3, table.storeNames[s]);
            const int block = SP3->MaxCols() - 2;
            for (int r = 0; r < table.rows.size(); ++r) {
                put(*SP3, r + 1, block, grouped(table.figures[s][r].amount));
                put(*SP3, r + 1, block + 1, grouped(table.figures[s][r].customers));
            }
        }
        const int summary = qMin(9, SP3->MaxRows());
        gsSpreadRowsFrozen(*SP3, summary);
        for (int r = 1; r <= summary; ++r)
            gsSpreadRowBackColor(*SP3, r, kFrozenGrey);
    }
    sSchoolTotView();
}

void TORVA335::sSchoolTotView()
{
    RedrawOff redraw{SP3};
    auto get = [&](int r, int c) { return figureOf(SP3->text(r, c)); };
    for (int r = 1; r <= SP3->MaxRows(); ++r) {
        qint64 amount = 0;
        qint64 customers = 0;
        for (int b = 6; b + 2 <= SP3->MaxCols(); b += 3) {
            amount += get(r, b);
            customers += get(r, b + 1);
            put(*SP3, r, b + 2, grouped(m_logic.perCustomer(get(r, b), get(r, b + 1))));
        }
        put(*SP3, r, 3, grouped(amount));
        put(*SP3, r, 4, grouped(customers));
        put(*SP3, r, 5, grouped(m_logic.perCustomer(amount, customers)));
    }
}

// ---------------------------------------------------------------------------------------------
// Tab 3: revenue by unit type.

void TORVA335::cboGT29_Click()
{
    const int i = cboGT29->currentIndex();
    gsSpreadSetTextColor(*SP41, 0, 1, i > 0 ? m_contracts.text(i) : QStringLiteral(" "), kRed, QString(), QStringLiteral("N"));
    sSchoolListLoad();
}

void TORVA335::sSchoolListLoad()
{
    if (!m_loaded)
        return;
    SP4->setMaxRows(0);
    SP41->setMaxRows(1);
    const int level = cboGT25[3]->currentIndex();
    gsSpreadSetTextColor(*SP41, 1, 1, (level >= 0 ? cboGT25[3]->currentText() : QStringLiteral(" ")) + QStringLiteral(" 전체"),
                         kRed, QString(), QStringLiteral("N"));
    gsSpreadSetTextColor(*SP41, 1, 2, QStringLiteral("**"), kRed, QString(), QStringLiteral("N"));
    const int contract = cboGT29->currentIndex();
    if (contract < 0)
        return;

    SchoolListFilter f;
    f.company = gsCompany;
    f.brand = brandCode(3);
    f.store = storeCode(3);
    f.level = level > 0 ? m_levels.code(level).trimmed() : QString();
    // Its codes say which schools the contract kind keeps: those without a contract or with one.
    f.contract = contract > 0 ? m_contracts.code(contract) : QString();
    f.yy1 = cboYY[3][0]->currentText();
    f.yy2 = cboYY[3][1]->currentText();
    QList<SchoolListRow> schools;
    const Outcome r = m_sales.schoolList(f, schools);
    if (!r.ok()) {
        gsShowOutcome(r);
        return;
    }
    BusyCursor busy;
    RedrawOff redraw{SP41};
    for (const SchoolListRow& s : schools)
        addSchoolRow(*SP41, s.name, s.code);
    if (SP41->MaxRows() < 30)
        SP41->setMaxRows(30);
}

void TORVA335::layoutUnitGrid()
{
    const char* kSales = "주품목 & 부품목 매출 [품종별]";
    SP4->setMaxRows(30);
    gsSpreadSetup(*SP4,
                  twoRowColumns({{"매장", "매장", 13, "M"},
                                 {"학교", "학교", 13, "M"},
                                 {"성별", "성별", 5, "M"},
                                 {kSales, "상의", 13, "R"},
                                 {kSales, "하의", 13, "R"},
                                 {kSales, "셔츠", 13, "R"},
                                 {kSales, "조끼", 13, "R"},
                                 {kSales, "주품합계", 13, "R"},
                                 {kSales, "체육", 13, "R"},
                                 {kSales, "기타", 13, "R"},
                                 {kSales, "부품합계", 13, "R"},
                                 {kSales, "할인합계(-)", 13, "R"},
                                 {kSales, "주부합계", 13, "R"},
                                 {"별매품 매출", "별매", 13, "R"}}),
                  kTwoRows);
    gsSpreadHeaderRowMerge(*SP4, 0);
    gsSpreadColsFrozen(*SP4, 3);
    gsSpreadRowsFrozen(*SP4, 3);
    gsSpreadColMerge(*SP4, 1, 3);
    SP4->setMaxRows(0);
}

void TORVA335::cmdViewSale6_Click()
{
    msLastView = QStringLiteral("복종매출");
    Revenue::UnitFilter f;
    static_cast<Revenue::BaseFilter&>(f) = baseFilter(3);
    // The school of the list's active row; its first row stands for every school.
    const int active = SP41->MaxRows() > 0 ? SP41->activeRow() : 0;
    if (active >= 1) {
        const QString code = SP41->text(active, 2).trimmed();
        f.bySchool = code != QLatin1String("**");
        f.school = code;
    }
    QList<Revenue::UnitRow> rows;
    {
        RedrawOff redraw{SP4};
        layoutUnitGrid();
        const Outcome out = whileBusy([&] { return m_logic.unitRevenue(f, &rows); });
        if (!out.ok()) {
            gsShowOutcome(out);
            return;
        }
        SP4->setMaxRows(int(rows.size()));
        for (int r = 0; r < rows.size(); ++r) {
            const Revenue::UnitRow& u = rows[r];
            put(*SP4, r + 1, 1, u.storeName);
            put(*SP4, r + 1, 2, u.schoolName);
            put(*SP4, r + 1, 3, u.gender);
            for (int k = 0; k < Revenue::kUnitFigures; ++k)
                put(*SP4, r + 1, 4 + k, grouped(u.figures[k]));
        }
    }
    const int top = qMin(3, SP4->MaxRows());
    gsSpreadRowsFrozen(*SP4, top);
    for (int r = 1; r <= top; ++r)
        gsSpreadRowBackColor(*SP4, r, kFrozenGrey);
}

void TORVA335::SP41_Click(int /*col*/, int row)
{
    if (row <= 0 || SP41->text(row, 1).trimmed().isEmpty())
        return;
    if (msLastView == QStringLiteral("복종매출"))
        cmdViewSale6_Click();
}
