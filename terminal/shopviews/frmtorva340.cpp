/*
 * Builds a filter window over a size grid and fills that grid with stock balances that come in
 * groups of four rows. The constructor creates the widgets, connects them and then runs sFormInit,
 * which sets the first year, combos and dates. Changes of level or gender go to sSizeGridSet,
 * which redraws the size headers and refills the schools; a change of season goes to
 * sUniformComboSet, which refills the items. cmdView_Click gathers the filters, has the logic
 * object read the rows and writes them out. The school and item codes live in lists beside their
 * combos, one position behind them.
 */
#include "frmtorva340.h"

#include "busyguard.h"
#include "login.h"
#include "sizelabels.h"
#include "spreadgrid.h"
#include "terminalclock.h"
#include "terminalsession.h"
#include "windowkit.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

using namespace windowkit;

namespace {

constexpr int kColumns = 33;
constexpr int kKindCol = 7;
constexpr int kTotalCol = 8;
// Columns 10 to 33 are the 24 sizes (33 - 10 + 1), and column 9, between the total and the sizes,
// takes the size table.
constexpr int kFirstSizeCol = 10;
constexpr long kPaleYellow = 12648447;  // the balance rows

// The eight fixed entries are grid columns 1 to 8, so the seventh must stay at kKindCol and the
// eighth at kTotalCol. Adding or removing one shifts the size columns and calls for new constants,
// frozen and mergedUpTo values.
SizeGridShape gridShape()
{
    SizeGridShape s;
    s.fixed = {{"BRD", 0, "L"},  {"BRD", 0, "L"},  {"학교", 11, "L"}, {"코드", 7, "L"},
               {"품명", 16, "L"}, {"연식", 5, "M"}, {"구분", 7, "M"}, {"합계", 6, "R"}};
    s.sizeTabWidth = 4;
    s.frozen = 8;
    s.mergedUpTo = 8;
    return s;
}

// A blank first position ("all"), then one per entry.
void fillList(QComboBox* combo, QList<ViewChoice>& codes, const QList<ViewChoice>& rows)
{
    BusyCursor busy;
    codes = rows;
    // Clearing and refilling would otherwise emit currentIndexChanged for the half-built list.
    const QSignalBlocker quiet(combo);
    combo->clear();
    combo->addItem(QStringLiteral(" "));
    for (const ViewChoice& c : rows)
        combo->addItem(c.name);
    combo->setCurrentIndex(0);
}

}  // namespace

// The dialog has no Qt parent and keeps a reference to the session, so the session must outlive
// it.
frmTORVA340::frmTORVA340(TerminalSession& session) : QDialog(nullptr, Qt::Dialog | Qt::FramelessWindowHint), m_session(session), m_logic(session.store)
{
    QVBoxLayout* outer = blueWindow(this, QStringLiteral("frmTORVA340"), QStringLiteral("예약준비[바란스]"), 15480, 10935, &lblFExit1,
                                    &lblFTitle1, Band::Dark);

    QFrame* band = filterBand(this);
    auto* filters = new QGridLayout(band);
    filters->setContentsMargins(6, 4, 6, 4);
    filters->setHorizontalSpacing(6);
    filters->setVerticalSpacing(2);

    QWidget* period = periodBox(band, &dtpEnd, "dtpEnd", &dtpStart, "dtpStart");
    filters->addWidget(filterBox(band, QStringLiteral("조회기간"), period, FilterCaption::Black), 0, 0);

    lblBrand = new QLabel(band);
    lblBrand->setObjectName(QStringLiteral("lblBrand"));
    lblBrand->setFrameShape(QFrame::Box);
    lblBrand->setAlignment(Qt::AlignCenter);
    filters->addWidget(filterBox(band, QStringLiteral("BRD"), lblBrand, FilterCaption::Black), 1, 0);

    cboGT22 = filterCombo(band, "cboGT22");
    filters->addWidget(filterBox(band, QStringLiteral("시즌"), cboGT22, FilterCaption::Black), 0, 1);
    auto* years = new QWidget(band);
    auto* y = new QHBoxLayout(years);
    y->setContentsMargins(0, 0, 0, 0);
    lblYY = new QLabel(years);
    lblYY->setObjectName(QStringLiteral("lblYY"));
    lblYY->setFrameShape(QFrame::Box);
    lblYY->setAlignment(Qt::AlignCenter);
    lblYY->setMinimumWidth(40);
    cboYY = filterCombo(years, "cboYY");
    cboYY->setMinimumWidth(56);
    y->addWidget(lblYY);
    y->addWidget(new QLabel(QStringLiteral("~"), years));
    y->addWidget(cboYY);
    filters->addWidget(filterBox(band, QStringLiteral("년식"), years, FilterCaption::Black), 1, 1);

    cboGT25 = filterCombo(band, "cboGT25");
    filters->addWidget(filterBox(band, QStringLiteral("등급"), cboGT25, FilterCaption::Black), 0, 2);
    cboGT23 = filterCombo(band, "cboGT23");
    filters->addWidget(filterBox(band, QStringLiteral("성별"), cboGT23, FilterCaption::Black), 1, 2);
    cboSchool = filterCombo(band, "cboSchool");
    cboSchool->setMinimumWidth(150);
    filters->addWidget(filterBox(band, QStringLiteral("학교"), cboSchool, FilterCaption::Black), 0, 3);
    cboUniform = filterCombo(band, "cboUniform");
    cboUniform->setMinimumWidth(150);
    filters->addWidget(filterBox(band, QStringLiteral("품명"), cboUniform, FilterCaption::Black), 1, 3);

    cmdView = windowkit::button(band, QStringLiteral("조회"), 44);
    cmdView->setObjectName(QStringLiteral("cmdView"));
    cmdView->setMinimumWidth(110);
    cmdView->setStyleSheet(QStringLiteral("QPushButton { background: rgb(192, 192, 192); }"));
    filters->addWidget(cmdView, 0, 4, 2, 1, Qt::AlignTop);
    cmdExcel = windowkit::button(band, QStringLiteral("Excel"), 44);
    cmdExcel->setObjectName(QStringLiteral("cmdExcel"));
    cmdExcel->hide();
    filters->addWidget(cmdExcel, 0, 5, 2, 1, Qt::AlignTop);
    filters->setColumnStretch(6, 1);

    // The grid has to exist before the filter combos are connected below, because both of their
    // handlers write to SP4 without testing it.
    SP4 = gridUnder(this, outer, band, QStringLiteral("SP4"));

    connect(lblFExit1, &QPushButton::clicked, this, &QDialog::close);
    connect(cmdView, &QPushButton::clicked, this, &frmTORVA340::cmdView_Click);
    connect(cboGT22, &QComboBox::currentIndexChanged, this, &frmTORVA340::sUniformComboSet);
    connect(cboGT23, &QComboBox::currentIndexChanged, this, &frmTORVA340::sSizeGridSet);
    connect(cboGT25, &QComboBox::currentIndexChanged, this, &frmTORVA340::sSizeGridSet);

    sFormInit();
}

// An emptied combo reports -1 and the blank entry is 0; both give a null code, while position 1
// gives list index 0. The range test also matters because a refill that finds nothing clears the
// combo and leaves the code list as it was.
QString frmTORVA340::schoolCodeAt(int pos) const { return pos >= 1 && pos <= msSchoolList.size() ? msSchoolList.at(pos - 1).code : QString(); }
QString frmTORVA340::itemCodeAt(int pos) const { return pos >= 1 && pos <= msUniformList.size() ? msUniformList.at(pos - 1).code : QString(); }

void frmTORVA340::sFormInit()
{
    // Without a start year the set-up stops here, with the combos, dates and grid layout
    // untouched.
    const std::optional<QString> year = startYear(currentModelYear(gsCompany));
    if (!year)
        return;
    msCurrYear = *year;

    layoutSizeGrid(*SP4, gridShape(), std::nullopt);
    SP4->setMaxRows(40);

    fillFilterCombos(cboGT22, msSeasonList, cboGT23, msGenderList, cboGT25, msLevelList);

    const QStringList years = m_logic.scope().recentYears(msCurrYear);
    cboYY->clear();
    cboYY->addItems(years);
    // The list runs from the newest year down: the label takes the first as the upper end and the
    // combo starts on the last, so the widest range is preset. first() needs at least one year in
    // the list.
    cboYY->setCurrentIndex(int(years.size()) - 1);
    lblYY->setText(years.first());

    const QDate today = terminalclock::today();
    dtpStart->setDate(today);
    // addMonths falls back to the last valid day of a shorter month, so 31 May gives 28 or 29
    // February.
    dtpEnd->setDate(today.addMonths(-3));
    lblBrand->setText(m_session.store.brandName);
}

void frmTORVA340::sSizeGridSet()
{
    // The grid is laid out whether or not the headers could be read; without them the school list
    // stays as it was.
    const std::optional<QList<SizeTableLabels>> rows = m_logic.scope().headerRows(msLevelList.code(cboGT25->currentIndex()));
    layoutSizeGrid(*SP4, gridShape(), rows);
    if (!rows)
        return;
    {
        // The blocker ends with the braces, before the schools are read. If that read fails or
        // finds none, the combo stays without even its blank entry, and schoolCodeAt then answers
        // with a null code.
        const QSignalBlocker quiet(cboSchool);
        cboSchool->clear();
    }
    const std::optional<QList<ViewChoice>> schools = m_logic.schools(cboGT25->currentIndex(), cboGT23->currentIndex());
    if (schools && !schools->isEmpty())
        fillList(cboSchool, msSchoolList, *schools);
}

void frmTORVA340::sUniformComboSet()
{
    // Results of the former filters leave the grid, which goes back to the 40 rows it has after
    // sFormInit.
    SP4->setMaxRows(0);
    SP4->setMaxRows(40);
    {
        const QSignalBlocker quiet(cboUniform);
        cboUniform->clear();
    }
    // Level, school, gender and season are taken as they stand at this moment.
    const std::optional<QList<ViewChoice>> items = m_logic.items(cboGT25->currentIndex(), schoolCodeAt(cboSchool->currentIndex()),
                                                                 cboGT23->currentIndex(), cboGT22->currentIndex());
    if (items && !items->isEmpty())
        fillList(cboUniform, msUniformList, *items);
}

void frmTORVA340::cmdView_Click()
{
    // Emptied before the read, so a failed one leaves no earlier result standing under the new
    // filters.
    SP4->setMaxRows(0);
    ReservationPrepFilter f;
    // The period is taken against the names of the boxes; pairing them by name would hand over an
    // inverted range.
    f.orderFrom = dtpEnd->date();
    f.orderTo = dtpStart->date();
    // The combo and the label carry two-digit years: "24" becomes "2024".
    f.yearFrom = QStringLiteral("20") + cboYY->currentText().trimmed();
    f.yearTo = QStringLiteral("20") + lblYY->text().trimmed();
    f.seasonPos = cboGT22->currentIndex();
    f.genderPos = cboGT23->currentIndex();
    f.levelPos = cboGT25->currentIndex();
    f.schoolCd = schoolCodeAt(cboSchool->currentIndex());
    f.itemCd = itemCodeAt(cboUniform->currentIndex());
    const std::optional<QList<BalanceRow>> rows = whileBusy([&] { return m_logic.balance(f); });
    if (!rows)
        return;
    {
        BusyCursor busy;
        RedrawOff redraw{SP4};
        SP4->setMaxRows(int(rows->size()));
        // Every fourth row is the balance of the three above it, worked out from the rows read.
        QList<QList<qint64>> slots;
        for (const BalanceRow& b : *rows)
            slots << b.slots;
        // One total per row is needed, as totals.at(i) below is not range-checked. The cells are
        // written from the local slots list, because b.slots still holds the quantities as read.
        QList<qint64> totals;
        ::sBalanceRowCalc(slots, totals);
        for (int i = 0; i < rows->size(); ++i) {
            const BalanceRow& b = rows->at(i);
            const int row = i + 1;
            // Seven texts for columns 1 to 7 in this order, which puts the label into kKindCol.
            const QStringList cells{b.key, b.brandName, b.schoolName, b.itemCd, b.itemName, b.yearCode, b.label};
            for (int c = 0; c < cells.size(); ++c)
                gsSpreadSetTextColor(*SP4, row, c + 1, cells.at(c), kRed, QString(), QStringLiteral("N"));
            gsSpreadSetNumber(*SP4, row, kTotalCol, totals.at(i), kRed, QStringLiteral("N"));
            gsSpreadSetTextColor(*SP4, row, kTotalCol + 1, b.sizeTab, kRed, QString(), QStringLiteral("N"));
            // Column 10 shows slot 0 and column 33 slot 23; value() gives 0 where a row has fewer
            // slots.
            for (int c = kFirstSizeCol; c <= kColumns; ++c)
                gsSpreadSetNumber(*SP4, row, c, slots.at(i).value(c - kFirstSizeCol), kRed, QStringLiteral("N"));
            // Grid rows count from 1, so rows 4, 8, 12 are coloured. This holds as long as the
            // rows arrive in complete groups of four.
            if (row % 4 == 0)
                gsSpreadRowRangeBackColor(*SP4, row, kKindCol, kColumns, kPaleYellow);
        }
    }
}
