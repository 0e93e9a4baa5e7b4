#pragma once

#include <QFont>
#include <QMargins>
#include <QString>

class QFrame;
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

// What puts a title band on top of a window's layout: titleBand above, or a band of another look.
using TitleBandMaker = QPushButton* (*)(QWidget* window, QVBoxLayout* outer, const QString& caption, QLabel** title);

// The blue frame of a borderless pop-up: `window` filled blue, its layout with the band that `band`
// makes on top. `edge` is the blue left around the band and the body; its bottom width also
// parts the band from the body. `close` and `title` receive the band's close key and caption.
QVBoxLayout* blueFrame(QWidget* window, const QString& caption, QPushButton** close, QLabel** title = nullptr,
                       const QMargins& edge = QMargins(3, 3, 3, 3), TitleBandMaker band = titleBand);

// A panel on the light grey (`shade` in each of red, green and blue) the pop-ups hold their
// controls on, in black writing.
QFrame* greyFrame(QWidget* parent, const QString& name = QString(), int shade = 224);

}  // namespace popupparts

// Retypes a business-registration number box while it is typed (bizNoFormatted), caret at the end.
void gsBizNoFormat(QLineEdit* box, const QString& typed);
