#include "sqlitefunctions.h"

#include <QDateTime>
#include <QSqlDriver>
#include <QVariant>

#include <sqlite3.h>

namespace {

void nowText(sqlite3_context* ctx, int, sqlite3_value**)
{
    const QByteArray s = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toUtf8();
    sqlite3_result_text(ctx, s.constData(), int(s.size()), SQLITE_TRANSIENT);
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
    sqlite3_create_function(handle, "q_today", 0, SQLITE_UTF8, nullptr, todayText, nullptr, nullptr);
    sqlite3_create_function(handle, "chr", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, chr, nullptr, nullptr);
    sqlite3_create_function(handle, "lpad", 2, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, lpad, nullptr, nullptr);
    sqlite3_create_function(handle, "lpad", 3, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, lpad, nullptr, nullptr);
}
