#pragma once

#include "database.h"
#include "outcome.h"

#include <QDate>
#include <QString>

#include <optional>

// The daily summary sheet's five statements. "The day" is the period's last day; "to date" is
// the whole period. Brand and shop are codes, empty for all.
class DailySummary {
public:
    struct Filter {
        QString company;
        QString brand;
        QString store;
        QDate start;
        QDate end;
    };

    // Refused (message 8075) when the period ends before it starts.
    Outcome checkPeriod(const Filter& filter) const;

    // Units by the item's season and gender, twelve rows in display order: GB1, GB2, GB3, CNT01 ..
    // CNT07 (tops, bottoms, shirts, vests, summer tops, summer bottoms, sportswear), DISP_SEQ. A
    // sale counts on its hand-over date, a returned line negative on its return date.
    std::optional<RecordSet> units(const Filter& filter) const;
    // Takings by account: PAYNAME, DAYAMT, APPAMT, DISPSEQ, then "매출합계". DAYACCCANAMT and
    // ACCCANAMT are the account refunds ("계좌취소") within DAYAMT and APPAMT: on "계좌" and on
    // "매출합계", 0 elsewhere.
    std::optional<RecordSet> takings(const Filter& filter) const;
    // Open receivables by age: GB1 ("단기", "악성", "합계"), APPAMT, CNT, DISPSEQ.
    std::optional<RecordSet> receivables(const Filter& filter) const;
    // Card approvals by card company, "TOTAL" first: CARDNAME, APPAMT, CNT, DISPSEQ. `dayOnly`: the
    // approvals of the period's last day, else of the whole period.
    std::optional<RecordSet> cards(const Filter& filter, bool dayOnly) const;
};
