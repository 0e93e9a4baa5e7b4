/*
 * Carries the sale between the grids on screen and the plain rows that SaleEntry works on. A
 * button press copies the line and alteration grids into rows, lets a SaleEntry function change
 * them in place, writes them back and recomputes the totals from the grids. Choosing a line goes
 * the other way: its cells fill the working fields and the matching buttons are pressed in code.
 * The grid's active row links the two, since the buttons act on it. Grid rows count from 1 and
 * list rows from 0, hence the many `row - 1`.
 */
#include "frmsale01.h"

#include "salescreenlook.h"
#include "terminalsession.h"

#include "frmg2bsearch.h"
#include "frmkey01.h"
#include "spreadgrid.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace salescreen;

// Writes every column, even when `cells` is shorter, so nothing of a line that stood in this row
// before remains.
void frmSale01::writeLine(int row, const QStringList& cells)
{
    for (int col = 1; col <= salecol::kLineColumns; ++col) {
        QString text = cell(cells, col);
        if (col == salecol::BPrice || col == salecol::SPrice) {
            // Prices skip the blanking below: a missing price is written as 0, while a zero
            // quantity or amount goes blank.
            SP1->setValue(row, col, text.isEmpty() ? QStringLiteral("0") : text);
            continue;
        }
        // A lone "0" shows blank; a negative number red.
        if (text == QLatin1String("0"))
            text.clear();
        // Set both ways, because the row may have held another value: a cell that was red at -2
        // turns black again at 2.
        SP1->setForeColor(row, col, amountValue(text) < 0 ? 255 : 0);
        SP1->setText(row, col, text);
    }
}

// Reads up to MaxRows without skipping blank rows, so grid row r is always element r - 1. A zero
// that writeLine blanked comes back as an empty text.
GridRows frmSale01::lines() const
{
    GridRows rows;
    for (int r = 1; r <= SP1->MaxRows(); ++r) {
        QStringList row;
        for (int c = 1; c <= salecol::kLineColumns; ++c) row << SP1->text(r, c);
        rows << row;
    }
    return rows;
}

namespace {

// The rows of a hidden grid that hold data, `cols` texts each.
GridRows dataRows(const SpreadGrid* grid, int cols)
{
    GridRows out;
    // Stops at the last row with data. The parcel grid gets one row more than its order has when a
    // held order is loaded, and that spare row must not travel as an entry.
    for (int r = 1; r <= grid->DataRowCnt(); ++r) {
        QStringList row;
        for (int c = 1; c <= cols; ++c) row << grid->text(r, c);
        out << row;
    }
    return out;
}

}  // namespace

GridRows frmSale01::repairRows() const
{
    return dataRows(SP3, salecol::kRepairColumns);
}

GridRows frmSale01::deliveryRows() const
{
    return dataRows(spDelivery, salecol::kDeliveryColumns);
}

// The row counts are set first, so a removed line disappears: three lines become two before the
// two are written. The parcel grid is left alone, and a caller that needs the line to stay current
// sets the active cell again.
void frmSale01::writeGrids(const GridRows& rows, const GridRows& repairs)
{
    SP1->setMaxRows(int(rows.size()));
    for (int r = 0; r < rows.size(); ++r) writeLine(r + 1, rows.at(r));
    SP3->setMaxRows(int(repairs.size()));
    for (int r = 0; r < repairs.size(); ++r)
        for (int c = 1; c <= salecol::kRepairColumns; ++c) SP3->setText(r + 1, c, cell(repairs.at(r), c));
}

// The discount comes as arguments so that a newly keyed one can be tested against the present
// lines before the order takes it.
TotalsInput frmSale01::totalsInput(qint64 dcPro, qint64 dcAmt) const
{
    auto read = [](const SpreadGrid* grid, int cols) {
        GridRows rows;
        for (int r = 1; r <= grid->DataRowCnt(); ++r) {
            QStringList row;
            for (int c = 1; c <= cols; ++c) row << grid->text(r, c);
            rows << row;
        }
        return rows;
    };
    TotalsInput in;
    in.lines = lines();
    in.repairs = read(SP3, salecol::kRepairColumns);
    in.delivery = read(spDelivery, salecol::kDeliveryColumns);
    in.transfer = {cmdTopBtn[1]->text(), transferYearTag};
    in.ordYear = m_session.order.ordYear;
    in.dcPro = dcPro;
    in.dcAmt = dcAmt;
    in.g2bPrice = m_session.order.g2bPrice;
    return in;
}

// Works everything out afresh from the grids, the order's discount and its contract price, so it
// has to run after a change to any of them.
void frmSale01::sSpTotView()
{
    m_totals = SaleEntry::totals(totalsInput(m_session.order.dcPro, m_session.order.dcAmt));
    // Kept on the order as well, because saving the order head sends this amount.
    m_session.order.g2bAmt = m_totals.g2bAmt;
    for (int i = 0; i < 8; ++i) showValue(i, m_totals.value.at(size_t(i)));
}

// Keeps the plain number beside the formatted label; `index` must be 0 to 7. The order itself is
// not changed.
void frmSale01::showValue(int index, qint64 won)
{
    m_shown.at(size_t(index)) = won;
    lblValue.at(size_t(index))->setText(amountText(won));
}

void frmSale01::cmdMidBtn_Click(int index)
{
    using namespace salecol;
    if (index < 0 || index > 11)
        return;
    if (index == 1 && !m_session.order.schoolCd.trimmed().isEmpty()) {
        Frame2->raise();
        Frame2->show();
        sG2BListView();
    }
    // The item last picked stays in view across the reset, as its size table does.
    if (index == 10 && !m_session.order.schoolCd.trimmed().isEmpty() && !sizeTabTag.trimmed().isEmpty()) {
        // The flag stays down for the whole call: showPopup waits for the window to close and then
        // presses the reserved sizes itself, and those presses must still find it down.
        mbDirectSale = false;
        showPopup(QStringLiteral("frmSaleReserve2"));
        mbDirectSale = true;
        return;
    }
    if (index == 11) {
        showPopup(QStringLiteral("frmTORVA345"));
        return;
    }
    const int row = SP1->MaxRows() > 0 ? SP1->activeRow() : 0;
    if (row < 1 || row > SP1->MaxRows()) {
        // Only the shown figures go to zero here; the order keeps its discount.
        for (int i : {4, 3, 5, 6, 7}) showValue(i, 0);
        return;
    }
    GridRows rows = lines();
    GridRows repairs = repairRows();
    // The keypad prepared for its use; it hands back its amount and closing mark.
    struct KeyAnswer {
        QString value;
        QString mark;
    };
    const auto keypad = [&](bool priceChange) {
        KeypadUse use;
        use.priceChange = priceChange;
        use.priceKind = msPriceGb;
        for (int i = 0; i < 3; ++i) use.line[size_t(i)] = cell(rows.at(row - 1), std::array{Item, St, Amt}[size_t(i)]);
        frmKey01 pad;
        // Changing the parent alone would drop the window flags and make the keypad a plain child
        // widget, so its own flags are passed along.
        pad.setParent(this, pad.windowFlags());
        pad.prepare(use);
        pad.exec();
        return KeyAnswer{pad.value(), pad.mark()};
    };
    switch (index) {
    case 0:
        if (lblSchool[3]->text().trimmed().isEmpty() || lblSchool[4]->text().trimmed().isEmpty()) {
            // Without a customer's name and phone the customer window opens instead. The nested
            // call brings the totals up to date itself, so this one just returns.
            cmdMidBtn_Click(8);
            return;
        }
        showPopup(QStringLiteral("frmEditing"));
        break;
    case 2: {
        const KeyAnswer key = keypad(true);
        SaleEntry::changeLinePrice(rows, row, key.mark, amountValue(key.value));
        // Mark "A" may have switched the line's kind, and the next keypad is prepared with this
        // field.
        msPriceGb = cell(rows.at(row - 1), PriceGb);
        break;
    }
    case 3:
        // Starts from the field, which choosing a line also sets: after a line at "S" is chosen,
        // this press turns every line to "B".
        msPriceGb = msPriceGb != QLatin1String("S") ? QStringLiteral("S") : QStringLiteral("B");
        cmdMidBtn[3]->setText(msPriceGb == QLatin1String("S") ? QStringLiteral("특가▲") : QStringLiteral("정가▼"));
        SaleEntry::setAllPriceKind(rows, msPriceGb);
        break;
    case 4:
        SaleEntry::removeLine(rows, repairs, row);
        break;
    case 5:
        SaleEntry::toggleGift(rows, repairs, row);
        msGiveYn = cell(rows.at(row - 1), Give);
        break;
    case 6: {
        const KeyAnswer key = keypad(false);
        const auto [dcPro, dcAmt] = SaleEntry::keyedDiscount(m_session.order.dcPro, m_session.order.dcAmt, key.mark, amountValue(key.value));
        // Tested before it is stored, so a refused discount leaves the earlier one in force.
        if (const std::optional<QString> refused = SaleEntry::discountRefusal(totalsInput(dcPro, dcAmt))) {
            gfMessageText(*refused);
            break;
        }
        m_session.order.dcPro = dcPro;
        m_session.order.dcAmt = dcAmt;
        break;
    }
    case 7:
        showPopup(QStringLiteral("frmDelivery"));
        break;
    case 8:
        showPopup(QStringLiteral("frmCustomerShr"));
        break;
    case 9:
        SaleEntry::toggleExchange(rows, repairs, row);
        break;
    default:
        break;
    }
    // The pop-ups write the grids themselves; only the line functions above are written back.
    if (index == 2 || index == 3 || index == 4 || index == 5 || index == 9) {
        writeGrids(rows, repairs);
        if (index == 5)
            gsSpreadRowBackColor(*SP1, row, msGiveYn == QLatin1String("*") ? 0xC0FFFF : 0xFFFFFF);
    }
    // Whatever a pop-up or a line function left, the line's alteration rows cover all its pieces.
    if (row <= SP1->MaxRows()) {
        // Read from the grid again, since the key may have changed or the line gone. Removing row
        // 2 of 3 puts the former row 3 here, and removing row 3 skips this block. A quantity of 2
        // gives "2p".
        const QString key = SP1->text(row, Key);
        for (int r = 1; r <= SP3->DataRowCnt(); ++r)
            if (!key.isEmpty() && SP3->text(r, 1) == key)
                SP3->setText(r, 2, SP1->text(row, Qty) + QLatin1Char('p'));
    }
    sSpTotView();
}

// Returns false, with nothing changed, for a row outside the grid or without a school code.
// Otherwise the line becomes the current one.
bool frmSale01::selectLine(int row)
{
    using namespace salecol;
    if (row < 1 || row > SP1->MaxRows() || SP1->text(row, SchoolCd).isEmpty())
        return false;
    const auto text = [&](int col) { return SP1->text(row, col); };
    const LineFigures figures = SaleEntry::lineFigures(lines().at(row - 1));
    msUniformCd = text(ItemCd);
    msUniformNm = text(Item);
    mnAmt = figures.amt;
    mnBPrice = figures.bPrice;
    mnQty = figures.qty;
    msPriceGb = text(PriceGb) == QLatin1String("S") ? QStringLiteral("S") : QStringLiteral("B");
    msSeason = text(Season);
    msSizeTab = text(SizeTab);
    msSize = text(Size);
    mnSPrice = figures.sPrice;
    msSt = text(St);
    msUniformKind.clear();
    mnDcAmt = figures.dcAmt;
    msGiveYn = text(Give);
    // The steps after the button presses use this copy and read the year from the grid again, so
    // they do not depend on what the presses leave in the fields.
    const QString size = msSize;
    sUniformBtnView(m_session.order.schoolCd, m_session.order.schDiv, msSeason);
    cmdRthBtn_Click(msSeason == QLatin1String("N") ? 7 : 8);
    const auto codes = [](const QList<ItemButton>& list, const QString& code) {
        for (int i = 0; i < list.size(); ++i)
            if (list.at(i).code == code) return i;
        return -1;
    };
    // Main items are searched before accessories. An item on neither list only brings a message;
    // the year, size and panel are still set.
    if (const int i = codes(m_items.main, text(ItemCd)); i >= 0) {
        cmdUfBtn_Click(i);
    } else if (const int j = codes(m_items.separate, text(ItemCd)); j >= 0) {
        mbSmAutoAdd = false;
        cmdSMBtn_Click(j);
    } else {
        gfMessage(8090);
    }
    msYear = text(Year);
    sYearBtnPick(msYear);
    for (int k = 0; k < 24; ++k)
        if (!size.isEmpty() && cmdSiBtn[size_t(k)]->text() == size)
            paint(cmdSiBtn[size_t(k)], kChosen);
    // The panel's captions around the line's size; empty when the size is none of the labels.
    const QStringList around = SaleEntry::changeSizes(m_sizes, size);
    for (int i = 0; i < 5; ++i) {
        cmdChgBtn[size_t(5 + i)]->setText(around.at(i));
        // An empty size would equal the empty captions, so it is excluded.
        if (around.at(i) == size && !size.isEmpty())
            paint(cmdChgBtn[size_t(5 + i)], kChosen);
        else
            plain(cmdChgBtn[size_t(5 + i)]);
        cmdChgBtn[size_t(10 + i)]->setText(QString::number(i + 1));
        // Quantity 3 matches at i = 2 and marks button 12; a quantity above 5 or below 1 marks
        // none.
        paint(cmdChgBtn[size_t(10 + i)], figures.qty == i + 1 ? kChosen : kItem);
    }
    // The mid buttons and the change panel take their line from the active row.
    SP1->setActiveCell(1, row);
    return true;
}

void frmSale01::showLineMeasures(int row)
{
    using namespace salecol;
    msReserve = SP1->text(row, Reserve).trimmed();
    msRepair = SP1->text(row, Repair).trimmed();
    if (SP1->text(row, Size) == QLatin1String("A/S"))
        cmdRthBtn_Click(10);
    // Relies on the five measure columns, Length to Hip, standing side by side in the order of the
    // boxes.
    for (int i = 0; i < 5; ++i) txtSIZE[size_t(i)]->setText(SP1->text(row, Length + i));
    txtSizeMemo->setText(SP1->text(row, SizeMemo));
}

void frmSale01::SP1_Click(int row)
{
    if (selectLine(row))
        showLineMeasures(row);
}

// The column decides what follows the selection: alteration, change panel or reservation. Any
// other column only selects, which is what showing a re-sold order needs when it passes column 1.
void frmSale01::SP1_DblClick(int col, int row)
{
    using namespace salecol;
    if (!selectLine(row))
        return;
    const bool noCustomer = lblSchool[3]->text().trimmed().isEmpty() || lblSchool[4]->text().trimmed().isEmpty();
    if (col == Repair) {
        if (noCustomer) {
            cmdMidBtn_Click(8);
            return;
        }
        cmdMidBtn_Click(0);
        // Read after the alteration window has closed, because it may have changed the line's
        // marks.
        msReserve = SP1->text(row, Reserve).trimmed();
        msRepair = SP1->text(row, Repair).trimmed();
        return;
    }
    if (col >= St && col <= PriceGb) {
        Frame1->raise();
        Frame1->show();
    } else if (col == Reserve) {
        if (noCustomer) {
            cmdMidBtn_Click(8);
            return;
        }
        GridRows rows = lines();
        GridRows repairs = repairRows();
        SaleEntry::toggleReserve(rows, repairs, row);
        // The alteration rows are written too, since they follow the line's key, which changes
        // with the reservation. The measures shown below then pick up the new mark.
        writeGrids(rows, repairs);
        SP1->setActiveCell(1, row);
    }
    showLineMeasures(row);
}

void frmSale01::cmdChgBtn_Click(int index)
{
    if (index < 5 || index > 14)
        return;
    const QString caption = cmdChgBtn[size_t(index)]->text();
    // An empty size button (the line's size is none of the item's labels) does nothing; the
    // quantity buttons 10..14, captioned once a line is chosen, are 1 to 5.
    if (caption.isEmpty())
        return;
    const int row = SP1->activeRow();
    GridRows rows = lines();
    GridRows repairs = repairRows();
    // Each press changes one thing and passes "unchanged" for the other: button 7 gives its
    // caption and quantity 0, button 12 an empty size and quantity 3.
    SaleEntry::changeLine(rows, repairs, row, index < 10 ? caption : QString(), index >= 10 ? index - 9 : 0);
    writeGrids(rows, repairs);
    SP1->setActiveCell(1, row);
    Frame1->hide();
    sSpTotView();
}
