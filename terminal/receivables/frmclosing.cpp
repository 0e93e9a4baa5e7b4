/*
 * The closing window: it shows the card takings of a period and of one day beside that day's
 * closing sheet, and lets the clerk close, print or reopen the day. A query fills both grids, then
 * the sheet, then the cash balance, and each later action works from what it left in m_sheet,
 * m_balance and m_shownDay. After a closing or reopening the window queries again rather than
 * patching its labels, so it shows what the database now holds. Amounts and storage rules are left
 * to DayClosing; here lie the order of the steps and the questions put to the clerk.
 */
#include "frmclosing.h"

#include "terminalsession.h"

#include "busyguard.h"
#include "layouthelpers.h"
#include "numbers.h"
#include "spreadgrid.h"
#include "terminalboxes.h"
#include "terminalclock.h"
#include "texthelpers.h"
#include "windowkit.h"

#include <QDateEdit>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr long kRed = 255;  // RGB 255, 0, 0 with red in the lowest byte
constexpr long kGridLines = 12632256;
// Empty rows drawn before the first query, so the grids do not open blank. A query removes them
// before it appends its own.
constexpr int kGridRows = 30;

// One framed box of the closing sheet, used for headings, captions and values alike. The
// background colour shows only because autoFillBackground is on, as a plain label does not paint
// its Window colour.
QLabel* cell(QWidget* parent, const QString& text, Qt::Alignment align, bool header = false)
{
    auto* l = new QLabel(text, parent);
    l->setAlignment(align | Qt::AlignVCenter);
    l->setFrameShape(QFrame::Box);
    l->setMinimumHeight(26);
    l->setFont(windowkit::boxFont(header ? 10.5 : 11));
    l->setAutoFillBackground(true);
    QPalette pal = l->palette();
    pal.setColor(QPalette::Window, header ? QColor(0xA6, 0xCA, 0xF0) : Qt::white);
    pal.setColor(QPalette::WindowText, Qt::black);
    l->setPalette(pal);
    return l;
}

// The object name lets the widget be found by name; the display format matches the ISO dates of
// the labels beside it.
QDateEdit* datePicker(QWidget* parent, const char* name)
{
    auto* d = new QDateEdit(parent);
    d->setObjectName(QLatin1String(name));
    d->setCalendarPopup(true);
    d->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    return d;
}

}  // namespace

// Builds the widgets by hand and fills them last. m_logic keeps a reference to the session's store
// context, so the session must outlive the window.
frmClosing::frmClosing(TerminalSession& session)
    : QDialog(nullptr, Qt::Dialog | Qt::FramelessWindowHint)
    , m_session(session)
    , m_logic(session.store)
{
    setObjectName(QStringLiteral("frmClosing"));
    setWindowTitle(QStringLiteral("마감"));
    setModal(true);
    // The design's 14895 x 9285 twips, kept inside a 1024 x 768 display.
    resize(qMin(gfTwipsToPixels(14895), 1020), qMin(gfTwipsToPixels(9285), 760));
    setFont(windowkit::boxFont(10));
    setAutoFillBackground(true);
    QPalette back = palette();
    back.setColor(QPalette::Window, QColor(224, 224, 224));
    back.setColor(QPalette::WindowText, Qt::black);
    setPalette(back);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    lblFExit1 = windowkit::titleBand(this, outer, QStringLiteral("영업마감"), &lblFTitle1);

    auto* body = new QVBoxLayout;
    body->setContentsMargins(8, 6, 8, 8);
    body->setSpacing(6);
    outer->addLayout(body, 1);

    // The shop, the day and the three buttons of the head.
    auto* head = new QHBoxLayout;
    auto* storeBox = new QGroupBox(QStringLiteral("매장"), this);
    auto* storeRow = new QHBoxLayout(storeBox);
    storeRow->setContentsMargins(6, 2, 6, 4);
    lblStoreNM = new QLabel(storeBox);
    lblStoreNM->setObjectName(QStringLiteral("lblStoreNM"));
    lblStoreNM->setFont(windowkit::boxFont(12));
    lblStoreNM->setMinimumWidth(200);
    storeRow->addWidget(lblStoreNM);
    head->addWidget(storeBox, 1);
    auto* dayBox = new QGroupBox(QStringLiteral("조회일"), this);
    auto* dayRow = new QHBoxLayout(dayBox);
    dayRow->setContentsMargins(6, 2, 6, 4);
    dtpEnd = datePicker(dayBox, "dtpEnd");
    dtpEnd->setFont(windowkit::boxFont(12));
    dayRow->addWidget(dtpEnd);
    head->addWidget(dayBox);
    // The position in this array is the index that cmdChoice_Click() switches on: 0 query, 1
    // close, 2 print, 3 reopen. Reordering the captions means reordering the cases.
    const char* captions[4] = {"조회", "마감", "출력", "수정"};
    for (int i = 0; i < 4; ++i) {
        cmdChoice[size_t(i)] = windowkit::button(this, QString::fromUtf8(captions[i]), 46);
        cmdChoice[size_t(i)]->setObjectName(QStringLiteral("cmdChoice%1").arg(i));
        cmdChoice[size_t(i)]->setMinimumWidth(90);
        // The index is captured by value; a reference to the loop variable would be dangling by
        // the time of a click.
        connect(cmdChoice[size_t(i)], &QPushButton::clicked, this, [this, i] { cmdChoice_Click(i); });
        // The fourth button is made here with the others but placed further down, beside the note
        // on closing again.
        if (i < 3)
            head->addWidget(cmdChoice[size_t(i)]);
    }
    body->addLayout(head);

    // 누계 and 일계 side by side, the sheet on the right.
    auto* panes = new QHBoxLayout;
    panes->setSpacing(8);
    // Builds one titled grid and hands the new grid back through the pointer reference, so the
    // member is set by the call. A start picker is placed before the end date when given; the
    // single-day pane passes none.
    const auto gridPane = [&](const char* title, int index, SpreadGrid*& grid, const char* name, QDateEdit* start) {
        auto* pane = new QVBoxLayout;
        auto* top = new QHBoxLayout;
        auto* caption = new QLabel(QString::fromUtf8(title), this);
        caption->setFont(windowkit::boxFont(12));
        top->addWidget(caption);
        lblSerchDt[size_t(index)] = new QLabel(this);
        lblSerchDt[size_t(index)]->setObjectName(QStringLiteral("lblSerchDt%1").arg(index));
        if (start) {
            top->addWidget(start);
            top->addWidget(new QLabel(QStringLiteral("~"), this));
        }
        top->addWidget(lblSerchDt[size_t(index)]);
        top->addStretch(1);
        pane->addLayout(top);
        grid = new SpreadGrid(this);
        grid->setObjectName(QLatin1String(name));
        pane->addWidget(grid, 1);
        panes->addLayout(pane, 5);
    };
    // Has to exist before the first gridPane() call, which places it in the heading.
    dtpStart = datePicker(this, "dtpStart");
    gridPane("누계", 0, GRPSP1, "GRPSP1", dtpStart);
    gridPane("일계", 1, GRPSP2, "GRPSP2", nullptr);

    auto* sheetPane = new QVBoxLayout;
    auto* closeRow = new QHBoxLayout;
    auto* closeCaption = new QLabel(QStringLiteral("마감"), this);
    closeCaption->setFont(windowkit::boxFont(12));
    closeRow->addWidget(closeCaption);
    lblCloseTm = new QLabel(this);
    lblCloseTm->setObjectName(QStringLiteral("lblCloseTm"));
    lblCloseTm->setFont(windowkit::boxFont(12));
    lblCloseTm->setMinimumWidth(80);
    closeRow->addWidget(lblCloseTm);
    closeRow->addStretch(1);
    sheetPane->addLayout(closeRow);

    auto* sheet = new QGridLayout;
    sheet->setSpacing(0);
    const Qt::Alignment centre = Qt::AlignHCenter;
    const Qt::Alignment right = Qt::AlignRight;
    sheet->addWidget(cell(this, QStringLiteral("항목"), centre, true), 0, 0);
    sheet->addWidget(cell(this, QStringLiteral("계정"), centre, true), 0, 1);
    sheet->addWidget(cell(this, QStringLiteral("금액"), centre, true), 0, 2);
    // Ten value boxes: 0 to 6 are the sales figures in the order of the accounts below, 7 the
    // balance, 8 the account refunds and 9 the cash settlement. showSheet() and txtValue_Enter()
    // rely on these positions.
    for (int i = 0; i < 10; ++i) {
        lblValue[size_t(i)] = cell(this, QString(), right);
        lblValue[size_t(i)]->setObjectName(QStringLiteral("lblValue%1").arg(i));
        lblValue[size_t(i)]->setMinimumWidth(130);
    }
    // Spans rows 1 to 7, one for each account; the cash block below spans rows 8 to 10 in the same
    // way.
    sheet->addWidget(cell(this, QStringLiteral("매출"), centre, true), 1, 0, 7, 1);
    const char* accounts[7] = {"이체", "카드", "현금", "계좌", "외상", "유통", "합계"};
    for (int i = 0; i < 7; ++i) {
        sheet->addWidget(cell(this, QString::fromUtf8(accounts[i]), centre), 1 + i, 1);
        sheet->addWidget(lblValue[size_t(i)], 1 + i, 2);
    }
    sheet->addWidget(cell(this, QStringLiteral("시제\n[현금]"), centre, true), 8, 0, 3, 1);
    const char* typed[2] = {"수입", "지출"};
    for (int i = 0; i < 2; ++i) {
        sheet->addWidget(cell(this, QString::fromUtf8(typed[i]), centre), 8 + i, 1);
        QLineEdit* box = new QLineEdit(this);
        box->setObjectName(QStringLiteral("txtValue%1").arg(i));
        box->setAlignment(Qt::AlignRight);
        box->setFont(windowkit::boxFont(11));
        // Ties in with the limit DayClosing sets for typed amounts. It counts characters, so
        // separators use up room: "9,999,999,999" fills the box.
        box->setMaxLength(13);
        box->setMinimumHeight(26);
        gsSelectAllOnEntry(box);
        // Runs on each change of the text, including those made by the program when a stored sheet
        // is shown.
        connect(box, &QLineEdit::textChanged, this, [box] { gsNumberFormat(box); });
        // Return works out the balance anew. Typing alone does not, so until then the two result
        // boxes keep their last values.
        connect(box, &QLineEdit::returnPressed, this, &frmClosing::txtValue_Enter);
        txtValue[size_t(i)] = box;
        sheet->addWidget(box, 8 + i, 2);
    }
    sheet->addWidget(cell(this, QStringLiteral("잔액"), centre), 10, 1);
    sheet->addWidget(lblValue[7], 10, 2);
    sheet->addWidget(cell(this, QStringLiteral("계좌 환불"), centre, true), 11, 0, 1, 2);
    sheet->addWidget(lblValue[8], 11, 2);
    sheet->addWidget(cell(this, QStringLiteral("현금 결산"), centre, true), 12, 0, 1, 2);
    sheet->addWidget(lblValue[9], 12, 2);
    sheet->setColumnMinimumWidth(0, 84);
    sheet->setColumnMinimumWidth(1, 64);
    sheet->setColumnStretch(2, 1);
    sheetPane->addLayout(sheet);
    sheetPane->addStretch(1);
    auto* reopenRow = new QHBoxLayout;
    auto* note = new QLabel(QStringLiteral("재마감은 [수정]버튼 클릭 후 실행바랍니다."), this);
    note->setWordWrap(true);
    note->setStyleSheet(QStringLiteral("color: rgb(0, 0, 192);"));
    reopenRow->addWidget(note, 1);
    reopenRow->addWidget(cmdChoice[3]);
    sheetPane->addLayout(reopenRow);
    panes->addLayout(sheetPane, 6);
    body->addLayout(panes, 1);

    connect(lblFExit1, &QPushButton::clicked, this, &QDialog::reject);
    // Moves just the date captions over the grids. The figures stay those of the last query, and
    // m_shownDay remembers which day they belong to.
    connect(dtpEnd, &QDateEdit::dateChanged, this, [this](const QDate& d) {
        for (QLabel* l : lblSerchDt)
            l->setText(d.toString(Qt::ISODate));
    });

    // Comes last because it writes to the grids, boxes and pickers created above.
    Form_init_rtn();
}

// Run once from the constructor: sets up both grids alike, empties the sheet and puts the dates on
// their starting values. It reads nothing from the database; that waits for the query button.
void frmClosing::Form_init_rtn()
{
    for (SpreadGrid* g : {GRPSP1, GRPSP2}) {
        RedrawOff redraw{g};
        gsSpreadInit(*g, QStringLiteral("굴림체"), 10, 18, 18, 0, kGridLines, 3, false, true, 1);
        g->setMaxRows(kGridRows);
        g->setMaxCols(3);
        gsSpreadColSet(*g, 1, QStringLiteral("카드사"), spread::KindStatic, 15, 100, QStringLiteral("M"), 0);
        gsSpreadColSet(*g, 2, QStringLiteral("금액"), spread::KindStatic, 15, 100, QStringLiteral("R"), 0);
        gsSpreadColSet(*g, 3, QStringLiteral("건수"), spread::KindStatic, 5, 100, QStringLiteral("R"), 0);
    }
    Value_cls_rtn();
    // The workstation's calendar, not the business date of the day opening.
    const QDate today = terminalclock::today();
    // The running total starts at 1 January of the current year, so on 15 March 2024 it covers
    // 2024-01-01 to 2024-03-15 until the clerk picks another start.
    dtpStart->setDate(QDate(today.year(), 1, 1));
    dtpEnd->setDate(today);
    // Set directly as well, since setDate() signals only when the date really changes.
    for (QLabel* l : lblSerchDt)
        l->setText(today.toString(Qt::ISODate));
    lblStoreNM->setText(m_session.store.storeName);
}

// Empties the sheet side of the window; the grids are left to the caller. Labels, typed boxes,
// m_sheet and m_balance go together, so that a slip printed afterwards does not carry figures no
// longer on screen.
void frmClosing::Value_cls_rtn()
{
    for (QLabel* l : lblValue)
        l->clear();
    lblCloseTm->clear();
    for (QLineEdit* box : txtValue)
        box->clear();
    // The buttons keep the closed state of the last sheet until the next one stands; so does the slip.
    const bool closedShown = m_sheet.closed;
    m_sheet = ClosingSheet{};
    m_sheet.closed = closedShown;
    m_balance.reset();
}

// Appends below the rows already there, so the caller must first set the grid to 0 rows, or the
// lines of an earlier query would stay on top.
void frmClosing::fillGrid(SpreadGrid& grid, const QList<CardTakings>& rows)
{
    // Holds back repainting while rows are added one at a time, until the function is left.
    RedrawOff redraw{&grid};
    for (const CardTakings& t : rows) {
        const int row = grid.MaxRows() + 1;
        grid.setMaxRows(row);
        gsSpreadSetTextColor(grid, row, 1, t.cardName, kRed, QString(), QStringLiteral("N"));
        gsSpreadSetTextColor(grid, row, 2, figureText(t.amount, Zero::Blank), kRed, QString(), QStringLiteral("N"));
        gsSpreadSetTextColor(grid, row, 3, figureText(t.count, Zero::Blank), kRed, QString(), QStringLiteral("N"));
    }
}

// Loads in three steps and stops at the first failed read. If a grid read fails, the sheet of the
// last query stays with its own day; it is emptied only after both grids are filled.
void frmClosing::Closing_Select_rtn()
{
    GRPSP1->setMaxRows(0);
    GRPSP2->setMaxRows(0);
    BusyCursor busy;
    // Read once, so that both grids and the sheet speak of the same day.
    const QDate day = dtpEnd->date();
    const std::optional<QList<CardTakings>> toDate = m_logic.cardTakings(dtpStart->date(), day);
    if (!toDate)
        return;
    fillGrid(*GRPSP1, *toDate);
    const std::optional<QList<CardTakings>> ofDay = m_logic.cardTakings(day, day);
    if (!ofDay)
        return;
    fillGrid(*GRPSP2, *ofDay);
    Value_cls_rtn();
    // The sheet just emptied belongs to no day until the new figures stand.
    m_shownDay = QDate();
    // After a failure here the sheet stays empty and m_shownDay invalid, so no figures are shown
    // under a wrong date.
    const std::optional<ClosingSheet> sheet = m_logic.sheet(day);
    if (!sheet)
        return;
    showSheet(*sheet);
    m_shownDay = day;
    // Needs the new cash figure and, for a closed day, the stored income and expense, so it
    // follows showSheet().
    txtValue_Enter();
    // A computed sheet is current by nature; a stored one may have been overtaken by later sales
    // or returns.
    if (sheet->closed)
        offerStoreAgain();
}

// Refused is the answer that matters here: it means the figures differ. Agreement and a failed
// read both leave the stored sheet as it is.
void frmClosing::offerStoreAgain()
{
    const Outcome differs = whileBusy([&] { return m_logic.storedSheetCheck(m_shownDay, m_sheet); });
    if (!differs.isRefused())
        return;
    gsShowOutcome(differs);
    // closeDay() works although its button is disabled for a closed day. The boxes already hold
    // the stored income and expense, so these are written back with the new figures, and the query
    // that follows compares once more.
    if (gfMessage(12) == QLatin1String("OK"))
        closeDay();
}

// Shared by the close button and the offer to store a closed day again. Unfinished orders hold the
// closing up only until the clerk answers OK.
void frmClosing::closeDay()
{
    // Brings the balance on screen into line with the texts about to be stored, in case the clerk
    // typed without pressing Return.
    txtValue_Enter();
    // Orders paid and never completed are told of first: the clerk may finish them and close then.
    const Outcome unfinished = whileBusy([&] { return m_logic.unfinishedCheck(dtpEnd->date()); });
    // Without knowing about open payments the day is not closed; the failure has already been
    // reported.
    if (unfinished.isFailed())
        return;
    if (unfinished.isRefused()) {
        gsShowOutcome(unfinished);
        if (gfMessage(12) != QLatin1String("OK"))
            return;
    }
    // The texts go in as typed. close() checks them itself and computes the sales figures anew, so
    // nothing is taken from the labels.
    const Outcome r = whileBusy([&] { return m_logic.close(dtpEnd->date(), txtValue[0]->text(), txtValue[1]->text()); });
    gsShowOutcome(r);
    // Queries again so that the window turns to the stored sheet, with its closing time and locked
    // boxes. After a refusal the typed texts stay for correction.
    if (r.ok())
        Closing_Select_rtn();
}

// Puts a sheet on screen and keeps it as m_sheet, the source for the balance and the slip. The
// balance boxes are not touched here; the caller follows with txtValue_Enter().
void frmClosing::showSheet(const ClosingSheet& s)
{
    const qint64 figures[7] = {s.transAmt, s.cardAmt, s.cashAmt, s.accAmt, s.credAmt, s.flowAmt, s.totAmt};
    for (int i = 0; i < 7; ++i)
        lblValue[size_t(i)]->setText(figureText(figures[i], Zero::Blank));
    // The refunds are known for computed days alone, so a closed day shows nothing rather than a
    // figure.
    lblValue[8]->setText(s.closed ? QString() : figureText(s.accRefund, Zero::Blank));
    lblCloseTm->setText(s.closeTm);
    m_sheet = s;
    // A computed sheet carries no income or expense, so the boxes are then left as they are,
    // already emptied by the query.
    if (s.closed) {
        txtValue[0]->setText(figureText(s.inAmt, Zero::Blank));
        txtValue[1]->setText(figureText(s.outAmt, Zero::Blank));
    }
    // Closing and reopening exclude each other: an open day can be closed and typed into, a closed
    // one has to be reopened before its income and expense can change.
    cmdChoice[1]->setEnabled(!s.closed);
    cmdChoice[3]->setEnabled(s.closed);
    for (QLineEdit* box : txtValue)
        box->setEnabled(!s.closed);
}

// Works from the typed texts and the cash takings of the sheet last shown. If either text is no
// amount, both result boxes go blank and m_balance is empty, which the slip prints as blanks too.
void frmClosing::txtValue_Enter()
{
    m_balance = DayClosing::cashBalance(txtValue[0]->text(), txtValue[1]->text(), m_sheet.cashAmt);
    lblValue[7]->setText(m_balance ? figureText(m_balance->balance, Zero::Blank) : QString());
    lblValue[9]->setText(m_balance ? figureText(m_balance->settlement, Zero::Blank) : QString());
}

// Gathers what the window holds at the moment of printing, without reading the database. The sheet
// and day come from the last query, the texts straight from the boxes and the balance from its
// last working out.
ClosingSlip frmClosing::shownSlip() const
{
    ClosingSlip slip;
    slip.storeName = m_session.store.storeName;
    // The day of the figures shown; before any query the window's first day, today.
    slip.day = (m_shownDay.isValid() ? m_shownDay : terminalclock::today()).toString(Qt::ISODate);
    slip.sheet = m_sheet;
    slip.inText = txtValue[0]->text();
    slip.outText = txtValue[1]->text();
    slip.balance = m_balance;
    return slip;
}

// Takes the index given to each button in the constructor.
void frmClosing::cmdChoice_Click(int index)
{
    switch (index) {
    case 0:
        Closing_Select_rtn();
        break;
    case 1:
        closeDay();
        break;
    case 2: {
        // The slip is put together inside the busy call and handed over whole, so the printing
        // code needs no access to the window.
        const Outcome r = whileBusy([&] { return DayClosing::printSlip(m_session.printer, shownSlip()); });
        if (!r.ok()) {
            // The window stays, so the slip can be printed again.
            gsShowOutcome(r);
            break;
        }
        // A printed slip ends the work of this window, so it closes with an accepted result.
        accept();
        break;
    }
    case 3: {
        const Outcome r = whileBusy([&] { return m_logic.reopen(dtpEnd->date()); });
        // The row now says 'N', so this query computes the figures afresh, leaves income and
        // expense empty and unlocks the boxes and the close button.
        if (r.ok())
            Closing_Select_rtn();
        break;
    }
    default:
        break;
    }
}
