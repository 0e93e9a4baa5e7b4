#pragma once

#include <QList>
#include <QString>

#include <array>

// The company's shops (C_STORE): the list of the store screen, its save and its deletion. No
// widgets here; the screen turns the results into its messages.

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

// What a save writes. Texts are taken trimmed and cut to their column's limit in CP949 bytes.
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
    QString modelYear;                      // "YYYY" or empty
};

enum class StoreSaveResult {
    Saved,
    MissingRequired,    // message 22
    DuplicateName,      // message 24
    BadPort,            // the port is not a whole number
    CodesExhausted,     // the company already has shop "99"
    Failed,             // the database routines have reported it
};

class StoreMaster {
public:
    virtual ~StoreMaster() = default;

    // Column limits in CP949 bytes.
    static constexpr int kNameLimit = 22;
    static constexpr int kFullNameLimit = 25;
    static constexpr int kStoreNoLimit = 12;
    static constexpr int kCeoLimit = 12;
    static constexpr int kTelLimit = 30;
    static constexpr int kAddressLimit = 100;
    static constexpr int kBankLimit = 30;
    static constexpr int kAccNoLimit = 25;
    static constexpr int kDepositorLimit = 15;
    static constexpr int kVanStoreLimit = 4;
    static constexpr int kSpeedLimit = 10;
    static constexpr int kLastCode = 99;

    // The login company's shops whose kind has a row in group 03, open shops first, then by
    // code. False when the read failed (already reported).
    bool list(const StoreFilter& filter, QList<StoreListRow>& rows) const;

    // Inserts a new shop or updates one; an update also sets the receipt notice and the model
    // year of every shop of the company. All of it in one transaction. `newCode` receives the
    // code of an inserted shop.
    StoreSaveResult save(const StoreInput& input, QString* newCode = nullptr);

    // Deletes the shop; false when the statement failed (already reported).
    bool remove(const QString& storeCode);

    // The typed port as a whole number 0..99; false for anything else.
    static bool parsePort(const QString& text, int* port);

protected:
    // The greatest shop code of the company as a number, 0 when it has none; false when the read
    // failed (already reported). Runs inside the save's transaction.
    virtual bool readMaxCode(int* maxCode);

private:
    // `port` is null when the typed port is no whole number.
    StoreSaveResult insert(const StoreInput& in, const int* port, QString* newCode);
    StoreSaveResult update(const StoreInput& in, int port);
};
