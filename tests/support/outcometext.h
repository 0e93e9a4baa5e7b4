#pragma once

#include "outcome.h"

#include <QString>

// An outcome as one comparable text: "done", "refused 22", "refused: <text>" or "failed".
inline QString what(const Outcome& o)
{
    if (o.isFailed())
        return QStringLiteral("failed");
    const QString kind = o.ok() ? QStringLiteral("done") : QStringLiteral("refused");
    if (!o.text.isEmpty())
        return kind + QStringLiteral(": ") + o.text;
    return o.message ? kind + QStringLiteral(" %1").arg(o.message) : kind;
}
