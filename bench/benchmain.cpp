#include "benchenv.h"

#include "database.h"
#include "messages.h"
#include "schemainstaller.h"
#include "testenv.h"

#include "login.h"
#include "processsetup.h"
#include "terminalclock.h"

#include <QApplication>
#include <QSqlDriver>
#include <QSqlQuery>
#include <QSqlRecord>
#include <benchmark/benchmark.h>
#include <libpq-fe.h>
#include <sqlite3.h>

#include <cstdio>
#include <unistd.h>
#include <map>
#include <set>

bool benchOpenDatabase(QString* error)
{
    // One pair per process, shared by every benchmark that needs a database: opening it again
    // would drop the databases under the connections the earlier benchmarks hold.
    static QString failure;
    static const bool ready = [] {
        db::ConnectionConfig cfg;
        if (!testenv::freshDatabases(QStringLiteral("qbench"), &cfg, &failure))
            return false;
        db::configure(cfg);
        if (!gfbConnectDB() || !gfbConnectUpdateDB()) {
            failure = db::lastError().text();
            return false;
        }
        return schema::installMain(db::mainDb(), &failure)
            && schema::installAudit(QSqlDatabase::database(QString::fromLatin1(db::kAuditConnection), false), &failure)
            && schema::initCompany(db::mainDb(), QStringLiteral("01"), QStringLiteral("admin"), QStringLiteral("admin"), &failure);
    }();
    if (!ready)
        *error = failure;
    return ready;
}

bool benchOpenCompany(const QString& company, QString* error)
{
    static std::set<QString> made;
    if (!benchOpenDatabase(error))
        return false;
    if (made.count(company))
        return true;
    if (!schema::initCompany(db::mainDb(), company, QStringLiteral("admin"), QStringLiteral("admin"), error))
        return false;
    made.insert(company);
    return true;
}

namespace {

// Measured name -> bare read name, both without arguments.
std::map<std::string, std::string>& besides()
{
    static std::map<std::string, std::string> pairs;
    return pairs;
}

// Whether the connection is inside a transaction, as its engine's own client library says.
bool inTransaction(const QSqlDatabase& d)
{
    if (!d.isValid() || !d.isOpen())
        return false;
    const QVariant handle = d.driver()->handle();
    if (qstrcmp(handle.typeName(), "sqlite3*") == 0) {
        sqlite3* h = *static_cast<sqlite3* const*>(handle.data());
        return h && sqlite3_get_autocommit(h) == 0;
    }
    if (qstrcmp(handle.typeName(), "PGconn*") == 0) {
        PGconn* h = *static_cast<PGconn* const*>(handle.data());
        return h && PQtransactionStatus(h) != PQTRANS_IDLE;
    }
    return false;
}

// What a benchmark may leave behind when it fails half-way, undone before the next one starts:
// open transactions, the statement hook, the company and login it ran as, a stopped terminal clock.
struct ProcessState {
    QString company = gsCompany, userId = gsUserId;

    void restore() const
    {
        if (gfbInTransaction())
            gsRollbackTrans();
        for (const char* name : {db::kMainConnection, db::kAuditConnection}) {
            QSqlDatabase d = QSqlDatabase::database(QString::fromLatin1(name), false);
            if (inTransaction(d))
                d.rollback();
        }
        db::setStatementHook(nullptr);
        terminalclock::set(QDateTime());
        gsCompany = company;
        gsUserId = userId;
    }
};

struct Figure {
    double ms = 0;
    std::string error;
    std::map<std::string, double> counters;
};

QString family(const std::string& name) { return QString::fromStdString(name).section(QLatin1Char('/'), 0, 0); }
QString arguments(const std::string& name)
{
    const QString n = QString::fromStdString(name);
    const int slash = int(n.indexOf(QLatin1Char('/')));
    return slash < 0 ? QString() : n.mid(slash);
}

// The console's report, with the process state restored after each benchmark and, at the end, one
// table of every measurement beside its bare read.
class TableReporter : public benchmark::ConsoleReporter {
public:
    // Coloured only on a terminal, so that a run written to a file reads as text.
    TableReporter() : ConsoleReporter(isatty(fileno(stdout)) ? OO_Color : OO_None) {}

    void ReportRuns(const std::vector<Run>& runs) override
    {
        m_clean.restore();
        for (const Run& r : runs) {
            // Run with --benchmark_repetitions, a benchmark stands in the table with the median of
            // its repetitions, which the library reports after them: one disturbed repetition does
            // not decide a ratio.
            if (r.run_type != Run::RT_Iteration && r.aggregate_name != "median")
                continue;
            Figure f;
            if (r.error_occurred)
                f.error = r.error_message.empty() ? "error" : r.error_message;
            else if (r.iterations > 0)
                f.ms = r.real_accumulated_time * 1000.0 / double(r.iterations);
            for (const auto& [name, counter] : r.counters)
                f.counters[name] = counter.value;
            // Named by function and arguments, without the library's marks of how it was timed.
            const std::string name = r.run_name.args.empty() ? r.run_name.function_name
                                                             : r.run_name.function_name + '/' + r.run_name.args;
            const auto earlier = m_figures.find(name);
            if (earlier == m_figures.end())
                m_order.push_back(name);
            else if (f.error.empty())
                f.error = earlier->second.error;
            m_figures[name] = f;
        }
        ConsoleReporter::ReportRuns(runs);
    }

    void Finalize() override
    {
        ConsoleReporter::Finalize();
        std::printf("\n%-58s %12s  %-52s %12s %8s\n", "measured", "ms", "bare read", "ms", "ratio");
        const auto line = [](const QString& measured, const Figure& m, double ms, const QString& bare, const Figure* b, double bareMs) {
            QString ratio;
            if (!m.error.empty())
                ratio = QStringLiteral("error: ") + QString::fromStdString(m.error);
            else if (b && !b->error.empty())
                ratio = QStringLiteral("bare read error: ") + QString::fromStdString(b->error);
            else if (bareMs > 0)
                ratio = QString::number(ms / bareMs, 'f', 2);
            std::printf("%-58s %12.3f  %-52s %12.3f %8s\n", qPrintable(measured), m.error.empty() ? ms : 0.0, qPrintable(bare),
                        bareMs, qPrintable(ratio));
        };
        for (const std::string& name : m_order) {
            const Figure& m = m_figures.at(name);
            const QString measured = QString::fromStdString(name);
            const auto bareMs = m.counters.find("bare_ms");
            if (bareMs != m.counters.end()) {
                for (const auto& [counter, ratio] : m.counters)
                    if (counter.rfind("r_", 0) == 0)
                        line(measured + QLatin1Char(' ') + QString::fromStdString(counter.substr(2)), m, ratio * bareMs->second,
                             measured + QStringLiteral(" (own)"), nullptr, bareMs->second);
                if (!m.error.empty())
                    line(measured, m, 0, {}, nullptr, 0);
                continue;
            }
            const auto pair = besides().find(family(name).toStdString());
            if (pair == besides().end()) {
                // A measurement without a bare read of its own still shows that it failed.
                if (!m.error.empty())
                    line(measured, m, 0, {}, nullptr, 0);
                continue;
            }
            const Figure* b = nullptr;
            QString bare;
            for (const QString& candidate : {QString::fromStdString(pair->second) + arguments(name), QString::fromStdString(pair->second)}) {
                const auto found = m_figures.find(candidate.toStdString());
                if (found != m_figures.end()) {
                    b = &found->second;
                    bare = candidate;
                    break;
                }
            }
            if (!b) {
                line(measured, m, m.ms, QString::fromStdString(pair->second) + QStringLiteral(" (not run)"), nullptr, 0);
                continue;
            }
            line(measured, m, m.ms, bare, b, b->error.empty() ? b->ms : 0);
        }
        std::fflush(stdout);
    }

private:
    ProcessState m_clean;
    std::vector<std::string> m_order;
    std::map<std::string, Figure> m_figures;
};

}  // namespace

int benchBeside(const char* measured, const char* bare)
{
    besides()[measured] = bare;
    return 0;
}

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    gsSetupProcess();
    QApplication app(argc, argv);
    ::benchmark::Initialize(&argc, argv);
    TableReporter reporter;
    ::benchmark::RunSpecifiedBenchmarks(&reporter);
    ::benchmark::Shutdown();
    return 0;
}

long benchScanRows(const QString& sql, const QVariantList& values)
{
    QSqlQuery q(db::mainDb());
    q.setForwardOnly(true);
    q.prepare(sql);
    for (const QVariant& v : values)
        q.addBindValue(v);
    q.exec();
    const int cols = q.record().count();
    long n = 0;
    while (q.next()) {
        for (int c = 0; c < cols; ++c)
            benchmark::DoNotOptimize(q.value(c));
        ++n;
    }
    return n;
}
