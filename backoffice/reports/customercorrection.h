#pragma once

#include "outcome.h"

#include <QList>
#include <QString>

#include <optional>

// Correction of the customer name and telephone of one completed sale, found by its bill number.

struct CorrectionRow {
    QString company, storeCd, storeName, handDt, regTm, billNo, schoolName, custName, custTel, schoolCd, ordDt, ordSeq;
    QString cancelDt;  // not shown: tells a refund made after the row was read
};

struct CorrectionStore {
    QString code;
    QString name;
};

// What a save writes, with the row it was read from.
struct CorrectionSave {
    CorrectionRow row;   // the active list row
    QString typedCode;   // the last part of its bill number, as typed
    QString name;
    QString tel;
};

class CustomerCorrection {
public:
    static constexpr int kNameBytes = 40;
    static constexpr int kTelBytes = 26;

    Outcome stores(const QString& company, QList<CorrectionStore>& rows);
    // The fixed part of a shop's bill numbers: the last digit of the server's year, the shop's
    // code and "A". No value when the server's date cannot be read.
    std::optional<QString> billPrefix(const QString& storeCd);
    // The typed last part of a bill number made four digits ("7" gives "0007"); refused for
    // anything but one to four digits.
    Outcome billCode(const QString& typed, QString& code) const;
    // The shop's completed sales, by business date and time.
    Outcome list(const QString& company, const QString& storeCd, QList<CorrectionRow>& rows);
    // The sales of the shop with that bill number.
    Outcome search(const QString& company, const QString& storeCd, const QString& billNo, QList<CorrectionRow>& rows);
    // Writes name and telephone into the one order head the row names, as long as its bill number
    // ends in the typed code and it still carries the name and telephone the list showed.
    Outcome save(const CorrectionSave& save);
};
