/*
 * Shows one item's stock by model year and size, with a row of buttons that switch the school. The
 * constructor makes a fixed set of hidden buttons, sStockSizeTab_View lays out the columns and
 * header labels, and setSchools gives the buttons their names and codes. A press reads the stock
 * for that button's code and the item last passed to setItem, then fills as many columns as the
 * grid has. Layout, schools and item must therefore be set before a press.
 */
#include "reservestockpanel.h"

#include "busyguard.h"
#include "layouthelpers.h"
#include "spreadgrid.h"
#include "windowkit.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr long kRed = 255;
constexpr long kGridLines = 12632256;
const QString kIdle = QStringLiteral("QPushButton { background: rgb(240, 240, 240); border: 1px solid #808080; }");
const QString kPressed = QStringLiteral("QPushButton { background: rgb(255, 255, 192); border: 1px solid #808080; }");

}  // namespace

ReserveStockPanel::ReserveStockPanel(ReserveStock& logic, int buttons, QWidget* parent)
    : QFrame(parent)
    , m_logic(logic)
{
    // Without this a child widget doesn't paint its own background, and the grey Window colour set
    // below would not show.
    setAutoFillBackground(true);
    QPalette grey = palette();
    grey.setColor(QPalette::Window, QColor(224, 224, 224));
    grey.setColor(QPalette::WindowText, Qt::black);
    setPalette(grey);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(8, 8, 8, 8);
    column->setSpacing(8);
    SPStock = new SpreadGrid(this);
    SPStock->setObjectName(QStringLiteral("SPStock"));
    column->addWidget(SPStock, 1);

    auto* row = new QHBoxLayout;
    row->setSpacing(2);
    auto* caption = new QLabel(QStringLiteral("전용학교"), this);
    caption->setObjectName(QStringLiteral("Label1"));
    caption->setAlignment(Qt::AlignCenter);
    caption->setFont(windowkit::boxFont(12));
    caption->setAutoFillBackground(true);
    caption->setStyleSheet(QStringLiteral("QLabel { background: rgb(255, 255, 192); color: black; }"));
    caption->setFixedSize(gfTwipsToPixels(1185), gfTwipsToPixels(720));
    row->addWidget(caption);
    for (int i = 0; i < buttons; ++i) {
        auto* b = windowkit::button(this, QString(), gfTwipsToPixels(720));
        b->setObjectName(QStringLiteral("cmdEqSchool%1").arg(i));
        b->setFont(windowkit::boxFont(12));
        b->setFixedSize(gfTwipsToPixels(1185), gfTwipsToPixels(720));
        b->setStyleSheet(kIdle);
        b->hide();
        row->addWidget(b);
        cmdEqSchool.append(b);
        schoolCodes.append(QString());
        // The index is captured by value, so each button keeps its own place, which is the same in
        // cmdEqSchool and schoolCodes. The two lists must stay equally long and in the same order.
        connect(b, &QPushButton::clicked, this, [this, i] { cmdEqSchool_Click(i); });
    }
    row->addStretch(1);
    column->addLayout(row);
}

void ReserveStockPanel::sStockSizeTab_View(const QString& caption, const QString& sizeTab, const QString& schoolLevel)
{
    SPStock->setMaxRows(0);
    SPStock->setMaxRows(4);
    RedrawOff redraw{SPStock};
    const SpreadLook look{.fontSize = 11, .keepOperationMode = true, .headerRows = 2, .headerHeight = 25, .rowHeight = 25,
                          .gridColor = kGridLines, .scrollBars = 0};
    // No value means the read failed: the grid gets the plain layout and the method leaves before
    // the freezing and merging. Two empty lists also give the plain layout, but go on to those
    // steps.
    const std::optional<StockHeader> header = m_logic.stockHeader(sizeTab, schoolLevel);
    if (header && (!header->top.isEmpty() || !header->second.isEmpty())) {
        // The item's name over its two rows of size labels, a blank label kept as a space.
        QList<SpreadColumn> columns{{nullptr, kStockLabelWidth, "M", spread::KindStatic, 0, {caption}}};
        for (int slot = 0; slot < kSizeSlots; ++slot) {
            // value() gives an empty text past the end, so one of the two lists may be empty: its
            // header row then shows a space in each slot.
            QStringList labels{header->top.value(slot).trimmed(), header->second.value(slot).trimmed()};
            for (QString& label : labels)
                if (label.isEmpty())
                    label = QStringLiteral(" ");
            columns << SpreadColumn{nullptr, kStockSlotWidth, slot == 0 ? "M" : "R", spread::KindStatic, 0, labels};
        }
        gsSpreadSetup(*SPStock, columns, look);
    } else {
        // Without labels the grid keeps its columns as they were.
        gsSpreadInit(*SPStock, QStringLiteral("굴림체"), look.fontSize, look.headerHeight, look.rowHeight, 0, look.gridColor,
                     look.scrollBars, true, true, look.headerRows);
        // One label column and the 24 sizes.
        SPStock->setMaxCols(25);
    }
    SPStock->setMaxRows(4);
    if (!header)
        return;
    gsSpreadColsFrozen(*SPStock, 1);
    gsSpreadHeaderColMerge(*SPStock, 0, 1);
    gsSpreadColMerge(*SPStock, 1, 1);
}

void ReserveStockPanel::setSchools(const ReserveSchool& own, const QList<ReserveSchool>& others)
{
    // Every button is cleared first, so one that gets no school below can't keep a name or code
    // from the previous sale.
    for (int i = 0; i < cmdEqSchool.size(); ++i) {
        cmdEqSchool[i]->setText(QString());
        schoolCodes[i].clear();
        cmdEqSchool[i]->hide();
    }
    if (cmdEqSchool.isEmpty())
        return;
    cmdEqSchool[0]->setText(own.name);
    schoolCodes[0] = own.code;
    cmdEqSchool[0]->show();
    // Button i carries others[i - 1]. With 4 buttons and 5 other schools, buttons 1 to 3 take
    // schools 0 to 2 and the last two are left out.
    for (int i = 1; i < cmdEqSchool.size() && i - 1 < others.size(); ++i) {
        cmdEqSchool[i]->setText(others.at(i - 1).name);
        schoolCodes[i] = others.at(i - 1).code;
        cmdEqSchool[i]->show();
    }
}

void ReserveStockPanel::cmdEqSchool_Click(int index)
{
    if (index < 0 || index >= cmdEqSchool.size())
        return;
    // Emptied before the read, so a failed read leaves an empty grid, not the previous school's
    // stock under the newly marked button.
    SPStock->setMaxRows(0);
    BusyCursor busy;
    RedrawOff redraw{SPStock};
    // The colours change first: a press whose read fails still marks its school.
    for (QPushButton* b : cmdEqSchool) b->setStyleSheet(kIdle);
    cmdEqSchool[index]->setStyleSheet(kPressed);
    const std::optional<QList<StockYearRow>> rows = m_logic.stock(schoolCodes.at(index), m_itemCd);
    if (!rows)
        return;
    SPStock->setMaxRows(0);
    const QString none;
    const QString zeroBlank = QStringLiteral("N");
    for (const StockYearRow& r : *rows) {
        const int row = SPStock->MaxRows() + 1;
        SPStock->setMaxRows(row);
        gsSpreadSetTextColor(*SPStock, row, 1, r.label, kRed, none, zeroBlank);
        // Column 1 is the label, so column c shows quantities[c - 2]: column 2 is slot 0 and
        // column 25 is slot 23. A column beyond the list gets an empty text.
        for (int c = 2; c <= SPStock->MaxCols(); ++c)
            gsSpreadSetTextColor(*SPStock, row, c, r.quantities.value(c - 2), kRed, none, zeroBlank);
    }
}
