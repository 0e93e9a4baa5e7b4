#pragma once

#include <QString>

// Text helpers that only the terminal's windows use.

// The weekday letter ("일" .. "토") of a date written "YYYYMMDD"; empty when the text is no date.
QString gfWeekDayName(const QString& yyyymmdd);
