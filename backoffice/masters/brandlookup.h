#pragma once

#include <QList>
#include <QString>

#include <optional>

// The code lookup behind the lookup dialog: the opener names the kind it wants, the dialog hands
// the chosen code and name back. "브랜드" (the company's brands) is the one kind served.

struct LookupRow {
    QString code;
    QString name;
};

class BrandLookup {
public:
    static inline const QString kBrandKind = QStringLiteral("브랜드");
    // The size of a brand's name (C_BRAND.BRANDNAME) in CP949 bytes.
    static constexpr int kNameBytes = 22;

    // The rows of a kind: for "브랜드" every brand of the login company, in use or not, only the
    // ones named exactly `name` (ignoring letter case and blanks at its ends) when it is not
    // blank. Any other kind has no statement and fails as a blank statement does. None when the
    // read failed (already reported).
    std::optional<QList<LookupRow>> query(const QString& kind, const QString& name) const;
};
