/*
 * Keeps the schools and, for the picked one, the garments worn there and those not worn.
 * sSelectQuery lists schools by the inputs, which double as the filter; SP1_Click loads a line
 * into the same inputs and presses the sex button its division calls for; sUniformSelect then
 * fills the two garment grids. Moving ticked garments between the grids stores the difference from
 * m_wornListed at once, while the school's own fields wait for sSaveQuery. m_schoolTag, m_txtGT23
 * and m_txtGT22 hold the choice behind the garment lists. formLoad has to set up grids and codes
 * before the first query.
 */
#include "torva110.h"

#include "busyguard.h"
#include "codebuttons.h"
#include "cp949input.h"
#include "layouthelpers.h"
#include "masterparts.h"
#include "messages.h"
#include "outcome.h"
#include "spreadgrid.h"
#include "texthelpers.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QEvent>
#include <QFontMetricsF>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QVBoxLayout>

#include <cmath>


namespace {

// The least number of lines a grid shows: shorter results are padded with blank lines and longer
// ones grow past it. Code that counts garments therefore uses itemRows, not MaxRows.
constexpr int kListRows = 25;
constexpr int kUniformRows = 35;
// The last garment column. It has to match the eleven headings that sGridSet gives SP2 and SP3, or
// moveTicked copies too few or too many cells.
constexpr int kUniformCols = 11;

// A box limited to its column's size in CP949 bytes.
QLineEdit* lineEdit(QWidget* parent, const char* name, int bytes, bool mandatory)
{
    auto* box = new QLineEdit(parent);
    box->setObjectName(QLatin1String(name));
    gsLimitCp949(box, bytes);
    gsMarkMandatory(box, mandatory);
    return box;
}

SpreadGrid* grid(QWidget* parent, const char* name)
{
    auto* g = new SpreadGrid(parent);
    g->setObjectName(QLatin1String(name));
    return g;
}

// The last row of an item grid that holds an item (its code in column 2).
int itemRows(SpreadGrid* g)
{
    // The search runs from the bottom because the blank padding follows the items: 3 garments in a
    // 35-line grid give 3, and an empty grid gives 0.
    for (int r = g->MaxRows(); r >= 1; --r)
        if (!gfSpreadGetText(*g, r, 2).isEmpty())
            return r;
    return 0;
}

// The width at which every column of a grid shows, for the grids that keep their design width.
int designWidth(SpreadGrid* g)
{
    // Column widths are counted in digits of the grid's font. With a 7 px digit a column of 16
    // takes 16 * 7 + 4 = 116 px; a column of width 0 is hidden and adds nothing, not even the 4
    // px.
    const double unit = QFontMetricsF(g->gridFont()).horizontalAdvance(QLatin1Char('0'));
    int px = 0;
    for (int c = 0; c <= g->MaxCols(); ++c)
        if (g->colWidth(c) > 0)
            px += int(std::lround(g->colWidth(c) * unit)) + 4;
    // Room for the vertical scroll bar and for the frame on both sides, so that the last column is
    // not cut off when the list grows long.
    return px + g->style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 2 * g->frameWidth() + 4;
}

}  // namespace

TORVA110::TORVA110() : BackOfficeScreen(110)
{
    disableButtons(QStringLiteral("TobToolBar1"), 4, 4);
    disableButtons(QStringLiteral("TobToolBar2"), 1, 3);
    buildForm();
}

void TORVA110::buildForm()
{
    auto* body = this->body();
    auto* main = new QHBoxLayout(body);

    // Left half: the inputs above the list.
    auto* left = new QFrame(body);
    left->setObjectName(QStringLiteral("fraLeft"));
    auto* leftLayout = new QVBoxLayout(left);
    leftLayout->setContentsMargins(0, 0, 0, 0);

    auto* inputs = new QGroupBox(left);
    inputs->setObjectName(QStringLiteral("fraInput"));
    auto* form = new QGridLayout(inputs);
    int row = 0;
    form->addWidget(new QLabel(QStringLiteral("코드"), inputs), row, 0);
    m_lblCode = new QLabel(inputs);
    m_lblCode->setObjectName(QStringLiteral("lblCode"));
    m_lblCode->setFrameShape(QFrame::Panel);
    m_lblCode->setFrameShadow(QFrame::Sunken);
    form->addWidget(m_lblCode, row++, 1);

    form->addWidget(new QLabel(QStringLiteral("등급"), inputs), row, 0);
    m_txtGT25 = lineEdit(inputs, "txtGT25", SchoolMaster::kLevelBytes, true);
    form->addWidget(m_txtGT25, row, 1);
    m_optGT25 = new CodeButtonArray(CodeButtonArray::Kind::Option, inputs);
    m_optGT25->setObjectName(QStringLiteral("optGT25"));
    form->addWidget(m_optGT25, row++, 2);

    form->addWidget(new QLabel(QStringLiteral("구분"), inputs), row, 0);
    m_txtGT24 = lineEdit(inputs, "txtGT24", SchoolMaster::kDivisionBytes, true);
    form->addWidget(m_txtGT24, row, 1);
    m_optGT24 = new CodeButtonArray(CodeButtonArray::Kind::Option, inputs);
    m_optGT24->setObjectName(QStringLiteral("optGT24"));
    form->addWidget(m_optGT24, row++, 2);

    form->addWidget(new QLabel(QStringLiteral("학교명"), inputs), row, 0);
    m_txtFullName = lineEdit(inputs, "txtFullName", SchoolMaster::kFullNameBytes, false);
    form->addWidget(m_txtFullName, row++, 1, 1, 2);

    form->addWidget(new QLabel(QStringLiteral("단축명"), inputs), row, 0);
    m_txtName = lineEdit(inputs, "txtName", SchoolMaster::kNameBytes, true);
    form->addWidget(m_txtName, row++, 1, 1, 2);

    auto* useRow = new QHBoxLayout;
    const QString useCaptions[2] = {QStringLiteral("사용"), QStringLiteral("보류")};
    // Index 0 means in use and 1 on hold; sInputClear, SP1_Click and sSaveQuery rely on this
    // order.
    for (int i = 0; i < 2; ++i) {
        m_optUSEYN[i] = new QRadioButton(useCaptions[i], inputs);
        m_optUSEYN[i]->setObjectName(QStringLiteral("optUSEYN_%1").arg(i));
        useRow->addWidget(m_optUSEYN[i]);
    }
    useRow->addStretch(1);
    // Only narrows the search in sSelectQuery; sSaveQuery does not store it.
    m_chkSerch = new QCheckBox(QStringLiteral("복장 미등록 학교만"), inputs);
    m_chkSerch->setObjectName(QStringLiteral("chkSerch"));
    useRow->addWidget(m_chkSerch);
    form->addLayout(useRow, row++, 1, 1, 2);
    leftLayout->addWidget(inputs);

    m_fraList = new QGroupBox(QStringLiteral("등록학교"), left);
    m_fraList->setObjectName(QStringLiteral("fraList"));
    auto* listLayout = new QVBoxLayout(m_fraList);
    m_SP1 = grid(m_fraList, "SP1");
    listLayout->addWidget(m_SP1);
    leftLayout->addWidget(m_fraList, 1);
    main->addWidget(left);

    // Right half: the garments worn at the picked school.
    auto* right = new QGroupBox(body);
    right->setObjectName(QStringLiteral("fraUniform"));
    auto* rightLayout = new QVBoxLayout(right);
    auto* pick = new QHBoxLayout;
    pick->addWidget(new QLabel(QStringLiteral("선택내용"), right));
    m_lblSchoolName = new QLabel(right);
    m_lblSchoolName->setObjectName(QStringLiteral("lblSchoolName"));
    m_lblSchoolName->setFrameShape(QFrame::Panel);
    m_lblSchoolName->setFrameShadow(QFrame::Sunken);
    m_lblSchoolName->setMinimumWidth(gfTwipsToPixels(2000));
    pick->addWidget(m_lblSchoolName);
    pick->addStretch(1);
    rightLayout->addLayout(pick);

    auto* choices = new QHBoxLayout;
    m_fraGT23 = new QGroupBox(QStringLiteral("성별"), right);
    m_fraGT23->setObjectName(QStringLiteral("fraGT23"));
    m_optGT23 = new CodeButtonArray(CodeButtonArray::Kind::Option, m_fraGT23);
    m_optGT23->setObjectName(QStringLiteral("optGT23"));
    (new QVBoxLayout(m_fraGT23))->addWidget(m_optGT23);
    choices->addWidget(m_fraGT23);
    auto* fraGT22 = new QGroupBox(QStringLiteral("시즌"), right);
    fraGT22->setObjectName(QStringLiteral("fraGT22"));
    m_chkGT22 = new CodeButtonArray(CodeButtonArray::Kind::Check, fraGT22);
    m_chkGT22->setObjectName(QStringLiteral("chkGT22"));
    (new QVBoxLayout(fraGT22))->addWidget(m_chkGT22);
    choices->addWidget(fraGT22);
    choices->addStretch(1);
    rightLayout->addLayout(choices);

    auto* grids = new QHBoxLayout;
    auto* wornBox = new QVBoxLayout;
    wornBox->addWidget(new QLabel(QStringLiteral("착용복종"), right));
    m_SP2 = grid(right, "SP2");
    wornBox->addWidget(m_SP2, 1);
    grids->addLayout(wornBox);
    auto* arrows = new QVBoxLayout;
    arrows->addStretch(1);
    // The names and the arrows point opposite ways: cmdRight shows ◀ and moves garments into the
    // worn grid on the left, cmdLeft shows ▶ and moves them out of it.
    m_cmdRight = new QPushButton(QStringLiteral("◀"), right);
    m_cmdRight->setObjectName(QStringLiteral("cmdRight"));
    m_cmdLeft = new QPushButton(QStringLiteral("▶"), right);
    m_cmdLeft->setObjectName(QStringLiteral("cmdLeft"));
    arrows->addWidget(m_cmdRight);
    arrows->addWidget(m_cmdLeft);
    arrows->addStretch(1);
    grids->addLayout(arrows);
    auto* notWornBox = new QVBoxLayout;
    notWornBox->addWidget(new QLabel(QStringLiteral("미착용복종"), right));
    m_SP3 = grid(right, "SP3");
    notWornBox->addWidget(m_SP3, 1);
    grids->addLayout(notWornBox, 1);
    rightLayout->addLayout(grids, 1);
    main->addWidget(right, 1);

    gsResizeLayout10(this, left, right, m_SP1, m_SP2, m_SP3);

    // Code boxes and their buttons; the texts select on focus and Enter moves on.
    gsCodeBoxPair(m_optGT25, &m_codes25, m_txtGT25);
    gsCodeBoxPair(m_optGT24, &m_codes24, m_txtGT24);
    for (QLineEdit* box : {m_txtGT25, m_txtGT24, m_txtName, m_txtFullName})
        box->installEventFilter(this);
    gsEnterMovesFocus(m_txtName);
    gsEnterMovesFocus(m_txtFullName);

    connect(m_SP1, &SpreadGrid::clicked, this, &TORVA110::SP1_Click);
    connect(m_optGT23, &CodeButtonArray::clicked, this, &TORVA110::optGT23_Click);
    connect(m_chkGT22, &CodeButtonArray::clicked, this, &TORVA110::chkGT22_Click);
    connect(m_cmdRight, &QPushButton::clicked, this, &TORVA110::cmdRight_Click);
    connect(m_cmdLeft, &QPushButton::clicked, this, &TORVA110::cmdLeft_Click);
    connect(m_SP2, &SpreadGrid::doubleClicked, this, [this](int c, int r) { SP_DblClick(m_SP2, c, r); });
    connect(m_SP3, &SpreadGrid::doubleClicked, this, [this](int c, int r) { SP_DblClick(m_SP3, c, r); });
}

// Selects the whole text of a watched box as it gets the focus, so that typing replaces the old
// value. The event still goes on to the base class, and the box handles its focus as usual.
bool TORVA110::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn)
        if (auto* box = qobject_cast<QLineEdit*>(watched))
            gsTextSelectAll(box);
    return BackOfficeScreen::eventFilter(watched, event);
}

void TORVA110::formLoad()
{
    sGridSet();
    // Until this is set, the sex and season buttons only record their codes and clicks on the list
    // do nothing, so setting up the grids and buttons cannot start a garment query.
    m_loaded = true;
    sSelectQuery();
}

void TORVA110::sGridSet()
{
    gsSpreadSetup(*m_SP1, {{"코드", 6, "M"}, {"등급", 6, "M"}, {"학교명", 22, "L"}, {"단축명", 12, "L"},
                           {"구분", 8, "M"}, {"남복종", 0, "M"}, {"여복종", 0, "M"}, {"사용", 6, "M"}});
    m_SP1->setMaxRows(kListRows);
    gsSpreadColsFrozen(*m_SP1, 2);

    // Both garment grids need the same columns, since moveTicked copies cells by column number.
    // Column 1 is the tick, and columns 3 to 6, hidden by width 0, carry the key that gridKeys
    // reads back.
    for (SpreadGrid* g : {m_SP2, m_SP3}) {
        gsSpreadSetup(*g,
                      {{"선택", 4, "M", spread::KindCheck}, {"코드", 7, "M"}, {"SEASON", 0}, {"DIVIDE", 0},
                       {"UNIFORMSEQ", 0}, {"UNIFORMCOMSEQ", 0}, {"시즌", 6, "M"}, {"품종", 6, "M"},
                       {"구분", 6, "M"}, {"복종명", 16, "L"}, {"착용", 6, "M"}},
                      {.keepOperationMode = true});
        g->setMaxRows(kUniformRows);
        gsSpreadColsFrozen(*g, 8);
    }

    // The widths are measured from the columns, so this has to follow gsSpreadSetup. SP3 gets no
    // fixed width and takes the room that is left.
    m_SP1->setFixedWidth(designWidth(m_SP1));
    m_SP2->setFixedWidth(designWidth(m_SP2));

    gsCodeButtonLoad(m_optGT25, m_codes25, QStringLiteral("GT025"), 4);
    gsCodeButtonLoad(m_optGT24, m_codes24, QStringLiteral("GT024"), 4);
    gsCodeButtonLoad(m_optGT23, m_codes23, QStringLiteral("GT023"), 4);
    gsCodeButtonLoad2(m_chkGT22, m_codes22, QStringLiteral("GT022"), 4);

    sInputClear();
}

void TORVA110::clearGrid(SpreadGrid* g, int rows)
{
    RedrawOff redraw{g};
    masterparts::blankLines(*g, rows);
}

void TORVA110::sInputClear()
{
    gsFormClear(this);
    // These two are plain members, not widgets, so clearing the form does not reach them.
    m_txtGT23.clear();
    m_txtGT22.clear();
    m_optUSEYN[0]->setChecked(true);
    m_lblCode->clear();
    m_lblSchoolName->clear();
    m_schoolTag.clear();
    // Goes with the blank worn grid below: keys left here would count as removed at the next
    // comparison in SubSaveQuery.
    m_wornListed.clear();
    clearGrid(m_SP2, kUniformRows);
    clearGrid(m_SP3, kUniformRows);
}

void TORVA110::sSelectQuery()
{
    // The filter is read before anything is cleared, since sInputClear empties the inputs it comes
    // from. When the query returns no value, the list and the inputs stay as they were.
    SchoolFilter filter;
    filter.level = m_txtGT25->text();
    filter.division = m_txtGT24->text();
    filter.shortName = m_txtName->text();
    filter.withoutGarmentsOnly = m_chkSerch->isChecked();
    BusyCursor busy;
    const std::optional<QList<SchoolRow>> rows = m_logic.list(filter);
    if (!rows)
        return;

    // Nothing found: the inputs stay, so the user can change the search and try again. m_rows is
    // emptied together with the grid, so a click on a blank line finds no earlier school.
    if (rows->isEmpty()) {
        m_rows.clear();
        clearGrid(m_SP1, kListRows);
        setQueryResult(0);
        return;
    }

    sInputClear();
    RedrawOff redraw{m_SP1};
    m_SP1->setMaxRows(0);
    // Line r of the grid belongs to m_rows.at(r - 1). SP1_Click depends on this, so the grid must
    // not be reordered on its own.
    m_rows = *rows;
    for (int i = 0; i < m_rows.size(); ++i) {
        const SchoolRow& s = m_rows.at(i);
        const int r = i + 1;
        m_SP1->setMaxRows(r);
        const QString cells[8] = {s.code, s.levelName, s.fullName, s.shortName, s.divisionName,
                                  m_logic.boysCell(s), m_logic.girlsCell(s), m_logic.useCell(s)};
        for (int c = 0; c < 8; ++c)
            masterparts::setListCell(*m_SP1, r, c + 1, cells[c]);
    }
    setQueryResult(m_rows.size());
    // Three schools are followed by 22 blank lines; 40 schools keep their 40 lines.
    if (m_SP1->MaxRows() < kListRows)
        m_SP1->setMaxRows(kListRows);
}

void TORVA110::setCodeBox(QLineEdit* box, CodeButtonArray* array, const CodeList& codes, const QString& code)
{
    // The stored code is kept even when no button carries it any more.
    if (gfbCodeButtonSelect(array, codes, code))
        return;
    array->releaseAll();
    // With the signals off, nothing that listens to the box reacts to a code that has no button.
    // The earlier blocking state is put back afterwards, so a caller that had blocked the box
    // finds it still blocked.
    const bool blocked = box->blockSignals(true);
    box->setText(code);
    box->blockSignals(blocked);
}

void TORVA110::SP1_Click(int col, int row)
{
    Q_UNUSED(col);
    if (!m_loaded || row < 1 || row > m_SP1->MaxRows())
        return;
    // A blank row below the list loads its blank cells: the inputs empty for a new school.
    const SchoolRow s = row <= m_rows.size() ? m_rows.at(row - 1) : SchoolRow{};
    m_lblCode->setText(gfSpreadGetText(*m_SP1, row, 1));
    m_txtName->setText(gfSpreadGetText(*m_SP1, row, 4));
    m_txtFullName->setText(gfSpreadGetText(*m_SP1, row, 3));

    // The buttons are chosen by the stored codes, not by the names shown: two codes may share a
    // name, and a save must not change what the user did not touch.
    setCodeBox(m_txtGT25, m_optGT25, m_codes25, s.levelCode.trimmed());
    setCodeBox(m_txtGT24, m_optGT24, m_codes24, s.divisionCode.trimmed());

    // While the name is blank, a click raised by press below only records the sex in
    // optGT23_Click. Otherwise the garments would be read once too often, and for the wrong
    // school; the single read is the one at the end.
    m_lblSchoolName->clear();
    m_schoolTag.clear();
    m_fraGT23->setEnabled(true);
    // Division 1 presses button 1 and division 2 button 2, both with the group locked; division 3
    // starts on button 1 but leaves the choice open. For other values the sex chosen earlier stays
    // in m_txtGT23.
    const QString division = s.divisionCode.trimmed();
    if (division == QLatin1String("1")) {
        m_optGT23->press(1);
        m_fraGT23->setEnabled(false);
    } else if (division == QLatin1String("2")) {
        m_optGT23->press(2);
        m_fraGT23->setEnabled(false);
    } else if (division == QLatin1String("3")) {
        m_optGT23->press(1);
    }

    // From here the school counts as picked. The garment lists and moves go by the tag, so name
    // and tag have to be set before sUniformSelect.
    m_lblSchoolName->setText(gfSpreadGetText(*m_SP1, row, 4));
    m_schoolTag = gfSpreadGetText(*m_SP1, row, 1);
    m_optUSEYN[s.useYn == QLatin1String("Y") ? 0 : 1]->setChecked(true);
    sUniformSelect();
}

void TORVA110::sSaveQuery()
{
    SchoolInput in;
    in.code = m_lblCode->text().trimmed();
    in.level = m_txtGT25->text();
    in.division = m_txtGT24->text();
    in.shortName = m_txtName->text();
    in.fullName = m_txtFullName->text();
    in.inUse = m_optUSEYN[0]->isChecked();
    Outcome outcome = whileBusy([&] { return m_logic.save(in); });
    gsShowOutcome(outcome);
    if (!outcome.ok())
        return;

    // No picked school means that a new one was saved. The inputs are cleared before the query,
    // because the saved school's grade, division and name would otherwise act as the filter.
    if (pickedSchoolName().isEmpty()) {
        sInputClear();
        sSelectQuery();
        return;
    }
    // Held here because sInputClear empties the label. The code then finds the school's line
    // again, wherever it now stands, and loads it as a click would; if it is not in the list, the
    // inputs stay empty.
    const QString code = m_lblCode->text();
    sInputClear();
    sSelectQuery();
    const int row = gfSpreadFindRow(*m_SP1, 1, code);
    if (row > 0)
        SP1_Click(1, row);
}

void TORVA110::cmdDelete_Click()
{
    const QString code = m_lblCode->text().trimmed();
    // Without a loaded school there is nothing to delete, so the question is not asked.
    if (code.isEmpty())
        return;
    if (gfMessage(95) != QLatin1String("OK"))
        return;
    Outcome outcome = whileBusy([&] { return m_logic.remove(code); });
    gsShowOutcome(outcome);
    // A school deleted meanwhile is gone from the list as well.
    if (!outcome.isFailed())
        sSelectQuery();
}

QString TORVA110::pickedSchoolName() const
{
    return m_lblSchoolName->text().trimmed();
}

// ---- garments worn ----------------------------------------------------------------------------

void TORVA110::optGT23_Click(int index)
{
    // Button 2 gives "2" and the other buttons give "1"; the code list m_codes23 is not consulted
    // here.
    m_txtGT23 = index == 2 ? QStringLiteral("2") : QStringLiteral("1");
    if (m_loaded && !pickedSchoolName().isEmpty())
        sUniformSelect();
}

void TORVA110::chkGT22_Click(int index)
{
    Q_UNUSED(index);
    // The list is rebuilt from the buttons that are on now, so ticking and unticking take the same
    // path and the clicked index is not needed.
    m_txtGT22.clear();
    for (int i : m_chkGT22->checkedIndexes())
        m_txtGT22 << m_codes22.code(i);
    if (m_loaded && !pickedSchoolName().isEmpty())
        sUniformSelect();
}

// Cells 0 to 9 go to columns 2 to 11, which leaves column 1 to the tick; their order must follow
// the headings in sGridSet. For an empty result nothing is touched, so the caller has to blank the
// grid first.
void TORVA110::fillUniformGrid(SpreadGrid* g, const QList<UniformItem>& items)
{
    if (items.isEmpty())
        return;
    RedrawOff redraw{g};
    g->setMaxRows(0);
    for (int i = 0; i < items.size(); ++i) {
        const UniformItem& it = items.at(i);
        const int r = i + 1;
        g->setMaxRows(r);
        const QString cells[10] = {it.code, it.key.season, it.key.divide, it.key.seq, it.key.comSeq,
                                   it.seasonName, it.unitTypeName, it.kind, it.name, it.genderText};
        for (int c = 0; c < 10; ++c)
            masterparts::setListCell(*g, r, c + 2, cells[c]);
    }
    if (g->MaxRows() < kUniformRows)
        g->setMaxRows(kUniformRows);
}

void TORVA110::sUniformSelect()
{
    // Both grids and m_wornListed are emptied before reading, so a query that returns no value
    // leaves no garments of an earlier choice on show. Without a chosen sex they stay empty.
    clearGrid(m_SP2, kUniformRows);
    clearGrid(m_SP3, kUniformRows);
    m_wornListed.clear();
    if (m_txtGT23.trimmed().isEmpty())
        return;
    const UniformSelection selection{m_schoolTag, m_txtGT23, m_txtGT24->text(), m_txtGT22};
    BusyCursor busy;
    const std::optional<QList<UniformItem>> notWorn = m_uniforms.list(selection, false);
    if (!notWorn)
        return;
    fillUniformGrid(m_SP3, *notWorn);
    if (const std::optional<QList<UniformItem>> worn = m_uniforms.list(selection, true)) {
        fillUniformGrid(m_SP2, *worn);
        // The keys as they were stored when the list was read: the base that SubSaveQuery compares
        // the worn grid with.
        for (const UniformItem& it : *worn)
            m_wornListed << it.key;
    }
}

void TORVA110::SP_DblClick(SpreadGrid* g, int col, int row)
{
    if (col != 1 || row != 0)
        return;
    const QString tick = gfSpreadGetValue(*g, 1, 1) == QLatin1String("1") ? QStringLiteral("0") : QStringLiteral("1");
    const int last = itemRows(g);
    for (int r = 1; r <= last; ++r)
        gsSpreadSetValue(*g, r, 1, tick, spread::kBlack, QString());
}

void TORVA110::moveTicked(SpreadGrid* from, SpreadGrid* to)
{
    int received = itemRows(to);
    to->setMaxRows(received);
    const int given = itemRows(from);
    for (int r = 1; r <= given; ++r) {
        if (gfSpreadGetValue(*from, r, 1) != QLatin1String("1"))
            continue;
        // The copy starts at column 2, so the garment arrives without its tick and the next move
        // does not carry it back.
        to->setMaxRows(++received);
        for (int c = 2; c <= kUniformCols; ++c)
            masterparts::setListCell(*to, received, c, gfSpreadGetText(*from, r, c));
    }
    for (int r = given; r >= 1; --r)
        if (gfSpreadGetValue(*from, r, 1) == QLatin1String("1"))
            gsSpreadDeleteRow(*from, r);
    if (received > 1)
        to->sortBlock(2, 1, kUniformCols, received, 2, true);
    for (SpreadGrid* g : {from, to})
        if (g->MaxRows() <= kUniformRows)
            g->setMaxRows(kUniformRows);
    // Moves are stored at once, even when the school's own fields have not been saved.
    SubSaveQuery();
}

void TORVA110::cmdRight_Click() { moveTicked(m_SP3, m_SP2); }

void TORVA110::cmdLeft_Click() { moveTicked(m_SP2, m_SP3); }

// Reads season, divide, seq and comSeq from columns 3 to 6, in the order in which fillUniformGrid
// wrote them; a change to one side needs the same change on the other.
QList<UniformKey> TORVA110::gridKeys(SpreadGrid* g) const
{
    QList<UniformKey> keys;
    const int last = itemRows(g);
    for (int r = 1; r <= last; ++r)
        keys << UniformKey{gfSpreadGetText(*g, r, 3), gfSpreadGetText(*g, r, 4),
                                        gfSpreadGetText(*g, r, 5), gfSpreadGetText(*g, r, 6)};
    return keys;
}

void TORVA110::SubSaveQuery()
{
    // Only what the user moved since the lists were read is stored; the rows that stay keep what
    // other screens set on them.
    const QList<UniformKey> worn = gridKeys(m_SP2);
    QList<UniformKey> added;
    QList<UniformKey> removed;
    // With A and B listed and B and C now in the worn grid, C is added, A is removed and B is in
    // neither list.
    for (const auto& k : worn)
        if (!m_wornListed.contains(k))
            added << k;
    for (const auto& k : m_wornListed)
        if (!worn.contains(k))
            removed << k;
    // After a failure the grids keep the moved lines and m_wornListed keeps the old base, so the
    // difference taken at the next move includes the garments that were not stored this time.
    Outcome outcome = whileBusy([&] { return m_uniforms.saveMoves(m_schoolTag, m_txtGT23, added, removed); });
    gsShowOutcome(outcome);
    // Without a picked school nothing is stored: the lists show again what is stored.
    if (!outcome.isFailed())
        sUniformSelect();
}
