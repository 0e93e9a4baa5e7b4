/*
 * Builds a filter form over a grid of sale lines and refills the grid each time one of three list
 * buttons is pressed. The constructor lays out the controls, then sets up the two pickers, then
 * resets the form to its starting state; no list is read until a button or Enter asks for one. A
 * list request gathers dates, texts, gender and picker selections into one filter, and the sale
 * status object hands the matching rows back one at a time through a callback. The pickers get
 * their choices from that same object, narrowed by the gender chosen. The Excel export works on
 * what the grid holds and does no reading of its own.
 */
#include "frmsaleview.h"

#include "terminalsession.h"

#include "busyguard.h"
#include "cp949input.h"
#include "database.h"
#include "excelexport.h"
#include "layouthelpers.h"
#include "messages.h"
#include "multiselectpicker.h"
#include "spreadgrid.h"
#include "terminalboxes.h"
#include "terminalclock.h"
#include "windowkit.h"

#include <QDateEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

constexpr long kRed = 255;  // RGB 255, 0, 0 with red in the lowest byte
// Must equal the number of headings set up in Form_cls_rtn and the number of cells filled for a
// row; the export is given the same count.
constexpr int kColumns = 18;
// Counted from 1 as the grid counts, so this is the ninth heading, "구분". Moving that heading means
// changing this number too.
constexpr int kGubunCol = 9;
using windowkit::kChosenButton;
using windowkit::kListButton;
using windowkit::filterBox;
using windowkit::paint;



}  // namespace

// The order of the steps matters: the pickers are attached to the two filter buttons, and the
// reset writes to the grid, boxes, dates and radio buttons, so all of these must exist before the
// last two calls.
frmSaleView::frmSaleView(TerminalSession& session)
    : QDialog(nullptr, Qt::Dialog | Qt::FramelessWindowHint)
    , m_session(session)
    , m_logic(session.store)
{
    // The design's 15480 x 10935 twips.
    QVBoxLayout* outer =
        windowkit::blueWindow(this, QStringLiteral("frmSaleView"), QStringLiteral("판매현황"), 15480, 10935, &lblFExit1, &lblFTitle1);

    QFrame* panel = windowkit::greyFrame(this, QStringLiteral("Frame1"));
    auto* filters = new QHBoxLayout(panel);
    filters->setContentsMargins(6, 4, 6, 4);
    filters->setSpacing(4);

    auto* dates = new QWidget(panel);
    auto* dateCol = new QVBoxLayout(dates);
    dateCol->setContentsMargins(0, 0, 0, 0);
    dateCol->setSpacing(2);
    const auto makeDate = [&](const char* name) {
        auto* d = new QDateEdit(dates);
        d->setObjectName(QLatin1String(name));
        d->setCalendarPopup(true);
        d->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
        dateCol->addWidget(d);
        return d;
    };
    // Added before the start date, so the end of the period stands above its beginning in the
    // column.
    dtpEnd = makeDate("dtpEnd");
    dtpStart = makeDate("dtpStart");
    filters->addWidget(filterBox(panel, QStringLiteral("조회기간"), dates));

    auto* genders = new QWidget(panel);
    auto* genderCol = new QVBoxLayout(genders);
    genderCol->setContentsMargins(0, 0, 0, 0);
    genderCol->setSpacing(0);
    // The positions carry meaning: gender() tests button 1 for "남" and button 2 for "여", so
    // reordering the captions alone would filter by the wrong gender.
    const char* genderCaptions[] = {"전체", "남", "여"};
    for (int i = 0; i < 3; ++i) {
        optSchDivi[size_t(i)] = new QRadioButton(QString::fromUtf8(genderCaptions[i]), genders);
        optSchDivi[size_t(i)]->setObjectName(QStringLiteral("optSchDivi%1").arg(i));
        genderCol->addWidget(optSchDivi[size_t(i)]);
    }
    filters->addWidget(filterBox(panel, QStringLiteral("성별"), genders));

    cmdUniType = windowkit::button(panel, QStringLiteral("전체"), 34);
    cmdUniType->setObjectName(QStringLiteral("cmdUniType"));
    filters->addWidget(filterBox(panel, QStringLiteral("복종"), cmdUniType));
    cmdSerchSch = windowkit::button(panel, QStringLiteral("전체"), 34);
    cmdSerchSch->setObjectName(QStringLiteral("cmdSerchSch"));
    filters->addWidget(filterBox(panel, QStringLiteral("학교"), cmdSerchSch));

    const char* boxTitles[] = {"고객명", "연락처"};
    for (int i = 0; i < 2; ++i) {
        QLineEdit* box = new QLineEdit(panel);
        box->setObjectName(QStringLiteral("txtReturn%1").arg(i));
        box->setFont(windowkit::boxFont(11.25));
        box->setAlignment(Qt::AlignCenter);
        box->setMinimumWidth(96);
        gsSelectAllOnEntry(box);
        // Enter in either box runs the customer list, kind 0, whichever list was shown before.
        connect(box, &QLineEdit::returnPressed, this, [this] { cmdChoice_Click(0); });
        txtReturn[size_t(i)] = box;
        filters->addWidget(filterBox(panel, QString::fromUtf8(boxTitles[i]), box), 1);
    }
    // Twice the characters in CP949 bytes: 20 for the name, 13 for the telephone.
    gsLimitCp949(txtReturn[0], 40);
    gsLimitCp949(txtReturn[1], 26);

    const char* listCaptions[] = {"고객조회", "메모보기", "기간조회"};
    for (int i = 0; i < 3; ++i) {
        cmdChoice[size_t(i)] = windowkit::button(panel, QString::fromUtf8(listCaptions[i]), 50);
        cmdChoice[size_t(i)]->setObjectName(QStringLiteral("cmdChoice%1").arg(i));
        filters->addWidget(cmdChoice[size_t(i)]);
        // The loop variable is captured by value, because the click comes long after the loop has
        // ended; each button keeps its own number, which is also the kind of list it asks for.
        connect(cmdChoice[size_t(i)], &QPushButton::clicked, this, [this, i] { cmdChoice_Click(i); });
    }
    cmdExcel = windowkit::button(panel, QStringLiteral("Excel"), 50);
    cmdExcel->setObjectName(QStringLiteral("cmdExcel"));
    filters->addWidget(cmdExcel);
    cmdExit = windowkit::button(panel, QStringLiteral("종료"), 50);
    cmdExit->setObjectName(QStringLiteral("cmdExit"));
    paint(cmdExit, windowkit::kExitButton);
    filters->addWidget(cmdExit);
    for (QPushButton* b : {cmdChoice[0], cmdChoice[1], cmdChoice[2], cmdExcel, cmdExit})
        b->setMinimumWidth(66);

    auto* body = new QVBoxLayout;
    body->setContentsMargins(6, 6, 6, 6);
    body->setSpacing(6);
    body->addWidget(panel);
    GRPSP1 = new SpreadGrid(this);
    GRPSP1->setObjectName(QStringLiteral("GRPSP1"));
    body->addWidget(GRPSP1, 1);
    outer->addLayout(body, 1);

    connect(lblFExit1, &QPushButton::clicked, this, &frmSaleView::cmdExit_Click);
    connect(cmdExit, &QPushButton::clicked, this, &frmSaleView::cmdExit_Click);
    connect(cmdExcel, &QPushButton::clicked, this, &frmSaleView::cmdExcel_Click);

    buildPickers();
    Form_cls_rtn();
}

// Each picker is given a function that supplies its rows. The gender is read when that function
// runs, not here, so the choices follow the radio button as it stands at that moment.
void frmSaleView::buildPickers()
{
    Frame32 = windowkit::schoolPicker(cmdSerchSch, this, 2925, 1830);
    Frame32->setObjectName(QStringLiteral("Frame32"));
    Frame32->setFill([this]() -> std::optional<QList<MultiSelectPicker::Row>> {
        const auto picks = m_logic.pickerSchools(gender());
        // A failed read is passed on as no value, which keeps it distinct from a successful read
        // that found no schools.
        if (!picks)
            return std::nullopt;
        QList<MultiSelectPicker::Row> rows;
        for (const SaleStatusPick& s : *picks)
            rows.append({s.code, s.name, s.split});
        return rows;
    });
    Frame33 = windowkit::itemPicker(cmdUniType, this, 2640, 1275);
    Frame33->setObjectName(QStringLiteral("Frame33"));
    Frame33->setFill([this]() -> std::optional<QList<MultiSelectPicker::Row>> {
        const auto picks = m_logic.pickerItems(gender());
        if (!picks)
            return std::nullopt;
        QList<MultiSelectPicker::Row> rows;
        for (const SaleStatusPick& s : *picks)
            rows.append({s.code, s.name, s.split});
        return rows;
    });
    // The middle-school grid alone numbers its rows.
    SpreadGrid* first = Frame32->grid(0);
    first->setRowHeadersAutoText(true);
    first->setColWidth(0, 4);
    first->setText(0, 0, QStringLiteral("NO"));
}

void frmSaleView::Form_cls_rtn()
{
    // The order of the headings is the order in which cmdChoice_Click writes the cells. A failed
    // setup is only logged, and the form goes on with its defaults.
    const bool ok = gsSpreadSetup(*GRPSP1,
                                  {{"판매일", 9, "M", spread::KindStatic, 100},
                                   {"이름", 10, "M", spread::KindStatic, 100},
                                   {"연락처", 14, "M", spread::KindStatic, 100},
                                   {"성별", 5, "M", spread::KindStatic, 100},
                                   {"소속학교", 10, "L", spread::KindStatic, 100},
                                   {"학년", 5, "M", spread::KindStatic, 100},
                                   {"[반-번호]", 6, "L", spread::KindStatic, 100},
                                   {"전표[time]", 12, "L", spread::KindStatic, 100},
                                   {"구분", 5, "M", spread::KindStatic, 100},
                                   {"년식", 5, "M", spread::KindStatic, 100},
                                   {"품명", 14, "L", spread::KindStatic, 100},
                                   {"단가", 7, "R", spread::KindStatic, 100},
                                   {"Size", 4, "R", spread::KindStatic, 100},
                                   {"수량", 4, "R", spread::KindStatic, 100},
                                   {"예약", 4, "M", spread::KindStatic, 100},
                                   {"수선", 4, "M", spread::KindStatic, 100},
                                   {"택배", 4, "M", spread::KindStatic, 100},
                                   {"등록메모", 20, "L", spread::KindStatic, 100}});
    // Blank rows for the empty form; the first list request drops them and sizes the grid to its
    // result.
    GRPSP1->setMaxRows(30);
    gsSpreadColsFrozen(*GRPSP1, 9);
    if (!ok)
        gsErrorLog(GRPSP1->lastError(), QStringLiteral("frmSaleView : Form_cls_rtn"));

    for (QLineEdit* box : txtReturn) box->clear();
    const QDate today = terminalclock::today();
    // Where the earlier month is shorter, QDate takes its last day: from 31 May, three months back
    // is 28 or 29 February.
    dtpStart->setDate(today.addMonths(-3));
    dtpEnd->setDate(today);
    // The three radio buttons share one parent, so checking this one clears the other two.
    optSchDivi[0]->setChecked(true);
    paint(cmdChoice[0], kChosenButton);
    paint(cmdChoice[1], kListButton);
    paint(cmdChoice[2], kListButton);
}

// Gives the gender as the filter text used by both the list and the pickers; "전체" gives an empty
// string.
QString frmSaleView::gender() const
{
    if (optSchDivi[1]->isChecked())
        return QStringLiteral("남");
    if (optSchDivi[2]->isChecked())
        return QStringLiteral("여");
    return {};
}

void frmSaleView::cmdChoice_Click(int index)
{
    if (index < 0 || index > 2)
        return;
    for (int i = 0; i < 3; ++i) paint(cmdChoice[size_t(i)], i == index ? kChosenButton : kListButton);

    SaleStatusFilter f;
    // The button number is cast straight to the kind, so the enumerators must keep the values 0 to
    // 2 in button order. The range check above keeps other numbers out.
    f.kind = SaleStatusKind(index);
    f.name = txtReturn[0]->text();
    f.tel = txtReturn[1]->text();
    // The dates go in as eight digits without separators, so 5 March ends in 0305.
    f.from = dtpStart->date().toString(QStringLiteral("yyyyMMdd"));
    f.to = dtpEnd->date().toString(QStringLiteral("yyyyMMdd"));
    f.schools = Frame32->selection();
    f.items = Frame33->selection();
    f.gender = gender();

    // The old rows go before the read starts. When nothing matches, no callback comes to size the
    // grid again and it stays empty.
    GRPSP1->setMaxRows(0);
    BusyCursor busy;
    // Both guards last until the function returns and end in reverse order, this one before the
    // cursor.
    RedrawOff redraw{GRPSP1};
    const QString none;
    const QString zeroBlank = QStringLiteral("N");
    const QString cancelled = QString::fromUtf8(SaleStatus::kReturn);
    // A failed read leaves the grid without rows.
    m_logic.listRows(f, [&](int index, int count, const SaleStatusRow& row) {
        // The total comes with every row, but the grid is sized once, on the first, before any
        // cell is written. Here index is the row number from 0 and hides the button number of the
        // outer function.
        if (index == 0)
            GRPSP1->setMaxRows(count);
        const QStringList cells = SaleStatus::cells(row);
        // Rows and columns shift from 0-based to 1-based: the first row's c = 8 lands in row 1,
        // column 9. Only that column is given the return word to match, so the same word in a name
        // or memo is not passed as a match.
        for (int c = 0; c < kColumns; ++c)
            gsSpreadSetTextColor(*GRPSP1, index + 1, c + 1, cells.at(c), kRed, c + 1 == kGubunCol ? cancelled : none, zeroBlank);
    });
}

void frmSaleView::cmdExcel_Click()
{
    paint(cmdExcel, kListButton);
    const QString subtitle = QStringLiteral("    조회기간 : ") + dtpStart->date().toString(QStringLiteral("yyyy-MM-dd"))
        + QStringLiteral(" ~ ") + dtpEnd->date().toString(QStringLiteral("yyyy-MM-dd"));
    // The result replaces that of the previous export, so exportedFile() speaks for the latest one
    // only.
    m_exported = gsSpreadToExcel(QStringLiteral("판매현황"), kColumns, *GRPSP1, subtitle);
}

void frmSaleView::cmdExit_Click()
{
    close();
}
