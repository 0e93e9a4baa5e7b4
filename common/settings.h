#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

// The installation's settings file and folders, all under one base folder, and the per-user
// settings of the platform.
namespace settings {

// The base folder: $QUELMO_HOME, else C:\QUELMO on Windows and ~/.local/share/quelmo elsewhere.
QString baseFolder();
QString iniFilePath();                 // <base>/Quelmo.ini
QString reportFormFolder();            // <base>/Report Form
QString reportFolder();                // <base>/Report

// A key of the settings file read as the platform's profile call would: a missing file or key is
// an empty text, a value keeps at most 29 characters and is trimmed. In section "VERSION" a key
// that is missing or blank is the program's own value instead, so the caption is never "ver. .."
QString iniValue(const QString& section, const QString& key);

// A key of the settings file read whole and trimmed, for the paths of devices, files and
// libraries that the profile-style cut above would shorten; empty when the file or key is missing.
QString iniText(const QString& section, const QString& key);

// The keys of section "VERSION" and the program's own value of each, from the build: the vendor
// name, then the major, minor and revision numbers. Empty for any other key.
inline const QStringList kVersionKeys = {QStringLiteral("VNDRNM"), QStringLiteral("VERSIONMAJOR"),
                                         QStringLiteral("VERSIONMINOR"), QStringLiteral("VERSIONREVISION")};
QString programVersionValue(const QString& key);

struct DbSettings {
    QString driver;     // QSQLITE or QPSQL
    QString mainDb;     // a file (SQLite, relative to the base folder) or a database name
    QString auditDb;
    QString host;
    int port = 0;
    QString user;
    QString password;   // optional; PostgreSQL can take it from libpq's password file instead
    int lockWaitSeconds = 30;  // LOCKWAIT: how long a statement waits for another's lock
};

// Section "DATABASE" of the settings file, with the embedded SQLite databases as the default.
DbSettings dbSettings();

// Per-user settings (the registry on Windows): application "HARNOAK", section "MENU".
QString userSetting(const QString& key, const QString& defaultValue = {});
void setUserSetting(const QString& key, const QString& value);

}  // namespace settings
