/*
 * Unchecks a button that its group would otherwise hold down, and builds dialog buttons with
 * auto-default switched off.
 */
#include "uibuttons.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QPushButton>

namespace ui {

void releaseButton(QAbstractButton* button)
{
    if (!button || !button->isChecked())
        return;
    QButtonGroup* group = button->group();
    const bool groupExclusive = group && group->exclusive();
    const bool autoExclusive = button->autoExclusive();
    // Both kinds of exclusivity are lifted before setChecked(false), which Qt would ignore
    // otherwise, and only those found set are put back.
    if (groupExclusive)
        group->setExclusive(false);
    if (autoExclusive)
        button->setAutoExclusive(false);
    button->setChecked(false);
    if (autoExclusive)
        button->setAutoExclusive(true);
    if (groupExclusive)
        group->setExclusive(true);
}

QPushButton* dialogButton(const QString& name, const QString& caption, QWidget* parent)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    b->setAutoDefault(false);
    return b;
}

}  // namespace ui
