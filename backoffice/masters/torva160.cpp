/*
 * Builds the screen that arranges a school's item buttons and previews them. A brand or level
 * choice lists schools in SP1; a double-click there stores the school code in m_schoolCd and sets
 * a gender, and sItemOrderQuery splits that school's items over SP3 (main) and SP4 (separate).
 * Typed orders live in those two grids until typedLines reads them, for a save or for the live
 * preview. Reading, saving and sorting are left to m_logic, which is handed the school, gender and
 * season as they stand at the call.
 */
#include "torva160.h"

#include "busyguard.h"
#include "layouthelpers.h"
#include "masterparts.h"
#include "spreadgrid.h"
#include "texthelpers.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr int kLines = 30;
// These column numbers must match the SP3 and SP4 headings in sPosOrderFormSet, since fillItems
// and typedLines address the cells by number.
constexpr int kOrderCol = 3;
constexpr int kCodeCol = 4;
constexpr int kButtonsPerRow = 6;
const QString kScreen = QStringLiteral("TORVA160");

// Rewrites the whole grid from the list. Dropping to 0 rows first discards the old cells, then the
// row count becomes the larger of 30 and the list size: 12 items give 30 rows, 45 items give 45.
void fillItems(SpreadGrid& grid, const QList<ArrangedItem>& items)
{
    RedrawOff redraw{&grid};
    grid.setMaxRows(0);
    grid.setMaxRows(std::max<int>(kLines, int(items.size())));
    for (int i = 0; i < items.size(); ++i) {
        const ArrangedItem& it = items.at(i);
        QString name = it.name;
        // The grid shows a name on one line, so a line break becomes a bar: "A", CR, LF, "B" is
        // listed as "A|B". optView_Click turns the bar back into a break for the button captions.
        name.replace(QLatin1Char('\n'), QLatin1Char('|'));
        name.remove(QLatin1Char('\r'));
        masterparts::setListCell(grid, i + 1, 1, it.unitTypeName);
        masterparts::setListCell(grid, i + 1, 2, name);
        masterparts::setListCell(grid, i + 1, kOrderCol, it.order);
        masterparts::setListCell(grid, i + 1, kCodeCol, it.itemCode);
    }
}

QPushButton* previewButton(QWidget* parent, const QString& name)
{
    auto* button = new QPushButton(parent);
    button->setObjectName(name);
    QFont font(QStringLiteral("굴림체"));
    font.setPointSize(12);
    font.setBold(true);
    button->setFont(font);
    button->setFixedSize(gfTwipsToPixels(1200), gfTwipsToPixels(720));
    button->setStyleSheet(QStringLiteral("QPushButton { background-color: #c0ffc0; }"));
    // The blank marker panel at the corner is part of the design only.
    auto* marker = new QLabel(button);
    marker->setFixedSize(gfTwipsToPixels(150), gfTwipsToPixels(150));
    marker->move(2, 2);
    marker->setFrameShape(QFrame::Panel);
    return button;
}

}  // namespace

TORVA160::TORVA160()
    : BackOfficeScreen(160)
{
    // Only Search and Exit: the orders are registered with "등록".
    disableButtons(QStringLiteral("TobToolBar1"), 2, 4);
    disableButtons(QStringLiteral("TobToolBar2"), 1, 3);
    buildForm();
}

void TORVA160::buildForm()
{
    QFont screenFont(QStringLiteral("굴림체"));
    screenFont.setPointSizeF(9.75);
    body()->setFont(screenFont);

    Frame1 = new QGroupBox(body());
    Frame1->setObjectName(QStringLiteral("Frame1"));
    auto* top = new QHBoxLayout(Frame1);
    cboGT22 = new QComboBox(Frame1);
    cboGT22->setObjectName(QStringLiteral("cboGT22"));
    cboBRD = new QComboBox(Frame1);
    cboBRD->setObjectName(QStringLiteral("cboBRD"));
    cboBRD->setMinimumWidth(gfTwipsToPixels(2500));
    top->addWidget(new QLabel(QStringLiteral("시즌"), Frame1));
    top->addWidget(cboGT22);
    top->addWidget(new QLabel(QStringLiteral("브랜드"), Frame1));
    top->addWidget(cboBRD);
    top->addStretch(1);

    Frame3 = new QGroupBox(body());
    Frame3->setObjectName(QStringLiteral("Frame3"));
    auto* left = new QVBoxLayout(Frame3);
    auto* levels = new QWidget(Frame3);
    auto* levelRow = new QHBoxLayout(levels);
    levelRow->setContentsMargins(0, 0, 0, 0);
    const QString levelCaptions[4] = {QStringLiteral("전체"), QStringLiteral("중"), QStringLiteral("고"), QStringLiteral("초")};
    for (int i = 0; i < 4; ++i) {
        optSchLevl[i] = new QRadioButton(levelCaptions[i], levels);
        optSchLevl[i]->setObjectName(QStringLiteral("optSchLevl_%1").arg(i));
        levelRow->addWidget(optSchLevl[i]);
        connect(optSchLevl[i], &QRadioButton::clicked, this, &TORVA160::cboBRD_Click);
    }
    SP1 = new SpreadGrid(Frame3);
    SP1->setObjectName(QStringLiteral("SP1"));
    left->addWidget(levels);
    left->addWidget(SP1, 1);

    Frame2 = new QGroupBox(body());
    Frame2->setObjectName(QStringLiteral("Frame2"));
    auto* middle = new QVBoxLayout(Frame2);
    auto* head = new QHBoxLayout;
    Label2_2 = new QLabel(Frame2);
    Label2_2->setObjectName(QStringLiteral("Label2_2"));
    Label2_2->setFrameShape(QFrame::Panel);
    Label2_2->setFrameShadow(QFrame::Sunken);
    Label2_2->setMinimumWidth(gfTwipsToPixels(2000));
    auto* genders = new QWidget(Frame2);
    auto* genderRow = new QHBoxLayout(genders);
    genderRow->setContentsMargins(0, 0, 0, 0);
    const QString genderCaptions[3] = {QString(), QStringLiteral("남"), QStringLiteral("여")};
    for (int i = 1; i < 3; ++i) {
        optSchDivi[i] = new QRadioButton(genderCaptions[i], genders);
        optSchDivi[i]->setObjectName(QStringLiteral("optSchDivi_%1").arg(i));
        genderRow->addWidget(optSchDivi[i]);
        connect(optSchDivi[i], &QRadioButton::clicked, this, &TORVA160::sItemOrderQuery);
    }
    cmdSave2 = new QPushButton(QStringLiteral("등록"), Frame2);
    cmdSave2->setObjectName(QStringLiteral("cmdSave2"));
    head->addWidget(Label2_2);
    head->addWidget(genders);
    head->addStretch(1);
    head->addWidget(cmdSave2);
    auto* grids = new QHBoxLayout;
    SP3 = new SpreadGrid(Frame2);
    SP3->setObjectName(QStringLiteral("SP3"));
    SP4 = new SpreadGrid(Frame2);
    SP4->setObjectName(QStringLiteral("SP4"));
    grids->addWidget(SP3);
    grids->addWidget(SP4);
    middle->addLayout(head);
    middle->addLayout(grids, 1);

    Frame4 = new QGroupBox(body());
    Frame4->setObjectName(QStringLiteral("Frame4"));
    auto* right = new QVBoxLayout(Frame4);
    auto* views = new QWidget(Frame4);
    auto* viewRow = new QHBoxLayout(views);
    viewRow->setContentsMargins(0, 0, 0, 0);
    const QString viewCaptions[2] = {QStringLiteral("기존 저장 내용 보기"), QStringLiteral("실시간 수정 내용 보기")};
    for (int i = 0; i < 2; ++i) {
        optView[i] = new QRadioButton(viewCaptions[i], views);
        optView[i]->setObjectName(QStringLiteral("optView_%1").arg(i));
        viewRow->addWidget(optView[i]);
        connect(optView[i], &QRadioButton::clicked, this, [this, i] { optView_Click(i); });
    }
    // The main and sub item buttons fill from the bottom row upward, as on the sale screen.
    auto* mainGrid = new QGridLayout;
    // Row 2 is the lowest of the three, so button 0 sits at row 2, column 0, and button 7 at row 2
    // - 1 = 1, column 1. From index 18 on the row would fall below 0, so more than 18 main buttons
    // need a larger starting row. The separate buttons fill downward instead: their button 7 is
    // also at row 1, column 1, but below button 1.
    for (int i = 0; i < ButtonArrangement::kMainButtons; ++i) {
        cmdUfBtn[i] = previewButton(Frame4, QStringLiteral("cmdUfBtn_%1").arg(i));
        mainGrid->addWidget(cmdUfBtn[i], 2 - i / kButtonsPerRow, i % kButtonsPerRow);
    }
    auto* separateGrid = new QGridLayout;
    for (int i = 0; i < ButtonArrangement::kSeparateButtons; ++i) {
        cmdSMBtn[i] = previewButton(Frame4, QStringLiteral("cmdSMBtn_%1").arg(i));
        separateGrid->addWidget(cmdSMBtn[i], i / kButtonsPerRow, i % kButtonsPerRow);
    }
    Label3 = new QLabel(QStringLiteral("※ 실시간 수정 내용 보기를 선택하면 현재 수정작업과정을 보기화면으로 실시간 확인이 가능합니다.\n"
                                       "이때, 주부품목의 순서는 10 ~ 99를 사용하세요."),
                        Frame4);
    Label3->setObjectName(QStringLiteral("Label3"));
    right->addWidget(views);
    right->addLayout(mainGrid);
    right->addLayout(separateGrid);
    right->addWidget(Label3);
    right->addStretch(1);

    auto* columns = new QHBoxLayout;
    columns->addWidget(Frame3);
    columns->addWidget(Frame2);
    columns->addWidget(Frame4, 1);
    auto* page = new QVBoxLayout(body());
    page->addWidget(Frame1);
    page->addLayout(columns, 1);

    SP1->setMinimumWidth(gfTwipsToPixels(3600));
    SP3->setMinimumWidth(gfTwipsToPixels(4200));
    SP4->setMinimumWidth(gfTwipsToPixels(4200));
    gsResizeLayout4(this, Frame1, Frame3, Frame2, Frame4, SP1, SP3, SP4);

    // The season combo has no connection here: a new season takes effect at the next item query or
    // saved preview, which read its index.
    connect(cboBRD, &QComboBox::currentIndexChanged, this, &TORVA160::cboBRD_Click);
    connect(SP1, &SpreadGrid::doubleClicked, this, &TORVA160::SP1_DblClick);
    connect(cmdSave2, &QPushButton::clicked, this, &TORVA160::cmdSave2_Click);
}

void TORVA160::formLoad() { sPosOrderFormSet(); }

void TORVA160::m_clear() { sPosOrderClear(); }
void TORVA160::m_Search() { cboBRD_Click(); }

void TORVA160::sPosOrderFormSet()
{
    // Filling the combos can change their index and so fire cboBRD_Click. While m_setUp is false
    // that slot returns at once, so no school query runs during the set-up.
    m_setUp = false;
    const SpreadLook list{.frozenCols = 2};
    const SpreadLook editable{.frozenCols = 2, .keepOperationMode = true};
    // The zero-width columns carry values the code needs: SP1_DblClick reads the school code from
    // column 3 and the gender setting from column 4.
    gsSpreadSetup(*SP1, {{"등급", 5, "M"}, {"학교", 18, "L"}, {"학교코드", 0, "L"}, {"남여", 0, "L"}}, list);
    gsSpreadSetup(*SP3, {{"TYPE", 5, "M"}, {"주,부품명", 20, "L"}, {"수정", 5, "M", spread::KindEdit, 12}, {"CD", 0, "L"}},
                  editable);
    gsSpreadSetup(*SP4, {{"TYPE", 5, "M"}, {"별매품명", 20, "L"}, {"수정", 5, "M", spread::KindEdit, 12}, {"CD", 0, "L"}},
                  editable);
    gsComboReadCode(cboGT22, m_gt22, QStringLiteral("GT022"));
    gsComboReadCode(cboBRD, m_brands, QStringLiteral("STORE"));
    if (cboGT22->count() > 1)
        cboGT22->setCurrentIndex(1);
    sPosOrderClear();
    m_setUp = true;
}

void TORVA160::clearPreview()
{
    for (QPushButton* b : cmdUfBtn)
        b->setText(QString());
    for (QPushButton* b : cmdSMBtn)
        b->setText(QString());
}

// Empties the form but keeps the season and brand. Both indexes are read before gsFormClear and
// put back after it; signals of cboBRD are blocked meanwhile, or the restored brand could list its
// schools again through cboBRD_Click.
void TORVA160::sPosOrderClear()
{
    const int season = cboGT22->currentIndex();
    const int brand = cboBRD->currentIndex();
    {
        const QSignalBlocker block(cboBRD);
        gsFormClear(this);
        cboGT22->setCurrentIndex(season);
        cboBRD->setCurrentIndex(brand);
    }
    optSchLevl[0]->setChecked(true);
    Label2_2->clear();
    m_schoolCd.clear();
    masterparts::blankLines(*SP1, kLines);
    masterparts::blankLines(*SP3, kLines);
    masterparts::blankLines(*SP4, kLines);
    clearPreview();
}

QString TORVA160::chosenGender() const
{
    // With no gender chosen the girls' rows are meant.
    return optSchDivi[1]->isChecked() ? QStringLiteral("1") : QStringLiteral("2");
}

// Lists the schools of the chosen brand and level. Besides the brand combo it serves the level
// buttons, the Search command and the re-read after a save. Without a brand above index 0 it
// returns before touching the grids, so the former lists stay.
void TORVA160::cboBRD_Click()
{
    if (!m_setUp || cboBRD->currentIndex() <= 0)
        return;
    masterparts::guarded(kScreen, QStringLiteral("sSelectQuery"), [this] {
        masterparts::blankLines(*SP3, kLines);
        masterparts::blankLines(*SP4, kLines);
        SP1->setMaxRows(0);
        QString level;
        // The button index is the level code. The loop skips index 0, so 전체 leaves level empty;
        // with 고 checked, i is 2 and level becomes "2".
        for (int i = 1; i < 4; ++i)
            if (optSchLevl[i]->isChecked())
                level = QString::number(i);
        const std::optional<QList<ArrangedSchool>> schools =
            m_logic.listSchools(m_brands.code(cboBRD->currentIndex()), level);
        // No value means the read gave no answer, an empty list that no school matches. Both leave
        // SP1 with 30 blank lines, but just the empty list reports a count of 0.
        if (!schools || schools->isEmpty()) {
            SP1->setMaxRows(kLines);
            if (schools)
                setQueryResult(0);
            return;
        }
        BusyCursor busy;
        RedrawOff redraw{SP1};
        for (int i = 0; i < schools->size(); ++i) {
            const ArrangedSchool& s = schools->at(i);
            const int r = i + 1;
            SP1->setMaxRows(r);
            masterparts::setListCell(*SP1, r, 1, s.levelName);
            masterparts::setListCell(*SP1, r, 2, s.schoolName);
            masterparts::setListCell(*SP1, r, 3, s.schoolCd);
            masterparts::setListCell(*SP1, r, 4, s.schoolDivide);
            setQueryResult(r);
        }
        if (SP1->MaxRows() < kLines)
            SP1->setMaxRows(kLines);
    });
}

// Makes the clicked school the current one. Rows below 1 are not data lines, and a blank filler
// line has no code in column 3; neither changes the current school.
void TORVA160::SP1_DblClick(int, int row)
{
    if (row < 1)
        return;
    const QString code = gfSpreadGetText(*SP1, row, 3).trimmed();
    if (code.isEmpty())
        return;
    m_schoolCd = code;
    Label2_2->setText(gfSpreadGetText(*SP1, row, 2));
    const QString gender = m_logic.presetGender(gfSpreadGetText(*SP1, row, 4));
    // setChecked does not emit clicked, so the slot of the gender buttons does not run by itself
    // and the items are queried explicitly below.
    optSchDivi[gender == QLatin1String("1") ? 1 : 2]->setChecked(true);
    sItemOrderQuery();
}

// Lists the items of m_schoolCd for the checked gender and the chosen season. If the read gives no
// value, both grids keep what they showed.
void TORVA160::sItemOrderQuery()
{
    masterparts::guarded(kScreen, QStringLiteral("sSelectQuery"), [this] {
        BusyCursor busy;
        const std::optional<QList<ArrangedItem>> items =
            m_logic.listItems(m_schoolCd, chosenGender(), m_gt22.code(cboGT22->currentIndex()));
        if (!items)
            return;
        QList<ArrangedItem> mains, separates;
        for (const ArrangedItem& it : *items)
            (it.separate ? separates : mains) << it;
        fillItems(*SP3, mains);
        fillItems(*SP4, separates);
    });
}

// Turns a grid back into items, row by row up to DataRowCnt. The grid itself does not record which
// kind it lists, so the caller passes the flag. Lines without an item code are included too, with
// their order taken as plain text.
QList<ArrangedItem> TORVA160::typedLines(SpreadGrid& grid, bool separate)
{
    QList<ArrangedItem> lines;
    for (int r = 1; r <= grid.DataRowCnt(); ++r) {
        ArrangedItem line;
        line.unitTypeName = gfSpreadGetText(grid, r, 1);
        line.name = gfSpreadGetText(grid, r, 2);
        line.itemCode = gfSpreadGetText(grid, r, kCodeCol);
        // Reading a listed order turns a cell without a number into 0, as it is saved.
        line.order = line.itemCode.trimmed().isEmpty() ? gfSpreadGetText(grid, r, kOrderCol)
                                                       : gfSpreadGetValue(grid, r, kOrderCol);
        line.separate = separate;
        lines << line;
    }
    return lines;
}

void TORVA160::cmdSave2_Click()
{
    masterparts::guarded(kScreen, QStringLiteral("sSaveQuery"), [this] {
        const QString gender = chosenGender();
        Outcome result = whileBusy([&] { return m_logic.saveOrders(m_schoolCd, gender, typedLines(*SP3, false) + typedLines(*SP4, true)); });
        gsShowOutcome(result);
        // After an unsuccessful save nothing is read again, so the typed orders stay in the grids.
        if (!result.ok())
            return;
        // Back to the same school and gender, read again.
        const QString school = m_schoolCd;
        const QString name = Label2_2->text();
        cboBRD_Click();
        // The school is looked up by its code, as its row may differ after the re-read. When it is
        // not in the new list no row is selected, yet its items are still queried below.
        const int row = gfSpreadFindRow(*SP1, 3, school);
        if (row > 0)
            gsSpreadSelectRow(*SP1, row);
        m_schoolCd = school;
        Label2_2->setText(name);
        optSchDivi[gender == QLatin1String("1") ? 1 : 2]->setChecked(true);
        sItemOrderQuery();
    });
}

// Index 0 previews the saved orders and leaves the grids alone; index 1 previews the orders as
// typed, which also rewrites SP3 and SP4 in that order without saving anything.
void TORVA160::optView_Click(int index)
{
    masterparts::guarded(kScreen, QStringLiteral("sSelectQuery"), [this, index] {
        BusyCursor busy;
        QList<ArrangedItem> shown;
        if (index == 0) {
            const std::optional<QList<ArrangedItem>> saved =
                m_logic.savedPreview(m_schoolCd, chosenGender(), m_gt22.code(cboGT22->currentIndex()));
            if (!saved)
                return;
            shown = *saved;
        } else {
            // Each list is put in the typed order, as the buttons will show it.
            QList<ArrangedItem> mains = m_logic.typedPreview(typedLines(*SP3, false));
            QList<ArrangedItem> separates = m_logic.typedPreview(typedLines(*SP4, true));
            // The bars put in by fillItems become line breaks for the captions. fillItems converts
            // a copy of each name, so the breaks survive in these lists while the grids show bars
            // again.
            for (ArrangedItem& it : mains)
                it.name.replace(QLatin1Char('|'), QLatin1Char('\n'));
            for (ArrangedItem& it : separates)
                it.name.replace(QLatin1Char('|'), QLatin1Char('\n'));
            fillItems(*SP3, mains);
            fillItems(*SP4, separates);
            shown = mains.mid(0, ButtonArrangement::kMainButtons) + separates.mid(0, ButtonArrangement::kSeparateButtons);
        }
        // Clearing waits until the items are at hand: a saved read without a value has returned
        // above and leaves the former preview standing.
        clearPreview();
        int main = 0, separate = 0;
        for (const ArrangedItem& it : shown) {
            // Two counters run side by side, so the list may mix both kinds: main, separate, main
            // fills cmdUfBtn 0, cmdSMBtn 0 and cmdUfBtn 1. Items past the last button of their
            // kind are not shown.
            if (it.separate && separate < ButtonArrangement::kSeparateButtons)
                cmdSMBtn[separate++]->setText(it.name);
            else if (!it.separate && main < ButtonArrangement::kMainButtons)
                cmdUfBtn[main++]->setText(it.name);
        }
    });
}
