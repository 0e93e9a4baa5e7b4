#pragma once

#include "outcome.h"

#include <QDate>
#include <QString>

// The terminal's part of the demonstration history (demohistory.h): the shops' days before
// `today`, each opened at the day opening, with a stock move to the second shop and the sales
// rung up, saved and paid as at the sale screen, by the company and user of the login. Runs
// inside the caller's transaction; false with the reason when a step did not go through.
bool gfDemoTerminalHistory(const QDate& today, QString* error);

// "step: why" for a step of the history that did not go through, in the catalogue's words.
QString gfDemoOutcomeText(const QString& step, const Outcome& outcome);
