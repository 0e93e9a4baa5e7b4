/*
 * Runs the modal screen that turns the sale screen's lines into a stock move. The constructor
 * builds the widgets, copies the session's handed-over lines and has Form_cls_rtn draw them and
 * load the destination shops. Two modes share the destination area: internal, where a shop button
 * sets the destination code and reveals the save button, and external, where a typed receiver is
 * saved by the button beside it. Both end in save(), which stores the request, prints the slip and
 * closes through finish(), leaving a flag in the session that tells the sale screen whether to
 * start over.
 */
#include "frmsalemove.h"

#include "terminalsession.h"

#include "busyguard.h"
#include "cp949input.h"
#include "layouthelpers.h"
#include "messages.h"
#include "spreadgrid.h"
#include "terminalclock.h"
#include "windowkit.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr long kRed = 255;
const QString kHighlight = QStringLiteral("#FFE0C0");
const QString kFace = QStringLiteral("#E0E0E0");
const QString kReceiverBox = QStringLiteral("#C0FFC0");

// Replaces the button's whole style sheet, so the border has to be given again with the colour.
void paint(QPushButton* b, const QString& colour)
{
    b->setStyleSheet(QStringLiteral("QPushButton { background: %1; border: 1px solid #808080; }").arg(colour));
}

QLabel* caption(QWidget* parent, const QString& text)
{
    auto* l = new QLabel(text, parent);
    l->setFont(windowkit::boxFont(12));
    return l;
}

}  // namespace

// Holds the session by reference, so the session must outlive the dialog. The order's ordDt,
// schLev and schDiv are read for m_logic once, here.
frmSaleMove::frmSaleMove(TerminalSession& session)
    : QDialog(nullptr, Qt::Dialog | Qt::FramelessWindowHint)
    , m_session(session)
    , m_logic(session.store, MoveOrder{session.order.ordDt, session.order.schLev, session.order.schDiv})
{
    setObjectName(QStringLiteral("frmSaleMove"));
    setWindowTitle(QStringLiteral("물류이동등록"));
    setModal(true);
    // The design's 14205 x 8325 twips.
    resize(qMin(gfTwipsToPixels(14205), 1020), qMin(gfTwipsToPixels(8325), 760));
    setFont(windowkit::boxFont(12));
    QVBoxLayout* outer = windowkit::blueFrame(this, QStringLiteral("물류이동등록"), &lblFExit1, &lblFTitle1);

    QFrame* frame1 = windowkit::greyFrame(this, QStringLiteral("Frame1"), 240);
    auto* body = new QHBoxLayout(frame1);
    body->setContentsMargins(6, 6, 6, 6);
    SP1 = new SpreadGrid(frame1);
    SP1->setObjectName(QStringLiteral("SP1"));
    SP1->setMinimumWidth(gfTwipsToPixels(4980));
    body->addWidget(SP1, 4);

    auto* frame5 = new QFrame(frame1);
    frame5->setObjectName(QStringLiteral("Frame5"));
    frame5->setFrameShape(QFrame::StyledPanel);
    auto* right = new QVBoxLayout(frame5);
    right->setContentsMargins(8, 8, 8, 8);
    right->setSpacing(6);
    body->addWidget(frame5, 7);

    // The date, sending shop and brand beside the two mode buttons.
    auto* head = new QHBoxLayout;
    auto* facts = new QGridLayout;
    const char* factCaptions[] = {"출고일", "출고처", "브랜드"};
    for (int i = 0; i < 3; ++i) {
        Label2[size_t(i)] = caption(frame5, QString::fromUtf8(factCaptions[i]));
        lblText[size_t(i)] = new QLabel(frame5);
        lblText[size_t(i)]->setObjectName(QStringLiteral("lblText%1").arg(i));
        lblText[size_t(i)]->setFrameShape(QFrame::Box);
        lblText[size_t(i)]->setAlignment(Qt::AlignCenter);
        lblText[size_t(i)]->setFont(windowkit::boxFont(15.75));
        lblText[size_t(i)]->setMinimumWidth(gfTwipsToPixels(2265));
        lblText[size_t(i)]->setMinimumHeight(gfTwipsToPixels(435));
        lblText[size_t(i)]->setAutoFillBackground(true);
        facts->addWidget(Label2[size_t(i)], i, 0);
        facts->addWidget(lblText[size_t(i)], i, 1);
    }
    head->addLayout(facts);
    head->addStretch(1);
    const char* posCaptions[] = {"내부이동", "외부RT", "취소", "수정", "출고"};
    // All five are made in one loop but laid out apart: 0 and 1 beside the facts, 2 to 4 in the
    // bottom row. The lambda takes i by value because the loop variable is gone when a click
    // comes.
    for (int i = 0; i < 5; ++i) {
        QPushButton* b = windowkit::button(frame5, QString::fromUtf8(posCaptions[i]), gfTwipsToPixels(825));
        QFont f = windowkit::boxFont(14.25);
        f.setBold(true);
        b->setFont(f);
        b->setObjectName(QStringLiteral("cmdPOSRun%1").arg(i));
        b->setMinimumWidth(gfTwipsToPixels(1710));
        paint(b, kFace);
        cmdPOSRun[size_t(i)] = b;
        connect(b, &QPushButton::clicked, this, [this, i] { cmdPOSRun_Click(i); });
    }
    head->addWidget(cmdPOSRun[0], 0, Qt::AlignTop);
    head->addWidget(cmdPOSRun[1], 0, Qt::AlignTop);
    right->addLayout(head);

    auto* rule = new QFrame(frame5);
    rule->setFrameShape(QFrame::HLine);
    right->addWidget(rule);

    auto* keyRow = new QHBoxLayout;
    Label2[3] = caption(frame5, QStringLiteral("입고처"));
    txtKeyIn = new QLineEdit(frame5);
    txtKeyIn->setObjectName(QStringLiteral("txtKeyIn"));
    // Disabled because its text comes from cmdRun_Click, which sets the matching code with it;
    // typing here would part the shown name from m_destinationCd. The style sheet below keeps it
    // black on white all the same.
    txtKeyIn->setEnabled(false);
    txtKeyIn->setAlignment(Qt::AlignCenter);
    txtKeyIn->setStyleSheet(QStringLiteral("QLineEdit { background: white; color: black; }"));
    txtKeyIn->setMaximumWidth(gfTwipsToPixels(2265));
    keyRow->addWidget(Label2[3]);
    keyRow->addWidget(txtKeyIn);
    keyRow->addStretch(1);
    right->addLayout(keyRow);

    // The destination area: the shops of the brand, or the typed receiver with "택배".
    auto* frame2 = new QFrame(frame5);
    frame2->setObjectName(QStringLiteral("Frame2"));
    frame2->setMinimumHeight(gfTwipsToPixels(2145));
    auto* area = new QGridLayout(frame2);
    area->setContentsMargins(0, 0, 0, 0);
    area->setSpacing(4);
    // Buttons 1 to 6 fill columns 0 to 5 of the first grid row. Button 0 is placed further down,
    // once the receiver boxes have their cells.
    for (int i = 0; i < 7; ++i) {
        QPushButton* b = windowkit::button(frame2, i == 0 ? QStringLiteral("택배") : QString(), gfTwipsToPixels(720));
        b->setFont(windowkit::boxFont(12));
        b->setObjectName(QStringLiteral("cmdRun%1").arg(i));
        paint(b, kFace);
        cmdRun[size_t(i)] = b;
        connect(b, &QPushButton::clicked, this, [this, i] { cmdRun_Click(i); });
        if (i > 0)
            area->addWidget(b, 0, i - 1);
    }
    // Each entry ties a Label2 index to the member that receives the new box and to the byte limit
    // of its text, so the order here is also the order of the rows.
    const struct {
        int label;
        QLineEdit** box;
        const char* name;
        const char* text;
        int bytes;
    } receivers[] = {{5, &txtStoreName, "txtStoreName", "입고처", StockMove::kNameBytes},
                     {6, &txtStoreTel, "txtStoreTel", "입고처전화", StockMove::kTelBytes},
                     {7, &txtStoreAddr, "txtStoreAddr", "입고처주소", StockMove::kAddressBytes}};
    for (int i = 0; i < 3; ++i) {
        const auto& r = receivers[i];
        Label2[size_t(r.label)] = caption(frame2, QString::fromUtf8(r.text));
        auto* box = new QLineEdit(frame2);
        box->setObjectName(QLatin1String(r.name));
        box->setFont(windowkit::boxFont(12));
        if (i < 2)
            box->setAlignment(Qt::AlignCenter);
        box->setStyleSheet(QStringLiteral("QLineEdit { background: %1; }").arg(kReceiverBox));
        // What the box takes is what its column stores.
        gsLimitCp949(box, r.bytes);
        *r.box = box;
        area->addWidget(Label2[size_t(r.label)], 1 + i, 0);
        // The address spans columns 1 to 5, the other two boxes only 1 to 3. That leaves columns 4
        // and 5 of rows 1 and 2 free for button 0.
        area->addWidget(box, 1 + i, 1, 1, i == 2 ? 5 : 3);
    }
    area->addWidget(cmdRun[0], 1, 4, 2, 2);
    right->addWidget(frame2);
    right->addStretch(1);

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(cmdPOSRun[2]);
    bottom->addWidget(cmdPOSRun[3]);
    bottom->addStretch(1);
    bottom->addWidget(cmdPOSRun[4]);
    right->addLayout(bottom);
    Label2[4] = new QLabel(QStringLiteral("▷ 브랜드가 다르면 [내부이동]이 불가능 하오니 [외부RT]로 등록하시기 바랍니다."), frame5);
    Label2[4]->setWordWrap(true);
    Label2[4]->setFont(windowkit::boxFont(12));
    Label2[4]->setStyleSheet(QStringLiteral("QLabel { color: blue; }"));
    right->addWidget(Label2[4]);

    outer->addWidget(frame1, 1);
    connect(lblFExit1, &QPushButton::clicked, this, &frmSaleMove::lblFExit1_Click);

    // The lines must be in m_lines before Form_cls_rtn runs, because both the row count and the
    // cells come from there. save() later sends this same list.
    for (const QStringList& row : session.handOver.lines)
        m_lines << MoveLine::fromSaleRow(row);
    Form_cls_rtn();
}

// Fills the screen once at opening: grid, facts, then the shop buttons. The shops come last, so if
// they cannot be read the lines are still shown and the external mode can still be used.
void frmSaleMove::Form_cls_rtn()
{
    // These ten columns must stay in the order of the cells array below. The ones of width 0 carry
    // codes that need no room on the screen.
    gsSpreadSetup(*SP1, {{"학교CD", 0}, {"학교", 9}, {"품명CD", 0}, {"품명", 14}, {"YYYY", 0}, {"SEASON", 0},
                         {"ST", 4, "M"}, {"SizeTAB", 0}, {"Size", 5, "M"}, {"수량", 5, "R"}});
    SP1->setMaxRows(int(m_lines.size()));
    {
        RedrawOff redraw{SP1};
        for (int r = 0; r < m_lines.size(); ++r) {
            const MoveLine& l = m_lines.at(r);
            const QString cells[] = {l.schoolCd, l.schoolName, l.itemCd, l.itemName, l.year,
                                     l.season,   l.st,         l.sizeTab, l.size,   l.quantity};
            // Grid rows and columns count from 1, the list and the array from 0.
            for (int c = 0; c < 10; ++c)
                gsSpreadSetTextColor(*SP1, r + 1, c + 1, cells[c], kRed, QString(), QStringLiteral("N"));
        }
    }
    const QString d = m_session.order.ordDt.trimmed();
    // Only an eight-character date is split, so "20240315" shows as "2024-03-15"; anything else is
    // shown as it stands.
    lblText[0]->setText(d.size() == 8 ? d.left(4) + QLatin1Char('-') + d.mid(4, 2) + QLatin1Char('-') + d.mid(6, 2) : d);
    lblText[1]->setText(m_session.store.storeName);
    lblText[2]->setText(m_session.store.brandName);

    for (QPushButton* b : cmdRun)
        b->hide();
    // No shop button has a text yet, so internalMode leaves all of them hidden; the loop below
    // shows those that get a name.
    internalMode();
    const std::optional<QList<MoveDestination>> shops = whileBusy([&] { return m_logic.destinations(); });
    if (!shops)
        return;
    m_destinations = *shops;
    // Button k stands for entry k - 1, and at most six entries get a button. With two shops,
    // buttons 1 and 2 are shown and 3 to 6 stay blank and hidden.
    for (int k = 1; k <= 6 && k <= m_destinations.size(); ++k) {
        cmdRun[size_t(k)]->setText(m_destinations.at(k - 1).storeName);
        cmdRun[size_t(k)]->show();
    }
}

// Puts the screen in the internal mode with no shop chosen. Code and name are cleared together and
// the save button is hidden, so it cannot be pressed until cmdRun_Click has set a destination.
void frmSaleMove::internalMode()
{
    paint(cmdPOSRun[0], kHighlight);
    paint(cmdPOSRun[1], kFace);
    cmdPOSRun[4]->hide();
    Label2[3]->show();
    txtKeyIn->clear();
    m_destinationCd.clear();
    txtKeyIn->show();
    cmdRun[0]->hide();
    for (int i = 5; i <= 7; ++i)
        Label2[size_t(i)]->hide();
    txtStoreName->hide();
    txtStoreTel->hide();
    txtStoreAddr->hide();
    for (int k = 1; k <= 6; ++k) {
        paint(cmdRun[size_t(k)], kFace);
        // A text on the button is the sign that a shop was loaded for it, so blank ones stay
        // hidden when the user comes back from the external mode.
        cmdRun[size_t(k)]->setVisible(!cmdRun[size_t(k)]->text().isEmpty());
    }
}

void frmSaleMove::cmdPOSRun_Click(int index)
{
    switch (index) {
    case 0:
        internalMode();
        break;
    // The external mode drops the chosen shop, so no destination code goes out with a typed
    // receiver, and starts with empty receiver boxes.
    case 1:
        paint(cmdPOSRun[0], kFace);
        paint(cmdPOSRun[1], kHighlight);
        cmdPOSRun[4]->hide();
        Label2[3]->hide();
        txtKeyIn->clear();
        m_destinationCd.clear();
        txtKeyIn->hide();
        // Takes off the highlight that a press leaves when its save did not succeed.
        paint(cmdRun[0], kFace);
        cmdRun[0]->show();
        for (int i = 5; i <= 7; ++i)
            Label2[size_t(i)]->show();
        for (QLineEdit* box : {txtStoreName, txtStoreTel, txtStoreAddr}) {
            box->clear();
            box->show();
        }
        for (int k = 1; k <= 6; ++k)
            cmdRun[size_t(k)]->hide();
        txtStoreName->setFocus();
        break;
    case 2:
        finish(true);
        break;
    case 3:
        finish(false);
        break;
    case 4:
        save(MoveKind::Internal);
        break;
    default:
        break;
    }
}

// Button 0 saves at once with the typed receiver. A shop button only records the choice, which can
// still be changed by pressing another shop before saving.
void frmSaleMove::cmdRun_Click(int index)
{
    if (index < 0 || index > 6)
        return;
    for (QPushButton* b : cmdRun)
        paint(b, kFace);
    paint(cmdRun[size_t(index)], kHighlight);
    if (index == 0) {
        save(MoveKind::External);
        return;
    }
    // Keeps the lookup below inside the list; a button without a loaded shop does nothing beyond
    // the highlight.
    if (index > m_destinations.size())
        return;
    txtKeyIn->setText(m_destinations.at(index - 1).storeName);
    m_destinationCd = m_destinations.at(index - 1).storeCd;
    cmdPOSRun[4]->show();
}

// Stores the move, then prints its slip, in that order, so a slip is printed only for a move that
// was saved.
void frmSaleMove::save(MoveKind kind)
{
    MoveRequest request;
    request.kind = kind;
    // For an external move both parts are empty, since entering that mode cleared them.
    request.destination = {m_destinationCd, txtKeyIn->text().trimmed()};
    request.receiver = {txtStoreName->text(), txtStoreTel->text(), txtStoreAddr->text()};
    request.lines = m_lines;
    const Outcome saved = whileBusy([&] { return m_logic.save(request); });
    // A refused or failed save leaves the dialog open with its entries, so the user can correct
    // them and press again.
    if (!saved.ok()) {
        gsShowOutcome(saved);
        return;
    }
    // The move is stored: a slip that cannot be printed is said, and the screen starts over all the same.
    const Outcome printed = whileBusy([&] { return m_logic.printSlip(m_session.printer, request, terminalclock::now()); });
    gsShowOutcome(printed);
    // Reached even when printing failed: staying open would let the same lines be saved a second
    // time.
    finish(true);
}

// The flag is written before the dialog closes, so it is already set when the sale screen goes on.
// It is written for false too, which overwrites any earlier value.
void frmSaleMove::finish(bool resetSaleScreen)
{
    m_session.handOver.resetScreen = resetSaleScreen;
    close();
}

// Leaving by this button resets the sale screen just as "취소" does, though nothing was saved.
void frmSaleMove::lblFExit1_Click() { finish(true); }
