/*
 * Sends slips to an ESC/POS printer on a serial port or parallel device, or to a file standing in
 * for either. gsPrtOpen copies the shop's settings into working globals, and gsPrtConnect turns
 * them into an open serial port or a checked path and sets gbPortOpen. The later steps go through
 * gfPrtSend, which encodes the text and chooses the way by gsPortType. The serial port stays open
 * until gsPrtEnd, while the parallel path is opened for each send. All of this state is global, so
 * slips must be sent one after another.
 */
#include "receiptprinter.h"

#include "cp949.h"
#include "settings.h"
#include "storecontext.h"

#include <QFile>
#include <QFileInfo>
#include <QSerialPort>
#include <QThread>

#include <memory>

namespace {

// Built from codes because a zero character would end an ordinary C string; here ESC ! 0 keeps all
// three characters.
QString chars(std::initializer_list<int> codes)
{
    QString s;
    for (int c : codes)
        s += QChar(c);
    return s;
}

constexpr int kEsc = 27;
constexpr int kGs = 29;

}  // namespace

const QString gsEscNormal = chars({kEsc, '!', 0});
const QString gsEscWide = chars({kEsc, '!', 32});
// The quoted '1' goes out as byte 49, while the plain 1 of the bold and reverse strings goes out
// as byte 1.
const QString gsEscCenter = chars({kEsc, 'a', '1'});
const QString gsEscLeft = chars({kEsc, 'a', '0'});
const QString gsEscBoldOn = chars({kEsc, 'E', 1});
const QString gsEscBoldOff = chars({kEsc, 'E', 0});
const QString gsEscReverseOn = chars({kGs, 'B', 1});
const QString gsEscReverseOff = chars({kGs, 'B', 0});
const QString gsEscFeed4 = chars({kEsc, 'd', 4});
const QString gsEscCut = chars({kEsc, 'i'});
const QString gsEscDrawer = chars({kEsc, 'p', 0, 64, 80});
const QString gsLine21 = QString(21, QChar(0x2500));
const QString gsLine17 = QString(17, QChar(0x2500));
const QString gsDash42 = QString(42, QLatin1Char('-'));

QString gsPrtText;
QString gsPrtFooterText;

namespace {

const QString kCrLf = QStringLiteral("\r\n");

int g_endWaitMs = 1000;

// The open serial port of the slip, or the receipt file standing in for it.
std::unique_ptr<QIODevice> g_serial;
// The parallel device (or receipt file) of the slip, taken from the settings when it starts.
QString g_parallelPath;

// Written whole before the slip goes on: a printer that takes nothing for this long is off line.
constexpr int kWriteTimeoutMs = 5000;

QString printerSetting(const QString& key)
{
    return settings::iniText(QStringLiteral("PRINTER"), key);
}

QString receiptFile() { return printerSetting(QStringLiteral("RECEIPTFILE")); }

// A port number as the shop row holds it: a whole number from 1.
int portNumber(const QString& text)
{
    bool ok = false;
    const int n = text.trimmed().toInt(&ok);
    // 0 stands for an unusable port: "3" gives 3, while an empty text, "0" and "256" give 0.
    return ok && n >= 1 && n <= 255 ? n : 0;
}

// A device named in the settings wins over the system's usual name. Callers pass a number from 1,
// so `number - 1` does not go below 0.
QString deviceOf(const QString& kind, int number)
{
    const QString configured = printerSetting(kind + QString::number(number));
    if (!configured.isEmpty())
        return configured;
#ifdef Q_OS_WIN
    return kind + QString::number(number);
#else
    return kind == QLatin1String("COM") ? QStringLiteral("/dev/ttyS%1").arg(number - 1)
                                        : QStringLiteral("/dev/lp%1").arg(number - 1);
#endif
}

struct SerialSettings {
    qint32 baud = 0;
    QSerialPort::Parity parity = QSerialPort::NoParity;
    QSerialPort::DataBits dataBits = QSerialPort::Data8;
    QSerialPort::StopBits stopBits = QSerialPort::OneStop;
};

// "<speed>,<parity>,<data bits>,<stop bits>"; false when any item is not one the line takes.
bool parseSerialSettings(const QString& text, SerialSettings* s)
{
    // "9600,n,8,1" gives 9600 baud, no parity, 8 data bits and one stop bit. On false, `s` may be
    // partly filled and must not be used.
    const QStringList items = text.split(QLatin1Char(','));
    if (items.size() != 4)
        return false;
    bool ok = false;
    s->baud = items[0].trimmed().toInt(&ok);
    if (!ok || s->baud <= 0)
        return false;
    const QString parity = items[1].trimmed().toLower();
    if (parity == QLatin1String("n")) s->parity = QSerialPort::NoParity;
    else if (parity == QLatin1String("e")) s->parity = QSerialPort::EvenParity;
    else if (parity == QLatin1String("o")) s->parity = QSerialPort::OddParity;
    else if (parity == QLatin1String("m")) s->parity = QSerialPort::MarkParity;
    else if (parity == QLatin1String("s")) s->parity = QSerialPort::SpaceParity;
    else return false;
    const int bits = items[2].trimmed().toInt(&ok);
    if (!ok || bits < 5 || bits > 8)
        return false;
    // The cast holds because the enum's values are the bit counts 5 to 8 themselves.
    s->dataBits = QSerialPort::DataBits(bits);
    const QString stop = items[3].trimmed();
    if (stop == QLatin1String("1")) s->stopBits = QSerialPort::OneStop;
    else if (stop == QLatin1String("1.5")) s->stopBits = QSerialPort::OneAndHalfStop;
    else if (stop == QLatin1String("2")) s->stopBits = QSerialPort::TwoStop;
    else return false;
    return true;
}

bool writeAll(QIODevice& device, const QByteArray& bytes)
{
    if (!device.isOpen())
        return false;
    if (device.write(bytes) != bytes.size())
        return false;
    // A serial write only queues the bytes, so the queue is drained here before success is
    // reported. The timeout applies to each wait, not to the whole text. A receipt file skips
    // this; its buffered bytes are flushed in gsPrtEnd.
    if (auto* port = qobject_cast<QSerialPort*>(&device)) {
        while (port->bytesToWrite() > 0) {
            if (!port->waitForBytesWritten(kWriteTimeoutMs))
                return false;
        }
        return port->error() == QSerialPort::NoError;
    }
    return true;
}

// A receipt file grows, and takes a slip in one write when it is flushed; a device is written as
// it is, each send at once (it cannot be wound to an end).
bool openForWriting(QFile& file)
{
    const QFileInfo info(file.fileName());
    // An existing path that is neither a plain file nor a folder is a device, such as /dev/lp0. A
    // path that does not exist yet counts as a receipt file and is created by the open.
    const bool device = info.exists() && !info.isFile() && !info.isDir();
    return file.open(device ? QIODevice::WriteOnly | QIODevice::Unbuffered : QIODevice::WriteOnly | QIODevice::Append);
}

// One write to a device file, opened for it alone as the parallel port is.
bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    if (!openForWriting(file))
        return false;
    const bool ok = file.write(bytes) == bytes.size() && file.flush();
    file.close();
    return ok;
}

// Writes nothing, but a receipt file that does not exist yet is created by this test.
bool canOpenForWriting(const QString& path)
{
    QFile file(path);
    if (!openForWriting(file))
        return false;
    file.close();
    return true;
}

}  // namespace

void gsSetPrtEndWait(int ms) { g_endWaitMs = qMax(0, ms); }

int gfPrtComOpen(const QString& portName, const QString& speed)
{
    if (!portName.left(3).startsWith(QLatin1String("COM"), Qt::CaseInsensitive))
        return 0;
    const int number = portNumber(portName.mid(3));
    SerialSettings s;
    // The shop's speed is the baud rate alone: "9600" becomes "9600,n,8,1". A speed that already
    // carries commas makes more than four items and is refused.
    if (number == 0 || !parseSerialSettings(speed + QStringLiteral(",n,8,1"), &s))
        return 0;
    const QString file = receiptFile();
    if (!file.isEmpty()) {
        // Held locally until it is open, so a failure leaves g_serial untouched.
        auto out = std::make_unique<QFile>(file);
        if (!openForWriting(*out))
            return 0;
        g_serial = std::move(out);
        return 1;
    }
    auto port = std::make_unique<QSerialPort>(deviceOf(QStringLiteral("COM"), number));
    if (!port->open(QIODevice::WriteOnly))
        return 0;
    if (!port->setBaudRate(s.baud) || !port->setParity(s.parity) || !port->setDataBits(s.dataBits)
        || !port->setStopBits(s.stopBits)) {
        port->close();
        return 0;
    }
    g_serial = std::move(port);
    return 1;
}

void gsPrtComClose()
{
    // Whatever the kind of this slip: a shop opened since may have changed it.
    if (g_serial) {
        g_serial->close();
        g_serial.reset();
    }
}

void gsPrtConnect()
{
    // gfPrtSend and gsPrtPrint compare with the long names. A name already converted passes
    // through unchanged, so this step can run again.
    if (gsPortType == QLatin1String("C"))
        gsPortType = QStringLiteral("COM");
    else if (gsPortType == QLatin1String("P"))
        gsPortType = QStringLiteral("LPT");
    gbPortOpen = true;
    // A port left open by an unfinished slip is released first, since the same device may be
    // opened again below.
    gsPrtComClose();
    g_parallelPath.clear();
    if (gsPortType == QLatin1String("COM")) {
        if (gfPrtComOpen(QStringLiteral("COM") + gsPortNo, gsPortSpeed) == 0) {
            gsPrtComClose();
            gbPortOpen = false;
        }
    } else if (gsPortType == QLatin1String("LPT")) {
        // The device is opened anew for each send; a missing one is found out now, not mid-slip.
        const int number = portNumber(gsPortNo);
        if (number > 0) {
            const QString file = receiptFile();
            g_parallelPath = file.isEmpty() ? deviceOf(QStringLiteral("LPT"), number) : file;
        }
        // The path is tried only with a usable number; otherwise it is still empty.
        gbPortOpen = number > 0 && canOpenForWriting(g_parallelPath);
    } else {
        gbPortOpen = false;
    }
}

bool gfPrtSend(const QString& text)
{
    const QByteArray bytes = cp949::encode(text);
    if (gsPortType == QLatin1String("COM"))
        return g_serial && writeAll(*g_serial, bytes);
    // The parallel way adds the CR LF itself, to control strings too; for serial the caller adds
    // it.
    return !g_parallelPath.isEmpty() && writeFile(g_parallelPath, bytes + "\r\n");
}

void gsPrtOpen()
{
    gbPortOpen = false;
    gsPortNo = gsPrtPort;
    gsPortSpeed = gsPrtSpeed;
    // A working copy: gsPrtConnect rewrites gsPortType, and the shop's own gsPrtType keeps its
    // value.
    gsPortType = gsPrtType;
    gsPrtConnect();
}

bool gsPrtPrint(const QString& text)
{
    QString joined = text;
    // Both line ends become one, so "A\r\nB|C" gives three lines. A text ending in CR LF leaves an
    // empty last item, which goes out as a blank line.
    joined.replace(kCrLf, QStringLiteral("|"));
    const QStringList lines = joined.split(QLatin1Char('|'));
    for (const QString& line : lines) {
        // With the port closed nothing is sent and the result is still true; callers learn of it
        // from gbPortOpen.
        if (!gbPortOpen)
            continue;
        const bool serial = gsPortType == QLatin1String("COM");
        if (!gfPrtSend(serial ? line + kCrLf : line))
            return false;
    }
    return true;
}

bool gsPrtFooter()
{
    return !gbPortOpen || gfPrtSend(gsPrtFooterText);
}

bool gsPrtEnd()
{
    QString end;
    // The loop runs once more than gnFeedCount: 0 feeds four lines, 2 feeds twelve.
    for (int i = 0; i <= gnFeedCount; ++i)
        end += gsEscFeed4;
    end += gsEscCut;
    bool ok = true;
    if (gbPortOpen) {
        ok = gfPrtSend(end);
        // The send stands before `&& ok`, so the drawer is kicked even when the cut failed, and
        // the earlier failure is still reported.
        if (gnDrawer != 0)
            ok = gfPrtSend(gsEscDrawer) && ok;
        // The slip's buffered bytes reach the receipt file here, while a failure can still be
        // seen; gsPrtComClose then destroys the object.
        if (auto* file = qobject_cast<QFile*>(g_serial.get()))
            ok = file->flush() && ok;
        gsPrtComClose();
    }
    if (g_endWaitMs > 0)
        QThread::msleep(g_endWaitMs);
    return ok;
}

QString gfPrtPad(const QString& value, int width, const QString& fill, const QString& align)
{
    const int w = qMax(0, width);
    // A cut that would split a character stops before it, and the padding makes up the byte: three
    // Hangul syllables (6 bytes) at width 5 keep two and get one blank. `fill` must be one byte
    // wide, as it is repeated once per missing byte.
    const QString kept = cp949::byteLength(value) > w ? cp949::cut(value, w) : value;
    const QString pad = fill.repeated(w - cp949::byteLength(kept));
    return align == QLatin1String("RT") ? pad + kept : kept + pad;
}

// 1500 at width 8 with "RT" gives four blanks and then the digits.
QString gfPrtPad(qint64 value, int width, const QString& fill, const QString& align)
{
    return gfPrtPad(QString::number(value), width, fill, align);
}
