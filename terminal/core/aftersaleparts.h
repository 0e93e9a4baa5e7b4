#pragma once

#include "multiselectpicker.h"

#include <QString>

class QDialog;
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

// A list window: modal, the design's size in twips kept inside a 1024 x 768 display; its blue
// frame comes from popupparts::blueFrame with this band.
void listWindow(QDialog* window, int widthTwips, int heightTwips);

// A framed filter of a list window: `content` under its caption.
QGroupBox* filterBox(QWidget* parent, const QString& title, QWidget* content);

// The title band on top of `outer`; `title` receives its caption label. Returns the close key "X".
QPushButton* titleBand(QWidget* window, QVBoxLayout* outer, const QString& caption, QLabel** title);

// A borderless modal window of the design's size in twips (kept inside a 1024 x 768 display) on
// the blue ground, with its title band; `close` and `title` receive the band's close key and
// caption. Returns the window's layout, the band on top.
QVBoxLayout* blueWindow(QDialog* window, const QString& name, const QString& caption, int widthTwips, int heightTwips,
                        QPushButton** close, QLabel** title);

// The school picker (grids SPLVL1-3 "중 등", "고 등", "KIDS", its "적용" cmdRun1 and "취소" cmdExit1)
// and the item picker (grids SPSubM1-3 "주품목", "부품목", "별매품", cmdRun2 and cmdExit2) of a
// list window, opened by `opener` at the design's place in twips, kept inside the window.
MultiSelectPicker* schoolPicker(QPushButton* opener, QWidget* host, int leftTwips, int topTwips);
MultiSelectPicker* itemPicker(QPushButton* opener, QWidget* host, int leftTwips, int topTwips);

}  // namespace aftersaleparts
