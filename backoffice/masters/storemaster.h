#pragma once

#include "outcome.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>

// The company's shops (C_STORE): the list of the store screen, its save and its deletion. No
// widgets here; the screen shows what comes back.

// One line of the shop list, every value as text (a NULL as an empty text).
struct StoreListRow {
    QString storeCode;
    QString kindName;      // the shop kind's name in common-code group 03
    QString brandName;     // empty when the brand row is gone
    QString storeName;
    QString storeNo;
    QString fullName;
    QString ceoName;
    QString tel;
    QString address;
    QString bankName;
    QString accNo;
    QString depositor;
    QString useYn;
    QString remark;
    QString brandCode;
    QString vanCode;
    QString vanStoreCode;
    QString cashBox;
    std::array<QString, 10> sets;
    QString portNo;
    QString portType;
    QString portSpeed;
    QString modelYear;

    // The 32 list columns in their order, "개점"/"휴점" in column 13.
    QStringList cells() const;
};

struct StoreFilter {
    QString kindCode;      // empty or "*": every kind
    QString namePrefix;    // trimmed by the caller or not; empty: every name
};

// What a save writes. Texts are taken trimmed; one that does not fit its column whole is refused.
struct StoreInput {
    QString storeCode;     // empty: a new shop
    QString kindCode;      // empty or "*": none chosen
    QString storeName;
    QString fullName;
    QString ceoName;
    QString tel;
    QString storeNo;
    QString address;
    bool open = true;
    QString bankName;
    QString depositor;
    QString accNo;
    QString remark;
    QString brandCode;
    QString vanCode = QStringLiteral("*");
    QString vanStoreCode;
    bool cashBox = false;
    QString portNo = QStringLiteral("1");   // as typed
    QString portType = QStringLiteral("C");
    QString portSpeed = QStringLiteral("9600");
    std::array<QString, 10> sets;           // "0", "1" or "2"
    QString modelYear;                      // "YYYY" or empty: a new shop's year
    // The user picked the model year: an update then writes it into every shop of the company.
    // Otherwise an update leaves every shop's year as stored.
    bool yearChosen = false;
};

class StoreMaster {
public:
    // Column sizes in CP949 bytes.
    static constexpr int kNameBytes = 22;
    static constexpr int kFullNameBytes = 25;
    static constexpr int kStoreNoBytes = 12;
    static constexpr int kCeoBytes = 12;
    static constexpr int kTelBytes = 30;
    static constexpr int kAddressBytes = 100;
    static constexpr int kBankBytes = 30;
    static constexpr int kAccNoBytes = 25;
    static constexpr int kDepositorBytes = 15;
    static constexpr int kVanStoreBytes = 4;
    static constexpr int kSpeedBytes = 10;
    static constexpr int kPortDigits = 2;
    static constexpr int kLastCode = 99;

    // The login company's shops whose kind has a row in group 03, open shops first, then by
    // code. None when the read failed (already reported).
    std::optional<QList<StoreListRow>> list(const StoreFilter& filter) const;

    // Inserts a new shop or updates one; an update also sets the receipt notice of every shop of
    // the company, and their model year when the user chose one. All of it in one transaction.
    // `newCode` receives the code of an inserted shop.
    Outcome save(const StoreInput& input, QString* newCode = nullptr);

    // Deletes the shop, refused while any row names it.
    Outcome remove(const QString& storeCode);

private:
    // `port` is null when the typed port is no whole number.
    Outcome insert(const StoreInput& in, const int* port, QString* newCode);
    Outcome update(const StoreInput& in, int port);
};
