/*
 * Edits the variants of one garment item and the set of schools assigned to each of them. Clicking
 * a line of SP1 copies that variant into the editor, keeps its code in m_code and reads both
 * school lists: SP2 for the assigned schools, SP3 for the others. The arrows move ticked schools
 * between these two grids and then save the variant. A save takes its input from the screen and
 * sends the full list of schools standing in SP2, so that grid is the working copy. setItem has to
 * run before sSelectQuery, which returns without reading while m_uniformCd is empty.
 */
#include "torva115_trans.h"

#include "busyguard.h"
#include "cp949input.h"
#include "layouthelpers.h"
#include "masterparts.h"
#include "spreadgrid.h"
#include "texthelpers.h"
#include "toolbarscreen.h"
#include "uibuttons.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTimer>
#include <QVBoxLayout>

namespace {

constexpr int kListLines = 25;
constexpr int kSchoolLines = 35;
constexpr int kSchoolCols = 5;
constexpr long kDarkRed = 192;
const QString kScreen = QStringLiteral("TORVA115_Trans");
const QString kInUse = QStringLiteral("사용");
const QString kTicked = QStringLiteral("1");

QLineEdit* textBox(const QString& name, int bytes, QWidget* parent)
{
    auto* box = new QLineEdit(parent);
    box->setObjectName(name);
    gsLimitCp949(box, bytes);
    gsEnterMovesFocus(box);
    return box;
}

void raiseTo(SpreadGrid& grid, int lines)
{
    if (grid.MaxRows() < lines)
        grid.setMaxRows(lines);
}

// The last line that holds a school (its code, hidden, in column 2); 0 when none.
int schoolRows(const SpreadGrid& grid)
{
    for (int r = grid.MaxRows(); r >= 1; --r)
        if (!grid.text(r, 2).trimmed().isEmpty())
            return r;
    return 0;
}

void fillSchools(SpreadGrid& grid, const QList<VariantSchool>& schools)
{
    RedrawOff redraw{&grid};
    for (int i = 0; i < schools.size(); ++i) {
        const int r = i + 1;
        raiseTo(grid, r);
        const VariantSchool& s = schools.at(i);
        const QString cells[4] = {s.schoolCd, s.levelName, s.divisionName, s.schoolName};
        // Column 1 belongs to the tick, so the four values go to columns 2 to 5: c = 0 puts the
        // code in column 2 and c = 3 puts the school name in column 5, which is kSchoolCols.
        for (int c = 0; c < 4; ++c)
            masterparts::setListCell(grid, r, c + 2, cells[c]);
    }
    raiseTo(grid, kSchoolLines);
}

}  // namespace

TORVA115_Trans::TORVA115_Trans(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
                          | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint)
{
    setObjectName(kScreen);
    setWindowTitle(QStringLiteral("전용 관리"));
    setModal(true);
    QFont font(QStringLiteral("굴림체"));
    font.setPointSizeF(9.75);
    setFont(font);
    buildForm();
    sFormInit();
    // No item is known yet, so this call returns without reading. The list can fill once setItem
    // has been called and sSelectQuery runs again.
    sSelectQuery();
}

void TORVA115_Trans::buildForm()
{
    // The editor.
    Frame1 = new QGroupBox(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    lblUniformName = new QLabel(Frame1);
    lblUniformName->setObjectName(QStringLiteral("lblUniformName"));
    lblUniformName->setFrameShape(QFrame::Panel);
    lblUniformName->setFrameShadow(QFrame::Sunken);
    lblUniformName->setAlignment(Qt::AlignCenter);
    txtColor = textBox(QStringLiteral("txtColor"), ItemVariants::kColorBytes, Frame1);
    txtMateril = textBox(QStringLiteral("txtMateril"), ItemVariants::kFabricBytes, Frame1);
    txtPattern = textBox(QStringLiteral("txtPattern"), ItemVariants::kPatternBytes, Frame1);
    txtBtn = textBox(QStringLiteral("txtBtn"), ItemVariants::kButtonBytes, Frame1);
    txtBtn->setMaximumWidth(gfTwipsToPixels(900));
    lblUniformName->setMinimumHeight(txtColor->sizeHint().height());
    auto* useGroup = new QButtonGroup(this);
    const QString useCaptions[2] = {kInUse, QStringLiteral("미사용")};
    for (int i = 0; i < 2; ++i) {
        optUSEYN[i] = new QRadioButton(useCaptions[i], Frame1);
        optUSEYN[i]->setObjectName(QStringLiteral("optUSEYN_%1").arg(i));
        // The button ids follow the array index, and the group makes the two choices exclusive, so
        // a save needs to look at optUSEYN[0] alone.
        useGroup->addButton(optUSEYN[i], i);
    }
    cmdSave = ui::dialogButton(QStringLiteral("cmdSave"), QStringLiteral("저장"), Frame1);
    cmdExit = ui::dialogButton(QStringLiteral("cmdExit"), QStringLiteral("닫기"), Frame1);

    auto* editor = new QGridLayout(Frame1);
    editor->addWidget(lblUniformName, 0, 0, 1, 4);
    editor->addWidget(new QLabel(QStringLiteral("색상"), Frame1), 1, 0);
    editor->addWidget(txtColor, 1, 1, 1, 3);
    editor->addWidget(new QLabel(QStringLiteral("원단"), Frame1), 2, 0);
    editor->addWidget(txtMateril, 2, 1, 1, 3);
    editor->addWidget(new QLabel(QStringLiteral("패턴"), Frame1), 3, 0);
    editor->addWidget(txtPattern, 3, 1, 1, 3);
    editor->addWidget(new QLabel(QStringLiteral("버튼"), Frame1), 4, 0);
    editor->addWidget(txtBtn, 4, 1);
    auto* use = new QHBoxLayout;
    use->addWidget(optUSEYN[0]);
    use->addWidget(optUSEYN[1]);
    use->addStretch(1);
    editor->addLayout(use, 5, 1, 1, 3);
    auto* actions = new QHBoxLayout;
    actions->addStretch(1);
    actions->addWidget(cmdSave);
    actions->addWidget(cmdExit);
    editor->addLayout(actions, 6, 0, 1, 4);
    editor->setRowStretch(7, 1);
    editor->setColumnStretch(3, 1);

    // The variants of the item.
    Frame4 = new QGroupBox(this);
    Frame4->setObjectName(QStringLiteral("Frame4"));
    SP1 = new SpreadGrid(Frame4);
    SP1->setObjectName(QStringLiteral("SP1"));
    auto* list = new QVBoxLayout(Frame4);
    list->addWidget(new QLabel(QStringLiteral("조회 리스트"), Frame4));
    list->addWidget(SP1, 1);

    // The schools: assigned on the left, the others with their filters on the right.
    Frame2 = new QGroupBox(this);
    Frame2->setObjectName(QStringLiteral("Frame2"));
    SP2 = new SpreadGrid(Frame2);
    SP2->setObjectName(QStringLiteral("SP2"));
    SP3 = new SpreadGrid(Frame2);
    SP3->setObjectName(QStringLiteral("SP3"));
    cmdRight = ui::dialogButton(QStringLiteral("cmdRight"), QStringLiteral("◀"), Frame2);
    cmdLeft = ui::dialogButton(QStringLiteral("cmdLeft"), QStringLiteral("▶"), Frame2);
    cboGT25 = new QComboBox(Frame2);
    cboGT25->setObjectName(QStringLiteral("cboGT25"));
    cboGT24 = new QComboBox(Frame2);
    cboGT24->setObjectName(QStringLiteral("cboGT24"));
    cmdSerch2 = ui::dialogButton(QStringLiteral("cmdSerch2"), QStringLiteral("조회"), Frame2);

    auto* filters = new QHBoxLayout;
    filters->addWidget(new QLabel(QStringLiteral("등급"), Frame2));
    filters->addWidget(cboGT25, 1);
    filters->addWidget(new QLabel(QStringLiteral("구분"), Frame2));
    filters->addWidget(cboGT24, 1);
    filters->addWidget(cmdSerch2);
    auto* arrows = new QVBoxLayout;
    arrows->addStretch(1);
    arrows->addWidget(cmdRight);
    arrows->addWidget(cmdLeft);
    arrows->addStretch(1);
    auto* schools = new QGridLayout(Frame2);
    schools->addWidget(new QLabel(QStringLiteral("지정학교"), Frame2), 0, 0, Qt::AlignBottom);
    schools->addLayout(filters, 0, 2);
    schools->addWidget(new QLabel(QStringLiteral("미지정학교"), Frame2), 1, 2);
    schools->addWidget(SP2, 1, 0, 2, 1);
    schools->addLayout(arrows, 2, 1);
    schools->addWidget(SP3, 2, 2);
    schools->setRowStretch(2, 1);
    schools->setColumnStretch(0, 1);
    schools->setColumnStretch(2, 1);

    sbStatusBar = new QStatusBar(this);
    sbStatusBar->setObjectName(QStringLiteral("sbStatusBar"));
    sbStatusBar->setSizeGripEnabled(false);
    m_status = new QLabel(sbStatusBar);
    sbStatusBar->addWidget(m_status, 1);

    auto* top = new QHBoxLayout;
    top->addWidget(Frame1);
    top->addWidget(Frame4, 1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 0);
    layout->addLayout(top, 2);
    layout->addWidget(Frame2, 3);
    layout->addWidget(sbStatusBar);
    Frame1->setFixedWidth(gfTwipsToPixels(5400));
    setFixedSize(gfTwipsToPixels(15000), gfTwipsToPixels(10800));

    for (QLineEdit* box : {txtColor, txtMateril, txtPattern, txtBtn})
        box->installEventFilter(this);

    connect(SP1, &SpreadGrid::clicked, this, &TORVA115_Trans::SP1_Click);
    connect(SP2, &SpreadGrid::doubleClicked, this, [this](int c, int r) { tickAll(SP2, c, r); });
    connect(SP3, &SpreadGrid::doubleClicked, this, [this](int c, int r) { tickAll(SP3, c, r); });
    connect(cmdSave, &QPushButton::clicked, this, &TORVA115_Trans::sSaveQuery);
    // Closing saves nothing: text changed in the editor since the last save is dropped.
    connect(cmdExit, &QPushButton::clicked, this, &QDialog::accept);
    connect(cmdRight, &QPushButton::clicked, this, &TORVA115_Trans::cmdRight_Click);
    connect(cmdLeft, &QPushButton::clicked, this, &TORVA115_Trans::cmdLeft_Click);
    connect(cmdSerch2, &QPushButton::clicked, this, &TORVA115_Trans::sSchoolSelectQuery);
}

bool TORVA115_Trans::eventFilter(QObject* watched, QEvent* event)
{
    // The selection is put off because a mouse press that gives the box focus goes on to place the
    // cursor, which would undo a selection made right here. The event is still passed on, so the
    // box handles its focus as usual.
    if (event->type() == QEvent::FocusIn)
        if (auto* box = qobject_cast<QLineEdit*>(watched))
            gsSelectAllLater(box);
    return QDialog::eventFilter(watched, event);
}

void TORVA115_Trans::sFormInit()
{
    // The first three columns have width 0 and carry data out of sight; SP1_Click reads the
    // variant code from column 1, and sSaveQuery searches that column for the saved one. The order
    // must match the cells array in sSelectQuery and the column numbers in SP1_Click.
    gsSpreadSetup(*SP1, {{"코드", 0, "M"}, {"복종코드", 0, "L"}, {"복종명", 0, "L"}, {"COLOR", 13, "L"},
                         {"원단", 13, "L"}, {"패턴", 16, "L"}, {"버튼", 5, "M"}, {"사용", 6, "M"}, {"지정", 5, "M"}});
    gsSpreadColsFrozen(*SP1, 2);
    SP1->setMaxRows(kListLines);
    // The tick column is edited in place: these grids keep the cell-editing mode. The division
    // column is as wide as its longest name, "남녀공학".
    for (SpreadGrid* grid : {SP2, SP3}) {
        gsSpreadSetup(*grid,
                      {{"선택", 4, "M", spread::KindCheck}, {"코드", 0, "M"}, {"등급", 6, "M"}, {"구분", 9, "M"},
                       {"학교명", 18, "L"}},
                      {.keepOperationMode = true});
        gsSpreadColsFrozen(*grid, 2);
    }
    gsComboReadCode(cboGT25, m_codes25, QStringLiteral("GT025"), {}, true);
    gsComboReadCode(cboGT24, m_codes24, QStringLiteral("GT024"), {}, true);
    sEditorClear();
}

void TORVA115_Trans::sEditorClear()
{
    // The general clear runs first, so that the defaults set below it, such as the in-use button,
    // are what remains. m_uniformCd is emptied as well: after this call setItem is needed again
    // before a list can be read.
    gsFormClear(this);
    m_code.clear();
    m_uniformCd.clear();
    lblUniformName->clear();
    optUSEYN[0]->setChecked(true);
    masterparts::blankLines(*SP2, kSchoolLines);
    masterparts::blankLines(*SP3, kSchoolLines);
}

void TORVA115_Trans::setItem(const QString& uniformCd, const QString& caption)
{
    m_uniformCd = uniformCd.trimmed();
    lblUniformName->setText(caption);
}

QString TORVA115_Trans::statusText() const { return m_status->text(); }

void TORVA115_Trans::setStatus(const QString& text) { m_status->setText(text); }

void TORVA115_Trans::sSelectQuery()
{
    masterparts::guarded(kScreen, QStringLiteral("sSelectQuery"), [this] {
        if (m_uniformCd.isEmpty())
            return;
        const std::optional<QList<VariantRow>> read = m_logic.list(m_uniformCd);
        // An absent result is kept apart from an empty one. The first leaves the list and the
        // status text as they were; the second is a valid answer that blanks the grid and reports
        // zero.
        if (!read)
            return;
        if (read->isEmpty()) {
            masterparts::blankLines(*SP1, kListLines);
            setStatus(BackOfficeScreen::queryResultText(0));
            return;
        }
        BusyCursor busy;
        RedrawOff redraw{SP1};
        SP1->setMaxRows(0);
        int line = 0;
        for (const VariantRow& v : *read) {
            SP1->setMaxRows(++line);
            const QString cells[9] = {v.code,    v.itemCode, v.itemName,           v.color,
                                      v.fabric,  v.pattern,  v.buttons,            m_logic.useCell(v),
                                      m_logic.schoolsCell(v)};
            for (int c = 0; c < 9; ++c)
                masterparts::setListCell(*SP1, line, c + 1, cells[c]);
        }
        setStatus(BackOfficeScreen::queryResultText(line));
        // The filler lines are added after the status is set from the line counter: three variants
        // report 3, although the grid then shows 25 lines.
        raiseTo(*SP1, kListLines);
        for (int i = 0; i < read->size(); ++i)
            if (m_logic.held(read->at(i)))
                gsSpreadRowForeColor(*SP1, i + 1, kDarkRed);
    });
}

void TORVA115_Trans::SP1_Click(int, int row)
{
    if (row < 1)
        return;
    // m_code must be set before sSchoolSelectQuery, which reads the schools of that code. A filler
    // line yields an empty code, which sSaveQuery treats as a new variant.
    m_code = gfSpreadGetText(*SP1, row, 1).trimmed();
    txtColor->setText(gfSpreadGetText(*SP1, row, 4));
    txtMateril->setText(gfSpreadGetText(*SP1, row, 5));
    txtPattern->setText(gfSpreadGetText(*SP1, row, 6));
    txtBtn->setText(gfSpreadGetText(*SP1, row, 7));
    optUSEYN[gfSpreadGetText(*SP1, row, 8) == kInUse ? 0 : 1]->setChecked(true);
    sSchoolSelectQuery();
}

void TORVA115_Trans::sSchoolSelectQuery()
{
    masterparts::guarded(kScreen, QStringLiteral("sSelectQuery"), [this] {
        masterparts::blankLines(*SP2, kSchoolLines);
        masterparts::blankLines(*SP3, kSchoolLines);
        // The two filters travel differently: the level goes as the code looked up in m_codes25,
        // the division as the plain position in the combo box.
        const std::optional<QList<VariantSchool>> others = m_logic.unassignedSchools(
            m_uniformCd, m_code, m_codes25.code(cboGT25->currentIndex()), cboGT24->currentIndex());
        if (!others)
            return;
        BusyCursor busy;
        fillSchools(*SP3, *others);
        // The filters are not passed here. SP2 has to hold the whole assigned set, since a save
        // sends what stands in that grid; a filtered list would drop the schools left out.
        const std::optional<QList<VariantSchool>> assigned = m_logic.assignedSchools(m_code);
        if (!assigned)
            return;
        fillSchools(*SP2, *assigned);
    });
}

void TORVA115_Trans::tickAll(SpreadGrid* grid, int col, int row)
{
    if (col != 1 || row != 0)
        return;
    // The first line decides for the whole grid: ticks of 1, 0, 1 all become 0, and 0, 1, 1 all
    // become 1. With no schools the loop below does not run.
    const QString tick = grid->value(1, 1) == kTicked ? QStringLiteral("0") : kTicked;
    const int last = schoolRows(*grid);
    for (int r = 1; r <= last; ++r)
        grid->setValue(r, 1, tick);
}

void TORVA115_Trans::moveTicked(SpreadGrid* from, SpreadGrid* to)
{
    int received = schoolRows(*to);
    to->setMaxRows(received);
    const int given = schoolRows(*from);
    for (int r = 1; r <= given; ++r) {
        if (from->value(r, 1) != kTicked)
            continue;
        to->setMaxRows(++received);
        // The copy starts at column 2, so the tick is left behind. The source is not changed
        // during this pass, which keeps its line numbers valid for the deletion below.
        for (int c = 2; c <= kSchoolCols; ++c)
            masterparts::setListCell(*to, received, c, gfSpreadGetText(*from, r, c));
    }
    for (int r = given; r >= 1; --r)
        if (from->value(r, 1) == kTicked)
            gsSpreadDeleteRow(*from, r);
    if (received > 1)
        to->sortBlock(2, 1, kSchoolCols, received, 2, true);
    for (SpreadGrid* g : {from, to})
        if (g->MaxRows() <= kSchoolLines)
            g->setMaxRows(kSchoolLines);
    // The save runs even when nothing was ticked, and it also writes whatever stands in the
    // editor, not just the schools.
    sSaveQuery();
}

// The caption gives the direction, not the name: cmdRight shows ◀ and moves schools from the right
// grid into the assigned list.
void TORVA115_Trans::cmdRight_Click() { moveTicked(SP3, SP2); }
void TORVA115_Trans::cmdLeft_Click() { moveTicked(SP2, SP3); }

void TORVA115_Trans::sSaveQuery()
{
    masterparts::guarded(kScreen, QStringLiteral("sSaveQuery"), [this] {
        VariantInput in;
        in.itemCode = m_uniformCd;
        in.code = m_code;
        in.color = txtColor->text();
        in.fabric = txtMateril->text();
        in.pattern = txtPattern->text();
        in.buttons = txtBtn->text();
        in.inUse = optUSEYN[0]->isChecked();
        const int last = schoolRows(*SP2);
        for (int r = 1; r <= last; ++r)
            in.schools << SP2->text(r, 2);
        // This has to be noted before the save, because m_code receives the new code further down
        // and would no longer be empty.
        const bool isNew = m_code.isEmpty();
        QString saved;
        const Outcome outcome = whileBusy([&] { return m_logic.save(in, &saved); });
        // The variant just inserted is the one shown from now on: the next save updates it.
        if (outcome.ok() && !saved.isEmpty())
            m_code = saved;
        gsShowOutcome(outcome);
        if (!outcome.ok())
            return;
        // With one school the school lists keep the user's move for the next one; the list shows
        // a variant that was just added, since it is the selected one.
        const bool oneSchool = outcome.message == 8001;
        // The two flags decide how much is read again. One school on an existing variant stops
        // here; one school on a new variant reads the variant list; without that message the
        // variant list is read in both cases, and the school lists as well when the variant is
        // new.
        if (oneSchool && !isNew)
            return;
        sSelectQuery();
        // Reading rebuilt SP1 line by line, so the variant is found again by its code in column 1.
        // A result of 0 or less means it is not in the list, and no line is selected.
        const int row = gfSpreadFindRow(*SP1, 1, m_code);
        if (row > 0)
            gsSpreadSelectRow(*SP1, row);
        // A new variant's code may already have schools through another item: both lists show the
        // set as it now stands.
        if (isNew && !oneSchool)
            sSchoolSelectQuery();
    });
}
