#pragma once

#include "multiselectpicker.h"

#include <QString>

class QDialog;
class QFrame;
class QGroupBox;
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

// A list window: modal, the design's size in twips kept inside a 1024 x 768 display, blue.
void listWindow(QDialog* window, int widthTwips, int heightTwips);
// The light-grey panel the list windows hold their filters on.
QFrame* greyPanel(QWidget* parent);

// The school picker's captions: middle schools, high schools, kids.
MultiSelectPicker::Texts schoolPickerTexts();

// A framed filter of a list window: `content` under its caption.
QGroupBox* filterBox(QWidget* parent, const QString& title, QWidget* content);

// The title band on top of `outer`; `title` receives its caption label. Returns the close key "X".
QPushButton* titleBand(QWidget* window, QVBoxLayout* outer, const QString& caption, QLabel** title);

}  // namespace aftersaleparts
