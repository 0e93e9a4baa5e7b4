#pragma once

#include "outcome.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// The exclusive variants of one garment item (C_TRANSUNIFORM): a colour, fabric, pattern or
// buttons of its own that only some schools wear, and the schools of each variant code
// (C_TRANSSCHOOL). A variant code ("TS01") names one school set, shared by every item that has a
// variant of that code. No widgets here; the dialog shows what comes back.

struct VariantRow {
    QString code;      // TRANSCD followed by TRANSSEQ
    QString itemCode;
    QString itemName;  // empty when the item row is gone
    QString color;
    QString fabric;
    QString pattern;
    QString buttons;
    QString useYn;
    qint64 schools = 0;  // assigned schools in use
};

struct VariantSchool {
    QString schoolCd;
    QString levelName;     // common-code group 25
    QString divisionName;  // common-code group 24
    QString schoolName;
};

struct VariantInput {
    QString itemCode;  // empty: no item, nothing can be saved
    QString code;      // empty: a new variant
    QString color;
    QString fabric;
    QString pattern;
    QString buttons;
    bool inUse = false;
    QStringList schools;  // the assigned schools as listed
};

class ItemVariants {
public:
    // Column sizes in CP949 bytes.
    static constexpr int kColorBytes = 40;
    static constexpr int kFabricBytes = 40;
    static constexpr int kButtonBytes = 4;
    static constexpr int kPatternBytes = 100;
    static constexpr int kLastNumber = 99;

    // The variants of the item (trimmed code), by number. None when the read failed (already
    // reported).
    std::optional<QList<VariantRow>> list(const QString& itemCode) const;

    // The list cells of a variant: "사용" or "보류", and the number of its schools or "보류".
    QString useCell(const VariantRow& row) const;
    QString schoolsCell(const VariantRow& row) const;
    bool held(const VariantRow& row) const;

    // The schools in use that wear the item and are not in the variant code's set, each once, by
    // level order and name. `levelCode` "**" or empty keeps every level; `divisionEntry` is the
    // position of the chosen division filter (0 all, 1 boys' and mixed schools, 2 girls' and mixed
    // schools, 3 mixed schools only). None when the read failed (already reported).
    std::optional<QList<VariantSchool>> unassignedSchools(const QString& itemCode, const QString& variantCode,
                                                         const QString& levelCode, int divisionEntry) const;
    // The schools in use of the variant code's set, whatever item they wear, in the same order.
    std::optional<QList<VariantSchool>> assignedSchools(const QString& variantCode) const;

    // Inserts a new variant (its number drawn inside the transaction) or updates the given one,
    // then writes its school set; all in one transaction. With exactly one school listed the
    // variant is saved and message 8001 comes back, its schools untouched. `savedCode` receives
    // the variant's code.
    Outcome save(const VariantInput& input, QString* savedCode = nullptr);
};
