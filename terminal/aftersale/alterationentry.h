#pragma once

#include "alterationpad.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// What both alteration entries do around the keypad: read a line's rows when they open, and the
// open sale's hand-back into the sale screen's grids. No widgets.
namespace alterationentry {

// A due date as stored ("YYYYMMDD", as a held order reloads it) or as the grids hold it
// ("YYYY-MM-DD"), the latter way.
QString dashedDate(const QString& text);
QString withoutBs(QString key);

// The sale screen's alteration row (14 cells) and back.
SaleRepair fromCells(const QStringList& cells);
QStringList toCells(const SaleRepair& r);

// How a line opens: its own rows (with the due date, unit and kind of the first / last of them),
// or, without rows, the unit and due date of the sale's other rows; today when still no date.
struct Opening {
    QList<SaleRepair> lineRows;
    QString dueDate;  // "YYYY-MM-DD"
    QString unit = QStringLiteral(" ");
    QString kind;     // "10", "11" or empty: the finish button to light
    QString memo;
    QString fee;
};
Opening open(const QList<SaleRepair>& all, const QString& lineKey, const QDate& today);

// The sale screen's lines (26 cells) and alteration rows (14 cells).
struct SaleGrids {
    QList<QStringList> lines;
    QList<QStringList> repairs;
};

// The open sale's hand-back of a finished pad: the line's rows replace those of its opening key at
// the end of the alteration rows and the line is marked "B/S" (or unmarked when nothing is left).
// Nothing when the line is no longer among the lines.
std::optional<SaleGrids> handBack(const AlterationPad& pad, const QString& memo, const QString& fee, const SaleGrids& grids);

// What the completed sale's entry gives back for its line: the sale's alteration rows with the
// line's rows replacing those of its opening key at their end, and the line's 수선 mark and key.
struct LineAlterations {
    QList<SaleRepair> repairs;
    QString repairMark;  // "B/S", or empty when nothing is left
    QString lineKey;
};
LineAlterations handBackLine(const AlterationPad& pad, const QString& memo, const QString& fee, const QList<SaleRepair>& repairs);

}  // namespace alterationentry
