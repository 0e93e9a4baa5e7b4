#include "schoolmaster.h"

#include "cp949.h"
#include "database.h"
#include "login.h"
#include "messages.h"

namespace schoolmaster {

namespace {

std::function<void(const QString&)> g_beforeInsert;

const QString kSaveLabel = QStringLiteral("TORVA110 : sSaveQuery");

QString countText(const QVariant& count)
{
    const qint64 n = count.toLongLong();
    return n == 0 ? QString() : QString::number(n);
}

// Texts as the columns hold them: blanks around removed, cut to the column's byte limit.
QString prepared(const QString& text, int maxBytes)
{
    return cp949::cut(text.trimmed(), maxBytes).trimmed();
}

// The greatest numbered code of the company; false when the read failed.
bool greatestCode(int* greatest)
{
    // Codes loaded by hand may hold other characters; only the numbered ones count.
    const std::optional<int> highest =
        db::greatestCode(QStringLiteral("C_SCHOOL"), QStringLiteral("SCHOOLCD"), QStringLiteral("COMPANY = ?"), {gsCompany});
    if (highest)
        *greatest = *highest;
    return highest.has_value();
}

}  // namespace

QString boysCell(const Row& row)
{
    if (row.divisionCode.trimmed() == QLatin1String("2"))
        return {};
    return row.boysCount.isNull() ? QStringLiteral("보류") : countText(row.boysCount);
}

QString girlsCell(const Row& row)
{
    if (row.divisionCode.trimmed() == QLatin1String("1"))
        return {};
    return row.girlsCount.isNull() ? QStringLiteral("보류") : countText(row.girlsCount);
}

bool list(const Filter& filter, QList<Row>& rows)
{
    rows.clear();
    // Garments in use of the school: each counts for the genders that wear it.
    QString sql = QStringLiteral(
        "SELECT SC.SCHOOLCD, GT25.GRP_NAM AS LEVLNM, SC.SCHOOLFULLNAME, SC.SCHOOLNAME, "
        "GT24.GRP_NAM AS DIVIDE, "
        "CASE WHEN SC.SCHOOLDIVIDE IN ('1', '3') THEN SU.BCNT END AS BCNT, "
        "CASE WHEN SC.SCHOOLDIVIDE IN ('2', '3') THEN SU.GCNT END AS GCNT, "
        "SC.USEYN, SC.SCHOOLLEVEL, SC.SCHOOLDIVIDE "
        "FROM C_SCHOOL SC "
        "LEFT JOIN C_GONGTONG GT24 ON GT24.L_GRP_COD = '24' AND GT24.S_GRP_COD = SC.SCHOOLDIVIDE "
        "LEFT JOIN C_GONGTONG GT25 ON GT25.L_GRP_COD = '25' AND GT25.S_GRP_COD = SC.SCHOOLLEVEL "
        "LEFT JOIN (SELECT SU.COMPANY, SU.SCHOOLCD, "
        "SUM(CASE WHEN UF.DIVIDE IN ('B', 'U') OR UF.MIXUNIFORM = '1' THEN 1 ELSE 0 END) AS BCNT, "
        "SUM(CASE WHEN UF.DIVIDE IN ('G', 'U') OR UF.MIXUNIFORM = '1' THEN 1 ELSE 0 END) AS GCNT "
        "FROM C_SCHOOLUNIFORM SU "
        "JOIN C_UNIFORM UF ON UF.COMPANY = SU.COMPANY AND UF.SEASON = SU.SEASON "
        "AND UF.DIVIDE = SU.DIVIDE AND UF.UNIFORMSEQ = SU.UNIFORMSEQ "
        "AND UF.UNIFORMCOMSEQ = SU.UNIFORMCOMSEQ "
        "WHERE SU.USEYN = 'Y' AND UF.USEYN = 'Y' "
        "GROUP BY SU.COMPANY, SU.SCHOOLCD) SU ON SU.COMPANY = SC.COMPANY AND SU.SCHOOLCD = SC.SCHOOLCD "
        "WHERE SC.COMPANY = ? AND SC.SCHOOLLEVEL = GT25.S_GRP_COD AND SC.SCHOOLDIVIDE = GT24.S_GRP_COD ");
    SqlParams params{gsCompany};
    if (!filter.level.trimmed().isEmpty()) {
        sql += QStringLiteral("AND SC.SCHOOLLEVEL = ? ");
        params << filter.level.trimmed();
    }
    if (!filter.division.trimmed().isEmpty()) {
        sql += QStringLiteral("AND SC.SCHOOLDIVIDE = ? ");
        params << filter.division.trimmed();
    }
    if (!filter.shortName.trimmed().isEmpty()) {
        // The whole name, ignoring trailing blanks and letter case.
        sql += QStringLiteral("AND UPPER(RTRIM(SC.SCHOOLNAME)) = UPPER(?) ");
        params << prepared(filter.shortName, kNameBytes);
    }
    if (filter.withoutGarmentsOnly)
        sql += QStringLiteral("AND SU.SCHOOLCD IS NULL ");
    sql += QStringLiteral(
        "ORDER BY SC.USEYN DESC NULLS LAST, GT25.DISP_SEQ NULLS FIRST, SC.SCHOOLNAME NULLS FIRST");

    RecordSet rs;
    long n = 0;
    if (!gfbSqlSelectDB(sql, params, rs, n))
        return false;
    for (int r = 0; r < rs.rowCount(); ++r) {
        Row row;
        row.code = rs.text(r, QStringLiteral("SCHOOLCD"));
        row.levelName = rs.text(r, QStringLiteral("LEVLNM"));
        row.fullName = rs.text(r, QStringLiteral("SCHOOLFULLNAME"));
        row.shortName = rs.text(r, QStringLiteral("SCHOOLNAME"));
        row.divisionName = rs.text(r, QStringLiteral("DIVIDE"));
        row.boysCount = rs.value(r, QStringLiteral("BCNT"));
        row.girlsCount = rs.value(r, QStringLiteral("GCNT"));
        row.useYn = rs.text(r, QStringLiteral("USEYN"));
        row.levelCode = rs.text(r, QStringLiteral("SCHOOLLEVEL"));
        row.divisionCode = rs.text(r, QStringLiteral("SCHOOLDIVIDE"));
        rows << row;
    }
    return true;
}

QString codesExhaustedText()
{
    return QStringLiteral("학교코드(001~999)를 모두 사용하였습니다. 더 이상 학교를 등록할 수 없습니다.");
}

QString vanishedText()
{
    return QStringLiteral("다른 사용자가 삭제한 학교입니다. 다시 조회하십시오.");
}

SaveResult save(const Input& input)
{
    SaveResult result;
    const QString level = input.level.trimmed().toUpper();
    const QString division = input.division.trimmed().toUpper();
    const QString shortName = prepared(input.shortName, kNameBytes);
    const QString fullName = prepared(input.fullName, kFullNameBytes);
    const QString useYn = input.inUse ? QStringLiteral("Y") : QStringLiteral("N");
    if (level.isEmpty() || division.isEmpty() || shortName.isEmpty()) {
        result.status = SaveStatus::MissingMandatory;
        return result;
    }

    // The write lock from the start: the name test and the numbering see what the insert writes.
    DbTransaction tx;
    if (!tx.ok())
        return result;

    if (input.code.trimmed().isEmpty()) {
        RecordSet rs;
        long n = 0;
        if (!gfbSqlSelectDB(QStringLiteral("SELECT COUNT(*) FROM C_SCHOOL WHERE COMPANY = ? "
                                           "AND UPPER(RTRIM(SCHOOLNAME)) = UPPER(?)"),
                            {gsCompany, shortName}, rs, n))
            return result;
        if (!rs.isEmpty() && rs.valueAt(0, 0).toLongLong() > 0) {
            result.status = SaveStatus::DuplicateName;
            return result;
        }
        QString code;
        const NumberedInsert done = gfInsertNumbered(kSaveLabel, 3, kLastCode, greatestCode, [&](const QString& number) {
            if (g_beforeInsert)
                g_beforeInsert(number);
            long count = 0;
            return db::execQuiet(
                QStringLiteral("INSERT INTO C_SCHOOL (COMPANY, SCHOOLCD, SCHOOLNAME, SCHOOLFULLNAME, "
                               "SCHOOLLEVEL, SCHOOLDIVIDE, USEYN, REGDT, REGUSER, UPDDT, UPDUSER) "
                               "VALUES (?, ?, ?, ?, ?, ?, ?, q_now(), ?, q_now(), ?)"),
                {gsCompany, number, shortName, fullName, level, division, useYn, gsUserId, gsUserId}, &count);
        }, &code);
        if (done == NumberedInsert::Failed)
            return result;
        if (done == NumberedInsert::Exhausted) {
            result.status = SaveStatus::CodesExhausted;
            return result;
        }
        result.code = code;
    } else {
        result.code = input.code.trimmed();
        long count = 0;
        if (!gfbSqlExecuteDB(QStringLiteral("UPDATE C_SCHOOL SET SCHOOLNAME = ?, SCHOOLFULLNAME = ?, "
                                            "SCHOOLLEVEL = ?, SCHOOLDIVIDE = ?, USEYN = ?, "
                                            "UPDDT = q_now(), UPDUSER = ? "
                                            "WHERE COMPANY = ? AND SCHOOLCD = ?"),
                             {shortName, fullName, level, division, useYn, gsUserId, gsCompany, result.code},
                             count))
            return result;
        if (count == 0) {
            result.status = SaveStatus::Vanished;
            return result;
        }
    }
    if (!tx.commit())
        return result;
    result.status = SaveStatus::Saved;
    return result;
}

bool remove(const QString& code)
{
    if (code.trimmed().isEmpty())
        return false;
    DbTransaction tx;
    if (!tx.ok())
        return false;
    long count = 0;
    if (!gfbSqlExecuteDB(QStringLiteral("DELETE FROM C_SCHOOL WHERE COMPANY = ? AND SCHOOLCD = ?"),
                         {gsCompany, code.trimmed()}, count))
        return false;
    return tx.commit();
}

void setBeforeInsertHook(std::function<void(const QString& code)> hook)
{
    g_beforeInsert = std::move(hook);
}

}  // namespace schoolmaster
