/*
 * Shows the held orders in a grid, with filters above it, and lets the clerk take one back or
 * delete it. m_rows is the master copy of what the grid shows: grid row n is m_rows[n - 1], and a
 * query or a deletion must change both together. Taking an order and leaving by the X both end in
 * leave, which stores the pick before it closes the dialog; the opener reads it through taken().
 * The notice about unfinished payments is a free function, because the day opening uses it without
 * this box.
 */
#include "frmsalewait.h"

#include "terminalsession.h"

#include "busyguard.h"
#include "cp949input.h"
#include "messages.h"
#include "spreadgrid.h"
#include "storecontext.h"
#include "terminalboxes.h"
#include "windowkit.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

// Builds the box and runs the first query before the dialog is shown. The query comes last because
// it reads the school list and the filter boxes and writes to the grid, so those have to exist and
// the list has to be loaded.
frmSaleWait::frmSaleWait(TerminalSession& session)
    : QDialog(nullptr, Qt::Dialog | Qt::FramelessWindowHint)
    , m_session(session)
    , m_logic(session.store, session.terminalId)
{
    setObjectName(QStringLiteral("frmSaleWait"));
    setWindowTitle(QStringLiteral("보관함 [보류정보]"));
    setModal(true);
    resize(760, 520);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    lblFExit1 = windowkit::titleBand(this, outer, QStringLiteral("보관함 [보류정보]"));

    auto* filters = new QHBoxLayout;
    filters->setContentsMargins(10, 8, 10, 8);
    filters->setSpacing(6);
    filters->addWidget(new QLabel(QStringLiteral("학교"), this));
    cboSchool = new QComboBox(this);
    cboSchool->setFont(windowkit::boxFont());
    cboSchool->setMinimumWidth(120);
    filters->addWidget(cboSchool);
    const char* captions[] = {"이름", "전화", "No"};
    for (int i = 0; i < 3; ++i) {
        filters->addWidget(new QLabel(QString::fromUtf8(captions[i]), this));
        txtWait[size_t(i)] = new QLineEdit(this);
        txtWait[size_t(i)]->setFont(windowkit::boxFont());
        txtWait[size_t(i)]->setAlignment(Qt::AlignCenter);
        txtWait[size_t(i)]->setMaxLength(20);
        // The hold number gets no stretch and is capped in width further down; the name and
        // telephone boxes share the space left over.
        filters->addWidget(txtWait[size_t(i)], i == 2 ? 0 : 1);
        connect(txtWait[size_t(i)], &QLineEdit::returnPressed, this, &frmSaleWait::sSelectQuery);
        gsSelectAllOnEntry(txtWait[size_t(i)]);
    }
    gsTelBox(txtWait[1]);
    gsLimitCp949(txtWait[0], 40);
    txtWait[2]->setMaximumWidth(60);
    cmdSerch = windowkit::button(this, QStringLiteral("조회"), 44);
    cmdGoSale = windowkit::button(this, QStringLiteral("판매\n가져가기"), 44);
    cmdDelete = windowkit::button(this, QStringLiteral("삭제"), 44);
    for (QPushButton* b : {cmdSerch, cmdGoSale, cmdDelete}) filters->addWidget(b);
    outer->addLayout(filters);

    SP1 = new SpreadGrid(this);
    // Rows 25 high and no row numbers, unlike the list grids of the screens.
    gsSpreadInit(*SP1, QStringLiteral("굴림체"), 11, 18, 25, 2, 12632256, 3, false, false, 1);
    SP1->setMaxCols(7);
    int col = 0;
    // The order here must match the cells array in sSelectQuery, which fills columns 1 to 7 by
    // position. The last column has width 0: it carries the order's sequence without showing it.
    for (const SpreadColumn& c : {SpreadColumn{"접수시간", 12, "M"}, SpreadColumn{"학교", 20, "M"}, SpreadColumn{"이름", 15, "M"},
                                  SpreadColumn{"전화번호", 17, "M"}, SpreadColumn{"No", 5, "M"}, SpreadColumn{"보류단계", 15, "M"},
                                  SpreadColumn{"SALESEQ", 0, "M"}})
        gsSpreadColSet(*SP1, ++col, QString::fromUtf8(c.header), c.kind, c.width, c.editLen, QString::fromLatin1(c.align));
    SP1->setMaxRows(0);
    auto* gridBox = new QVBoxLayout;
    gridBox->setContentsMargins(10, 0, 10, 10);
    gridBox->addWidget(SP1, 1);
    outer->addLayout(gridBox, 1);

    connect(lblFExit1, &QPushButton::clicked, this, &frmSaleWait::lblFExit1_Click);
    connect(cmdSerch, &QPushButton::clicked, this, &frmSaleWait::sSelectQuery);
    connect(cmdGoSale, &QPushButton::clicked, this, &frmSaleWait::cmdGoSale_Click);
    connect(cmdDelete, &QPushButton::clicked, this, &frmSaleWait::cmdDelete_Click);
    // A click on the header comes with a row below 1, which copyRowToFilters takes as a wish for
    // empty boxes. The double click ignores such rows, since cmdGoSale_Click goes by the active
    // row and would take an order the clerk did not point at.
    connect(SP1, &SpreadGrid::clicked, this, [this](int, int row) { copyRowToFilters(row); });
    connect(SP1, &SpreadGrid::doubleClicked, this, [this](int, int row) {
        if (row >= 1)
            cmdGoSale_Click();
    });

    gsComboReadCode(cboSchool, m_schools, QStringLiteral("SCHOOL"));
    sSelectQuery();
    // Judged on the rows just read: the notice, with a query of its own, is fetched when at least
    // one of them holds payments. If the first query failed, m_rows is empty and nothing is told
    // here.
    if (std::any_of(m_rows.cbegin(), m_rows.cend(), [](const HeldOrderRow& o) { return o.paid; }))
        gsTellUnfinishedPayments(m_session);
}

void gsTellUnfinishedPayments(const TerminalSession& session)
{
    // Uses its own HeldOrders on the session's store, so it needs no open box.
    HeldOrders held(session.store, session.terminalId);
    std::optional<QString> notice;
    {
        // The busy cursor covers the query alone and is gone before the message waits for the
        // clerk.
        BusyCursor busy;
        notice = held.unfinishedNotice();
    }
    if (notice)
        gfMessageText(*notice);
}

// Reads the held orders that match the filters and shows them. A failed read returns before m_rows
// or the grid is touched, so the old list stays usable and the two still agree.
void frmSaleWait::sSelectQuery()
{
    HeldOrderFilter f;
    f.schoolCd = m_schools.code(cboSchool->currentIndex());
    f.name = txtWait[0]->text();
    f.tel = txtWait[1]->text();
    f.waitNo = txtWait[2]->text();
    BusyCursor busy;
    // The date goes in without its hyphens, "2030-03-05" as "20300305". The dashes are removed
    // from a temporary copy, so the session keeps its own form.
    const std::optional<QList<HeldOrderRow>> rows = m_logic.sSelectQuery(QString(m_session.store.saleDate).remove(QLatin1Char('-')), f);
    if (!rows)
        return;
    m_rows = *rows;
    // Going down to no rows first drops the old cells, so nothing of the former list shows through
    // in the new one.
    SP1->setMaxRows(0);
    SP1->setMaxRows(int(m_rows.size()));
    for (int r = 0; r < m_rows.size(); ++r) {
        const HeldOrderRow& o = m_rows.at(r);
        const QString cells[] = {o.regTm, o.schoolName, o.custName, o.custTel, o.waitNo, HeldOrders::stateText(o), o.ordSeq};
        // The grid counts rows and columns from 1, the lists from 0.
        for (int c = 0; c < 7; ++c) SP1->setText(r + 1, c + 1, cells[c]);
    }
}

// Puts the clicked order's values into the filters, so the next query narrows to it. The text
// boxes are emptied first, also for a row outside the list; in that case the school keeps its
// selection.
void frmSaleWait::copyRowToFilters(int row)
{
    for (QLineEdit* box : txtWait) box->clear();
    if (row < 1 || row > m_rows.size())
        return;
    const HeldOrderRow& o = m_rows.at(row - 1);
    gfbComboFindName(cboSchool, m_schools, o.schoolName);
    txtWait[0]->setText(o.custName);
    txtWait[1]->setText(o.custTel);
    txtWait[2]->setText(o.waitNo);
}

void frmSaleWait::cmdGoSale_Click()
{
    const int row = SP1->activeRow();
    // Nothing to take back without a held order in the current row.
    if (row < 1 || row > m_rows.size())
        return;
    // leave reads m_rows at row - 1 without a check of its own, so the range test above has to
    // come first.
    leave(row);
}

void frmSaleWait::cmdDelete_Click()
{
    const int row = SP1->activeRow();
    if (row < 1 || row > m_rows.size())
        return;
    // A copy, so the keys passed to deleteOrder do not depend on the list staying unchanged during
    // the call.
    const HeldOrderRow o = m_rows.at(row - 1);
    const Outcome r = whileBusy([&] { return m_logic.deleteOrder(o.ordDt, o.ordSeq); });
    gsShowOutcome(r);
    if (!r.ok())
        return;
    // The order leaves both the list and the grid at the same position, which keeps the later rows
    // matched without a new query. With four orders and row 2 deleted, the former row 3 becomes
    // row 2 in both. A refused deletion returns earlier and changes neither.
    m_rows.removeAt(row - 1);
    SP1->deleteRows(row);
    SP1->setMaxRows(int(m_rows.size()));
}

void frmSaleWait::lblFExit1_Click()
{
    leave(0);
}

// Row 0 stands for leaving without an order and gives a pick with empty fields; a higher row must
// lie within m_rows. The X is thus also an accepted close, told apart by the empty pick, while
// Escape leaves m_taken unset.
void frmSaleWait::leave(int row)
{
    const HeldOrderRow o = row >= 1 ? m_rows.at(row - 1) : HeldOrderRow{};
    // Set before accept(), because that ends the dialog and the opener may read the pick right
    // after.
    m_taken = HeldPick{o.waitNo, o.ordSeq, o.ordDt};
    accept();
}
