#include "benchchain.h"

#include "benchenv.h"
#include "database.h"
#include "login.h"
#include "sizelabels.h"

#include <QSqlError>
#include <QSqlQuery>
#include <benchmark/benchmark.h>

namespace benchchain {

QString shopCode(int s) { return QStringLiteral("%1").arg(s + 1, 2, 10, QLatin1Char('0')); }
QString schoolCode(int k) { return QStringLiteral("%1").arg(k + 1, 3, 10, QLatin1Char('0')); }

ChainItem chainItem(int i)
{
    static const char* tabs[4] = {"J", "P", "T", "X"};
    return {i < 30 ? QStringLiteral("N") : QStringLiteral("S"), i % 2 ? QStringLiteral("G") : QStringLiteral("B"),
            QStringLiteral("%1").arg(i % 30 / 2 + 1, 2, 10, QLatin1Char('0')), QString::fromLatin1(tabs[i % 4]),
            QString::number(i / 2 % 3 + 1)};
}

int wornItem(int k, int j) { return (k + j * 3) % kItems; }

QString slotList(const char* prefix)
{
    QStringList out;
    for (int slot = 1; slot <= kSizeSlots; ++slot)
        out << QStringLiteral("%1%2").arg(QLatin1String(prefix)).arg(slot, 2, 10, QLatin1Char('0'));
    return out.join(QStringLiteral(", "));
}

bool Filler::run(const QString& sql, const QVariantList& values)
{
    QSqlQuery q(db::mainDb());
    // A statement without values is not prepared: PostgreSQL's driver cannot prepare DDL.
    bool ok = false;
    if (values.isEmpty()) {
        ok = q.exec(sql);
    } else {
        q.prepare(sql);
        for (const QVariant& v : values)
            q.addBindValue(v);
        ok = q.exec();
    }
    if (!ok)
        *m_error = q.lastError().text() + QStringLiteral("\n") + sql;
    return ok;
}

bool Filler::rows(const QString& head, int columns, const QList<QVariantList>& rows, int perStatement)
{
    const QString one = QLatin1Char('(') + db::placeholders(columns) + QLatin1Char(')');
    for (int from = 0; from < rows.size(); from += perStatement) {
        const int n = int(qMin<qsizetype>(perStatement, rows.size() - from));
        QVariantList values;
        for (int r = from; r < from + n; ++r)
            values += rows.at(r);
        if (!run(head + QStringLiteral(" VALUES ") + QStringList(n, one).join(QStringLiteral(", ")), values))
            return false;
    }
    return true;
}

bool generateMasters(Filler& f, const QString& company, int currentYear)
{
    QList<QVariantList> rows;
    for (const char* b : {"B1", "B2"})
        rows.append({company, QString::fromLatin1(b), QStringLiteral("BRAND") + QString::fromLatin1(b), QStringLiteral("Y")});
    if (!f.rows(QStringLiteral("INSERT INTO C_BRAND (COMPANY, BRANDCD, BRANDNAME, USEYN)"), 4, rows))
        return false;
    rows.clear();
    for (int s = 0; s < kShops; ++s)
        rows.append({company, shopCode(s), QStringLiteral("SHOP%1").arg(s), s % 2 ? QStringLiteral("B2") : QStringLiteral("B1"),
                     QString::number(currentYear), QStringLiteral("Y")});
    if (!f.rows(QStringLiteral("INSERT INTO C_STORE (COMPANY, STORECD, STORENAME, BRANDCD, CURRYYYY, USEYN)"), 6, rows))
        return false;
    rows.clear();
    for (int k = 0; k < kSchools; ++k)
        rows.append({company, schoolCode(k), QStringLiteral("SCHOOL%1").arg(k), QString::number(k % 3 + 1), QStringLiteral("Y")});
    if (!f.rows(QStringLiteral("INSERT INTO C_SCHOOL (COMPANY, SCHOOLCD, SCHOOLNAME, SCHOOLLEVEL, USEYN)"), 5, rows))
        return false;
    rows.clear();
    for (int k = 0; k < kSchools; ++k)
        rows.append({company, shopCode(k / kSchoolsPerShop), schoolCode(k), QStringLiteral("Y")});
    if (!f.rows(QStringLiteral("INSERT INTO C_STORESCHOOL (COMPANY, STORECD, SCHOOLCD, USEYN)"), 4, rows))
        return false;
    rows.clear();
    for (int i = 0; i < kItems; ++i) {
        const ChainItem it = chainItem(i);
        rows.append({company, it.season, it.divide, it.seq, QStringLiteral(""), QStringLiteral("ITEM%1").arg(i), it.sizeTab, it.subMain,
                     QStringLiteral("01"), QStringLiteral("0"), QStringLiteral("Y")});
    }
    if (!f.rows(QStringLiteral("INSERT INTO C_UNIFORM (COMPANY, SEASON, DIVIDE, UNIFORMSEQ, UNIFORMCOMSEQ, UNIFORMNAME, SIZETAB, "
                               "SUBMAIN, UNITYPE, MIXUNIFORM, USEYN)"),
                11, rows))
        return false;
    rows.clear();
    for (int k = 0; k < kSchools; ++k)
        for (int j = 0; j < kWorn; ++j) {
            const ChainItem it = chainItem(wornItem(k, j));
            rows.append({company, schoolCode(k), it.season, it.genderKey(), it.divide, it.seq, QStringLiteral(""), QStringLiteral("Y"), j});
        }
    if (!f.rows(QStringLiteral("INSERT INTO C_SCHOOLUNIFORM (COMPANY, SCHOOLCD, SEASON, SUDIVIDE, DIVIDE, UNIFORMSEQ, UNIFORMCOMSEQ, "
                               "USEYN, DISP_SEQ)"),
                9, rows))
        return false;
    rows.clear();
    for (const char* b : {"B1", "B2"})
        for (int y = 0; y < kYears; ++y)
            for (const char* scope : {"H", "L"})
                for (const char* tab : {"J", "P", "T", "X"}) {
                    QVariantList r{company, QString::fromLatin1(b), QString::number(currentYear - y), QString::fromLatin1(scope),
                                   QString::fromLatin1(tab)};
                    for (int slot = 1; slot <= kSizeSlots; ++slot)
                        r << QStringLiteral("%1%2").arg(QLatin1String(tab)).arg(80 + slot * 5);
                    rows << r;
                }
    return f.rows(QStringLiteral("INSERT INTO C_BRANDSIZE (COMPANY, BRANDCD, YYYY, TEENSCOPE, SIZETAB, %1)").arg(slotList("C")),
                  5 + kSizeSlots, rows);
}

bool generateOrderLines(Filler& f, const QString& company, int currentYear, const QDate& today,
                        const std::function<int(int n, int slot)>& quantity, const std::function<QString(int n)>& finishGb)
{
    const QString head = QStringLiteral("INSERT INTO T_ORDER (COMPANY, STORECD, ORDERDT, ORDERSEQ, SCHOOLCD, SUDIVIDE, UNIFORMCD, ORDYYYY, "
                                        "SIZETAB, %1, FINISHGB, ORDERSTORE, REGDT, REGUSER, UPDDT, UPDUSER)")
                             .arg(slotList("O"));
    for (int s = 0; s < kShops; ++s) {
        QList<QVariantList> rows;
        for (int y = 0; y < kYears; ++y)
            for (int n = 0; n < kOrderLinesPerShopYear; ++n) {
                const int k = s * kSchoolsPerShop + n % kSchoolsPerShop;
                const ChainItem it = chainItem(wornItem(k, n / kSchoolsPerShop % kWorn));
                QVariantList r{company, shopCode(s), today.addDays(-(n % kOrderDays)).toString(QStringLiteral("yyyyMMdd")),
                               y * (kOrderLinesPerShopYear / kOrderDays) + n / kOrderDays + 1, schoolCode(k), it.genderKey(), it.code(),
                               QString::number(currentYear - y), it.sizeTab};
                for (int slot = 0; slot < kSizeSlots; ++slot)
                    r << quantity(n, slot);
                r << finishGb(n) << QStringLiteral("SUPPLIER") << QStringLiteral("2000-01-01 00:00:00") << QStringLiteral("admin")
                  << QStringLiteral("2000-01-01 00:00:00") << QStringLiteral("admin");
                rows << r;
            }
        if (!f.rows(head, 9 + kSizeSlots + 6, rows))
            return false;
    }
    return true;
}

ChainOnce::ChainOnce(Generate generate, std::function<void(const Chain&)> afterwards)
    : m_generate(std::move(generate)), m_afterwards(std::move(afterwards))
{
}

const Chain* ChainOnce::get(benchmark::State& state)
{
    if (!m_tried && benchOpenDatabase(&m_error)) {
        m_tried = true;
        gsUserId = QStringLiteral("admin");
        m_chain.today = QDate::fromString(gfRdoGetDbSysDate(), QStringLiteral("yyyyMMdd"));
        m_chain.year = m_chain.today.year();
        QSqlDatabase d = db::mainDb();
        Filler f(&m_error);
        m_ready = m_chain.today.isValid() && d.transaction() && m_generate(f, m_chain) && d.commit();
        if (!m_ready) {
            d.rollback();
        } else {
            QSqlQuery(d).exec(QStringLiteral("ANALYZE"));
            if (m_afterwards)
                m_afterwards(m_chain);
        }
    }
    if (!m_ready) {
        state.SkipWithError(m_error.isEmpty() ? "no chain" : m_error.toUtf8().constData());
        return nullptr;
    }
    return &m_chain;
}

ChainCompany::ChainCompany(const QString& company) : m_saved(gsCompany) { gsCompany = company; }
ChainCompany::~ChainCompany() { gsCompany = m_saved; }

}  // namespace benchchain
