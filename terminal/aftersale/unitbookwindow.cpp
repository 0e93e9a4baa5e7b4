/*
 * Builds the dialog that the hand-over and shipping books share, and leaves the making of a list
 * to the subclass through the pure virtual cmdChoice_Click. The subclass sets the columns with
 * setupGrid, since the constructor makes the grid without them. For a list, filter() gathers the
 * inputs, chooseList marks the button and showRows fills the grid together with m_keys.
 * tickedUnits and tickedRows then read the ticks back by position, so grid row r and m_keys[r - 1]
 * must go on meaning the same unit.
 */
#include "unitbookwindow.h"

#include "busyguard.h"
#include "cp949input.h"
#include "database.h"
#include "layouthelpers.h"
#include "multiselectpicker.h"
#include "spreadgrid.h"
#include "terminalboxes.h"
#include "terminalclock.h"
#include "terminalsession.h"
#include "texthelpers.h"
#include "unitlist.h"
#include "windowkit.h"

#include <QDateEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

using windowkit::kChosenButton;
using windowkit::kListButton;
using windowkit::filterBox;
using windowkit::paint;


QDateEdit* dateBox(QWidget* parent, const char* name)
{
    auto* d = new QDateEdit(parent);
    d->setObjectName(QLatin1String(name));
    d->setCalendarPopup(true);
    d->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    return d;
}

}  // namespace

// Clicks and Enter reach cmdChoice_Click through lambdas that run only on a later signal. It must
// not be called from this constructor, because the subclass that implements it does not exist yet
// at that point.
UnitBookWindow::UnitBookWindow(TerminalSession& session, const QString& title, const QStringList& listCaptions,
                               const QString& paymentCaption, const QStringList& paymentButtons, int tickCol)
    : QDialog(nullptr, Qt::Dialog | Qt::FramelessWindowHint)
    , m_session(session)
    , m_books(session.store)
    , m_tickCol(tickCol)
{
    setWindowTitle(QStringLiteral("택배"));
    windowkit::listWindow(this, 15450, 10935);
    QVBoxLayout* outer = windowkit::blueFrame(this, title, &lblFExit1, &lblFTitle1, QMargins(), windowkit::Band::Light);
    connect(lblFExit1, &QPushButton::clicked, this, &QDialog::close);

    QFrame* panel = windowkit::greyFrame(this);
    auto* bands = new QVBoxLayout(panel);
    bands->setContentsMargins(6, 4, 6, 4);
    bands->setSpacing(4);
    m_filterRow = new QHBoxLayout;
    m_filterRow->setSpacing(4);
    bands->addLayout(m_filterRow);

    auto* dates = new QWidget(panel);
    auto* dateCol = new QVBoxLayout(dates);
    dateCol->setContentsMargins(0, 0, 0, 0);
    dateCol->setSpacing(2);
    dtpEnd = dateBox(dates, "dtpEnd");
    dtpStart = dateBox(dates, "dtpStart");
    dateCol->addWidget(dtpEnd);
    dateCol->addWidget(dtpStart);
    m_filterRow->addWidget(filterBox(panel, QStringLiteral("조회기간"), dates));

    cmdSerchSch = windowkit::button(panel, QStringLiteral("전체"), 34);
    cmdSerchSch->setObjectName(QStringLiteral("cmdSerchSch"));
    cmdSerchSch->setMinimumWidth(70);
    m_filterRow->addWidget(filterBox(panel, QStringLiteral("학교"), cmdSerchSch));

    const auto filterText = [&](const char* name, int bytes) {
        auto* box = new QLineEdit(panel);
        box->setObjectName(QLatin1String(name));
        box->setFont(windowkit::boxFont(11.25));
        box->setAlignment(Qt::AlignCenter);
        box->setMinimumWidth(110);
        gsLimitCp949(box, bytes);
        gsSelectAllOnEntry(box);
        // Enter asks for list 0, whichever list was shown last. This inner lambda captures only
        // `this` because it outlives the constructor's locals, which the outer lambda takes by
        // reference.
        connect(box, &QLineEdit::returnPressed, this, [this] { cmdChoice_Click(0); });
        return box;
    };
    // Twice the characters in CP949 bytes: 20 for the name, 13 for the telephone.
    txtName = filterText("txtName", 40);
    txtTel = filterText("txtTel", 26);
    // A digit takes one byte in CP949, so the byte limit alone would let 26 digits through; the
    // character limit holds the box to 13.
    txtTel->setMaxLength(13);
    gsTelBox(txtTel);
    m_filterRow->addWidget(filterBox(panel, QStringLiteral("이름"), txtName), 1);
    m_filterRow->addWidget(filterBox(panel, QStringLiteral("전화"), txtTel), 1);
    for (int i = 0; i < listCaptions.size(); ++i) {
        auto* b = windowkit::button(panel, listCaptions.at(i), 50);
        b->setObjectName(QStringLiteral("cmdChoice%1").arg(i));
        b->setMinimumWidth(66);
        paint(b, i == 0 ? kChosenButton : kListButton);
        m_filterRow->addWidget(b);
        // The caption's position is the index handed to cmdChoice_Click, so reordering
        // listCaptions changes which list a button asks for.
        connect(b, &QPushButton::clicked, this, [this, i] { cmdChoice_Click(i); });
        cmdChoice << b;
    }

    m_actionRow = new QHBoxLayout;
    m_actionRow->setSpacing(6);
    bands->addLayout(m_actionRow);
    m_actionRow->addStretch(1);
    m_actionRow->addWidget(new QLabel(paymentCaption, panel));
    txtPaymentNM = new QLineEdit(panel);
    txtPaymentNM->setObjectName(QStringLiteral("txtPaymentNM"));
    txtPaymentNM->setFont(windowkit::boxFont(11.25));
    txtPaymentNM->setAlignment(Qt::AlignCenter);
    txtPaymentNM->setMinimumWidth(150);
    gsSelectAllOnEntry(txtPaymentNM);
    m_actionRow->addWidget(txtPaymentNM);
    dtpPamentDT = dateBox(panel, "dtpPamentDT");
    m_actionRow->addWidget(dtpPamentDT);
    for (int i = 0; i < 2; ++i) {
        // value(i) gives an empty caption where at(i) would fail, should fewer than two captions
        // be passed.
        cmdPayment[i] = windowkit::button(panel, paymentButtons.value(i), 40);
        cmdPayment[i]->setObjectName(QStringLiteral("cmdPayment%1").arg(i));
        cmdPayment[i]->setMinimumWidth(90);
        paint(cmdPayment[i], kListButton);
        m_actionRow->addWidget(cmdPayment[i]);
    }

    auto* body = new QVBoxLayout;
    body->setContentsMargins(6, 6, 6, 6);
    body->setSpacing(6);
    body->addWidget(panel);
    GRPSP1 = new SpreadGrid(this);
    GRPSP1->setObjectName(QStringLiteral("GRPSP1"));
    body->addWidget(GRPSP1, 1);
    outer->addLayout(body, 1);
    connect(GRPSP1, &SpreadGrid::clicked, this, &UnitBookWindow::GRPSP1_Click);

    const MultiSelectPicker::Texts schools = pickerTexts(true);
    Frame3 = new MultiSelectPicker(cmdSerchSch, schools, this);
    Frame3->setObjectName(QStringLiteral("Frame3"));
    for (int i = 0; i < 3; ++i)
        Frame3->grid(i)->setObjectName(QStringLiteral("SPLVL%1").arg(i + 1));
    // Enter in the name or telephone box makes a list; an auto-default button of the picker could
    // be pressed by the same key.
    Frame3->applyButton()->setAutoDefault(false);
    Frame3->cancelButton()->setAutoDefault(false);
    Frame3->setFill([this]() -> std::optional<QList<MultiSelectPicker::Row>> {
        const auto schools = m_books.schools();
        // A failed read is passed on as no value, which keeps it apart from a company without
        // schools, an empty list.
        if (!schools)
            return std::nullopt;
        QList<MultiSelectPicker::Row> rows;
        for (const UnitBookSchool& s : *schools)
            rows.append({s.code, s.name, s.split});
        return rows;
    });
    connect(Frame3, &MultiSelectPicker::opened, this, [this] {
        // Done at each opening, as the window may have changed size. The size comes first because
        // the place is worked out from it: with a picker 532 pixels wide in a window of 700, the
        // left edge is at most 168, and in a window of 500 it is 0 rather than -32.
        Frame3->resize(gfTwipsToPixels(7980), qMin(gfTwipsToPixels(7455), height() - 8));
        Frame3->move(qMin(gfTwipsToPixels(2925), qMax(0, width() - Frame3->width())),
                     qMin(gfTwipsToPixels(1830), qMax(0, height() - Frame3->height())));
    });

    const QDate today = terminalclock::today();
    // addMonths keeps the date valid: from 31 May it goes to the last day of February.
    dtpStart->setDate(today.addMonths(-3));
    dtpEnd->setDate(today);
    dtpPamentDT->setDate(today);
}

// Columns are numbered from 1 in the order given, so that order must agree with the tick column
// passed to the constructor. A column that fails is logged and the window carries on.
void UnitBookWindow::setupGrid(std::initializer_list<SpreadColumn> columns)
{
    // No row numbers; the grid's own mode kept, so the tick boxes can be clicked.
    gsSpreadInit(*GRPSP1, QStringLiteral("굴림체"), 10, 18, 18, 0, 0xC0C0C0, 3, false, true, 1);
    GRPSP1->setMaxCols(int(columns.size()));
    bool ok = true;
    int col = 0;
    // `ok` stands after the call on purpose: put first, it would short-circuit after one failure
    // and leave the remaining columns unset.
    for (const SpreadColumn& c : columns)
        ok = gsSpreadColSet(*GRPSP1, ++col, QString::fromUtf8(c.header), c.kind, c.width, 100, QString::fromLatin1(c.align)) && ok;
    GRPSP1->setMaxRows(30);
    gsSpreadColsFrozen(*GRPSP1, 7);
    gsSpreadColMerge(*GRPSP1, 1, 5);
    if (!ok)
        gsErrorLog(GRPSP1->lastError(), QStringLiteral("frmPament : Form_cls_rtn"));
}

UnitBookFilter UnitBookWindow::filter() const
{
    // The values go in by position, in the member order of UnitBookFilter. Name and telephone are
    // both strings, so swapping them would still compile.
    return {dtpStart->date(), dtpEnd->date(), Frame3->selection(), txtName->text(), txtTel->text()};
}

void UnitBookWindow::chooseList(int index)
{
    m_lastList = index;
    for (int i = 0; i < cmdChoice.size(); ++i)
        paint(cmdChoice.at(i), i == index ? kChosenButton : kListButton);
}

void UnitBookWindow::paintPayment(int index)
{
    // An index other than 0 or 1, such as -1, leaves both buttons in the plain colour.
    for (int i = 0; i < 2; ++i)
        paint(cmdPayment[i], i == index ? kChosenButton : kListButton);
}

void UnitBookWindow::showRows(const QList<UnitBookRow>& rows, int columns)
{
    // Only the unit part of a row goes to the grid; the credit flag is not shown from here, so a
    // caller that needs it must use its own rows.
    QList<UnitRow> units;
    for (const UnitBookRow& r : rows)
        units.append(r.unit);
    RedrawOff redraw{GRPSP1};
    unitlist::show(*GRPSP1, columns, units, &m_keys);
}

QList<UnitKey> UnitBookWindow::tickedUnits() const
{
    return unitlist::ticked(*GRPSP1, m_tickCol, m_keys);
}

QList<int> UnitBookWindow::tickedRows() const
{
    QList<int> out;
    // Grid rows count from 1 and the result from 0, so ticks in rows 3 and 5 give 2 and 4. The
    // bound on m_keys leaves out blank grid rows below the list. The comparison is between
    // strings: an empty cell and "0" are not above "0", while "1" is.
    for (int r = 1; r <= GRPSP1->MaxRows() && r - 1 < m_keys.size(); ++r)
        if (GRPSP1->value(r, m_tickCol) > QStringLiteral("0"))
            out << r - 1;
    return out;
}

void UnitBookWindow::GRPSP1_Click(int col, int row)
{
    if (row != 0 || col != m_tickCol)
        return;
    // The first row decides for the whole list: ticks 1, 0, 1 all become 0, and 0, 1, 1 all become
    // 1.
    const QString mark = GRPSP1->value(1, m_tickCol) == QLatin1String("1") ? QStringLiteral("0") : QStringLiteral("1");
    for (int r = 1; r <= GRPSP1->DataRowCnt(); ++r)
        gsSpreadSetValue(*GRPSP1, r, m_tickCol, mark, 255, QString());
}
