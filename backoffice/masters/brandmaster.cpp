/*
 * Reads and writes a company's brands and the size labels each brand has per year. Typed input is
 * checked before the transaction opens, and a refusal comes back as an Outcome that tells the
 * screen what to show. A size table is read from the year in force but saved under the year the
 * caller gives, so a save can give that year rows of its own. One helper names the label columns,
 * which keeps the select, the insert and the order of the labels in step. The brand is written
 * before its size rows because a new brand's code is known only after its insert.
 */
#include "brandmaster.h"

#include "cp949check.h"
#include "database.h"
#include "login.h"
#include "numbers.h"
#include "references.h"
#include "sizelabels.h"

#include <QSet>

namespace {

// What the screen is told, besides catalogue message 22 (the name is missing).
const QString kBadYear = QStringLiteral("년도는 네 자리 숫자(예: 2024)로 입력하십시오.");
const QString kCodesExhausted =
    QStringLiteral("브랜드코드는 99번까지 사용할 수 있습니다. 더 이상 브랜드를 등록할 수 없습니다.");
const QString kGoneOnSave =
    QStringLiteral("브랜드 %1은(는) 다른 사용자가 삭제하여 저장하지 못했습니다. 다시 조회하십시오.");
const QString kGoneOnDelete = QStringLiteral("브랜드 %1은(는) 이미 삭제되었습니다. 다시 조회하십시오.");
const QString kReferenced =
    QStringLiteral("브랜드 %1은(는) %2 자료에서 사용하고 있어 삭제할 수 없습니다. 먼저 %2 자료를 정리하십시오.");
const QString kSameLabels = QStringLiteral(
    "Size 탭 %1행(%2 %3)에 사이즈 \"%4\"이(가) 두 번 있습니다. 한 줄의 사이즈는 서로 달라야 합니다.");
const QString kNameCaption = QStringLiteral("브랜드명");
const QString kLabelCaption = QStringLiteral("Size 탭 %1행 %2번 사이즈");

const QString kCrlf = QStringLiteral("\r\n");

// Slot 1 gives C01 and slot 24 gives C24. Slots count from 1, while the label lists count from 0.
QString labelColumn(int slot) { return QStringLiteral("C%1").arg(slot, 2, 10, QLatin1Char('0')); }

QStringList labelColumns()
{
    QStringList out;
    for (int slot = 1; slot <= kSizeSlots; ++slot)
        out << labelColumn(slot);
    return out;
}

bool fourDigitYear(const QString& text)
{
    // Length and range are both needed: "-123" has four characters but lies below 1000, "1,234"
    // lies in range but has five. "0999" is refused too, being below 1000.
    const QString t = text.trimmed();
    // The strict parser also takes "-123" and "1,234"; a stored year is four plain digits.
    return t.size() == BrandMaster::kYearDigits && checkStrictNumber(t, 1000, 9999).ok();
}

// The labels as they are stored: 24 of them, blanks around each dropped, since the terminal and the
// stock screens match a size by its label's text.
QStringList storedLabels(const QStringList& labels)
{
    // The result has exactly kSizeSlots entries whatever came in: a short list is filled up with
    // empty labels and entries past the last slot are dropped. Callers rely on this to index by
    // slot and to bind one value per column.
    QStringList out;
    for (int i = 0; i < kSizeSlots; ++i)
        out << (i < labels.size() ? labels.at(i).trimmed() : QString());
    return out;
}

// The first refusal the size rows give: a label too long, or a label twice in one row.
std::optional<QString> badSizes(const QList<BrandSizeRow>& sizes)
{
    for (int r = 0; r < sizes.size(); ++r) {
        // Checked in the form that will be stored, so "S" and "S " in one row are found to be the
        // same label.
        const QStringList labels = storedLabels(sizes.at(r).labels);
        QList<Cp949Field> fields;
        for (int i = 0; i < kSizeSlots; ++i)
            fields.append({kLabelCaption.arg(r + 1).arg(i + 1), labels.at(i), BrandMaster::kLabelBytes});
        if (const std::optional<QString> tooLong = cp949Overflow(fields))
            return tooLong;
        // A fresh set for each row, so two rows may share a label. Empty labels are unused slots
        // and may repeat. Letter case counts here: "s" and "S" are two labels.
        QSet<QString> seen;
        for (const QString& label : labels) {
            if (label.isEmpty())
                continue;
            // The three-text form of arg fills %2 to %4 in one pass, so a label that itself
            // contains "%4" is shown as typed.
            if (seen.contains(label))
                return kSameLabels.arg(r + 1).arg(sizes.at(r).scopeName.trimmed(), sizes.at(r).sizeTab.trimmed(), label);
            seen.insert(label);
        }
    }
    return std::nullopt;
}

}  // namespace

std::optional<QList<BrandListRow>> BrandMaster::list(const QString& namePrefix) const
{
    QString sql = QStringLiteral(" SELECT BRANDCD, BRANDNAME, USEYN FROM C_BRAND WHERE COMPANY = ? ");
    SqlParams params{gsCompany};
    const QString prefix = namePrefix.trimmed();
    if (!prefix.isEmpty()) {
        // The names are matched from their start, ignoring letter case on both engines.
        sql += kCrlf + QStringLiteral("    AND UPPER(BRANDNAME) LIKE UPPER(?) ESCAPE '\\' ");
        // Only the typed text is escaped; the % added after it stays a wildcard. Typing "50%"
        // therefore finds names that begin with "50%", not every name that begins with "50".
        params << db::likeEscape(prefix) + QLatin1Char('%');
    }
    // Descending order puts 'Y' before 'N'. NULLS LAST is spelled out because PostgreSQL puts
    // nulls first in a descending sort.
    sql += kCrlf + QStringLiteral("  ORDER BY USEYN DESC NULLS LAST, BRANDCD ");
    const std::optional<RecordSet> rs = db::select(sql, params);
    if (!rs)
        return std::nullopt;
    QList<BrandListRow> rows;
    rows.reserve(rs->rowCount());
    for (int r = 0; r < rs->rowCount(); ++r)
        rows.append({rs->text(r, QStringLiteral("BRANDCD")), rs->text(r, QStringLiteral("BRANDNAME")),
                     rs->text(r, QStringLiteral("USEYN"))});
    return rows;
}

Outcome BrandMaster::checkYear(const QString& year) const
{
    return fourDigitYear(year) ? Outcome::done() : Outcome::refused(kBadYear);
}

Outcome BrandMaster::shiftYear(const QString& year, int delta, QString* shifted) const
{
    if (!fourDigitYear(year))
        return Outcome::refused(kBadYear);
    const QString next = QString::number(year.trimmed().toInt() + delta);
    // The result is checked as well as the input: 9999 moved by 1 gives 10000 and 1000 moved by -1
    // gives 999, both refused. `shifted` keeps its old value on a refusal.
    if (!fourDigitYear(next))
        return Outcome::refused(kBadYear);
    *shifted = next;
    return Outcome::done();
}

std::optional<QList<BrandSizeRow>> BrandMaster::sizeTable(const QString& brandCd, const QString& year) const
{
    const QString brand = brandCd.trimmed();
    // The year in force can differ from the year asked for, and the returned rows do not say which
    // one was used; the caller must keep its own year for the save.
    const std::optional<QString> inForce = sizeYear(gsCompany, brand, year.trimmed());
    if (!inForce)
        return std::nullopt;
    QStringList labels;
    // COALESCE covers both a null column and a pair with no stored row, which the left join leaves
    // null. Both %1 are replaced, as in COALESCE(S.C01, '') AS C01, so the label is read back
    // under its plain column name.
    for (const QString& c : labelColumns())
        labels << QStringLiteral("COALESCE(S.%1, '') AS %1").arg(c);
    // The pairs of the common codes whatever their use flag, and the stored pairs they do not hold,
    // so that every stored label is seen and saved again.
    const QString sql = QStringLiteral(
        " WITH T AS ( "
        "   SELECT G27.S_GRP_COD AS TEENSCOPE, G26.S_GRP_COD AS SIZETAB, G26.DISP_SEQ AS ORD "
        "     FROM C_GONGTONG G26 CROSS JOIN C_GONGTONG G27 "
        "    WHERE G26.L_GRP_COD = '26' AND G27.L_GRP_COD = '27' ), "
        " S AS ( "
        "   SELECT TEENSCOPE, SIZETAB, %1 FROM C_BRANDSIZE WHERE COMPANY = ? AND BRANDCD = ? AND YYYY = ? ), "
        " K AS ( SELECT TEENSCOPE, SIZETAB FROM T UNION SELECT TEENSCOPE, SIZETAB FROM S ) "
        " SELECT COALESCE(G27.GRP_NAM, '') AS SCOPENAME, K.TEENSCOPE, K.SIZETAB, COALESCE(T.ORD, 0) AS ORD, %2 "
        "   FROM K "
        "   LEFT JOIN T ON T.TEENSCOPE = K.TEENSCOPE AND T.SIZETAB = K.SIZETAB "
        "   LEFT JOIN S ON S.TEENSCOPE = K.TEENSCOPE AND S.SIZETAB = K.SIZETAB "
        "   LEFT JOIN C_GONGTONG G27 ON G27.L_GRP_COD = '27' AND G27.S_GRP_COD = K.TEENSCOPE "
        "  ORDER BY 1, 4, 2, 3 ")
                            .arg(labelColumns().join(QStringLiteral(", ")), labels.join(QStringLiteral(", ")));
    // The sort positions 1, 4, 2, 3 are scope name, display order, scope code and size table code.
    // A stored pair that the common codes do not hold has order 0, so it comes ahead of pairs with
    // a positive order under the same scope name.
    const std::optional<RecordSet> rs = db::select(sql, {gsCompany, brand, *inForce});
    if (!rs)
        return std::nullopt;
    QList<BrandSizeRow> rows;
    rows.reserve(rs->rowCount());
    for (int r = 0; r < rs->rowCount(); ++r) {
        BrandSizeRow row{rs->text(r, QStringLiteral("SCOPENAME")), rs->text(r, QStringLiteral("TEENSCOPE")),
                         rs->text(r, QStringLiteral("SIZETAB")), {}};
        for (const QString& c : labelColumns())
            row.labels << rs->text(r, c);
        rows << row;
    }
    return rows;
}

Outcome BrandMaster::save(const BrandInput& in, QString* newCode)
{
    const QString name = in.name.trimmed();
    if (name.isEmpty())
        return Outcome::refused(22);
    if (const std::optional<QString> tooLong = cp949Overflow(Cp949Field{kNameCaption, name, kNameBytes}))
        return Outcome::refused(*tooLong);
    const QString year = in.year.trimmed();
    // Without a year the size rows are neither checked nor written, whatever in.sizes holds.
    if (!year.isEmpty()) {
        if (!fourDigitYear(year))
            return Outcome::refused(kBadYear);
        if (const std::optional<QString> bad = badSizes(in.sizes))
            return Outcome::refused(*bad);
    }
    const QString useYn = in.inUse ? QStringLiteral("Y") : QStringLiteral("N");
    QString code = in.code.trimmed();

    DbTransaction tx;
    if (!tx.ok())
        return Outcome::failed();
    if (code.isEmpty()) {
        // The first callback reports the greatest code of this company, the second inserts the
        // brand under the number it is handed. `code` receives the number used, and the size rows
        // below depend on it.
        const NumberedInsert done = gfInsertNumbered(
            QStringLiteral("TORVA170 : sSaveQuery"), 2, kLastCode,
            [](int* greatest) {
                // A failed read also sets 0, so the return value, not the number, tells the
                // failure.
                const std::optional<int> g = db::greatestCode(QStringLiteral("C_BRAND"), QStringLiteral("BRANDCD"),
                                                              QStringLiteral("COMPANY = ?"), {gsCompany});
                *greatest = g.value_or(0);
                return g.has_value();
            },
            [&](const QString& number) {
                return db::execQuiet(
                    QStringLiteral(" INSERT INTO C_BRAND (COMPANY, BRANDCD, BRANDNAME, BRANDFULLNAME, BRANDMANAGER, "
                                   "BRANDTEL, USEYN, REMARK, REGDT, REGUSER, UPDDT, UPDUSER) ")
                        + kCrlf + QStringLiteral(" VALUES (?, ?, ?, '', '', '', ?, '', q_now(), ?, q_now(), ?) "),
                    {gsCompany, number, name, useYn, gsUserId, gsUserId}, nullptr);
            },
            &code);
        if (done == NumberedInsert::Failed)
            return Outcome::failed();
        if (done == NumberedInsert::Exhausted)
            return Outcome::refused(kCodesExhausted);
    } else {
        // A missing row is told apart from a failed statement: a brand deleted meanwhile ends the
        // save here, before size rows are written for it. REGDT and REGUSER are not in the list,
        // so the record of who created the brand stays.
        switch (db::executeOne(QStringLiteral(" UPDATE C_BRAND SET BRANDNAME = ?, BRANDFULLNAME = '', BRANDMANAGER = '', "
                                              "BRANDTEL = '', USEYN = ?, REMARK = '', UPDDT = q_now(), UPDUSER = ? ")
                                   + kCrlf + QStringLiteral("  WHERE COMPANY = ? AND BRANDCD = ? "),
                               {name, useYn, gsUserId, gsCompany, code})) {
        case db::One::Done:
            break;
        case db::One::NoRow:
            return Outcome::refused(kGoneOnSave.arg(code));
        case db::One::Failed:
            return Outcome::failed();
        }
    }

    if (!year.isEmpty()) {
        // A year's table is written whole: its rows go and come back as shown.
        if (!db::execute(QStringLiteral(" DELETE FROM C_BRANDSIZE WHERE COMPANY = ? AND BRANDCD = ? AND YYYY = ? "),
                         {gsCompany, code, year}))
            return Outcome::failed();
        // Five key columns and 24 labels make 29 placeholders; the parameters below must be added
        // in this same order and number.
        const QString insert = QStringLiteral(" INSERT INTO C_BRANDSIZE (COMPANY, BRANDCD, YYYY, TEENSCOPE, SIZETAB, %1) ")
                                   .arg(labelColumns().join(QStringLiteral(", ")))
            + kCrlf + QStringLiteral(" VALUES (?, ?, ?, ?, ?, %1) ").arg(db::placeholders(kSizeSlots));
        // The year's old rows are already deleted, so a pair left out of in.sizes is gone after
        // the save, and an empty list leaves the year without rows.
        for (const BrandSizeRow& row : in.sizes) {
            SqlParams params{gsCompany, code, year, row.teenScope.trimmed(), row.sizeTab.trimmed()};
            for (const QString& label : storedLabels(row.labels))
                params << label;
            if (!db::execute(insert, params))
                return Outcome::failed();
        }
    }
    if (!tx.commit())
        return Outcome::failed();
    // Set only after the commit, so the caller never receives the code of a brand that was not
    // stored. An update hands back its own trimmed code.
    if (newCode)
        *newCode = code;
    return Outcome::done();
}

Outcome BrandMaster::remove(const QString& brandCd)
{
    const QString code = brandCd.trimmed();
    QString referredBy;
    // Only %1 of kReferenced is filled here; both %2 stay open for the kind of data that still
    // uses the brand.
    return removalOutcome(removeBrand(gsCompany, code, &referredBy), referredBy, kReferenced.arg(code), kGoneOnDelete.arg(code));
}
