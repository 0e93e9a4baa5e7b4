#pragma once

#include <QString>

#include <optional>

// The tenders a payment window takes, the card service the terminal speaks to and the kinds of
// cash receipt: each name and code is written here and nowhere else. A payment line's PAYNAME is
// a tender's name, or that name followed by the cancel suffix.

enum class Tender { Receivable, Card, Cash, Transfer };

// "미수금", "카드", "현금", "계좌".
QString tenderName(Tender tender);
// The tender a payment name is of, cancel lines not counted; no value for any other name.
std::optional<Tender> tenderOfName(const QString& payName);
// What a cancel line's payment name ends with: "카드취소" cancels a "카드" line.
QString cancelSuffix();
// The cancel line's name of a tender ("카드취소").
QString cancelName(Tender tender);

// The card-service code (a shop's VANCD) for which the card layer is called; any other code takes
// cards and cash receipts without a call.
QString cardServiceCode();

// A cash receipt's kind as the card service and APPGITA hold it ("0", "1", "2") and as PAYTYPE
// names it ("소득공제", "사업증빙", "미발행").
enum class CashReceiptKind { IncomeDeduction = 0, BusinessProof = 1, NotIssued = 2 };

QString cashKindCode(CashReceiptKind kind);
QString cashKindName(CashReceiptKind kind);
std::optional<CashReceiptKind> cashKindOfCode(const QString& code);
std::optional<CashReceiptKind> cashKindOfName(const QString& name);
// The name of a kind code; empty for another code.
QString cashKindNameOfCode(const QString& code);
// A receipt the service issues (income deduction or business proof), as opposed to none.
bool cashKindIssued(const QString& code);
