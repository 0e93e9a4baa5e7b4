/*
 * Reads, writes and deletes the school rows of the login company and turns a listed row into the
 * texts of its grid cells. The list query leaves a gender's count null where there is nothing to
 * count, and the cell methods read that null together with the division code. A save inserts when
 * the input carries no code and updates otherwise, with its reads and writes inside one
 * transaction that an early return leaves uncommitted. The school rows are picked by gsCompany
 * throughout, so the login has to have set it first.
 */
#include "schoolmaster.h"

#include "cp949check.h"
#include "database.h"
#include "login.h"
#include "references.h"

namespace {

// What the screen is told, besides catalogue messages 22 (a required input missing) and 24 (the
// short name is taken).
const QString kCodesExhausted =
    QStringLiteral("학교코드(001~999)를 모두 사용하였습니다. 더 이상 학교를 등록할 수 없습니다.");
const QString kGone = QStringLiteral("다른 사용자가 삭제한 학교입니다. 다시 조회하십시오.");
// remove fills %1 with the school's key. %2 is still open when the text goes to removalOutcome; it
// stands twice, and one arg call fills both places.
const QString kReferenced =
    QStringLiteral("학교 %1은(는) %2 자료에서 사용하고 있어 삭제할 수 없습니다. 먼저 %2 자료를 정리하십시오.");
// Grid texts: a school in use or held; a gender without any garment in use.
const QString kInUse = QStringLiteral("사용");
const QString kHeld = QStringLiteral("보류");
// Captions of the inputs, as the screen labels them.
const QString kLevelCaption = QStringLiteral("등급");
const QString kDivisionCaption = QStringLiteral("구분");
const QString kFullNameCaption = QStringLiteral("학교명");
const QString kNameCaption = QStringLiteral("단축명");

const QString kSaveLabel = QStringLiteral("TORVA110 : sSaveQuery");

// A null would also convert to 0 and come out blank, so the callers test for null first.
QString countText(const QVariant& count)
{
    const qint64 n = count.toLongLong();
    return n == 0 ? QString() : QString::number(n);
}

// The greatest numbered code of the company; false when the read failed.
bool greatestCode(int* greatest)
{
    // Codes loaded by hand may hold other characters; only the numbered ones count.
    const std::optional<int> highest =
        db::greatestCode(QStringLiteral("C_SCHOOL"), QStringLiteral("SCHOOLCD"), QStringLiteral("COMPANY = ?"), {gsCompany});
    // A failed read leaves *greatest untouched, so the result must be tested before the number is
    // used.
    if (highest)
        *greatest = *highest;
    return highest.has_value();
}

}  // namespace

QString SchoolMaster::boysCell(const SchoolRow& row) const
{
    // Division 2 has no boys, and the query gives such a school a null BCNT as well. The division
    // therefore has to be tested before the null, or the cell would read as held.
    if (row.divisionCode.trimmed() == QLatin1String("2"))
        return {};
    // A division 3 school with garments in use but none for boys has BCNT 0 and shows blank. One
    // without any garment in use finds no partner in the left join, gets null and shows as held.
    return row.boysCount.isNull() ? kHeld : countText(row.boysCount);
}

QString SchoolMaster::girlsCell(const SchoolRow& row) const
{
    // The mirror of boysCell: division 1 is the one without girls.
    if (row.divisionCode.trimmed() == QLatin1String("1"))
        return {};
    return row.girlsCount.isNull() ? kHeld : countText(row.girlsCount);
}

QString SchoolMaster::useCell(const SchoolRow& row) const
{
    // Anything but an exact Y, an empty text included, counts as held.
    return row.useYn == QLatin1String("Y") ? kInUse : kHeld;
}

// The garments are summed per school in a subquery before the join, so they do not multiply the
// school's row. A row with DIVIDE U or MIXUNIFORM 1 adds to both sums: two B rows, one U and one
// mixed G give BCNT 4 and GCNT 2. The WHERE clause compares level and division with the joined
// code rows, so a school whose code is not in C_GONGTONG is not listed, in spite of the left
// joins.
std::optional<QList<SchoolRow>> SchoolMaster::list(const SchoolFilter& filter) const
{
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
    // The values are bound by position: each condition and its value have to be appended together,
    // in the same order.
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
        params << filter.shortName.trimmed();
    }
    // The subquery holds only schools with a garment in use, so a missing partner is the test. A
    // school whose garments are all held is therefore listed too.
    if (filter.withoutGarmentsOnly)
        sql += QStringLiteral("AND SU.SCHOOLCD IS NULL ");
    // Y sorts after N, so the descending order puts the schools in use first; NULLS LAST keeps
    // rows without a mark behind them.
    sql += QStringLiteral(
        "ORDER BY SC.USEYN DESC NULLS LAST, GT25.DISP_SEQ NULLS FIRST, SC.SCHOOLNAME NULLS FIRST");

    const std::optional<RecordSet> rs = db::select(sql, params);
    if (!rs)
        return std::nullopt;
    QList<SchoolRow> rows;
    for (int r = 0; r < rs->rowCount(); ++r) {
        SchoolRow row;
        row.code = rs->text(r, QStringLiteral("SCHOOLCD"));
        row.levelName = rs->text(r, QStringLiteral("LEVLNM"));
        row.fullName = rs->text(r, QStringLiteral("SCHOOLFULLNAME"));
        row.shortName = rs->text(r, QStringLiteral("SCHOOLNAME"));
        row.divisionName = rs->text(r, QStringLiteral("DIVIDE"));
        // Taken as values and not as texts, so that a null stays distinct from 0 for boysCell and
        // girlsCell.
        row.boysCount = rs->value(r, QStringLiteral("BCNT"));
        row.girlsCount = rs->value(r, QStringLiteral("GCNT"));
        row.useYn = rs->text(r, QStringLiteral("USEYN"));
        row.levelCode = rs->text(r, QStringLiteral("SCHOOLLEVEL"));
        row.divisionCode = rs->text(r, QStringLiteral("SCHOOLDIVIDE"));
        rows << row;
    }
    return rows;
}

Outcome SchoolMaster::save(const SchoolInput& input, QString* savedCode)
{
    const QString level = input.level.trimmed().toUpper();
    const QString division = input.division.trimmed().toUpper();
    const QString shortName = input.shortName.trimmed();
    const QString fullName = input.fullName.trimmed();
    const QString useYn = input.inUse ? QStringLiteral("Y") : QStringLiteral("N");
    // The full name is not mandatory and may stay empty.
    if (level.isEmpty() || division.isEmpty() || shortName.isEmpty())
        return Outcome::refused(22);
    // A text cut to its column would be stored other than the user sees it.
    if (const auto tooLong = cp949Overflow({{kLevelCaption, level, kLevelBytes},
                                            {kDivisionCaption, division, kDivisionBytes},
                                            {kFullNameCaption, fullName, kFullNameBytes},
                                            {kNameCaption, shortName, kNameBytes}}))
        return Outcome::refused(*tooLong);

    // The write lock from the start: the name test and the numbering see what the insert writes.
    DbTransaction tx;
    if (!tx.ok())
        return Outcome::failed();

    // Besides choosing between insert and update, this variable receives the number of a new
    // school, so savedCode is filled the same way on both paths.
    QString code = input.code.trimmed();
    if (code.isEmpty()) {
        const std::optional<qint64> sameName =
            db::scalar<qint64>(QStringLiteral("SELECT COUNT(*) FROM C_SCHOOL WHERE COMPANY = ? "
                                              "AND UPPER(RTRIM(SCHOOLNAME)) = UPPER(?)"),
                               {gsCompany, shortName});
        if (!sameName)
            return Outcome::failed();
        // The name is tested for a new school only; the update path does not compare names.
        if (*sameName > 0)
            return Outcome::refused(24);
        // The helper gets the reader of the greatest code and an insert for one given number, and
        // hands back the number used in code. Numbering goes on from the greatest code, so 041 is
        // followed by 042. Running out of codes is a refusal with its own text, while Failed is a
        // database failure.
        const NumberedInsert done = gfInsertNumbered(kSaveLabel, 3, kLastCode, greatestCode, [&](const QString& number) {
            return db::execQuiet(
                QStringLiteral("INSERT INTO C_SCHOOL (COMPANY, SCHOOLCD, SCHOOLNAME, SCHOOLFULLNAME, "
                               "SCHOOLLEVEL, SCHOOLDIVIDE, USEYN, REGDT, REGUSER, UPDDT, UPDUSER) "
                               "VALUES (?, ?, ?, ?, ?, ?, ?, q_now(), ?, q_now(), ?)"),
                {gsCompany, number, shortName, fullName, level, division, useYn, gsUserId, gsUserId}, nullptr);
        }, &code);
        if (done == NumberedInsert::Failed)
            return Outcome::failed();
        if (done == NumberedInsert::Exhausted)
            return Outcome::refused(kCodesExhausted);
    } else {
        // The key and the registration stamp stay as they are; only the update stamp is renewed.
        // NoRow means the school has vanished since it was picked, which the user can resolve by
        // reading the list again, so it is refused and not reported as a failure.
        switch (db::executeOne(QStringLiteral("UPDATE C_SCHOOL SET SCHOOLNAME = ?, SCHOOLFULLNAME = ?, "
                                              "SCHOOLLEVEL = ?, SCHOOLDIVIDE = ?, USEYN = ?, "
                                              "UPDDT = q_now(), UPDUSER = ? "
                                              "WHERE COMPANY = ? AND SCHOOLCD = ?"),
                               {shortName, fullName, level, division, useYn, gsUserId, gsCompany, code})) {
        case db::One::Done:
            break;
        case db::One::NoRow:
            return Outcome::refused(kGone);
        case db::One::Failed:
            return Outcome::failed();
        }
    }
    if (!tx.commit())
        return Outcome::failed();
    // Set only after the commit, so the caller never receives the code of a school that was not
    // stored.
    if (savedCode)
        *savedCode = code;
    return Outcome::done();
}

Outcome SchoolMaster::remove(const QString& code)
{
    const QString key = code.trimmed();
    if (key.isEmpty())
        return Outcome::refused(0);
    // Codes are the greatest plus one: the next new school would inherit the rows of this one.
    QString referredBy;
    return removalOutcome(removeSchool(gsCompany, key, &referredBy), referredBy, kReferenced.arg(key), kGone);
}
