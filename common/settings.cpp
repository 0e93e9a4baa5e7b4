#include "settings.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

namespace settings {

QString baseFolder()
{
    const QString env = qEnvironmentVariable("QUELMO_HOME");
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

static QString rawIniValue(const QString& section, const QString& key)
{
    const QString path = iniFilePath();
    if (!QFileInfo::exists(path))
        return {};
    QSettings ini(path, QSettings::IniFormat);
    const QVariant v = ini.value(section + QLatin1Char('/') + key);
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
    const QString values[] = {QStringLiteral(QUELMO_VENDOR_NAME), QString::number(QUELMO_VERSION_MAJOR),
                              QString::number(QUELMO_VERSION_MINOR), QString::number(QUELMO_VERSION_REVISION)};
    const qsizetype i = kVersionKeys.indexOf(key);
    return i < 0 ? QString() : values[i];
}

QString iniValue(const QString& section, const QString& key)
{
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
    auto get = [&](const char* key, const QString& def) {
        const QString v = rawIniValue(section, QString::fromLatin1(key)).trimmed();
        return v.isEmpty() ? def : v;
    };
    s.driver = get("DRIVER", QStringLiteral("QSQLITE")).toUpper();
    const bool sqlite = s.driver == QLatin1String("QSQLITE");
    s.mainDb = get("MAINDB", sqlite ? QStringLiteral("quelmo.db") : QStringLiteral("quelmo"));
    s.auditDb = get("AUDITDB", sqlite ? QStringLiteral("update.db") : QStringLiteral("quelmo_update"));
    if (sqlite) {
        if (QFileInfo(s.mainDb).isRelative()) s.mainDb = baseFolder() + QLatin1Char('/') + s.mainDb;
        if (QFileInfo(s.auditDb).isRelative()) s.auditDb = baseFolder() + QLatin1Char('/') + s.auditDb;
    }
    s.host = get("HOST", {});
    s.port = get("PORT", QStringLiteral("0")).toInt();
    s.user = get("USER", {});
    s.password = rawIniValue(section, QStringLiteral("PASSWORD"));
    return s;
}


QString userSetting(const QString& key, const QString& defaultValue)
{
    QSettings s(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("HARNOAK"), QStringLiteral("HARNOAK"));
    return s.value(QStringLiteral("MENU/") + key, defaultValue).toString();
}

void setUserSetting(const QString& key, const QString& value)
{
    QSettings s(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("HARNOAK"), QStringLiteral("HARNOAK"));
    s.setValue(QStringLiteral("MENU/") + key, value);
}

}  // namespace settings
