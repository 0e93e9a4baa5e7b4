#pragma once

#include <QString>

// An order of a shop, by its key in S_ORDERHEAD and the tables under it.
struct OrderKey {
    QString company;
    QString storeCd;
    QString ordDt;
    QString ordSeq;
};
