#include "goodsreceipts.h"

std::optional<QString> GoodsReceipts::currentModelYear() { return std::nullopt; }

QString GoodsReceipts::today() { return {}; }

std::optional<QList<ReceiptSchool>> GoodsReceipts::schools(const QString&, const QString&) { return std::nullopt; }

std::optional<QList<ReceiptItem>> GoodsReceipts::items(const QString&, Season, Gender, bool) { return std::nullopt; }

Outcome GoodsReceipts::loadEntry(const ReceiptEntryFilter&, ReceiptEntryGrid* grid)
{
    if (grid)
        *grid = {};
    return Outcome::failed();
}

LineBalance GoodsReceipts::balance(const QList<qint64>&, const QStringList&) const { return {}; }

Outcome GoodsReceipts::save(const ReceiptSave&, int* written)
{
    if (written)
        *written = 0;
    return Outcome::failed();
}

std::optional<QList<SizeTableLabels>> GoodsReceipts::headerRows(const QString&) { return std::nullopt; }

Outcome GoodsReceipts::receiptStatus(const ReceiptListFilter&, QList<ReceiptStatusLine>* lines)
{
    if (lines)
        lines->clear();
    return Outcome::failed();
}

Outcome GoodsReceipts::cancel(const QList<ReceiptKey>&, int* deleted)
{
    if (deleted)
        *deleted = 0;
    return Outcome::failed();
}

Outcome GoodsReceipts::outstanding(const ReceiptListFilter&, QList<OutstandingLine>* lines)
{
    if (lines)
        lines->clear();
    return Outcome::failed();
}

QString GoodsReceipts::conditionLine(const ListConditions&) const { return {}; }
