/*
 * Encodes receipt text as CP949 and sends it to a serial port, a parallel device, or the
 * RECEIPTFILE file that replaces either. open() copies the shop's port settings and connect()
 * leaves the outcome in portOpen; while that is false, print(), footer() and end() send nothing
 * and still report success. A COM slip holds one device open in m_serial until end() closes it,
 * whereas an LPT slip reopens m_parallelPath for every send. A slip therefore runs open(),
 * print(), footer(), end().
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

const QString kCrLf = QStringLiteral("\r\n");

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
    // 0 means no usable port: empty text, "0", "256" and "COM1" all give it, while " 2 " gives 2.
    bool ok = false;
    const int n = text.trimmed().toInt(&ok);
    return ok && n >= 1 && n <= 255 ? n : 0;
}

QString deviceOf(const QString& kind, int number)
{
    // A PRINTER entry such as COM2 overrides the device name. Without one, Windows takes the name
    // as it is, and elsewhere devices count from 0: COM2 becomes /dev/ttyS1 and LPT1 becomes
    // /dev/lp0.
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
    const QStringList items = text.split(QLatin1Char(','));
    if (items.size() != 4)
        return false;
    bool ok = false;
    // The items are written into s as they are read, so after a false return it may be half filled
    // and must not be used.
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
    // A serial write only queues the bytes, so they are waited for here. The timeout applies to
    // each wait, not to the whole slip. A buffered file passes straight on and is flushed in
    // end().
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
    // A path that does not exist yet counts as a receipt file, and appending creates it.
    const QFileInfo info(file.fileName());
    const bool device = info.exists() && !info.isFile() && !info.isDir();
    return file.open(device ? QIODevice::WriteOnly | QIODevice::Unbuffered : QIODevice::WriteOnly | QIODevice::Append);
}

// One write to a device file, opened for it alone as the parallel port is.
bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    if (!openForWriting(file))
        return false;
    // Flushing before the close lets a failed buffered write show in the result.
    const bool ok = file.write(bytes) == bytes.size() && file.flush();
    file.close();
    return ok;
}

// Nothing is written by this probe, though a missing receipt file is created empty.
bool canOpenForWriting(const QString& path)
{
    QFile file(path);
    if (!openForWriting(file))
        return false;
    file.close();
    return true;
}

}  // namespace

ReceiptPrinter::ReceiptPrinter(const StoreContext& shop)
    : m_shop(shop)
{
}

ReceiptPrinter::~ReceiptPrinter() = default;

// A negative wait becomes 0, which end() treats as no wait.
void ReceiptPrinter::setEndWait(int ms) { m_endWaitMs = qMax(0, ms); }

int ReceiptPrinter::comOpen(const QString& portName, const QString& speed)
{
    if (!portName.left(3).startsWith(QLatin1String("COM"), Qt::CaseInsensitive))
        return 0;
    const int number = portNumber(portName.mid(3));
    SerialSettings s;
    // The speed must be a bare number, since parity, data bits and stop bits are added here:
    // "9600" becomes "9600,n,8,1", but "9600,e,7,1" would make seven items and be refused.
    if (number == 0 || !parseSerialSettings(speed + QStringLiteral(",n,8,1"), &s))
        return 0;
    const QString file = receiptFile();
    // The file takes the port's place only after the port number and speed passed, so bad shop
    // settings fail with a file too.
    if (!file.isEmpty()) {
        auto out = std::make_unique<QFile>(file);
        if (!openForWriting(*out))
            return 0;
        m_serial = std::move(out);
        return 1;
    }
    auto port = std::make_unique<QSerialPort>(deviceOf(QStringLiteral("COM"), number));
    if (!port->open(QIODevice::WriteOnly))
        return 0;
    // On an open port each setter reports whether the device took the value, so a refused setting
    // is found before anything prints.
    if (!port->setBaudRate(s.baud) || !port->setParity(s.parity) || !port->setDataBits(s.dataBits)
        || !port->setStopBits(s.stopBits)) {
        port->close();
        return 0;
    }
    m_serial = std::move(port);
    return 1;
}

void ReceiptPrinter::comClose()
{
    // Whatever the kind of this slip: a shop opened since may have changed it.
    if (m_serial) {
        m_serial->close();
        m_serial.reset();
    }
}

void ReceiptPrinter::connect()
{
    // send() and print() compare with the long names only, so the short forms must be replaced
    // before anything is sent.
    if (portType == QLatin1String("C"))
        portType = QStringLiteral("COM");
    else if (portType == QLatin1String("P"))
        portType = QStringLiteral("LPT");
    portOpen = true;
    // Both targets are cleared first, so a failed connect cannot leave send() writing to the
    // previous slip's device.
    comClose();
    m_parallelPath.clear();
    if (portType == QLatin1String("COM")) {
        if (comOpen(QStringLiteral("COM") + portNo, portSpeed) == 0) {
            comClose();
            portOpen = false;
        }
    } else if (portType == QLatin1String("LPT")) {
        // The device is opened anew for each send; a missing one is found out now, not mid-slip.
        const int number = portNumber(portNo);
        if (number > 0) {
            const QString file = receiptFile();
            m_parallelPath = file.isEmpty() ? deviceOf(QStringLiteral("LPT"), number) : file;
        }
        portOpen = number > 0 && canOpenForWriting(m_parallelPath);
    } else {
        portOpen = false;
    }
}

bool ReceiptPrinter::send(const QString& text)
{
    // The parallel branch ends every send with CR LF, control sequences included; the serial
    // branch sends the bytes unchanged, which is why print() adds the line end for COM alone.
    const QByteArray bytes = cp949::encode(text);
    if (portType == QLatin1String("COM"))
        return m_serial && writeAll(*m_serial, bytes);
    return !m_parallelPath.isEmpty() && writeFile(m_parallelPath, bytes + "\r\n");
}

void ReceiptPrinter::open()
{
    portOpen = false;
    portNo = m_shop.prtPort;
    portSpeed = m_shop.prtSpeed;
    portType = m_shop.prtType;
    connect();
}

bool ReceiptPrinter::print(const QString& text)
{
    QString joined = text;
    // CR LF and "|" both break a line, so "A|B\r\nC" prints three lines and a "|" itself never
    // reaches the paper. Text ending in CR LF adds one blank line.
    joined.replace(kCrLf, QStringLiteral("|"));
    const QStringList lines = joined.split(QLatin1Char('|'));
    for (const QString& line : lines) {
        if (!portOpen)
            continue;
        const bool serial = portType == QLatin1String("COM");
        if (!send(serial ? line + kCrLf : line))
            return false;
    }
    return true;
}

bool ReceiptPrinter::footer()
{
    return !portOpen || send(prtFooterText);
}

bool ReceiptPrinter::end()
{
    QString end;
    // The loop runs feedCount + 1 times: 0 feeds once, 3 feeds four times. The feeds go ahead of
    // the cut in the same send.
    for (int i = 0; i <= m_shop.feedCount; ++i)
        end += gsEscFeed4;
    end += gsEscCut;
    bool ok = true;
    if (portOpen) {
        ok = send(end);
        // The drawer command is sent even if the cut failed; ok keeps the earlier failure.
        if (m_shop.drawer != 0)
            ok = send(gsEscDrawer) && ok;
        // A receipt file may still hold the slip in its buffer, so it is flushed while the result
        // can be reported.
        if (auto* file = qobject_cast<QFile*>(m_serial.get()))
            ok = file->flush() && ok;
        comClose();
    }
    if (m_endWaitMs > 0)
        QThread::msleep(m_endWaitMs);
    return ok;
}

QString gfPrtPad(const QString& value, int width, const QString& fill, const QString& align)
{
    const int w = qMax(0, width);
    // Widths count CP949 bytes, in which a Hangul syllable takes two: "가나" at width 6 gets two
    // fills. The fill should be a single byte, or the column grows too wide. Any align other than
    // "RT" pads on the right.
    const QString kept = cp949::byteLength(value) > w ? cp949::cut(value, w) : value;
    const QString pad = fill.repeated(w - cp949::byteLength(kept));
    return align == QLatin1String("RT") ? pad + kept : kept + pad;
}

QString gfPrtPad(qint64 value, int width, const QString& fill, const QString& align)
{
    return gfPrtPad(QString::number(value), width, fill, align);
}
