#pragma once

#include "garmentitems.h"
#include "outcome.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// The common sub-items of one base item (C_UNIFORM rows with a two-digit UNIFORMCOMSEQ) and the
// schools that wear each of them per student gender (C_SCHOOLUNIFORM). No widgets here; the
// dialog shows what comes back.

// What the item master hands to the sub-items dialog: its editor's codes and the row's caption.
struct SubItemContext {
    QString season;   // txtGT22
    QString gender;   // txtGT23
    QString sizeTab;  // txtGT26
    QString subMain;  // txtGT28
    QString uniType;  // txtCGT01
    QString itemSeq;  // characters 3-4 of the row's code
    QString mix;      // "0" or "1"
    QString caption;  // txtcodenm
};

// One listed sub-item.
struct SubItemRow {
    QString code;        // six characters: the base code and the sequence
    QString name;
    QString buttonText;  // as stored, its two lines joined by CR LF
    QString details;
    QString useYn;
    QString comSeq;
};

// One school of the assigned or the unassigned list.
struct SubItemSchool {
    QString schoolCd;
    QString levelName;
    QString divisionText;
    QString schoolName;
};

struct SubItemInput {
    QString comSeq;      // empty: a new sub-item
    QString name;
    QString buttonText;  // CR LF between its lines
    QString details;
    bool inUse = true;
    QString studentGender;  // "1" boys, "2" girls; anything else leaves the school rows alone
    QStringList schools;    // the schools listed as wearing it for that student gender
};

class SubItems {
public:
    // A sub-item is a row of the item table: its texts have the item's sizes in CP949 bytes.
    static constexpr int kNameBytes = GarmentItems::kNameBytes;
    static constexpr int kButtonBytes = GarmentItems::kButtonBytes;
    static constexpr int kDetailsBytes = GarmentItems::kDetailsBytes;
    static constexpr int kLastSeq = 99;

    // The student gender of a gender code: "1" for B, "2" for G, empty for any other.
    static QString studentGender(const QString& genderCode);

    // The base item's sub-items by sequence. An empty list when the context names no season.
    // None when the read failed (already reported).
    std::optional<QList<SubItemRow>> list(const SubItemContext& ctx) const;

    // The schools in use that wear the sub-item `comSeq` for the student gender (assigned), or
    // that do not (unassigned, limited to the schools of the gender's divisions). Only rows of the
    // item's own season count. The assigned list is empty when no sub-item or no student gender
    // is given. None when the read failed (already reported).
    std::optional<QList<SubItemSchool>> schools(const SubItemContext& ctx, const QString& comSeq,
                                                const QString& studentGender, bool assigned) const;

    // Refused when the context names no base item (or its row is gone), a required text is blank
    // (message 22) or a text does not fit its column. Reads the base row; writes nothing.
    Outcome check(const SubItemContext& ctx, const SubItemInput& input) const;

    // Inserts a new sub-item under the next sequence, or updates the given one, then, for a student
    // gender, brings its school rows of the item's season to the listed schools: rows that stay
    // keep their order and marks and take the use flag, rows of schools left out are deleted, new
    // ones inserted; rows of schools out of use are left alone. One transaction. `comSeq` receives
    // the stored sub-item's sequence.
    Outcome save(const SubItemContext& ctx, const SubItemInput& input, QString* comSeq = nullptr);

    // Deletes the sub-item `code` with all its school rows and its variants, refused (message 8080)
    // while any sale line names it. One transaction.
    Outcome remove(const SubItemContext& ctx, const QString& code);

private:
    Outcome checkContext(const SubItemContext& ctx) const;
};
