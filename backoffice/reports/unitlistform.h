#pragma once

#include "codelist.h"
#include "reservations.h"
#include "toolbarscreen.h"
#include "unitlist.h"
#include "unitmarks.h"

#include <QList>
#include <QString>

#include <optional>

class QComboBox;
class QDateEdit;
class QGroupBox;
class QLayout;
class QLineEdit;
class QWidget;
class SpreadGrid;

// The filter boxes and lists the held-goods and parcel screens build alike; their unit grid is
// common's unitlist.
namespace unitlist {

// A centred box taking at most `bytes` CP949 bytes.
QLineEdit* textBox(QWidget* parent, const QString& name, int bytes, int twips);
// A list of its own making: "전체" over the code "*", then the rows.
void fillAll(QComboBox* box, CodeList& codes, const QList<ListEntry>& rows);

}  // namespace unitlist

// The held-goods and parcel screens: a filter frame over a list of units, a row each, whose ticked
// units the screen marks; a mark that changed any reads the last view again. The toolbar offers
// only Search and Exit.
class UnitListScreen : public BackOfficeScreen {
    Q_OBJECT
public:
    void m_clear() override;

    virtual void sFormInit() = 0;
    void sSpreadReset();
    void cboBrand_Click();
    // The school and item lists of the shop chosen; both stay "전체" alone without a shop.
    void cboStore_Click();
    virtual void cmdChoice_Click(int index) = 0;

    // The last view run; -1 before the first.
    int lastView() const { return m_lastView; }
    // The unit each grid row shows, by row (row 1 first).
    const QList<UnitKey>& rowKeys() const { return m_keys; }

    QGroupBox* Frame1 = nullptr;
    QGroupBox* Frame2 = nullptr;
    QDateEdit* dtpStart = nullptr;
    QDateEdit* dtpEnd = nullptr;
    QComboBox* cboBrand = nullptr;
    QComboBox* cboStore = nullptr;
    QComboBox* cboSchool = nullptr;
    QComboBox* cboUniform = nullptr;
    QLineEdit* txtName = nullptr;
    SpreadGrid* SP3 = nullptr;

protected:
    UnitListScreen(int number, int cols, int tickCol);

    void formLoad() override;

    // The shared filter widgets, each made where the screen's frame shows it, so that Tab walks
    // them in that order.
    void makePeriod();
    void makeBrandAndStore();
    void makeSchoolAndUniform();
    // The period's end left of the "~", its start right of it.
    QWidget* periodPair();
    // The list frame's grid under its bar of buttons, and the list frame under the filter frame.
    void finishList(QLayout* bar);

    // What the shop's school and item lists hold for the screen's other filters.
    virtual std::optional<QList<ListEntry>> schoolsOf(const QString& brand, const QString& store) = 0;
    virtual std::optional<QList<ListEntry>> itemsOf(const QString& brand, const QString& store) = 0;

    // The view about to run: remembered for the rerun after a mark, the list emptied.
    void startView(int index);
    void showRows(const std::optional<QList<UnitRow>>& rows);
    QList<UnitKey> tickedUnits() const;
    // The mark's outcome shown; the last view read again when it changed units.
    void afterMark(const Outcome& outcome, const QList<UnitKey>& units);
    static QString codeAt(const QComboBox* box, const CodeList& codes);

    UnitMarks m_marks;
    CodeList m_brands, m_stores, m_schools, m_items;

private:
    const int m_cols;
    const int m_tickCol;
    QList<UnitKey> m_keys;
    int m_lastView = -1;
    bool m_loaded = false;
};
