#pragma once

#include "sqlparams.h"

#include <QObject>
#include <QString>

#include <functional>

class QLineEdit;
class QWidget;

// Helpers the screens share for their text boxes and windows.

// Empties every text box and releases every option button, check box and graphical toggle button
// of the window, last control first. Combo boxes, labels and grids keep their content; releasing a
// button raises no click.
void gsFormClear(QWidget* window);

// Amount typing aid, called from the box's change handler: keeps the digits (and a leading "-"),
// shows them grouped by thousands and puts the caret at the end. "-" and "0-" become "-", so a
// minus typed behind a shown 0 starts a negative amount.
void gsNumberFormat(QLineEdit* box);

// A text box holding text gets the focus with all its text selected; any other control, or an
// empty box, is left alone.
void gsTextSelectAll(QWidget* control);

// The same once the focus has settled in the box, as a box's focus-in wants it (a click places
// the caret after the focus arrives). A box that has lost the focus by then is left alone: taking
// it back would bring its screen to the front over the one the user went to.
void gsSelectAllLater(QWidget* box);

// The box's text ready to be bound as a statement value: cut to the box's maximum length counted
// in CP949 bytes, never inside a character. The box keeps the text as typed, so preparing it again
// gives the same value.
QString gsTextQuoteEscape(QLineEdit* box);

// Telephone typing aid: removes "-", blanks and "." from `text` (the caller's variable too) and
// shows the digits grouped with dashes ("02" numbers with a two-digit area code); a number too
// long for its pattern, or an empty one, leaves the box as it is. The caret goes to the end.
void gsTelFormat(QLineEdit* box, QString& text);

// Date typing aid: removes "-", blanks and "." from `text` and shows up to eight digits as
// YYYY, YYYY-M(M) or YYYY-MM-D(D); an empty text or more than eight characters leave the box as
// it is. The caret goes to the end.
void gsDateFormat(QLineEdit* box, QString& text);

// The number of the login company's rows of `table` that also meet `extraCondition`, a condition
// beginning with "AND" whose values are '?' placeholders bound from `params`. 0 when the table
// name is not a plain identifier, when the read fails, or when the count exceeds 32767.
short gfRowCount(const QString& table, const QString& extraCondition = {},
                 const SqlParams& params = {});

// Moves the focus on from `from` (or from the focused widget) as a typed Tab does.
void gsSendTab(QWidget* from = nullptr);

// Makes Enter (and the keypad's Enter) in `box` move the focus on as a typed Tab does. The key is
// consumed, so the box never sees it.
void gsEnterMovesFocus(QWidget* box);

// Runs `check` whenever the focus leaves `box` for another control of the box's own screen (a
// child window of the back office's window area, or a window), once the focus has settled there.
// Going to the menu, the main window's tree or number box, another screen or another window (a
// message box) runs nothing, so that a box whose content is refused never holds the user on its
// screen.
void gsOnLeaving(QWidget* box, std::function<void()> check);

// Marks an input as mandatory with the light green (&H00C0FFC0&) that message 22 refers to, or as
// optional (white).
void gsMarkMandatory(QWidget* input, bool mandatory = true);
