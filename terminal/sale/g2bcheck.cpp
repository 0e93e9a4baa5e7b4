/*
 * Splits an order's amount between a transfer by the school and what the shop collects. Opening
 * loads the school's contract and works out its options; searching lists students of the roster
 * and can lock or unlock those options; choosing checks the clerk's pick and writes it to the
 * session's order. The split lives in m_amounts, and a choice keeps the sum of its two parts. The
 * contract's condition and comparison codes, read at opening, steer the later steps, so open has
 * to come first.
 */
#include "g2bcheck.h"

#include "database.h"
#include "login.h"
#include "numbers.h"
#include "saleentry.h"
#include "terminalsession.h"
#include "terminalclock.h"

#include <limits>

namespace {

// Texts this window makes at run time.
QString unreadableTransfer(const QString& typed)
{
    return QStringLiteral("이체 금액 \"%1\"을(를) 읽을 수 없습니다. 숫자로 입력하십시오.").arg(typed);
}
const QString kNegativeTransfer = QStringLiteral("이체 금액은 0원보다 작을 수 없습니다.");
QString transferOverOrder(qint64 typed, qint64 whole)
{
    // Both values go into one arg call, which fills the two places in a single pass.
    return QStringLiteral("이체 금액(%1원)이 주문 금액(%2원)보다 클 수 없습니다.").arg(amountText(typed), amountText(whole));
}

// Compared with the contract's GT30; the options then take over the order's present transfer
// instead of the contract's prices.
const QString kCondWholeTransfer = QStringLiteral("3");
// Compared with the contract's GT33; a search without a hit then locks the contract options.
const QString kCompareRoster = QStringLiteral("1");
// Stands in for an option's caption in the general payment, and is also what the order stores as
// its choice.
const QString kGeneralCaption = QStringLiteral("일반결제");

}  // namespace

// Works on the display texts that search builds: G2BSTATE "1" gives the first one, and a filled
// BILLNO makes the remark differ from the second. Changing a text there without changing it here
// breaks this test. An entry with an amount of 0 does not count as used.
bool G2BRosterRow::alreadyUsed() const
{
    return transfer == QStringLiteral("불가능") && remark != QStringLiteral("미신청") && amount > 0;
}

// Starts afresh on the given amounts: options, codes and outcome of an earlier opening are cleared
// before the query, so they cannot linger if it fails. False means the read failed. A school
// without a contract still gives true, with the captions empty, and then the general payment is
// what remains to choose.
bool G2BCheck::open(const G2BAmounts& amounts)
{
    m_amounts = amounts;
    m_options = {};
    m_condition.clear();
    m_comparison.clear();
    m_optionsEnabled = true;
    m_outcome = Outcome::done();

    // The contract the sale screen found for the school (its year and season, "A" for both
    // seasons), still in force on the workstation's date.
    const QString today = terminalclock::today().toString(QStringLiteral("yyyy-MM-dd"));
    // The dates are compared as yyyy-MM-dd, and both ends count: a contract that ends today is
    // still found.
    const std::optional<RecordSet> rs = db::select(
        QStringLiteral("SELECT BTNNAME1, PRICE1, BTNNAME2, PRICE2, BTNNAME3, PRICE3, GT33, GT30 FROM C_G2B"
                       " WHERE COMPANY = ? AND YYYY = ? AND SEASON = ? AND BRANDCD = ? AND SCHOOLCD = ?"
                       " AND STARTDT <= ? AND ENDDT >= ? LIMIT 1"),
        {gsCompany, m_session.order.g2bYear, m_session.order.g2bSeason, m_session.store.brandCd, m_session.order.schoolCd, today, today});
    if (!rs)
        return false;
    if (!rs->isEmpty()) {
        for (int i = 0; i < 3; ++i) {
            m_options[size_t(i)].caption = rs->text(0, QStringLiteral("BTNNAME%1").arg(i + 1));
            m_options[size_t(i)].transferAmt = rs->number(0, QStringLiteral("PRICE%1").arg(i + 1));
        }
        m_comparison = rs->text(0, QStringLiteral("GT33"));
        m_condition = rs->text(0, QStringLiteral("GT30"));
    }
    const qint64 whole = m_amounts.collect + m_amounts.transfer;
    for (G2BOption& o : m_options) {
        // An option without a caption is not offered, and choose turns it away by the same test,
        // so it needs no amounts.
        if (o.caption.trimmed().isEmpty())
            continue;
        // Under condition "3" the school pays what the sale screen already shows as its transfer.
        if (m_condition == kCondWholeTransfer)
            o.transferAmt = m_amounts.transfer;
        else
            o.shopAmt = whole - o.transferAmt.value_or(0);
    }
    return true;
}

QString G2BCheck::infoText(const QString& genderCaption) const
{
    return m_session.order.schoolNm + QStringLiteral(" // ") + m_session.order.custName + QLatin1Char(' ') + genderCaption;
}

// Finds the students with exactly this name, apart from blanks around it. No value means the read
// failed, and the options stay as they were; an empty list means nobody was found.
std::optional<QList<G2BRosterRow>> G2BCheck::search(const QString& name)
{
    const std::optional<RecordSet> rs = db::select(
        QStringLiteral("SELECT SCHBAN, SCHBUN, STUDNAME, STUDDIV, G2BAMT, COALESCE(G2BSTATE, '0') AS G2BSTATE, BILLNO, G2BSEQ"
                       " FROM C_G2B_STUDENT WHERE COMPANY = ? AND YYYY = ? AND SEASON = ? AND BRANDCD = ? AND SCHOOLCD = ?"
                       " AND STUDNAME = ? ORDER BY STUDNAME NULLS FIRST, G2BSEQ"),
        {gsCompany, m_session.order.g2bYear, m_session.order.g2bSeason, m_session.store.brandCd, m_session.order.schoolCd, name.trimmed()});
    if (!rs)
        return std::nullopt;
    // Locked first and unlocked below by a hit, so under this comparison a contract option needs a
    // student from the roster. Under other codes an empty result leaves the options as they are.
    if (m_comparison == kCompareRoster)
        m_optionsEnabled = false;
    QList<G2BRosterRow> rows;
    for (int r = 0; r < rs->rowCount(); ++r) {
        const auto t = [&](const char* c) { return rs->text(r, QLatin1String(c)); };
        const QString div = t("STUDDIV");
        // Other division codes give no gender, and the name then ends in empty brackets.
        const QString gender = div == QLatin1String("1") ? QStringLiteral("남") : div == QLatin1String("2") ? QStringLiteral("여") : QString();
        G2BRosterRow row;
        row.ban = t("SCHBAN");
        row.bun = t("SCHBUN");
        row.name = t("STUDNAME") + QStringLiteral(" (") + gender + QLatin1Char(')');
        row.amount = rs->number(r, QStringLiteral("G2BAMT"));
        row.transfer = t("G2BSTATE") == QLatin1String("1") ? QStringLiteral("불가능") : QStringLiteral("가능");
        row.remark = t("BILLNO").isEmpty() ? QStringLiteral("미신청") : QStringLiteral("구매자");
        row.seq = int(rs->number(r, QStringLiteral("G2BSEQ")));
        rows << row;
    }
    if (!rows.isEmpty())
        m_optionsEnabled = true;
    return rows;
}

// The shop's part for the amount being typed, with nothing stored: 100,000 in all and 40,000 typed
// give 60,000. The checks for range and readability are made in choose.
qint64 G2BCheck::generalShopAmount(const QString& typedTransfer) const
{
    return m_amounts.collect + m_amounts.transfer - amountValue(typedTransfer);
}

// Takes the option at index, or the general payment at kGeneral; active is the chosen roster
// entry, or null without one. Nothing means there was nothing to act on, Refused and UsedBefore
// leave their reason in m_outcome, and NeedCustomer asks for customer data first. The amounts and
// the order's transfer fields are written after the checks have passed.
G2BCheck::Result G2BCheck::choose(int index, const G2BRosterRow* active, const QString& searchName, const QString& typedTransfer)
{
    // Cleared first, so a refusal from an earlier click is not reported again.
    m_outcome = Outcome::done();
    if (index < 0 || index > kGeneral)
        return Result::Nothing;
    const bool general = index == kGeneral;
    const QString caption = general ? kGeneralCaption : m_options[size_t(index)].caption.trimmed();
    if (caption.isEmpty() || (!general && !m_optionsEnabled))
        return Result::Nothing;

    // Checked ahead of the amounts and for the general payment too, so a used entry stops either
    // way. The transfer already on the order is withdrawn with it.
    if (active && active->alreadyUsed()) {
        m_outcome = Outcome::refused(8080);
        takeBack();
        return Result::UsedBefore;
    }

    qint64 transfer = 0;
    if (general) {
        // A typed amount is checked before anything changes, so a wrong one costs only a retype.
        const qint64 whole = m_amounts.collect + m_amounts.transfer;
        // An empty box is no error: the transfer stays 0 and the shop collects the whole order.
        if (!typedTransfer.trimmed().isEmpty()) {
            const ParsedNumber n =
                checkStrictNumber(typedTransfer, std::numeric_limits<qint64>::min(), std::numeric_limits<qint64>::max());
            if (!n.ok()) {
                m_outcome = Outcome::refused(unreadableTransfer(typedTransfer.trimmed()));
                return Result::Refused;
            }
            transfer = n.value;
        }
        if (transfer < 0) {
            m_outcome = Outcome::refused(kNegativeTransfer);
            return Result::Refused;
        }
        if (transfer > whole) {
            m_outcome = Outcome::refused(transferOverOrder(transfer, whole));
            return Result::Refused;
        }
    } else {
        transfer = m_options[size_t(index)].transferAmt.value_or(0);
    }

    // Stored before the customer check, so a name typed for the search already counts as the
    // customer's name. It stays on the order even if the telephone is still missing and the answer
    // is NeedCustomer.
    if (!searchName.trimmed().isEmpty())
        m_session.order.custName = searchName.trimmed();
    if (!general && (m_session.order.custName.trimmed().isEmpty() || m_session.order.custTel.trimmed().isEmpty()))
        return Result::NeedCustomer;

    // The right side is worked out from the old amounts before it replaces them. From a transfer
    // of 20,000 and 80,000 to collect, a choice of 50,000 gives 50,000 and 50,000; the sum stays
    // 100,000, so the clerk can choose again without losing money from the order.
    m_amounts = {transfer, m_amounts.collect + m_amounts.transfer - transfer};
    m_session.order.g2bAmt = transfer;
    m_session.order.g2bChoice = caption;
    // Without a roster entry the order keeps no class and number of a student it did not find.
    m_session.order.g2bSeq = active ? active->seq : 0;
    m_session.order.schBan = active ? active->ban.trimmed() : QString();
    m_session.order.schBun = active ? active->bun.trimmed() : QString();
    return Result::Chosen;
}

// Leaves without a choice: the session's pick is emptied, and the transfer is taken off the order.
void G2BCheck::exit()
{
    m_session.pick.waitNo.clear();
    m_session.pick.ordSeq.clear();
    m_session.pick.ordDt.clear();
    takeBack();
}

void G2BCheck::takeBack()
{
    if (m_condition == kCondWholeTransfer)
        m_amounts.collect = m_amounts.transfer;
    else
        m_amounts.collect += m_amounts.transfer;
    // Zeroed after collect has been set, since both ways above still read it. The order's amount,
    // choice and roster number go too, so they do not outlive the transfer they describe.
    m_amounts.transfer = 0;
    m_session.order.g2bAmt = 0;
    m_session.order.g2bChoice.clear();
    m_session.order.g2bSeq = 0;
}
