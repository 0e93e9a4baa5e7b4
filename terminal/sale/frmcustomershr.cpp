/*
 * Shows the customer of the session's open order for correction, together with the sizes bought
 * earlier, winter in one grid and summer in the other. The constructor builds the widgets and then
 * fills them once from the session through Form_cls_rtn(). Saving goes through m_logic, and only a
 * successful save sets m_saved and accepts; closing leaves m_saved empty, which is how an opener
 * tells the two apart.
 */
#include "frmcustomershr.h"

#include "terminalsession.h"

#include "busyguard.h"
#include "cp949input.h"
#include "spreadgrid.h"
#include "terminalboxes.h"
#include "texthelpers.h"
#include "windowkit.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

// Created without a parent. An opener that wants it above its own window sets the parent
// afterwards and passes windowFlags() along, as setParent() would otherwise drop the dialog flags.
frmCustomerShr::frmCustomerShr(TerminalSession& session)
    : QDialog(nullptr, Qt::Dialog | Qt::FramelessWindowHint)
    , m_session(session)
    , m_logic(session)
{
    setObjectName(QStringLiteral("frmCustomerShr"));
    setWindowTitle(QStringLiteral("고객정보"));
    setModal(true);
    resize(420, 640);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    lblFExit1 = windowkit::titleBand(this, outer, QStringLiteral("고객정보"));

    auto* body = new QVBoxLayout;
    body->setContentsMargins(10, 8, 10, 10);
    body->setSpacing(6);
    auto* grid = new QGridLayout;
    // The first two captions belong to the read-only labels and the last four to the text boxes,
    // hence the i + 2 below: box 0 takes caption 2, "반", in grid row 2.
    const char* captions[] = {"학교", "입학년", "반", "번", "이름", "연락처"};
    for (int i = 0; i < 2; ++i) {
        lblCustom[size_t(i)] = new QLabel(this);
        lblCustom[size_t(i)]->setFont(windowkit::boxFont());
        grid->addWidget(new QLabel(QString::fromUtf8(captions[i]), this), i, 0);
        grid->addWidget(lblCustom[size_t(i)], i, 1);
    }
    for (int i = 0; i < 4; ++i) {
        txtCustom[size_t(i)] = new QLineEdit(this);
        txtCustom[size_t(i)]->setFont(windowkit::boxFont());
        grid->addWidget(new QLabel(QString::fromUtf8(captions[i + 2]), this), i + 2, 0);
        grid->addWidget(txtCustom[size_t(i)], i + 2, 1);
    }
    gsLimitCp949(txtCustom[0], CustomerEntry::kBanBytes);
    gsLimitCp949(txtCustom[1], CustomerEntry::kBunBytes);
    gsLimitCp949(txtCustom[2], CustomerEntry::kNameBytes);
    gsLimitCp949(txtCustom[3], CustomerEntry::kTelBytes);
    txtCustom[0]->setMaxLength(2);
    txtCustom[1]->setMaxLength(2);
    txtCustom[2]->setMaxLength(20);
    txtCustom[3]->setMaxLength(13);
    for (QLineEdit* box : txtCustom) {
        gsEnterMovesFocus(box);
        gsSelectAllOnEntry(box);
    }
    gsTelBox(txtCustom[3]);
    body->addLayout(grid);

    // Pass 0 builds the winter grid and pass 1 the summer grid. Form_cls_rtn() uses the same
    // numbering, so the two loops have to agree.
    for (int g = 0; g < 2; ++g) {
        body->addWidget(new QLabel(g == 0 ? QStringLiteral("○ 동복SIZE") : QStringLiteral("○ 하복SIZE"), this));
        auto* sp = new SpreadGrid(this);
        // Hidden row headers: the labels of column 1 name the rows.
        gsSpreadInit(*sp, QStringLiteral("굴림체"), 11, 18, 18, 1, 12632256, 3, false, false, 1);
        sp->setMaxCols(3);
        // Incremented before use, so the columns are numbered 1 to 3, matching setMaxCols(3) and
        // the cells written in Form_cls_rtn().
        int col = 0;
        for (const SpreadColumn& c : {SpreadColumn{"착용복종", 9, "M"}, SpreadColumn{"SIZE", 13, "M"}, SpreadColumn{"구매일", 14, "M"}})
            gsSpreadColSet(*sp, ++col, QString::fromUtf8(c.header), c.kind, c.width, c.editLen, QString::fromLatin1(c.align));
        sp->setMaxRows(5);
        sp->setMinimumHeight(170);
        body->addWidget(sp);
        (g == 0 ? GRPSP1 : GRPSP2) = sp;
    }
    auto* note = new QLabel(QStringLiteral("※ 품목별 최근 구매 내역입니다. (과거 자료조회는 판매현황에서 조회 바랍니다.)"), this);
    note->setWordWrap(true);
    body->addWidget(note);
    auto* buttons = new QHBoxLayout;
    cmdChoice = windowkit::button(this, QStringLiteral("수 정"));
    cmdExit = windowkit::button(this, QStringLiteral("닫 기"));
    buttons->addWidget(cmdChoice);
    buttons->addWidget(cmdExit);
    body->addLayout(buttons);
    outer->addLayout(body, 1);

    connect(cmdChoice, &QPushButton::clicked, this, &frmCustomerShr::cmdChoice_Click);
    connect(cmdExit, &QPushButton::clicked, this, &QDialog::reject);
    connect(lblFExit1, &QPushButton::clicked, this, &QDialog::reject);
    Form_cls_rtn();
}

// The history is looked up by the name and telephone stored in the session, not by what is in the
// boxes, so editing a box does not change the sizes shown.
void frmCustomerShr::Form_cls_rtn()
{
    lblCustom[0]->setText(m_session.order.schoolNm);
    lblCustom[1]->setText(m_session.order.ordYear);
    const QString texts[] = {m_session.order.schBan, m_session.order.schBun, m_session.order.custName, m_session.order.custTel};
    for (int i = 0; i < 4; ++i) txtCustom[size_t(i)]->setText(texts[i]);
    BusyCursor busy;
    for (int g = 0; g < 2; ++g) {
        const auto rows = m_logic.sizeHistory(g == 0 ? QStringLiteral("N") : QStringLiteral("S"), m_session.order.custName, m_session.order.custTel);
        // A failed read ends the filling: if winter fails, summer is not read either. The customer
        // texts are already in place by then, so the window remains usable for a correction.
        if (!rows)
            return;
        SpreadGrid* sp = g == 0 ? GRPSP1 : GRPSP2;
        for (int r = 0; r < rows->size(); ++r) {
            sp->setText(r + 1, 1, rows->at(r).label);
            sp->setText(r + 1, 2, rows->at(r).size);
            sp->setText(r + 1, 3, rows->at(r).handDt);
        }
    }
}

// Saves the four boxes as one snapshot. The outcome is shown for success and failure alike; after
// a failure the window stays open with the typed texts still there.
void frmCustomerShr::cmdChoice_Click()
{
    const CustomerTexts t{txtCustom[0]->text(), txtCustom[1]->text(), txtCustom[2]->text(), txtCustom[3]->text()};
    const Outcome r = whileBusy([&] { return m_logic.save(t); });
    gsShowOutcome(r);
    if (!r.ok())
        return;
    // Stored before accept() ends exec(), so saved() is ready when the opener continues.
    m_saved = t;
    accept();
}
