/*
 * Opens the business day: it lists the shops the user may open, offers model years, and loads the
 * chosen shop into the terminal's session. shops() supplies the full shop records, and open()
 * copies from the chosen one without reading it again. In open() the database write comes first;
 * the session, the printer values and the saved choice follow only when it succeeded.
 */
#include "dayopening.h"

#include "database.h"
#include "login.h"
#include "settings.h"
#include "terminalsession.h"
#include "terminalclock.h"
#include "terminaltext.h"

namespace {

// Texts this screen makes at run time.
const QString kShopGone = QStringLiteral("선택한 매장이 삭제되었습니다. 매장을 다시 선택하십시오.");

// Stands for "no shop" in the user's row and for "nothing saved" in the settings. The query in
// shops() spells the same text in its COALESCE, so the two must be changed together.
const QString kNoShop = QStringLiteral("**");

}  // namespace

std::optional<QList<OpeningShop>> DayOpening::shops()
{
    const std::optional<RecordSet> user = db::select(
        QStringLiteral("SELECT COALESCE(STORECD, '**') AS STORECD FROM C_USER WHERE COMPANY = ? AND USERID = ?"),
        {gsCompany, gsUserId});
    if (!user)
        return std::nullopt;
    // An unknown user gets an empty list, which differs from the missing value of a failed read.
    if (user->isEmpty())
        return QList<OpeningShop>{};
    const QString own = user->text(0, QStringLiteral("STORECD")).trimmed();
    const bool everyShop = gsUserLevel == QLatin1String("S") || own.isEmpty() || own == kNoShop;

    // The brand is an inner join, so a shop whose brand row does not exist is not offered.
    QString sql = QStringLiteral(
        "SELECT S.STORECD, S.STORENAME, S.BRANDCD, B.BRANDNAME, S.CURRYYYY, S.STOREFULLNAME, S.STORENO,"
        " S.STOREADDRES, S.STORECEO, S.STORETEL, S.BANKNAME, S.DEPOSITOR, S.ACCNO, S.REMARK, S.VANCD,"
        " S.VANSTRCD, COALESCE(S.POSID, '          ') AS POSID, S.PRTPORT, S.PRTTYPE, S.PRTSPEED, S.SET05"
        " FROM C_STORE S JOIN C_BRAND B ON B.COMPANY = S.COMPANY AND B.BRANDCD = S.BRANDCD"
        " WHERE S.COMPANY = ? AND S.USEYN = 'Y'");
    SqlParams params{gsCompany};
    // The own shop is added to the conditions above, so a user whose shop is no longer active gets
    // an empty list.
    if (!everyShop) {
        sql += QStringLiteral(" AND S.STORECD = ?");
        params << own;
    }
    sql += QStringLiteral(" ORDER BY S.STORENAME NULLS FIRST, S.STORECD");
    const std::optional<RecordSet> rs = db::select(sql, params);
    if (!rs)
        return std::nullopt;

    QList<OpeningShop> list;
    for (int r = 0; r < rs->rowCount(); ++r) {
        auto t = [&](const char* column) { return rs->text(r, QLatin1String(column)); };
        // The values fill OpeningShop by position. A member added to or moved in that struct needs
        // the same change here, or texts land in the wrong fields; the order of the SELECT does
        // not matter, as columns are read by name.
        list << OpeningShop{t("STORECD"), t("STORENAME"), t("BRANDCD"), t("BRANDNAME"), t("CURRYYYY"),
                            t("STOREFULLNAME"), t("STORENO"), t("STOREADDRES"), t("STORECEO"), t("STORETEL"),
                            t("BANKNAME"), t("DEPOSITOR"), t("ACCNO"), t("REMARK"), t("VANCD"), t("VANSTRCD"),
                            t("POSID"), t("PRTPORT"), t("PRTTYPE"), t("PRTSPEED"), t("SET05")};
    }
    return list;
}

QStringList DayOpening::modelYears() const
{
    const int y = terminalclock::today().year();
    QStringList years;
    // In 2024 this gives 2025, 2024, 2023, 2022 and 2021. modelYearOf depends on next year being
    // first.
    for (int i = 1; i >= -3; --i)
        years << QString::number(y + i);
    return years;
}

QString DayOpening::modelYearOf(const OpeningShop& shop) const
{
    const QString year = shop.currYyyy.trimmed();
    return year.isEmpty() ? modelYears().constFirst() : year;
}

QString DayOpening::savedStore() const
{
    return settings::userSetting(QStringLiteral("STORE"), kNoShop);
}

QString DayOpening::savedSeason() const
{
    return settings::userSetting(QStringLiteral("SEASON"), kNoShop);
}

Outcome DayOpening::open(const OpeningChoice& choice, TerminalSession& session)
{
    const QString season = choice.season.trimmed();
    // Checked before anything is written: a missing shop, a blank shop code, and a season that is
    // blank or "*" all give message 22.
    if (!choice.shop || choice.shop->storeCd.trimmed().isEmpty() || season.isEmpty() || season == QLatin1String("*"))
        return Outcome::refused(22);
    const OpeningShop& shop = *choice.shop;
    const QString year = choice.modelYear.trimmed();

    // The UPDATE also tests that the shop still exists, since the list may have been read some
    // time ago. Both failing cases return before the session is touched.
    switch (db::executeOne(QStringLiteral("UPDATE C_STORE SET CURRSEASON = ?, CURRYYYY = ? WHERE COMPANY = ? AND STORECD = ?"),
                           {season, year, gsCompany, shop.storeCd})) {
    case db::One::Done:
        break;
    case db::One::NoRow:
        return Outcome::refused(kShopGone);
    case db::One::Failed:
        return Outcome::failed();
    }

    StoreContext& store = session.store;
    store.storeCd = shop.storeCd;
    store.storeName = shop.storeName;
    store.brandCd = shop.brandCd;
    store.brandName = shop.brandName;
    // Year and season come from the choice, not from the shop record, whose year is the one read
    // before the UPDATE.
    store.saleYear = year;
    store.season = season;
    store.priceGb = choice.priceKind;
    store.vanCd = shop.vanCd;
    store.posId = shop.posId;
    store.vanStrCd = shop.vanStrCd;
    store.vanFiller = QString(16, QLatin1Char(' '));
    store.storeFullName = shop.storeFullName;
    store.storeNo = shop.storeNo;
    store.storeAddres = shop.storeAddres;
    store.storeCeo = shop.storeCeo;
    store.storeTel = shop.storeTel;
    store.bankName = shop.bankName;
    store.depositor = shop.depositor;
    store.accNo = shop.accNo;
    store.remark = shop.remark;
    store.prtPort = shop.prtPort;
    store.prtType = shop.prtType;
    store.prtSpeed = shop.prtSpeed;
    store.set05 = shop.set05;
    store.prtStoreName = true;
    store.prtStoreNo = true;
    store.prtAddress = true;
    store.drawer = 0;
    store.feedCount = 1;
    // The port is not opened here. gsCreditCompletePrint opens the printer itself and looks at
    // portOpen afterwards.
    session.printer.portNo = store.prtPort;
    session.printer.portSpeed = store.prtSpeed;
    session.printer.portType = store.prtType;
    session.printer.portOpen = false;

    // These are the values savedStore and savedSeason return at the next opening.
    settings::setUserSetting(QStringLiteral("STORE"), store.storeCd);
    settings::setUserSetting(QStringLiteral("SEASON"), store.season);
    settings::setUserSetting(QStringLiteral("YYYY"), store.saleYear);

    // The dashed form is what Insert_OrderHead_RTN strips to eight digits. An invalid QDate gives
    // an empty text, which gfInsertOrderHead later refuses.
    store.saleDate = choice.businessDate.toString(QStringLiteral("yyyy-MM-dd"));
    store.saleWeekday = gfWeekDayName(choice.businessDate.toString(QStringLiteral("yyyyMMdd"))) + QStringLiteral("요일");
    return Outcome::done();
}
