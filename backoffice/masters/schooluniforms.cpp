#include "schooluniforms.h"

#include "database.h"
#include "login.h"
#include "messages.h"

namespace schooluniforms {

namespace {

bool validGender(const QString& gender)
{
    return gender == QLatin1String("1") || gender == QLatin1String("2");
}

// The item genders a student of the gender wears, as an IN list body.
QString genderDivides(const QString& gender)
{
    return gender == QLatin1String("2") ? QStringLiteral("'G', 'U'") : QStringLiteral("'B', 'U'");
}

}  // namespace

bool list(const Selection& selection, bool worn, QList<Item>& items)
{
    items.clear();
    const QString gender = selection.gender.trimmed();
    const QString school = selection.school.trimmed();
    if (gender.isEmpty())
        return true;

    const QString genderText = worn
        ? QStringLiteral("CASE WHEN UF.MIXUNIFORM = '1' AND SU2.SCHOOLCD IS NOT NULL THEN '혼용' "
                         "WHEN SU2.SUDIVIDE = '1' THEN '남' WHEN SU2.SUDIVIDE = '2' THEN '여' "
                         "ELSE GT23.GRP_NAM END")
        : QStringLiteral("CASE WHEN SU2.SUDIVIDE = '1' THEN '남' WHEN SU2.SUDIVIDE = '2' THEN '여' "
                         "WHEN UF.MIXUNIFORM = '1' THEN '혼용' ELSE GT23.GRP_NAM END");

    QString sql = QStringLiteral(
        "SELECT RTRIM(UF.SEASON) || RTRIM(UF.DIVIDE) || SUBSTR(RTRIM(UF.UNIFORMSEQ) || '  ', 1, 2) "
        "|| RTRIM(UF.UNIFORMCOMSEQ) AS CD, "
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
    SqlParams params{school, gender, gsCompany};

    // What the school's division lets its students wear; a mixed school follows the gender.
    const QString division = selection.division.trimmed();
    QString divisionGender;
    if (division == QLatin1String("1"))
        divisionGender = QStringLiteral("1");
    else if (division == QLatin1String("2"))
        divisionGender = QStringLiteral("2");
    else if (division == QLatin1String("3"))
        divisionGender = gender == QLatin1String("2") ? QStringLiteral("2") : QStringLiteral("1");
    if (!divisionGender.isEmpty())
        sql += QStringLiteral("AND (UF.DIVIDE IN (") + genderDivides(divisionGender)
            + QStringLiteral(") OR UF.MIXUNIFORM = '1') ");

    // Items for all seasons always pass.
    QStringList seasons;
    for (const QString& s : selection.seasons)
        if (!s.trimmed().isEmpty())
            seasons << s.trimmed();
    if (!seasons.isEmpty()) {
        sql += QStringLiteral("AND UF.SEASON IN ('A', ") + db::placeholders(int(seasons.size()))
            + QStringLiteral(") ");
        for (const QString& s : seasons)
            params << s;
    }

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

    RecordSet rs;
    long n = 0;
    if (!gfbSqlSelectDB(sql, params, rs, n))
        return false;
    for (int r = 0; r < rs.rowCount(); ++r) {
        Item item;
        item.code = rs.text(r, QStringLiteral("CD"));
        item.key.season = rs.text(r, QStringLiteral("SEASON"));
        item.key.divide = rs.text(r, QStringLiteral("DIVIDE"));
        item.key.seq = rs.text(r, QStringLiteral("UNIFORMSEQ"));
        item.key.comSeq = rs.text(r, QStringLiteral("UNIFORMCOMSEQ"));
        item.seasonName = rs.text(r, QStringLiteral("SEASONNM"));
        item.unitTypeName = rs.text(r, QStringLiteral("UNITYPE"));
        item.kind = rs.text(r, QStringLiteral("KIND"));
        item.name = rs.text(r, QStringLiteral("UNIFORMNAME"));
        item.genderText = rs.text(r, QStringLiteral("GENDERTEXT"));
        items << item;
    }
    return true;
}

SaveStatus saveMoves(const QString& school, const QString& gender, const QList<ItemKey>& added,
                     const QList<ItemKey>& removed)
{
    const QString schoolCd = school.trimmed();
    const QString sudivide = gender.trimmed();
    if (schoolCd.isEmpty() || !validGender(sudivide))
        return SaveStatus::NoSelection;
    if (added.isEmpty() && removed.isEmpty())
        return SaveStatus::NothingToSave;

    QList<SqlStatement> deletes;
    for (const ItemKey& k : removed) {
        deletes.append({QStringLiteral("DELETE FROM C_SCHOOLUNIFORM WHERE COMPANY = ? AND SCHOOLCD = ? "
                                       "AND SEASON = ? AND SUDIVIDE = ? AND DIVIDE = ? "
                                       "AND UNIFORMSEQ = ? AND UNIFORMCOMSEQ = ?"),
                        {gsCompany, schoolCd, k.season, sudivide, k.divide, k.seq, k.comSeq}});
    }
    // A row left behind as not in use becomes worn again with its order and mark.
    QList<SqlStatement> inserts;
    for (const ItemKey& k : added) {
        inserts.append({QStringLiteral("INSERT INTO C_SCHOOLUNIFORM (COMPANY, SCHOOLCD, SEASON, SUDIVIDE, "
                                       "DIVIDE, UNIFORMSEQ, UNIFORMCOMSEQ, USEYN, REGDT, REGUSER, "
                                       "UPDDT, UPDUSER) "
                                       "VALUES (?, ?, ?, ?, ?, ?, ?, 'Y', q_now(), ?, q_now(), ?) "
                                       "ON CONFLICT (COMPANY, SCHOOLCD, SEASON, SUDIVIDE, DIVIDE, "
                                       "UNIFORMSEQ, UNIFORMCOMSEQ) DO UPDATE SET USEYN = 'Y', "
                                       "UPDDT = excluded.UPDDT, UPDUSER = excluded.UPDUSER "
                                       "WHERE C_SCHOOLUNIFORM.USEYN IS NULL OR C_SCHOOLUNIFORM.USEYN <> 'Y'"),
                        {gsCompany, schoolCd, k.season, sudivide, k.divide, k.seq, k.comSeq, gsUserId, gsUserId}});
    }

    DbTransaction tx;
    if (!tx.ok())
        return SaveStatus::Failed;
    long count = 0;
    if (!gfbSqlExecuteDB(deletes, count))
        return SaveStatus::Failed;
    if (!gfbSqlExecuteDB(inserts, count)) {
        // A refused insert is logged under the screen as well, after the rollback.
        const QSqlError error = db::lastError();
        tx.rollback();
        ErrorInfo info;
        info.number = error.nativeErrorCode();
        info.description = error.databaseText().isEmpty() ? error.text() : error.databaseText();
        gsErrorLog(info, QStringLiteral("TORVA110 : SubSaveQuery"));
        return SaveStatus::Failed;
    }
    return tx.commit() ? SaveStatus::Saved : SaveStatus::Failed;
}

}  // namespace schooluniforms
