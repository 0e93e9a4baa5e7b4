#include "linejournal.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QSet>

#ifdef Q_OS_WIN
#include <io.h>
#else
#include <fcntl.h>
#include <unistd.h>
#endif

namespace linejournal {
namespace {

bool syncToDisk(QFile& file)
{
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
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
#else
    Q_UNUSED(folder);
#endif
}

}  // namespace

bool append(const QString& path, const QByteArray& line, bool sync)
{
    const QFileInfo info(path);
    const bool existed = info.exists();
    if (!existed && !QDir().mkpath(info.absolutePath()))
        return false;
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite))
        return false;
    // A line cut short by a power failure is closed first, so that it stays the only lost one.
    QByteArray out;
    if (file.size() > 0) {
        file.seek(file.size() - 1);
        if (file.read(1) != "\n")
            out += '\n';
    }
    out += line;
    out += '\n';
    const bool ok = file.seek(file.size()) && file.write(out) == out.size() && (sync ? syncToDisk(file) : file.flush());
    file.close();
    if (ok && !existed)
        syncFolder(info.absolutePath());
    return ok;
}

bool sync(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadWrite) && syncToDisk(file);
}

QList<QJsonObject> unmarked(const QByteArray& bytes, const QString& markKey)
{
    QList<QJsonObject> entries;
    QSet<QString> marked;
    for (const QByteArray& line : bytes.split('\n')) {
        if (line.trimmed().isEmpty())
            continue;
        QJsonParseError error;
        const QJsonDocument doc = QJsonDocument::fromJson(line, &error);
        if (error.error != QJsonParseError::NoError || !doc.isObject())
            continue;
        const QJsonObject o = doc.object();
        if (o.contains(markKey))
            marked.insert(o.value(markKey).toString());
        else if (!o.value(QStringLiteral("id")).toString().isEmpty())
            entries << o;
    }
    entries.removeIf([&](const QJsonObject& o) { return marked.contains(o.value(QStringLiteral("id")).toString()); });
    return entries;
}

QList<QJsonObject> unmarkedIn(const QString& path, const QString& markKey)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return unmarked(file.readAll(), markKey);
}

bool markDone(const QString& path, const QString& markKey, const QString& id, bool sync)
{
    {
        QFile file(path);
        if (file.open(QIODevice::ReadWrite)) {
            const QList<QJsonObject> left = unmarked(file.readAll(), markKey);
            // Everything is in the database: the file starts afresh instead of growing for ever.
            if ((left.isEmpty() || (left.size() == 1 && left.first().value(QStringLiteral("id")).toString() == id))
                && file.resize(0))
                return sync ? syncToDisk(file) : true;
        }
    }
    const QJsonObject mark{{markKey, id}};
    return append(path, QJsonDocument(mark).toJson(QJsonDocument::Compact), sync);
}

}  // namespace linejournal
