/*
 * Keeps the filter boxes of both tabs, index 0 and 1, and turns their positions into the
 * InventoryFilter that the queries take. Once the tabs have created the boxes, connectChain() ties
 * their changes to handlers and load() fills them from code lists that both tabs share; shops and
 * items have a list for each tab. A change runs down the chain to signals: storeChosen when a shop
 * is set, levelChanged and itemsChanged for grids already on screen. While the ready flag is down,
 * a brand change reads no shops.
 */
#include "torva330filters.h"

#include "busyguard.h"
#include "formkit.h"
#include "layouthelpers.h"
#include "login.h"
#include "spreadgrid.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>

using namespace formkit;

namespace torva330 {

const QString kPressed = QStringLiteral("background-color: #C0FFC0;");

QComboBox* fittedCombo(QWidget* parent, const QString& name, int twips)
{
    QComboBox* c = combo(parent, name, twips);
    c->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    return c;
}

QLabel* stateLabel(QWidget* parent, int index)
{
    auto* l = new QLabel(QStringLiteral("."), parent);
    l->setObjectName(QStringLiteral("Label2_%1").arg(index));
    QFont bold = l->font();
    bold.setBold(true);
    l->setFont(bold);
    l->setStyleSheet(QStringLiteral("color: #0000C0;"));
    return l;
}

void press(QPushButton* button, bool on) { button->setStyleSheet(on ? kPressed : QString()); }

// Writes quantity k to column first + k and returns the sum; an empty list writes nothing and
// gives 0.
qint64 putQuantities(SpreadGrid& grid, int row, int first, const QList<qint64>& quantities)
{
    qint64 total = 0;
    for (int k = 0; k < quantities.size(); ++k) {
        total += quantities.at(k);
        put(grid, row, first + k, quantities.at(k));
    }
    return total;
}

}  // namespace torva330

TORVA330Filters::TORVA330Filters(Inventory& logic) : m_logic(logic) {}

// Call it once, after both tabs have created their boxes: a missing box can't be connected, and a
// second call would run each handler twice. The year boxes aren't connected here; their values
// count at the next filter() call.
void TORVA330Filters::connectChain()
{
    for (int i = 0; i < 2; ++i) {
        connect(cboBrand[i], &QComboBox::currentIndexChanged, this, [this, i] { cboBrand_Click(i); });
        connect(cboStore[i], &QComboBox::currentIndexChanged, this, [this, i] { cboStore_Click(i); });
        connect(cboGT22[i], &QComboBox::currentIndexChanged, this, [this, i] { cboGT22_Click(i); });
        connect(cboGT23[i], &QComboBox::currentIndexChanged, this, [this, i] { cboGT23_Click(i); });
        connect(cboGT25[i], &QComboBox::currentIndexChanged, this, [this, i] { cboGT25_Click(i); });
        connect(cboGT28[i], &QComboBox::currentIndexChanged, this, [this, i] { cboGT28_Click(i); });
        connect(cboGT29[i], &QComboBox::currentIndexChanged, this, [this, i] { cboGT29_Click(i); });
        connect(cboUniform[i], &QComboBox::currentIndexChanged, this, [this, i] { cboUniform_Click(i); });
    }
}

void TORVA330Filters::load()
{
    for (int i = 0; i < 2; ++i) {
        gsComboReadCode(cboBrand[i], m_brands, QStringLiteral("BRD"));
        gsComboReadCode(cboGT22[i], m_seasons, QStringLiteral("GT22"), QString(), true);
        gsComboReadCode(cboGT23[i], m_genders, QStringLiteral("GT23"), QString(), true);
        gsComboReadCode(cboGT25[i], m_levels, QStringLiteral("GT25"), QString(), true);
    }
    // The item kinds: "주부품목" (main and sub items together), then each kind of the list.
    gsComboReadCode(cboGT28[0], m_kinds, QStringLiteral("GT28"), QString(), true);
    for (int i = 0; i < 2; ++i) {
        {
            // Filling is quiet and ends at -1, so that the setCurrentIndex(0) after this block is
            // a real change and runs cboGT28_Click() once, with the box complete.
            const QSignalBlocker quiet(cboGT28[i]);
            cboGT28[i]->clear();
            cboGT28[i]->addItem(QStringLiteral("주부품목"));
            for (int n = 1; n <= 3 && n <= m_kinds.lastRow(); ++n)
                if (!m_kinds.code(n).isEmpty())
                    cboGT28[i]->addItem(m_kinds.text(n));
            cboGT28[i]->setCurrentIndex(-1);
        }
        cboGT28[i]->setCurrentIndex(0);
    }
    for (int i = 0; i < 2; ++i) {
        gsComboReadCode(cboGT29[i], m_contracts, QStringLiteral("GT29"));
        // A contract is preselected because the correction tab lists no schools below position 1.
        if (cboGT29[i]->count() > 1)
            cboGT29[i]->setCurrentIndex(1);
    }

    const int y = m_currYear.toInt();
    // Gives two digits without a sign: for 2024 the items are 25, 24, 23, 22 and 21 with 24
    // selected, and a value of -3 becomes 97.
    const auto two = [](int v) { return QStringLiteral("%1").arg(((v % 100) + 100) % 100, 2, 10, QLatin1Char('0')); };
    for (QComboBox* c : {cboYY0[0], cboYY0[1], cboYY1[1], cboYY1[0]}) {
        c->clear();
        for (int d = 1; d >= -3; --d)
            c->addItem(two(y + d));
        c->setCurrentIndex(1);
    }
}

// In the shop, brand and item boxes, position 0 or -1 is no choice and the code isn't set. Season,
// gender and level fall back to position 0 of their lists, while contract and kind pass on their
// position as it is, -1 included.
InventoryFilter TORVA330Filters::filter(int index) const
{
    InventoryFilter f;
    const int store = cboStore[index]->currentIndex();
    if (store >= 1)
        f.storeCd = m_stores[index].code(store).trimmed();
    const int brand = cboBrand[index]->currentIndex();
    if (brand >= 1)
        f.brandCd = m_brands.code(brand).trimmed();
    QComboBox* const* years = index == 0 ? cboYY0 : cboYY1;
    f.yearFrom = years[0]->currentText().trimmed();
    f.yearTo = years[1]->currentText().trimmed();
    f.seasonPos = qMax(0, cboGT22[index]->currentIndex());
    f.seasonCd = m_seasons.code(f.seasonPos).trimmed();
    f.genderPos = qMax(0, cboGT23[index]->currentIndex());
    f.genderCd = m_genders.code(f.genderPos).trimmed();
    f.levelPos = qMax(0, cboGT25[index]->currentIndex());
    f.levelCd = m_levels.code(f.levelPos).trimmed();
    f.contractPos = cboGT29[index]->currentIndex();
    f.itemKindPos = cboGT28[index]->currentIndex();
    if (f.itemKindPos > 0)
        f.itemKindCd = m_kinds.code(f.itemKindPos).trimmed();
    const int item = cboUniform[index]->currentIndex();
    if (item >= 1)
        f.itemCd = m_items[index].code(item).trimmed();
    return f;
}

// ---------------------------------------------------------------------------------------------
// The chain.

void TORVA330Filters::cboBrand_Click(int index)
{
    if (!m_ready)
        return;
    const int brand = cboBrand[index]->currentIndex();
    gsComboReadCode(cboStore[index], m_stores[index], QStringLiteral("BRDSTORE"), brand >= 1 ? m_brands.code(brand) : QString());
}

void TORVA330Filters::cboStore_Click(int index)
{
    // Season, gender, level and contract changes pass through here too, so none of them asks for
    // schools until a shop is chosen.
    if (cboStore[index]->currentIndex() < 1)
        return;
    Q_EMIT storeChosen(index);
}

void TORVA330Filters::cboGT22_Click(int index) { cboStore_Click(index); }

void TORVA330Filters::cboGT23_Click(int index) { cboStore_Click(index); }

void TORVA330Filters::cboGT25_Click(int index)
{
    Q_EMIT levelChanged(index);
    cboStore_Click(index);
}

void TORVA330Filters::cboGT29_Click(int index)
{
    cboGT25_Click(index);
    cboStore_Click(index);
}

void TORVA330Filters::cboGT28_Click(int index)
{
    sItemListLoad(index);
    Q_EMIT itemsChanged(index);
}

void TORVA330Filters::cboUniform_Click(int index) { Q_EMIT itemsChanged(index); }

void TORVA330Filters::sItemListLoad(int index)
{
    // Sent before the checks, so the entry grid is emptied even when no new list follows.
    Q_EMIT itemsChanged(index);
    if (cboBrand[index]->currentIndex() < 1)
        return;
    {
        // Clearing first also takes the old item out of filter(), so the query below isn't
        // narrowed by it.
        const QSignalBlocker quiet(cboUniform[index]);
        cboUniform[index]->clear();
        m_items[index].clear();
    }
    const auto items = m_logic.items(filter(index));
    if (!items || items->isEmpty())
        return;
    BusyCursor busy;
    {
        const QSignalBlocker quiet(cboUniform[index]);
        // Box position and list row must agree, as filter() looks the code up by position: with
        // three items, row 0 stands for "전체" and rows 1 to 3 are the items.
        m_items[index].resize(int(items->size()) + 2);
        m_items[index].setRow(0, QStringLiteral("*"), QStringLiteral("*"), QStringLiteral("*"));
        cboUniform[index]->addItem(QStringLiteral("전체"));
        for (int n = 0; n < items->size(); ++n) {
            m_items[index].setRow(n + 1, items->at(n).code, items->at(n).name, QString());
            cboUniform[index]->addItem(items->at(n).name);
        }
        cboUniform[index]->setCurrentIndex(0);
    }
    // The box was filled quietly, so the change is announced by hand.
    cboUniform_Click(index);
}
