/*
 * Builds the picker's frame once, hidden, and moves it between closed and open through the slots
 * connected in the constructor. open() empties the selection, asks the host's fill callback for
 * rows and sorts each into one of three grids by its split value. apply() reads the ticks back out
 * of those same grids, so the grids themselves hold the pending choice. setSelection() is the one
 * place that writes m_selection, which keeps the opener's caption in step with it. Callbacks have
 * to be installed before an opening to take part in it, since open() skips those that are not set.
 */
#include "multiselectpicker.h"

#include "busyguard.h"
#include "layouthelpers.h"
#include "spreadgrid.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The fewest rows a grid has after a fill or a blanking; a longer list grows past it.
constexpr int kLines = 30;
constexpr int kTickCol = 1;
constexpr int kNameCol = 2;
constexpr int kCodeCol = 3;
constexpr int kSplitCol = 4;

// Blanks around the value are ignored, so " 2 " gives index 1; an empty split gives 2, so no row
// is left without a grid.
int gridOf(const QString& split)
{
    const QString s = split.trimmed();
    if (s == QLatin1String("1"))
        return 0;
    if (s == QLatin1String("2"))
        return 1;
    return 2;
}

void blank(SpreadGrid& grid)
{
    // A grid already at kLines would see no change from the second call alone, so its rows are
    // removed first.
    grid.setMaxRows(0);
    grid.setMaxRows(kLines);
}

}  // namespace

MultiSelectPicker::MultiSelectPicker(QPushButton* opener, const Texts& texts, QWidget* parent)
    : QFrame(parent), m_opener(opener)
{
    setFrameShape(QFrame::Box);
    setAutoFillBackground(true);
    QPalette grey = palette();
    grey.setColor(QPalette::Window, QColor(0xE0, 0xE0, 0xE0));
    setPalette(grey);

    m_apply = new QPushButton(QStringLiteral("적용"), this);
    m_apply->setObjectName(QStringLiteral("cmdRun"));
    m_cancel = new QPushButton(QStringLiteral("취소"), this);
    m_cancel->setObjectName(QStringLiteral("cmdExit"));
    auto* head = new QHBoxLayout;
    head->addWidget(new QLabel(texts.instruction, this), 1);
    head->addWidget(m_apply);
    head->addWidget(m_cancel);

    auto* grids = new QGridLayout;
    for (int i = 0; i < 3; ++i) {
        auto* title = new QLabel(texts.titles[i], this);
        title->setAlignment(Qt::AlignCenter);
        title->setFrameShape(QFrame::Box);
        m_grids[i] = new SpreadGrid(this);
        m_grids[i]->setObjectName(QStringLiteral("SPPick%1").arg(i + 1));
        m_grids[i]->setMinimumSize(gfTwipsToPixels(2370), gfTwipsToPixels(4000));
        setupGrid(*m_grids[i], texts);
        grids->addWidget(title, 0, i);
        grids->addWidget(m_grids[i], 1, i);
        // The index is captured by value because the loop variable is gone by the time a
        // double-click arrives.
        connect(m_grids[i], &SpreadGrid::doubleClicked, this, [this, i](int col, int row) { gridDoubleClicked(i, col, row); });
    }
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(head);
    layout->addLayout(grids, 1);
    hide();

    connect(m_opener, &QPushButton::clicked, this, &MultiSelectPicker::open);
    connect(m_apply, &QPushButton::clicked, this, &MultiSelectPicker::apply);
    connect(m_cancel, &QPushButton::clicked, this, &MultiSelectPicker::cancel);
    // Gives the opener the caption for "no choice" from the start, whatever text the host created
    // it with.
    setSelection({});
}

void MultiSelectPicker::setupGrid(SpreadGrid& grid, const Texts& texts)
{
    gsSpreadInit(grid, QStringLiteral("굴림체"), 10, 18, 18, 0, 12632256, 3, false, true, 1);
    grid.setMaxCols(4);
    gsSpreadColSet(grid, kTickCol, QStringLiteral("□"), spread::KindCheck, 3, 0, QStringLiteral("M"));
    gsSpreadColSet(grid, kNameCol, texts.nameHeader, spread::KindStatic, 12, 0, QStringLiteral("L"));
    // apply() reads the chosen codes back from this column, so it must stay filled for each item.
    gsSpreadColSet(grid, kCodeCol, texts.codeHeader, spread::KindStatic, 0, 0, QStringLiteral("L"));
    gsSpreadColSet(grid, kSplitCol, texts.splitHeader, spread::KindStatic, 0, 0, QStringLiteral("L"));
    gsSpreadColsFrozen(grid, 2);
    grid.setMaxRows(kLines);
}

void MultiSelectPicker::setSelection(const QStringList& codes)
{
    m_selection = codes;
    m_opener->setText(codes.isEmpty() ? QStringLiteral("전체") : QStringLiteral("선택"));
}

void MultiSelectPicker::open()
{
    // Runs before the selection is emptied, so the host's callback can still read the old codes
    // through selection().
    if (m_onOpen)
        m_onOpen();
    setSelection({});
    show();
    raise();
    Q_EMIT opened();
    if (!m_fill)
        return;
    const std::optional<QList<Row>> rows = m_fill();
    // No value is not the same as an empty list: here the grids keep what they held, whatever
    // m_emptyFill says.
    if (!rows)
        return;
    if (rows->isEmpty()) {
        if (m_emptyFill == EmptyFill::ClearRows)
            for (SpreadGrid* g : m_grids)
                blank(*g);
        return;
    }
    BusyCursor busy;
    RedrawOff redraw{m_grids[0], m_grids[1], m_grids[2]};
    for (SpreadGrid* g : m_grids)
        g->setMaxRows(0);
    for (const Row& r : *rows) {
        SpreadGrid& g = *m_grids[gridOf(r.split)];
        // Rows count from 1. Appending at MaxRows() + 1 works only because the grids were cut to 0
        // rows above; from 30 blank rows the first item would land on row 31.
        const int row = g.MaxRows() + 1;
        g.setMaxRows(row);
        g.setValue(row, kTickCol, QStringLiteral("0"));
        g.setText(row, kNameCol, r.name);
        g.setText(row, kCodeCol, r.code);
        g.setText(row, kSplitCol, r.split);
    }
    // Pads short lists only: 12 items end with 30 rows, 45 items stay at 45. Because of this
    // padding, apply() and the header toggle loop to DataRowCnt() and not to MaxRows().
    for (SpreadGrid* g : m_grids)
        if (g->MaxRows() < kLines)
            g->setMaxRows(kLines);
}

void MultiSelectPicker::apply()
{
    QStringList codes;
    for (SpreadGrid* g : m_grids)
        for (int row = 1; row <= g->DataRowCnt(); ++row)
            if (gfSpreadGetValue(*g, row, kTickCol) == QLatin1String("1"))
                codes << g->text(row, kCodeCol).trimmed();
    // Replaces the whole list. With nothing ticked it becomes empty, which leaves the host the
    // same "no condition" as cancel() does.
    setSelection(codes);
    hide();
    Q_EMIT closed();
}

void MultiSelectPicker::cancel()
{
    setSelection({});
    hide();
    Q_EMIT closed();
}

void MultiSelectPicker::gridDoubleClicked(int index, int col, int row)
{
    // Row 0 is the header. The index is checked before it is used because the method is public and
    // can be called with any number.
    if (row != 0 || col != kTickCol || index < 0 || index > 2)
        return;
    SpreadGrid& g = *m_grids[index];
    // Decided once, before the loop overwrites row 1: ticks 1, 0, 1 become 0, 0, 0, while 0, 1, 1
    // become 1, 1, 1.
    const QString to = gfSpreadGetValue(g, 1, kTickCol).toInt() > 0 ? QStringLiteral("0") : QStringLiteral("1");
    for (int r = 1; r <= g.DataRowCnt(); ++r)
        gsSpreadSetValue(g, r, kTickCol, to, 0, QString());
}

// The order of the titles must match the indexes gridOf() returns. `itemHeader` is ignored when
// `schools` is true.
MultiSelectPicker::Texts pickerTexts(bool schools, const QString& itemHeader)
{
    MultiSelectPicker::Texts texts;
    if (schools) {
        texts.instruction = QStringLiteral("▶ 다중선택 가능 / 실행 학교를 체크하여 주십시오.");
        texts.titles[0] = QStringLiteral("중 등");
        texts.titles[1] = QStringLiteral("고 등");
        texts.titles[2] = QStringLiteral("KIDS");
        texts.nameHeader = QStringLiteral("학교");
        texts.codeHeader = QStringLiteral("학교코드");
        texts.splitHeader = QStringLiteral("남여");
    } else {
        texts.instruction = QStringLiteral("▶ 다중선택 가능 / 실행 품목을 체크하여 주십시오.");
        texts.titles[0] = QStringLiteral("주품목");
        texts.titles[1] = QStringLiteral("부품목");
        texts.titles[2] = QStringLiteral("별매품");
        texts.nameHeader = itemHeader;
        texts.codeHeader = QStringLiteral("품명코드");
        texts.splitHeader = QStringLiteral("주부");
    }
    return texts;
}
