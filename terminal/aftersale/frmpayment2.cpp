/*
 * Lists units for parcel shipping, marks the ticked ones as shipped or cancelled, exports the grid
 * and prints tags. cmdChoice_Click() fills both the grid and m_rows, and these must stay in step:
 * ticks are read from the grid, while tags are printed from m_rows. A successful shipment or
 * cancellation reads the last list again.
 */
#include "frmpayment2.h"

#include "busyguard.h"
#include "cp949input.h"
#include "excelexport.h"
#include "messages.h"
#include "spreadgrid.h"
#include "terminalclock.h"
#include "terminalsession.h"
#include "unitlist.h"
#include "unitmarks.h"
#include "windowkit.h"

#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// The printer did not take every tag: the clerk prints them again.
constexpr int kTagsNotPrinted = 8160;

}  // namespace

frmPayment_2::frmPayment_2(TerminalSession& session)
    : UnitBookWindow(session, QStringLiteral("배송관리"),
                     {QStringLiteral("조회"), QStringLiteral("배송"), QStringLiteral("미배송")}, QStringLiteral("배송No"),
                     {QStringLiteral("출고"), QStringLiteral("출고취소")}, shippingcol::Tick)
{
    setObjectName(QStringLiteral("frmPayment_2"));
    // The limit counts CP949 bytes, in which a Hangul syllable takes two.
    gsLimitCp949(txtPaymentNM, kWaybillBytes);

    cmdExcel = windowkit::button(this, QStringLiteral("Excel"), 50);
    cmdExcel->setObjectName(QStringLiteral("cmdExcel"));
    cmdTagPrt = windowkit::button(this, QStringLiteral("Tag"), 50);
    cmdTagPrt->setObjectName(QStringLiteral("cmdTagPrt"));
    for (QPushButton* b : {cmdExcel, cmdTagPrt}) {
        b->setMinimumWidth(60);
        windowkit::paint(b, windowkit::kListButton);
        m_filterRow->addWidget(b);
    }
    cboGT36 = new QComboBox(this);
    cboGT36->setObjectName(QStringLiteral("cboGT36"));
    // Editable, so a carrier can be typed as well as picked from the list.
    cboGT36->setEditable(true);
    cboGT36->setMinimumWidth(150);
    // Inserted at 1 and then 2, so the label stands directly before its box.
    m_actionRow->insertWidget(1, new QLabel(QStringLiteral("배송"), this));
    m_actionRow->insertWidget(2, cboGT36);

    // The order must agree with the numbers in shippingcol, which the tick column, the filling of
    // the rows and the export go by.
    setupGrid({{"접수일", 6, "M"}, {"매장", 0, "M"}, {"No", 5, "M"}, {"이름", 8, "M"}, {"연락처", 14, "M"},
               {"학교", 10, "L"}, {"품명", 15, "L"}, {"Sz", 4, "M"}, {"수량", 4, "M"}, {"확보", 5, "M"},
               {"수선", 5, "M"}, {"□", 4, "M", spread::KindCheck}, {"배송일", 7, "M"}, {"배송업체", 10, "M"},
               {"배송NO", 15, "M"}, {"통보", 5, "M"}, {"주소", 20, "L"}, {"메모", 20, "L"}, {"구분", 0, "M"},
               {"ORDDT", 0, "M"}, {"ORDSEQ", 0, "M"}, {"PKEY", 0, "M"}, {"RESEQ", 0, "M"}, {"BILLNO", 0, "M"},
               {"확보일", 0, "M"}, {"수선일", 0, "M"}});
    gsComboReadCode(cboGT36, m_carriers, QStringLiteral("GT36"));
    // Preselects the second entry; with one entry or none the box is left as the read set it.
    if (cboGT36->count() > 1)
        cboGT36->setCurrentIndex(1);

    for (int i = 0; i < 2; ++i)
        connect(cmdPayment[i], &QPushButton::clicked, this, [this, i] { cmdPayment_Click(i); });
    connect(cmdExcel, &QPushButton::clicked, this, &frmPayment_2::cmdExcel_Click);
    connect(cmdTagPrt, &QPushButton::clicked, this, &frmPayment_2::cmdTagPrt_Click);
}

void frmPayment_2::cmdChoice_Click(int index)
{
    // The index is cast to ShippingView below, so only 0 to 2 may pass.
    if (index < 0 || index > 2)
        return;
    chooseList(index);
    GRPSP1->setMaxRows(0);
    // Cleared together with the grid: after a failed read there must be no old rows left for the
    // tag printing.
    m_rows.clear();
    const auto rows = whileBusy([&] { return m_books.shippingList(ShippingView(index), filter()); });
    if (!rows)
        return;
    m_rows = *rows;
    showRows(m_rows, shippingcol::kColumns);
}

void frmPayment_2::cmdPayment_Click(int index)
{
    if (index < 0 || index > 1)
        return;
    paintPayment(index);
    const QList<UnitKey> units = tickedUnits();
    UnitMarks marks;
    Outcome outcome;
    if (index == 0) {
        // Date, carrier and waybill text are gathered from the boxes before the busy section;
        // cancelling needs none of them.
        const Shipment s = unitlist::shipment(*cboGT36, m_carriers, dtpPamentDT->date(), txtPaymentNM->text());
        outcome = whileBusy([&] { return marks.ship(s, units); });
    } else {
        outcome = whileBusy([&] { return marks.cancel(units); });
    }
    gsShowOutcome(outcome);
    // With nothing ticked no unit can have changed, so the list is not read again.
    if (outcome.ok() && !units.isEmpty() && m_lastList >= 0)
        cmdChoice_Click(m_lastList);
}

void frmPayment_2::cmdExcel_Click()
{
    windowkit::paint(cmdExcel, windowkit::kListButton);
    // The period is taken from the date boxes at the moment of the export.
    const QString subtitle = QStringLiteral("    조회기간 : ") + dtpStart->date().toString(QStringLiteral("yyyy-MM-dd"))
                           + QStringLiteral(" ~ ") + dtpEnd->date().toString(QStringLiteral("yyyy-MM-dd"));
    m_exported = gsSpreadToExcel(QStringLiteral("배송현황"), shippingcol::kExportColumns, *GRPSP1, subtitle);
}

void frmPayment_2::cmdTagPrt_Click()
{
    // The cells come from m_rows as last read, in the same order as the grid's rows.
    QList<QStringList> rows;
    for (const UnitBookRow& r : m_rows)
        rows << r.unit.cells;
    // One flag per row, set by the row's index from 0: of three rows with the second ticked, the
    // flags are false, true, false. A ticked index must therefore lie within m_rows.
    QList<bool> ticked(rows.size(), false);
    for (int r : tickedRows())
        ticked[r] = true;
    const UnitBooks::TagRun run = whileBusy([&] { return m_books.printTags(m_session.printer, rows, ticked); });
    // Every tick goes, but those of the tags the printer did not take.
    for (int r = 1; r <= GRPSP1->MaxRows(); ++r)
        gsSpreadSetValue(*GRPSP1, r, shippingcol::Tick, run.failedRows.contains(r - 1) ? QStringLiteral("1") : QStringLiteral("0"),
                         255, QString());
    if (!run.failedRows.isEmpty())
        gfMessage(kTagsNotPrinted);
}
