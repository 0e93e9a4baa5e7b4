#pragma once

#include "codelist.h"
#include "inventory.h"

#include <QObject>
#include <QString>

class QComboBox;
class QLabel;
class QPushButton;
class QWidget;
class SpreadGrid;

// What the two tabs of "재고관리" build alike.
namespace torva330 {

// The filter combos take the width of their longest entry.
QComboBox* fittedCombo(QWidget* parent, const QString& name, int twips);
// A bold blue caption of the screen's state, named "Label2_<index>".
QLabel* stateLabel(QWidget* parent, int index);
// A run button lit while its run is the one shown.
void press(QPushButton* button, bool on);
extern const QString kPressed;
// The row's quantities written from column `first` on, red when negative; their sum.
qint64 putQuantities(SpreadGrid& grid, int row, int first, const QList<qint64>& quantities);

}  // namespace torva330

// The filter boxes both tabs of "재고관리" have, one set a tab (0 correction, 1 status), with the
// code lists behind them and the screen's model year. Each tab makes its own boxes where its layout
// wants them; the chain between them is here: a brand fills its shops, an item kind its items, and
// a change that moves a tab's school list says so. Setting a combo's position from code runs the
// chain as a choice does.
class TORVA330Filters : public QObject {
    Q_OBJECT
public:
    explicit TORVA330Filters(Inventory& logic);

    // Once both tabs made their boxes.
    void connectChain();
    // The code lists into both sets, the item kinds, the contract and the year lists.
    void load();
    // The filters of a tab as the logic takes them (the status tab adds its school).
    InventoryFilter filter(int index) const;

    // False while the screen loads: the chain then fills no list.
    bool ready() const { return m_ready; }
    void setReady(bool ready) { m_ready = ready; }
    QString currentYear() const { return m_currYear; }
    void setCurrentYear(const QString& year) { m_currYear = year; }

    void cboBrand_Click(int index);
    void cboStore_Click(int index);
    void cboGT22_Click(int index);
    void cboGT23_Click(int index);
    void cboGT25_Click(int index);
    void cboGT28_Click(int index);
    void cboGT29_Click(int index);
    void cboUniform_Click(int index);
    void sItemListLoad(int index);

    QComboBox* cboBrand[2] = {nullptr, nullptr};
    QComboBox* cboStore[2] = {nullptr, nullptr};
    QComboBox* cboGT22[2] = {nullptr, nullptr};
    QComboBox* cboGT23[2] = {nullptr, nullptr};
    QComboBox* cboGT25[2] = {nullptr, nullptr};
    QComboBox* cboGT28[2] = {nullptr, nullptr};
    QComboBox* cboGT29[2] = {nullptr, nullptr};
    QComboBox* cboUniform[2] = {nullptr, nullptr};
    QComboBox* cboYY0[2] = {nullptr, nullptr};  // the correction tab's years, from and to
    QComboBox* cboYY1[2] = {nullptr, nullptr};  // the status tab's

    CodeList m_brands;
    CodeList m_stores[2];
    CodeList m_seasons;
    CodeList m_genders;
    CodeList m_levels;
    CodeList m_kinds;
    CodeList m_contracts;
    CodeList m_items[2];

Q_SIGNALS:
    // A shop is chosen and a filter of the tab's school list changed.
    void storeChosen(int index);
    // The level changed, before the school list follows.
    void levelChanged(int index);
    // The item choice of a tab may have changed.
    void itemsChanged(int index);

private:
    Inventory& m_logic;
    bool m_ready = false;
    QString m_currYear;
};
