/*
 * Paints buttons and builds the title band of the after-sale windows through style sheets.
 * titleBand() hands back the close key unconnected, so the caller decides what it does.
 */
#include "aftersaleparts.h"

#include "popupparts.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace aftersaleparts {

void paint(QPushButton* b, const QString& colour)
{
    // Setting the sheet replaces the earlier one, so a button can be repainted at will.
    b->setStyleSheet(QStringLiteral("QPushButton { background: %1; border: 1px solid #606060; }").arg(colour));
}

QPushButton* titleBand(QWidget* window, QVBoxLayout* outer, const QString& caption, QLabel** title)
{
    auto* band = new QFrame(window);
    band->setObjectName(QStringLiteral("titleBand"));
    // The selector names the frame because QLabel derives from QFrame and would take a plain
    // QFrame rule as well.
    band->setStyleSheet(QStringLiteral("QFrame#titleBand { background: rgb(128, 128, 255); }"));
    auto* bandRow = new QHBoxLayout(band);
    bandRow->setContentsMargins(8, 2, 2, 2);
    auto* label = new QLabel(caption, band);
    label->setObjectName(QStringLiteral("lblFTitle1"));
    QFont titleFont = popupparts::boxFont(13);
    titleFont.setBold(true);
    label->setFont(titleFont);
    label->setStyleSheet(QStringLiteral("QLabel { color: rgb(255, 255, 0); }"));
    bandRow->addWidget(label, 1);
    auto* close = new QPushButton(QStringLiteral("X"), band);
    close->setObjectName(QStringLiteral("lblFExit1"));
    QFont exitFont = popupparts::boxFont(15.75);
    exitFont.setBold(true);
    close->setFont(exitFont);
    close->setFixedSize(36, 28);
    close->setAutoDefault(false);
    close->setFocusPolicy(Qt::NoFocus);
    close->setStyleSheet(QStringLiteral("QPushButton { background: rgb(255, 0, 0); color: white; border: none; }"));
    bandRow->addWidget(close);
    // The band is appended, so it ends up on top only if `outer` is still empty.
    outer->addWidget(band);
    if (title)
        *title = label;
    return close;
}

}  // namespace aftersaleparts
