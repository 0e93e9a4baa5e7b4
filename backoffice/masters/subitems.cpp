/*
 * Lists, validates, saves and deletes the sub-items of one base item: rows of C_UNIFORM that share
 * its season, gender and sequence and differ in UNIFORMCOMSEQ, which is empty on the base row. The
 * methods that take a context get their key through baseOf, so blanks around the codes do not
 * matter. check tests the key and the texts and ends in checkContext, which looks for the base
 * row; save runs the same path inside its transaction before it writes the item row and then the
 * school rows. remove also verifies the base row, then looks for sale lines before it deletes from
 * three tables together.
 */
#include "subitems.h"

#include "cp949check.h"
#include "database.h"
#include "itemcode.h"
#include "login.h"
#include "textutil.h"

namespace {

// What the dialog is told, besides catalogue messages 22 (a required text is blank) and 8080 (a
// sale line uses the sub-item).
const QString kNoContext = QStringLiteral(
    "기본복종이 정해지지 않았습니다. 복종코드 관리 화면에서 복종을 골라 공통 칸을 더블클릭하여 다시 여십시오.");
const QString kNoBase = QStringLiteral(
    "기본복종 %1이(가) 없습니다. 다른 사용자가 삭제했을 수 있습니다. 복종코드 관리 화면에서 다시 조회하십시오.");
const QString kSeqExhausted = QStringLiteral(
    "공통복종 순번은 99번까지 사용할 수 있습니다. 기본복종 %1에는 더 이상 공통복종을 등록할 수 없습니다.");
const QString kGoneOnSave =
    QStringLiteral("공통복종 %1은(는) 다른 사용자가 삭제하여 저장하지 못했습니다. 다시 조회하십시오.");
// Filled by the two-argument arg(), which replaces both markers in one pass, so a code that itself
// contained "%2" would be shown as it is.
const QString kNotSubItem = QStringLiteral("공통복종 %1은(는) 기본복종 %2의 공통복종이 아닙니다. 다시 조회하십시오.");
const QString kNameCaption = QStringLiteral("공통품명");
const QString kButtonCaption = QStringLiteral("버튼표기");
const QString kDetailsCaption = QStringLiteral("제품사양");
const QString kBoysMixed = QStringLiteral("남");
const QString kGirlsMixed = QStringLiteral("여");

const QString kLabel = QStringLiteral("TORVA115_SUB : sSaveQuery");
const QString kCrlf = QStringLiteral("\r\n");

// The key of the base item, trimmed as every statement uses it.
struct BaseKey {
    QString season;
    QString divide;
    QString seq;
    // With the fourth part empty this is the base item's four-character code; save passes a
    // sequence there and gets the six-character code of a sub-item.
    QString code() const { return itemCode(season, divide, seq, QString()); }
};

// Maps the context's names to the table's columns: gender goes to DIVIDE and itemSeq to
// UNIFORMSEQ.
BaseKey baseOf(const SubItemContext& ctx)
{
    return {ctx.season.trimmed(), ctx.gender.trimmed(), ctx.itemSeq.trimmed()};
}

QString yn(bool on) { return on ? QStringLiteral("Y") : QStringLiteral("N"); }

}  // namespace

// The result is a SUDIVIDE value. The comparison is case sensitive after trimming: " B " gives
// "1", "b" gives an empty text. With an empty one, schools drops its gender conditions and save
// leaves the school rows alone.
QString SubItems::studentGender(const QString& genderCode)
{
    const QString g = genderCode.trimmed();
    if (g == QLatin1String("B"))
        return QStringLiteral("1");
    if (g == QLatin1String("G"))
        return QStringLiteral("2");
    return {};
}

std::optional<QList<SubItemRow>> SubItems::list(const SubItemContext& ctx) const
{
    const BaseKey base = baseOf(ctx);
    // Only the season is tested here. Without one no statement runs, and the empty list differs
    // from nullopt, which stands for a failed read.
    if (base.season.isEmpty())
        return QList<SubItemRow>{};
    // The base row matches the same four key columns, so the condition on UNIFORMCOMSEQ is what
    // keeps it out of the list. RTRIM makes a sequence of blanks count as empty too.
    const QString sql = QStringLiteral(" SELECT %1 AS CD, U.UNIFORMNAME, U.UNIFORMBTNVIEW, U.UNIFORMSPEC, U.USEYN, ")
                            .arg(itemCodeSql(QStringLiteral("U")))
        + kCrlf + QStringLiteral("        RTRIM(U.UNIFORMCOMSEQ) AS COMSEQ ")
        + kCrlf + QStringLiteral("   FROM C_UNIFORM U ")
        + kCrlf + QStringLiteral("  WHERE U.COMPANY = ? AND U.SEASON = ? AND U.DIVIDE = ? AND U.UNIFORMSEQ = ? ")
        + kCrlf + QStringLiteral("    AND RTRIM(U.UNIFORMCOMSEQ) <> '' ")
        + kCrlf + QStringLiteral("  ORDER BY RTRIM(U.SEASON), RTRIM(U.DIVIDE), RTRIM(U.UNIFORMSEQ), RTRIM(U.UNIFORMCOMSEQ) ");
    const std::optional<RecordSet> rs = db::select(sql, {gsCompany, base.season, base.divide, base.seq});
    if (!rs)
        return std::nullopt;
    QList<SubItemRow> rows;
    rows.reserve(rs->rowCount());
    // The values fill SubItemRow by position, so their order must follow the order of its fields.
    for (int r = 0; r < rs->rowCount(); ++r)
        rows.append({rs->text(r, QStringLiteral("CD")), rs->text(r, QStringLiteral("UNIFORMNAME")),
                     rs->text(r, QStringLiteral("UNIFORMBTNVIEW")), rs->text(r, QStringLiteral("UNIFORMSPEC")),
                     rs->text(r, QStringLiteral("USEYN")), rs->text(r, QStringLiteral("COMSEQ"))});
    return rows;
}

// Two statements give rows of one shape. The assigned one starts from the C_SCHOOLUNIFORM rows
// with the exact key; the unassigned one starts from the company's schools in use and takes away
// those that have such a row. save works with the same key, so a school saved as listed moves from
// the second list to the first.
std::optional<QList<SubItemSchool>> SubItems::schools(const SubItemContext& ctx, const QString& comSeq,
                                                      const QString& studentGender, bool assigned) const
{
    const BaseKey base = baseOf(ctx);
    const QString seq = comSeq.trimmed();
    const QString sudivide = studentGender.trimmed();
    // Without a student gender the assigned list is empty, while the unassigned one drops its
    // gender conditions: it then covers schools of every division and leaves out those with a row
    // for either gender.
    const bool byGender = sudivide == QLatin1String("1") || sudivide == QLatin1String("2");
    if (assigned && (seq.isEmpty() || !byGender))
        return QList<SubItemSchool>{};

    // Only the item's own season: a season-'A' row with the same gender and sequence is another item's.
    QString sql;
    // The markers are positional, so each value must be appended in the order its marker stands in
    // the finished text, not in the order the pieces are thought of.
    SqlParams params;
    // The division text differs by list: here it is the name of the item's own DIVIDE from group
    // 23, below it is the school's SCHOOLDIVIDE from group 24.
    if (assigned) {
        sql = QStringLiteral(" SELECT S.SCHOOLCD, COALESCE(G25.GRP_NAM, '') AS LEVELNAME, ")
            + kCrlf + QStringLiteral("        COALESCE(G23.GRP_NAM, '') AS DIVISIONTEXT, S.SCHOOLNAME ")
            + kCrlf + QStringLiteral("   FROM C_SCHOOL S ")
            + kCrlf + QStringLiteral("   JOIN C_SCHOOLUNIFORM SU ON SU.COMPANY = S.COMPANY AND SU.SCHOOLCD = S.SCHOOLCD ")
            + kCrlf + QStringLiteral("   LEFT JOIN C_GONGTONG G25 ON G25.L_GRP_COD = '25' AND G25.S_GRP_COD = S.SCHOOLLEVEL ")
            + kCrlf + QStringLiteral("   LEFT JOIN C_GONGTONG G23 ON G23.L_GRP_COD = '23' AND G23.S_GRP_COD = SU.DIVIDE ")
            + kCrlf + QStringLiteral("  WHERE S.COMPANY = ? AND S.USEYN = 'Y' AND SU.SEASON = ? AND SU.DIVIDE = ? ")
            + kCrlf + QStringLiteral("    AND SU.UNIFORMSEQ = ? AND SU.UNIFORMCOMSEQ = ? AND SU.SUDIVIDE = ? ");
        params = {gsCompany, base.season, base.divide, base.seq, seq, sudivide};
    } else {
        // For student gender "1" a school of division '3' shows 남 in place of its division's name,
        // while a school of division '1' keeps the name from group 24. Without a gender no school
        // is changed.
        const QString mixedText = sudivide == QLatin1String("1") ? kBoysMixed
            : sudivide == QLatin1String("2")                     ? kGirlsMixed
                                                                 : QString();
        // A mixed school shows the gender its students are listed for.
        const QString division = mixedText.isEmpty()
            ? QStringLiteral("COALESCE(G24.GRP_NAM, '')")
            : QStringLiteral("CASE WHEN S.SCHOOLDIVIDE = '3' THEN CAST(? AS VARCHAR(10)) ELSE COALESCE(G24.GRP_NAM, '') END");
        sql = QStringLiteral(" SELECT S.SCHOOLCD, COALESCE(G25.GRP_NAM, '') AS LEVELNAME, ")
            + kCrlf + QStringLiteral("        %1 AS DIVISIONTEXT, S.SCHOOLNAME ").arg(division)
            + kCrlf + QStringLiteral("   FROM C_SCHOOL S ")
            + kCrlf + QStringLiteral("   LEFT JOIN C_GONGTONG G25 ON G25.L_GRP_COD = '25' AND G25.S_GRP_COD = S.SCHOOLLEVEL ")
            + kCrlf + QStringLiteral("   LEFT JOIN C_GONGTONG G24 ON G24.L_GRP_COD = '24' AND G24.S_GRP_COD = S.SCHOOLDIVIDE ")
            + kCrlf + QStringLiteral("  WHERE S.COMPANY = ? AND S.USEYN = 'Y' ");
        // This marker stands in the select list, ahead of the WHERE, so its value has to go in
        // before the company.
        if (!mixedText.isEmpty())
            params << mixedText;
        params << gsCompany;
        if (byGender) {
            // Boys wear at boys' and mixed schools, girls at girls' and mixed ones.
            sql += kCrlf + QStringLiteral("    AND S.SCHOOLDIVIDE IN (?, '3') ");
            params << sudivide;
        }
        sql += kCrlf + QStringLiteral("    AND NOT EXISTS (SELECT 1 FROM C_SCHOOLUNIFORM SU ")
            + kCrlf + QStringLiteral("                     WHERE SU.COMPANY = S.COMPANY AND SU.SCHOOLCD = S.SCHOOLCD ")
            + kCrlf + QStringLiteral("                       AND SU.SEASON = ? AND SU.DIVIDE = ? AND SU.UNIFORMSEQ = ? ")
            + kCrlf + QStringLiteral("                       AND SU.UNIFORMCOMSEQ = ? ");
        // For student gender "1" the full order is: the mixed text, company, "1", season, divide,
        // sequence, sub-item sequence, "1". Without a gender the first, third and last are absent
        // from both text and values.
        params << base.season << base.divide << base.seq << seq;
        if (byGender) {
            sql += QStringLiteral("AND SU.SUDIVIDE = ? ");
            params << sudivide;
        }
        // The subquery closes only after the gender condition. Outside it, a school with a row for
        // the other gender would be taken as assigned for this one.
        sql += QStringLiteral(") ");
    }
    // Levels follow their display sequence, not their code or name, and the school code settles
    // the order of equal names.
    sql += kCrlf + QStringLiteral("  ORDER BY G25.DISP_SEQ NULLS LAST, S.SCHOOLNAME NULLS FIRST, S.SCHOOLCD ");
    const std::optional<RecordSet> rs = db::select(sql, params);
    if (!rs)
        return std::nullopt;
    QList<SubItemSchool> rows;
    rows.reserve(rs->rowCount());
    for (int r = 0; r < rs->rowCount(); ++r)
        rows.append({rs->text(r, QStringLiteral("SCHOOLCD")), rs->text(r, QStringLiteral("LEVELNAME")),
                     rs->text(r, QStringLiteral("DIVISIONTEXT")), rs->text(r, QStringLiteral("SCHOOLNAME"))});
    return rows;
}

// The condition on the empty UNIFORMCOMSEQ makes only the base row itself count, so sub-items
// sharing its key do not stand in for it. It opens no transaction of its own: save and remove call
// it inside theirs, so that the answer belongs to the same unit as their writes.
Outcome SubItems::checkContext(const SubItemContext& ctx) const
{
    const BaseKey base = baseOf(ctx);
    if (base.season.isEmpty() || base.divide.isEmpty() || base.seq.isEmpty())
        return Outcome::refused(kNoContext);
    const std::optional<qint64> found = db::scalar<qint64>(
        QStringLiteral(" SELECT COUNT(*) FROM C_UNIFORM ")
            + kCrlf + QStringLiteral("  WHERE COMPANY = ? AND SEASON = ? AND DIVIDE = ? AND UNIFORMSEQ = ? AND UNIFORMCOMSEQ = '' "),
        {gsCompany, base.season, base.divide, base.seq});
    if (!found)
        return Outcome::failed();
    if (*found == 0)
        return Outcome::refused(kNoBase.arg(base.code()));
    return Outcome::done();
}

// The first refusal wins, and the tests that need no database come first: the key, blank texts,
// then byte lengths. A blank name is thus reported even when the details are too long as well.
Outcome SubItems::check(const SubItemContext& ctx, const SubItemInput& in) const
{
    const BaseKey base = baseOf(ctx);
    if (base.season.isEmpty() || base.divide.isEmpty() || base.seq.isEmpty())
        return Outcome::refused(kNoContext);
    // save trims the texts in the same way before storing them, so the lengths measured here are
    // those of the stored values. Change both places together.
    const QString name = trimBlanks(in.name);
    const QString button = trimBlanks(in.buttonText);
    const QString details = trimBlanks(in.details);
    if (name.isEmpty() || button.isEmpty() || details.isEmpty())
        return Outcome::refused(22);
    // A value here is the finished refusal text; nullopt means that all three texts fit their
    // columns.
    if (const std::optional<QString> tooLong = cp949Overflow({{kNameCaption, name, kNameBytes},
                                                              {kButtonCaption, button, kButtonBytes},
                                                              {kDetailsCaption, details, kDetailsBytes}}))
        return Outcome::refused(*tooLong);
    return checkContext(ctx);
}

// Runs four steps in one transaction: validate, insert or update the item row, bring the school
// rows in line, commit. The early returns leave before tx.commit(), so a failure in the school
// rows also undoes the item row.
Outcome SubItems::save(const SubItemContext& ctx, const SubItemInput& in, QString* comSeqOut)
{
    DbTransaction tx;
    if (!tx.ok())
        return Outcome::failed();
    // Inside the transaction, so a base item deleted meanwhile gets no sub-item of its own.
    const Outcome valid = check(ctx, in);
    if (!valid.ok())
        return valid;

    const BaseKey base = baseOf(ctx);
    const QString name = trimBlanks(in.name);
    const QString button = trimBlanks(in.buttonText);
    const QString details = trimBlanks(in.details);
    // Anything but "1" is stored as "0", an empty value included.
    const QString mix = ctx.mix.trimmed() == QLatin1String("1") ? QStringLiteral("1") : QStringLiteral("0");
    const QString useYn = yn(in.inUse);
    // Empty here means a new sub-item; gfInsertNumbered then fills it. The school rows further
    // down take their key from it in both cases, so they cannot be written before this row.
    QString seq = in.comSeq.trimmed();

    if (seq.isEmpty()) {
        // Two callbacks do the work: the first reads the greatest sequence in use under the base
        // item, the second inserts the row under the number it is handed. After a greatest of 7
        // the new row gets "08"; with 99 in use there is no number left and the result is
        // Exhausted.
        const NumberedInsert done = gfInsertNumbered(
            kLabel, 2, kLastSeq,
            [&](int* greatest) {
                // The base row's empty sequence is no number and counts as none.
                const std::optional<int> g = db::greatestCode(
                    QStringLiteral("C_UNIFORM"), QStringLiteral("UNIFORMCOMSEQ"),
                    QStringLiteral("COMPANY = ? AND SEASON = ? AND DIVIDE = ? AND UNIFORMSEQ = ?"),
                    {gsCompany, base.season, base.divide, base.seq});
                *greatest = g.value_or(0);
                // The return value tells a failed read from a base item without sub-items; both
                // put 0 into *greatest.
                return g.has_value();
            },
            [&](const QString& number) {
                // SIZETAB, SUBMAIN and UNITYPE are taken over from the context only here. The
                // update of an existing sub-item leaves them as they are.
                return db::execQuiet(
                    QStringLiteral(" INSERT INTO C_UNIFORM (COMPANY, SEASON, DIVIDE, UNIFORMSEQ, UNIFORMCOMSEQ, UNIFORMNAME, ")
                        + kCrlf + QStringLiteral("        UNIFORMBTNVIEW, UNIFORMSPEC, SIZETAB, SUBMAIN, UNITYPE, MIXUNIFORM, USEYN, ")
                        + kCrlf + QStringLiteral("        REGDT, REGUSER, UPDDT, UPDUSER) ")
                        + kCrlf + QStringLiteral(" VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, q_now(), ?, q_now(), ?) "),
                    {gsCompany, base.season, base.divide, base.seq, number, name, button, details, ctx.sizeTab.trimmed(),
                     ctx.subMain.trimmed(), ctx.uniType.trimmed(), mix, useYn, gsUserId, gsUserId},
                    nullptr);
            },
            &seq);
        if (done == NumberedInsert::Failed)
            return Outcome::failed();
        if (done == NumberedInsert::Exhausted)
            return Outcome::refused(kSeqExhausted.arg(base.code()));
    } else {
        // A missing row is told apart from a failed statement, so an update of a sub-item deleted
        // meanwhile ends in a refusal that names its code and does not pass for a save.
        switch (db::executeOne(
            QStringLiteral(" UPDATE C_UNIFORM SET UNIFORMNAME = ?, UNIFORMBTNVIEW = ?, UNIFORMSPEC = ?, MIXUNIFORM = ?, ")
                + kCrlf + QStringLiteral("        USEYN = ?, UPDDT = q_now(), UPDUSER = ? ")
                + kCrlf + QStringLiteral("  WHERE COMPANY = ? AND SEASON = ? AND DIVIDE = ? AND UNIFORMSEQ = ? AND UNIFORMCOMSEQ = ? "),
            {name, button, details, mix, useYn, gsUserId, gsCompany, base.season, base.divide, base.seq, seq})) {
        case db::One::Done:
            break;
        case db::One::NoRow:
            return Outcome::refused(kGoneOnSave.arg(itemCode(base.season, base.divide, base.seq, seq)));
        case db::One::Failed:
            return Outcome::failed();
        }
    }

    const QString sudivide = in.studentGender.trimmed();
    if (sudivide == QLatin1String("1") || sudivide == QLatin1String("2")) {
        // With A and C listed and rows stored for A and B, the steps below delete B, update A and
        // insert C.
        const QStringList listed = distinctCodes(in.schools);
        // Shared by the DELETE and the UPDATE. Its markers match keyParams one for one, with
        // SUDIVIDE ahead of DIVIDE; a change to one needs the same change to the other.
        const QString key = QStringLiteral(" WHERE COMPANY = ? AND SEASON = ? AND SUDIVIDE = ? AND DIVIDE = ? ")
            + kCrlf + QStringLiteral("   AND UNIFORMSEQ = ? AND UNIFORMCOMSEQ = ? ");
        const SqlParams keyParams{gsCompany, base.season, sudivide, base.divide, base.seq, seq};
        SqlParams listedParams;
        for (const QString& s : listed)
            listedParams << s;

        // Schools left out lose their row; a school out of use was never listed, so its row stays.
        QString removeSql = QStringLiteral(" DELETE FROM C_SCHOOLUNIFORM ") + kCrlf + key
            + kCrlf + QStringLiteral("   AND SCHOOLCD IN (SELECT SCHOOLCD FROM C_SCHOOL WHERE COMPANY = ? AND USEYN = 'Y') ");
        SqlParams removeParams = keyParams;
        removeParams << gsCompany;
        // An empty list gets no NOT IN, since empty parentheses are not valid in standard SQL. The
        // statement then removes this gender's rows for all schools in use.
        if (!listed.isEmpty()) {
            removeSql += kCrlf + QStringLiteral("   AND SCHOOLCD NOT IN (%1) ").arg(db::placeholders(int(listed.size())));
            removeParams << listedParams;
        }
        if (!db::execute(removeSql, removeParams))
            return Outcome::failed();

        if (!listed.isEmpty()) {
            // Rows that stay keep their button order and mark, and follow the sub-item's use flag.
            SqlParams keepParams{useYn, gsUserId};
            // The two SET values come first, then the key, then the listed codes, as their markers
            // stand in the text.
            keepParams << keyParams << listedParams;
            if (!db::execute(QStringLiteral(" UPDATE C_SCHOOLUNIFORM SET USEYN = ?, UPDDT = q_now(), UPDUSER = ? ")
                                 + kCrlf + key
                                 + kCrlf + QStringLiteral("   AND SCHOOLCD IN (%1) ").arg(db::placeholders(int(listed.size()))),
                             keepParams))
                return Outcome::failed();
            // Runs for each listed school. Those that already have a row were handled by the
            // UPDATE and are skipped by DO NOTHING, so only new schools get one.
            const QString insert =
                QStringLiteral(" INSERT INTO C_SCHOOLUNIFORM (COMPANY, SCHOOLCD, SEASON, SUDIVIDE, DIVIDE, UNIFORMSEQ, ")
                + kCrlf + QStringLiteral("        UNIFORMCOMSEQ, USEYN, REGDT, REGUSER, UPDDT, UPDUSER) ")
                + kCrlf + QStringLiteral(" VALUES (?, ?, ?, ?, ?, ?, ?, ?, q_now(), ?, q_now(), ?) ")
                + kCrlf + QStringLiteral(" ON CONFLICT (COMPANY, SCHOOLCD, SEASON, SUDIVIDE, DIVIDE, UNIFORMSEQ, UNIFORMCOMSEQ) DO NOTHING ");
            for (const QString& school : listed)
                if (!db::execute(insert, {gsCompany, school, base.season, sudivide, base.divide, base.seq, seq, useYn,
                                          gsUserId, gsUserId}))
                    return Outcome::failed();
        }
    }

    if (!tx.commit())
        return Outcome::failed();
    // Set after the commit, so the caller gets no sequence for a row that was rolled back. For an
    // update it is the given sequence, trimmed.
    if (comSeqOut)
        *comSeqOut = seq;
    return Outcome::done();
}

Outcome SubItems::remove(const SubItemContext& ctx, const QString& code)
{
    const BaseKey base = baseOf(ctx);
    if (base.season.isEmpty() || base.divide.isEmpty() || base.seq.isEmpty())
        return Outcome::refused(kNoContext);
    // For the base code AB01, AB0103 passes the test below, while AB01 is too short and AB0203
    // belongs to another base item.
    const QString cd = code.trimmed();
    // Only a six-character code of this base item: a four-character one would take the base item.
    if (cd.size() != 6 || !cd.startsWith(base.code()))
        return Outcome::refused(kNotSubItem.arg(cd, base.code()));

    DbTransaction tx;
    if (!tx.ok())
        return Outcome::failed();
    const Outcome valid = checkContext(ctx);
    if (!valid.ok())
        return valid;
    // Sale lines hold the whole code in one column. EXISTS can stop at the first match, so a
    // much-sold item costs no full count, and the result is 1 or 0.
    const std::optional<qint64> sold = db::scalar<qint64>(
        QStringLiteral(" SELECT CASE WHEN EXISTS (SELECT 1 FROM S_ORDERDETAIL WHERE COMPANY = ? AND UNIFORMCD = ?) ")
            + kCrlf + QStringLiteral("        THEN 1 ELSE 0 END "),
        {gsCompany, cd});
    if (!sold)
        return Outcome::failed();
    if (*sold != 0)
        return Outcome::refused(8080);

    // The first two tables hold the code in separate columns, so itemCodeSql joins them for the
    // comparison; C_TRANSUNIFORM has it whole in UNIFORMCD. No SUDIVIDE is named for
    // C_SCHOOLUNIFORM, so the rows of both student genders go.
    const QList<SqlStatement> deletes{
        {QStringLiteral(" DELETE FROM C_UNIFORM WHERE COMPANY = ? AND %1 = ? ").arg(itemCodeSql(QString())), {gsCompany, cd}},
        {QStringLiteral(" DELETE FROM C_SCHOOLUNIFORM WHERE COMPANY = ? AND %1 = ? ").arg(itemCodeSql(QString())),
         {gsCompany, cd}},
        {QStringLiteral(" DELETE FROM C_TRANSUNIFORM WHERE COMPANY = ? AND UNIFORMCD = ? "), {gsCompany, cd}},
    };
    // The first failure leaves before the commit, so the three tables lose their rows together or
    // not at all.
    for (const SqlStatement& s : deletes)
        if (!db::execute(s.sql, s.params))
            return Outcome::failed();
    if (!tx.commit())
        return Outcome::failed();
    return Outcome::done();
}
