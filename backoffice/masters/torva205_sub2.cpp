/*
 * Lists the saved roster of one contract and changes or deletes the entries ticked in it. Showing
 * the dialog runs sSelectQuery, which reads the totals and then the filtered entries for the key.
 * Each listed row carries its sequence number in a column of width 0; tickedSeqs collects these
 * numbers, and cmdUpload_Click and cmdDelete_Click pass them to m_logic. After a success both run
 * the query again, so the grid shows what is stored and the ticks are gone. The key must be set
 * before the dialog is shown.
 */
#include "torva205_sub2.h"

#include "busyguard.h"
#include "cp949input.h"
#include "layouthelpers.h"
#include "login.h"
#include "masterparts.h"
#include "messages.h"
#include "outcome.h"
#include "spreadgrid.h"
#include "texthelpers.h"
#include "toolbarscreen.h"
#include "uibuttons.h"

#include <QButtonGroup>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTime>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// These two numbers follow the column order given to gsSpreadSetup in the constructor, so a column
// added before them means changing them too.
constexpr int kTickCol = 7;
constexpr int kSeqCol = 8;
// The list is filled up to at least this many lines: 12 entries give 30 lines, of which 13 to 30
// are blank, while 45 entries give 45.
constexpr int kLines = 30;

// The caller's array has to hold at least as many pointers as there are captions, as each button
// is stored at its caption's index. That index is also the group id and the end of the object
// name, so "optGB" gives optGB_0, optGB_1 and optGB_2. The box owns the buttons and their group.
QGroupBox* options(const QString& title, const QStringList& captions, const QString& name, QRadioButton** out,
                   QWidget* parent)
{
    auto* box = new QGroupBox(title, parent);
    auto* row = new QHBoxLayout(box);
    auto* group = new QButtonGroup(box);
    for (int i = 0; i < captions.size(); ++i) {
        out[i] = new QRadioButton(captions.at(i), box);
        out[i]->setObjectName(QStringLiteral("%1_%2").arg(name).arg(i));
        group->addButton(out[i], i);
        row->addWidget(out[i]);
    }
    return box;
}

}  // namespace

// Only builds and connects; nothing is queried here because the opener sets the key after
// construction.
TORVA205_SUB2::TORVA205_SUB2(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
                          | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint)
{
    setObjectName(QStringLiteral("TORVA205_SUB2"));
    setWindowTitle(QStringLiteral("명단조회"));
    setModal(true);
    QFont font(QStringLiteral("굴림체"));
    font.setPointSizeF(9.75);
    setFont(font);
    setFixedSize(gfTwipsToPixels(13620) - 100, gfTwipsToPixels(10185) - 40);

    SP1 = new SpreadGrid(this);
    SP1->setObjectName(QStringLiteral("SP1"));
    for (int i = 0; i < 2; ++i) {
        lblCount[i] = new QLabel(this);
        lblCount[i]->setObjectName(QStringLiteral("lblCount_%1").arg(i));
        lblCount[i]->setMinimumWidth(gfTwipsToPixels(600));
        lblCount[i]->setAlignment(Qt::AlignCenter);
    }
    auto* gender = options(QStringLiteral("성별"), {QStringLiteral("전체"), QStringLiteral("남자"), QStringLiteral("여자")},
                           QStringLiteral("optGB"), optGB, this);
    auto* choice = options(QStringLiteral("신청"), {QStringLiteral("전체"), QStringLiteral("참여"), QStringLiteral("불참")},
                           QStringLiteral("optChoice"), optChoice, this);
    // Checked at the start so that the first query, run from showEvent, is unfiltered.
    optGB[0]->setChecked(true);
    optChoice[0]->setChecked(true);
    txtName = new QLineEdit(this);
    txtName->setObjectName(QStringLiteral("txtName"));
    txtName->setAlignment(Qt::AlignCenter);
    // The limit is in CP949 bytes and is the same constant that the entry dialog applies to roster
    // cells.
    gsLimitCp949(txtName, G2bRosters::kTextBytes);
    cmdSelect = ui::dialogButton(QStringLiteral("cmdSelect"), QStringLiteral("조회"), this);
    // Neither button starts checked, which cmdUpload_Click reads as no choice made. As the group
    // is exclusive, a click can later move the choice to the other button but not take it away.
    auto* setGroup = new QButtonGroup(this);
    const QString setCaptions[2] = {QStringLiteral("참 여"), QStringLiteral("불 참")};
    for (int i = 0; i < 2; ++i) {
        optG2B[i] = new QRadioButton(setCaptions[i], this);
        optG2B[i]->setObjectName(QStringLiteral("optG2B_%1").arg(i));
        setGroup->addButton(optG2B[i], i);
    }
    txtG2BAmt = new QLineEdit(this);
    txtG2BAmt->setObjectName(QStringLiteral("txtG2BAmt"));
    txtG2BAmt->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The limit counts characters, so whatever separators the formatting puts in use up part of
    // the 14.
    txtG2BAmt->setMaxLength(14);
    cmdUpload = ui::dialogButton(QStringLiteral("cmdUpload"), QStringLiteral("수정"), this);
    cmdDelete = ui::dialogButton(QStringLiteral("cmdDelete"), QStringLiteral("삭제"), this);
    auto* instructions = new QLabel(this);
    instructions->setObjectName(QStringLiteral("lblLABEL_0"));
    instructions->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    instructions->setText(QStringList{QStringLiteral("수정 / 삭제 방법"), {}, QStringLiteral("1)좌측 List에서 해당 □ 체크"), {},
                                      QStringLiteral("2)내용 변경 후 [수정]버튼 클릭"), {},
                                      QStringLiteral("3)등록내용 삭제는 □ 체크 후 [삭제]버튼"), {},
                                      QStringLiteral("4)반, 번호, 이름, 성별 수정불가"),
                                      QStringLiteral("  (수정이 필요한 경우 삭제 후 재등록)")}
                              .join(QLatin1Char('\n')));
    auto* status = new QStatusBar(this);
    lblStatus = new QLabel(status);
    lblStatus->setObjectName(QStringLiteral("lblStatus"));
    status->addWidget(lblStatus, 1);
    status->addWidget(new QLabel(gsUserId + QStringLiteral(" / ") + gsUserName, status));
    status->addWidget(new QLabel(QTime::currentTime().toString(QStringLiteral("hh:mm:ss")), status));

    auto* left = new QVBoxLayout;
    auto* counts = new QHBoxLayout;
    counts->addWidget(new QLabel(QStringLiteral("ㅇ 등록 내용"), this));
    counts->addStretch(1);
    counts->addWidget(new QLabel(QStringLiteral("등록인원 ["), this));
    counts->addWidget(lblCount[0]);
    counts->addWidget(new QLabel(QStringLiteral("] / 신청인원 ["), this));
    counts->addWidget(lblCount[1]);
    counts->addWidget(new QLabel(QStringLiteral("]"), this));
    left->addLayout(counts);
    left->addWidget(SP1, 1);

    auto* right = new QGridLayout;
    right->addWidget(gender, 0, 0, 1, 2);
    right->addWidget(choice, 1, 0, 1, 2);
    right->addWidget(new QLabel(QStringLiteral("이  름"), this), 2, 0);
    right->addWidget(txtName, 2, 1);
    right->addWidget(cmdSelect, 3, 1);
    right->addWidget(new QLabel(QStringLiteral("신  청"), this), 4, 0);
    auto* setRow = new QHBoxLayout;
    setRow->addWidget(optG2B[0]);
    setRow->addWidget(optG2B[1]);
    right->addLayout(setRow, 4, 1);
    right->addWidget(new QLabel(QStringLiteral("신청금\n(변경할 금액 입력)"), this), 5, 0);
    right->addWidget(txtG2BAmt, 5, 1);
    auto* act = new QHBoxLayout;
    act->addWidget(cmdUpload);
    act->addWidget(cmdDelete);
    right->addLayout(act, 6, 1);
    right->addWidget(instructions, 7, 0, 1, 2);
    right->setRowStretch(7, 1);

    auto* body = new QHBoxLayout;
    body->addLayout(left, 1);
    body->addLayout(right);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(body, 1);
    layout->addWidget(status);

    // The first six columns are in the order in which sSelectQuery writes them. SEQ has width 0:
    // the user does not need it, but tickedSeqs does.
    gsSpreadSetup(*SP1,
                  {{"반", 5, "M"}, {"번호", 5, "M"}, {"이름", 15, "M"}, {"성별", 5, "M"}, {"신청", 5, "M"},
                   {"신청금액", 8, "R"}, {"□", 4, "M", spread::KindCheck}, {"SEQ", 0, "M"}},
                  SpreadLook{10, 0, true});

    for (QLineEdit* box : {txtName, txtG2BAmt}) {
        box->installEventFilter(this);
        gsEnterMovesFocus(box);
    }
    // textEdited is sent for the user's typing only, so text set by the formatting does not call
    // this handler again.
    connect(txtG2BAmt, &QLineEdit::textEdited, this, [this](const QString&) { gsNumberFormat(txtG2BAmt); });
    connect(cmdSelect, &QPushButton::clicked, this, &TORVA205_SUB2::sSelectQuery);
    connect(cmdUpload, &QPushButton::clicked, this, &TORVA205_SUB2::cmdUpload_Click);
    connect(cmdDelete, &QPushButton::clicked, this, &TORVA205_SUB2::cmdDelete_Click);
    connect(SP1, &SpreadGrid::doubleClicked, this, &TORVA205_SUB2::SP1_DblClick);
}

void TORVA205_SUB2::showEvent(QShowEvent* event)
{
    // Querying here rather than in the constructor means the key is already set. It also reads the
    // roster afresh if the dialog is shown again.
    QDialog::showEvent(event);
    sSelectQuery();
}

bool TORVA205_SUB2::eventFilter(QObject* watched, QEvent* event)
{
    // The selection is left for later because a mouse click that brings the focus goes on to place
    // the cursor, which would undo a selection made now. The event itself still goes on to the
    // box.
    if ((watched == txtName || watched == txtG2BAmt) && event->type() == QEvent::FocusIn) {
        auto* box = static_cast<QWidget*>(watched);
        gsSelectAllLater(box);
    }
    return QDialog::eventFilter(watched, event);
}

void TORVA205_SUB2::sSelectQuery()
{
    gsMousePointer(0);
    // The result is an optional within an optional. An empty outer one ends the query with labels
    // and list as they were; an empty inner one means there are no figures, and both labels go
    // blank. Only the key is passed, so the figures cover the contract and not the filtered list.
    const auto counts = m_logic.counts(key);
    if (!counts)
        return;
    lblCount[0]->setText(*counts ? QString::number((*counts)->entries) : QString());
    lblCount[1]->setText(*counts ? QString::number((*counts)->takingPart) : QString());

    using G = G2bRosters::Gender;
    using T = G2bRosters::Taking;
    // Each group has one button checked, so testing the second and third is enough and the first
    // is what remains.
    const G gender = optGB[1]->isChecked() ? G::Boys : optGB[2]->isChecked() ? G::Girls : G::All;
    const T taking = optChoice[1]->isChecked() ? T::Yes : optChoice[2]->isChecked() ? T::No : T::All;
    // The name filter is passed on as typed. If no list comes back, the rows already shown stay in
    // place.
    const auto rows = m_logic.list(key, gender, taking, txtName->text());
    if (!rows)
        return;
    // Dropping all rows also drops their ticks, so a tick cannot pass to another entry that lands
    // on the same line.
    SP1->setMaxRows(0);
    if (rows->isEmpty())
        return;
    RedrawOff redraw{SP1};
    SP1->setMaxRows(int(rows->size()));
    for (int r = 1; r <= int(rows->size()); ++r) {
        const RosterEntry& e = rows->at(r - 1);
        const QString cells[] = {e.ban, e.bun, e.name, e.gender, e.state};
        for (int c = 1; c <= 5; ++c)
            masterparts::setListCell(*SP1, r, c, cells[c - 1]);
        masterparts::setListFigure(*SP1, r, 6, e.amount);
        // Set to empty, which counts as unticked, since tickedSeqs accepts only "1".
        masterparts::setListCell(*SP1, r, kTickCol, QString());
        masterparts::setListFigure(*SP1, r, kSeqCol, e.seq);
    }
    lblStatus->setText(BackOfficeScreen::queryResultText(long(rows->size())));
    if (SP1->MaxRows() < kLines)
        SP1->setMaxRows(kLines);
}

QList<int> TORVA205_SUB2::tickedSeqs() const
{
    QList<int> seqs;
    const int last = SP1->DataRowCnt();
    // A tick on a blank filler line has no sequence number and is skipped, so it cannot reach the
    // logic as entry 0.
    for (int r = 1; r <= last; ++r)
        if (SP1->value(r, kTickCol) == QLatin1String("1") && !SP1->text(r, kSeqCol).trimmed().isEmpty())
            seqs << int(SP1->number(r, kSeqCol));
    return seqs;
}

void TORVA205_SUB2::cmdUpload_Click()
{
    const QList<int> seqs = tickedSeqs();
    // Only a change to several entries asks first: one tick goes straight on, three ticks need an
    // "OK". With no tick the logic is still called with an empty list, and its outcome is what the
    // user sees.
    if (seqs.size() > 1 && gfMessage(8072) != QLatin1String("OK"))
        return;
    // Three states are needed: true, false, and empty when neither button is checked. The logic
    // class decides what an empty one means.
    std::optional<bool> taking;
    if (optG2B[0]->isChecked())
        taking = true;
    else if (optG2B[1]->isChecked())
        taking = false;
    // The amount goes over as the text in the box, formatting included. Neither it nor the choice
    // is reset afterwards, so both are ready for the next entries.
    const Outcome outcome = whileBusy([&] { return m_logic.change(key, seqs, taking, txtG2BAmt->text()); });
    gsShowOutcome(outcome);
    if (outcome.ok())
        sSelectQuery();
}

void TORVA205_SUB2::cmdDelete_Click()
{
    // Follows the same steps as cmdUpload_Click, with its own question for more than one entry.
    // The new query after a success also brings the two head counts up to date.
    const QList<int> seqs = tickedSeqs();
    if (seqs.size() > 1 && gfMessage(8073) != QLatin1String("OK"))
        return;
    const Outcome outcome = whileBusy([&] { return m_logic.remove(key, seqs); });
    gsShowOutcome(outcome);
    if (outcome.ok())
        sSelectQuery();
}

void TORVA205_SUB2::SP1_DblClick(int col, int row)
{
    // Row 0 is the header; double-clicks elsewhere do nothing.
    if (col != kTickCol || row != 0)
        return;
    // The first row decides for all: if it is unticked, every listed row gets ticked, even where
    // some already were; if it is ticked, all are unticked. DataRowCnt is read once before the
    // writing, so the new ticks cannot stretch the loop.
    const bool tick = SP1->value(1, kTickCol) != QLatin1String("1");
    const int last = SP1->DataRowCnt();
    for (int r = 1; r <= last; ++r)
        SP1->setValue(r, kTickCol, tick ? QStringLiteral("1") : QStringLiteral("0"));
}
