/*
 * Creates two parallel sets of filter boxes, lays them out and turns the choices into query
 * values. One index picks the set, 0 for the entry tab and 1 for the status tab. Both sets must be
 * built before the chain is connected or the codes and dates are loaded, since those steps loop
 * over both. Codes and brand labels are looked up by combo row, so combos and code lists must stay
 * in step. Changes on the sending side are dropped until the loaded flag is set, then go out as
 * one signal.
 */
#include "torva320filters.h"

#include "formkit.h"
#include "layouthelpers.h"
#include "login.h"
#include "sizelabels.h"

#include <QComboBox>
#include <QDate>
#include <QDateEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

using namespace formkit;

namespace torva320 {

// The state lives in a dynamic property that isHighlighted reads back, so a button never passed
// here counts as unlit. Switching off clears the button's whole style sheet, including anything
// else set on it.
void highlight(QPushButton* button, bool on)
{
    button->setProperty("highlighted", on);
    button->setStyleSheet(on ? QStringLiteral("background-color: #C0FFC0;") : QString());
}

bool isHighlighted(const QPushButton* button) { return button->property("highlighted").toBool(); }

// 5 March 2024 becomes "20240305", so the texts sort in date order; an invalid date gives an empty
// string.
QString yyyymmdd(const QDate& d) { return d.toString(QStringLiteral("yyyyMMdd")); }

QStringList slotNumbers()
{
    QStringList out;
    for (int slot = 1; slot <= kSizeSlots; ++slot)
        out << QString::number(slot);
    return out;
}

}  // namespace torva320

namespace {

// A combo that must be chosen before a run, tinted as such.
QComboBox* mandatoryCombo(QWidget* parent, const QString& name, int twips)
{
    QComboBox* c = combo(parent, name, twips);
    c->setStyleSheet(QStringLiteral("QComboBox { background-color: #C0FFC0; }"));
    return c;
}

QLabel* brandLabel(QWidget* parent, const QString& name)
{
    auto* l = new QLabel(parent);
    l->setObjectName(name);
    l->setFrameShape(QFrame::Box);
    l->setMinimumWidth(gfTwipsToPixels(800));
    return l;
}

}  // namespace

void TORVA320Filters::build(int index, QGroupBox* frame)
{
    const QString n = QString::number(index);
    cboOutStore[index] = mandatoryCombo(frame, QStringLiteral("cboOutStore_") + n, 1300);
    lblOutStore[index] = brandLabel(frame, QStringLiteral("lblOutStore_") + n);
    cboGT22[index] = combo(frame, QStringLiteral("cboGT22_") + n, 1100);
    cboYY[index] = mandatoryCombo(frame, QStringLiteral("cboYY_") + n, 700);
    // The period's end is created before its start because Qt's default focus order follows
    // creation, and layOut places the end on the left.
    if (index == 1)
        dtpEnd = dateBox(frame, QStringLiteral("dtpEnd_1"));
    dtpStart[index] = dateBox(frame, QStringLiteral("dtpStart_") + n);
    // Only the entry needs a receiving shop.
    cboInStore[index] = index == 0 ? mandatoryCombo(frame, QStringLiteral("cboInStore_0"), 1300)
                                   : combo(frame, QStringLiteral("cboInStore_1"), 1300);
    lblInStore[index] = brandLabel(frame, QStringLiteral("lblInStore_") + n);
    cboGT23[index] = combo(frame, QStringLiteral("cboGT23_") + n, 1100);
}

void TORVA320Filters::layOut(int index, QGroupBox* frame, const Own& first, const Own& second, QPushButton* bySchool,
                             QPushButton* byItem, QPushButton* last)
{
    QWidget* day = dtpStart[0];
    if (index == 1) {
        // The period's end stands left of the "~" and its start right of it, as the users know it.
        day = new QWidget(frame);
        auto* p = new QHBoxLayout(day);
        p->setContentsMargins(0, 0, 0, 0);
        p->addWidget(dtpEnd);
        p->addWidget(new QLabel(QStringLiteral("~"), day));
        p->addWidget(dtpStart[1]);
    }
    auto* upper = new QHBoxLayout;
    upper->addWidget(box(QStringLiteral("출고매장"), frame, {cboOutStore[index], lblOutStore[index]}));
    upper->addWidget(box(QStringLiteral("시즌"), frame, {cboGT22[index]}));
    upper->addWidget(box(QStringLiteral("연도"), frame, {cboYY[index]}));
    upper->addWidget(box(index == 0 ? QStringLiteral("출고일") : QStringLiteral("조회기간"), frame, {day}));
    upper->addStretch(1);
    auto* lower = new QHBoxLayout;
    lower->addWidget(box(QStringLiteral("입고매장"), frame, {cboInStore[index], lblInStore[index]}));
    lower->addWidget(box(QStringLiteral("성별"), frame, {cboGT23[index]}));
    lower->addWidget(box(first.first, frame, {first.second}));
    lower->addWidget(box(second.first, frame, {second.second}));
    lower->addStretch(1);
    auto* lines = new QVBoxLayout;
    lines->addLayout(upper);
    lines->addLayout(lower);
    auto* runs = new QVBoxLayout;
    runs->addWidget(bySchool);
    runs->addWidget(byItem);
    auto* top = new QHBoxLayout(frame);
    top->setContentsMargins(4, 2, 4, 2);
    top->addLayout(lines, 1);
    top->addLayout(runs);
    top->addWidget(last);
}

void TORVA320Filters::connectChain()
{
    // Season, year and day share the sending shop's handler, so a change of one of them also
    // raises outStoreChanged. The gender and the period's end are not part of this chain.
    for (int i = 0; i < 2; ++i) {
        connect(cboOutStore[i], &QComboBox::currentIndexChanged, this, [this, i] { cboOutStore_Click(i); });
        connect(cboInStore[i], &QComboBox::currentIndexChanged, this, [this, i] { cboInStore_Click(i); });
        connect(cboGT22[i], &QComboBox::currentIndexChanged, this, [this, i] { cboOutStore_Click(i); });
        connect(cboYY[i], &QComboBox::currentIndexChanged, this, [this, i] { cboOutStore_Click(i); });
        connect(dtpStart[i], &QDateEdit::dateChanged, this, [this, i] { cboOutStore_Click(i); });
    }
}

void TORVA320Filters::loadCodes()
{
    for (int i = 0; i < 2; ++i) {
        for (QComboBox* c : {cboOutStore[i], cboInStore[i]})
            gsComboReadCode(c, m_stores, QStringLiteral("STORE2"));
        gsComboReadCode(cboGT22[i], m_seasons, QStringLiteral("GT22"), QString(), true);
        gsComboReadCode(cboGT23[i], m_genders, QStringLiteral("GT23"), QString(), true);
    }
}

bool TORVA320Filters::loadDates(const QDate& today)
{
    for (int i = 0; i < 2; ++i) {
        // The sending label is cleared directly, because its handler does nothing until the screen
        // is loaded and afterwards would emit outStoreChanged. The receiving handler only sets its
        // label, so it can be called here.
        lblOutStore[i]->clear();
        cboInStore_Click(i);
    }

    const std::optional<QString> year = currentModelYear(gsCompany);
    if (!year)
        return false;
    m_currYear = *year;
    const int y = m_currYear.toInt();
    // With a model year of 2009 the rows are blank, "10", "09", "08", "07" and "06"; the modulo
    // and the zero padding keep two digits, which yearOf later prefixes with "20".
    const auto two = [](int v) { return QStringLiteral("%1").arg(v % 100, 2, 10, QLatin1Char('0')); };
    for (QComboBox* c : cboYY) {
        const QSignalBlocker quiet(c);
        c->clear();
        c->addItems({QString(), two(y + 1), two(y), two(y - 1), two(y - 2), two(y - 3)});
        // Filling an empty combo makes Qt select row 0, so the selection is removed again; the
        // blocker keeps these changes from running cboOutStore_Click.
        c->setCurrentIndex(-1);
    }

    for (QDateEdit* d : {dtpStart[0], dtpStart[1], dtpEnd}) {
        const QSignalBlocker quiet(d);
        d->setDate(d == dtpStart[1] ? today.addMonths(-3) : today);
    }
    return true;
}

QString TORVA320Filters::storeCode(QComboBox* box) const
{
    // Row -1 (nothing chosen) and row 0 both count as no shop, so the code of list entry 0 is
    // never returned.
    const int row = box->currentIndex();
    return row < 1 ? QStringLiteral("*") : m_stores.code(row).trimmed();
}

QString TORVA320Filters::codeOf(QComboBox* box, const CodeList& codes) const
{
    const int row = box->currentIndex();
    return row < 1 ? QString() : codes.code(row).trimmed();
}

QString TORVA320Filters::yearOf(int tab) const
{
    if (cboYY[tab]->currentIndex() < 1)
        return QString();
    const QString two = cboYY[tab]->currentText().trimmed();
    return two.isEmpty() ? QString() : QStringLiteral("20") + two;
}

void TORVA320Filters::cboOutStore_Click(int index)
{
    // Filling the boxes can fire this handler too; until setLoaded(true) it must neither touch the
    // label nor tell the tabs to react.
    if (!m_loaded)
        return;
    const int row = cboOutStore[index]->currentIndex();
    lblOutStore[index]->setText(row < 0 ? QString() : m_stores.extra(row));
    Q_EMIT outStoreChanged(index);
}

// Not held back by the loaded flag, as loadDates relies on it. Unlike storeCode it treats row 0 as
// an entry and shows that entry's text.
void TORVA320Filters::cboInStore_Click(int index)
{
    const int row = cboInStore[index]->currentIndex();
    lblInStore[index]->setText(row < 0 ? QString() : m_stores.extra(row));
}
