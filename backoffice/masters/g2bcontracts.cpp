/*
 * Reads, writes and deletes a company's contracts and the item marks of the schools they belong
 * to. The list and item queries start from a fixed text, gain a condition for each filter in use
 * and add the bound values in the same sequence. save checks all input first and then writes the
 * contract and the marks inside one transaction, while remove deletes the contract together with
 * its students. Contracts are addressed by year, season, brand and school under the login company.
 * A failed read is returned as none, which is different from an empty result.
 */
#include "g2bcontracts.h"

#include "cp949check.h"
#include "database.h"
#include "itemcode.h"
#include "login.h"
#include "numbers.h"

namespace {

// What the screen is told, besides catalogue messages 8075, 8076 and 22.
const QString kCaptionName = QStringLiteral("%1번 버튼명");
const QString kBadAmount =
    QStringLiteral("%1번 버튼의 이체금액은 0부터 999,999,999까지의 정수로 입력하십시오. (입력: %2)");

// An entry counts as blank when it is empty, "*" or "**" once trimmed. The filters take that as no
// restriction, while save refuses it for the required codes.
bool blankCode(const QString& code)
{
    const QString c = code.trimmed();
    return c.isEmpty() || c == QLatin1String("*") || c == QLatin1String("**");
}

// A group's name for a code column of the contract.
QString codeName(const QString& group, const QString& column)
{
    // The group number serves as alias and as value, so several name joins can stand in one query:
    // "22" with "SEASON" joins C_GONGTONG as N22 on G.SEASON. Both arguments are pasted into the
    // SQL unbound, so they must be constants and not user input.
    return QStringLiteral("LEFT JOIN C_GONGTONG N%1 ON N%1.L_GRP_COD = '%1' AND N%1.S_GRP_COD = G.%2 ").arg(group, column);
}

}  // namespace

ContractKey ContractInput::key() const
{
    return {year.trimmed(), season.trimmed(), brand.trimmed(), school.trimmed()};
}

std::optional<QStringList> G2bContracts::years() const
{
    const QString today = gfRdoGetDbSysDate();
    if (today.size() < 4)
        return std::nullopt;
    const int year = today.left(4).toInt();
    // UNION drops duplicates: with server year 2025 and contracts of 2023 and 2025, the result is
    // 2026, 2025, 2023. The two added years are bound as text, like the other year values here.
    const std::optional<RecordSet> rs = db::select(
        QStringLiteral("SELECT YYYY FROM C_G2B WHERE COMPANY = ? UNION SELECT ? UNION SELECT ? ORDER BY 1 DESC"),
        {gsCompany, QString::number(year), QString::number(year + 1)});
    if (!rs)
        return std::nullopt;
    QStringList out;
    for (int r = 0; r < rs->rowCount(); ++r)
        out << rs->textAt(r, 0).trimmed();
    return out;
}

std::optional<QList<ContractRow>> G2bContracts::list(const QString& year, const QString& season,
                                                     const QString& brand) const
{
    QString sql = QStringLiteral(
        "SELECT G.YYYY, G.BRANDCD, B.BRANDNAME, G.SCHOOLCD, S.SCHOOLNAME, G.SEASON, N22.GRP_NAM AS SEASONNAME, "
        "G.GT30, N30.GRP_NAM AS GT30NAME, G.GT31, N31.GRP_NAM AS GT31NAME, G.GT32, N32.GRP_NAM AS GT32NAME, "
        "G.STARTDT, G.ENDDT, G.GT33, N33.GRP_NAM AS GT33NAME, G.GT34, "
        "G.BTNNAME1, G.PRICE1, G.BTNNAME2, G.PRICE2, G.BTNNAME3, G.PRICE3, "
        "R.TOTAL, R.BOYS, R.GIRLS "
        "FROM C_G2B G "
        "LEFT JOIN C_BRAND B ON B.COMPANY = G.COMPANY AND B.BRANDCD = G.BRANDCD "
        "LEFT JOIN C_SCHOOL S ON S.COMPANY = G.COMPANY AND S.SCHOOLCD = G.SCHOOLCD ")
        + codeName(QStringLiteral("22"), QStringLiteral("SEASON")) + codeName(QStringLiteral("30"), QStringLiteral("GT30"))
        + codeName(QStringLiteral("31"), QStringLiteral("GT31")) + codeName(QStringLiteral("32"), QStringLiteral("GT32"))
        + codeName(QStringLiteral("33"), QStringLiteral("GT33"))
        + QStringLiteral(
            "LEFT JOIN (SELECT COMPANY, YYYY, SEASON, BRANDCD, SCHOOLCD, COUNT(*) AS TOTAL, "
            "SUM(CASE WHEN STUDDIV = '1' THEN 1 ELSE 0 END) AS BOYS, "
            "SUM(CASE WHEN STUDDIV = '2' THEN 1 ELSE 0 END) AS GIRLS "
            "FROM C_G2B_STUDENT WHERE COMPANY = ? GROUP BY COMPANY, YYYY, SEASON, BRANDCD, SCHOOLCD) R "
            "ON R.COMPANY = G.COMPANY AND R.YYYY = G.YYYY AND R.SEASON = G.SEASON AND R.BRANDCD = G.BRANDCD "
            "AND R.SCHOOLCD = G.SCHOOLCD "
            "WHERE G.COMPANY = ?");
    // The company is bound twice, first for the roster subquery and then for the contracts. The
    // filters below append a condition and its value together, which keeps the values in step with
    // the question marks.
    SqlParams params{gsCompany, gsCompany};
    if (!blankCode(season)) {
        sql += QStringLiteral(" AND G.SEASON IN ('A', ?)");
        params << season.trimmed();
    }
    if (!blankCode(brand)) {
        sql += QStringLiteral(" AND G.BRANDCD = ?");
        params << brand.trimmed();
    }
    if (!year.trimmed().isEmpty() && !blankCode(year)) {
        sql += QStringLiteral(" AND G.YYYY = ?");
        params << year.trimmed();
    }
    // The year and the trailing brand, school and season codes make up the whole key, so contracts
    // whose names are equal still come in a fixed sequence.
    sql += QStringLiteral(" ORDER BY G.YYYY, B.BRANDNAME NULLS FIRST, S.SCHOOLNAME NULLS FIRST, "
                          "N22.GRP_NAM NULLS FIRST, G.GT30, G.GT31, G.GT32, G.GT33, G.BRANDCD, G.SCHOOLCD, G.SEASON");
    const std::optional<RecordSet> rs = db::select(sql, params);
    if (!rs)
        return std::nullopt;
    QList<ContractRow> rows;
    rows.reserve(rs->rowCount());
    for (int r = 0; r < rs->rowCount(); ++r) {
        // Codes and names are trimmed here, so key() and keyText() of a listed row hold no
        // padding; the captions below are kept as stored.
        auto t = [&](const char* c) { return rs->text(r, QLatin1String(c)).trimmed(); };
        ContractRow row;
        row.year = t("YYYY");
        row.brand = t("BRANDCD");
        row.brandName = t("BRANDNAME");
        row.school = t("SCHOOLCD");
        row.schoolName = t("SCHOOLNAME");
        row.season = t("SEASON");
        row.seasonName = t("SEASONNAME");
        row.gt30 = t("GT30");
        row.gt30Name = t("GT30NAME");
        row.gt31 = t("GT31");
        row.gt31Name = t("GT31NAME");
        row.gt32 = t("GT32");
        row.gt32Name = t("GT32NAME");
        row.start = t("STARTDT");
        row.end = t("ENDDT");
        row.gt33 = t("GT33");
        row.gt33Name = t("GT33NAME");
        row.gt34 = t("GT34");
        // Columns are numbered from 1 and the arrays from 0: BTNNAME1 and PRICE1 go to index 0.
        for (int b = 0; b < 3; ++b) {
            row.captions[b] = rs->text(r, QStringLiteral("BTNNAME%1").arg(b + 1));
            row.prices[b] = rs->number(r, QStringLiteral("PRICE%1").arg(b + 1));
        }
        // TOTAL is null when the outer join found no students. Students whose STUDDIV is neither
        // '1' nor '2' count in the total alone, so "36 ( 20 / 15 )" is possible.
        if (!rs->value(r, QStringLiteral("TOTAL")).isNull())
            row.roster = QStringLiteral("%1 ( %2 / %3 )")
                             .arg(rs->number(r, QStringLiteral("TOTAL")))
                             .arg(rs->number(r, QStringLiteral("BOYS")))
                             .arg(rs->number(r, QStringLiteral("GIRLS")));
        rows << row;
    }
    return rows;
}

std::optional<QList<MandatoryItem>> G2bContracts::items(const QString& school, const QString& season,
                                                        const QString& gender) const
{
    QString sql = QStringLiteral(
        "SELECT COALESCE(SU.BASESELECT, '') AS BASESELECT, %1 AS UNIFORMCD, UF.UNIFORMNAME "
        "FROM C_UNIFORM UF JOIN C_SCHOOLUNIFORM SU ON SU.COMPANY = UF.COMPANY AND SU.SEASON = UF.SEASON "
        "AND SU.DIVIDE = UF.DIVIDE AND SU.UNIFORMSEQ = UF.UNIFORMSEQ AND SU.UNIFORMCOMSEQ = UF.UNIFORMCOMSEQ "
        "WHERE UF.USEYN = 'Y' AND UF.COMPANY = ? AND SU.SCHOOLCD = ? AND SU.SUDIVIDE = ?")
                      .arg(itemCodeSql(QStringLiteral("UF")));
    SqlParams params{gsCompany, school.trimmed(), gender};
    // Without a season the school's items of all seasons are listed; with one, those stored under
    // 'A' are added to it.
    if (!season.trimmed().isEmpty() && !blankCode(season)) {
        sql += QStringLiteral(" AND SU.SEASON IN ('A', ?)");
        params << season.trimmed();
    }
    sql += QStringLiteral(" ORDER BY RTRIM(UF.SEASON), UF.DIVIDE, UF.UNITYPE NULLS FIRST, UF.UNIFORMCOMSEQ, UF.UNIFORMSEQ");
    const std::optional<RecordSet> rs = db::select(sql, params);
    if (!rs)
        return std::nullopt;
    QList<MandatoryItem> out;
    for (int r = 0; r < rs->rowCount(); ++r)
        out.append({rs->text(r, QStringLiteral("BASESELECT")).trimmed(), rs->text(r, QStringLiteral("UNIFORMCD")),
                    rs->text(r, QStringLiteral("UNIFORMNAME"))});
    return out;
}

// The checks run in a fixed sequence and the first that fails decides the message; the database is
// touched after the last one has passed.
Outcome G2bContracts::save(const ContractInput& in)
{
    // Year-first dates of equal length compare correctly as text. The end must lie after the
    // start, so a contract that starts and ends on 2025-03-01 is refused.
    if (in.start >= in.end)
        return Outcome::refused(8075);
    if (in.year.size() < 4)
        return Outcome::refused(8076);
    const ContractKey key = in.key();
    // gt32 is absent from this test because a blank one gets a substitute further down.
    if (key.year.isEmpty() || blankCode(in.season) || blankCode(in.brand) || blankCode(in.school)
        || blankCode(in.gt30) || blankCode(in.gt31) || blankCode(in.gt33) || blankCode(in.gt34))
        return Outcome::refused(22);

    // Captions are collected in the loop and measured after it, so a bad amount in button 3 is
    // reported before an overlong caption in button 1.
    QList<Cp949Field> captions;
    qint64 amounts[3] = {0, 0, 0};
    for (int b = 0; b < 3; ++b) {
        captions.append({kCaptionName.arg(b + 1), in.buttons[b].caption, kCaptionBytes});
        const QString typed = in.buttons[b].amount.trimmed();
        if (typed.isEmpty())
            continue;
        const std::optional<qint64> amount = parseStrictNumber(typed, 0, kMaxAmount);
        if (!amount)
            return Outcome::refused(kBadAmount.arg(b + 1).arg(typed));
        amounts[b] = *amount;
    }
    if (const std::optional<QString> tooLong = cp949Overflow(captions))
        return Outcome::refused(*tooLong);
    // The hidden sales method keeps what the contract held; a new one gets the blank entry's code.
    const QString gt32 = in.gt32.trimmed().isEmpty() ? QStringLiteral("*") : in.gt32.trimmed();

    DbTransaction tx;
    if (!tx.ok())
        return Outcome::failed();
    // One statement on the exact key: a contract of the other season beside it is a contract of its
    // own, and a first save that another user made a moment before becomes an update.
    if (!db::execute(
            QStringLiteral(
                "INSERT INTO C_G2B (COMPANY, YYYY, SEASON, BRANDCD, SCHOOLCD, GT30, GT31, GT32, GT33, GT34, "
                "STARTDT, ENDDT, BTNNAME1, PRICE1, BTNNAME2, PRICE2, BTNNAME3, PRICE3) "
                "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?) "
                "ON CONFLICT (COMPANY, YYYY, SEASON, BRANDCD, SCHOOLCD) DO UPDATE SET GT30 = EXCLUDED.GT30, "
                "GT31 = EXCLUDED.GT31, GT32 = EXCLUDED.GT32, GT33 = EXCLUDED.GT33, GT34 = EXCLUDED.GT34, "
                "STARTDT = EXCLUDED.STARTDT, ENDDT = EXCLUDED.ENDDT, BTNNAME1 = EXCLUDED.BTNNAME1, "
                "PRICE1 = EXCLUDED.PRICE1, BTNNAME2 = EXCLUDED.BTNNAME2, PRICE2 = EXCLUDED.PRICE2, "
                "BTNNAME3 = EXCLUDED.BTNNAME3, PRICE3 = EXCLUDED.PRICE3"),
            {gsCompany, key.year, key.season, key.brand, key.school, in.gt30.trimmed(), in.gt31.trimmed(), gt32,
             in.gt33.trimmed(), in.gt34.trimmed(), in.start, in.end, in.buttons[0].caption, amounts[0],
             in.buttons[1].caption, amounts[1], in.buttons[2].caption, amounts[2]}))
        return Outcome::failed();

    // The WHERE clause names the school, gender and item but no contract year or brand, so the
    // marks are shared by the school's contracts: saving one changes what the others show.
    const QString markSql = QStringLiteral("UPDATE C_SCHOOLUNIFORM SET BASESELECT = ? WHERE COMPANY = ? AND "
                                           "SCHOOLCD = ? AND SUDIVIDE = ? AND %1 = ?")
                                .arg(itemCodeSql(QString()));
    const struct {
        const QList<MandatoryItem>* items;
        const char* gender;
    } grids[] = {{&in.boys, "1"}, {&in.girls, "2"}};
    for (const auto& grid : grids)
        for (const MandatoryItem& item : *grid.items) {
            if (item.code.trimmed().isEmpty())
                continue;
            // The mark is written even when empty, which is how an item loses it; lines with a
            // code are sent whether or not they changed.
            if (!db::execute(markSql, {item.mark.trimmed(), gsCompany, key.school, QLatin1String(grid.gender),
                                       item.code.trimmed()}))
                return Outcome::failed();
        }
    return tx.commit() ? Outcome::done() : Outcome::failed();
}

// The key parts are bound as given, without trimming, here and in remove; key() supplies trimmed
// parts both for rows that list() returned and for typed input.
std::optional<bool> G2bContracts::exists(const ContractKey& key) const
{
    const std::optional<qint64> n = db::scalar<qint64>(
        QStringLiteral("SELECT COUNT(*) FROM C_G2B WHERE COMPANY = ? AND YYYY = ? AND SEASON = ? AND BRANDCD = ? "
                       "AND SCHOOLCD = ?"),
        {gsCompany, key.year, key.season, key.brand, key.school});
    if (!n)
        return std::nullopt;
    return *n > 0;
}

Outcome G2bContracts::remove(const ContractKey& key)
{
    // Both tables carry the same five key columns, so one condition and one set of values serve
    // both deletes.
    const SqlParams params{gsCompany, key.year, key.season, key.brand, key.school};
    const QString where = QStringLiteral(" WHERE COMPANY = ? AND YYYY = ? AND SEASON = ? AND BRANDCD = ? AND SCHOOLCD = ?");
    return db::executeAll({{QStringLiteral("DELETE FROM C_G2B") + where, params},
                           {QStringLiteral("DELETE FROM C_G2B_STUDENT") + where, params}})
               ? Outcome::done()
               : Outcome::failed();
}
