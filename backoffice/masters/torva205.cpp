/*
 * Lists school contracts filtered by year, season and brand, and opens the clicked one for
 * editing, saving or deleting. The rows read by sSelectQuery are kept in m_rows, and line r of SP1
 * stands for m_rows[r - 1], so the two must be replaced together. Clicks take their data from
 * m_rows, while saving collects it from the entry widgets and then reloads the list and reopens
 * the saved contract by its key. Code combos work in pairs with a CodeList filled for the same
 * box. While m_filling is set, combo changes made by the code do not trigger loads of the item
 * grids.
 */
#include "torva205.h"

#include "busyguard.h"
#include "database.h"
#include "excelexport.h"
#include "layouthelpers.h"
#include "masterparts.h"
#include "messages.h"
#include "spreadgrid.h"
#include "texthelpers.h"
#include "torva205_sub.h"
#include "torva205_sub2.h"

#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Least number of lines in the contract list; lines beyond m_rows are blank padding, which the
// click and delete handlers must reject.
constexpr int kListLines = 30;
// Least number of lines in each item grid once it has items.
constexpr int kItemLines = 25;
// The last list column, of width 0, holds the contract's key as text. sSaveQuery searches it to
// find the saved line, and cmdDelete_Click takes a blank there as a line without a contract.
constexpr int kKeyCol = 26;

QComboBox* combo(const QString& name, QWidget* parent, bool mandatory)
{
    auto* c = new QComboBox(parent);
    c->setObjectName(name);
    // Long school or brand names must not widen the screen beyond a small display.
    c->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    c->setMinimumContentsLength(6);
    if (mandatory)
        gsMarkMandatory(c);
    return c;
}

QDateEdit* datePicker(const QString& name, QWidget* parent)
{
    auto* d = new QDateEdit(parent);
    d->setObjectName(name);
    d->setCalendarPopup(true);
    d->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    return d;
}

// Prefers the database server's date, so that stations with different clocks start from the same
// day. A reply that is not a valid yyyyMMdd date falls back to the local clock.
QDate today()
{
    const QDate server = QDate::fromString(gfRdoGetDbSysDate(), QStringLiteral("yyyyMMdd"));
    return server.isValid() ? server : QDate::currentDate();
}

}  // namespace

TORVA205::TORVA205() : BackOfficeScreen(205)
{
    // Preview and Print are not offered.
    disableButtons(QStringLiteral("TobToolBar2"), 2, 3);
    buildForm();
}

void TORVA205::buildForm()
{
    QWidget* page = body();
    Frame1 = new QFrame(page);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setFrameShape(QFrame::StyledPanel);
    // These three only filter the list. The entry has its own combos with the suffix _1, so
    // changing a filter leaves the contract being edited alone.
    cboYYYY = combo(QStringLiteral("cboYYYY"), Frame1, false);
    cboGT22 = combo(QStringLiteral("cboGT22"), Frame1, false);
    cboBRD = combo(QStringLiteral("cboBRD"), Frame1, false);
    auto* filters = new QHBoxLayout(Frame1);
    filters->addWidget(new QLabel(QStringLiteral("연식"), Frame1));
    filters->addWidget(cboYYYY);
    filters->addWidget(new QLabel(QStringLiteral("시즌"), Frame1));
    filters->addWidget(cboGT22);
    filters->addWidget(new QLabel(QStringLiteral("브랜드"), Frame1));
    filters->addWidget(cboBRD);
    filters->addStretch(1);

    Frame3 = new QGroupBox(page);
    Frame3->setObjectName(QStringLiteral("Frame3"));
    SP1 = new SpreadGrid(Frame3);
    SP1->setObjectName(QStringLiteral("SP1"));
    auto* hint = new QLabel(QStringLiteral("※ 등록 정보 확인 : 하기 LIST에서 해당 셀을 클릭하시면 우측 "
                                           "계약조건등록 화면에 정보가 OPEN됩니다."),
                            Frame3);
    hint->setWordWrap(true);
    auto* list = new QVBoxLayout(Frame3);
    list->addWidget(new QLabel(QStringLiteral("조회리스트"), Frame3));
    list->addWidget(hint);
    list->addWidget(SP1, 1);

    Frame2 = new QGroupBox(QStringLiteral("계약조건 상세정보"), page);
    Frame2->setObjectName(QStringLiteral("Frame2"));
    txtYYYY = new QLineEdit(Frame2);
    txtYYYY->setObjectName(QStringLiteral("txtYYYY"));
    // Four characters are a full year; the list shows just the last two of them.
    txtYYYY->setMaxLength(4);
    txtYYYY->setAlignment(Qt::AlignCenter);
    txtYYYY->setMaximumWidth(gfTwipsToPixels(900));
    gsMarkMandatory(txtYYYY);
    cboGT22_1 = combo(QStringLiteral("cboGT22_1"), Frame2, true);
    cboBRD_1 = combo(QStringLiteral("cboBRD_1"), Frame2, true);
    cboSchool = combo(QStringLiteral("cboSchool"), Frame2, true);
    cboGT30 = combo(QStringLiteral("cboGT30"), Frame2, true);
    cboGT31 = combo(QStringLiteral("cboGT31"), Frame2, true);
    cboGT32 = combo(QStringLiteral("cboGT32"), Frame2, false);
    cboGT33 = combo(QStringLiteral("cboGT33"), Frame2, true);
    cboGT34 = combo(QStringLiteral("cboGT34"), Frame2, true);
    dtpStart = datePicker(QStringLiteral("dtpStart"), Frame2);
    dtpEnd = datePicker(QStringLiteral("dtpEnd"), Frame2);
    cmdSelect = new QPushButton(QStringLiteral("명단 조회"), Frame2);
    cmdSelect->setObjectName(QStringLiteral("cmdSelect"));
    cmdSave = new QPushButton(QStringLiteral("명단 등록"), Frame2);
    cmdSave->setObjectName(QStringLiteral("cmdSave"));
    SP2 = new SpreadGrid(Frame2);
    SP2->setObjectName(QStringLiteral("SP2"));
    SP2->setFixedHeight(gfTwipsToPixels(1650));
    SP3 = new SpreadGrid(Frame2);
    SP3->setObjectName(QStringLiteral("SP3"));
    SP4 = new SpreadGrid(Frame2);
    SP4->setObjectName(QStringLiteral("SP4"));

    auto* entry = new QGridLayout;
    entry->addWidget(new QLabel(QStringLiteral("○ 계약 조건"), Frame2), 0, 0, 1, 2);
    entry->addWidget(new QLabel(QStringLiteral("계약년식"), Frame2), 1, 0);
    auto* yearRow = new QHBoxLayout;
    yearRow->addWidget(txtYYYY);
    yearRow->addWidget(cboGT22_1, 1);
    entry->addLayout(yearRow, 1, 1);
    entry->addWidget(new QLabel(QStringLiteral("브 랜 드"), Frame2), 2, 0);
    entry->addWidget(cboBRD_1, 2, 1);
    entry->addWidget(new QLabel(QStringLiteral("학 교 명"), Frame2), 3, 0);
    entry->addWidget(cboSchool, 3, 1);
    entry->addWidget(new QLabel(QStringLiteral("이체조건"), Frame2), 4, 0);
    entry->addWidget(cboGT30, 4, 1);
    entry->addWidget(SP2, 5, 0, 1, 2);
    entry->addWidget(new QLabel(QStringLiteral("○ 판매 환경"), Frame2), 0, 2, 1, 2);
    entry->addWidget(new QLabel(QStringLiteral("적용단가"), Frame2), 1, 2);
    entry->addWidget(cboGT31, 1, 3);
    auto* gt32Label = new QLabel(QStringLiteral("판매방식"), Frame2);
    entry->addWidget(gt32Label, 2, 2);
    entry->addWidget(cboGT32, 2, 3);
    // The combo is hidden but still in use: SP1_Click sets it from the contract and sSaveQuery
    // sends it back, so an edit carries the stored value through.
    gt32Label->hide();
    cboGT32->hide();
    entry->addWidget(new QLabel(QStringLiteral("이체대상"), Frame2), 3, 2);
    entry->addWidget(cboGT34, 3, 3);
    entry->addWidget(new QLabel(QStringLiteral("명단대조"), Frame2), 4, 2);
    entry->addWidget(cboGT33, 4, 3);
    auto* dates = new QGridLayout;
    dates->addWidget(cmdSelect, 0, 0);
    dates->addWidget(cmdSave, 0, 1);
    dates->addWidget(new QLabel(QStringLiteral("개 시 일"), Frame2), 1, 0);
    dates->addWidget(dtpStart, 1, 1);
    dates->addWidget(new QLabel(QStringLiteral("종 료 일"), Frame2), 2, 0);
    dates->addWidget(dtpEnd, 2, 1);
    dates->setRowStretch(3, 1);
    entry->addLayout(dates, 5, 2, 1, 2);
    entry->setColumnStretch(1, 1);
    entry->setColumnStretch(3, 1);

    auto* items = new QGridLayout;
    items->addWidget(new QLabel(QStringLiteral("○ 의무지급 품목                   [남자]"), Frame2), 0, 0, Qt::AlignLeft);
    items->addWidget(new QLabel(QStringLiteral("[여자]"), Frame2), 0, 1, Qt::AlignLeft);
    items->addWidget(SP3, 1, 0, Qt::AlignLeft);
    items->addWidget(SP4, 1, 1, Qt::AlignLeft);
    items->setRowStretch(1, 1);

    auto* right = new QVBoxLayout(Frame2);
    right->addLayout(entry);
    right->addLayout(items, 1);

    auto* lower = new QHBoxLayout;
    lower->addWidget(Frame3);
    lower->addWidget(Frame2, 1);
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(Frame1);
    layout->addLayout(lower, 1);
    // The design widths of the list and the item grids, narrowed so the screen fits 1024 x 768.
    Frame3->setFixedWidth(gfTwipsToPixels(5400));
    SP3->setFixedWidth(gfTwipsToPixels(4300));
    SP4->setFixedWidth(gfTwipsToPixels(4300));
    gsResizeLayout3(this, Frame1, Frame3, Frame2, SP1, SP3, SP4);

    txtYYYY->installEventFilter(this);
    gsEnterMovesFocus(txtYYYY);
    connect(SP1, &SpreadGrid::clicked, this, &TORVA205::SP1_Click);
    // The signal gives only column and row, so each lambda adds which of the two item grids was
    // clicked.
    connect(SP3, &SpreadGrid::clicked, this, [this](int col, int row) { toggleMark(SP3, col, row); });
    connect(SP4, &SpreadGrid::clicked, this, [this](int col, int row) { toggleMark(SP4, col, row); });
    // Only season and school are watched because the item query depends on just these two; year
    // and brand don't change the items.
    connect(cboGT22_1, &QComboBox::currentIndexChanged, this, [this](int) { entryKeyChanged(); });
    connect(cboSchool, &QComboBox::currentIndexChanged, this, [this](int) { entryKeyChanged(); });
    connect(cmdSave, &QPushButton::clicked, this, &TORVA205::cmdSave_Click);
    connect(cmdSelect, &QPushButton::clicked, this, &TORVA205::cmdSelect_Click);
}

bool TORVA205::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == txtYYYY && event->type() == QEvent::FocusIn)
        gsSelectAllLater(txtYYYY);
    return BackOfficeScreen::eventFilter(watched, event);
}

// Sets up the grids, fills the combos, then runs the first query. The order is needed: the query
// writes into the columns and reads its filters from the combos.
void TORVA205::formLoad()
{
    // Filling the entry combos changes their current index, which would otherwise reach
    // entryKeyChanged in the middle of loading.
    m_filling = true;
    // The columns must stay in the order of the cells array in sSelectQuery. Those of width 0 hold
    // codes beside their visible names, and code reads some of them: column 2, the brand code,
    // tells a filled line from a blank one.
    gsSpreadSetup(*SP1,
                  {{"연식", 4, "M"}, {"BRANDCD", 0}, {"브랜드", 10}, {"SCHOOLCD", 0}, {"학교", 10}, {"SEASON", 0},
                   {"시즌", 5, "M"}, {"GT30", 0}, {"이체", 7, "M"}, {"GT31", 0}, {"적용가", 7, "M"}, {"GT32", 0},
                   {"지급방식", 0}, {"이체개시", 11, "M"}, {"이체종료", 11, "M"}, {"GT33", 0}, {"명단대조", 9, "M"},
                   {"대상자(남/여)", 14, "M"}, {"GT34", 0}, {"BTN1", 0}, {"PRI1", 0}, {"BTN2", 0}, {"PRI2", 0},
                   {"BTN3", 0}, {"PRI3", 0}, {"KEY", 0}});
    gsSpreadColsFrozen(*SP1, 5);
    gsSpreadSetup(*SP2, {{"버튼명", 22, "L", spread::KindEdit, G2bContracts::kCaptionBytes}, {"이체금액", 10, "R", spread::KindFloat}},
                  SpreadLook{10, 2, true});
    SP2->setScrollBars(0);
    for (SpreadGrid* grid : {SP3, SP4}) {
        gsSpreadSetup(*grid, {{"선택", 5, "M"}, {"코드", 8, "M"}, {"품명", 15}});
        gsSpreadColsFrozen(*grid, 2);
    }
    gsComboReadCode(cboGT22, m_gt22, QStringLiteral("GT022"), {}, true);
    gsComboReadCode(cboGT22_1, m_gt22_1, QStringLiteral("GT022"));
    gsComboReadCode(cboBRD, m_brd, QStringLiteral("BRD"), {}, true);
    gsComboReadCode(cboBRD_1, m_brd_1, QStringLiteral("BRD"));
    gsComboReadCode(cboGT30, m_gt30, QStringLiteral("GT030"));
    gsComboReadCode(cboGT31, m_gt31, QStringLiteral("GT031"));
    gsComboReadCode(cboGT32, m_gt32, QStringLiteral("GT032"));
    gsComboReadCode(cboGT33, m_gt33, QStringLiteral("GT033"));
    gsComboReadCode(cboGT34, m_gt34, QStringLiteral("GT034"));
    gsComboReadCode(cboSchool, m_school, QStringLiteral("SCHOOL"));
    if (const auto years = m_logic.years()) {
        cboYYYY->clear();
        // The entry for all years must stay at index 0, since sSelectQuery takes a year only from
        // an index above 0.
        cboYYYY->addItem(QStringLiteral("(전체)"));
        cboYYYY->addItems(*years);
        cboYYYY->setCurrentIndex(0);
        sInputClear();
    }
    // sInputClear has already reset the flag when the years were read; this line covers the case
    // where they were not.
    m_filling = false;
    BusyCursor busy;
    sSelectQuery();
}

// Looks the code up by position, so the list passed must be the one that filled this box. Pairing
// cboGT22 with m_gt22_1, for example, could return the code of another entry.
QString TORVA205::code(QComboBox* box, const CodeList& codes) const
{
    return codes.code(box->currentIndex()).trimmed();
}

// Builds the key from what the entry shows now, not from the clicked line, so changes made after
// the click count.
ContractKey TORVA205::entryKey() const
{
    return {txtYYYY->text().trimmed(), code(cboGT22_1, m_gt22_1), code(cboBRD_1, m_brd_1), code(cboSchool, m_school)};
}

// Reloads the list with the current filters. A failed read returns before anything changes, so the
// old lines and m_rows still match.
void TORVA205::sSelectQuery()
{
    masterparts::guarded(objectName(), QStringLiteral("sSelectQuery"), [&] {
        // Index 0 (all years) and -1 (nothing selected) both give an empty year.
        const QString year = cboYYYY->currentIndex() > 0 ? cboYYYY->currentText() : QString();
        const auto rows = m_logic.list(year, code(cboGT22, m_gt22), code(cboBRD, m_brd));
        if (!rows)
            return;
        // Replaced before the grid is refilled. An empty result also empties m_rows, so clicks on
        // the blank lines that follow are refused by the range check.
        m_rows = *rows;
        SP1->setMaxRows(0);
        if (rows->isEmpty()) {
            setQueryResult(0);
            SP1->setMaxRows(kListLines);
            return;
        }
        BusyCursor busy;
        // The entry is emptied only when rows came back; an empty result leaves it as it is.
        sInputClear();
        RedrawOff redraw{SP1};
        SP1->setMaxRows(int(rows->size()));
        for (int r = 1; r <= int(rows->size()); ++r) {
            const ContractRow& c = rows->at(r - 1);
            // One value per column, 26 in all, in the order set up in formLoad. The year is
            // shortened for display, so 2024 becomes 24; the full year remains in m_rows, where
            // SP1_Click gets it.
            const QString cells[] = {c.year.mid(2, 2), c.brand, c.brandName, c.school, c.schoolName, c.season,
                                     c.seasonName, c.gt30, c.gt30Name, c.gt31, c.gt31Name, c.gt32, c.gt32Name,
                                     c.start, c.end, c.gt33, c.gt33Name, c.roster, c.gt34, c.captions[0],
                                     QString::number(c.prices[0]), c.captions[1], QString::number(c.prices[1]),
                                     c.captions[2], QString::number(c.prices[2]), c.keyText()};
            // Columns count from 1 and the array from 0, so column 26 takes cells[25], the key
            // text.
            for (int col = 1; col <= kKeyCol; ++col)
                masterparts::setListCell(*SP1, r, col, cells[col - 1]);
        }
        setQueryResult(long(rows->size()));
        // Padding follows the count, so 12 contracts are reported as 12 although 30 lines are
        // shown.
        if (SP1->MaxRows() < kListLines)
            SP1->setMaxRows(kListLines);
    });
}

// Resets the entry to a new contract: today's dates, first combo entries, blank grids and no
// roster buttons. It ends with m_filling false whatever it was before, so a caller that needs the
// flag afterwards has to set it again.
void TORVA205::sInputClear()
{
    // Without the flag, resetting the season and school combos would call entryKeyChanged while
    // the entry is half cleared.
    m_filling = true;
    txtYYYY->clear();
    dtpStart->setDate(today());
    dtpEnd->setDate(today());
    // Index 0 counts as no choice in entryKeyChanged; a box without entries gets -1, Qt's value
    // for no selection.
    for (QComboBox* box : {cboGT22_1, cboBRD_1, cboGT30, cboGT31, cboGT32, cboGT33, cboGT34, cboSchool})
        box->setCurrentIndex(box->count() > 0 ? 0 : -1);
    masterparts::blankLines(*SP2, 3);
    masterparts::blankLines(*SP3, kItemLines);
    masterparts::blankLines(*SP4, kItemLines);
    // The roster buttons come back only when SP1_Click opens a listed contract.
    cmdSelect->hide();
    cmdSave->hide();
    m_filling = false;
}

void TORVA205::SP1_Click(int col, int row)
{
    Q_UNUSED(col);
    if (row < 1 || row > int(m_rows.size()) || SP1->text(row, 2).trimmed().isEmpty())
        return;
    // This is a reference into m_rows, still used in the last call below, so nothing in between
    // may reload the list.
    const ContractRow& c = m_rows.at(row - 1);
    // Held while the combos are set, so the season and school changes don't each load the item
    // grids; one load follows at the end.
    m_filling = true;
    txtYYYY->setText(c.year);
    gfbComboFindCode(cboGT22_1, m_gt22_1, c.season);
    gfbComboFindCode(cboBRD_1, m_brd_1, c.brand);
    gfbComboFindCode(cboSchool, m_school, c.school);
    gfbComboFindCode(cboGT30, m_gt30, c.gt30);
    gfbComboFindCode(cboGT31, m_gt31, c.gt31);
    gfbComboFindCode(cboGT32, m_gt32, c.gt32);
    gfbComboFindCode(cboGT33, m_gt33, c.gt33);
    gfbComboFindCode(cboGT34, m_gt34, c.gt34);
    dtpStart->setDate(QDate::fromString(c.start, QStringLiteral("yyyy-MM-dd")));
    dtpEnd->setDate(QDate::fromString(c.end, QStringLiteral("yyyy-MM-dd")));
    for (int b = 0; b < 3; ++b) {
        masterparts::setListCell(*SP2, b + 1, 1, c.captions[b]);
        QString amount = QString::number(c.prices[b]);
        gsSpreadSetValue(*SP2, b + 1, 2, amount, 255, QString());
    }
    cmdSave->show();
    cmdSelect->show();
    m_filling = false;
    // Loads the items with the contract's own codes, so the result doesn't depend on whether the
    // combos had a matching entry.
    sBaseSelectView(c.school, c.season);
}

// Loads the items again when the operator changes season or school. Until both have an entry above
// index 0 the item grids keep what they show.
void TORVA205::entryKeyChanged()
{
    if (m_filling || cboGT22_1->currentIndex() < 1 || cboSchool->currentIndex() < 1)
        return;
    sBaseSelectView(code(cboSchool, m_school), code(cboGT22_1, m_gt22_1));
}

// Fills SP3 with the boys' items and SP4 with the girls' for one school and season. Both are
// emptied first, so items of the previous school can't remain if a read fails; a failure on the
// first grid also skips the second.
void TORVA205::sBaseSelectView(const QString& school, const QString& season)
{
    SP3->setMaxRows(0);
    SP4->setMaxRows(0);
    const struct {
        SpreadGrid* grid;
        const char* gender;
    } grids[] = {{SP3, "1"}, {SP4, "2"}};
    for (const auto& g : grids) {
        const auto items = m_logic.items(school, season, QLatin1String(g.gender));
        if (!items)
            return;
        // No items for one gender leaves that grid without lines, and the loop still goes on to
        // the other.
        if (items->isEmpty())
            continue;
        RedrawOff redraw{g.grid};
        // At least 25 lines: 8 items give 25 lines, 40 items give 40.
        g.grid->setMaxRows(std::max(int(items->size()), kItemLines));
        for (int r = 1; r <= int(items->size()); ++r) {
            masterparts::setListCell(*g.grid, r, 1, items->at(r - 1).mark);
            masterparts::setListCell(*g.grid, r, 2, items->at(r - 1).code);
            masterparts::setListCell(*g.grid, r, 3, items->at(r - 1).name);
        }
    }
}

// Flips the mark of one item between "*" and empty. Only clicks in column 1 count, so selecting a
// code or name doesn't change the choice. The cell is the only place the mark is kept until
// marks() reads it for the save.
void TORVA205::toggleMark(SpreadGrid* grid, int col, int row)
{
    if (col != 1 || row < 1 || row > grid->MaxRows())
        return;
    grid->setText(row, 1, grid->text(row, 1) == QLatin1String("*") ? QString() : QStringLiteral("*"));
}

// Returns unmarked lines as well, with the mark as the first field, so the receiver must look at
// that field to tell chosen items from the rest.
QList<MandatoryItem> TORVA205::marks(SpreadGrid* grid) const
{
    QList<MandatoryItem> out;
    const int last = grid->DataRowCnt();
    for (int r = 1; r <= last; ++r)
        out.append({grid->text(r, 1), grid->text(r, 2), grid->text(r, 3)});
    return out;
}

// Collects the entry, the three button lines and both item grids, and saves them in one call. A
// refused save returns with the entry untouched, ready for correction.
void TORVA205::sSaveQuery()
{
    ContractInput in;
    in.year = txtYYYY->text();
    in.season = code(cboGT22_1, m_gt22_1);
    in.brand = code(cboBRD_1, m_brd_1);
    in.school = code(cboSchool, m_school);
    in.gt30 = code(cboGT30, m_gt30);
    in.gt31 = code(cboGT31, m_gt31);
    in.gt32 = code(cboGT32, m_gt32);
    in.gt33 = code(cboGT33, m_gt33);
    in.gt34 = code(cboGT34, m_gt34);
    in.start = dtpStart->date().toString(QStringLiteral("yyyy-MM-dd"));
    in.end = dtpEnd->date().toString(QStringLiteral("yyyy-MM-dd"));
    for (int b = 0; b < 3; ++b)
        in.buttons[b] = {SP2->text(b + 1, 1), SP2->value(b + 1, 2)};
    in.boys = marks(SP3);
    in.girls = marks(SP4);
    const Outcome outcome = whileBusy([&] { return m_logic.save(in); });
    gsShowOutcome(outcome);
    if (!outcome.ok())
        return;
    // The key comes from the saved input because sInputClear is about to empty the widgets.
    const ContractKey key = in.key();
    // The order year, season, brand, school must match the text that keyText() put in the key
    // column, or the search below finds nothing.
    const QString keyText = key.year + key.season + key.brand + key.school;
    sInputClear();
    sSelectQuery();
    // The list still follows the filters at the top, so a contract saved outside them is not found
    // and the entry stays empty.
    const int row = gfSpreadFindRow(*SP1, kKeyCol, keyText);
    if (row > 0)
        SP1_Click(1, row);
}

// Deletes the contract on the active list line, whatever the entry shows. The key is taken from
// m_rows, so padding lines are refused first.
void TORVA205::cmdDelete_Click()
{
    const int row = SP1->activeRow();
    if (row < 1 || row > int(m_rows.size()) || SP1->text(row, kKeyCol).trimmed().isEmpty())
        return;
    const ContractKey key = m_rows.at(row - 1).key();
    const auto exists = m_logic.exists(key);
    if (!exists)
        return;
    // If the contract no longer exists there is nothing to confirm or remove, but the reload below
    // still runs and takes the outdated line off the list.
    if (*exists) {
        // Any answer but "OK" ends here, with the entry and the list unchanged.
        if (gfMessage(8077) != QLatin1String("OK"))
            return;
        const Outcome outcome = whileBusy([&] { return m_logic.remove(key); });
        gsShowOutcome(outcome);
        if (!outcome.ok())
            return;
    }
    sInputClear();
    sSelectQuery();
}

void TORVA205::sExcelExport()
{
    // MaxCols counts the columns of width 0 too, so the range passed on covers the codes and the
    // key.
    gsSpreadToExcel(QStringLiteral("주관구매등록"), SP1->MaxCols(), *SP1, QString());
}

// Opens the roster entry for the contract now in the entry. The key must be set before exec(),
// which returns only when the dialog is closed.
void TORVA205::cmdSave_Click()
{
    TORVA205_SUB dialog(this);
    dialog.key = entryKey();
    dialog.exec();
}

// Same pattern as cmdSave_Click, with the dialog that looks the roster up.
void TORVA205::cmdSelect_Click()
{
    TORVA205_SUB2 dialog(this);
    dialog.key = entryKey();
    dialog.exec();
}
