/*
 * Reads, saves and deletes a company's shops in C_STORE, with each statement limited to the login
 * company. A save first checks the required inputs and the byte lengths, then goes to the insert
 * when the shop code is empty and to the update otherwise. Both take their texts from the same
 * normalised set of values, so a new and a changed shop are stored in the same form. The bound
 * values are matched to columns by position, so column lists and parameter lists must change
 * together. Failures, refusals and success travel back as an Outcome, and an early return leaves
 * the transaction without a commit.
 */
#include "storemaster.h"

#include "cp949check.h"
#include "database.h"
#include "login.h"
#include "references.h"
#include "textutil.h"

namespace {

// What the screen is told, besides catalogue messages 22 (a required input missing) and 24 (the
// name is taken).
const QString kBadPort = QStringLiteral("출력포트는 0에서 99 사이의 숫자로 입력하십시오.");
const QString kCodesExhausted =
    QStringLiteral("매장코드는 99번까지 사용할 수 있습니다. 더 이상 매장을 등록할 수 없습니다.");
const QString kGoneOnSave =
    QStringLiteral("매장 %1은(는) 다른 사용자가 삭제하여 저장하지 못했습니다. 다시 조회하십시오.");
const QString kGoneOnDelete = QStringLiteral("매장 %1은(는) 이미 삭제되었습니다. 다시 조회하십시오.");
// Has two markers: remove() fills %1 with the shop code and leaves %2, which occurs twice, for the
// step that knows what refers to the shop.
const QString kReferenced =
    QStringLiteral("매장 %1은(는) %2 자료에서 사용하고 있어 삭제할 수 없습니다. 먼저 %2 자료를 정리하십시오.");
// Captions of the inputs, as the screen labels them.
const QString kNameCaption = QStringLiteral("매장명");
// The captions from here on are paired with values and column sizes in overflow(), to name the
// input that is too long.
const QString kFullNameCaption = QStringLiteral("상호");
const QString kStoreNoCaption = QStringLiteral("사업자No");
const QString kCeoCaption = QStringLiteral("대표자명");
const QString kTelCaption = QStringLiteral("매장전화");
const QString kAddressCaption = QStringLiteral("주소");
const QString kBankCaption = QStringLiteral("은행명");
const QString kAccNoCaption = QStringLiteral("계좌No");
const QString kDepositorCaption = QStringLiteral("예금주");
const QString kVanStoreCaption = QStringLiteral("고유번호");
const QString kSpeedCaption = QStringLiteral("출력속도");

const QString kCrlf = QStringLiteral("\r\n");

// An untouched choice arrives either empty or as "*"; the filter, the required kind and the van
// code treat both alike.
bool noChoice(const QString& code)
{
    const QString c = code.trimmed();
    return c.isEmpty() || c == QLatin1String("*");
}

// The typed port as a whole number 0..99; false for anything else.
bool parsePort(const QString& text, int* port)
{
    const QString t = text.trimmed();
    // With at most two characters the conversion below cannot overflow; "100" is refused here
    // although it is a number.
    if (t.isEmpty() || t.size() > StoreMaster::kPortDigits)
        return false;
    // Refuses signs and inner blanks, so "-1" is no port while " 7 " gives 7. On a refusal *port
    // keeps its old value.
    for (const QChar ch : t)
        if (ch < QLatin1Char('0') || ch > QLatin1Char('9'))
            return false;
    *port = t.toInt();
    return true;
}

// The values that the insert and the update both write, in the update's column order.
struct ShopValues {
    QString kind, name, fullName, ceo, tel, storeNo, address, useYn, bank, depositor, accNo,
        remark, brand, van, vanStore, cashBox, portType, speed, year;
    // Index 0 belongs to SET01 and index 9 to SET10.
    std::array<QString, 10> sets;
};

// Normalises without judging: an empty required text passes through, so save() has to check the
// input before insert() or update() uses these values.
ShopValues shopValues(const StoreInput& in)
{
    ShopValues v;
    v.kind = in.kindCode.trimmed();
    v.name = in.storeName.trimmed();
    v.fullName = in.fullName.trimmed();
    v.ceo = in.ceoName.trimmed();
    v.tel = in.tel.trimmed();
    v.storeNo = in.storeNo.trimmed();
    v.address = in.address.trimmed();
    v.useYn = in.open ? QStringLiteral("Y") : QStringLiteral("N");
    v.bank = in.bankName.trimmed();
    v.depositor = in.depositor.trimmed();
    v.accNo = in.accNo.trimmed();
    v.remark = trimBlanks(in.remark);
    v.brand = in.brandCode.trimmed();
    // No choice is stored as "*" whether the input was empty or "*", so the column has one form
    // for it.
    v.van = noChoice(in.vanCode) ? QStringLiteral("*") : in.vanCode.trimmed();
    v.vanStore = in.vanStoreCode.trimmed();
    v.cashBox = in.cashBox ? QStringLiteral("Y") : QStringLiteral("N");
    v.portType = in.portType.trimmed();
    v.speed = in.portSpeed.trimmed();
    v.year = in.modelYear.trimmed();
    // A setting left empty is stored as "0"; the other texts stay as trimmed.
    for (int i = 0; i < 10; ++i)
        v.sets[i] = in.sets[i].trimmed().isEmpty() ? QStringLiteral("0") : in.sets[i].trimmed();
    return v;
}

// The message for the first text that cannot be stored whole.
std::optional<QString> overflow(const ShopValues& v)
{
    // Lengths count in CP949 bytes, where a Hangul syllable takes two: the 22 bytes of the shop
    // name hold 11 syllables or 22 ASCII letters. The values are the trimmed ones, so blanks
    // around a text do not use up its room.
    return cp949Overflow({
        {kNameCaption, v.name, StoreMaster::kNameBytes},
        {kFullNameCaption, v.fullName, StoreMaster::kFullNameBytes},
        {kStoreNoCaption, v.storeNo, StoreMaster::kStoreNoBytes},
        {kCeoCaption, v.ceo, StoreMaster::kCeoBytes},
        {kTelCaption, v.tel, StoreMaster::kTelBytes},
        {kAddressCaption, v.address, StoreMaster::kAddressBytes},
        {kBankCaption, v.bank, StoreMaster::kBankBytes},
        {kAccNoCaption, v.accNo, StoreMaster::kAccNoBytes},
        {kDepositorCaption, v.depositor, StoreMaster::kDepositorBytes},
        {kVanStoreCaption, v.vanStore, StoreMaster::kVanStoreBytes},
        {kSpeedCaption, v.speed, StoreMaster::kSpeedBytes},
    });
}

// Builds the column name with two digits: 3 gives "SET03" and 10 gives "SET10". The list, the
// insert and the update all rely on it.
QString setColumn(int i) { return QStringLiteral("SET%1").arg(i, 2, 10, QLatin1Char('0')); }

}  // namespace

// The order is the contract with the grid: 18 cells up to the cash box, ten settings and four port
// and year cells make 32. A new value in the middle would shift the columns after it.
QStringList StoreListRow::cells() const
{
    // A state other than "Y", an empty one included, is shown as closed.
    QStringList c{storeCode, kindName, brandName, storeName, storeNo, fullName, ceoName, tel,
                  address, bankName, accNo, depositor,
                  useYn == QLatin1String("Y") ? QStringLiteral("개점") : QStringLiteral("휴점"),
                  remark, brandCode, vanCode, vanStoreCode, cashBox};
    for (const QString& s : sets)
        c << s;
    c << portNo << portType << portSpeed << modelYear;
    return c;
}

std::optional<QList<StoreListRow>> StoreMaster::list(const StoreFilter& filter) const
{
    // The brand is an outer join, so a shop whose brand row is missing is still listed with an
    // empty brand name. The kind is an inner join, so a shop whose kind has no row in group 03
    // drops out.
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
    // Values are appended in the order in which their markers enter the statement: company, then
    // kind, then name.
    SqlParams params{gsCompany};
    if (!noChoice(filter.kindCode)) {
        lines << QStringLiteral("    AND CS.STOREGB = ? ");
        params << filter.kindCode.trimmed();
    }
    const QString prefix = filter.namePrefix.trimmed();
    if (!prefix.isEmpty()) {
        // The names are matched from their start, ignoring letter case on both engines.
        lines << QStringLiteral("    AND UPPER(CS.STORENAME) LIKE UPPER(?) ESCAPE '\\' ");
        // The typed text is escaped before the wildcard is added, so "A_1" finds names starting
        // with just that and not "AB1"; the added % stays the one active wildcard.
        params << db::likeEscape(prefix) + QLatin1Char('%');
    }
    // "Y" sorts before "N" in descending order. NULLS LAST is spelled out because PostgreSQL would
    // put NULLs first here and SQLite last.
    lines << QStringLiteral("  ORDER BY CS.USEYN DESC NULLS LAST, CS.STORECD ");

    const std::optional<RecordSet> rs = db::select(lines.join(kCrlf), params);
    // A failed read stays distinct from a search without hits, which returns an empty list.
    if (!rs)
        return std::nullopt;
    QList<StoreListRow> rows;
    rows.reserve(rs->rowCount());
    for (int r = 0; r < rs->rowCount(); ++r) {
        // Values are fetched by column name, so the order of the SELECT list may change but its
        // names may not.
        auto text = [&](const char* column) { return rs->text(r, QLatin1String(column)); };
        StoreListRow row;
        row.storeCode = text("STORECD");
        row.kindName = text("GRP_NAM");
        row.brandName = text("BRANDNAME");
        row.storeName = text("STORENAME");
        row.storeNo = text("STORENO");
        row.fullName = text("STOREFULLNAME");
        row.ceoName = text("STORECEO");
        row.tel = text("STORETEL");
        row.address = text("STOREADDRES");
        row.bankName = text("BANKNAME");
        row.accNo = text("ACCNO");
        row.depositor = text("DEPOSITOR");
        row.useYn = text("USEYN");
        row.remark = text("REMARK");
        row.brandCode = text("BRANDCD");
        row.vanCode = text("VANCD");
        row.vanStoreCode = text("VANSTRCD");
        row.cashBox = text("CASHBOX");
        for (int i = 0; i < 10; ++i)
            row.sets[i] = rs->text(r, setColumn(i + 1));
        row.portNo = text("PRTPORT");
        row.portType = text("PRTTYPE");
        row.portSpeed = text("PRTSPEED");
        row.modelYear = text("CURRYYYY");
        rows << row;
    }
    return rows;
}

// Refusals come in a fixed order: missing inputs, texts that are too long, then the name or the
// port. No transaction is opened before the first two have passed.
Outcome StoreMaster::save(const StoreInput& in, QString* newCode)
{
    if (noChoice(in.kindCode) || in.storeName.trimmed().isEmpty() || in.brandCode.trimmed().isEmpty()
        || in.fullName.trimmed().isEmpty() || in.address.trimmed().isEmpty()
        || in.ceoName.trimmed().isEmpty() || in.tel.trimmed().isEmpty())
        return Outcome::refused(22);
    // Measures the same normalised values that are written later, so the check and the statement
    // cannot differ.
    if (const std::optional<QString> tooLong = overflow(shopValues(in)))
        return Outcome::refused(*tooLong);
    int port = 0;
    const bool portOk = parsePort(in.portNo, &port);
    // An empty code means a new shop. A bad port is passed on as null instead of being refused
    // here, because insert() reports a taken name before a bad port.
    if (in.storeCode.trimmed().isEmpty())
        return insert(in, portOk ? &port : nullptr, newCode);
    // An update has no name check to wait for, so the port is refused at once.
    if (!portOk)
        return Outcome::refused(kBadPort);
    return update(in, port);
}

Outcome StoreMaster::insert(const StoreInput& in, const int* port, QString* newCode)
{
    const ShopValues v = shopValues(in);
    // The write lock is taken first, so the name check, the number and the insert of two users
    // saving at once run one after the other on SQLite; on PostgreSQL a lost race on the number
    // is retried by gfInsertNumbered.
    DbTransaction tx;
    if (!tx.ok())
        return Outcome::failed();

    // The server compared names ignoring letter case and trailing blanks.
    const std::optional<qint64> same =
        db::scalar<qint64>(QStringLiteral(" SELECT COUNT(*) AS CNT FROM C_STORE "
                                          "  WHERE COMPANY = ? AND UPPER(RTRIM(STORENAME)) = UPPER(?) "),
                           {gsCompany, v.name});
    if (!same)
        return Outcome::failed();
    // Matches shops whether open or closed, so the name of a closed shop is taken too.
    if (*same > 0)
        return Outcome::refused(24);
    // The name is checked first; a port that is no number stops only the insert itself.
    if (!port)
        return Outcome::refused(kBadPort);

    // This order must match the parameters bound in the insert callback below: 22 columns here,
    // then ten settings and the year make 33. The two user ids follow as separate markers, and the
    // two times come from q_now().
    QStringList columns{QStringLiteral("COMPANY"), QStringLiteral("STORECD"), QStringLiteral("STOREGB"),
                        QStringLiteral("STORENAME"), QStringLiteral("STOREFULLNAME"), QStringLiteral("STORECEO"),
                        QStringLiteral("STORETEL"), QStringLiteral("STORENO"), QStringLiteral("STOREADDRES"),
                        QStringLiteral("USEYN"), QStringLiteral("BANKNAME"), QStringLiteral("DEPOSITOR"),
                        QStringLiteral("ACCNO"), QStringLiteral("REMARK"), QStringLiteral("BRANDCD"),
                        QStringLiteral("VANCD"), QStringLiteral("VANSTRCD"), QStringLiteral("POSID"),
                        QStringLiteral("CASHBOX"), QStringLiteral("PRTPORT"), QStringLiteral("PRTTYPE"),
                        QStringLiteral("PRTSPEED")};
    for (int i = 1; i <= 10; ++i)
        columns << setColumn(i);
    columns << QStringLiteral("CURRYYYY");
    // The statement is built once and serves every try; between tries just the shop number
    // changes.
    const QString sql = QStringLiteral(" INSERT INTO C_STORE ( ") + columns.join(QStringLiteral(", "))
        + QStringLiteral(", REGDT, REGUSER, UPDDT, UPDUSER ) ") + kCrlf + QStringLiteral(" VALUES ( ")
        + db::placeholders(int(columns.size())) + QStringLiteral(", q_now(), ?, q_now(), ? ) ");

    QString code;
    // The first callback supplies the greatest code in use and the second tries the insert with a
    // number derived from it. Both run inside the transaction opened above.
    const NumberedInsert done = gfInsertNumbered(
        QStringLiteral("TORVA105 : sSaveQuery"), 2, kLastCode,
        [](int* greatest) {
            const std::optional<int> g = db::greatestCode(QStringLiteral("C_STORE"), QStringLiteral("STORECD"),
                                                          QStringLiteral("COMPANY = ?"), {gsCompany});
            *greatest = g.value_or(0);
            // The 0 set above on a failed read is no valid result; this false is what tells the
            // numbering to stop.
            return g.has_value();
        },
        [&](const QString& number) {
            // Follows the column list above one by one. POSID has no input and is filled with ten
            // blanks, and *port is not null here because the check above has already returned for
            // a null one.
            SqlParams params{gsCompany, number, v.kind, v.name, v.fullName, v.ceo, v.tel, v.storeNo,
                             v.address, v.useYn, v.bank, v.depositor, v.accNo, v.remark, v.brand,
                             v.van, v.vanStore, QString(10, QLatin1Char(' ')), v.cashBox, *port,
                             v.portType, v.speed};
            for (const QString& s : v.sets)
                params << s;
            params << v.year << gsUserId << gsUserId;
            // The result goes back to the numbering, which tells a number lost to another user
            // from a real failure.
            return db::execQuiet(sql, params, nullptr);
        },
        &code);
    if (done == NumberedInsert::Failed)
        return Outcome::failed();
    // Running out of codes is a refusal with its own text, since the user can act on it, unlike a
    // database failure.
    if (done == NumberedInsert::Exhausted)
        return Outcome::refused(kCodesExhausted);
    if (!tx.commit())
        return Outcome::failed();
    // Handed out after the commit, so a caller never receives the code of a shop that was not
    // stored. A caller that does not need it passes null.
    if (newCode)
        *newCode = code;
    return Outcome::done();
}

// Writes the shop's own row first and the company-wide values after it, so a shop that has
// vanished ends the save before other shops are changed.
Outcome StoreMaster::update(const StoreInput& in, int port)
{
    const ShopValues v = shopValues(in);
    const QString code = in.storeCode.trimmed();
    QStringList sets;
    // Gives "SET01 = ?" to "SET10 = ?", in the order in which the settings are bound below.
    for (int i = 1; i <= 10; ++i)
        sets << setColumn(i) + QStringLiteral(" = ?");
    // The shop's own year is written with the company's below, and only when the user chose one.
    const QString shopSql = QStringLiteral(
                                " UPDATE C_STORE SET STOREGB = ?, STORENAME = ?, STOREFULLNAME = ?, STORECEO = ?, "
                                "STORETEL = ?, STORENO = ?, STOREADDRES = ?, USEYN = ?, BANKNAME = ?, DEPOSITOR = ?, "
                                "ACCNO = ?, BRANDCD = ?, VANCD = ?, VANSTRCD = ?, CASHBOX = ?, PRTPORT = ?, "
                                "PRTTYPE = ?, PRTSPEED = ?, ")
        + sets.join(QStringLiteral(", ")) + QStringLiteral(", UPDDT = q_now(), UPDUSER = ? ") + kCrlf
        + QStringLiteral("  WHERE COMPANY = ? AND STORECD = ? ");
    // Eighteen values in the order of the SET list, then ten settings, the user, the company and
    // the code: 31 in all. The remark is left out because its own statement writes it.
    SqlParams shopParams{v.kind, v.name, v.fullName, v.ceo, v.tel, v.storeNo, v.address, v.useYn, v.bank,
                         v.depositor, v.accNo, v.brand, v.van, v.vanStore, v.cashBox, port, v.portType,
                         v.speed};
    for (const QString& s : v.sets)
        shopParams << s;
    shopParams << gsUserId << gsCompany << code;

    DbTransaction tx;
    if (!tx.ok())
        return Outcome::failed();
    switch (db::executeOne(shopSql, shopParams)) {
    case db::One::Done:
        break;
    case db::One::NoRow:
        // Returns a refusal, not a failure: the row was deleted after the user loaded the list,
        // and a new query resolves it.
        return Outcome::refused(kGoneOnSave.arg(code));
    case db::One::Failed:
        return Outcome::failed();
    }
    // The receipt notice and the model year are the company's: every shop gets them.
    if (!db::execute(QStringLiteral(" UPDATE C_STORE SET REMARK = ? WHERE COMPANY = ? "), {v.remark, gsCompany}))
        return Outcome::failed();
    // The flag decides, not the text: without it a year in the input is ignored, and with it an
    // empty year would be written to every shop of the company.
    if (in.yearChosen
        && !db::execute(QStringLiteral(" UPDATE C_STORE SET CURRYYYY = ? WHERE COMPANY = ? "), {v.year, gsCompany}))
        return Outcome::failed();
    // The shop row, the notice and the year become visible together or not at all.
    return tx.commit() ? Outcome::done() : Outcome::failed();
}

// Opens no transaction of its own and leaves the reference check and the deletion to
// removeStore(), which names the referring data through referredBy.
Outcome StoreMaster::remove(const QString& storeCode)
{
    const QString code = storeCode.trimmed();
    QString referredBy;
    // Turns the result into one Outcome, with separate texts for a shop still in use and one
    // already gone.
    return removalOutcome(removeStore(gsCompany, code, &referredBy), referredBy, kReferenced.arg(code), kGoneOnDelete.arg(code));
}
