#pragma once

#include "dbtest.h"
#include "sizelabels.h"

#include <QDate>
#include <QStringList>

QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }
inline void PrintTo(const QStringList& list, std::ostream* os) { *os << '[' << list.join(QStringLiteral(" | ")).toStdString() << ']'; }
QT_END_NAMESPACE

// Company 01 with shop 01 of brand 01 at the current calendar year Y (shop 02 of brand 02 handles no
// school). Schools: 001 a middle school, 002 a kids' school, both handled by shop 01. Items: the
// boys' jacket NB01 (table J) with its common sub-item NB0101, the boys' trousers NB02 (table P),
// the girls' jacket NG01 (J), the mixed shirt AU01 and the separately sold bag NB05 (table T).
// School 001 wears them all; 002 wears NB01. Brand 01 has size tables for Y - 1 and Y that label
// the slots apart: "<year's last digit><table><slot>", e.g. "5J1"; kids' tables begin with "k".
class StockFixture : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        if (HasFatalFailure())
            return;
        year = scalar(QStringLiteral("SELECT SUBSTR(q_now(), 1, 4)")).toString().toInt();
        today = scalar(QStringLiteral("SELECT q_today()")).toString();
        ASSERT_GT(year, 2000);
        exec(QStringLiteral("INSERT INTO C_BRAND (COMPANY, BRANDCD, BRANDNAME, USEYN) VALUES ('01', '01', ?, 'Y'), ('01', '02', ?, 'Y')"),
             {u("가브"), u("나브")});
        exec(QStringLiteral("INSERT INTO C_STORE (COMPANY, STORECD, STORENAME, BRANDCD, CURRYYYY, USEYN) VALUES "
                            "('01', '01', ?, '01', ?, 'Y'), ('01', '02', ?, '02', ?, 'Y')"),
             {u("본점"), y(0), u("지점"), y(0)});
        exec(QStringLiteral("INSERT INTO C_SCHOOL (COMPANY, SCHOOLCD, SCHOOLNAME, SCHOOLLEVEL, USEYN) VALUES "
                            "('01', '001', ?, '1', 'Y'), ('01', '002', ?, '3', 'Y')"),
             {u("한빛중"), u("별초")});
        exec(QStringLiteral("INSERT INTO C_STORESCHOOL (COMPANY, STORECD, SCHOOLCD) VALUES ('01', '01', '001'), ('01', '01', '002')"));
        item("N", "B", "01", "", "자켓남", "J", "1", "01");
        item("N", "B", "01", "01", "명찰", "J", "2", "02");
        item("N", "B", "02", "", "바지", "P", "1", "02");
        item("N", "G", "01", "", "자켓여", "J", "1", "01");
        item("A", "U", "01", "", "셔츠", "J", "1", "01");
        item("N", "B", "05", "", "가방", "T", "3", "02");
        int order = 0;
        for (const char* w : {"1NB01", "1NB0101", "1NB02", "2NG01", "1AU01", "2AU01", "1NB05"})
            wear("001", QString::fromLatin1(w), ++order);
        wear("002", QStringLiteral("1NB01"), 1);
        for (int offset : {-1, 0})
            for (const char* tab : {"J", "P", "T"}) {
                sizeTable("01", y(offset), "H", tab, QString::number((year + offset) % 10) + QLatin1String(tab));
                sizeTable("01", y(offset), "L", tab, QStringLiteral("k") + QString::number((year + offset) % 10) + QLatin1String(tab));
            }
    }

    static QString u(const char* text) { return QString::fromUtf8(text); }
    QString y(int offset) const { return QString::number(year + offset); }
    QString day(int offset) const
    {
        return QDate::fromString(today, QStringLiteral("yyyyMMdd")).addDays(offset).toString(QStringLiteral("yyyyMMdd"));
    }

    // 24 labels "<tag>1" .. "<tag>24".
    static QStringList labels(const QString& tag)
    {
        QStringList out;
        for (int slot = 1; slot <= kSizeSlots; ++slot)
            out << tag + QString::number(slot);
        return out;
    }

    void item(const char* season, const char* divide, const char* seq, const char* comSeq, const char* name,
              const char* sizeTab, const char* subMain, const char* unitType)
    {
        exec(QStringLiteral("INSERT INTO C_UNIFORM (COMPANY, SEASON, DIVIDE, UNIFORMSEQ, UNIFORMCOMSEQ, UNIFORMNAME, "
                            "SIZETAB, SUBMAIN, UNITYPE, MIXUNIFORM, USEYN) VALUES ('01', ?, ?, ?, ?, ?, ?, ?, ?, '0', 'Y')"),
             {u(season), u(divide), u(seq), u(comSeq), u(name), u(sizeTab), u(subMain), u(unitType)});
    }

    // "1NB0101": students' sex, season, gender, sequence, sub-item sequence.
    void wear(const QString& school, const QString& w, int order)
    {
        exec(QStringLiteral("INSERT INTO C_SCHOOLUNIFORM (COMPANY, SCHOOLCD, SUDIVIDE, SEASON, DIVIDE, UNIFORMSEQ, "
                            "UNIFORMCOMSEQ, USEYN, DISP_SEQ) VALUES ('01', ?, ?, ?, ?, ?, ?, 'Y', ?)"),
             {school, w.mid(0, 1), w.mid(1, 1), w.mid(2, 1), w.mid(3, 2), w.mid(5), order});
    }

    void sizeTable(const char* brand, const QString& yyyy, const char* scope, const char* tab, const QString& tag)
    {
        QStringList columns;
        SqlParams params{u(brand), yyyy, u(scope), u(tab)};
        for (int slot = 1; slot <= kSizeSlots; ++slot) {
            columns << QStringLiteral("C%1").arg(slot, 2, 10, QLatin1Char('0'));
            params << tag + QString::number(slot);
        }
        exec(QStringLiteral("INSERT INTO C_BRANDSIZE (COMPANY, BRANDCD, YYYY, TEENSCOPE, SIZETAB, %1) VALUES ('01', ?, ?, ?, ?, %2)")
                 .arg(columns.join(QStringLiteral(", ")), db::placeholders(kSizeSlots)),
             params);
    }

    // A receipt of kind 'A' against the order line of shop 01, `orderDt` and `orderSeq`.
    void receipt(const QString& orderDt, int orderSeq, int inboundSeq)
    {
        exec(QStringLiteral("INSERT INTO T_INBOUND (COMPANY, STORECD, INBOUNDDT, INBOUNDSEQ, SCHOOLCD, SUDIVIDE, UNIFORMCD, "
                            "INYYYY, SIZETAB, I01, ORDERDT, OUTBOUNDSTORE, INBOUNDGB, ORDERSEQ) "
                            "VALUES ('01', '01', ?, ?, '001', '1', 'NB01', ?, 'J', 1, ?, 'S', 'A', ?)"),
             {today, inboundSeq, y(0), orderDt, orderSeq});
    }

    int year = 0;
    QString today;
};
