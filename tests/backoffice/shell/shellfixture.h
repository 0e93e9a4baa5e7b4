#pragma once

#include "dbtest.h"
#include "formhelpers.h"
#include "login.h"
#include "mainmdi.h"
#include "screenregistry.h"
#include "toolbar.h"
#include "toolbarscreen.h"
#include "testhome.h"

#include <QFile>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStringList>

#include <ostream>
#include <stdexcept>

// Texts in failure output as text, not as code units.
inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }

// What the test screens were asked to do, in order ("TORVA105 m_Search", "TORVA110 unload" ...).
inline QStringList g_calls;
// The next member call of a test screen throws instead of acting.
inline bool g_throwNext = false;

// A screen that records its members; the two below offer the buttons of the real 105 and 110.
// Each has one input box, so that the focus can land in it.
class RecordingScreen : public BackOfficeScreen {
public:
    RecordingScreen()
    {
        input = new QLineEdit(body());
        input->setObjectName(QStringLiteral("txtInput"));
    }
    QLineEdit* input = nullptr;

    void m_Excel() override { record(QStringLiteral("m_Excel")); }
    void m_Print(short device) override { record(QStringLiteral("m_Print %1").arg(device)); }
    void m_clear() override { record(QStringLiteral("m_clear")); }
    void m_Search() override { record(QStringLiteral("m_Search")); }
    void m_Save() override { record(QStringLiteral("m_Save")); }
    void m_Delete() override { record(QStringLiteral("m_Delete")); }
    void m_Close() override
    {
        record(QStringLiteral("m_Close"));
        BackOfficeScreen::m_Close();
    }

protected:
    void formUnload() override { g_calls << objectName() + QStringLiteral(" unload"); }

private:
    void record(const QString& what)
    {
        if (g_throwNext) {
            g_throwNext = false;
            throw std::runtime_error("screen failure");
        }
        g_calls << objectName() + QLatin1Char(' ') + what;
    }
};

class TORVA105 : public RecordingScreen {
public:
    TORVA105() { disableButtons(QStringLiteral("TobToolBar2"), 2, 3); }
};

class TORVA110 : public RecordingScreen {
public:
    TORVA110()
    {
        disableButtons(QStringLiteral("TobToolBar1"), 4, 4);
        disableButtons(QStringLiteral("TobToolBar2"), 1, 3);
    }
};

namespace {
const bool g_fakeScreensRegistered =
    gfbRegisterScreen<TORVA105>(105) && gfbRegisterScreen<TORVA110>(110);
}  // namespace

// A database, a base folder with a settings file, a wide display, and the main window on demand.
class ShellTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        ASSERT_TRUE(home.isValid());
        writeIni(QStringLiteral("[VERSION]\nVNDRNM=ABC\nVERSIONMAJOR=1\nVERSIONMINOR=0\nVERSIONREVISION=3\n"));
        MAINMDI::setDisplaySizeOverride(QSize(1280, 1024));
        g_calls.clear();
        g_throwNext = false;
    }
    void TearDown() override
    {
        delete main;
        goActiveForm = nullptr;
        MAINMDI::setDisplaySizeOverride({});
        DbTest::TearDown();
    }

    void writeIni(const QString& text)
    {
        QFile f(home.filePath(QStringLiteral("Quelmo.ini")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(text.toUtf8());
    }

    MAINMDI* openMain()
    {
        main = new MAINMDI;
        main->show();
        main->activateWindow();
        return main;
    }

    // Types a number into the box and presses Enter.
    void typeNumber(const QString& text)
    {
        main->txtPGID()->clear();
        QTest::keyClicks(main->txtPGID(), text);
        QTest::keyClick(main->txtPGID(), Qt::Key_Return);
    }

    QWidget* screen(const QString& name) const
    {
        for (QMdiSubWindow* w : main->mdiArea()->subWindowList())
            if (!w->isHidden() && w->widget() && w->widget()->objectName() == name)
                return w->widget();
        return nullptr;
    }

    // A user of level "A" with rights to the given programs (USEYN 'Y').
    void addUser(const QString& id, const QStringList& rights, const QString& level = QStringLiteral("A"))
    {
        exec(QStringLiteral("INSERT INTO C_USER (COMPANY, USERID, USERNAME, USERPW, USERAUT, USEYN) VALUES ('01', ?, ?, 'pw', ?, 'Y')"),
             {id, id, level});
        for (const QString& p : rights)
            exec(QStringLiteral("INSERT INTO C_USER_AUTH (COMPANY, USERID, PROGID, USEYN) VALUES ('01', ?, ?, 'Y')"), {id, p});
    }

    TestHome home;
    QPointer<MAINMDI> main;
};
