#pragma once

#include "outcome.h"

#include <QList>
#include <QString>

#include <array>
#include <optional>

class TerminalSession;

// The school-led purchase check "G2B 명단확인" between the sale screen and the checkout: the
// contract's purchase options, the roster entries of the customer's name, and the split of the
// order's amount into the school's transfer and what the shop still collects. It writes nothing to
// the database: the choice travels in the session's order (g2bAmt, g2bChoice, g2bSeq, schBan,
// schBun, custName) and in the two amounts of the sale screen, which the checkout and the
// completion read. No widgets here.

// One roster entry as the grid shows it.
struct G2BRosterRow {
    QString ban;
    QString bun;
    QString name;     // "이름 (남)", "이름 (여)", "이름 ()"
    qint64 amount = 0;  // applied amount
    QString transfer; // "가능" / "불가능"
    QString remark;   // "미신청" / "구매자"
    int seq = 0;      // G2BSEQ

    // Already stamped and billed with an amount: taking the transfer again is refused.
    bool alreadyUsed() const;
};

struct G2BOption {
    QString caption;                    // empty: the button does nothing
    std::optional<qint64> transferAmt;  // none without a contract
    std::optional<qint64> shopAmt;      // none under the transfer condition "3" or without a caption
};

// The sale screen's school transfer lblValue(2) and amount to collect lblValue(5).
struct G2BAmounts {
    qint64 transfer = 0;
    qint64 collect = 0;
};

class G2BCheck {
public:
    // Works on the terminal's session: its shop and the order on the sale screen.
    explicit G2BCheck(TerminalSession& session)
        : m_session(session)
    {
    }

    static constexpr int kGeneral = 3;  // the "일반결제" button; 0..2 are the contract's options
    static constexpr int kNameBytes = 40;

    // What a press of a button came to.
    enum class Result {
        Nothing,       // an option without a caption, or disabled: nothing happened
        Chosen,        // the choice is in the session's order and the amounts: the window closes
        UsedBefore,    // message 8080, the transfer is taken back: the window closes
        NeedCustomer,  // the customer pop-up first; then the search box gets the customer's name again
        Refused,       // the typed transfer cannot be taken: the message in outcome(), window stays
    };

    // The opening: the sale screen's school transfer and amount to collect, the contract of the
    // open order's school with its options. False when the contract could not be read (reported
    // by the database layer): no option then, and no roster search.
    bool open(const G2BAmounts& amounts);

    // "학교 // 이름 성별" above the search box.
    QString infoText(const QString& genderCaption) const;

    // The roster entries whose name is the trimmed `name`, by name. No value when the read failed
    // (nothing changes then). Under roster comparison "1" the options are enabled only when the
    // name is on the roster.
    std::optional<QList<G2BRosterRow>> search(const QString& name);
    // "이체승인": the options are enabled whatever the roster said.
    void confirm() { m_optionsEnabled = true; }
    bool optionsEnabled() const { return m_optionsEnabled; }

    const std::array<G2BOption, 3>& options() const { return m_options; }
    // The amount the shop collects under "일반결제" with the typed transfer (an unreadable text
    // counts 0).
    qint64 generalShopAmount(const QString& typedTransfer) const;

    // A press of button `index` (0..2 an option, 3 "일반결제") with the grid's active roster entry
    // (none when the grid is empty), the search box's text and the typed "일반결제" transfer.
    Result choose(int index, const G2BRosterRow* active, const QString& searchName, const QString& typedTransfer);
    // "X": no school transfer.
    void exit();

    // The sale screen's amounts after the choice or the exit.
    const G2BAmounts& amounts() const { return m_amounts; }
    // Why the last press was refused.
    const Outcome& outcome() const { return m_outcome; }

private:
    void takeBack();

    std::array<G2BOption, 3> m_options;
    QString m_condition;    // GT30, transfer condition
    QString m_comparison;   // GT33, roster comparison
    G2BAmounts m_amounts;
    bool m_optionsEnabled = true;
    Outcome m_outcome;

private:
    TerminalSession& m_session;
};
