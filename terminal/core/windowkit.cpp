#include "windowkit.h"

#include "busyguard.h"
#include "codelist.h"
#include "layouthelpers.h"
#include "popupparts.h"
#include "sizeheaderrows.h"
#include "spreadgrid.h"
#include "terminalclock.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QFrame>
#include <QSignalBlocker>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

namespace stockviewparts {

QVBoxLayout* windowFrame(QDialog* window, const QString& objectName, const QString& caption, QPushButton** close,
                         QLabel** title)
{
    window->setObjectName(objectName);
    window->setWindowTitle(caption);
    window->setModal(true);
    // The design's 15480 x 10935 twips, kept inside a 1024 x 768 display.
    window->resize(qMin(gfTwipsToPixels(15480), 1020), qMin(gfTwipsToPixels(10935), 760));
    window->setFont(popupparts::boxFont(9.75));
    QVBoxLayout* outer = popupparts::blueFrame(window, caption, close, title, QMargins());
    (*close)->setObjectName(QStringLiteral("lblFExit1"));
    return outer;
}

QFrame* filterBand(QWidget* window) { return popupparts::greyFrame(window, QStringLiteral("filterBand")); }

SpreadGrid* gridUnder(QWidget* window, QVBoxLayout* outer, QWidget* band, const QString& objectName)
{
    auto* body = new QVBoxLayout;
    body->setContentsMargins(4, 4, 4, 4);
    body->setSpacing(4);
    body->addWidget(band);
    auto* grid = new SpreadGrid(window);
    grid->setObjectName(objectName);
    body->addWidget(grid, 1);
    outer->addLayout(body, 1);
    return grid;
}

QGroupBox* filterBox(QWidget* parent, const QString& title, QWidget* content)
{
    auto* box = new QGroupBox(title, parent);
    box->setStyleSheet(QStringLiteral("QGroupBox { color: black; }"));
    auto* l = new QVBoxLayout(box);
    l->setContentsMargins(4, 2, 4, 4);
    l->addWidget(content);
    return box;
}

void layoutSizeGrid(SpreadGrid& grid, const SizeGridShape& shape, const std::optional<QList<SizeTableLabels>>& rows)
{
    RedrawOff redraw{&grid};
    grid.setMaxRows(0);
    // Every header row is written, a row the read did not give blank: a smaller scope must not
    // leave the labels of a larger one standing above quantities they do not describe. Five
    // characters a size, not four: a quantity of a thousand or more ("1,200") would lose its
    // leading digit and read as another number.
    gsSpreadSetup(grid, shape.fixed,
                  {.tables = rows.value_or(QList<SizeTableLabels>()), .tabWidth = shape.sizeTabWidth, .slotWidth = 5,
                   .editLen = 100, .trimLabels = true},
                  shape.after, {.keepOperationMode = true, .gridColor = kGridGrey});
    gsSpreadColsFrozen(grid, shape.frozen);
    gsSpreadHeaderColMerge(grid, 0, shape.mergedUpTo);
    if (shape.mergeAfter)
        gsSpreadHeaderColMerge(grid, shape.firstSizeCol() + kSizeSlots - 1, shape.columns());
}

QComboBox* filterCombo(QWidget* parent, const char* objectName)
{
    auto* combo = new QComboBox(parent);
    combo->setObjectName(QLatin1String(objectName));
    combo->setMinimumWidth(110);
    return combo;
}

QDateEdit* dateBox(QWidget* parent, const char* objectName)
{
    auto* d = new QDateEdit(parent);
    d->setObjectName(QLatin1String(objectName));
    d->setCalendarPopup(true);
    d->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    return d;
}

QWidget* periodBox(QWidget* parent, QDateEdit** left, const char* leftName, QDateEdit** right, const char* rightName)
{
    auto* period = new QWidget(parent);
    auto* p = new QHBoxLayout(period);
    p->setContentsMargins(0, 0, 0, 0);
    *left = dateBox(period, leftName);
    *right = dateBox(period, rightName);
    p->addWidget(*left);
    p->addWidget(new QLabel(QStringLiteral("~"), period));
    p->addWidget(*right);
    return period;
}

std::optional<QString> startYear(const std::optional<QString>& read)
{
    if (!read)
        return std::nullopt;
    return read->trimmed().isEmpty() ? QString::number(terminalclock::today().year()) : read->trimmed();
}

void fillFilterCombos(QComboBox* season, CodeList& seasons, QComboBox* gender, CodeList& genders, QComboBox* level,
                      CodeList& levels)
{
    gsComboReadCode(season, seasons, QStringLiteral("GT22"), {}, true);
    gsComboReadCode(gender, genders, QStringLiteral("GT23"), {}, true);
    fillLevelCombo(level, levels);
}

void fillLevelCombo(QComboBox* combo, CodeList& levels)
{
    gsComboReadCode(combo, levels, QStringLiteral("GT25"), {}, true);
    QStringList texts{QStringLiteral("중고등")};
    for (int row = 1; row <= 3; ++row)
        texts << levels.text(row);
    levels.setValue(2, 0, texts.first());
    {
        const QSignalBlocker quiet(combo);
        combo->clear();
        combo->addItems(texts);
        combo->setCurrentIndex(-1);
    }
    combo->setCurrentIndex(0);
}

QString grouped(qint64 value)
{
    return value == 0 ? QString() : QLocale(QLocale::English).toString(value);
}

}  // namespace stockviewparts
