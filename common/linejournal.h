#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QString>

// A file of one JSON object a line for what must outlive the program until the database has it:
// an entry is on disk before its append returns, and is dropped by a later mark line naming its id.
// A line cut short by a power failure stays the only one lost.
namespace linejournal {

// Appends `line` and a line end; with `sync`, returns only once the disk has them. False when the
// file cannot be written.
bool append(const QString& path, const QByteArray& line, bool sync = true);

// Forces what the file holds to disk; false when it cannot be opened or synced.
bool sync(const QString& path);

// The entries (objects with an "id") of the file, oldest first, less those a mark line
// {markKey: id} names. A line that cannot be read is passed over.
QList<QJsonObject> unmarked(const QByteArray& bytes, const QString& markKey);
QList<QJsonObject> unmarkedIn(const QString& path, const QString& markKey);

// Marks the entry `id` done: the file is emptied when nothing else is left in it, else a mark line
// is appended (forced to disk with `sync`).
bool markDone(const QString& path, const QString& markKey, const QString& id, bool sync);

}  // namespace linejournal
