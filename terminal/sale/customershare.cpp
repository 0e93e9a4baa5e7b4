/*
 * Looks up the sizes a customer bought before and saves corrected customer texts for the order on
 * the sale screen. sizeHistory runs one query per unit type of the chosen season and returns a row
 * for each, bought or not. save checks the texts with the limits of CustomerEntry, updates the
 * order head and then copies them to the session, so the session changes only once the database
 * step has gone through.
 */
#include "customershare.h"

#include "database.h"
#include "itemcode.h"
#include "login.h"
#include "salecondition.h"
#include "saleentry.h"
#include "terminalsession.h"

#include <utility>

namespace {

const QString kOrderGone =
    QStringLiteral("이 주문은 다른 단말기에서 삭제되었습니다. 화면을 초기화하고 다시 등록하십시오.");

}  // namespace

std::optional<QList<BoughtSize>> CustomerShare::sizeHistory(const QString& season, const QString& name, const QString& tel)
{
    // Every season other than "N" is handled as summer. The choice sets the type list, the
    // telephone condition and the season value bound below, and the three must agree.
    const bool winter = season == QLatin1String("N");
    const QList<std::pair<QString, QString>> types =
        winter ? QList<std::pair<QString, QString>>{{QStringLiteral("01"), QStringLiteral("상의")},
                                                    {QStringLiteral("02"), QStringLiteral("하의")},
                                                    {QStringLiteral("03"), QStringLiteral("셔츠")},
                                                    {QStringLiteral("04"), QStringLiteral("조끼")},
                                                    {QStringLiteral("09"), QStringLiteral("체육T")}}
               : QList<std::pair<QString, QString>>{{QStringLiteral("01"), QStringLiteral("상의")},
                                                    {QStringLiteral("02"), QStringLiteral("하의")},
                                                    {QStringLiteral("05"), QStringLiteral("생활T")},
                                                    {QStringLiteral("06"), QStringLiteral("생활P")},
                                                    {QStringLiteral("09"), QStringLiteral("체육T")}};
    // No shop is named, so purchases in all shops of the company count. The two MAX values are
    // taken separately: the size and the date of one row may come from different orders.
    QString sql = QStringLiteral(
        "SELECT MAX(OD.SIZE) AS SIZE, MAX(OH.HANDDT) AS HANDDT FROM S_ORDERDETAIL OD"
        " JOIN S_ORDERHEAD OH ON OH.COMPANY = OD.COMPANY AND OH.STORECD = OD.STORECD AND OH.ORDDT = OD.ORDDT AND OH.ORDSEQ = OD.ORDSEQ"
        " WHERE OH.COMPANY = ? AND ") + salefacts::billedHeadSql(QStringLiteral("OH"), salefacts::Form::BillRange)
        + QStringLiteral(" AND OH.CUSTNAME = ?");
    SqlParams base{gsCompany, name.trimmed()};
    // The condition and its value are added together, before the uniform condition, to keep
    // placeholders and values in step.
    if (winter) {
        sql += QStringLiteral(" AND OH.CUSTTEL = ?");
        base << tel.trimmed();
    }
    sql += QStringLiteral(" AND OD.UNIFORMCD IN (SELECT %1 FROM C_UNIFORM U WHERE U.COMPANY = ? AND U.UNITYPE = ? AND U.SEASON = ?)")
               .arg(itemCodeSql(QStringLiteral("U")));
    QList<BoughtSize> out;
    for (const auto& [type, label] : types) {
        // Each type starts from a fresh copy of the shared values; appending to `base` itself
        // would leave the previous type's values in the list.
        SqlParams p = base;
        p << gsCompany << type << (winter ? QStringLiteral("N") : QStringLiteral("S"));
        const std::optional<RecordSet> rs = db::select(sql, p);
        // One failed query discards the rows gathered so far, so a partly filled grid is never
        // returned.
        if (!rs)
            return std::nullopt;
        const QString d = rs->isEmpty() ? QString() : rs->text(0, QStringLiteral("HANDDT"));
        // "20240305" is shown as "2024-03-05". A text of another length, such as the empty one of
        // a type never bought, passes through as it is.
        out << BoughtSize{label, rs->isEmpty() ? QString() : rs->text(0, QStringLiteral("SIZE")),
                          d.size() == 8 ? d.left(4) + QLatin1Char('-') + d.mid(4, 2) + QLatin1Char('-') + d.right(2) : d};
    }
    return out;
}

Outcome CustomerShare::save(const CustomerTexts& t)
{
    // Runs before the UPDATE, so a text that is too long changes neither the head nor the session.
    const Outcome fits = CustomerEntry(m_session.store).checkTexts(t);
    if (!fits.ok())
        return fits;
    const db::One updated = db::executeOne(QStringLiteral("UPDATE S_ORDERHEAD SET CUSTNAME = ?, CUSTTEL = ?, SCHBAN = ?, SCHBUN = ?"
                                                         " WHERE COMPANY = ? AND STORECD = ? AND ORDDT = ? AND ORDSEQ = ?"),
                                          {t.name, t.tel, t.ban, t.bun, gsCompany, m_session.store.storeCd,
                                           m_session.order.ordDt, m_session.order.ordSeq});
    if (updated == db::One::Failed)
        return Outcome::failed();
    // Before the order's first save there is no head to find: the texts wait on the session for
    // the head that save writes. A head that was there and is gone was deleted elsewhere.
    if (updated == db::One::NoRow && !m_session.order.ordSeq.isEmpty())
        return Outcome::refused(kOrderGone);
    // Reached when the head was updated, or when the order has no number yet.
    m_session.order.custName = t.name;
    m_session.order.custTel = t.tel;
    m_session.order.schBan = t.ban;
    m_session.order.schBun = t.bun;
    return Outcome::done();
}
