/*
 * Shows the figures of one item at one school by size slot and collects the sizes the user wants
 * to reserve. The constructor builds the stock panel, the four-row summary grid and the size
 * buttons, then loads them through sSelectQuery, which reads step by step and stops at the first
 * failure. A press on a labelled size button appends its slot to the session's hand-over, where
 * the sale screen picks it up. Grid columns and size buttons share one numbering: number n stands
 * for slot n - 2.
 */
#include "frmsalereserve.h"

#include "reservestockpanel.h"
#include "terminalsession.h"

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

// The colours are whole numbers with red in the lowest byte: 16761024 is hex FFC0C0, so blue is
// 255 and green and red are 192, which gives the light blue.
constexpr long kRed = 255;
constexpr long kGridLines = 12632256;
constexpr long kFigureRows = 16250871;  // light grey
constexpr long kLabelRow = 16761024;    // light blue

QString figure(qint64 n) { return QString::number(n); }

}  // namespace

// The load at the end depends on its order. The grid must have its rows, and m_sizeTab, the
// school's name and the panel's item must be set, before sSelectQuery uses them.
frmSaleReserve::frmSaleReserve(TerminalSession& session)
    : QDialog(nullptr, Qt::Dialog | Qt::FramelessWindowHint)
    , m_session(session)
    , m_logic(session.store)
{
    QVBoxLayout* outer = windowkit::blueWindow(this, QStringLiteral("frmSaleReserve"), QStringLiteral("예약등록"), 14265, 10575,
                                                    &lblFExit1, &lblFTitle1);
    connect(lblFExit1, &QPushButton::clicked, this, &frmSaleReserve::lblFExit1_Click);

    auto* body = new QVBoxLayout;
    body->setContentsMargins(4, 4, 4, 4);
    body->setSpacing(4);
    stockPanel = new ReserveStockPanel(m_logic, 10, this);
    stockPanel->setObjectName(QStringLiteral("Frame1"));
    body->addWidget(stockPanel, 1);

    QFrame* lower = windowkit::greyFrame(this, QStringLiteral("Frame2"));
    auto* lowerCol = new QVBoxLayout(lower);
    lowerCol->setContentsMargins(8, 6, 8, 6);
    lowerCol->setSpacing(6);

    auto* head = new QHBoxLayout;
    head->addStretch(1);
    auto* names = new QFrame(lower);
    names->setStyleSheet(QStringLiteral("QFrame { background: rgb(255, 255, 192); } QLabel { color: black; }"));
    auto* nameRow = new QHBoxLayout(names);
    nameRow->setContentsMargins(10, 4, 10, 4);
    lblSchNM = new QLabel(names);
    lblSchNM->setObjectName(QStringLiteral("lblSchNM"));
    lblSchNM->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblSchNM->setFont(windowkit::boxFont(12));
    auto* slash = new QLabel(QStringLiteral("/"), names);
    slash->setFont(windowkit::boxFont(12));
    lblUnifomNM = new QLabel(names);
    lblUnifomNM->setObjectName(QStringLiteral("lblUnifomNM"));
    lblUnifomNM->setFont(windowkit::boxFont(12));
    nameRow->addWidget(lblSchNM, 1);
    nameRow->addWidget(slash);
    nameRow->addWidget(lblUnifomNM, 1);
    names->setMinimumSize(gfTwipsToPixels(4770), gfTwipsToPixels(600));
    head->addWidget(names, 2);
    head->addStretch(1);
    cmdRun0 = windowkit::button(lower, QStringLiteral("닫기"), gfTwipsToPixels(600));
    cmdRun0->setObjectName(QStringLiteral("cmdRun0"));
    cmdRun0->setMinimumWidth(gfTwipsToPixels(2265));
    connect(cmdRun0, &QPushButton::clicked, this, [this] { cmdRun_Click(0); });
    head->addWidget(cmdRun0);
    lowerCol->addLayout(head);

    SP1 = new SpreadGrid(lower);
    SP1->setObjectName(QStringLiteral("SP1"));
    SP1->setFixedHeight(4 * 34 + 4);
    lowerCol->addWidget(SP1);

    auto* sizes = new QGridLayout;
    sizes->setSpacing(2);
    // Numbering starts at 2 to match the summary grid, whose column 1 holds the captions. The
    // buttons form two rows of twelve: 13 ends the first row, 14 gives 12 / 12 = 1 and 12 % 12 = 0
    // and so opens the second.
    for (int n = 2; n <= 25; ++n) {
        auto* b = windowkit::button(lower, QString(), gfTwipsToPixels(630));
        b->setObjectName(QStringLiteral("cmdRSzBtn%1").arg(n));
        QFont f = windowkit::boxFont(12);
        f.setBold(true);
        b->setFont(f);
        b->setStyleSheet(QStringLiteral("QPushButton { background: rgb(192, 255, 255); border: 1px solid #808080; }"));
        sizes->addWidget(b, (n - 2) / 12, (n - 2) % 12);
        cmdRSzBtn[size_t(n)] = b;
        connect(b, &QPushButton::clicked, this, [this, n] { cmdRSzBtn_Click(n); });
    }
    lowerCol->addLayout(sizes);
    body->addWidget(lower);
    outer->addLayout(body, 1);

    // The load: the summary grid, the names, the fill, then the stock at the sale's school.
    setupSummary();
    const QString itemCd = session.handOver.itemCd.trimmed();
    m_sizeTab = session.handOver.sizeTab;
    lblSchNM->setText(session.order.schoolNm);
    lblUnifomNM->setText(session.handOver.itemName);
    stockPanel->setItem(itemCd);
    sSelectQuery(session.order.schoolCd, itemCd);
    // Comes after sSelectQuery, which hands the panel its schools.
    stockPanel->cmdEqSchool_Click(0);
}

void frmSaleReserve::setupSummary()
{
    // The row captions, then one column a size slot, under a header row of no height.
    QList<SpreadColumn> columns{{" ", kStockLabelWidth, "M"}};
    // The fill loops count columns 2 to 25, which is 24 slots, so a change to kSizeSlots has to be
    // carried into those bounds and the size buttons.
    for (int slot = 0; slot < kSizeSlots; ++slot)
        columns << SpreadColumn{" ", kStockSlotWidth, "M"};
    gsSpreadSetup(*SP1, columns,
                  {.fontSize = 11, .keepOperationMode = true, .headerHeight = 0, .rowHeight = 25, .gridColor = kGridLines,
                   .scrollBars = 0, .rowNumbers = false});
    SP1->setMaxRows(4);
    gsSpreadColsFrozen(*SP1, 1);
    const QString none;
    const QString zeroBlank = QStringLiteral("N");
    // The third caption is blank because that row carries the size labels, not a figure.
    const char* captions[] = {"입고예정", "미확보량", " ", "가용수량"};
    for (int row = 1; row <= 4; ++row)
        gsSpreadSetTextColor(*SP1, row, 1, QString::fromUtf8(captions[row - 1]), kRed, none, zeroBlank);
}

// Clears the figures, then fills the grid from several reads. What was filled before a failed read
// stays on the screen; if the labels are not reached at opening, the size buttons stay blank and
// their presses are ignored.
void frmSaleReserve::sSelectQuery(const QString& schoolCd, const QString& itemCd)
{
    // Both objects last until the function ends, so the early returns below need no clean-up of
    // their own.
    BusyCursor busy;
    RedrawOff redraw{SP1};
    const QString none;
    const QString zeroBlank = QStringLiteral("N");
    for (int row = 1; row <= 4; ++row)
        for (int col = 2; col <= 25; ++col) SP1->setText(row, col, QString());

    // A failed read (already reported) ends the fill at its step.
    const std::optional<QList<qint64>> expected = m_logic.expected(schoolCd, itemCd);
    if (!expected)
        return;
    const std::optional<QList<qint64>> unsecured = m_logic.unsecured(schoolCd, itemCd);
    if (!unsecured)
        return;
    ReserveSummary s{*expected, *unsecured, {}};
    const QList<qint64> available = s.available();
    // Column 2 takes slot 0 and column 25 slot 23. value() gives 0 for a slot past the end of a
    // list, so a short list needs no check.
    for (int col = 2; col <= 25; ++col) {
        gsSpreadSetTextColor(*SP1, 1, col, figure(s.expected.value(col - 2)), kRed, none, zeroBlank);
        gsSpreadSetTextColor(*SP1, 2, col, figure(s.unsecured.value(col - 2)), kRed, none, zeroBlank);
        gsSpreadSetTextColor(*SP1, 4, col, figure(available.value(col - 2)), kRed, none, zeroBlank);
    }
    gsSpreadRowBackColor(*SP1, 1, kFigureRows);
    gsSpreadRowBackColor(*SP1, 2, kFigureRows);

    const std::optional<QStringList> labels = m_logic.sizeLabels(schoolCd, itemCd);
    if (!labels)
        return;
    for (int col = 2; col <= 25; ++col) {
        // A slot without a label yields an empty text, which leaves its button blank and so
        // switches it off in cmdRSzBtn_Click.
        const QString label = labels->value(col - 2);
        gsSpreadSetTextColor(*SP1, 3, col, label, kRed, none, zeroBlank);
        cmdRSzBtn[size_t(col)]->setText(label);
    }
    gsSpreadRowBackColor(*SP1, 3, kLabelRow);
    stockPanel->sStockSizeTab_View(QStringLiteral("재고현황"), m_sizeTab, m_session.order.schLev);

    const std::optional<QList<ReserveSchool>> others = m_logic.equivalentSchools(schoolCd, itemCd);
    // If the other schools cannot be read, an empty list goes in their place and the sale's own
    // school is still handed over.
    stockPanel->setSchools({schoolCd, lblSchNM->text()}, others.value_or(QList<ReserveSchool>()));
}

// Each press counts as one unit, so repeats are kept: pressing buttons 5, 5 and 7 appends slots 3,
// 3 and 5.
void frmSaleReserve::cmdRSzBtn_Click(int index)
{
    // The range is tested first, so the array is not read outside the buttons that were made.
    if (index < 2 || index > 25 || cmdRSzBtn[size_t(index)]->text().trimmed().isEmpty())
        return;
    // The sale screen adds the unit when the picker closes, in the order of the presses.
    m_pressed.append(index - 2);
    m_session.handOver.reservedSizes.append(index - 2);
}

void frmSaleReserve::cmdRun_Click(int index)
{
    if (index == 0)
        lblFExit1_Click();
}

// Slots already pressed stay in the hand-over; closing does not take them back.
void frmSaleReserve::lblFExit1_Click()
{
    close();
}
