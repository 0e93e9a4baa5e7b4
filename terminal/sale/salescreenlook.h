#pragma once

// The sale screen's own colours and captions, shared by the files the screen is built from.

#include <QString>

namespace salescreen {

inline const QString kChosen = QStringLiteral("#FFFFC0");  // a chosen level, season, item, year or size
inline const QString kItem = QStringLiteral("#C0FFC0");    // item buttons
inline const QString kYear = QStringLiteral("#8080FF");    // year buttons
inline const QString kSize = QStringLiteral("#C0FFFF");    // size buttons
inline const QString kWindow = QStringLiteral("#C0C0FF");
inline const QString kPos = QStringLiteral("POS");
inline const QString kManual = QStringLiteral("수기");
inline const QString kGeneralSale = QStringLiteral("일반판매");

// "\r\n" shows as a second caption line.
inline QString caption(const QString& stored)
{
    return QString(stored).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

}  // namespace salescreen
