#pragma once

#include "codelist.h"
#include "revenue.h"
#include "spreadgrid.h"

#include <QWidget>

#include <initializer_list>

class QComboBox;
class QDateEdit;
class QGroupBox;
class QPushButton;
class QVBoxLayout;

// What the revenue screen reads for all its tabs: the brands, the levels (the first row stands for
// middle and high together) and the model year. Until `ready` a tab's combos fill without running
// anything.
struct RevenueChoices {
    CodeList brands;
    CodeList levels;
    QString modelYear;
    bool ready = false;
};

// A tab of the revenue screen: its filter row (brand, shop, period and, on the revenue tabs, level
// and model years), its grid, and the grid's export.
class TORVA335Tab : public QWidget {
public:
    TORVA335Tab(int tab, Revenue& logic, RevenueChoices& choices);

    // Period over the three months up to today, the brand list read, the level and year lists
    // filled where the tab has them.
    void sFilterInit();
    void cboBrand_Click();
    void cboStore_Click();
    virtual SpreadGrid* grid() const = 0;
    virtual void sSpreadClear() { grid()->setMaxRows(0); }
    void cmdExcel_Click();

    QComboBox* cboBrand = nullptr;
    QComboBox* cboStore = nullptr;
    QComboBox* cboGT25 = nullptr;  // not on the slip tab
    QComboBox* cboYY[2] = {};      // not on the slip tab: both ends of the model-year range
    QDateEdit* dtpStart = nullptr;
    QDateEdit* dtpEnd = nullptr;
    QPushButton* cmdExcel = nullptr;

protected:
    // What a new shop choice changes on the tab, once the lists are read.
    virtual void storeChanged() {}

    static constexpr long kRed = 255;
    static constexpr long kFrozenGrey = 16250871;

    struct TwoRowColumn {
        const char* upper;
        const char* lower;
        double width;
        const char* align;
    };
    // The report's grids have two header rows: a caption over a group of columns, each column's
    // own header under it.
    static QList<SpreadColumn> twoRowColumns(std::initializer_list<TwoRowColumn> columns);
    static const SpreadLook kTwoRows;
    static void setupGrid(SpreadGrid& grid, int headerRows);
    // Three columns for a shop at the right: revenue, customers, revenue per customer.
    static void addStoreBlock(SpreadGrid& grid, const QString& name);

    // The filter's widgets, each made where the row shows it so that Tab walks them in that order.
    QGroupBox* filterFrame(const QString& name);
    void makeBrandAndStore(QGroupBox* frame, int storeTwips);
    void makeLevel(QWidget* parent);
    void makeYears(QGroupBox* frame);
    void makePeriod(QGroupBox* frame);
    // The frame of the daily and school tabs' filters: brand, shop, level, model years, period.
    QGroupBox* revenueFilters(const QString& frameName);
    void revenueRow(QGroupBox* frame, std::initializer_list<QPushButton*> buttons);
    // The boxes of the filter's widgets, for the row.
    QGroupBox* brandBox(QGroupBox* frame) const;
    QGroupBox* storeBox(QGroupBox* frame) const;
    QGroupBox* levelBox(QGroupBox* frame) const;
    QGroupBox* yearsBox(QGroupBox* frame) const;
    QGroupBox* periodBox(QGroupBox* frame) const;
    // The filter row: its boxes, then at the right its buttons and the Excel button.
    void filterRow(QGroupBox* frame, std::initializer_list<QWidget*> boxes, std::initializer_list<QPushButton*> buttons);
    // A frame holding only a grid.
    QGroupBox* gridFrame(const QString& name, SpreadGrid*& grid, const QString& gridName);
    // The page's layout holding the filter frame; the rest of the page goes under it.
    QVBoxLayout* stack(QGroupBox* filters);

    QString brandCode() const;
    QString storeCode() const;
    Revenue::BaseFilter baseFilter() const;

    Revenue& m_logic;
    RevenueChoices& m_choices;

private:
    QString subtitle() const;

    int m_tab;
    CodeList m_stores;
};
