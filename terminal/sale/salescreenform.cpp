/*
 * Builds the sale screen's widgets in code and prepares its grids. buildForm makes the child
 * widgets, sets them out as a left column, a right button grid and a bottom bar, and then lays
 * hidden panels over them at fixed coordinates. Clicks from the button arrays connected here run
 * through lambdas that pass the array index to the form's handlers, so a button is known by its
 * index and not by its caption or its cell. QLabel has no clicked signal, so the labels that take
 * part in input hand their events to the form through its event filter. sSpreadSet works on grids
 * that buildForm created and therefore has to run after it.
 */
#include "frmsale01.h"

#include "salescreenlook.h"

#include "cp949input.h"
#include "frmg2bsearch.h"
#include "openorder.h"
#include "spreadgrid.h"

#include <QCalendarWidget>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace salescreen;

namespace {

constexpr int kButtonW = 80;
constexpr int kButtonH = 41;

// The families are tried in order, so a machine without the first one falls back to a Nanum font.
// The size is a double because the default of 10.5 needs setPointSizeF; setPointSize takes whole
// points only.
QFont buttonFont(double size = 10.5)
{
    QFont f;
    f.setFamilies({QStringLiteral("굴림체"), QStringLiteral("NanumGothicCoding"), QStringLiteral("NanumGothic")});
    f.setPointSizeF(size);
    f.setBold(true);
    return f;
}

// NoFocus leaves the keyboard focus where it was when a button is clicked, for example in txtMemo.
// Switching autoDefault off keeps Enter from pressing one of these buttons when the form is a
// dialog. The size is fixed, so layouts do not stretch a button; a caller that needs another
// height sets it afterwards, as with cmdRthBtn[6].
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

// The selector carries the object name because QLabel derives from QFrame: a bare QFrame rule
// would draw the blue border round each label inside the panel too. The panel starts hidden and
// has to be shown explicitly.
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

// Meant to run once per form. A second call would create a second set of widgets, and Qt does not
// install another layout on a widget that already has one.
void frmSale01::buildForm()
{
    // The panels at the end of this method are placed by absolute coordinates, which fit only
    // while this size stays fixed. Frame5, for example, reaches x = 502 + 514 = 1016 of 1020.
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
    // The bare QFrame rule also matches the lblTop labels, since QLabel is a QFrame, so they share
    // the grey background; the QLabel rule adds the white text.
    dateBox->setStyleSheet(QStringLiteral("QFrame { background: #808080; } QLabel { color: white; }"));
    auto* dateGrid = new QGridLayout(dateBox);
    dateGrid->setContentsMargins(4, 0, 4, 0);
    dateGrid->setSpacing(0);
    for (int i = 0; i < 4; ++i) {
        lblTop[size_t(i)] = label(dateBox);
        lblTop[size_t(i)]->setObjectName(QStringLiteral("lblTop%1").arg(i));
        // The date labels send their events to the form's event filter. They fill a 2 x 2 grid, so
        // index 2 lands in row 1, column 0.
        lblTop[size_t(i)]->installEventFilter(this);
        dateGrid->addWidget(lblTop[size_t(i)], i / 2, i % 2);
    }
    Shape22 = new QFrame(this);
    Shape22->setFixedSize(152, kButtonH + 4);
    Shape22->setStyleSheet(QStringLiteral("QFrame { background: white; }"));
    auto* schoolBox = new QHBoxLayout(Shape22);
    schoolBox->setContentsMargins(4, 0, 4, 0);
    schoolBox->setSpacing(2);
    // lblSchool is split over two places. Indexes 0, 1, 5 and 6 belong to this white box, with the
    // dash of Label6 between 5 and 6, and indexes 2 to 4 are created in the customer row further
    // down.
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
    // SP1_Click needs only the row, so the column is dropped here, while a double click passes
    // both on.
    connect(SP1, &SpreadGrid::clicked, this, [this](int, int row) { SP1_Click(row); });
    connect(SP1, &SpreadGrid::doubleClicked, this, [this](int col, int row) { SP1_DblClick(col, row); });
    // SP3 and spDelivery stay out of the layouts and start hidden. sSpreadSet gives them their
    // columns.
    SP3 = new SpreadGrid(this);
    SP3->hide();
    spDelivery = new SpreadGrid(this);
    spDelivery->hide();

    auto* mid = new QGridLayout;
    mid->setSpacing(2);
    const QStringList midCaptions = {"수 선", "주관", "단가변경", "정가▼", "품목취소", "증 정", "할 인", "택 배", "고객정보", "교환", "재고", "착용NS"};
    // Two rows of six: index 7 gives row 7 / 6 = 1 and column 7 % 6 = 1. Reordering the captions
    // changes which index, and so which action in cmdMidBtn_Click, a caption stands for.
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
    // The index picks the lblValue slot and is independent of the position on screen. The entry
    // with index 5 puts its title in row 2, column 4 and its value beside it in column 5. The
    // eight entries cover indexes 0 to 7 once each; a slot dropped from the table would be left
    // without a label.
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
    // The limit is given in bytes, not characters, and a Hangul syllable takes two bytes in CP949.
    // setMaxLength would count characters and let a Korean memo grow past kMemoBytes.
    gsLimitCp949(txtMemo, OpenOrder::kMemoBytes);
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
    // Index 0 sits on the form itself; indexes 1 to 6 are created inside Frame5. All seven use the
    // same event filter.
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
    // This button spans two grid rows, so its height is two buttons plus the grid spacing of 4: 2
    // * 41 + 4 = 86.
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
        // All 36 buttons are created and connected in one loop, so cmdUfBtn_Click sees one index
        // range. Buttons 0 to 17 go into this grid, and 18 to 35 move into Frame3 below.
        cmdUfBtn[size_t(i)] = button(this);
        connect(cmdUfBtn[size_t(i)], &QPushButton::clicked, this, [this, i] { cmdUfBtn_Click(i); });
    }
    // Index 0 lands in row 4, column 0, index 6 in row 3, column 0 and index 17 in row 2, column
    // 5.
    for (int i = 0; i < 18; ++i)
        right->addWidget(cmdUfBtn[size_t(i)], 4 - i / 6, i % 6);
    for (int i = 0; i < 6; ++i) {
        // Only index 0 has a fixed caption; the other five start blank.
        cmdYYBtn[size_t(i)] = button(this, i == 0 ? QStringLiteral("예 약") : QString());
        right->addWidget(cmdYYBtn[size_t(i)], 5, i);
        connect(cmdYYBtn[size_t(i)], &QPushButton::clicked, this, [this, i] { cmdYYBtn_Click(i); });
    }
    for (int i = 0; i < 26; ++i) {
        // The 26 size buttons are shared out by index: 1 to 18 fill rows 6 to 8 of this grid, and
        // 0 and 19 to 25 move to Frame4.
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
        // Index 3 is as wide as two buttons and the gap of 4 between them: 2 * 80 + 4 = 164.
        cmdBotBtn[size_t(i)] = button(this, bot[i], i == 3 ? 2 * kButtonW + 4 : kButtonW);
        connect(cmdBotBtn[size_t(i)], &QPushButton::clicked, this, [this, i] { cmdBotBtn_Click(i); });
    }
    right->addWidget(cmdBotBtn[5], 11, 4);
    right->addWidget(cmdBotBtn[11], 11, 5);
    // Row 12 is empty and takes the spare height, so the button rows above it stay close together.
    right->setRowStretch(12, 1);

    auto* body = new QHBoxLayout;
    body->setSpacing(12);
    body->addLayout(left, 1);
    body->addLayout(right);

    auto* bottom = new QHBoxLayout;
    bottom->setSpacing(4);
    // Indexes 5 and 11 are left out because they already sit in the right-hand grid, in row 11.
    for (int i : {0, 1, 2, 3, 4, 6, 7, 8, 9, 10}) bottom->addWidget(cmdBotBtn[size_t(i)]);
    bottom->addStretch();
    cmdExit = button(this, QStringLiteral("닫기"));
    connect(cmdExit, &QPushButton::clicked, this, &frmSale01::cmdExit_Click);
    bottom->addWidget(cmdExit);

    // The layouts above were created without a parent. Adding them here, directly or through body,
    // gives them an owner, and the form deletes them along with itself.
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(10, 8, 10, 8);
    outer->addLayout(body, 1);
    outer->addLayout(bottom);

    // ---- Panels shown over the screen. ----
    DTP1 = new QCalendarWidget(this);
    // The calendar and the frames below belong to no layout, so their geometry is set by hand. Qt
    // stacks a new child above its earlier siblings, so creating them after the main widgets puts
    // them on top when shown.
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
        // Without this a hidden button would give up its space, and rows or columns with no
        // visible button would collapse. With 8 buttons shown, row 0 is full and the other two
        // keep the first two cells of row 1.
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
        // Reparenting makes these buttons show, hide and move with Frame3. They also fill from the
        // bottom up: 18 lands in row 2, column 0.
        cmdUfBtn[size_t(i)]->setParent(Frame3);
        extra->addWidget(cmdUfBtn[size_t(i)], 2 - (i - 18) / 6, (i - 18) % 6);
    }
    // Index 35 lands in row 2 - 17 / 6 = 0, column 17 % 6 = 5, the top right corner of the panel.
    cmdUfBtn[35]->setText(QStringLiteral("종 료"));

    Frame4 = panel(this, QStringLiteral("Frame4"));
    Frame4->setGeometry(508, 280, 506, 139);
    auto* special = new QGridLayout(Frame4);
    special->setSpacing(4);
    special->setContentsMargins(4, 4, 4, 4);
    // These indexes are not consecutive, so k gives the column and the table gives the button:
    // column 1 holds cmdSiBtn[19].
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
    // The fields follow the order of the measurement columns in sSpreadSet, from 기장 to 히프. They
    // take columns 1 to 5, to the right of the A/S button.
    for (int i = 0; i < 5; ++i) {
        txtSIZE[size_t(i)] = new QLineEdit(Frame4);
        txtSIZE[size_t(i)]->setPlaceholderText(measures[i]);
        txtSIZE[size_t(i)]->setMaxLength(10);
        special->addWidget(txtSIZE[size_t(i)], 1, i + 1);
    }
    txtSizeMemo = new QLineEdit(Frame4);
    txtSizeMemo->setPlaceholderText(QStringLiteral("MEMO"));
    txtSizeMemo->setMaxLength(100);
    // The memo spans columns 0 to 4, which leaves column 5 of the row for cmdSiBtn[24].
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
    // The X is a label, so a click on it arrives in the event filter and not in a slot.
    lblFExit0->installEventFilter(this);
    changeTop->addWidget(lblFExit0);
    change->addLayout(changeTop);
    auto* notice = label(Frame1, QStringLiteral("버튼으로 수정이 불가능할 경우\n품목취소 후 재등록 하시기 바랍니다."));
    notice->setStyleSheet(QStringLiteral("QLabel { color: red; }"));
    change->addWidget(notice);
    for (int rowOfButtons = 0; rowOfButtons < 2; ++rowOfButtons) {
        auto* line = new QHBoxLayout;
        line->addWidget(label(Frame1, rowOfButtons == 0 ? QStringLiteral("SIZE") : QStringLiteral("수량")));
        // The first pass makes indexes 5 to 9 for the size row, the second 10 to 14 for the
        // quantity row. This form creates no button below 5, so a loop over cmdChgBtn must not
        // start at 0.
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
    // This is a second pointer to a button that Frame2 provides; it has to be taken again if
    // Frame2 is ever replaced.
    cmdSchViewExit = Frame2->cmdSchViewExit;
    connect(Frame2, &frmG2BSearch::viewRequested, this, &frmSale01::cmdViewSale1_Click);
}

// Needs the three grids from buildForm. A width of 0 marks columns that carry data for the row,
// such as codes, prices, KEY and the measurements; eight of the 26 columns have a real width. Code
// that addresses cells by column number depends on this order, so a column inserted in the middle
// shifts the ones after it.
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
    // spDelivery starts with one row, while SP1 and SP3 start with none.
    spDelivery->setMaxCols(salecol::kDeliveryColumns);
    spDelivery->setMaxRows(1);
    SP3->setMaxCols(salecol::kRepairColumns);
    SP3->setMaxRows(0);
    // Comes last, so that the clearing finds the grids with their columns already in place.
    sSaleClear();
}
