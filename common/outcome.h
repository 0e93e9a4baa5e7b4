#pragma once

#include <QString>

// What a screen's logic did with one request. The logic decides and the form shows: a logic class
// never opens a box itself, except for database failures, which the database layer reports once
// (Failed then carries nothing more to show).
struct Outcome {
    enum class Kind { Done, Refused, Failed };

    Kind kind = Kind::Done;
    int message = 0;  // a catalogue number to show, 0 for none
    QString text;     // a text made at run time to show instead (it names a field, a row, a code)

    static Outcome done(int message = 0) { return {Kind::Done, message, {}}; }
    static Outcome refused(int message) { return {Kind::Refused, message, {}}; }
    static Outcome refused(const QString& text) { return {Kind::Refused, 0, text}; }
    static Outcome failed() { return {Kind::Failed, 0, {}}; }

    bool ok() const { return kind == Kind::Done; }
    bool isRefused() const { return kind == Kind::Refused; }
    bool isFailed() const { return kind == Kind::Failed; }
};

// Shows what the outcome carries, if anything: its catalogue message or its text.
void gsShowOutcome(const Outcome& outcome);
