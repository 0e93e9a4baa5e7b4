#pragma once

#include "cp949check.h"

#include <QValidator>

class QLineEdit;
class QPlainTextEdit;
class QTextEdit;

// Input boxes limited in CP949 bytes, the unit of the columns they are saved into, so that what
// the user sees is what is stored.

// Accepts a text only when it fits `bytes` CP949 bytes and every character can be written in
// CP949. Never Intermediate: a box undoes an edit the validator refuses, so a typed key, an input
// method's committed syllable or a paste that would not fit leaves the box as it was.
class Cp949LengthValidator : public QValidator {
    Q_OBJECT
public:
    explicit Cp949LengthValidator(int bytes, QObject* parent = nullptr);

    int bytes() const { return m_bytes; }
    void setBytes(int bytes) { m_bytes = bytes; }

    State validate(QString& input, int& pos) const override;

    // The last text refused and where its caret stood, so that the box can take the part of a
    // refused paste that fits.
    QString refusedText() const { return m_refused; }
    int refusedCursor() const { return m_refusedCursor; }

private:
    int m_bytes;
    mutable QString m_refused;
    mutable int m_refusedCursor = 0;
};

// Limits the box to `bytes` CP949 bytes: typing past the limit and a character CP949 cannot write
// are refused with a beep, the box unchanged; a character no database stores (a NUL a paste
// brings) is dropped, the rest of the edit taken. A paste (or a drop) too long for the room left
// is cut at the last whole character that fits, and the user is told once, in a message after
// the edit, how many of its characters were taken; one that holds a character CP949 cannot
// write, or for which no room is left, is refused whole. Replaces the
// box's validator. The box's maximum length is lifted to 32767, since a limit in characters
// would cut a paste before the byte check could refuse it. setText() is not checked (Qt does not
// validate it): a program that sets a text too long has it refused at save by
// gfCheckCp949Fields. Calling it again changes the limit.
void gsLimitCp949(QLineEdit* box, int bytes);

// The same for multi-line boxes holding plain text (a QTextEdit stops taking rich text). They have
// no validator: a character no database stores is dropped from an edit as above, and an edit that
// makes a fitting text not fit, typed or set by the program, is undone
// by putting the text before it back (which ends the box's undo history), with a beep. A text
// already over the limit can still be edited, so it can be shortened; the save check refuses it.
void gsLimitCp949(QPlainTextEdit* box, int bytes);
void gsLimitCp949(QTextEdit* box, int bytes);

// Save-time check: for the first field that cannot be stored whole, shows cp949Overflow's
// message (through gfMessageText) and returns false; true when every field fits.
bool gfCheckCp949Fields(const QList<Cp949Field>& fields);
