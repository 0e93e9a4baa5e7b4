#pragma once

#include "salelookup.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QStringList>

// Expected slip texts as the printer layer ends their lines.
inline QString sp(int n) { return QString(n, QLatin1Char(' ')); }
inline QString crlf(const QStringList& lines)
{
    QString t;
    for (const QString& l : lines) t += l + QStringLiteral("\r\n");
    return t;
}
inline const QString kRule = QString(21, QChar(0x2500));
inline const QString kRule17 = QString(17, QChar(0x2500));
inline const QString kDash = QString(42, QLatin1Char('-'));

// Receipt bytes kept in golden/ beside this file. QUELMO_UPDATE_GOLDEN=1 writes them anew from what
// the test printed; read them back (iconv -f CP949) before committing.
inline QByteArray golden(const QString& name, const QByteArray& printed)
{
    const QString path = QFileInfo(QString::fromUtf8(__FILE__)).dir().filePath(QStringLiteral("golden/") + name);
    QFile f(path);
    if (qEnvironmentVariableIsSet("QUELMO_UPDATE_GOLDEN")) {
        QDir().mkpath(QFileInfo(path).path());
        if (f.open(QIODevice::WriteOnly))
            f.write(printed);
        return printed;
    }
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A sold line as the lookup's detail holds it.
inline SaleDetailLine soldLine(const char* name, const char* size, const char* cnt, const char* amt, const char* code,
                               const char* st, const char* reserve = "", const char* repair = "", const char* delivery = "")
{
    SaleDetailLine l;
    l.uniformNm = QString::fromUtf8(name);
    l.size = QString::fromUtf8(size);
    l.cnt = QString::fromUtf8(cnt);
    l.amt = QString::fromUtf8(amt);
    l.uniformCd = QString::fromUtf8(code);
    l.st = QString::fromUtf8(st);
    l.reserve = QString::fromUtf8(reserve);
    l.repair = QString::fromUtf8(repair);
    l.delivery = QString::fromUtf8(delivery);
    return l;
}
