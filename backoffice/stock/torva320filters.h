#pragma once

#include "codelist.h"

#include <QObject>
#include <QPair>
#include <QString>
#include <QStringList>

class QComboBox;
class QDate;
class QDateEdit;
class QGroupBox;
class QLabel;
class QPushButton;
class QWidget;

// What the two tabs of "매장이동" build alike.
namespace torva320 {

constexpr int kLines = 30;
// A run button lit while its run is the one shown.
void highlight(QPushButton* button, bool on);
bool isHighlighted(const QPushButton* button);
QString yyyymmdd(const QDate& d);
// The transfer grids head their size columns by slot number rather than by a size table.
QStringList slotNumbers();

}  // namespace torva320

// The filter boxes both tabs of "매장이동" have, one set a tab (0 entry, 1 status): the sending
// shop with its brand, the season, the year, the day (the status period's start), the receiving
// shop with its brand and the gender, with the code lists behind them. A change of the sending
// side says so once the screen is loaded.
class TORVA320Filters : public QObject {
    Q_OBJECT
public:
    // A box of a tab's own on the filter frame's second line.
    using Own = QPair<QString, QWidget*>;

    // The tab's boxes, in the frame, in their tab order.
    void build(int index, QGroupBox* frame);
    // The frame's two lines with the tab's own boxes, its two runs and one more button.
    void layOut(int index, QGroupBox* frame, const Own& first, const Own& second, QPushButton* bySchool,
                QPushButton* byItem, QPushButton* last);
    void connectChain();
    // The shops, seasons and genders into both sets.
    void loadCodes();
    // The brand labels, then the years about the model year and the days about today; false (and
    // nothing more set) when the model year cannot be read.
    bool loadDates(const QDate& today);

    bool loaded() const { return m_loaded; }
    void setLoaded(bool loaded) { m_loaded = loaded; }

    void cboOutStore_Click(int index);
    void cboInStore_Click(int index);

    // "*" for no shop; the code of a list's entry, empty for entry 0; "20" + the year's two digits,
    // empty when none is chosen.
    QString storeCode(QComboBox* box) const;
    QString codeOf(QComboBox* box, const CodeList& codes) const;
    QString yearOf(int tab) const;

    QComboBox* cboOutStore[2] = {nullptr, nullptr};
    QComboBox* cboInStore[2] = {nullptr, nullptr};
    QLabel* lblOutStore[2] = {nullptr, nullptr};
    QLabel* lblInStore[2] = {nullptr, nullptr};
    QComboBox* cboGT22[2] = {nullptr, nullptr};
    QComboBox* cboGT23[2] = {nullptr, nullptr};
    QComboBox* cboYY[2] = {nullptr, nullptr};
    QDateEdit* dtpStart[2] = {nullptr, nullptr};
    QDateEdit* dtpEnd = nullptr;  // the status period's end

    CodeList m_stores;
    CodeList m_seasons;
    CodeList m_genders;

Q_SIGNALS:
    // The sending shop, season, year or day of a tab changed, after its brand label.
    void outStoreChanged(int index);

private:
    QString m_currYear;
    bool m_loaded = false;
};
