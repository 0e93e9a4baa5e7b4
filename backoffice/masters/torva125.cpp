/*
 * Keeps the set of schools each store handles. The store query fills SP1 with stores and their
 * counts; a click there picks a store and reads its registered schools into SP2 and the rest into
 * SP3. Clicks in those two grids set a mark, and an arrow button moves the marked lines across and
 * saves. The save compares SP2 with m_stored, the set as last read or saved, and writes the
 * difference, so the two must describe the same store. While lblCode holds a code, a store query
 * refreshes counts instead of rebuilding the list.
 */
#include "torva125.h"

#include "busyguard.h"
#include "cp949input.h"
#include "layouthelpers.h"
#include "masterparts.h"
#include "spreadgrid.h"
#include "texthelpers.h"

#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int kLines = 35;
constexpr long kDarkRed = 192;
const QString kMark = QStringLiteral("*");

void raiseTo(SpreadGrid& grid, int lines)
{
    if (grid.MaxRows() < lines)
        grid.setMaxRows(lines);
}

void fillSchools(SpreadGrid& grid, const QList<StoreSchoolLine>& rows)
{
    RedrawOff redraw{&grid};
    for (int i = 0; i < rows.size(); ++i) {
        const int r = i + 1;
        if (grid.MaxRows() < r)
            grid.setMaxRows(r);
        // Column 1 is left for the mark, so the code goes to column 2, where toggleMark and
        // registeredCodes look for it.
        masterparts::setListCell(grid, r, 2, rows.at(i).schoolCd);
        masterparts::setListCell(grid, r, 3, rows.at(i).levelName);
        masterparts::setListCell(grid, r, 4, rows.at(i).divisionName);
        masterparts::setListCell(grid, r, 5, rows.at(i).schoolName);
    }
    raiseTo(grid, kLines);
}

}  // namespace

TORVA125::TORVA125()
    : BackOfficeScreen(125)
{
    // Delete, Excel, Preview and Print are not offered.
    disableButtons(QStringLiteral("TobToolBar1"), 4, 4);
    disableButtons(QStringLiteral("TobToolBar2"), 1, 3);
    buildForm();
}

void TORVA125::buildForm()
{
    QFont screenFont(QStringLiteral("굴림체"));
    screenFont.setPointSizeF(9.75);
    body()->setFont(screenFont);

    fraTop = new QGroupBox(body());
    fraTop->setObjectName(QStringLiteral("fraTop"));
    auto* top = new QGridLayout(fraTop);
    lblCode = new QLabel(fraTop);
    lblCode->setObjectName(QStringLiteral("lblCode"));
    lblCode->setFrameShape(QFrame::Panel);
    lblCode->setFrameShadow(QFrame::Sunken);
    lblCode->setAlignment(Qt::AlignCenter);
    lblCode->setMinimumWidth(gfTwipsToPixels(900));
    txtFullName = new QLineEdit(fraTop);
    txtFullName->setObjectName(QStringLiteral("txtFullName"));
    gsLimitCp949(txtFullName, StoreSchools::kStoreNameBytes);
    txtFullName->setAlignment(Qt::AlignCenter);
    chkSerch = new QCheckBox(QStringLiteral("복장 미등록 학교만"), fraTop);
    chkSerch->setObjectName(QStringLiteral("chkSerch"));
    top->addWidget(new QLabel(QStringLiteral("코드"), fraTop), 0, 0);
    top->addWidget(lblCode, 0, 1);
    top->addWidget(new QLabel(QStringLiteral("매장명"), fraTop), 1, 0);
    top->addWidget(txtFullName, 1, 1);
    top->addWidget(chkSerch, 2, 0, 1, 2);

    fraList = new QGroupBox(QStringLiteral("조회 리스트"), body());
    fraList->setObjectName(QStringLiteral("fraList"));
    auto* list = new QVBoxLayout(fraList);
    SP1 = new SpreadGrid(fraList);
    SP1->setObjectName(QStringLiteral("SP1"));
    list->addWidget(SP1);

    fraSchool = new QGroupBox(body());
    fraSchool->setObjectName(QStringLiteral("fraSchool"));
    auto* school = new QGridLayout(fraSchool);
    auto* picked = new QHBoxLayout;
    lblStoreName = new QLabel(fraSchool);
    lblStoreName->setObjectName(QStringLiteral("lblStoreName"));
    lblStoreName->setFrameShape(QFrame::Panel);
    lblStoreName->setFrameShadow(QFrame::Sunken);
    lblStoreName->setMinimumWidth(gfTwipsToPixels(3000));
    picked->addWidget(new QLabel(QStringLiteral("선택매장명"), fraSchool));
    picked->addWidget(lblStoreName);
    picked->addStretch(1);
    school->addLayout(picked, 0, 0, 1, 3);
    school->addWidget(new QLabel(QStringLiteral("등록학교 리스트"), fraSchool), 1, 0);
    school->addWidget(new QLabel(QStringLiteral("미등록학교 리스트"), fraSchool), 1, 2);
    SP2 = new SpreadGrid(fraSchool);
    SP2->setObjectName(QStringLiteral("SP2"));
    SP3 = new SpreadGrid(fraSchool);
    SP3->setObjectName(QStringLiteral("SP3"));
    auto* arrows = new QVBoxLayout;
    cmdRight = new QPushButton(QStringLiteral("◀"), fraSchool);
    cmdRight->setObjectName(QStringLiteral("cmdRight"));
    cmdLeft = new QPushButton(QStringLiteral("▶"), fraSchool);
    cmdLeft->setObjectName(QStringLiteral("cmdLeft"));
    arrows->addStretch(1);
    arrows->addWidget(cmdRight);
    arrows->addWidget(cmdLeft);
    arrows->addStretch(1);
    school->addWidget(SP2, 2, 0);
    school->addLayout(arrows, 2, 1);
    school->addWidget(SP3, 2, 2);
    school->setRowStretch(2, 1);
    school->setColumnStretch(2, 1);

    auto* left = new QVBoxLayout;
    left->addWidget(fraTop);
    left->addWidget(fraList, 1);
    auto* row = new QHBoxLayout(body());
    row->addLayout(left);
    row->addWidget(fraSchool, 1);

    // Design widths: the store list and the registered list keep theirs, the other list stretches.
    SP1->setMinimumWidth(gfTwipsToPixels(6000));
    fraList->setMinimumWidth(gfTwipsToPixels(6300));
    SP2->setMinimumWidth(gfTwipsToPixels(5000));
    gsResizeLayout10(this, fraList, fraSchool, SP1, SP2, SP3);

    connect(SP1, &SpreadGrid::clicked, this, &TORVA125::SP1_Click);
    connect(SP2, &SpreadGrid::clicked, this, &TORVA125::SP2_Click);
    connect(SP3, &SpreadGrid::clicked, this, &TORVA125::SP3_Click);
    connect(cmdRight, &QPushButton::clicked, this, &TORVA125::cmdRight_Click);
    connect(cmdLeft, &QPushButton::clicked, this, &TORVA125::cmdLeft_Click);
    txtFullName->installEventFilter(this);
    gsEnterMovesFocus(txtFullName);
}

bool TORVA125::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == txtFullName && event->type() == QEvent::FocusIn)
        gsTextSelectAll(txtFullName);
    return BackOfficeScreen::eventFilter(watched, event);
}

void TORVA125::formLoad()
{
    // The order matters: sGridInit gives the grids their columns and ends with a clear, so lblCode
    // is empty and the first query builds the whole store list.
    sGridInit();
    sSelectQuery();
}

void TORVA125::m_clear() { sScreenClear(); }
void TORVA125::m_Search() { sSelectQuery(); }
void TORVA125::m_Save() { sSaveQuery(); }

void TORVA125::sGridInit()
{
    gsSpreadSetup(*SP1, {{"코드", 5, "M", spread::KindStatic, 100}, {"매장명", 25, "L", spread::KindStatic, 100},
                         {"유초", 7, "M", spread::KindStatic, 100}, {"중등", 7, "M", spread::KindStatic, 100},
                         {"고등", 7, "M", spread::KindStatic, 100}});
    for (SpreadGrid* grid : {SP2, SP3})
        gsSpreadSetup(*grid, {{"선택", 4, "M", spread::KindStatic, 100}, {"코드", 4, "M", spread::KindStatic, 100},
                              {"등급", 7, "M", spread::KindStatic, 100}, {"구분", 7, "M", spread::KindStatic, 100},
                              {"학교명", 20, "L", spread::KindStatic, 100}});
    for (SpreadGrid* grid : {SP1, SP2, SP3}) {
        // The frozen columns are shaded, which the set-up's frozen count alone does not do.
        gsSpreadColsFrozen(*grid, 2);
        grid->setMaxRows(kLines);
    }
    sScreenClear();
}

void TORVA125::sScreenClear()
{
    // The check box is a search option, so its state is carried across gsFormClear. sSelectQuery
    // relies on this too: it clears the screen in the middle of a search, and the box must still
    // show the option the list was read with.
    const Qt::CheckState search = chkSerch->checkState();
    gsFormClear(this);
    chkSerch->setCheckState(search);
    lblCode->clear();
    lblStoreName->clear();
    // The picked store and m_stored go together with the labels: an old m_stored beside an empty
    // SP2 would make a save take all of its schools as removed.
    m_storeCd.clear();
    m_stored.clear();
    masterparts::blankLines(*SP2, kLines);
    masterparts::blankLines(*SP3, kLines);
}

void TORVA125::sSelectQuery()
{
    masterparts::guarded(QStringLiteral("TORVA125"), QStringLiteral("sSelectQuery"), [this] {
        BusyCursor busy;
        const std::optional<QList<StoreSchoolCount>> read = m_logic.listStores(txtFullName->text(), chkSerch->isChecked());
        if (!read)
            return;
        const QList<StoreSchoolCount>& rows = *read;
        if (rows.isEmpty()) {
            masterparts::blankLines(*SP1, 25);
            setQueryResult(0);
            return;
        }
        const auto counts = [this](int row, const StoreSchoolCount& r) {
            masterparts::setListFigure(*SP1, row, 3, r.lowCnt, spread::FigureShown::Digits);
            masterparts::setListFigure(*SP1, row, 4, r.midCnt, spread::FigureShown::Digits);
            masterparts::setListFigure(*SP1, row, 5, r.hitCnt, spread::FigureShown::Digits);
        };
        if (lblCode->text().trimmed().isEmpty()) {
            // The name and the check box were already used as filters by the read above, so
            // clearing the screen here does not affect the result.
            sScreenClear();
            RedrawOff redraw{SP1};
            SP1->setMaxRows(0);
            for (int i = 0; i < rows.size(); ++i) {
                const int r = i + 1;
                SP1->setMaxRows(r);
                masterparts::setListCell(*SP1, r, 1, rows.at(i).storeCd);
                masterparts::setListCell(*SP1, r, 2, rows.at(i).storeName);
                counts(r, rows.at(i));
                setQueryResult(r);
            }
            raiseTo(*SP1, kLines);
        } else {
            // A store is picked: only the counts of the listed stores are brought up to date.
            for (const StoreSchoolCount& rec : rows) {
                // Codes are matched in column 1, and a result of 0 or less means the store is not
                // in the list; it is passed over, not added.
                const int r = gfSpreadFindRow(*SP1, 1, rec.storeCd.trimmed());
                if (r <= 0)
                    continue;
                counts(r, rec);
            }
        }
        gfSpreadFindRow(*SP1, 1, lblCode->text().trimmed());
        // Stores that handle no counted school stand out in dark red.
        for (int r = 1; r <= SP1->DataRowCnt(); ++r)
            if (SP1->number(r, 3) == 0 && SP1->number(r, 4) == 0 && SP1->number(r, 5) == 0)
                gsSpreadRowForeColor(*SP1, r, kDarkRed);
    });
}

void TORVA125::SP1_Click(int, int row)
{
    if (row < 1)
        return;
    lblCode->setText(gfSpreadGetText(*SP1, row, 1));
    // m_storeCd and lblCode change together: the first says whose schools are read and saved, the
    // second whether a store query refreshes or rebuilds. A filler line empties both, and a save
    // then takes the path for no picked store.
    m_storeCd = lblCode->text();
    txtFullName->setText(gfSpreadGetText(*SP1, row, 2));
    lblStoreName->setText(txtFullName->text());
    sSchoolListQuery();
}

void TORVA125::sSchoolListQuery()
{
    masterparts::guarded(QStringLiteral("TORVA125"), QStringLiteral("sSelectQuery"), [this] {
        masterparts::blankLines(*SP2, kLines);
        masterparts::blankLines(*SP3, kLines);
        // Until the registered list is read, a save can only add schools.
        m_stored.clear();
        BusyCursor busy;
        const std::optional<QList<StoreSchoolLine>> others = m_logic.listSchools(m_storeCd, false);
        if (!others)
            return;
        fillSchools(*SP3, *others);
        const std::optional<QList<StoreSchoolLine>> handled = m_logic.listSchools(m_storeCd, true);
        if (!handled)
            return;
        fillSchools(*SP2, *handled);
        // The codes are trimmed as in registeredCodes, because the save compares the two sets as
        // text: "12 " and "12" would otherwise count as one school removed and one added.
        for (const StoreSchoolLine& l : *handled)
            m_stored.insert(l.schoolCd.trimmed());
    });
}

void TORVA125::toggleMark(SpreadGrid* grid, int row)
{
    // Header and blank filler lines carry no school: nothing to mark.
    if (row < 1 || gfSpreadGetText(*grid, row, 2).trimmed().isEmpty())
        return;
    masterparts::setListCell(*grid, row, 1, gfSpreadGetText(*grid, row, 1) == kMark ? QString() : kMark);
}

void TORVA125::SP2_Click(int, int row) { toggleMark(SP2, row); }
void TORVA125::SP3_Click(int, int row) { toggleMark(SP3, row); }

void TORVA125::moveMarked(SpreadGrid* source, SpreadGrid* target)
{
    target->setMaxRows(target->DataRowCnt());
    const int last = source->DataRowCnt();
    for (int r = 1; r <= last; ++r) {
        if (gfSpreadGetText(*source, r, 1) != kMark)
            continue;
        const int t = target->MaxRows() + 1;
        target->setMaxRows(t);
        for (int c = 2; c <= 5; ++c)
            masterparts::setListCell(*target, t, c, gfSpreadGetText(*source, r, c));
    }
    for (int r = last; r >= 1; --r)
        if (gfSpreadGetText(*source, r, 1) == kMark)
            gsSpreadDeleteRow(*source, r);
    if (target->MaxRows() > 0)
        target->sortBlock(2, 1, 5, target->MaxRows(), 2, true);
    raiseTo(*source, kLines);
    raiseTo(*target, kLines);
    // This runs even when nothing was marked; added and removed are then empty unless an earlier
    // save failed.
    sSaveQuery();
}

// The arrows point the way the schools go: cmdRight shows ◀ and registers the marked schools of
// SP3, cmdLeft shows ▶ and takes the marked ones out of SP2.
void TORVA125::cmdRight_Click() { moveMarked(SP3, SP2); }
void TORVA125::cmdLeft_Click() { moveMarked(SP2, SP3); }

QStringList TORVA125::registeredCodes() const
{
    QStringList codes;
    // The codes come from the grid, so this is the set the user sees, not the stored one. Blank
    // lines are left out, or a save would take an empty code as a school to add.
    for (int r = 1; r <= SP2->DataRowCnt(); ++r) {
        const QString code = gfSpreadGetText(*SP2, r, 2).trimmed();
        if (!code.isEmpty())
            codes << code;
    }
    return codes;
}

void TORVA125::sSaveQuery()
{
    masterparts::guarded(QStringLiteral("TORVA125"), QStringLiteral("sSaveQuery"), [this] {
        // Without a picked store nothing is written. The clear empties lblCode, so the query after
        // it builds the full store list.
        if (lblStoreName->text().trimmed().isEmpty() || m_storeCd.trimmed().isEmpty()) {
            sScreenClear();
            sSelectQuery();
            return;
        }
        const QStringList now = registeredCodes();
        const QSet<QString> nowSet(now.begin(), now.end());
        QStringList added, removed;
        // With A and B stored and B and C in the grid, C is added and A removed; B is in both and
        // is not sent.
        for (const QString& c : now)
            if (!m_stored.contains(c))
                added << c;
        for (const QString& c : m_stored)
            if (!nowSet.contains(c))
                removed << c;
        // A QSet has no fixed order, so the removed codes are sorted to give the same order for
        // the same change. The added ones keep the order of the grid.
        removed.sort();
        Outcome result = whileBusy([&] { return m_logic.save(m_storeCd, added, removed); });
        gsShowOutcome(result);
        if (result.isRefused()) {
            // The store is gone: the lists are read again without it.
            sScreenClear();
            sSelectQuery();
            return;
        }
        // After any other failure the grids keep the move while m_stored keeps the old set, so the
        // next save works out the same difference and tries it again.
        if (!result.ok())
            return;
        // Nothing moved is a save with nothing to write: the counts are still brought up to date.
        m_stored = nowSet;
        // lblCode still holds the store, so this refreshes the counts and leaves the two school
        // lists alone.
        sSelectQuery();
    });
}
