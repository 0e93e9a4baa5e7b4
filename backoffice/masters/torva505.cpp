#include "busyguard.h"
#include "torva505.h"

#include "layouthelpers.h"
#include "messages.h"
#include "screenregistry.h"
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


namespace up = schoolupload;

TORVA505::TORVA505() : BackOfficeScreen(QStringLiteral("TORVA505"), QStringLiteral("학교 업로드"))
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

    gsSpreadInit(*m_SP1, QStringLiteral("굴림체"), 10, 18, 18, 0, 12632256, 3, true, false, 1);
    setGridShape();
    const struct { const char* header; double width; const char* align; } cols[] = {
        {"코드", 5, "M"}, {"등급", 5, "M"}, {"학교명", 30, "L"}, {"단축명", 20, "L"}, {"구분", 5, "L"}, {"비고", 50, "L"},
    };
    for (int c = 0; c < up::kGridColumns; ++c)
        gsSpreadColSet(*m_SP1, c + 1, QString::fromUtf8(cols[c].header),
                       c < up::kInputColumns ? spread::KindEdit : spread::KindStatic, cols[c].width,
                       up::kCellChars, QLatin1String(cols[c].align));
}

void TORVA505::setGridShape()
{
    m_SP1->setMaxRows(up::kGridRows);
    m_SP1->setMaxCols(up::kGridColumns);
}

void TORVA505::m_Search()
{
    gsMousePointer(0);
}

void TORVA505::cmdViewSale2_Click()
{
    m_SP1->setReDraw(false);
    m_SP1->setMaxRows(0);
    setGridShape();
    m_SP1->setReDraw(true);
}

QList<up::Row> TORVA505::gridRows() const
{
    QList<up::Row> rows;
    const int last = m_SP1->DataRowCnt();
    for (int r = 1; r <= last; ++r) {
        up::Row row;
        for (int c = 1; c <= up::kGridColumns; ++c)
            row.setCell(c, m_SP1->text(r, c));
        rows << row;
    }
    return rows;
}

void TORVA505::cmdUpload_Click()
{
    gsMousePointer(1);
    QList<up::Row> rows = gridRows();
    const up::Outcome outcome = up::upload(rows);
    // The checks write the three-digit codes and their remarks back into the grid.
    // Remarks left below the rows taken into account belong to no row any more.
    const int checked = up::dataRowCount(rows);
    m_SP1->setReDraw(false);
    for (int r = 1; r <= int(rows.size()); ++r) {
        if (r <= checked)
            m_SP1->setText(r, 1, rows.at(r - 1).code);
        m_SP1->setText(r, 6, r <= checked ? rows.at(r - 1).remark : QString());
    }
    m_SP1->setReDraw(true);
    gsMousePointer(0);
    switch (outcome) {
    case up::Outcome::Empty:
    case up::Outcome::Saved:
        m_SP1->setMaxRows(0);
        break;
    case up::Outcome::Refused:
        gfMessage(8071);
        break;
    case up::Outcome::ReadFailed:
    case up::Outcome::Failed:
        break;
    }
}

void TORVA505::pasteRange(const QString& text)
{
    const QList<QStringList> range = up::parseRange(text);
    QList<up::Row> rows;
    for (int r = 1; r <= m_SP1->MaxRows(); ++r) {
        up::Row row;
        for (int c = 1; c <= up::kGridColumns; ++c)
            row.setCell(c, m_SP1->text(r, c));
        rows << row;
    }
    const int row = std::max(1, m_SP1->activeRow());
    const int col = std::max(1, m_SP1->activeCol());
    switch (up::paste(rows, row, col, range, m_SP1->MaxRows())) {
    case up::PasteStatus::TooManyRows:
        gfMessageText(up::tooManyRowsText());
        return;
    case up::PasteStatus::Empty:
        return;
    case up::PasteStatus::Pasted:
        break;
    }
    m_SP1->setReDraw(false);
    for (int r = row; r < row + range.size(); ++r)
        for (int c = col; c <= up::kInputColumns; ++c)
            m_SP1->typeIn(r, c, rows.at(r - 1).cell(c));
    m_SP1->setReDraw(true);
}

bool TORVA505::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->matches(QKeySequence::Paste)) {
        if (const QClipboard* clipboard = QGuiApplication::clipboard())
            pasteRange(clipboard->text());
        event->accept();
        return true;
    }
    return BackOfficeScreen::eventFilter(watched, event);
}
