/*
 * Lists the order lines a shop has placed, cancels the ticked ones and exports the list. A shop or
 * level pick rebuilds the grid's size header, and a click on a school reads the lines for the
 * current filters and the items chosen in the floating picker. Each line carries its shop code,
 * order day and sequence number in hidden columns, from which a cancellation builds its keys.
 * Changing a filter or opening the picker only empties the list, so rows never stand under
 * conditions they were not read for. The row count of each read goes to the owning screen.
 */
#include "torva310statustab.h"

#include "busyguard.h"
#include "excelexport.h"
#include "formkit.h"
#include "itemcode.h"
#include "layouthelpers.h"
#include "login.h"
#include "messages.h"
#include "multiselectpicker.h"
#include "sizeheaderrows.h"
#include "sizelabels.h"
#include "spreadgrid.h"
#include "toolbarscreen.h"
#include "torva310.h"

#include <QComboBox>
#include <QDate>
#include <QDateEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace formkit;

namespace {

constexpr long kRed = 255;
constexpr int kStatusTotalCol = 7;
// Column 8 takes the line's size table and columns 9 to 32 the 24 size slots, so supplier, tick
// box and shop code follow at 33 to 35. The column order given in sStatusGridSet() must agree with
// these numbers.
constexpr int kFirstStatusQtyCol = 9;
constexpr int kSupplierCol = 33;
constexpr int kTickCol = 34;
constexpr int kStoreCol = 35;
constexpr int kOrderDtCol = 4;
constexpr int kOrderSeqCol = 5;
const QString kFont = QStringLiteral("굴림체");
const QString kDay = QStringLiteral("yyyy-MM-dd");

}  // namespace

TORVA310StatusTab::TORVA310StatusTab(PurchaseOrders& logic, OrderFilters& filters, BackOfficeScreen& screen)
    : m_logic(logic), m_filters(filters), m_screen(screen)
{
    // The widgets and the shared filter boxes must exist before anything is connected.
    build();
    connect(SP20, &SpreadGrid::clicked, this, [this](int col, int row) { SP20_Click(col, row); });
    connect(cmdViewSale, &QPushButton::clicked, this, [this] { cmdViewSale_Click(); });
    connect(cmdDelete, &QPushButton::clicked, this, [this] { cmdDelete_Click(); });
    connect(cmdExcel, &QPushButton::clicked, this, [this] { cmdExcel_Click(); });
}

void TORVA310StatusTab::build()
{
    Frame12 = new QGroupBox(this);
    Frame12->setObjectName(QStringLiteral("Frame12"));
    m_filters.buildShop(1, Frame12);
    // Season and gender buttons sit in separate parent widgets, since radio buttons exclude each
    // other within one parent.
    auto* season = new QWidget(Frame12);
    auto* seasonRow = new QHBoxLayout(season);
    seasonRow->setContentsMargins(0, 0, 0, 0);
    auto* sex = new QWidget(Frame12);
    auto* sexRow = new QHBoxLayout(sex);
    sexRow->setContentsMargins(0, 0, 0, 0);
    // In the shared arrays this tab's seasons start at 2 and its genders at 3; the entry tab fills
    // the places before them.
    m_filters.optSeason0[2] = new QRadioButton(QStringLiteral("동복"), season);
    m_filters.optSeason0[3] = new QRadioButton(QStringLiteral("하복"), season);
    seasonRow->addWidget(m_filters.optSeason0[2]);
    seasonRow->addWidget(m_filters.optSeason0[3]);
    const QString sexes[3] = {QStringLiteral("전체"), QStringLiteral("남"), QStringLiteral("여")};
    for (int i = 3; i < 6; ++i) {
        m_filters.optSchDivi[i] = new QRadioButton(sexes[i - 3], sex);
        sexRow->addWidget(m_filters.optSchDivi[i]);
    }
    cmdUniType = new QPushButton(QStringLiteral("전체"), Frame12);
    cmdUniType->setObjectName(QStringLiteral("cmdUniType"));
    QDateEdit* to = m_filters.dtpEnd1 = dateBox(Frame12, QStringLiteral("dtpEnd_1"));
    QDateEdit* from = m_filters.dtpStart[1] = dateBox(Frame12, QStringLiteral("dtpStart_1"));
    auto* period = new QWidget(Frame12);
    auto* periodRow = new QHBoxLayout(period);
    periodRow->setContentsMargins(0, 0, 0, 0);
    // The end stands left of the "~", the start right of it, as users of this list know it.
    periodRow->addWidget(to);
    periodRow->addWidget(new QLabel(QStringLiteral("~"), period));
    periodRow->addWidget(from);
    cmdViewSale = new QPushButton(QStringLiteral("조회"), Frame12);
    cmdViewSale->setObjectName(QStringLiteral("cmdViewSale"));
    // The button is hidden: a read starts with a click on a school, which calls the same handler.
    cmdViewSale->hide();
    cmdExcel = new QPushButton(QStringLiteral("Excel"), Frame12);
    cmdExcel->setObjectName(QStringLiteral("cmdExcel"));
    cmdDelete = new QPushButton(QStringLiteral("발주취소"), Frame12);
    cmdDelete->setObjectName(QStringLiteral("cmdDelete"));

    auto* top = new QHBoxLayout(Frame12);
    top->setContentsMargins(4, 2, 4, 2);
    top->addWidget(box(QStringLiteral("매장"), Frame12, {m_filters.cboStore[1], m_filters.lblStore[1]}));
    top->addWidget(box(QStringLiteral("연도"), Frame12, {m_filters.cboYY[1]}));
    top->addWidget(box(QStringLiteral("시즌"), Frame12, {season}));
    top->addWidget(box(QStringLiteral("성별"), Frame12, {sex}));
    top->addWidget(box(QStringLiteral("복종"), Frame12, {cmdUniType}));
    top->addWidget(box(QStringLiteral("조회기간"), Frame12, {period}));
    top->addWidget(cmdViewSale);
    top->addStretch(1);

    Frame20 = new QGroupBox(this);
    Frame20->setObjectName(QStringLiteral("Frame20"));
    QComboBox* level = m_filters.cboLevel[1] = combo(Frame20, QStringLiteral("cboLevel_1"), 1400);
    SP20 = new SpreadGrid(Frame20);
    SP20->setObjectName(QStringLiteral("SP20"));
    SP20->setMinimumWidth(gfTwipsToPixels(2600));
    Frame20->setMaximumWidth(gfTwipsToPixels(3300));
    auto* left = new QVBoxLayout(Frame20);
    left->setContentsMargins(4, 2, 4, 2);
    left->addWidget(box(QStringLiteral("등급"), Frame20, {level}));
    left->addWidget(SP20, 1);

    Frame22 = new QGroupBox(this);
    Frame22->setObjectName(QStringLiteral("Frame22"));
    Label2 = title(Frame22, QStringLiteral("Label2_0"), QString());
    SP21 = new SpreadGrid(Frame22);
    SP21->setObjectName(QStringLiteral("SP21"));
    auto* head = new QHBoxLayout;
    head->addWidget(Label2, 1);
    head->addWidget(cmdExcel);
    head->addWidget(cmdDelete);
    auto* right = new QVBoxLayout(Frame22);
    right->setContentsMargins(4, 2, 4, 2);
    right->addLayout(head);
    right->addWidget(SP21, 1);

    auto* work = new QHBoxLayout;
    work->addWidget(Frame20);
    work->addWidget(Frame22, 1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(Frame12);
    layout->addLayout(work, 1);

    // The item picker floats over the tab, outside its layout.
    MultiSelectPicker::Texts texts;
    texts.instruction = QStringLiteral("▶ 다중선택 가능 / 실행 품목을 체크하여 주십시오.");
    texts.titles[0] = QStringLiteral("주품목");
    texts.titles[1] = QStringLiteral("부품목");
    texts.titles[2] = QStringLiteral("별매품");
    texts.nameHeader = QStringLiteral("복종");
    texts.codeHeader = QStringLiteral("품명코드");
    texts.splitHeader = QStringLiteral("주부");
    Frame33 = new MultiSelectPicker(cmdUniType, texts, this);
    Frame33->setObjectName(QStringLiteral("Frame33"));
    // Opening the picker empties the list, because its rows were read with the former item choice.
    Frame33->setOnOpen([this] { SP21->setMaxRows(0); });
    // The picker asks for its rows through this function, which reads the shop, season and gender
    // as they stand at that moment. A failed read is passed on as no value, distinct from an empty
    // list.
    Frame33->setFill([this]() -> std::optional<QList<MultiSelectPicker::Row>> {
        const auto items = m_logic.pickerItems(m_filters.storeCode(1), m_filters.season(1), m_filters.gender(1));
        if (!items)
            return std::nullopt;
        QList<MultiSelectPicker::Row> rows;
        for (const PickerItem& i : *items)
            rows.append({i.code, i.name, i.subMain});
        return rows;
    });
    connect(Frame33, &MultiSelectPicker::opened, this, [this] {
        // The picker is fitted to the tab each time it opens. In a tab 400 pixels high it is at
        // most 392 high, and at that height its top is at most 4. The lower bound of 0 keeps its
        // top left corner visible in a small tab.
        Frame33->resize(gfTwipsToPixels(7980), qMin(gfTwipsToPixels(7455), height() - 8));
        Frame33->move(qMax(0, width() - Frame33->width() - 8), qMin(gfTwipsToPixels(1320), qMax(0, height() - Frame33->height() - 4)));
    });
}

void TORVA310StatusTab::followResize(QWidget* screen, QWidget* tabs)
{
    gsResizeLayout5(screen, tabs, Frame12, Frame20, Frame22, SP20, SP21);
}

void TORVA310StatusTab::init()
{
    // The code column has width 0; cmdViewSale_Click() reads the school code from it.
    gsSpreadSetup(*SP20, {{"학교", 12, "L"}, {"학교코드", 0, "L"}});
    gsSpreadColsFrozen(*SP20, 2);
    // Until a shop is picked the status grid is a bare grid under one header row.
    gsSpreadInit(*SP21, kFont, 10, 18, 18, 0, 12632256, 3, true, true, 1);
    SP21->setMaxCols(31);
}

void TORVA310StatusTab::clear()
{
    SP20->setMaxRows(0);
    SP21->setMaxRows(0);
}

void TORVA310StatusTab::storeChosen()
{
    // The size header depends on the shop and on the level. A level pick arrives here too, since
    // the form handles it as a shop pick.
    sStatusGridSet();
    SP21->setMaxRows(0);
    SP20->setMaxRows(0);
}

void TORVA310StatusTab::emptyList() { SP21->setMaxRows(0); }

void TORVA310StatusTab::sStatusGridSet()
{
    SP21->setMaxRows(0);
    // Without a shop there are no size tables to show, and the grid keeps its former header.
    if (m_filters.cboStore[1]->currentIndex() < 1)
        return;
    RedrawOff redraw{SP21};
    // The teen scope is the chosen level's, never its place in the list.
    const QString level = m_filters.levelCode(1);
    // No level, or the level "**", means every level and uses scope "H"; any other level is
    // translated by teenScope().
    const QString scope = level.isEmpty() || level == QLatin1String("**") ? QStringLiteral("H") : teenScope(level);
    const auto rows = sizeHeaderRows(gsCompany, m_filters.storeCode(1), scope);
    // If the header rows could not be read, the grid is still set up, with an empty list of size
    // tables.
    gsSpreadSetup(*SP21,
                  {{"발주일", 12, "M"}, {"학교 [성]", 15, "L"}, {"복종", 15, "L"}, {"ORDDT", 0, "L"}, {"ORDSEQ", 0, "L"},
                   {"연식", 5, "M"}, {"합계", 6, "R"}},
                  {.tables = rows.value_or(QList<SizeTableLabels>())},
                  {{"발주처", 15, "L"}, {"□", 3, "M", spread::KindCheck}, {"STORECD", 0, "L"}}, {.keepOperationMode = true});
    gsSpreadColsFrozen(*SP21, 5);
    gsSpreadHeaderColMerge(*SP21, 1, 7);
    gsSpreadHeaderColMerge(*SP21, kSupplierCol, kSupplierCol);
}

void TORVA310StatusTab::SP20_Click(int, int row)
{
    // Header clicks come with a row below 1 and are passed over.
    if (row < 1)
        return;
    cmdViewSale_Click();
}

void TORVA310StatusTab::cmdViewSale_Click()
{
    const int row = SP20->activeRow();
    if (row < 1)
        return;
    Label2->setText(SP20->text(row, 1));
    // The school code travels on the label, as on the entry tab, and is taken from there for the
    // filter below.
    Label2->setProperty("tag", SP20->text(row, 2));
    // Blank padding rows have no name and read nothing. The test is on the name and not the code,
    // because the first row, which stands for every school, has no code.
    if (SP20->text(row, 1).isEmpty())
        return;
    const QString year = m_filters.yearOf(1);
    if (year.isEmpty()) {
        gfMessage(8061);
        return;
    }
    BusyCursor busy;
    // The list is emptied before the read, so a failed read leaves no lines from an earlier
    // school.
    SP21->setMaxRows(0);
    StatusFilter f;
    f.storeCd = m_filters.storeCode(1);
    f.year = year;
    // Both ends of the period go over as eight digits, for example 20250301.
    f.dateFrom = m_filters.dtpStart[1]->date().toString(QStringLiteral("yyyyMMdd"));
    f.dateTo = m_filters.dtpEnd1->date().toString(QStringLiteral("yyyyMMdd"));
    // Empty for the first row of the school list, which asks for the whole shop.
    f.schoolCd = Label2->property("tag").toString().trimmed();
    f.season = m_filters.season(1);
    f.gender = m_filters.gender(1);
    f.baseItems = Frame33->selection();
    // The export prints the conditions of the rows it writes, not what the filters show later.
    m_condition = QStringLiteral("매장 : %1   브랜드 : %2   학교 : %3   연도 : %4   시즌 : %5   성별 : %6   조회기간 : %7 ~ %8")
                      .arg(m_filters.cboStore[1]->currentText().trimmed(), m_filters.lblStore[1]->text(), Label2->text(), year,
                           f.season == Season::Winter ? QStringLiteral("동복") : QStringLiteral("하복"),
                           f.gender == Gender::Boys    ? QStringLiteral("남자")
                           : f.gender == Gender::Girls ? QStringLiteral("여자")
                                                       : QStringLiteral("전체"),
                           m_filters.dtpStart[1]->date().toString(kDay), m_filters.dtpEnd1->date().toString(kDay));
    const auto lines = m_logic.status(f);
    // The count of every run, 0 included; a failed read (already reported) leaves none.
    if (!lines) {
        m_screen.clearQueryResult();
        return;
    }
    // Painting is held back while the rows are added one by one.
    RedrawOff redraw{SP21};
    for (const StatusLine& l : *lines) {
        const int r = SP21->MaxRows() + 1;
        SP21->setMaxRows(r);
        // Entry n goes into column n. The fifth and seventh are left empty here because the
        // sequence number and the total are written as numbers below.
        const QStringList head = {l.orderDate, l.schoolLabel, l.itemName, l.orderDt, QString(), l.yearCode, QString(), l.sizeTab};
        for (int c = 1; c <= head.size(); ++c)
            gsSpreadSetTextColor(*SP21, r, c, head.at(c - 1), kRed, QString(), QStringLiteral("N"));
        gsSpreadSetNumber(*SP21, r, kOrderSeqCol, l.orderSeq, kRed, QString());
        qint64 sum = 0;
        for (int slot = 0; slot < kSizeSlots; ++slot) {
            // A slot missing from the line's list counts as 0. Quantities of 2, 0 and 3 give a
            // total of 5 in column 7.
            sum += l.quantities.value(slot);
            // Slot 0 goes to column 9 and slot 23 to column 32, just before the supplier.
            gsSpreadSetNumber(*SP21, r, kFirstStatusQtyCol + slot, l.quantities.value(slot), kRed, QStringLiteral("N"));
        }
        gsSpreadSetNumber(*SP21, r, kStatusTotalCol, sum, kRed, QStringLiteral("N"));
        gsSpreadSetTextColor(*SP21, r, kSupplierCol, l.supplier, kRed, QString(), QStringLiteral("N"));
        // Each line starts unticked, as the text "0" that the cancellation compares with.
        SP21->setValue(r, kTickCol, QStringLiteral("0"));
        gsSpreadSetTextColor(*SP21, r, kStoreCol, l.storeCd, kRed, QString(), QStringLiteral("N"));
    }
    m_screen.setQueryResult(long(lines->size()));
}

void TORVA310StatusTab::cmdDelete_Click()
{
    // Gathers the keys of the ticked lines from the grid itself, so it acts on the rows on show
    // whatever the filters say now. With nothing ticked the list is empty and the logic decides
    // the outcome.
    QList<OrderKey> keys;
    // The tick is compared as text: "1" sorts after "0" and counts as ticked, while "0" and an
    // empty cell do not. The order day comes from hidden column 4, not from the date shown in
    // column 1.
    for (int r = 1; r <= SP21->DataRowCnt(); ++r)
        if (SP21->value(r, kTickCol).trimmed() > QLatin1String("0"))
            keys.append({SP21->text(r, kStoreCol).trimmed(), SP21->text(r, kOrderDtCol).trimmed(),
                         int(SP21->number(r, kOrderSeqCol))});
    const Outcome result = whileBusy([&] { return m_logic.cancel(keys); });
    gsShowOutcome(result);
    // If the cancellation did not go through, the list and its ticks stay as they are.
    if (!result.ok())
        return;
    // Reads the list again for the active school, under the filters as they stand now, so the
    // cancelled lines are not left on show.
    SP20_Click(1, SP20->activeRow());
}

void TORVA310StatusTab::cmdExcel_Click()
{
    // The supplier is the last column named for the export; the tick box and the hidden shop code
    // come after it. The conditions are those stored by the latest read.
    gsSpreadToExcel(QStringLiteral("발주현황"), kSupplierCol, *SP21, m_condition);
}
