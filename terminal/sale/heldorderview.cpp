/*
 * Turns the head of an order read back into the codes, button index and captions the sale screen
 * lights up, and tells whether a re-sold order has anything to show. The result depends only on
 * the head and the business year given at construction.
 */
#include "heldorderview.h"

namespace {

// Texts this screen makes at run time.
const QString kResoldNotLoaded = QStringLiteral("재판매한 주문을 판매 화면에 불러오지 못했습니다. 대기 주문에서 다시 불러오십시오.");
const QString kBoys = QStringLiteral("[ 남 ]");
const QString kGeneralSale = QStringLiteral("일반판매");

}  // namespace

HeldOrderView::HeldOrderView(QString saleYear)
    : m_saleYear(std::move(saleYear))
{
}

HeldOrderShown HeldOrderView::shown(const OrderHeadValues& head) const
{
    HeldOrderShown s;
    // Any text other than "[ 남 ]", an empty one included, counts as girls.
    s.schDiv = head.schDiv == kBoys ? QStringLiteral("1") : QStringLiteral("2");
    // The level buttons: high, middle, kids for boys, then the same for girls.
    const int level = head.schLev == QLatin1String("2") ? 0 : head.schLev == QLatin1String("1") ? 1 : head.schLev == QLatin1String("3") ? 2 : -1;
    // Level "1" is button 1 for boys and 1 + 3 = 4 for girls.
    if (level >= 0)
        s.levelButton = level + (s.schDiv == QLatin1String("2") ? 3 : 0);
    // In business year 2025 the entry year 2023 matches at g = 3 and gives "3학년" with "[23]".
    for (int g = 1; g <= 6; ++g)
        if (QString::number(m_saleYear.toInt() - (g - 1)) == head.year) {
            s.gradeCaption = QStringLiteral("%1학년\n[%2]").arg(g).arg(head.year.right(2));
            s.gradeYear = head.year.right(2);
        }
    s.transferYear = head.g2bGubun != kGeneralSale ? m_saleYear : QString();
    return s;
}

Outcome HeldOrderView::resoldShowable(const OrderKey& key) const
{
    OpenOrder order;
    const std::optional<HeldOrder> o = order.load(key);
    if (!o)
        return Outcome::failed();
    // load gives an empty order when the head is missing, and that ends here too.
    if (o->head.schoolCd.isEmpty() && o->lines.isEmpty())
        return Outcome::refused(kResoldNotLoaded);
    return Outcome::done();
}
