#include "storemaster.h"

#include "cp949.h"
#include "database.h"
#include "login.h"
#include "textutil.h"

namespace {

const QString kCrlf = QStringLiteral("\r\n");

QString prepared(const QString& text, int limit)
{
    return cp949::cut(text.trimmed(), limit);
}

bool noChoice(const QString& code)
{
    const QString c = code.trimmed();
    return c.isEmpty() || c == QLatin1String("*");
}

// The values that the insert and the update both write, in the update's column order.
struct ShopValues {
    QString kind, name, fullName, ceo, tel, storeNo, address, useYn, bank, depositor, accNo,
        remark, brand, van, vanStore, cashBox, portType, speed, year;
    std::array<QString, 10> sets;
};

ShopValues shopValues(const StoreInput& in)
{
    ShopValues v;
    v.kind = in.kindCode.trimmed();
    v.name = prepared(in.storeName, StoreMaster::kNameLimit);
    v.fullName = prepared(in.fullName, StoreMaster::kFullNameLimit);
    v.ceo = prepared(in.ceoName, StoreMaster::kCeoLimit);
    v.tel = prepared(in.tel, StoreMaster::kTelLimit);
    v.storeNo = prepared(in.storeNo, StoreMaster::kStoreNoLimit);
    v.address = prepared(in.address, StoreMaster::kAddressLimit);
    v.useYn = in.open ? QStringLiteral("Y") : QStringLiteral("N");
    v.bank = prepared(in.bankName, StoreMaster::kBankLimit);
    v.depositor = prepared(in.depositor, StoreMaster::kDepositorLimit);
    v.accNo = prepared(in.accNo, StoreMaster::kAccNoLimit);
    v.remark = trimBlanks(in.remark);
    v.brand = in.brandCode.trimmed();
    v.van = noChoice(in.vanCode) ? QStringLiteral("*") : in.vanCode.trimmed();
    v.vanStore = prepared(in.vanStoreCode, StoreMaster::kVanStoreLimit);
    v.cashBox = in.cashBox ? QStringLiteral("Y") : QStringLiteral("N");
    v.portType = in.portType.trimmed();
    v.speed = prepared(in.portSpeed, StoreMaster::kSpeedLimit);
    v.year = in.modelYear.trimmed();
    for (int i = 0; i < 10; ++i)
        v.sets[i] = in.sets[i].trimmed().isEmpty() ? QStringLiteral("0") : in.sets[i].trimmed();
    return v;
}

}  // namespace

QStringList StoreListRow::cells() const
{
    QStringList c{storeCode, kindName, brandName, storeName, storeNo, fullName, ceoName, tel,
                  address, bankName, accNo, depositor,
                  useYn == QLatin1String("Y") ? QStringLiteral("개점") : QStringLiteral("휴점"),
                  remark, brandCode, vanCode, vanStoreCode, cashBox};
    for (const QString& s : sets)
        c << s;
    c << portNo << portType << portSpeed << modelYear;
    return c;
}

bool StoreMaster::list(const StoreFilter& filter, QList<StoreListRow>& rows) const
{
    rows.clear();
    QStringList lines{
        QStringLiteral(" SELECT CS.STORECD, GT.GRP_NAM, CB.BRANDNAME, CS.STORENAME, CS.STORENO, CS.STOREFULLNAME, "),
        QStringLiteral("        CS.STORECEO, CS.STORETEL, CS.STOREADDRES, CS.BANKNAME, CS.ACCNO, CS.DEPOSITOR, "),
        QStringLiteral("        CS.USEYN, CS.REMARK, CS.BRANDCD, CS.VANCD, CS.VANSTRCD, CS.CASHBOX, "),
        QStringLiteral("        CS.SET01, CS.SET02, CS.SET03, CS.SET04, CS.SET05, CS.SET06, CS.SET07, CS.SET08, "),
        QStringLiteral("        CS.SET09, CS.SET10, CS.PRTPORT, CS.PRTTYPE, CS.PRTSPEED, CS.CURRYYYY "),
        QStringLiteral("   FROM C_STORE CS "),
        QStringLiteral("   LEFT OUTER JOIN C_BRAND CB ON CS.COMPANY = CB.COMPANY AND CS.BRANDCD = CB.BRANDCD "),
        QStringLiteral("   JOIN C_GONGTONG GT ON GT.L_GRP_COD = '03' AND GT.S_GRP_COD = CS.STOREGB "),
        QStringLiteral("  WHERE CS.COMPANY = ? "),
    };
    SqlParams params{gsCompany};
    if (!noChoice(filter.kindCode)) {
        lines << QStringLiteral("    AND CS.STOREGB = ? ");
        params << filter.kindCode.trimmed();
    }
    const QString prefix = filter.namePrefix.trimmed();
    if (!prefix.isEmpty()) {
        // The names are matched from their start, ignoring letter case on both engines.
        lines << QStringLiteral("    AND UPPER(CS.STORENAME) LIKE UPPER(?) ESCAPE '\\' ");
        params << db::likeEscape(prefix) + QLatin1Char('%');
    }
    lines << QStringLiteral("  ORDER BY CS.USEYN DESC NULLS LAST, CS.STORECD ");

    RecordSet rs;
    long n = 0;
    if (!gfbSqlSelectDB(lines.join(kCrlf), params, rs, n))
        return false;
    rows.reserve(rs.rowCount());
    for (int r = 0; r < rs.rowCount(); ++r) {
        StoreListRow row;
        int c = 0;
        for (QString* field : {&row.storeCode, &row.kindName, &row.brandName, &row.storeName,
                               &row.storeNo, &row.fullName, &row.ceoName, &row.tel, &row.address,
                               &row.bankName, &row.accNo, &row.depositor, &row.useYn, &row.remark,
                               &row.brandCode, &row.vanCode, &row.vanStoreCode, &row.cashBox})
            *field = rs.textAt(r, c++);
        for (QString& s : row.sets)
            s = rs.textAt(r, c++);
        row.portNo = rs.textAt(r, c++);
        row.portType = rs.textAt(r, c++);
        row.portSpeed = rs.textAt(r, c++);
        row.modelYear = rs.textAt(r, c++);
        rows << row;
    }
    return true;
}

bool StoreMaster::parsePort(const QString& text, int* port)
{
    const QString t = text.trimmed();
    if (t.isEmpty() || t.size() > 2)
        return false;
    for (const QChar ch : t)
        if (ch < QLatin1Char('0') || ch > QLatin1Char('9'))
            return false;
    *port = t.toInt();
    return true;
}

StoreSaveResult StoreMaster::save(const StoreInput& in, QString* newCode)
{
    if (noChoice(in.kindCode) || in.storeName.trimmed().isEmpty() || in.brandCode.trimmed().isEmpty()
        || in.fullName.trimmed().isEmpty() || in.address.trimmed().isEmpty()
        || in.ceoName.trimmed().isEmpty() || in.tel.trimmed().isEmpty())
        return StoreSaveResult::MissingRequired;
    int port = 0;
    const bool portOk = parsePort(in.portNo, &port);
    if (in.storeCode.trimmed().isEmpty())
        return insert(in, portOk ? &port : nullptr, newCode);
    if (!portOk)
        return StoreSaveResult::BadPort;
    return update(in, port);
}

bool StoreMaster::readMaxCode(int* maxCode)
{
    const std::optional<int> greatest =
        db::greatestCode(QStringLiteral("C_STORE"), QStringLiteral("STORECD"), QStringLiteral("COMPANY = ?"), {gsCompany});
    if (greatest)
        *maxCode = *greatest;
    return greatest.has_value();
}

StoreSaveResult StoreMaster::insert(const StoreInput& in, const int* port, QString* newCode)
{
    const ShopValues v = shopValues(in);
    // The write lock is taken first, so the name check, the number and the insert of two users
    // saving at once run one after the other on SQLite; on PostgreSQL a lost race on the number
    // is retried below.
    DbTransaction tx;
    if (!tx.ok())
        return StoreSaveResult::Failed;

    RecordSet rs;
    long n = 0;
    // The server compared names ignoring letter case and trailing blanks.
    if (!gfbSqlSelectDB(QStringLiteral(" SELECT COUNT(*) AS CNT FROM C_STORE "
                                       "  WHERE COMPANY = ? AND UPPER(RTRIM(STORENAME)) = UPPER(?) "),
                        {gsCompany, v.name}, rs, n))
        return StoreSaveResult::Failed;
    if (rs.number(0, QStringLiteral("CNT")) > 0)
        return StoreSaveResult::DuplicateName;
    // The name is checked first; a port that is no number stops only the insert itself.
    if (!port)
        return StoreSaveResult::BadPort;

    QStringList columns{QStringLiteral("COMPANY"), QStringLiteral("STORECD"), QStringLiteral("STOREGB"),
                        QStringLiteral("STORENAME"), QStringLiteral("STOREFULLNAME"), QStringLiteral("STORECEO"),
                        QStringLiteral("STORETEL"), QStringLiteral("STORENO"), QStringLiteral("STOREADDRES"),
                        QStringLiteral("USEYN"), QStringLiteral("BANKNAME"), QStringLiteral("DEPOSITOR"),
                        QStringLiteral("ACCNO"), QStringLiteral("REMARK"), QStringLiteral("BRANDCD"),
                        QStringLiteral("VANCD"), QStringLiteral("VANSTRCD"), QStringLiteral("POSID"),
                        QStringLiteral("CASHBOX"), QStringLiteral("PRTPORT"), QStringLiteral("PRTTYPE"),
                        QStringLiteral("PRTSPEED")};
    for (int i = 1; i <= 10; ++i)
        columns << QStringLiteral("SET%1").arg(i, 2, 10, QLatin1Char('0'));
    columns << QStringLiteral("CURRYYYY");
    const QString sql = QStringLiteral(" INSERT INTO C_STORE ( ") + columns.join(QStringLiteral(", "))
        + QStringLiteral(", REGDT, REGUSER, UPDDT, UPDUSER ) ") + kCrlf + QStringLiteral(" VALUES ( ")
        + db::placeholders(int(columns.size())) + QStringLiteral(", q_now(), ?, q_now(), ? ) ");

    QString code;
    const NumberedInsert done = gfInsertNumbered(
        QStringLiteral("TORVA105 : sSaveQuery"), 2, kLastCode, [this](int* greatest) { return readMaxCode(greatest); },
        [&](const QString& number) {
            SqlParams params{gsCompany, number, v.kind, v.name, v.fullName, v.ceo, v.tel, v.storeNo,
                             v.address, v.useYn, v.bank, v.depositor, v.accNo, v.remark, v.brand,
                             v.van, v.vanStore, QString(10, QLatin1Char(' ')), v.cashBox, *port,
                             v.portType, v.speed};
            for (const QString& s : v.sets)
                params << s;
            params << v.year << gsUserId << gsUserId;
            long count = 0;
            return db::execQuiet(sql, params, &count);
        },
        &code);
    if (done == NumberedInsert::Failed)
        return StoreSaveResult::Failed;
    if (done == NumberedInsert::Exhausted)
        return StoreSaveResult::CodesExhausted;
    if (!tx.commit())
        return StoreSaveResult::Failed;
    if (newCode)
        *newCode = code;
    return StoreSaveResult::Saved;
}

StoreSaveResult StoreMaster::update(const StoreInput& in, int port)
{
    const ShopValues v = shopValues(in);
    QStringList sets;
    for (int i = 1; i <= 10; ++i)
        sets << QStringLiteral("SET%1 = ?").arg(i, 2, 10, QLatin1Char('0'));
    SqlStatement shop;
    shop.sql = QStringLiteral(
                   " UPDATE C_STORE SET STOREGB = ?, STORENAME = ?, STOREFULLNAME = ?, STORECEO = ?, "
                   "STORETEL = ?, STORENO = ?, STOREADDRES = ?, USEYN = ?, BANKNAME = ?, DEPOSITOR = ?, "
                   "ACCNO = ?, BRANDCD = ?, VANCD = ?, VANSTRCD = ?, CASHBOX = ?, PRTPORT = ?, "
                   "PRTTYPE = ?, PRTSPEED = ?, ")
        + sets.join(QStringLiteral(", "))
        + QStringLiteral(", CURRYYYY = ?, UPDDT = q_now(), UPDUSER = ? ") + kCrlf
        + QStringLiteral("  WHERE COMPANY = ? AND STORECD = ? ");
    shop.params = {v.kind, v.name, v.fullName, v.ceo, v.tel, v.storeNo, v.address, v.useYn, v.bank,
                   v.depositor, v.accNo, v.brand, v.van, v.vanStore, v.cashBox, port, v.portType,
                   v.speed};
    for (const QString& s : v.sets)
        shop.params << s;
    shop.params << v.year << gsUserId << gsCompany << in.storeCode.trimmed();

    // The receipt notice and the model year are the company's: every shop gets them.
    SqlStatement remark{QStringLiteral(" UPDATE C_STORE SET REMARK = ? WHERE COMPANY = ? "),
                        {v.remark, gsCompany}};
    SqlStatement year{QStringLiteral(" UPDATE C_STORE SET CURRYYYY = ? WHERE COMPANY = ? "),
                      {v.year, gsCompany}};

    DbTransaction tx;
    if (!tx.ok())
        return StoreSaveResult::Failed;
    long count = 0;
    if (!gfbSqlExecuteDB(QList<SqlStatement>{shop, remark, year}, count))
        return StoreSaveResult::Failed;
    return tx.commit() ? StoreSaveResult::Saved : StoreSaveResult::Failed;
}

bool StoreMaster::remove(const QString& storeCode)
{
    DbTransaction tx;
    if (!tx.ok())
        return false;
    long count = 0;
    if (!gfbSqlExecuteDB(QStringLiteral(" DELETE FROM C_STORE WHERE COMPANY = ? AND STORECD = ? "),
                         {gsCompany, storeCode.trimmed()}, count))
        return false;
    return tx.commit();
}
