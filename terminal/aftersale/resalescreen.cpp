#include "resalescreen.h"

#include "frmsale01.h"
#include "saleentry.h"
#include "terminalsession.h"

namespace {

// Texts this screen makes at run time.
const QString kNotLoaded = QStringLiteral("재판매한 주문을 판매 화면에 불러오지 못했습니다. 대기 주문에서 다시 불러오십시오.");

}  // namespace

bool gfShowResaleOnSaleScreen(const TerminalSession& session, frmSale01& screen, const OrderKey& created)
{
    // Read once before the screen is touched, so that a failure leaves it as it was.
    OpenOrder order;
    const std::optional<HeldOrder> o = order.load(created);
    if (!o)
        return false;
    if ((o->head.schoolCd.isEmpty() && o->lines.isEmpty()) || !screen.Wait_Order_Load(created.ordDt, created.ordSeq)) {
        gsShowOutcome(Outcome::refused(kNotLoaded));
        return false;
    }
    // The sale screen re-reads the open order's key and entry year from these two tags whenever a
    // button of it is pressed, the first-line selection below included.
    screen.ordSeqTag = created.ordSeq;
    screen.gradeYearTag = session.order.ordYear.right(2);
    screen.SP1_DblClick(1, 1);
    screen.sSpTotView();
    return true;
}
