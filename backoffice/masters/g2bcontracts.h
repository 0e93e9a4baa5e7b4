#pragma once

#include "outcome.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// School-led purchase contracts (C_G2B) with the schools' mandatory-supply item marks: the list,
// the items of a school, the save and the delete of screen 205. No widgets here.

// A contract's key after the company.
struct ContractKey {
    QString year;
    QString season;
    QString brand;
    QString school;
};

// One row of the contract list: codes with their names, as the list shows them.
struct ContractRow {
    QString year;  // four characters
    QString brand, brandName, school, schoolName, season, seasonName;
    QString gt30, gt30Name, gt31, gt31Name, gt32, gt32Name;
    QString start, end;
    QString gt33, gt33Name;
    QString roster;  // "35 ( 20 / 15 )", empty without a roster
    QString gt34;
    QString captions[3];
    qint64 prices[3] = {0, 0, 0};

    ContractKey key() const { return {year, season, brand, school}; }
    // Year, season, brand and school codes run together, as the list finds a saved contract.
    QString keyText() const { return year + season + brand + school; }
};

// One mandatory-item line: the mark ("*" or empty), the item code and the item's name.
struct MandatoryItem {
    QString mark;
    QString code;
    QString name;
};

struct ContractButton {
    QString caption;
    QString amount;  // as typed; empty is 0
};

struct ContractInput {
    QString year;  // as typed
    // Codes; "*" or empty is the blank entry.
    QString season, brand, school, gt30, gt31, gt32, gt33, gt34;
    QString start, end;  // YYYY-MM-DD
    ContractButton buttons[3];
    QList<MandatoryItem> boys;
    QList<MandatoryItem> girls;

    ContractKey key() const;
};

class G2bContracts {
public:
    static constexpr int kCaptionBytes = 200;
    static constexpr qint64 kMaxAmount = 999999999;

    // The years of the year filter: those of the company's contracts with the server's year and
    // the next, newest first. None when the read failed (already reported).
    std::optional<QStringList> years() const;

    // The company's contracts; a season filter also lists the contracts of both seasons ('A').
    // Empty filters ("" or "**") take everything. None when the read failed.
    std::optional<QList<ContractRow>> list(const QString& year, const QString& season, const QString& brand) const;

    // The items in use the school wears for one gender ('1' boys, '2' girls) and the season (or
    // both seasons), with their marks. None when the read failed.
    std::optional<QList<MandatoryItem>> items(const QString& school, const QString& season, const QString& gender) const;

    // Checks the input (messages 8075, 8076, 22 in that order, then the captions and amounts) and
    // writes the contract under its exact key, inserted or updated, with the items' marks, in one
    // transaction.
    Outcome save(const ContractInput& input);

    // Whether the contract still exists; none when the read failed.
    std::optional<bool> exists(const ContractKey& key) const;
    // Deletes the contract and its roster together; the marks stay.
    Outcome remove(const ContractKey& key);
};
