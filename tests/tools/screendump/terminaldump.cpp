/*
 * Drives the terminal through a scripted day and takes looks of its windows on the way: the
 * opening, a sale with alteration and parcel, the checkout, a collection, the closing, a refund
 * and the shop's views. gfDumpTerminal prepares the session and the receipt file, then calls the
 * steps of TerminalLook in a fixed order, since later steps work on what earlier ones left. A
 * modal window holds up the call that opens it, so its handling is queued as a zero timer
 * beforehand and runs inside the window's own event loop. Looks, misses and moved slips go through
 * one shared WidgetDump.
 */
#include "screendump.h"

#include "widgetdump.h"

#include "aftersaleforms.h"
#include "frmcustomer.h"
#include "frmdelivery.h"
#include "frmdelivery2.h"
#include "frmediting.h"
#include "frmediting2.h"
#include "frmclosing.h"
#include "frmg2bcheck.h"
#include "frmreturn.h"
#include "frmreturn05.h"
#include "frmsale05.h"
#include "frmsale01.h"
#include "frmsale10.h"
#include "frmsale50.h"
#include "frmsalemain.h"
#include "instancelock.h"
#include "receivablesforms.h"
#include "repairkeypad.h"
#include "saleeditframe.h"
#include "saleforms.h"
#include "settings.h"
#include "shopviewsforms.h"
#include "spreadgrid.h"
#include "tenderpad.h"
#include "terminalforms.h"
#include "terminalnumbers.h"
#include "terminalsession.h"
#include "tovrinstartup.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QSettings>
#include <QTimer>

#include <functional>
#include <memory>

namespace {

// The customer of the sale the look rings up, paid partly by transfer and the rest in cash; the
// day closes on it, then the sale is refunded and sold again.
const QString kCustomer = QStringLiteral("홍길동");
// The checkout pays what is due less this in cash, so the sale rung up has to come to more than
// 100,000.
constexpr qint64 kTransfer = 100000;

// Holds the dump and the session by reference, and queued timers capture the object itself, so the
// three must outlive the last step. The steps return nothing on a miss: they tell the dump and
// leave off, and the caller goes on with the next step.
class TerminalLook {
public:
    TerminalLook(WidgetDump& dump, TerminalSession& session) : m_dump(dump), m_session(session) {}

    // Runs `inside` on the pop-up of type T that the next step opens, once it shows.
    template <typename T>
    void onPopup(const std::function<void(T*)>& inside)
    {
        // Queue this directly before the opening call: anything between them that handles events,
        // such as take(), would fire the timer too early and report the pop-up as missing. The
        // function is captured by copy because the caller's temporary is gone by the time the
        // timer fires. It must also get the pop-up closed, or the opening call stays blocked until
        // the watch of WidgetDump steps in.
        QTimer::singleShot(0, [this, inside] {
            auto* p = qobject_cast<T*>(QApplication::activeModalWidget());
            if (!p) {
                m_dump.missing(QStringLiteral("expected pop-up %1 did not open").arg(QLatin1String(T::staticMetaObject.className())));
                return;
            }
            inside(p);
        });
    }

    // The slips printed since the last keep, beside the looks under the step's name.
    void keepReceipt(const QString& step)
    {
        // Moving the file, rather than copying it, leaves nothing behind for the next step to take
        // as its own. Without a slip the rename fails quietly and no .prn appears. The step's name
        // must be new in the folder, because QFile::rename does not overwrite.
        QFile::rename(receiptPath(), m_dump.filePath(step + QStringLiteral(".prn")));
    }
    // One path for both sides: gfDumpTerminal writes it into the ini as the receipt file, and
    // keepReceipt collects from it.
    QString receiptPath() const { return settings::baseFolder() + QStringLiteral("/receipts.prn"); }

    // Picks the second shop and a season marked [N], then runs the opening. Without a break in the
    // loop the last [N] entry wins; with no such entry the season stays as it was.
    frmSale01* openDay(frmSaleMain* opening)
    {
        m_dump.take(opening, QStringLiteral("opening"));
        opening->cboStore->setCurrentIndex(1);
        for (int i = 0; i < opening->cboSeason->count(); ++i)
            if (opening->cboSeason->itemText(i).startsWith(QLatin1String("[N]")))
                opening->cboSeason->setCurrentIndex(i);
        m_dump.take(opening, QStringLiteral("opening-chosen"));
        opening->cmdRun->click();
        WidgetDump::settle();
        // The click hands back no window, so the sale screen is looked for among the top-level
        // ones; null tells the caller that it did not open.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* sale = qobject_cast<frmSale01*>(w))
                return sale;
        return nullptr;
    }

    // Builds the sale that pay() settles and afterSale() looks up again by the customer's name.
    // Each pop-up is queued just before the click that opens it, and the click returns once the
    // pop-up has closed.
    void ringUp(frmSale01* sale)
    {
        sale->cmdRthBtn_Click(1);
        m_dump.take(sale, QStringLiteral("sale-schools"));
        // The button is found by its text, as its index depends on the list of schools. -1 means
        // no match, and then nothing further is rung up.
        int school = -1;
        for (int i = 0; i < int(sale->cmdSchool.size()); ++i)
            if (sale->cmdSchool[size_t(i)]->text() == QStringLiteral("한빛중"))
                school = i;
        if (school < 0) {
            m_dump.missing(QStringLiteral("no school button 한빛중"));
            return;
        }
        // The name typed here is the one afterSale() searches for, so both use kCustomer.
        onPopup<frmCustomer>([this](frmCustomer* c) {
            m_dump.take(c, QStringLiteral("customer"));
            c->txtCustom[0]->setText(QStringLiteral("3"));
            c->txtCustom[1]->setText(QStringLiteral("12"));
            c->txtCustom[2]->setText(kCustomer);
            c->txtCustom[3]->setText(QStringLiteral("010-1234-5678"));
            c->search();
            m_dump.take(c, QStringLiteral("customer-searched"));
            c->cmdChoice->click();
        });
        sale->cmdSchool_Click(school);
        m_dump.take(sale, QStringLiteral("sale-customer"));
        sale->cmdUfBtn_Click(0);
        sale->cmdYYBtn_Click(2);
        sale->cmdSiBtn_Click(1);
        sale->cmdSiBtn_Click(2);
        // Makes the first line the active one, which the alteration and the parcel below are meant
        // for.
        sale->SP1->setActiveCell(1, 1);
        m_dump.take(sale, QStringLiteral("sale-lines"));

        // The first line's trousers shortened by 3 cm for 5,000, handed over later.
        onPopup<frmEditing>([this](frmEditing* p) {
            p->pad->cmdEdit1[0]->click();
            p->pad->cmdEdit2[2]->click();
            p->pad->cmdButton[3]->click();
            p->pad->cboUnit->setCurrentIndex(1);
            // setCurrentIndex does not emit activated(), which Qt keeps for a choice by the user,
            // so it is emitted by hand for whatever listens to it.
            Q_EMIT p->pad->cboUnit->activated(1);
            p->pad->txtEditAMT->setText(QStringLiteral("5000"));
            m_dump.take(p, QStringLiteral("alteration"));
            p->pad->cmdButton[10]->click();
        });
        sale->cmdMidBtn_Click(0);
        m_dump.take(sale, QStringLiteral("sale-altered"));
        // A prepaid parcel of 3,000 for the first line.
        onPopup<frmDelivery>([this](frmDelivery* p) {
            // Column 8 of row 1, the first line, is clicked before the address and the charge are
            // filled in.
            p->GRPSP1_Click(8, 1);
            p->txtAddr->setPlainText(QStringLiteral("서울시 중구 세종대로 1"));
            p->txtDelivery[5]->setText(QStringLiteral("3000"));
            m_dump.take(p, QStringLiteral("parcel"));
            p->cmdChoice_Click(0);
        });
        sale->cmdMidBtn_Click(7);
        m_dump.take(sale, QStringLiteral("sale-parcel"));
    }

    // The school-led check, if the school asks for it, then the checkout.
    void pay()
    {
        // onPopup cannot serve here, as it expects one type and either the check or the checkout
        // may come up first.
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* check = qobject_cast<frmG2BCheck*>(modal)) {
            m_dump.take(check, QStringLiteral("g2bcheck"));
            // Queued before the exit click, because the checkout may open within that click and
            // hold it up. The second pass then finds the checkout as the active modal window and
            // goes on below.
            QTimer::singleShot(0, [this] { pay(); });
            check->lblFExit1->click();
            return;
        }
        auto* checkout = qobject_cast<frmSale10*>(modal);
        if (!checkout) {
            m_dump.missing(QStringLiteral("the checkout did not open"));
            return;
        }
        m_dump.take(checkout, QStringLiteral("checkout"));
        // Read before a tender is entered, so it is the whole amount. With 250,000 due, 100,000
        // goes by transfer and 250,000 - 100,000 = 150,000 in cash.
        const qint64 due = checkout->logic().amountDue();
        checkout->pad->txtKeyIn->setText(amountText(kTransfer));
        checkout->cmdPOSRun[3]->click();
        m_dump.take(checkout, QStringLiteral("checkout-transfer"));
        checkout->pad->txtKeyIn->setText(amountText(due - kTransfer));
        // The cash covers the rest, so it has to come after the transfer.
        checkout->cmdPOSRun[2]->click();
    }

    // The lookup of the sale just made: its receipt again, its alterations and parcel in the edit
    // frame, then the refund of its cash and the sale again.
    void afterSale(frmSale01* sale)
    {
        onPopup<frmReturn>([this](frmReturn* shown) {
            // The lookup may be gone once the refund and the new sale have run; the QPointer then
            // turns null, which the check at the end relies on.
            QPointer<frmReturn> lookup(shown);
            m_dump.take(lookup, QStringLiteral("lookup"));
            lookup->txtReturn[0]->setText(kCustomer);
            lookup->cmdChoice_Click(0);
            m_dump.take(lookup, QStringLiteral("lookup-found"));
            lookup->GRPSP1_Click(1, 1);
            m_dump.take(lookup, QStringLiteral("lookup-detail"));
            // The three buttons used here: 1 prints the receipt again, 0 opens the edit frame and
            // 2 starts the refund.
            lookup->cmdRun_Click(1);
            keepReceipt(QStringLiteral("reprint"));
            m_dump.take(lookup, QStringLiteral("lookup-reprinted"));

            // The reprint shows the list again: the sale is picked anew, its first line with it.
            lookup->GRPSP1_Click(1, 1);
            lookup->SP1->setActiveCell(1, 1);
            lookup->cmdRun_Click(0);
            SaleEditFrame* frame = lookup->Frame6;
            m_dump.take(lookup, QStringLiteral("editframe"));
            // This pop-up and the parcel's below are only looked at: reject() leaves them without
            // a choice. Each is queued on its own, directly before the click on its column, 7 for
            // the alteration and 8 for the parcel.
            onPopup<frmEditing2>([this](frmEditing2* p) {
                m_dump.take(p, QStringLiteral("editframe-alteration"));
                p->reject();
            });
            frame->SPInfo1_Click(7, 1);
            onPopup<frmDelivery2>([this](frmDelivery2* p) {
                m_dump.take(p, QStringLiteral("editframe-parcel"));
                p->reject();
            });
            frame->SPInfo1_Click(8, 1);
            m_dump.take(lookup, QStringLiteral("editframe-after"));
            frame->cmdExitEdit_Click();
            m_dump.take(lookup, QStringLiteral("editframe-closed"));

            // The sale and its first line are picked once more after the edit frame has closed, so
            // that the refund starts from the same choice as the frame did.
            lookup->GRPSP1_Click(1, 1);
            lookup->SP1->setActiveCell(1, 1);
            onPopup<frmReturn05>([this](frmReturn05* refund) {
                m_dump.take(refund, QStringLiteral("refund"));
                refund->optReturn[0]->click();
                m_dump.take(refund, QStringLiteral("refund-reason"));
                // Cash first, then the transfer, as the sale was paid with both. For each tender
                // the first row whose first column bears its name is clicked; a tender without a
                // row is passed over.
                for (const char* tender : {"현금", "계좌"}) {
                    for (int r = 1; r <= refund->SP2->MaxRows(); ++r)
                        if (refund->SP2->text(r, 1) == QString::fromUtf8(tender)) {
                            // The click takes the column first, while text() above takes the row
                            // first: a match at text(2, 1) is clicked as (1, 2).
                            refund->SP2_Click(1, r);
                            // The name comes up once per tender; the running number that take()
                            // puts in front keeps the files apart.
                            m_dump.take(refund, QStringLiteral("refund-line"));
                            break;
                        }
                }
                keepReceipt(QStringLiteral("return-receipt"));
                m_dump.take(refund, QStringLiteral("refund-done"));
                // Either way the refund window is left, so the call that opened it can return.
                if (refund->cmdReSale->isVisible())
                    refund->cmdReSale->click();
                else
                    refund->lblFExit1->click();
            });
            lookup->cmdRun_Click(2);
            if (lookup && lookup->isVisible())
                lookup->lblFExit1->click();
        });
        sale->cmdBotBtn[1]->click();
        m_dump.take(sale, QStringLiteral("resale"));
    }

    // The shop's own views, each read with its buttons.
    void shopViews()
    {
        // The names double as the looks' names: frmTORVA315 loses its first three letters and
        // becomes torva315.
        for (const char* name : {"frmTORVA315", "frmTORVA320", "frmTORVA340"}) {
            std::unique_ptr<QWidget> w(gfNewTerminalForm(QLatin1String(name), m_session));
            if (!w) {
                m_dump.missing(QStringLiteral("no window %1").arg(QLatin1String(name)));
                continue;
            }
            // Must come before the buttons are gone through, since isVisible() is false for the
            // children of a window not yet shown.
            w->show();
            const QString look = QString::fromLatin1(name).mid(3).toLower();
            m_dump.take(w.get(), look);
            for (QPushButton* b : w->findChildren<QPushButton*>())
                if (b->objectName().startsWith(QLatin1String("cmdView")) && b->isVisible() && b->isEnabled()) {
                    b->click();
                    m_dump.take(w.get(), look + QLatin1Char('-') + b->objectName());
                }
        }
    }

    // The demonstration's open receivable collected in cash from the list, which is exported first.
    void collection(frmSale01* sale)
    {
        onPopup<frmSale05>([this](frmSale05* list) {
            m_dump.take(list, QStringLiteral("receivables"));
            list->cmdExcel->click();
            m_dump.keepWorkbooks(QStringLiteral("receivables"));
            // Nested in the list's handler and queued after the export, directly before the click
            // that opens the payment. The slip is collected once that click has returned.
            onPopup<frmSale50>([this](frmSale50* pay) {
                m_dump.take(pay, QStringLiteral("collection"));
                pay->cmdPOSRun[2]->click();
            });
            list->cmdGoSale->click();
            keepReceipt(QStringLiteral("collection-receipt"));
            m_dump.take(list, QStringLiteral("receivables-collected"));
            if (list->isVisible())
                list->lblFExit1->click();
        });
        sale->cmdBotBtn_Click(0);
    }

    // Queries, closes and prints in that order through the buttons 0, 1 and 2. It runs after the
    // sale and the collection, so the closing comes after both.
    void closing(frmSale01* sale)
    {
        onPopup<frmClosing>([this](frmClosing* w) {
            m_dump.take(w, QStringLiteral("closing"));
            w->cmdChoice[0]->click();
            m_dump.take(w, QStringLiteral("closing-query"));
            w->cmdChoice[1]->click();
            m_dump.take(w, QStringLiteral("closing-closed"));
            w->cmdChoice[2]->click();
            keepReceipt(QStringLiteral("closing-slip"));
            m_dump.take(w, QStringLiteral("closing-printed"));
            if (w->isVisible())
                w->lblFExit1->click();
        });
        sale->cmdBotBtn[11]->click();
    }

private:
    WidgetDump& m_dump;
    TerminalSession& m_session;
};

}  // namespace

// Returns 1 when the forms cannot be registered or the opening or sale screen does not come up. A
// miss in a later step is told to the dump, and the run goes on.
int gfDumpTerminal(WidgetDump& dump, const QString& login)
{
    if (!gfbRegisterSaleForms() || !gfbRegisterAfterSaleForms() || !gfbRegisterReceivablesForms() || !gfbRegisterShopViewForms())
        return 1;
    TerminalSession session;
    session.printer.setEndWait(0);
    TerminalLook look(dump, session);
    // The temporary QSettings writes its value when it is destroyed at the end of the statement,
    // so the ini is complete before gfStartTovrin runs.
    QSettings(settings::baseFolder() + QStringLiteral("/Quelmo.ini"), QSettings::IniFormat)
        .setValue(QStringLiteral("PRINTER/RECEIPTFILE"), look.receiptPath());
    // The process id gives each run a key of its own.
    InstanceLock lock(settings::baseFolder() + QStringLiteral("/tovrin.lock"), QStringLiteral("quelmo-screendump-tovrin-%1").arg(QCoreApplication::applicationPid()));
    // A QPointer, because the opening window may be deleted while the day runs; the delete at the
    // end then does nothing.
    QPointer<frmSaleMain> opening = gfStartTovrin(login, lock, session);
    if (!opening)
        return 1;
    frmSale01* sale = look.openDay(opening);
    if (!sale) {
        dump.missing(QStringLiteral("the sale screen did not open"));
        return 1;
    }
    // The shop's receipt printer as a serial one, so that its slips reach the file.
    session.store.prtType = QStringLiteral("C");
    session.store.prtPort = QStringLiteral("1");
    session.store.prtSpeed = QStringLiteral("9600");
    look.ringUp(sale);
    // Queued first, as the next call opens the check or the checkout and returns when the payment
    // is over; the receipt is collected after that.
    QTimer::singleShot(0, [&look] { look.pay(); });
    sale->cmdBotBtn_Click(3);
    look.keepReceipt(QStringLiteral("sale-receipt"));
    dump.take(sale, QStringLiteral("sale-paid"));
    look.collection(sale);
    look.closing(sale);
    look.afterSale(sale);
    look.shopViews();
    dump.take(sale, QStringLiteral("sale-end"));
    // Deleted by hand while the session and the lock, both locals declared earlier, still exist.
    delete sale;
    delete opening;
    return 0;
}
