/*
 * Shows an outcome's text, else its nonzero catalogue number, else nothing.
 */
#include "outcome.h"

#include "messages.h"

void gsShowOutcome(const Outcome& outcome)
{
    if (!outcome.text.isEmpty())
        gfMessageText(outcome.text);
    else if (outcome.message != 0)
        gfMessage(outcome.message);
}
