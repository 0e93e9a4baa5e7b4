/*
 * Shows a modal dialog for picking one code and name from the rows BrandLookup finds. Opening it
 * and pressing Enter in the name box both run Form_cls_rtn, which rebuilds the grid and marks the
 * first hit. The choice is kept in the grid itself, as a "*" in column 1: a click moves the mark,
 * and the confirm button or a double-click copies the marked row into m_chosenCode and
 * m_chosenName before the dialog ends.
 */
#include "control04.h"

#include "busyguard.h"
#include "cp949input.h"
#include "layouthelpers.h"
#include "messages.h"
#include "spreadgrid.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int kMinRows = 25;
constexpr long kRed = 255;

}  // namespace

Control04::Control04(const QString& kind, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), m_kind(kind)
{
    setObjectName(QStringLiteral("Control04"));
    setModal(true);
    QFont font(QStringLiteral("굴림체"));
    font.setPointSizeF(9.75);
    setFont(font);
    resize(gfTwipsToPixels(7785), gfTwipsToPixels(7080));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(0xC0, 0xC0, 0xC0));
    setPalette(pal);

    auto* label = new QLabel(QStringLiteral("코드명"), this);
    m_txtcodenm = new QLineEdit(this);
    m_txtcodenm->setObjectName(QStringLiteral("txtcodenm"));
    // The box takes no more bytes than the name column holds, since the search compares whole
    // names.
    gsLimitCp949(m_txtcodenm, BrandLookup::kNameBytes);
    auto* hint = new QLabel(QStringLiteral("엔터 시 조회"), this);
    hint->setObjectName(QStringLiteral("lblHint"));
    auto* top = new QHBoxLayout;
    top->addWidget(label);
    top->addWidget(m_txtcodenm, 1);
    top->addWidget(hint);

    m_grid = new SpreadGrid(this);
    m_grid->setObjectName(QStringLiteral("GRPSP1"));

    m_cmdChoice = new QPushButton(QStringLiteral("확인"), this);
    m_cmdChoice->setObjectName(QStringLiteral("cmdChoice"));
    m_cmdChoice->setStyleSheet(QStringLiteral("background-color: #C0FFC0;"));
    m_cmdExit = new QPushButton(QStringLiteral("닫기"), this);
    m_cmdExit->setObjectName(QStringLiteral("cmdExit"));
    m_cmdExit->setStyleSheet(QStringLiteral("background-color: #FFC0FF;"));
    // Enter in the name box searches; it must not press a button of the dialog.
    for (QPushButton* b : {m_cmdChoice, m_cmdExit}) {
        b->setAutoDefault(false);
        b->setDefault(false);
    }
    auto* bottom = new QHBoxLayout;
    bottom->addStretch(1);
    bottom->addWidget(m_cmdChoice);
    bottom->addWidget(m_cmdExit);
    bottom->addStretch(1);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(m_grid, 1);
    layout->addLayout(bottom);

    connect(m_txtcodenm, &QLineEdit::returnPressed, this, &Control04::Form_cls_rtn);
    connect(m_grid, &SpreadGrid::clicked, this, &Control04::GRPSP1_Click);
    // The clicked position is ignored: the row taken is the one that carries the mark.
    connect(m_grid, &SpreadGrid::doubleClicked, this, [this](int, int) { cmdChoice_Click(); });
    connect(m_cmdChoice, &QPushButton::clicked, this, &Control04::cmdChoice_Click);
    connect(m_cmdExit, &QPushButton::clicked, this, &Control04::cmdExit_Click);

    m_txtcodenm->clear();
    // The first search runs with an empty name, so the dialog opens on the full list. It must stay
    // last, as it uses the grid and the name box.
    Form_cls_rtn();
}

void Control04::Form_cls_rtn()
{
    SpreadGrid& grid = *m_grid;
    // Dropping every row first removes old texts and the old mark, so a failed read leaves nothing
    // to choose.
    grid.setMaxRows(0);
    gsSpreadSetup(grid, {{"선 택", 6, "M"}, {"코 드", 14, "M"}, {"코드이름", 40}}, SpreadLook{12});
    setWindowTitle(m_kind);

    BusyCursor busy;
    const std::optional<QList<LookupRow>> rows = m_logic.query(m_kind, m_txtcodenm->text());
    if (!rows)
        return;
    if (rows->isEmpty()) {
        grid.setMaxRows(kMinRows);
        return;
    }
    {
        RedrawOff redraw{m_grid};
        int r = 0;
        for (const LookupRow& row : *rows) {
            grid.setMaxRows(++r);
            gsSpreadSetTextColor(grid, r, 1, QString(), kRed, QString(), QStringLiteral("N"));
            gsSpreadSetTextColor(grid, r, 2, row.code, kRed, QString(), QStringLiteral("N"));
            gsSpreadSetTextColor(grid, r, 3, row.name, kRed, QString(), QStringLiteral("N"));
        }
        // Short lists are filled up with blank rows: 3 hits give 25 rows, 22 of them blank.
        if (grid.MaxRows() < kMinRows)
            grid.setMaxRows(kMinRows);
    }
    // Marks the first hit, so confirming without a click takes it. An empty result has returned
    // above and stays unmarked.
    GRPSP1_Click(2, 1);
}

void Control04::GRPSP1_Click(int col, int row)
{
    Q_UNUSED(col);
    if (row < 1)
        return;
    // Every mark is cleared before the new one is set, which keeps at most one; markedRow stops at
    // the first it meets. A blank filler row can be marked too and yields empty texts.
    for (int r = 1; r <= m_grid->MaxRows(); ++r)
        m_grid->setText(r, 1, QString());
    m_grid->setText(row, 1, QStringLiteral("*"));
}

int Control04::markedRow() const
{
    for (int r = 1; r <= m_grid->MaxRows(); ++r)
        if (m_grid->text(r, 1) == QLatin1String("*"))
            return r;
    // Grid rows count from 1, so 0 is free to mean that no row is marked.
    return 0;
}

void Control04::cmdChoice_Click()
{
    // With no row marked (a list that found nothing) nothing is chosen: the opener gets empty
    // texts, as from an empty row, rather than what an earlier lookup left.
    m_chosenCode.clear();
    m_chosenName.clear();
    if (const int row = markedRow()) {
        // The opener gets upper case whatever is stored: "Abc" comes back as "ABC".
        m_chosenCode = gfSpreadGetText(*m_grid, row, 2).trimmed().toUpper();
        m_chosenName = gfSpreadGetText(*m_grid, row, 3).trimmed().toUpper();
    }
    done(QDialog::Accepted);
}

void Control04::cmdExit_Click()
{
    // Emptied before done(), which ends the dialog and lets the opener read the texts.
    m_chosenCode.clear();
    m_chosenName.clear();
    done(QDialog::Rejected);
}
