/*
 * Handles goods sent from one shop to another: it offers the schools and items to choose from,
 * works out the entry grid, stores the transfer and lists past ones. entryBlocks() joins the
 * items' size labels with the sending shop's stock, figures() recalculates one block from its cell
 * texts, and save() reads the typed quantities again before writing them in one transaction.
 * moveStatus() later sums the stored rows of the two transfer kinds. Throughout, items with a code
 * longer than four characters are common to the schools and others belong to one school. Failed
 * reads are reported apart from empty results.
 */
#include "transfers.h"

#include "database.h"
#include "itemcode.h"
#include "login.h"
#include "numbers.h"
#include "outboundrows.h"
#include "purchaseorders.h"
#include "sizelabels.h"
#include "stockquery.h"

#include <QHash>
#include <QMap>

#include <algorithm>
#include <climits>
#include <tuple>

namespace {

const QString kSaveLabel = QStringLiteral("TORVA320 : sSaveQuery");
// The school choice that keeps every school's items in entryBlocks(). It differs from the single
// "*" that isShop() turns down.
const QString kAllSchools = QStringLiteral("**");

// Texts made at run time: a grid row's number and item.
const char* const kCommonLabel = "공통";
const char* const kBoysMark = "[남]";
const char* const kGirlsMark = "[여]";
// %1 takes the grid row and %2 the item name. The limits in the text are those quantityOf()
// applies, so they change together.
const char* const kQuantityBad = "%1행 %2: 출고 수량은 -2,147,483,648에서 2,147,483,647 사이의 정수여야 합니다.";

// Turns "20240305" into "2024-03-05". The length is not checked: an empty text comes back as "--".
QString dashed(const QString& yyyymmdd)
{
    return yyyymmdd.left(4) + QLatin1Char('-') + yyyymmdd.mid(4, 2) + QLatin1Char('-') + yyyymmdd.mid(6, 2);
}

// Compares the exact text, so callers trim the value first. Any value but "1" and "2" gives no
// mark.
QString schoolMark(const QString& sudivide)
{
    if (sudivide == QLatin1String("1"))
        return QString::fromUtf8(kBoysMark);
    if (sudivide == QLatin1String("2"))
        return QString::fromUtf8(kGirlsMark);
    return QString();
}

// A school item's label: its name and the gender mark; without a mark (an item both wear, a
// division neither '1' nor '2') the label is empty, as the lists have always shown it.
QString schoolLabel(const QString& name, const QString& sudivide)
{
    const QString mark = schoolMark(sudivide);
    return mark.isEmpty() ? QString() : name + mark;
}

// The rule that parts common items from school items: four characters or fewer is a school item,
// five or more a common one. The SQL in moveStatus() repeats it as LENGTH(RTRIM(...)) > 4, and
// both must agree or the lines lose their names and labels.
bool isCommon(const QString& itemCd) { return itemCd.trimmed().size() > 4; }

// Neither an empty code nor "*" names a single shop.
bool isShop(const QString& storeCd)
{
    const QString s = storeCd.trimmed();
    return !s.isEmpty() && s != QLatin1String("*");
}

// A typed quantity: empty is 0; otherwise a whole number (grouped in threes or not) within the
// column's 32-bit range.
std::optional<qint64> quantityOf(const QString& text)
{
    if (text.trimmed().isEmpty())
        return qint64(0);
    return parseStrictNumber(text, INT_MIN, INT_MAX);
}

}  // namespace


QString Transfers::today() { return gfRdoGetDbSysDate(); }

// The schools of a shop, optionally cut to one level and to those with or without a contract. No
// shop or no year gives an empty list; nullopt means only that the read failed.
std::optional<QList<TransferSchool>> Transfers::schools(const TransferSchoolFilter& f)
{
    if (!isShop(f.storeCd) || f.year.trimmed().isEmpty())
        return QList<TransferSchool>();
    // DISP_SEQ is never read below, but a SELECT DISTINCT can sort only by columns it selects.
    QString sql = QStringLiteral(
        " SELECT DISTINCT CS.SCHOOLNAME, CS.SCHOOLCD, CS.SCHOOLDIVIDE, G25.GRP_NAM, G25.DISP_SEQ "
        "   FROM C_STORESCHOOL SS "
        "   LEFT JOIN C_STORE ST ON ST.COMPANY = SS.COMPANY AND ST.STORECD = SS.STORECD "
        "   LEFT JOIN C_SCHOOL CS ON CS.COMPANY = SS.COMPANY AND CS.SCHOOLCD = SS.SCHOOLCD "
        "   LEFT JOIN C_GONGTONG G25 ON G25.L_GRP_COD = '25' AND G25.S_GRP_COD = CS.SCHOOLLEVEL "
        "  WHERE SS.COMPANY = ? AND SS.STORECD = ? ");
    SqlParams params{gsCompany, f.storeCd.trimmed()};
    if (!f.level.trimmed().isEmpty()) {
        sql += QStringLiteral(" AND CS.SCHOOLLEVEL = ? ");
        params << f.level.trimmed();
    }
    if (f.contract != ContractFilter::Any) {
        // The contract must be of the shop's own brand and cover the transfer date. It is tested
        // with EXISTS so that several contracts of one school do not repeat the school.
        QString contract = QStringLiteral(
            " SELECT 1 FROM C_G2B G WHERE G.COMPANY = SS.COMPANY AND G.BRANDCD = ST.BRANDCD AND G.SCHOOLCD = SS.SCHOOLCD "
            "    AND G.YYYY = ? AND ? BETWEEN G.STARTDT AND G.ENDDT ");
        // The values follow the order of the question marks: year, date, then season. The contract
        // dates are compared with the dashed form, so the plain transfer date is converted first.
        params << f.year.trimmed() << dashed(f.transferDt);
        if (!f.season.trimmed().isEmpty()) {
            contract += QStringLiteral(" AND G.SEASON = ? ");
            params << f.season.trimmed();
        }
        // The one subquery serves both choices. With NOT, a school whose contract has ended by the
        // transfer date is listed just as one that never had a contract.
        sql += QStringLiteral(" AND %1 EXISTS (%2) ")
                   .arg(f.contract == ContractFilter::Without ? QStringLiteral("NOT") : QString(), contract);
    }
    sql += QStringLiteral(" ORDER BY G25.DISP_SEQ NULLS LAST, CS.SCHOOLNAME NULLS LAST, CS.SCHOOLCD ");
    const std::optional<RecordSet> rs = db::select(sql, params);
    if (!rs)
        return std::nullopt;
    QList<TransferSchool> out;
    for (int r = 0; r < rs->rowCount(); ++r)
        out.append({rs->text(r, QStringLiteral("SCHOOLCD")).trimmed(), rs->text(r, QStringLiteral("SCHOOLNAME")).trimmed()});
    return out;
}

// Builds the blocks of the entry grid in three steps: title rows are folded into blocks, stock is
// added to them, and both groups are sorted. The list is cleared first and filled only at the end,
// so a refusal or a failed read leaves it empty.
Outcome Transfers::entryBlocks(const TransferEntryFilter& f, bool receiverChosen, QList<TransferBlock>* blocks)
{
    blocks->clear();
    const QString store = f.storeCd.trimmed(), year = f.year.trimmed();
    if (year.isEmpty() || !isShop(store) || !receiverChosen)
        return Outcome::refused(8070);

    // The title rows: every item the shop's schools wear in the year, with its size labels; an
    // item whose table has no second label is not offered.
    QString sql = QStringLiteral(
                      " SELECT DISTINCT CS.SCHOOLNAME, UF.UNIFORMNAME, SU.SCHOOLCD, %1 AS SUDIVIDE, SS.CD, "
                      "        SUBSTR(RTRIM(SS.BSYYYY), 4, 1) || RTRIM(UF.SEASON) AS ST, %2 "
                      "   FROM C_UNIFORM UF "
                      "   JOIN C_SCHOOLUNIFORM SU ON SU.COMPANY = UF.COMPANY AND SU.SEASON = UF.SEASON AND SU.DIVIDE = UF.DIVIDE "
                      "                          AND SU.UNIFORMSEQ = UF.UNIFORMSEQ AND SU.UNIFORMCOMSEQ = UF.UNIFORMCOMSEQ "
                      "   LEFT JOIN C_SCHOOL CS ON CS.COMPANY = SU.COMPANY AND CS.SCHOOLCD = SU.SCHOOLCD "
                      "   JOIN VIW_SCHUNIFOMSIZE SS ON SS.COMPANY = SU.COMPANY AND SS.SCHOOLCD = SU.SCHOOLCD AND SS.CD = %3 "
                      "  WHERE UF.USEYN = 'Y' AND SS.COMPANY = ? AND SS.STORECD = ? AND SS.BSYYYY = ? "
                      "    AND COALESCE(SS.C02, '') <> '' ")
                      .arg(QStringLiteral("CASE WHEN RTRIM(UF.DIVIDE) = 'B' THEN '1' WHEN RTRIM(UF.DIVIDE) = 'G' THEN '2' END"),
                           slotColumns("SS.", "C"), itemCodeSql(QStringLiteral("SU")));
    SqlParams params{gsCompany, store, year};
    // Items of season 'A' are offered along with those of the chosen season. Without a season
    // there is no limit.
    if (!f.season.trimmed().isEmpty()) {
        sql += QStringLiteral(" AND SU.SEASON IN ('A', ?) ");
        params << f.season.trimmed();
    }
    // An empty division means no gender limit. The same value narrows the stock query below, so
    // titles and stock cover the same items.
    const QString division = genderDivision(f.gender);
    if (!division.isEmpty()) {
        sql += QStringLiteral(" AND SU.SUDIVIDE = ? ");
        params << division;
    }
    // With no item group chosen, only the groups '1' and '2' are offered, not every group.
    if (f.itemGroup.trimmed().isEmpty()) {
        sql += QStringLiteral(" AND UF.SUBMAIN IN ('1', '2') ");
    } else {
        sql += QStringLiteral(" AND UF.SUBMAIN = ? ");
        params << f.itemGroup.trimmed();
    }
    if (!f.unitType.trimmed().isEmpty()) {
        sql += QStringLiteral(" AND UF.UNITYPE = ? ");
        params << f.unitType.trimmed();
    }
    const std::optional<RecordSet> titles = db::select(sql, params);
    if (!titles)
        return Outcome::failed();

    // A common item is one block for the whole shop, keyed by its code alone; a school item one
    // block per school code (two schools of one name keep their own blocks and their own stock).
    const QString school = f.schoolCd.trimmed();
    // Two maps keep common and school items apart, since they are keyed differently and the common
    // ones are listed first.
    QMap<QString, TransferBlock> common, own;
    for (int r = 0; r < titles->rowCount(); ++r) {
        const QString cd = titles->text(r, QStringLiteral("CD")).trimmed();
        const QString schoolCd = titles->text(r, QStringLiteral("SCHOOLCD")).trimmed();
        const bool shared = isCommon(cd);
        // A school choice drops only other schools' own items; the common items pass whatever is
        // chosen. With an empty choice, a school item passes only if its own school code is empty
        // too.
        if (!shared && school != kAllSchools && schoolCd != school)
            continue;
        QMap<QString, TransferBlock>& into = shared ? common : own;
        // The tab keeps the two codes apart in the key, so that "12" with "3" and "1" with "23" do
        // not fall together. The stock loop below must build the same key.
        const QString key = shared ? cd : schoolCd + QLatin1Char('\t') + cd;
        auto it = into.find(key);
        if (it == into.end()) {
            TransferBlock b;
            b.itemName = titles->text(r, QStringLiteral("UNIFORMNAME")).trimmed();
            b.sudivide = titles->text(r, QStringLiteral("SUDIVIDE")).trimmed();
            b.itemCd = cd;
            b.yearCode = titles->text(r, QStringLiteral("ST")).trimmed();
            b.schoolLabel = shared ? QString::fromUtf8(kCommonLabel)
                                   : schoolLabel(titles->text(r, QStringLiteral("SCHOOLNAME")).trimmed(), b.sudivide);
            // Labels and stock get one entry for each slot at once, because the loops below index
            // them without a check.
            for (int slot = 1; slot <= kSizeSlots; ++slot)
                b.labels << QString();
            b.stock = QList<qint64>(kSizeSlots, 0);
            it = into.insert(key, b);
        }
        // The code starts empty, so the first row sets it. For a common item the greatest code of
        // its schools stays: "S01" and "S03" leave "S03".
        if (schoolCd > it->schoolCd)
            it->schoolCd = schoolCd;
        for (int slot = 1; slot <= kSizeSlots; ++slot) {
            const QString label = titles->text(r, slotColumn("C", slot)).trimmed();
            // The greater label wins as text, not as a number, and an empty one never replaces a
            // filled one. A slot that only one of several schools has labelled thus keeps that
            // label.
            if (label > it->labels[slot - 1])
                it->labels[slot - 1] = label;
        }
    }

    // The sending shop's stock, computed for that shop alone.
    const SqlStatement chain = sStockQtyQuery({gsCompany, store});
    QStringList sums;
    for (int slot = 1; slot <= kSizeSlots; ++slot)
        sums << QStringLiteral("SUM(COALESCE(%1, 0)) AS %1").arg(slotColumn("C", slot) + QStringLiteral("QTY"));
    // The chain's text comes first and the SELECT reads the T_VIEW_STOCKQTY it provides, so its
    // parameters must also come before those of the SELECT.
    QString stockSql = chain.sql
        + QStringLiteral("\r\nSELECT SCHOOLCD, UNIFORMCD, %1 FROM T_VIEW_STOCKQTY WHERE COMPANY = ? AND STORECD = ? AND YYYY = ? ")
              .arg(sums.join(QStringLiteral(", ")));
    SqlParams stockParams = chain.params + SqlParams{gsCompany, store, year};
    if (!division.isEmpty()) {
        stockSql += QStringLiteral(" AND SUDIVIDE = ? ");
        stockParams << division;
    }
    stockSql += QStringLiteral(" GROUP BY SCHOOLCD, UNIFORMCD ");
    const std::optional<RecordSet> stock = db::selectReport(stockSql, stockParams);
    if (!stock)
        return Outcome::failed();
    for (int r = 0; r < stock->rowCount(); ++r) {
        const QString cd = stock->text(r, QStringLiteral("UNIFORMCD")).trimmed();
        const QString schoolCd = stock->text(r, QStringLiteral("SCHOOLCD")).trimmed();
        const bool shared = isCommon(cd);
        QMap<QString, TransferBlock>& into = shared ? common : own;
        const auto it = into.find(shared ? cd : schoolCd + QLatin1Char('\t') + cd);
        // Stock of an item with no title block, such as one the filters left out, is passed over
        // and makes no block of its own.
        if (it == into.end())
            continue;
        // Added, not set: the query groups by school, so a common item has a row for each. 3 from
        // one school and 5 from another show as 8.
        for (int slot = 1; slot <= kSizeSlots; ++slot)
            it->stock[slot - 1] += stock->number(r, slotColumn("C", slot) + QStringLiteral("QTY"));
    }

    QList<TransferBlock> commonBlocks = common.values(), ownBlocks = own.values();
    // The block keys are made here, after the folding. A common block's key leaves out its school
    // code, which is merely the greatest one met.
    for (TransferBlock& b : commonBlocks)
        b.cdKey = b.itemCd;
    for (TransferBlock& b : ownBlocks)
        b.cdKey = b.schoolCd + b.itemCd;
    // School code and item code close the comparison, so no two blocks of one group are equal and
    // the order is the same on each call, even for schools of one name.
    const auto order = [](const TransferBlock& a, const TransferBlock& b) {
        return std::tie(a.schoolLabel, a.sudivide, a.itemName, a.schoolCd, a.itemCd)
            < std::tie(b.schoolLabel, b.sudivide, b.itemName, b.schoolCd, b.itemCd);
    };
    std::sort(commonBlocks.begin(), commonBlocks.end(), order);
    std::sort(ownBlocks.begin(), ownBlocks.end(), order);
    *blocks = commonBlocks + ownBlocks;
    return Outcome::done();
}

// Recalculates one block from its cell texts without touching the database. Each list gets one
// entry per size slot; a cell missing from the input reads as empty, thus 0.
BlockFigures Transfers::figures(const QStringList& stockCells, const QStringList& quantityCells) const
{
    BlockFigures f;
    for (int slot = 0; slot < kSizeSlots; ++slot) {
        // An unreadable stock text counts as 0 and is not marked; only the quantity cells can turn
        // bad.
        const qint64 s = quantityOf(stockCells.value(slot)).value_or(0);
        const std::optional<qint64> q = quantityOf(quantityCells.value(slot));
        // A bad quantity is marked and counts as 0 in the sums. With stock 10 and 5 and quantities
        // "3" and "x", the remainders are 7 and 5 and the totals 15, 3 and 12.
        f.badCell << !q.has_value();
        f.stock << s;
        f.quantity << q.value_or(0);
        f.remainder << s - q.value_or(0);
        f.stockTotal += s;
        f.quantityTotal += q.value_or(0);
    }
    f.remainderTotal = f.stockTotal - f.quantityTotal;
    return f;
}

// Checks the whole request, then writes it in one transaction. The number of lines reaches the
// caller only after the commit; on every other way out it is 0.
Outcome Transfers::save(const TransferSave& request, int* written)
{
    if (written)
        *written = 0;
    const QString today = this->today();
    // An empty date means the database could not tell the day, which is a failure and not a
    // refusal of the user's input.
    if (today.isEmpty())
        return Outcome::failed();
    // Dates are compared as text, which needs both in the same year-first, fixed-width form. A
    // transfer dated today passes.
    if (request.transferDt < today)
        return Outcome::refused(8062);
    const QString year = request.year.trimmed();
    if (year.isEmpty())
        return Outcome::refused(8064);
    const QString receiver = request.receiverCd.trimmed();
    if (!isShop(receiver))
        return Outcome::refused(8066);

    // Every line is checked before anything is written: the totals the grid shows may be stale,
    // so the quantities are read again here.
    QList<int> toWrite;
    // Runs in step with toWrite: entry n of both belongs to the same line of the request.
    QList<QList<qint64>> quantities;
    for (int i = 0; i < request.lines.size(); ++i) {
        const TransferLineInput& line = request.lines.at(i);
        QList<qint64> q;
        qint64 total = 0;
        for (int slot = 0; slot < kSizeSlots; ++slot) {
            const std::optional<qint64> v = quantityOf(line.cells.value(slot));
            // One unreadable cell refuses the whole request, with its row and item named. The item
            // name is filled in last, so a percent mark in it is not taken for a place to fill.
            if (!v)
                return Outcome::refused(QString::fromUtf8(kQuantityBad).arg(line.gridRow).arg(line.itemName));
            q << *v;
            total += *v;
        }
        // A line adding up to 0 is left out of the document and of the count handed back.
        if (total == 0)
            continue;
        toWrite << i;
        quantities << q;
    }

    // 'M' is a transfer within one brand, 'T' one between brands. moveStatus() selects exactly
    // these two kinds, so a new kind must be added there as well.
    const QString kind = request.storeBrand.trimmed() == request.receiverBrand.trimmed() ? QStringLiteral("M")
                                                                                        : QStringLiteral("T");
    OutboundDocument document;
    document.company = gsCompany;
    document.storeCd = request.storeCd.trimmed();
    document.outboundDt = request.transferDt;
    document.kind = kind;
    document.user = gsUserId;
    document.receiver.storeCd = receiver;
    document.receiver.name = request.receiverName.trimmed();
    for (int n = 0; n < toWrite.size(); ++n) {
        const TransferLineInput& line = request.lines.at(toWrite.at(n));
        document.lines << OutboundLine{line.schoolCd, line.sudivide, line.itemCd, year, quantities.at(n)};
    }

    DbTransaction tx;
    if (!tx.ok())
        return Outcome::failed();
    // A refusal or failure from the insert goes back to the caller unchanged, and the commit is
    // not reached.
    const Outcome inserted = gfInsertOutboundRows(kSaveLabel, document);
    if (!inserted.ok())
        return inserted;
    if (!tx.commit())
        return Outcome::failed();
    if (written)
        *written = int(toWrite.size());
    return Outcome::done();
}

// Lists a shop's transfers between two dates, both included, one line per date, receiver, school
// and item. A missing shop or year is refused; a period without transfers succeeds with an empty
// list.
Outcome Transfers::moveStatus(const MoveStatusFilter& f, QList<MoveStatusLine>* lines)
{
    lines->clear();
    const QString store = f.storeCd.trimmed(), year = f.year.trimmed();
    if (year.isEmpty() || !isShop(store))
        return Outcome::refused(8070);

    // Each transfer row counts once: the rows are summed under their own keys first, and the
    // names and labels are looked up afterwards. A line is listed while its school still wears
    // the item in use and the size view knows it for the shop and year.
    QString wears = QStringLiteral(
                        " SELECT 1 FROM C_SCHOOLUNIFORM SU "
                        "   JOIN C_UNIFORM UF ON UF.COMPANY = SU.COMPANY AND UF.SEASON = SU.SEASON AND UF.DIVIDE = SU.DIVIDE "
                        "                    AND UF.UNIFORMSEQ = SU.UNIFORMSEQ AND UF.UNIFORMCOMSEQ = SU.UNIFORMCOMSEQ "
                        "                    AND UF.USEYN = 'Y' "
                        "  WHERE SU.COMPANY = O.COMPANY AND SU.SCHOOLCD = O.SCHOOLCD AND %1 = O.UNIFORMCD ")
                        .arg(itemCodeSql(QStringLiteral("SU")));
    // Kept apart from the main parameters because the subquery is built first but enters the
    // statement after the main conditions. The values must follow the question marks in the
    // finished text.
    SqlParams wearsParams;
    const QString division = genderDivision(f.gender);
    if (!division.isEmpty()) {
        wears += QStringLiteral(" AND SU.SUDIVIDE = ? ");
        wearsParams << division;
    }
    if (!f.season.trimmed().isEmpty()) {
        wears += QStringLiteral(" AND SU.SEASON IN ('A', ?) ");
        wearsParams << f.season.trimmed();
    }

    QStringList sums;
    for (int slot = 1; slot <= kSizeSlots; ++slot)
        sums << QStringLiteral("SUM(O.%1) AS %1").arg(slotColumn("O", slot));
    // A common item adds up over every school under "공통": its school does not part the rows.
    const QString schoolKey = QStringLiteral("CASE WHEN LENGTH(RTRIM(O.UNIFORMCD)) > 4 THEN '' ELSE O.SCHOOLCD END");
    // The gender division is blanked for common items too, or one item would split into a line for
    // each division.
    const QString divisionKey = QStringLiteral("CASE WHEN LENGTH(RTRIM(O.UNIFORMCD)) > 4 THEN '' ELSE COALESCE(O.SUDIVIDE, '') END");
    QString sql = QStringLiteral(
                      " SELECT O.OUTBOUNDDT, O.INBOUNDSTORE, %1 AS SCHOOLKEY, %2 AS DIVISIONKEY, O.UNIFORMCD, %3 "
                      "   FROM T_OUTBOUND O "
                      "  WHERE O.COMPANY = ? AND O.STORECD = ? AND O.OUTYYYY = ? AND O.OUTBOUNDGB IN ('M', 'T') "
                      "    AND O.OUTBOUNDDT BETWEEN ? AND ? "
                      "    AND EXISTS (SELECT 1 FROM VIW_SCHUNIFOMSIZE SS WHERE SS.COMPANY = O.COMPANY AND SS.STORECD = O.STORECD "
                      "                   AND SS.SCHOOLCD = O.SCHOOLCD AND SS.CD = O.UNIFORMCD AND SS.BSYYYY = O.OUTYYYY) ")
                      .arg(schoolKey, divisionKey, sums.join(QStringLiteral(", ")));
    SqlParams params{gsCompany, store, year, f.dateFrom, f.dateTo};
    sql += QStringLiteral(" AND EXISTS (%1) ").arg(wears);
    params += wearsParams;
    // INBOUNDSTORE is matched with the receiver's name, not its code, and the same column is shown
    // as the receiver.
    if (!f.receiverName.trimmed().isEmpty()) {
        sql += QStringLiteral(" AND O.INBOUNDSTORE = ? ");
        params << f.receiverName.trimmed();
    }
    if (!f.baseItems.isEmpty()) {
        // Compares the first four characters of the item code, so picking "AB12" also finds the
        // common item "AB123".
        sql += QStringLiteral(" AND RTRIM(SUBSTR(O.UNIFORMCD, 1, 4)) IN (%1) ").arg(db::placeholders(int(f.baseItems.size())));
        for (const QString& code : f.baseItems)
            params << code.trimmed();
    }
    if (!f.schools.isEmpty()) {
        // Picked schools narrow the school items; the common items stay.
        sql += QStringLiteral(" AND (LENGTH(RTRIM(O.UNIFORMCD)) > 4 OR O.SCHOOLCD IN (%1)) ")
                   .arg(db::placeholders(int(f.schools.size())));
        for (const QString& s : f.schools)
            params << s.trimmed();
    }
    // The two key expressions must be the same here as in the select list, so both are filled in
    // from the same strings.
    sql += QStringLiteral(" GROUP BY O.OUTBOUNDDT, O.INBOUNDSTORE, %1, %2, O.UNIFORMCD ").arg(schoolKey, divisionKey);
    const std::optional<RecordSet> rs = db::select(sql, params);
    if (!rs)
        return Outcome::failed();
    // Without rows the four reads for names and labels are spared.
    if (rs->isEmpty())
        return Outcome::done();

    // The names and labels, read once for the shop and year.
    const std::optional<QString> sender =
        db::scalar<QString>(QStringLiteral(" SELECT STORENAME FROM C_STORE WHERE COMPANY = ? AND STORECD = ? "), {gsCompany, store});
    if (!sender)
        return Outcome::failed();
    const std::optional<RecordSet> schoolNames =
        db::select(QStringLiteral(" SELECT SCHOOLCD, SCHOOLNAME FROM C_SCHOOL WHERE COMPANY = ? "), {gsCompany});
    if (!schoolNames)
        return Outcome::failed();
    // Trimmed on both sides, here and at the lookup, so padded codes still match.
    QHash<QString, QString> schoolName;
    for (int r = 0; r < schoolNames->rowCount(); ++r)
        schoolName.insert(schoolNames->text(r, QStringLiteral("SCHOOLCD")).trimmed(),
                          schoolNames->text(r, QStringLiteral("SCHOOLNAME")).trimmed());
    const std::optional<RecordSet> items = db::select(
        QStringLiteral(" SELECT %1 AS CD, UNIFORMNAME FROM C_UNIFORM UF WHERE COMPANY = ? ").arg(itemCodeSql(QStringLiteral("UF"))),
        {gsCompany});
    if (!items)
        return Outcome::failed();
    QHash<QString, QString> itemName;
    for (int r = 0; r < items->rowCount(); ++r)
        itemName.insert(items->text(r, QStringLiteral("CD")).trimmed(), items->text(r, QStringLiteral("UNIFORMNAME")).trimmed());
    const std::optional<RecordSet> sizes = db::select(
        QStringLiteral(" SELECT SCHOOLCD, CD, %1 FROM VIW_SCHUNIFOMSIZE WHERE COMPANY = ? AND STORECD = ? AND BSYYYY = ? ")
            .arg(slotColumns("", "C")),
        {gsCompany, store, year});
    if (!sizes)
        return Outcome::failed();
    // A school item reads its school's labels; a common item the greatest label of each slot over
    // the schools wearing it.
    QHash<QString, QStringList> labels;
    for (int r = 0; r < sizes->rowCount(); ++r) {
        const QString cd = sizes->text(r, QStringLiteral("CD")).trimmed();
        // Common items go by code alone and school items by school and code, the same keys the
        // lines look up below.
        const QString key = isCommon(cd) ? cd : sizes->text(r, QStringLiteral("SCHOOLCD")).trimmed() + QLatin1Char('\t') + cd;
        // A new key starts as an empty list and is filled to full length once, which makes the
        // indexing below valid. Later rows of the same key only raise its labels.
        QStringList& l = labels[key];
        if (l.isEmpty())
            l = QStringList(kSizeSlots, QString());
        for (int slot = 1; slot <= kSizeSlots; ++slot) {
            const QString label = sizes->text(r, slotColumn("C", slot)).trimmed();
            if (label > l[slot - 1])
                l[slot - 1] = label;
        }
    }

    for (int r = 0; r < rs->rowCount(); ++r) {
        MoveStatusLine line;
        const QString cd = rs->text(r, QStringLiteral("UNIFORMCD")).trimmed();
        const QString schoolCd = rs->text(r, QStringLiteral("SCHOOLKEY")).trimmed();
        const QString outYear = year;
        line.date = dashed(rs->text(r, QStringLiteral("OUTBOUNDDT")).trimmed());
        line.sender = sender->trimmed();
        line.receiver = rs->text(r, QStringLiteral("INBOUNDSTORE")).trimmed();
        // The school key of a common item is blank by the query, so its label is the fixed text
        // and no school name is looked up.
        line.schoolLabel = isCommon(cd) ? QString::fromUtf8(kCommonLabel)
                                        : schoolLabel(schoolName.value(schoolCd), rs->text(r, QStringLiteral("DIVISIONKEY")).trimmed());
        line.itemName = itemName.value(cd);
        // The last digit of the year and the first character of the item code: "2024" with "AB12"
        // gives "4A".
        line.yearCode = outYear.mid(3, 1) + cd.left(1);
        // An item without size rows gets a full list of blank labels, so labels and quantities
        // keep the same length.
        line.labels = labels.value(isCommon(cd) ? cd : schoolCd + QLatin1Char('\t') + cd, QStringList(kSizeSlots, QString()));
        for (int slot = 1; slot <= kSizeSlots; ++slot)
            line.quantities << rs->number(r, slotColumn("O", slot));
        *lines << line;
    }
    // The dates are already dashed with the year first, so sorting them as text puts them in time
    // order.
    std::sort(lines->begin(), lines->end(), [](const MoveStatusLine& a, const MoveStatusLine& b) {
        return std::tie(a.date, a.sender, a.receiver, a.schoolLabel, a.itemName, a.yearCode)
            < std::tie(b.date, b.sender, b.receiver, b.schoolLabel, b.itemName, b.yearCode);
    });
    return Outcome::done();
}

// The heading text for the listed period. Both dates are expected as eight digits, since dashed()
// cuts them by position.
QString Transfers::statusCondition(const QString& seasonText, const QString& storeName, const QString& dateFrom,
                                   const QString& dateTo) const
{
    return QStringLiteral("시즌 : ") + seasonText + QStringLiteral("   출고매장 : ") + storeName.trimmed()
        + QStringLiteral("   조회기간 : ") + dashed(dateFrom) + QStringLiteral(" ~ ") + dashed(dateTo);
}

// The schools to pick from for a shop: only those with at least one item, and with a gender
// chosen, at least one of that division. No shop gives an empty list, a failed read nullopt.
std::optional<QList<TransferPickerRow>> Transfers::pickerSchools(const QString& storeCd, const QString& gender)
{
    if (!isShop(storeCd))
        return QList<TransferPickerRow>();
    // The join to the items yields a row for each item a school has; DISTINCT folds them back to
    // one. The sort column is selected for the same reason as in schools().
    QString sql = QStringLiteral(
        " SELECT DISTINCT SC.SCHOOLNAME, SC.SCHOOLCD, SC.SCHOOLLEVEL, G25.DISP_SEQ "
        "   FROM C_STORESCHOOL SS "
        "   JOIN C_SCHOOL SC ON SC.COMPANY = SS.COMPANY AND SC.SCHOOLCD = SS.SCHOOLCD "
        "   LEFT JOIN C_GONGTONG G25 ON G25.L_GRP_COD = '25' AND G25.S_GRP_COD = SC.SCHOOLLEVEL "
        "   JOIN C_SCHOOLUNIFORM SU ON SU.COMPANY = SS.COMPANY AND SU.SCHOOLCD = SS.SCHOOLCD "
        "  WHERE SS.COMPANY = ? AND SS.STORECD = ? ");
    SqlParams params{gsCompany, storeCd.trimmed()};
    const QString division = genderDivision(gender);
    if (!division.isEmpty()) {
        sql += QStringLiteral(" AND SU.SUDIVIDE = ? ");
        params << division;
    }
    // Schools without a display order come first here, whereas schools() puts them last.
    sql += QStringLiteral(" ORDER BY G25.DISP_SEQ NULLS FIRST, SC.SCHOOLNAME NULLS FIRST, SC.SCHOOLCD ");
    const std::optional<RecordSet> rs = db::select(sql, params);
    if (!rs)
        return std::nullopt;
    QList<TransferPickerRow> out;
    for (int r = 0; r < rs->rowCount(); ++r)
        out.append({rs->text(r, QStringLiteral("SCHOOLCD")).trimmed(), rs->text(r, QStringLiteral("SCHOOLNAME")).trimmed(),
                    rs->text(r, QStringLiteral("SCHOOLLEVEL")).trimmed()});
    return out;
}

std::optional<QList<TransferPickerRow>> Transfers::pickerItems(const QString& storeCd, const QString& season,
                                                               const QString& gender)
{
    // Only "B" and "G" are passed on as a gender. Any other value becomes empty, so a choice such
    // as "*" does not reach the item query.
    const QString g = gender.trimmed();
    const auto items = gfSchoolItems(storeCd, season,
                                     g == QLatin1String("B") || g == QLatin1String("G") ? g : QString());
    if (!items)
        return std::nullopt;
    QList<TransferPickerRow> out;
    // The third field holds the item's group here, where pickerSchools() puts the school level.
    for (const PickerItem& item : *items)
        out.append({item.code, item.name, item.subMain});
    return out;
}
