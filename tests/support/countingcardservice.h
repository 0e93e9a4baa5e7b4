#pragma once

#include "vantransport.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

// The calls a card service gets.
enum class CardCall { CardApproval, CardCancel, CashReceiptApproval, CashReceiptCancel };

// A card service for the terminal's tests. It installs itself with setVanTransport while it lives
// (the configured library is used again once it is gone), approves every request, card or cash
// receipt, approval or cancel, with an approval number no earlier call got (90000001, 90000002,
// ...), and counts the calls by kind. Where two terminal sessions pay, collect or refund the same
// thing, the stored lines cannot tell one charge from two; the count can:
//
//   CountingCardService cards;
//   ... both sessions take the card ...
//   EXPECT_EQ(cards.count(CardCall::CardApproval), 1);
//   EXPECT_EQ(cards.approvalNumbers(CardCall::CardApproval), QStringList{storedAppNo});
//
// The answers are laid out as the simulator's (tools/vansim): the card 9410611234567890 (kept as
// 941061******7890), its type "시험카드", the approval time from the terminal's clock. A request it
// cannot read fails the test and is refused with "9001". Called from one thread.
class CountingCardService : public VanTransport {
public:
    static constexpr const char* kCard = "9410611234567890";

    CountingCardService();
    ~CountingCardService() override;
    CountingCardService(const CountingCardService&) = delete;
    CountingCardService& operator=(const CountingCardService&) = delete;

    VanReply exchange(const QByteArray& request) override;

    // Calls of that kind answered so far, and all calls.
    int count(CardCall kind) const;
    int calls() const { return int(m_given.size()); }
    // The approval numbers given to calls of that kind, in the order of the calls.
    QStringList approvalNumbers(CardCall kind) const;

private:
    QList<QPair<CardCall, QString>> m_given;
};
