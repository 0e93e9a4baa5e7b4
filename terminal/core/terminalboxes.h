#pragma once

class QLineEdit;

// Typing rules the terminal's pop-ups share for their text boxes.

// Entering the box selects its whole text.
void gsSelectAllOnEntry(QLineEdit* box);

// A telephone box: its text is grouped by gsTelFormat after every change, a text the program sets
// included. A number of the "02" area stops at 12 characters: once the box holds more than 11
// characters and begins with "02", every further key that would type into it is refused,
// Backspace and a paste included; Enter, Tab and Escape keep their work. The box's maximum length
// is the caller's.
void gsTelBox(QLineEdit* box);
