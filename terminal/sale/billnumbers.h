#pragma once

#include "outcome.h"

#include <QString>

#include <functional>

// Bill numbers of the opened shop. A number is the last digit of the workstation's year, the shop
// code, a series letter and a four-digit sequence ("601A0001"); series A runs to 9999, then B
// starts again at 0001, up to Z9999. C_BILLNO keeps the last number drawn per company, year digit
// and shop, and is never reset: a year digit that recurs goes on where it stopped.

// Draws the next bill number of gsCompany and the shop `storeCd` into `billNo`, the year digit taken from
// the terminal's clock (not the business date). It runs in the caller's transaction (or its own
// when there is none), so a rollback of the caller gives the number back. The counter moves by
// compare-and-set: a terminal that moved it meanwhile makes this one read it again, so two
// terminals never get the same number. Anything but done leaves `billNo` empty and the caller's
// transaction to be rolled back: refused with a text past Z9999 or on an unreadable counter row,
// failed when the database layer has reported a failure.
Outcome gfNewBillNo(const QString& storeCd, QString* billNo);

// Test seam: runs between the read of the counter (letter and sequence as read; both empty when
// there is no row yet) and its advance, so that a test can move it from another connection.
void setBillNoRaceHook(std::function<void(const QString& letter, const QString& seq)> hook);
