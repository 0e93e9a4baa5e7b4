/*
 * Builds the day-opening window and runs the terminal's day from it. The constructor lays out the
 * boxes, fills them from the code lists and the shop list, and selects the values of the last
 * opening. Opening gathers the choices into one OpeningChoice for m_logic, which works on the
 * shared session; on success the sale screen is made on that same session and this window hides
 * until the sale screen is destroyed. The shop combo starts with a blank entry, so entry n stands
 * for m_shops[n - 1]. The time taken while loading is used again for the log entry at closing.
 */
#include "frmsalemain.h"

#include "busyguard.h"
#include "frmsalewait.h"
#include "login.h"
#include "messages.h"
#include "owedreceipts.h"
#include "proglogs.h"
#include "settings.h"
#include "terminalclock.h"
#include "terminalforms.h"
#include "terminalsession.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QGuiApplication>
#include <QScreen>
#include <QVBoxLayout>

namespace {

QFont boxFont()
{
    QFont f;
    // The second family is the fallback where the first is not installed; both hold Hangul.
    f.setFamilies({QStringLiteral("굴림체"), QStringLiteral("NanumGothicCoding")});
    f.setPointSizeF(20.25);
    f.setBold(true);
    return f;
}

}  // namespace

// The order matters: formLoad fills widgets that buildForm has to create first, and adjustSize can
// measure the window properly once the lists and the version text are in place.
frmSaleMain::frmSaleMain(TerminalSession& session)
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint)
    , m_session(session)
{
    setObjectName(QStringLiteral("frmSaleMain"));
    setWindowTitle(QStringLiteral("개점작업"));
    buildForm();
    formLoad();
    // Placed before it is first shown: a frameless window moved once it is on screen is drawn
    // there, while its pop-ups still open where it first stood.
    adjustSize();
    // rect().center() is half the window's own size, so subtracting it turns the screen's centre
    // into a top-left corner. On an available area 1920 wide, a window 600 wide starts near x =
    // 660. Without a primary screen the window stays where the system puts it.
    if (const QScreen* s = QGuiApplication::primaryScreen())
        move(s->availableGeometry().center() - rect().center());
}

// Makes the widgets and their layouts, then connects them; no data is read here. The widgets hang
// on the frame, and the frame on this window, so Qt deletes them with it.
void frmSaleMain::buildForm()
{
    auto* frame = new QFrame(this);
    frame->setFrameShape(QFrame::Box);
    frame->setLineWidth(2);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(frame);

    auto* title = new QLabel(QStringLiteral("개점작업"), frame);
    QFont titleFont = boxFont();
    titleFont.setPointSizeF(24);
    title->setFont(titleFont);
    title->setAlignment(Qt::AlignCenter);
    title->setStyleSheet(QStringLiteral("QLabel { background: rgb(0, 64, 128); color: white; padding: 8px; }"));

    const QFont font = boxFont();
    // The colour that message 22 names as marking the required fields.
    const QString required = QStringLiteral("background: rgb(192, 255, 192);");

    DTPicker1 = new QDateEdit(frame);
    DTPicker1->setObjectName(QStringLiteral("DTPicker1"));
    DTPicker1->setCalendarPopup(true);
    DTPicker1->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    auto makeCombo = [&](const char* name) {
        auto* c = new QComboBox(frame);
        c->setObjectName(QLatin1String(name));
        c->setEditable(false);  // only the listed entries can be chosen
        return c;
    };
    cboStore = makeCombo("cboStore");
    cboSeason = makeCombo("cboSeason");
    cboYYYY = makeCombo("cboYYYY");
    cboYYYY->setEnabled(false);
    cboPriceGB = makeCombo("cboPriceGB");
    for (QWidget* box : {static_cast<QWidget*>(DTPicker1), static_cast<QWidget*>(cboStore), static_cast<QWidget*>(cboSeason),
                         static_cast<QWidget*>(cboYYYY), static_cast<QWidget*>(cboPriceGB)}) {
        box->setFont(font);
        // The class name in front makes this a selector, for example "QComboBox { ... }", so the
        // colour stays with the box itself and does not spread to child widgets of other kinds,
        // such as the date box's calendar.
        box->setStyleSheet(QStringLiteral("%1 { %2 color: black; }").arg(QLatin1String(box->metaObject()->className()), required));
        box->setMinimumWidth(300);
    }

    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(16);
    grid->setVerticalSpacing(12);
    // Captions and boxes are paired by position: a field added to one list needs its entry at the
    // same place in the other, because the loop below indexes both with one counter.
    const QStringList captions = {QStringLiteral("개점일자"), QStringLiteral("개점매장"), QStringLiteral("판매시즌"),
                                  QStringLiteral("판매년식"), QStringLiteral("적용단가")};
    const QList<QWidget*> boxes = {DTPicker1, cboStore, cboSeason, cboYYYY, cboPriceGB};
    for (int i = 0; i < boxes.size(); ++i) {
        auto* label = new QLabel(captions[i], frame);
        label->setFont(font);
        grid->addWidget(label, i, 0);
        grid->addWidget(boxes[i], i, 1);
    }
    grid->setColumnStretch(1, 1);

    cmdRun = new QPushButton(QStringLiteral("개점 [OPEN]"), frame);
    cmdRun->setObjectName(QStringLiteral("cmdRun"));
    cmdExit = new QPushButton(QStringLiteral("폐점 [CLOSE]"), frame);
    cmdExit->setObjectName(QStringLiteral("cmdExit"));
    for (QPushButton* b : {cmdRun, cmdExit}) {
        b->setFont(font);
        b->setMinimumHeight(64);
        b->setAutoDefault(false);
    }
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(16);
    buttons->addWidget(cmdRun);
    buttons->addWidget(cmdExit);

    lblVersion = new QLabel(frame);
    lblVersion->setObjectName(QStringLiteral("lblVersion"));
    lblVersion->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    auto* body = new QVBoxLayout(frame);
    body->setContentsMargins(0, 0, 0, 8);
    body->addWidget(title);
    auto* inner = new QVBoxLayout;
    inner->setContentsMargins(24, 16, 24, 0);
    inner->setSpacing(20);
    inner->addLayout(grid);
    inner->addLayout(buttons);
    inner->addWidget(lblVersion);
    body->addLayout(inner);

    // The year follows the shop through this signal. It fires on a change of index, not when the
    // same entry is set again, which is why loadShops and preselect also call showModelYear
    // themselves.
    connect(cboStore, &QComboBox::currentIndexChanged, this, &frmSaleMain::showModelYear);
    connect(cmdRun, &QPushButton::clicked, this, &frmSaleMain::cmdRun_Click);
    connect(cmdExit, &QPushButton::clicked, this, &frmSaleMain::cmdExit_Click);
}

// Fills the lists before anything is selected in them. The model years go in ahead of loadShops,
// since that ends in showModelYear: with the year list still empty, the first year would be
// appended as an unknown one and then come a second time with addItems.
void frmSaleMain::formLoad()
{
    m_openTime = QDateTime::currentDateTime();
    gsProgInit(gsUserId, this);
    lblVersion->setText(QStringLiteral("Version ") + settings::programVersionValue(QStringLiteral("VERSIONMAJOR")) + QLatin1Char('.')
                        + settings::programVersionValue(QStringLiteral("VERSIONMINOR")) + QLatin1Char('.')
                        + settings::programVersionValue(QStringLiteral("VERSIONREVISION")));
    gsComboReadCode(cboSeason, m_seasonCodes, QStringLiteral("GT022"));
    gsComboReadCode(cboPriceGB, m_priceCodes, QStringLiteral("GT031"));
    cboYYYY->addItems(m_logic.modelYears());
    loadShops();
    DTPicker1->setDate(terminalclock::today());
    preselect();
}

void frmSaleMain::loadShops()
{
    const std::optional<QList<OpeningShop>> rows = m_logic.shops();
    if (!rows)
        return;  // the read reported itself; the list stays as it was
    // Clearing and refilling the combo changes its current index along the way. With the signals
    // let through, showModelYear would run on a half-filled list, so they are held back and it is
    // called once at the end.
    const QSignalBlocker quiet(cboStore);
    m_shops = *rows;
    cboStore->clear();
    // The blank entry means that no shop is chosen, and it shifts the shops by one against
    // m_shops.
    cboStore->addItem(QStringLiteral(" "));
    for (const OpeningShop& s : m_shops)
        cboStore->addItem(s.storeName);
    cboStore->setCurrentIndex(0);
    showModelYear();
}

// Shows the year of the chosen shop, or the first offered year while the blank entry is current.
// The range check covers index 0 and also -1, which an empty combo reports. The list of offered
// years must not be empty, as constFirst needs an element.
void frmSaleMain::showModelYear()
{
    const int i = cboStore->currentIndex();
    const QString year = i >= 1 && i <= m_shops.size() ? m_logic.modelYearOf(m_shops.at(i - 1)) : m_logic.modelYears().constFirst();
    int at = cboYYYY->findText(year);
    if (at < 0) {
        // A year outside the five offered, kept by the shop from earlier: shown as it is.
        cboYYYY->addItem(year);
        // The new entry is the last one: with five years listed, the count becomes 6 and the index
        // 5. It stays in the list, so findText meets it the next time and it is not added twice.
        at = cboYYYY->count() - 1;
    }
    cboYYYY->setCurrentIndex(at);
}

// Runs at loading and again when the sale screen has closed. The date is left alone, so a business
// date picked earlier survives the return. A saved shop that is not in the list leaves index 0,
// the blank entry.
void frmSaleMain::preselect()
{
    const QString store = m_logic.savedStore();
    int index = 0;
    for (int i = 0; i < m_shops.size(); ++i)
        if (m_shops.at(i).storeCd == store) {
            index = i + 1;
            break;
        }
    cboStore->setCurrentIndex(index);
    // Needed even though the signal is connected: after a return from the sale screen the index is
    // often the same as before, and then no signal comes.
    showModelYear();
    gfbComboFindCode(cboSeason, m_seasonCodes, m_logic.savedSeason());
    gfbComboFindCode(cboPriceGB, m_priceCodes, DayOpening::defaultPriceKind());
}

// Opens the day with the choices on the window. If the opening is refused or no sale screen can be
// made, the window stays up with its entries, so the clerk can correct them and press again.
void frmSaleMain::cmdRun_Click()
{
    OpeningChoice choice;
    const int i = cboStore->currentIndex();
    // With the blank entry current, choice.shop stays as constructed, and m_logic.open has to
    // judge the missing shop.
    if (i >= 1 && i <= m_shops.size())
        choice.shop = m_shops.at(i - 1);
    choice.season = m_seasonCodes.code(cboSeason->currentIndex());
    choice.priceKind = m_priceCodes.code(cboPriceGB->currentIndex());
    choice.modelYear = cboYYYY->currentText();
    choice.businessDate = DTPicker1->date();
    // The outcome is shown after whileBusy has returned, so its message does not come up inside
    // the busy step.
    const Outcome r = whileBusy([&] { return m_logic.open(choice, m_session); });
    gsShowOutcome(r);
    if (!r.ok())
        return;

    QWidget* sale = gfNewTerminalForm(QStringLiteral("frmSale01"), m_session);
    if (!sale)
        return;  // no sale screen in this build: the day stays open here
    m_saleScreen = sale;
    // Without this attribute, closing the sale screen would merely hide it; destroyed would not be
    // emitted and this window would stay hidden.
    sale->setAttribute(Qt::WA_DeleteOnClose);
    connect(sale, &QObject::destroyed, this, &frmSaleMain::saleScreenClosed);
    hide();
    sale->show();
    sale->activateWindow();
    // Payments stored (the journal's too, at start) for orders that never completed: the clerk
    // hears of them before the first sale of the day.
    gsTellUnfinishedPayments(m_session);
    // So do the receipts an earlier copy of this terminal completed and never printed.
    std::optional<QString> owed;
    {
        // The inner block ends the busy cursor before the message box opens, so the clerk does not
        // answer it under a wait cursor.
        BusyCursor busy;
        owed = OwedReceipts(m_session.store, m_session.terminalId).notice();
    }
    if (owed)
        gfMessageText(*owed);
}

// Called from the sale screen's destructor by way of destroyed, so the sale screen must not be
// touched here. m_saleScreen is already null by then, as a QPointer is cleared before that signal.
void frmSaleMain::saleScreenClosed()
{
    show();
    preselect();
    activateWindow();
}

// Goes through close(), so the button and a close from the window system share closeEvent and its
// log entry.
void frmSaleMain::cmdExit_Click()
{
    close();
}

void frmSaleMain::closeEvent(QCloseEvent* event)
{
    gsUserLog(gsUserId, this, m_openTime);
    event->accept();
}
