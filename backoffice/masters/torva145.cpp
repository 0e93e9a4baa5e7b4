/*
 * Carries the user's choices from the filters to the stored prices and back. A changed filter
 * blanks the lists and refills the schools in SP1 and the items in SP3. A click in either list
 * loads price lines into SP2, and gridLines reads them back for saving, deleting and the bulk
 * panel. m_logic does the reading and writing, while the code here moves cells and keeps the state
 * between clicks: the model years, the item row and the flags for lines with their own date.
 * formLoad has to run first, because m_ready holds the filter handlers back until the code lists
 * are loaded.
 */
#include "torva145.h"

#include "busyguard.h"
#include "codebuttons.h"
#include "excelexport.h"
#include "layouthelpers.h"
#include "masterparts.h"
#include "messages.h"
#include "prices.h"
#include "spreadgrid.h"
#include "texthelpers.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDate>
#include <QDateEdit>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The line counts here are the blank rows a list is padded to, not limits: a longer result keeps
// its full length.
constexpr int kListLines = 30;
constexpr int kItemLines = 35;
constexpr int kPriceLines = 35;
constexpr int kGridLines = 30;
constexpr int kFirstYearCol = 9;     // SP2: next year's prices
constexpr int kDateCol = 15;         // SP2: the effective date
constexpr int kFirstBulkYearCol = 4; // SP4: next year's price
constexpr int kButtonsPerLine = 4;
const QString kDayFormat = QStringLiteral("yyyy-MM-dd");

// The code of the combo's chosen row; a text typed into the combo chooses no row: empty.
QString comboCode(const QComboBox* combo, const CodeList& codes)
{
    // The combo's row number is used directly as the row in the code list, so both must be filled
    // in the same order and without gaps.
    const int index = combo->currentIndex();
    if (index < 0 || combo->currentText() != combo->itemText(index))
        return QString();
    return codes.code(index);
}

// Grows a short grid and leaves a long one alone: with a minimum of 30, 12 filled rows become 30
// and 50 stay 50.
void raiseTo(SpreadGrid& grid, int lines)
{
    if (grid.MaxRows() < lines)
        grid.setMaxRows(lines);
}

// A price cell: empty where no price holds, a stored 0 as 0.
void setPriceCell(SpreadGrid& grid, int row, int col, const std::optional<qint64>& price)
{
    gsSpreadSetTextColor(grid, row, col, price ? QString::number(*price) : QString(), 255, QString(), QString());
}

QComboBox* filterCombo(QWidget* parent, const char* name, int widthTwips)
{
    auto* combo = new QComboBox(parent);
    combo->setObjectName(QString::fromLatin1(name));
    // The user may type into the box; a typed text chooses no row and starts nothing.
    combo->setEditable(true);
    // Without this, pressing Enter on a typed text would add a row to the combo that has no
    // partner in its code list, and comboCode would look up a row that is not there.
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->setMinimumWidth(gfTwipsToPixels(widthTwips));
    return combo;
}

}  // namespace

// Builds the widgets only. Column headings, code lists and the first state of the filters follow
// in formLoad. The kind goes to m_logic here and is not looked at again on the screen.
UnitPriceScreen::UnitPriceScreen(const QString& kind, int number, const QString& gridTitle)
    : BackOfficeScreen(number), m_logic(kind)
{
    // Preview and Print are not offered.
    disableButtons(QStringLiteral("TobToolBar2"), 2, 3);
    buildForm(gridTitle);
}

// The two screens differ in nothing but the price kind, the screen number and the title above the
// price grid.
TORVA145::TORVA145()
    : UnitPriceScreen(QStringLiteral("B"), 145, QStringLiteral("정상단가 리스트"))
{
}

TORVA150::TORVA150()
    : UnitPriceScreen(QStringLiteral("S"), 150, QStringLiteral("특별단가 리스트"))
{
}

// Creates the filter frame, the work frame with three grids, and the bulk panel on top of them.
// The signals are connected last, so nothing that happens while the widgets are built can reach a
// handler.
void UnitPriceScreen::buildForm(const QString& gridTitle)
{
    QWidget* page = body();
    Frame1 = new QGroupBox(page);
    Frame1->setObjectName(QStringLiteral("Frame1"));

    cboGT22 = filterCombo(Frame1, "cboGT22", 1500);
    cboGT28 = filterCombo(Frame1, "cboGT28", 1500);
    cboBRD = filterCombo(Frame1, "cboBRD", 2000);
    cboGT25 = filterCombo(Frame1, "cboGT25", 1500);
    gsMarkMandatory(cboGT22);

    auto* priceGroup = new QButtonGroup(this);
    const QString priceCaptions[2] = {QStringLiteral("현재단가"), QStringLiteral("예정단가")};
    auto* priceRow = new QHBoxLayout;
    for (int i = 0; i < 2; ++i) {
        optPrice[i] = new QRadioButton(priceCaptions[i], Frame1);
        optPrice[i]->setObjectName(QStringLiteral("optPrice_%1").arg(i));
        priceGroup->addButton(optPrice[i], i);
        priceRow->addWidget(optPrice[i]);
        // clicked is sent for the user's clicks and not for setChecked, so code that selects a
        // view itself has to call optPrice_Click as well.
        connect(optPrice[i], &QRadioButton::clicked, this, [this, i] { optPrice_Click(i); });
    }
    dtpExpect = new QDateEdit(Frame1);
    dtpExpect->setObjectName(QStringLiteral("dtpExpect"));
    dtpExpect->setDisplayFormat(kDayFormat);
    dtpExpect->setCalendarPopup(true);
    priceRow->addWidget(dtpExpect);
    priceRow->addStretch(1);

    Frame3 = new QGroupBox(QStringLiteral("성별"), Frame1);
    Frame3->setObjectName(QStringLiteral("Frame3"));
    optGT23 = new CodeButtonArray(CodeButtonArray::Kind::Option, Frame3);
    optGT23->setObjectName(QStringLiteral("optGT23"));
    (new QVBoxLayout(Frame3))->addWidget(optGT23);
    gsMarkMandatory(Frame3);
    Frame2 = new QGroupBox(Frame1);
    Frame2->setObjectName(QStringLiteral("Frame2"));
    optGT29 = new CodeButtonArray(CodeButtonArray::Kind::Option, Frame2);
    optGT29->setObjectName(QStringLiteral("optGT29"));
    auto* purchaseLayout = new QVBoxLayout(Frame2);
    purchaseLayout->setContentsMargins(2, 2, 2, 2);
    purchaseLayout->addWidget(optGT29);
    gsMarkMandatory(Frame2);

    auto* filtersLeft = new QGridLayout;
    filtersLeft->addWidget(new QLabel(QStringLiteral("시즌"), Frame1), 0, 0);
    filtersLeft->addWidget(cboGT22, 0, 1);
    filtersLeft->addWidget(new QLabel(QStringLiteral("BRD"), Frame1), 0, 2);
    filtersLeft->addWidget(cboBRD, 0, 3);
    filtersLeft->addWidget(new QLabel(QStringLiteral("품목"), Frame1), 1, 0);
    filtersLeft->addWidget(cboGT28, 1, 1);
    filtersLeft->addLayout(priceRow, 1, 2, 1, 2);
    auto* filtersRight = new QGridLayout;
    filtersRight->addWidget(new QLabel(QStringLiteral("등급"), Frame1), 0, 0);
    filtersRight->addWidget(cboGT25, 0, 1);
    filtersRight->addWidget(Frame2, 1, 0, 1, 3);
    filtersRight->setColumnStretch(2, 1);
    auto* top = new QHBoxLayout(Frame1);
    top->addLayout(filtersLeft);
    top->addWidget(Frame3);
    top->addLayout(filtersRight);
    top->addStretch(1);

    Frame4 = new QGroupBox(page);
    Frame4->setObjectName(QStringLiteral("Frame4"));
    SP1 = new SpreadGrid(Frame4);
    SP1->setObjectName(QStringLiteral("SP1"));
    SP2 = new SpreadGrid(Frame4);
    SP2->setObjectName(QStringLiteral("SP2"));
    SP3 = new SpreadGrid(Frame4);
    SP3->setObjectName(QStringLiteral("SP3"));
    SP3->setMinimumWidth(gfTwipsToPixels(3900));
    SP3->setMaximumWidth(gfTwipsToPixels(4200));
    SP2->setMinimumWidth(gfTwipsToPixels(6800));
    SP1->setMinimumWidth(gfTwipsToPixels(3500));
    lblPriceTitle = new QLabel(gridTitle, Frame4);
    lblPriceTitle->setObjectName(QStringLiteral("lblPriceTitle"));
    cmdSave2 = new QPushButton(QStringLiteral("일괄등록"), Frame4);
    cmdSave2->setObjectName(QStringLiteral("cmdSave2"));
    cmdSave4 = new QPushButton(QStringLiteral("저장"), Frame4);
    cmdSave4->setObjectName(QStringLiteral("cmdSave4"));
    auto* priceHead = new QHBoxLayout;
    priceHead->addWidget(lblPriceTitle);
    priceHead->addStretch(1);
    priceHead->addWidget(cmdSave2);
    priceHead->addWidget(new QLabel(QStringLiteral("단가입력 후 [저장]하여 주십시오"), Frame4));
    priceHead->addWidget(cmdSave4);
    auto* work = new QGridLayout(Frame4);
    work->addWidget(new QLabel(QStringLiteral("복종 리스트"), Frame4), 0, 0);
    work->addLayout(priceHead, 0, 1);
    work->addWidget(new QLabel(QStringLiteral("학교 리스트"), Frame4), 0, 2);
    work->addWidget(SP3, 1, 0);
    work->addWidget(SP2, 1, 1);
    work->addWidget(SP1, 1, 2);
    work->setRowStretch(1, 1);
    work->setColumnStretch(2, 1);

    // The bulk panel floats over the middle of the grids, outside their layout.
    Frame5 = new QFrame(Frame4);
    Frame5->setObjectName(QStringLiteral("Frame5"));
    Frame5->setFrameShape(QFrame::Box);
    Frame5->setAutoFillBackground(true);
    QPalette cyan = Frame5->palette();
    cyan.setColor(QPalette::Window, QColor(0xC0, 0xFF, 0xFF));
    Frame5->setPalette(cyan);
    SP4 = new SpreadGrid(Frame5);
    SP4->setObjectName(QStringLiteral("SP4"));
    cmdExit2 = new QPushButton(QStringLiteral("닫 기"), Frame5);
    cmdExit2->setObjectName(QStringLiteral("cmdExit2"));
    cmdSave3 = new QPushButton(QStringLiteral("적 용"), Frame5);
    cmdSave3->setObjectName(QStringLiteral("cmdSave3"));
    auto* bulkButtons = new QHBoxLayout;
    bulkButtons->addStretch(1);
    bulkButtons->addWidget(cmdExit2);
    bulkButtons->addWidget(cmdSave3);
    auto* bulk = new QVBoxLayout(Frame5);
    bulk->addWidget(new QLabel(QStringLiteral("일괄 단가등록"), Frame5));
    bulk->addWidget(SP4, 1);
    bulk->addLayout(bulkButtons);
    Frame5->resize(gfTwipsToPixels(9600), gfTwipsToPixels(2100));
    // Hidden explicitly, since a child widget otherwise appears together with its parent when the
    // screen is first shown.
    Frame5->hide();

    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(Frame1);
    layout->addWidget(Frame4, 1);
    gsResizeLayout1(this, Frame1, Frame4, SP1, SP3, SP2);

    // currentIndexChanged is also sent when code empties or refills a combo. The m_ready test in
    // filterChanged keeps the set-up from starting searches.
    for (QComboBox* combo : {cboGT22, cboGT25, cboGT28, cboBRD})
        connect(combo, &QComboBox::currentIndexChanged, this, &UnitPriceScreen::filterChanged);
    connect(optGT23, &CodeButtonArray::clicked, this, &UnitPriceScreen::optGT23_Click);
    connect(optGT29, &CodeButtonArray::clicked, this, &UnitPriceScreen::optGT29_Click);
    connect(dtpExpect, &QDateEdit::dateChanged, this, &UnitPriceScreen::dtpExpect_Change);
    connect(SP1, &SpreadGrid::clicked, this, &UnitPriceScreen::SP1_Click);
    connect(SP3, &SpreadGrid::clicked, this, &UnitPriceScreen::SP3_Click);
    connect(cmdSave2, &QPushButton::clicked, this, &UnitPriceScreen::cmdSave2_Click);
    connect(cmdSave4, &QPushButton::clicked, this, &UnitPriceScreen::sSaveQuery);
    connect(cmdExit2, &QPushButton::clicked, this, &UnitPriceScreen::cmdExit2_Click);
    connect(cmdSave3, &QPushButton::clicked, this, &UnitPriceScreen::cmdSave3_Click);
}

// m_ready is lowered before anything is loaded, so combos changing their rows during the set-up
// query nothing.
void UnitPriceScreen::formLoad()
{
    m_ready = false;
    sPriceFormSet();
    m_ready = true;
}

// Prepares the screen in a fixed order: the years, because the headings need them, then the grids,
// then the code lists, and last the cleared filters with the current view and today's date.
void UnitPriceScreen::sPriceFormSet()
{
    m_ready = false;
    // The model years once, from the server's date: the headers, the shown columns and the
    // written years stay the same years while the screen is open.
    m_years = m_logic.modelYears().value_or(QStringList{});
    // value() gives an empty text past the end of the list, so if the years could not be read the
    // columns get blank headings instead of an access out of range.
    const auto year = [this](int i) { return m_years.value(i).toUtf8(); };
    // The column descriptions below take plain character pointers. These arrays own the bytes and
    // must live until the last grid is set up.
    const QByteArray y[6] = {year(0), year(1), year(2), year(3), year(4), year(5)};
    constexpr long s = spread::KindStatic;
    constexpr long n = spread::KindFloat;

    gsSpreadSetup(*SP1, {{"코드", 0, "M"}, {"등급", 0, "M"}, {"구분", 0, "M"}, {"학교명", 20, "L"}, {"구매", 5, "M"}});
    SpreadLook editable;
    editable.keepOperationMode = true;
    // The order of the columns is a contract with the rest of the code: gridLines reads the
    // school, brand and item codes from columns 1, 2 and 5, the years start at column 9 and end at
    // 14, and the date is in 15. A column put in between shifts these numbers.
    gsSpreadSetup(*SP2,
                  {{"학교코드", 0, "M"}, {"BRDCD", 0, "M"}, {"BRD", 10, "M"}, {"학교명", 20, "M"},
                   {"복종코드", 0, "M"}, {"품종", 7, "M"}, {"구분", 0, "M"}, {"복종명", 20, "M"},
                   {y[0].constData(), 7, "R", n}, {y[1].constData(), 7, "R", n}, {y[2].constData(), 7, "R", n},
                   {y[3].constData(), 7, "R", n}, {y[4].constData(), 7, "R", n}, {y[5].constData(), 7, "R", n},
                   {"적용일자", 10, "M", s}},
                  editable);
    gsSpreadSetup(*SP3, {{"코드", 0, "L"}, {"SEASON", 0, "L"}, {"DIVIDE", 0, "L"}, {"UNIFORMSEQ", 0, "L"},
                         {"UNIFORMCOMSEQ", 0, "L"}, {"품종", 6, "L"}, {"복종명", 20, "L"}});
    SpreadLook bulk = editable;
    // Three item columns come before the years here, so the six years take columns 4 to 9 in the
    // same order as columns 9 to 14 of SP2.
    gsSpreadSetup(*SP4,
                  {{"복종코드", 0, "M"}, {"품종", 7, "M"}, {"복종명", 20, "M"}, {y[0].constData(), 7, "R", n},
                   {y[1].constData(), 7, "R", n}, {y[2].constData(), 7, "R", n}, {y[3].constData(), 7, "R", n},
                   {y[4].constData(), 7, "R", n}, {y[5].constData(), 7, "R", n}},
                  bulk);
    SP4->setRowHeadersAutoText(false);
    SP4->setColWidth(0, 0);
    gsSpreadColsFrozen(*SP1, 4);
    gsSpreadColsFrozen(*SP2, 3);
    gsSpreadColsFrozen(*SP3, 6);
    gsSpreadColsFrozen(*SP4, 3);
    SP1->setMaxRows(kListLines);
    SP2->setMaxRows(kGridLines);
    SP3->setMaxRows(kListLines);
    SP4->setMaxRows(1);

    // Row 0 of the level and item group combos names what it stands for.
    gsComboReadCode(cboGT25, m_gt25, QStringLiteral("GT025"));
    m_gt25.setValue(2, 0, QStringLiteral("중고등"));
    cboGT25->clear();
    // The combo is refilled so that it shows the text just put into row 0. That row is taken even
    // if its code is empty; after it the first empty code ends the list. Codes of "", "1", "2", ""
    // give three rows, numbered as in the code list, which comboCode depends on.
    for (int r = 0; r < m_gt25.rowCount() && (r == 0 || !m_gt25.code(r).isEmpty()); ++r)
        cboGT25->addItem(m_gt25.text(r));
    cboGT25->setCurrentIndex(0);
    gsComboReadCode(cboGT22, m_gt22, QStringLiteral("GT022"));
    gsComboReadCode(cboGT28, m_gt28, QStringLiteral("GT028"));
    m_gt28.setValue(2, 0, QStringLiteral("주부품"));
    cboGT28->clear();
    for (int r = 0; r < m_gt28.rowCount() && (r == 0 || !m_gt28.code(r).isEmpty()); ++r)
        cboGT28->addItem(m_gt28.text(r));
    cboGT28->setCurrentIndex(0);
    gsComboReadCode(cboBRD, m_brands, QStringLiteral("BRD"), QString(), true);
    gsCodeButtonLoad(optGT23, m_gt23, QStringLiteral("GT023"), kButtonsPerLine);
    gsCodeButtonLoad(optGT29, m_gt29, QStringLiteral("GT029"), kButtonsPerLine);

    // Must come after the last code list is filled: from here on a combo that changes its row
    // leads to a search.
    m_ready = true;
    sPriceGridClear(true);
    optPrice[0]->setChecked(true);
    // Called by hand because setChecked sends no clicked signal. It hides the date picker, which
    // belongs to the planned view.
    optPrice_Click(0);
    const QDate today = QDate::fromString(priceToday(), kDayFormat);
    // If the text is not a date in the expected format, the picker starts at this computer's own
    // date.
    movePicker(today.isValid() ? today : QDate::currentDate());
}

void UnitPriceScreen::sPriceGridClear(bool full)
{
    // The pressed buttons and the codes kept for them are reset together. Otherwise filters()
    // would go on narrowing by a gender or purchase kind that no button shows.
    if (full) {
        gsFormClear(this);
        optGT23->releaseAll();
        optGT29->releaseAll();
        m_gender.clear();
        m_purchase.clear();
    }
    masterparts::blankLines(*SP1, kListLines);
    masterparts::blankLines(*SP2, kGridLines);
    masterparts::blankLines(*SP3, kListLines);
    // Row 0 means that no item is chosen. Code that reads the item list falls back to row 1, and
    // SP3_Click ignores row 0.
    m_itemRow = 0;
    cmdSave2->hide();
}

PriceFilters UnitPriceScreen::filters() const
{
    // The values go in by position, so their order has to match the members of PriceFilters. A
    // combo with typed text contributes an empty code.
    return {comboCode(cboGT22, m_gt22), comboCode(cboGT25, m_gt25), comboCode(cboGT28, m_gt28),
            comboCode(cboBRD, m_brands), m_gender, m_purchase};
}

PriceView UnitPriceScreen::view() const
{
    return optPrice[1]->isChecked() ? PriceView::Planned : PriceView::Current;
}

QString UnitPriceScreen::plannedDate() const { return dtpExpect->date().toString(kDayFormat); }

void UnitPriceScreen::movePicker(const QDate& day)
{
    // The picker reports a date set by code just like one chosen by the user. Blocking it until
    // this method returns keeps dtpExpect_Change from re-dating lines. An invalid day leaves the
    // picker as it was.
    const QSignalBlocker quiet(dtpExpect);
    dtpExpect->setDate(day);
}

void UnitPriceScreen::dtpExpect_Change()
{
    // A line without a planned date of its own shows the date the picker held when the grid was
    // loaded (today at first), which would put its prices in force at once: the date chosen
    // afterwards is the one the user means.
    if (!m_ready || view() != PriceView::Planned)
        return;
    const QString day = plannedDate();
    // m_ownDates is not emptied when the grid is blanked, so the school code is tested too and
    // blank lines get no date. With two lines flagged true and false, only the second takes the
    // new day.
    for (int r = 1; r <= SP2->DataRowCnt() && r <= int(m_ownDates.size()); ++r)
        if (!m_ownDates.at(r - 1) && !gfSpreadGetText(*SP2, r, 1).trimmed().isEmpty())
            masterparts::setListCell(*SP2, r, kDateCol, day);
}

void UnitPriceScreen::filterChanged()
{
    if (!m_ready)
        return;
    // The lists are blanked before the search because the search may end early, on incomplete
    // filters or a failed read, and the rows of the former filters must not stay on show then.
    sPriceGridClear(false);
    sPriceListQuery();
}

void UnitPriceScreen::optGT23_Click(int index)
{
    if (!m_ready)
        return;
    // The button's index is the row of its code in the list it was loaded from. The code is kept
    // because filters() reads it from here and not from the buttons.
    m_gender = m_gt23.code(index);
    sPriceGridClear(false);
    sPriceListQuery();
}

void UnitPriceScreen::optGT29_Click(int index)
{
    if (!m_ready)
        return;
    m_purchase = m_gt29.code(index);
    sPriceGridClear(false);
    sPriceListQuery();
}

// Empties the price grid when the view changes. Saving goes by the view selected at that moment,
// so current prices left in the grid would be saved as planned ones, or the reverse. The user
// clicks a school or an item again to load the other prices.
void UnitPriceScreen::optPrice_Click(int index)
{
    dtpExpect->setVisible(index == 1);
    masterparts::blankLines(*SP2, kPriceLines);
    cmdSave2->hide();
}

// Loads the schools and then the items that fit the filters. The price grid is blanked first,
// since its lines belong to a choice from the old lists.
void UnitPriceScreen::sPriceListQuery()
{
    masterparts::guarded(objectName(), QStringLiteral("sSelectQuery"), [this] {
        masterparts::blankLines(*SP2, kPriceLines);
        const PriceFilters f = filters();
        if (!m_logic.listReady(f))
            return;
        BusyCursor busy;
        const std::optional<QList<PriceSchool>> schools = m_logic.schools(f);
        // No value is different from an empty list: it ends the load here, while an empty list
        // goes on and shows blank rows.
        if (!schools)
            return;
        {
            // The inner block ends the pause in SP1's redrawing before the items are read, so the
            // schools can appear first.
            RedrawOff redraw{SP1};
            SP1->setMaxRows(0);
            int line = 0;
            for (const PriceSchool& s : *schools) {
                SP1->setMaxRows(++line);
                masterparts::setListCell(*SP1, line, 1, s.schoolCd);
                masterparts::setListCell(*SP1, line, 2, s.levelName);
                masterparts::setListCell(*SP1, line, 3, s.divideName);
                masterparts::setListCell(*SP1, line, 4, s.schoolName);
            }
            raiseTo(*SP1, kListLines);
        }
        const std::optional<QList<PriceItem>> items = m_logic.items(f);
        if (!items)
            return;
        RedrawOff redraw{SP3};
        SP3->setMaxRows(0);
        // The old row number would point at a different item in the new list.
        m_itemRow = 0;
        int line = 0;
        for (const PriceItem& i : *items) {
            SP3->setMaxRows(++line);
            const QString cells[7] = {i.itemCd, i.season, i.divide, i.seq, i.comSeq, i.unitTypeName, i.itemName};
            for (int c = 0; c < 7; ++c)
                masterparts::setListCell(*SP3, line, c + 1, cells[c]);
        }
        raiseTo(*SP3, kItemLines);
    });
}

// Replaces the price grid with the given lines. If there is no value, the grid and its date flags
// both stay as they are.
void UnitPriceScreen::fillPrices(const std::optional<QList<PriceLine>>& lines)
{
    if (!lines)
        return;
    RedrawOff redraw{SP2};
    SP2->setMaxRows(0);
    // Rebuilt along with the rows, so that entry 0 belongs to row 1. dtpExpect_Change relies on
    // this match.
    m_ownDates.clear();
    int line = 0;
    for (const PriceLine& l : *lines) {
        SP2->setMaxRows(++line);
        m_ownDates.append(l.ownDate);
        const QString texts[8] = {l.schoolCd, l.brandCd, l.brandName, l.schoolName, l.itemCd, l.unitTypeName, l.part, l.itemName};
        for (int c = 0; c < 8; ++c)
            masterparts::setListCell(*SP2, line, c + 1, texts[c]);
        // Year 0 goes to column 9 and year 5 to column 14, in the order of m_years, which is the
        // order gridLines reads them back in.
        for (int y = 0; y < UnitPrices::kYears; ++y)
            setPriceCell(*SP2, line, kFirstYearCol + y, l.prices.value(y));
        masterparts::setListCell(*SP2, line, kDateCol, l.basicDt);
        setQueryResult(line);
    }
    raiseTo(*SP2, kGridLines);
}

void UnitPriceScreen::sSelectQuerySchool()
{
    masterparts::guarded(objectName(), QStringLiteral("sSelectQuery"), [this] {
        const QString school = gfSpreadGetText(*SP1, std::max(1, SP1->activeRow()), 1).trimmed();
        BusyCursor busy;
        // Goes in as the picker's date and may come back changed, as it is passed by address. In
        // the planned view the picker then follows it, through movePicker, so the lines just
        // loaded keep the dates they came with.
        QString planned = plannedDate();
        fillPrices(m_logic.schoolGrid(school, filters(), view(), m_years, &planned));
        if (view() == PriceView::Planned)
            movePicker(QDate::fromString(planned, kDayFormat));
    });
}

void UnitPriceScreen::sSelectQueryItem()
{
    masterparts::guarded(objectName(), QStringLiteral("sSelectQuery"), [this] {
        // Uses the row remembered by SP3_Click, not the list's active cell, so the bulk panel and
        // the reload after it work on the same item.
        const QString item = gfSpreadGetText(*SP3, std::max(1, m_itemRow), 1);
        BusyCursor busy;
        QString planned = plannedDate();
        fillPrices(m_logic.itemGrid(item, filters(), view(), m_years, &planned));
        if (view() == PriceView::Planned)
            movePicker(QDate::fromString(planned, kDayFormat));
    });
}

void UnitPriceScreen::SP1_Click(int, int row)
{
    // Row numbers below 1 are no data rows, and the padding rows under the list have no code.
    // Neither loads anything.
    if (row < 1 || gfSpreadGetText(*SP1, row, 1).trimmed().isEmpty())
        return;
    // Must come before the query, which takes the school from the active row.
    SP1->setActiveCell(1, row);
    sSelectQuerySchool();
    // The bulk panel sets the prices of one item, and the grid now holds the lines of one school,
    // so both the button and an open panel go away.
    cmdSave2->hide();
    Frame5->hide();
}

void UnitPriceScreen::SP3_Click(int, int row)
{
    if (row < 1 || gfSpreadGetText(*SP3, row, 1).trimmed().isEmpty())
        return;
    // Set before the query, which reads it. It also tells the bulk panel which item to show.
    m_itemRow = row;
    SP3->setActiveCell(1, row);
    sSelectQueryItem();
    cmdSave2->show();
}

// Reads the price lines in grid order, so entry 0 is row 1. The price cells stay text as typed and
// are passed on that way.
QList<PriceRowInput> UnitPriceScreen::gridLines()
{
    QList<PriceRowInput> lines;
    for (int r = 1; r <= SP2->DataRowCnt(); ++r) {
        const QString school = gfSpreadGetText(*SP2, r, 1).trimmed();
        // The first line without a school code ends the list: 3 filled rows in a grid of 30 give 3
        // entries.
        if (school.isEmpty())
            break;
        PriceRowInput line{school, gfSpreadGetText(*SP2, r, 2), gfSpreadGetText(*SP2, r, 5),
                           gfSpreadGetText(*SP2, r, kDateCol).trimmed(), {}};
        for (int y = 0; y < UnitPrices::kYears; ++y)
            line.cells << gfSpreadGetText(*SP2, r, kFirstYearCol + y);
        lines << line;
    }
    return lines;
}

void UnitPriceScreen::sSaveQuery()
{
    masterparts::guarded(objectName(), QStringLiteral("sSaveQuery"), [this] {
        const QList<PriceRowInput> lines = gridLines();
        // Read once, so that the zeros filled in below depend on the same view the prices were
        // saved for.
        const PriceView shown = view();
        const Outcome outcome = whileBusy([&] { return m_logic.save(lines, shown, m_years); });
        gsShowOutcome(outcome);
        // After a failure, or in the planned view, empty cells stay empty.
        if (!outcome.ok() || shown != PriceView::Current)
            return;
        // An empty cell of the current view was written as a price of 0: it shows so.
        for (int r = 1; r <= int(lines.size()); ++r)
            for (int c = kFirstYearCol; c < kFirstYearCol + UnitPrices::kYears; ++c)
                if (gfSpreadGetText(*SP2, r, c).trimmed().isEmpty())
                    SP2->setText(r, c, QStringLiteral("0"));
    });
}

void UnitPriceScreen::cmdDelete_Click()
{
    masterparts::guarded(objectName(), QStringLiteral("cmdDelete_Click"), [this] {
        // An answer other than OK ends here with nothing deleted.
        if (gfMessage(95) != QLatin1String("OK"))
            return;
        // The request covers the lines of the whole price grid, not just the one the cursor is in.
        const QList<PriceRowInput> lines = gridLines();
        const PriceView shown = view();
        gsShowOutcome(whileBusy([&] { return m_logic.remove(lines, shown, m_years); }));
    });
}

void UnitPriceScreen::placeBulkPanel()
{
    const QSize size = Frame5->size();
    // Centres the panel over the grids: a frame 1000 wide and a panel 640 wide give a left edge of
    // 180. In a frame only 500 wide the result would be -70, so it is held at 0 and the panel's
    // top left corner stays visible.
    Frame5->move(std::max(0, (Frame4->width() - size.width()) / 2), std::max(0, (Frame4->height() - size.height()) / 2));
    Frame5->raise();
}

void UnitPriceScreen::cmdSave2_Click()
{
    // Done at each opening, since the panel is in no layout and does not follow a change of the
    // window's size by itself.
    placeBulkPanel();
    Frame5->show();
    masterparts::blankLines(*SP4, 1);
    const int item = std::max(1, m_itemRow);
    // The item list keeps its unit type and name in columns 6 and 7, the panel in 2 and 3.
    masterparts::setListCell(*SP4, 1, 1, gfSpreadGetText(*SP3, item, 1));
    masterparts::setListCell(*SP4, 1, 2, gfSpreadGetText(*SP3, item, 6));
    masterparts::setListCell(*SP4, 1, 3, gfSpreadGetText(*SP3, item, 7));
    // The first line of the price grid supplies the starting prices, whichever school and brand it
    // belongs to. Column 9 goes to 4, and column 14 to 9.
    for (int y = 0; y < UnitPrices::kYears; ++y)
        gsSpreadSetTextColor(*SP4, 1, kFirstBulkYearCol + y, SP2->value(1, kFirstYearCol + y), 255, QString(), QString());
}

void UnitPriceScreen::cmdExit2_Click() { Frame5->hide(); }

// Combines two grids: SP2 says which schools and brands are meant, the panel's one row gives the
// prices for them. The planned date goes along with the view. After a failure the panel stays open
// with what was typed.
void UnitPriceScreen::cmdSave3_Click()
{
    masterparts::guarded(objectName(), QStringLiteral("sSaveQuery"), [this] {
        const QList<PriceRowInput> lines = gridLines();
        QStringList cells;
        for (int y = 0; y < UnitPrices::kYears; ++y)
            cells << gfSpreadGetText(*SP4, 1, kFirstBulkYearCol + y);
        const PriceView shown = view();
        const QString planned = plannedDate();
        const Outcome outcome = whileBusy([&] { return m_logic.applyBulk(lines, cells, shown, m_years, planned); });
        gsShowOutcome(outcome);
        if (!outcome.ok())
            return;
        // The item's grid again, with the prices just written.
        SP3_Click(1, m_itemRow);
        Frame5->hide();
    });
}

void UnitPriceScreen::m_Excel()
{
    int last = 0;
    // Finds the last column that holds text, so empty columns at the right are not exported. The
    // inner loop stops at the first text in a column: with columns 1 to 4 filled and 5 empty the
    // result is 4, and an empty list gives 0. It is the school list that is exported, not the
    // prices.
    for (int c = 1; c <= SP1->MaxCols(); ++c)
        for (int r = 1; r <= SP1->DataRowCnt() && last < c; ++r)
            if (!SP1->text(r, c).isEmpty())
                last = c;
    gsSpreadToExcel(designCaption(), last, *SP1, QString());
}

// Empties the lists but keeps the filters, so the user can search again at once.
void UnitPriceScreen::m_clear() { sPriceGridClear(false); }

void UnitPriceScreen::m_Search()
{
    // The filter handlers call sPriceListQuery directly and skip this test with its message. A
    // typed season gives an empty code, not "*", so it passes here and is left to the check in the
    // query.
    if (m_purchase.trimmed().isEmpty() || m_gender.trimmed().isEmpty()
        || comboCode(cboGT22, m_gt22) == QLatin1String("*")) {
        gfMessage(22);
        return;
    }
    sPriceListQuery();
}

// The toolbar runs the same save as the button above the price grid.
void UnitPriceScreen::m_Save() { sSaveQuery(); }
void UnitPriceScreen::m_Delete() { cmdDelete_Click(); }
