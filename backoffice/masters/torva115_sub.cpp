/*
 * Drives a modal dialog that edits the sub-items of one base item and decides which schools each
 * belongs to. The constructor builds the widgets, sets up the grids and shows blank lists; the
 * opener then calls setContext() and sSelectQuery(). A click in SP1 loads the editor and m_comSeq,
 * and the pressed gender button together with m_comSeq selects what SP2 (assigned) and SP3
 * (unassigned) show. Moving ticked schools between those two grids saves at once through the same
 * path as the save button. Reads and writes go through m_logic, keyed by m_ctx, so the context has
 * to be filled before anything can be listed.
 */
#include "torva115_sub.h"

#include "busyguard.h"
#include "codebuttons.h"
#include "cp949input.h"
#include "itemcode.h"
#include "layouthelpers.h"
#include "masterparts.h"
#include "messages.h"
#include "spreadgrid.h"
#include "texthelpers.h"
#include "textutil.h"
#include "uibuttons.h"

#include <QApplication>
#include <QButtonGroup>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStatusBar>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Line counts the grids are padded to with blank lines. A longer result keeps its own length.
constexpr int kListLines = 15;
constexpr int kSchoolLines = 35;
constexpr long kDarkRed = 192;
const QString kScreen = QStringLiteral("TORVA115_SUB");
const QString kInUse = QStringLiteral("사용");
const QString kHeld = QStringLiteral("보류");
// A ticked check cell reads back as the text 1; tickAll() writes 0 to untick it.
const QString kTick = QStringLiteral("1");

// Only ever adds lines: 3 filled lines become 15 for a minimum of 15, while 40 stay 40, so no data
// is cut off.
void raiseTo(SpreadGrid& grid, int lines)
{
    if (grid.MaxRows() < lines)
        grid.setMaxRows(lines);
}

// The last line that holds a school.
int schoolRows(SpreadGrid& grid)
{
    // The grids are padded with blank lines, so MaxRows() says nothing about how many schools
    // there are. Searching upwards for a code in column 2 finds the real end.
    for (int r = grid.MaxRows(); r >= 1; --r)
        if (!gfSpreadGetText(grid, r, 2).trimmed().isEmpty())
            return r;
    return 0;
}

// Replaces the grid's content with the given schools. Column 1, the tick, is not written; columns
// 2 to 5 follow the order set up in sFormInit(), and moveTicked() copies the same four.
void fillSchools(SpreadGrid& grid, const QList<SubItemSchool>& rows)
{
    RedrawOff redraw{&grid};
    grid.setMaxRows(0);
    for (int i = 0; i < rows.size(); ++i) {
        const int r = i + 1;
        grid.setMaxRows(r);
        masterparts::setListCell(grid, r, 2, rows.at(i).schoolCd);
        masterparts::setListCell(grid, r, 3, rows.at(i).levelName);
        masterparts::setListCell(grid, r, 4, rows.at(i).divisionText);
        masterparts::setListCell(grid, r, 5, rows.at(i).schoolName);
    }
    raiseTo(grid, kSchoolLines);
}

// The button text is stored with CR LF between its lines; the box holds plain line feeds.
QString storedLines(const QString& shown)
{
    QString s = shown;
    // Existing CR LF pairs are reduced to LF first. Otherwise the next step would turn them into
    // CR CR LF; this way text with either kind of break gives the same result.
    s.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    s.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return s;
}

// The inverse of storedLines(), used when a stored text is loaded into the editor.
QString shownLines(const QString& stored)
{
    QString s = stored;
    s.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return s;
}

// A centred line edit that is marked mandatory and limited by its length in CP949 bytes, not
// characters: a Hangul syllable takes two bytes there, a Latin letter one.
QLineEdit* textBox(const QString& name, int bytes, QWidget* parent)
{
    auto* box = new QLineEdit(parent);
    box->setObjectName(name);
    box->setAlignment(Qt::AlignCenter);
    gsLimitCp949(box, bytes);
    gsMarkMandatory(box);
    return box;
}

}  // namespace

// The order matters: sFormInit() works on widgets that buildForm() creates. The closing
// sSelectQuery() finds an empty season, so it reads nothing and just lays out the blank list until
// the opener supplies a context.
TORVA115_SUB::TORVA115_SUB(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint)
{
    setObjectName(kScreen);
    setWindowTitle(QStringLiteral("공통복종 관리"));
    setModal(true);
    QFont font(QStringLiteral("굴림체"));
    font.setPointSizeF(9.75);
    setFont(font);
    buildForm();

    // The design size, within the screen on a small display.
    QSize size(gfTwipsToPixels(19425), gfTwipsToPixels(10920));
    if (const QScreen* screen = parent ? parent->screen() : QApplication::primaryScreen())
        size = size.boundedTo(screen->availableSize());
    resize(size);

    sFormInit();
    sSelectQuery();
}

void TORVA115_SUB::buildForm()
{
    auto* fraEdit = new QGroupBox(this);
    fraEdit->setObjectName(QStringLiteral("fraEdit"));
    txtcodenm = new QLineEdit(fraEdit);
    txtcodenm->setObjectName(QStringLiteral("txtcodenm"));
    txtcodenm->setReadOnly(true);
    txtcodenm->setAlignment(Qt::AlignCenter);
    txtcodenm->setFocusPolicy(Qt::NoFocus);
    txtComCode = new QLineEdit(fraEdit);
    txtComCode->setObjectName(QStringLiteral("txtComCode"));
    // The code cannot be typed. It comes from a picked line or from a save, and cmdDel_Click()
    // relies on it to name the sub-item to remove.
    txtComCode->setEnabled(false);
    txtComCode->setAlignment(Qt::AlignCenter);
    txtComCode->setFixedWidth(gfTwipsToPixels(1100));
    txtComName = textBox(QStringLiteral("txtComName"), SubItems::kNameBytes, fraEdit);
    txtComSpec = textBox(QStringLiteral("txtComSpec"), SubItems::kDetailsBytes, fraEdit);

    QFont buttonFont(QStringLiteral("굴림체"));
    buttonFont.setPointSizeF(12);
    buttonFont.setBold(true);
    const QSize buttonSize(gfTwipsToPixels(1500), gfTwipsToPixels(750));
    txtComButName = new QPlainTextEdit(fraEdit);
    txtComButName->setObjectName(QStringLiteral("txtComButName"));
    txtComButName->setFont(buttonFont);
    txtComButName->setFixedSize(buttonSize);
    txtComButName->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    txtComButName->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    txtComButName->setTabChangesFocus(true);
    gsMarkMandatory(txtComButName);
    gsLimitCp949(txtComButName, SubItems::kButtonBytes);
    // The stored text has CR LF where the box has one line feed: with a second line the box takes
    // one byte less. Connected after the limit's own watcher, so it sees each edit first.
    connect(txtComButName, &QPlainTextEdit::textChanged, this, [this] {
        gsLimitCp949(txtComButName, SubItems::kButtonBytes - (txtComButName->toPlainText().contains(QLatin1Char('\n')) ? 1 : 0));
    });
    // Shows the button text as it will look, in the same font and size as the box beside it. It
    // has no click handler.
    cmdButton = ui::dialogButton(QStringLiteral("cmdButton"), QString(), fraEdit);
    cmdButton->setFont(buttonFont);
    cmdButton->setFixedSize(buttonSize);

    optON = new QRadioButton(QStringLiteral("사 용"), fraEdit);
    optON->setObjectName(QStringLiteral("optON"));
    optOFF = new QRadioButton(QStringLiteral("보 류"), fraEdit);
    optOFF->setObjectName(QStringLiteral("optOFF"));
    auto* useGroup = new QButtonGroup(this);
    useGroup->addButton(optON);
    useGroup->addButton(optOFF);
    cmdExit = ui::dialogButton(QStringLiteral("cmdExit"), QStringLiteral("닫기"), fraEdit);
    cmdSave = ui::dialogButton(QStringLiteral("cmdSave"), QStringLiteral("저장"), fraEdit);
    cmdDel = ui::dialogButton(QStringLiteral("cmdDel"), QStringLiteral("삭제"), fraEdit);

    auto* edit = new QGridLayout(fraEdit);
    edit->addWidget(txtcodenm, 0, 0, 1, 4);
    edit->addWidget(new QLabel(QStringLiteral("공통품명"), fraEdit), 1, 0);
    edit->addWidget(txtComCode, 1, 1);
    edit->addWidget(txtComName, 1, 2, 1, 2);
    edit->addWidget(new QLabel(QStringLiteral("버튼표기"), fraEdit), 2, 0);
    auto* buttonRow = new QHBoxLayout;
    buttonRow->addWidget(txtComButName);
    buttonRow->addWidget(cmdButton);
    buttonRow->addStretch(1);
    edit->addLayout(buttonRow, 2, 1, 1, 3);
    edit->addWidget(new QLabel(QStringLiteral("제품사양"), fraEdit), 3, 0);
    edit->addWidget(txtComSpec, 3, 1, 1, 3);
    auto* foot = new QHBoxLayout;
    foot->addWidget(optON);
    foot->addWidget(optOFF);
    foot->addStretch(1);
    foot->addWidget(cmdSave);
    foot->addWidget(cmdDel);
    foot->addWidget(cmdExit);
    edit->addLayout(foot, 4, 0, 1, 4);
    edit->setColumnStretch(3, 1);

    auto* fraList = new QGroupBox(QStringLiteral("조회 리스트"), this);
    fraList->setObjectName(QStringLiteral("fraList"));
    SP1 = new SpreadGrid(fraList);
    SP1->setObjectName(QStringLiteral("SP1"));
    (new QVBoxLayout(fraList))->addWidget(SP1);

    auto* fraSchool = new QGroupBox(this);
    fraSchool->setObjectName(QStringLiteral("fraSchool"));
    fraGT23 = new QGroupBox(QStringLiteral("성별조회"), fraSchool);
    fraGT23->setObjectName(QStringLiteral("fraGT23"));
    optGT23 = new CodeButtonArray(CodeButtonArray::Kind::Option, fraGT23);
    optGT23->setObjectName(QStringLiteral("optGT23"));
    (new QVBoxLayout(fraGT23))->addWidget(optGT23);
    SP2 = new SpreadGrid(fraSchool);
    SP2->setObjectName(QStringLiteral("SP2"));
    SP3 = new SpreadGrid(fraSchool);
    SP3->setObjectName(QStringLiteral("SP3"));
    // The names run against the arrows: cmdRight points left and moves schools from SP3 on the
    // right into SP2 on the left; cmdLeft does the reverse.
    cmdRight = ui::dialogButton(QStringLiteral("cmdRight"), QStringLiteral("◀"), fraSchool);
    cmdLeft = ui::dialogButton(QStringLiteral("cmdLeft"), QStringLiteral("▶"), fraSchool);
    auto* arrows = new QVBoxLayout;
    arrows->addStretch(1);
    arrows->addWidget(cmdRight);
    arrows->addWidget(cmdLeft);
    arrows->addStretch(1);
    auto* school = new QGridLayout(fraSchool);
    auto* genders = new QHBoxLayout;
    genders->addWidget(fraGT23);
    genders->addStretch(1);
    school->addLayout(genders, 0, 0, 1, 3);
    school->addWidget(new QLabel(QStringLiteral("지정학교"), fraSchool), 1, 0);
    school->addWidget(new QLabel(QStringLiteral("미지정학교"), fraSchool), 1, 2);
    school->addWidget(SP2, 2, 0);
    school->addLayout(arrows, 2, 1);
    school->addWidget(SP3, 2, 2);
    school->setRowStretch(2, 1);
    school->setColumnStretch(0, 1);
    school->setColumnStretch(2, 1);
    for (QPushButton* arrow : {cmdRight, cmdLeft})
        arrow->setFixedWidth(gfTwipsToPixels(600));

    auto* note = new QLabel(QStringLiteral("기본복종 코드 뒤로 2자리 순번으로 자동부여 합니다."), this);
    note->setObjectName(QStringLiteral("lblNote"));
    auto* status = new QStatusBar(this);
    status->setObjectName(QStringLiteral("sbStatusBar"));
    status->setSizeGripEnabled(false);
    status->addWidget(note, 1);

    auto* left = new QVBoxLayout;
    left->addWidget(fraEdit);
    left->addWidget(fraList, 1);
    auto* body = new QHBoxLayout;
    body->addLayout(left);
    body->addWidget(fraSchool, 1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 0);
    layout->addLayout(body, 1);
    layout->addWidget(status);
    // The two school grids share the right frame, so the dialog still fits a 1024 x 768 screen.
    gsResizeLayout9(this, fraList, fraSchool, SP1, SP3);
    // SP2 is not among the grids handed to the layout call above, so it copies the policy of SP3
    // to let the two share the width evenly.
    SP2->setSizePolicy(SP3->sizePolicy());

    for (QWidget* box : {static_cast<QWidget*>(txtComName), static_cast<QWidget*>(txtComButName),
                         static_cast<QWidget*>(txtComSpec)})
        box->installEventFilter(this);
    // Enter moves the focus in the two line edits only. In txtComButName it inserts a line break,
    // which eventFilter() handles.
    gsEnterMovesFocus(txtComName);
    gsEnterMovesFocus(txtComSpec);

    connect(SP1, &SpreadGrid::clicked, this, &TORVA115_SUB::SP1_Click);
    connect(optGT23, &CodeButtonArray::clicked, this, &TORVA115_SUB::optGT23_Click);
    connect(cmdRight, &QPushButton::clicked, this, &TORVA115_SUB::cmdRight_Click);
    connect(cmdLeft, &QPushButton::clicked, this, &TORVA115_SUB::cmdLeft_Click);
    connect(cmdSave, &QPushButton::clicked, this, &TORVA115_SUB::sSaveQuery);
    connect(cmdDel, &QPushButton::clicked, this, &TORVA115_SUB::cmdDel_Click);
    connect(cmdExit, &QPushButton::clicked, this, &QDialog::close);
    connect(SP2, &SpreadGrid::doubleClicked, this, [this](int c, int r) { tickAll(SP2, c, r); });
    connect(SP3, &SpreadGrid::doubleClicked, this, [this](int c, int r) { tickAll(SP3, c, r); });
}

// Handles three things for the editor's text boxes: selecting the content on entry, filling in the
// button text and its preview on leaving, and limiting line breaks in the button text.
bool TORVA115_SUB::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn) {
        if (watched == txtComButName) {
            // Selecting is put off until the event loop runs again, because the mouse press that
            // gave the focus would place the cursor afterwards and drop the selection.
            QTimer::singleShot(0, txtComButName, [this] { txtComButName->selectAll(); });
        } else if (auto* box = qobject_cast<QLineEdit*>(watched)) {
            gsSelectAllLater(box);
        }
    } else if (event->type() == QEvent::FocusOut) {
        // Leaving the name offers it as the button text, but only while that is blank, so a text
        // the user typed is not overwritten.
        if (watched == txtComName && trimBlanks(txtComButName->toPlainText()).isEmpty())
            txtComButName->setPlainText(txtComName->text());
        else if (watched == txtComButName)
            cmdButton->setText(txtComButName->toPlainText());
    } else if (watched == txtComButName && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // Two lines at most: a break after the first character ends the text's lines.
            const QString text = txtComButName->toPlainText();
            if (text.indexOf(QLatin1Char('\n'), 1) >= 0)
                return true;
            QTextCursor cursor = txtComButName->textCursor();
            QString next = text;
            // The text is built as it would be after the key press, with the selection replaced,
            // so that it can be measured before the box changes.
            next.replace(cursor.selectionStart(), cursor.selectionEnd() - cursor.selectionStart(), QStringLiteral("\n"));
            // Measured in the stored form, where a break costs two bytes: AB, a break and C count
            // as 5 bytes, not 4.
            if (!cp949Fits(storedLines(next), SubItems::kButtonBytes)) {
                QApplication::beep();
                return true;
            }
            cursor.insertText(QStringLiteral("\n"));
            // The key is consumed here, since the break has already been inserted; passing it on
            // would let the box add a second one.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TORVA115_SUB::sFormInit()
{
    // Columns of width 0 carry data for the code: column 3 holds the button text with its real
    // line breaks, column 7 the sequence that SP1_Click() puts into m_comSeq. Column 4 is the
    // readable one-line form. The column numbers used in the rest of the class depend on this
    // order.
    gsSpreadSetup(*SP1, {{"코드", 7, "M"},
                         {"공통복종명", 17, "L"},
                         {"버튼", 0, "M"},
                         {"버튼표출", 17, "L"},
                         {"복종사양", 13, "L"},
                         {"사용", 6, "M"},
                         {"SEQ", 0, "L"}});
    gsSpreadColsFrozen(*SP1, 2);
    SP1->setMaxRows(kListLines);
    for (SpreadGrid* grid : {SP2, SP3}) {
        gsSpreadSetup(*grid,
                      {{"□", 4, "M", spread::KindCheck}, {"코드", 0, "M"}, {"등급", 5, "M"}, {"구분", 0, "M"},
                       {"학교명", 17, "L"}},
                      {.keepOperationMode = true});
        gsSpreadColsFrozen(*grid, 2);
        grid->setMaxRows(kSchoolLines);
    }
    gsCodeButtonLoad(optGT23, m_codes23, QStringLiteral("GT023"), 4);
    // Until this is set, sSelectQuery() stops after blanking the list.
    m_initialised = true;
    sEditorClear(false);
}

// Fields are copied one by one because the two steps in between act on m_ctx as filled so far.
// genderStep() needs the gender, and mixStep() has to come after it, since it overrides both the
// pressed button and the locked group.
void TORVA115_SUB::setContext(const SubItemContext& ctx)
{
    m_ctx.season = ctx.season;
    m_ctx.gender = ctx.gender;
    genderStep();
    m_ctx.sizeTab = ctx.sizeTab;
    m_ctx.subMain = ctx.subMain;
    m_ctx.uniType = ctx.uniType;
    m_ctx.itemSeq = ctx.itemSeq;
    m_ctx.mix = ctx.mix;
    mixStep();
    m_ctx.caption = ctx.caption;
    txtcodenm->setText(ctx.caption);
}

// Presets the gender buttons from the base item: B presses button 1, G button 2. Any other value,
// or a button that was not loaded, releases them all and leaves the choice to the user.
void TORVA115_SUB::genderStep()
{
    fraGT23->setEnabled(true);
    const QString gender = m_ctx.gender.trimmed();
    const int index = gender == QLatin1String("B") ? 1 : gender == QLatin1String("G") ? 2 : 0;
    if (index == 0 || !optGT23->button(index)) {
        optGT23->releaseAll();
        return;
    }
    // Pressing the button lists the schools for what the context holds so far.
    optGT23->press(index);
    // The base item fixes the gender, so the user may not switch it. mixStep() unlocks the group
    // again for a mixed item.
    fraGT23->setEnabled(false);
}

void TORVA115_SUB::mixStep()
{
    if (m_ctx.mix.trimmed() != QLatin1String("1"))
        return;
    // A mixed item is worn by both genders: the user chooses, starting on boys.
    if (optGT23->button(1))
        optGT23->press(1);
    fraGT23->setEnabled(true);
    // The press above has already listed schools, so the blanking must follow it. The grids then
    // stay empty until the user clicks a gender or picks a sub-item.
    masterparts::blankLines(*SP2, kSchoolLines);
    masterparts::blankLines(*SP3, kSchoolLines);
}

// The result is the index of the pressed button as text. It is empty when neither is pressed, and
// sSaveQuery() then keeps the editor on the saved sub-item instead of clearing it.
QString TORVA115_SUB::selectedStudentGender() const
{
    const QList<int> pressed = optGT23->checkedIndexes();
    if (pressed.contains(1))
        return QStringLiteral("1");
    if (pressed.contains(2))
        return QStringLiteral("2");
    return {};
}

void TORVA115_SUB::sEditorClear(bool keepBase)
{
    gsFormClear(this);
    // Cleared before genderStep() and mixStep(), whose button presses list schools for whatever
    // sequence is held here. From now on the editor stands for a new sub-item.
    m_comSeq.clear();
    if (keepBase) {
        // The form clear also empties the caption and the gender choice, so both are restored from
        // the context, which is left untouched in this branch.
        txtcodenm->setText(m_ctx.caption);
        genderStep();
        mixStep();
    } else {
        // Dropping the base item resets the whole context except the mixed flag. With the season
        // empty, sSelectQuery() lists nothing.
        const QString mix = m_ctx.mix;
        m_ctx = SubItemContext{};
        m_ctx.mix = mix;
    }
    cmdButton->setText(QString());
    optON->setChecked(true);
    // Comes last, because the presses in genderStep() and mixStep() may have filled the grids.
    masterparts::blankLines(*SP2, kSchoolLines);
    masterparts::blankLines(*SP3, kSchoolLines);
}

void TORVA115_SUB::sSelectQuery()
{
    masterparts::guarded(kScreen, QStringLiteral("sSelectQuery"), [this] {
        // The list is blanked before the checks, so an empty season or a read without a result
        // leaves no lines of an earlier base item behind.
        SP1->setMaxRows(0);
        raiseTo(*SP1, kListLines);
        if (!m_initialised || m_ctx.season.trimmed().isEmpty())
            return;
        const std::optional<QList<SubItemRow>> read = m_logic.list(m_ctx);
        if (!read)
            return;
        {
            RedrawOff redraw{SP1};
            SP1->setMaxRows(0);
            int line = 0;
            for (const SubItemRow& item : *read) {
                SP1->setMaxRows(++line);
                masterparts::setListCell(*SP1, line, 1, item.code);
                masterparts::setListCell(*SP1, line, 2, item.name);
                masterparts::setListCell(*SP1, line, 3, item.buttonText);
                // The line break is shown as a bar: a text stored as AB, CR LF, C appears as AB|C.
                // Column 3 keeps the original for the editor.
                masterparts::setListCell(*SP1, line, 4, QString(item.buttonText).replace(QStringLiteral("\r\n"), QStringLiteral("|")));
                masterparts::setListCell(*SP1, line, 5, item.details);
                // Any value other than Y counts as held.
                masterparts::setListCell(*SP1, line, 6, item.useYn == QLatin1String("Y") ? kInUse : kHeld);
                masterparts::setListCell(*SP1, line, 7, item.comSeq);
            }
            raiseTo(*SP1, kListLines);
        }
        // Runs over the lines read, not over the blank padding below them.
        for (int r = 1; r <= read->size(); ++r)
            if (gfSpreadGetText(*SP1, r, 6) == kHeld)
                gsSpreadRowForeColor(*SP1, r, kDarkRed);
    });
}

// Loads a line into the editor. Clicks on the header are ignored. A padding line has empty cells,
// so it clears the fields and m_comSeq and selects the in-use button, ready for a new entry.
void TORVA115_SUB::SP1_Click(int, int row)
{
    if (row < 1)
        return;
    gsSpreadSelectRow(*SP1, row);
    // Cells are trimmed and put in upper case, so a name listed as Abc is loaded as ABC, and a
    // later save sends it in that form.
    const auto cell = [&](int col) { return trimBlanks(gfSpreadGetText(*SP1, row, col)).toUpper(); };
    txtComCode->setText(cell(1));
    // Has to be set before the school query at the end, which reads it.
    m_comSeq = cell(7);
    txtComName->setText(cell(2));
    txtComButName->setPlainText(shownLines(cell(3)));
    // Set here as well because the preview otherwise follows the box only when the box loses the
    // focus.
    cmdButton->setText(shownLines(cell(3)));
    txtComSpec->setText(cell(5));
    (cell(6) == kHeld ? optOFF : optON)->setChecked(true);
    sSchoolSelectQuery();
}

// The index is not needed: the query reads the pressed button itself through
// selectedStudentGender().
void TORVA115_SUB::optGT23_Click(int) { sSchoolSelectQuery(); }

void TORVA115_SUB::sSchoolSelectQuery()
{
    masterparts::guarded(kScreen, QStringLiteral("sSelectQuery"), [this] {
        // Both grids are blanked first, so a read that fails does not leave the schools of another
        // sub-item or gender on show.
        masterparts::blankLines(*SP2, kSchoolLines);
        masterparts::blankLines(*SP3, kSchoolLines);
        BusyCursor busy;
        const QString gender = selectedStudentGender();
        // The last argument picks the side: false reads the unassigned schools for SP3, true the
        // assigned ones for SP2.
        const std::optional<QList<SubItemSchool>> unassigned = m_logic.schools(m_ctx, m_comSeq, gender, false);
        if (!unassigned)
            return;
        fillSchools(*SP3, *unassigned);
        const std::optional<QList<SubItemSchool>> assigned = m_logic.schools(m_ctx, m_comSeq, gender, true);
        if (!assigned)
            return;
        fillSchools(*SP2, *assigned);
    });
}

// A double click on the header of the check column, column 1 of row 0, ticks or unticks the whole
// list. Elsewhere it does nothing.
void TORVA115_SUB::tickAll(SpreadGrid* grid, int col, int row)
{
    if (col != 1 || row != 0)
        return;
    const QString tick = gfSpreadGetValue(*grid, 1, 1) == kTick ? QStringLiteral("0") : kTick;
    const int last = schoolRows(*grid);
    for (int r = 1; r <= last; ++r)
        gsSpreadSetValue(*grid, r, 1, tick, spread::kBlack, QString());
}

// Gathers what check() and save() work on. The schools are those listed in SP2 whether ticked or
// not; ticks matter for moving only.
SubItemInput TORVA115_SUB::editorInput() const
{
    SubItemInput in;
    in.comSeq = m_comSeq;
    in.name = txtComName->text();
    // Converted back to CR LF, the form that the byte limit of the box allows for.
    in.buttonText = storedLines(txtComButName->toPlainText());
    in.details = txtComSpec->text();
    in.inUse = !optOFF->isChecked();
    in.studentGender = selectedStudentGender();
    const int last = schoolRows(*SP2);
    for (int r = 1; r <= last; ++r) {
        const QString code = gfSpreadGetText(*SP2, r, 2).trimmed();
        if (!code.isEmpty())
            in.schools << code;
    }
    return in;
}

// Moves the ticked lines to the other grid and then saves. The steps are: check the entry, append
// the lines to the target, delete them from the source, sort, pad both grids again, save.
void TORVA115_SUB::moveTicked(SpreadGrid* from, SpreadGrid* to)
{
    bool moved = false;
    masterparts::guarded(kScreen, QStringLiteral("sSaveQuery"), [&] {
        // Nothing moves that the save would then refuse.
        const Outcome ready = m_logic.check(m_ctx, editorInput());
        if (!ready.ok()) {
            gsShowOutcome(ready);
            return;
        }
        int received = schoolRows(*to);
        to->setMaxRows(received);
        const int given = schoolRows(*from);
        for (int r = 1; r <= given; ++r) {
            if (gfSpreadGetValue(*from, r, 1) != kTick)
                continue;
            to->setMaxRows(++received);
            // The tick in column 1 is not copied along.
            for (int c = 2; c <= 5; ++c)
                masterparts::setListCell(*to, received, c, gfSpreadGetText(*from, r, c));
        }
        for (int r = given; r >= 1; --r)
            if (gfSpreadGetValue(*from, r, 1) == kTick)
                gsSpreadDeleteRow(*from, r);
        // Puts the arrivals in order by school code, column 2. A single line needs no sorting.
        if (received > 1)
            to->sortBlock(2, 1, 5, received, 2, true);
        raiseTo(*from, kSchoolLines);
        raiseTo(*to, kSchoolLines);
        moved = true;
    });
    // The flag is set as the last step of the move, so a refused check leaves both grids as they
    // were and nothing is saved. sSaveQuery() runs outside the block because it has a guard of its
    // own.
    if (moved)
        sSaveQuery();
}

void TORVA115_SUB::cmdRight_Click() { moveTicked(SP3, SP2); }
void TORVA115_SUB::cmdLeft_Click() { moveTicked(SP2, SP3); }

void TORVA115_SUB::sSaveQuery()
{
    masterparts::guarded(kScreen, QStringLiteral("sSaveQuery"), [this] {
        // Taken once before saving. The later test on the gender uses this copy, not the buttons.
        const SubItemInput in = editorInput();
        QString seq;
        Outcome outcome = whileBusy([&] { return m_logic.save(m_ctx, in, &seq); });
        // Shown for success and failure alike. After a failure the editor keeps its content, so
        // the user can correct it and save again.
        gsShowOutcome(outcome);
        if (!outcome.ok())
            return;
        if (in.studentGender.isEmpty()) {
            // No school rows were written: the editor stays on the stored sub-item.
            m_comSeq = seq;
            // Builds the full code from the base item's codes and the sequence that the save
            // handed back, so deleting works right away, without picking the line first.
            txtComCode->setText(itemCode(m_ctx.season, m_ctx.gender, m_ctx.itemSeq, seq));
        } else {
            // With a gender the sub-item is finished: the editor is emptied for the next one,
            // while the base item stays. This also happens after schools are moved with the
            // arrows.
            sEditorClear(true);
        }
        sSelectQuery();
    });
}

void TORVA115_SUB::cmdDel_Click()
{
    masterparts::guarded(kScreen, QStringLiteral("cmdDelUnif"), [this] {
        const QString code = txtComCode->text().trimmed();
        // An empty code means that no stored sub-item is in the editor, so there is nothing to
        // remove.
        if (code.isEmpty())
            return;
        Outcome outcome = whileBusy([&] { return m_logic.remove(m_ctx, code); });
        gsShowOutcome(outcome);
        if (!outcome.ok())
            return;
        // Clears m_comSeq and the code along with the fields, so the next save does not refer to
        // the removed sub-item.
        sEditorClear(true);
        sSelectQuery();
    });
}
