#pragma once

#include "outcome.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

// Removal of erroneous sale slips: every row of a slip in the eight sale tables is copied whole
// into its backup table and then deleted, one transaction per slip. Nothing else that mentions
// the slip (bill counter, roster, stock documents, closings) is touched.
class SlipDeletion {
public:
    // A ticked line of the slip list: the slip's key, and its bill number for messages.
    struct Slip {
        QString store;
        QString orderDate;
        QString orderSeq;
        QString billNo;
    };
    // A sale table with the columns copied into its backup table, in the table's order.
    struct Table {
        QString name;
        QString backup;
        QStringList columns;
    };

    // The eight tables in the order they are copied and then deleted.
    const QList<Table>& tables() const;

    // Refused, with a message, when no ticked line names a slip (nothing ticked, or only the
    // total row): nothing is asked and nothing deleted.
    Outcome checkTicked(const QList<Slip>& slips) const;

    // Deletes each distinct slip once, in order; a slip without a complete key (the total row) is
    // passed over. Stops at the first slip that fails (reported by the database layer) or that
    // another terminal wrote to meanwhile (refused, naming its bill number); slips before it stay
    // deleted. `deleted` counts the slips committed.
    Outcome deleteSlips(const QString& company, const QList<Slip>& slips, int* deleted = nullptr);

    // Test seam: runs inside a slip's transaction after its copies and before its deletes.
    void setBetweenCopyAndDeleteHook(std::function<void(const Slip&)> hook) { m_hook = std::move(hook); }

private:
    Outcome deleteOne(const QString& company, const Slip& slip);

    std::function<void(const Slip&)> m_hook;
};
