#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// What the approval service has accepted, kept on disk until the payment line is stored: the
// file "PaymentJournal" under the base folder. The card layer's caller appends an entry as soon as
// an approval or a cancel is accepted, stores the line, and marks the entry stored after the
// commit; entries never marked are stored again by the next start or checkout. An approval that
// can no longer go on its order (completed or changed by another terminal since) is marked to be
// cancelled instead, and stays so until its cancel is accepted. The file holds one entry per
// line, and only masked numbers: give it no card number or identity in the clear.

struct PaymentJournalEntry {
    enum class Kind { Approval, Cancel };

    QString id;  // given by append

    // The order.
    QString company;
    QString storeCd;
    QString ordDt;
    QString ordSeq;

    Kind kind = Kind::Approval;
    // The thirteen cells of the new line, PAYNAME first; empty when the service's answer could
    // not be read and no line was written.
    QStringList cells;
    // A cancel: the marks the cancelled line got (CANCELGB, APPSORDT, CANCELDT) and its approval
    // number, by which the stored line is found again.
    QStringList cancelMarks;
    QString cancelledAppNo;
    // A refund's or a collection's cancel: the table of the line it cancels ("S_ADJUST" or
    // "S_CREDIT") and that line's key, by which it is stored under the same receivable. A
    // collection's approval: "S_CREDIT" and the receivable's PAYSEQ in cancelledPaySeq. Empty and
    // 0 in a checkout's entry and in entries written before refunds were journaled.
    QString table;
    int cancelledPaySeq = 0;
    int cancelledCreditSeq = 0;

    // A checkout's approval: the order's write count when the card was charged, by which a later
    // store sees whether another terminal wrote the order since. -1 in entries written before it
    // was journaled.
    qint64 writeVer = -1;

    QString appNo;       // the new line's approval number
    QString amount;      // the approved amount as the service gave it
    QString maskedCard;  // card number or cash-receipt identity, masked
    QString appDtTm;     // the service's approval time
    QString writtenAt;   // the workstation's time of the append, "yyyy-MM-dd HH:mm:ss"

    bool operator==(const PaymentJournalEntry&) const = default;
};

class PaymentJournal {
public:
    // The journal file at `path`, by default "<base folder>/PaymentJournal".
    explicit PaymentJournal(const QString& path = {});

    QString path() const { return m_path; }

    // Writes the entry (giving it its id and time) and, when `forced`, has it on disk before
    // returning true; false, with errorString(), when it cannot be written. Unforced, the entry
    // outlives the program (a killed terminal's written file is read at the next start) but not
    // a power cut until force() has run.
    bool append(PaymentJournalEntry& entry, bool forced = true);
    // Has every written entry on disk.
    bool force();
    // The entry's line is stored in the database. When nothing is left over the file is emptied.
    bool markStored(const QString& id);
    // The approval can no longer be stored on its order and waits for its cancel: it leaves the
    // leftovers for toCancel(). Forced to disk: the mark is all that keeps the next store from
    // putting the approval on the order.
    bool markToCancel(const QString& id);
    // The entries never marked stored nor to be cancelled, oldest first. A line that cannot be
    // read (the last one, cut short by a power failure) is skipped.
    QList<PaymentJournalEntry> leftovers() const;
    // The approvals marked to be cancelled and not yet marked stored (their cancel accepted).
    QList<PaymentJournalEntry> toCancel() const;

    QString errorString() const { return m_error; }

private:
    bool appendLine(const QByteArray& line, bool sync = true);
    // The entries not marked stored, split by whether they are marked to be cancelled.
    QList<PaymentJournalEntry> unsettled(bool toCancel) const;

    QString m_path;
    QString m_error;
};
