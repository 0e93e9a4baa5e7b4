/*
 * Lists the stock moves out of a brand's shops as summed rows, deletes chosen moves and fills the
 * window's filter lists. The main path reads one record per move, adds the sizes up in memory
 * under a key made of codes, and only then looks up the names and sorts by them. Each summed row
 * keeps the keys of the moves behind it, and those keys are what the deletion takes. Reads return
 * nullopt on failure and an empty list when nothing matches, so callers must tell the two apart.
 * The object itself holds only a reference to the shop, and the brand is taken from it at each
 * call.
 */
#include "transferstatus.h"

#include "database.h"
#include "itemcode.h"
#include "login.h"
#include "sizeheaderrows.h"
#include "sizelabels.h"
#include "storecontext.h"

#include <QHash>
#include <QMap>

#include <algorithm>
#include <tuple>

namespace {

// Texts made at run time: the titles of the three views, the common items' school, the genders.
const char* const kTitles[] = {"이동현황 [전체]", "이동현황 [내부이동]", "이동현황 [외부RT]"};
// These narrow literals are decoded with fromUtf8 where they are used, so they have to be compiled
// as UTF-8.
const char* const kCommon = "공통";
const char* const kBoy = "남";
const char* const kGirl = "여";

// The school levels a position of the level combo takes; empty: no condition.
QString levelCondition(const QString& column, int pos)
{
    // The codes are written into the text itself, so a caller can append the result without adding
    // a value or disturbing the order of its parameters.
    switch (pos) {
    case 0:
        return QStringLiteral(" AND %1 IN ('1', '2') ").arg(column);
    case 1:
        return QStringLiteral(" AND %1 = '1' ").arg(column);
    case 2:
        return QStringLiteral(" AND %1 = '2' ").arg(column);
    case 3:
        return QStringLiteral(" AND %1 = '3' ").arg(column);
    default:
        return QString();
    }
}

// A base item has a four-character code and a common sub-item a longer one; trimming first keeps
// padding from counting as length. The school condition in view() makes the same test in SQL, and
// the two must agree.
bool isCommon(const QString& itemCd) { return itemCd.trimmed().size() > 4; }

// Size columns count from 01: slot(3) is "O03". The same name serves to build the SELECT and to
// read the record, so both sides must go through here.
QString slot(int n) { return QStringLiteral("O%1").arg(n, 2, 10, QLatin1Char('0')); }

}  // namespace

qint64 TransferStatusRow::total() const
{
    qint64 sum = 0;
    for (qint64 q : quantities)
        sum += q;
    return sum;
}

// The shop is held by reference and must outlive this object.
TransferStatus::TransferStatus(const StoreContext& shop)
    : m_shop(shop)
{
}

// A view number out of range is clamped to the table: -1 takes the first title and 7 the last.
QString TransferStatus::title(int view) { return QString::fromUtf8(kTitles[qBound(0, view, 2)]); }

QString TransferStatus::condition(const QString& seasonText, const QString& storeText, const QString& dateFrom,
                                  const QString& dateTo)
{
    // Cuts by position and expects YYYYMMDD: "20240305" becomes "2024-03-05". Nothing is checked,
    // so an empty date would show as "--".
    const auto dashed = [](const QString& d) { return d.left(4) + QLatin1Char('-') + d.mid(4, 2) + QLatin1Char('-') + d.mid(6, 2); };
    return QStringLiteral("시즌 : ") + seasonText + QStringLiteral("   출고매장 : ") + storeText.trimmed()
        + QStringLiteral("   조회기간 : ") + dashed(dateFrom) + QStringLiteral(" ~ ") + dashed(dateTo);
}

std::optional<QList<TransferStatusRow>> TransferStatus::view(const TransferStatusFilter& f)
{
    QStringList quantities;
    for (int n = 1; n <= kSizeSlots; ++n)
        quantities << QStringLiteral("O.") + slot(n);
    QString sql = QStringLiteral(
                      " SELECT O.STORECD, O.OUTBOUNDDT, O.OUTBOUNDSEQ, O.OUTBOUNDGB, O.INBOUNDSTORE, O.SCHOOLCD, O.SUDIVIDE, "
                      "        O.UNIFORMCD, O.OUTYYYY, %1 "
                      "   FROM T_OUTBOUND O "
                      "   JOIN C_STORE ST ON ST.COMPANY = O.COMPANY AND ST.STORECD = O.STORECD "
                      "   LEFT JOIN C_SCHOOL CS ON CS.COMPANY = O.COMPANY AND CS.SCHOOLCD = O.SCHOOLCD "
                      "  WHERE O.COMPANY = ? ")
                      .arg(quantities.join(QStringLiteral(", ")));
    // Values are bound by position. Each optional condition below therefore adds its text and its
    // value together, and moving one means moving both.
    SqlParams params{gsCompany};
    // The brand is tested only when no shop is given; a shop code is taken as it comes, whatever
    // its brand.
    if (f.storeCd.trimmed().isEmpty()) {
        sql += QStringLiteral(" AND ST.BRANDCD = ? ");
        params << m_shop.brandCd.trimmed();
    } else {
        sql += QStringLiteral(" AND O.STORECD = ? ");
        params << f.storeCd.trimmed();
    }
    sql += QStringLiteral(" AND O.OUTYYYY BETWEEN ? AND ? AND O.OUTBOUNDDT BETWEEN ? AND ? ");
    params << f.yearFrom << f.yearTo << f.dateFrom << f.dateTo;
    sql += f.view == 1 ? QStringLiteral(" AND O.OUTBOUNDGB = 'M' ")
        : f.view == 2  ? QStringLiteral(" AND O.OUTBOUNDGB = 'T' ")
                       : QStringLiteral(" AND O.OUTBOUNDGB IN ('M', 'T') ");
    if (!f.baseItem.trimmed().isEmpty()) {
        sql += QStringLiteral(" AND SUBSTR(O.UNIFORMCD, 1, 4) = ? ");
        params << f.baseItem.trimmed();
    }
    if (!f.receiver.isEmpty()) {
        sql += QStringLiteral(" AND O.INBOUNDSTORE = ? ");
        params << f.receiver.trimmed();
    }
    // C_SCHOOL is left-joined, so a move whose school has no master row has a NULL level here:
    // positions 0 to 3 drop it, any other position keeps it. Common items are narrowed by the
    // level too, unlike by the school chosen below.
    sql += levelCondition(QStringLiteral("CS.SCHOOLLEVEL"), f.levelPos);
    if (!f.schoolCd.trimmed().isEmpty()) {
        // A common item is listed under "공통" whatever school is chosen.
        sql += QStringLiteral(" AND (LENGTH(RTRIM(O.UNIFORMCD)) > 4 OR O.SCHOOLCD = ?) ");
        params << f.schoolCd.trimmed();
    }
    // The school wears the item (for the gender and in the season asked for), and the item is in
    // use: tested once per move, so an item both genders wear still counts once.
    sql += QStringLiteral(
               " AND EXISTS (SELECT 1 FROM C_SCHOOLUNIFORM SU "
               "               JOIN C_UNIFORM UF ON UF.COMPANY = SU.COMPANY AND UF.SEASON = SU.SEASON AND UF.DIVIDE = SU.DIVIDE "
               "                                AND UF.UNIFORMSEQ = SU.UNIFORMSEQ AND UF.UNIFORMCOMSEQ = SU.UNIFORMCOMSEQ "
               "                                AND UF.USEYN = 'Y' "
               "              WHERE SU.COMPANY = O.COMPANY AND SU.SCHOOLCD = O.SCHOOLCD AND %1 = O.UNIFORMCD ")
               .arg(itemCodeSql(QStringLiteral("SU")));
    const QString division = genderDivision(f.gender);
    if (!division.isEmpty()) {
        sql += QStringLiteral(" AND SU.SUDIVIDE = ? ");
        params << division;
    }
    if (!f.season.trimmed().isEmpty()) {
        // Items of season 'A' pass whatever season is asked for: asking for 'N' accepts both 'N'
        // and 'A'.
        sql += QStringLiteral(" AND SU.SEASON IN ('A', ?) ");
        params << f.season.trimmed();
    }
    // Closes the EXISTS opened above. The gender and season conditions name SU, which is visible
    // only inside it, so they have to be added before this line.
    sql += QStringLiteral(") ");
    // This is an EXISTS and not a join because several matching rows in the size view would repeat
    // the move and inflate its sums.
    sql += QStringLiteral(
        " AND EXISTS (SELECT 1 FROM VIW_SCHUNIFOMSIZE SS WHERE SS.COMPANY = O.COMPANY AND SS.STORECD = O.STORECD "
        "                AND SS.SCHOOLCD = O.SCHOOLCD AND SS.CD = O.UNIFORMCD AND SS.BSYYYY = O.OUTYYYY) ");
    const std::optional<RecordSet> rs = db::selectReport(sql, params);
    if (!rs)
        return std::nullopt;
    QList<TransferStatusRow> rows;
    // No move found is a valid result, not a failure, and it saves the three name reads below.
    if (rs->isEmpty())
        return rows;

    // The sums, by codes: a common item adds up over every school.
    QMap<QString, int> groupOf;
    // These run parallel to `rows`: entry i holds the codes of rows[i], from which the names are
    // found later. All of them must be appended together.
    QList<QString> itemOf, storeOf, schoolOf;
    for (int r = 0; r < rs->rowCount(); ++r) {
        const QString store = rs->text(r, QStringLiteral("STORECD")).trimmed();
        const QString dt = rs->text(r, QStringLiteral("OUTBOUNDDT")).trimmed();
        const QString receiver = rs->text(r, QStringLiteral("INBOUNDSTORE")).trimmed();
        const QString cd = rs->text(r, QStringLiteral("UNIFORMCD")).trimmed();
        // Dropping the school from the key lets a common item moved for two schools fall into one
        // row. The empty code later also marks that row as "공통".
        const QString school = isCommon(cd) ? QString() : rs->text(r, QStringLiteral("SCHOOLCD")).trimmed();
        const QString sudivide = rs->text(r, QStringLiteral("SUDIVIDE")).trimmed();
        const QString year = rs->text(r, QStringLiteral("OUTYYYY")).trimmed();
        // The separator keeps neighbouring codes apart; without it "A1" + "2" and "A" + "12" would
        // make the same key. The kind of move is not part of the key, so an internal and an
        // external move alike in everything else share a row.
        const QString key = QStringList{dt, store, receiver, school, sudivide, cd, year}.join(QChar(0x1f));
        auto it = groupOf.find(key);
        if (it == groupOf.end()) {
            TransferStatusRow row;
            row.date = dt.mid(2, 2) + QLatin1Char('-') + dt.mid(4, 2) + QLatin1Char('-') + dt.mid(6, 2);
            row.receiver = receiver;
            row.gender = sudivide == QLatin1String("1") ? QString::fromUtf8(kBoy)
                : sudivide == QLatin1String("2")        ? QString::fromUtf8(kGirl)
                                                        : QString();
            // The last digit of a four-digit year and the first character of the item code: "2024"
            // with a code starting with "N" gives "4N".
            row.yearCode = year.mid(3, 1) + cd.left(1);
            // All slots must exist as zeros before the loop below adds to them by index.
            row.quantities = QList<qint64>(kSizeSlots, 0);
            // The size before the append is the index the new row will get, so it has to be taken
            // before `rows` grows.
            it = groupOf.insert(key, int(rows.size()));
            rows << row;
            itemOf << cd;
            storeOf << store;
            schoolOf << school;
        }
        // The reference is taken after the append, which may move the list's storage. The map
        // holds indexes for the same reason.
        TransferStatusRow& row = rows[*it];
        for (int n = 1; n <= kSizeSlots; ++n)
            row.quantities[n - 1] += rs->number(r, slot(n));
        // One external move is enough to mark the row. The day is part of the key, so every
        // external move in the row gives the same text: "20240305" sets "0305".
        if (rs->text(r, QStringLiteral("OUTBOUNDGB")).trimmed() == QLatin1String("T"))
            row.parcelDay = dt.mid(4, 4);
        // Every move summed is recorded, so deleting by these keys removes just what the row adds
        // up.
        row.keys << MoveKey{store, dt, int(rs->number(r, QStringLiteral("OUTBOUNDSEQ")))};
    }

    // The names, read once each.
    const std::optional<RecordSet> stores =
        db::select(QStringLiteral(" SELECT STORECD, STORENAME FROM C_STORE WHERE COMPANY = ? "), {gsCompany});
    const std::optional<RecordSet> schools =
        db::select(QStringLiteral(" SELECT SCHOOLCD, SCHOOLNAME FROM C_SCHOOL WHERE COMPANY = ? "), {gsCompany});
    const std::optional<RecordSet> items = db::select(
        QStringLiteral(" SELECT %1 AS CD, UNIFORMNAME, SIZETAB FROM C_UNIFORM UF WHERE COMPANY = ? ").arg(itemCodeSql(QStringLiteral("UF"))),
        {gsCompany});
    // One failed name read fails the whole view, rather than listing rows with blank names.
    if (!stores || !schools || !items)
        return std::nullopt;
    QHash<QString, QString> storeName, schoolName, itemName, sizeTab;
    for (int r = 0; r < stores->rowCount(); ++r)
        storeName.insert(stores->text(r, QStringLiteral("STORECD")).trimmed(), stores->text(r, QStringLiteral("STORENAME")).trimmed());
    for (int r = 0; r < schools->rowCount(); ++r)
        schoolName.insert(schools->text(r, QStringLiteral("SCHOOLCD")).trimmed(),
                          schools->text(r, QStringLiteral("SCHOOLNAME")).trimmed());
    for (int r = 0; r < items->rowCount(); ++r) {
        const QString cd = items->text(r, QStringLiteral("CD")).trimmed();
        // insert() replaces an earlier entry, so where several records give the same code the last
        // one read supplies both the name and the size table.
        itemName.insert(cd, items->text(r, QStringLiteral("UNIFORMNAME")).trimmed());
        sizeTab.insert(cd, items->text(r, QStringLiteral("SIZETAB")).trimmed());
    }
    for (int i = 0; i < rows.size(); ++i) {
        TransferStatusRow& row = rows[i];
        // value() gives an empty string for a code its master does not hold; the row is still
        // listed, with that name blank.
        row.sender = storeName.value(storeOf.at(i));
        row.school = schoolOf.at(i).isEmpty() ? QString::fromUtf8(kCommon) : schoolName.value(schoolOf.at(i));
        row.itemName = itemName.value(itemOf.at(i));
        row.sizeTab = sizeTab.value(itemOf.at(i));
    }
    // The order is by the names shown, so the sort can run only after they are filled in. It also
    // has to come last: once the rows move, their indexes no longer match itemOf, storeOf and
    // schoolOf. Rows with equal names but different codes stay separate and keep the order they
    // were built in.
    std::stable_sort(rows.begin(), rows.end(), [](const TransferStatusRow& a, const TransferStatusRow& b) {
        return std::tie(a.date, a.sender, a.receiver, a.school, a.itemName, a.yearCode, a.gender)
            < std::tie(b.date, b.sender, b.receiver, b.school, b.itemName, b.yearCode, b.gender);
    });
    return rows;
}

bool TransferStatus::deleteMoves(const QList<MoveKey>& keys)
{
    // Nothing to delete counts as success and does not reach the database.
    if (keys.isEmpty())
        return true;
    // One statement per move, handed over together. The kind is tested again in each, so a key
    // that names a document of another kind deletes nothing.
    QList<SqlStatement> statements;
    for (const MoveKey& k : keys)
        statements.append({QStringLiteral(" DELETE FROM T_OUTBOUND WHERE COMPANY = ? AND STORECD = ? AND OUTBOUNDDT = ? "
                                          "    AND OUTBOUNDSEQ = ? AND OUTBOUNDGB IN ('M', 'T') "),
                           {gsCompany, k.storeCd, k.outboundDt, k.outboundSeq}});
    return db::executeAll(statements);
}

std::optional<QStringList> TransferStatus::receivers(const QString& storeCd, const QString& dateFrom, const QString& dateTo)
{
    QString sql = QStringLiteral(" SELECT DISTINCT INBOUNDSTORE FROM T_OUTBOUND WHERE COMPANY = ? ");
    SqlParams params{gsCompany};
    if (!storeCd.trimmed().isEmpty()) {
        sql += QStringLiteral(" AND STORECD = ? ");
        params << storeCd.trimmed();
    }
    sql += QStringLiteral(" AND OUTBOUNDDT BETWEEN ? AND ? AND OUTBOUNDGB = 'T' ORDER BY INBOUNDSTORE ");
    params << dateFrom << dateTo;
    const std::optional<RecordSet> rs = db::select(sql, params);
    if (!rs)
        return std::nullopt;
    QStringList out;
    for (int r = 0; r < rs->rowCount(); ++r) {
        const QString name = rs->text(r, QStringLiteral("INBOUNDSTORE")).trimmed();
        // A blank entry is left out because an empty receiver in the filter means any receiver.
        if (!name.isEmpty())
            out << name;
    }
    return out;
}

std::optional<QList<TransferListEntry>> TransferStatus::schools(int levelPos, int genderPos)
{
    // DISTINCT is needed because a school served by several shops of the brand would otherwise be
    // listed once for each.
    QString sql = QStringLiteral(
        " SELECT DISTINCT SC.SCHOOLCD, SC.SCHOOLNAME "
        "   FROM C_SCHOOL SC "
        "   JOIN C_STORESCHOOL SS ON SS.COMPANY = SC.COMPANY AND SS.SCHOOLCD = SC.SCHOOLCD AND SS.USEYN = 'Y' "
        "   JOIN C_STORE ST ON ST.COMPANY = SS.COMPANY AND ST.STORECD = SS.STORECD AND ST.USEYN = 'Y' "
        "  WHERE SC.COMPANY = ? AND SC.USEYN = 'Y' AND ST.BRANDCD = ? ");
    sql += levelCondition(QStringLiteral("SC.SCHOOLLEVEL"), levelPos);
    if (genderPos == 1)
        sql += QStringLiteral(" AND SC.SCHOOLDIVIDE IN ('1', '3') ");
    else if (genderPos == 2)
        sql += QStringLiteral(" AND SC.SCHOOLDIVIDE IN ('2', '3') ");
    sql += QStringLiteral(" ORDER BY SC.SCHOOLNAME NULLS FIRST, SC.SCHOOLCD ");
    // The level and gender conditions carry their codes as literals, so these two values are
    // enough whichever positions are chosen.
    const std::optional<RecordSet> rs = db::select(sql, {gsCompany, m_shop.brandCd.trimmed()});
    if (!rs)
        return std::nullopt;
    QList<TransferListEntry> out;
    for (int r = 0; r < rs->rowCount(); ++r)
        out.append({rs->text(r, QStringLiteral("SCHOOLCD")).trimmed(), rs->text(r, QStringLiteral("SCHOOLNAME")).trimmed()});
    return out;
}

std::optional<QList<TransferListEntry>> TransferStatus::uniforms(int levelPos, int genderPos, int seasonPos,
                                                                const QString& schoolCd)
{
    // The schools are those linked to any shop of the company, as long as the brand has a shop.
    QString worn = QStringLiteral(
                       " SELECT SUBSTR(%1, 1, 4) FROM C_SCHOOLUNIFORM SU "
                       "   JOIN C_SCHOOL SC ON SC.COMPANY = SU.COMPANY AND SC.SCHOOLCD = SU.SCHOOLCD "
                       "  WHERE SU.COMPANY = UN.COMPANY "
                       "    AND EXISTS (SELECT 1 FROM C_STORESCHOOL SS WHERE SS.COMPANY = SU.COMPANY AND SS.SCHOOLCD = SU.SCHOOLCD) "
                       "    AND EXISTS (SELECT 1 FROM C_STORE ST WHERE ST.COMPANY = SU.COMPANY AND ST.BRANDCD = ?) ")
                       .arg(itemCodeSql(QStringLiteral("SU")));
    // The values follow the finished statement, not the order in which it is built: the company
    // belongs to the outer query, which stands ahead of the brand and school placeholders inside
    // `worn`.
    SqlParams params{gsCompany, m_shop.brandCd.trimmed()};
    worn += levelCondition(QStringLiteral("SC.SCHOOLLEVEL"), levelPos);
    if (!schoolCd.trimmed().isEmpty()) {
        worn += QStringLiteral(" AND SU.SCHOOLCD = ? ");
        params << schoolCd.trimmed();
    }
    // `worn` refers to UN.COMPANY and so works only inside this query. It must be complete before
    // this line, since its text is copied in here.
    QString sql = QStringLiteral(
                      " SELECT %1 AS CD, UN.UNIFORMNAME, UN.SUBMAIN, UN.UNITYPE FROM C_UNIFORM UN "
                      "  WHERE UN.COMPANY = ? AND UN.UNIFORMCOMSEQ = '' AND UN.USEYN = 'Y' AND %1 IN (%2) ")
                      .arg(itemCodeSql(QStringLiteral("UN")), worn);
    if (genderPos == 1)
        sql += QStringLiteral(" AND (UN.DIVIDE = 'B' OR UN.MIXUNIFORM = '1') ");
    else if (genderPos == 2)
        sql += QStringLiteral(" AND (UN.DIVIDE = 'G' OR UN.MIXUNIFORM = '1') ");
    if (seasonPos == 1)
        sql += QStringLiteral(" AND UN.SEASON IN ('N', 'A') ");
    else if (seasonPos == 2)
        sql += QStringLiteral(" AND UN.SEASON IN ('S', 'A') ");
    // The closing 1 is the item code, which settles ties between items of the same group, type and
    // name.
    sql += QStringLiteral(" ORDER BY UN.SUBMAIN NULLS FIRST, UN.UNITYPE NULLS FIRST, UN.UNIFORMNAME NULLS FIRST, 1 ");
    const std::optional<RecordSet> rs = db::select(sql, params);
    if (!rs)
        return std::nullopt;
    QList<TransferListEntry> out;
    for (int r = 0; r < rs->rowCount(); ++r)
        out.append({rs->text(r, QStringLiteral("CD")).trimmed(), rs->text(r, QStringLiteral("UNIFORMNAME")).trimmed()});
    return out;
}

std::optional<QList<SizeTableLabels>> TransferStatus::headerRows(int levelPos)
{
    // The level's code ("중고등" has none) decides the scope, as it does for the sale screen.
    const QString level = levelPos >= 1 && levelPos <= 3 ? QString::number(levelPos) : QString();
    // Positions 1 to 3 pass their own digit, so 3 passes "3"; 0 and any position out of range pass
    // an empty code and share one scope.
    return sizeHeaderRowsInScope(gsCompany, m_shop.brandCd.trimmed(), QString(), teenScope(level));
}
