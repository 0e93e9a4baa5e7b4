/*
 * Shows the unit types and the items side by side, each with an editable sort order, and writes
 * the two lists back separately. formLoad sets up the columns and then fills both lists through
 * sSelectQuery. Each save button reads its own grid into a list, hands it to m_logic and, if that
 * succeeds, runs sSelectQuery again so that the screen shows what is stored.
 */
#include "torva155.h"

#include "busyguard.h"
#include "layouthelpers.h"
#include "masterparts.h"
#include "spreadgrid.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr int kLines = 30;
constexpr int kItemLines = 35;
// The order is the last column of each list, so these numbers also serve as the count of cells
// written per row. A new column means changing the heading list, the cell array and the number
// together.
constexpr int kUnitOrderCol = 6;
constexpr int kItemOrderCol = 7;

QPushButton* saveButton(QWidget* parent, const char* name)
{
    auto* button = new QPushButton(QStringLiteral("등록"), parent);
    button->setObjectName(QString::fromLatin1(name));
    return button;
}

}  // namespace

TORVA155::TORVA155()
    : BackOfficeScreen(155)
{
    // Only Search and Exit: each list is saved by its own button.
    disableButtons(QStringLiteral("TobToolBar1"), 2, 4);
    disableButtons(QStringLiteral("TobToolBar2"), 1, 3);
    buildForm();
}

// Pairs SP3 with cmdSave3 on the left for the unit types, and SP2 with cmdSave2 on the right for
// the items.
void TORVA155::buildForm()
{
    Frame4 = new QGroupBox(QStringLiteral("코드순서 리스트"), body());
    Frame4->setObjectName(QStringLiteral("Frame4"));
    auto* left = new QVBoxLayout(Frame4);
    cmdSave3 = saveButton(Frame4, "cmdSave3");
    auto* leftButtons = new QHBoxLayout;
    leftButtons->addStretch(1);
    leftButtons->addWidget(cmdSave3);
    SP3 = new SpreadGrid(Frame4);
    SP3->setObjectName(QStringLiteral("SP3"));
    left->addLayout(leftButtons);
    left->addWidget(SP3, 1);

    Frame1 = new QGroupBox(QStringLiteral("복종순 리스트"), body());
    Frame1->setObjectName(QStringLiteral("Frame1"));
    auto* right = new QVBoxLayout(Frame1);
    cmdSave2 = saveButton(Frame1, "cmdSave2");
    auto* rightButtons = new QHBoxLayout;
    rightButtons->addStretch(1);
    rightButtons->addWidget(cmdSave2);
    SP2 = new SpreadGrid(Frame1);
    SP2->setObjectName(QStringLiteral("SP2"));
    right->addLayout(rightButtons);
    right->addWidget(SP2, 1);

    auto* row = new QHBoxLayout(body());
    row->addWidget(Frame4);
    row->addWidget(Frame1, 1);

    // The unit-type list keeps its design width; the item list takes the rest.
    Frame4->setMinimumWidth(gfTwipsToPixels(5200));
    SP3->setMinimumWidth(gfTwipsToPixels(4900));
    gsResizeLayout9(this, Frame4, Frame1, SP3, SP2);

    connect(cmdSave3, &QPushButton::clicked, this, &TORVA155::cmdSave3_Click);
    connect(cmdSave2, &QPushButton::clicked, this, &TORVA155::cmdSave2_Click);
}

void TORVA155::formLoad()
{
    // The columns have to exist before the query writes into them.
    sFormInit();
    sSelectQuery();
}

// Blanks the screen only; the stored orders are untouched and Search brings them back.
void TORVA155::m_clear() { sGridClear(); }
void TORVA155::m_Search() { sSelectQuery(); }

void TORVA155::sFormInit()
{
    // The members of SpreadLook not named here keep their defaults.
    const SpreadLook editable{.keepOperationMode = true};
    gsSpreadSetup(*SP3, {{"GP그룹코드", 0, "L"}, {"그룹명", 10, "M"}, {"그룹코드", 0, "L"}, {"코드", 6, "M"},
                         {"코드명", 12, "L"}, {"정렬", 6, "M", spread::KindEdit, 100}},
                  editable);
    gsSpreadSetup(*SP2, {{"시즌", 8, "M"}, {"품목", 8, "M"}, {"품종", 10, "M"}, {"복종코드", 10, "M"},
                         {"복종명", 20, "L"}, {"용도", 8, "M"}, {"정렬", 8, "M", spread::KindEdit, 100}},
                  editable);
    // Every column before "정렬" is shaded, leaving the order as the one white column.
    gsSpreadColsFrozen(*SP3, kUnitOrderCol - 1);
    gsSpreadColsFrozen(*SP2, kItemOrderCol - 1);
    SP3->setMaxRows(kLines);
    SP2->setMaxRows(kLines);
}

void TORVA155::sGridClear()
{
    masterparts::blankLines(*SP2, kLines);
    masterparts::blankLines(*SP3, kLines);
}

void TORVA155::sSelectQuery()
{
    masterparts::guarded(QStringLiteral("TORVA155"), QStringLiteral("sSelectQuery"), [this] {
        // Emptied before the read, so a failed read leaves no old unit types behind. The item list
        // keeps its rows until its own read has succeeded.
        SP3->setMaxRows(0);
        BusyCursor busy;
        const std::optional<QList<UnitTypeOrder>> units = m_logic.listUnitTypes();
        if (!units)
            return;
        {
            RedrawOff redraw{SP3};
            // At least 30 rows, and more if needed: 12 unit types give 30 rows, 45 give 45.
            SP3->setMaxRows(std::max<int>(kLines, int(units->size())));
            for (int i = 0; i < units->size(); ++i) {
                const UnitTypeOrder& u = units->at(i);
                // The order of this array is the order of the columns. Entry 0 goes to column 1,
                // and the sort order, entry 5, to column 6.
                const QString cells[] = {u.groupOrder, u.groupLabel, u.groupCd, u.code, u.name, u.order};
                for (int c = 0; c < kUnitOrderCol; ++c)
                    masterparts::setListCell(*SP3, i + 1, c + 1, cells[c]);
            }
        }
        const std::optional<QList<ItemOrder>> items = m_logic.listItems();
        if (!items)
            return;
        RedrawOff redraw{SP2};
        // Going through 0 drops the old rows with their text. Otherwise a shorter result would
        // leave former items below the new ones.
        SP2->setMaxRows(0);
        SP2->setMaxRows(std::max<int>(kItemLines, int(items->size())));
        for (int i = 0; i < items->size(); ++i) {
            const ItemOrder& it = items->at(i);
            const QString cells[] = {it.seasonName, it.itemGroupName, it.unitTypeName, it.baseCode,
                                     it.name,       it.genderName,    it.order};
            for (int c = 0; c < kItemOrderCol; ++c)
                masterparts::setListCell(*SP2, i + 1, c + 1, cells[c]);
        }
    });
}

// Sends the whole list, changed or not. Just the label, the two codes and the order are read back;
// the other members of a line keep their defaults.
void TORVA155::cmdSave3_Click()
{
    masterparts::guarded(QStringLiteral("TORVA155"), QStringLiteral("sSaveQuery"), [this] {
        QList<UnitTypeOrder> lines;
        for (int r = 1; r <= SP3->DataRowCnt(); ++r) {
            UnitTypeOrder line;
            // The label is read to tell a listed line from a blank one: a blank line keeps its
            // order as text, so it does not turn into a 0.
            line.groupLabel = gfSpreadGetText(*SP3, r, 2);
            line.groupCd = gfSpreadGetText(*SP3, r, 3);
            line.code = gfSpreadGetText(*SP3, r, 4);
            // Reading a listed order turns a cell without a number into 0, as it is saved.
            line.order = line.groupLabel.trimmed().isEmpty() ? gfSpreadGetText(*SP3, r, kUnitOrderCol)
                                                             : gfSpreadGetValue(*SP3, r, kUnitOrderCol);
            lines << line;
        }
        Outcome result = whileBusy([&] { return m_logic.saveUnitTypeOrders(lines); });
        gsShowOutcome(result);
        // Loading again puts the lines in their new places and refills both lists. After a failure
        // the typed orders stay in the grid, ready for another try.
        if (result.ok())
            sSelectQuery();
    });
}

void TORVA155::cmdSave2_Click()
{
    masterparts::guarded(QStringLiteral("TORVA155"), QStringLiteral("sSaveQuery"), [this] {
        QList<ItemOrder> lines;
        for (int r = 1; r <= SP2->DataRowCnt(); ++r) {
            ItemOrder line;
            // The item code in column 4 both names the item to save and marks the line as filled.
            // A line without it passes its order on as plain text, as the unit types do.
            line.baseCode = gfSpreadGetText(*SP2, r, 4);
            line.order = line.baseCode.trimmed().isEmpty() ? gfSpreadGetText(*SP2, r, kItemOrderCol)
                                                           : gfSpreadGetValue(*SP2, r, kItemOrderCol);
            lines << line;
        }
        // The items have their own save call, so storing their order sends nothing of the unit
        // type list.
        Outcome result = whileBusy([&] { return m_logic.saveItemOrders(lines); });
        gsShowOutcome(result);
        if (result.ok())
            sSelectQuery();
    });
}
