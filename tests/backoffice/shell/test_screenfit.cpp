/*
 * Opens the master, stock and report screens in a real main window at two window sizes, with the
 * menu panel shown and hidden, and measures where their controls end up. The fixture registers the
 * screens and installs demo data first, because the window needs both when a number is run. The
 * test then builds one window per size, runs each number through the number box and brings the
 * panel into the wanted state. Pending events are worked off before geometry is read, the controls
 * worth measuring are picked from the screen's body, and a failing one is reported by its path.
 */
#include "dbtest.h"
#include "formhelpers.h"
#include "mainmdi.h"
#include "masterscreens.h"
#include "schemainstaller.h"
#include "reportscreens.h"
#include "stockscreens.h"
#include "toolbarscreen.h"
#include "testhome.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScrollArea>
#include <QScrollBar>

// The real master screens in the main window at the sizes users have, with the menu panel open
// and closed: whatever does not fit the window is reached by scrolling, nothing is cut off.
class ScreenFit : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // A function-local static, so the registration runs once per process: the screen table
        // refuses a number that is already taken.
        static const bool registered = registerMasterScreens() && registerStockScreens() && registerReportScreens();
        ASSERT_TRUE(registered);
        ASSERT_TRUE(home.isValid());
        QString error;
        ASSERT_TRUE(schema::installDemo(db::mainDb(), QStringLiteral("01"), &error)) << qPrintable(error);
    }
    void TearDown() override
    {
        // Null after a complete run, since the test deletes its window itself. It is set here when
        // an ASSERT left the test early.
        delete main;
        // The override is static and outlives the window, so it is emptied here for the tests that
        // follow.
        MAINMDI::setDisplaySizeOverride({});
        DbTest::TearDown();
    }
    TestHome home;
    MAINMDI* main = nullptr;
};

namespace {

// Handling layout and resize events can post further ones, so a single round may leave geometry
// unfinished.
void settle()
{
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}

// The controls a user works with, not the inner parts of grids and other scrolling views.
QList<QWidget*> controls(QWidget* body)
{
    QList<QWidget*> found;
    for (QWidget* w : body->findChildren<QWidget*>()) {
        // Asks whether the widget would show if the body did. Controls scrolled out of sight
        // therefore stay in the list, and explicitly hidden ones drop out.
        if (!w->isVisibleTo(body))
            continue;
        bool inner = false;
        // The walk starts at the parent, so a grid or combo box itself is kept while its inner
        // parts are dropped. It stops at the body, because the scroll area around the body would
        // otherwise mark everything as inner.
        for (QWidget* p = w->parentWidget(); p && p != body; p = p->parentWidget())
            if (qobject_cast<QAbstractScrollArea*>(p) || qobject_cast<QComboBox*>(p) || p->inherits("SpreadGrid"))
                inner = true;
        if (inner)
            continue;
        if (qobject_cast<QAbstractButton*>(w) || qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w)
            || qobject_cast<QAbstractScrollArea*>(w) || qobject_cast<QLabel*>(w) || qobject_cast<QGroupBox*>(w)
            || w->inherits("SpreadGrid"))
            found << w;
    }
    return found;
}

QString where(QWidget* w)
{
    QString path;
    // Prepending while climbing puts the outermost part first, and an unnamed widget appears under
    // its class name.
    for (QWidget* p = w; p && !p->inherits("BackOfficeScreen"); p = p->parentWidget())
        path.prepend(QLatin1Char('/') + (p->objectName().isEmpty() ? QString::fromLatin1(p->metaObject()->className()) : p->objectName()));
    return path;
}

}  // namespace

TEST_F(ScreenFit, EveryControlOfTheMasterScreensIsReachable)
{
    const QSize windows[] = {QSize(1024, 768), QSize(1600, 1000)};
    for (const QSize& size : windows) {
        MAINMDI::setDisplaySizeOverride(size);
        main = new MAINMDI;
        main->show();
        // A maximized window would not keep the size requested next, so the state is made normal
        // first.
        main->setWindowState(Qt::WindowNoState);
        main->resize(size);
        for (int number : {105, 110, 115, 125, 145, 150, 155, 160, 162, 170, 205, 210, 310, 315, 320, 325, 330, 335, 340, 345, 350, 355, 360, 505}) {
            for (bool panelOpen : {true, false}) {
                SCOPED_TRACE(testing::Message() << size.width() << "x" << size.height() << " screen " << number
                                                << (panelOpen ? " panel open" : " panel closed"));
                main->txtPGID()->setText(QString::number(number));
                main->cmdRun_Click();
                // The click toggles the panel, so its tag is compared first. This comes after
                // running the number because opening a screen can itself change the panel.
                if ((main->menuPanelTag() == QLatin1String("ON")) != panelOpen)
                    main->mnuMenu_Click();
                ASSERT_EQ(main->picMenu()->isVisible(), panelOpen);
                settle();

                auto* screen = qobject_cast<BackOfficeScreen*>(main->mdiArea()->activeSubWindow()->widget());
                ASSERT_NE(screen, nullptr);
                ASSERT_EQ(screen->objectName(), QStringLiteral("TORVA%1").arg(number));
                // The screen's window stays inside the window area ...
                const QRect area = main->mdiArea()->viewport()->rect();
                EXPECT_TRUE(area.contains(screen->parentWidget()->geometry()))
                    << screen->parentWidget()->geometry().width() << " in " << area.width();
                // ... and its body keeps the size its layout needs, scrolling over what is beyond.
                QScrollArea* scroll = screen->scrollArea();
                QWidget* body = screen->body();
                ASSERT_EQ(scroll->widget(), body);
                EXPECT_GE(body->width(), body->minimumSizeHint().width());
                EXPECT_GE(body->height(), body->minimumSizeHint().height());
                // A bar's range is exactly the overflow: a body 1200 wide in a viewport of 900
                // gives 300, and a body that fits gives 0.
                EXPECT_EQ(scroll->horizontalScrollBar()->maximum(), std::max(0, body->width() - scroll->viewport()->width()));
                EXPECT_EQ(scroll->verticalScrollBar()->maximum(), std::max(0, body->height() - scroll->viewport()->height()));
                for (QWidget* w : controls(body)) {
                    // Mapped through nested parents into body coordinates, so a control beyond the
                    // viewport still passes as long as the body holds it.
                    const QRect r(w->mapTo(body, QPoint(0, 0)), w->size());
                    EXPECT_TRUE(body->rect().contains(r)) << qPrintable(where(w));
                    // Not narrower than the layout would make it: its set minimum, else its hint.
                    const int least = w->minimumWidth() > 0 ? w->minimumWidth() : w->minimumSizeHint().width();
                    // An Ignored policy tells the layout to disregard the hint, so such a control
                    // may be narrower. For the others a set minimum wins: with 80 set and a hint
                    // of 120, 80 is enough.
                    if (w->sizePolicy().horizontalPolicy() != QSizePolicy::Ignored)
                        EXPECT_GE(w->width(), least) << qPrintable(where(w));
                }
            }
        }
        // At the smaller size the widest screens do scroll.
        if (size.width() == 1024) {
            main->txtPGID()->setText(QStringLiteral("110"));
            main->cmdRun_Click();
            // The last pass of the loop left the panel hidden.
            if (main->menuPanelTag() != QLatin1String("ON"))
                main->mnuMenu_Click();
            settle();
            auto* screen = qobject_cast<BackOfficeScreen*>(main->mdiArea()->activeSubWindow()->widget());
            EXPECT_GT(screen->scrollArea()->horizontalScrollBar()->maximum(), 0);
        }
        delete main;
        // Keeps TearDown from deleting the same window twice if a later step fails.
        main = nullptr;
    }
    EXPECT_TRUE(sink.shown.isEmpty()) << qPrintable(sink.shown.value(0).text);
}
