/*
 * Drives a picker of three tick grids from opening to applying, and checks which codes it hands
 * over. The first test calls the double-click handler directly to cover its rules; the second
 * sends real mouse events to prove that they reach the right grid. Opening fills the grids afresh
 * and empties the selection, ticks then change only the grids, and applying turns them into the
 * selection and the opener's caption. Grids are numbered from 0, while rows and columns count from
 * 1, with row 0 as the header.
 */
#include "multiselectpicker.h"
#include "spreadgrid.h"

#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include <functional>

namespace {

// A host with three main items, one sub item and one separately sold item.
class PickerHost : public QWidget {
public:
    // The host connects nothing itself: a click on the opener reaches the picker because the
    // button is passed to its constructor.
    PickerHost()
    {
        auto* layout = new QVBoxLayout(this);
        opener = new QPushButton(this);
        layout->addWidget(opener);
        MultiSelectPicker::Texts texts;
        texts.titles[0] = QStringLiteral("주품목");
        texts.titles[1] = QStringLiteral("부품목");
        texts.titles[2] = QStringLiteral("별매품");
        picker = new MultiSelectPicker(opener, texts, this);
        layout->addWidget(picker);
        // The third value of a row picks its grid: "1" goes to grid 0, "2" to grid 1 and "3" to
        // grid 2. Grid 0 therefore has three rows and the others one each.
        picker->setFill([] {
            return std::optional<QList<MultiSelectPicker::Row>>(
                {{"NB01", "jacket", "1"}, {"NB02", "trousers", "1"}, {"NB03", "skirt", "1"},
                 {"NB04", "tie", "2"}, {"NB05", "bag", "3"}});
        });
        resize(900, 700);
    }

    // Column 1 holds the tick, and the text "1" means ticked.
    void tick(int grid, int row) { picker->grid(grid)->setValue(row, 1, QStringLiteral("1")); }
    // Returns row numbers as text, not codes, so it shows the state of a grid before anything is
    // applied.
    QStringList ticked(int grid) const
    {
        QStringList out;
        SpreadGrid* g = picker->grid(grid);
        for (int row = 1; row <= g->MaxRows(); ++row)
            if (g->value(row, 1) == QLatin1String("1"))
                out << QString::number(row);
        return out;
    }

    QPushButton* opener = nullptr;
    MultiSelectPicker* picker = nullptr;
};

}  // namespace

TEST(MultiSelectPicker, HeaderDoubleClickTicksOrClearsOneGridAndApplyHandsOverItsCodes)
{
    struct Case {
        const char* why;
        std::function<void(PickerHost&)> before;
        int grid, col, row;
        QStringList selection;
    };
    // The first row decides for its whole grid: unticked, all rows become ticked; ticked, all are
    // cleared. In the third case rows 1 and 3 of grid 0 are cleared, and the tick in grid 1
    // remains, leaving NB04.
    const QList<Case> cases = {
        {"nothing ticked: every row of the grid, in grid order", [](PickerHost&) {}, 0, 1, 0, {"NB01", "NB02", "NB03"}},
        {"a later row ticked alone: the first row decides, all ticked",
         [](PickerHost& h) { h.tick(0, 2); }, 0, 1, 0, {"NB01", "NB02", "NB03"}},
        {"first row ticked: every row cleared, other grids kept",
         [](PickerHost& h) { h.tick(0, 1); h.tick(0, 3); h.tick(1, 1); }, 0, 1, 0, {"NB04"}},
        {"the other grids are left alone",
         [](PickerHost& h) { h.tick(2, 1); }, 1, 1, 0, {"NB04", "NB05"}},
        {"a data cell of the tick column changes nothing",
         [](PickerHost& h) { h.tick(0, 3); }, 0, 1, 2, {"NB03"}},
        {"the header of the name column changes nothing",
         [](PickerHost& h) { h.tick(0, 3); }, 0, 2, 0, {"NB03"}},
    };
    PickerHost host;
    for (const Case& k : cases) {
        SCOPED_TRACE(k.why);
        // All cases share one host, so each must open the picker again to get rid of the ticks
        // left by the case before.
        host.picker->open();
        k.before(host);
        host.picker->gridDoubleClicked(k.grid, k.col, k.row);
        host.picker->apply();
        EXPECT_EQ(host.picker->selection(), k.selection);
        // Every case ends with at least one code selected, hence this caption; the empty selection
        // further down gives the other one.
        EXPECT_EQ(host.opener->text(), QStringLiteral("선택"));
    }

    // Ticked all and cleared again: nothing goes over and the opener says so.
    host.picker->open();
    host.picker->gridDoubleClicked(0, 1, 0);
    host.picker->gridDoubleClicked(0, 1, 0);
    EXPECT_TRUE(host.ticked(0).isEmpty());
    host.picker->apply();
    EXPECT_TRUE(host.picker->selection().isEmpty());
    EXPECT_EQ(host.opener->text(), QStringLiteral("전체"));
}

TEST(MultiSelectPicker, AMouseDoubleClickOnAGridsTickHeaderReachesThatGrid)
{
    PickerHost host;
    host.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
    host.opener->click();
    ASSERT_TRUE(host.picker->isVisible());

    // The tick and name columns are frozen, so the tick header stands in the frozen corner.
    SpreadGrid* second = host.picker->grid(1);
    auto* corner = second->findChild<QTableView*>(QStringLiteral("frozenCorner"));
    ASSERT_TRUE(corner);
    // Model row 0 is the header line and column 1 the ticks. The rectangle is in viewport
    // coordinates, so the click has to be sent to the viewport and not to the view.
    const QPoint header = corner->visualRect(corner->model()->index(0, 1)).center();
    QTest::mouseDClick(corner->viewport(), Qt::LeftButton, {}, header);
    EXPECT_EQ(host.ticked(1), QStringList{"1"});
    EXPECT_TRUE(host.ticked(0).isEmpty());
    EXPECT_TRUE(host.ticked(2).isEmpty());

    host.picker->applyButton()->click();
    EXPECT_EQ(host.picker->selection(), QStringList{"NB04"});
    EXPECT_FALSE(host.picker->isVisible());
    // Opening again hands nothing over and shows every row unticked.
    host.opener->click();
    // The earlier selection is gone on opening already, before anything is applied.
    EXPECT_TRUE(host.picker->selection().isEmpty());
    EXPECT_TRUE(host.ticked(1).isEmpty());
}
