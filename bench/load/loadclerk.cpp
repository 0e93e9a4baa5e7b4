#include "loadclerk.h"

#include "checkout.h"
#include "collection.h"
#include "customerentry.h"
#include "database.h"
#include "dayopening.h"
#include "heldorders.h"
#include "login.h"
#include "messages.h"
#include "openorder.h"
#include "paymentjournal.h"
#include "receivablelist.h"
#include "refundrun.h"
#include "saleentry.h"
#include "saleslips.h"
#include "terminalclock.h"
#include "terminalsession.h"
#include "vantransport.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QThread>

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>

namespace {

// A clerk presses again after a failure, a little later each time, and gives the sale up after
// this many tries of one step.
constexpr int kTries = 5;
constexpr int kPauseMs = 250;

void say(const QJsonObject& o)
{
    const QByteArray line = QJsonDocument(o).toJson(QJsonDocument::Compact);
    std::fwrite(line.constData(), 1, size_t(line.size()), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

// Every box the terminal shows, kept for the step that showed it. A question is answered No, the
// harmless choice, and counts as shown.
class ClerkSink : public MessageSink {
public:
    int show(const ShownMessage& m) override
    {
        shown << m;
        return m.kind == MsgKind::Question ? 7 : 1;
    }
    QList<ShownMessage> take() { return std::exchange(shown, {}); }
    QList<ShownMessage> shown;
};

class Clerk {
public:
    explicit Clerk(const ClerkPlan& plan)
        : m_plan(plan)
        , m_entry(m_session.store)
        , m_customer(m_session.store)
    {
        setMessageSink(&m_sink);
    }
    ~Clerk() { setMessageSink(nullptr); }

    bool openDay();
    void sell(int n);
    void finish();

    // The race's two parts: this terminal's share of the orders, and its press in one round.
    void make(int item, int terminals);
    void race(const QJsonObject& item);

private:
    struct Sale {
        int n = 0;
        QString marker;  // the order memo that names the sale
        qint64 due = 0;
        qint64 card = 0;
        GridRows lines;
        bool hold = false;  // saved as held ("보 류") rather than for the checkout
    };

    // Runs `step` until it succeeds or the tries are used up; every failed try is reported.
    template <typename F>
    bool attempt(const QString& step, int n, F&& f);
    void report(const QString& step, int n, const QList<ShownMessage>& shown, bool failed, const QString& why = {});
    bool ringUp(Sale& s);
    bool checkout(Sale& s, qint64* elapsedUs);
    bool pay(Checkout& c, Sale& s, qint64* elapsedUs);
    void giveUp(const Sale& s, const QString& step);
    void refused(const QString& kind, const QJsonObject& item, const QString& step, const QString& why);
    // Shows what a press reported as the window does, through the card service's pauses.
    PadStep settle(PaymentPad& pad, Outcome reported);
    bool raceSale(const QJsonObject& item);
    void raceCollect(const QJsonObject& item);
    void raceRefund(const QJsonObject& item);
    void saySale(const Checkout& c, const Sale& s, qint64 elapsedUs);

    ClerkPlan m_plan;
    ClerkSink m_sink;
    TerminalSession m_session;
    SaleEntry m_entry;
    CustomerEntry m_customer;
    OpenOrder m_order;
    // The race: a refused press is expected there, told apart from a failure.
    QJsonObject m_raceItem;
};

template <typename F>
bool Clerk::attempt(const QString& step, int n, F&& f)
{
    for (int t = 1; t <= kTries; ++t) {
        QString why;
        const bool ok = f(&why);
        report(step, n, m_sink.take(), !ok, why);
        if (ok)
            return true;
        QThread::msleep(kPauseMs * t);
    }
    return false;
}

void Clerk::report(const QString& step, int n, const QList<ShownMessage>& shown, bool failed, const QString& why)
{
    QStringList texts;
    for (const ShownMessage& m : shown) {
        say({{"t", "msg"}, {"clerk", m_plan.clerk}, {"n", n}, {"step", step}, {"number", m.number}, {"text", m.text}});
        texts << m.text;
    }
    if (failed)
        say({{"t", "fail"}, {"clerk", m_plan.clerk}, {"n", n}, {"step", step}, {"text", texts.join(QStringLiteral("\n"))},
             {"why", why}});
}

bool Clerk::openDay()
{
    DayOpening opening;
    const std::optional<QList<OpeningShop>> shops = opening.shops();
    std::optional<OpeningShop> shop;
    for (const OpeningShop& s : shops.value_or(QList<OpeningShop>{}))
        if (s.storeCd == m_plan.storeCd)
            shop = s;
    if (!shop) {
        report(QStringLiteral("open"), 0, m_sink.take(), true, QStringLiteral("no shop ") + m_plan.storeCd);
        return false;
    }
    OpeningChoice choice;
    choice.shop = shop;
    choice.season = QStringLiteral("N");
    choice.priceKind = DayOpening::defaultPriceKind();
    choice.modelYear = opening.modelYearOf(*shop);
    choice.businessDate = terminalclock::today();
    const Outcome opened = opening.open(choice, m_session);
    report(QStringLiteral("open"), 0, m_sink.take(), !opened.ok(), opened.text);
    m_session.printer.setEndWait(0);
    return opened.ok();
}

// The sale screen's presses up to the checkout: a level button, the first school, the customer
// registration that makes the order's head, one to three items of its sizes, and the save the
// checkout button runs first.
bool Clerk::ringUp(Sale& s)
{
    OrderOnScreen& order = m_session.order;
    order.clear();
    order.ordDt = QString(m_session.store.saleDate).remove(QLatin1Char('-'));
    order.posOrder = true;
    // The boys' and the girls' high school in turn: general sales, no school-led contract.
    const int level = (s.n % 2) ? 0 : 3;
    const LevelButton& button = SaleEntry::levelButton(level);
    QList<SchoolButton> schools;
    ItemButtons items;
    if (!attempt(QStringLiteral("school"), s.n, [&](QString* why) {
            schools.clear();
            const Outcome r = m_entry.schools(level, &schools);
            if (schools.isEmpty()) {
                gsShowOutcome(r);
                *why = QStringLiteral("no school");
                return false;
            }
            const auto contract = m_entry.contract(schools.first().code, m_session.store.season);
            const auto found = m_entry.itemButtons(schools.first().code, button.gender, m_session.store.season);
            if (!contract || !found || found->main.isEmpty()) {
                *why = QStringLiteral("no items");
                return false;
            }
            items = *found;
            return true;
        }))
        return false;
    order.schoolCd = schools.first().code;
    order.schoolNm = schools.first().name;
    order.schLev = button.level;
    order.schDiv = button.gender;
    order.ordYear = m_session.store.saleYear;
    order.custName = QStringLiteral("부하%1").arg(m_plan.clerk);
    order.custTel = QStringLiteral("010-0000-%1").arg(s.n, 4, 10, QLatin1Char('0'));

    if (!attempt(QStringLiteral("head"), s.n, [&](QString*) {
            QString seq;
            const Outcome r = m_customer.Insert_OrderHead_RTN(&seq);
            gsShowOutcome(r);
            if (r.ok())
                order.ordSeq = seq;
            return r.ok();
        }))
        return false;

    const int itemCount = 1 + s.n % 3;
    for (int i = 0; i < itemCount; ++i) {
        const ItemButton& item = items.main.at((s.n + i) % items.main.size());
        if (!attempt(QStringLiteral("line"), s.n, [&](QString* why) {
                const auto labels = m_entry.sizeLabels(item.sizeTab, m_session.store.saleYear, order.schLev);
                const auto prices = m_entry.prices(order.schoolCd, item.code);
                if (!labels || !prices)
                    return false;
                const QStringList sizes = labels->filter(QRegularExpression(QStringLiteral("\\S")));
                if (sizes.isEmpty()) {
                    *why = QStringLiteral("no sizes");
                    return false;
                }
                const YearPrices p = SaleEntry::pricesOf(*prices, m_session.store.saleYear);
                LineChoice c;
                c.schoolCd = order.schoolCd;
                c.schoolName = order.schoolNm;
                c.itemCd = item.code;
                c.itemName = QString(item.text).replace(QStringLiteral("\r\n"), QStringLiteral(" "));
                c.year = m_session.store.saleYear;
                c.season = m_session.store.season;
                c.sizeTab = item.sizeTab;
                c.size = sizes.at((s.n + i) % sizes.size());
                c.priceGb = m_session.store.priceGb;
                c.regular = p.regular;
                c.special = p.special;
                SaleEntry::addLine(s.lines, 0, c);
                return true;
            }))
            return false;
    }

    TotalsInput in;
    in.lines = s.lines;
    in.transfer = {QStringLiteral("일반판매"), QString()};
    in.ordYear = order.ordYear;
    const SaleTotals totals = SaleEntry::totals(in);
    s.due = totals.value[5];
    order.saleAmt = totals.value[1];
    // A card amount of the sale's own, so that its approval is told from every other.
    s.card = qMin(s.due, qint64(10000 + m_plan.clerk * 1000 + s.n));

    OpenOrderInput save;
    save.key = gfOpenOrderKey(m_session);
    save.terminal = m_session.terminalId;
    save.head = {order.schoolCd, order.custName, order.custTel, order.ordYear, 0, QStringLiteral("일반판매"), s.marker,
                 QStringLiteral("POS"), order.ordDt, order.waitNo, order.statNm, 0, 0, order.saleAmt, amountText(s.due),
                 QString(), QString(), order.schLev, button.genderText};
    save.lines = s.lines;
    save.hold = s.hold;
    return attempt(QStringLiteral("save"), s.n, [&](QString*) {
        OpenOrderSaved saved;
        // On the head's write count as this terminal last read or wrote it.
        save.readVer = order.writeVer;
        const Outcome r = m_order.save(save, &saved);
        gsShowOutcome(r);
        if (r.ok()) {
            order.waitNo = saved.waitNo;
            order.statNm = saved.statNm;
            order.writeVer = saved.writeVer;
        }
        return r.ok();
    });
}

// The checkout window on the sale: a card of the sale's own amount through the card service,
// then cash for the rest. A press that fails is pressed again; a sale whose payments stand is
// completed by the next press, as the window does.
bool Clerk::checkout(Sale& s, qint64* elapsedUs)
{
    Checkout c(m_session);
    const bool completed = pay(c, s, elapsedUs);
    // However the window closes, the sale screen then moves on and gives the order up.
    if (!m_session.order.ordSeq.isEmpty())
        gfReleaseOrderClaim(gfOpenOrderKey(m_session), m_session.terminalId, true);
    report(QStringLiteral("checkout-leave"), s.n, m_sink.take(), false);
    return completed;
}

bool Clerk::pay(Checkout& c, Sale& s, qint64* elapsedUs)
{
    const QString step = QStringLiteral("checkout");
    CheckoutSummary summary;
    summary.purchaseTotal = summary.amountDue = s.due;
    summary.processingDate = m_session.order.ordDt;
    QElapsedTimer clock;
    clock.start();
    if (!attempt(QStringLiteral("checkout-open"), s.n, [&](QString*) {
            const Outcome r = c.setup(summary);
            gsShowOutcome(r);
            return r.ok();
        }))
        return false;
    int failures = 0;
    // A card, cash and the completion: a few presses more than that is a checkout going round.
    for (int presses = 0; failures < kTries && presses < 3 * kTries; ++presses) {
        const bool cardTaken = std::any_of(c.rows().cbegin(), c.rows().cend(), [](const PaymentRow& r) {
            return r.text(paycol::PayName) == QStringLiteral("카드") && r.text(paycol::CancelGb) != QLatin1String("Y");
        });
        Outcome r = Outcome::done();
        if (c.completionDue()) {
            r = c.finishPaid();
        } else {
            c.setKeyIn(amountText(cardTaken ? s.due - gfAppliedTotal(c.rows()) : s.card));
            r = c.tender(cardTaken ? 2 : 1);
        }
        for (;;) {
            for (const Outcome& notice : c.notices())
                gsShowOutcome(notice);
            gsShowOutcome(r);
            if (c.next() != Checkout::Step::Resume)
                break;
            r = c.resume();
        }
        const Checkout::Step next = c.next();
        if (next == Checkout::Step::Completed) {
            *elapsedUs = clock.nsecsElapsed() / 1000;
            report(step, s.n, m_sink.take(), false);
            saySale(c, s, *elapsedUs);
            const std::optional<SaleReceipt> receipt = c.completedReceipt();
            const Outcome printed = receipt ? gsPrintSaleReceipt(m_session.printer, *receipt) : Outcome::failed();
            gsShowOutcome(printed);
            report(QStringLiteral("receipt"), s.n, m_sink.take(), !printed.ok(), QStringLiteral("no receipt"));
            return true;
        }
        if (next == Checkout::Step::Stored) {
            report(step, s.n, m_sink.take(), false);
            continue;
        }
        static const char* const kSteps[] = {"None", "Stored", "StoreFailed", "Completed", "Held", "CompletedElsewhere",
                                             "HeldElsewhere", "Reload", "Close", "Instalment", "Resume"};
        const size_t i = size_t(next);
        const QString stepName = i < std::size(kSteps) ? QString::fromLatin1(kSteps[i]) : QString::number(i);
        const bool lostToAnother = next == Checkout::Step::CompletedElsewhere || next == Checkout::Step::HeldElsewhere
                                   || next == Checkout::Step::Reload;
        if (!m_raceItem.isEmpty() && lostToAnother) {
            report(step, s.n, m_sink.take(), false);
            refused(QStringLiteral("checkout"), m_raceItem, step, stepName);
            return false;
        }
        report(step, s.n, m_sink.take(), true, stepName);
        if (next == Checkout::Step::CompletedElsewhere || next == Checkout::Step::Held || next == Checkout::Step::Reload
            || next == Checkout::Step::Close)
            return false;
        ++failures;
        QThread::msleep(kPauseMs * failures);
    }
    return false;
}

void Clerk::giveUp(const Sale& s, const QString& step)
{
    say({{"t", "gaveup"}, {"clerk", m_plan.clerk}, {"n", s.n}, {"step", step}, {"shop", m_plan.storeCd},
          {"ordDt", m_session.order.ordDt}, {"ordSeq", m_session.order.ordSeq}, {"memo", s.marker}});
}

void Clerk::sell(int n)
{
    Sale s;
    s.n = n;
    s.marker = QStringLiteral("부하시험 %1-%2").arg(m_plan.clerk).arg(n);
    if (!ringUp(s)) {
        giveUp(s, QStringLiteral("ring"));
        return;
    }
    qint64 us = 0;
    if (!checkout(s, &us))
        giveUp(s, QStringLiteral("checkout"));
}

// ---- The race. ---------------------------------------------------------------------------------

// What each round is about, as the run and the check name it.
const QString kHeldKind = QStringLiteral("held");           // a held order every terminal takes back and pays
const QString kReceivableKind = QStringLiteral("receivable");  // a receivable every terminal collects
const QString kRefundKind = QStringLiteral("refund");        // a card line every terminal refunds

// Every call to the card service, counted with what it was for, then passed on to the library.
class CountingTransport : public VanTransport {
public:
    explicit CountingTransport(int clerk)
        : m_clerk(clerk)
    {
    }
    // What the next calls are for: the order, and the payment line for a receivable or a refund.
    void aimAt(const QString& subject, const QString& key, int paySeq)
    {
        m_subject = subject;
        m_key = key;
        m_paySeq = paySeq;
    }
    VanReply exchange(const QByteArray& request) override
    {
        const VanReply reply = m_library.exchange(request);
        // The request: STX, four digits of length, then "0100" or "0420" and "A01000" (card) or
        // "C01000" (cash receipt); a card cancel names the approval it takes back in field 9.
        const QString text = QString::fromUtf8(request.left(16));
        const QStringList fields = QString::fromLatin1(request).split(QChar(0x1c));
        const bool cancel = text.mid(5, 4) == QLatin1String("0420");
        const bool card = text.mid(9, 1) == QLatin1String("A");
        QJsonObject o{{"t", "van"}, {"clerk", m_clerk}, {"subject", m_subject}, {"key", m_key}, {"seq", m_paySeq},
                      {"op", cancel ? "cancel" : "agree"}, {"card", card}, {"answered", reply.kind == VanReply::Kind::Answered}};
        if (cancel && card)
            o.insert(QStringLiteral("of"), fields.value(9).trimmed());
        if (reply.kind == VanReply::Kind::Answered) {
            // Approval numbers and amounts are digits: the answer's CP949 never matters for them.
            const QStringList items = QString::fromLatin1(reply.response).split(QChar(0x1c));
            o.insert(QStringLiteral("ok"), items.value(1) == QLatin1String("0000"));
            o.insert(QStringLiteral("app"), items.value(21).trimmed());
            o.insert(QStringLiteral("amt"), items.value(15).trimmed().toLongLong());
        }
        say(o);
        return reply;
    }

private:
    LibraryTransport m_library;
    int m_clerk = 0;
    QString m_subject;
    QString m_key;
    int m_paySeq = 0;
};

CountingTransport* g_counter = nullptr;

void aimCalls(const QString& subject, const QString& key, int paySeq = 0)
{
    if (g_counter)
        g_counter->aimAt(subject, key, paySeq);
}

QString orderKeyText(const QString& storeCd, const QString& ordDt, const QString& ordSeq)
{
    return storeCd + QLatin1Char('/') + ordDt + QLatin1Char('/') + ordSeq;
}

void Clerk::refused(const QString& kind, const QJsonObject& item, const QString& step, const QString& why)
{
    say({{"t", "refused"}, {"clerk", m_plan.clerk}, {"kind", kind}, {"item", item.value(QStringLiteral("item"))},
          {"step", step}, {"why", why}});
}

PadStep Clerk::settle(PaymentPad& pad, Outcome reported)
{
    for (;;) {
        for (const Outcome& notice : pad.notices())
            gsShowOutcome(notice);
        gsShowOutcome(reported);
        if (pad.next() != PadStep::Resume)
            return pad.next();
        reported = pad.resume();
    }
}

void Clerk::saySale(const Checkout& c, const Sale& s, qint64 elapsedUs)
{
    QJsonArray payments;
    for (const PaymentRow& row : c.rows())
        payments.append(QJsonObject{{"name", row.text(paycol::PayName)},
                                    {"amt", amountValue(row.text(paycol::AppAmt))},
                                    {"app", row.text(paycol::AppNo).trimmed()},
                                    {"cancel", row.text(paycol::CancelGb)}});
    const OrderKey key = gfOpenOrderKey(m_session);
    say({{"t", "sale"}, {"clerk", m_plan.clerk}, {"n", s.n}, {"shop", key.storeCd}, {"ordDt", key.ordDt},
          {"ordSeq", key.ordSeq}, {"billNo", c.billNo()}, {"due", s.due}, {"lines", int(s.lines.size())},
          {"memo", s.marker}, {"payments", payments}, {"checkoutUs", elapsedUs}});
}

// Item `item` of the race, made by this terminal: kinds in turn. A held order is saved as held
// and given up, as the sale screen's hold does; a receivable is a sale paid part in cash, the
// rest deferred; a refund's sale is paid by card and cash.
void Clerk::make(int item, int terminals)
{
    static const QString kinds[] = {kHeldKind, kReceivableKind, kRefundKind};
    const QString kind = kinds[item % 3];
    Sale s;
    // Sale numbers of the race stay clear of one another's approvals: one card amount each.
    s.n = 1000 + item;
    s.marker = QStringLiteral("경합시험 %1-%2").arg(kind == kHeldKind ? QStringLiteral("보류") : kind == kReceivableKind
                                                                                          ? QStringLiteral("미수")
                                                                                          : QStringLiteral("환불"))
                   .arg(item);
    s.hold = kind == kHeldKind;
    m_raceItem = {};
    if (!ringUp(s)) {
        giveUp(s, QStringLiteral("ring"));
        return;
    }
    const OrderKey key = gfOpenOrderKey(m_session);
    const QString keyText = orderKeyText(key.storeCd, key.ordDt, key.ordSeq);
    aimCalls(QStringLiteral("order"), keyText);
    // One card amount per item, below every sale's due and clear of the simulator's special ones.
    const qint64 card = qMin(s.due - 1, qint64(20000 + 10 * item + 1));
    QJsonObject made{{"t", "made"}, {"clerk", m_plan.clerk}, {"item", item}, {"kind", kind}, {"shop", key.storeCd},
                     {"ordDt", key.ordDt}, {"ordSeq", key.ordSeq}, {"memo", s.marker}, {"due", s.due},
                     {"lines", int(s.lines.size())}, {"card", card}, {"terminals", terminals}};
    if (kind == kHeldKind) {
        gfReleaseOrderClaim(key, m_session.terminalId, true);
        report(QStringLiteral("make"), s.n, m_sink.take(), false);
        say(made);
        return;
    }
    s.card = card;
    Checkout c(m_session);
    CheckoutSummary summary;
    summary.purchaseTotal = summary.amountDue = s.due;
    summary.processingDate = m_session.order.ordDt;
    bool ok = c.setup(summary).ok();
    if (ok && kind == kReceivableKind) {
        // Cash first, then the rest as a receivable, which completes the sale.
        const qint64 owed = card;
        c.setKeyIn(amountText(s.due - owed));
        ok = settle(c, c.tender(2)) == PadStep::Stored;
        c.setKeyIn(amountText(owed));
        ok = ok && settle(c, c.tender(0)) == PadStep::Completed;
        for (const PaymentRow& row : c.rows())
            if (row.text(paycol::PayName) == QStringLiteral("미수금"))
                made.insert(QStringLiteral("paySeq"), row.paySeq);
        made.insert(QStringLiteral("owed"), owed);
        if (ok)
            saySale(c, s, 0);
    } else if (ok) {
        qint64 us = 0;
        ok = pay(c, s, &us);
        for (const PaymentRow& row : c.rows())
            if (row.text(paycol::PayName) == QStringLiteral("카드"))
                made.insert(QStringLiteral("paySeq"), row.paySeq);
    }
    gfReleaseOrderClaim(key, m_session.terminalId, true);
    report(QStringLiteral("make"), s.n, m_sink.take(), !ok, QStringLiteral("not made"));
    if (ok)
        say(made);
}

void Clerk::race(const QJsonObject& item)
{
    m_raceItem = item;
    const QString kind = item.value(QStringLiteral("kind")).toString();
    if (kind == kHeldKind)
        raceSale(item);
    else if (kind == kReceivableKind)
        raceCollect(item);
    else if (kind == kRefundKind)
        raceRefund(item);
    m_raceItem = {};
}

// The held-order box, the take-back, the save the checkout button runs first, and the checkout:
// a card of the item's amount, cash for the rest.
bool Clerk::raceSale(const QJsonObject& item)
{
    const QString ordDt = item.value(QStringLiteral("ordDt")).toString();
    const QString ordSeq = item.value(QStringLiteral("ordSeq")).toString();
    const OrderKey key{gsCompany, m_session.store.storeCd, ordDt, ordSeq};
    const QString step = QStringLiteral("race-held");
    const int n = 1000 + item.value(QStringLiteral("item")).toInt();
    HeldOrders box(m_session.store, m_session.terminalId);
    const std::optional<QList<HeldOrderRow>> rows = box.sSelectQuery(ordDt, {});
    if (!rows) {
        report(step, n, m_sink.take(), true, QStringLiteral("the held-order box could not be read"));
        return false;
    }
    if (std::none_of(rows->cbegin(), rows->cend(), [&](const HeldOrderRow& r) { return r.ordDt == ordDt && r.ordSeq == ordSeq; })) {
        report(step, n, m_sink.take(), false);
        refused(kHeldKind, item, QStringLiteral("box"), QStringLiteral("not offered"));
        return false;
    }
    HeldOrder held;
    const Outcome took = m_order.takeBack(key, m_session.terminalId, &held);
    gsShowOutcome(took);
    if (!took.ok()) {
        report(step, n, m_sink.take(), took.isFailed(), QStringLiteral("take-back"));
        if (!took.isFailed())
            refused(kHeldKind, item, QStringLiteral("take-back"), QStringLiteral("held elsewhere"));
        return false;
    }
    if (const Outcome completed = OpenOrder::takeBackRefusal(held); !completed.ok()) {
        gfReleaseOrderClaim(key, m_session.terminalId, true);
        gsShowOutcome(completed);
        report(step, n, m_sink.take(), false);
        refused(kHeldKind, item, QStringLiteral("take-back"), QStringLiteral("completed"));
        return false;
    }
    OrderOnScreen& order = m_session.order;
    order.clear();
    order.ordDt = ordDt;
    order.ordSeq = ordSeq;
    order.writeVer = held.writeVer;
    order.waitNo = held.head.waitNo;
    order.statNm = held.head.statNm;
    order.schoolCd = held.head.schoolCd;
    order.schoolNm = held.schoolNm;
    order.schLev = held.head.schLev;
    order.ordYear = held.head.year;
    order.custName = held.head.custName;
    order.custTel = held.head.custTel;
    order.saleAmt = held.head.saleAmt;
    Sale s;
    s.n = n;
    s.marker = held.head.memo;
    s.due = item.value(QStringLiteral("due")).toInteger();
    s.card = item.value(QStringLiteral("card")).toInteger();
    s.lines = held.lines;
    OpenOrderInput save;
    save.key = key;
    save.terminal = m_session.terminalId;
    save.head = held.head;
    save.head.recvAmtText = amountText(s.due);
    save.lines = held.lines;
    save.repairs = held.repairs;
    save.delivery = held.delivery;
    save.readVer = order.writeVer;
    OpenOrderSaved saved;
    const Outcome r = m_order.save(save, &saved);
    gsShowOutcome(r);
    if (!r.ok()) {
        gfReleaseOrderClaim(key, m_session.terminalId, true);
        const bool lost = m_order.lastGuard() == OrderGuard::HeldElsewhere || m_order.lastGuard() == OrderGuard::Changed
                          || m_order.lastGuard() == OrderGuard::Completed;
        report(step, n, m_sink.take(), !lost, QStringLiteral("save"));
        if (lost)
            refused(kHeldKind, item, QStringLiteral("save"), QStringLiteral("guard %1").arg(int(m_order.lastGuard())));
        return false;
    }
    order.waitNo = saved.waitNo;
    order.statNm = saved.statNm;
    order.writeVer = saved.writeVer;
    report(step, n, m_sink.take(), false);
    aimCalls(QStringLiteral("order"), orderKeyText(key.storeCd, ordDt, ordSeq));
    qint64 us = 0;
    return checkout(s, &us);
}

// The open receivables list, then the collection of the item's line: a card for part, cash for
// the rest.
void Clerk::raceCollect(const QJsonObject& item)
{
    const QString ordDt = item.value(QStringLiteral("ordDt")).toString();
    const QString ordSeq = item.value(QStringLiteral("ordSeq")).toString();
    const int paySeq = item.value(QStringLiteral("paySeq")).toInt();
    const QString step = QStringLiteral("race-collect");
    const int n = 1000 + item.value(QStringLiteral("item")).toInt();
    ReceivableList list(m_session.store);
    list.open();
    const std::optional<QList<ReceivableRow>> rows = list.sSelectQuery({});
    if (!rows) {
        report(step, n, m_sink.take(), true, QStringLiteral("the receivables list could not be read"));
        return;
    }
    const auto row = std::find_if(rows->cbegin(), rows->cend(), [&](const ReceivableRow& r) {
        return r.ordDt == ordDt && r.ordSeq == ordSeq && r.paySeq == paySeq;
    });
    if (row == rows->cend()) {
        report(step, n, m_sink.take(), false);
        refused(kReceivableKind, item, QStringLiteral("list"), QStringLiteral("not open"));
        return;
    }
    aimCalls(QStringLiteral("receivable"), orderKeyText(m_session.store.storeCd, ordDt, ordSeq), paySeq);
    Collection c(m_session, CollectionOrigin::ReceivableList);
    // However the press ends, the window closes and gives the receivable up.
    const auto closed = qScopeGuard([&c] { c.releaseHold(); });
    c.setup(row->toCollect());
    report(step, n, m_sink.take(), false);
    // Each terminal's card part of its own amount, so that its approval is told from the others'.
    const qint64 part = row->open / 2 + m_plan.clerk;
    c.setKeyIn(amountText(part));
    PadStep next = settle(c, c.tender(1));
    if (next == PadStep::Stored || next == PadStep::None) {
        const qint64 rest = row->open - gfAppliedTotal(c.rows());
        if (rest > 0 && gfAppliedTotal(c.rows()) > 0) {
            c.setKeyIn(amountText(rest));
            next = settle(c, c.tender(2));
        }
    }
    if (next == PadStep::Completed) {
        report(step, n, m_sink.take(), false);
        say({{"t", "collected"}, {"clerk", m_plan.clerk}, {"item", item.value(QStringLiteral("item"))}});
        return;
    }
    if (next == PadStep::HeldElsewhere || next == PadStep::Reload || next == PadStep::CompletedElsewhere) {
        report(step, n, m_sink.take(), false);
        refused(kReceivableKind, item, QStringLiteral("collect"), QStringLiteral("step %1").arg(int(next)));
        return;
    }
    report(step, n, m_sink.take(), true, QStringLiteral("not collected, step %1, %2 open as listed").arg(int(next)).arg(row->open));
}

// The refund screen on the item's sale: the card line chosen and refunded.
void Clerk::raceRefund(const QJsonObject& item)
{
    const QString ordDt = item.value(QStringLiteral("ordDt")).toString();
    const QString ordSeq = item.value(QStringLiteral("ordSeq")).toString();
    const QString step = QStringLiteral("race-refund");
    const int n = 1000 + item.value(QStringLiteral("item")).toInt();
    const OrderKey key{gsCompany, m_session.store.storeCd, ordDt, ordSeq};
    RefundRun run(m_session.store, m_session.terminalId);
    const auto closed = qScopeGuard([&run] { run.releaseHolds(); });
    if (!run.load(key, QStringLiteral("POS"))) {
        report(step, n, m_sink.take(), true, QStringLiteral("the sale's lines could not be read"));
        return;
    }
    int row = 0;
    for (int i = 0; i < run.lines().size(); ++i)
        if (run.lines().at(i).table == QLatin1String("S_ADJUST") && run.lines().at(i).row.text(paycol::PayName) == QStringLiteral("카드"))
            row = i + 1;
    if (row == 0 || !run.lines().at(row - 1).refundable()) {
        report(step, n, m_sink.take(), row == 0, QStringLiteral("no card line"));
        if (row > 0)
            refused(kRefundKind, item, QStringLiteral("load"), QStringLiteral("refunded already"));
        return;
    }
    const RefundLine line = run.lines().at(row - 1);
    aimCalls(QStringLiteral("refund"), orderKeyText(key.storeCd, ordDt, ordSeq), line.paySeq);
    run.choose(row);
    const bool offset = run.refund(row);
    for (const Outcome& o : run.told())
        gsShowOutcome(o);
    const QList<ShownMessage> shown = m_sink.take();
    if (offset) {
        report(step, n, shown, false);
        say({{"t", "refunded"}, {"clerk", m_plan.clerk}, {"item", item.value(QStringLiteral("item"))},
              {"paySeq", line.paySeq}, {"app", line.row.text(paycol::AppNo).trimmed()}});
        return;
    }
    // Refused because the line was refunded meanwhile, or held by another terminal: the clerk is
    // told why and nothing is sent. A failure is anything else.
    const bool refusedOnly = !run.told().isEmpty() && std::all_of(run.told().cbegin(), run.told().cend(), [](const Outcome& o) {
        return o.isRefused() || (o.ok() && o.message == 0 && o.text.isEmpty());
    });
    report(step, n, shown, !refusedOnly, QStringLiteral("not refunded"));
    if (refusedOnly)
        refused(kRefundKind, item, QStringLiteral("refund"), shown.isEmpty() ? QString() : shown.first().text);
}

void Clerk::finish()
{
    // What the card company approved and the table never got stays in the journal.
    gfStorePaymentJournal();
    report(QStringLiteral("journal"), 0, m_sink.take(), false);
    say({{"t", "done"}, {"clerk", m_plan.clerk}, {"journal", int(PaymentJournal().leftovers().size())}});
}

// Waits until every terminal is at round `phase`; what the "go" carried after it.
std::optional<QByteArray> waitForRound(int clerk, int phase)
{
    say({{"t", "ready"}, {"clerk", clerk}, {"phase", phase}});
    std::string go;
    if (!std::getline(std::cin, go) || go.rfind("go", 0) != 0)
        return std::nullopt;
    return QByteArray::fromStdString(go.substr(2)).trimmed();
}

int runRace(Clerk& clerk, const ClerkPlan& plan)
{
    CountingTransport counter(plan.clerk);
    g_counter = &counter;
    setVanTransport(&counter);
    const auto done = qScopeGuard([] {
        setVanTransport(nullptr);
        g_counter = nullptr;
    });
    for (int item = plan.clerk - 1; item < 3 * plan.raceItems; item += plan.terminals)
        clerk.make(item, plan.terminals);
    const std::optional<QByteArray> made = waitForRound(plan.clerk, 2);
    if (!made)
        return 2;
    const QJsonArray items = QJsonDocument::fromJson(*made).array();
    for (qsizetype i = 0; i < items.size(); ++i) {
        if (i > 0 && !waitForRound(plan.clerk, int(2 + i)))
            return 2;
        clerk.race(items.at(i).toObject());
    }
    clerk.finish();
    return 0;
}

}  // namespace

int runClerk(const ClerkPlan& plan)
{
    gsCompany = QStringLiteral("01");
    gsUserId = QStringLiteral("admin");
    gsUserName = QStringLiteral("admin");
    gsUserLevel = QStringLiteral("S");
    db::configure(db::configFromSettings());
    // As the terminal: a lost server must not end it in the middle of a paid sale.
    db::keepUnwrittenErrorRows(true);
    setTerminateHandler([&plan](int code) {
        say({{"t", "fail"}, {"clerk", plan.clerk}, {"n", 0}, {"step", "terminate"},
              {"text", QString()}, {"why", QStringLiteral("the terminal ended itself, status %1").arg(code)}});
        std::fflush(nullptr);
        std::_Exit(3);
    });
    Clerk clerk(plan);
    if (!clerk.openDay())
        return 2;
    say({{"t", "ready"}, {"clerk", plan.clerk}});
    std::string go;
    if (!std::getline(std::cin, go))
        return 2;
    gfStorePaymentJournal();
    if (plan.raceItems > 0)
        return runRace(clerk, plan);
    for (int n = 1; n <= plan.sales; ++n)
        clerk.sell(n);
    clerk.finish();
    return 0;
}
