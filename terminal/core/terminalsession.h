#pragma once

#include "receiptprinter.h"
#include "storecontext.h"

#include <QCoreApplication>
#include <QList>
#include <QString>
#include <QStringList>
#include <QSysInfo>
#include <QtGlobal>

#include <atomic>

// The order on the sale screen: what the sale screen and its pop-ups share until the reset.
struct OrderOnScreen {
    QString ordDt;      // ORDDT of the open order, YYYYMMDD
    QString ordSeq;     // ORDSEQ, three digits; empty until the head exists
    qint64 writeVer = 0;  // the head's write count as this terminal last read or wrote it
    QString waitNo;     // held-order number
    QString statNm;     // order state
    QString schoolCd;
    QString schoolNm;
    QString schLev;     // "1" middle, "2" high, "3" kids
    QString schDiv;     // "1" boys, "2" girls
    QString ordYear;    // the student's entry year, four digits
    QString schBan;     // class
    QString schBun;     // student number
    QString custName;
    QString custTel;
    qint64 dcPro = 0;   // discount percent
    qint64 dcAmt = 0;   // discount amount
    qint64 g2bAmt = 0;  // school-paid amount of the order
    qint64 g2bPrice = 0;  // the contract's amount per student
    qint64 saleAmt = 0;
    bool posOrder = true;   // true in "POS" mode, false in "수기" mode
    bool saleBusy = false;  // a settlement or receivable print runs: the right-hand buttons wait
    QString g2bChoice;  // the option chosen in the school-led purchase check
    int g2bSeq = 0;     // the roster entry chosen there, 0 for none
    QString g2bYear;    // YYYY and SEASON of the chosen school's contract in force, empty
    QString g2bSeason;  // without one: the checkout's roster check and stamp use them

    // What the reset gives: every value cleared but the date and the mode, which are the
    // screen's to decide.
    void clear()
    {
        OrderOnScreen cleared;
        cleared.ordDt = ordDt;
        cleared.posOrder = posOrder;
        *this = cleared;
    }
};

// The held order last taken back or settled: left by the held-order box and the checkout, and not
// cleared by the reset.
struct HeldPick {
    QString waitNo;
    QString ordSeq;
    QString ordDt;  // ORDDT of the held order, beside its ORDSEQ
};

// One open receivable line to collect, as the window that collects it needs it: the summary it
// shows, the amount owed (what is open on the line) and the line's key.
struct ReceivableToCollect {
    QString billNo;
    QString schoolName;
    QString custName;
    QString custTel;
    qint64 owed = 0;
    QString ordDt;  // YYYYMMDD
    QString ordSeq;
    int paySeq = 0;
};

// What the sale screen hands the windows of later libraries that it opens by name (they cannot be
// named by it, nor name it), and what they hand back: set by the screen before such a window
// opens, read by the screen after it closed.
struct SaleScreenHandOver {
    qint64 amountDue = 0;  // in: the amount due as the screen shows it
    QString resoldOrdDt;   // back: the open order a re-sale of a returned sale made, for the screen
    QString resoldOrdSeq;  // to show; empty when none was made
    // In and back: the sale lines (SP1, 26 columns), the alteration rows (SP3, 14) and the parcel
    // row (spDelivery, 7) of the open order, and its active line (from 1, 0 none). The alteration
    // and parcel entries hand their grids back here and set `gridsBack`; the screen then takes the
    // line's alteration mark and key, every line's parcel mark, SP3 and the parcel row.
    QList<QStringList> lines;
    QList<QStringList> repairs;
    QStringList parcel;
    int activeLine = 0;
    bool gridsBack = false;
    ReceivableToCollect receivable;  // in: the line "정산" chose, for the collection window
    QString itemCd;        // in: the item whose button was pressed last (the reset keeps it): its
    QString itemName;      // code, its button text on one line and its size table
    QString sizeTab;
    QList<int> reservedSizes;  // back: the reservation picker's size presses in order, each the
                               // screen's size button 0..23 to add as a reserved unit
    bool resetScreen = false;      // back: the window asks the screen to start over
};

// One terminal's working state from the day opening to the program's end: the opened shop, the
// order on the sale screen, the last held-order pick and the receipt printer. The day opening
// fills it and every window and logic class that needs it gets it handed in; nothing of it lives
// in globals. Not copyable: the printer works on this session's shop.
class TerminalSession {
public:
    TerminalSession()
        : terminalId(newTerminalId())
    {
    }
    TerminalSession(const TerminalSession&) = delete;
    TerminalSession& operator=(const TerminalSession&) = delete;

    StoreContext store;
    OrderOnScreen order;
    HeldPick pick;
    SaleScreenHandOver handOver;
    QString pickSchoolKind;  // caption of the last level button pressed
    ReceiptPrinter printer{store};
    // Names this session in the claims of the orders it is at: the host, the process and the
    // session, so two terminals of one machine are told apart.
    const QString terminalId;

    // The machine's part of every terminal name: one copy of the terminal runs on a machine, so
    // a name of this machine that is not this session's is an earlier copy's.
    static QString machineName() { return QSysInfo::machineHostName().left(60); }

private:
    static QString newTerminalId()
    {
        static std::atomic<int> sessions{0};
        return QStringLiteral("%1:%2:%3")
            .arg(machineName())
            .arg(QCoreApplication::applicationPid())
            .arg(++sessions);
    }
};
