#pragma once

class QAbstractButton;

namespace ui {

// Releases a checked button even when it belongs to an exclusive group (Qt keeps one button of
// such a group pressed otherwise). Only toggled() is raised, never clicked().
void releaseButton(QAbstractButton* button);

}  // namespace ui
