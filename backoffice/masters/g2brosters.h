#pragma once

#include "g2bcontracts.h"
#include "outcome.h"

#include <QList>
#include <QString>

#include <optional>

// The student roster of a school-led purchase contract (C_G2B_STUDENT): its registration from a
// pasted range (dialog 205_SUB) and its inquiry, change and deletion (dialog 205_SUB2). No widgets.

// One row of the registration grid, columns 1 to 6, and the remark a paste left on it.
struct RosterInputRow {
    QString ban, bun, name, gender, state, amount;
    QString remark;

    bool blank() const;
};

// One roster entry as the inquiry lists it.
struct RosterEntry {
    int seq = 0;
    QString ban, bun, name;
    QString gender;  // "남", "여" or empty
    QString state;   // "참여" or "불참"
    qint64 amount = 0;
};

struct RosterCounts {
    qint64 entries = 0;
    qint64 takingPart = 0;
};

class G2bRosters {
public:
    static constexpr int kGridRows = 999;
    static constexpr int kColumns = 6;
    static constexpr int kTextBytes = 100;
    static constexpr qint64 kMaxAmount = 999999999;

    enum class Gender { All, Boys, Girls };
    enum class Taking { All, Yes, No };

    // The number of the last row holding data (0 when none).
    int dataRowCount(const QList<RosterInputRow>& rows) const;

    // "저장": replaces the contract's roster with rows 1 to dataRowCount (blank rows included,
    // entry number = row number) in one transaction. A new row matching a stamped entry (class,
    // number and name, blanks around and letter case ignored) takes that entry's sale stamp, each
    // stamp once, in grid order. An amount that is empty or no number is saved as 0 (and written
    // back as "0"); a text too long, a row holding a paste remark or an amount beyond
    // ±999,999,999 refuses the whole save before anything is written, naming its row.
    Outcome replace(const ContractKey& key, QList<RosterInputRow>& rows);

    // "추가저장": adds each row whose class, number and name are not yet on the roster, under the
    // next entry number; each row's test and insert is one short transaction, retried when another
    // user took the number. Checked as replace() before the first row is written.
    Outcome add(const ContractKey& key, QList<RosterInputRow>& rows);

    // The inquiry: counts of the whole roster (none when the roster is empty) and the filtered list
    // by entry number. None when the read failed.
    std::optional<std::optional<RosterCounts>> counts(const ContractKey& key) const;
    std::optional<QList<RosterEntry>> list(const ContractKey& key, Gender gender, Taking taking,
                                           const QString& name) const;

    // "수정": sets participation ('1' when takingPart, else '2') and the amount of the entries, all
    // or none. Message 8074 when no participation is chosen or the amount is blank or no whole
    // number within the range; nothing is written then.
    Outcome change(const ContractKey& key, const QList<int>& seqs, std::optional<bool> takingPart,
                   const QString& amount);
    // "삭제": deletes the entries, all or none.
    Outcome remove(const ContractKey& key, const QList<int>& seqs);

private:
    Outcome check(QList<RosterInputRow>& rows, int n, QList<qint64>* amounts) const;
};
