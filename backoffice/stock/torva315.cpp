/*
 * Builds the receipt screen around three tabs and one shared set of filter boxes, and turns the
 * user's picks into calls on the tab concerned. The tabs are constructed first because the filter
 * boxes they need are created along with them; default options and signal connections follow.
 * Loading then prepares the tabs, fills the shop, level and year boxes, sets the dates and clears
 * the form. Afterwards the index of a clicked box or option decides the tab: the entry tab reloads
 * its items or grid, while a list tab is emptied when its season or sex changes.
 */
#include "torva315.h"

#include "cp949input.h"
#include "formkit.h"
#include "layouthelpers.h"
#include "login.h"
#include "texthelpers.h"
#include "torva315entrytab.h"
#include "torva315outstandingtab.h"
#include "torva315receiptstab.h"

#include <QComboBox>
#include <QDate>
#include <QDateEdit>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

using namespace formkit;

// Radio buttons in Qt exclude one another within the same parent widget, so every option group
// needs a row widget of its own; put two groups under one parent and a season would uncheck a sex.
// The layout goes back through the second argument, for receiptOption to append to.
QWidget* receiptOptionRow(QWidget* parent, QHBoxLayout** row)
{
    auto* w = new QWidget(parent);
    *row = new QHBoxLayout(w);
    (*row)->setContentsMargins(0, 0, 0, 0);
    (*row)->setSpacing(4);
    return w;
}

QRadioButton* receiptOption(const QString& text, const QString& name, QWidget* parent, QHBoxLayout* row)
{
    auto* o = new QRadioButton(text, parent);
    o->setObjectName(name);
    row->addWidget(o);
    return o;
}

// ---------------------------------------------------------------------------------------------
// The filter boxes.

void ReceiptFilters::buildShop(int tab, QWidget* parent, int comboTwips, int labelTwips)
{
    // The tab number ends the object names, as in "cboStore_0". The widgets are created here
    // without a layout; the tab that asked for them places them.
    const QString n = QString::number(tab);
    cboStore[tab] = combo(parent, QStringLiteral("cboStore_") + n, comboTwips);
    lblStore[tab] = new QLabel(parent);
    lblStore[tab]->setObjectName(QStringLiteral("lblStore_") + n);
    lblStore[tab]->setFrameShape(QFrame::Box);
    lblStore[tab]->setMinimumWidth(gfTwipsToPixels(labelTwips));
    cboYY[tab] = combo(parent, QStringLiteral("cboYY_") + n, 750);
}

// The order of the add calls is the order on screen, while the index passed is what the click
// handlers and season() go by. For tab 1, s is 2, so "동복" is 3 and stands first and "하복" is 2.
// Change a number here and season(), the defaults in buildForm and optSeason0_Click must follow.
QWidget* ReceiptFilters::buildSeasons(int tab, QWidget* parent)
{
    QHBoxLayout* row = nullptr;
    QWidget* w = receiptOptionRow(parent, &row);
    const auto add = [&](int i, const char* text) {
        optSeason0[i] = receiptOption(QString::fromUtf8(text), QStringLiteral("optSeason0_%1").arg(i), w, row);
    };
    if (tab == 0) {
        add(0, "동복");
        add(1, "하복");
    } else {
        const int s = 2 * tab;  // "하복" s, "동복" s + 1
        add(s + 1, "동복");
        add(s, "하복");
    }
    return w;
}

QWidget* ReceiptFilters::buildSexes(int tab, QWidget* parent)
{
    QHBoxLayout* row = nullptr;
    QWidget* w = receiptOptionRow(parent, &row);
    const auto add = [&](int i, const char* text) {
        optSchDivi[i] = receiptOption(QString::fromUtf8(text), QStringLiteral("optSchDivi_%1").arg(i), w, row);
    };
    if (tab == 0) {
        add(0, "전체");
        add(1, "남");
        add(2, "여");
    } else {
        // For tab 2, x is 6: "남" is 8, "여" 7 and the hidden "전체" 6. The hidden button still
        // exists, so indexing and connecting all nine options needs no null check.
        const int x = 3 * tab;  // "전체" x (never shown), "여" x + 1, "남" x + 2
        add(x + 2, "남");
        add(x + 1, "여");
        add(x, "전체");
        optSchDivi[x]->hide();
    }
    return w;
}

QString ReceiptFilters::storeCode(int tab) const
{
    // The index is -1 when nothing is selected and 0 on the first entry; both count as no shop.
    const int row = cboStore[tab]->currentIndex();
    return row < 1 ? QStringLiteral("*") : stores.code(row);
}

QString ReceiptFilters::yearOf(int tab) const
{
    if (cboYY[tab]->currentIndex() < 1)
        return QString();
    // A pick of "26" becomes "2026".
    const QString two = cboYY[tab]->currentText().trimmed();
    return two.isEmpty() ? QString() : QStringLiteral("20") + two;
}

Season ReceiptFilters::season(int tab) const
{
    // The summer option is 1 on the entry tab but 2 and 4 on the list tabs, the lower of their
    // pair. Anything but a checked summer option counts as winter.
    return optSeason0[tab == 0 ? 1 : 2 * tab]->isChecked() ? Season::Summer : Season::Winter;
}

Gender ReceiptFilters::gender(int tab) const
{
    if (tab == 0)
        return optSchDivi[1]->isChecked() ? Gender::Boys : optSchDivi[2]->isChecked() ? Gender::Girls : Gender::All;
    // For tab 1 this tests 5 for boys, then 4 for girls; with neither checked the answer is all.
    const int x = 3 * tab;
    return optSchDivi[x + 2]->isChecked() ? Gender::Boys : optSchDivi[x + 1]->isChecked() ? Gender::Girls : Gender::All;
}

// ---------------------------------------------------------------------------------------------

TORVA315::TORVA315() : BackOfficeScreen(315)
{
    // Only Search and Exit are offered.
    disableButtons(QStringLiteral("TobToolBar1"), 2, 4);
    disableButtons(QStringLiteral("TobToolBar2"), 1, 3);
    buildForm();
}

void TORVA315::buildForm()
{
    SSTab1 = new QTabWidget(body());
    SSTab1->setObjectName(QStringLiteral("SSTab1"));
    // These constructors must run before the options and text boxes are touched below, since the
    // pointers in m_filters are null until the tabs have created their widgets.
    m_entry = new TORVA315EntryTab(m_logic, m_filters);
    m_receipts = new TORVA315ReceiptsTab(m_logic, m_pickers, m_filters, *this);
    m_outstanding = new TORVA315OutstandingTab(m_logic, m_pickers, m_filters, *this);
    SSTab1->addTab(m_entry, QStringLiteral("입고등록"));
    SSTab1->addTab(m_receipts, QStringLiteral("입고현황"));
    SSTab1->addTab(m_outstanding, QStringLiteral("미입고현황"));
    SSTab1->setCurrentIndex(2);
    auto* layout = new QVBoxLayout(body());
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(SSTab1);
    m_entry->followResize(this, SSTab1);
    m_receipts->followResize(this, SSTab1);
    m_outstanding->followResize(this, SSTab1);

    // The design state of the options and boxes.
    m_filters.optSeason0[0]->setChecked(true);
    m_filters.optSeason0[3]->setChecked(true);
    m_filters.optSeason0[5]->setChecked(true);
    m_filters.optSchDivi[0]->setChecked(true);
    m_filters.optSchDivi[5]->setChecked(true);
    m_filters.optSchDivi[8]->setChecked(true);
    for (int i = 0; i < 3; ++i) {
        QLineEdit* t = m_filters.txtFullName[i];
        t->setObjectName(QStringLiteral("txtFullName_%1").arg(i));
        t->setAlignment(Qt::AlignCenter);
        t->setMinimumWidth(gfTwipsToPixels(1500));
        gsLimitCp949(t, kReceiptShipperBytes);
        gsEnterMovesFocus(t);
        t->installEventFilter(this);
    }

    // The activated and clicked signals come from user action, not from setCurrentIndex or
    // setChecked, so setting the defaults above or filling the boxes later does not run these
    // handlers.
    for (int i = 0; i < 3; ++i) {
        connect(m_filters.cboStore[i], &QComboBox::activated, this, [this, i] { cboStore_Click(i); });
        connect(m_filters.cboYY[i], &QComboBox::activated, this, [this, i] { cboYY_Click(i); });
    }
    for (int i = 0; i < 6; ++i)
        connect(m_filters.optSeason0[i], &QRadioButton::clicked, this, [this, i] { optSeason0_Click(i); });
    for (int i = 0; i < 9; ++i)
        connect(m_filters.optSchDivi[i], &QRadioButton::clicked, this, [this, i] { optSchDivi_Click(i); });
}

bool TORVA315::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn) {
        // This form installs itself on the three shipper boxes, which are widgets, so the cast
        // holds. The selection is postponed because a mouse press that follows the focus change
        // would otherwise drop it.
        auto* box = static_cast<QWidget*>(watched);
        gsSelectAllLater(box);
    }
    return BackOfficeScreen::eventFilter(watched, event);
}

void TORVA315::formLoad()
{
    // While this is false, cboStore_Click ignores picks, as the shop boxes may still be half
    // filled.
    m_filters.loaded = false;
    sFormInit();
    m_filters.loaded = true;
}

TORVA315ListTab* TORVA315::listTab(int tab) const
{
    // The cast gives both branches a common type; the two tabs are siblings, which the conditional
    // operator cannot reconcile by itself.
    return tab == 1 ? static_cast<TORVA315ListTab*>(m_receipts) : m_outstanding;
}

// ---------------------------------------------------------------------------------------------

void TORVA315::sFormInit()
{
    m_entry->init();
    m_receipts->init();
    m_outstanding->init();

    for (int i = 0; i < 3; ++i)
        gsComboReadCode(m_filters.cboStore[i], m_filters.stores, QStringLiteral("STORE2"));
    m_entry->readLevels();

    const std::optional<QString> year = currentModelYear(gsCompany);
    // Without a model year the year boxes and dates are left alone and the form is not cleared.
    if (!year)
        return;
    m_currentYear = *year;
    const int y = m_currentYear.toInt();
    const auto two = [](int v) { return QStringLiteral("%1").arg(v % 100, 2, 10, QLatin1Char('0')); };
    for (QComboBox* c : m_filters.cboYY) {
        c->clear();
        // With the model year 2025 the list is blank, "26", "25", "24". The blank must stay first,
        // because yearOf takes an index below 1 as no year.
        c->addItems({QString(), two(y + 1), two(y), two(y - 1)});
        c->setCurrentIndex(-1);
    }

    const QDate today = dayOf(m_logic.today());
    m_filters.dtpStart[0]->setDate(today);
    for (int tab = 1; tab <= 2; ++tab) {
        // The list tabs start on a period of the last three months up to today; the entry tab has
        // a single date.
        m_filters.dtpStart[tab]->setDate(today.addMonths(-3));
        m_filters.dtpEnd[tab]->setDate(today);
    }
    sFormClear();
}

void TORVA315::sFormClear()
{
    // Only the shipper texts and the tabs' own contents go; the chosen shop, year, options and
    // dates stay.
    for (QLineEdit* t : m_filters.txtFullName)
        t->clear();
    m_entry->clear();
    m_receipts->clear();
    m_outstanding->clear();
}

void TORVA315::m_clear() { sFormClear(); }

// Search works on the entry tab, whichever tab is in front.
void TORVA315::m_Search() { m_entry->search(); }

// ---------------------------------------------------------------------------------------------
// The filters: each pick goes to the tab of its index.

void TORVA315::cboStore_Click(int index)
{
    if (!m_filters.loaded || m_filters.cboStore[index]->currentIndex() < 1)
        return;
    m_filters.lblStore[index]->setText(m_filters.stores.extra(m_filters.cboStore[index]->currentIndex()));
    if (index == 0)
        m_entry->storeChosen();
}

void TORVA315::cboYY_Click(int index)
{
    if (index == 0)
        m_entry->sReceiptGridLoad();
}

void TORVA315::optSeason0_Click(int index)
{
    if (index < 2)
        m_entry->itemFilterChanged();
    else
        listTab(index < 4 ? 1 : 2)->emptyList();
}

void TORVA315::optSchDivi_Click(int index)
{
    if (index < 3)
        m_entry->itemFilterChanged();
    else
        listTab(index < 6 ? 1 : 2)->emptyList();
}
