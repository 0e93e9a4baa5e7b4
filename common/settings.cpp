/*
 * Finds the base folder, reads the settings file below it and turns the texts into trimmed values,
 * version fallbacks and database settings. Every read of that file goes through `rawIniValue` to
 * one shared, locked reader, and the callers differ in how they cut, trim and default the result.
 * Per-user settings take a separate path through the platform's own store and share nothing with
 * that reader.
 */
#include "settings.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

#include <memory>
#include <mutex>

namespace settings {

QString baseFolder()
{
    const QString env = qEnvironmentVariable("QUELMO_HOME");
    // An empty variable counts as unset. cleanPath drops a trailing slash, so `/srv/q/` gives
    // `/srv/q/Quelmo.ini` and not a doubled separator.
    if (!env.isEmpty())
        return QDir::cleanPath(env);
#ifdef Q_OS_WIN
    return QStringLiteral("C:/QUELMO");
#else
    return QDir::homePath() + QStringLiteral("/.local/share/quelmo");
#endif
}

QString iniFilePath() { return baseFolder() + QStringLiteral("/Quelmo.ini"); }
QString reportFormFolder() { return baseFolder() + QStringLiteral("/Report Form"); }
QString reportFolder() { return baseFolder() + QStringLiteral("/Report"); }

namespace {

// The file is read for every setting asked, and making a reader of it each time showed in the
// checkout's time: one reader is kept while the file keeps its size and time, which is also when
// the platform's reader would read it again.
class IniFile {
public:
    QVariant value(const QString& path, const QString& key)
    {
        const QFileInfo info(path);
        if (!info.exists())
            return {};
        const QDateTime modified = info.lastModified();
        // The lock covers the lookup as well as the replacement of the reader, because one
        // QSettings object may not be used by two threads at once.
        const std::lock_guard<std::mutex> lock(m_mutex);
        if (!m_ini || m_path != path || m_size != info.size() || m_modified != modified) {
            m_ini = std::make_unique<QSettings>(path, QSettings::IniFormat);
            m_path = path;
            m_size = info.size();
            m_modified = modified;
        }
        return m_ini->value(key);
    }

private:
    std::mutex m_mutex;
    std::unique_ptr<QSettings> m_ini;
    QString m_path;
    qint64 m_size = -1;
    QDateTime m_modified;
};

IniFile g_ini;

}  // namespace

static QString rawIniValue(const QString& section, const QString& key)
{
    const QVariant v = g_ini.value(iniFilePath(), section + QLatin1Char('/') + key);
    // An unquoted value holding commas comes back as a list; the profile call reads the line whole.
    if (v.typeId() == QMetaType::QStringList)
        return v.toStringList().join(QLatin1Char(','));
    return v.toString();
}

QString programVersionValue(const QString& key)
{
#if !defined(QUELMO_VENDOR_NAME) || !defined(QUELMO_VERSION_MAJOR) || !defined(QUELMO_VERSION_MINOR) \
    || !defined(QUELMO_VERSION_REVISION)
#error "the build passes the program's name and version (QUELMO_VENDOR_NAME, QUELMO_VERSION_*)"
#endif
    // The order must match kVersionKeys, since the key's position there picks the value here:
    // VERSIONMINOR is at index 2 and takes the third entry. A key added to one list needs its
    // value in the other.
    const QString values[] = {QStringLiteral(QUELMO_VENDOR_NAME), QString::number(QUELMO_VERSION_MAJOR),
                              QString::number(QUELMO_VERSION_MINOR), QString::number(QUELMO_VERSION_REVISION)};
    const qsizetype i = kVersionKeys.indexOf(key);
    return i < 0 ? QString() : values[i];
}

QString iniValue(const QString& section, const QString& key)
{
    // The cut comes before the trim, so blanks kept at the front of a quoted value use up part of
    // the 29 characters.
    const QString value = rawIniValue(section, key).left(29).trimmed();
    if (value.isEmpty() && section == QLatin1String("VERSION"))
        return programVersionValue(key);
    return value;
}

QString iniText(const QString& section, const QString& key)
{
    return rawIniValue(section, key).trimmed();
}

DbSettings dbSettings()
{
    DbSettings s;
    const QString section = QStringLiteral("DATABASE");
    // A blank value counts as missing and takes the default, unlike the password below, which
    // bypasses this helper.
    auto get = [&](const char* key, const QString& def) {
        const QString v = rawIniValue(section, QString::fromLatin1(key)).trimmed();
        return v.isEmpty() ? def : v;
    };
    // The driver is settled first because the default database names depend on it; any name but
    // QSQLITE gets the server-style names.
    s.driver = get("DRIVER", QStringLiteral("QSQLITE")).toUpper();
    const bool sqlite = s.driver == QLatin1String("QSQLITE");
    s.mainDb = get("MAINDB", sqlite ? QStringLiteral("quelmo.db") : QStringLiteral("quelmo"));
    s.auditDb = get("AUDITDB", sqlite ? QStringLiteral("update.db") : QStringLiteral("quelmo_update"));
    if (sqlite) {
        // A bare `quelmo.db` thus lands in the base folder whatever the working directory is,
        // while an absolute path stays as written.
        if (QFileInfo(s.mainDb).isRelative()) s.mainDb = baseFolder() + QLatin1Char('/') + s.mainDb;
        if (QFileInfo(s.auditDb).isRelative()) s.auditDb = baseFolder() + QLatin1Char('/') + s.auditDb;
    }
    s.host = get("HOST", {});
    // Text that is no number also becomes 0, the same as a missing port.
    s.port = get("PORT", QStringLiteral("0")).toInt();
    s.user = get("USER", {});
    // Read without trimming, since blanks at either end can belong to a password.
    s.password = rawIniValue(section, QStringLiteral("PASSWORD"));
    // A value that is no whole number of seconds above zero keeps the default.
    bool ok = false;
    const int wait = get("LOCKWAIT", QStringLiteral("30")).toInt(&ok);
    // 3600 is the highest wait accepted; 0, 3601 or `2.5` all leave 30 in place.
    if (ok && wait > 0 && wait <= 3600)
        s.lockWaitSeconds = wait;
    return s;
}


QString userSetting(const QString& key, const QString& defaultValue)
{
    QSettings s(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("HARNOAK"), QStringLiteral("HARNOAK"));
    // The default is returned only when the key is absent; a stored empty text comes back empty.
    return s.value(QStringLiteral("MENU/") + key, defaultValue).toString();
}

void setUserSetting(const QString& key, const QString& value)
{
    // Scope, names and the `MENU/` prefix must equal those in `userSetting`, or a stored value
    // would not be found again. The object writes its pending change when it is destroyed at the
    // end of the call.
    QSettings s(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("HARNOAK"), QStringLiteral("HARNOAK"));
    s.setValue(QStringLiteral("MENU/") + key, value);
}

}  // namespace settings
