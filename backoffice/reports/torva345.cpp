/*
 * Shows the sizes customers bought over a period in one grid, narrowed by school, year, gender,
 * name and phone, and exports that grid to Excel. The constructor only builds and wires the
 * controls; formLoad fills them through sFormInit, which also lays out the grid. A search gathers
 * the controls into one filter and hands it, with the grid, to the shared customer-size functions,
 * so no rows are kept here. The school box and m_schools have to stay in step, because both go
 * into that filter.
 */
#include "torva345.h"

#include "busyguard.h"
#include "cp949input.h"
#include "customersizesgrid.h"
#include "database.h"
#include "excelexport.h"
#include "layouthelpers.h"
#include "login.h"
#include "spreadgrid.h"
#include "formkit.h"

#include <QComboBox>
#include <QDate>
#include <QDateEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace formkit;

namespace {
// Passed to the export as a fixed number; the column layout itself is set by
// gsCustomerSizesGridLayout, so a column added there has to be counted here too.
constexpr int kColumns = 19;
}  // namespace

TORVA345::TORVA345() : BackOfficeScreen(345)
{
    // Search and Exit stay on the toolbars.
    disableButtons(QStringLiteral("TobToolBar1"), 2, 4);
    disableButtons(QStringLiteral("TobToolBar2"), 1, 3);
    Frame20 = new QGroupBox(body());
    Frame20->setObjectName(QStringLiteral("Frame20"));
    dtpStart = dateBox(Frame20, QStringLiteral("dtpStart"));
    dtpEnd = dateBox(Frame20, QStringLiteral("dtpEnd"));
    cboSchool = combo(Frame20, QStringLiteral("cboSchool"), 1800);
    cboYYYY = combo(Frame20, QStringLiteral("cboYYYY"), 900);
    cboSex = combo(Frame20, QStringLiteral("cboSex"), 900);
    txtCustom = new QLineEdit(Frame20);
    txtCustom->setObjectName(QStringLiteral("txtCustom"));
    txtCustom->setAlignment(Qt::AlignCenter);
    gsLimitCp949(txtCustom, 40);
    txtCustomTel = new QLineEdit(Frame20);
    txtCustomTel->setObjectName(QStringLiteral("txtCustomTel"));
    txtCustomTel->setAlignment(Qt::AlignCenter);
    gsLimitCp949(txtCustomTel, 26);
    cmdView = button(QStringLiteral("조회"), QStringLiteral("cmdView"), Frame20);
    cmdExcel = button(QStringLiteral("Excel"), QStringLiteral("cmdExcel"), Frame20);

    // The two dates and the tilde are wrapped in one widget, so that a single caption box can hold
    // them as a unit.
    auto* period = new QWidget(Frame20);
    auto* p = new QHBoxLayout(period);
    p->setContentsMargins(0, 0, 0, 0);
    p->addWidget(dtpStart);
    p->addWidget(new QLabel(QStringLiteral("~"), period));
    p->addWidget(dtpEnd);
    auto* schoolName = new QVBoxLayout;
    schoolName->addWidget(box(QStringLiteral("학교"), Frame20, {cboSchool}));
    schoolName->addWidget(box(QStringLiteral("이름"), Frame20, {txtCustom}));
    auto* yearTel = new QVBoxLayout;
    yearTel->addWidget(box(QStringLiteral("학년"), Frame20, {cboYYYY}));
    yearTel->addWidget(box(QStringLiteral("전화번호"), Frame20, {txtCustomTel}));
    auto* top = new QHBoxLayout(Frame20);
    top->setContentsMargins(4, 2, 4, 2);
    top->addWidget(box(QStringLiteral("기간"), Frame20, {period}));
    top->addLayout(schoolName);
    top->addLayout(yearTel);
    top->addWidget(box(QStringLiteral("성별"), Frame20, {cboSex}));
    top->addStretch(1);
    top->addWidget(cmdView);
    top->addWidget(cmdExcel);

    Frame21 = new QGroupBox(body());
    Frame21->setObjectName(QStringLiteral("Frame21"));
    SP21 = new SpreadGrid(Frame21);
    SP21->setObjectName(QStringLiteral("SP21"));
    auto* list = new QVBoxLayout(Frame21);
    list->setContentsMargins(4, 2, 4, 2);
    list->addWidget(SP21, 1);
    auto* layout = new QVBoxLayout(body());
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(Frame20);
    layout->addWidget(Frame21, 1);

    connect(cmdView, &QPushButton::clicked, this, &TORVA345::cmdView_Click);
    connect(cmdExcel, &QPushButton::clicked, this, &TORVA345::cmdExcel_Click);
    // Return moves on to the next control and does not start a search.
    for (QLineEdit* e : {txtCustom, txtCustomTel})
        connect(e, &QLineEdit::returnPressed, this, [this] { focusNextChild(); });
}

void TORVA345::formLoad() { sFormInit(); }

// A failed year lookup leaves the controls as they were. A failed or empty school list ends the
// method after the year, gender and date boxes are set, before the grid is laid out.
void TORVA345::sFormInit()
{
    const std::optional<QString> base = m_logic.baseYear(gsCompany);
    if (!base)
        return;
    // toInt gives 0 for empty or non-numeric text, so "2024" yields 2024 while "" falls back to
    // the current year of this PC.
    const int y = base->toInt() > 0 ? base->toInt() : QDate::currentDate().year();
    gsCustomerSizesChoices(cboYYYY, cboSex, y);
    dtpStart->setDate(QDate(y, 1, 1));
    // The end date comes from the database server's date, not from the PC clock.
    dtpEnd->setDate(formkit::dayOf(gfRdoGetDbSysDate()));
    cboSchool->clear();
    if (!m_logic.schools(gsCompany, m_schools).ok() || m_schools.isEmpty())
        return;
    // This extra entry takes position 0, so m_schools[0] stands at position 1 in the box,
    // m_schools[1] at 2, and so on.
    cboSchool->addItem(QStringLiteral("전체"));
    for (const SchoolChoice& s : m_schools)
        cboSchool->addItem(s.name);
    cboSchool->setCurrentIndex(0);
    gsCustomerSizesGridLayout(*SP21, m_logic);
    sGridClear();
}

// Empties the list and the two typed fields; period, school, year and gender keep their choices.
void TORVA345::sGridClear()
{
    // Going down to 0 first drops the old rows, so the 30 that follow start blank.
    SP21->setMaxRows(0);
    SP21->setMaxRows(30);
    txtCustom->clear();
    txtCustomTel->clear();
}

void TORVA345::m_clear() { sGridClear(); }

void TORVA345::m_Search() { cmdView_Click(); }

void TORVA345::cmdView_Click()
{
    const CustomerSizeFilter f =
        gfCustomerSizesFilter(gsCompany, dtpStart, dtpEnd, cboSchool, m_schools, cboYYYY, cboSex, txtCustom, txtCustomTel);
    gsCustomerSizesSearch(*SP21, m_logic, f);
}

// Writes the grid as it stands, without a new search. The subtitle gets the dates as eight digits,
// so 1 January 2024 goes in as 20240101.
void TORVA345::cmdExcel_Click()
{
    gsSpreadToExcel(m_logic.title(), kColumns, *SP21,
                    m_logic.exportSubtitle(dtpStart->date().toString(QStringLiteral("yyyyMMdd")),
                                           dtpEnd->date().toString(QStringLiteral("yyyyMMdd"))));
}
