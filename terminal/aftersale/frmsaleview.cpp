#include "frmsaleview.h"

#include "terminalsession.h"

#include "aftersaleparts.h"
#include "busyguard.h"
#include "cp949input.h"
#include "excelexport.h"
#include "layouthelpers.h"
#include "messages.h"
#include "multiselectpicker.h"
#include "popupparts.h"
#include "spreadgrid.h"
#include "terminalboxes.h"
#include "terminalclock.h"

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
constexpr int kColumns = 18;
constexpr int kGubunCol = 9;
using aftersaleparts::kChosenButton;
using aftersaleparts::kListButton;
using aftersaleparts::paint;


QGroupBox* filterBox(QWidget* parent, const QString& title, QWidget* content)
{
    auto* box = new QGroupBox(title, parent);
    auto* l = new QVBoxLayout(box);
    l->setContentsMargins(4, 2, 4, 4);
    l->addWidget(content);
    return box;
}

}  // namespace

frmSaleView::frmSaleView(TerminalSession& session)
    : QDialog(nullptr, Qt::Dialog | Qt::FramelessWindowHint)
    , m_session(session)
    , m_logic(session.store)
{
    setObjectName(QStringLiteral("frmSaleView"));
    setWindowTitle(QStringLiteral("판매현황"));
    setModal(true);
    // The design's 15480 x 10935 twips, kept inside a 1024 x 768 display.
    resize(qMin(gfTwipsToPixels(15480), 1020), gfTwipsToPixels(10935));
    setFont(popupparts::boxFont(9.75));
    setAutoFillBackground(true);
    QPalette blue = palette();
    blue.setColor(QPalette::Window, QColor(0, 0, 255));
    setPalette(blue);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);

    lblFExit1 = aftersaleparts::titleBand(this, outer, QStringLiteral("판매현황"), &lblFTitle1);

    auto* panel = new QFrame(this);
    panel->setObjectName(QStringLiteral("Frame1"));
    panel->setAutoFillBackground(true);
    QPalette grey = panel->palette();
    grey.setColor(QPalette::Window, QColor(224, 224, 224));
    grey.setColor(QPalette::WindowText, Qt::black);
    panel->setPalette(grey);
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
    dtpEnd = makeDate("dtpEnd");
    dtpStart = makeDate("dtpStart");
    filters->addWidget(filterBox(panel, QStringLiteral("조회기간"), dates));

    auto* genders = new QWidget(panel);
    auto* genderCol = new QVBoxLayout(genders);
    genderCol->setContentsMargins(0, 0, 0, 0);
    genderCol->setSpacing(0);
    const char* genderCaptions[] = {"전체", "남", "여"};
    for (int i = 0; i < 3; ++i) {
        optSchDivi[size_t(i)] = new QRadioButton(QString::fromUtf8(genderCaptions[i]), genders);
        optSchDivi[size_t(i)]->setObjectName(QStringLiteral("optSchDivi%1").arg(i));
        genderCol->addWidget(optSchDivi[size_t(i)]);
    }
    filters->addWidget(filterBox(panel, QStringLiteral("성별"), genders));

    cmdUniType = popupparts::button(panel, QStringLiteral("전체"), 34);
    cmdUniType->setObjectName(QStringLiteral("cmdUniType"));
    filters->addWidget(filterBox(panel, QStringLiteral("복종"), cmdUniType));
    cmdSerchSch = popupparts::button(panel, QStringLiteral("전체"), 34);
    cmdSerchSch->setObjectName(QStringLiteral("cmdSerchSch"));
    filters->addWidget(filterBox(panel, QStringLiteral("학교"), cmdSerchSch));

    const char* boxTitles[] = {"고객명", "연락처"};
    for (int i = 0; i < 2; ++i) {
        QLineEdit* box = new QLineEdit(panel);
        box->setObjectName(QStringLiteral("txtReturn%1").arg(i));
        box->setFont(popupparts::boxFont(11.25));
        box->setAlignment(Qt::AlignCenter);
        box->setMinimumWidth(96);
        gsSelectAllOnEntry(box);
        connect(box, &QLineEdit::returnPressed, this, [this] { cmdChoice_Click(0); });
        txtReturn[size_t(i)] = box;
        filters->addWidget(filterBox(panel, QString::fromUtf8(boxTitles[i]), box), 1);
    }
    // Twice the characters in CP949 bytes: 20 for the name, 13 for the telephone.
    gsLimitCp949(txtReturn[0], 40);
    gsLimitCp949(txtReturn[1], 26);

    const char* listCaptions[] = {"고객조회", "메모보기", "기간조회"};
    for (int i = 0; i < 3; ++i) {
        cmdChoice[size_t(i)] = popupparts::button(panel, QString::fromUtf8(listCaptions[i]), 50);
        cmdChoice[size_t(i)]->setObjectName(QStringLiteral("cmdChoice%1").arg(i));
        filters->addWidget(cmdChoice[size_t(i)]);
        connect(cmdChoice[size_t(i)], &QPushButton::clicked, this, [this, i] { cmdChoice_Click(i); });
    }
    cmdExcel = popupparts::button(panel, QStringLiteral("Excel"), 50);
    cmdExcel->setObjectName(QStringLiteral("cmdExcel"));
    filters->addWidget(cmdExcel);
    cmdExit = popupparts::button(panel, QStringLiteral("종료"), 50);
    cmdExit->setObjectName(QStringLiteral("cmdExit"));
    paint(cmdExit, aftersaleparts::kExitButton);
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

void frmSaleView::buildPickers()
{
    Frame32 = new MultiSelectPicker(cmdSerchSch, pickerTexts(true), this);
    Frame32->setObjectName(QStringLiteral("Frame32"));
    Frame32->setFill([this]() -> std::optional<QList<MultiSelectPicker::Row>> {
        const auto picks = m_logic.pickerSchools(gender());
        if (!picks)
            return std::nullopt;
        QList<MultiSelectPicker::Row> rows;
        for (const SaleStatusPick& s : *picks)
            rows.append({s.code, s.name, s.split});
        return rows;
    });

    Frame33 = new MultiSelectPicker(cmdUniType, pickerTexts(false), this);
    Frame33->setObjectName(QStringLiteral("Frame33"));
    // No item for the shop and gender: the grids show nothing to tick.
    Frame33->setEmptyFill(MultiSelectPicker::EmptyFill::ClearRows);
    Frame33->setFill([this]() -> std::optional<QList<MultiSelectPicker::Row>> {
        const auto picks = m_logic.pickerItems(gender());
        if (!picks)
            return std::nullopt;
        QList<MultiSelectPicker::Row> rows;
        for (const SaleStatusPick& s : *picks)
            rows.append({s.code, s.name, s.split});
        return rows;
    });

    const struct {
        MultiSelectPicker* picker;
        const char* grids;
        int n;
        int left, top;
    } places[] = {{Frame32, "SPLVL%1", 1, 2925, 1830}, {Frame33, "SPSubM%1", 2, 2640, 1275}};
    for (const auto& p : places) {
        for (int i = 0; i < 3; ++i)
            p.picker->grid(i)->setObjectName(QString::fromLatin1(p.grids).arg(i + 1));
        p.picker->applyButton()->setObjectName(QStringLiteral("cmdRun%1").arg(p.n));
        p.picker->cancelButton()->setObjectName(QStringLiteral("cmdExit%1").arg(p.n));
        // Enter in a search box makes a list; it must not also apply or cancel an open picker.
        p.picker->applyButton()->setAutoDefault(false);
        p.picker->cancelButton()->setAutoDefault(false);
        MultiSelectPicker* picker = p.picker;
        const int left = p.left;
        const int top = p.top;
        connect(picker, &MultiSelectPicker::opened, this, [this, picker, left, top] {
            picker->resize(gfTwipsToPixels(7980), qMin(gfTwipsToPixels(7455), height() - 8));
            picker->move(qMin(gfTwipsToPixels(left), qMax(0, width() - picker->width())),
                         qMin(gfTwipsToPixels(top), qMax(0, height() - picker->height())));
        });
    }
    // The middle-school grid alone numbers its rows.
    SpreadGrid* first = Frame32->grid(0);
    first->setRowHeadersAutoText(true);
    first->setColWidth(0, 4);
    first->setText(0, 0, QStringLiteral("NO"));
}

void frmSaleView::Form_cls_rtn()
{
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
    GRPSP1->setMaxRows(30);
    gsSpreadColsFrozen(*GRPSP1, 9);
    if (!ok)
        gsErrorLog(GRPSP1->lastError(), QStringLiteral("frmSaleView : Form_cls_rtn"));

    for (QLineEdit* box : txtReturn) box->clear();
    const QDate today = terminalclock::today();
    dtpStart->setDate(today.addMonths(-3));
    dtpEnd->setDate(today);
    optSchDivi[0]->setChecked(true);
    paint(cmdChoice[0], kChosenButton);
    paint(cmdChoice[1], kListButton);
    paint(cmdChoice[2], kListButton);
}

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
    f.kind = SaleStatusKind(index);
    f.name = txtReturn[0]->text();
    f.tel = txtReturn[1]->text();
    f.from = dtpStart->date().toString(QStringLiteral("yyyyMMdd"));
    f.to = dtpEnd->date().toString(QStringLiteral("yyyyMMdd"));
    f.schools = Frame32->selection();
    f.items = Frame33->selection();
    f.gender = gender();

    GRPSP1->setMaxRows(0);
    BusyCursor busy;
    RedrawOff redraw{GRPSP1};
    const QString none;
    const QString zeroBlank = QStringLiteral("N");
    const QString cancelled = QString::fromUtf8(SaleStatus::kReturn);
    // A failed read leaves the grid without rows.
    m_logic.listRows(f, [&](int index, int count, const SaleStatusRow& row) {
        if (index == 0)
            GRPSP1->setMaxRows(count);
        const QStringList cells = SaleStatus::cells(row);
        for (int c = 0; c < kColumns; ++c)
            gsSpreadSetTextColor(*GRPSP1, index + 1, c + 1, cells.at(c), kRed, c + 1 == kGubunCol ? cancelled : none, zeroBlank);
    });
}

void frmSaleView::cmdExcel_Click()
{
    paint(cmdExcel, kListButton);
    const QString subtitle = QStringLiteral("    조회기간 : ") + dtpStart->date().toString(QStringLiteral("yyyy-MM-dd"))
        + QStringLiteral(" ~ ") + dtpEnd->date().toString(QStringLiteral("yyyy-MM-dd"));
    m_exported = gsSpreadToExcel(QStringLiteral("판매현황"), kColumns, *GRPSP1, subtitle);
}

void frmSaleView::cmdExit_Click()
{
    close();
}
