/*
 * Splits the company's garments in use into those that a school's students of one gender wear and
 * those they do not, and stores the moves between the two lists. list builds one query for both
 * sides; its worn flag switches the EXISTS test, so under the same selection a garment falls on
 * exactly one side. saveMoves turns the moved keys into deletes and inserts on C_SCHOOLUNIFORM
 * that run as one unit. Gender 1 goes with B and U garments, gender 2 with G and U, and mixed
 * garments with either.
 */
#include "schooluniforms.h"

#include "database.h"
#include "itemcode.h"
#include "login.h"

namespace {

// Stricter than list, which takes any gender that is not blank: here the value becomes part of a
// stored row's key.
bool validGender(const QString& gender)
{
    return gender == QLatin1String("1") || gender == QLatin1String("2");
}

// The item genders a student of the gender wears, as an IN list body.
QString genderDivides(const QString& gender)
{
    // Any value other than 2 is treated as 1.
    return gender == QLatin1String("2") ? QStringLiteral("'G', 'U'") : QStringLiteral("'B', 'U'");
}

}  // namespace

std::optional<QList<UniformItem>> SchoolUniforms::list(const UniformSelection& selection, bool worn) const
{
    const QString gender = selection.gender.trimmed();
    const QString school = selection.school.trimmed();
    // Without a gender the answer is an empty list, which callers can tell from the none of a
    // failed read.
    if (gender.isEmpty())
        return QList<UniformItem>{};

    // The two wordings differ in the order of their tests. For gender 1, a mixed garment in the
    // worn list reads 혼용, because the mixed test comes first. In the other list, a row kept as not
    // in use is tested first and makes it read 남.
    const QString genderText = worn
        ? QStringLiteral("CASE WHEN UF.MIXUNIFORM = '1' AND SU2.SCHOOLCD IS NOT NULL THEN '혼용' "
                         "WHEN SU2.SUDIVIDE = '1' THEN '남' WHEN SU2.SUDIVIDE = '2' THEN '여' "
                         "ELSE GT23.GRP_NAM END")
        : QStringLiteral("CASE WHEN SU2.SUDIVIDE = '1' THEN '남' WHEN SU2.SUDIVIDE = '2' THEN '여' "
                         "WHEN UF.MIXUNIFORM = '1' THEN '혼용' ELSE GT23.GRP_NAM END");

    // SU2 is joined on the whole key of C_SCHOOLUNIFORM, so it adds at most one row per garment.
    // It does not look at USEYN and serves only the gender text; whether a garment is worn is
    // decided by the EXISTS test below.
    QString sql = QStringLiteral("SELECT ") + itemCodeSql(QStringLiteral("UF")) + QStringLiteral(" AS CD, "
        "UF.SEASON, UF.DIVIDE, UF.UNIFORMSEQ, UF.UNIFORMCOMSEQ, GT22.GRP_NAM AS SEASONNM, "
        "CGT01.GRP_NAM AS UNITYPE, "
        "CASE WHEN RTRIM(COALESCE(UF.UNIFORMCOMSEQ, '')) = '' THEN '단독' ELSE '공통' END AS KIND, "
        "UF.UNIFORMNAME, ") + genderText + QStringLiteral(" AS GENDERTEXT "
        "FROM C_UNIFORM UF "
        "LEFT JOIN C_GONGTONG GT22 ON GT22.L_GRP_COD = '22' AND GT22.S_GRP_COD = UF.SEASON "
        "LEFT JOIN C_GONGTONG GT23 ON GT23.L_GRP_COD = '23' AND GT23.S_GRP_COD = UF.DIVIDE "
        "LEFT JOIN C_GONGTONG GT28 ON GT28.L_GRP_COD = '28' AND GT28.S_GRP_COD = UF.SUBMAIN "
        "LEFT JOIN C_COMCODE CGT01 ON CGT01.COMPANY = UF.COMPANY AND CGT01.L_GRP_COD = '01' "
        "AND CGT01.S_GRP_COD = UF.UNITYPE "
        "LEFT JOIN C_SCHOOLUNIFORM SU2 ON SU2.COMPANY = UF.COMPANY AND SU2.SEASON = UF.SEASON "
        "AND SU2.DIVIDE = UF.DIVIDE AND SU2.UNIFORMSEQ = UF.UNIFORMSEQ "
        "AND SU2.UNIFORMCOMSEQ = UF.UNIFORMCOMSEQ AND SU2.SCHOOLCD = ? AND SU2.SUDIVIDE = ? "
        "WHERE UF.COMPANY = ? AND UF.USEYN = 'Y' ");
    // Bound in the order of the text: the SU2 join with school and gender stands before the
    // company of the WHERE clause. The seasons follow, and the EXISTS test binds school and gender
    // a second time.
    SqlParams params{school, gender, gsCompany};

    // What the school's division lets its students wear; a mixed school follows the gender.
    const QString division = selection.division.trimmed();
    // Stays empty for a division other than 1, 2 or 3, and the condition is then left out. For a
    // single-gender school the division overrides the gender: division 1 with gender 2 still lets
    // B, U and mixed garments through here.
    QString divisionGender;
    if (division == QLatin1String("1"))
        divisionGender = QStringLiteral("1");
    else if (division == QLatin1String("2"))
        divisionGender = QStringLiteral("2");
    else if (division == QLatin1String("3"))
        divisionGender = gender == QLatin1String("2") ? QStringLiteral("2") : QStringLiteral("1");
    // The outer parentheses are needed because AND binds tighter than OR; without them a mixed
    // garment would pass whatever its company.
    if (!divisionGender.isEmpty())
        sql += QStringLiteral("AND (UF.DIVIDE IN (") + genderDivides(divisionGender)
            + QStringLiteral(") OR UF.MIXUNIFORM = '1') ");

    // Items for all seasons always pass.
    QStringList seasons;
    // Blank entries are dropped first; when none remains, the garments of every season are listed.
    for (const QString& s : selection.seasons)
        if (!s.trimmed().isEmpty())
            seasons << s.trimmed();
    // The A is written into the text and not bound, so the placeholders match the picked seasons
    // alone: two seasons need two of them and two parameters.
    if (!seasons.isEmpty()) {
        sql += QStringLiteral("AND UF.SEASON IN ('A', ") + db::placeholders(int(seasons.size()))
            + QStringLiteral(") ");
        for (const QString& s : seasons)
            params << s;
    }

    // A garment is worn only through a row with USEYN Y that also suits the gender. One whose row
    // is kept as not in use therefore appears on the other side and can be added again.
    sql += worn ? QStringLiteral("AND EXISTS ") : QStringLiteral("AND NOT EXISTS ");
    sql += QStringLiteral(
        "(SELECT 1 FROM C_SCHOOLUNIFORM SU WHERE SU.COMPANY = UF.COMPANY AND SU.SEASON = UF.SEASON "
        "AND SU.DIVIDE = UF.DIVIDE AND SU.UNIFORMSEQ = UF.UNIFORMSEQ "
        "AND SU.UNIFORMCOMSEQ = UF.UNIFORMCOMSEQ AND SU.USEYN = 'Y' AND SU.SCHOOLCD = ? "
        "AND SU.SUDIVIDE = ? AND (UF.DIVIDE IN (") + genderDivides(gender)
        + QStringLiteral(") OR UF.MIXUNIFORM = '1')) ");
    params << school << gender;

    sql += QStringLiteral(
        "ORDER BY UF.DISP_SEQ NULLS FIRST, GT22.DISP_SEQ NULLS FIRST, GT28.DISP_SEQ NULLS FIRST, "
        "CGT01.DISP_SEQ NULLS FIRST, UF.UNIFORMNAME NULLS FIRST");

    const std::optional<RecordSet> rs = db::select(sql, params);
    if (!rs)
        return std::nullopt;
    QList<UniformItem> items;
    for (int r = 0; r < rs->rowCount(); ++r) {
        UniformItem item;
        item.code = rs->text(r, QStringLiteral("CD"));
        item.key.season = rs->text(r, QStringLiteral("SEASON"));
        item.key.divide = rs->text(r, QStringLiteral("DIVIDE"));
        item.key.seq = rs->text(r, QStringLiteral("UNIFORMSEQ"));
        item.key.comSeq = rs->text(r, QStringLiteral("UNIFORMCOMSEQ"));
        item.seasonName = rs->text(r, QStringLiteral("SEASONNM"));
        item.unitTypeName = rs->text(r, QStringLiteral("UNITYPE"));
        item.kind = rs->text(r, QStringLiteral("KIND"));
        item.name = rs->text(r, QStringLiteral("UNIFORMNAME"));
        item.genderText = rs->text(r, QStringLiteral("GENDERTEXT"));
        items << item;
    }
    return items;
}

Outcome SchoolUniforms::saveMoves(const QString& school, const QString& gender, const QList<UniformKey>& added,
                                  const QList<UniformKey>& removed)
{
    const QString schoolCd = school.trimmed();
    const QString sudivide = gender.trimmed();
    if (schoolCd.isEmpty() || !validGender(sudivide))
        return Outcome::refused(0);
    // Nothing moved counts as done, without touching the database.
    if (added.isEmpty() && removed.isEmpty())
        return Outcome::done();

    QList<SqlStatement> statements;
    // The deletes are queued before the inserts, so a key in both lists ends as a fresh row in use
    // and not as a deleted one.
    for (const UniformKey& k : removed) {
        statements.append({QStringLiteral("DELETE FROM C_SCHOOLUNIFORM WHERE COMPANY = ? AND SCHOOLCD = ? "
                                          "AND SEASON = ? AND SUDIVIDE = ? AND DIVIDE = ? "
                                          "AND UNIFORMSEQ = ? AND UNIFORMCOMSEQ = ?"),
                           {gsCompany, schoolCd, k.season, sudivide, k.divide, k.seq, k.comSeq}});
    }
    // A row left behind as not in use becomes worn again with its order and mark.
    for (const UniformKey& k : added) {
        // On a conflict only USEYN and the update stamp change. The closing WHERE leaves a garment
        // already worn untouched, its stamp included; IS NULL is tested separately because NULL <>
        // 'Y' is not true in SQL.
        statements.append({QStringLiteral("INSERT INTO C_SCHOOLUNIFORM (COMPANY, SCHOOLCD, SEASON, SUDIVIDE, "
                                          "DIVIDE, UNIFORMSEQ, UNIFORMCOMSEQ, USEYN, REGDT, REGUSER, "
                                          "UPDDT, UPDUSER) "
                                          "VALUES (?, ?, ?, ?, ?, ?, ?, 'Y', q_now(), ?, q_now(), ?) "
                                          "ON CONFLICT (COMPANY, SCHOOLCD, SEASON, SUDIVIDE, DIVIDE, "
                                          "UNIFORMSEQ, UNIFORMCOMSEQ) DO UPDATE SET USEYN = 'Y', "
                                          "UPDDT = excluded.UPDDT, UPDUSER = excluded.UPDUSER "
                                          "WHERE C_SCHOOLUNIFORM.USEYN IS NULL OR C_SCHOOLUNIFORM.USEYN <> 'Y'"),
                           {gsCompany, schoolCd, k.season, sudivide, k.divide, k.seq, k.comSeq, gsUserId, gsUserId}});
    }
    // One unit: a refused statement (reported once by the database layer) leaves nothing behind.
    return db::executeAll(statements) ? Outcome::done() : Outcome::failed();
}
