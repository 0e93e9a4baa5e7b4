/*
 * Lists, saves and deletes the garment items of gsCompany in C_UNIFORM. An item is the row whose
 * UNIFORMCOMSEQ is empty; rows with the same season, gender and sequence but a filled
 * UNIFORMCOMSEQ are its sub-items. list() shows items only and tells whether each has sub-items or
 * variants. save() decides between insert and change by counting the rows under the key, and a
 * change also reaches the sub-items in the same transaction. remove() turns away items with sales
 * before passing the key to removeItem. Refusals carry a message for the user, whereas database
 * errors come back as failed.
 */
#include "garmentitems.h"

#include "cp949check.h"
#include "database.h"
#include "itemcode.h"
#include "login.h"
#include "messages.h"
#include "references.h"

namespace {

// What the screen is told, besides the catalogue's messages 8013, 22, 24 and 8080.
const QString kSeqLength = QStringLiteral("코드는 두 자리로 입력하십시오.");
const QString kGone = QStringLiteral("복종 %1은(는) 다른 사용자가 삭제하여 저장하지 못했습니다. 다시 조회하십시오.");
// remove() fills in only the item code; the %2 marks are still in the text when it goes to
// removalOutcome.
const QString kReferenced =
    QStringLiteral("복종 %1은(는) %2 자료에서 사용하고 있어 삭제할 수 없습니다. 먼저 %2 자료를 정리하십시오.");
const QString kNameCaption = QStringLiteral("품명");
const QString kButtonCaption = QStringLiteral("버튼");
const QString kDetailsCaption = QStringLiteral("사양");

const QString kSaveLabel = QStringLiteral("TORVA115 : sSaveQuery");
const QString kCrlf = QStringLiteral("\r\n");

// "IN (?, ?)" over the codes, appended to the parameters.
QString inList(const QString& column, const QStringList& codes, SqlParams& params)
{
    // The values are appended in the order of the placeholders, so calls must follow the order in
    // which their conditions stand in the SQL. An empty list would produce "IN ()", which is why
    // callers test for it first.
    for (const QString& code : codes)
        params << code;
    return column + QStringLiteral(" IN (") + db::placeholders(int(codes.size())) + QLatin1Char(')');
}

// The gender filter reads the ticked codes as the filter row joins them. Girls ticked behind
// another code (both genders ticked) filters nothing; girls alone or first, or boys, keep that
// gender with the items for both and the mixed items; 'U' alone filters nothing.
QString genderCondition(const QStringList& genders)
{
    const QString joined = genders.join(QStringLiteral("','"));
    // The position tells whether another code comes first. Codes are joined by three characters,
    // so B and G give B','G with the G at index 4, which means no filter; G alone or in front sits
    // at index 0 and filters for girls.
    const int girls = int(joined.indexOf(QLatin1Char('G')));
    QString keep;
    if (girls >= 3)
        return {};
    if (girls >= 0)
        keep = QStringLiteral("'G', 'U'");
    else if (joined.contains(QLatin1Char('B')))
        keep = QStringLiteral("'B', 'U'");
    else
        return {};
    // The outer brackets are needed because the condition is appended with AND; without them the
    // OR would let mixed items past the company and the other filters. The codes are literals, so
    // this condition adds no parameter.
    return QStringLiteral("(U.DIVIDE IN (") + keep + QStringLiteral(") OR U.MIXUNIFORM = '1')");
}

}  // namespace

std::optional<QList<GarmentRow>> GarmentItems::list(const GarmentFilter& filter) const
{
    const QString code = itemCodeSql(QStringLiteral("U"));
    // The company comes first because its placeholder stands ahead of the filter conditions, which
    // add their own values below in the order they are written.
    SqlParams params{gsCompany};
    QString where;
    if (!filter.seasons.isEmpty()) {
        // Items for both seasons pass any season filter.
        QStringList seasons{QStringLiteral("A")};
        seasons << filter.seasons;
        where += kCrlf + QStringLiteral("   AND ") + inList(QStringLiteral("U.SEASON"), seasons, params);
    }
    // An empty selection in any of the four filters adds no condition and so shows everything.
    // Ticked genders can also end up without a condition, hence the second test.
    if (!filter.genders.isEmpty()) {
        const QString gender = genderCondition(filter.genders);
        if (!gender.isEmpty())
            where += kCrlf + QStringLiteral("   AND ") + gender;
    }
    if (!filter.groups.isEmpty())
        where += kCrlf + QStringLiteral("   AND ") + inList(QStringLiteral("U.SUBMAIN"), filter.groups, params);
    if (!filter.unitTypes.isEmpty())
        where += kCrlf + QStringLiteral("   AND ") + inList(QStringLiteral("U.UNITYPE"), filter.unitTypes, params);

    // A code missing from its group leaves its name empty; the row still shows. Rows of equal
    // orders come by their code, so both engines list them alike.
    const QString sql =
        QStringLiteral(
            "SELECT GT22.GRP_NAM SEASONNAME, GT28.GRP_NAM GROUPNAME, CC.GRP_NAM UNITNAME,\r\n"
            "       GT23.GRP_NAM GENDERNAME, %1 BASECD, U.UNIFORMNAME, U.UNIFORMBTNVIEW, U.SIZETAB,\r\n"
            "       U.UNIFORMSPEC, U.MIXUNIFORM, U.USEYN,\r\n"
            "       (SELECT COUNT(*) FROM C_UNIFORM S\r\n"
            "         WHERE S.COMPANY = U.COMPANY AND S.SEASON = U.SEASON AND S.DIVIDE = U.DIVIDE\r\n"
            "           AND S.UNIFORMSEQ = U.UNIFORMSEQ AND S.UNIFORMCOMSEQ <> '') SUBCNT,\r\n"
            "       (SELECT COUNT(*) FROM C_TRANSUNIFORM T\r\n"
            "         WHERE T.COMPANY = U.COMPANY AND T.UNIFORMCD = %1 AND T.USEYN = 'Y') TRANSCNT\r\n"
            "  FROM C_UNIFORM U\r\n"
            "  LEFT JOIN C_GONGTONG GT22 ON GT22.L_GRP_COD = '22' AND GT22.S_GRP_COD = U.SEASON\r\n"
            "  LEFT JOIN C_GONGTONG GT23 ON GT23.L_GRP_COD = '23' AND GT23.S_GRP_COD = U.DIVIDE\r\n"
            "  LEFT JOIN C_GONGTONG GT28 ON GT28.L_GRP_COD = '28' AND GT28.S_GRP_COD = U.SUBMAIN\r\n"
            "  LEFT JOIN C_COMCODE CC ON CC.COMPANY = U.COMPANY AND CC.L_GRP_COD = '01'\r\n"
            "                        AND CC.S_GRP_COD = U.UNITYPE\r\n"
            " WHERE U.COMPANY = ?\r\n"
            "   AND U.UNIFORMCOMSEQ = ''%2\r\n"
            " ORDER BY GT22.DISP_SEQ NULLS FIRST, GT28.DISP_SEQ NULLS FIRST, CC.DISP_SEQ NULLS FIRST,\r\n"
            "          GT23.DISP_SEQ NULLS FIRST, BASECD")
            .arg(code, where);
    const std::optional<RecordSet> rs = db::select(sql, params);
    if (!rs)
        return std::nullopt;
    QList<GarmentRow> rows;
    rows.reserve(rs->rowCount());
    for (int r = 0; r < rs->rowCount(); ++r) {
        GarmentRow row;
        row.seasonName = rs->text(r, QStringLiteral("SEASONNAME"));
        row.groupName = rs->text(r, QStringLiteral("GROUPNAME"));
        row.unitName = rs->text(r, QStringLiteral("UNITNAME"));
        row.genderName = rs->text(r, QStringLiteral("GENDERNAME"));
        row.baseCode = rs->text(r, QStringLiteral("BASECD"));
        row.name = rs->text(r, QStringLiteral("UNIFORMNAME"));
        row.buttonText = rs->text(r, QStringLiteral("UNIFORMBTNVIEW"));
        row.sizeTab = rs->text(r, QStringLiteral("SIZETAB"));
        row.details = rs->text(r, QStringLiteral("UNIFORMSPEC"));
        row.mixed = rs->text(r, QStringLiteral("MIXUNIFORM")) == QLatin1String("1");
        row.inUse = rs->text(r, QStringLiteral("USEYN")) == QLatin1String("Y");
        // Sub-items count whether or not they are in use, but variants only when their USEYN is
        // 'Y'.
        row.hasSubItems = rs->value(r, QStringLiteral("SUBCNT")).toLongLong() > 0;
        row.hasVariants = rs->value(r, QStringLiteral("TRANSCNT")).toLongLong() > 0;
        rows << row;
    }
    return rows;
}

Outcome GarmentItems::save(const GarmentInput& input, const std::function<bool()>& confirmChange)
{
    const QString season = input.season.trimmed();
    const QString gender = input.gender.trimmed();
    const QString seq = input.seq.trimmed();
    const QString name = input.name.trimmed();
    const QString button = input.buttonText.trimmed();
    const QString details = input.details.trimmed();
    const QString sizeTab = input.sizeTab.trimmed();
    const QString subMain = input.subMain.trimmed();
    const QString uniType = input.uniType.trimmed();
    // Button text and details are the only texts that may be left empty. The values are already
    // trimmed, so blanks alone count as missing.
    for (const QString& required : {season, gender, sizeTab, subMain, uniType, name, seq})
        if (required.isEmpty())
            return Outcome::refused(22);
    // The item code has room for exactly two characters of sequence.
    if (seq.size() != kSeqChars)
        return Outcome::refused(kSeqLength);
    // The limits are in CP949 bytes, not characters: a Hangul syllable takes two bytes, so ten of
    // them fill twenty.
    if (const std::optional<QString> tooLong = cp949Overflow(
            {{kNameCaption, name, kNameBytes}, {kButtonCaption, button, kButtonBytes}, {kDetailsCaption, details, kDetailsBytes}}))
        return Outcome::refused(*tooLong);

    // Sub-items are counted as well, since UNIFORMCOMSEQ is not tested. A key with nothing but
    // sub-items therefore goes down the change path, where the update finds no item row and ends
    // in the kGone refusal.
    const std::optional<long long> existing = db::scalar<long long>(
        QStringLiteral("SELECT COUNT(*) FROM C_UNIFORM WHERE COMPANY = ? AND SEASON = ? AND DIVIDE = ? AND UNIFORMSEQ = ?"),
        {gsCompany, season, gender, seq});
    if (!existing)
        return Outcome::failed();
    // These are the stored forms list() reads back: '1' for mixed and 'Y' for in use.
    const QString mixed = input.mixed ? QStringLiteral("1") : QStringLiteral("0");
    const QString useYn = input.inUse ? QStringLiteral("Y") : QStringLiteral("N");

    if (*existing == 0) {
        // The server once compared names ignoring trailing blanks and letter case.
        const std::optional<long long> sameName = db::scalar<long long>(
            QStringLiteral("SELECT COUNT(*) FROM C_UNIFORM\r\n"
                           " WHERE COMPANY = ? AND SEASON = ? AND DIVIDE = ? AND UPPER(RTRIM(UNIFORMNAME)) = UPPER(?)"),
            {gsCompany, season, gender, name});
        if (!sameName)
            return Outcome::failed();
        // The count takes in sub-items too, so a new item may not carry the name of a sub-item of
        // the same season and gender either.
        if (*sameName > 0)
            return Outcome::refused(24);
        DbTransaction tx;
        if (!tx.ok())
            return Outcome::failed();
        // The statement is kept in a variable so that the error log below can show exactly the
        // text and values that were run.
        const SqlStatement insert{
            QStringLiteral("INSERT INTO C_UNIFORM (COMPANY, SEASON, DIVIDE, UNIFORMSEQ, UNIFORMCOMSEQ, UNIFORMNAME,\r\n"
                           "       UNIFORMBTNVIEW, UNIFORMSPEC, SIZETAB, SUBMAIN, UNITYPE, MIXUNIFORM, USEYN,\r\n"
                           "       REGDT, REGUSER, UPDDT, UPDUSER)\r\n"
                           "VALUES (?, ?, ?, ?, '', ?, ?, ?, ?, ?, ?, ?, ?, q_now(), ?, q_now(), ?)"),
            {gsCompany, season, gender, seq, name, button, details, sizeTab, subMain, uniType, mixed, useYn, gsUserId,
             gsUserId}};
        long n = 0;
        if (!db::execQuiet(insert.sql, insert.params, &n)) {
            // Another user created the same code since it was counted: the screen's own refusal.
            if (db::lastErrorIsDuplicateKey())
                return Outcome::refused(8013);
            // Only errors other than a duplicate key are logged here; the duplicate is an ordinary
            // refusal the user can act on.
            gsErrorLog(db::errorInfo(db::lastError()), kSaveLabel, db::inlineParams(insert.sql, insert.params));
            return Outcome::failed();
        }
        return tx.commit() ? Outcome::done() : Outcome::failed();
    }

    // The key exists although the user meant to create an item, so nothing is overwritten and no
    // question is asked.
    if (input.newMode)
        return Outcome::refused(8013);
    // The question comes before the transaction opens, so no rows stay locked while the user
    // thinks. Without a callback the change goes ahead unasked; a "no" returns message number 0.
    if (confirmChange && !confirmChange())
        return Outcome::refused(0);

    // Two updates must succeed together: the first writes the item's own row, the second the whole
    // family. Names, button texts and details of sub-items are left alone. Saving an item as held
    // changes only the use flag of its sub-items, so a new size table or group entered at the same
    // time stays on the item's row.
    DbTransaction tx;
    if (!tx.ok())
        return Outcome::failed();
    // The key values go behind the SET values in each update below, so their order has to match
    // the four key columns of each WHERE.
    const SqlParams key{gsCompany, season, gender, seq};
    switch (db::executeOne(
        QStringLiteral("UPDATE C_UNIFORM\r\n"
                       "   SET UNIFORMNAME = ?, UNIFORMBTNVIEW = ?, UNIFORMSPEC = ?, SIZETAB = ?, SUBMAIN = ?,\r\n"
                       "       UNITYPE = ?, MIXUNIFORM = ?, USEYN = ?, UPDDT = q_now(), UPDUSER = ?\r\n"
                       " WHERE COMPANY = ? AND SEASON = ? AND DIVIDE = ? AND UNIFORMSEQ = ? AND UNIFORMCOMSEQ = ''"),
        SqlParams{name, button, details, sizeTab, subMain, uniType, mixed, useYn, gsUserId} + key)) {
    case db::One::Done:
        break;
    // The row was there when counted, or only sub-items were; either way there is no item row to
    // change, and the family update is not reached.
    case db::One::NoRow:
        return Outcome::refused(kGone.arg(itemCode(season, gender, seq, QString())));
    case db::One::Failed:
        return Outcome::failed();
    }
    // A hold reaches every sub-item; an item in use hands them its classification and leaves
    // their own use flags alone.
    const std::optional<long> family =
        input.inUse
            ? db::execute(QStringLiteral("UPDATE C_UNIFORM\r\n"
                                         "   SET SIZETAB = ?, SUBMAIN = ?, UNITYPE = ?, MIXUNIFORM = ?,\r\n"
                                         "       UPDDT = q_now(), UPDUSER = ?\r\n"
                                         " WHERE COMPANY = ? AND SEASON = ? AND DIVIDE = ? AND UNIFORMSEQ = ?"),
                          SqlParams{sizeTab, subMain, uniType, mixed, gsUserId} + key)
            : db::execute(QStringLiteral("UPDATE C_UNIFORM\r\n"
                                         "   SET USEYN = 'N', UPDDT = q_now(), UPDUSER = ?\r\n"
                                         " WHERE COMPANY = ? AND SEASON = ? AND DIVIDE = ? AND UNIFORMSEQ = ?"),
                          SqlParams{gsUserId} + key);
    // The family update also covers the item's own row, where it repeats values just written.
    if (!family)
        return Outcome::failed();
    return tx.commit() ? Outcome::done() : Outcome::failed();
}

Outcome GarmentItems::remove(const QString& season, const QString& gender, const QString& seq)
{
    const QString s = season.trimmed();
    const QString g = gender.trimmed();
    const QString q = seq.trimmed();
    // An incomplete key names no item, so there is nothing to delete and the call counts as done.
    // This also keeps a shortened code from reaching the prefix search below, where it would match
    // the sales of other items.
    if (s.isEmpty() || g.isEmpty() || q.isEmpty())
        return Outcome::done();
    // Any sale line of the item or of one of its sub-items, whatever the state of its order.
    const QString base = itemCode(s, g, q, QString());
    // Sub-item codes begin with the code of their item, so a prefix search finds the sales of
    // both. likeEscape keeps a % or _ within the code literal, and only the % added behind it is a
    // wildcard; the doubled backslash is a single one in the SQL.
    const std::optional<long long> sold = db::scalar<long long>(
        QStringLiteral("SELECT CASE WHEN EXISTS (SELECT 1 FROM S_ORDERDETAIL\r\n"
                       "                          WHERE COMPANY = ? AND UNIFORMCD LIKE ? ESCAPE '\\')\r\n"
                       "            THEN 1 ELSE 0 END"),
        {gsCompany, db::likeEscape(base) + QLatin1Char('%')});
    if (!sold)
        return Outcome::failed();
    // The query yields 1 or 0 and not a number of sales, as EXISTS needs only the first match.
    if (*sold > 0)
        return Outcome::refused(8080);
    // The item's schools, variants, prices and stock would pass to an item typed with its code.
    QString referredBy;
    return removalOutcome(removeItem(gsCompany, s, g, q, &referredBy), referredBy, kReferenced.arg(base.trimmed()), QString());
}
