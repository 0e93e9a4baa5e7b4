/*
 * Shows an editable grid of schools, has m_logic check and store its rows, and writes the
 * resulting codes and remarks back. The constructor builds the widgets and connections; formLoad
 * then sets the column layout and the grid's size. Saving copies the grid into a list, lets the
 * checks change that list and copies results back by position, so a list index plus one must stay
 * equal to the grid row. Paste keys are caught by the event filter and sent through pasteRange.
 */
#include "torva505.h"

#include "busyguard.h"
#include "layouthelpers.h"
#include "masterparts.h"
#include "outcome.h"
#include "spreadgrid.h"

#include <QAbstractItemView>
#include <QClipboard>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
using Upload = SchoolUpload;
}  // namespace

TORVA505::TORVA505() : BackOfficeScreen(505)
{
    disableButtons(QStringLiteral("TobToolBar1"), 1, 4);
    disableButtons(QStringLiteral("TobToolBar2"), 1, 3);

    auto* body = this->body();
    auto* main = new QVBoxLayout(body);

    auto* top = new QFrame(body);
    top->setObjectName(QStringLiteral("fraTop"));
    auto* topLayout = new QHBoxLayout(top);
    m_cmdUpload = new QPushButton(QStringLiteral("저장"), top);
    m_cmdUpload->setObjectName(QStringLiteral("cmdUpload"));
    QPalette green = m_cmdUpload->palette();
    green.setColor(QPalette::Button, QColor(192, 255, 192));
    m_cmdUpload->setPalette(green);
    m_cmdUpload->setAutoFillBackground(true);
    m_cmdViewSale2 = new QPushButton(QStringLiteral("초기화"), top);
    m_cmdViewSale2->setObjectName(QStringLiteral("cmdViewSale2"));
    m_cmdExit = new QPushButton(QStringLiteral("닫기"), top);
    m_cmdExit->setObjectName(QStringLiteral("cmdExit"));
    topLayout->addStretch(1);
    topLayout->addWidget(m_cmdUpload);
    topLayout->addWidget(m_cmdViewSale2);
    topLayout->addWidget(m_cmdExit);
    main->addWidget(top);

    auto* lower = new QHBoxLayout;
    auto* instructions = new QFrame(body);
    instructions->setObjectName(QStringLiteral("fraLabel"));
    instructions->setFrameShape(QFrame::StyledPanel);
    auto* instructionLayout = new QVBoxLayout(instructions);
    for (int i = 0; i < 4; ++i) {
        m_lblLABEL[i] = new QLabel(instructions);
        m_lblLABEL[i]->setObjectName(QStringLiteral("lblLABEL_%1").arg(i));
        instructionLayout->addWidget(m_lblLABEL[i]);
    }
    instructionLayout->addStretch(1);
    lower->addWidget(instructions);

    auto* listFrame = new QGroupBox(QStringLiteral("조회리스트"), body);
    listFrame->setObjectName(QStringLiteral("fraList"));
    auto* listLayout = new QVBoxLayout(listFrame);
    m_SP1 = new SpreadGrid(listFrame);
    m_SP1->setObjectName(QStringLiteral("SP1"));
    listLayout->addWidget(m_SP1);
    lower->addWidget(listFrame, 1);
    main->addLayout(lower, 1);

    gsResizeLayout7(this, top, instructions, listFrame, m_SP1);

    // The grid's own paste would drop the rows that do not fit without a word.
    for (QAbstractItemView* view : m_SP1->findChildren<QAbstractItemView*>())
        view->installEventFilter(this);

    connect(m_cmdUpload, &QPushButton::clicked, this, &TORVA505::cmdUpload_Click);
    connect(m_cmdViewSale2, &QPushButton::clicked, this, &TORVA505::cmdViewSale2_Click);
    connect(m_cmdExit, &QPushButton::clicked, this, &TORVA505::cmdExit_Click);
}

// The labels spell out the codes the grid expects: a mixed high school, for example, is entered
// with level 2 and division 3. The columns are set up before setGridShape fixes the counts.
void TORVA505::formLoad()
{
    const QString nl = QStringLiteral("\n");
    m_lblLABEL[0]->setText(QStringLiteral("입력 방법") + nl + nl + QStringLiteral("코드/등급/구분은 아래와 같이") + nl
                           + QStringLiteral("숫자로 입력 후 저장버튼 클릭"));
    m_lblLABEL[1]->setText(QStringLiteral("▷코드   001부터 999까지"));
    m_lblLABEL[2]->setText(QStringLiteral("▷등급   중등 --> 1") + nl + QStringLiteral("          고등 --> 2") + nl
                           + QStringLiteral("          Kids --> 3"));
    m_lblLABEL[3]->setText(QStringLiteral("▷구분   남학 --> 1") + nl + QStringLiteral("          여학 --> 2") + nl
                           + QStringLiteral("          공학 --> 3"));

    // One limit serves all six columns, so the grid sets no tighter one for the code than for the
    // school name. The last column is static because remarks are written by the program, not
    // typed.
    constexpr int len = Upload::kCellChars;
    gsSpreadSetup(*m_SP1, {{"코드", 5, "M", spread::KindEdit, len}, {"등급", 5, "M", spread::KindEdit, len},
                           {"학교명", 30, "L", spread::KindEdit, len}, {"단축명", 20, "L", spread::KindEdit, len},
                           {"구분", 5, "L", spread::KindEdit, len}, {"비고", 50, "L", spread::KindStatic, len}});
    setGridShape();
}

void TORVA505::setGridShape()
{
    m_SP1->setMaxRows(Upload::kGridRows);
    m_SP1->setMaxCols(Upload::kGridColumns);
}

// Runs no query and leaves the grid as it is.
void TORVA505::m_Search()
{
    gsMousePointer(0);
}

void TORVA505::cmdViewSale2_Click()
{
    RedrawOff redraw{m_SP1};
    // Going through zero rows is what discards the typed contents; setGridShape alone only sets
    // the counts, and restores the empty rows here.
    m_SP1->setMaxRows(0);
    setGridShape();
}

// Grid rows and columns count from 1. Blank rows in between are copied too, because skipping one
// would shift all later rows when results are written back. A last of 0 gives an empty list.
QList<SchoolUploadRow> TORVA505::gridRows(int last) const
{
    QList<SchoolUploadRow> rows;
    for (int r = 1; r <= last; ++r) {
        SchoolUploadRow row;
        for (int c = 1; c <= Upload::kGridColumns; ++c)
            row.setCell(c, m_SP1->text(r, c));
        rows << row;
    }
    return rows;
}

void TORVA505::cmdUpload_Click()
{
    QList<SchoolUploadRow> rows = gridRows(m_SP1->DataRowCnt());
    // Declared outside the block so that the busy cursor and the redraw guard are destroyed before
    // the message is shown.
    Outcome outcome;
    {
        BusyCursor busy;
        outcome = m_logic.upload(rows);
        // The checks write the three-digit codes and their remarks back into the grid.
        // Remarks left below the rows taken into account belong to no row any more.
        const int checked = m_logic.dataRowCount(rows);
        RedrawOff redraw{m_SP1};
        for (int r = 1; r <= int(rows.size()); ++r) {
            // With five rows read and three taken into account, rows 1 to 3 get their code and
            // remark, while rows 4 and 5 keep what was typed and only lose their remark.
            if (r <= checked)
                m_SP1->setText(r, 1, rows.at(r - 1).code);
            m_SP1->setText(r, 6, r <= checked ? rows.at(r - 1).remark : QString());
        }
    }
    // After a refusal the rows stay in the grid, so the user can correct them by the remarks and
    // save again.
    gsShowOutcome(outcome);
    // Stored, or nothing to store: the grid is left empty for the next schools.
    if (outcome.ok())
        m_SP1->setMaxRows(0);
}

void TORVA505::pasteRange(const QString& text)
{
    gsShowOutcome(gsSpreadPasteRange(*m_SP1, text, Upload::kInputColumns, Upload::kGridColumns));
}

bool TORVA505::eventFilter(QObject* watched, QEvent* event)
{
    // The type is tested first, which is what makes the cast to a key event valid. Matching the
    // standard paste sequence covers the platform's other paste keys as well as Ctrl+V.
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->matches(QKeySequence::Paste)) {
        if (const QClipboard* clipboard = QGuiApplication::clipboard())
            pasteRange(clipboard->text());
        event->accept();
        // Returning true keeps the event from the view; otherwise the grid's own paste would run
        // as well.
        return true;
    }
    return BackOfficeScreen::eventFilter(watched, event);
}
