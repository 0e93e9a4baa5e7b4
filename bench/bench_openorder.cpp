// The save of an open order of 20 lines through the logic class against one bare transaction of as
// many prepared inserts as that save runs statements, on the engine the environment names.
#include "benchenv.h"

#include "database.h"
#include "openorder.h"
#include "terminalclock.h"

#include <QSqlError>
#include <QSqlQuery>
#include <benchmark/benchmark.h>

namespace {

using namespace salecol;

// Under a company of its own, so the order meets no other benchmark's rows.
const OrderKey kKey{QStringLiteral("OO"), QStringLiteral("01"), QStringLiteral("20261215"), QStringLiteral("001")};
// The bare rows go under another order's key, so they never meet the saved order's rows.
const QString kBareSeq = QStringLiteral("900");

QStringList saleLine(int n, bool reserved, bool altered)
{
    QStringList r;
    for (int i = 0; i < kLineColumns; ++i)
        r << QString();
    const auto set = [&](int col, const QString& v) { r[col - 1] = v; };
    const QString key = QStringLiteral("%1A016NB*95").arg(n) + (altered ? QStringLiteral("B/S") : QString());
    set(SchoolCd, QStringLiteral("001"));
    set(School, QStringLiteral("한빛중학교"));
    set(ItemCd, QStringLiteral("NB01"));
    set(Item, QStringLiteral("동복자켓"));
    set(Year, QStringLiteral("2026"));
    set(Season, QStringLiteral("N"));
    set(St, QStringLiteral("6N"));
    set(SizeTab, QStringLiteral("J"));
    set(Size, QStringLiteral("95"));
    set(Qty, QStringLiteral("1"));
    set(BPrice, QStringLiteral("120,000"));
    set(SPrice, QStringLiteral("100,000"));
    set(PriceGb, QStringLiteral("B"));
    set(Amt, QStringLiteral("120,000"));
    set(Reserve, reserved ? QStringLiteral("A") : QString());
    set(Repair, altered ? QStringLiteral("B/S") : QString());
    set(Key, key);
    set(DcAmt, QStringLiteral("0"));
    return r;
}

QStringList repairRow(const QString& key, const QString& pieces)
{
    return {key, pieces, QStringLiteral("기장"), QStringLiteral("줄임"), {}, {}, {}, QStringLiteral("3"),
            QStringLiteral("Cm"), QStringLiteral("2026-12-20"), QStringLiteral("10"), QStringLiteral("단 접기"),
            QStringLiteral("5,000"), QString()};
}

// 20 lines: 4 reserved, the fifth altered in two alteration lines, and a parcel.
OpenOrderInput orderOf20()
{
    OpenOrderInput in;
    in.key = kKey;
    in.head.schoolCd = QStringLiteral("001");
    in.head.custName = QStringLiteral("김하늘");
    in.head.custTel = QStringLiteral("010-1234-5678");
    in.head.year = QStringLiteral("2026");
    in.head.posGb = QStringLiteral("POS");
    in.head.handDt = QStringLiteral("20261215");
    in.head.saleAmt = 2400000;
    in.head.recvAmtText = QStringLiteral("2,410,000");
    for (int n = 1; n <= 20; ++n)
        in.lines << saleLine(n, n <= 4, n == 5);
    const QString altered = cell(in.lines.at(4), Key);
    in.repairs = {repairRow(altered, QStringLiteral("2p")), repairRow(altered, QStringLiteral("1p"))};
    in.delivery = {{QStringLiteral("김하늘"), QStringLiteral("010-1234-5678"), QStringLiteral("서울 중구 1"), QStringLiteral("문앞"),
                    QStringLiteral("1"), QStringLiteral("3,000"), QStringLiteral("선불")}};
    return in;
}

long auditRows()
{
    QSqlQuery q(db::auditDb());
    return q.exec(QStringLiteral("SELECT COUNT(*) FROM SQLTEXT")) && q.next() ? q.value(0).toLongLong() : -1;
}

struct Fixture {
    OpenOrderInput order;
    long statements = 0;  // what one save runs, counted by its audit rows
};

// One save as the sale screen makes it: on the head's write count the last save left.
bool saveAgain(OpenOrder& logic, OpenOrderInput& order)
{
    OpenOrderSaved saved;
    if (!logic.save(order, &saved).ok())
        return false;
    order.readVer = saved.writeVer;
    return true;
}

// The order's head, one save to draw its receipt number, and a second counted by its audit rows.
Fixture* ensureFixture(benchmark::State& state)
{
    static Fixture f;
    static bool ready = false;
    static QString error;
    // The order's day, set again by every measurement: the run restores the clock between benchmarks.
    terminalclock::set(QDateTime(QDate(2026, 12, 15), QTime(10, 30)));
    if (!ready && error.isEmpty() && benchOpenCompany(kKey.company, &error)) {
        QSqlQuery q(db::mainDb());
        q.prepare(QStringLiteral("INSERT INTO S_ORDERHEAD (COMPANY, STORECD, ORDDT, ORDSEQ) VALUES (?, ?, ?, ?)"));
        for (const QString& v : {kKey.company, kKey.storeCd, kKey.ordDt, kKey.ordSeq})
            q.addBindValue(v);
        f.order = orderOf20();
        OpenOrder logic;
        if (!q.exec()) {
            error = q.lastError().text();
        } else if (!saveAgain(logic, f.order)) {
            error = QStringLiteral("the first save failed");
        } else {
            const long before = auditRows();
            if (!saveAgain(logic, f.order))
                error = QStringLiteral("the second save failed");
            f.statements = auditRows() - before;
            ready = error.isEmpty() && f.statements > 0;
            if (!ready && error.isEmpty())
                error = QStringLiteral("the save left no audit rows");
        }
    }
    if (!ready) {
        state.SkipWithError(error.toUtf8().constData());
        return nullptr;
    }
    return &f;
}

void BM_OpenOrderSave20(benchmark::State& state)
{
    Fixture* f = ensureFixture(state);
    if (!f)
        return;
    OpenOrder logic;
    for (auto _ : state)
        if (!saveAgain(logic, f->order))
            state.SkipWithError("save failed");
    state.counters["statements"] = double(f->statements);
}
BENCH(BM_OpenOrderSave20)->Unit(benchmark::kMillisecond);

// One transaction of as many prepared inserts of a sale line as the save runs statements; the rows
// are deleted outside the measurement so every round starts from the same table.
void BM_BareOrderTransaction(benchmark::State& state)
{
    const Fixture* f = ensureFixture(state);
    if (!f)
        return;
    QSqlDatabase d = db::mainDb();
    QSqlQuery ins(d);
    ins.prepare(QStringLiteral("INSERT INTO S_ORDERDETAIL (COMPANY, STORECD, ORDDT, ORDSEQ, DETAILSEQ, SCHOOLCD,"
                               " SCHOOLNM, UNIFORMCD, UNIFORMNM, YYYY, SEASON, ST, SIZETAB, SIZE, CNT, BPRICE, SPRICE,"
                               " PRICEGU, AMT, RESERVE, REPAIR, PKEY, DCAMT, GIVE, DELIVERY, UNIFORMLEN, SHOULDER,"
                               " HEART, WAIST, HIP, SIZEMEMO) VALUES (")
                + db::placeholders(31) + QLatin1Char(')'));
    QSqlQuery clear(d);
    clear.prepare(QStringLiteral("DELETE FROM S_ORDERDETAIL WHERE COMPANY = ? AND STORECD = ? AND ORDDT = ? AND ORDSEQ = ?"));
    const QStringList line = f->order.lines.first();
    for (auto _ : state) {
        d.transaction();
        for (long n = 1; n <= f->statements; ++n) {
            int i = 0;
            for (const QString& v : {kKey.company, kKey.storeCd, kKey.ordDt, kBareSeq})
                ins.bindValue(i++, v);
            ins.bindValue(i++, qint64(n));
            for (int col = SchoolCd; col <= SizeMemo; ++col) {
                if (col == Qty || col == BPrice || col == SPrice || col == Amt || col == DcAmt)
                    ins.bindValue(i++, amountValue(cell(line, col)));
                else
                    ins.bindValue(i++, cell(line, col));
            }
            if (!ins.exec()) {
                state.SkipWithError(ins.lastError().text().toUtf8().constData());
                d.rollback();
                return;
            }
        }
        if (!d.commit()) {
            state.SkipWithError(d.lastError().text().toUtf8().constData());
            d.rollback();
            return;
        }
        state.PauseTiming();
        for (const QString& v : {kKey.company, kKey.storeCd, kKey.ordDt, kBareSeq})
            clear.addBindValue(v);
        clear.exec();
        state.ResumeTiming();
    }
    state.counters["statements"] = double(f->statements);
}
BENCH(BM_BareOrderTransaction)->Unit(benchmark::kMillisecond);

// The closing table sets each measurement beside its bare read.
BENCH_BESIDE(BM_OpenOrderSave20, BM_BareOrderTransaction);

}  // namespace
