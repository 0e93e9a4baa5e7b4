/*
 * Keeps card approvals and cancels in a local text file, one JSON object per line, until they are
 * stored. An entry first goes through append, which draws its id and forces the line to disk;
 * markStored later appends a mark naming that id, or empties the file when no other entry is
 * waiting. What is left is not kept in memory: entriesLeftIn works it out from the whole file each
 * time, for markStored and leftovers alike.
 */
#include "paymentjournal.h"

#include "settings.h"
#include "terminalclock.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>
#include <QUuid>

#ifdef Q_OS_WIN
#include <io.h>
#else
#include <fcntl.h>
#include <unistd.h>
#endif

namespace {

const QString kCannotWrite = QStringLiteral("결제 기록 파일에 쓸 수 없습니다: %1");

bool syncToDisk(QFile& file)
{
    // Flushing hands QFile's own buffer to the system; the sync call below covers only what the
    // system has already been given.
    if (!file.flush())
        return false;
#if defined(Q_OS_WIN)
    return _commit(file.handle()) == 0;
#elif defined(Q_OS_LINUX)
    // The data and the length it needs to be read back; the file's times can wait.
    return ::fdatasync(file.handle()) == 0;
#else
    return ::fsync(file.handle()) == 0;
#endif
}

// A new file's name is on disk only once its folder is.
void syncFolder(const QString& folder)
{
#ifndef Q_OS_WIN
    // A folder can be opened for reading only. One that does not open is passed over, so the
    // append still counts as done.
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
#else
    Q_UNUSED(folder);
#endif
}

QJsonArray toArray(const QStringList& list)
{
    QJsonArray a;
    for (const QString& s : list) a.append(s);
    return a;
}

// A missing or non-array value gives an empty list. An element that is not text becomes an empty
// string, so the later cells keep their positions.
QStringList toList(const QJsonValue& v)
{
    QStringList out;
    for (const QJsonValue& s : v.toArray()) out << s.toString();
    return out;
}

// Compact JSON holds no raw line break, and one inside a text is escaped, so an entry always fills
// exactly one line; entriesLeftIn splits on that. The key names must match those entryOf reads.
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
        {QStringLiteral("appNo"), e.appNo},
        {QStringLiteral("amount"), e.amount},
        {QStringLiteral("maskedCard"), e.maskedCard},
        {QStringLiteral("appDtTm"), e.appDtTm},
        {QStringLiteral("writtenAt"), e.writtenAt},
    };
    return QJsonDocument(o).toJson(QJsonDocument::Compact);
}

// A missing key reads as empty text or 0, and a kind other than "cancel" reads as an approval.
PaymentJournalEntry entryOf(const QJsonObject& o)
{
    PaymentJournalEntry e;
    e.id = o.value(QStringLiteral("id")).toString();
    e.company = o.value(QStringLiteral("company")).toString();
    e.storeCd = o.value(QStringLiteral("storeCd")).toString();
    e.ordDt = o.value(QStringLiteral("ordDt")).toString();
    e.ordSeq = o.value(QStringLiteral("ordSeq")).toString();
    e.kind = o.value(QStringLiteral("kind")).toString() == QLatin1String("cancel") ? PaymentJournalEntry::Kind::Cancel
                                                                                  : PaymentJournalEntry::Kind::Approval;
    e.cells = toList(o.value(QStringLiteral("cells")));
    e.cancelMarks = toList(o.value(QStringLiteral("cancelMarks")));
    e.cancelledAppNo = o.value(QStringLiteral("cancelledAppNo")).toString();
    e.table = o.value(QStringLiteral("table")).toString();
    e.cancelledPaySeq = o.value(QStringLiteral("cancelledPaySeq")).toInt();
    e.cancelledCreditSeq = o.value(QStringLiteral("cancelledCreditSeq")).toInt();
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
    const QFileInfo info(m_path);
    // Taken before the open, which creates the file; afterwards it could no longer be told that
    // the folder needs syncing.
    const bool existed = info.exists();
    if (!existed && !QDir().mkpath(info.absolutePath())) {
        m_error = kCannotWrite.arg(m_path);
        return false;
    }
    QFile file(m_path);
    // ReadWrite keeps the existing content and lets the last byte be read back.
    if (!file.open(QIODevice::ReadWrite)) {
        m_error = kCannotWrite.arg(m_path);
        return false;
    }
    // A line cut short by a power failure is closed first, so that it stays the only lost one.
    QByteArray out;
    if (file.size() > 0) {
        // If the file ends in `{"id":"a`, the new text starts with a line break: the fragment
        // stays on its own line, fails to parse and is skipped, and the new entry is read whole.
        file.seek(file.size() - 1);
        if (file.read(1) != "\n")
            out += '\n';
    }
    out += line;
    out += '\n';
    // The flush or sync belongs to the result because close() returns none. A short write also
    // counts as failed.
    const bool ok = file.seek(file.size()) && file.write(out) == out.size() && (sync ? syncToDisk(file) : file.flush());
    file.close();
    if (!ok) {
        m_error = kCannotWrite.arg(m_path);
        return false;
    }
    if (!existed)
        syncFolder(info.absolutePath());
    return true;
}

// Fills `id` and `writtenAt` in the caller's entry, even when the write then fails; the caller
// needs that id for markStored.
bool PaymentJournal::append(PaymentJournalEntry& entry)
{
    entry.id = QUuid::createUuid().toString(QUuid::WithoutBraces);
    entry.writtenAt = terminalclock::now().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    return appendLine(entryLine(entry));
}

bool PaymentJournal::markStored(const QString& id)
{
    // Not forced to disk: a mark lost to a power cut only makes the next start find the entry's
    // approval number stored already and pass it over.
    {
        // The inner block closes this handle before appendLine opens the same file again.
        QFile file(m_path);
        if (file.open(QIODevice::ReadWrite)) {
            // With only A left, marking A empties the file. With A and B left, marking A appends a
            // line, since B must survive.
            const QList<PaymentJournalEntry> left = entriesLeftIn(file.readAll());
            // Everything is in the database: the file starts afresh instead of growing for ever.
            if ((left.isEmpty() || (left.size() == 1 && left.first().id == id)) && file.resize(0))
                return true;
        }
    }
    // The "stored" key is what tells a mark from an entry when the file is read back.
    const QJsonObject mark{{QStringLiteral("stored"), id}};
    return appendLine(QJsonDocument(mark).toJson(QJsonDocument::Compact), false);
}

// A file that does not open, as before the first append, gives an empty list.
QList<PaymentJournalEntry> PaymentJournal::leftovers() const
{
    QFile file(m_path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return entriesLeftIn(file.readAll());
}

QList<PaymentJournalEntry> PaymentJournal::entriesLeftIn(const QByteArray& bytes)
{
    // Marks are gathered over the whole file and applied at the end, so their place does not
    // matter: the lines A, B, stored A give B. Entries keep the order of the file.
    QList<PaymentJournalEntry> entries;
    QSet<QString> stored;
    for (const QByteArray& line : bytes.split('\n')) {
        if (line.trimmed().isEmpty())
            continue;
        QJsonParseError error;
        const QJsonDocument doc = QJsonDocument::fromJson(line, &error);
        // A line cut short is skipped by itself and does not stop the reading of those after it.
        if (error.error != QJsonParseError::NoError || !doc.isObject())
            continue;
        const QJsonObject o = doc.object();
        if (o.contains(QStringLiteral("stored")))
            stored.insert(o.value(QStringLiteral("stored")).toString());
        else if (!o.value(QStringLiteral("id")).toString().isEmpty())
            entries << entryOf(o);
    }
    entries.removeIf([&](const PaymentJournalEntry& e) { return stored.contains(e.id); });
    return entries;
}
