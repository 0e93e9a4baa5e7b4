/*
 * Maintains garment items: an editor on the left, a filtered list of stored items on the right.
 * formLoad loads the code groups, clears the editor and runs the first query; after that a click
 * on a filter button runs the query again, and a click on a row copies its cells back into the
 * editor. Saving and deleting read the editor, hand the values to m_logic and, on success, clear
 * the editor and list again. Whether txtCode is enabled is shared state: it tells a new item from
 * a loaded one. Double-clicking one of the two check columns opens a dialog for that row.
 */
#include "torva115.h"

#include "busyguard.h"
#include "codebuttons.h"
#include "cp949input.h"
#include "layouthelpers.h"
#include "masterparts.h"
#include "messages.h"
#include "spreadgrid.h"
#include "texthelpers.h"
#include "torva115_sub.h"
#include "torva115_trans.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// The list is padded with blank lines up to this many rows, so 12 items still show 30 lines, while
// 40 items show 40.
constexpr int kListRows = 30;
constexpr int kGridRows = 35;
constexpr long kHeldColour = 192;
const QString kMixed = QStringLiteral("혼용");
const QString kHeld = QStringLiteral("보류");
const QString kCrlf = QStringLiteral("\r\n");
// The list shows a two-line button text on one line, its line break as this one character.
const QString kLineMark = QString(QChar(28));

// The unit-type buttons that summer hides: shirts, vests and coats.
constexpr int kWinterOnlyUnitTypes[] = {3, 4, 8};

// Columns count from 1 and must keep the order of the headings in sFormInit and of the cells array
// in sSelectQuery, where column c is filled from cells[c - 1].
enum Col {
    ColSeason = 1, ColGroup, ColUnit, ColGender, ColCode, ColName, ColButton, ColSizeTab, ColDetails, ColMixed,
    ColUse, ColSub, ColVariant
};

// The length limit here counts characters, unlike textBox, which limits the encoded bytes.
QLineEdit* codeBox(QWidget* parent, const char* name, int length)
{
    auto* box = new QLineEdit(parent);
    box->setObjectName(QLatin1String(name));
    box->setMaxLength(length);
    box->setAlignment(Qt::AlignCenter);
    box->setFixedWidth(gfTwipsToPixels(600));
    gsMarkMandatory(box);
    return box;
}

// The limit is in CP949 bytes, where a Hangul syllable takes two and an ASCII character one: "복A"
// uses three.
QLineEdit* textBox(QWidget* parent, const char* name, int bytes, bool mandatory)
{
    auto* box = new QLineEdit(parent);
    box->setObjectName(QLatin1String(name));
    box->setAlignment(Qt::AlignCenter);
    gsLimitCp949(box, bytes);
    gsMarkMandatory(box, mandatory);
    return box;
}

CodeButtonArray* buttonRow(QWidget* parent, const char* name, CodeButtonArray::Kind kind)
{
    auto* row = new CodeButtonArray(kind, parent);
    row->setObjectName(QLatin1String(name));
    return row;
}

// The text editor separates lines with "\n" while the stored button text uses "\r\n", so "AB\nCD"
// is saved as "AB\r\nCD". toBox is the way back.
QString fromBox(const QString& text) { return QString(text).replace(QLatin1Char('\n'), kCrlf); }
QString toBox(const QString& text) { return QString(text).replace(kCrlf, QStringLiteral("\n")); }

// The ticked codes of a filter row, in button order.
QStringList ticked(const CodeButtonArray* row, const CodeList& codes)
{
    QStringList out;
    // The button index is used directly as the index into the code list, so the row must have been
    // loaded from that same list.
    for (int index : row->checkedIndexes())
        out << codes.code(index);
    return out;
}

}  // namespace

// Only the widgets are made here. The code rows get their buttons, and the grid its columns, when
// formLoad runs.
TORVA115::TORVA115() : BackOfficeScreen(115)
{
    // The screen deletes through its own button; nothing is exported or printed.
    disableButtons(QStringLiteral("TobToolBar1"), 4, 4);
    disableButtons(QStringLiteral("TobToolBar2"), 1, 3);
    buildForm();
}

// Builds the editor, then the list, and connects signals last, because the connections need
// widgets from both halves.
void TORVA115::buildForm()
{
    QWidget* page = body();
    QFont screenFont(QStringLiteral("굴림체"), 10);
    screenFont.setPointSizeF(9.75);

    Frame1 = new QFrame(page);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setFrameShape(QFrame::StyledPanel);
    auto* editor = new QGridLayout(Frame1);
    editor->setVerticalSpacing(gfTwipsToPixels(60));
    int row = 0;
    // Captures row by reference and does not advance it; whoever adds the last widget of a line
    // does that with row++.
    auto caption = [&](const QString& text) {
        editor->addWidget(new QLabel(text, Frame1), row, 0, Qt::AlignLeft | Qt::AlignTop);
    };
    // A code group's line: its code box, then its row of option buttons.
    auto codeLine = [&](const QString& text, const char* boxName, int length, const char* rowName,
                        QLineEdit*& box, CodeButtonArray*& buttons) {
        // Caption, box and buttons share one grid line, since row moves on only with the last
        // widget. The box and buttons parameters are references to the members, so this call is
        // what fills them in.
        caption(text);
        box = codeBox(Frame1, boxName, length);
        buttons = buttonRow(Frame1, rowName, CodeButtonArray::Kind::Option);
        editor->addWidget(box, row, 1, Qt::AlignTop);
        editor->addWidget(buttons, row++, 2);
    };

    codeLine(QStringLiteral("시즌"), "txtGT22", 1, "optGT22", txtGT22, optGT22);
    codeLine(QStringLiteral("성별"), "txtGT23", 1, "optGT23", txtGT23, optGT23);

    caption(QStringLiteral("코드"));
    lblCode = new QLabel(Frame1);
    lblCode->setObjectName(QStringLiteral("lblCode"));
    lblCode->setAlignment(Qt::AlignCenter);
    lblCode->setFrameShape(QFrame::Panel);
    lblCode->setFrameShadow(QFrame::Sunken);
    lblCode->setFixedWidth(gfTwipsToPixels(600));
    txtCode = codeBox(Frame1, "txtCode", GarmentItems::kSeqChars);
    editor->addWidget(lblCode, row, 1);
    auto* seqLine = new QHBoxLayout;
    seqLine->addWidget(txtCode);
    seqLine->addStretch(1);
    editor->addLayout(seqLine, row++, 2);

    caption(QStringLiteral("품명"));
    txtName = textBox(Frame1, "txtName", GarmentItems::kNameBytes, true);
    chkMix = new QCheckBox(kMixed, Frame1);
    chkMix->setObjectName(QStringLiteral("chkMix"));
    auto* nameLine = new QHBoxLayout;
    nameLine->addWidget(txtName, 1);
    nameLine->addWidget(chkMix);
    editor->addLayout(nameLine, row++, 1, 1, 2);

    caption(QStringLiteral("버튼"));
    QFont buttonFont(QStringLiteral("굴림체"), 12);
    buttonFont.setBold(true);
    // The caption editor and the button beside it share one size and font, so that a text that
    // fits the one can be judged on the other.
    const QSize buttonSize(gfTwipsToPixels(1200), gfTwipsToPixels(750));
    txtButName = new QPlainTextEdit(Frame1);
    txtButName->setObjectName(QStringLiteral("txtButName"));
    txtButName->setFont(buttonFont);
    txtButName->setFixedSize(buttonSize);
    txtButName->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    txtButName->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Without this, Tab would put a tab character into the caption instead of moving to the next
    // field.
    txtButName->setTabChangesFocus(true);
    gsLimitCp949(txtButName, GarmentItems::kButtonBytes);
    cmdButton = new QPushButton(Frame1);
    cmdButton->setObjectName(QStringLiteral("cmdButton"));
    cmdButton->setFont(buttonFont);
    cmdButton->setFixedSize(buttonSize);
    auto* buttonLine = new QHBoxLayout;
    buttonLine->addWidget(txtButName);
    buttonLine->addWidget(cmdButton);
    buttonLine->addStretch(1);
    editor->addLayout(buttonLine, row++, 1, 1, 2);

    caption(QStringLiteral("사양"));
    txtSpec = textBox(Frame1, "txtSpec", GarmentItems::kDetailsBytes, false);
    editor->addWidget(txtSpec, row++, 1, 1, 2);

    codeLine(QStringLiteral("Size탭"), "txtGT26", 1, "optGT26", txtGT26, optGT26);
    codeLine(QStringLiteral("품목"), "txtGT28", 1, "optGT28", txtGT28, optGT28);
    codeLine(QStringLiteral("품종"), "txtCGT01", 2, "optCGT01", txtCGT01, optCGT01);

    auto* foot = new QHBoxLayout;
    auto* useGroup = new QButtonGroup(this);
    const QString useCaptions[2] = {QStringLiteral("사용"), kHeld};
    // Index 0 is in use and index 1 is held; saving, clearing and loading a row all rely on this
    // order.
    for (int i = 0; i < 2; ++i) {
        optUSEYN[i] = new QRadioButton(useCaptions[i], Frame1);
        optUSEYN[i]->setObjectName(QStringLiteral("optUSEYN_%1").arg(i));
        useGroup->addButton(optUSEYN[i], i);
        foot->addWidget(optUSEYN[i]);
    }
    foot->addStretch(1);
    cmdDelUnif = new QPushButton(QStringLiteral("복종코드 삭제"), Frame1);
    cmdDelUnif->setObjectName(QStringLiteral("cmdDelUnif"));
    foot->addWidget(cmdDelUnif);
    editor->addLayout(foot, row++, 0, 1, 3);
    // row now points past the last used line, so this empty line takes the spare height and the
    // fields stay together at the top.
    editor->setRowStretch(row, 1);
    editor->setColumnStretch(2, 1);

    Frame4 = new QGroupBox(page);
    Frame4->setObjectName(QStringLiteral("Frame4"));
    auto* list = new QVBoxLayout(Frame4);
    auto* filters = new QGridLayout;
    // row points to the member pointer itself, which lets the loop below store each new filter row
    // in its member.
    struct Filter {
        const char* title;
        const char* name;
        CodeButtonArray** row;
    };
    const Filter rows[] = {{"시즌", "chkGT22", &chkGT22}, {"성별", "chkGT23", &chkGT23},
                           {"품목", "chkGT28", &chkGT28}, {"품종", "chkCGT01", &chkCGT01}};
    int line = 0;
    for (const Filter& f : rows) {
        filters->addWidget(new QLabel(QString::fromUtf8(f.title), Frame4), line, 0, Qt::AlignLeft | Qt::AlignTop);
        *f.row = buttonRow(Frame4, f.name, CodeButtonArray::Kind::Check);
        filters->addWidget(*f.row, line++, 1);
    }
    filters->setColumnStretch(1, 1);
    list->addLayout(filters);
    auto* titles = new QHBoxLayout;
    titles->addWidget(new QLabel(QStringLiteral("조회 리스트"), Frame4));
    titles->addStretch(1);
    titles->addWidget(new QLabel(QStringLiteral("공통, 전용 칸을 더블클릭 시 등록창이 열립니다."), Frame4));
    list->addLayout(titles);
    SP1 = new SpreadGrid(Frame4);
    SP1->setObjectName(QStringLiteral("SP1"));
    list->addWidget(SP1, 1);

    auto* layout = new QHBoxLayout(page);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(Frame1);
    layout->addWidget(Frame4, 1);
    gsResizeLayout9(this, Frame1, Frame4, nullptr, SP1);
    for (QWidget* w : std::initializer_list<QWidget*>{Frame1, txtGT22, txtGT23, txtCode, txtName, txtSpec, txtGT26,
                                                       txtGT28, txtCGT01, lblCode})
        w->setFont(screenFont);

    // The pairs are given the addresses of the code lists, which are still empty here and are
    // loaded later in sFormInit. The lists therefore have to stay members that live as long as the
    // widgets.
    gsCodeBoxPair(optGT22, &m_codes22, txtGT22);
    gsCodeBoxPair(optGT23, &m_codes23, txtGT23);
    gsCodeBoxPair(optGT26, &m_codes26, txtGT26);
    gsCodeBoxPair(optGT28, &m_codes28, txtGT28);
    gsCodeBoxPair(optCGT01, &m_codesCGT01, txtCGT01);
    connect(optGT22, &CodeButtonArray::clicked, this, &TORVA115::optGT22_Click);
    // Both key boxes feed the label, so a change made in code, such as clearing a box or loading a
    // row, updates it just as typing does.
    connect(txtGT22, &QLineEdit::textChanged, this, &TORVA115::sCodeLabelSet);
    connect(txtGT23, &QLineEdit::textChanged, this, &TORVA115::sCodeLabelSet);
    for (CodeButtonArray* filter : {chkGT22, chkGT23, chkGT28, chkCGT01})
        connect(filter, &CodeButtonArray::clicked, this, [this] { sSelectQuery(); });

    for (QWidget* box : std::initializer_list<QWidget*>{txtGT22, txtGT23, txtGT26, txtGT28, txtCGT01, txtCode, txtName,
                                                         txtButName, txtSpec})
        box->installEventFilter(this);
    // txtButName is left out because Enter has to break the line there; eventFilter limits how
    // often.
    for (QLineEdit* box : {txtCode, txtName, txtSpec})
        gsEnterMovesFocus(box);
    gsOnLeaving(txtCode, [this] { txtCode->setText(txtCode->text().toUpper()); });
    // The name is the button's caption until the user writes one of his own.
    gsOnLeaving(txtName, [this] { txtButName->setPlainText(txtName->text()); });
    // cmdButton previews the caption. Leaving the name changes only txtButName, so the preview
    // follows once txtButName itself is left.
    gsOnLeaving(txtButName, [this] { cmdButton->setText(txtButName->toPlainText()); });

    connect(SP1, &SpreadGrid::clicked, this, &TORVA115::SP1_Click);
    connect(SP1, &SpreadGrid::doubleClicked, this, &TORVA115::SP1_DblClick);
    connect(cmdDelUnif, &QPushButton::clicked, this, &TORVA115::cmdDelUnif_Click);
}

// Handles two things for the boxes registered in buildForm: the whole content is selected on
// entry, and Enter is swallowed in the caption editor once it has a second line. Anything else
// goes on to the base class.
bool TORVA115::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn) {
        // The cast holds because buildForm installs this filter on widgets only; an object of
        // another kind must not be added there.
        auto* box = static_cast<QWidget*>(watched);
        gsSelectAllLater(box);
    } else if (event->type() == QEvent::KeyPress && watched == txtButName) {
        // Returning true drops the key. With "AB\nCD" the break is found at index 2, so another
        // Enter adds nothing; with "AB" the search gives -1 and the key passes.
        const int key = static_cast<QKeyEvent*>(event)->key();
        // A button has at most two lines.
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && txtButName->toPlainText().indexOf(QLatin1Char('\n')) >= 1)
            return true;
    }
    return BackOfficeScreen::eventFilter(watched, event);
}

// sFormInit ends in sEditorClear(false), which asks for a query. m_ready holds that one back, so
// opening the screen queries once, after everything is set up.
void TORVA115::formLoad()
{
    m_ready = false;
    sFormInit();
    m_ready = true;
    sSelectQuery();
}

// The headings define the columns by position, from ColSeason as the first to ColVariant as the
// thirteenth, so a new column needs a matching change in the Col enum.
void TORVA115::sFormInit()
{
    gsSpreadSetup(*SP1, {{"시즌", 5, "M"},
                         {"품목", 5, "M"},
                         {"품종", 5, "M"},
                         {"성별", 5, "M"},
                         {"코드", 5, "M"},
                         {"품명", 11, "L"},
                         {"버튼표출", 11, "L"},
                         {"Size탭", 7, "M"},
                         {"사양", 20, "L"},
                         {"혼용", 6, "M"},
                         {"사용", 6, "M"},
                         {"공통", 6, "M", spread::KindCheck},
                         {"전용", 6, "M", spread::KindCheck}});
    gsSpreadColsFrozen(*SP1, 2);
    SP1->setMaxRows(kGridRows);

    gsCodeButtonLoad(optGT22, m_codes22, QStringLiteral("EGT022"), 4);
    gsCodeButtonLoad(optGT23, m_codes23, QStringLiteral("GT023"), 4);
    gsCodeButtonLoad(optGT26, m_codes26, QStringLiteral("GT026"), 4);
    gsCodeButtonLoad(optGT28, m_codes28, QStringLiteral("GT028"), 4);
    gsCodeButtonLoad(optCGT01, m_codesCGT01, QStringLiteral("CGT01"), 4);
    // The filter rows load the same code groups into the same lists as the editor rows above, so a
    // button index means the same code in both. The size tab has no filter row.
    gsCodeButtonLoad2(chkGT22, m_codes22, QStringLiteral("EGT022"), 4);
    gsCodeButtonLoad2(chkGT23, m_codes23, QStringLiteral("GT023"), 4);
    gsCodeButtonLoad2(chkGT28, m_codes28, QStringLiteral("GT028"), 4);
    gsCodeButtonLoad2(chkCGT01, m_codesCGT01, QStringLiteral("CGT01"), 4);
    sEditorClear(false);
}

// Turns the ticked filter buttons into code lists, fetches the matching items and rebuilds the
// grid. It does nothing until formLoad has set m_ready, and it leaves the editor as it is.
void TORVA115::sSelectQuery()
{
    if (!m_ready)
        return;
    masterparts::guarded(objectName(), QStringLiteral("sSelectQuery"), [this] {
        const GarmentFilter filter{ticked(chkGT22, m_codes22), ticked(chkGT23, m_codes23),
                                   ticked(chkGT28, m_codes28), ticked(chkCGT01, m_codesCGT01)};
        // No value and an empty list are different results: without a value the grid keeps its
        // earlier rows, while an empty list blanks it and reports 0.
        const std::optional<QList<GarmentRow>> rows = whileBusy([&] { return m_logic.list(filter); });
        if (!rows)
            return;
        if (rows->isEmpty()) {
            masterparts::blankLines(*SP1, kListRows);
            setQueryResult(0);
            return;
        }
        BusyCursor busy;
        RedrawOff redraw{SP1};
        // Starts from zero rows and adds one per item, so nothing of a longer earlier list remains
        // below the new one.
        SP1->setMaxRows(0);
        int line = 0;
        for (const GarmentRow& item : *rows) {
            SP1->setMaxRows(++line);
            // The order is that of ColSeason to ColUse: column 7, the button text, is cells[6].
            // The line break becomes kLineMark here and SP1_Click turns it back. The last two
            // texts are filled only for mixed and for held items, which later code tests by
            // comparing with kMixed and kHeld.
            const QString cells[] = {item.seasonName, item.groupName, item.unitName, item.genderName, item.baseCode,
                                     item.name, QString(item.buttonText).replace(kCrlf, kLineMark), item.sizeTab,
                                     item.details, item.mixed ? kMixed : QString(), item.inUse ? QString() : kHeld};
            for (int c = ColSeason; c <= ColUse; ++c)
                masterparts::setListCell(*SP1, line, c, cells[c - 1]);
            // The two check columns take "1" or "0" and are set apart from the text cells, as they
            // lie beyond ColUse.
            SP1->setValue(line, ColSub, item.hasSubItems ? QStringLiteral("1") : QStringLiteral("0"));
            SP1->setValue(line, ColVariant, item.hasVariants ? QStringLiteral("1") : QStringLiteral("0"));
            setQueryResult(line);
        }
        if (SP1->MaxRows() < kListRows)
            SP1->setMaxRows(kListRows);
        // Stops at the number of items, not at MaxRows, so the padding lines are not examined.
        for (int r = 1; r <= rows->size(); ++r)
            if (gfSpreadGetText(*SP1, r, ColUse) == kHeld)
                gsSpreadRowForeColor(*SP1, r, kHeldColour);
    });
}

// Locks or frees the parts that make up the item code: season, gender and sequence. sSaveQuery
// reads the state of txtCode as "new item", so disabling these fields has an effect beyond the
// display.
void TORVA115::sKeyFieldsEnable(bool enabled)
{
    for (QWidget* w : std::initializer_list<QWidget*>{txtCode, txtGT22, optGT22, txtGT23, optGT23})
        w->setEnabled(enabled);
}

// Season "S" and gender "1" give "S1", the first two characters of the item code.
void TORVA115::sCodeLabelSet() { lblCode->setText(txtGT22->text().trimmed() + txtGT23->text().trimmed()); }

void TORVA115::optGT22_Click(int index)
{
    // Summer has no shirts, vests or coats; a hidden button keeps its selection.
    const bool summer = m_codes22.code(index) == QLatin1String("S");
    // The entries are button indexes in optCGT01, not codes; button() may give null for an index
    // the loaded row does not have, hence the check.
    for (int i : kWinterOnlyUnitTypes)
        if (QAbstractButton* b = optCGT01->button(i))
            b->setVisible(!summer);
}

// Empties the editor and frees the key fields, so the next save counts as a new item. With
// editorOnly false the list is queried again as well; pass true to leave it alone.
void TORVA115::sEditorClear(bool editorOnly)
{
    for (QLineEdit* box : {txtCode, txtName, txtSpec})
        box->clear();
    txtButName->clear();
    lblCode->clear();
    cmdButton->setText(QString());
    optUSEYN[0]->setChecked(true);
    // Each row back to no choice, its box empty; the season's reset shows every unit type.
    const std::pair<CodeButtonArray*, QLineEdit*> rows[] = {
        {optGT22, txtGT22}, {optGT23, txtGT23}, {optGT26, txtGT26}, {optGT28, txtGT28}, {optCGT01, txtCGT01}};
    // The button row and its box are two views of one choice, so both are reset. Clearing the
    // season and gender boxes also runs sCodeLabelSet.
    for (const auto& [buttons, box] : rows) {
        buttons->releaseAll();
        box->clear();
    }
    optGT22_Click(0);
    if (!editorOnly)
        sSelectQuery();
    sKeyFieldsEnable(true);
    chkMix->setChecked(false);
}

// Loads the clicked row into the editor from the grid's cells, without another query. It ends with
// the key fields locked for a real item and open for a blank padding row, which thus leaves the
// editor ready for a new item. Row numbers below 1 are ignored.
void TORVA115::SP1_Click(int, int row)
{
    if (row < 1)
        return;
    sKeyFieldsEnable(true);
    // A code "S1A2" splits into "S1" for the label and "A2" for the sequence box; a blank row
    // gives empty strings for both.
    const QString code = gfSpreadGetText(*SP1, row, ColCode);
    lblCode->setText(code.left(2));
    txtCode->setText(code.mid(2, 2));
    txtName->setText(gfSpreadGetText(*SP1, row, ColName));
    // Undoes the list's one-line form: kLineMark becomes "\r\n", and toBox makes that the "\n" the
    // editor and the preview button use.
    const QString button = QString(gfSpreadGetText(*SP1, row, ColButton)).replace(kLineMark, kCrlf);
    txtButName->setPlainText(toBox(button));
    cmdButton->setText(toBox(button));
    txtSpec->setText(gfSpreadGetText(*SP1, row, ColDetails));

    // The grid holds names for season, gender, group and unit type, so those are looked up by name
    // to find the button; the size tab cell is matched by the other lookup.
    struct Pick {
        CodeButtonArray* buttons;
        const CodeList* codes;
        QLineEdit* box;
        int col;
        bool byName;
    };
    const Pick picks[] = {{optGT22, &m_codes22, txtGT22, ColSeason, true},
                          {optGT23, &m_codes23, txtGT23, ColGender, true},
                          {optGT26, &m_codes26, txtGT26, ColSizeTab, false},
                          {optGT28, &m_codes28, txtGT28, ColGroup, true},
                          {optCGT01, &m_codesCGT01, txtCGT01, ColUnit, true}};
    for (const Pick& p : picks) {
        const QString text = gfSpreadGetText(*SP1, row, p.col);
        const bool found = p.byName ? gfbCodeButtonSelectCol3(p.buttons, *p.codes, text)
                                    : gfbCodeButtonSelect(p.buttons, *p.codes, text);
        // Without this, a row whose text matches no button would keep the code of the row loaded
        // before it, and a save would store that code.
        if (!found)
            p.box->clear();
    }
    chkMix->setChecked(gfSpreadGetText(*SP1, row, ColMixed) == kMixed);
    optUSEYN[gfSpreadGetText(*SP1, row, ColUse) == kHeld ? 1 : 0]->setChecked(true);
    // The season and gender boxes have set the code label again by now: a blank row leaves it blank.
    sKeyFieldsEnable(lblCode->text().trimmed().isEmpty());
}

// Only the two check columns react. The caption line shows the mixed mark in place of the gender
// when the item is mixed.
void TORVA115::SP1_DblClick(int col, int row)
{
    if (row < 1 || (col != ColSub && col != ColVariant))
        return;
    const QString code = gfSpreadGetText(*SP1, row, ColCode).trimmed();
    const QString mixedOrGender = gfSpreadGetText(*SP1, row, ColMixed).isEmpty() ? gfSpreadGetText(*SP1, row, ColGender)
                                                                                  : gfSpreadGetText(*SP1, row, ColMixed);
    const QString blanks = QStringLiteral("   ");
    const QString captionLine = gfSpreadGetText(*SP1, row, ColSeason) + QLatin1Char('/') + mixedOrGender + blanks +
                                gfSpreadGetText(*SP1, row, ColName) + blanks + gfSpreadGetText(*SP1, row, ColCode);
    if (col == ColSub) {
        TORVA115_SUB dialog(this);
        // Apart from the sequence and the caption, these values come from the editor and not from
        // the clicked row, so they fit the row only after SP1_Click has loaded it.
        const SubItemContext context{txtGT22->text(), txtGT23->text(),   txtGT26->text(),
                                     txtGT28->text(), txtCGT01->text(), code.mid(2, 2),
                                     chkMix->isChecked() ? QStringLiteral("1") : QStringLiteral("0"), captionLine};
        dialog.setContext(context);
        dialog.sSelectQuery();
        showDialog(&dialog);
    } else {
        TORVA115_Trans dialog(this);
        dialog.setItem(code, captionLine);
        dialog.sSelectQuery();
        showDialog(&dialog);
    }
}

// With a hook set, the dialog is handed over instead of being run modally. The callers keep it on
// the stack, so the hook must not hold the pointer after it returns.
void TORVA115::showDialog(QDialog* dialog)
{
    if (m_dialogHook)
        m_dialogHook(dialog);
    else
        dialog->exec();
}

// Collects the editor into one GarmentInput and lets m_logic decide. If the outcome is not ok, the
// editor keeps its content so the user can correct it.
void TORVA115::sSaveQuery()
{
    masterparts::guarded(objectName(), QStringLiteral("sSaveQuery"), [this] {
        // Repeats the upper-casing done on leaving the box, so that saving does not depend on the
        // focus having moved first.
        txtCode->setText(txtCode->text().toUpper());
        GarmentInput in;
        in.season = txtGT22->text();
        in.gender = txtGT23->text();
        in.seq = txtCode->text();
        in.name = txtName->text();
        in.buttonText = fromBox(txtButName->toPlainText());
        in.details = txtSpec->text();
        in.sizeTab = txtGT26->text();
        in.subMain = txtGT28->text();
        in.uniType = txtCGT01->text();
        in.mixed = chkMix->isChecked();
        in.inUse = optUSEYN[0]->isChecked();
        // Enabled key fields mean a new item, locked ones a loaded row. isEnabled() is also false
        // while a parent widget is disabled, so this must be read while the editor frame is
        // enabled.
        in.newMode = txtCode->isEnabled();
        // The inner lambda is the question save() may put to the user: it gives true only when
        // message 12 is answered with "OK".
        const Outcome outcome = whileBusy(
            [&] { return m_logic.save(in, [] { return gfMessage(12) == QLatin1String("OK"); }); });
        gsShowOutcome(outcome);
        if (!outcome.ok())
            return;
        sEditorClear(false);
    });
}

// The item to delete is named by the three key fields as they stand in the editor, not by the
// grid's current row. The editor is cleared and the list fetched again only after a successful
// removal.
void TORVA115::cmdDelUnif_Click()
{
    masterparts::guarded(objectName(), QStringLiteral("cmdDelUnif"), [this] {
        const Outcome outcome =
            whileBusy([&] { return m_logic.remove(txtGT22->text(), txtGT23->text(), txtCode->text()); });
        gsShowOutcome(outcome);
        if (!outcome.ok())
            return;
        sEditorClear(false);
    });
}
