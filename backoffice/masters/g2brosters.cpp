/*
 * Keeps the student entries of a contract: takes them in as rows, and counts, lists, changes and
 * deletes them. Both ways in first cut trailing blank rows, then check the remaining ones and turn
 * their amounts into numbers. replace then swaps the whole roster in one transaction, carrying
 * sale data over to students found again, while add puts in missing students one by one, each in a
 * transaction of its own. The queries, updates and deletes share one key condition, so its five
 * values must be bound at the place where it stands in the SQL.
 */
#include "g2brosters.h"

#include "cp949check.h"
#include "database.h"
#include "login.h"
#include "numbers.h"

#include <QDateTime>

namespace {

// What the dialogs are told, besides catalogue message 8074.
const QString kRowRemark = QStringLiteral("%1행:%2 - 고친 뒤 다시 저장하십시오.");
const QString kBadAmount =
    QStringLiteral("%1행의 신청금액 \"%2\"은(는) -999,999,999부터 999,999,999까지의 정수여야 합니다. 저장하지 않았습니다.");
const QString kColumnCaption = QStringLiteral("%1행 %2");
const char* const kHeaders[] = {"반", "번호", "이름", "성별", "신청"};

// Five question marks, filled by keyParams in this sequence; values for a condition appended after
// it must be added after those five.
const QString kKeyWhere =
    QStringLiteral(" WHERE COMPANY = ? AND YYYY = ? AND SEASON = ? AND BRANDCD = ? AND SCHOOLCD = ?");

SqlParams keyParams(const ContractKey& key)
{
    return {gsCompany, key.year.trimmed(), key.season.trimmed(), key.brand.trimmed(), key.school.trimmed()};
}

// Class, number and name as two entries are compared: blanks around and letter case do not count.
QString matchKey(const QString& ban, const QString& bun, const QString& name)
{
    // The 0x1f character keeps the parts apart: without it, class "1" with number "12" and class
    // "11" with number "2" would give the same text.
    return ban.trimmed().toUpper() + QChar(0x1f) + bun.trimmed().toUpper() + QChar(0x1f) + name.trimmed().toUpper();
}

// Sale data lifted from an old entry while replace rewrites the roster. The used flag lets one
// stamp go to one row at most.
struct Stamp {
    QString match;
    QString state;
    qint64 amount = 0;
    QString choice;
    QString billNo;
    bool used = false;
};

// Seventeen question marks stand for eighteen columns, as UPDDT is filled by q_now(); insertParams
// must supply its values in exactly this column sequence.
const QString kInsert = QStringLiteral(
    "INSERT INTO C_G2B_STUDENT (COMPANY, YYYY, SEASON, BRANDCD, SCHOOLCD, G2BSEQ, SCHBAN, SCHBUN, STUDNAME, "
    "STUDDIV, G2BSTATE, G2BAMT, G2BCHOICE, BILLNO, REGDT, REGTM, UPDDT, UPDUSER) "
    "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, q_now(), ?)");

SqlParams insertParams(const ContractKey& key, int seq, const RosterInputRow& row, const QVariant& state,
                       qint64 amount, const QVariant& choice, const QVariant& billNo, const QDateTime& now)
{
    SqlParams p = keyParams(key);
    p << seq << row.ban.trimmed() << row.bun.trimmed() << row.name.trimmed() << row.gender.trimmed() << state
      << amount << choice << billNo << now.toString(QStringLiteral("yyyyMMdd"))
      << now.toString(QStringLiteral("hh:mm")) << gsUserId;
    return p;
}

}  // namespace

bool RosterInputRow::blank() const
{
    for (const QString* t : {&ban, &bun, &name, &gender, &state, &amount})
        if (!t->trimmed().isEmpty())
            return false;
    return true;
}

int G2bRosters::dataRowCount(const QList<RosterInputRow>& rows) const
{
    // Searching from the end drops trailing blank rows alone. With rows 1 and 3 filled and 2 and 4
    // blank the result is 3, so row 2 stays among the data.
    for (int r = int(rows.size()) - 1; r >= 0; --r)
        if (!rows.at(r).blank())
            return r + 1;
    return 0;
}

// Expects n to be no larger than the row count. After a success amounts holds n values, the one at
// r belonging to rows[r]; after a refusal it may be partly filled. The rows come in by reference
// because a cell without a number is rewritten to "0".
Outcome G2bRosters::check(QList<RosterInputRow>& rows, int n, QList<qint64>* amounts) const
{
    amounts->clear();
    for (int r = 0; r < n; ++r) {
        RosterInputRow& row = rows[r];
        if (!row.remark.trimmed().isEmpty())
            return Outcome::refused(kRowRemark.arg(r + 1).arg(row.remark));
        const QString texts[] = {row.ban, row.bun, row.name, row.gender, row.state};
        QList<Cp949Field> fields;
        for (int c = 0; c < 5; ++c)
            fields.append({kColumnCaption.arg(r + 1).arg(QString::fromUtf8(kHeaders[c])), texts[c].trimmed(), kTextBytes});
        if (const std::optional<QString> tooLong = cp949Overflow(fields))
            return Outcome::refused(*tooLong);
        const ParsedNumber amount = checkStrictNumber(row.amount, -kMaxAmount, kMaxAmount);
        if (amount.ok()) {
            amounts->append(amount.value);
        } else if (amount.error == NumberError::OutOfRange || amount.error == NumberError::Decimal) {
            return Outcome::refused(kBadAmount.arg(r + 1).arg(row.amount.trimmed()));
        } else {
            // A cell without a number is a 0, as the grid then shows it.
            row.amount = QStringLiteral("0");
            amounts->append(0);
        }
    }
    return Outcome::done();
}

Outcome G2bRosters::replace(const ContractKey& key, QList<RosterInputRow>& rows)
{
    const int n = dataRowCount(rows);
    QList<qint64> amounts;
    const Outcome checked = check(rows, n, &amounts);
    if (!checked.ok())
        return checked;
    // Taken once, so the whole paste carries the same registration date and time.
    const QDateTime now = QDateTime::currentDateTime();

    DbTransaction tx;
    if (!tx.ok())
        return Outcome::failed();
    // The entries the terminal stamped with a sale keep their stamps when the student is pasted
    // again, so a sold student is not offered for a second school-paid sale.
    const std::optional<RecordSet> stamped = db::select(
        QStringLiteral("SELECT SCHBAN, SCHBUN, STUDNAME, G2BSTATE, G2BAMT, G2BCHOICE, BILLNO FROM C_G2B_STUDENT")
            + kKeyWhere + QStringLiteral(" AND COALESCE(BILLNO, '') <> '' ORDER BY G2BSEQ"),
        keyParams(key));
    if (!stamped)
        return Outcome::failed();
    // The stamps must be in memory before the DELETE below, which removes the rows they come from.
    QList<Stamp> stamps;
    for (int r = 0; r < stamped->rowCount(); ++r)
        stamps.append({matchKey(stamped->text(r, QStringLiteral("SCHBAN")), stamped->text(r, QStringLiteral("SCHBUN")),
                                stamped->text(r, QStringLiteral("STUDNAME"))),
                       stamped->text(r, QStringLiteral("G2BSTATE")), stamped->number(r, QStringLiteral("G2BAMT")),
                       stamped->text(r, QStringLiteral("G2BCHOICE")), stamped->text(r, QStringLiteral("BILLNO"))});

    if (!db::execute(QStringLiteral("DELETE FROM C_G2B_STUDENT") + kKeyWhere, keyParams(key)))
        return Outcome::failed();
    for (int r = 0; r < n; ++r) {
        const RosterInputRow& row = rows.at(r);
        const QString match = matchKey(row.ban, row.bun, row.name);
        Stamp* stamp = nullptr;
        // Takes the first matching stamp not yet given out. If two rows share class, number and
        // name but one stamp exists, the upper row gets it and the lower is stored as pasted.
        for (Stamp& s : stamps)
            if (!s.used && s.match == match) {
                stamp = &s;
                break;
            }
        const bool keep = stamp != nullptr;
        if (keep)
            stamp->used = true;
        // For a stamped student the stored state and amount win over the pasted ones; class,
        // number, name and gender come from the paste. Entries are renumbered by row, starting at
        // 1.
        if (!db::execute(kInsert, insertParams(key, r + 1, row, keep ? stamp->state : row.state.trimmed(),
                                               keep ? stamp->amount : amounts.at(r),
                                               keep ? QVariant(stamp->choice) : QVariant(QString()),
                                               keep ? QVariant(stamp->billNo) : QVariant(QString()), now)))
            return Outcome::failed();
    }
    return tx.commit() ? Outcome::done() : Outcome::failed();
}

// A failure at one row leaves the earlier rows stored; repeating the same list passes over them,
// since they are then found as existing.
Outcome G2bRosters::add(const ContractKey& key, QList<RosterInputRow>& rows)
{
    const int n = dataRowCount(rows);
    QList<qint64> amounts;
    const Outcome checked = check(rows, n, &amounts);
    if (!checked.ok())
        return checked;
    const QDateTime now = QDateTime::currentDateTime();
    // Trims and upper-cases the stored columns as matchKey does for texts, with a missing value
    // taken as empty; the three values bound below are brought to the same form.
    const QString matchSql = QStringLiteral("SELECT COUNT(*) FROM C_G2B_STUDENT") + kKeyWhere
                             + QStringLiteral(" AND UPPER(TRIM(COALESCE(SCHBAN, ''))) = ? AND "
                                              "UPPER(TRIM(COALESCE(SCHBUN, ''))) = ? AND UPPER(TRIM(COALESCE(STUDNAME, ''))) = ?");
    for (int r = 0; r < n; ++r) {
        const RosterInputRow& row = rows.at(r);
        // Test and insert together, so that a student is not added twice by two rows or two users.
        DbTransaction tx;
        if (!tx.ok())
            return Outcome::failed();
        SqlParams params = keyParams(key);
        params << row.ban.trimmed().toUpper() << row.bun.trimmed().toUpper() << row.name.trimmed().toUpper();
        const std::optional<qint64> found = db::scalar<qint64>(matchSql, params);
        if (!found)
            return Outcome::failed();
        // An existing student is left exactly as stored: a different state or amount in the row is
        // not carried over.
        if (*found > 0)
            continue;
        const NumberedInsert done = gfInsertNumbered(
            QStringLiteral("TORVA205_SUB : cmdAdd_Click"), 1, 999999,
            [&](int* greatest) {
                // The greatest number is looked up within this contract and is 0 for an empty
                // roster, so numbering is separate for each contract.
                const std::optional<qint64> g = db::scalar<qint64>(
                    QStringLiteral("SELECT COALESCE(MAX(G2BSEQ), 0) FROM C_G2B_STUDENT") + kKeyWhere, keyParams(key));
                *greatest = int(g.value_or(0));
                return g.has_value();
            },
            [&](const QString& number) {
                return db::execQuiet(kInsert,
                                     insertParams(key, number.toInt(), row, row.state.trimmed(), amounts.at(r),
                                                  QString(), QString(), now),
                                     nullptr);
            });
        if (done != NumberedInsert::Inserted)
            return Outcome::failed();
        if (!tx.commit())
            return Outcome::failed();
    }
    return Outcome::done();
}

std::optional<std::optional<RosterCounts>> G2bRosters::counts(const ContractKey& key) const
{
    const std::optional<RecordSet> rs = db::select(
        QStringLiteral("SELECT COUNT(*) AS ENTRIES, SUM(CASE WHEN G2BSTATE = '1' THEN 1 ELSE 0 END) AS TAKING "
                       "FROM C_G2B_STUDENT")
            + kKeyWhere,
        keyParams(key));
    if (!rs)
        return std::nullopt;
    const qint64 entries = rs->isEmpty() ? 0 : rs->number(0, QStringLiteral("ENTRIES"));
    // For a contract without students the query gives a count of 0 and a null SUM, so TAKING is
    // read after this return. The outer optional is empty on a failed read, the inner one when
    // there is no roster.
    if (entries == 0)
        return std::optional<RosterCounts>{};
    return std::optional<RosterCounts>{RosterCounts{entries, rs->number(0, QStringLiteral("TAKING"))}};
}

std::optional<QList<RosterEntry>> G2bRosters::list(const ContractKey& key, Gender gender, Taking taking,
                                                   const QString& name) const
{
    QString sql = QStringLiteral("SELECT G2BSEQ, SCHBAN, SCHBUN, STUDNAME, STUDDIV, G2BSTATE, G2BAMT FROM C_G2B_STUDENT")
                  + kKeyWhere;
    SqlParams params = keyParams(key);
    // Entries without a gender are listed under both.
    if (gender == Gender::Boys)
        sql += QStringLiteral(" AND STUDDIV IN ('3', '1')");
    else if (gender == Gender::Girls)
        sql += QStringLiteral(" AND STUDDIV IN ('3', '2')");
    // Anything but '1' does not take part, an empty or missing participation too.
    if (taking == Taking::Yes)
        sql += QStringLiteral(" AND G2BSTATE = '1'");
    else if (taking == Taking::No)
        sql += QStringLiteral(" AND COALESCE(G2BSTATE, '') <> '1'");
    // Finds the text anywhere in the name, ignoring case. likeEscape goes with the ESCAPE clause,
    // so a typed percent sign is searched for as a character and not as a wildcard.
    if (!name.trimmed().isEmpty()) {
        sql += QStringLiteral(" AND UPPER(STUDNAME) LIKE UPPER(?) ESCAPE '\\'");
        params << QLatin1Char('%') + db::likeEscape(name.trimmed()) + QLatin1Char('%');
    }
    sql += QStringLiteral(" ORDER BY G2BSEQ");
    const std::optional<RecordSet> rs = db::select(sql, params);
    if (!rs)
        return std::nullopt;
    QList<RosterEntry> out;
    for (int r = 0; r < rs->rowCount(); ++r) {
        RosterEntry e;
        e.seq = int(rs->number(r, QStringLiteral("G2BSEQ")));
        e.ban = rs->text(r, QStringLiteral("SCHBAN"));
        e.bun = rs->text(r, QStringLiteral("SCHBUN"));
        e.name = rs->text(r, QStringLiteral("STUDNAME"));
        const QString div = rs->text(r, QStringLiteral("STUDDIV"));
        e.gender = div == QLatin1String("1") ? QStringLiteral("남") : div == QLatin1String("2") ? QStringLiteral("여") : QString();
        // Follows the same rule as the filter above: '1' takes part, other values do not.
        e.state = rs->text(r, QStringLiteral("G2BSTATE")) == QLatin1String("1") ? QStringLiteral("참여") : QStringLiteral("불참");
        e.amount = rs->number(r, QStringLiteral("G2BAMT"));
        out << e;
    }
    return out;
}

Outcome G2bRosters::change(const ContractKey& key, const QList<int>& seqs, std::optional<bool> takingPart,
                           const QString& amount)
{
    if (!takingPart || amount.trimmed().isEmpty())
        return Outcome::refused(8074);
    const std::optional<qint64> value = parseStrictNumber(amount, -kMaxAmount, kMaxAmount);
    if (!value)
        return Outcome::refused(8074);
    // Comes after the checks, so missing or unusable input is refused even when no entry is
    // selected.
    if (seqs.isEmpty())
        return Outcome::done();
    QList<SqlStatement> statements;
    for (int seq : seqs) {
        // The SET values come first, then the key, then the entry number, as the question marks
        // stand in the statement. Participation is stored as "1" or "2"; G2BCHOICE and BILLNO keep
        // their values.
        SqlParams p{*takingPart ? QStringLiteral("1") : QStringLiteral("2"), *value, gsUserId};
        p << keyParams(key) << seq;
        statements.append({QStringLiteral("UPDATE C_G2B_STUDENT SET G2BSTATE = ?, G2BAMT = ?, UPDDT = q_now(), UPDUSER = ?")
                               + kKeyWhere + QStringLiteral(" AND G2BSEQ = ?"),
                           p});
    }
    return db::executeAll(statements) ? Outcome::done() : Outcome::failed();
}

Outcome G2bRosters::remove(const ContractKey& key, const QList<int>& seqs)
{
    if (seqs.isEmpty())
        return Outcome::done();
    QList<SqlStatement> statements;
    // One DELETE per entry number, handed over together. The remaining entries keep their numbers,
    // so gaps stay.
    for (int seq : seqs) {
        SqlParams p = keyParams(key);
        p << seq;
        statements.append({QStringLiteral("DELETE FROM C_G2B_STUDENT") + kKeyWhere + QStringLiteral(" AND G2BSEQ = ?"), p});
    }
    return db::executeAll(statements) ? Outcome::done() : Outcome::failed();
}
