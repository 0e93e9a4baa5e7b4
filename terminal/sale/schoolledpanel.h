#pragma once

#include "g2bpurchase.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// The sale screen's panel "학교별 주관구매 명세": for the chosen school's contract of a model year
// and season, how many students of its roster have bought with the school's payment, and the list
// of the roster with those purchases, then the school-paid buyers who are not on it. It only
// reads. No widgets here.
//
// A contract stored for both seasons ('A') counts under either season on show. Every purchase is
// counted and listed once, however many contracts (brands) of the school its date falls in.

struct SchoolLedScope {
    QString schoolCd;
    QString year;    // the day's model year
    QString season;  // the season on show, "N" or "S"
};

using SchoolLedLine = g2b::StudentLine;

class SchoolLedPanel {
public:
    static constexpr int kShownRows = 30;     // the list always shows at least this many rows
    static constexpr int kNameBytes = 40;     // 20 characters
    static constexpr int kTelChars = 13;

    // The summary line: the school's name, then " 남[b/B]  여[g/G]  전체[a/A]", bought against the
    // roster. The name alone (and a blank) when the contract has no roster; empty when the school has
    // no contract of the year and season. No value when the read failed.
    std::optional<QString> summary(const SchoolLedScope& scope, const QString& schoolNm);

    // The roster with each student's purchase (in roster order), then the buyers not on any roster
    // of the school (by sale date). A trimmed name narrows both to names containing it, a
    // telephone to purchases whose telephone contains its digits, dashes ignored on both sides.
    // Typed texts are matched literally. No value when the read failed.
    std::optional<QList<SchoolLedLine>> list(const SchoolLedScope& scope, const QString& name, const QString& tel);

    // The eight cells of a line as the grid shows them: the amount "##,##0", the date "####-##-##".
    static QStringList cells(const SchoolLedLine& line);
};
