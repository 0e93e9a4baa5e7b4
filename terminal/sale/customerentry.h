#pragma once

#include "outcome.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <optional>

struct StoreContext;

// The customer registration "고객정보 등록": the grade list, the earlier customers of the school
// with their open receivables, and the order head's key row. No widgets here.

// The order heads' numbering: inserts the key row of a new head of the company, shop and
// business date ("YYYYMMDD") under the next free ORDSEQ and gives that number. The number is
// chosen inside the insert's own transaction; a concurrent terminal that took it first moves this
// one to the next. Refused when the day's 999 numbers are used up; failed (already reported) when
// the insert failed. The re-sale of a refunded order numbers its new head here too.
Outcome gfInsertOrderHead(const QString& company, const QString& storeCd, const QString& ordDt, QString* ordSeq);

struct EarlierCustomer {
    QString grade;  // "[" + two digits of the entry year + "]"
    QString name;
    QString tel;
    qint64 collected = 0;
    qint64 open = 0;
    QString year;
};

struct OpenReceivable {
    QString ordDt;
    QString ordSeq;
    int paySeq = 0;
    QString billNo;
    qint64 open = 0;
};

// What the clerk typed.
struct CustomerTexts {
    QString ban;
    QString bun;
    QString name;
    QString tel;
};

class CustomerEntry {
public:
    // Every read and write is the opened shop's.
    explicit CustomerEntry(const StoreContext& shop)
        : m_shop(shop)
    {
    }

    // Column sizes in CP949 bytes (widths in characters hold twice as many).
    static constexpr int kBanBytes = 4;
    static constexpr int kBunBytes = 4;
    static constexpr int kNameBytes = 40;
    static constexpr int kTelBytes = 26;

    // The grade entries "N학년[YY]" of a school level for the model year: three for levels "1"
    // and "2", six for "3", none for any other.
    static QStringList gradeList(const QString& level, const QString& modelYear);
    // The grade panel's caption (a line break before "[") and its two-digit entry year.
    static QString gradeCaption(const QString& entry);
    static QString entryYearDigits(const QString& entry);
    // The entry to select for an earlier customer's "[YY]": the first that contains it, else the
    // last.
    static int gradeIndexOf(const QStringList& entries, const QString& grade);

    // Earlier customers of the school and gender in the shop's sold orders whose name contains
    // `name` and whose telephone, without dashes, contains `tel` without dashes (an empty text
    // narrows nothing), with their open receivables. No value when the read failed.
    std::optional<QList<EarlierCustomer>> earlierCustomers(const QString& schoolCd, const QString& genderText,
                                                            const QString& name, const QString& tel);
    // The open receivable lines of one customer of the school, by order date.
    std::optional<QList<OpenReceivable>> openReceivables(const QString& schoolCd, const QString& name, const QString& tel);

    // Refuses texts that cannot be stored whole; the registration then writes nothing.
    Outcome checkTexts(const CustomerTexts& texts) const;
    // The key row of the open order's head for the opened shop and business date.
    Outcome Insert_OrderHead_RTN(QString* ordSeq);

private:
    const StoreContext& m_shop;
};
