#pragma once

#include "terminalsession.h"
#include "testhome.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringDecoder>

// The shop's receipt printer as a serial one, with no pause after a slip.
inline void useSerialPrinter(TerminalSession& session)
{
    session.printer.setEndWait(0);
    session.store.prtType = QStringLiteral("C");
    session.store.prtPort = QStringLiteral("1");
    session.store.prtSpeed = QStringLiteral("9600");
    session.store.feedCount = 1;
    session.store.drawer = 0;
}

// The same printer with a file of the test's base folder for its port: what the program prints is
// read back from the file.
inline void useReceiptFile(const TestHome& home, TerminalSession& session, const QString& name = QStringLiteral("receipt.bin"))
{
    home.setIni(QStringLiteral("PRINTER/RECEIPTFILE"), home.filePath(name));
    useSerialPrinter(session);
}

// The bytes printed into the file so far; the file goes, so that the next slip is read alone.
inline QByteArray takePrinted(const QString& path)
{
    QFile f(path);
    const QByteArray bytes = f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    f.remove();
    return bytes;
}

// Everything printed into the file, as the text the printer's code page makes of it.
inline QString printedText(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QStringDecoder("windows-949").decode(f.readAll()) : QString();
}
