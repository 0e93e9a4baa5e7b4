#pragma once

#include "dbtest.h"

#include <QStringList>

QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }
inline void PrintTo(const QStringList& list, std::ostream* os) { *os << '[' << list.join(QStringLiteral(" | ")).toStdString() << ']'; }
QT_END_NAMESPACE

// Company 01. Brand 01 runs shops 01 and 02, brand 02 runs shop 03. Schools: 001 "한빛중" (middle,
// level 1), 002 "별고" (high, level 2, a contract of season N in 2023 with brand 02), 003 "별초"
// (kids, level 3). Shop 01 serves 001 and 002, shop 02 serves 003, shop 03 serves 001; shop 02 does
// not serve 001. Items (unit type): NB01 boys' jacket (01), NB02 boys' trousers (02), NG01 girls'
// jacket (01), NU03 shirt for both (03), NB04 vest (04), NB08 coat (08), SB05 summer top (05),
// SG06 summer bottom (06), AU03 shirt of both seasons (03), AU09 sportswear (09), AU07 tie (07).
// Sales are added by each test with order(), line() and refund(); every hand-over is in 2024.
class SalesFixture : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        if (HasFatalFailure())
            return;
        exec(QStringLiteral("INSERT INTO C_BRAND (COMPANY, BRANDCD, BRANDNAME, USEYN) VALUES ('01', '01', ?, 'Y'), ('01', '02', ?, 'Y')"),
             {u("가브"), u("나브")});
        exec(QStringLiteral("INSERT INTO C_STORE (COMPANY, STORECD, STORENAME, BRANDCD, CURRYYYY, USEYN) VALUES "
                            "('01', '01', ?, '01', '2024', 'Y'), ('01', '02', ?, '01', '2024', 'Y'), ('01', '03', ?, '02', '2024', 'Y')"),
             {u("본점"), u("지점"), u("남점")});
        exec(QStringLiteral("INSERT INTO C_SCHOOL (COMPANY, SCHOOLCD, SCHOOLNAME, SCHOOLLEVEL, USEYN) VALUES "
                            "('01', '001', ?, '1', 'Y'), ('01', '002', ?, '2', 'Y'), ('01', '003', ?, '3', 'Y')"),
             {u("한빛중"), u("별고"), u("별초")});
        exec(QStringLiteral("INSERT INTO C_STORESCHOOL (COMPANY, STORECD, SCHOOLCD, USEYN) VALUES "
                            "('01', '01', '001', 'Y'), ('01', '01', '002', 'N'), ('01', '02', '003', 'Y'), ('01', '03', '001', 'Y')"));
        exec(QStringLiteral("INSERT INTO C_G2B (COMPANY, YYYY, SEASON, BRANDCD, SCHOOLCD) VALUES ('01', '2023', 'N', '02', '002')"));
        for (const auto& [code, unitType] : std::initializer_list<std::pair<const char*, const char*>>{
                 {"NB01", "01"}, {"NB02", "02"}, {"NG01", "01"}, {"NU03", "03"}, {"NB04", "04"}, {"NB08", "08"},
                 {"SB05", "05"}, {"SG06", "06"}, {"AU03", "03"}, {"AU09", "09"}, {"AU07", "07"}})
            item(code, unitType);
    }

    static QString u(const char* text) { return QString::fromUtf8(text); }

    // School `school` wears item `code` for students of `sex` ("1" boys, "2" girls), in `order`.
    void wear(const char* school, const char* code, const char* sex, int order)
    {
        const QString c = QString::fromLatin1(code);
        exec(QStringLiteral("INSERT INTO C_SCHOOLUNIFORM (COMPANY, SCHOOLCD, SUDIVIDE, SEASON, DIVIDE, UNIFORMSEQ, UNIFORMCOMSEQ, "
                            "USEYN, DISP_SEQ) VALUES ('01', ?, ?, ?, ?, ?, '', 'Y', ?)"),
             {QString::fromLatin1(school), QString::fromLatin1(sex), c.mid(0, 1), c.mid(1, 1), c.mid(2, 2), order});
    }

    // Brand `brand`'s size table J of `yyyy` in a teen scope, labelled "85", "90", .. in steps of 5.
    void sizeTable(const char* brand, const char* yyyy, const char* scope)
    {
        QStringList columns;
        SqlParams params{QString::fromLatin1(brand), QString::fromLatin1(yyyy), QString::fromLatin1(scope)};
        for (int slot = 1; slot <= 24; ++slot) {
            columns << QStringLiteral("C%1").arg(slot, 2, 10, QLatin1Char('0'));
            params << QString::number(80 + 5 * slot);
        }
        exec(QStringLiteral("INSERT INTO C_BRANDSIZE (COMPANY, BRANDCD, YYYY, TEENSCOPE, SIZETAB, %1) VALUES ('01', ?, ?, ?, 'J', %2)")
                 .arg(columns.join(QStringLiteral(", ")), db::placeholders(24)),
             params);
    }

    void item(const char* code, const char* unitType)
    {
        const QString c = QString::fromLatin1(code);
        exec(QStringLiteral("INSERT INTO C_UNIFORM (COMPANY, SEASON, DIVIDE, UNIFORMSEQ, UNIFORMCOMSEQ, UNIFORMNAME, SIZETAB, "
                            "SUBMAIN, UNITYPE, MIXUNIFORM, USEYN) VALUES ('01', ?, ?, ?, '', ?, 'J', '1', ?, '0', 'Y')"),
             {c.mid(0, 1), c.mid(1, 1), c.mid(2, 2), c, u(unitType)});
    }

    struct Head {
        QString store = QStringLiteral("01");
        QString ordDt = QStringLiteral("20240301");
        QString ordSeq = QStringLiteral("001");
        QString school = QStringLiteral("001");
        QString level = QStringLiteral("1");
        QString handDt = QStringLiteral("20240302");
        QString status = QStringLiteral("완료");
        QString billNo = QStringLiteral("B1");
        QString cancelDt;
        QString custName = QStringLiteral("김철수");
        QString custTel = QStringLiteral("010-1234-5678");
        QString gender = QStringLiteral("[ 남 ]");
    };

    void order(const Head& h)
    {
        exec(QStringLiteral("INSERT INTO S_ORDERHEAD (COMPANY, STORECD, ORDDT, ORDSEQ, SCHOOLCD, SCHLEV, HANDDT, STATNM, "
                            "BILLNO, CANCELDT, CUSTNAME, CUSTTEL, SCHDIV, YYYY) VALUES ('01', ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, '2024')"),
             {h.store, h.ordDt, h.ordSeq, h.school, nullable(h.level), h.handDt, h.status, nullable(h.billNo),
              nullable(h.cancelDt), h.custName, h.custTel, h.gender});
    }

    // A sale line of the order `h`; the line's season is the item code's first letter.
    void line(const Head& h, int detailSeq, const char* itemCode, const char* size, int count,
              const char* yyyy = "2024", const char* sizeTab = "J")
    {
        const QString code = QString::fromLatin1(itemCode);
        exec(QStringLiteral("INSERT INTO S_ORDERDETAIL (COMPANY, STORECD, ORDDT, ORDSEQ, DETAILSEQ, SCHOOLCD, UNIFORMCD, YYYY, "
                            "SEASON, SIZETAB, SIZE, CNT) VALUES ('01', ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
             {h.store, h.ordDt, h.ordSeq, detailSeq, h.school, code, QString::fromLatin1(yyyy), code.left(1),
              QString::fromLatin1(sizeTab), QString::fromUtf8(size), count});
    }

    // A returned line of the order `h` under return number `retSeq` of `retDt`.
    void refund(const Head& h, const char* retSeq, int detailSeq, const char* itemCode, const char* size, int count,
                const char* retDt = "20240305", const char* yyyy = "2024", const char* sizeTab = "J")
    {
        const QString code = QString::fromLatin1(itemCode);
        exec(QStringLiteral("INSERT INTO S_RETURN (COMPANY, STORECD, RETDT, RETSEQ, DETAILSEQ, SCHOOLCD, UNIFORMCD, YYYY, SEASON, "
                            "SIZETAB, SIZE, CNT, ORDDT, ORDSEQ) VALUES ('01', ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
             {h.store, QString::fromLatin1(retDt), QString::fromLatin1(retSeq), detailSeq, h.school, code,
              QString::fromLatin1(yyyy), code.left(1), QString::fromLatin1(sizeTab), QString::fromUtf8(size), count,
              h.ordDt, h.ordSeq});
    }

    static QVariant nullable(const QString& text) { return text.isNull() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(text); }
};
