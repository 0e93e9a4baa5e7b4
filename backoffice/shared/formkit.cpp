/*
 * Builds uniformly styled filter widgets for form code and writes text and figures into spread
 * grids. The builders hand ownership to Qt's parent chain, so callers keep plain pointers and
 * delete nothing. Grid rows and columns count from 1.
 */
#include "formkit.h"

#include "layouthelpers.h"
#include "spreadgrid.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace formkit {

void blankLines(SpreadGrid& grid, int lines)
{
    // Going through 0 drops the old rows; setting the new count alone would keep those that still
    // fit.
    grid.setMaxRows(0);
    grid.setMaxRows(lines);
}

void put(SpreadGrid& grid, int row, int col, const QString& text)
{
    gsSpreadSetTextColor(grid, row, col, text, 255, QString(), QStringLiteral("N"));
}

void put(SpreadGrid& grid, int row, int col, qint64 figure)
{
    gsSpreadSetNumber(grid, row, col, figure, 255, QStringLiteral("N"));
}

void addSchoolRow(SpreadGrid& grid, const QString& name, const QString& code)
{
    // With 4 rows present the school goes to row 5, which is created before it is written.
    const int row = grid.MaxRows() + 1;
    grid.setMaxRows(row);
    gsSpreadSetTextColor(grid, row, 1, name, 255, QString(), QStringLiteral("N"));
    gsSpreadSetTextColor(grid, row, 2, code, 255, QString(), QStringLiteral("N"));
}

QGroupBox* box(const QString& title, QWidget* parent, std::initializer_list<QWidget*> content)
{
    auto* g = new QGroupBox(title, parent);
    auto* l = new QHBoxLayout(g);
    l->setContentsMargins(3, 1, 3, 1);
    l->setSpacing(3);
    // The layout reparents each widget to the frame, whatever parent it was made with.
    for (QWidget* w : content)
        l->addWidget(w);
    return g;
}

QComboBox* combo(QWidget* parent, const QString& name, int twips)
{
    auto* c = new QComboBox(parent);
    c->setObjectName(name);
    c->setMinimumWidth(gfTwipsToPixels(twips));
    return c;
}

QDateEdit* dateBox(QWidget* parent, const QString& name)
{
    auto* d = new QDateEdit(parent);
    d->setObjectName(name);
    d->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    d->setCalendarPopup(true);
    return d;
}

QWidget* rangeBox(QWidget* parent, QWidget* first, QWidget* second, const QString& between)
{
    auto* w = new QWidget(parent);
    auto* l = new QHBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(first);
    if (!between.isEmpty())
        l->addWidget(new QLabel(between, w));
    l->addWidget(second);
    return w;
}

QLabel* title(QWidget* parent, const QString& name, const QString& text)
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    QFont bold = l->font();
    bold.setBold(true);
    l->setFont(bold);
    l->setStyleSheet(QStringLiteral("color: #0000C0;"));
    return l;
}

QPushButton* button(const QString& text, const QString& name, QWidget* parent)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(name);
    b->setAutoDefault(false);
    return b;
}

void floatPicker(MultiSelectPicker* p, QWidget* page, bool schools)
{
    const int left = gfTwipsToPixels(schools ? 7140 : 7170);
    const int top = gfTwipsToPixels(schools ? 1100 : 1320);
    // Worked out at each opening, because the page may have changed size since the last one.
    QObject::connect(p, &MultiSelectPicker::opened, p, [p, page, left, top] {
        p->resize(gfTwipsToPixels(7980), qMin(gfTwipsToPixels(7455), page->height() - 8));
        // Uses the width just set: a page 800 wide and a picker 532 wide allow a left edge of at
        // most 260. The outer qMax gives 0 when the picker is larger than the page.
        p->move(qMax(0, qMin(left, page->width() - p->width() - 8)), qMax(0, qMin(top, page->height() - p->height() - 4)));
    });
}

QDate dayOf(const QString& yyyymmdd)
{
    // "20240105" gives 5 January 2024; "20240230" is no real day and gives today.
    const QDate d = QDate::fromString(yyyymmdd, QStringLiteral("yyyyMMdd"));
    return d.isValid() ? d : QDate::currentDate();
}

}  // namespace formkit
