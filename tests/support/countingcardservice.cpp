/*
 * Answers terminal requests in place of a card service, so that tests can count charges. exchange
 * cuts the request at fixed header offsets and at the field separators, decides the kind of call,
 * notes it with a new number in m_given and builds the approval from the request's own fields.
 * count and approvalNumbers only read that list. The object has to live as long as the terminal
 * may send requests.
 */
#include "countingcardservice.h"

#include "cp949.h"
#include "terminalclock.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

constexpr char kFs = 0x1c;
// STX, four digits of length, then the header: message type, transaction code, terminal id, shop
// code and fields of no interest here, 63 bytes up to its FS.
constexpr int kHeaderAt = 5;
constexpr int kBodyAt = kHeaderAt + 63;

// A refusal also travels as Answered with code 0; only the fields inside tell it from an approval.
// The text is encoded as CP949 because the fields carry Korean.
VanReply answered(const QStringList& items)
{
    return {VanReply::Kind::Answered, 0, cp949::encode(items.join(QChar(kFs))), {}};
}

}  // namespace

CountingCardService::CountingCardService() { setVanTransport(this); }

// Takes the pointer back before the object is gone. It clears whatever transport is set, so two of
// these should not overlap.
CountingCardService::~CountingCardService() { setVanTransport(nullptr); }

VanReply CountingCardService::exchange(const QByteArray& request)
{
    const QByteArray messageType = request.mid(kHeaderAt, 4);
    const QByteArray tranCode = request.mid(kHeaderAt + 4, 6);
    const bool card = tranCode == "A01000";
    const bool cancel = messageType == "0420";
    // Drops the closing byte before splitting. A request too short for a body gives empty pieces
    // here, so its amount does not read as a number and the check below catches it.
    const QList<QByteArray> body = request.mid(kBodyAt, request.size() - kBodyAt - 1).split(kFs);
    // Card: "99", instalment, amount; cash receipt: "10", identity, kind, amount.
    const int amountAt = card ? 2 : 3;
    bool amountRead = false;
    const qint64 amount = body.value(amountAt).toLongLong(&amountRead);
    if (request.size() <= kBodyAt || request.at(0) != 0x02 || !request.endsWith(0x03) || (messageType != "0100" && !cancel)
        || (!card && tranCode != "C01000") || !amountRead) {
        // Returns before m_given grows, so an unreadable request is not counted and uses up no
        // number.
        ADD_FAILURE() << "the test card service cannot read the request " << request.toStdString();
        return answered({QStringLiteral("9999"), QStringLiteral("9001"), QStringLiteral("전문 형식 오류")});
    }

    const CardCall kind = card ? (cancel ? CardCall::CardCancel : CardCall::CardApproval)
                               : (cancel ? CardCall::CashReceiptCancel : CardCall::CashReceiptApproval);
    // Taken before the append: the first call gets 90000001 and the fourth 90000004, with cancels
    // counted in the same series.
    const QString number = QString::number(90000001 + m_given.size());
    m_given.append({kind, number});

    // Places not set below stay empty but keep their separators, so the later fields hold their
    // positions.
    QStringList items(22);
    items[0] = cancel ? QStringLiteral("0430") : QStringLiteral("0110");
    items[1] = QStringLiteral("0000");
    items[2] = cancel ? QStringLiteral("정상취소") : QStringLiteral("정상승인");
    items[3] = QString::fromLatin1(tranCode);
    items[4] = QString::fromLatin1(request.mid(kHeaderAt + 10, 10));
    items[5] = QString::fromLatin1(request.mid(kHeaderAt + 20, 4));
    items[6] = card ? QString::fromLatin1(kCard) : QString::fromLatin1(body.value(1));
    items[8] = card ? QStringLiteral("01") : QString();
    items[10] = card ? QStringLiteral("시험카드") : QString();
    items[11] = QString::fromLatin1(body.value(card ? 1 : 2));
    items[12] = terminalclock::now().toString(QStringLiteral("yyMMddHHmmss"));
    items[15] = QString::number(amount);
    // Whole division: 11000 gives 1000, and 10000 gives 909.
    items[16] = QString::number(amount / 11);
    items[21] = number;
    return answered(items);
}

int CountingCardService::count(CardCall kind) const
{
    return int(std::count_if(m_given.cbegin(), m_given.cend(), [kind](const auto& call) { return call.first == kind; }));
}

QStringList CountingCardService::approvalNumbers(CardCall kind) const
{
    QStringList numbers;
    for (const auto& [k, number] : m_given)
        if (k == kind) numbers << number;
    return numbers;
}
