#pragma once

#include <QString>

#include <initializer_list>
#include <memory>

// The receipt printer: one ESC/POS printer per terminal, on a serial port (PRTTYPE "C") or a
// parallel/USB device (PRTTYPE "P") as the opened shop's settings say. Every slip is sent in the
// same order: open, then print (once or more), footer (receipts), end. Texts
// are encoded in CP949; every width counts CP949 bytes (a Hangul syllable and "─" take two).
//
// Settings file (Quelmo.ini under the base folder), section [PRINTER]:
//   COM<n>=<device>      the serial device of port n, e.g. COM1=/dev/ttyS0 or a pseudo-terminal
//                        path; without it COM<n> on Windows and /dev/ttyS<n-1> elsewhere
//   LPT<n>=<device>      the device file of parallel port n, e.g. LPT1=/dev/usb/lp0; without it
//                        LPT<n> on Windows and /dev/lp<n-1> elsewhere
//   RECEIPTFILE=<path>   when set, slips of kinds "C" and "P" are appended to this file instead of
//                        going to the device: exactly the bytes the port would get (tests, a demo,
//                        a terminal without a printer). The shop's port and speed are still checked.
// Device and file paths are read whole (the 29-character cut of the other keys does not apply).

namespace receiptcodes {
inline QString escChars(std::initializer_list<int> codes)
{
    QString s;
    for (int c : codes)
        s += QChar(c);
    return s;
}
}  // namespace receiptcodes

// Control strings, as text (ESC = 27, GS = 29); gsEscNormal holds a zero character, sent as a
// zero byte.
inline const QString gsEscNormal = receiptcodes::escChars({27, '!', 0});      // ESC ! 0: normal size
inline const QString gsEscWide = receiptcodes::escChars({27, '!', 32});        // ESC ! 32: double width
inline const QString gsEscCenter = receiptcodes::escChars({27, 'a', '1'});      // ESC a 1
inline const QString gsEscLeft = receiptcodes::escChars({27, 'a', '0'});        // ESC a 0
inline const QString gsEscBoldOn = receiptcodes::escChars({27, 'E', 1});      // ESC E 1
inline const QString gsEscBoldOff = receiptcodes::escChars({27, 'E', 0});     // ESC E 0
inline const QString gsEscReverseOn = receiptcodes::escChars({29, 'B', 1});   // GS B 1
inline const QString gsEscReverseOff = receiptcodes::escChars({29, 'B', 0});  // GS B 0
inline const QString gsEscFeed4 = receiptcodes::escChars({27, 'd', 4});       // ESC d 4: print and feed four lines
inline const QString gsEscCut = receiptcodes::escChars({27, 'i'});         // ESC i: partial cut
inline const QString gsEscDrawer = receiptcodes::escChars({27, 'p', 0, 64, 80});      // ESC p 0 64 80: drawer kick on pin 2
inline const QString gsLine21 = QString(21, QChar(0x2500));         // 21 x "─" (42 bytes)
inline const QString gsLine17 = QString(17, QChar(0x2500));         // 17 x "─" (34 bytes)
inline const QString gsDash42 = QString(42, QLatin1Char('-'));         // 42 x "-"

struct StoreContext;
class QIODevice;

// One terminal's receipt printer. It takes the shop's printer settings from the store context it
// was made with each time a slip starts.
class ReceiptPrinter {
public:
    explicit ReceiptPrinter(const StoreContext& shop);
    ~ReceiptPrinter();
    ReceiptPrinter(const ReceiptPrinter&) = delete;
    ReceiptPrinter& operator=(const ReceiptPrinter&) = delete;

    // The slip being built: its header block, and the footer that footer() sends. The slip
    // printers fill both; the printer never clears them.
    QString prtText;
    QString prtFooterText;

    // The working values of the slip: copies of the shop's printer settings taken when it
    // starts, and whether it can be printed.
    QString portNo;
    QString portSpeed;
    QString portType;
    bool portOpen = false;

    // Starts a slip: takes the shop's printer settings (prtPort, prtSpeed, prtType) and opens
    // the port. Afterwards portOpen says whether the slip can be printed: false for a kind other
    // than "C" or "P", a port number or speed that is not usable, or a port, device or receipt
    // file that cannot be opened.
    void open();
    // Sends the text line by line (a CR LF or a "|" ends a line; each goes out with CR LF) while
    // portOpen is set. False when a write failed; the rest of the text is then not sent.
    bool print(const QString& text);
    // Sends prtFooterText in one piece while portOpen is set; false when the write failed.
    bool footer();
    // Ends the slip: feed (the shop's feed count + 1 times four lines), cut, the drawer kick when
    // the shop has a drawer, and closes the serial port, all while portOpen is set; then waits (one
    // second unless set otherwise) in every case. False when a write failed.
    bool end();

    // The wait at the end of every slip, in milliseconds (1000); tests set 0.
    void setEndWait(int ms);

    // Internal steps, public for the slips that need them: the connect step of open(), the serial
    // open (1 opened, 0 not), the serial close, and one send of the text as the port takes it.
    void connect();
    int comOpen(const QString& portName, const QString& speed);
    void comClose();
    bool send(const QString& text);

private:
    const StoreContext& m_shop;
    int m_endWaitMs = 1000;
    // The open serial port of the slip, or the receipt file standing in for it.
    std::unique_ptr<QIODevice> m_serial;
    // The parallel device (or receipt file) of the slip, taken from the settings when it starts.
    QString m_parallelPath;
};

// The value cut to `width` CP949 bytes (never inside a character) and padded with `fill` to the
// width: blanks first for align "RT", after the value for any other align ("LT", "LF").
QString gfPrtPad(const QString& value, int width, const QString& fill = QStringLiteral(" "),
                 const QString& align = QStringLiteral("LT"));
QString gfPrtPad(qint64 value, int width, const QString& fill = QStringLiteral(" "),
                 const QString& align = QStringLiteral("LT"));
