/*
 * Lists completed sales, shows the picked one and starts its correction, reprint or refund. A
 * search fills m_rows and GRPSP1 together, so grid row r stands for m_rows[r - 1]. Picking a row
 * reads the sale into m_detail, which feeds the labels, SP1, SP3 and the edit frame; m_loaded goes
 * up last, and the actions, currentKey() and saleShown() depend on it. A reprint, or a refund
 * window that reports the list stale, repeats the last search by the kind kept in cmdChoice0Tag.
 */
#include "frmreturn.h"

#include "frmreturn05.h"

#include "terminalsession.h"

#include "busyguard.h"
#include "checkout.h"
#include "cp949input.h"
#include "layouthelpers.h"
#include "messages.h"
#include "multiselectpicker.h"
#include "reprintgrid.h"
#include "saleeditframe.h"
#include "saleentry.h"
#include "salereceipt.h"
#include "spreadgrid.h"
#include "terminalboxes.h"
#include "terminalclock.h"
#include "terminalforms.h"
#include "windowkit.h"

#include <QDateEdit>
#include <QDialog>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QVBoxLayout>

#include <memory>

namespace {

// The screen's colours.
using windowkit::kExitButton;
using windowkit::kListButton;
using windowkit::paint;
const QString kChosenList = windowkit::kChosenButton;
const QString kArea = QStringLiteral("rgb(224, 224, 224)");
constexpr long kRed = 255;
constexpr int kInitialRows = 30;

// The list's columns; 14 to 16 (order date, sequence, business date) are hidden.
enum ListCol { LDate = 1, LTime, LBill, LSchool, LName, LTel, LSale, LG2b, LCash, LCard, LPos, LMisu, LYutong, LOrdDt, LOrdSeq, LHandDt };
// These counts size the cell arrays and must match the column lists in Form_cls_rtn(): ListCol
// runs from LDate = 1 to LHandDt = 16, and SP1 is given 16 columns as well.
constexpr int kListCols = 16;
constexpr int kLineCols = 16;
constexpr int kPayCols = 4;

QFont screenFont(double size, bool bold = false)
{
    QFont f;
    f.setFamilies({QStringLiteral("굴림체"), QStringLiteral("NanumGothicCoding"), QStringLiteral("NanumGothic")});
    f.setPointSizeF(size);
    f.setBold(bold);
    return f;
}

QPushButton* button(QWidget* parent, const QString& caption, int w, int h)
{
    auto* b = new QPushButton(caption, parent);
    b->setFont(screenFont(10.5, true));
    b->setFixedSize(w, h);
    b->setAutoDefault(false);
    return b;
}


QGroupBox* box(QWidget* parent, const QString& title)
{
    auto* g = new QGroupBox(title, parent);
    g->setFont(screenFont(9.75));
    return g;
}

QLabel* field(QWidget* parent)
{
    auto* l = new QLabel(parent);
    l->setFrameShape(QFrame::Panel);
    l->setFrameShadow(QFrame::Sunken);
    l->setAlignment(Qt::AlignCenter);
    l->setAutoFillBackground(true);
    l->setStyleSheet(QStringLiteral("QLabel { background: white; }"));
    l->setFont(screenFont(10.5, true));
    return l;
}

// Every cell of these grids goes through the common writer: red below zero, a lone "0" blank.
void put(SpreadGrid& grid, int row, int col, const QString& text)
{
    gsSpreadSetTextColor(grid, row, col, text, kRed, QString(), QStringLiteral("N"));
}

// "##,##0" of a stored number; an empty value (no alteration, no parcel) stays empty.
QString amount(const QString& stored)
{
    return stored.trimmed().isEmpty() ? QString() : amountText(amountValue(stored.trimmed()));
}

// The column count comes from the list itself, and the pre-increment numbers the columns from 1,
// as the grid does. Headers are read as UTF-8 because they hold Hangul.
void setupGrid(SpreadGrid& grid, int rowHeight, std::initializer_list<SpreadColumn> columns, int frozen)
{
    gsSpreadInit(grid, QStringLiteral("굴림체"), 10, 18, rowHeight, 0, 12632256, 3, true, false, 1);
    grid.setMaxRows(kInitialRows);
    grid.setMaxCols(int(columns.size()));
    int col = 0;
    for (const SpreadColumn& c : columns)
        gsSpreadColSet(grid, ++col, QString::fromUtf8(c.header), c.kind, c.width, c.editLen, QString::fromLatin1(c.align));
    gsSpreadColsFrozen(grid, frozen);
}

}  // namespace

// buildForm() has to run first, since Form_cls_rtn() writes to the controls it creates. No search
// runs here: the window opens with blank rows and waits for the cashier.
frmReturn::frmReturn(TerminalSession& session)
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint)
    , m_session(session)
    , m_logic(session.store)
{
    setObjectName(QStringLiteral("frmReturn"));
    setWindowTitle(QStringLiteral("반품/수정"));
    buildForm();
    Form_cls_rtn();
    // Refunds the card company accepted that never reached the database are stored before any
    // sale is shown, so none is offered for refund twice.
    gfStorePaymentJournal();
    if (const QScreen* s = screen())
        move(s->availableGeometry().center() - rect().center());
}

// Controls are children of the window or of frames in it, so Qt deletes them with the window. The
// order of creation counts in two places: Frame6 is given Frame1 and Frame2, and the school picker
// is given cmdSerchSch.
void frmReturn::buildForm()
{
    // 15495 x 10935 twips, narrowed to stay whole on a 1024 x 768 display.
    setFixedSize(1020, gfTwipsToPixels(10935));
    setFont(screenFont(9.75));
    // The title band sits on the window's top edge, the blue showing at the sides and below.
    QVBoxLayout* outer = windowkit::blueFrame(this, QStringLiteral("반품/수정"), &lblFExit1, &lblFTitle1, QMargins(3, 0, 3, 3),
                                               windowkit::Band::Light);

    // ---- Search area. ----
    Frame2 = new QFrame(this);
    Frame2->setObjectName(QStringLiteral("Frame2"));
    // The selector names this frame alone, so the grey does not spread to the controls inside it.
    Frame2->setStyleSheet(QStringLiteral("QFrame#Frame2 { background: %1; }").arg(kArea));
    auto* search = new QGridLayout(Frame2);
    search->setContentsMargins(6, 2, 6, 4);
    search->setHorizontalSpacing(6);
    search->setVerticalSpacing(2);
    // Adding the content to the layout moves it from Frame2 into the group box, so controls can be
    // created on Frame2 first and boxed later.
    const auto boxed = [&](const QString& title, QWidget* content) {
        QGroupBox* g = box(Frame2, title);
        auto* l = new QHBoxLayout(g);
        l->setContentsMargins(4, 0, 4, 2);
        l->addWidget(content);
        return g;
    };
    for (int i = 0; i < 3; ++i) {
        txtReturn[size_t(i)] = new QLineEdit(Frame2);
        txtReturn[size_t(i)]->setObjectName(QStringLiteral("txtReturn%1").arg(i));
        txtReturn[size_t(i)]->setAlignment(Qt::AlignCenter);
        txtReturn[size_t(i)]->setFont(screenFont(11));
        txtReturn[size_t(i)]->setFixedWidth(150);
        gsSelectAllOnEntry(txtReturn[size_t(i)]);
        // Enter runs the customer search, kind 0, whichever of the three boxes it was pressed in.
        connect(txtReturn[size_t(i)], &QLineEdit::returnPressed, this, [this] { cmdChoice_Click(0); });
    }
    gsLimitCp949(txtReturn[0], 40);
    txtReturn[1]->setMaxLength(13);
    gsTelBox(txtReturn[1]);
    txtReturn[2]->setMaxLength(13);

    const char* listCaptions[] = {"고객조회", "기간조회", "당일조회"};
    for (int i = 0; i < 3; ++i) {
        cmdChoice[size_t(i)] = button(Frame2, QString::fromUtf8(listCaptions[i]), gfTwipsToPixels(1050), gfTwipsToPixels(540));
        connect(cmdChoice[size_t(i)], &QPushButton::clicked, this, [this, i] { cmdChoice_Click(i); });
    }
    dtpEnd = new QDateEdit(Frame2);
    dtpStart = new QDateEdit(Frame2);
    for (QDateEdit* d : {dtpEnd, dtpStart}) {
        d->setCalendarPopup(true);
        d->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
        d->setFont(screenFont(11));
    }
    auto* period = new QWidget(Frame2);
    auto* periodRow = new QHBoxLayout(period);
    periodRow->setContentsMargins(0, 0, 0, 0);
    periodRow->addWidget(dtpEnd);
    periodRow->addWidget(new QLabel(QStringLiteral("~"), period));
    periodRow->addWidget(dtpStart);
    cmdExit = button(Frame2, QStringLiteral("종료"), gfTwipsToPixels(1050), gfTwipsToPixels(540));
    paint(cmdExit, kExitButton);

    auto* genderBox = new QWidget(Frame2);
    auto* genderRow = new QHBoxLayout(genderBox);
    genderRow->setContentsMargins(0, 0, 0, 0);
    const char* genders[] = {"전체", "남", "여"};
    for (int i = 0; i < 3; ++i) {
        // Radio buttons that share a parent exclude one another in Qt, so genderBox does the work
        // of a button group.
        optSchDivi[size_t(i)] = new QRadioButton(QString::fromUtf8(genders[i]), genderBox);
        genderRow->addWidget(optSchDivi[size_t(i)]);
    }
    cmdSerchSch = button(Frame2, QStringLiteral("전체"), 110, 26);
    Label2_1 = new QLabel(QStringLiteral("결제 시 사용한 모든 카드가 있을 경우만 환불 가능합니다."), Frame2);
    Label2_1->setStyleSheet(QStringLiteral("QLabel { color: red; }"));

    search->addWidget(boxed(QStringLiteral("고객명"), txtReturn[0]), 0, 0);
    search->addWidget(cmdChoice[0], 0, 1, Qt::AlignBottom);
    search->addWidget(boxed(QStringLiteral("조회기간"), period), 0, 2, 1, 2);
    auto* listButtons = new QHBoxLayout;
    listButtons->addWidget(cmdChoice[1]);
    listButtons->addWidget(cmdChoice[2]);
    listButtons->addStretch(1);
    listButtons->addWidget(cmdExit);
    search->addLayout(listButtons, 0, 4, Qt::AlignBottom);
    search->addWidget(boxed(QStringLiteral("연락처"), txtReturn[1]), 1, 0);
    search->addWidget(boxed(QStringLiteral("전표No"), txtReturn[2]), 1, 1, 1, 2);
    search->addWidget(boxed(QStringLiteral("성별"), genderBox), 1, 3);
    auto* lower = new QHBoxLayout;
    lower->addWidget(boxed(QStringLiteral("학교"), cmdSerchSch));
    lower->addWidget(Label2_1, 1, Qt::AlignBottom);
    search->addLayout(lower, 1, 4);
    search->setColumnStretch(4, 1);
    outer->addWidget(Frame2);

    // ---- List, detail and action buttons. ----
    Frame1 = new QFrame(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setStyleSheet(QStringLiteral("QFrame#Frame1 { background: %1; }").arg(kArea));
    auto* list = new QVBoxLayout(Frame1);
    list->setContentsMargins(4, 4, 4, 4);
    list->setSpacing(4);
    GRPSP1 = new SpreadGrid(Frame1);
    GRPSP1->setObjectName(QStringLiteral("GRPSP1"));
    GRPSP1->setFixedHeight(gfTwipsToPixels(4110));
    list->addWidget(GRPSP1);

    auto* strip = new QHBoxLayout;
    strip->setSpacing(3);
    const int stripWidths[] = {170, 70, 70, 110, 130, 0};
    for (int i = 0; i < 6; ++i) {
        lblReturn[size_t(i)] = field(Frame1);
        if (i == 5) {
            auto* memo = new QLabel(QStringLiteral("메모"), Frame1);
            memo->setFont(screenFont(10.5, true));
            strip->addWidget(memo);
            strip->addWidget(lblReturn[size_t(i)], 1);
        } else {
            lblReturn[size_t(i)]->setFixedWidth(stripWidths[i]);
            strip->addWidget(lblReturn[size_t(i)]);
        }
        lblReturn[size_t(i)]->setFixedHeight(26);
    }
    list->addLayout(strip);

    auto* lowerArea = new QHBoxLayout;
    lowerArea->setSpacing(4);
    SP1 = new SpreadGrid(Frame1);
    SP1->setObjectName(QStringLiteral("SP1"));
    SP1->setFixedWidth(470);
    lowerArea->addWidget(SP1);

    auto* middle = new QVBoxLayout;
    auto* totals = new QGridLayout;
    totals->setSpacing(2);
    const char* titles[] = {"수선비", "택배비", "구매총액", "할인금액", "학교이체", "받을금액"};
    for (int i = 0; i < 6; ++i) {
        auto* title = new QLabel(QString::fromUtf8(titles[i]), Frame1);
        title->setFont(screenFont(10.5, true));
        title->setAlignment(Qt::AlignCenter);
        lblValue[size_t(i)] = field(Frame1);
        lblValue[size_t(i)]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        lblValue[size_t(i)]->setFixedHeight(26);
        // Two pairs to a row: i = 3 gives row 3 / 2 = 1 and columns 2 and 3. The titles must keep
        // the order of values[] in GRPSP1_Click().
        totals->addWidget(title, i / 2, (i % 2) * 2);
        totals->addWidget(lblValue[size_t(i)], i / 2, (i % 2) * 2 + 1);
    }
    middle->addLayout(totals);
    SP3 = new SpreadGrid(Frame1);
    SP3->setObjectName(QStringLiteral("SP3"));
    middle->addWidget(SP3, 1);
    lowerArea->addLayout(middle, 1);

    auto* actions = new QVBoxLayout;
    const char* runCaptions[] = {"정보수정", "재발행", "반품/환불"};
    for (int i = 0; i < 3; ++i) {
        cmdRun[size_t(i)] = button(Frame1, QString::fromUtf8(runCaptions[i]), 92, 56);
        paint(cmdRun[size_t(i)], i == 2 ? kExitButton : kListButton);
        actions->addWidget(cmdRun[size_t(i)]);
        connect(cmdRun[size_t(i)], &QPushButton::clicked, this, [this, i] { cmdRun_Click(i); });
    }
    actions->addStretch(1);
    lowerArea->addLayout(actions);
    list->addLayout(lowerArea, 1);
    outer->addWidget(Frame1, 1);

    SP2 = new SpreadGrid(this);
    SP2->setObjectName(QStringLiteral("SP2"));
    SP2->hide();

    // ---- Frames over the screen. ----
    Frame6 = new SaleEditFrame(m_session, this, {Frame1, Frame2});
    Frame6->hide();
    connect(Frame6, &SaleEditFrame::saved, this, &frmReturn::editSaved);
    connect(Frame6, &SaleEditFrame::closed, this, &frmReturn::editClosed);

    MultiSelectPicker::Texts texts;
    texts.instruction = QStringLiteral("▶ 다중선택 가능 / 실행 학교를 체크하여 주십시오.");
    texts.titles[0] = QStringLiteral("중 등");
    texts.titles[1] = QStringLiteral("고 등");
    texts.titles[2] = QStringLiteral("KIDS");
    texts.nameHeader = QStringLiteral("학교");
    texts.codeHeader = QStringLiteral("학교코드");
    texts.splitHeader = QStringLiteral("남여");
    Frame32 = new MultiSelectPicker(cmdSerchSch, texts, this);
    Frame32->setObjectName(QStringLiteral("Frame32"));
    SPLVL1 = Frame32->grid(0);
    SPLVL2 = Frame32->grid(1);
    SPLVL3 = Frame32->grid(2);
    cmdRun1 = Frame32->applyButton();
    cmdExit1 = Frame32->cancelButton();
    // Reads the gender at the moment the picker fills, not when the window was built. A failed
    // read is passed on as no value, distinct from an empty list.
    Frame32->setFill([this]() -> std::optional<QList<MultiSelectPicker::Row>> {
        const auto schools = m_logic.schools(this->gender());
        if (!schools)
            return std::nullopt;
        QList<MultiSelectPicker::Row> rows;
        for (const PickerSchool& s : *schools)
            rows.append({s.code, s.name, s.dispSeq});
        return rows;
    });
    // The height is cut to what the window leaves below the picker's top edge. At 15 twips to a
    // pixel, 7455 is 497 and the room is 729 - 122 - 4 = 603, so 497 stays.
    connect(Frame32, &MultiSelectPicker::opened, this, [this] {
        Frame32->setGeometry(gfTwipsToPixels(2925), gfTwipsToPixels(1830), gfTwipsToPixels(7980),
                             qMin(gfTwipsToPixels(7455), height() - gfTwipsToPixels(1830) - 4));
    });

    connect(lblFExit1, &QPushButton::clicked, this, &frmReturn::cmdExit_Click);
    connect(cmdExit, &QPushButton::clicked, this, &frmReturn::cmdExit_Click);
    // A mouse click on another row comes in twice, as leaveCell and as clicked. Going from row 2
    // to row 5, gridLeft() loads 5 and marks it; the click on 5 finds the mark, clears it and
    // stops. A further click on 5 finds no mark and reads the sale again.
    connect(GRPSP1, &SpreadGrid::clicked, this, [this](int col, int row) {
        if (row >= 1 && row == m_rowLoadedByMove) {
            m_rowLoadedByMove = 0;
            return;
        }
        m_rowLoadedByMove = 0;
        GRPSP1_Click(col, row);
    });
    connect(GRPSP1, &SpreadGrid::leaveCell, this, [this](int, int row, int, int newRow, bool*) { gridLeft(row, newRow); });
}

// Sets the opening state. 고객조회 is painted as chosen although nothing was searched, so
// cmdChoice0Tag is still empty here.
void frmReturn::Form_cls_rtn()
{
    setupGrid(*GRPSP1, 25,
              {{"결제일", 10, "M"}, {"Time", 6, "M"}, {"전표No", 9, "M"}, {"학교 [성별]", 16, "L"}, {"이름", 10, "M"},
               {"연락처", 15, "L"}, {"매출금액", 9, "R"}, {"학교이체", 9, "R"}, {"현금/계좌", 9, "R"}, {"카드", 9, "R"},
               {"실행", 5, "M"}, {"미수금", 9, "R"}, {"유통", 10, "R"}, {"ORDDT", 0, "L"}, {"ORDSEQ", 0, "L"},
               {"HANDDT", 0, "L"}},
              7);
    setupGrid(*SP1, 18,
              {{"학교", 0, "M"}, {"품명", 15, "M"}, {"년식", 4, "M"}, {"Size", 4, "M"}, {"수량", 4, "R"}, {"금액", 9, "R"},
               {"예약", 6, "M"}, {"수선", 6, "M"}, {"택배", 6, "M"}, {"지급", 0, "M"}, {"CODE", 0, "M"}, {"DEBENTDT", 0, "M"},
               {"DEBENTTM", 0, "M"}, {"DELIVERYCD", 0, "M"}, {"DEBENTURE", 0, "M"}, {"DELIVERYNO", 0, "M"}},
              5);
    setupGrid(*SP3, 18, {{"결제수단", 10, "M"}, {"결제금액", 9, "R"}, {"결제일시", 19, "M"}, {"실행", 5, "M"}}, 2);

    GRPSP1->setReDraw(true);
    Frame6->editReady = false;
    for (QLineEdit* b : txtReturn) b->clear();
    optSchDivi[0]->setChecked(true);
    // One clock reading serves both dates. addMonths() stays on valid days: three months back from
    // the last day of May is the last day of February.
    const QDateTime now = terminalclock::now();
    dtpStart->setDate(now.date().addMonths(-3));
    dtpEnd->setDate(now.date());
    for (QLabel* l : lblReturn) l->clear();
    for (QLabel* l : lblValue) l->setText(QStringLiteral("0"));
    for (int i = 0; i < 3; ++i) paint(cmdChoice[size_t(i)], i == 0 ? kChosenList : kListButton);
    gsMousePointer(0);
    Frame6->editReady = true;
}

// Clears what the screen shows of a sale and no more; the key, tags and m_loaded are left to
// clearDetail(), the one to call before a read.
void frmReturn::Form_cls_rtn2()
{
    for (QLabel* l : lblReturn) l->clear();
    for (QLabel* l : lblValue) l->setText(QStringLiteral("0"));
    SP1->setMaxRows(0);
    SP3->setMaxRows(0);
}

// Runs before each new search or pick. With m_loaded down and key, tags and lines gone, a read
// that fails leaves nothing of the former sale for the actions to use. m_currentRow drops to 0
// too, so a caller that needs the row must hold its own copy.
void frmReturn::clearDetail()
{
    Form_cls_rtn2();
    lblReturn0Tag.clear();
    for (QString& tag : cmdRunTag) tag.clear();
    m_detail = {};
    m_loaded = false;
    m_currentRow = 0;
    Frame6->clearDetail();
}

// Empty for 전체, that is, no narrowing by gender.
QString frmReturn::gender() const
{
    if (optSchDivi[1]->isChecked())
        return QStringLiteral("남");
    if (optSchDivi[2]->isChecked())
        return QStringLiteral("여");
    return {};
}

// Runs a search of one kind. The detail goes first, since its row number belongs to the list about
// to be replaced. The kind is kept before the read, so a later repeat works even if this read
// fails. The range check protects the cast to SaleListKind below.
void frmReturn::cmdChoice_Click(int index)
{
    if (index < 0 || index > 2)
        return;
    clearDetail();
    for (int i = 0; i < 3; ++i) paint(cmdChoice[size_t(i)], i == index ? kChosenList : kListButton);
    cmdChoice0Tag = QString::number(index);

    SaleListFilter f;
    f.kind = SaleListKind(index);
    f.name = txtReturn[0]->text();
    f.tel = txtReturn[1]->text();
    f.billNo = txtReturn[2]->text();
    f.from = dtpStart->date().toString(QStringLiteral("yyyyMMdd"));
    f.to = dtpEnd->date().toString(QStringLiteral("yyyyMMdd"));
    f.today = terminalclock::today().toString(QStringLiteral("yyyyMMdd"));
    f.schools = Frame32->selection();
    f.gender = gender();

    // The grid's current row moves while it is emptied and filled: that is no pick.
    m_filling = true;
    m_rowLoadedByMove = 0;
    {
        // The guards end with this block, before m_filling falls, so a row move raised while the
        // grid starts drawing again is still not taken for a pick.
        BusyCursor busy;
        RedrawOff redraw{GRPSP1};
        GRPSP1->setMaxRows(0);
        m_rows.clear();
        // No value means the read failed: the grid and m_rows both stay empty and so in step.
        const std::optional<QList<SaleListRow>> rows = m_logic.list(f);
        if (rows) {
            m_rows = *rows;
            GRPSP1->setMaxRows(int(m_rows.size()));
            for (int r = 0; r < m_rows.size(); ++r) {
                const SaleListRow& s = m_rows.at(r);
                const QString cells[kListCols] = {s.appDt, s.appTm, s.billNo, s.school, s.custName, s.custTel,
                                                  amountText(s.saleAmt), amountText(s.g2bAmt), amountText(s.cashAmt),
                                                  amountText(s.cardAmt), s.posGb, amountText(s.misu), amountText(s.yutong),
                                                  s.ordDt, s.ordSeq, s.handDt};
                for (int c = 0; c < kListCols; ++c) put(*GRPSP1, r + 1, c + 1, cells[c]);
            }
        }
    }
    m_filling = false;
}

// Loads a row reached by mouse or keyboard. The mark is for the clicked signal that follows a
// mouse move. A new row below 1 is turned away by GRPSP1_Click().
void frmReturn::gridLeft(int row, int newRow)
{
    if (m_filling || newRow == row)
        return;
    GRPSP1_Click(1, newRow);
    m_rowLoadedByMove = newRow;
}

// Reads the sale behind a list row and fills the lower half. The steps are ordered for failure:
// clear, note the row, read, show, and raise m_loaded last. If the read fails, m_currentRow still
// names the row but the actions stay off.
void frmReturn::GRPSP1_Click(int, int row)
{
    if (row < 1 || row > m_rows.size() || GRPSP1->text(row, LDate).isEmpty())
        return;
    const SaleListRow s = m_rows.at(row - 1);
    clearDetail();
    SP2->setMaxRows(0);  // the last reprint's lines belong to the sale shown before
    m_currentRow = row;
    BusyCursor busy;
    RedrawOff redraw{SP1, SP3};
    const std::optional<SaleDetail> loaded = m_logic.detail({s.ordDt, s.ordSeq});
    if (!loaded)
        return;  // reported; the screen stays cleared and its actions off
    m_detail = *loaded;

    lblReturn[0]->setText(s.school);
    // Name and telephone come from m_rows, not from the sale head, so it is there that editSaved()
    // has to correct them.
    lblReturn[3]->setText(s.custName);
    lblReturn[4]->setText(s.custTel);
    // Dashes become dots, YY-MM-DD to YY.MM.DD, and the time follows after a blank. saleShown()
    // passes this text on as soldAt.
    cmdRunTag[0] = QString(s.appDt).replace(QLatin1Char('-'), QLatin1Char('.')) + QLatin1Char(' ') + s.appTm;
    cmdRunTag[1] = s.posGb;
    cmdRunTag[2] = s.billNo;
    // Without a head the boxes keep what clearDetail() left, empty texts and "0" amounts. With
    // one, an empty stored amount gives an empty box and 12000 gives 12,000.
    if (m_detail.headFound) {
        const SaleHead& h = m_detail.head;
        lblReturn0Tag = h.schoolCd;
        lblReturn[1]->setText(h.yearGender);
        lblReturn[2]->setText(h.banBun);
        lblReturn[5]->setText(h.memo);
        const QString values[6] = {h.repairAmt, h.deliveryAmt, h.amt, h.dcAmt, h.g2bAmt, h.recvAmt};
        for (int i = 0; i < 6; ++i) lblValue[size_t(i)]->setText(amount(values[i]));
    }

    SP1->setMaxRows(int(m_detail.lines.size()));
    for (int r = 0; r < m_detail.lines.size(); ++r) {
        const SaleDetailLine& l = m_detail.lines.at(r);
        const QString cells[kLineCols] = {l.schoolNm, l.uniformNm, l.st, l.size, l.cnt, amount(l.amt), l.reserve, l.repair,
                                          l.delivery, l.detailSeq, l.uniformCd, l.debentDt, l.debentTm, l.deliveryCd,
                                          l.debenture, l.deliveryNo};
        for (int c = 0; c < kLineCols; ++c) put(*SP1, r + 1, c + 1, cells[c]);
    }
    SP3->setMaxRows(int(m_detail.payments.size()));
    for (int r = 0; r < m_detail.payments.size(); ++r) {
        const SalePaymentLine& p = m_detail.payments.at(r);
        put(*SP3, r + 1, 1, p.payName);
        put(*SP3, r + 1, 2, amount(p.appAmt));
        put(*SP3, r + 1, 3, p.shownTime);
    }
    Frame6->showDetail(m_detail, s.school, s.custName, s.custTel);
    m_loaded = true;
}

SaleKey frmReturn::currentKey() const
{
    return m_loaded ? m_detail.key : SaleKey{};
}

// Takes texts and amounts as the labels show them, already formatted as in 12,000, but the lines
// as they were read. Call it before the next search or pick, which clears both.
ReprintRequest frmReturn::saleShown() const
{
    ReprintRequest request;
    if (!m_loaded)
        return request;
    request.key = m_detail.key;
    request.soldAt = cmdRunTag[0];
    request.billNo = cmdRunTag[2];
    request.schoolCd = lblReturn0Tag;
    for (QLabel* l : lblReturn) request.summary << l->text();
    for (QLabel* l : lblValue) request.values << l->text();
    request.lines = m_detail.lines;
    return request;
}

void frmReturn::cmdRun_Click(int index)
{
    // Only a sale whose detail loaded whole, with its lines shown.
    const int row = SP1->activeRow();
    // A sale without lines stops here too, as SP1 then has no rows. Each action needs an active
    // line whose school, column 1, is not blank.
    if (!m_loaded || row < 1 || row > SP1->MaxRows() || SP1->text(row, 1).trimmed().isEmpty())
        return;
    switch (index) {
    case 0:
        // The frame takes the list and the search area out of use while it is open.
        Frame6->cmdRun0();
        break;
    case 1:
        sReprintReceipt();
        break;
    case 2:
        openRefund();
        break;
    default:
        break;
    }
}

// Reads the payment lines anew instead of using those in m_detail, and gives the same list to SP2
// and the printer. The request is gathered before the closing search clears the detail. SP2 keeps
// its lines through that search; the next pick empties it. An empty cmdChoice0Tag turns into 0,
// the customer search.
void frmReturn::sReprintReceipt()
{
    if (m_loaded) {
        SaleReprint reprint(m_session);
        const std::optional<QList<PaymentRow>> lines = whileBusy([&] { return reprint.paymentLines(m_detail.key); });
        if (lines) {
            sReprintGridSet(SP2);
            sReprintGridFill(SP2, *lines);
            const ReprintRequest request = saleShown();
            const Outcome printed = whileBusy([&] { return reprint.reprint(request, *lines); });
            gsShowOutcome(printed);
        }
    }
    // The list is shown again whatever the printer did.
    cmdChoice_Click(cmdChoice0Tag.toInt());
}

// m_rows is corrected along with the grid because the reload in editClosed() fills the labels from
// m_rows; changing the grid alone would bring the old name back there.
void frmReturn::editSaved()
{
    // The corrected name and telephone show in the list row at once; the frame closes right
    // after a save, and its closing reads the detail again.
    const int row = m_currentRow;
    if (row >= 1 && row <= m_rows.size()) {
        m_rows[row - 1].custName = Frame6->infoText(1).trimmed();
        m_rows[row - 1].custTel = Frame6->infoText(3).trimmed();
        put(*GRPSP1, row, LName, m_rows.at(row - 1).custName);
        put(*GRPSP1, row, LTel, m_rows.at(row - 1).custTel);
    }
}

// The row is passed by value, so it survives clearDetail() setting m_currentRow to 0 during the
// call. A current row of 0 is ignored.
void frmReturn::editClosed()
{
    GRPSP1_Click(LDate, m_currentRow);
}

// The unique_ptr owns the window to the end of this method, past the reading of resold(), and
// deletes it at once if it is not a frmReturn05.
void frmReturn::openRefund()
{
    std::unique_ptr<QWidget> made(gfNewTerminalForm(QStringLiteral("frmReturn05"), m_session));
    auto* refund = qobject_cast<frmReturn05*>(made.get());
    if (!refund)
        return;
    // setParent() with a parent alone would drop the window flags and embed the dialog as a plain
    // child, so its own flags go in again.
    refund->setParent(this, refund->windowFlags());
    // Has to come before exec(), because the window loads the sale when it is first shown. The
    // values are gathered now: lookupStale repeats the search during the refund and clears the
    // detail they come from.
    refund->setOpening({currentKey(), cmdRunTag[2], cmdRunTag[1], saleShown(), m_session.handOver.amountDue});
    connect(refund, &frmReturn05::lookupStale, this, [this] { cmdChoice_Click(cmdChoice0Tag.toInt()); });
    refund->exec();
    // A re-sale: the sale screen shows the new order once this lookup has closed too.
    if (const std::optional<OrderKey>& resold = refund->resold()) {
        m_session.handOver.resoldOrdDt = resold->ordDt;
        m_session.handOver.resoldOrdSeq = resold->ordSeq;
        close();
    }
}

void frmReturn::cmdExit_Click()
{
    close();
}
