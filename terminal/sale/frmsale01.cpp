#include "frmsale01.h"

#include "terminalsession.h"

#include "busyguard.h"
#include "frmcustomer.h"
#include "frmcustomershr.h"
#include "frmg2bsearch.h"
#include "frmg2bcheck.h"
#include "frmkey01.h"
#include "frmsale10.h"
#include "frmsalewait.h"
#include "login.h"
#include "proglogs.h"
#include "spreadgrid.h"
#include "storecontext.h"
#include "terminalclock.h"
#include "terminalforms.h"
#include "terminaltext.h"

#include <QCalendarWidget>
#include <QCloseEvent>
#include <QDialog>
#include <QEventLoop>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace {

QPointer<frmSale01> g_open;

// The screen's colours.
const QString kChosen = QStringLiteral("#FFFFC0");     // a chosen level, season, item, year or size
const QString kItem = QStringLiteral("#C0FFC0");       // item buttons
const QString kYear = QStringLiteral("#8080FF");       // year buttons
const QString kSize = QStringLiteral("#C0FFFF");       // size buttons
const QString kWindow = QStringLiteral("#C0C0FF");
const QString kPos = QStringLiteral("POS");
const QString kManual = QStringLiteral("수기");
const QString kGeneralSale = QStringLiteral("일반판매");

constexpr int kButtonW = 80;
constexpr int kButtonH = 41;

QFont buttonFont(double size = 10.5)
{
    QFont f;
    f.setFamilies({QStringLiteral("굴림체"), QStringLiteral("NanumGothicCoding"), QStringLiteral("NanumGothic")});
    f.setPointSizeF(size);
    f.setBold(true);
    return f;
}

QPushButton* button(QWidget* parent, const QString& caption = {}, int w = kButtonW, int h = kButtonH)
{
    auto* b = new QPushButton(caption, parent);
    b->setFont(buttonFont());
    b->setFixedSize(w, h);
    b->setAutoDefault(false);
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

QLabel* label(QWidget* parent, const QString& text = {}, Qt::Alignment align = Qt::AlignCenter)
{
    auto* l = new QLabel(text, parent);
    l->setAlignment(align);
    return l;
}

// "\r\n" shows as a second caption line.
QString caption(const QString& stored)
{
    return QString(stored).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

QFrame* panel(QWidget* parent, const QString& name)
{
    auto* f = new QFrame(parent);
    f->setObjectName(name);
    f->setFrameShape(QFrame::Box);
    f->setAutoFillBackground(true);
    f->setStyleSheet(QStringLiteral("QFrame#%1 { background: %2; border: 2px solid rgb(0, 64, 128); }").arg(name, kWindow));
    f->hide();
    return f;
}

}  // namespace

bool gfbRegisterSaleForms()
{
    return gfbRegisterTerminalForm(QStringLiteral("frmSale01"), [](TerminalSession& s) { return new frmSale01(s); })
        && gfbRegisterTerminalForm(QStringLiteral("frmSaleWait"), [](TerminalSession& s) { return new frmSaleWait(s); })
        && gfbRegisterTerminalForm(QStringLiteral("frmKey01"), [](TerminalSession&) { return new frmKey01; })
        && gfbRegisterTerminalForm(QStringLiteral("frmCustomerShr"), [](TerminalSession& s) { return new frmCustomerShr(s); })
        && gfbRegisterTerminalForm(QStringLiteral("frmG2BCheck"), [](TerminalSession& s) { return frmG2BCheck::forSaleScreen(s); })
        && gfbRegisterTerminalForm(QStringLiteral("frmSale10"), [](TerminalSession& s) { return new frmSale10(s); });
}

void gsBizNoFormat(QLineEdit* box, const QString& typed)
{
    if (!box)
        return;
    if (const std::optional<QString> formatted = bizNoFormatted(typed); formatted && *formatted != box->text())
        box->setText(*formatted);
    box->setCursorPosition(int(box->text().size()));
}

frmSale01* frmSale01::instance()
{
    return g_open.data();
}

frmSale01::frmSale01(TerminalSession& session)
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint)
    , m_session(session)
    , m_logic(session.store)
{
    setObjectName(QStringLiteral("frmSale01"));
    g_open = this;
    buildForm();
    // Load: the usage log's open time, the screen log, the header, then the grids and the reset.
    m_openTime = QDateTime::currentDateTime();
    gsProgInit(gsUserId, this);
    lblTop[0]->setText(m_session.store.brandName);
    lblTop[1]->setText(m_session.store.storeName);
    showDate(QDate::fromString(m_session.store.saleDate, QStringLiteral("yyyy-MM-dd")));
    lblTop[3]->setText(m_session.store.saleWeekday);
    m_session.order.posOrder = true;
    sSpreadSet();
    if (const QScreen* s = screen())
        move(s->availableGeometry().center() - rect().center());
}

frmSale01::~frmSale01()
{
    if (g_open == this)
        g_open = nullptr;
}

void frmSale01::buildForm()
{
    setFixedSize(1020, 760);  // whole on a 1024 x 768 display
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(kWindow));
    setPalette(pal);
    QFont base;
    base.setFamilies({QStringLiteral("굴림"), QStringLiteral("NanumGothic")});
    base.setPointSizeF(10.5);
    setFont(base);

    // ---- Left: header, lines, mid buttons, totals, memo, customer. ----
    auto* left = new QVBoxLayout;
    left->setSpacing(6);
    auto* header = new QHBoxLayout;
    cmdTopBtn[0] = button(this, kPos);
    cmdTopBtn[1] = button(this, kGeneralSale);
    dateBox = new QFrame(this);
    dateBox->setFixedSize(166, kButtonH);
    dateBox->setStyleSheet(QStringLiteral("QFrame { background: #808080; } QLabel { color: white; }"));
    auto* dateGrid = new QGridLayout(dateBox);
    dateGrid->setContentsMargins(4, 0, 4, 0);
    dateGrid->setSpacing(0);
    for (int i = 0; i < 4; ++i) {
        lblTop[size_t(i)] = label(dateBox);
        lblTop[size_t(i)]->setObjectName(QStringLiteral("lblTop%1").arg(i));
        lblTop[size_t(i)]->installEventFilter(this);
        dateGrid->addWidget(lblTop[size_t(i)], i / 2, i % 2);
    }
    Shape22 = new QFrame(this);
    Shape22->setFixedSize(152, kButtonH + 4);
    Shape22->setStyleSheet(QStringLiteral("QFrame { background: white; }"));
    auto* schoolBox = new QHBoxLayout(Shape22);
    schoolBox->setContentsMargins(4, 0, 4, 0);
    schoolBox->setSpacing(2);
    for (int i : {0, 1, 5}) lblSchool[size_t(i)] = label(Shape22);
    Label6 = label(Shape22, QStringLiteral("-"));
    lblSchool[6] = label(Shape22);
    lblSchool[0]->setMinimumWidth(50);
    for (QLabel* l : {lblSchool[0], lblSchool[1], lblSchool[5], Label6, lblSchool[6]}) schoolBox->addWidget(l);
    header->addWidget(cmdTopBtn[0]);
    header->addWidget(dateBox);
    header->addWidget(cmdTopBtn[1]);
    header->addWidget(Shape22);
    header->addStretch();
    left->addLayout(header);

    SP1 = new SpreadGrid(this);
    SP1->setObjectName(QStringLiteral("SP1"));
    SP1->setMinimumSize(490, 330);
    left->addWidget(SP1, 1);
    connect(SP1, &SpreadGrid::clicked, this, [this](int, int row) { SP1_Click(row); });
    connect(SP1, &SpreadGrid::doubleClicked, this, [this](int col, int row) { SP1_DblClick(col, row); });
    SP3 = new SpreadGrid(this);
    SP3->hide();
    spDelivery = new SpreadGrid(this);
    spDelivery->hide();

    auto* mid = new QGridLayout;
    mid->setSpacing(2);
    const QStringList midCaptions = {"수 선", "주관", "단가변경", "정가▼", "품목취소", "증 정", "할 인", "택 배", "고객정보", "교환", "재고", "착용NS"};
    for (int i = 0; i < 12; ++i) {
        cmdMidBtn[size_t(i)] = button(this, midCaptions[i], 80, 32);
        cmdMidBtn[size_t(i)]->setFont(buttonFont(9.5));
        mid->addWidget(cmdMidBtn[size_t(i)], i / 6, i % 6);
        connect(cmdMidBtn[size_t(i)], &QPushButton::clicked, this, [this, i] { cmdMidBtn_Click(i); });
    }
    left->addLayout(mid);

    auto* totals = new QGridLayout;
    totals->setHorizontalSpacing(6);
    totals->setVerticalSpacing(2);
    // Three columns of titles: quantity and D/C; fees and purchase total; discount, transfer, due.
    const struct { int index; const char* title; int row, col; } places[] = {
        {0, "수량", 0, 0}, {3, "D/C", 1, 0}, {7, "수선비", 0, 2}, {6, "택배비", 1, 2}, {1, "% 구매총액", 2, 2},
        {4, "할인금액", 0, 4}, {2, "학교이체", 1, 4}, {5, "받을금액", 2, 4},
    };
    for (const auto& p : places) {
        auto* title = label(this, QString::fromUtf8(p.title), Qt::AlignRight | Qt::AlignVCenter);
        auto* value = label(this, QStringLiteral("0"), Qt::AlignRight | Qt::AlignVCenter);
        value->setObjectName(QStringLiteral("lblValue%1").arg(p.index));
        value->setStyleSheet(QStringLiteral("QLabel { background: white; border: 1px solid gray; padding-right: 4px; }"));
        value->setFont(buttonFont(11));
        value->setMinimumWidth(90);
        lblValue[size_t(p.index)] = value;
        totals->addWidget(title, p.row, p.col);
        totals->addWidget(value, p.row, p.col + 1);
    }
    left->addLayout(totals);

    auto* memo = new QHBoxLayout;
    memo->addWidget(label(this, QStringLiteral("메모")));
    txtMemo = new QLineEdit(this);
    txtMemo->setMaxLength(200);
    memo->addWidget(txtMemo, 1);
    left->addLayout(memo);

    auto* customer = new QHBoxLayout;
    for (int i : {2, 3, 4}) {
        lblSchool[size_t(i)] = label(this);
        lblSchool[size_t(i)]->setStyleSheet(QStringLiteral("QLabel { background: white; border: 1px solid gray; }"));
        lblSchool[size_t(i)]->setMinimumHeight(30);
        customer->addWidget(lblSchool[size_t(i)], 1);
    }
    lblSchoolYY[0] = label(this);
    lblSchoolYY[0]->setFixedSize(kButtonW, kButtonH);
    lblSchoolYY[0]->setStyleSheet(QStringLiteral("QLabel { background: white; border: 1px solid gray; }"));
    lblSchoolYY[0]->installEventFilter(this);
    customer->addWidget(lblSchoolYY[0]);
    left->addLayout(customer);

    // ---- Right: level, item, year, size and accessory buttons. ----
    auto* right = new QGridLayout;
    right->setSpacing(4);
    const QStringList rth = {"고등[남]", "중등[남]", "kid[남]", "고등[여]", "중등[여]", "kid[여]", "새로하기\n[초기화]", "동 복", "하 복",
                             "복 종\n◀▶", "Size\n◁▷"};
    for (int i = 0; i < 11; ++i) {
        cmdRthBtn[size_t(i)] = button(this, rth[i]);
        connect(cmdRthBtn[size_t(i)], &QPushButton::clicked, this, [this, i] { cmdRthBtn_Click(i); });
    }
    cmdRthBtn[6]->setFixedHeight(2 * kButtonH + 4);
    right->addWidget(cmdRthBtn[0], 0, 0);
    right->addWidget(cmdRthBtn[1], 0, 1);
    right->addWidget(cmdRthBtn[2], 0, 2);
    right->addWidget(cmdRthBtn[3], 1, 0);
    right->addWidget(cmdRthBtn[4], 1, 1);
    right->addWidget(cmdRthBtn[5], 1, 2);
    right->addWidget(cmdRthBtn[6], 0, 3, 2, 1);
    right->addWidget(cmdRthBtn[7], 0, 4);
    right->addWidget(cmdRthBtn[8], 1, 4);
    right->addWidget(cmdRthBtn[9], 0, 5);
    right->addWidget(cmdRthBtn[10], 1, 5);
    // Item buttons fill from the bottom row up.
    for (int i = 0; i < 36; ++i) {
        cmdUfBtn[size_t(i)] = button(this);
        connect(cmdUfBtn[size_t(i)], &QPushButton::clicked, this, [this, i] { cmdUfBtn_Click(i); });
    }
    for (int i = 0; i < 18; ++i)
        right->addWidget(cmdUfBtn[size_t(i)], 4 - i / 6, i % 6);
    for (int i = 0; i < 6; ++i) {
        cmdYYBtn[size_t(i)] = button(this, i == 0 ? QStringLiteral("예 약") : QString());
        right->addWidget(cmdYYBtn[size_t(i)], 5, i);
        connect(cmdYYBtn[size_t(i)], &QPushButton::clicked, this, [this, i] { cmdYYBtn_Click(i); });
    }
    for (int i = 0; i < 26; ++i) {
        cmdSiBtn[size_t(i)] = button(this);
        connect(cmdSiBtn[size_t(i)], &QPushButton::clicked, this, [this, i] { cmdSiBtn_Click(i); });
    }
    for (int i = 1; i <= 18; ++i)
        right->addWidget(cmdSiBtn[size_t(i)], 6 + (i - 1) / 6, (i - 1) % 6);
    for (int i = 0; i < 12; ++i) {
        cmdSMBtn[size_t(i)] = button(this);
        right->addWidget(cmdSMBtn[size_t(i)], 9 + i / 6, i % 6);
        connect(cmdSMBtn[size_t(i)], &QPushButton::clicked, this, [this, i] { cmdSMBtn_Click(i); });
    }
    const QStringList bot = {"미수금", "반 품", "R/T", "계  산", "보 류", "MENU", "판매현황", "예수관리", "지급장", "택배장", "출퇴근", "마감"};
    for (int i = 0; i < 12; ++i) {
        cmdBotBtn[size_t(i)] = button(this, bot[i], i == 3 ? 2 * kButtonW + 4 : kButtonW);
        connect(cmdBotBtn[size_t(i)], &QPushButton::clicked, this, [this, i] { cmdBotBtn_Click(i); });
    }
    right->addWidget(cmdBotBtn[5], 11, 4);
    right->addWidget(cmdBotBtn[11], 11, 5);
    right->setRowStretch(12, 1);

    auto* body = new QHBoxLayout;
    body->setSpacing(12);
    body->addLayout(left, 1);
    body->addLayout(right);

    auto* bottom = new QHBoxLayout;
    bottom->setSpacing(4);
    for (int i : {0, 1, 2, 3, 4, 6, 7, 8, 9, 10}) bottom->addWidget(cmdBotBtn[size_t(i)]);
    bottom->addStretch();
    cmdExit = button(this, QStringLiteral("닫기"));
    connect(cmdExit, &QPushButton::clicked, this, &frmSale01::cmdExit_Click);
    bottom->addWidget(cmdExit);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(10, 8, 10, 8);
    outer->addLayout(body, 1);
    outer->addLayout(bottom);

    // ---- Panels shown over the screen. ----
    DTP1 = new QCalendarWidget(this);
    DTP1->setGeometry(120, 54, 280, 200);
    DTP1->hide();
    connect(DTP1, &QCalendarWidget::clicked, this, &frmSale01::calendarPicked);

    Frame5 = panel(this, QStringLiteral("Frame5"));
    Frame5->setGeometry(502, 600, 514, 55);
    auto* grades = new QHBoxLayout(Frame5);
    grades->setContentsMargins(4, 4, 4, 4);
    for (int i = 1; i <= 6; ++i) {
        lblSchoolYY[size_t(i)] = label(Frame5);
        lblSchoolYY[size_t(i)]->setStyleSheet(QStringLiteral("QLabel { background: white; border: 1px solid gray; }"));
        lblSchoolYY[size_t(i)]->installEventFilter(this);
        grades->addWidget(lblSchoolYY[size_t(i)]);
    }

    Frame7 = panel(this, QStringLiteral("Frame7"));
    Frame7->setGeometry(508, 98, 506, 566);
    auto* schools = new QGridLayout(Frame7);
    schools->setSpacing(4);
    schools->setContentsMargins(4, 4, 4, 4);
    for (int i = 0; i < 60; ++i) {
        cmdSchool[size_t(i)] = button(Frame7, {}, kButtonW, 52);
        // Filled row by row from the top left, however few schools there are.
        QSizePolicy keep = cmdSchool[size_t(i)]->sizePolicy();
        keep.setRetainSizeWhenHidden(true);
        cmdSchool[size_t(i)]->setSizePolicy(keep);
        cmdSchool[size_t(i)]->hide();
        schools->addWidget(cmdSchool[size_t(i)], i / 6, i % 6);
        connect(cmdSchool[size_t(i)], &QPushButton::clicked, this, [this, i] { cmdSchool_Click(i); });
    }

    Frame3 = panel(this, QStringLiteral("Frame3"));
    Frame3->setGeometry(508, 98, 506, 139);
    auto* extra = new QGridLayout(Frame3);
    extra->setSpacing(4);
    extra->setContentsMargins(4, 4, 4, 4);
    for (int i = 18; i < 36; ++i) {
        cmdUfBtn[size_t(i)]->setParent(Frame3);
        extra->addWidget(cmdUfBtn[size_t(i)], 2 - (i - 18) / 6, (i - 18) % 6);
    }
    cmdUfBtn[35]->setText(QStringLiteral("종 료"));

    Frame4 = panel(this, QStringLiteral("Frame4"));
    Frame4->setGeometry(508, 280, 506, 139);
    auto* special = new QGridLayout(Frame4);
    special->setSpacing(4);
    special->setContentsMargins(4, 4, 4, 4);
    const int specialButtons[] = {0, 19, 20, 21, 22, 23};
    for (int k = 0; k < 6; ++k) {
        cmdSiBtn[size_t(specialButtons[k])]->setParent(Frame4);
        special->addWidget(cmdSiBtn[size_t(specialButtons[k])], 0, k);
    }
    cmdSiBtn[25]->setParent(Frame4);
    cmdSiBtn[25]->setText(QStringLiteral("A/S"));
    cmdSiBtn[24]->setParent(Frame4);
    cmdSiBtn[24]->setText(QStringLiteral("종 료"));
    special->addWidget(cmdSiBtn[25], 1, 0);
    const QStringList measures = {"기 장", "어 깨", "가 슴", "허 리", "히 프"};
    for (int i = 0; i < 5; ++i) {
        txtSIZE[size_t(i)] = new QLineEdit(Frame4);
        txtSIZE[size_t(i)]->setPlaceholderText(measures[i]);
        txtSIZE[size_t(i)]->setMaxLength(10);
        special->addWidget(txtSIZE[size_t(i)], 1, i + 1);
    }
    txtSizeMemo = new QLineEdit(Frame4);
    txtSizeMemo->setPlaceholderText(QStringLiteral("MEMO"));
    txtSizeMemo->setMaxLength(100);
    special->addWidget(txtSizeMemo, 2, 0, 1, 5);
    special->addWidget(cmdSiBtn[24], 2, 5);

    Frame9 = panel(this, QStringLiteral("Frame9"));
    Frame9->setGeometry(835, 504, 117, 159);
    auto* menu = new QVBoxLayout(Frame9);
    menu->setContentsMargins(4, 4, 4, 4);
    const QStringList menuCaptions = {"예약준비", "미입고 현황", "이동현황"};
    for (int i = 0; i < 3; ++i) {
        cmdMenuBtn[size_t(i)] = button(Frame9, menuCaptions[i], 105, kButtonH);
        menu->addWidget(cmdMenuBtn[size_t(i)]);
        connect(cmdMenuBtn[size_t(i)], &QPushButton::clicked, this, [this, i] { cmdMenuBtn_Click(i); });
    }

    Frame1 = panel(this, QStringLiteral("Frame1"));
    Frame1->setGeometry(14, 430, 490, 210);
    auto* change = new QVBoxLayout(Frame1);
    auto* changeTop = new QHBoxLayout;
    changeTop->addWidget(label(Frame1, QStringLiteral("변 경")), 1);
    lblFExit0 = label(Frame1, QStringLiteral("X"));
    lblFExit0->setStyleSheet(QStringLiteral("QLabel { background: red; color: white; font-weight: bold; }"));
    lblFExit0->setFixedSize(28, 24);
    lblFExit0->installEventFilter(this);
    changeTop->addWidget(lblFExit0);
    change->addLayout(changeTop);
    auto* notice = label(Frame1, QStringLiteral("버튼으로 수정이 불가능할 경우\n품목취소 후 재등록 하시기 바랍니다."));
    notice->setStyleSheet(QStringLiteral("QLabel { color: red; }"));
    change->addWidget(notice);
    for (int rowOfButtons = 0; rowOfButtons < 2; ++rowOfButtons) {
        auto* line = new QHBoxLayout;
        line->addWidget(label(Frame1, rowOfButtons == 0 ? QStringLiteral("SIZE") : QStringLiteral("수량")));
        for (int i = 5 + 5 * rowOfButtons; i < 10 + 5 * rowOfButtons; ++i) {
            cmdChgBtn[size_t(i)] = button(Frame1, QString(), 64, 34);
            line->addWidget(cmdChgBtn[size_t(i)]);
            connect(cmdChgBtn[size_t(i)], &QPushButton::clicked, this, [this, i] { cmdChgBtn_Click(i); });
        }
        change->addLayout(line);
    }
    change->addStretch();

    Frame2 = new frmG2BSearch(this);
    Frame2->setGeometry(84, 40, 740, 600);
    Frame2->hide();
    cmdSchViewExit = Frame2->cmdSchViewExit;
    connect(Frame2, &frmG2BSearch::viewRequested, this, &frmSale01::cmdViewSale1_Click);
}

void frmSale01::sSpreadSet()
{
    gsSpreadSetup(*SP1,
                  {{"학교CD", 0}, {"학교", 9}, {"품명CD", 0}, {"품명", 14}, {"YYYY", 0}, {"SEASON", 0}, {"ST", 4, "M"},
                   {"SizeTAB", 0}, {"Size", 5, "M"}, {"수량", 5, "R"}, {"정가", 0, "R", spread::KindFloat},
                   {"특별가", 0, "R", spread::KindFloat}, {"가격구분", 0, "R"}, {"금액", 10, "R"}, {"예약", 5, "M"},
                   {"수선", 5, "M"}, {"KEY", 0}, {"할인금액", 0}, {"증정여부", 0}, {"택배", 0}, {"기장", 0}, {"어깨", 0},
                   {"가슴", 0}, {"허리", 0}, {"히프", 0}, {"SIZEMEMO", 0}},
                  {10, 2, false});
    SP1->setMaxRows(0);
    spDelivery->setMaxCols(salecol::kDeliveryColumns);
    spDelivery->setMaxRows(1);
    SP3->setMaxCols(salecol::kRepairColumns);
    SP3->setMaxRows(0);
    sSaleClear();
}

void frmSale01::paint(QWidget* w, const QString& colour)
{
    w->setStyleSheet(QStringLiteral("QPushButton { background: %1; border: 1px solid #606060; }").arg(colour));
}

void frmSale01::plain(QWidget* w)
{
    w->setStyleSheet(QString());
}

void frmSale01::showDate(const QDate& date)
{
    saleDateTag = date.toString(QStringLiteral("yyyyMMdd"));
    lblTop[2]->setText(date.toString(QStringLiteral("MM-dd")));
}

void frmSale01::sSaleClear()
{
    // 1. A day that turned over while the screen was open moves the business date in "POS" mode.
    if (cmdTopBtn[0]->text() == kPos) {
        const QDate today = terminalclock::today();
        const QString todayText = today.toString(QStringLiteral("yyyy-MM-dd"));
        if (m_session.store.saleDate != todayText) {
            m_session.store.saleDate = todayText;
            showDate(today);
            m_session.store.saleWeekday = gfWeekDayName(saleDateTag) + QStringLiteral("요일");
            lblTop[3]->setText(m_session.store.saleWeekday);
            m_session.order.posOrder = true;
        }
    }
    // 2-3. The selection and the open order.
    msUniformCd.clear();
    msUniformNm.clear();
    msUniformKind.clear();
    msSizeTab.clear();
    msSize.clear();
    msGiveYn.clear();
    msYear = m_session.store.saleYear;
    msSeason = m_session.store.season;
    msSt = SaleEntry::modelYearCode(m_session.store.saleYear, m_session.store.season);
    msPriceGb = m_session.store.priceGb;
    mnQty = mnBPrice = mnSPrice = mnAmt = mnDcAmt = 0;
    m_session.order.clear();
    // 4. Every text box.
    for (QLineEdit* box : findChildren<QLineEdit*>())
        if (!DTP1->isAncestorOf(box))  // the calendar's own year box is no text box of the sale
            box->clear();
    // 5-6. Lines, parcel, labels and totals.
    SP1->setMaxRows(0);
    spDelivery->setMaxRows(0);
    for (QLabel* l : lblSchool) l->clear();
    ordSeqTag.clear();
    schoolLevelTag.clear();
    paySeqTag.clear();
    for (QLabel* l : lblValue) l->setText(QStringLiteral("0"));
    m_totals = SaleTotals{};
    // 7. Level buttons plain, size captions gone.
    for (int i = 0; i < 6; ++i) plain(cmdRthBtn[size_t(i)]);
    for (int i = 0; i < 24; ++i) cmdSiBtn[size_t(i)]->setText(QString());
    // 8. The day's season shows its items.
    if (m_session.store.season == QLatin1String("N"))
        cmdRthBtn_Click(7);
    else if (m_session.store.season == QLatin1String("S"))
        cmdRthBtn_Click(8);
    // 9. Years around the day's model year, sizes plain.
    const QStringList years = SaleEntry::yearCaptions(m_session.store.saleYear);
    for (int i = 1; i <= 5; ++i) {
        cmdYYBtn[size_t(i)]->setText(years.at(i - 1));
        paint(cmdYYBtn[size_t(i)], kYear);
    }
    paint(cmdYYBtn[2], kChosen);
    for (int i = 0; i < 24; ++i) paint(cmdSiBtn[size_t(i)], kSize);
    // 10-11.
    cmdTopBtn[1]->setText(QString());
    transferYearTag.clear();
    spDelivery->setMaxRows(1);
    SP3->setMaxRows(0);
    // 12-15.
    lblSchoolYY[0]->setText(QStringLiteral("1학년\n[%1]").arg(m_session.store.saleYear.right(2)));
    Label6->hide();
    cmdMidBtn[3]->setText(msPriceGb == QLatin1String("S") ? QStringLiteral("특가▲") : QStringLiteral("정가▼"));
    m_session.order.saleBusy = false;
    mbDirectSale = true;
    mbSmAutoAdd = true;
}

void frmSale01::refreshOpenOrder()
{
    m_session.order.custName = lblSchool[3]->text();
    m_session.order.custTel = lblSchool[4]->text();
    m_session.order.ordYear = QStringLiteral("20") + gradeYearTag;
    // Once an order's key is on the screen only the reset changes it.
    if (m_session.order.ordSeq.isEmpty()) {
        m_session.order.ordDt = QString(m_session.store.saleDate).remove(QLatin1Char('-'));
        m_session.order.ordSeq = ordSeqTag.trimmed().isEmpty() ? m_session.pick.ordSeq : ordSeqTag.trimmed();
    }
}

void frmSale01::cmdRthBtn_Click(int index)
{
    if (m_session.order.saleBusy || index < 0 || index > 10)
        return;
    if (index <= 5) {
        for (int i = 0; i < 6; ++i) plain(cmdRthBtn[size_t(i)]);
        const LevelButton& b = SaleEntry::levelButton(index);
        m_session.pickSchoolKind = b.caption;
        m_session.order.schDiv = b.gender;
        m_session.order.schLev = b.level;
        lblSchool[1]->setText(b.genderText);
        schoolLevelTag = m_session.order.schLev;
        sSchoolBtnView(index);
    }
    if (index == 6) {
        Frame7->hide();
        frame7Tag.clear();
        for (int i = 0; i < 6; ++i) cmdRthBtn[size_t(i)]->setEnabled(true);
        sSaleClear();
        return;
    }
    if (index == 10) {
        for (QLineEdit* box : txtSIZE) box->clear();
        txtSizeMemo->clear();
    }
    refreshOpenOrder();
    if (index == 7 || index == 8) {
        paint(cmdRthBtn[size_t(index)], kChosen);
        plain(cmdRthBtn[size_t(index == 7 ? 8 : 7)]);
        msSeason = index == 7 ? QStringLiteral("N") : QStringLiteral("S");
        sUniformBtnView(m_session.order.schoolCd, m_session.order.schDiv, msSeason);
        for (int i = 0; i < 24; ++i) {
            cmdSiBtn[size_t(i)]->setText(QString());
            paint(cmdSiBtn[size_t(i)], kSize);
        }
    } else if (index == 9) {
        if (extraItemsTag.isEmpty() && m_items.main.size() > 18) {
            Frame3->raise();
            Frame3->show();
            paint(cmdRthBtn[9], kChosen);
            extraItemsTag = QStringLiteral("F");
        } else {
            Frame3->hide();
            plain(cmdRthBtn[9]);
            extraItemsTag.clear();
        }
    } else if (index == 10) {
        if (specialSizeTag.isEmpty()) {
            Frame4->raise();
            Frame4->show();
            paint(cmdRthBtn[10], kChosen);
            specialSizeTag = QStringLiteral("F");
        } else {
            Frame4->hide();
            plain(cmdRthBtn[10]);
            specialSizeTag.clear();
        }
    }
}

void frmSale01::sSchoolBtnView(int index)
{
    m_schools.clear();
    for (QPushButton* b : cmdSchool) {
        b->setText(QString());
        b->hide();
    }
    QList<SchoolButton> found;
    const Outcome r = whileBusy([&] { return m_logic.schools(index, &found); });
    m_schools = found;
    for (int i = 0; i < found.size(); ++i) {
        cmdSchool[size_t(i)]->setText(found.at(i).name);
        cmdSchool[size_t(i)]->show();
    }
    gsShowOutcome(r);
    if (!r.ok())
        return;
    for (int i = 0; i < 6; ++i) cmdRthBtn[size_t(i)]->setEnabled(false);
    frame7Tag = QString::number(index);
    Frame7->raise();
    Frame7->show();
}

void frmSale01::cmdSchool_Click(int index)
{
    if (index < 0 || index >= 60 || cmdSchool[size_t(index)]->text().isEmpty())
        return;
    const QString name = cmdSchool[size_t(index)]->text();
    lblSchool[0]->setText(name);
    lblSchool[2]->setText(name);
    m_session.order.schoolCd = schoolCodeOf(index);
    m_session.order.schoolNm = name;
    // The hold button tells a school choice from the held-order box's answer by this.
    m_session.pick.waitNo = m_session.order.schoolCd;
    const auto contract = whileBusy([&] { return m_logic.contract(m_session.order.schoolCd, msSeason); });
    if (!contract)
        return;
    if (*contract) {
        const Contract& c = **contract;
        cmdTopBtn[1]->setText(c.kindName);
        transferYearTag = c.year;
        paint(cmdTopBtn[1], kChosen);
        Shape22->setStyleSheet(QStringLiteral("QFrame { background: %1; }").arg(kChosen));
        lblValue[2]->setText(amountText(c.price1));
        m_session.order.g2bAmt = m_session.order.g2bPrice = c.price1;
        m_session.order.g2bYear = c.year;
        m_session.order.g2bSeason = c.season;
    } else {
        cmdTopBtn[1]->setText(kGeneralSale);
        transferYearTag.clear();
        paint(cmdTopBtn[1], QStringLiteral("white"));
        Shape22->setStyleSheet(QStringLiteral("QFrame { background: white; }"));
        lblValue[2]->setText(QStringLiteral("0"));
        m_session.order.g2bAmt = m_session.order.g2bPrice = 0;
        m_session.order.g2bYear.clear();
        m_session.order.g2bSeason.clear();
    }
    frmCustomer customer(m_session, this, name, m_session.order.schoolCd, lblSchool[1]->text());
    customer.exec();
}

void frmSale01::Select_View(const QString& search)
{
    if (frame7Tag.isEmpty())
        return;
    Frame7->hide();
    const int level = frame7Tag.toInt();
    if (search != QLatin1String("NO")) {
        paint(cmdRthBtn[size_t(level)], kChosen);
        cmdRthBtn_Click(m_session.store.season == QLatin1String("N") ? 7 : 8);
    } else {
        plain(cmdRthBtn[size_t(level)]);
    }
}

void frmSale01::sUniformBtnView(const QString& schoolCd, const QString& gender, const QString& season)
{
    const std::optional<ItemButtons> items = m_logic.itemButtons(schoolCd, gender, season);
    if (!items)
        return;
    m_items = *items;
    for (int i = 0; i < SaleEntry::kItemButtons; ++i) {
        cmdUfBtn[size_t(i)]->setText(i < m_items.main.size() ? caption(m_items.main.at(i).text) : QString());
        paint(cmdUfBtn[size_t(i)], kItem);
    }
    for (int i = 0; i < SaleEntry::kSeparateButtons; ++i) {
        cmdSMBtn[size_t(i)]->setText(i < m_items.separate.size() ? caption(m_items.separate.at(i).text) : QString());
        plain(cmdSMBtn[size_t(i)]);
    }
}

void frmSale01::cmdUfBtn_Click(int index)
{
    if (index == 35) {
        plain(cmdRthBtn[9]);
        extraItemsTag.clear();
        Frame3->hide();
        return;
    }
    if (index < 0 || index >= SaleEntry::kItemButtons || cmdUfBtn[size_t(index)]->text().isEmpty() || index >= m_items.main.size())
        return;
    const ItemButton& item = m_items.main.at(index);
    msUniformCd = item.code;
    msUniformNm = QString(item.text).replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    msSizeTab = item.sizeTab;
    msUniformKind = QStringLiteral("1");
    msYear = m_session.store.saleYear;
    msReserve.clear();
    msRepair.clear();
    itemCodeTag = msUniformCd;
    itemNameTag = msUniformNm;
    sizeTabTag = msSizeTab;
    specialSizeTag = QStringLiteral("A");
    cmdRthBtn_Click(10);
    for (int i = 0; i < SaleEntry::kItemButtons; ++i) paint(cmdUfBtn[size_t(i)], kItem);
    paint(cmdUfBtn[size_t(index)], kChosen);
    for (QPushButton* b : cmdSMBtn) plain(b);
    sYearBtnPick(msYear);
}

void frmSale01::cmdSMBtn_Click(int index)
{
    if (index < 0 || index >= SaleEntry::kSeparateButtons || cmdSMBtn[size_t(index)]->text().isEmpty()
        || index >= m_items.separate.size())
        return;
    const ItemButton& item = m_items.separate.at(index);
    msUniformCd = item.code;
    msUniformNm = QString(item.text).replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    msSizeTab = item.sizeTab;
    msUniformKind = QStringLiteral("3");
    if (msYear.isEmpty())
        msYear = m_session.store.saleYear;
    for (int i = 0; i < SaleEntry::kItemButtons; ++i) paint(cmdUfBtn[size_t(i)], kItem);
    for (QPushButton* b : cmdSMBtn) plain(b);
    paint(cmdSMBtn[size_t(index)], kChosen);
    sYearBtnPick(msYear);
    if (!cmdSiBtn[1]->text().isEmpty() && mbSmAutoAdd)
        cmdSiBtn_Click(1);
    mbSmAutoAdd = true;
}

void frmSale01::sYearBtnPick(const QString& year)
{
    for (int i = 1; i <= 5; ++i)
        if (cmdYYBtn[size_t(i)]->text() == year) {
            cmdYYBtn_Click(i);
            return;
        }
}

void frmSale01::cmdYYBtn_Click(int index)
{
    if (index == 0) {
        // The reservation picker and the customer information arrive with their own windows.
        if (itemCodeTag.trimmed().isEmpty() || m_session.order.schoolCd.trimmed().isEmpty())
            return;
        if (lblSchool[3]->text().trimmed().isEmpty() || lblSchool[4]->text().trimmed().isEmpty()) {
            showPopup(QStringLiteral("frmCustomerShr"));
            return;
        }
        mbDirectSale = false;
        showPopup(QStringLiteral("frmSaleReserve"));
        mbDirectSale = true;
        return;
    }
    if (index < 1 || index > 5)
        return;
    for (int i = 1; i <= 5; ++i) paint(cmdYYBtn[size_t(i)], kYear);
    paint(cmdYYBtn[size_t(index)], kChosen);
    msYear = cmdYYBtn[size_t(index)]->text();
    msSt = SaleEntry::modelYearCode(msYear, msSeason);
    sSizeBtnView(msSizeTab, msYear);
    const YearPrices p = SaleEntry::pricesOf(m_prices, msYear);
    mnBPrice = p.regular;
    mnSPrice = p.special;
}

void frmSale01::sSizeBtnView(const QString& sizeTab, const QString& year)
{
    for (QLineEdit* box : txtSIZE) box->clear();
    txtSizeMemo->clear();
    for (int i = 0; i < 24; ++i) paint(cmdSiBtn[size_t(i)], kSize);
    const std::optional<QStringList> labels = m_logic.sizeLabels(sizeTab, year, m_session.order.schLev);
    if (!labels)
        return;
    m_sizes = *labels;
    for (int i = 0; i < 24; ++i) cmdSiBtn[size_t(i)]->setText(i < m_sizes.size() ? m_sizes.at(i) : QString());
    const std::optional<QList<YearPrices>> prices = m_logic.prices(m_session.order.schoolCd, msUniformCd);
    if (!prices)
        return;
    m_prices = prices->isEmpty() ? QList<YearPrices>{YearPrices{}} : *prices;
}

void frmSale01::cmdSiBtn_Click(int index)
{
    if (index == 24) {
        specialSizeTag = QStringLiteral("A");
        cmdRthBtn_Click(10);
        return;
    }
    if (index < 0 || index > 25 || msUniformCd.isEmpty() || cmdSiBtn[size_t(index)]->text().trimmed().isEmpty())
        return;
    msSize = cmdSiBtn[size_t(index)]->text();
    msSt = SaleEntry::modelYearCode(msYear, msSeason);
    msReserve = mbDirectSale ? QString() : QStringLiteral("A");

    LineChoice c;
    c.schoolCd = m_session.order.schoolCd;
    c.schoolName = lblSchool[0]->text();
    c.itemCd = msUniformCd;
    c.itemName = msUniformNm;
    c.year = msYear;
    c.season = msSeason;
    c.sizeTab = msSizeTab;
    c.size = msSize;
    c.priceGb = msPriceGb;
    c.give = msGiveYn;
    c.reserve = msReserve;
    c.repair = msRepair;
    GridRows rows = lines();
    const int current = SP1->activeRow();
    // A new line refreshes sizes and prices first, which also empties the measurement boxes.
    const bool repeat = current >= 1 && current <= rows.size()
                        && cell(rows.at(current - 1), salecol::Key)
                               == SaleEntry::lineKey(SaleEntry::lineKeyNumber(cell(rows.at(current - 1), salecol::Key)), c);
    if (!repeat) {
        sSizeBtnView(msSizeTab, msYear);
        const YearPrices p = SaleEntry::pricesOf(m_prices, msYear);
        mnBPrice = index == 25 ? 0 : p.regular;
        mnSPrice = index == 25 ? 0 : p.special;
    }
    c.regular = mnBPrice;
    c.special = mnSPrice;
    for (int i = 0; i < 5; ++i) c.measures[size_t(i)] = txtSIZE[size_t(i)]->text();
    c.sizeMemo = txtSizeMemo->text();
    const LineChange change = SaleEntry::addLine(rows, current, c);
    if (change.added)
        SP1->setMaxRows(change.row);
    writeLine(change.row, rows.at(change.row - 1));
    SP1->setActiveCell(1, change.row);
    SP1->selectRow(change.row);
    for (int i = 0; i < 24; ++i) paint(cmdSiBtn[size_t(i)], kSize);
    paint(cmdSiBtn[size_t(index)], kChosen);
    msSize = SP1->text(change.row, salecol::Size);
    mnQty = amountValue(SP1->text(change.row, salecol::Qty));
    // Alteration lines of the line show its piece count.
    const QString key = SP1->text(change.row, salecol::Key);
    for (int r = 1; r <= SP3->DataRowCnt(); ++r)
        if (SP3->text(r, 1) == key)
            SP3->setText(r, 2, QString::number(mnQty) + QLatin1Char('p'));
    sSpTotView();
}

void frmSale01::writeLine(int row, const QStringList& cells)
{
    for (int col = 1; col <= salecol::kLineColumns; ++col) {
        QString text = cell(cells, col);
        if (col == salecol::BPrice || col == salecol::SPrice) {
            SP1->setValue(row, col, text.isEmpty() ? QStringLiteral("0") : text);
            continue;
        }
        // A lone "0" shows blank; a negative number red.
        if (text == QLatin1String("0"))
            text.clear();
        SP1->setForeColor(row, col, amountValue(text) < 0 ? 255 : 0);
        SP1->setText(row, col, text);
    }
}

GridRows frmSale01::lines() const
{
    GridRows rows;
    for (int r = 1; r <= SP1->MaxRows(); ++r) {
        QStringList row;
        for (int c = 1; c <= salecol::kLineColumns; ++c) row << SP1->text(r, c);
        rows << row;
    }
    return rows;
}

TotalsInput frmSale01::totalsInput(qint64 dcPro, qint64 dcAmt) const
{
    auto read = [](const SpreadGrid* grid, int cols) {
        GridRows rows;
        for (int r = 1; r <= grid->DataRowCnt(); ++r) {
            QStringList row;
            for (int c = 1; c <= cols; ++c) row << grid->text(r, c);
            rows << row;
        }
        return rows;
    };
    TotalsInput in;
    in.lines = lines();
    in.repairs = read(SP3, salecol::kRepairColumns);
    in.delivery = read(spDelivery, salecol::kDeliveryColumns);
    in.transfer = {cmdTopBtn[1]->text(), transferYearTag};
    in.ordYear = m_session.order.ordYear;
    in.dcPro = dcPro;
    in.dcAmt = dcAmt;
    in.g2bPrice = m_session.order.g2bPrice;
    return in;
}

void frmSale01::sSpTotView()
{
    m_totals = SaleEntry::totals(totalsInput(m_session.order.dcPro, m_session.order.dcAmt));
    m_session.order.g2bAmt = m_totals.g2bAmt;
    for (int i = 0; i < 8; ++i) lblValue[size_t(i)]->setText(amountText(m_totals.value.at(size_t(i))));
}

void frmSale01::cmdTopBtn_Click(int index)
{
    if (index != 0)
        return;
    if (cmdTopBtn[0]->text() == kPos) {
        cmdTopBtn[0]->setText(kManual);
        dateBox->setStyleSheet(QStringLiteral("QFrame { background: red; } QLabel { color: black; }"));
        m_session.order.posOrder = false;
    } else {
        cmdTopBtn[0]->setText(kPos);
        dateBox->setStyleSheet(QStringLiteral("QFrame { background: #808080; } QLabel { color: white; }"));
        showDate(QDate::fromString(m_session.store.saleDate, QStringLiteral("yyyy-MM-dd")));
        lblTop[3]->setText(m_session.store.saleWeekday);
        m_session.order.posOrder = true;
    }
}

void frmSale01::lblTop_Click(int index)
{
    if ((index != 2 && index != 3) || cmdTopBtn[0]->text() == kPos)
        return;
    DTP1->setSelectedDate(QDate::fromString(m_session.store.saleDate, QStringLiteral("yyyy-MM-dd")));
    DTP1->raise();
    DTP1->show();
}

void frmSale01::calendarPicked(const QDate& date)
{
    showDate(date);
    lblTop[3]->setText(gfWeekDayName(saleDateTag) + QStringLiteral("요일"));
    DTP1->hide();
}

void frmSale01::lblSchoolYY_Click(int index)
{
    if (index == 0) {
        const QStringList grades = SaleEntry::gradeCaptions(m_session.order.schLev, m_session.store.saleYear);
        for (int i = 1; i <= 6; ++i) {
            const bool shown = i <= grades.size();
            lblSchoolYY[size_t(i)]->setText(shown ? caption(grades.at(i - 1)) : QString());
            lblSchoolYY[size_t(i)]->setVisible(shown);
        }
        Frame5->raise();
        Frame5->show();
        return;
    }
    if (index < 1 || index > 6)
        return;
    const QString text = lblSchoolYY[size_t(index)]->text();
    lblSchoolYY[0]->setText(text);
    const qsizetype open = text.indexOf(QLatin1Char('['));
    gradeYearTag = open >= 0 ? text.mid(open + 1, 2) : QString();
    Frame5->hide();
    m_session.order.ordYear = QStringLiteral("20") + gradeYearTag;
}

void frmSale01::cmdMenuBtn_Click(int index)
{
    static const char* forms[] = {"frmTORVA340", "frmTORVA315", "frmTORVA320"};
    if (index >= 0 && index < 3)
        showPopup(QLatin1String(forms[index]));
    Frame9->hide();
}

void frmSale01::cmdBotBtn_Click(int index)
{
    if (index < 0 || index > 11)
        return;
    if (m_session.order.ordSeq.isEmpty())
        m_session.order.ordSeq = ordSeqTag.trimmed().isEmpty() ? m_session.pick.ordSeq.trimmed() : ordSeqTag.trimmed();
    // Without a customer there is no order row yet: nothing to save, the action runs all the same.
    if (!m_session.order.ordSeq.isEmpty() && !m_session.order.ordDt.isEmpty() && !Update_OrderHead_RTN(index == 4))
        return;

    switch (index) {
    case 2:
        if (SP1->DataRowCnt() > 0)
            showPopup(QStringLiteral("frmSaleMove"));
        break;
    case 3:
        if (SP1->MaxRows() < 1)
            break;
        // Lines removed since the discount was keyed can leave it above what remains.
        if (const std::optional<QString> refused = SaleEntry::discountRefusal(totalsInput(m_session.order.dcPro, m_session.order.dcAmt))) {
            gfMessageText(*refused);
            break;
        }
        // The school's contract applies to the order's model year: the school-paid part is settled first.
        if (transferYearTag == m_session.order.ordYear && !cmdTopBtn[1]->text().isEmpty() && cmdTopBtn[1]->text() != kGeneralSale) {
            showPopup(QStringLiteral("frmG2BCheck"));
            showPopup(QStringLiteral("frmSale10"));
            sSpTotView();
        } else {
            m_session.order.g2bAmt = 0;
            sSpTotView();
            showPopup(QStringLiteral("frmSale10"));
        }
        break;
    case 4:
        m_session.pick.waitNo.clear();
        m_session.pick.ordDt.clear();
        m_session.pick.ordSeq.clear();
        showPopup(QStringLiteral("frmSaleWait"));
        // An order paid part-way by a checkout that never completed may have no hold number.
        if (!m_session.pick.ordSeq.isEmpty()) {
            const QString ordDt = m_session.pick.ordDt;
            const QString ordSeq = m_session.pick.ordSeq;
            // Consumed: a later reset and a new customer must not fall back on this order's key.
            m_session.pick.waitNo.clear();
            m_session.pick.ordDt.clear();
            m_session.pick.ordSeq.clear();
            Wait_Order_Load(ordDt, ordSeq);
            sSpTotView();
            // Held at the checkout, or paid part-way by a checkout that never completed: the
            // payments stand, and the checkout takes the rest.
            HeldOrders held(m_session.store);
            if (m_session.order.statNm == QStringLiteral("결재") || held.holdsPayments(ordDt, ordSeq).value_or(false))
                cmdBotBtn_Click(3);
        }
        break;
    case 5:
        Frame9->setVisible(!Frame9->isVisible());
        if (Frame9->isVisible())
            Frame9->raise();
        break;
    case 10:
        break;
    default: {
        // The other books and lists arrive with their own windows, registered by name.
        static const char* forms[] = {"frmSale05", "frmReturn", "", "", "", "",
                                      "frmSaleView", "frmReserve", "frmPayment", "frmPayment_2", "", "frmClosing"};
        showPopup(QLatin1String(forms[index]));
    }
    }
}

bool frmSale01::Update_OrderHead_RTN(bool hold)
{
    const auto rows = [](const SpreadGrid* grid, int cols) {
        GridRows out;
        for (int r = 1; r <= grid->DataRowCnt(); ++r) {
            QStringList row;
            for (int c = 1; c <= cols; ++c) row << grid->text(r, c);
            out << row;
        }
        return out;
    };
    OpenOrderInput in;
    in.key = {gsCompany, m_session.store.storeCd, m_session.order.ordDt, m_session.order.ordSeq};
    in.head = {m_session.order.schoolCd, m_session.order.custName, m_session.order.custTel, m_session.order.ordYear, m_session.order.g2bAmt, cmdTopBtn[1]->text(), txtMemo->text(),
               cmdTopBtn[0]->text(), saleDateTag, m_session.order.waitNo, m_session.order.statNm, m_session.order.dcPro, m_session.order.dcAmt, m_session.order.saleAmt, lblValue[5]->text(),
               lblSchool[5]->text(), lblSchool[6]->text(), m_session.order.schLev, lblSchool[1]->text()};
    in.lines = lines();
    in.repairs = rows(SP3, salecol::kRepairColumns);
    in.delivery = rows(spDelivery, salecol::kDeliveryColumns);
    in.hold = hold;
    OpenOrderSaved saved;
    BusyCursor busy;
    const Outcome r = m_order.save(in, &saved);
    if (!r.ok()) {
        gsShowOutcome(r);
        gfMessage(8074);
        return false;
    }
    m_session.order.waitNo = saved.waitNo;
    m_session.order.statNm = saved.statNm;
    for (int j = 1; j <= SP3->DataRowCnt(); ++j)
        SP3->setText(j, salecol::kRepairColumns, saved.receiptNo);
    return true;
}

void frmSale01::cmdMidBtn_Click(int index)
{
    using namespace salecol;
    if (index < 0 || index > 11)
        return;
    if (index == 1 && !m_session.order.schoolCd.trimmed().isEmpty()) {
        Frame2->raise();
        Frame2->show();
        sG2BListView();
    }
    if (index == 10 && !m_session.order.schoolCd.trimmed().isEmpty() && !msUniformCd.trimmed().isEmpty()) {
        mbDirectSale = false;
        showPopup(QStringLiteral("frmSaleReserve2"));
        mbDirectSale = true;
        return;
    }
    if (index == 11) {
        showPopup(QStringLiteral("frmTORVA345"));
        return;
    }
    const int row = SP1->MaxRows() > 0 ? SP1->activeRow() : 0;
    if (row < 1 || row > SP1->MaxRows()) {
        for (int i : {4, 3, 5, 6, 7}) lblValue[size_t(i)]->setText(QStringLiteral("0"));
        return;
    }
    GridRows rows = lines();
    GridRows repairs = repairRows();
    // The keypad prepared for its use; it hands back its amount and closing mark.
    struct KeyAnswer {
        QString value;
        QString mark;
    };
    const auto keypad = [&](bool priceChange) {
        frmKey01 window;
        frmKey01* pad = &window;
        pad->setParent(this, pad->windowFlags());
        pad->lblFTitle1->setText(priceChange ? QStringLiteral("단가변경") : QStringLiteral("할인"));
        pad->Shape1->setVisible(priceChange);
        pad->cmdButton[11]->setVisible(priceChange);
        if (priceChange) {
            for (int i = 0; i < 3; ++i) pad->lblText[size_t(i)]->setText(cell(rows.at(row - 1), std::array{Item, St, Amt}[size_t(i)]));
            pad->cmdButton[16]->setText(msPriceGb != QLatin1String("S") ? QStringLiteral("특가") : QStringLiteral("정가"));
            pad->cmdButton[15]->setText(QStringLiteral("단가변경"));
        } else {
            pad->cmdButton[16]->setText(QStringLiteral("[%] DC"));
            pad->cmdButton[15]->setText(QStringLiteral("[￦] 할인"));
        }
        pad->exec();
        return KeyAnswer{pad->value(), pad->mark()};
    };
    switch (index) {
    case 0:
        if (lblSchool[3]->text().trimmed().isEmpty() || lblSchool[4]->text().trimmed().isEmpty()) {
            cmdMidBtn_Click(8);
            return;
        }
        showPopup(QStringLiteral("frmEditing"));
        break;
    case 2: {
        const KeyAnswer key = keypad(true);
        SaleEntry::changeLinePrice(rows, row, key.mark, amountValue(key.value));
        msPriceGb = cell(rows.at(row - 1), PriceGb);
        break;
    }
    case 3:
        msPriceGb = msPriceGb != QLatin1String("S") ? QStringLiteral("S") : QStringLiteral("B");
        cmdMidBtn[3]->setText(msPriceGb == QLatin1String("S") ? QStringLiteral("특가▲") : QStringLiteral("정가▼"));
        SaleEntry::setAllPriceKind(rows, msPriceGb);
        break;
    case 4:
        SaleEntry::removeLine(rows, repairs, row);
        break;
    case 5:
        SaleEntry::toggleGift(rows, repairs, row);
        msGiveYn = cell(rows.at(row - 1), Give);
        break;
    case 6: {
        const KeyAnswer key = keypad(false);
        qint64 dcPro = m_session.order.dcPro;
        qint64 dcAmt = m_session.order.dcAmt;
        if (key.mark == QLatin1String("A")) {
            dcPro = amountValue(key.value);
            dcAmt = 0;
        } else if (key.mark == QLatin1String("B")) {
            dcPro = 0;
            dcAmt = amountValue(key.value);
        }
        if (const std::optional<QString> refused = SaleEntry::discountRefusal(totalsInput(dcPro, dcAmt))) {
            gfMessageText(*refused);
            break;
        }
        m_session.order.dcPro = dcPro;
        m_session.order.dcAmt = dcAmt;
        break;
    }
    case 7:
        showPopup(QStringLiteral("frmDelivery"));
        break;
    case 8:
        showPopup(QStringLiteral("frmCustomerShr"));
        break;
    case 9:
        SaleEntry::toggleExchange(rows, repairs, row);
        break;
    default:
        break;
    }
    // The pop-ups write the grids themselves; only the line functions above are written back.
    if (index == 2 || index == 3 || index == 4 || index == 5 || index == 9) {
        writeGrids(rows, repairs);
        if (index == 5)
            gsSpreadRowBackColor(*SP1, row, msGiveYn == QLatin1String("*") ? 0xC0FFFF : 0xFFFFFF);
    }
    sSpTotView();
}

void frmSale01::sG2BListView()
{
    Frame2->sG2BListView({m_session.order.schoolCd, m_session.store.saleYear, msSeason}, m_session.order.schoolNm);
}

void frmSale01::cmdViewSale1_Click()
{
    Frame2->cmdViewSale1_Click({m_session.order.schoolCd, m_session.store.saleYear, msSeason});
}

void frmSale01::lblFExit0_Click()
{
    Frame1->hide();
}

void frmSale01::Call_Sale51_Rtn()
{
    if (!showPopup(QStringLiteral("frmSale51"))) {
        // Without the collection window the settlement ends as its "X" would.
        m_session.order.saleBusy = false;
        cmdRthBtn_Click(6);
    }
}

bool frmSale01::showPopup(const QString& formName)
{
    QWidget* w = gfNewTerminalForm(formName, m_session);
    if (!w)
        return false;
    w->setAttribute(Qt::WA_DeleteOnClose);
    if (auto* d = qobject_cast<QDialog*>(w)) {
        d->setParent(this, d->windowFlags());
        d->exec();
        return true;
    }
    w->setParent(this, Qt::Dialog | Qt::FramelessWindowHint);
    w->setWindowModality(Qt::ApplicationModal);
    QEventLoop loop;
    connect(w, &QObject::destroyed, &loop, &QEventLoop::quit);
    w->show();
    loop.exec();
    return true;
}

void frmSale01::cmdExit_Click()
{
    close();
}

void frmSale01::closeEvent(QCloseEvent* event)
{
    gsUserLog(gsUserId, this, m_openTime);
    event->accept();
}

bool frmSale01::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonRelease) {
        for (int i = 0; i < 4; ++i)
            if (watched == lblTop[size_t(i)]) {
                lblTop_Click(i);
                return true;
            }
        for (int i = 0; i < 7; ++i)
            if (watched == lblSchoolYY[size_t(i)]) {
                lblSchoolYY_Click(i);
                return true;
            }
        if (watched == lblFExit0) {
            lblFExit0_Click();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

bool frmSale01::Wait_Order_Load(const QString& ordDt, const QString& ordSeq)
{
    using namespace salecol;
    const std::optional<HeldOrder> o = whileBusy([&] { return m_order.load({gsCompany, m_session.store.storeCd, ordDt, ordSeq}); });
    if (!o || (o->head.schoolCd.isEmpty() && o->lines.isEmpty()))
        return false;
    const OrderHeadValues& h = o->head;
    m_session.order.ordDt = ordDt;
    m_session.order.ordSeq = ordSeq;
    m_session.order.waitNo = h.waitNo;
    m_session.order.statNm = h.statNm;
    m_session.order.schoolCd = h.schoolCd;
    m_session.order.schoolNm = o->schoolNm;
    lblSchool[0]->setText(o->schoolNm);
    lblSchool[2]->setText(o->schoolNm);
    m_session.order.schLev = h.schLev;
    lblSchool[1]->setText(h.schDiv);
    schoolLevelTag = m_session.order.schLev;
    m_session.order.schDiv = h.schDiv == QStringLiteral("[ 남 ]") ? QStringLiteral("1") : QStringLiteral("2");
    m_session.order.ordYear = h.year;
    m_session.order.schBan = h.schBan;
    m_session.order.schBun = h.schBun;
    lblSchool[5]->setText(h.schBan);
    lblSchool[6]->setText(h.schBun);
    m_session.order.custName = h.custName;
    m_session.order.custTel = h.custTel;
    lblSchool[3]->setText(h.custName);
    lblSchool[4]->setText(h.custTel);
    m_session.order.dcPro = h.dcPro;
    m_session.order.dcAmt = h.dcAmt;
    m_session.order.g2bAmt = h.g2bAmt;
    cmdTopBtn[1]->setText(h.g2bGubun);
    transferYearTag = h.g2bGubun != kGeneralSale ? m_session.store.saleYear : QString();
    // The entry mode as the toggle shows it, then the stored sale date.
    if ((h.posGb == kPos) != (cmdTopBtn[0]->text() == kPos))
        cmdTopBtn_Click(0);
    const QDate hand = QDate::fromString(h.handDt, QStringLiteral("yyyyMMdd"));
    if (hand.isValid()) {
        showDate(hand);
        lblTop[3]->setText(gfWeekDayName(saleDateTag) + QStringLiteral("요일"));
    }
    for (int i = 0; i < 6; ++i) plain(cmdRthBtn[size_t(i)]);
    const int lit = m_session.order.schLev == QLatin1String("2") ? 0 : m_session.order.schLev == QLatin1String("1") ? 1 : m_session.order.schLev == QLatin1String("3") ? 2 : -1;
    if (lit >= 0)
        paint(cmdRthBtn[size_t(lit + (m_session.order.schDiv == QLatin1String("2") ? 3 : 0))], kChosen);
    for (int g = 1; g <= 6; ++g)
        if (QString::number(m_session.store.saleYear.toInt() - (g - 1)) == m_session.order.ordYear) {
            lblSchoolYY[0]->setText(QStringLiteral("%1학년\n[%2]").arg(g).arg(m_session.order.ordYear.right(2)));
            gradeYearTag = m_session.order.ordYear.right(2);
        }
    txtMemo->setText(h.memo);

    // The school's contract in force, as the school button looks it up.
    const auto contract = whileBusy([&] { return m_logic.contract(m_session.order.schoolCd, msSeason); });
    if (contract) {
        m_session.order.g2bPrice = *contract ? (*contract)->price1 : 0;
        m_session.order.g2bAmt = m_session.order.g2bPrice;
        // The checkout's roster check and stamp use the contract found here.
        m_session.order.g2bYear = *contract ? (*contract)->year : QString();
        m_session.order.g2bSeason = *contract ? (*contract)->season : QString();
    }

    SP1->setMaxRows(int(o->lines.size()));
    for (int r = 0; r < o->lines.size(); ++r) writeLine(r + 1, o->lines.at(r));
    SP3->setMaxRows(int(o->repairs.size()));
    for (int r = 0; r < o->repairs.size(); ++r)
        for (int c = 1; c <= kRepairColumns; ++c) SP3->setText(r + 1, c, cell(o->repairs.at(r), c));
    spDelivery->setMaxRows(int(o->delivery.size()) + 1);
    for (int r = 0; r < o->delivery.size(); ++r)
        for (int c = 1; c <= kDeliveryColumns; ++c) spDelivery->setText(r + 1, c, cell(o->delivery.at(r), c));
    return true;
}

GridRows frmSale01::repairRows() const
{
    GridRows out;
    for (int r = 1; r <= SP3->DataRowCnt(); ++r) {
        QStringList rep;
        for (int c = 1; c <= salecol::kRepairColumns; ++c) rep << SP3->text(r, c);
        out << rep;
    }
    return out;
}

void frmSale01::writeGrids(const GridRows& rows, const GridRows& repairs)
{
    SP1->setMaxRows(int(rows.size()));
    for (int r = 0; r < rows.size(); ++r) writeLine(r + 1, rows.at(r));
    SP3->setMaxRows(int(repairs.size()));
    for (int r = 0; r < repairs.size(); ++r)
        for (int c = 1; c <= salecol::kRepairColumns; ++c) SP3->setText(r + 1, c, cell(repairs.at(r), c));
}

bool frmSale01::selectLine(int row)
{
    using namespace salecol;
    if (row < 1 || row > SP1->MaxRows() || SP1->text(row, SchoolCd).isEmpty())
        return false;
    const auto text = [&](int col) { return SP1->text(row, col); };
    msUniformCd = text(ItemCd);
    msUniformNm = text(Item);
    mnAmt = amountValue(text(Amt));
    mnBPrice = amountValue(text(BPrice));
    mnQty = amountValue(text(Qty));
    msPriceGb = text(PriceGb) == QLatin1String("S") ? QStringLiteral("S") : QStringLiteral("B");
    msSeason = text(Season);
    msSizeTab = text(SizeTab);
    msSize = text(Size);
    mnSPrice = amountValue(text(SPrice));
    msSt = text(St);
    msUniformKind.clear();
    mnDcAmt = amountValue(text(DcAmt));
    msGiveYn = text(Give);
    const QString size = msSize;
    sUniformBtnView(m_session.order.schoolCd, m_session.order.schDiv, msSeason);
    cmdRthBtn_Click(msSeason == QLatin1String("N") ? 7 : 8);
    const auto codes = [](const QList<ItemButton>& list, const QString& code) {
        for (int i = 0; i < list.size(); ++i)
            if (list.at(i).code == code) return i;
        return -1;
    };
    if (const int i = codes(m_items.main, text(ItemCd)); i >= 0) {
        cmdUfBtn_Click(i);
    } else if (const int j = codes(m_items.separate, text(ItemCd)); j >= 0) {
        mbSmAutoAdd = false;
        cmdSMBtn_Click(j);
    } else {
        gfMessage(8090);
    }
    msYear = text(Year);
    sYearBtnPick(msYear);
    for (int k = 0; k < 24; ++k)
        if (!size.isEmpty() && cmdSiBtn[size_t(k)]->text() == size)
            paint(cmdSiBtn[size_t(k)], kChosen);
    // The panel's captions around the line's size; empty when the size is none of the labels.
    const QStringList around = SaleEntry::changeSizes(m_sizes, size);
    for (int i = 0; i < 5; ++i) {
        cmdChgBtn[size_t(5 + i)]->setText(around.at(i));
        if (around.at(i) == size && !size.isEmpty())
            paint(cmdChgBtn[size_t(5 + i)], kChosen);
        else
            plain(cmdChgBtn[size_t(5 + i)]);
        cmdChgBtn[size_t(10 + i)]->setText(QString::number(i + 1));
        paint(cmdChgBtn[size_t(10 + i)], amountValue(text(Qty)) == i + 1 ? kChosen : kItem);
    }
    SP1->setActiveCell(1, row);
    return true;
}

void frmSale01::showLineMeasures(int row)
{
    using namespace salecol;
    msReserve = SP1->text(row, Reserve).trimmed();
    msRepair = SP1->text(row, Repair).trimmed();
    if (SP1->text(row, Size) == QLatin1String("A/S"))
        cmdRthBtn_Click(10);
    for (int i = 0; i < 5; ++i) txtSIZE[size_t(i)]->setText(SP1->text(row, Length + i));
    txtSizeMemo->setText(SP1->text(row, SizeMemo));
}

void frmSale01::SP1_Click(int row)
{
    if (selectLine(row))
        showLineMeasures(row);
}

void frmSale01::SP1_DblClick(int col, int row)
{
    using namespace salecol;
    if (!selectLine(row))
        return;
    const bool noCustomer = lblSchool[3]->text().trimmed().isEmpty() || lblSchool[4]->text().trimmed().isEmpty();
    if (col == Repair) {
        if (noCustomer) {
            cmdMidBtn_Click(8);
            return;
        }
        cmdMidBtn_Click(0);
        msReserve = SP1->text(row, Reserve).trimmed();
        msRepair = SP1->text(row, Repair).trimmed();
        return;
    }
    if (col >= St && col <= PriceGb) {
        Frame1->raise();
        Frame1->show();
    } else if (col == Reserve) {
        if (noCustomer) {
            cmdMidBtn_Click(8);
            return;
        }
        GridRows rows = lines();
        GridRows repairs = repairRows();
        SaleEntry::toggleReserve(rows, repairs, row);
        writeGrids(rows, repairs);
        SP1->setActiveCell(1, row);
    }
    showLineMeasures(row);
}

void frmSale01::cmdChgBtn_Click(int index)
{
    if (index < 5 || index > 14)
        return;
    const QString caption = cmdChgBtn[size_t(index)]->text();
    // An empty size button (the line's size is none of the item's labels) does nothing.
    if (caption.isEmpty())
        return;
    const int row = SP1->activeRow();
    GridRows rows = lines();
    GridRows repairs = repairRows();
    SaleEntry::changeLine(rows, repairs, row, index < 10 ? caption : QString(), index >= 10 ? caption.toInt() : 0);
    writeGrids(rows, repairs);
    SP1->setActiveCell(1, row);
    Frame1->hide();
    sSpTotView();
}
