/*
 * Runs the window that lists held units and marks them as secured or altered. A list button
 * gathers the filters into a BoardFilter, m_logic reads the rows, and unitlist::show fills the
 * grid and m_keys together, so that grid row r belongs to m_keys[r - 1]. The action buttons turn
 * ticked rows into keys, write the mark through m_marks, print keeping tags through m_tag where
 * wanted, and then run the last list again from m_lastList. Tags must be printed before that
 * reload, because it empties both the grid and the keys.
 */
#include "frmreserve.h"

#include "terminalsession.h"

#include "busyguard.h"
#include "cp949input.h"
#include "database.h"
#include "layouthelpers.h"
#include "messages.h"
#include "multiselectpicker.h"
#include "spreadgrid.h"
#include "terminalboxes.h"
#include "terminalclock.h"
#include "texthelpers.h"
#include "unitlist.h"
#include "windowkit.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

constexpr long kRed = 255;
constexpr long kGridLines = 12632256;
// The column table in Form_cls_rtn has this size. Raising it without adding an entry there would
// leave a null header and alignment.
constexpr int kColumns = 19;
// The list buttons' colours: the last list and the last action stand out.
const QString& kIdle = windowkit::kListButton;
const QString& kChosen = windowkit::kChosenButton;

// The widgets arrive as children of the filter frame; adding them to this layout moves them under
// the box, which then owns them.
QGroupBox* filterBox(QWidget* parent, const QString& title, std::initializer_list<QWidget*> content)
{
    auto* box = new QGroupBox(title, parent);
    auto* l = new QHBoxLayout(box);
    l->setContentsMargins(4, 0, 4, 2);
    l->setSpacing(4);
    for (QWidget* w : content)
        l->addWidget(w);
    return box;
}

// Keeps a failed read apart from an empty one: no value stays no value, while an empty list gives
// a picker without rows.
std::optional<QList<MultiSelectPicker::Row>> pickRows(const std::optional<QList<BoardPick>>& picks)
{
    if (!picks)
        return std::nullopt;
    QList<MultiSelectPicker::Row> rows;
    for (const BoardPick& p : *picks)
        rows.append({p.code, p.name, p.split});
    return rows;
}

}  // namespace

// Builds the controls first, because the pickers are tied to their buttons and Form_cls_rtn fills
// the grid, the lists and the dates. The season is chosen last, since Form_cls_rtn does not set
// it.
frmReserve::frmReserve(TerminalSession& session)
    : QDialog(nullptr, Qt::Dialog | Qt::FramelessWindowHint)
    , m_session(session)
    , m_logic(session.store)
    , m_tag(session.store, session.printer)
{
    // The design's 15450 x 10935 twips.
    QVBoxLayout* outer =
        windowkit::blueWindow(this, QStringLiteral("frmReserve"), QStringLiteral("예수관리"), 15450, 10935, &lblFExit1, &lblFTitle1);
    connect(lblFExit1, &QPushButton::clicked, this, &frmReserve::lblFExit1_Click);

    auto* body = new QVBoxLayout;
    body->setContentsMargins(4, 4, 4, 4);
    body->setSpacing(4);

    // Filters: two rows of captioned frames, the status buttons at the right.
    QFrame* filters = windowkit::greyFrame(this, QStringLiteral("Frame1"));
    auto* grid = new QGridLayout(filters);
    grid->setContentsMargins(6, 2, 6, 4);
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(2);
    const auto radio = [&](const char* caption, const QString& name) {
        auto* r = new QRadioButton(QString::fromUtf8(caption), filters);
        r->setObjectName(name);
        return r;
    };
    auto* seasons = new QWidget(filters);
    optSeason[0] = radio("동복", QStringLiteral("optSeason0"));
    optSeason[1] = radio("하복", QStringLiteral("optSeason1"));
    auto* genders = new QWidget(filters);
    optSchDivi[0] = radio("전체", QStringLiteral("optSchDivi0"));
    optSchDivi[1] = radio("남", QStringLiteral("optSchDivi1"));
    optSchDivi[2] = radio("여", QStringLiteral("optSchDivi2"));
    // Each option group decides alone.
    auto* seasonRow = new QHBoxLayout(seasons);
    seasonRow->setContentsMargins(0, 0, 0, 0);
    // Radio buttons exclude each other among the children of one parent. Left under the filter
    // frame, all five would form one group, and choosing a gender would clear the season.
    for (QRadioButton* r : optSeason) { r->setParent(seasons); seasonRow->addWidget(r); }
    auto* genderRow = new QHBoxLayout(genders);
    genderRow->setContentsMargins(0, 0, 0, 0);
    for (QRadioButton* r : optSchDivi) { r->setParent(genders); genderRow->addWidget(r); }
    grid->addWidget(filterBox(filters, QStringLiteral("시즌"), {seasons}), 0, 0);
    grid->addWidget(filterBox(filters, QStringLiteral("성별"), {genders}), 1, 0);

    cmdUniType = windowkit::button(filters, QStringLiteral("전체"), 26);
    cmdUniType->setObjectName(QStringLiteral("cmdUniType"));
    cmdUniType->setMinimumWidth(110);
    cmdSerchSch = windowkit::button(filters, QStringLiteral("전체"), 26);
    cmdSerchSch->setObjectName(QStringLiteral("cmdSerchSch"));
    cmdSerchSch->setMinimumWidth(110);
    grid->addWidget(filterBox(filters, QStringLiteral("복종"), {cmdUniType}), 0, 1);
    grid->addWidget(filterBox(filters, QStringLiteral("학교"), {cmdSerchSch}), 1, 1);

    for (int i = 0; i < 2; ++i) {
        cboYY[size_t(i)] = new QComboBox(filters);
        cboYY[size_t(i)]->setObjectName(QStringLiteral("cboYY%1").arg(i));
        cboYY[size_t(i)]->setEditable(false);
    }
    auto* tilde1 = new QLabel(QStringLiteral("~"), filters);
    grid->addWidget(filterBox(filters, QStringLiteral("년식"), {cboYY[0], tilde1, cboYY[1]}), 0, 2);
    const auto date = [&](const char* name) {
        auto* d = new QDateEdit(filters);
        d->setObjectName(QLatin1String(name));
        d->setCalendarPopup(true);
        d->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
        return d;
    };
    dtpEnd = date("dtpEnd");
    dtpStart = date("dtpStart");
    auto* tilde2 = new QLabel(QStringLiteral("~"), filters);
    // The later date stands on the left and the earlier one on the right, in the same order as the
    // two year boxes.
    grid->addWidget(filterBox(filters, QStringLiteral("조회기간"), {dtpEnd, tilde2, dtpStart}), 1, 2);

    const auto textBox = [&](const char* name, int bytes) {
        auto* e = new QLineEdit(filters);
        e->setObjectName(QLatin1String(name));
        e->setAlignment(Qt::AlignCenter);
        e->setFont(windowkit::boxFont(11.25));
        e->setMinimumWidth(130);
        gsLimitCp949(e, bytes);
        gsSelectAllOnEntry(e);
        // Enter in either text box runs the plain list "조회", whichever list was shown last.
        connect(e, &QLineEdit::returnPressed, this, [this] { cmdChoice_Click(0); });
        return e;
    };
    // Twice the characters in CP949 bytes: 13 for the telephone, 20 for the name.
    txtTel = textBox("txtTel", 26);
    txtName = textBox("txtName", 40);
    gsTelBox(txtTel);
    grid->addWidget(filterBox(filters, QStringLiteral("전화"), {txtTel}), 0, 3);
    grid->addWidget(filterBox(filters, QStringLiteral("이름"), {txtName}), 1, 3);
    grid->setColumnStretch(3, 1);

    // The order is fixed by use: the index goes to cmdChoice_Click, which casts it to BoardStatus,
    // and it also picks the button's place below. Moving a caption alone would make it run another
    // list.
    const char* choices[] = {"조회", "미확보", "예약확보", "미수선", "수선완료"};
    // (0) "조회" below; "예약확보" above "미확보", "수선완료" above "미수선".
    const int places[5][2] = {{1, 4}, {1, 5}, {0, 5}, {1, 6}, {0, 6}};
    for (int i = 0; i < 5; ++i) {
        cmdChoice[size_t(i)] = windowkit::button(filters, QString::fromUtf8(choices[i]), 34);
        cmdChoice[size_t(i)]->setObjectName(QStringLiteral("cmdChoice%1").arg(i));
        cmdChoice[size_t(i)]->setMinimumWidth(gfTwipsToPixels(1050));
        windowkit::paint(cmdChoice[size_t(i)], i == 0 ? kChosen : kIdle);
        grid->addWidget(cmdChoice[size_t(i)], places[i][0], places[i][1]);
        connect(cmdChoice[size_t(i)], &QPushButton::clicked, this, [this, i] { cmdChoice_Click(i); });
    }
    body->addWidget(filters);

    // Actions.
    QFrame* actions = windowkit::greyFrame(this, QStringLiteral("Frame2"));
    auto* row = new QHBoxLayout(actions);
    row->setContentsMargins(8, 4, 8, 4);
    row->setSpacing(6);
    const auto label = [&](const char* text) {
        auto* l = new QLabel(QString::fromUtf8(text), actions);
        l->setFont(windowkit::boxFont(11));
        return l;
    };
    row->addWidget(label("Keeping Tag"));
    cboKeep = new QComboBox(actions);
    cboKeep->setObjectName(QStringLiteral("cboKeep"));
    cboKeep->setMinimumWidth(gfTwipsToPixels(1425));
    row->addWidget(cboKeep);
    row->addSpacing(12);
    row->addWidget(label("예약"));
    const auto action = [&](const char* caption, const QString& name) {
        auto* b = windowkit::button(actions, QString::fromUtf8(caption), 34);
        b->setObjectName(name);
        b->setMinimumWidth(gfTwipsToPixels(1050));
        windowkit::paint(b, kIdle);
        return b;
    };
    cmdReserve[0] = action("예약확보", QStringLiteral("cmdReserve0"));
    cmdReserve[1] = action("확보취소", QStringLiteral("cmdReserve1"));
    cmdKeepPrt = action("TAG", QStringLiteral("cmdKeepPrt"));
    row->addWidget(cmdReserve[0]);
    row->addWidget(cmdReserve[1]);
    row->addWidget(cmdKeepPrt);
    row->addSpacing(12);
    row->addWidget(label("수선"));
    cmdRepair[0] = action("수선완료", QStringLiteral("cmdRepair0"));
    cmdRepair[1] = action("완료취소", QStringLiteral("cmdRepair1"));
    cmdRepair[2] = action("수선중", QStringLiteral("cmdRepair2"));
    // Hidden but still created, so the loops over cmdRepair can connect, lay out and repaint all
    // three without a null check.
    cmdRepair[2]->hide();
    for (QPushButton* b : cmdRepair) row->addWidget(b);
    row->addStretch(1);
    for (int i = 0; i < 2; ++i)
        connect(cmdReserve[size_t(i)], &QPushButton::clicked, this, [this, i] { cmdReserve_Click(i); });
    for (int i = 0; i < 3; ++i)
        connect(cmdRepair[size_t(i)], &QPushButton::clicked, this, [this, i] { cmdRepair_Click(i); });
    connect(cmdKeepPrt, &QPushButton::clicked, this, &frmReserve::cmdKeepPrt_Click);
    body->addWidget(actions);

    QFrame* list = windowkit::greyFrame(this, QStringLiteral("Frame3"));
    auto* listCol = new QVBoxLayout(list);
    listCol->setContentsMargins(4, 4, 4, 4);
    GRPSP1 = new SpreadGrid(list);
    GRPSP1->setObjectName(QStringLiteral("GRPSP1"));
    listCol->addWidget(GRPSP1);
    connect(GRPSP1, &SpreadGrid::clicked, this, &frmReserve::GRPSP1_Click);
    body->addWidget(list, 1);
    outer->addLayout(body, 1);

    buildPickers();
    Form_cls_rtn();
    // The season the day was opened with.
    optSeason[m_session.store.season.trimmed() == QLatin1String("N") ? 0 : 1]->setChecked(true);
}

// The fill functions read the radio buttons when they are called, not here, where none is checked
// yet. Schools depend on the gender alone, garment kinds on the gender and the season.
void frmReserve::buildPickers()
{
    schoolPicker = windowkit::schoolPicker(cmdSerchSch, this, 2925, 1830);
    schoolPicker->setObjectName(QStringLiteral("Frame4"));
    schoolPicker->setFill([this]() -> std::optional<QList<MultiSelectPicker::Row>> {
        return pickRows(m_logic.pickerSchools(gender()));
    });
    itemPicker = windowkit::itemPicker(cmdUniType, this, 2910, 1290);
    itemPicker->setObjectName(QStringLiteral("Frame5"));
    itemPicker->setFill([this]() -> std::optional<QList<MultiSelectPicker::Row>> {
        return pickRows(m_logic.pickerItems(gender(), optSeason[0]->isChecked()));
    });
}

// Puts the grid, the tag choice, the year and date ranges, the gender and the text boxes to their
// starting values. The season and the selections in the two pickers are left as they are.
void frmReserve::Form_cls_rtn()
{
    gsSpreadInit(*GRPSP1, QStringLiteral("굴림체"), 10, 18, 18, 0, kGridLines, 3, false, true, 1);
    GRPSP1->setMaxRows(30);
    GRPSP1->setMaxCols(kColumns);
    const struct {
        const char* header;
        double width;
        const char* align;
        long kind;
    } columns[kColumns] = {
        {"접수일", 6, "M", spread::KindStatic}, {"No", 5, "M", spread::KindStatic},
        {"이름", 8, "M", spread::KindStatic},   {"연락처", 14, "M", spread::KindStatic},
        {"성별", 5, "M", spread::KindStatic},   {"학교", 10, "L", spread::KindStatic},
        {"품명", 15, "L", spread::KindStatic},  {"Sz", 4, "M", spread::KindStatic},
        {"수량", 4, "M", spread::KindStatic},   {"예약", 5, "M", spread::KindStatic},
        {"수선", 5, "M", spread::KindStatic},   {"□", 4, "M", spread::KindCheck},
        {"수선내용", 25, "L", spread::KindStatic}, {"지급", 5, "M", spread::KindStatic},
        {"메모", 20, "L", spread::KindStatic},  {"ORDDT", 0, "M", spread::KindStatic},
        {"ORDSEQ", 0, "M", spread::KindStatic}, {"PKEY", 0, "M", spread::KindStatic},
        {"RESEQ", 0, "M", spread::KindStatic}};
    bool ok = true;
    for (int c = 0; c < kColumns; ++c)
        ok = gsSpreadColSet(*GRPSP1, c + 1, QString::fromUtf8(columns[c].header), columns[c].kind, columns[c].width, 100,
                            QLatin1String(columns[c].align))
             && ok;
    gsSpreadColsFrozen(*GRPSP1, 7);
    gsSpreadColMerge(*GRPSP1, 1, 4);
    if (!ok)
        gsErrorLog(GRPSP1->lastError(), QStringLiteral("frmReserve : Form_cls_rtn"));

    cboKeep->clear();
    cboKeep->addItems({QStringLiteral("자동발행"), QStringLiteral("별도발행")});
    cboKeep->setCurrentIndex(0);

    // The next calendar year down to four years back; the default range spans all six.
    const int year = terminalclock::today().year();
    // In 2025 both boxes hold "26", "25", "24", "23", "22", "21"; the left one starts on "26" and
    // the right one on "21". The padding keeps a year such as 2005 as "05".
    for (QComboBox* c : cboYY) {
        c->clear();
        for (int y = year + 1; y >= year - 4; --y)
            c->addItem(QStringLiteral("%1").arg(y % 100, 2, 10, QLatin1Char('0')));
    }
    cboYY[0]->setCurrentIndex(0);
    cboYY[1]->setCurrentIndex(cboYY[1]->count() - 1);
    const QDate today = terminalclock::today();
    // When the earlier month is shorter, Qt takes its last day: 31 May goes back to 28 February,
    // or 29 in a leap year.
    dtpStart->setDate(today.addMonths(-3));
    dtpEnd->setDate(today);
    optSchDivi[0]->setChecked(true);
    txtName->clear();
    txtTel->clear();
}

// 0 stands for everyone, 1 for "남" and 2 for "여"; 0 is also the answer while no button is checked.
int frmReserve::gender() const
{
    return optSchDivi[1]->isChecked() ? 1 : optSchDivi[2]->isChecked() ? 2 : 0;
}

void frmReserve::cmdChoice_Click(int index)
{
    if (index < 0 || index > 4)
        return;
    // Kept before the read, so a later reload repeats this choice even if the read now fails.
    m_lastList = index;
    for (int i = 0; i < 5; ++i) windowkit::paint(cmdChoice[size_t(i)], i == index ? kChosen : kIdle);
    // Rows and keys are emptied together before the read. If it fails, the grid has no old rows
    // left that could be ticked and marked.
    GRPSP1->setMaxRows(0);
    m_keys.clear();

    BoardFilter f;
    f.winter = optSeason[0]->isChecked();
    f.gender = gender();
    f.schools = schoolPicker->selection();
    f.items = itemPicker->selection();
    f.yearA = cboYY[0]->currentText();
    f.yearB = cboYY[1]->currentText();
    f.start = dtpStart->date();
    f.end = dtpEnd->date();
    f.name = txtName->text();
    f.tel = txtTel->text();
    f.status = BoardStatus(index);
    // Lives until the method returns, so it spans the read, the filling of the grid and the early
    // return alike.
    RedrawOff redraw{GRPSP1};
    const std::optional<QList<UnitRow>> rows = whileBusy([&] { return m_logic.list(f); });
    if (!rows)
        return;
    // Fills m_keys along with the rows; printTags depends on the two staying in step.
    unitlist::show(*GRPSP1, kColumns, *rows, &m_keys);
}

QList<int> frmReserve::tickedRows() const
{
    QList<int> out;
    // Bounded by the keys as well as the rows, so callers may use m_keys.at(r - 1) for each row
    // returned. The tick is compared as text: "1" is above "0", while "0" and an empty cell are
    // not.
    for (int r = 1; r <= GRPSP1->DataRowCnt() && r <= m_keys.size(); ++r)
        if (GRPSP1->value(r, kTickCol) > QStringLiteral("0"))
            out << r;
    return out;
}

void frmReserve::untick(const QList<int>& rows)
{
    for (int r : rows)
        gsSpreadSetTextColor(*GRPSP1, r, kTickCol, QStringLiteral("0"), kRed, QString(), QStringLiteral("N"));
}

// Only a click on the header of the tick column acts. The first row decides for the whole list: if
// it is ticked every row is cleared, otherwise every row is ticked, so rows 1 on and 2 off both
// end up off.
void frmReserve::GRPSP1_Click(int col, int row)
{
    if (row != 0 || col != kTickCol)
        return;
    const QString mark = gfSpreadGetValue(*GRPSP1, 1, kTickCol) > QStringLiteral("0") ? QStringLiteral("0") : QStringLiteral("1");
    for (int r = 1; r <= GRPSP1->DataRowCnt(); ++r)
        gsSpreadSetValue(*GRPSP1, r, kTickCol, mark, kRed, QString());
}

// All action buttons go back to idle before the pressed one is painted; in the other order its own
// highlight would be wiped out. The "TAG" button is not part of this.
void frmReserve::highlightAction(QPushButton* pressed)
{
    for (QPushButton* b : cmdReserve) windowkit::paint(b, kIdle);
    for (QPushButton* b : cmdRepair) windowkit::paint(b, kIdle);
    windowkit::paint(pressed, kChosen);
}

// Prints tags for the ticked rows and returns an empty run when there are none. Each pick carries
// its grid row with the order's date and number, so the run can report by row what it has done.
TagRun frmReserve::printTags(KeepingTag::Caller caller)
{
    QList<TagPick> picks;
    for (int r : tickedRows())
        picks.append({r, m_keys.at(r - 1).ordDt, m_keys.at(r - 1).ordSeq});
    if (picks.isEmpty())
        return {};
    const TagRun run = whileBusy([&] { return m_tag.print(picks, caller); });
    // Only the rows reported as done lose their tick; the others stay ticked and can be printed
    // again.
    untick(run.done);
    return run;
}

// Printing from the button writes no mark and does not reload the list, so ticks that remain show
// what was not printed.
void frmReserve::cmdKeepPrt_Click()
{
    gsShowOutcome(printTags(KeepingTag::Caller::TagButton).outcome);
}

// Writes one mark for all ticked units in a single call, then prints tags if they are due, then
// reloads.
void frmReserve::runMark(HeldMark mark)
{
    const QList<UnitKey> units = unitlist::ticked(*GRPSP1, kTickCol, m_keys);
    // Nothing ticked: nothing written, no message, the list as it is.
    if (!unitlist::anyUnit(units))
        return;
    const Outcome written = whileBusy([&] { return m_marks.mark(mark, units); });
    // A failed press wrote nothing and keeps the ticks for another try.
    if (!written.ok()) {
        gsShowOutcome(written);
        return;
    }
    // "자동발행" is index 0, and having no choice at all (-1) counts the same; only "별도발행" holds the
    // tags back. This has to come before the reload, which clears the ticks and keys that
    // printTags reads. A print that fails is reported, but the mark stays written and the list is
    // still reloaded.
    if (mark == HeldMark::Secure && cboKeep->currentIndex() <= 0)
        gsShowOutcome(printTags(KeepingTag::Caller::AfterSecuring).outcome);
    if (m_lastList >= 0)
        cmdChoice_Click(m_lastList);
}

// Index 0 secures and 1 takes it back. The button is highlighted even when nothing is ticked and
// runMark returns at once.
void frmReserve::cmdReserve_Click(int index)
{
    if (index < 0 || index > 1)
        return;
    highlightAction(cmdReserve[size_t(index)]);
    runMark(index == 0 ? HeldMark::Secure : HeldMark::Unsecure);
}

void frmReserve::cmdRepair_Click(int index)
{
    if (index < 0 || index > 2)
        return;
    highlightAction(cmdRepair[size_t(index)]);
    // "수선중" only marks itself.
    if (index < 2)
        runMark(index == 0 ? HeldMark::RepairDone : HeldMark::RepairUndo);
}

void frmReserve::lblFExit1_Click()
{
    close();
}
