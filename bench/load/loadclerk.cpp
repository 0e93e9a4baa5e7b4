#include "loadclerk.h"

#include "checkout.h"
#include "customerentry.h"
#include "database.h"
#include "dayopening.h"
#include "login.h"
#include "messages.h"
#include "openorder.h"
#include "paymentjournal.h"
#include "saleentry.h"
#include "saleslips.h"
#include "terminalclock.h"
#include "terminalsession.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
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

private:
    struct Sale {
        int n = 0;
        QString marker;  // the order memo that names the sale
        qint64 due = 0;
        qint64 card = 0;
        GridRows lines;
    };

    // Runs `step` until it succeeds or the tries are used up; every failed try is reported.
    template <typename F>
    bool attempt(const QString& step, int n, F&& f);
    void report(const QString& step, int n, const QList<ShownMessage>& shown, bool failed, const QString& why = {});
    bool ringUp(Sale& s);
    bool checkout(Sale& s, qint64* elapsedUs);
    bool pay(Checkout& c, Sale& s, qint64* elapsedUs);
    void giveUp(const Sale& s, const QString& step);

    ClerkPlan m_plan;
    ClerkSink m_sink;
    TerminalSession m_session;
    SaleEntry m_entry;
    CustomerEntry m_customer;
    OpenOrder m_order;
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
            QJsonArray payments;
            for (const PaymentRow& row : c.rows())
                payments.append(QJsonObject{{"name", row.text(paycol::PayName)},
                                            {"amt", amountValue(row.text(paycol::AppAmt))},
                                            {"app", row.text(paycol::AppNo).trimmed()},
                                            {"cancel", row.text(paycol::CancelGb)}});
            const OrderKey key = gfOpenOrderKey(m_session);
            say({{"t", "sale"}, {"clerk", m_plan.clerk}, {"n", s.n}, {"shop", key.storeCd}, {"ordDt", key.ordDt},
                  {"ordSeq", key.ordSeq}, {"billNo", c.billNo()}, {"due", s.due}, {"lines", int(s.lines.size())},
                  {"memo", s.marker}, {"payments", payments}, {"checkoutUs", *elapsedUs}});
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
                                             "Reload", "Close", "Instalment", "Resume"};
        const size_t i = size_t(next);
        report(step, s.n, m_sink.take(), true, i < std::size(kSteps) ? QString::fromLatin1(kSteps[i]) : QString::number(i));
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

void Clerk::finish()
{
    // What the card company approved and the table never got stays in the journal.
    gfStorePaymentJournal();
    report(QStringLiteral("journal"), 0, m_sink.take(), false);
    say({{"t", "done"}, {"clerk", m_plan.clerk}, {"journal", int(PaymentJournal().leftovers().size())}});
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
    for (int n = 1; n <= plan.sales; ++n)
        clerk.sell(n);
    clerk.finish();
    return 0;
}
