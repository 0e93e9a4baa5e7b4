#include "sqlitefunctions.h"

#include "receivables.h"

#include <QDateTime>
#include <QSqlDriver>
#include <QVariant>

#include <sqlite3.h>

#include <ctime>

namespace {

// Every audit row and every stamped write asks for the time: the C library's local time costs
// a fraction of a formatted QDateTime, which rereads the zone file on each call.
void localTimeText(sqlite3_context* ctx, std::time_t t)
{
    std::tm local{};
#ifdef Q_OS_WIN
    localtime_s(&local, &t);
#else
    localtime_r(&t, &local);
#endif
    char text[32];
    const std::size_t n = std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
    sqlite3_result_text(ctx, text, int(n), SQLITE_TRANSIENT);
}

void nowText(sqlite3_context* ctx, int, sqlite3_value**)
{
    localTimeText(ctx, std::time(nullptr));
}

// q_ago(seconds): the time that many seconds before now, as q_now() gives it.
void agoText(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    localTimeText(ctx, std::time(nullptr) - std::time_t(sqlite3_value_int64(argv[0])));
}

void todayText(sqlite3_context* ctx, int, sqlite3_value**)
{
    const QByteArray s = QDate::currentDate().toString(QStringLiteral("yyyyMMdd")).toUtf8();
    sqlite3_result_text(ctx, s.constData(), int(s.size()), SQLITE_TRANSIENT);
}

// lpad(text, length[, fill]) as PostgreSQL has it: pads on the left, or cuts to the length.
void lpad(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL || sqlite3_value_type(argv[1]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_value_text(argv[0])));
    const int len = sqlite3_value_int(argv[1]);
    QString fill = QStringLiteral(" ");
    if (argc > 2 && sqlite3_value_type(argv[2]) != SQLITE_NULL)
        fill = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_value_text(argv[2])));
    QString out;
    if (len <= 0) {
        out.clear();
    } else if (text.size() >= len) {
        out = text.left(len);
    } else if (fill.isEmpty()) {
        out = text;
    } else {
        QString pad;
        while (pad.size() < len - text.size())
            pad += fill;
        out = pad.left(len - text.size()) + text;
    }
    const QByteArray b = out.toUtf8();
    sqlite3_result_text(ctx, b.constData(), int(b.size()), SQLITE_TRANSIENT);
}

// chr(code) as PostgreSQL has it.
void chr(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    const char32_t code = char32_t(sqlite3_value_int(argv[0]));
    const QByteArray b = QString::fromUcs4(&code, 1).toUtf8();
    sqlite3_result_text(ctx, b.constData(), int(b.size()), SQLITE_TRANSIENT);
}

// FN_STOREFULLNAME, FN_STOREADDRES, FN_STORETEL (company, shop): one column of the shop's C_STORE
// row, NULL when there is none, read on the connection that calls it, as PostgreSQL's SQL
// functions of the same names do. The statement is one of three fixed texts; both values are bound.
void storeColumn(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    sqlite3* handle = sqlite3_context_db_handle(ctx);
    const char* sql = static_cast<const char*>(sqlite3_user_data(ctx));
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(handle, sql, -1, &stmt, nullptr) != SQLITE_OK) {
        sqlite3_result_error(ctx, sqlite3_errmsg(handle), -1);
        sqlite3_finalize(stmt);
        return;
    }
    sqlite3_bind_value(stmt, 1, argv[0]);
    sqlite3_bind_value(stmt, 2, argv[1]);
    const int rc = sqlite3_step(stmt);
    if (rc == SQLITE_ROW)
        sqlite3_result_value(ctx, sqlite3_column_value(stmt, 0));
    else if (rc == SQLITE_DONE)
        sqlite3_result_null(ctx);
    else
        sqlite3_result_error(ctx, sqlite3_errmsg(handle), -1);
    sqlite3_finalize(stmt);
}

// FN_CREDAMT (company, shop, school, name, telephone): the customer's open credit, by the statement
// PostgreSQL's function of the same name holds (creditAmountSql()), read on the calling connection;
// every value bound.
void creditAmount(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    static const QByteArray sql = creditAmountSql(QLatin1Char('?')).toUtf8();
    sqlite3* handle = sqlite3_context_db_handle(ctx);
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(handle, sql.constData(), -1, &stmt, nullptr) != SQLITE_OK) {
        sqlite3_result_error(ctx, sqlite3_errmsg(handle), -1);
        sqlite3_finalize(stmt);
        return;
    }
    for (int i = 0; i < argc; ++i)
        sqlite3_bind_value(stmt, i + 1, argv[i]);
    const int rc = sqlite3_step(stmt);
    if (rc == SQLITE_ROW)
        sqlite3_result_value(ctx, sqlite3_column_value(stmt, 0));
    else
        sqlite3_result_error(ctx, sqlite3_errmsg(handle), -1);
    sqlite3_finalize(stmt);
}

const char* const kStoreFullName = "SELECT STOREFULLNAME FROM C_STORE WHERE COMPANY = ?1 AND STORECD = ?2";
const char* const kStoreAddress = "SELECT STOREADDRES FROM C_STORE WHERE COMPANY = ?1 AND STORECD = ?2";
const char* const kStoreTel = "SELECT STORETEL FROM C_STORE WHERE COMPANY = ?1 AND STORECD = ?2";

}  // namespace

void registerSqliteFunctions(QSqlDatabase& db)
{
    const QVariant v = db.driver()->handle();
    if (!v.isValid() || qstrcmp(v.typeName(), "sqlite3*") != 0)
        return;
    sqlite3* handle = *static_cast<sqlite3* const*>(v.data());
    if (!handle)
        return;
    sqlite3_create_function(handle, "q_now", 0, SQLITE_UTF8, nullptr, nowText, nullptr, nullptr);
    sqlite3_create_function(handle, "q_ago", 1, SQLITE_UTF8, nullptr, agoText, nullptr, nullptr);
    sqlite3_create_function(handle, "q_today", 0, SQLITE_UTF8, nullptr, todayText, nullptr, nullptr);
    sqlite3_create_function(handle, "chr", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, chr, nullptr, nullptr);
    sqlite3_create_function(handle, "lpad", 2, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, lpad, nullptr, nullptr);
    sqlite3_create_function(handle, "lpad", 3, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, lpad, nullptr, nullptr);
    sqlite3_create_function(handle, "FN_STOREFULLNAME", 2, SQLITE_UTF8, const_cast<char*>(kStoreFullName), storeColumn,
                            nullptr, nullptr);
    sqlite3_create_function(handle, "FN_STOREADDRES", 2, SQLITE_UTF8, const_cast<char*>(kStoreAddress), storeColumn,
                            nullptr, nullptr);
    sqlite3_create_function(handle, "FN_STORETEL", 2, SQLITE_UTF8, const_cast<char*>(kStoreTel), storeColumn, nullptr,
                            nullptr);
    sqlite3_create_function(handle, "FN_CREDAMT", 5, SQLITE_UTF8, nullptr, creditAmount, nullptr, nullptr);
}
