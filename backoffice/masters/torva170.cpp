/*
 * Keeps brands and their size labels per year. A brand clicked in SP1 fills the entry widgets, and
 * fSizeTab_View then reads the code and year from those widgets to fill SP2. No record is cached
 * between steps: lblCode, the name box, the radio buttons and the cells of SP2 are the data that
 * sSaveQuery collects. The grids therefore need their columns before the first query, and the
 * entry must be filled before the size table is loaded.
 */
#include "torva170.h"

#include "busyguard.h"
#include "cp949input.h"
#include "excelexport.h"
#include "layouthelpers.h"
#include "masterparts.h"
#include "messages.h"
#include "spreadgrid.h"
#include "texthelpers.h"

#include <QButtonGroup>
#include <QDate>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Least number of lines either grid shows; a shorter result is padded with blank lines up to it.
constexpr int kLines = 25;
// Columns 1 to 3 of SP2 hold the scope name, scope code and size tab, so label i (from 0) sits in
// column 4 + i and the 24 labels span columns 4 to 27.
constexpr int kFirstLabelCol = 4;
// This text is data as well as display: SP1_Click compares the list cell with kInUse to decide
// which radio button to check.
const QString kInUse = QStringLiteral("사용");
const QString kHeld = QStringLiteral("보류");

// Grows the grid but does not shrink it: 3 filled lines become 25, while 40 stay 40.
void raiseTo(SpreadGrid& grid, int lines)
{
    if (grid.MaxRows() < lines)
        grid.setMaxRows(lines);
}

}  // namespace

TORVA170::TORVA170() : BackOfficeScreen(170)
{
    // Preview and Print are not offered.
    disableButtons(QStringLiteral("TobToolBar2"), 2, 3);
    // Only the widgets are made here; the columns and the first query wait for formLoad.
    buildForm();
}

void TORVA170::buildForm()
{
    QWidget* page = body();
    Frame1 = new QFrame(page);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setFrameShape(QFrame::StyledPanel);

    lblCode = new QLabel(Frame1);
    lblCode->setObjectName(QStringLiteral("lblCode"));
    lblCode->setFrameShape(QFrame::Panel);
    lblCode->setFrameShadow(QFrame::Sunken);
    lblCode->setAlignment(Qt::AlignCenter);
    lblCode->setMinimumWidth(gfTwipsToPixels(900));
    txtName = new QLineEdit(Frame1);
    txtName->setObjectName(QStringLiteral("txtName"));
    txtName->setAlignment(Qt::AlignCenter);
    // The limit counts CP949 bytes, where a Hangul syllable takes two, so a plain character limit
    // would let too much through.
    gsLimitCp949(txtName, BrandMaster::kNameBytes);
    gsMarkMandatory(txtName);
    // The array index carries the meaning: button 0 is in use, button 1 is not. SP1_Click and
    // sSaveQuery both rely on that order.
    auto* useGroup = new QButtonGroup(this);
    const QString useCaptions[2] = {QStringLiteral("사용"), QStringLiteral("미사용")};
    for (int i = 0; i < 2; ++i) {
        optUSEYN[i] = new QRadioButton(useCaptions[i], Frame1);
        optUSEYN[i]->setObjectName(QStringLiteral("optUSEYN_%1").arg(i));
        useGroup->addButton(optUSEYN[i], i);
    }
    cmdLeft = new QPushButton(QStringLiteral("◀"), Frame1);
    cmdLeft->setObjectName(QStringLiteral("cmdLeft"));
    cmdRight = new QPushButton(QStringLiteral("▶"), Frame1);
    cmdRight->setObjectName(QStringLiteral("cmdRight"));
    txtYYYY = new QLineEdit(Frame1);
    txtYYYY->setObjectName(QStringLiteral("txtYYYY"));
    txtYYYY->setAlignment(Qt::AlignCenter);
    gsLimitCp949(txtYYYY, BrandMaster::kYearDigits);
    txtYYYY->setMaximumWidth(gfTwipsToPixels(900));

    auto* top = new QHBoxLayout(Frame1);
    top->addWidget(new QLabel(QStringLiteral("코드"), Frame1));
    top->addWidget(lblCode);
    top->addWidget(new QLabel(QStringLiteral("브랜드"), Frame1));
    top->addWidget(txtName, 1);
    top->addWidget(optUSEYN[0]);
    top->addWidget(optUSEYN[1]);
    top->addSpacing(gfTwipsToPixels(600));
    top->addWidget(new QLabel(QStringLiteral("년도"), Frame1));
    top->addWidget(cmdLeft);
    top->addWidget(txtYYYY);
    top->addWidget(cmdRight);
    top->addStretch(1);

    Frame4 = new QGroupBox(page);
    Frame4->setObjectName(QStringLiteral("Frame4"));
    SP1 = new SpreadGrid(Frame4);
    SP1->setObjectName(QStringLiteral("SP1"));
    SP1->setMinimumWidth(gfTwipsToPixels(4800));
    SP2 = new SpreadGrid(Frame4);
    SP2->setObjectName(QStringLiteral("SP2"));
    auto* work = new QGridLayout(Frame4);
    work->addWidget(new QLabel(QStringLiteral("조회리스트"), Frame4), 0, 0);
    work->addWidget(new QLabel(QStringLiteral("Size 탭"), Frame4), 0, 1);
    work->addWidget(SP1, 1, 0);
    work->addWidget(SP2, 1, 1);
    work->setRowStretch(1, 1);
    work->setColumnStretch(1, 1);

    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(Frame1);
    layout->addWidget(Frame4, 1);
    gsResizeLayout1(this, Frame1, Frame4, SP2, SP1);

    for (QLineEdit* box : {txtName, txtYYYY})
        box->installEventFilter(this);
    // Only the name box gets this; Enter in the year box is taken by eventFilter to load the size
    // table.
    gsEnterMovesFocus(txtName);

    connect(SP1, &SpreadGrid::clicked, this, &TORVA170::SP1_Click);
    connect(cmdLeft, &QPushButton::clicked, this, &TORVA170::cmdLeft_Click);
    connect(cmdRight, &QPushButton::clicked, this, &TORVA170::cmdRight_Click);
}

// Selects the content of either box on focus and turns Enter in the year box into a table load.
// Returning true consumes that key press; other events go on to the base class.
bool TORVA170::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == txtName || watched == txtYYYY) {
        if (event->type() == QEvent::FocusIn) {
            auto* box = static_cast<QWidget*>(watched);
            // The selection is deferred because a mouse press is handled after FocusIn and would
            // clear a selection made at once.
            gsSelectAllLater(box);
        } else if (watched == txtYYYY && event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                fSizeTab_View();
                return true;
            }
        }
    }
    return BackOfficeScreen::eventFilter(watched, event);
}

void TORVA170::formLoad()
{
    // The columns must exist before the query writes cells into them.
    sBrandFormSet();
    sSelectQuery();
}

void TORVA170::sBrandFormSet()
{
    gsSpreadSetup(*SP1, {{"코드", 5, "M"}, {"브랜드", 18, "L"}, {"사용", 7, "M"}});
    gsSpreadColsFrozen(*SP1, 2);
    SP1->setMaxRows(kLines);

    // The labels are edited in place: the grid keeps the cell-editing mode.
    constexpr long e = spread::KindEdit;
    constexpr int n = BrandMaster::kLabelBytes;
    SpreadLook editable;
    editable.keepOperationMode = true;
    // Column 2 has width 0 but still carries the scope code, which sSaveQuery reads back, so it
    // can't be dropped as unused. Moving a column also means changing fSizeTab_View, sSaveQuery
    // and kFirstLabelCol.
    gsSpreadSetup(*SP2,
                  {{"구분", 5, "M"},       {"CD", 0, "M"},         {"탭", 5, "M"},         {"1", 5, "M", e, n},
                   {"2", 5, "M", e, n},    {"3", 5, "M", e, n},    {"4", 5, "M", e, n},    {"5", 5, "M", e, n},
                   {"6", 5, "M", e, n},    {"7", 5, "M", e, n},    {"8", 5, "M", e, n},    {"9", 5, "M", e, n},
                   {"10", 5, "M", e, n},   {"11", 5, "M", e, n},   {"12", 5, "M", e, n},   {"13", 5, "M", e, n},
                   {"14", 5, "M", e, n},   {"15", 5, "M", e, n},   {"16", 5, "M", e, n},   {"17", 5, "M", e, n},
                   {"18", 5, "M", e, n},   {"19", 5, "M", e, n},   {"20", 5, "M", e, n},   {"21", 5, "M", e, n},
                   {"22", 5, "M", e, n},   {"23", 5, "M", e, n},   {"24", 5, "M", e, n}},
                  editable);
    gsSpreadColsFrozen(*SP2, 3);
    SP2->setMaxRows(kLines);
    sBrandClear(false);
}

void TORVA170::sBrandClear(bool newRow)
{
    if (!newRow) {
        gsFormClear(this);
        lblCode->clear();
        return;
    }
    const int row = SP1->MaxRows() + 1;
    SP1->setMaxRows(row);
    SP1_Click(1, row);
}

void TORVA170::sSelectQuery()
{
    masterparts::guarded(objectName(), QStringLiteral("sSelectQuery"), [this] {
        // The name box is the search filter, so it is read here, before sBrandClear empties it
        // below. Without a result, the list and the entry stay as they were.
        const std::optional<QList<BrandListRow>> read = m_logic.list(txtName->text());
        if (!read)
            return;
        if (read->isEmpty()) {
            masterparts::blankLines(*SP1, kLines);
            setQueryResult(0);
            return;
        }
        BusyCursor busy;
        sBrandClear(false);
        RedrawOff redraw{SP1};
        // Going down to zero lines first drops the previous brands, including those beyond the
        // length of the new list.
        SP1->setMaxRows(0);
        int line = 0;
        for (const BrandListRow& brand : *read) {
            SP1->setMaxRows(++line);
            masterparts::setListCell(*SP1, line, 1, brand.code);
            masterparts::setListCell(*SP1, line, 2, brand.name);
            // Any flag other than "Y" is listed as held.
            masterparts::setListCell(*SP1, line, 3, brand.useYn == QLatin1String("Y") ? kInUse : kHeld);
            setQueryResult(line);
        }
        // Padding comes after the last setQueryResult, so the reported count covers brands and not
        // blank lines.
        raiseTo(*SP1, kLines);
    });
}

// Copies the list line into the entry, then loads the sizes. The order matters, since
// fSizeTab_View takes the code and year from the widgets and has no arguments.
void TORVA170::SP1_Click(int, int row)
{
    if (row < 1)
        return;
    lblCode->setText(gfSpreadGetText(*SP1, row, 1));
    txtName->setText(gfSpreadGetText(*SP1, row, 2));
    // Only the exact in-use text checks button 0; anything else, a blank new line included, checks
    // button 1.
    optUSEYN[gfSpreadGetText(*SP1, row, 3) == kInUse ? 0 : 1]->setChecked(true);
    // A year already entered is kept, so the operator can go through several brands for the same
    // year; only a blank box gets the current year of this computer's clock.
    if (txtYYYY->text().trimmed().isEmpty())
        txtYYYY->setText(QString::number(QDate::currentDate().year()));
    fSizeTab_View();
}

// Shared by the list click, Enter in the year box and the year arrows. A year that fails the check
// shows its message and leaves the table on screen untouched.
void TORVA170::fSizeTab_View()
{
    masterparts::guarded(objectName(), QStringLiteral("fSizeTab_View"), [this] {
        const QString year = txtYYYY->text().trimmed();
        const Outcome valid = m_logic.checkYear(year);
        if (!valid.ok()) {
            gsShowOutcome(valid);
            return;
        }
        BusyCursor busy;
        const std::optional<QList<BrandSizeRow>> read = m_logic.sizeTable(lblCode->text(), year);
        if (!read)
            return;
        if (read->isEmpty()) {
            masterparts::blankLines(*SP2, kLines);
            setQueryResult(0);
            return;
        }
        RedrawOff redraw{SP2};
        SP2->setMaxRows(0);
        int line = 0;
        for (const BrandSizeRow& size : *read) {
            SP2->setMaxRows(++line);
            masterparts::setListCell(*SP2, line, 1, size.scopeName);
            masterparts::setListCell(*SP2, line, 2, size.teenScope);
            masterparts::setListCell(*SP2, line, 3, size.sizeTab);
            // Labels are written without blanking a lone "0": it is a size like any other.
            for (int i = 0; i < size.labels.size(); ++i)
                gsSpreadSetTextColor(*SP2, line, kFirstLabelCol + i, size.labels.at(i), 255, QString(), QString());
            setQueryResult(line);
        }
        raiseTo(*SP2, kLines);
        gsSpreadColMerge(*SP2, 1, 1);
    });
}

// The year box changes only when the shift succeeds; a refused shift shows its message and keeps
// both the year and the table.
void TORVA170::stepYear(int delta)
{
    QString year;
    const Outcome shifted = m_logic.shiftYear(txtYYYY->text(), delta, &year);
    if (!shifted.ok()) {
        gsShowOutcome(shifted);
        return;
    }
    txtYYYY->setText(year);
    fSizeTab_View();
}

void TORVA170::cmdLeft_Click() { stepYear(-1); }
void TORVA170::cmdRight_Click() { stepYear(1); }

// Gathers the entry and the size table from the screen and saves them in one call. On failure
// nothing is cleared, so the operator can correct the input and save again.
void TORVA170::sSaveQuery()
{
    masterparts::guarded(objectName(), QStringLiteral("sSaveQuery"), [this] {
        BrandInput in;
        in.code = lblCode->text();
        in.name = txtName->text();
        in.inUse = optUSEYN[0]->isChecked();
        in.year = txtYYYY->text();
        // The loop ends at the last line with data, which keeps the blank padding lines out of the
        // save.
        for (int r = 1; r <= SP2->DataRowCnt(); ++r) {
            BrandSizeRow row{gfSpreadGetText(*SP2, r, 1), gfSpreadGetText(*SP2, r, 2), gfSpreadGetText(*SP2, r, 3), {}};
            // All 24 cells are added, blank ones too, so a label's place in the list still tells
            // its column: cell 4 is label 0 and cell 27 is label 23.
            for (int c = kFirstLabelCol; c < kFirstLabelCol + 24; ++c)
                row.labels << gfSpreadGetText(*SP2, r, c);
            in.sizes << row;
        }
        Outcome outcome = whileBusy([&] { return m_logic.save(in); });
        gsShowOutcome(outcome);
        if (!outcome.ok())
            return;
        // The entry is emptied before the reload, so the query runs with an empty name instead of
        // the one just saved.
        sBrandClear(false);
        sSelectQuery();
    });
}

void TORVA170::cmdDelete_Click()
{
    masterparts::guarded(objectName(), QStringLiteral("cmdDelete_Click"), [this] {
        const QString code = lblCode->text().trimmed();
        // A blank code means a new brand that has no stored record to delete.
        if (code.isEmpty())
            return;
        // Any answer but "OK" leaves before remove() is called.
        if (gfMessage(95) != QLatin1String("OK"))
            return;
        Outcome outcome = whileBusy([&] { return m_logic.remove(code); });
        gsShowOutcome(outcome);
        if (!outcome.ok())
            return;
        // The list follows the name box, which still holds the deleted brand's name.
        sSelectQuery();
    });
}

// Finds the last column holding text and exports up to it. For each column the row scan stops at
// the first filled cell: with text in columns 1 and 3 only, last goes 1, 1, 3. An empty list gives
// 0.
void TORVA170::m_Excel()
{
    int last = 0;
    for (int c = 1; c <= SP1->MaxCols(); ++c)
        for (int r = 1; r <= SP1->DataRowCnt() && last < c; ++r)
            if (!SP1->text(r, c).isEmpty())
                last = c;
    gsSpreadToExcel(QStringLiteral("브랜드 등록 현황"), last, *SP1, QString());
}

// Clearing from the toolbar starts a new brand on an added list line; the plain emptying is the
// false case.
void TORVA170::m_clear() { sBrandClear(true); }
void TORVA170::m_Search() { sSelectQuery(); }
void TORVA170::m_Save() { sSaveQuery(); }
void TORVA170::m_Delete() { cmdDelete_Click(); }
