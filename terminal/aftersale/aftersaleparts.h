#pragma once

#include <QString>

class QLabel;
class QPushButton;
class QVBoxLayout;
class QWidget;

// What the after-sale windows share: the light-blue title band with its yellow caption and red
// close key, and the colours of their list buttons.
namespace aftersaleparts {

inline const QString kListButton = QStringLiteral("#C0FFC0");    // light green
inline const QString kChosenButton = QStringLiteral("#FFFFC0");  // light yellow: the last list shown
inline const QString kExitButton = QStringLiteral("#FFC0C0");    // light red

void paint(QPushButton* b, const QString& colour);

// The title band on top of `outer`; `title` receives its caption label. Returns the close key "X".
QPushButton* titleBand(QWidget* window, QVBoxLayout* outer, const QString& caption, QLabel** title);

}  // namespace aftersaleparts
