#pragma once

class QAbstractButton;
class QPushButton;
class QString;
class QWidget;

namespace ui {

// Releases a checked button even when it belongs to an exclusive group (Qt keeps one button of
// such a group pressed otherwise). Only toggled() is raised, never clicked().
void releaseButton(QAbstractButton* button);

// A push button of a dialog, acting only when clicked: Enter in a box or a grid of the dialog must
// not press it as the dialog's default button.
QPushButton* dialogButton(const QString& name, const QString& caption, QWidget* parent);

}  // namespace ui
