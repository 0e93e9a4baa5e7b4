/*
 * Queries the stock moved between shops and shows each result line as two grid rows, the size
 * labels above their quantities. Both run buttons lead to statusRun, which gathers the shared
 * filter boxes and the two pickers' selections, asks the transfer logic and fills the grid. The
 * title set at the start of a run decides the column order in layoutStatusGrid and also heads the
 * Excel export. A refused run, a failed one and a successful one each leave the grid and the
 * screen's count in a different state, so the order of the checks matters.
 */
#include "torva320statustab.h"

#include "busyguard.h"
#include "excelexport.h"
#include "formkit.h"
#include "layouthelpers.h"
#include "multiselectpicker.h"
#include "sizelabels.h"
#include "spreadgrid.h"
#include "toolbarscreen.h"
#include "torva320filters.h"

#include <QComboBox>
#include <QDate>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace formkit;
using namespace torva320;

namespace {

// Reads the same as RGB or BGR, so the colour does not depend on the byte order the grid expects.
constexpr long kLightGreen = 0xC0FFC0;
// Status grid SP31.
constexpr int kStatusCols = 31;
// Columns count from 1: seven head columns, then the sizes, so slot index 0 lands in column 8 and
// index 23 in column 31. kStatusCols has to follow if a head column or a slot is added.
constexpr int kStatusTotalCol = 7;
constexpr int kFirstStatusSlot = 8;

}  // namespace

// The three references are kept, so filters, logic and screen must outlive the tab. build() comes
// first because it creates the buttons connected below.
TORVA320StatusTab::TORVA320StatusTab(TORVA320Filters& filters, Transfers& logic, BackOfficeScreen& screen)
    : m_filters(filters)
    , m_logic(logic)
    , m_screen(screen)
{
    build();
    connect(cmdViewSch1, &QPushButton::clicked, this, &TORVA320StatusTab::cmdViewSch1_Click);
    connect(cmdViewUnifom1, &QPushButton::clicked, this, &TORVA320StatusTab::cmdViewUnifom1_Click);
    connect(cmdExcel1, &QPushButton::clicked, this, &TORVA320StatusTab::cmdExcel1_Click);
}

void TORVA320StatusTab::build()
{
    Frame30 = new QGroupBox(this);
    Frame30->setObjectName(QStringLiteral("Frame30"));
    m_filters.build(1, Frame30);
    cmdUniType = button(QStringLiteral("전체"), QStringLiteral("cmdUniType"), Frame30);
    cmdSerchSch = button(QStringLiteral("전체"), QStringLiteral("cmdSerchSch"), Frame30);
    cmdViewSch1 = button(QStringLiteral("학교별 실행"), QStringLiteral("cmdViewSch1"), Frame30);
    cmdViewUnifom1 = button(QStringLiteral("복종별 실행"), QStringLiteral("cmdViewUnifom1"), Frame30);
    cmdExcel1 = button(QStringLiteral("Excel"), QStringLiteral("cmdExcel1"), Frame30);
    cmdExcel1->setStyleSheet(QStringLiteral("background-color: #C0FFC0;"));
    m_filters.layOut(1, Frame30, {QStringLiteral("품목"), cmdUniType}, {QStringLiteral("학교"), cmdSerchSch}, cmdViewSch1,
                     cmdViewUnifom1, cmdExcel1);

    Frame31 = new QGroupBox(this);
    Frame31->setObjectName(QStringLiteral("Frame31"));
    Label2_0 = title(Frame31, QStringLiteral("Label2_0"), QStringLiteral("이동현황"));
    SP31 = new SpreadGrid(Frame31);
    SP31->setObjectName(QStringLiteral("SP31"));
    auto* list = new QVBoxLayout(Frame31);
    list->setContentsMargins(4, 2, 4, 2);
    list->addWidget(Label2_0);
    list->addWidget(SP31, 1);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(Frame30);
    layout->addWidget(Frame31, 1);

    // The pickers need their opener buttons, so they come after the filter frame; created last,
    // they also stack above the two frames. statusRun reads their selections.
    Frame32 = picker(cmdSerchSch, true);
    Frame32->setObjectName(QStringLiteral("Frame32"));
    Frame33 = picker(cmdUniType, false);
    Frame33->setObjectName(QStringLiteral("Frame33"));
}

// A picker floats over the status tab, outside its layout; opening it leaves the list as it is.
MultiSelectPicker* TORVA320StatusTab::picker(QPushButton* opener, bool schools)
{
    auto* p = new MultiSelectPicker(opener, pickerTexts(schools, QStringLiteral("품명")), this);
    // A shop without schools leaves the school grids empty rather than showing an earlier shop's.
    p->setEmptyFill(schools ? MultiSelectPicker::EmptyFill::ClearRows : MultiSelectPicker::EmptyFill::KeepRows);
    // The boxes are read when the fill runs, not when the picker is built, so it uses the shop and
    // gender chosen by then. The season narrows items only. A failed read returns nullopt, which
    // keeps it apart from a shop that has no entries.
    p->setFill([this, schools]() -> std::optional<QList<MultiSelectPicker::Row>> {
        const QString store = m_filters.storeCode(m_filters.cboOutStore[1]);
        const QString gender = m_filters.codeOf(m_filters.cboGT23[1], m_filters.m_genders);
        const auto found = schools ? m_logic.pickerSchools(store, gender)
                                   : m_logic.pickerItems(store, m_filters.codeOf(m_filters.cboGT22[1], m_filters.m_seasons), gender);
        if (!found)
            return std::nullopt;
        QList<MultiSelectPicker::Row> rows;
        for (const TransferPickerRow& r : *found)
            rows.append({r.code, r.name, r.split});
        return rows;
    });
    floatPicker(p, this, schools);
    return p;
}

// Takes the order of the item and school columns from mStatusTitle, so the title must be set
// first. The widths move with their columns: 16 for the item, 14 for the school.
void TORVA320StatusTab::layoutStatusGrid()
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
    // Ending at zero rows empties the list, and statusRun counts on that because it appends after
    // the last row.
    SP31->setMaxRows(0);
}

void TORVA320StatusTab::cmdViewSch1_Click() { statusRun(false); }

void TORVA320StatusTab::cmdViewUnifom1_Click() { statusRun(true); }

void TORVA320StatusTab::statusRun(bool byItem)
{
    highlight(cmdViewSch1, !byItem);
    highlight(cmdViewUnifom1, byItem);
    mStatusTitle = byItem ? QStringLiteral("복종별 실행") : QStringLiteral("학교별 실행");
    MoveStatusFilter f;
    f.storeCd = m_filters.storeCode(m_filters.cboOutStore[1]);
    f.year = m_filters.yearOf(1);
    // The receiver is filtered by its name from the shop list, not by code as the sender is; rows
    // -1 and 0 give an empty name.
    f.receiverName = m_filters.cboInStore[1]->currentIndex() < 1 ? QString() : m_filters.m_stores.text(m_filters.cboInStore[1]->currentIndex());
    f.gender = m_filters.codeOf(m_filters.cboGT23[1], m_filters.m_genders);
    f.season = m_filters.codeOf(m_filters.cboGT22[1], m_filters.m_seasons);
    f.dateFrom = yyyymmdd(m_filters.dtpStart[1]->date());
    f.dateTo = yyyymmdd(m_filters.dtpEnd->date());
    f.schools = Frame32->selection();
    f.baseItems = Frame33->selection();

    // The run by school lays its grid out before it checks; the run by item keeps what the grid
    // showed when the year or the shop is missing.
    if (!byItem) {
        // The inner block ends the redraw hold before the query starts.
        RedrawOff redraw{SP31};
        layoutStatusGrid();
    }
    QList<MoveStatusLine> lines;
    const Outcome result = whileBusy([&] { return m_logic.moveStatus(f, &lines); });
    gsShowOutcome(result);
    // A run that empties the list without reading a count shows none; a refused run by item
    // leaves the list, and its count, as they were.
    if (!result.ok() && !(byItem && result.isRefused()))
        m_screen.clearQueryResult();
    if (result.isRefused())
        return;
    // Only a run that was not refused gets here. By item the grid is laid out now, so a failed
    // query still leaves it empty, with the new headings and no rows.
    RedrawOff redraw{SP31};
    if (byItem)
        layoutStatusGrid();
    if (!result.ok())
        return;
    // Stored at the time of the run, so the export describes the filters behind the rows shown
    // even if the boxes are changed afterwards.
    m_statusCondition = m_logic.statusCondition(m_filters.cboGT22[1]->currentText(), m_filters.cboOutStore[1]->currentText(), f.dateFrom, f.dateTo);
    for (const MoveStatusLine& l : lines) {
        const QStringList head = {l.date, l.sender, l.receiver, byItem ? l.itemName : l.schoolLabel,
                                  byItem ? l.schoolLabel : l.itemName, l.yearCode, QString()};
        // Each line adds two rows: on an empty grid r is 1 and the grid grows to 2, the next line
        // takes rows 3 and 4. The head texts go into both rows, so the pair holds equal values in
        // the merging columns.
        const int r = SP31->MaxRows() + 1;
        SP31->setMaxRows(r + 1);
        for (int c = 1; c <= head.size(); ++c) {
            put(*SP31, r, c, head.at(c - 1));
            put(*SP31, r + 1, c, head.at(c - 1));
        }
        qint64 sum = 0;
        for (int slot = 0; slot < kSizeSlots; ++slot) {
            put(*SP31, r, kFirstStatusSlot + slot, l.labels.value(slot));
            put(*SP31, r + 1, kFirstStatusSlot + slot, l.quantities.value(slot));
            sum += l.quantities.value(slot);
        }
        // The total goes into the quantity row only, over the blank that the head list left there:
        // quantities 2, 0 and 3 put 5 in column 7. The label row is tinted instead.
        put(*SP31, r + 1, kStatusTotalCol, sum);
        gsSpreadRowRangeBackColor(*SP31, r, kStatusTotalCol, kStatusCols, kLightGreen);
    }
    // Counts result lines, not grid rows: five lines fill ten rows and report 5.
    m_screen.setQueryResult(long(lines.size()));
}

void TORVA320StatusTab::cmdExcel1_Click() { gsSpreadToExcel(mStatusTitle, kStatusCols, *SP31, m_statusCondition); }
