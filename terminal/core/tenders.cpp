/*
 * Translates tenders and cash-receipt kinds to and from their names and codes by searching two
 * constant tables. kTenders pairs each value with its name, so its order is free, whereas
 * kCashKindNames is indexed by the enum's number, which is also the code. Text that matches no
 * entry gives no value or an empty name.
 */
#include "tenders.h"

#include <array>

namespace {

struct TenderText {
    Tender tender;
    const char* name;
};
constexpr std::array<TenderText, 4> kTenders{{
    {Tender::Receivable, "미수금"},
    {Tender::Card, "카드"},
    {Tender::Cash, "현금"},
    {Tender::Transfer, "계좌"},
}};

// Entry i names the kind numbered i, so a new kind needs its name at the same position;
// cashKindName() throws for a number beyond the table.
constexpr std::array<const char*, 3> kCashKindNames{"소득공제", "사업증빙", "미발행"};

}  // namespace

QString tenderName(Tender tender)
{
    for (const TenderText& t : kTenders) {
        if (t.tender == tender)
            return QString::fromUtf8(t.name);
    }
    return {};
}

// The whole name must match: "카드취소" gives no value although "카드" gives Card.
std::optional<Tender> tenderOfName(const QString& payName)
{
    for (const TenderText& t : kTenders) {
        if (payName == QString::fromUtf8(t.name))
            return t.tender;
    }
    return std::nullopt;
}

QString cancelSuffix()
{
    return QStringLiteral("취소");
}

QString cancelName(Tender tender)
{
    return tenderName(tender) + cancelSuffix();
}

QString cardServiceCode()
{
    return QStringLiteral("10008");
}

QString cashKindCode(CashReceiptKind kind)
{
    return QString::number(int(kind));
}

QString cashKindName(CashReceiptKind kind)
{
    return QString::fromUtf8(kCashKindNames.at(size_t(kind)));
}

// Compares text rather than parsing a number, so "1" is found but "01" is not.
std::optional<CashReceiptKind> cashKindOfCode(const QString& code)
{
    for (int i = 0; i < int(kCashKindNames.size()); ++i) {
        if (code == QString::number(i))
            return CashReceiptKind(i);
    }
    return std::nullopt;
}

std::optional<CashReceiptKind> cashKindOfName(const QString& name)
{
    for (int i = 0; i < int(kCashKindNames.size()); ++i) {
        if (name == QString::fromUtf8(kCashKindNames.at(size_t(i))))
            return CashReceiptKind(i);
    }
    return std::nullopt;
}

QString cashKindNameOfCode(const QString& code)
{
    const std::optional<CashReceiptKind> kind = cashKindOfCode(code);
    return kind ? cashKindName(*kind) : QString();
}

// An unknown or empty code counts as not issued, just like "2".
bool cashKindIssued(const QString& code)
{
    const std::optional<CashReceiptKind> kind = cashKindOfCode(code);
    return kind && *kind != CashReceiptKind::NotIssued;
}
