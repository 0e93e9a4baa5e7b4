#pragma once

#include "openorder.h"
#include "outcome.h"
#include "paymentpad.h"
#include "refundlines.h"
#include "vanpaymentform.h"

#include <QList>
#include <QString>

#include <functional>
#include <optional>

struct StoreContext;

// The refund's run over the sale's payment lines: what a click on a line decides, the card
// layer's cancel through the payment pad's service call, the screen's own and the forced cancel
// lines, each stored at once. The refund screen shows the lines and hands its clicks over; the
// card layer reads the request from here and writes its cancel line into these lines.
class RefundRun : public VanPaymentForm {
public:
    // `terminal` names this terminal in the holds its refunds take (holds.h).
    RefundRun(const StoreContext& shop, QString terminal);

    // The sale's lines, of entry mode `posGb`. False when the read failed (reported).
    bool load(const OrderKey& key, const QString& posGb);
    void clear();

    const QList<RefundLine>& lines() const { return m_lines; }
    const OrderKey& key() const { return m_key; }
    const ApprovalFields& approval() const { return m_approval; }

    // A refundable line chosen: a cash receipt's line wants its identity first, whose caption
    // comes back ("전화번호", "사업자번호"); no value when the refund can go on at once.
    std::optional<QString> choose(int row);
    // The identity typed for the chosen cash receipt; one that cannot be one is not kept, and
    // the refund then says 8052.
    void identityEntered(const QString& typed);

    // The refund of line `row` (from 1). What the clerk is told is in told(), in order; true
    // when a cancel line was added, so the screen checks whether the return is complete.
    bool refund(int row);
    // The forced cancellation of card line `row`, after the clerk confirmed it (8087).
    bool forceCancel(int row);
    const QList<Outcome>& told() const { return m_told; }
    // Stores again the cancels the card company accepted that are not stored yet.
    bool storeUnstored();
    // After a refund refused for another terminal's work: the lines were read again, and the
    // window shows them anew.
    bool reread() const { return m_reread; }
    // The window's timer renews the holds its refunds took; its close gives them up.
    void renewHolds() const;
    void releaseHolds();

    // Some line is still to refund.
    bool pending() const;
    // The lines sum to zero and every cancel is stored: the return can be recorded.
    bool settled() const;
    // Some line is a cancel line.
    bool anyCancel() const;
    // Line `row` (from 1) is a card line still to refund, which a forced cancellation takes.
    bool forceCancellable(int row) const;

    // ---- VanPaymentForm. ----
    QString cardAgree(int index) const override { return m_approval.at(index); }
    QString instalmentCaption() const override { return {}; }
    QString cashPayName() const override;
    QString keyIn() const override { return {}; }
    int paymentRowCount() const override { return int(m_lines.size()); }
    void setPaymentRowCount(int rows) override;
    QString paymentText(int row, int column) const override;
    void setPaymentText(int row, int column, const QString& text) override;
    void beep() override;

    // The screen's beep (tests count them).
    std::function<void()> onBeep;

private:
    // Stores a cancel line the screen made and marks the line it offsets, under the hold on the
    // line; false when refused.
    bool storeOwn(int row, const RefundLine& cancel, const QStringList& marks);
    // The line held, still uncancelled in its table, in one unit with `work` (none: the hold alone,
    // before a card-service cancel). False when refused (told, the lines read again) or failed.
    bool underHold(const RefundLine& line, const std::function<Outcome()>& work = {});
    // A refusal: the clerk is told, and the lines are read again unless an accepted cancel still
    // waits for its store in them.
    void refusedFor(const Outcome& why);

    const StoreContext& m_shop;
    RefundLines m_store;
    QList<RefundLine> m_lines;
    OrderKey m_key;
    QString m_posGb;
    ApprovalFields m_approval;
    int m_row = 0;  // the line being refunded
    QList<Outcome> m_told;
    QString m_terminal;
    QList<int> m_held;  // the PAYSEQs of the payment lines this run holds
    bool m_reread = false;
};
