#pragma once

#include <QList>
#include <functional>
#include <QString>
#include <QVariant>

// The company's schools (C_SCHOOL): the list of the school master, its save and its deletion.
// No widgets: the screen TORVA110 turns the results into its grid and its messages.
namespace schoolmaster {

// Limits of the stored texts, in CP949 bytes.
inline constexpr int kNameBytes = 10;
inline constexpr int kFullNameBytes = 22;
// School codes are three digits; the numbering stops after this one.
inline constexpr int kLastCode = 999;

// The list's filters; an empty (after trimming) text filters nothing.
struct Filter {
    QString level;
    QString division;
    QString shortName;
    bool withoutGarmentsOnly = false;
};

// One listed school. The counts are null when the school has no garment in use for that gender.
struct Row {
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

// The texts of grid columns 6 and 7: blank for the gender a single-gender school has not, "보류"
// when the school has no garment in use for the gender, otherwise the count (0 blank).
QString boysCell(const Row& row);
QString girlsCell(const Row& row);

// The schools of the login company with the filters, schools in use first. False when the read
// failed (already reported).
bool list(const Filter& filter, QList<Row>& rows);

struct Input {
    QString code;  // empty for a new school
    QString level;
    QString division;
    QString fullName;
    QString shortName;
    bool inUse = true;
};

enum class SaveStatus {
    Saved,
    MissingMandatory,  // level, division or short name empty: message 22
    DuplicateName,     // a new school with a short name already used: message 24
    CodesExhausted,    // every code up to 999 is numbered
    Vanished,          // the school was deleted by someone else before this update
    Failed,            // a statement failed (already reported)
};

struct SaveResult {
    SaveStatus status = SaveStatus::Failed;
    QString code;  // the saved school's code
};

// Inserts a new school with the next code, or updates the picked one, in one transaction.
SaveResult save(const Input& input);

// The message shown when no code is left for a new school.
QString codesExhaustedText();
QString vanishedText();

// Deletes the school's row (only that row) in one transaction. False on failure (reported).
bool remove(const QString& code);

// Test seam: runs between choosing a new school's code and inserting it.
void setBeforeInsertHook(std::function<void(const QString& code)> hook);

}  // namespace schoolmaster
