#pragma once

#include "dbtest.h"
#include "login.h"
#include "terminalsession.h"
#include "terminalclock.h"
#include "translations.h"

#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QWidget>

#include <QSettings>
#include <QTemporaryDir>

#include <ostream>

// Texts in failure output as text, not as code units.
inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }

// The window centred on a 1024x768 display, saved in the build folder for a look; it must fit.
inline void displayShot(QWidget* w, const QString& name)
{
    gfbLoadQtKorean();
    const QPixmap shot = w->grab();
    QImage display(1024, 768, QImage::Format_RGB32);
    display.fill(QColor(58, 110, 165));
    QPainter p(&display);
    p.drawPixmap((1024 - shot.width()) / 2, (768 - shot.height()) / 2, shot);
    p.end();
    EXPECT_TRUE(display.save(QStringLiteral(QUELMO_BUILD_DIR "/%1.png").arg(name)));
    EXPECT_LE(shot.width(), 1024);
    EXPECT_LE(shot.height(), 768);
}

// A database with the company's brand, per-user settings of the test's own, a fresh terminal
// session (no shop opened), and the terminal's clock stopped on Tuesday 15 December 2026.
class TerminalTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        ASSERT_TRUE(userSettings.isValid());
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, userSettings.path());
        terminalclock::set(QDateTime(QDate(2026, 12, 15), QTime(10, 30)));
        exec(QStringLiteral("INSERT INTO C_BRAND (COMPANY, BRANDCD, BRANDNAME, USEYN) VALUES ('01', '01', '퀠모', 'Y')"));
    }
    void TearDown() override
    {
        terminalclock::set({});
        DbTest::TearDown();
    }

    void addShop(const QString& code, const QString& name, const QString& year = {}, const QString& useYn = QStringLiteral("Y"),
                 const QString& company = QStringLiteral("01"))
    {
        exec(QStringLiteral("INSERT INTO C_STORE (COMPANY, STORECD, STORENAME, BRANDCD, USEYN, CURRYYYY, CURRSEASON, PRTPORT, PRTTYPE, PRTSPEED, SET05)"
                            " VALUES (?, ?, ?, '01', ?, ?, 'N', 1, 'C', '9600', '2')"),
             {company, code, name, useYn, year.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(year)});
    }
    // Shop 01 on the card simulator at the terminal DEMO000001.
    void useCardSimulatorShop()
    {
        session.store.storeCd = QStringLiteral("01");
        session.store.storeFullName = QStringLiteral("퀠모교복 본점");
        session.store.vanCd = QStringLiteral("10008");
        session.store.posId = QStringLiteral("DEMO000001");
        session.store.vanStrCd = QStringLiteral("0001");
        session.store.vanFiller = QString(16, QLatin1Char(' '));
    }
    // Sale 20261210/001 of shop 01, bill 601A0001, paid 20,000 in cash and 30,000 as a receivable
    // (payment line 2).
    void addReceivableSale()
    {
        exec(QStringLiteral("INSERT INTO S_ORDERHEAD (COMPANY, STORECD, ORDDT, ORDSEQ, SCHOOLCD, STATNM, BILLNO, CUSTNAME, CUSTTEL)"
                            " VALUES ('01', '01', '20261210', '001', '001', '완료', '601A0001', '김하늘', '010-1234-5678')"));
        exec(QStringLiteral("INSERT INTO S_ADJUST (COMPANY, STORECD, ORDDT, ORDSEQ, PAYSEQ, PAYNAME, PAYAMT, APPAMT, FINISHYN) VALUES"
                            " ('01', '01', '20261210', '001', 1, '현금', 20000, 20000, 'Y'),"
                            " ('01', '01', '20261210', '001', 2, '미수금', 30000, 30000, 'N')"));
    }
    // A user in use of the level, with a shop of their own or a NULL one.
    void addUser(const QString& id, const QString& level, const QVariant& store = QVariant(QMetaType(QMetaType::QString)),
                 const QString& useYn = QStringLiteral("Y"))
    {
        exec(QStringLiteral("INSERT INTO C_USER (COMPANY, USERID, USERNAME, USERAUT, USEYN, STORECD) VALUES ('01', ?, ?, ?, ?, ?)"),
             {id, id, level, useYn, store});
    }
    void loginAs(const QString& id, const QString& level)
    {
        gsUserId = id;
        gsUserLevel = level;
    }
    QString userSetting(const QString& key)
    {
        return QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("HARNOAK"), QStringLiteral("HARNOAK"))
            .value(QStringLiteral("MENU/") + key).toString();
    }
    void setUserSetting(const QString& key, const QString& value)
    {
        QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("HARNOAK"), QStringLiteral("HARNOAK"))
            .setValue(QStringLiteral("MENU/") + key, value);
    }

    QTemporaryDir userSettings;
    TerminalSession session;
};
