// The load run: N terminal processes ring up and complete sales at once on one PostgreSQL
// database, through the terminal's own logic classes, with card tenders through the card
// simulator. Optionally every server session is ended once mid-run, and the server restarted.
// It prints sales per second, the checkout's p50 and p99, the failures by kind (texts that are not
// Korean marked), then checks the database against what the terminals reported.
//
//   quelmo_load [--terminals N] [--sales K] [--one-shop] [--end-sessions] [--restart-server DIR]
//               [--time-limit S]
//   quelmo_load --race [--terminals N] [--race-items K] [--time-limit S]
//
// The race: N terminals of one shop on the same few orders at once, in rounds. K held orders
// that every terminal takes back and pays, K receivables that every one collects, K card
// payments that every one refunds; every card call counted. Then the check that each was paid,
// collected and cancelled once, and the presses refused because another terminal had it.
//
// The database is the one the tests use: the PostgreSQL server QUELMO_TEST_PG names (scripts/
// load.sh --postgres starts one), else SQLite files; the run makes its own pair of databases and
// drops them at the end. The exit status is 0 only for a clean run: every sale completed, no step
// failed, every text Korean and the database as the terminals left it.
#include "loadcheck.h"
#include "loadclerk.h"

#include "database.h"
#include "processsetup.h"
#include "schemainstaller.h"
#include "testenv.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QTimer>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <vector>

namespace {

const QString kCompany = QStringLiteral("01");

struct Options {
    int terminals = 8;
    int sales = 120;
    bool oneShop = false;
    bool endSessions = false;
    QString restartDir;  // the server's data folder, when it is to be restarted
    int timeLimit = 900;  // seconds a terminal may take for its sales
    int raceItems = 0;    // the race: orders of each kind; 0 for the run of sales
};

void out(const QString& text)
{
    std::fputs(qPrintable(text + QLatin1Char('\n')), stdout);
    std::fflush(stdout);
}

QString storeOf(int clerk, const Options& o)
{
    return QStringLiteral("%1").arg(o.oneShop ? 1 : clerk, 2, 10, QLatin1Char('0'));
}

bool run(QSqlDatabase d, const QString& sql, const QVariantList& values = {}, QString* error = nullptr)
{
    QSqlQuery q(d);
    q.prepare(sql);
    for (const QVariant& v : values)
        q.addBindValue(v);
    if (q.exec())
        return true;
    if (error)
        *error = q.lastError().text() + QStringLiteral(": ") + sql;
    return false;
}

// The demonstration company with one shop per terminal: shop 01 copied under the codes it lacks,
// each with a terminal id of its own and the schools of shop 01.
bool fillDatabase(const Options& o, QString* error)
{
    QSqlDatabase d = db::mainDb();
    if (!schema::installMain(d, error)
        || !schema::installAudit(QSqlDatabase::database(QString::fromLatin1(db::kAuditConnection), false), error)
        || !schema::initCompany(d, kCompany, QStringLiteral("admin"), QStringLiteral("admin"), error)
        || !schema::installDemo(d, kCompany, error))
        return false;
    // Shop, name, terminal id and the id at the card service are each copy's own.
    const QStringList own{QStringLiteral("STORECD"), QStringLiteral("STORENAME"), QStringLiteral("POSID"), QStringLiteral("VANSTRCD")};
    const QSqlRecord columns = d.record(QStringLiteral("c_store"));
    QStringList names, select;
    for (int i = 0; i < columns.count(); ++i) {
        names << columns.fieldName(i).toUpper();
        select << (own.contains(names.last()) ? QStringLiteral("?") : names.last());
    }
    const int shops = o.oneShop ? 1 : o.terminals;
    for (int s = 2; s <= shops; ++s) {
        const QString code = QStringLiteral("%1").arg(s, 2, 10, QLatin1Char('0'));
        QVariantList bound;
        for (const QString& c : names) {
            if (c == own.at(0))
                bound << code;
            else if (c == own.at(1))
                bound << QStringLiteral("부하%1점").arg(code);
            else if (c == own.at(2))
                bound << QStringLiteral("LOAD%1").arg(s, 6, 10, QLatin1Char('0'));
            else if (c == own.at(3))
                bound << QStringLiteral("%1").arg(s, 4, 10, QLatin1Char('0'));
        }
        if (!run(d, QStringLiteral("DELETE FROM C_STORE WHERE COMPANY = ? AND STORECD = ?"), {kCompany, code}, error)
            || !run(d, QStringLiteral("INSERT INTO C_STORE (%1) SELECT %2 FROM C_STORE WHERE COMPANY = ? AND STORECD = '01'")
                           .arg(names.join(QStringLiteral(", ")), select.join(QStringLiteral(", "))),
                    bound << kCompany, error)
            || !run(d, QStringLiteral("INSERT INTO C_STORESCHOOL (COMPANY, STORECD, SCHOOLCD, USEYN, REGDT, REGUSER, UPDDT, UPDUSER)"
                                      " SELECT COMPANY, ?, SCHOOLCD, USEYN, REGDT, REGUSER, UPDDT, UPDUSER FROM C_STORESCHOOL"
                                      " WHERE COMPANY = ? AND STORECD = '01' ON CONFLICT DO NOTHING"),
                    {code, kCompany}, error))
            return false;
    }
    return true;
}

bool makeDatabase(const Options& o, db::ConnectionConfig* cfg, QString* error)
{
    if (!testenv::freshDatabases(QStringLiteral("qload"), cfg, error))
        return false;
    db::configure(*cfg);
    if (!gfbConnectDB() || !gfbConnectUpdateDB()) {
        *error = db::lastError().text();
        return false;
    }
    const bool filled = fillDatabase(o, error);
    // The terminals' own connections are the ones under load: this one stays out of their way.
    db::closeAll();
    return filled;
}

bool writeHome(const QString& home, const db::ConnectionConfig& cfg, QString* error)
{
    QFile ini(home + QStringLiteral("/Quelmo.ini"));
    if (!ini.open(QIODevice::WriteOnly)) {
        *error = QStringLiteral("cannot write ") + ini.fileName();
        return false;
    }
    ini.write(QStringLiteral("[DATABASE]\nDRIVER=%1\nMAINDB=%2\nAUDITDB=%3\n").arg(cfg.driver, cfg.mainDb, cfg.auditDb).toUtf8());
    if (cfg.driver == QLatin1String("QPSQL"))
        ini.write(QStringLiteral("HOST=%1\nPORT=%2\nUSER=%3\n").arg(cfg.host).arg(cfg.port).arg(cfg.user).toUtf8());
    ini.write(QStringLiteral("[VAN]\nLIBRARY=%1\n[PRINTER]\nRECEIPTFILE=%2/receipts.prn\n")
                  .arg(QStringLiteral(QUELMO_VANSIM_PATH), home)
                  .toUtf8());
    return true;
}

// What the run has heard from its terminals.
struct Tally {
    QList<ReportedSale> sales;
    std::map<QString, int> failures;  // kind -> count
    std::map<QString, int> foreign;   // a text shown that is not Korean -> count
    std::map<QString, int> gaveUp;    // step -> count
    std::vector<qint64> checkoutUs;
    int completed = 0;
    int ready = 0;
    int done = 0;
    int journal = 0;
    // The race.
    QList<QJsonObject> made;
    QList<CardCall> calls;
    std::map<QString, int> refused;  // kind: step: why -> presses
    std::map<int, int> collections;  // item -> terminals told it was collected
    std::map<int, QList<QJsonObject>> refunds;  // item -> the refunds terminals were told of
};

// A text with the numbers of the moment (keys, times) made alike, cut to `size`.
QString alike(QString text, int size)
{
    static const QRegularExpression digits(QStringLiteral("\\d+"));
    text.replace(digits, QStringLiteral("#"));
    return text.size() > size ? text.left(size) + QStringLiteral("…") : text;
}

// A failure's kind: its step and its text's first line.
QString kindOf(const QString& step, const QString& text)
{
    const QString first = alike(text.section(QRegularExpression(QStringLiteral("[\r\n]")), 0, 0, QString::SectionSkipEmpty).trimmed(), 110);
    return step + QStringLiteral(": ") + first;
}

void take(const QJsonObject& o, Tally& t)
{
    const QString kind = o.value(QStringLiteral("t")).toString();
    if (kind == QLatin1String("ready")) {
        ++t.ready;
    } else if (kind == QLatin1String("made")) {
        t.made << o;
    } else if (kind == QLatin1String("van")) {
        CardCall c;
        const QString subject = o.value(QStringLiteral("subject")).toString();
        c.subject = subject == QLatin1String("receivable") ? CardCall::Subject::Receivable
                    : subject == QLatin1String("refund")   ? CardCall::Subject::Refund
                                                           : CardCall::Subject::Order;
        c.key = o.value(QStringLiteral("key")).toString();
        c.paySeq = o.value(QStringLiteral("seq")).toInt();
        c.clerk = o.value(QStringLiteral("clerk")).toInt();
        c.cancel = o.value(QStringLiteral("op")).toString() == QLatin1String("cancel");
        c.card = o.value(QStringLiteral("card")).toBool();
        c.approved = o.value(QStringLiteral("ok")).toBool();
        c.appNo = o.value(QStringLiteral("app")).toString();
        c.cancelledAppNo = o.value(QStringLiteral("of")).toString();
        t.calls << c;
    } else if (kind == QLatin1String("refused")) {
        ++t.refused[o.value(QStringLiteral("kind")).toString() + QStringLiteral(", ") + o.value(QStringLiteral("step")).toString()
                    + QStringLiteral(": ") + alike(o.value(QStringLiteral("why")).toString(), 90)];
    } else if (kind == QLatin1String("collected")) {
        ++t.collections[o.value(QStringLiteral("item")).toInt()];
    } else if (kind == QLatin1String("refunded")) {
        t.refunds[o.value(QStringLiteral("item")).toInt()] << o;
    } else if (kind == QLatin1String("done")) {
        ++t.done;
        t.journal += o.value(QStringLiteral("journal")).toInt();
    } else if (kind == QLatin1String("msg")) {
        const QString text = o.value(QStringLiteral("text")).toString();
        if (looksForeign(text))
            ++t.foreign[alike(text.simplified(), 160)];
    } else if (kind == QLatin1String("fail")) {
        const QString step = o.value(QStringLiteral("step")).toString();
        const QString text = o.value(QStringLiteral("text")).toString();
        const QString why = o.value(QStringLiteral("why")).toString();
        // A failure nobody was told of is a finding of its own.
        if (text.isEmpty())
            ++t.failures[step + QStringLiteral(": (nothing shown") + (why.isEmpty() ? QString() : QStringLiteral(": ") + why) + QLatin1Char(')')];
        else
            ++t.failures[kindOf(step, text) + (looksForeign(text) ? QStringLiteral("  [not Korean]") : QString())];
    } else if (kind == QLatin1String("sale") || kind == QLatin1String("gaveup")) {
        ReportedSale s;
        s.clerk = o.value(QStringLiteral("clerk")).toInt();
        s.n = o.value(QStringLiteral("n")).toInt();
        s.storeCd = o.value(QStringLiteral("shop")).toString();
        s.ordDt = o.value(QStringLiteral("ordDt")).toString();
        s.ordSeq = o.value(QStringLiteral("ordSeq")).toString();
        s.memo = o.value(QStringLiteral("memo")).toString();
        s.complete = kind == QLatin1String("sale");
        if (s.complete) {
            s.billNo = o.value(QStringLiteral("billNo")).toString();
            s.due = o.value(QStringLiteral("due")).toInteger();
            s.lines = o.value(QStringLiteral("lines")).toInt();
            for (const QJsonValue& v : o.value(QStringLiteral("payments")).toArray()) {
                const QJsonObject p = v.toObject();
                s.payments << ReportedPayment{p.value(QStringLiteral("name")).toString(), p.value(QStringLiteral("amt")).toInteger(),
                                              p.value(QStringLiteral("app")).toString(), p.value(QStringLiteral("cancel")).toString() == QLatin1String("Y")};
            }
            t.checkoutUs.push_back(o.value(QStringLiteral("checkoutUs")).toInteger());
            ++t.completed;
        } else {
            ++t.gaveUp[o.value(QStringLiteral("step")).toString()];
        }
        t.sales << s;
    }
}

// Ends every session of the run's two databases, from the server's own database; the number ended.
int endSessions(const db::ConnectionConfig& cfg)
{
    int ended = 0;
    QString error;
    const bool ok = testenv::withAdmin(cfg, [&](QSqlDatabase& admin, QString* e) {
        QSqlQuery q(admin);
        q.prepare(QStringLiteral("SELECT pg_terminate_backend(pid) FROM pg_stat_activity WHERE datname IN (?, ?)"
                                 " AND pid <> pg_backend_pid()"));
        q.addBindValue(cfg.mainDb);
        q.addBindValue(cfg.auditDb);
        if (!q.exec()) {
            *e = q.lastError().text();
            return false;
        }
        while (q.next())
            ended += q.value(0).toBool() ? 1 : 0;
        return true;
    }, &error);
    if (!ok)
        out(QStringLiteral("could not end the sessions: ") + error);
    return ended;
}

// Restarts the server of the data folder, as the user that owns it; true when it answers again.
bool restartServer(const db::ConnectionConfig& cfg, const QString& dataDir)
{
    const QString pgCtl = QStringLiteral("/usr/lib/postgresql/15/bin/pg_ctl");
    QStringList args{QStringLiteral("-D"), dataDir, QStringLiteral("-m"), QStringLiteral("fast"), QStringLiteral("-w"),
                     QStringLiteral("-t"), QStringLiteral("60"), QStringLiteral("restart")};
    QString program = pgCtl;
    if (geteuid() == 0) {
        args = QStringList{QStringLiteral("-u"), QStringLiteral("postgres"), QStringLiteral("--"), pgCtl} + args;
        program = QStringLiteral("runuser");
    }
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(program, args);
    const bool ok = p.waitForFinished(90000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    if (!ok)
        out(QStringLiteral("the server did not restart: ") + QString::fromLocal8Bit(p.readAll()).trimmed());
    QString error;
    return ok && testenv::withAdmin(cfg, [](QSqlDatabase&, QString*) { return true; }, &error);
}

qint64 percentile(std::vector<qint64> v, double p)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    const size_t i = std::min(v.size() - 1, size_t(p * double(v.size() - 1) + 0.5));
    return v.at(i);
}

// The failed steps by kind and the texts shown that are not Korean.
void printFailures(const Tally& t)
{
    out(QStringLiteral("failed steps by kind (each try a clerk made):"));
    if (t.failures.empty())
        out(QStringLiteral("  none"));
    for (const auto& [kind, n] : t.failures)
        out(QStringLiteral("  %1  %2").arg(n, 5).arg(kind));
    out(QStringLiteral("texts shown that are not Korean:"));
    if (t.foreign.empty())
        out(QStringLiteral("  none"));
    for (const auto& [text, n] : t.foreign)
        out(QStringLiteral("  %1  %2").arg(n, 5).arg(text));
}

// The terminals that did not end cleanly, with the end of their standard error; how many.
int printExits(const std::map<int, int>& exitCodes, const QString& homes)
{
    int badExits = 0;
    for (const auto& [clerk, code] : exitCodes)
        if (code != 0) {
            ++badExits;
            QFile err(homes + QStringLiteral("/terminal%1/stderr.txt").arg(clerk));
            const QStringList lines = err.open(QIODevice::ReadOnly) ? QString::fromUtf8(err.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts)
                                                                   : QStringList();
            out(QStringLiteral("terminal %1 ended with %2%3").arg(clerk).arg(code).arg(lines.isEmpty() ? QString() : QStringLiteral("; its standard error ends:")));
            for (const QString& l : lines.mid(qMax(0, int(lines.size()) - 5)))
                out(QStringLiteral("    ") + l);
        }
    return badExits;
}

void printFindings(const LoadFindings& findings)
{
    for (auto it = findings.byKind.cbegin(); it != findings.byKind.cend(); ++it) {
        out(QStringLiteral("  %1  %2").arg(it.value().size(), 5).arg(it.key()));
        for (const QString& e : it.value().mid(0, 3))
            out(QStringLiteral("         e.g. ") + e);
    }
}

// The race's report and its check of the database: the exit status.
int reportRace(const Options& o, const db::ConnectionConfig& cfg, const Tally& t, double seconds, const std::map<int, int>& exitCodes,
               const QString& homes)
{
    out(QString());
    out(QStringLiteral("orders made       %1 of %2 (%3 s for the making and every round)")
            .arg(t.made.size())
            .arg(3 * o.raceItems)
            .arg(seconds, 0, 'f', 1));
    int approvals = 0, cancels = 0, refusedCalls = 0;
    for (const CardCall& c : t.calls) {
        if (!c.approved)
            ++refusedCalls;
        else if (c.cancel)
            ++cancels;
        else
            ++approvals;
    }
    out(QStringLiteral("card calls        %1: %2 approvals, %3 cancels, %4 not approved").arg(t.calls.size()).arg(approvals).arg(cancels).arg(refusedCalls));
    int refusedPresses = 0;
    for (const auto& [kind, n] : t.refused)
        refusedPresses += n;
    out(QStringLiteral("presses refused because another terminal had it first (expected): %1").arg(refusedPresses));
    for (const auto& [kind, n] : t.refused)
        out(QStringLiteral("  %1  %2").arg(n, 5).arg(kind));
    printFailures(t);
    const int badExits = printExits(exitCodes, homes);
    out(QStringLiteral("card approvals left in the journals  %1").arg(t.journal));

    // What the terminals said of each order: its maker's values, and the completion and refund
    // that some terminal reported.
    LoadFindings findings;
    QList<RaceItem> items;
    QList<ReportedSale> sales;
    for (const QJsonObject& m : t.made) {
        RaceItem item;
        const QString kind = m.value(QStringLiteral("kind")).toString();
        item.kind = kind == QLatin1String("receivable") ? RaceItem::Kind::Receivable
                    : kind == QLatin1String("refund")   ? RaceItem::Kind::Refund
                                                        : RaceItem::Kind::Held;
        item.item = m.value(QStringLiteral("item")).toInt();
        item.storeCd = m.value(QStringLiteral("shop")).toString();
        item.ordDt = m.value(QStringLiteral("ordDt")).toString();
        item.ordSeq = m.value(QStringLiteral("ordSeq")).toString();
        item.paySeq = m.value(QStringLiteral("paySeq")).toInt();
        item.owed = m.value(QStringLiteral("owed")).toInteger();
        items << item;
        ReportedSale sale;
        sale.clerk = m.value(QStringLiteral("clerk")).toInt();
        sale.n = 1000 + item.item;
        sale.storeCd = item.storeCd;
        sale.ordDt = item.ordDt;
        sale.ordSeq = item.ordSeq;
        sale.memo = m.value(QStringLiteral("memo")).toString();
        int completions = 0;
        for (const ReportedSale& s : t.sales)
            if (s.complete && s.key() == item.key() && completions++ == 0)
                sale = s;
        if (completions > 1)
            findings.add(QStringLiteral("duplicated: two terminals told they completed one sale"),
                         QStringLiteral("item %1 (%2): %3 times").arg(item.item).arg(item.key()).arg(completions));
        // The refunded card line no longer stands for the sale.
        const auto refunded = t.refunds.find(item.item);
        if (refunded != t.refunds.end())
            for (ReportedPayment& p : sale.payments)
                for (const QJsonObject& r : refunded->second)
                    if (p.name == QStringLiteral("카드") && p.appNo == r.value(QStringLiteral("app")).toString())
                        p.cancelled = true;
        sales << sale;
        if (item.kind == RaceItem::Kind::Receivable && t.collections.count(item.item) && t.collections.at(item.item) > 1)
            findings.add(QStringLiteral("duplicated: two terminals told they collected one receivable"),
                         QStringLiteral("item %1 (%2): %3 times").arg(item.item).arg(item.key()).arg(t.collections.at(item.item)));
        if (refunded != t.refunds.end() && refunded->second.size() > 1)
            findings.add(QStringLiteral("duplicated: two terminals told they refunded one payment"),
                         QStringLiteral("item %1 (%2): %3 times").arg(item.item).arg(item.key()).arg(refunded->second.size()));
    }
    // Sales a maker gave up are the check's too: a head of them must not stand paid.
    for (const ReportedSale& s : t.sales)
        if (!s.complete)
            sales << s;

    db::configure(cfg);
    out(QStringLiteral("database check:"));
    if (!checkLoadRun(kCompany, sales, &findings) || !checkRaceRun(kCompany, items, t.calls, &findings)) {
        out(QStringLiteral("  the database could not be read: ") + db::lastError().text());
        return 1;
    }
    if (findings.byKind.isEmpty())
        out(QStringLiteral("  0 charged twice, 0 cancelled twice, 0 lost, 0 duplicated, 0 orders changed"));
    printFindings(findings);
    const bool clean = findings.byKind.isEmpty() && t.failures.empty() && t.foreign.empty() && badExits == 0 && t.journal == 0
                       && int(t.made.size()) == 3 * o.raceItems;
    return clean ? 0 : 1;
}

int runAll(const Options& o)
{
    if (!testenv::onPostgres() && (o.endSessions || !o.restartDir.isEmpty())) {
        out(QStringLiteral("sessions are ended and the server restarted on PostgreSQL only: set QUELMO_TEST_PG"
                           " (scripts/load.sh starts one)"));
        return 2;
    }
    QElapsedTimer setupClock;
    setupClock.start();
    db::ConnectionConfig cfg;
    QString error;
    if (!makeDatabase(o, &cfg, &error)) {
        out(QStringLiteral("the database could not be made: ") + error);
        return 2;
    }
    QTemporaryDir homes;
    Tally t;
    std::vector<std::unique_ptr<QProcess>> clerks;
    std::vector<QByteArray> pending(size_t(o.terminals));
    QElapsedTimer runClock;
    const int total = o.raceItems > 0 ? 0 : o.terminals * o.sales;
    bool ended = false, restarted = false, started = false;
    int rounds = 0;  // the times every terminal was ready and told to go
    QEventLoop loop;

    const auto lineFrom = [&](int i) {
        QProcess& p = *clerks[size_t(i)];
        pending[size_t(i)] += p.readAllStandardOutput();
        for (qsizetype nl; (nl = pending[size_t(i)].indexOf('\n')) >= 0;) {
            const QByteArray line = pending[size_t(i)].left(nl);
            pending[size_t(i)].remove(0, nl + 1);
            const QJsonObject obj = QJsonDocument::fromJson(line).object();
            if (obj.isEmpty()) {
                if (!line.trimmed().isEmpty())
                    ++t.failures[QStringLiteral("terminal output: ") + QString::fromUtf8(line.left(110))];
                continue;
            }
            take(obj, t);
        }
        if (t.ready == o.terminals * (rounds + 1)) {
            ++rounds;
            QByteArray go("go");
            if (!started) {
                started = true;
                if (o.raceItems > 0)
                    out(QStringLiteral("setup %1 s; %2 terminals of one shop racing on %3 held orders, %3 receivables and %3 refunds")
                            .arg(double(setupClock.elapsed()) / 1000.0, 0, 'f', 1)
                            .arg(o.terminals)
                            .arg(o.raceItems));
                else
                    out(QStringLiteral("setup %1 s; %2 terminals ringing %3 sales each%4")
                            .arg(double(setupClock.elapsed()) / 1000.0, 0, 'f', 1)
                            .arg(o.terminals)
                            .arg(o.sales)
                            .arg(o.oneShop ? QStringLiteral(" at one shop") : QStringLiteral(" at shops of their own")));
                runClock.start();
            } else if (rounds == 2 && o.raceItems > 0) {
                // Every terminal takes the same orders, in the same order, a round each.
                QList<QJsonObject> made = t.made;
                std::sort(made.begin(), made.end(), [](const QJsonObject& a, const QJsonObject& b) {
                    return a.value(QStringLiteral("item")).toInt() < b.value(QStringLiteral("item")).toInt();
                });
                QJsonArray items;
                for (const QJsonObject& m : made)
                    items.append(m);
                go += ' ' + QJsonDocument(items).toJson(QJsonDocument::Compact);
            }
            for (auto& c : clerks)
                c->write(go + '\n');
        }
        const int finishedSales = int(t.sales.size());
        // Mid-run: every session ended once; later, the server restarted.
        if (o.endSessions && !ended && finishedSales >= total / 3) {
            ended = true;
            out(QStringLiteral("after %1 sales: %2 server sessions ended").arg(finishedSales).arg(endSessions(cfg)));
        }
        if (!o.restartDir.isEmpty() && !restarted && finishedSales >= (o.endSessions ? 2 * total / 3 : total / 2)) {
            restarted = true;
            const bool ok = restartServer(cfg, o.restartDir);
            out(QStringLiteral("after %1 sales: the server %2").arg(finishedSales).arg(ok ? QStringLiteral("restarted") : QStringLiteral("did not restart")));
        }
    };

    int exited = 0;
    std::map<int, int> exitCodes;
    for (int i = 0; i < o.terminals; ++i) {
        const QString home = homes.path() + QStringLiteral("/terminal%1").arg(i + 1);
        if (!QDir().mkpath(home) || !writeHome(home, cfg, &error)) {
            out(error);
            return 2;
        }
        auto p = std::make_unique<QProcess>();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QUELMO_HOME"), home);
        // The day opening's per-user settings stay in the terminal's own folder.
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/config"));
        env.remove(QStringLiteral("QUELMO_TEST_PG"));
        p->setProcessEnvironment(env);
        p->setProcessChannelMode(QProcess::SeparateChannels);
        p->setStandardErrorFile(home + QStringLiteral("/stderr.txt"));
        QObject::connect(p.get(), &QProcess::readyReadStandardOutput, &loop, [&, i] { lineFrom(i); });
        const auto terminalEnded = [&, i](int code) {
            exitCodes[i + 1] = code;
            // A terminal that could not open its day leaves the others waiting for a start that
            // never comes.
            if (!started)
                for (auto& c : clerks)
                    c->kill();
            if (++exited == o.terminals)
                loop.quit();
        };
        QObject::connect(p.get(), &QProcess::finished, &loop, [&, i, terminalEnded](int code, QProcess::ExitStatus status) {
            lineFrom(i);
            terminalEnded(status == QProcess::NormalExit ? code : -1);
        });
        QObject::connect(p.get(), &QProcess::errorOccurred, &loop, [terminalEnded](QProcess::ProcessError e) {
            if (e == QProcess::FailedToStart)
                terminalEnded(-2);
        });
        QStringList args{QStringLiteral("--clerk"), QString::number(i + 1), QStringLiteral("--shop"), storeOf(i + 1, o),
                         QStringLiteral("--sales"), QString::number(o.sales)};
        if (o.raceItems > 0)
            args << QStringLiteral("--race-items") << QString::number(o.raceItems) << QStringLiteral("--terminals")
                 << QString::number(o.terminals);
        p->start(QCoreApplication::applicationFilePath(), args);
        clerks.push_back(std::move(p));
    }
    // A terminal that waits without end on another's lock is a finding, not a run that never ends.
    QTimer limit;
    limit.setSingleShot(true);
    QObject::connect(&limit, &QTimer::timeout, &loop, [&] {
        for (size_t i = 0; i < clerks.size(); ++i)
            if (clerks[i]->state() != QProcess::NotRunning) {
                ++t.failures[QStringLiteral("run: terminal still at work after %1 s, ended").arg(o.timeLimit)];
                clerks[i]->kill();
            }
    });
    limit.start(o.timeLimit * 1000);
    loop.exec();
    const double seconds = double(runClock.isValid() ? runClock.elapsed() : 0) / 1000.0;
    if (o.raceItems > 0)
        return reportRace(o, cfg, t, seconds, exitCodes, homes.path());

    out(QString());
    out(QStringLiteral("sales completed   %1 of %2").arg(t.completed).arg(total));
    out(QStringLiteral("sales per second  %1 (%2 s)").arg(seconds > 0 ? t.completed / seconds : 0.0, 0, 'f', 1).arg(seconds, 0, 'f', 1));
    out(QStringLiteral("checkout p50      %1 ms").arg(double(percentile(t.checkoutUs, 0.50)) / 1000.0, 0, 'f', 1));
    out(QStringLiteral("checkout p99      %1 ms").arg(double(percentile(t.checkoutUs, 0.99)) / 1000.0, 0, 'f', 1));
    out(QStringLiteral("checkout longest  %1 ms").arg(double(percentile(t.checkoutUs, 1.0)) / 1000.0, 0, 'f', 1));
    int failed = 0;
    for (const auto& [step, n] : t.gaveUp)
        failed += n;
    out(QStringLiteral("sales given up    %1").arg(failed));
    for (const auto& [step, n] : t.gaveUp)
        out(QStringLiteral("  at %1: %2").arg(step).arg(n));
    printFailures(t);
    const int badExits = printExits(exitCodes, homes.path());
    out(QStringLiteral("card approvals left in the journals  %1").arg(t.journal));

    // The database after the run, read afresh (a restarted server ended the old session).
    db::configure(cfg);
    LoadFindings findings;
    out(QStringLiteral("database check:"));
    if (!checkLoadRun(kCompany, t.sales, &findings)) {
        out(QStringLiteral("  the database could not be read: ") + db::lastError().text());
        return 1;
    }
    if (findings.byKind.isEmpty())
        out(QStringLiteral("  0 lost, 0 duplicated, 0 charged twice, bill and order numbers never repeated, 0 orders changed"));
    printFindings(findings);
    const bool clean = findings.byKind.isEmpty() && failed == 0 && t.failures.empty() && t.foreign.empty() && badExits == 0
                       && t.journal == 0 && t.completed == total;
    return clean ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv)
{
    gsSetupProcess();
    QCoreApplication app(argc, argv);
    QCommandLineParser p;
    p.addOption({QStringLiteral("terminals"), QStringLiteral("terminal processes (8)"), QStringLiteral("n"), QStringLiteral("8")});
    p.addOption({QStringLiteral("sales"), QStringLiteral("sales per terminal (120)"), QStringLiteral("n"), QStringLiteral("120")});
    p.addOption({QStringLiteral("one-shop"), QStringLiteral("every terminal at one shop (else a shop each)")});
    p.addOption({QStringLiteral("end-sessions"), QStringLiteral("end every server session once mid-run")});
    p.addOption({QStringLiteral("restart-server"), QStringLiteral("restart the server of this data folder once mid-run"), QStringLiteral("dir")});
    p.addOption({QStringLiteral("time-limit"), QStringLiteral("seconds before a terminal still at work is ended (900)"), QStringLiteral("s"),
                 QStringLiteral("900")});
    p.addOption({QStringLiteral("race"), QStringLiteral("the race: every terminal of one shop on the same orders at once")});
    p.addOption({QStringLiteral("race-items"), QStringLiteral("the race: orders of each kind (4)"), QStringLiteral("n"), QStringLiteral("4")});
    p.addOption({QStringLiteral("clerk"), QStringLiteral("(internal) run as terminal n"), QStringLiteral("n")});
    p.addOption({QStringLiteral("shop"), QStringLiteral("(internal) the terminal's shop"), QStringLiteral("code")});
    p.addHelpOption();
    p.process(app);
    const auto number = [&](const QString& name, int low) {
        bool ok = false;
        const int v = p.value(name).toInt(&ok);
        if (!ok || v < low) {
            out(QStringLiteral("--%1 takes a number from %2").arg(name).arg(low));
            std::exit(2);
        }
        return v;
    };
    if (p.isSet(QStringLiteral("clerk")))
        return runClerk({number(QStringLiteral("clerk"), 1), p.value(QStringLiteral("shop")), number(QStringLiteral("sales"), 0),
                         p.isSet(QStringLiteral("race-items")) ? number(QStringLiteral("race-items"), 1) : 0,
                         number(QStringLiteral("terminals"), 1)});
    Options o;
    o.terminals = number(QStringLiteral("terminals"), 1);
    o.sales = number(QStringLiteral("sales"), 1);
    o.oneShop = p.isSet(QStringLiteral("one-shop"));
    o.endSessions = p.isSet(QStringLiteral("end-sessions"));
    o.restartDir = p.value(QStringLiteral("restart-server"));
    o.timeLimit = number(QStringLiteral("time-limit"), 1);
    if (p.isSet(QStringLiteral("race"))) {
        if (o.endSessions || !o.restartDir.isEmpty()) {
            out(QStringLiteral("the race ends no sessions and restarts no server"));
            return 2;
        }
        o.raceItems = number(QStringLiteral("race-items"), 1);
        o.oneShop = true;
    }
    if (!o.oneShop && o.terminals > 99) {
        out(QStringLiteral("at most 99 shops of their own"));
        return 2;
    }
    return runAll(o);
}
