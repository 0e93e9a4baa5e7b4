#include "screendump.h"

#include "widgetdump.h"

#include "instancelock.h"
#include "mainmdi.h"
#include "masterscreens.h"
#include "reportscreens.h"
#include "settings.h"
#include "startup.h"
#include "spreadgrid.h"
#include "stockscreens.h"
#include "terminalclock.h"
#include "toolbarscreen.h"

#include <QComboBox>
#include <QDateEdit>
#include <QCoreApplication>
#include <QDir>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

namespace {

// The screens whose grids and figures the look covers, in menu order.
const int kScreens[] = {125, 210, 310, 315, 320, 325, 330, 335, 340, 345, 350, 355, 360};

bool startsWithAny(const QString& name, std::initializer_list<const char*> prefixes)
{
    for (const char* p : prefixes)
        if (name.startsWith(QLatin1String(p)))
            return true;
    return false;
}

// The buttons of `page` that run a read (the views and the search choices), or that export, in
// the order the screen made them; none that saves, deletes, prints or pays.
QList<QPushButton*> buttons(QWidget* page, std::initializer_list<const char*> prefixes)
{
    QList<QPushButton*> out;
    for (QPushButton* b : page->findChildren<QPushButton*>())
        if (b->isVisibleTo(page) && b->isEnabled() && startsWithAny(b->objectName(), prefixes) && !b->text().contains(QStringLiteral("삭제")))
            out << b;
    return out;
}

// The choices a read cannot do without: a blank shop, brand or year takes the model year of the
// day where it offers it, else the first entry offered; every period runs from six weeks before
// the day, which holds the demonstration's history, to the day.
void chooseRequired(QWidget* page, const QDate& day)
{
    const QString year = QString::number(day.year());
    for (QComboBox* box : page->findChildren<QComboBox*>()) {
        if (!box->isVisibleTo(page) || !box->isEnabled() || !box->currentText().trimmed().isEmpty())
            continue;
        // The shop the demonstration's stock went to receives it.
        int pick = box->objectName().startsWith(QLatin1String("cboInStore")) ? box->findText(QStringLiteral("시내점")) : -1;
        for (int i = 0; pick < 0 && i < box->count(); ++i) {
            const QString text = box->itemText(i).trimmed();
            if (text == year || text == year.right(2))
                pick = i;
        }
        for (int i = 0; pick < 0 && i < box->count(); ++i)
            if (!box->itemText(i).trimmed().isEmpty())
                pick = i;
        if (pick >= 0) {
            box->setCurrentIndex(pick);
            Q_EMIT box->activated(pick);
        }
    }
    // A day typed into a blank day box (the stock registration's).
    for (QLineEdit* box : page->findChildren<QLineEdit*>())
        if (box->isVisibleTo(page) && box->isEnabled() && box->text().isEmpty() && box->objectName().startsWith(QLatin1String("txt"))
            && box->objectName().endsWith(QLatin1String("DT")))
            QTest::keyClicks(box, day.toString(QStringLiteral("yyyyMMdd")));
    for (QDateEdit* date : page->findChildren<QDateEdit*>()) {
        if (!date->isVisibleTo(page) || !date->isEnabled())
            continue;
        if (date->objectName().startsWith(QLatin1String("dtpStart")))
            date->setDate(day.addDays(-42));
        else if (date->objectName().startsWith(QLatin1String("dtpEnd")))
            date->setDate(day);
    }
}

class BackOfficeLook {
public:
    BackOfficeLook(WidgetDump& dump, MAINMDI* main, const QDate& day) : m_dump(dump), m_main(main), m_day(day) {}

    void screen(int number)
    {
        m_main->txtPGID()->setText(QString::number(number));
        m_main->cmdRun_Click();
        WidgetDump::settle();
        QMdiSubWindow* window = m_main->mdiArea()->activeSubWindow();
        auto* screen = window ? qobject_cast<BackOfficeScreen*>(window->widget()) : nullptr;
        if (!screen) {
            m_dump.missing(QStringLiteral("screen %1 did not open").arg(number));
            return;
        }
        const QString name = QString::number(number);
        m_dump.take(window, name + QStringLiteral("-open"));
        QTabWidget* tabs = screen->body()->findChild<QTabWidget*>();
        const int pages = tabs ? tabs->count() : 1;
        bool exported = false;
        for (int t = 0; t < pages; ++t) {
            QWidget* page = screen->body();
            QString where = name;
            if (tabs) {
                tabs->setCurrentIndex(t);
                WidgetDump::settle();
                page = tabs->widget(t);
                where += QStringLiteral("-tab%1").arg(t);
            }
            chooseRequired(page, m_day);
            // The stock registration reads the school picked in its list: the contract's school.
            if (number == 330 && t == 0)
                if (auto* schools = page->findChild<SpreadGrid*>(QStringLiteral("SP1")))
                    schools->setActiveCell(1, 2);
            m_dump.run([screen] { screen->m_Search(); });
            m_dump.take(window, where + QStringLiteral("-search"));
            for (QPushButton* b : buttons(page, {"cmdView", "cmdChoice"})) {
                m_dump.run([b] { b->click(); });
                m_dump.take(window, where + QLatin1Char('-') + b->objectName());
            }
            for (QPushButton* b : buttons(page, {"cmdExcel"})) {
                m_dump.run([b] { b->click(); });
                exported = true;
                m_dump.keepWorkbooks(where + QLatin1Char('-') + b->objectName());
                m_dump.take(window, where + QLatin1Char('-') + b->objectName());
            }
        }
        if (!exported) {
            m_dump.run([screen] { screen->m_Excel(); });
            m_dump.keepWorkbooks(name + QStringLiteral("-toolbar"));
            m_dump.take(window, name + QStringLiteral("-excel"));
        }
        screen->m_Close();
        WidgetDump::settle();
    }

private:
    WidgetDump& m_dump;
    MAINMDI* m_main;
    QDate m_day;
};

}  // namespace

int gfDumpBackOffice(WidgetDump& dump, const QString& login)
{
    if (!registerMasterScreens() || !registerStockScreens() || !registerReportScreens())
        return 1;
    InstanceLock lock(settings::baseFolder() + QStringLiteral("/mardell.lock"), QStringLiteral("quelmo-screendump-mardell-%1").arg(QCoreApplication::applicationPid()));
    MAINMDI::setDisplaySizeOverride(QSize(1024, 768));
    MAINMDI* main = gfStartMardell(login, lock);
    if (!main)
        return 1;
    main->setWindowState(Qt::WindowNoState);
    main->resize(1024, 768);
    WidgetDump::settle();
    dump.take(main, QStringLiteral("main"));
    BackOfficeLook look(dump, main, terminalclock::today());
    for (int number : kScreens)
        look.screen(number);
    delete main;
    return 0;
}
