/*
 * Takes a contract's roster from a spreadsheet paste, marks cells that are too long and hands the
 * lines to m_logic to save. A paste is caught in eventFilter and written by pasteRange; an edited
 * cell runs refreshRemark for its row and countRows for the label. Both saves read the grid
 * through gridRows, send the lines with the public key and use showBack to bring back the amounts.
 * The dialog opens for replacing the roster; cmdNew_Click turns it to adding, and nothing in the
 * class turns it back. The key is read at the moment of saving, so it has to be set before then.
 */
#include "torva205_sub.h"

#include "busyguard.h"
#include "cp949.h"
#include "layouthelpers.h"
#include "login.h"
#include "outcome.h"
#include "rangepaste.h"
#include "spreadgrid.h"
#include "uibuttons.h"

#include <QAbstractItemView>
#include <QClipboard>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>
#include <QTime>
#include <QVBoxLayout>

namespace {

using Rosters = G2bRosters;
// The remarks of a paste go into a column after the six the roster takes.
constexpr int kRemarkCol = Rosters::kColumns + 1;

}  // namespace

// Creates the widgets first, then lays out the grid, and connects the signals last. sSpreadSet
// writes to both SP1 and lblCount, so neither may be created after it.
TORVA205_SUB::TORVA205_SUB(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
                          | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint)
{
    setObjectName(QStringLiteral("TORVA205_SUB"));
    setWindowTitle(QStringLiteral("명단등록"));
    setModal(true);
    QFont font(QStringLiteral("굴림체"));
    font.setPointSizeF(9.75);
    setFont(font);
    // Narrower than drawn, so that it fits a screen of 1024 x 768.
    setFixedSize(gfTwipsToPixels(13620) - 100, gfTwipsToPixels(10185) - 40);

    SP1 = new SpreadGrid(this);
    SP1->setObjectName(QStringLiteral("SP1"));
    lblCount = new QLabel(QStringLiteral("0"), this);
    lblCount->setObjectName(QStringLiteral("lblCount"));
    lblLABEL = new QLabel(this);
    lblLABEL->setObjectName(QStringLiteral("lblLABEL_0"));
    lblLABEL->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    cmdUpload = ui::dialogButton(QStringLiteral("cmdUpload"), QStringLiteral("저장"), this);
    cmdAdd = ui::dialogButton(QStringLiteral("cmdAdd"), QStringLiteral("추가저장"), this);
    // Adding waits for cmdNew_Click, which turns the replacing save off in the same step, so this
    // class does not offer both saves at once.
    cmdAdd->setEnabled(false);
    cmdNew = ui::dialogButton(QStringLiteral("cmdNew"), QStringLiteral("추가"), this);
    cmdViewSale2 = ui::dialogButton(QStringLiteral("cmdViewSale2"), QStringLiteral("초기화"), this);

    auto* left = new QVBoxLayout;
    left->addWidget(new QLabel(QStringLiteral("ㅇ UP_LOAD 내용"), this));
    left->addWidget(SP1, 1);
    auto* countLine = new QHBoxLayout;
    countLine->addWidget(new QLabel(QStringLiteral("UP_LOAD 계체수"), this));
    countLine->addWidget(lblCount);
    countLine->addWidget(new QLabel(QStringLiteral("명"), this));
    countLine->addStretch(1);
    left->addLayout(countLine);

    auto* right = new QVBoxLayout;
    right->addWidget(lblLABEL, 1);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {cmdUpload, cmdAdd, cmdNew, cmdViewSale2})
        buttons->addWidget(b);
    right->addLayout(buttons);

    auto* work = new QHBoxLayout;
    work->addLayout(left, 1);
    work->addLayout(right);
    // Panel 1 stays empty; then the user and the time the dialog opened.
    auto* status = new QStatusBar(this);
    status->setObjectName(QStringLiteral("sbStatusBar"));
    status->addWidget(new QLabel(status), 1);
    status->addWidget(new QLabel(gsUserId + QStringLiteral(" / ") + gsUserName, status));
    status->addWidget(new QLabel(QTime::currentTime().toString(QStringLiteral("hh:mm:ss")), status));
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(work, 1);
    layout->addWidget(status);

    const QStringList lines{QStringLiteral("입력 방법"), {}, QStringLiteral("1)수취한 명단을 좌측폼과 동일하게 정리한다."), {},
                            QStringLiteral("2)성별 및 신청구분은 문자로 표기된 원본자료를"),
                            QStringLiteral("  아래와 같이 숫자표기로 변경하여 입력한다."), {},
                            QStringLiteral(" ▷성별   남학 --> 1"), QStringLiteral("          여학 --> 2"),
                            QStringLiteral("          성별분류 안될 경우 --> 3"), {}, QStringLiteral(" ▷신청    2"), {},
                            QStringLiteral("3)완성된 Excel파일을 드래그하여 Ctrl+C로 복사"),
                            QStringLiteral("  하여 좌측 폼에 Ctrl+V로 붙여넣는다."), {},
                            QStringLiteral("4)입력 내용 확인 후 [등록] 버튼을 클릭한다."), {},
                            QStringLiteral("5)내용을 다시 등록해야 할 경우 [새로하기]를"),
                            QStringLiteral("  클릭하여 입력 내용을 삭제 후 재사도 한다."), {},
                            QStringLiteral("※ [등록] 버튼을 클릭 시 이전 내용은 삭제됩니다.")};
    lblLABEL->setText(lines.join(QLatin1Char('\n')));

    // Runs before changed is connected, so laying out the empty grid does not start refreshRemark
    // or countRows.
    sSpreadSet();
    // The grid's own paste would drop the rows that do not fit without a word.
    for (QAbstractItemView* view : SP1->findChildren<QAbstractItemView*>())
        view->installEventFilter(this);

    // The remark column is outside the tested range, so a remark written by refreshRemark cannot
    // lead to another refresh of the same row.
    connect(SP1, &SpreadGrid::changed, this, [this](int col, int row) {
        if (col >= 1 && col <= Rosters::kColumns)
            refreshRemark(row);
        countRows();
    });
    connect(cmdUpload, &QPushButton::clicked, this, &TORVA205_SUB::cmdUpload_Click);
    connect(cmdAdd, &QPushButton::clicked, this, &TORVA205_SUB::cmdAdd_Click);
    connect(cmdNew, &QPushButton::clicked, this, &TORVA205_SUB::cmdNew_Click);
    connect(cmdViewSale2, &QPushButton::clicked, this, &TORVA205_SUB::cmdViewSale2_Click);
}

void TORVA205_SUB::sSpreadSet()
{
    // One byte limit serves all six input columns, and refreshRemark tests against the same
    // constant. The remark is static because the program writes it. The column order here is the
    // one gridRows and showBack address by number.
    constexpr int len = Rosters::kTextBytes;
    gsSpreadSetup(*SP1,
                  {{"반", 4, "M", spread::KindEdit, len}, {"번호", 7, "M", spread::KindEdit, len},
                   {"이름", 15, "M", spread::KindEdit, len}, {"성별", 5, "M", spread::KindEdit, len},
                   {"신청", 5, "M", spread::KindEdit, len}, {"신청금액", 8, "R", spread::KindEdit, len},
                   {"비고", 16, "L", spread::KindStatic, 0}},
                  SpreadLook{10, 0, true});
    sSpreadClear();
    lblCount->setText(QStringLiteral("0"));
}

void TORVA205_SUB::sSpreadClear()
{
    // Going down to no rows first throws away the old cells; setting kGridRows alone would keep
    // the contents of rows that already exist.
    RedrawOff redraw{SP1};
    SP1->setMaxRows(0);
    SP1->setMaxRows(Rosters::kGridRows);
    SP1->setMaxCols(kRemarkCol);
}

void TORVA205_SUB::refreshRemark(int row)
{
    // The remark names the cells that still do not fit; it goes once they are corrected.
    QString remark;
    // Length is measured in CP949 bytes, not characters: a Hangul syllable counts two and a Latin
    // letter one, so "가나다" is 6 and "abc" is 3. Row 0 holds the headings, which gives the remark
    // the name of the column. Several long cells in a row add up to one joined remark.
    for (int c = 1; c <= Rosters::kColumns; ++c)
        if (cp949::byteLength(SP1->text(row, c)) > Rosters::kTextBytes)
            remark += rangepaste::tooLongRemark(SP1->text(0, c));
    // Rows whose remark is already right are not written again, which spares a cell write on most
    // edits.
    if (SP1->text(row, kRemarkCol) != remark)
        SP1->setText(row, kRemarkCol, remark);
}

void TORVA205_SUB::countRows()
{
    // The number comes from the logic class, given the same rows a save would send, so the rule
    // for what counts as a line stays there and not in the dialog.
    lblCount->setText(QString::number(m_logic.dataRowCount(gridRows())));
}

QList<RosterInputRow> TORVA205_SUB::gridRows() const
{
    QList<RosterInputRow> rows;
    const int last = SP1->DataRowCnt();
    for (int r = 1; r <= last; ++r)
        rows.append({SP1->text(r, 1), SP1->text(r, 2), SP1->text(r, 3), SP1->text(r, 4), SP1->text(r, 5),
                     SP1->text(r, 6), SP1->text(r, kRemarkCol)});
    return rows;
}

void TORVA205_SUB::showBack(const QList<RosterInputRow>& rows)
{
    // An amount without a number was saved as 0, which the grid then shows.
    RedrawOff redraw{SP1};
    // Bounded by both the list and the grid, so neither is read past its end. Only amounts that
    // differ are written.
    for (int r = 1; r <= int(rows.size()) && r <= SP1->MaxRows(); ++r)
        if (SP1->text(r, 6) != rows.at(r - 1).amount)
            SP1->setText(r, 6, rows.at(r - 1).amount);
}

void TORVA205_SUB::cmdUpload_Click()
{
    // The rows are a local copy that the save may alter. If the outcome is not ok, the grid keeps
    // what was entered, so it can be corrected and saved again.
    QList<RosterInputRow> rows = gridRows();
    const Outcome outcome = whileBusy([&] { return m_logic.replace(key, rows); });
    gsShowOutcome(outcome);
    if (!outcome.ok())
        return;
    showBack(rows);
    // Saved: the grid stays empty until "초기화" or "추가".
    SP1->setMaxRows(0);
}

void TORVA205_SUB::cmdAdd_Click()
{
    // Unlike cmdUpload_Click, a success leaves the lines in the grid, so the amounts put back by
    // showBack stay visible.
    QList<RosterInputRow> rows = gridRows();
    const Outcome outcome = whileBusy([&] { return m_logic.add(key, rows); });
    gsShowOutcome(outcome);
    if (outcome.ok())
        showBack(rows);
}

void TORVA205_SUB::cmdNew_Click()
{
    // Starts with an empty grid, so lines meant for a replacing save are not carried over into an
    // added one. The three disabled buttons stay off for the rest of the dialog's life.
    sSpreadClear();
    cmdUpload->setEnabled(false);
    cmdViewSale2->setEnabled(false);
    cmdNew->setEnabled(false);
    cmdAdd->setEnabled(true);
}

void TORVA205_SUB::cmdViewSale2_Click()
{
    // Empties the grid only; the saved roster and the state of the buttons are left alone.
    sSpreadClear();
}

void TORVA205_SUB::pasteRange(const QString& text)
{
    // Only the first six columns take pasted text; the seventh is handed over for the remarks. The
    // count is then taken again for the grid as a whole, whatever signals the paste gave.
    gsShowOutcome(gsSpreadPasteRange(*SP1, text, Rosters::kColumns, kRemarkCol));
    countRows();
}

bool TORVA205_SUB::eventFilter(QObject* watched, QEvent* event)
{
    // Matching the standard paste key covers each shortcut the platform defines for it, not just
    // Ctrl+V. Returning true keeps the key from the grid view, which would otherwise paste a
    // second time by its own rules.
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->matches(QKeySequence::Paste)) {
        if (const QClipboard* clipboard = QGuiApplication::clipboard())
            pasteRange(clipboard->text());
        event->accept();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}
