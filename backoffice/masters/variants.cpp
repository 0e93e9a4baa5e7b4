/*
 * Reads and writes the variants of one item and the school set kept under each variant code. A
 * read builds one SQL text with positional parameters, runs it and turns the record set into plain
 * rows; an empty optional means the read failed, an empty list that nothing matched. The cell
 * helpers work from a row alone, without another query. Saving checks its input first, then does
 * its writes in one transaction that each successful path must commit itself. All statements are
 * limited to the company in the global gsCompany.
 */
#include "variants.h"

#include "cp949check.h"
#include "database.h"
#include "itemcode.h"
#include "login.h"
#include "textutil.h"

namespace {

// What the dialog is told, besides catalogue messages 22 (no item) and 8001 (one school).
const QString kNumbersExhausted = QStringLiteral(
    "전용번호는 99번까지 사용할 수 있습니다. 이 복종에는 더 이상 전용을 등록할 수 없습니다.");
// %1 takes the whole variant code. Used when the update in save finds no row.
const QString kGoneOnSave =
    QStringLiteral("전용 %1은(는) 다른 사용자가 삭제하여 저장하지 못했습니다. 다시 조회하십시오.");
const QString kColorCaption = QStringLiteral("색상");
const QString kFabricCaption = QStringLiteral("원단");
const QString kPatternCaption = QStringLiteral("패턴");
const QString kButtonCaption = QStringLiteral("버튼");

const QString kInUse = QStringLiteral("사용");
const QString kHeld = QStringLiteral("보류");
// The TRANSCD given to each new variant. kindOf cuts two characters off a code, so a kind of
// another length would break the split into TRANSCD and TRANSSEQ.
const QString kKind = QStringLiteral("TS");
const QString kLabel = QStringLiteral("TORVA115_Trans : sSaveQuery");

const QString kCrlf = QStringLiteral("\r\n");

// The columns and order both school lists share; the caller adds its own FROM and WHERE.
const QString kSchoolColumns = QStringLiteral(
    " SELECT SC.SCHOOLCD, COALESCE(G25.GRP_NAM, '') AS LEVELNAME, COALESCE(G24.GRP_NAM, '') AS DIVISIONNAME, "
    "SC.SCHOOLNAME ");
// Left joins, so a school whose level or division has no common-code row is still listed, with the
// empty name COALESCE gives it. The caller's FROM must name the school table SC.
const QString kSchoolCodes = QStringLiteral(
    "   LEFT JOIN C_GONGTONG G25 ON G25.L_GRP_COD = '25' AND G25.S_GRP_COD = SC.SCHOOLLEVEL "
    "   LEFT JOIN C_GONGTONG G24 ON G24.L_GRP_COD = '24' AND G24.S_GRP_COD = SC.SCHOOLDIVIDE ");
// Schools without a level row come last. The school code at the end keeps schools of the same name
// in a fixed order.
const QString kSchoolOrder = QStringLiteral(" ORDER BY G25.DISP_SEQ NULLS LAST, SC.SCHOOLNAME NULLS FIRST, SC.SCHOOLCD ");

// The two parts of a variant code as the tables hold them.
QString kindOf(const QString& code) { return code.trimmed().left(2); }
// "TS07" gives "TS" from kindOf and "07" here. An empty code gives two empty texts.
QString numberOf(const QString& code) { return code.trimmed().mid(2); }

// The query must select the four names of kSchoolColumns, because the cells are fetched by column
// name.
std::optional<QList<VariantSchool>> readSchools(const QString& sql, const SqlParams& params)
{
    const std::optional<RecordSet> rs = db::select(sql, params);
    if (!rs)
        return std::nullopt;
    QList<VariantSchool> rows;
    rows.reserve(rs->rowCount());
    for (int r = 0; r < rs->rowCount(); ++r)
        rows << VariantSchool{rs->text(r, QStringLiteral("SCHOOLCD")), rs->text(r, QStringLiteral("LEVELNAME")),
                              rs->text(r, QStringLiteral("DIVISIONNAME")), rs->text(r, QStringLiteral("SCHOOLNAME"))};
    return rows;
}

}  // namespace

// The schools are counted in a subquery grouped by code and joined by code, not by item: two items
// that both have a TS01 show the same count. Only schools in use count, and a code without one
// gets 0 through COALESCE.
std::optional<QList<VariantRow>> ItemVariants::list(const QString& itemCode) const
{
    // The item is looked up by its code, so a variant still lists when its item is gone.
    const QString sql = QStringLiteral(
        " SELECT T.TRANSCD || T.TRANSSEQ AS CODE, T.UNIFORMCD, COALESCE(U.UNIFORMNAME, '') AS UNIFORMNAME, "
        "T.COLOR, T.MATERIL, T.PATTERN, T.BUTTON, T.USEYN, COALESCE(S.CNT, 0) AS CNT ")
        + kCrlf + QStringLiteral("   FROM C_TRANSUNIFORM T ")
        + kCrlf + QStringLiteral("   LEFT JOIN C_UNIFORM U ON U.COMPANY = T.COMPANY AND %1 = T.UNIFORMCD ").arg(itemCodeSql(QStringLiteral("U")))
        + kCrlf + QStringLiteral(
            "   LEFT JOIN (SELECT TS.TRANSCD, TS.TRANSSEQ, COUNT(*) AS CNT FROM C_TRANSSCHOOL TS "
            "                INNER JOIN C_SCHOOL SC ON SC.COMPANY = TS.COMPANY AND SC.SCHOOLCD = TS.SCHOOLCD "
            "               WHERE TS.COMPANY = ? AND SC.USEYN = 'Y' GROUP BY TS.TRANSCD, TS.TRANSSEQ) S "
            "          ON S.TRANSCD = T.TRANSCD AND S.TRANSSEQ = T.TRANSSEQ ")
        + kCrlf + QStringLiteral("  WHERE T.COMPANY = ? AND T.UNIFORMCD = ? ")
        + kCrlf + QStringLiteral("  ORDER BY T.TRANSSEQ, T.TRANSCD ");
    // The first company value belongs to the counting subquery, the second to the outer WHERE.
    const std::optional<RecordSet> rs = db::select(sql, {gsCompany, gsCompany, itemCode.trimmed()});
    if (!rs)
        return std::nullopt;
    QList<VariantRow> rows;
    rows.reserve(rs->rowCount());
    for (int r = 0; r < rs->rowCount(); ++r) {
        VariantRow v;
        v.code = rs->text(r, QStringLiteral("CODE"));
        v.itemCode = rs->text(r, QStringLiteral("UNIFORMCD"));
        v.itemName = rs->text(r, QStringLiteral("UNIFORMNAME"));
        v.color = rs->text(r, QStringLiteral("COLOR"));
        v.fabric = rs->text(r, QStringLiteral("MATERIL"));
        v.pattern = rs->text(r, QStringLiteral("PATTERN"));
        v.buttons = rs->text(r, QStringLiteral("BUTTON"));
        v.useYn = rs->text(r, QStringLiteral("USEYN"));
        v.schools = rs->number(r, QStringLiteral("CNT"));
        rows << v;
    }
    return rows;
}

// Whatever is not "Y" after trimming shows as on hold, an empty flag included.
QString ItemVariants::useCell(const VariantRow& row) const
{
    return row.useYn.trimmed() == QLatin1String("Y") ? kInUse : kHeld;
}

// Three schools show "3"; none shows the hold word instead of "0", which held relies on.
QString ItemVariants::schoolsCell(const VariantRow& row) const
{
    return row.schools > 0 ? QString::number(row.schools) : kHeld;
}

// Compares the shown texts, so the answer cannot differ from the two cells: a variant in use with
// 0 schools is held, and so is one marked "N" with 5.
bool ItemVariants::held(const VariantRow& row) const
{
    return useCell(row) == kHeld || schoolsCell(row) == kHeld;
}

// Each optional condition is appended together with its value, so that the parameters keep the
// order of the question marks: company, item, the two code parts, then the level if one is chosen.
std::optional<QList<VariantSchool>> ItemVariants::unassignedSchools(const QString& itemCode, const QString& variantCode,
                                                                   const QString& levelCode, int divisionEntry) const
{
    // EXISTS rather than a join: a school that wears the item for both student genders has two
    // rows there and would be listed, and then assigned, twice.
    QString sql = kSchoolColumns + kCrlf + QStringLiteral("   FROM C_SCHOOL SC ") + kCrlf + kSchoolCodes + kCrlf
        + QStringLiteral("  WHERE SC.COMPANY = ? AND SC.USEYN = 'Y' ") + kCrlf
        + QStringLiteral("    AND EXISTS (SELECT 1 FROM C_SCHOOLUNIFORM SU WHERE SU.COMPANY = SC.COMPANY "
                         "AND SU.SCHOOLCD = SC.SCHOOLCD AND %1 = ?) ")
              .arg(itemCodeSql(QStringLiteral("SU")))
        + kCrlf
        + QStringLiteral("    AND NOT EXISTS (SELECT 1 FROM C_TRANSSCHOOL TS WHERE TS.COMPANY = SC.COMPANY "
                         "AND TS.SCHOOLCD = SC.SCHOOLCD AND TS.TRANSCD = ? AND TS.TRANSSEQ = ?) ");
    // For a variant not yet saved both code parts are empty, so NOT EXISTS shuts out no school
    // that sits in the set of a real code.
    SqlParams params{gsCompany, itemCode.trimmed(), kindOf(variantCode), numberOf(variantCode)};
    const QString level = levelCode.trimmed();
    if (!level.isEmpty() && level != QLatin1String("**")) {
        sql += kCrlf + QStringLiteral("    AND SC.SCHOOLLEVEL = ? ");
        params << level;
    }
    // The division filter's entries: boys' schools, girls' schools, mixed schools; a mixed school
    // passes the first two as well.
    switch (divisionEntry) {
    case 1:
        sql += kCrlf + QStringLiteral("    AND SC.SCHOOLDIVIDE IN ('1', '3') ");
        break;
    case 2:
        sql += kCrlf + QStringLiteral("    AND SC.SCHOOLDIVIDE IN ('2', '3') ");
        break;
    case 3:
        sql += kCrlf + QStringLiteral("    AND SC.SCHOOLDIVIDE = '3' ");
        break;
    // Position 0 and any unlisted position add no condition, so all divisions stay in.
    default:
        break;
    }
    // The order goes on last, since the conditions above still extend the WHERE clause.
    sql += kCrlf + kSchoolOrder;
    return readSchools(sql, params);
}

std::optional<QList<VariantSchool>> ItemVariants::assignedSchools(const QString& variantCode) const
{
    // A variant without a code has no set yet. It gets an empty list and no query, which the
    // caller can tell from a failed read.
    if (variantCode.trimmed().isEmpty())
        return QList<VariantSchool>{};
    const QString sql = kSchoolColumns + kCrlf + QStringLiteral("   FROM C_TRANSSCHOOL TS ") + kCrlf
        + QStringLiteral("  INNER JOIN C_SCHOOL SC ON SC.COMPANY = TS.COMPANY AND SC.SCHOOLCD = TS.SCHOOLCD ") + kCrlf
        + kSchoolCodes + kCrlf
        + QStringLiteral("  WHERE TS.COMPANY = ? AND TS.TRANSCD = ? AND TS.TRANSSEQ = ? AND SC.USEYN = 'Y' ") + kCrlf
        + kSchoolOrder;
    return readSchools(sql, {gsCompany, kindOf(variantCode), numberOf(variantCode)});
}

// The checks that need no database come first, then the variant row, then its school set. A return
// before tx.commit() leaves the writes uncommitted.
Outcome ItemVariants::save(const VariantInput& in, QString* savedCode)
{
    const QString item = in.itemCode.trimmed();
    if (item.isEmpty())
        return Outcome::refused(22);
    const QString color = in.color.trimmed();
    const QString fabric = in.fabric.trimmed();
    const QString pattern = in.pattern.trimmed();
    const QString buttons = in.buttons.trimmed();
    // Checks the trimmed texts, the same ones that are written. The limits count CP949 bytes,
    // where a Hangul syllable takes two: the 4 bytes for buttons hold two syllables.
    if (const std::optional<QString> tooLong = cp949Overflow({{kColorCaption, color, kColorBytes},
                                                               {kFabricCaption, fabric, kFabricBytes},
                                                               {kPatternCaption, pattern, kPatternBytes},
                                                               {kButtonCaption, buttons, kButtonBytes}}))
        return Outcome::refused(*tooLong);
    const QString useYn = in.inUse ? QStringLiteral("Y") : QStringLiteral("N");
    // The size of this list, not of in.schools, decides below whether the school set is written.
    const QStringList schools = distinctCodes(in.schools);
    QString code = in.code.trimmed();
    const bool isNew = code.isEmpty();

    DbTransaction tx;
    if (!tx.ok())
        return Outcome::failed();
    if (isNew) {
        QString number;
        // The helper gets two callbacks: one reports the greatest TRANSSEQ, the other inserts the
        // row under the number it is handed. Only this item's rows are searched for the greatest,
        // so two items can come to hold the same code and with it the same school set.
        const NumberedInsert done = gfInsertNumbered(
            kLabel, 2, kLastNumber,
            [&](int* greatest) {
                const std::optional<int> g =
                    db::greatestCode(QStringLiteral("C_TRANSUNIFORM"), QStringLiteral("TRANSSEQ"),
                                     QStringLiteral("COMPANY = ? AND TRANSCD = ? AND UNIFORMCD = ?"), {gsCompany, kKind, item});
                *greatest = g.value_or(0);
                // The 0 stored for a failed read is only a filler; this false tells the helper
                // that the read failed.
                return g.has_value();
            },
            [&](const QString& next) {
                // BUTTON stands before PATTERN in the column list, so buttons comes before pattern
                // in the values. The update below has the same order.
                return db::execQuiet(
                    QStringLiteral(" INSERT INTO C_TRANSUNIFORM (COMPANY, TRANSCD, TRANSSEQ, UNIFORMCD, COLOR, MATERIL, "
                                   "BUTTON, PATTERN, USEYN, REGDT, REGUSER, UPDDT, UPDUSER) ")
                        + kCrlf + QStringLiteral(" VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, q_now(), ?, q_now(), ?) "),
                    {gsCompany, kKind, next, item, color, fabric, buttons, pattern, useYn, gsUserId, gsUserId}, nullptr);
            },
            &number);
        if (done == NumberedInsert::Failed)
            return Outcome::failed();
        if (done == NumberedInsert::Exhausted)
            return Outcome::refused(kNumbersExhausted);
        // Put together so that kindOf and numberOf can split it again for the school rows, just as
        // for an existing code.
        code = kKind + number;
    } else {
        // The item is part of the condition because several items may hold the same code; without
        // it the update could reach another item's variant.
        switch (db::executeOne(QStringLiteral(" UPDATE C_TRANSUNIFORM SET COLOR = ?, MATERIL = ?, BUTTON = ?, PATTERN = ?, "
                                              "USEYN = ?, UPDDT = q_now(), UPDUSER = ? ")
                                   + kCrlf + QStringLiteral("  WHERE COMPANY = ? AND TRANSCD = ? AND TRANSSEQ = ? AND UNIFORMCD = ? "),
                               {color, fabric, buttons, pattern, useYn, gsUserId, gsCompany, kindOf(code), numberOf(code), item})) {
        case db::One::Done:
            break;
        // Ends the save before the school set is touched.
        case db::One::NoRow:
            return Outcome::refused(kGoneOnSave.arg(code));
        case db::One::Failed:
            return Outcome::failed();
        }
    }

    // A variant needs two schools at least: with one, the variant alone is kept.
    if (schools.size() == 1) {
        // Committing here keeps the variant row, and returning skips the delete and insert below,
        // so a set already stored under the code stays as it was.
        if (!tx.commit())
            return Outcome::failed();
        if (savedCode)
            *savedCode = code;
        return Outcome::done(8001);
    }

    // The set belongs to the code, and other items' variants of the same code share it. An
    // existing variant listed the whole set of schools in use, so those rows are written again as
    // listed; the rows of schools out of use, which the list never shows, stay. A new variant
    // listed none of a set that may already exist, so its schools join that set.
    if (!isNew
        && !db::execute(QStringLiteral(" DELETE FROM C_TRANSSCHOOL WHERE COMPANY = ? AND TRANSCD = ? AND TRANSSEQ = ? ")
                            + kCrlf + QStringLiteral("    AND SCHOOLCD IN (SELECT SC.SCHOOLCD FROM C_SCHOOL SC "
                                                     "WHERE SC.COMPANY = ? AND SC.USEYN = 'Y') "),
                        {gsCompany, kindOf(code), numberOf(code), gsCompany}))
        return Outcome::failed();
    // With an empty list nothing is inserted; for an existing variant the delete above then leaves
    // only the schools out of use.
    for (const QString& school : schools) {
        // A school put out of use after the list was read keeps its row, and is not written twice.
        if (!db::execute(QStringLiteral(" INSERT INTO C_TRANSSCHOOL (COMPANY, TRANSCD, TRANSSEQ, SCHOOLCD) VALUES (?, ?, ?, ?) ")
                             + kCrlf + QStringLiteral(" ON CONFLICT (COMPANY, TRANSCD, TRANSSEQ, SCHOOLCD) DO NOTHING "),
                         {gsCompany, kindOf(code), numberOf(code), school}))
            return Outcome::failed();
    }
    if (!tx.commit())
        return Outcome::failed();
    // Set only after the commit, here and on the one-school path, so the caller never receives the
    // code of a variant that was not stored.
    if (savedCode)
        *savedCode = code;
    return Outcome::done();
}
