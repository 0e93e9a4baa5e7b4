/*
 * Shows a filtered list of customers' sizes in a grid and exports that grid to a workbook. The
 * constructor builds the window and ends with sFormInit, which presets the period and choices,
 * loads the schools and lays out the headers. A search turns the widgets into one filter value and
 * hands it, with the grid and the logic object, to shared functions that do the reading and
 * filling. m_schools is loaded once and must stay in step with cboSchool, since the filter is
 * built from both.
 */
#include "frmtorva345.h"

#include "busyguard.h"
#include "cp949input.h"
#include "customersizesgrid.h"
#include "excelexport.h"
#include "login.h"
#include "spreadgrid.h"
#include "terminalboxes.h"
#include "terminalclock.h"
#include "terminalsession.h"
#include "windowkit.h"

#include <QComboBox>
#include <QDate>
#include <QDateEdit>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace windowkit;

namespace {
constexpr int kColumns = 19;
}  // namespace

// The session is not used: the logic object is default-constructed and the company comes from
// gsCompany.
frmTORVA345::frmTORVA345(TerminalSession&) : QDialog(nullptr, Qt::Dialog | Qt::FramelessWindowHint)
{
    QVBoxLayout* outer = blueWindow(this, QStringLiteral("frmTORVA345"), m_logic.title(), 15480, 10935, &lblFExit1,
                                    &lblFTitle1, Band::Dark);

    QFrame* band = filterBand(this);
    auto* filters = new QGridLayout(band);
    filters->setContentsMargins(6, 4, 6, 4);
    filters->setHorizontalSpacing(6);
    filters->setVerticalSpacing(2);

    QWidget* period = periodBox(band, &dtpStart, "dtpStart", &dtpEnd, "dtpEnd");
    filters->addWidget(filterBox(band, QStringLiteral("기간"), period, FilterCaption::Black), 0, 0, 2, 1, Qt::AlignTop);

    cboSchool = filterCombo(band, "cboSchool");
    cboSchool->setMinimumWidth(150);
    filters->addWidget(filterBox(band, QStringLiteral("학교"), cboSchool, FilterCaption::Black), 0, 1);
    txtCustom = new QLineEdit(band);
    txtCustom->setObjectName(QStringLiteral("txtCustom"));
    txtCustom->setAlignment(Qt::AlignCenter);
    filters->addWidget(filterBox(band, QStringLiteral("이름"), txtCustom, FilterCaption::Black), 1, 1);
    cboYYYY = filterCombo(band, "cboYYYY");
    cboYYYY->setMinimumWidth(80);
    filters->addWidget(filterBox(band, QStringLiteral("학년"), cboYYYY, FilterCaption::Black), 0, 2);
    txtCustomTel = new QLineEdit(band);
    txtCustomTel->setObjectName(QStringLiteral("txtCustomTel"));
    txtCustomTel->setAlignment(Qt::AlignCenter);
    filters->addWidget(filterBox(band, QStringLiteral("전화번호"), txtCustomTel, FilterCaption::Black), 1, 2);
    cboSex = filterCombo(band, "cboSex");
    cboSex->setMinimumWidth(80);
    filters->addWidget(filterBox(band, QStringLiteral("성별"), cboSex, FilterCaption::Black), 0, 3);
    // Twice the characters in CP949 bytes: 20 for the name, 13 for the telephone.
    gsLimitCp949(txtCustom, 40);
    gsLimitCp949(txtCustomTel, 26);
    for (QLineEdit* box : {txtCustom, txtCustomTel}) {
        gsSelectAllOnEntry(box);
        // Return moves on to the next field. focusNextChild is a protected member of QWidget,
        // hence the lambda instead of a direct connection.
        connect(box, &QLineEdit::returnPressed, this, [this] { focusNextChild(); });
    }

    cmdView = windowkit::button(band, QStringLiteral("조회"), 44);
    cmdView->setObjectName(QStringLiteral("cmdView"));
    cmdView->setMinimumWidth(100);
    filters->addWidget(cmdView, 0, 4, 2, 1, Qt::AlignTop);
    cmdExcel = windowkit::button(band, QStringLiteral("Excel"), 44);
    cmdExcel->setObjectName(QStringLiteral("cmdExcel"));
    cmdExcel->setMinimumWidth(100);
    filters->addWidget(cmdExcel, 0, 5, 2, 1, Qt::AlignTop);
    filters->setColumnStretch(6, 1);

    // SP21 must be created before sFormInit runs, which dereferences it for the headers.
    SP21 = gridUnder(this, outer, band, QStringLiteral("SP21"));

    connect(lblFExit1, &QPushButton::clicked, this, &QDialog::close);
    connect(cmdView, &QPushButton::clicked, this, &frmTORVA345::cmdView_Click);
    connect(cmdExcel, &QPushButton::clicked, this, &frmTORVA345::cmdExcel_Click);

    sFormInit();
}

void frmTORVA345::sFormInit()
{
    // A failed read of the base year leaves the dates, choices and headers unset.
    const std::optional<QString> base = m_logic.baseYear(gsCompany);
    if (!base)
        return;
    // toInt gives 0 for an empty or non-numeric text, and the current calendar year then steps in.
    // A base of "2025" starts the period on 1 January 2025, and the same year feeds the choices of
    // cboYYYY.
    const int y = base->toInt() > 0 ? base->toInt() : terminalclock::today().year();
    gsCustomerSizesChoices(cboYYYY, cboSex, y);
    dtpStart->setDate(QDate(y, 1, 1));
    dtpEnd->setDate(terminalclock::today());
    cboSchool->clear();
    // A failed read of the schools ends the set-up here, with the period and the other two combos
    // already filled.
    if (!m_logic.schools(gsCompany, m_schools).ok())
        return;
    // The first entry stands for all schools, so the school at index i of m_schools sits at combo
    // position i + 1. With no schools the combo stays empty and its index is -1.
    if (!m_schools.isEmpty()) {
        cboSchool->addItem(QStringLiteral("전체"));
        for (const SchoolChoice& s : m_schools)
            cboSchool->addItem(s.name);
        cboSchool->setCurrentIndex(0);
    }
    // Without a school in use the grid still shows its headers, empty.
    gsCustomerSizesGridLayout(*SP21, m_logic);
    txtCustom->clear();
    txtCustomTel->clear();
}

void frmTORVA345::cmdView_Click()
{
    // The combo and m_schools go in together because the combo holds names alone; the codes are in
    // the list.
    const CustomerSizeFilter f =
        gfCustomerSizesFilter(gsCompany, dtpStart, dtpEnd, cboSchool, m_schools, cboYYYY, cboSex, txtCustom, txtCustomTel);
    gsCustomerSizesSearch(*SP21, m_logic, f);
}

void frmTORVA345::cmdExcel_Click()
{
    // The subtitle takes its dates from the boxes at the moment of the click, 1 March 2025 as
    // "20250301". The result replaces that of the export before.
    m_exported = gsSpreadToExcel(m_logic.title(), kColumns, *SP21,
                                 m_logic.exportSubtitle(dtpStart->date().toString(QStringLiteral("yyyyMMdd")),
                                                        dtpEnd->date().toString(QStringLiteral("yyyyMMdd"))));
}
