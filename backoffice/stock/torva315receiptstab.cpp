/*
 * Lists the receipts of a period and cancels the ticked ones. Each row carries its receipt's key
 * in three zero-width columns, written by cmdViewSale_Click() and read back by cmdDelete_Click(),
 * so cancelling needs no second copy of the list. After a successful cancel the list is read
 * again. Layout, filters and the query run come from TORVA315ListTab.
 */
#include "torva315receiptstab.h"

#include "busyguard.h"
#include "formkit.h"
#include "spreadgrid.h"
#include "torva315.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>

using namespace formkit;

namespace {

constexpr int kLines = 30;
const QString kFont = QStringLiteral("굴림체");

// Columns 1 to 5 are the leading ones, 6 the size table, 7 to 30 the 24 quantities, 31 to 33
// shipper, receiver and tick, and 34 to 36 the key. These numbers must move together with the
// column lists in setupColumns().
constexpr int kStatusCols = 36;
constexpr int kFirstStatusQtyCol = 7;
constexpr int kStatusTotalCol = 5;
constexpr int kShipperCol = 31;
constexpr int kReceiverCol = 32;
constexpr int kTickCol = 33;
constexpr int kKeyStoreCol = 34;
constexpr int kKeyDateCol = 35;
constexpr int kKeySeqCol = 36;
// Ends at the receiver column, which keeps the tick and the key columns out of the export.
constexpr int kStatusExportCols = 32;

}  // namespace

TORVA315ReceiptsTab::TORVA315ReceiptsTab(GoodsReceipts& logic, ReceiptPickers& pickers, ReceiptFilters& filters,
                                         BackOfficeScreen& screen)
    : TORVA315ListTab(1, logic, pickers, filters, screen)
{
    cmdDelete = new QPushButton(QStringLiteral("입고취소"), listFrame);
    cmdDelete->setObjectName(QStringLiteral("cmdDelete"));
    // The base constructor has already run and created m_head.
    m_head->addWidget(cmdDelete);
    connect(cmdView, &QPushButton::clicked, this, [this] { cmdViewSale_Click(); });
    connect(cmdDelete, &QPushButton::clicked, this, [this] { cmdDelete_Click(); });
}

void TORVA315ReceiptsTab::setupColumns(const SpreadSizeColumns& sizes, const SpreadLook& look)
{
    gsSpreadSetup(*grid, {{"입고일", 12, "M"}, {"학교 [성]", 15, "L"}, {"복종", 15, "L"}, {"연식", 5, "M"}, {"합계", 6, "R"}},
                  sizes,
                  {{"출고처", 15, "L"}, {"입고처", 15, "L"}, {"□", 3, "M", spread::KindCheck}, {"STORECD", 0, "L"},
                   {"INDT", 0, "L"}, {"INSEQ", 0, "L"}},
                  look);
}

void TORVA315ReceiptsTab::mergeCells()
{
    gsSpreadHeaderColMerge(*grid, 0, 4);
    gsSpreadHeaderColMerge(*grid, kShipperCol, kTickCol);
    gsSpreadColMerge(*grid, 1, 4);
}

int TORVA315ReceiptsTab::exportColumns() const { return kStatusExportCols; }

void TORVA315ReceiptsTab::sStatusGridSet() { layoutGrid(); }

void TORVA315ReceiptsTab::cmdViewSale_Click()
{
    sStatusGridSet();
    {
        // The list's set-up once more: its header rows stay, its columns no longer freeze.
        RedrawOff redraw{grid};
        gsSpreadInit(*grid, kFont, 10, 18, 18, 0, 12632256, 3, true, true, 1);
        // These blank lines remain on view when the query is refused, as read() then leaves the
        // grid alone.
        grid->setMaxRows(kLines);
        grid->setMaxCols(kStatusCols);
    }
    QList<ReceiptStatusLine> lines;
    if (!read([&](const ReceiptListFilter& f) { return m_logic.receiptStatus(f, &lines); }))
        return;
    BusyCursor busy;
    RedrawOff redraw{grid};
    // The receiver is the shop chosen in the filter, the same for every row, and is not taken from
    // the lines.
    const QString shop = m_filters.cboStore[1]->currentText().trimmed();
    for (const ReceiptStatusLine& l : lines) {
        const int r = grid->MaxRows() + 1;
        grid->setMaxRows(r);
        const QStringList head = {l.receiptDate, l.schoolLabel, l.itemName, l.yearCode, QString(), l.sizeTab};
        for (int c = 1; c <= head.size(); ++c)
            put(*grid, r, c, head.at(c - 1));
        putQuantities(r, kFirstStatusQtyCol, kStatusTotalCol, l.quantities);
        put(*grid, r, kShipperCol, l.shipper);
        put(*grid, r, kReceiverCol, shop);
        grid->setValue(r, kTickCol, QStringLiteral("0"));
        put(*grid, r, kKeyStoreCol, l.storeCd);
        put(*grid, r, kKeyDateCol, l.inboundDt);
        put(*grid, r, kKeySeqCol, qint64(l.inboundSeq));
    }
    listed(long(lines.size()));
}

void TORVA315ReceiptsTab::cmdDelete_Click()
{
    QList<ReceiptKey> keys;
    // A text comparison: "1" sorts after "0" and counts as ticked, while "0" and an empty cell do
    // not.
    for (int r = 1; r <= grid->DataRowCnt(); ++r)
        if (grid->value(r, kTickCol).trimmed() > QLatin1String("0"))
            keys.append({grid->text(r, kKeyStoreCol).trimmed(), grid->text(r, kKeyDateCol).trimmed(),
                         int(grid->number(r, kKeySeqCol))});
    // With nothing ticked the empty list is still handed over, and the outcome shown is whatever
    // cancel() answers. After a failure the ticks stay as they were.
    const Outcome result = whileBusy([&] { return m_logic.cancel(keys); });
    gsShowOutcome(result);
    if (!result.ok())
        return;
    // Reads with the filters as they stand now, which may differ from those the cancelled rows
    // were listed under.
    cmdViewSale_Click();
}
