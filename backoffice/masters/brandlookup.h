#pragma once

#include <QList>
#include <QString>

// The code lookup behind the lookup dialog: the opener names the kind it wants, the dialog hands
// the chosen code and name back. "브랜드" (the company's brands) is the one kind served.

// Alive for the whole run of the back office: the opener writes the kind before showing the
// dialog and reads the code and name after it has closed.
extern QString gsLookupKind;
extern QString gsLookupCode;
extern QString gsLookupName;

struct LookupRow {
    QString code;
    QString name;
};

class BrandLookup {
public:
    static inline const QString kBrandKind = QStringLiteral("브랜드");

    // The rows of a kind: for "브랜드" every brand of the login company, in use or not, only the
    // ones named exactly `name` (ignoring letter case and blanks at its ends) when it is not
    // blank. Any other kind has no statement and fails as a blank statement does. False when the
    // read failed (already reported).
    bool query(const QString& kind, const QString& name, QList<LookupRow>& rows) const;
};
