/*
 * Lists ordered goods not yet received, one grid row per order line with its quantities spread
 * over the size slots. The constructor builds the filter band and the grid, connects the filters,
 * attaches the two pickers and then lets sFormInit fill the start values. A search lays the grid
 * out again for the chosen level, gathers the combo positions and both pickers' selections into
 * one filter, and writes the rows that m_logic returns. Changing a combo or opening a picker
 * empties the grid, so it doesn't go on showing rows found under other choices.
 */
#include "frmtorva315.h"

#include "busyguard.h"
#include "layouthelpers.h"
#include "login.h"
#include "multiselectpicker.h"
#include "sizelabels.h"
#include "spreadgrid.h"
#include "terminalclock.h"
#include "terminalsession.h"
#include "windowkit.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace windowkit;

namespace {

// Grid columns count from 1: the six fixed columns are 1 to 6 with the total last, the size table
// is 7, the sizes run from 8 to 31, and the supplier follows in 32. searchShape must keep this
// order, since cmdView_Click writes by these numbers.
constexpr int kTotalCol = 6;
constexpr int kFirstSizeCol = 8;
constexpr int kLastSizeCol = 31;

// The grid as each search lays it out; the start-up differs in two fixed columns only.
SizeGridShape searchShape()
{
    SizeGridShape s;
    s.fixed = {{"발주일", 7, "M"}, {"학교", 10, "L"}, {"성", 3, "M"}, {"품명", 16, "L"}, {"식", 3, "M"}, {"합계", 5, "R"}};
    s.sizeTabWidth = 4;
    s.after = {{"발주처", 12, "L"}};
    s.frozen = 7;
    s.mergedUpTo = 6;
    s.mergeAfter = true;
    return s;
}

SizeGridShape startShape()
{
    SizeGridShape s = searchShape();
    // The list counts from 0, so entry 2 is grid column 3 and entry 5 is the total in grid column
    // 6.
    s.fixed[2].align = "L";
    s.fixed[5] = {"합계", 7, "M"};
    return s;
}

}  // namespace

frmTORVA315::frmTORVA315(TerminalSession& session) : QDialog(nullptr, Qt::Dialog | Qt::FramelessWindowHint), m_session(session), m_logic(session.store)
{
    QVBoxLayout* outer = blueWindow(this, QStringLiteral("frmTORVA315"), QStringLiteral("미입고현황"), 15480, 10935, &lblFExit1,
                                    &lblFTitle1, Band::Dark);

    QFrame* band = filterBand(this);
    auto* filters = new QHBoxLayout(band);
    filters->setContentsMargins(6, 4, 6, 4);
    filters->setSpacing(4);

    lblBrand = new QLabel(band);
    lblBrand->setObjectName(QStringLiteral("lblBrand"));
    lblBrand->setFrameShape(QFrame::Box);
    lblBrand->setAlignment(Qt::AlignCenter);
    lblBrand->setMinimumWidth(90);
    filters->addWidget(filterBox(band, QStringLiteral("BRD"), lblBrand, FilterCaption::Black));
    cboGT22 = filterCombo(band, "cboGT22");
    filters->addWidget(filterBox(band, QStringLiteral("시즌"), cboGT22, FilterCaption::Black));
    cboYY = filterCombo(band, "cboYY");
    cboYY->setMinimumWidth(60);
    filters->addWidget(filterBox(band, QStringLiteral("년식"), cboYY, FilterCaption::Black));
    cboGT25 = filterCombo(band, "cboGT25");
    filters->addWidget(filterBox(band, QStringLiteral("등급"), cboGT25, FilterCaption::Black));
    cboGT23 = filterCombo(band, "cboGT23");
    filters->addWidget(filterBox(band, QStringLiteral("성별"), cboGT23, FilterCaption::Black));
    cmdSerchSch2 = windowkit::button(band, QStringLiteral("전체"), 28);
    cmdSerchSch2->setObjectName(QStringLiteral("cmdSerchSch2"));
    filters->addWidget(filterBox(band, QStringLiteral("학교"), cmdSerchSch2, FilterCaption::Black));
    cmdUniType2 = windowkit::button(band, QStringLiteral("전체"), 28);
    cmdUniType2->setObjectName(QStringLiteral("cmdUniType2"));
    filters->addWidget(filterBox(band, QStringLiteral("품명"), cmdUniType2, FilterCaption::Black));

    // In spite of the names, dtpEnd is the left and earlier date and dtpStart the later one;
    // sFormInit sets them to three months ago and today.
    QWidget* period = periodBox(band, &dtpEnd, "dtpEnd", &dtpStart, "dtpStart");
    periodFrame = filterBox(band, QStringLiteral("조회기간"), period, FilterCaption::Black);
    periodFrame->hide();
    filters->addWidget(periodFrame);
    filters->addStretch(1);

    cmdView = windowkit::button(band, QStringLiteral("조회"), 44);
    cmdView->setObjectName(QStringLiteral("cmdView"));
    cmdView->setMinimumWidth(90);
    cmdView->setStyleSheet(QStringLiteral("QPushButton { background: rgb(192, 192, 192); }"));
    filters->addWidget(cmdView);
    cmdExcel = windowkit::button(band, QStringLiteral("Excel"), 44);
    cmdExcel->setObjectName(QStringLiteral("cmdExcel"));
    cmdExcel->hide();
    filters->addWidget(cmdExcel);

    // The grid has to exist before the filters are connected and filled, because a changing combo
    // index calls emptyGrid, which uses SP4 without a test.
    SP4 = gridUnder(this, outer, band, QStringLiteral("SP4"));

    connect(lblFExit1, &QPushButton::clicked, this, &QDialog::close);
    connect(cmdView, &QPushButton::clicked, this, &frmTORVA315::cmdView_Click);
    // A filter changed: what the grid lists no longer answers it; nothing is read again.
    for (QComboBox* c : {cboGT22, cboGT23, cboGT25, cboYY})
        connect(c, &QComboBox::currentIndexChanged, this, &frmTORVA315::emptyGrid);

    buildPickers();
    sFormInit();
}

// Gives both pickers their data source, object names and placement. The fill functions read the
// combo positions when they run, not now, so a list follows the level, gender or season chosen at
// that moment.
void frmTORVA315::buildPickers()
{
    // Turns the logic's choices into picker rows and passes a failed read on as nullopt, which
    // keeps it apart from a read that found nothing.
    const auto rowsOf = [](const std::optional<QList<ViewChoice>>& picks) -> std::optional<QList<MultiSelectPicker::Row>> {
        if (!picks)
            return std::nullopt;
        QList<MultiSelectPicker::Row> rows;
        for (const ViewChoice& c : *picks)
            rows.append({c.code, c.name, c.split});
        return rows;
    };
    Frame42 = new MultiSelectPicker(cmdSerchSch2, pickerTexts(true), this);
    Frame42->setObjectName(QStringLiteral("Frame42"));
    Frame42->setFill([this, rowsOf] { return rowsOf(m_logic.pickerSchools(cboGT25->currentIndex(), cboGT23->currentIndex())); });
    Frame43 = new MultiSelectPicker(cmdUniType2, pickerTexts(false), this);
    Frame43->setObjectName(QStringLiteral("Frame43"));
    Frame43->setFill([this, rowsOf] { return rowsOf(m_logic.pickerItems(cboGT23->currentIndex(), cboGT22->currentIndex())); });

    const struct {
        MultiSelectPicker* picker;
        const char* grids;
        int n;
    } places[] = {{Frame42, "SPLVL2%1", 3}, {Frame43, "SPSubM2%1", 4}};
    for (const auto& p : places) {
        // The grids are numbered from 1, which gives SPLVL21 to SPLVL23 for the schools and
        // SPSubM21 to SPSubM23 for the items.
        for (int i = 0; i < 3; ++i)
            p.picker->grid(i)->setObjectName(QString::fromLatin1(p.grids).arg(i + 1));
        p.picker->applyButton()->setObjectName(QStringLiteral("cmdRun%1").arg(p.n));
        p.picker->cancelButton()->setObjectName(QStringLiteral("cmdExit%1").arg(p.n));
        // Buttons in a QDialog are auto-default unless told otherwise, and Enter could then press
        // one of these two.
        p.picker->applyButton()->setAutoDefault(false);
        p.picker->cancelButton()->setAutoDefault(false);
        // The handlers below run long after the local table is gone, so they capture this copy of
        // the pointer and not the table entry.
        MultiSelectPicker* picker = p.picker;
        // Opening a picker empties the list: the old choice no longer stands.
        picker->setOnOpen([this] { emptyGrid(); });
        connect(picker, &MultiSelectPicker::opened, this, [this, picker] {
            // The size is cut to the dialog less 8 pixels, and the position is then pulled back so
            // that the picker ends inside it. In a dialog 1000 pixels wide, a picker 532 wide
            // starts at 468 at the latest. Resizing must come first, because the position uses the
            // new width and height.
            picker->resize(qMin(gfTwipsToPixels(7980), width() - 8), qMin(gfTwipsToPixels(7455), height() - 8));
            picker->move(qMin(gfTwipsToPixels(7350), qMax(0, width() - picker->width())),
                         qMin(gfTwipsToPixels(1335), qMax(0, height() - picker->height())));
        });
    }
}

void frmTORVA315::emptyGrid() { SP4->setMaxRows(0); }

// Without a model year this stops at once: the grid keeps no layout, the combos stay unfilled and
// currentYear stays empty.
void frmTORVA315::sFormInit()
{
    const std::optional<QString> year = startYear(currentModelYear(gsCompany));
    if (!year)
        return;
    msCurrYear = *year;

    layoutSizeGrid(*SP4, startShape(), std::nullopt);
    SP4->setMaxRows(40);

    fillFilterCombos(cboGT22, msSeasonList, cboGT23, msGenderList, cboGT25, msLevelList);

    cboYY->clear();
    cboYY->addItems(m_logic.scope().recentYears(msCurrYear));
    cboYY->setCurrentIndex(0);

    const QDate today = terminalclock::today();
    dtpStart->setDate(today);
    dtpEnd->setDate(today.addMonths(-3));
    lblBrand->setText(m_session.store.brandName);
}

void frmTORVA315::sGridLayout()
{
    // The labels depend on the level, so they are read again for each search. A failed read goes
    // on as an empty optional, the same value the start-up passes on purpose.
    layoutSizeGrid(*SP4, searchShape(), m_logic.scope().headerRows(msLevelList.code(cboGT25->currentIndex())));
}

// The layout comes before the query because the level may have changed since the last search. If
// the query fails, the method ends there and writes no rows.
void frmTORVA315::cmdView_Click()
{
    sGridLayout();
    OutstandingFilter f;
    // The combo holds two digits, so 25 is searched as 2025.
    f.year = QStringLiteral("20") + cboYY->currentText().trimmed();
    f.seasonPos = cboGT22->currentIndex();
    f.genderPos = cboGT23->currentIndex();
    f.levelPos = cboGT25->currentIndex();
    f.schools = Frame42->selection();
    f.items = Frame43->selection();
    const std::optional<QList<OutstandingRow>> rows = whileBusy([&] { return m_logic.query(f); });
    if (!rows)
        return;
    {
        BusyCursor busy;
        RedrawOff redraw{SP4};
        SP4->setMaxRows(int(rows->size()));
        for (int i = 0; i < rows->size(); ++i) {
            const OutstandingRow& r = rows->at(i);
            // These five texts fill columns 1 to 5, in the order of the first five fixed columns
            // of searchShape.
            const QStringList cells{r.orderDate, r.schoolName, r.gender, r.itemName, r.yearCode};
            for (int c = 0; c < cells.size(); ++c)
                gsSpreadSetTextColor(*SP4, i + 1, c + 1, cells.at(c), kRed, QString(), QStringLiteral("N"));
            // The total is summed here from the slots and not taken from the row, so it agrees
            // with the figures beside it. A slot the row lacks counts as 0: quantities 3, 0 and 2
            // give 5. The total's column lies left of the sizes but is written only after the loop
            // has finished the sum.
            qint64 total = 0;
            for (int slot = 0; slot < kSizeSlots; ++slot) {
                const qint64 q = r.slots.value(slot);
                total += q;
                gsSpreadSetNumber(*SP4, i + 1, kFirstSizeCol + slot, q, kRed, QStringLiteral("N"));
            }
            gsSpreadSetNumber(*SP4, i + 1, kTotalCol, total, kRed, QStringLiteral("N"));
            gsSpreadSetTextColor(*SP4, i + 1, kTotalCol + 1, r.sizeTab, kRed, QString(), QStringLiteral("N"));
            gsSpreadSetTextColor(*SP4, i + 1, kLastSizeCol + 1, r.supplier, kRed, QString(), QStringLiteral("N"));
        }
    }
}
