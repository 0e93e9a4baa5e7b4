#pragma once

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QtGlobal>

// What the terminals of a load run reported, and what the database must hold after it.

// A payment line as a receipt shows it, or as S_ADJUST holds it.
struct ReportedPayment {
    QString name;
    qint64 amount = 0;
    QString appNo;
    bool cancelled = false;
};

// A sale a terminal reported complete, or one it gave up (`complete` false, no bill).
struct ReportedSale {
    int clerk = 0;
    int n = 0;
    QString storeCd;
    QString ordDt;
    QString ordSeq;
    QString billNo;
    QString memo;
    qint64 due = 0;
    int lines = 0;
    QList<ReportedPayment> payments;
    bool complete = false;
    QString key() const { return storeCd + QLatin1Char('/') + ordDt + QLatin1Char('/') + ordSeq; }
};

// Findings by kind, each with a few examples. Empty when the database holds what the terminals
// said, and nothing else.
struct LoadFindings {
    QMap<QString, QStringList> byKind;
    void add(const QString& kind, const QString& example) { byKind[kind] << example; }
};

// Checks the main database of company `company` against the reported sales: no completed sale
// lost (complete, with its bill number and its payment lines), none duplicated, none charged
// twice, bill and order numbers never repeated, no order changed behind its terminal or written
// by nobody. False when the database could not be read.
bool checkLoadRun(const QString& company, const QList<ReportedSale>& sales, LoadFindings* findings);

// ---- The race: terminals of one shop on the same orders at once. ----

// An order of the race, as the terminal that made it reported it.
struct RaceItem {
    enum class Kind { Held, Receivable, Refund };
    Kind kind = Kind::Held;
    int item = 0;
    QString storeCd;
    QString ordDt;
    QString ordSeq;
    int paySeq = 0;     // the receivable's payment line, or the card line to refund
    qint64 owed = 0;    // a receivable's amount
    QString key() const { return storeCd + QLatin1Char('/') + ordDt + QLatin1Char('/') + ordSeq; }
};

// One call a terminal made to the card service, and its answer.
struct CardCall {
    enum class Subject { Order, Receivable, Refund };
    Subject subject = Subject::Order;
    QString key;         // the order, as RaceItem::key()
    int paySeq = 0;      // the receivable's or the refunded line's PAYSEQ
    int clerk = 0;
    bool cancel = false;
    bool card = true;
    bool approved = false;
    QString appNo;           // the approval the answer gave
    QString cancelledAppNo;  // a card cancel: the approval it takes back
};

// Checks the race's orders against every card call the terminals made for them: each order
// charged once (the approved card calls less the card cancels stored make what it holds), no
// receivable collected beyond its amount, no payment line cancelled twice (two cancel lines, or
// two approved cancel calls), no approval lost (each is stored on a line of what it was for, or
// taken back at the service). False when the database could not be read.
bool checkRaceRun(const QString& company, const QList<RaceItem>& items, const QList<CardCall>& calls, LoadFindings* findings);

// Whether a text a clerk was shown is not Korean: no Hangul at all, or two Latin words in a row
// ("duplicate key", "FATAL: terminating"), which the program's own texts never have.
bool looksForeign(const QString& text);
