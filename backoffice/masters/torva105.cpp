/*
 * Runs the store master screen: an entry form above a grid of stores, with reading and writing
 * left to m_logic. formLoad prepares the grid and combos and reads the list; a click copies a row
 * from m_rows into the form, and collectInput gathers the form again for a save. After a
 * successful save or delete the form is cleared and the list read anew. m_rows and the grid must
 * hold the same stores in the same order, because a click finds its store by position. A stored
 * value that a combo cannot show waits in one of the m_kept members and is written back unchanged
 * unless the user picks an entry.
 */
#include "torva105.h"

#include "busyguard.h"
#include "control04.h"
#include "cp949input.h"
#include "database.h"
#include "excelexport.h"
#include "layouthelpers.h"
#include "messages.h"
#include "screenregistry.h"
#include "spreadgrid.h"
#include "texthelpers.h"
#include "torva105_notice.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>


namespace {

constexpr long kRed = 255;

struct SwitchSpec {
    const char* caption;
    const char* first;
    const char* second;
    // An index into the filled combo, where 0 is the blank entry: 1 chooses `first`, 2 chooses
    // `second`.
    int initial;
};

// The ten terminal switches: caption, the two named entries, the entry chosen at opening.
const SwitchSpec kSwitches[10] = {
    {"고객이름", "공개", "보안", 1},
    {"고객연락처", "공개", "보안", 2},
    {"입금계좌", "항시공개", "미수금보안", 2},
    {"제품년식", "표기", "은폐", 1},
    {"영수증", "1매", "2매", 1},
    {"현물수선텍", "동시출력", "사후출력", 1},
    {"현물택배텍", "동시출력", "사후출력", 1},
    {"예약키핑텍", "동시출력", "사후출력", 2},
    {"예약수선텍", "동시출력", "사후출력", 2},
    {"예약택배텍", "동시출력", "사후출력", 2},
};

// For the plain char literals of the table above; it needs them compiled as UTF-8.
QString u(const char* text) { return QString::fromUtf8(text); }

// A box's text selected whenever it takes the focus.
class SelectOnFocus : public QObject {
public:
    using QObject::QObject;
    // The focus event arrives before the box handles the mouse press that caused it, and that
    // press would drop a selection made right here, so the selecting is left to gsSelectAllLater.
    // Returning false lets the box handle the event as usual. The cast holds because the filter is
    // installed on line edits only.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::FocusIn) {
            auto* box = static_cast<QWidget*>(watched);
            gsSelectAllLater(box);
        }
        return false;
    }
};

// A box limited to its column's size in CP949 bytes.
QLineEdit* textBox(const QString& name, int bytes, bool required, QWidget* parent)
{
    auto* box = new QLineEdit(parent);
    box->setObjectName(name);
    gsLimitCp949(box, bytes);
    gsMarkMandatory(box, required);
    return box;
}

QComboBox* listCombo(const QString& name, bool required, QWidget* parent)
{
    auto* combo = new QComboBox(parent);
    combo->setObjectName(name);
    combo->setEditable(false);
    if (required)
        gsMarkMandatory(combo);
    return combo;
}

QLabel* caption(const QString& text, QWidget* parent)
{
    auto* l = new QLabel(text, parent);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return l;
}

// Line breaks are stored as the original entry box wrote them, CR LF.
QString storedLines(const QString& shown)
{
    QString s = shown;
    // Everything goes to bare LF first. Without this step an existing CR LF would turn into CR CR
    // LF in the next one.
    s.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    s.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return s;
}

}  // namespace

TORVA105::TORVA105() : BackOfficeScreen(105)
{
    disableButtons(QStringLiteral("TobToolBar2"), 2, 3);
    // Creates the widgets only; the combos get their entries and the list is read in formLoad.
    buildForm();
}

// Works in three stages: create the widgets, put them into layouts, connect the signals. The
// combos are still empty at the end, so nothing here may choose an entry.
void TORVA105::buildForm()
{
    QWidget* page = body();
    m_Frame1 = new QFrame(page);
    m_Frame1->setObjectName(QStringLiteral("Frame1"));
    m_Frame1->setFrameShape(QFrame::StyledPanel);

    m_cboGT03 = listCombo(QStringLiteral("cboGT03"), true, m_Frame1);
    m_lblCode = new QLabel(m_Frame1);
    m_lblCode->setObjectName(QStringLiteral("lblCode"));
    m_lblCode->setFrameShape(QFrame::Panel);
    m_lblCode->setFrameShadow(QFrame::Sunken);
    m_txtName = textBox(QStringLiteral("txtName"), StoreMaster::kNameBytes, true, m_Frame1);
    m_txtFullName = textBox(QStringLiteral("txtFullName"), StoreMaster::kFullNameBytes, true, m_Frame1);
    m_txtNO = textBox(QStringLiteral("txtNO"), StoreMaster::kStoreNoBytes, true, m_Frame1);
    m_txtCEOName = textBox(QStringLiteral("txtCEOName"), StoreMaster::kCeoBytes, true, m_Frame1);
    m_txtTel = textBox(QStringLiteral("txtTel"), StoreMaster::kTelBytes, true, m_Frame1);
    m_txtAddres = textBox(QStringLiteral("txtAddres"), StoreMaster::kAddressBytes, true, m_Frame1);
    m_cmdSerch = new QPushButton(QStringLiteral("브랜드 검색"), m_Frame1);
    m_cmdSerch->setObjectName(QStringLiteral("cmdSerch"));
    m_lblBrand = new QLabel(m_Frame1);
    m_lblBrand->setObjectName(QStringLiteral("lblBrand"));
    // A label leaves its background unpainted by default; with this flag a background colour from
    // its palette shows.
    m_lblBrand->setAutoFillBackground(true);
    gsMarkMandatory(m_lblBrand);
    m_txtBankName = textBox(QStringLiteral("txtBankName"), StoreMaster::kBankBytes, false, m_Frame1);
    m_txtAccNo = textBox(QStringLiteral("txtAccNo"), StoreMaster::kAccNoBytes, false, m_Frame1);
    m_txtDepositor = textBox(QStringLiteral("txtDepositor"), StoreMaster::kDepositorBytes, false, m_Frame1);
    m_txtRemark = new QPlainTextEdit(m_Frame1);
    m_txtRemark->setObjectName(QStringLiteral("txtRemark"));
    m_txtRemark->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QFont remarkFont(QStringLiteral("돋움체"));
    remarkFont.setPointSizeF(14.25);
    m_txtRemark->setFont(remarkFont);
    m_cmdNotice = new QPushButton(QStringLiteral("학교 공지문"), m_Frame1);
    m_cmdNotice->setObjectName(QStringLiteral("cmdNotice"));
    m_cboGT20 = listCombo(QStringLiteral("cboGT20"), true, m_Frame1);
    m_txtVanSTRCD = textBox(QStringLiteral("txtVanSTRCD"), StoreMaster::kVanStoreBytes, true, m_Frame1);
    m_cboPort = listCombo(QStringLiteral("cboPort"), true, m_Frame1);
    m_txtPortNo = textBox(QStringLiteral("txtPortNo"), StoreMaster::kPortDigits, false, m_Frame1);
    m_txtSpeed = textBox(QStringLiteral("txtSpeed"), StoreMaster::kSpeedBytes, false, m_Frame1);
    m_cboYYYY = listCombo(QStringLiteral("cboYYYY"), true, m_Frame1);

    // Fills the caller's two-button array, taken by reference so that the compiler checks its
    // size. Button 0 is the "Y" choice in both pairs, which SP1_Click and collectInput rely on.
    // Each pair has a group of its own, so choosing in one does not clear the other.
    auto optionPair = [this](const QString& name, const QString& first, const QString& second,
                             QRadioButton* (&buttons)[2]) {
        auto* group = new QButtonGroup(this);
        auto* box = new QWidget(m_Frame1);
        auto* row = new QHBoxLayout(box);
        row->setContentsMargins(0, 0, 0, 0);
        const QString captions[2] = {first, second};
        for (int i = 0; i < 2; ++i) {
            buttons[i] = new QRadioButton(captions[i], box);
            buttons[i]->setObjectName(name + QStringLiteral("_%1").arg(i));
            group->addButton(buttons[i], i);
            row->addWidget(buttons[i]);
        }
        return box;
    };
    QWidget* useBox = optionPair(QStringLiteral("optUSEYN"), QStringLiteral("개 점"), QStringLiteral("휴 점"), m_optUSEYN);
    QWidget* cashBox = optionPair(QStringLiteral("optCBUSEYN"), QStringLiteral("사 용"), QStringLiteral("미사용"), m_optCBUSEYN);

    // Both bounds are included. i is the index into kSwitches and m_cboSet alike, while the object
    // name counts from 1: index 0 becomes cboSet01. Subtracting `first` makes each frame's grid
    // start at row 0.
    auto switchFrame = [this](const QString& title, int first, int last) {
        auto* frame = new QGroupBox(title, m_Frame1);
        auto* grid = new QGridLayout(frame);
        for (int i = first; i <= last; ++i) {
            m_cboSet[i] = listCombo(QStringLiteral("cboSet%1").arg(i + 1, 2, 10, QLatin1Char('0')), true, frame);
            grid->addWidget(caption(u(kSwitches[i].caption), frame), i - first, 0);
            grid->addWidget(m_cboSet[i], i - first, 1);
        }
        return frame;
    };
    // The two ranges together must cover 0 to 9, because the later loops over the ten switches use
    // each m_cboSet entry without a test.
    QGroupBox* disclosure = switchFrame(QStringLiteral("정보공개"), 0, 3);
    QGroupBox* printouts = switchFrame(QStringLiteral("POS 출력물"), 4, 9);

    // Left: the shop's identity and account; middle: notice and terminal; right: the switches.
    auto* left = new QGridLayout;
    // The current row, shared by reference with the lambda below; it is set back to 0 before the
    // middle grid is filled.
    int r = 0;
    auto add = [&r](QGridLayout* grid, const QString& text, QWidget* w, QWidget* parent) {
        grid->addWidget(caption(text, parent), r, 0);
        grid->addWidget(w, r, 1);
        ++r;
    };
    add(left, QStringLiteral("구분"), m_cboGT03, m_Frame1);
    add(left, QStringLiteral("코드"), m_lblCode, m_Frame1);
    add(left, QStringLiteral("매장명"), m_txtName, m_Frame1);
    add(left, QStringLiteral("상호"), m_txtFullName, m_Frame1);
    add(left, QStringLiteral("사업자No"), m_txtNO, m_Frame1);
    add(left, QStringLiteral("대표자명"), m_txtCEOName, m_Frame1);
    add(left, QStringLiteral("매장전화"), m_txtTel, m_Frame1);
    add(left, QStringLiteral("주소"), m_txtAddres, m_Frame1);
    // The search button takes the caption's place in this row, so r moves on only with the label
    // beside it.
    left->addWidget(m_cmdSerch, r, 0);
    left->addWidget(m_lblBrand, r++, 1);
    left->addWidget(useBox, r++, 1);
    add(left, QStringLiteral("은행명"), m_txtBankName, m_Frame1);
    add(left, QStringLiteral("계좌No"), m_txtAccNo, m_Frame1);
    add(left, QStringLiteral("예금주"), m_txtDepositor, m_Frame1);
    left->setColumnStretch(1, 1);

    auto* middle = new QGridLayout;
    r = 0;
    middle->addWidget(new QLabel(QStringLiteral("영수증 공지사항(안내문)"), m_Frame1), r, 0);
    middle->addWidget(m_cmdNotice, r++, 1, Qt::AlignRight);
    middle->addWidget(m_txtRemark, r++, 0, 1, 2);
    // Row 1 holds the notice text, which takes the spare height; the terminal fields below keep
    // theirs.
    middle->setRowStretch(1, 1);
    auto* terminal = new QGridLayout;
    int t = 0;
    // Does not advance t, because a terminal row holds two caption and field pairs, at columns 0
    // and 2. The caller moves on after the second.
    auto addT = [&t, terminal, this](const QString& text, QWidget* w, int col) {
        terminal->addWidget(caption(text, m_Frame1), t, col);
        terminal->addWidget(w, t, col + 1);
    };
    addT(QStringLiteral("VAN사"), m_cboGT20, 0);
    addT(QStringLiteral("고유번호"), m_txtVanSTRCD, 2);
    ++t;
    addT(QStringLiteral("통신형태"), m_cboPort, 0);
    addT(QStringLiteral("출력포트"), m_txtPortNo, 2);
    ++t;
    addT(QStringLiteral("출력속도"), m_txtSpeed, 0);
    addT(QStringLiteral("기준년"), m_cboYYYY, 2);
    ++t;
    addT(QStringLiteral("금전통"), cashBox, 0);
    middle->addLayout(terminal, r++, 0, 1, 2);

    auto* right = new QVBoxLayout;
    right->addWidget(disclosure);
    right->addWidget(printouts);
    right->addStretch(1);

    // The stretch factors below share the width among the columns 3 to 4 to 2.
    auto* top = new QHBoxLayout(m_Frame1);
    top->addLayout(left, 3);
    top->addLayout(middle, 4);
    top->addLayout(right, 2);

    m_Frame4 = new QGroupBox(QStringLiteral("조회리스트"), page);
    m_Frame4->setObjectName(QStringLiteral("Frame4"));
    m_SP1 = new SpreadGrid(m_Frame4);
    m_SP1->setObjectName(QStringLiteral("SP1"));
    auto* listLayout = new QVBoxLayout(m_Frame4);
    listLayout->addWidget(m_SP1);

    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(m_Frame1);
    layout->addWidget(m_Frame4, 1);
    gsResizeLayout1(this, m_Frame1, m_Frame4, m_SP1);

    // One filter object, owned by the screen, serves all nine boxes. The three terminal boxes are
    // not in the list, so they keep the usual focus and Enter behaviour.
    auto* selectOnFocus = new SelectOnFocus(this);
    for (QLineEdit* box : {m_txtName, m_txtFullName, m_txtNO, m_txtCEOName, m_txtTel, m_txtAddres,
                           m_txtBankName, m_txtDepositor, m_txtAccNo}) {
        box->installEventFilter(selectOnFocus);
        gsEnterMovesFocus(box);
    }

    connect(m_SP1, &SpreadGrid::clicked, this, &TORVA105::SP1_Click);
    connect(m_cmdSerch, &QPushButton::clicked, this, &TORVA105::cmdSerch_Click);
    connect(m_cmdNotice, &QPushButton::clicked, this, &TORVA105::cmdNotice_Click);
    // A choice of the user's own ends a kept value.
    connect(m_cboGT20, &QComboBox::activated, this, [this](int) { m_keptVan.active = false; });
    // `activated` fires for a choice by the user but not for setCurrentIndex. With
    // currentIndexChanged, loading a row could end the kept value that belongs to it.
    connect(m_cboPort, &QComboBox::activated, this, [this](int) { m_keptPort.active = false; });
    // The year also sets a flag, which collectInput hands over beside the year, so a picked year
    // can be told from one that was only loaded or left standing.
    connect(m_cboYYYY, &QComboBox::activated, this, [this](int) {
        m_keptYear.active = false;
        m_yearChosen = true;
    });
    for (int i = 0; i < 10; ++i)
        connect(m_cboSet[i], &QComboBox::activated, this, [this, i](int) { m_keptSet[i].active = false; });
}

// The order matters: the query reads the kind combo for its filter and writes into the columns
// that sGridInit sets up.
void TORVA105::formLoad()
{
    sGridInit();
    sSelectQuery();
}

void TORVA105::sGridInit()
{
    // The column order below must match the order of StoreListRow::cells(), because sSelectQuery
    // writes those texts by position.
    SpreadGrid& grid = *m_SP1;
    grid.setMaxRows(0);
    // The columns after "안내문" are hidden: they carry the values a click loads.
    gsSpreadSetup(grid, {
        {"코드", 5, "M"},      {"구분", 7, "M"},      {"브랜드", 10},        {"매장", 15},
        {"등록번호", 15},      {"상호", 18},          {"대표자명", 9},       {"대표전화", 15},
        {"주소", 40},          {"은행명", 13},        {"계좌No", 13},        {"예금주", 9},
        {"운영", 7, "M"},      {"안내문", 20},        {"브랜드코드", 0},     {"VANCD", 0},
        {"VANSTRCD", 0},       {"CASHBOX", 0},        {"SET01", 0},          {"SET02", 0},
        {"SET03", 0},          {"SET04", 0},          {"SET05", 0},          {"SET06", 0},
        {"SET07", 0},          {"SET08", 0},          {"SET09", 0},          {"SET10", 0},
        {"PORTNO", 0},         {"PORTTYPE", 0},       {"PORTSPEED", 0},      {"CURRYYYY", 0},
    });
    gsSpreadColsFrozen(grid, 4);

    // Each combo is read together with its code table, since later lookups go from the combo's
    // index to the code. Index 0 counts as no choice in both the filter and the save.
    gsComboReadCode(m_cboGT03, m_gt03, QStringLiteral("GT003"));
    gsComboReadCode(m_cboGT20, m_gt20, QStringLiteral("GT020"));

    // The blank entry in front makes the index equal to the stored value: "1" is the first named
    // entry, "2" the second. Reordering the entries would change the meaning of stored rows.
    for (int i = 0; i < 10; ++i) {
        m_cboSet[i]->clear();
        m_cboSet[i]->addItems({QString(), u(kSwitches[i].first), u(kSwitches[i].second)});
        m_cboSet[i]->setCurrentIndex(kSwitches[i].initial);
    }
    m_cboPort->clear();
    // "C" a serial, "P" a parallel port, "T" no printer.
    m_cboPort->addItems({QStringLiteral("C"), QStringLiteral("P"), QStringLiteral("T")});

    // The model years from the server's calendar year: the next, this one and the three before.
    QDate today = QDate::fromString(gfRdoGetDbSysDate(), QStringLiteral("yyyyMMdd"));
    // A server date that cannot be parsed gives an invalid QDate; the workstation's date then
    // stands in, so the list of years is not built from a year 0.
    if (!today.isValid())
        today = QDate::currentDate();
    m_cboYYYY->clear();
    // In 2024 this gives 2025, 2024, 2023, 2022 and 2021, newest first.
    for (int y = today.year() + 1; y >= today.year() - 3; --y)
        m_cboYYYY->addItem(QString::number(y));
    // Adding to an empty combo selects its first entry, so the choice is taken back; otherwise
    // next year would be preset.
    m_cboYYYY->setCurrentIndex(-1);

    // Has to come after the combos are filled, since it selects entries in them.
    sScreenClear();
}

// The defaults are set after gsFormClear, so they stand whatever the general clearing did to the
// boxes.
void TORVA105::sScreenClear()
{
    gsFormClear(this);
    m_cboPort->setCurrentIndex(0);
    // Setting the index by program does not emit `activated`, so the kept value is dropped by
    // hand. Otherwise the port type of the store shown before would be written with the next one.
    m_keptPort = {};
    m_txtPortNo->setText(QStringLiteral("1"));
    m_txtSpeed->setText(QStringLiteral("9600"));
    m_cboGT03->setCurrentIndex(0);
    m_cboGT20->setCurrentIndex(0);
    m_keptVan = {};
    m_yearChosen = false;
    // An empty code means that no stored shop is loaded; cmdDelete_Click does nothing in that
    // state.
    m_lblCode->clear();
    m_lblBrand->clear();
    // The label shows only the brand's name, and the save takes its code from this member, so the
    // two must change together.
    m_brandCode.clear();
    m_optUSEYN[0]->setChecked(true);
    m_optCBUSEYN[1]->setChecked(true);
    // The switches and the model year stay as they are: a new shop starts from the last one.
}

// The kind combo and the name box of the form double as the filter, so they are read before
// sScreenClear empties them.
void TORVA105::sSelectQuery()
{
    StoreFilter filter;
    if (m_cboGT03->currentIndex() > 0)
        filter.kindCode = m_gt03.code(m_cboGT03->currentIndex());
    filter.namePrefix = m_txtName->text().trimmed();

    // A failed read leaves the grid, m_rows and the form as they were.
    std::optional<QList<StoreListRow>> rows = m_logic.list(filter);
    if (!rows)
        return;
    SpreadGrid& grid = *m_SP1;
    // With no match the form is not cleared, so the user can correct the filter just typed. m_rows
    // is emptied with the grid, or a click could load a store that is no longer shown.
    if (rows->isEmpty()) {
        m_rows.clear();
        grid.setMaxRows(0);
        setQueryResult(0);
        return;
    }
    BusyCursor busy;
    sScreenClear();
    RedrawOff redraw{m_SP1};
    grid.setMaxRows(0);
    // Grid line n must show entry n - 1 of this list, because SP1_Click looks the store up that
    // way. Sorting or filtering one without the other would load the wrong store.
    m_rows = std::move(*rows);
    int line = 0;
    for (const StoreListRow& row : std::as_const(m_rows)) {
        // The grid grows by one line before that line's cells are written; lines and columns count
        // from 1.
        grid.setMaxRows(++line);
        const QStringList cells = row.cells();
        for (int c = 0; c < cells.size(); ++c)
            gsSpreadSetTextColor(grid, line, c + 1, cells.at(c), kRed, QString(), QStringLiteral("N"));
        setQueryResult(line);
    }
}

// An index outside the combo shows no entry and keeps the stored text for collectInput. A switch
// stored as "5" has only entries 0 to 2, so it shows blank, is kept as "5" and is saved as "5"
// again.
void TORVA105::loadCombo(QComboBox* combo, int index, Kept& kept, const QString& stored)
{
    if (index >= 0 && index < combo->count()) {
        combo->setCurrentIndex(index);
        kept = {};
    } else {
        combo->setCurrentIndex(-1);
        kept = {true, stored};
    }
}

void TORVA105::SP1_Click(int col, int row)
{
    Q_UNUSED(col);
    // The hidden columns' values come from the list's own rows, so a lone "0" that the grid
    // shows blank still loads as "0".
    if (row < 1 || row > m_rows.size())
        return;
    // Grid lines count from 1, the list from 0. The reference stays valid because nothing below
    // changes m_rows.
    const StoreListRow& shop = m_rows.at(row - 1);
    // Loading a store's year is no choice by the user, so the flag starts anew with each click.
    m_yearChosen = false;
    m_lblCode->setText(shop.storeCode);
    // The kind is looked up by its name, whereas cboGT20 further down is looked up by its code.
    gfbComboFindCol3(m_cboGT03, m_gt03, shop.kindName);
    m_lblBrand->setText(shop.brandName);
    m_brandCode = shop.brandCode;
    m_txtName->setText(shop.storeName);
    m_txtFullName->setText(shop.fullName);
    m_txtCEOName->setText(shop.ceoName);
    m_txtTel->setText(shop.tel);
    m_txtNO->setText(shop.storeNo);
    m_txtAddres->setText(shop.address);
    m_txtBankName->setText(shop.bankName);
    m_txtDepositor->setText(shop.depositor);
    m_txtAccNo->setText(shop.accNo);
    // The editor works with bare LF; storedLines puts the CR LF back for the save.
    m_txtRemark->setPlainText(QString(shop.remark).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));

    const QString van = shop.vanCode.trimmed();
    // The lookup stands first in the condition, so it runs in every case. A blank or "*" is no
    // choice and needs no keeping, as collectInput writes "*" for it; another code that is not
    // found is kept exactly as stored.
    if (gfbComboFindCode(m_cboGT20, m_gt20, van) || van.isEmpty() || van == QLatin1String("*"))
        m_keptVan = {};
    else
        m_keptVan = {true, shop.vanCode};
    m_txtVanSTRCD->setText(shop.vanStoreCode);
    m_optCBUSEYN[shop.cashBox == QLatin1String("Y") ? 0 : 1]->setChecked(true);

    for (int i = 0; i < 10; ++i) {
        const QString cell = shop.sets[i].trimmed();
        bool ok = true;
        // An empty cell is the blank entry 0 and "2" the second named one. A text such as "x"
        // clears ok, so -1 goes to loadCombo and the text is kept.
        const int index = cell.isEmpty() ? 0 : cell.toInt(&ok);
        loadCombo(m_cboSet[i], ok ? index : -1, m_keptSet[i], shop.sets[i]);
    }

    m_txtPortNo->setText(shop.portNo);
    const QString type = shop.portType.trimmed();
    // findText gives -1 for a type that is not among the entries, which makes loadCombo keep it.
    loadCombo(m_cboPort, m_cboPort->findText(type, Qt::MatchExactly), m_keptPort, shop.portType);
    m_txtSpeed->setText(shop.portSpeed);

    // A year older than the list is kept as well: with entries 2025 to 2021, a stored 2019 shows
    // blank and is saved as 2019.
    loadCombo(m_cboYYYY, m_cboYYYY->findText(shop.modelYear.trimmed(), Qt::MatchExactly), m_keptYear,
              shop.modelYear);

    m_optUSEYN[shop.useYn == QLatin1String("Y") ? 0 : 1]->setChecked(true);
}

// Turns the form back into stored values without judging them; what may be saved is decided by
// m_logic. An active kept value goes ahead of its combo, which shows nothing in that case.
StoreInput TORVA105::collectInput() const
{
    StoreInput in;
    in.storeCode = m_lblCode->text().trimmed();
    // Both -1 and the entry at 0 count as no kind and give an empty code.
    in.kindCode = m_cboGT03->currentIndex() > 0 ? m_gt03.code(m_cboGT03->currentIndex()) : QString();
    in.storeName = m_txtName->text();
    in.fullName = m_txtFullName->text();
    in.ceoName = m_txtCEOName->text();
    in.tel = m_txtTel->text();
    in.storeNo = m_txtNO->text();
    in.address = m_txtAddres->text();
    in.open = m_optUSEYN[0]->isChecked();
    in.bankName = m_txtBankName->text();
    in.depositor = m_txtDepositor->text();
    in.accNo = m_txtAccNo->text();
    in.remark = storedLines(m_txtRemark->toPlainText());
    in.brandCode = m_brandCode;
    in.vanCode = m_keptVan.active ? m_keptVan.value
                                  : (m_cboGT20->currentIndex() > 0 ? m_gt20.code(m_cboGT20->currentIndex())
                                                                   : QStringLiteral("*"));
    in.vanStoreCode = m_txtVanSTRCD->text();
    in.cashBox = m_optCBUSEYN[0]->isChecked();
    in.portNo = m_txtPortNo->text();
    in.portType = m_keptPort.active ? m_keptPort.value : m_cboPort->currentText();
    in.portSpeed = m_txtSpeed->text();
    // The index is the stored value. qMax turns a combo without a choice, index -1, into "0".
    for (int i = 0; i < 10; ++i)
        in.sets[i] = m_keptSet[i].active ? m_keptSet[i].value
                                         : QString::number(qMax(0, m_cboSet[i]->currentIndex()));
    in.modelYear = m_keptYear.active ? m_keptYear.value : m_cboYYYY->currentText();
    in.yearChosen = m_yearChosen;
    return in;
}

// The form is cleared only after success, so a refused entry can be corrected. The clearing must
// come before the query: the name box is also the filter, and the list would otherwise shrink to
// names like the one just saved.
void TORVA105::sSaveQuery()
{
    Outcome outcome = whileBusy([&] { return m_logic.save(collectInput()); });
    gsShowOutcome(outcome);
    if (!outcome.ok())
        return;
    sScreenClear();
    sSelectQuery();
}

void TORVA105::cmdDelete_Click()
{
    const QString code = m_lblCode->text().trimmed();
    if (code.isEmpty())
        return;
    // Any answer but "OK" leaves the store and the form untouched.
    if (gfMessage(95) != QLatin1String("OK"))
        return;
    Outcome outcome = whileBusy([&] { return m_logic.remove(code); });
    gsShowOutcome(outcome);
    if (!outcome.ok())
        return;
    // As after a save, the form is emptied first, so that the deleted store's name does not filter
    // the new list.
    sScreenClear();
    sSelectQuery();
}

void TORVA105::cmdSerch_Click()
{
    Control04 dialog(BrandLookup::kBrandKind, this);
    dialog.exec();
    // Name and code are taken from the dialog together, so the label and the saved brand code
    // agree.
    m_lblBrand->setText(dialog.chosenName());
    m_brandCode = dialog.chosenCode();
}

void TORVA105::cmdNotice_Click()
{
    TORVA105_NOTICE dialog(this);
    dialog.exec();
}

// This and brandName read the labels, so they follow what the form shows and are empty after a
// clear.
QString TORVA105::storeCode() const { return m_lblCode->text(); }

QString TORVA105::brandName() const { return m_lblBrand->text(); }

void TORVA105::m_Excel()
{
    gsSpreadToExcel(QStringLiteral("매장 등록 현황"), m_SP1->MaxCols(), *m_SP1, QString());
}

void TORVA105::m_clear() { sScreenClear(); }
void TORVA105::m_Search() { sSelectQuery(); }
void TORVA105::m_Save() { sSaveQuery(); }
void TORVA105::m_Delete() { cmdDelete_Click(); }
