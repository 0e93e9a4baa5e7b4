#include "torva345.h"

TORVA345::TORVA345() : BackOfficeScreen(QStringLiteral("TORVA345"), QStringLiteral("고객 착용 사이즈")) {}
