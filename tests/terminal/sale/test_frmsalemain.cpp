/*
 * Drives the day opening window as a user would, by setting its boxes and clicking its buttons,
 * and checks the session, the tables, the messages and which window is visible. A plain widget
 * registered as frmSale01 takes the part of the sale screen, and a flag decides whether it can be
 * built. After a successful opening the window hides and the sale screen shows; when that closes,
 * the window returns with shop, season and price filled afresh. One test begins at the command
 * line, and the last saves pictures.
 */
#include "terminalfixture.h"

#include "frmsalemain.h"
#include "messagebox.h"
#include "schemainstaller.h"
#include "terminalforms.h"
#include "tovrinstartup.h"
#include "translations.h"

#include <QCalendarWidget>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {

// The sale screen as far as the day opening sees it: a window under the registered name, or none.
bool g_saleScreenBuilt = true;
// Registered during static initialisation, before a test runs. The flag is read when the screen is
// asked for, not here, so a test can still switch it off.
const bool g_registered = gfbRegisterTerminalForm(QStringLiteral("frmSale01"), [](TerminalSession&) -> QWidget* {
    if (!g_saleScreenBuilt)
        return nullptr;
    auto* w = new QWidget;
    w->resize(400, 300);
    return w;
});

class DayOpeningForm : public TerminalTest {
protected:
    void SetUp() override
    {
        TerminalTest::SetUp();
        ASSERT_TRUE(g_registered);
        g_saleScreenBuilt = true;
        addShop(QStringLiteral("01"), QStringLiteral("본점"), QStringLiteral("2025"));
        addShop(QStringLiteral("02"), QStringLiteral("가람점"));
    }
    void TearDown() override
    {
        // The sale screen is reached through the form, so it goes first. The QPointer turns null
        // if the form was already destroyed, and deleting null does nothing.
        if (form && form->saleScreen())
            delete form->saleScreen();
        delete form;
        TerminalTest::TearDown();
    }

    frmSaleMain* openForm()
    {
        form = new frmSaleMain(session);
        form->show();
        return form;
    }
    // Finds an entry by its leading code, such as [N], so that a test does not depend on the order
    // of the entries; -1 if none starts with it.
    static int indexOfCode(QComboBox* box, const QString& prefix)
    {
        for (int i = 0; i < box->count(); ++i)
            if (box->itemText(i).startsWith(prefix)) return i;
        return -1;
    }

    QPointer<frmSaleMain> form;
};

}  // namespace

TEST_F(DayOpeningForm, FirstRunPreselectsNothingButTheRegularPrice)
{
    openForm();
    EXPECT_EQ(form->cboStore->currentIndex(), 0);
    EXPECT_EQ(form->cboSeason->currentIndex(), 0);
    EXPECT_EQ(form->cboPriceGB->currentText(), QStringLiteral("[B]정상단가"));
    EXPECT_EQ(form->DTPicker1->date(), QDate(2026, 12, 15));
    EXPECT_EQ(form->cboYYYY->currentText(), QStringLiteral("2027"));
    EXPECT_FALSE(form->cboYYYY->isEnabled());
    for (QComboBox* box : {form->cboStore, form->cboSeason, form->cboYYYY, form->cboPriceGB})
        EXPECT_FALSE(box->isEditable()) << qPrintable(box->objectName());
    // Shops by name after the blank entry.
    EXPECT_EQ(form->cboStore->count(), 3);
    EXPECT_EQ(form->cboStore->itemText(1), QStringLiteral("가람점"));

    QTest::mouseClick(form->cmdRun, Qt::LeftButton);
    EXPECT_EQ(sink.numbers(), QList<int>{22});
    form->cboStore->setCurrentIndex(1);
    // Cleared so that the second click is judged by its own message alone.
    sink.clear();
    QTest::mouseClick(form->cmdRun, Qt::LeftButton);
    EXPECT_EQ(sink.numbers(), QList<int>{22});  // the season is still blank
    EXPECT_TRUE(session.store.storeCd.isEmpty());
    EXPECT_TRUE(form->isVisible());
}

TEST_F(DayOpeningForm, ModelYearFollowsTheSelectedShop)
{
    openForm();
    form->cboStore->setCurrentIndex(2);  // 본점, year 2025
    EXPECT_EQ(form->cboYYYY->currentText(), QStringLiteral("2025"));
    form->cboStore->setCurrentIndex(1);  // 가람점, no year
    EXPECT_EQ(form->cboYYYY->currentText(), QStringLiteral("2027"));
    // 2019 lies outside the five years on offer. A new window is opened so that the changed row is
    // read, and it must show that year all the same.
    exec(QStringLiteral("UPDATE C_STORE SET CURRYYYY = '2019' WHERE STORECD = '01'"));
    delete form;
    openForm();
    form->cboStore->setCurrentIndex(2);
    EXPECT_EQ(form->cboYYYY->currentText(), QStringLiteral("2019"));  // kept, though not offered

    // Opening 가람점 writes its own year, never 본점's.
    form->cboStore->setCurrentIndex(1);
    form->cboSeason->setCurrentIndex(indexOfCode(form->cboSeason, QStringLiteral("[N]")));
    QTest::mouseClick(form->cmdRun, Qt::LeftButton);
    EXPECT_TRUE(sink.shown.isEmpty());
    EXPECT_EQ(column(QStringLiteral("SELECT STORECD || ':' || COALESCE(CURRYYYY, '') FROM C_STORE ORDER BY STORECD")),
              (QStringList{QStringLiteral("01:2019"), QStringLiteral("02:2027")}));
}

TEST_F(DayOpeningForm, OpeningHidesItUntilTheSaleScreenCloses)
{
    // Written before the window opens, as it takes its first shop and season from these settings.
    setUserSetting(QStringLiteral("STORE"), QStringLiteral("01"));
    setUserSetting(QStringLiteral("SEASON"), QStringLiteral("S"));
    openForm();
    EXPECT_EQ(form->cboStore->currentText(), QStringLiteral("본점"));
    EXPECT_EQ(form->cboSeason->currentText(), QStringLiteral("[S]하복"));
    EXPECT_EQ(form->cboYYYY->currentText(), QStringLiteral("2025"));

    form->cboStore->setCurrentIndex(1);
    form->cboSeason->setCurrentIndex(indexOfCode(form->cboSeason, QStringLiteral("[N]")));
    form->cboPriceGB->setCurrentIndex(indexOfCode(form->cboPriceGB, QStringLiteral("[S]")));
    form->DTPicker1->setDate(QDate(2026, 12, 16));
    QTest::mouseClick(form->cmdRun, Qt::LeftButton);
    EXPECT_TRUE(sink.shown.isEmpty());
    EXPECT_EQ((QStringList{session.store.storeCd, session.store.season, session.store.priceGb, session.store.saleYear, session.store.saleDate, session.store.saleWeekday}),
              (QStringList{QStringLiteral("02"), QStringLiteral("N"), QStringLiteral("S"), QStringLiteral("2027"),
                           QStringLiteral("2026-12-16"), QStringLiteral("수요일")}));
    QPointer<QWidget> sale = form->saleScreen();
    ASSERT_NE(sale, nullptr);
    EXPECT_TRUE(sale->isVisible());
    EXPECT_FALSE(form->isVisible());

    // Back from the sale screen: the last opening's shop and season, the regular price, the date
    // as picked.
    form->cboSeason->setCurrentIndex(0);
    sale->close();
    // The screen is deleted later, not at once, and no event loop runs in the test, so the pending
    // deletion is carried out by hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(sale.isNull());
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(form->cboStore->currentText(), QStringLiteral("가람점"));
    EXPECT_EQ(form->cboSeason->currentText(), QStringLiteral("[N]동복"));
    EXPECT_EQ(form->cboPriceGB->currentText(), QStringLiteral("[B]정상단가"));
    EXPECT_EQ(form->DTPicker1->date(), QDate(2026, 12, 16));
}

TEST_F(DayOpeningForm, WithoutASaleScreenTheDayOpensAndTheWindowStays)
{
    // The factory now returns null. The day is opened all the same and session.store is filled,
    // but with no screen to switch to the window must stay visible.
    g_saleScreenBuilt = false;
    openForm();
    form->cboStore->setCurrentIndex(2);
    form->cboSeason->setCurrentIndex(indexOfCode(form->cboSeason, QStringLiteral("[N]")));
    QTest::mouseClick(form->cmdRun, Qt::LeftButton);
    EXPECT_EQ(session.store.storeCd, QStringLiteral("01"));
    EXPECT_EQ(form->saleScreen(), nullptr);
    EXPECT_TRUE(form->isVisible());
    QTest::mouseClick(form->cmdExit, Qt::LeftButton);
    // Leaving may destroy the window or just hide it; the null test comes first because
    // isVisible() needs a living window.
    EXPECT_TRUE(form.isNull() || !form->isVisible());
}

TEST_F(DayOpeningForm, FromTheCommandLineThroughTheOpening)
{
    addUser(QStringLiteral("clerk"), QStringLiteral("A"), QStringLiteral("01"));
    QTemporaryDir lockDir;
    // The temporary folder and the process id in the name keep this lock apart from other runs on
    // the same machine.
    InstanceLock lock(lockDir.filePath(QStringLiteral("tovrin.lock")), QStringLiteral("quelmo-test-flow-%1").arg(QCoreApplication::applicationPid()));
    // User and level in the text agree with the row added above. The window is kept in form, so
    // TearDown deletes it like one from openForm().
    form = gfStartTovrin(QStringLiteral("01, clerk, 점원, A"), lock, session);
    ASSERT_NE(form, nullptr);
    // The clerk's own shop only.
    EXPECT_EQ(form->cboStore->count(), 2);
    form->cboStore->setCurrentIndex(1);
    form->cboSeason->setCurrentIndex(indexOfCode(form->cboSeason, QStringLiteral("[S]")));
    QTest::mouseClick(form->cmdRun, Qt::LeftButton);
    EXPECT_TRUE(sink.shown.isEmpty());
    EXPECT_EQ((QStringList{session.store.storeCd, session.store.storeName, session.store.brandName, session.store.season, session.store.priceGb, session.store.saleYear, session.store.saleDate}),
              (QStringList{QStringLiteral("01"), QStringLiteral("본점"), QStringLiteral("퀠모"), QStringLiteral("S"),
                           QStringLiteral("B"), QStringLiteral("2025"), QStringLiteral("2026-12-15")}));
    ASSERT_NE(form->saleScreen(), nullptr);
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(scalar(QStringLiteral("SELECT CURRSEASON FROM C_STORE WHERE COMPANY = '01' AND STORECD = '01'")).toString(), QStringLiteral("S"));
}

// Not a check: pictures of the day opening over the demonstration company on a 1024 x 768 display,
// left in the build folder for a person to look at.
TEST_F(DayOpeningForm, SavesPictures)
{
    // The fixture's own shops and brand are removed first, so that the pictures show the
    // demonstration company's.
    exec(QStringLiteral("DELETE FROM C_STORE"));
    exec(QStringLiteral("DELETE FROM C_BRAND"));
    QString error;
    ASSERT_TRUE(schema::installDemo(db::mainDb(), QStringLiteral("01"), &error)) << qPrintable(error);
    gfbLoadQtKorean();  // as the program does before its first window
    openForm();
    form->cboStore->setCurrentIndex(form->cboStore->count() - 1);
    form->cboSeason->setCurrentIndex(indexOfCode(form->cboSeason, QStringLiteral("[N]")));
    QImage display(1024, 768, QImage::Format_RGB32);
    display.fill(QColor(58, 110, 165));
    QPainter p(&display);
    const QPixmap shot = form->grab();
    p.drawPixmap((display.width() - shot.width()) / 2, (display.height() - shot.height()) / 2, shot);
    p.end();
    EXPECT_LE(shot.width(), 1024);
    EXPECT_LE(shot.height(), 768);
    EXPECT_TRUE(display.save(QStringLiteral(QUELMO_BUILD_DIR "/dayopening.png")));

    // The box an opening without a season shows, as the program shows it.
    gsUseMessageBoxes();
    setMessageSink(nullptr);
    form->cboSeason->setCurrentIndex(0);
    QImage box;
    // The message box is modal and holds the click below until it is closed. The timer is
    // therefore set first: it fires inside the box's own event loop, takes the picture and closes
    // the box, without which the click would not return.
    QTimer::singleShot(0, form, [&box] {
        if (QWidget* shown = QApplication::activeModalWidget()) {
            box = shown->grab().toImage();
            shown->close();
        }
    });
    QTest::mouseClick(form->cmdRun, Qt::LeftButton);
    // Put back so that messages are recorded by the test again instead of opening a real box.
    setMessageSink(&sink);
    setDefaultMessageSink(nullptr);
    // A null image means that no modal box was up when the timer fired.
    ASSERT_FALSE(box.isNull());
    EXPECT_TRUE(box.save(QStringLiteral(QUELMO_BUILD_DIR "/dayopening-message.png")));
    QCalendarWidget* calendar = form->DTPicker1->calendarWidget();
    // The calendar has not been popped up, so it is given its preferred size before the picture is
    // taken.
    calendar->resize(calendar->sizeHint());
    EXPECT_TRUE(calendar->grab().save(QStringLiteral(QUELMO_BUILD_DIR "/dayopening-calendar.png")));
}
