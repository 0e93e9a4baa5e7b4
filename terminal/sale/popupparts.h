#pragma once

#include <QFont>
#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;
class QWidget;

// What the terminal's pop-up windows share: their font, their large buttons and the dark title
// band with its red close key.
namespace popupparts {

QFont boxFont(double size = 11);

// A bold button of the given height that Enter in a box never presses.
QPushButton* button(QWidget* parent, const QString& caption, int minHeight = 40);

// The title band on top of `outer`; `title` receives its label when asked for. Returns the close key.
QPushButton* titleBand(QWidget* window, QVBoxLayout* outer, const QString& caption, QLabel** title = nullptr);

}  // namespace popupparts

// Retypes a business-registration number box while it is typed (bizNoFormatted), caret at the end.
void gsBizNoFormat(QLineEdit* box, const QString& typed);
