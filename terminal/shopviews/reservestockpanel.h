#pragma once

#include "reservestock.h"

#include <QFrame>
#include <QList>

class QPushButton;
class SpreadGrid;

// The widths of the label column and of a size slot in the picker's and the stock view's grids.
// The design's 15 and 4 are those of a wider character than this font's: at these the 24 sizes
// fit the windows.
inline constexpr double kStockLabelWidth = 12;
inline constexpr double kStockSlotWidth = 3.7;

// The stock grid of the reservation size picker and the stock view with its row of school
// buttons beside "전용학교": button 0 the sale's school, the others the schools that share an
// exclusive variant of the item. A press shows the opened shop's stock of the item at that school
// by model year; one handler for both windows.
class ReserveStockPanel : public QFrame {
    Q_OBJECT
public:
    ReserveStockPanel(ReserveStock& logic, int buttons, QWidget* parent);

    // Lays the grid out under the size labels of the item's table (column 1 titled `caption`),
    // without data rows.
    void sStockSizeTab_View(const QString& caption, const QString& sizeTab, const QString& schoolLevel);
    // Button 0 the school, the next buttons the schools that share a variant (as many as there are
    // buttons), the rest hidden.
    void setSchools(const ReserveSchool& own, const QList<ReserveSchool>& others);
    void setItem(const QString& itemCd) { m_itemCd = itemCd; }
    void cmdEqSchool_Click(int index);

    SpreadGrid* SPStock = nullptr;
    QList<QPushButton*> cmdEqSchool;
    // The school code each button carries.
    QStringList schoolCodes;

private:
    ReserveStock& m_logic;
    QString m_itemCd;
};
