/*
 * Keeps the journal as a file of JSON lines that grows by appending: an entry is one line, and a
 * change of its state is a further line naming its id. Nothing rewrites an entry to change its
 * state; the readers work it out by setting the entries against the marks. An entry starts as a
 * leftover, may move to the ones to be cancelled, and leaves both lists once it is marked stored.
 * The id given by append ties these steps together, so the caller has to keep the entry it passed
 * in. Writers set the error text, which describes the latest write only.
 */
#include "paymentjournal.h"

#include "linejournal.h"
#include "settings.h"
#include "terminalclock.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>
#include <QUuid>

namespace {

// These two words are the keys of the mark lines in the file. Changing one would make marks
// already written unrecognised, and their entries would come up again.
const QString kStoredMark = QStringLiteral("stored");
const QString kToCancelMark = QStringLiteral("toCancel");

const QString kCannotWrite = QStringLiteral("결제 기록 파일에 쓸 수 없습니다: %1");

QJsonArray toArray(const QStringList& list)
{
    QJsonArray a;
    for (const QString& s : list) a.append(s);
    return a;
}

QStringList toList(const QJsonValue& v)
{
    // A missing or non-array value gives an empty list, and an element that is no string gives an
    // empty text, so the positions of the others hold.
    QStringList out;
    for (const QJsonValue& s : v.toArray()) out << s.toString();
    return out;
}

QByteArray entryLine(const PaymentJournalEntry& e)
{
    const QJsonObject o{
        {QStringLiteral("id"), e.id},
        {QStringLiteral("company"), e.company},
        {QStringLiteral("storeCd"), e.storeCd},
        {QStringLiteral("ordDt"), e.ordDt},
        {QStringLiteral("ordSeq"), e.ordSeq},
        {QStringLiteral("kind"), e.kind == PaymentJournalEntry::Kind::Cancel ? QStringLiteral("cancel") : QStringLiteral("approval")},
        {QStringLiteral("cells"), toArray(e.cells)},
        {QStringLiteral("cancelMarks"), toArray(e.cancelMarks)},
        {QStringLiteral("cancelledAppNo"), e.cancelledAppNo},
        {QStringLiteral("table"), e.table},
        {QStringLiteral("cancelledPaySeq"), e.cancelledPaySeq},
        {QStringLiteral("cancelledCreditSeq"), e.cancelledCreditSeq},
        {QStringLiteral("writeVer"), e.writeVer},
        {QStringLiteral("appNo"), e.appNo},
        {QStringLiteral("amount"), e.amount},
        {QStringLiteral("maskedCard"), e.maskedCard},
        {QStringLiteral("appDtTm"), e.appDtTm},
        {QStringLiteral("writtenAt"), e.writtenAt},
    };
    // Compact output has no line breaks, and a break inside a text is escaped, which keeps one
    // entry on one line.
    return QJsonDocument(o).toJson(QJsonDocument::Compact);
}

PaymentJournalEntry entryOf(const QJsonObject& o)
{
    PaymentJournalEntry e;
    e.id = o.value(QStringLiteral("id")).toString();
    e.company = o.value(QStringLiteral("company")).toString();
    e.storeCd = o.value(QStringLiteral("storeCd")).toString();
    e.ordDt = o.value(QStringLiteral("ordDt")).toString();
    e.ordSeq = o.value(QStringLiteral("ordSeq")).toString();
    // Any other text, or none, reads as an approval.
    e.kind = o.value(QStringLiteral("kind")).toString() == QLatin1String("cancel") ? PaymentJournalEntry::Kind::Cancel
                                                                                  : PaymentJournalEntry::Kind::Approval;
    e.cells = toList(o.value(QStringLiteral("cells")));
    e.cancelMarks = toList(o.value(QStringLiteral("cancelMarks")));
    e.cancelledAppNo = o.value(QStringLiteral("cancelledAppNo")).toString();
    e.table = o.value(QStringLiteral("table")).toString();
    e.cancelledPaySeq = o.value(QStringLiteral("cancelledPaySeq")).toInt();
    e.cancelledCreditSeq = o.value(QStringLiteral("cancelledCreditSeq")).toInt();
    // A missing count must read as -1, not 0: 0 is a real count, that of an order without a
    // recorded write, and would be compared with the order's present one.
    e.writeVer = o.value(QStringLiteral("writeVer")).toInteger(-1);
    e.appNo = o.value(QStringLiteral("appNo")).toString();
    e.amount = o.value(QStringLiteral("amount")).toString();
    e.maskedCard = o.value(QStringLiteral("maskedCard")).toString();
    e.appDtTm = o.value(QStringLiteral("appDtTm")).toString();
    e.writtenAt = o.value(QStringLiteral("writtenAt")).toString();
    return e;
}

}  // namespace

PaymentJournal::PaymentJournal(const QString& path)
    : m_path(path.isEmpty() ? settings::baseFolder() + QStringLiteral("/PaymentJournal") : path)
{
}

bool PaymentJournal::appendLine(const QByteArray& line, bool sync)
{
    m_error.clear();
    if (linejournal::append(m_path, line, sync))
        return true;
    m_error = kCannotWrite.arg(m_path);
    return false;
}

bool PaymentJournal::append(PaymentJournalEntry& entry, bool forced)
{
    // A new id is given on each call, also to an entry that had one, so appending the same entry
    // twice makes two that are marked separately. The id and time are set even when the write then
    // fails.
    entry.id = QUuid::createUuid().toString(QUuid::WithoutBraces);
    entry.writtenAt = terminalclock::now().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    return appendLine(entryLine(entry), forced);
}

bool PaymentJournal::force()
{
    m_error.clear();
    if (linejournal::sync(m_path))
        return true;
    m_error = kCannotWrite.arg(m_path);
    return false;
}

bool PaymentJournal::markStored(const QString& id)
{
    // Not forced to disk: a mark lost to a power cut only makes the next start find the entry's
    // approval number stored already and pass it over.
    m_error.clear();
    if (linejournal::markDone(m_path, kStoredMark, id, false))
        return true;
    m_error = kCannotWrite.arg(m_path);
    return false;
}

bool PaymentJournal::markToCancel(const QString& id)
{
    m_error.clear();
    // The mark is a line such as {"toCancel": id}. The entry itself stays as written, and a later
    // stored mark ends the waiting.
    const QJsonObject mark{{kToCancelMark, id}};
    if (linejournal::append(m_path, QJsonDocument(mark).toJson(QJsonDocument::Compact), true))
        return true;
    m_error = kCannotWrite.arg(m_path);
    return false;
}

QList<PaymentJournalEntry> PaymentJournal::unsettled(bool toCancel) const
{
    QFile file(m_path);
    // A file that cannot be opened, as before the first append, gives no entries.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // Both passes below work on the same bytes, so a mark written in between cannot put an entry
    // in the wrong list.
    const QByteArray bytes = file.readAll();
    QSet<QString> notToCancel;
    for (const QJsonObject& o : linejournal::unmarked(bytes, kToCancelMark))
        notToCancel.insert(o.value(QStringLiteral("id")).toString());
    QList<PaymentJournalEntry> entries;
    for (const QJsonObject& o : linejournal::unmarked(bytes, kStoredMark)) {
        // Say A, B and C are written, B is marked to be cancelled and C stored. The set then holds
        // A and C, and the entries without a stored mark are A and B. For toCancel false, A is
        // taken, being in the set; for true, B is, being outside it.
        if (notToCancel.contains(o.value(QStringLiteral("id")).toString()) != toCancel)
            entries << entryOf(o);
    }
    return entries;
}

QList<PaymentJournalEntry> PaymentJournal::leftovers() const
{
    return unsettled(false);
}

QList<PaymentJournalEntry> PaymentJournal::toCancel() const
{
    return unsettled(true);
}
