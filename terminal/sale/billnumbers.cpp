#include "billnumbers.h"

#include "database.h"
#include "login.h"
#include "terminalclock.h"

namespace {

// Texts this routine makes at run time.
const QString kNoShop = QStringLiteral("개점한 매장이 없어 영수증번호를 발행할 수 없습니다.");
QString exhausted(const QString& yearDigit)
{
    return QStringLiteral("이 매장의 영수증번호를 Z9999까지 모두 사용하여 새 번호를 발행할 수 없습니다."
                          "\r\n(연도 끝자리 %1) 관리자에게 문의하십시오.")
        .arg(yearDigit);
}
QString unreadable(const QString& letter, const QString& seq)
{
    return QStringLiteral("영수증번호 카운터(%1%2)를 읽을 수 없어 새 번호를 발행할 수 없습니다. 관리자에게 문의하십시오.")
        .arg(letter, seq);
}
const QString kKeptChanging =
    QStringLiteral("다른 단말기에서 영수증번호를 계속 발행하고 있어 번호를 받지 못했습니다. 다시 시도하십시오.");

constexpr int kLastSeq = 9999;
// Each round loses only to a terminal that drew meanwhile; a counter that keeps moving this long
// is a fault, not a race to wait out.
constexpr int kDrawTries = 50;

std::function<void(const QString&, const QString&)> g_raceHook;

QString fourDigits(int seq)
{
    return QString::number(seq).rightJustified(4, QLatin1Char('0'));
}

}  // namespace

void setBillNoRaceHook(std::function<void(const QString& letter, const QString& seq)> hook)
{
    g_raceHook = std::move(hook);
}

Outcome gfNewBillNo(const QString& storeCd, QString* billNo)
{
    if (billNo)
        billNo->clear();
    const QString store = storeCd.trimmed();
    if (store.isEmpty())
        return Outcome::refused(kNoShop);
    // The fourth character of the workstation's date: a sale rung up after midnight on New Year's
    // Eve belongs to the new year whatever business date the shop still has open.
    const QString year = terminalclock::today().toString(QStringLiteral("yyyyMMdd")).mid(3, 1);
    const SqlParams key{gsCompany, year, store};

    DbTransaction tx;
    if (!tx.ok())
        return Outcome::failed();
    for (int attempt = 0; attempt < kDrawTries; ++attempt) {
        const std::optional<RecordSet> rs = db::select(
            QStringLiteral("SELECT BILLSEQA, BILLSEQB FROM C_BILLNO WHERE COMPANY = ? AND YYYY = ? AND STORECD = ?"), key);
        if (!rs)
            return Outcome::failed();
        QString number;
        if (rs->isEmpty()) {
            if (g_raceHook)
                g_raceHook(QString(), QString());
            // A terminal that created the row meanwhile wins; the next round advances its row.
            const std::optional<long> added = db::execute(
                QStringLiteral("INSERT INTO C_BILLNO (COMPANY, YYYY, STORECD, BILLSEQA, BILLSEQB) VALUES (?, ?, ?, 'A', '0001')"
                               " ON CONFLICT (COMPANY, YYYY, STORECD) DO NOTHING"),
                key);
            if (!added)
                return Outcome::failed();
            if (*added != 1)
                continue;
            number = QStringLiteral("A0001");
        } else {
            const QString letter = rs->text(0, QStringLiteral("BILLSEQA"));
            const QString seqText = rs->text(0, QStringLiteral("BILLSEQB"));
            bool digits = false;
            int seq = seqText.trimmed().toInt(&digits);
            const QString series = letter.trimmed();
            if (!digits || seq < 0 || seq > kLastSeq || series.size() != 1 || series.at(0) < QLatin1Char('A')
                || series.at(0) > QLatin1Char('Z'))
                return Outcome::refused(unreadable(letter, seqText));
            if (g_raceHook)
                g_raceHook(letter, seqText);
            QChar next = series.at(0);
            if (++seq > kLastSeq) {
                if (next == QLatin1Char('Z'))
                    return Outcome::refused(exhausted(year));
                next = QChar(next.unicode() + 1);
                seq = 1;
            }
            number = QString(next) + fourDigits(seq);
            // Guarded by the values read: a terminal that drew in between leaves nothing to change here.
            const std::optional<long> moved = db::execute(
                QStringLiteral("UPDATE C_BILLNO SET BILLSEQA = ?, BILLSEQB = ? WHERE COMPANY = ? AND YYYY = ? AND STORECD = ?"
                               " AND BILLSEQA = ? AND BILLSEQB = ?"),
                SqlParams{QString(next), fourDigits(seq)} << key << letter << seqText);
            if (!moved)
                return Outcome::failed();
            if (*moved != 1)
                continue;
        }
        if (!tx.commit())
            return Outcome::failed();
        if (billNo)
            *billNo = year + store + number;
        return Outcome::done();
    }
    return Outcome::refused(kKeptChanging);
}
