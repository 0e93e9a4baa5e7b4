#pragma once

#include "outcome.h"

#include <QList>
#include <QString>
#include <QVariant>

#include <optional>

// The company's schools (C_SCHOOL): the list of the school master, its save and its deletion.
// No widgets: the screen TORVA110 turns the results into its grid and its messages.

// The list's filters; an empty (after trimming) text filters nothing.
struct SchoolFilter {
    QString level;
    QString division;
    QString shortName;
    bool withoutGarmentsOnly = false;
};

// One listed school. The counts are null when the school has no garment in use for that gender.
struct SchoolRow {
    QString code;
    QString levelName;
    QString fullName;
    QString shortName;
    QString divisionName;
    QVariant boysCount;
    QVariant girlsCount;
    QString useYn;
    // The stored codes behind the two names, so that picking the row keeps them as stored.
    QString levelCode;
    QString divisionCode;
};

// What a save writes. Texts are taken trimmed; one that does not fit its column whole is refused.
struct SchoolInput {
    QString code;  // empty for a new school
    QString level;
    QString division;
    QString fullName;
    QString shortName;
    bool inUse = true;
};

class SchoolMaster {
public:
    // Column sizes in CP949 bytes.
    static constexpr int kLevelBytes = 1;
    static constexpr int kDivisionBytes = 1;
    static constexpr int kNameBytes = 10;
    static constexpr int kFullNameBytes = 22;
    // School codes are three digits; the numbering stops after this one.
    static constexpr int kLastCode = 999;

    // The texts of grid columns 6 and 7: blank for the gender a single-gender school has not,
    // "보류" when the school has no garment in use for the gender, otherwise the count (0 blank).
    QString boysCell(const SchoolRow& row) const;
    QString girlsCell(const SchoolRow& row) const;
    // Grid column 8: "사용" for a school in use, "보류" otherwise.
    QString useCell(const SchoolRow& row) const;

    // The schools of the login company with the filters, schools in use first. None when the read
    // failed (already reported).
    std::optional<QList<SchoolRow>> list(const SchoolFilter& filter) const;

    // Inserts a new school with the next code, or updates the picked one, in one transaction.
    // Refused when a mandatory input is empty, a text does not fit its column, a new school's
    // short name is taken, no code is left, or the picked school was deleted meanwhile.
    // `savedCode` receives the saved school's code.
    Outcome save(const SchoolInput& input, QString* savedCode = nullptr);

    // Deletes the school's row (only that row) in one transaction; refused, naming them, while rows
    // refer to the school, when it is gone already (or, without a message, when no code is given).
    Outcome remove(const QString& code);
};
