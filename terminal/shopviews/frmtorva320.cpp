/*
 * Lists stock moves between shops by size slot, deletes the ticked ones and exports the grid to
 * Excel. The filters feed one another: the sending shop and the dates decide the receivers, level
 * and gender decide the header labels and the schools, and a season change reads the items again.
 * A view button turns the filters into one request and writes the answer to the grid, while
 * m_rowKeys keeps the moves behind the rows in the same order for the delete. Whatever clears the
 * rows must therefore clear m_rowKeys too. Until sFormInit has finished, mbStarted holds back the
 * reads of header labels and schools.
 */
#include "frmtorva320.h"

#include "terminalsession.h"

#include "busyguard.h"
#include "excelexport.h"
#include "layouthelpers.h"
#include "login.h"
#include "messages.h"
#include "sizeheaderrows.h"
#include "sizelabels.h"
#include "spreadgrid.h"
#include "terminalclock.h"
#include "windowkit.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {

constexpr long kRed = 255;
// Grid columns count from 1: eight fixed columns with the total in 8, the size table in 9, 24 size
// slots from 10 to 33, then parcel in 34, tick box in 35 and PK in 36. The two column lists below
// and cmdView_Click depend on these positions, so a column added in one place moves the others.
constexpr int kColumns = 36;
constexpr int kTotalCol = 8;
constexpr int kSizeTabCol = 9;
constexpr int kFirstSlotCol = 10;
constexpr int kParcelCol = 34;
constexpr int kTickCol = 35;
constexpr int kBlankRows = 40;
const QString kFont = QStringLiteral("굴림체");

// The columns before the size table's and those after the sizes, the same in every header row.
const QList<SpreadColumn> kBeforeSizes = {{"등록일", 9, "M"}, {"출고처", 10, "L"}, {"입고처", 10, "L"}, {"학교", 12, "L"},
                                          {"성", 3, "M"},     {"품명", 16, "L"},  {"년식", 5, "M"},   {"합계", 6, "R"}};
// The PK column has width 0 and the view writes nothing into it; the keys of a row's moves are
// kept in m_rowKeys.
const QList<SpreadColumn> kAfterSizes = {{"택배", 5, "M"}, {"취소", 4, "M", spread::KindCheck}, {"PK", 0, "R"}};

QGroupBox* filterBox(QWidget* parent, const QString& title, QWidget* content)
{
    auto* box = new QGroupBox(title, parent);
    auto* l = new QHBoxLayout(box);
    l->setContentsMargins(4, 2, 4, 4);
    l->addWidget(content);
    return box;
}

// Writes 5 March 2024 as 20240305, the form in which the dates go to the logic.
QString yyyymmdd(const QDateEdit* d) { return d->date().toString(QStringLiteral("yyyyMMdd")); }

}  // namespace

frmTORVA320::frmTORVA320(TerminalSession& session)
    : QDialog(nullptr, Qt::Dialog | Qt::FramelessWindowHint)
    , m_session(session)
    , m_logic(session.store)
{
    setObjectName(QStringLiteral("frmTORVA320"));
    setWindowTitle(QStringLiteral("이동현황"));
    setModal(true);
    // The design's 15480 x 10935 twips, kept inside a 1024 x 768 display.
    resize(qMin(gfTwipsToPixels(15480), 1020), qMin(gfTwipsToPixels(10935), 740));
    setFont(windowkit::boxFont(9.75));
    QVBoxLayout* outer = windowkit::blueFrame(this, QStringLiteral("이동현황"), &lblFExit1, &lblFTitle1);

    QFrame* frame20 = windowkit::greyFrame(this, QStringLiteral("Frame20"));
    auto* filters = new QGridLayout(frame20);
    filters->setContentsMargins(4, 2, 4, 2);
    filters->setHorizontalSpacing(4);
    filters->setVerticalSpacing(2);

    const auto combo = [&](const char* name) {
        auto* c = new QComboBox(frame20);
        c->setObjectName(QLatin1String(name));
        // A long receiver or school name must not widen the window past the display.
        c->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        c->setMinimumContentsLength(5);
        return c;
    };
    auto* period = new QWidget(frame20);
    auto* periodRow = new QHBoxLayout(period);
    periodRow->setContentsMargins(0, 0, 0, 0);
    dtpEnd = new QDateEdit(period);
    dtpEnd->setObjectName(QStringLiteral("dtpEnd"));
    dtpStart = new QDateEdit(period);
    dtpStart->setObjectName(QStringLiteral("dtpStart"));
    for (QDateEdit* d : {dtpEnd, dtpStart}) {
        d->setMaximumWidth(98);
        d->setCalendarPopup(true);
        d->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    }
    periodRow->addWidget(dtpEnd);
    periodRow->addWidget(new QLabel(QStringLiteral("~"), period));
    periodRow->addWidget(dtpStart);
    cboOutStore = combo("cboOutStore");
    cboGT22 = combo("cboGT22");
    cboGT25 = combo("cboGT25");
    cboSchool = combo("cboSchool");
    cboSchool->setMinimumContentsLength(8);
    cboInStore = combo("cboInStore");
    cboGT23 = combo("cboGT23");
    cboUniform = combo("cboUniform");
    cboUniform->setMinimumContentsLength(8);
    cboYY = combo("cboYY");
    cboYY->setMinimumContentsLength(2);
    lblBrand = new QLabel(frame20);
    lblBrand->setObjectName(QStringLiteral("lblBrand"));
    lblBrand->setFrameShape(QFrame::Box);
    lblBrand->setAlignment(Qt::AlignCenter);
    // The year range has a fixed upper end, the current model year shown in this label; the user
    // picks only the lower end in cboYY.
    lblYY = new QLabel(frame20);
    lblYY->setObjectName(QStringLiteral("lblYY"));
    lblYY->setFrameShape(QFrame::Box);
    lblYY->setAlignment(Qt::AlignCenter);
    lblYY->setMinimumWidth(30);
    auto* years = new QWidget(frame20);
    auto* yearRow = new QHBoxLayout(years);
    yearRow->setContentsMargins(0, 0, 0, 0);
    yearRow->addWidget(lblYY);
    yearRow->addWidget(new QLabel(QStringLiteral("~"), years));
    yearRow->addWidget(cboYY);

    filters->addWidget(filterBox(frame20, QStringLiteral("조회기간"), period), 0, 0);
    filters->addWidget(filterBox(frame20, QStringLiteral("출고처"), cboOutStore), 0, 1);
    filters->addWidget(filterBox(frame20, QStringLiteral("시즌"), cboGT22), 0, 2);
    filters->addWidget(filterBox(frame20, QStringLiteral("등급"), cboGT25), 0, 3);
    filters->addWidget(filterBox(frame20, QStringLiteral("학교"), cboSchool), 0, 4);
    filters->addWidget(filterBox(frame20, QStringLiteral("BRD"), lblBrand), 1, 0);
    filters->addWidget(filterBox(frame20, QStringLiteral("입고처"), cboInStore), 1, 1);
    filters->addWidget(filterBox(frame20, QStringLiteral("년식"), years), 1, 2);
    filters->addWidget(filterBox(frame20, QStringLiteral("성별"), cboGT23), 1, 3);
    filters->addWidget(filterBox(frame20, QStringLiteral("품명"), cboUniform), 1, 4);

    // These are plain char literals read back with fromUtf8, so the captions are right only if the
    // compiler keeps the literals in UTF-8.
    const char* viewCaptions[] = {"조회", "내부이동", "외부RT"};
    auto* buttons = new QHBoxLayout;
    for (int i = 0; i < 3; ++i) {
        cmdView[size_t(i)] = windowkit::button(frame20, QString::fromUtf8(viewCaptions[i]), 32);
        cmdView[size_t(i)]->setMaximumWidth(76);
        cmdView[size_t(i)]->setObjectName(QStringLiteral("cmdView%1").arg(i));
        // The button's number is captured by value, since the loop variable is gone when the click
        // comes. The same number selects the view and its title.
        connect(cmdView[size_t(i)], &QPushButton::clicked, this, [this, i] { cmdView_Click(i); });
        buttons->addWidget(cmdView[size_t(i)]);
    }
    cmdDelete = windowkit::button(frame20, QStringLiteral("삭제"), 32);
    cmdDelete->setObjectName(QStringLiteral("cmdDelete"));
    cmdExcel = windowkit::button(frame20, QStringLiteral("Excel"), 32);
    cmdExcel->setObjectName(QStringLiteral("cmdExcel"));
    filters->addWidget(cmdDelete, 0, 6);
    filters->addLayout(buttons, 1, 5);
    filters->addWidget(cmdExcel, 1, 6);
    filters->setColumnStretch(5, 1);

    SP4 = new SpreadGrid(this);
    SP4->setObjectName(QStringLiteral("SP4"));
    outer->addWidget(frame20);
    outer->addWidget(SP4, 1);

    connect(lblFExit1, &QPushButton::clicked, this, &QDialog::close);
    connect(cmdDelete, &QPushButton::clicked, this, &frmTORVA320::cmdDelete_Click);
    connect(cmdExcel, &QPushButton::clicked, this, &frmTORVA320::cmdExcel_Click);
    connect(cboGT22, &QComboBox::currentIndexChanged, this, [this] { sUniformComboSet(); });
    // The level chooses the size labels, and level and gender together choose the schools, so both
    // combos start the same pair of steps.
    const auto layoutAndSchools = [this] {
        sGridLayout();
        sSchoolComboSet();
    };
    connect(cboGT23, &QComboBox::currentIndexChanged, this, layoutAndSchools);
    connect(cboGT25, &QComboBox::currentIndexChanged, this, layoutAndSchools);
    connect(cboOutStore, &QComboBox::currentIndexChanged, this, [this] { sInStoreComboSet(); });
    connect(dtpEnd, &QDateEdit::dateChanged, this, [this] { sInStoreComboSet(); });
    connect(dtpStart, &QDateEdit::dateChanged, this, [this] { sInStoreComboSet(); });

    // This comes last because it needs the widgets built above. The connections are already live,
    // so filling a filter can run its handler during the start-up.
    sFormInit();
}

void frmTORVA320::gridLayout(const QList<SizeTableLabels>& rows)
{
    // Lays out the columns with the given size labels between the fixed ones; an empty list gives
    // no labels, as the start-up uses it before a level is known.
    gsSpreadSetup(*SP4, kBeforeSizes, {.tables = rows, .tabWidth = 2, .editLen = 100}, kAfterSizes, {.keepOperationMode = true});
}

void frmTORVA320::sFormInit()
{
    // While this is false, sGridLayout and sSchoolComboSet only blank the grid and drop the row
    // keys. If the year can't be read it stays false, and the filters are left unfilled.
    mbStarted = false;
    const std::optional<QString> year = whileBusy([&] { return ::currentModelYear(gsCompany); });
    if (!year)
        return;
    msCurrYear = *year;

    {
        RedrawOff redraw{SP4};
        gridLayout({});
        SP4->setMaxRows(kBlankRows);
        // sGridLayout makes the same three calls after its own gridLayout, so a change to the
        // frozen or merged columns belongs in both places.
        gsSpreadColsFrozen(*SP4, 8);
        gsSpreadHeaderColMerge(*SP4, 0, 8);
        gsSpreadHeaderColMerge(*SP4, 33, 36);
    }

    // The sending shops are those of the brand; the list keeps every shop for the receivers.
    gsComboReadCode(cboOutStore, msStoreList, QStringLiteral("STORE2"), QString(), true);
    {
        // Without the blocker, clearing and refilling the combo would run sInStoreComboSet on the
        // way, with a half-built list. It is called once by hand after the block instead.
        const QSignalBlocker quiet(cboOutStore);
        cboOutStore->clear();
        cboOutStore->addItem(QStringLiteral("(전체)"));
        // The shop list is walked from row 1 and shops of other brands are skipped, so a combo
        // position doesn't tell the list row. outStoreCode therefore looks the shop up by name.
        for (int r = 1; r <= msStoreList.lastRow(); ++r)
            if (!msStoreList.text(r).isEmpty() && msStoreList.extra(r) == m_session.store.brandName)
                cboOutStore->addItem(msStoreList.text(r));
        cboOutStore->setCurrentIndex(0);
    }
    sInStoreComboSet();
    gsComboReadCode(cboGT22, msSeasonList, QStringLiteral("GT22"), QString(), true);
    gsComboReadCode(cboGT23, msGenderList, QStringLiteral("GT23"), QString(), true);
    gsComboReadCode(cboGT25, msLevelList, QStringLiteral("GT25"), QString(), true);
    {
        const QSignalBlocker quiet(cboGT25);
        cboGT25->clear();
        cboGT25->addItem(QStringLiteral("중고등"));
        msLevelList.setValue(2, 0, QStringLiteral("중고등"));
        // At most three levels follow the combined entry at position 0, and a row without a code
        // is left out. The logic is given the position in this combo, not a level code, so the
        // order of the entries matters.
        for (int r = 1; r <= 3 && r <= msLevelList.lastRow(); ++r)
            if (!msLevelList.code(r).isEmpty())
                cboGT25->addItem(msLevelList.text(r));
        cboGT25->setCurrentIndex(0);
    }
    sGridLayout();
    sSchoolComboSet();

    cboYY->clear();
    const int current = msCurrYear.toInt();
    // For 2025 the entries are 25, 24, 23 and 22. Position 3 is then selected, so the range starts
    // out as 2022 to 2025.
    for (int back = 0; back < 4; ++back)
        cboYY->addItem(QString::number(current - back).right(2));
    cboYY->setCurrentIndex(3);
    lblYY->setText(msCurrYear.right(2));

    const QDate today = terminalclock::today();
    // dtpStart is the later end of the period and dtpEnd the earlier one. Both are connected by
    // now, so setting them reads the receivers again, the last time with the final range.
    dtpStart->setDate(today);
    dtpEnd->setDate(today.addMonths(-3));
    lblBrand->setText(m_session.store.brandName);
    mbStarted = true;
}

// Blanks the grid, then lays it out for the chosen level. If the labels can't be read, the grid is
// left with no rows and the layout it had.
void frmTORVA320::sGridLayout()
{
    SP4->setMaxRows(0);
    SP4->setMaxRows(kBlankRows);
    // The keys are matched to rows by position only. Keys left over from an earlier view would let
    // a tick on a new row delete a different move.
    m_rowKeys.clear();
    if (!mbStarted)
        return;
    BusyCursor busy;
    RedrawOff redraw{SP4};
    SP4->setMaxRows(0);
    const std::optional<QList<SizeTableLabels>> rows = m_logic.headerRows(cboGT25->currentIndex());
    if (!rows)
        return;
    // Every header row is written, blank where the brand has no table, so that no row keeps the
    // labels of the level chosen before.
    gridLayout(*rows);
    gsSpreadColsFrozen(*SP4, 8);
    gsSpreadHeaderColMerge(*SP4, 0, 8);
    gsSpreadHeaderColMerge(*SP4, 33, 36);
}

// Gives the code of the chosen sending shop, or an empty string for the first entry, for no
// selection and for a name not found. If two shops share a name, the first in the list is taken.
QString frmTORVA320::outStoreCode() const
{
    if (cboOutStore->currentIndex() < 1)
        return QString();
    const QString name = cboOutStore->currentText();
    for (int r = 1; r <= msStoreList.lastRow(); ++r)
        if (msStoreList.text(r) == name)
            return msStoreList.code(r).trimmed();
    return QString();
}

// Turns the state of the filters into one request. A combo at position 0 or with no selection
// gives an empty string; only the level goes as a bare position, where 0 is a choice of its own.
TransferStatusFilter frmTORVA320::filter(int view) const
{
    TransferStatusFilter f;
    f.view = view;
    // The period starts at dtpEnd and ends at dtpStart; swapping them to match their names would
    // turn the range round.
    f.dateFrom = yyyymmdd(dtpEnd);
    f.dateTo = yyyymmdd(dtpStart);
    f.storeCd = outStoreCode();
    // The receiver goes by name and not by code, because the combo also holds names from
    // m_logic.receivers, which come without one.
    f.receiver = cboInStore->currentIndex() > 0 ? cboInStore->currentText() : QString();
    f.season = cboGT22->currentIndex() > 0 ? msSeasonList.code(cboGT22->currentIndex()).trimmed() : QString();
    f.gender = cboGT23->currentIndex() > 0 ? msGenderList.code(cboGT23->currentIndex()).trimmed() : QString();
    f.levelPos = cboGT25->currentIndex();
    // The school and item lists count from 0 while their combos begin with a blank entry, so
    // position 3 is list entry 2. The season and gender lists above need no such shift, as their
    // rows are read at the combo's own position.
    f.schoolCd = cboSchool->currentIndex() > 0 ? msSchoolList.value(cboSchool->currentIndex() - 1).code : QString();
    f.baseItem = cboUniform->currentIndex() > 0 ? msUniformList.value(cboUniform->currentIndex() - 1).code : QString();
    f.yearFrom = QStringLiteral("20") + cboYY->currentText();
    f.yearTo = QStringLiteral("20") + lblYY->text();
    return f;
}

// Views 0, 1 and 2 exist, and other numbers are ignored. The layout runs first, so the old rows
// and keys are gone even when the read that follows fails.
void frmTORVA320::cmdView_Click(int index)
{
    if (index < 0 || index > 2)
        return;
    sGridLayout();
    // Title, view number and condition are stored before the read. The Excel export uses the title
    // and condition later, and a delete repeats the view by its number.
    msExcelTitle = TransferStatus::title(index);
    m_lastView = index;
    m_condition = TransferStatus::condition(cboGT22->currentText(), cboOutStore->currentText(), yyyymmdd(dtpEnd),
                                            yyyymmdd(dtpStart));
    BusyCursor busy;
    RedrawOff redraw{SP4};
    SP4->setMaxRows(0);
    const std::optional<QList<TransferStatusRow>> rows = m_logic.view(filter(index));
    if (!rows)
        return;
    SP4->setMaxRows(int(rows->size()));
    const QString none;
    const QString zeroBlank = QStringLiteral("N");
    for (int r = 0; r < rows->size(); ++r) {
        const TransferStatusRow& row = rows->at(r);
        // These seven texts fill columns 1 to 7; the total follows in 8 and the size table in 9.
        const QStringList cells{row.date, row.sender, row.receiver, row.school, row.gender, row.itemName, row.yearCode};
        for (int c = 0; c < cells.size(); ++c)
            gsSpreadSetTextColor(*SP4, r + 1, c + 1, cells.at(c), kRed, none, zeroBlank);
        gsSpreadSetNumber(*SP4, r + 1, kTotalCol, row.total(), kRed, zeroBlank);
        gsSpreadSetTextColor(*SP4, r + 1, kTotalCol + 1, row.sizeTab, kRed, none, zeroBlank);
        // Slot 0 goes to column 10 and slot 23 to column 33. A slot missing from the row's
        // quantities is written as 0.
        for (int slot = 0; slot < kSizeSlots; ++slot)
            gsSpreadSetNumber(*SP4, r + 1, kFirstSlotCol + slot, row.quantities.value(slot), kRed, zeroBlank,
                              spread::FigureShown::Digits);
        gsSpreadSetTextColor(*SP4, r + 1, kFirstSlotCol + kSizeSlots, row.parcelDay, kRed, none, zeroBlank);
        // One append per grid row, in grid order: the keys of grid row 1 are entry 0. Skipping a
        // row here without skipping it in the grid would shift every later row to the wrong moves.
        m_rowKeys << row.keys;
    }
}

void frmTORVA320::cmdDelete_Click()
{
    // The ticked rows' moves, exactly: a row never stands for a move it does not show.
    QList<MoveKey> keys;
    // Grid rows count from 1 and the keys from 0. The blank rows shown before a view have no
    // entry, so a tick there adds no move.
    for (int r = 1; r <= SP4->MaxRows(); ++r)
        if (SP4->value(r, kTickCol) == QLatin1String("1"))
            keys += m_rowKeys.value(r - 1);
    // Anything but OK ends the delete. The keys were gathered before the question, so the answer
    // applies to the ticks as they stood when the button was pressed.
    if (gfMessage(97) != QLatin1String("OK"))
        return;
    if (keys.isEmpty())
        return;
    // A failed delete leaves the rows and their ticks in place, so the user can try again.
    if (!whileBusy([&] { return m_logic.deleteMoves(keys); }))
        return;
    // Runs the last view again with the filters as they are now, which also rebuilds m_rowKeys
    // without the deleted moves. A negative number means that no view has been run.
    if (m_lastView >= 0)
        cmdView_Click(m_lastView);
}

void frmTORVA320::cmdExcel_Click()
{
    m_exported = gsSpreadToExcel(msExcelTitle, kColumns, *SP4, m_condition);
}

// Builds the receiver list in three parts: the brand's shops without the opened one, then other
// brands' shops that have a code, then the names the logic finds for the sender and period.
// Signals are blocked while it is built.
void frmTORVA320::sInStoreComboSet()
{
    const QSignalBlocker quiet(cboInStore);
    cboInStore->clear();
    cboInStore->addItem(QStringLiteral("(전체)"));
    const QString brand = m_session.store.brandName;
    for (int r = 1; r <= msStoreList.lastRow(); ++r) {
        const QString name = msStoreList.text(r);
        if (!name.isEmpty() && msStoreList.extra(r) == brand && name != m_session.store.storeName)
            cboInStore->addItem(name);
    }
    for (int r = 1; r <= msStoreList.lastRow(); ++r) {
        const QString name = msStoreList.text(r);
        if (!name.isEmpty() && msStoreList.extra(r) != brand && !msStoreList.code(r).isEmpty())
            cboInStore->addItem(name);
    }
    const std::optional<QStringList> typed = m_logic.receivers(outStoreCode(), yyyymmdd(dtpEnd), yyyymmdd(dtpStart));
    // When this read fails, the shops added so far stay in the list, and the grid and schools are
    // left untouched.
    if (!typed)
        return;
    for (const QString& name : *typed)
        cboInStore->addItem(name);
    cboInStore->setCurrentIndex(0);
    // The sender or the period has changed, so the rows on show no longer belong to the filters.
    // Both calls also drop the row keys.
    sGridLayout();
    sSchoolComboSet();
}

// Reads the schools for the chosen level and gender, and blanks the grid even when the start-up
// guard stops it before the read.
void frmTORVA320::sSchoolComboSet()
{
    SP4->setMaxRows(0);
    SP4->setMaxRows(kBlankRows);
    m_rowKeys.clear();
    if (!mbStarted)
        return;
    const QSignalBlocker quiet(cboSchool);
    cboSchool->clear();
    msSchoolList.clear();
    const std::optional<QList<TransferListEntry>> schools =
        whileBusy([&] { return m_logic.schools(cboGT25->currentIndex(), cboGT23->currentIndex()); });
    // With no schools the combo stays empty at position -1. filter and sUniformComboSet test for a
    // position above 0, so they treat this like the blank entry.
    if (!schools || schools->isEmpty())
        return;
    msSchoolList = *schools;
    // The blank entry means no school is chosen and shifts the rest by one: position 1 is entry 0
    // of msSchoolList. Removing it would make the lookups pick the wrong school.
    cboSchool->addItem(QStringLiteral(" "));
    for (const TransferListEntry& s : msSchoolList)
        cboSchool->addItem(s.name);
    cboSchool->setCurrentIndex(0);
}

// Reads the items for the season, level, gender and school as they stand when the season changes.
// Unlike the school list it doesn't wait for mbStarted, so it can also run while the start-up
// fills the season combo.
void frmTORVA320::sUniformComboSet()
{
    SP4->setMaxRows(0);
    SP4->setMaxRows(kBlankRows);
    m_rowKeys.clear();
    const QSignalBlocker quiet(cboUniform);
    cboUniform->clear();
    msUniformList.clear();
    const QString school = cboSchool->currentIndex() > 0 ? msSchoolList.value(cboSchool->currentIndex() - 1).code : QString();
    const std::optional<QList<TransferListEntry>> items = whileBusy(
        [&] { return m_logic.uniforms(cboGT25->currentIndex(), cboGT23->currentIndex(), cboGT22->currentIndex(), school); });
    if (!items || items->isEmpty())
        return;
    msUniformList = *items;
    // The same blank first entry as in the school list, and filter takes one off the position to
    // find the item.
    cboUniform->addItem(QStringLiteral(" "));
    for (const TransferListEntry& u : msUniformList)
        cboUniform->addItem(u.name);
    cboUniform->setCurrentIndex(0);
}
