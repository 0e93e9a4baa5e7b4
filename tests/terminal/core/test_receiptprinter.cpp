/*
 * Checks the session's receipt printer by the bytes that arrive at the other end. The fixture
 * points the PRINTER settings at a pseudo-terminal, a file in the test's home or /dev/full, sets
 * the printer kind, port and speed in the session's store, and then runs open, print, footer and
 * end. Settings are changed before open is called, so a test can move the same session from one
 * device to another between slips. The last test stands apart and checks the padding function that
 * fits text into columns counted in bytes.
 */
#include "receiptprinter.h"
#include "terminalsession.h"
#include "receiptfile.h"
#include "testhome.h"

#include <QDir>
#include <QFile>
#include <QSerialPort>
#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <pty.h>
#include <unistd.h>

namespace {

// Takes integers so that a zero can stand among the codes. A plain string literal converted to
// QByteArray would end at that zero and lose the rest of the command.
QByteArray bytes(std::initializer_list<int> codes)
{
    QByteArray b;
    for (int c : codes) b.append(char(c));
    return b;
}

const QByteArray kFeed = bytes({27, 'd', 4});
const QByteArray kCut = bytes({27, 'i'});
const QByteArray kDrawer = bytes({27, 'p', 0, 64, 80});

// A pseudo-terminal standing in for a serial printer: the slave is the device the settings name,
// the master reads what the printer would have received.
struct Pty {
    // -1 means there is nothing to close. A test that closes an end itself puts -1 back, otherwise
    // the destructor would close the same number again, which by then may belong to another file.
    int master = -1;
    int slave = -1;
    QString device;

    Pty()
    {
        char name[256] = {};
        // On failure the device name stays empty, and a test can assert on that before it names
        // the device in the settings.
        if (openpty(&master, &slave, name, nullptr, nullptr) != 0)
            return;
        // Without O_NONBLOCK the read loop below would hang as soon as the pending bytes are used
        // up. With it the next read returns -1 and the loop ends.
        fcntl(master, F_SETFL, fcntl(master, F_GETFL) | O_NONBLOCK);
        device = QString::fromLocal8Bit(name);
    }
    ~Pty()
    {
        if (master >= 0) ::close(master);
        if (slave >= 0) ::close(slave);
    }
    // Takes what is pending and does not wait for more, so the printer must have handed over its
    // bytes before this is called. The bytes are consumed: a second call returns only what came
    // since the first.
    QByteArray read() const
    {
        QByteArray all;
        char buf[4096];
        for (;;) {
            const ssize_t n = ::read(master, buf, sizeof buf);
            if (n <= 0) break;
            all.append(buf, n);
        }
        return all;
    }
};

class ReceiptPrinterTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(home.isValid());
        // Tests that set only COM1 rely on this call having selected the serial kind and that
        // port.
        useSerialPrinter(session);
        session.printer.prtFooterText.clear();
    }
    void TearDown() override
    {
        session.printer.comClose();
    }
    void setPrinter(const QString& key, const QString& value)
    {
        home.setIni(QStringLiteral("PRINTER/") + key, value);
    }
    QString path(const char* name) const { return home.filePath(QString::fromLatin1(name)); }
    // A file that is missing or unreadable gives an empty array, so a comparison with expected
    // bytes fails in the ordinary way.
    static QByteArray readFile(const QString& p)
    {
        QFile f(p);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // One slip: a text of two lines split by CR LF and a "|" inside a third, a footer, the end.
    bool printSlip()
    {
        // Opening at the start of each slip is what makes a setting or store value changed since
        // the last slip count for this one.
        session.printer.open();
        session.printer.prtFooterText = QStringLiteral("비고|X\r\n");
        // The three results are taken first and combined afterwards. Joined directly with &&, a
        // failed print would skip the footer and the end.
        const bool printed = session.printer.print(QStringLiteral("A\r\n한글|B"));
        const bool footer = session.printer.footer();
        const bool ended = session.printer.end();
        return printed && footer && ended;
    }

    // Declared before the session, so the home directory exists when the session is constructed
    // and is still there when it is destroyed.
    TestHome home;
    TerminalSession session;
};

const QByteArray kHangul = QByteArray("\xc7\xd1\xb1\xdb");       // 한글 in CP949
const QByteArray kFooter = QByteArray("\xba\xf1\xb0\xed|X\r\n");  // the footer goes whole, "|" kept

TEST_F(ReceiptPrinterTest, SlipBytesPerPortKindFeedAndDrawer)
{
    // In the text a "|" breaks the line and the last line gets its CR LF too. The parallel kind
    // adds one more CR LF after the footer, after the feed and cut together, and after the drawer
    // command.
    const QByteArray serialText = "A\r\n" + kHangul + "\r\nB\r\n" + kFooter;
    const QByteArray parallelText = "A\r\n" + kHangul + "\r\nB\r\n" + kFooter + "\r\n";
    // The feed command goes out once more than feedCount says: 0 gives one kFeed before the cut, 1
    // gives two.
    struct Case {
        const char* kind;
        int feed;
        int drawer;
        QByteArray expected;
    } cases[] = {
        {"C", 1, 0, serialText + kFeed + kFeed + kCut},
        {"C", 0, 1, serialText + kFeed + kCut + kDrawer},
        {"P", 1, 0, parallelText + kFeed + kFeed + kCut + "\r\n"},
        {"P", 0, 1, parallelText + kFeed + kCut + "\r\n" + kDrawer + "\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.kind) + " feed " + std::to_string(c.feed) + " drawer " + std::to_string(c.drawer));
        session.store.prtType = QString::fromLatin1(c.kind);
        session.store.feedCount = c.feed;
        session.store.drawer = c.drawer;
        QByteArray got;
        if (session.store.prtType == QLatin1String("C")) {
            Pty pty;
            ASSERT_FALSE(pty.device.isEmpty());
            setPrinter(QStringLiteral("COM1"), pty.device);
            ASSERT_TRUE(printSlip());
            got = pty.read();
        } else {
            // Removed first so that the comparison sees the bytes of this case alone.
            QFile::remove(path("lpt1"));
            setPrinter(QStringLiteral("LPT1"), path("lpt1"));
            ASSERT_TRUE(printSlip());
            got = readFile(path("lpt1"));
        }
        EXPECT_TRUE(session.printer.portOpen);
        // Compared as hex, so a failure prints the control bytes legibly.
        EXPECT_EQ(got.toHex(' '), c.expected.toHex(' '));
    }
}

TEST_F(ReceiptPrinterTest, ReceiptFileGetsExactlyThePortsBytes)
{
    session.store.drawer = 1;
    Pty pty;
    setPrinter(QStringLiteral("COM1"), pty.device);
    ASSERT_TRUE(printSlip());
    const QByteArray port = pty.read();
    // Two empty outputs would compare equal, so the serial side has to have produced something
    // first.
    ASSERT_FALSE(port.isEmpty());

    setPrinter(QStringLiteral("RECEIPTFILE"), path("receipt.bin"));
    ASSERT_TRUE(printSlip());
    EXPECT_EQ(readFile(path("receipt.bin")).toHex(' '), port.toHex(' '));
    EXPECT_TRUE(pty.read().isEmpty()) << "the device gets nothing while a receipt file is named";

    // Two slips follow each other in the file.
    ASSERT_TRUE(printSlip());
    EXPECT_EQ(readFile(path("receipt.bin")), port + port);
}

TEST_F(ReceiptPrinterTest, KindWithoutPortPrintsNothing)
{
    setPrinter(QStringLiteral("RECEIPTFILE"), path("receipt.bin"));
    // The kind is matched exactly, a small "c" being no serial printer. Naming a receipt file does
    // not help a kind without a port: the file is not even created.
    for (const char* kind : {"T", "", "c"}) {
        SCOPED_TRACE(kind);
        session.store.prtType = QString::fromLatin1(kind);
        EXPECT_TRUE(printSlip()) << "nothing to send is no failure";
        EXPECT_FALSE(session.printer.portOpen);
        EXPECT_FALSE(QFile::exists(path("receipt.bin")));
    }
}

TEST_F(ReceiptPrinterTest, PortThatCannotBeOpenedLeavesPrintingOff)
{
    Pty pty;
    setPrinter(QStringLiteral("COM1"), pty.device);
    // The paths lead through a directory that does not exist. A file named directly in the home
    // directory would simply be created by the parallel kind.
    setPrinter(QStringLiteral("COM2"), path("missing/tty"));
    setPrinter(QStringLiteral("LPT1"), path("missing/lpt1"));
    struct Case {
        const char* kind;
        const char* port;
        const char* speed;
    } cases[] = {
        {"C", "2", "9600"},     // no such device
        {"C", "", "9600"},      // port not a number
        {"C", "x", "9600"},
        {"C", "0", "9600"},
        {"C", "1", ""},         // speed the line does not take
        {"C", "1", "fast"},
        {"C", "1", "-9600"},
        {"P", "1", ""},         // no such device file
        {"P", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.kind) + " port '" + c.port + "' speed '" + c.speed + "'");
        session.store.prtType = QString::fromLatin1(c.kind);
        session.store.prtPort = QString::fromLatin1(c.port);
        session.store.prtSpeed = QString::fromLatin1(c.speed);
        session.printer.open();
        EXPECT_FALSE(session.printer.portOpen);
        // With the port closed, print and end still return true. False is kept for a write that
        // was tried and failed, so callers have to look at portOpen to learn that nothing is
        // printed.
        EXPECT_TRUE(session.printer.print(QStringLiteral("A")));
        EXPECT_TRUE(session.printer.end());
    }
    EXPECT_TRUE(pty.read().isEmpty());

    // A port that another program holds is busy.
    QSerialPort other(pty.device);
    ASSERT_TRUE(other.open(QIODevice::WriteOnly));
    session.store.prtType = QStringLiteral("C");
    session.store.prtPort = QStringLiteral("1");
    session.store.prtSpeed = QStringLiteral("9600");
    session.printer.open();
    EXPECT_FALSE(session.printer.portOpen);
    other.close();
    session.printer.open();
    EXPECT_TRUE(session.printer.portOpen) << "free again";

    // An unwritable receipt file is no printer either, whatever the kind.
    setPrinter(QStringLiteral("RECEIPTFILE"), path("missing/receipt.bin"));
    session.store.prtPort = QStringLiteral("1");
    session.store.prtSpeed = QStringLiteral("9600");
    for (const char* kind : {"C", "P"}) {
        session.store.prtType = QString::fromLatin1(kind);
        session.printer.open();
        EXPECT_FALSE(session.printer.portOpen) << kind;
    }
}

TEST_F(ReceiptPrinterTest, FailedWriteIsReturned)
{
    // A device that takes no byte: the open succeeds, every write fails.
    session.store.prtType = QStringLiteral("P");
    setPrinter(QStringLiteral("LPT1"), QStringLiteral("/dev/full"));
    session.printer.open();
    // Asserted because a closed port would make print return true, and the failures below would
    // not be about writing at all.
    ASSERT_TRUE(session.printer.portOpen);
    EXPECT_FALSE(session.printer.print(QStringLiteral("A")));
    session.printer.prtFooterText = QStringLiteral("F");
    EXPECT_FALSE(session.printer.footer());
    EXPECT_FALSE(session.printer.end());

    setPrinter(QStringLiteral("RECEIPTFILE"), QStringLiteral("/dev/full"));
    session.store.prtType = QStringLiteral("C");
    session.printer.open();
    ASSERT_TRUE(session.printer.portOpen);
    EXPECT_FALSE(session.printer.print(QStringLiteral("A")));
}

TEST_F(ReceiptPrinterTest, SerialPrinterGoneMidSlipIsAFailedWrite)
{
    Pty pty;
    setPrinter(QStringLiteral("COM1"), pty.device);
    session.printer.open();
    ASSERT_TRUE(session.printer.portOpen);
    ::close(pty.master);
    // Both ends are closed after the printer has opened the device, so portOpen is still true and
    // the loss shows only when print writes.
    pty.master = -1;
    ::close(pty.slave);
    pty.slave = -1;
    EXPECT_FALSE(session.printer.print(QStringLiteral("A\r\nB")));
}

TEST_F(ReceiptPrinterTest, PadCutsAtByteWidth)
{
    const QString hangul3 = QStringLiteral("가나다");
    // Width counts CP949 bytes, two for a Hangul syllable or a line-drawing character. Three
    // syllables in width 5 keep two, 4 bytes, and one blank fills the rest. Text that is too long
    // loses its right end under RT as well: "ABCDEF" in 5 gives "ABCDE". LF acts like LT.
    struct Case {
        QString value;
        int width;
        const char* align;
        QString expected;
    } cases[] = {
        {QStringLiteral("AB"), 5, "RT", QStringLiteral("   AB")},
        {QStringLiteral("AB"), 5, "LT", QStringLiteral("AB   ")},
        {QStringLiteral("AB"), 5, "LF", QStringLiteral("AB   ")},
        {QStringLiteral("ABCDE"), 5, "RT", QStringLiteral("ABCDE")},
        {QStringLiteral("ABCDEF"), 5, "RT", QStringLiteral("ABCDE")},
        {hangul3, 4, "LT", QStringLiteral("가나")},
        {hangul3, 5, "LT", QStringLiteral("가나 ")},  // the third syllable would be split
        {hangul3, 5, "RT", QStringLiteral(" 가나")},
        {hangul3, 6, "LT", hangul3},
        {QStringLiteral("─"), 3, "LT", QStringLiteral("─ ")},
        {gsLine21, 42, "LT", gsLine21},
        {gsLine21, 41, "LT", gsLine21.left(20) + QLatin1Char(' ')},
        {QString(), 3, "LT", QStringLiteral("   ")},
        {QStringLiteral("AB"), 0, "LT", QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value.toStdString() + " in " + std::to_string(c.width) + " " + c.align);
        EXPECT_EQ(gfPrtPad(c.value, c.width, QStringLiteral(" "), QString::fromLatin1(c.align)), c.expected);
    }
    // Numbers are padded as their plain text. The sign gets no special place, so -5 in width 3
    // filled with "0" becomes "0-5".
    EXPECT_EQ(gfPrtPad(12345, 7, QStringLiteral(" "), QStringLiteral("RT")), QStringLiteral("  12345"));
    EXPECT_EQ(gfPrtPad(-5, 3, QStringLiteral("0"), QStringLiteral("RT")), QStringLiteral("0-5"));
}

}  // namespace
