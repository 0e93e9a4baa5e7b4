#pragma once

#include <QString>

// The receipt printer: one ESC/POS printer per terminal, on a serial port (PRTTYPE "C") or a
// parallel/USB device (PRTTYPE "P") as the opened shop's settings say. Every slip is sent in the
// same order: gsPrtOpen, then gsPrtPrint (once or more), gsPrtFooter (receipts), gsPrtEnd. Texts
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

// Control strings, as text (ESC = 27, GS = 29); gsEscNormal holds a zero character, sent as a
// zero byte.
extern const QString gsEscNormal;      // ESC ! 0: normal size
extern const QString gsEscWide;        // ESC ! 32: double width
extern const QString gsEscCenter;      // ESC a 1
extern const QString gsEscLeft;        // ESC a 0
extern const QString gsEscBoldOn;      // ESC E 1
extern const QString gsEscBoldOff;     // ESC E 0
extern const QString gsEscReverseOn;   // GS B 1
extern const QString gsEscReverseOff;  // GS B 0
extern const QString gsEscFeed4;       // ESC d 4: print and feed four lines
extern const QString gsEscCut;         // ESC i: partial cut
extern const QString gsEscDrawer;      // ESC p 0 64 80: drawer kick on pin 2
extern const QString gsLine21;         // 21 x "─" (42 bytes)
extern const QString gsLine17;         // 17 x "─" (34 bytes)
extern const QString gsDash42;         // 42 x "-"

// The slip being built: its header block, and the footer that gsPrtFooter sends. The slip
// printers fill both; the layer never clears them.
extern QString gsPrtText;
extern QString gsPrtFooterText;

// Starts a slip: takes the shop's printer settings (gsPrtPort, gsPrtSpeed, gsPrtType) and opens
// the port. Afterwards gbPortOpen (storecontext.h) says whether the slip can be printed: false for
// a kind other than "C" or "P", a port number or speed that is not usable, or a port, device or
// receipt file that cannot be opened.
void gsPrtOpen();
// Sends the text line by line (a CR LF or a "|" ends a line; each goes out with CR LF) while
// gbPortOpen is set. False when a write failed; the rest of the text is then not sent.
bool gsPrtPrint(const QString& text);
// Sends gsPrtFooterText in one piece while gbPortOpen is set; false when the write failed.
bool gsPrtFooter();
// Ends the slip: feed (gnFeedCount + 1 times four lines), cut, the drawer kick when gnDrawer is set,
// and closes the serial port, all while gbPortOpen is set; then waits (one second) in every case.
// False when a write failed.
bool gsPrtEnd();

// The value cut to `width` CP949 bytes (never inside a character) and padded with `fill` to the
// width: blanks first for align "RT", after the value for any other align ("LT", "LF").
QString gfPrtPad(const QString& value, int width, const QString& fill = QStringLiteral(" "),
                 const QString& align = QStringLiteral("LT"));
QString gfPrtPad(qint64 value, int width, const QString& fill = QStringLiteral(" "),
                 const QString& align = QStringLiteral("LT"));

// The wait at the end of every slip, in milliseconds (1000); tests set 0.
void gsSetPrtEndWait(int ms);

// Internal steps, public for the slips that need them: the connect step of gsPrtOpen, the serial
// open (1 opened, 0 not), the serial close, and one send of the text as the port takes it.
void gsPrtConnect();
int gfPrtComOpen(const QString& portName, const QString& speed);
void gsPrtComClose();
bool gfPrtSend(const QString& text);
