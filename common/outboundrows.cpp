/*
 * Writes each line of a stock document as its own T_OUTBOUND row, all with one timestamp and one
 * set of receiver values. The SQL and those values are built once; then gfInsertNumbered() gets
 * two callbacks for each line, one reading the greatest number in use and one inserting under the
 * number it is given. The first line that does not go in ends the run, and the rows before it are
 * left to the caller's transaction.
 */
#include "outboundrows.h"

#include "database.h"
#include "sizelabels.h"

#include <QStringList>

#include <climits>

namespace {

const char* const kNumbersExhausted = "이 날짜의 출고 순번을 더 이상 줄 수 없습니다.";

QString quantityColumns()
{
    // Padded to two digits, so slot 3 gives O03. The ascending order must match the order in which
    // the quantities are bound.
    QStringList out;
    for (int slot = 1; slot <= kSizeSlots; ++slot)
        out << QStringLiteral("O%1").arg(slot, 2, 10, QLatin1Char('0'));
    return out.join(QStringLiteral(", "));
}

}  // namespace

Outcome gfInsertOutboundRows(const QString& label, const OutboundDocument& d, int* written)
{
    if (written)
        *written = 0;
    // A code of nothing but blanks counts as a receiver typed by hand.
    const bool toShop = !d.receiver.storeCd.trimmed().isEmpty();
    // A shop's details are copied from the shop master as they stand when the row is written.
    const QString receiverValues = toShop ? QStringLiteral("FN_STOREFULLNAME(?, ?), FN_STOREADDRES(?, ?), FN_STORETEL(?, ?)")
                                          : QStringLiteral("?, ?, ?");
    const QString insertSql = QStringLiteral(
        " INSERT INTO T_OUTBOUND (COMPANY, STORECD, OUTBOUNDDT, OUTBOUNDSEQ, SCHOOLCD, SUDIVIDE, UNIFORMCD, OUTYYYY, %1, "
        "                         INBOUNDSTORE, OUTBOUNDGB, INSTOREFULLNAME, INSTOREADDRES, INSTORETEL, "
        "                         REGDT, REGUSER, UPDDT, UPDUSER) "
        " VALUES (?, ?, ?, ?, ?, ?, ?, ?, %2, ?, ?, %3, ?, ?, ?, ?) ")
                                  .arg(quantityColumns(), db::placeholders(kSizeSlots), receiverValues);
    const QString greatestSql = QStringLiteral(
        " SELECT MAX(OUTBOUNDSEQ) FROM T_OUTBOUND WHERE COMPANY = ? AND STORECD = ? AND OUTBOUNDDT = ? ");

    // Read once, ahead of the first insert, so all rows carry the same time and a failure here
    // leaves nothing written.
    const QString now = gfDbNow();
    if (now.isEmpty())
        return Outcome::failed();
    const QString company = d.company.trimmed(), store = d.storeCd.trimmed();
    SqlParams receiver;
    if (toShop) {
        const QString code = d.receiver.storeCd.trimmed();
        // One pair of company and code for each of the three functions, in placeholder order.
        receiver << company << code << company << code << company << code;
    } else {
        receiver << d.receiver.name << d.receiver.address << d.receiver.tel;
    }
    int done = 0;
    for (const OutboundLine& line : d.lines) {
        const NumberedInsert result = gfInsertNumbered(
            label, 1, INT_MAX - 1,
            [&](int* greatest) {
                const std::optional<qint64> g = db::scalar<qint64>(greatestSql, {company, store, d.outboundDt});
                if (!g)
                    return false;
                *greatest = int(*g);
                return true;
            },
            [&](const QString& number) {
                // The binding order must follow insertSql: eight leading values, the quantities,
                // name and kind, the receiver's values (six for a shop, three when typed), then
                // the four register and update values.
                SqlParams params{company, store, d.outboundDt, number.toInt(), line.schoolCd.trimmed(),
                                 line.sudivide.trimmed(), line.uniformCd.trimmed(), line.outYyyy.trimmed()};
                // A list shorter than kSizeSlots is filled up with 0, and entries beyond it are
                // ignored.
                for (int slot = 0; slot < kSizeSlots; ++slot)
                    params << line.quantities.value(slot, 0);
                params << d.receiver.name << d.kind;
                params += receiver;
                params << now << d.user << now << d.user;
                long count = 0;
                return db::execQuiet(insertSql, params, &count);
            });
        if (result == NumberedInsert::Exhausted)
            return Outcome::refused(QString::fromUtf8(kNumbersExhausted));
        if (result != NumberedInsert::Inserted)
            return Outcome::failed();
        ++done;
    }
    // Set only when every line went in: if the third line fails, it still reads 0 although two
    // rows were inserted.
    if (written)
        *written = done;
    return Outcome::done();
}
