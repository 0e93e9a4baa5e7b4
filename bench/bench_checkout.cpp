// A whole checkout of an order of 20 lines, from the first tender to the receipt's bytes: a card
// through the simulator library, then cash with change, the completion with its bill number and
// the receipt written to a file; against the engine's bare cost of one transaction with the same
// statements, on the engine the environment names: the very reads and writes one checkout runs on
// the main connection, caught with their values by the database layer's statement seam, prepared
// beforehand and run in one transaction, and the audit row each write leaves, run in one
// transaction of the audit database.
#include "benchenv.h"

#include "checkout.h"
#include "database.h"
#include "login.h"
#include "receiptprinter.h"
#include "saleentry.h"
#include "terminalsession.h"
#include "terminalclock.h"

#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

constexpr qint64 kDue = 2400000;
// The shop sells under a company of its own, so its order numbers meet no other benchmark's.
const QString kCompany = QStringLiteral("CK");
const QString kStore = QStringLiteral("01");

struct Fixture {
    TerminalSession session;
    QTemporaryDir home;
    SaleScreenSlip screen;
    int nextOrder = 1;
    QString tracedSeq;            // the order whose checkout was traced
    QList<SqlStatement> traced;   // its statements with their values, transaction control left out
    QList<SqlStatement> audited;  // the audit rows of its writes
};

// A fresh order head, made outside the measurement.
bool newOrder(Fixture& f)
{
    f.session.order.clear();
    f.session.order.ordDt = QStringLiteral("20261215");
    f.session.order.ordSeq = QStringLiteral("%1").arg(f.nextOrder++ % 1000, 3, 10, QLatin1Char('0'));
    f.session.order.custName = QStringLiteral("김하늘");
    f.session.order.custTel = QStringLiteral("010-1234-5678");
    f.session.order.posOrder = true;
    QSqlQuery q(db::mainDb());
    // The order's write count goes with it, as when the sale screen makes a new head.
    for (const char* table : {"S_ADJUST", "S_ORDERHEAD", "S_ORDERWRITE"}) {
        q.prepare(QStringLiteral("DELETE FROM %1 WHERE COMPANY = ? AND STORECD = ? AND ORDDT = ? AND ORDSEQ = ?").arg(QLatin1String(table)));
        for (const QString& v : {kCompany, kStore, f.session.order.ordDt, f.session.order.ordSeq})
            q.addBindValue(v);
        q.exec();
    }
    q.prepare(QStringLiteral("INSERT INTO S_ORDERHEAD (COMPANY, STORECD, ORDDT, ORDSEQ, SCHOOLCD, CUSTNAME) VALUES (?, ?, ?, ?, '001', ?)"));
    for (const QString& v : {kCompany, kStore, f.session.order.ordDt, f.session.order.ordSeq, f.session.order.custName})
        q.addBindValue(v);
    return q.exec();
}

// One checkout: card, then cash with change, the completion and the receipt.
bool checkout(Fixture& f)
{
    Checkout c{f.session};
    CheckoutSummary o;
    o.purchaseTotal = o.amountDue = kDue;
    o.processingDate = f.session.order.ordDt;
    if (!c.setup(o).ok())
        return false;
    c.setKeyIn(QStringLiteral("1,000,000"));
    if (c.tender(1); c.next() != Checkout::Step::Stored)
        return false;
    c.setKeyIn(QStringLiteral("1,500,000"));
    if (c.tender(2); c.next() != Checkout::Step::Completed)
        return false;
    return gsPrintSaleReceipt(f.session.printer, gfCheckoutReceipt(f.session.store, c, f.screen)).ok();
}

// The terminal's day, login and devices, set again by every measurement: the run restores the
// process between benchmarks.
void signIn(Fixture& f)
{
    terminalclock::set(QDateTime(QDate(2026, 12, 15), QTime(10, 30)));
    qputenv("QUELMO_HOME", f.home.path().toUtf8());
    f.session.printer.setEndWait(0);
    gsCompany = kCompany;
    f.session.store.storeCd = kStore;
    f.session.store.brandCd = QStringLiteral("01");
    gsUserId = QStringLiteral("bench");
    f.session.store.vanCd = QStringLiteral("10008");
    f.session.store.posId = QStringLiteral("DEMO000001");
    f.session.store.vanStrCd = QStringLiteral("0001");
    f.session.store.vanFiller = QString(16, QLatin1Char(' '));
    f.session.store.prtType = QStringLiteral("C");
    f.session.store.prtPort = QStringLiteral("1");
    f.session.store.prtSpeed = QStringLiteral("9600");
    f.session.store.set05 = QStringLiteral("1");
}

Fixture* ensureFixture(benchmark::State& state)
{
    static Fixture f;
    static bool ready = false;
    static QString error;
    signIn(f);
    if (!ready && error.isEmpty() && benchOpenCompany(kCompany, &error)) {
        QFile ini(f.home.path() + QStringLiteral("/Quelmo.ini"));
        if (!ini.open(QIODevice::WriteOnly)) {
            error = QStringLiteral("cannot write the settings file");
        } else {
            ini.write("[VAN]\nLIBRARY=" QUELMO_VANSIM_PATH "\n[PRINTER]\nRECEIPTFILE=");
            ini.write((f.home.path() + QStringLiteral("/receipts.prn")).toUtf8());
            ini.write("\n");
            ini.close();
        }
        f.screen.school = QStringLiteral("한빛중학교");
        f.screen.customer = f.session.order.custName;
        f.screen.telephone = QStringLiteral("010-1234-5678");
        for (int n = 1; n <= 20; ++n) {
            QStringList line;
            for (int i = 0; i < salecol::kLineColumns; ++i)
                line << QString();
            line[salecol::Item - 1] = QStringLiteral("동복자켓");
            line[salecol::ItemCd - 1] = QStringLiteral("NB01");
            line[salecol::Year - 1] = QStringLiteral("2026");
            line[salecol::Size - 1] = QStringLiteral("95");
            line[salecol::Qty - 1] = QStringLiteral("1");
            line[salecol::Amt - 1] = QStringLiteral("120,000");
            f.screen.lines << line;
        }
        if (error.isEmpty() && !(newOrder(f) && checkout(f)))
            error = QStringLiteral("the first checkout failed");
        if (error.isEmpty()) {
            newOrder(f);
            f.tracedSeq = f.session.order.ordSeq;
            db::setStatementHook([](db::StatementTarget target, const QString& sql, const SqlParams& params) {
                (target == db::StatementTarget::Main ? f.traced : f.audited).append({sql, params});
            });
            if (!checkout(f))
                error = QStringLiteral("the second checkout failed");
            db::setStatementHook(nullptr);
            ready = error.isEmpty() && !f.audited.isEmpty() && !f.traced.isEmpty();
        }
    }
    if (!ready) {
        state.SkipWithError(error.toUtf8().constData());
        return nullptr;
    }
    return &f;
}

void BM_Checkout20(benchmark::State& state)
{
    Fixture* f = ensureFixture(state);
    if (!f)
        return;
    for (auto _ : state) {
        state.PauseTiming();
        const bool fresh = newOrder(*f);
        state.ResumeTiming();
        if (!fresh || !checkout(*f))
            state.SkipWithError("checkout failed");
    }
    // What one checkout writes, counted by its audit rows.
    state.counters["statements"] = double(f->audited.size());
}
BENCH(BM_Checkout20)->Unit(benchmark::kMillisecond);

// The traced checkout's statements again, prepared beforehand with their values bound, in one
// transaction, after its audit rows in one transaction of their own; its order is made afresh
// outside the measurement so every round writes what the checkout wrote.
void BM_BareCheckoutTransaction(benchmark::State& state)
{
    Fixture* f = ensureFixture(state);
    if (!f)
        return;
    using Prepared = std::vector<std::unique_ptr<QSqlQuery>>;
    const auto prepare = [&state](const QSqlDatabase& d, const QList<SqlStatement>& list, Prepared& out) {
        for (const SqlStatement& st : list) {
            out.push_back(std::make_unique<QSqlQuery>(d));
            QSqlQuery& q = *out.back();
            q.setForwardOnly(true);
            if (!q.prepare(st.sql)) {
                state.SkipWithError((q.lastError().text() + QStringLiteral(": ") + st.sql).toUtf8().constData());
                return false;
            }
            db::bindValues(q, st.params);
        }
        return true;
    };
    // Runs the statements, reading every value a read gives.
    const auto run = [&state](Prepared& list) {
        for (auto& q : list) {
            if (!q->exec()) {
                state.SkipWithError(q->lastError().text().toUtf8().constData());
                return false;
            }
            while (q->next()) {
                for (int i = 0; i < q->record().count(); ++i)
                    benchmark::DoNotOptimize(q->value(i));
            }
        }
        return true;
    };
    QSqlDatabase d = db::mainDb();
    QSqlDatabase audit = db::auditDb();
    Prepared audits, statements;
    if (!prepare(audit, f->audited, audits) || !prepare(d, f->traced, statements))
        return;
    for (auto _ : state) {
        state.PauseTiming();
        f->nextOrder = f->tracedSeq.toInt();
        const bool fresh = newOrder(*f);
        state.ResumeTiming();
        if (!fresh) {
            state.SkipWithError("the order could not be made afresh");
            break;
        }
        if (!audit.transaction() || !run(audits) || !audit.commit() || !d.transaction() || !run(statements) || !d.commit()) {
            if (!state.error_occurred())
                state.SkipWithError("a transaction could not be begun or committed");
            break;
        }
    }
    state.counters["statements"] = double(audits.size() + statements.size());
}
BENCH(BM_BareCheckoutTransaction)->Unit(benchmark::kMillisecond);

// The closing table sets each measurement beside its bare read.
BENCH_BESIDE(BM_Checkout20, BM_BareCheckoutTransaction);

}  // namespace
