#pragma once

#include <QString>
#include <functional>

// The numbered message catalogue, the plain warning box, and the shape of an error report (the
// error log itself is the database layer's: gsErrorLog in dbtransaction.h).

enum class MsgKind { Warning, Caution, Information, Question };  // S, E, I, Q

struct CatalogueEntry {
    MsgKind kind;
    QString text;
};

// The catalogue entry of a number; false when the number is not in the catalogue.
bool gfMessageLookup(int number, CatalogueEntry* entry);
QString gfMessageTitle(MsgKind kind);

// What a box shows; the sink returns the platform's answer number (1 OK, 6 Yes, 7 No).
struct ShownMessage {
    MsgKind kind;
    QString title;
    QString text;
    int number = 0;  // the catalogue number, 0 for a text made at run time
};

class MessageSink {
public:
    virtual ~MessageSink() = default;
    virtual int show(const ShownMessage& message) = 0;
};

// Replaces the sink (tests); nullptr restores the default.
void setMessageSink(MessageSink* sink);
MessageSink* messageSink();
// The default sink: standard error (answering No to questions) until a program with windows sets
// its boxes (gsUseMessageBoxes in the widget library); nullptr restores standard error.
void setDefaultMessageSink(MessageSink* sink);

// The answer of the last box as text ("1", "6", "7"), "NO" when no box was shown.
extern QString gsMsgResult;

// Shows a catalogue message; "OK" for OK or Yes, "NO" for No, empty when nothing was shown.
QString gfMessage(int number, const QString& text = {});
// Shows a text made at run time in a warning box; "OK".
QString gfMessageText(const QString& text, const QString& kind = {}, const QString& caption1 = {},
                      const QString& caption2 = {});

// An error as the error log takes it.
struct ErrorInfo {
    QString number;
    QString description;
    // A passing condition (another program holds the database): shown, but no error row, which
    // could not be written now anyway.
    bool transient = false;
    // The connection to the database was lost (db::errorInfo says when): the user is told so in
    // place of the driver's text.
    bool connectionLost = false;
    // What the user is shown when it is not the description: a database failure is shown in the
    // program's own words, while the driver's text goes to the error row.
    QString shown = {};
};

// The database layer's own words for a failure, shown in place of the driver's text.
enum class DbFailure {
    Statement,         // the server refused a statement
    ConnectionLost,    // the connection was lost; nothing of the unit was stored
    LockWait,          // another terminal held a row or the database longer than the set wait
    RefusedCharacter,  // a text holds a character the database cannot store
    CannotConnect,     // the program cannot reach its database at its start
};
QString gfDbFailureText(DbFailure kind);

// How the program ends itself; tests replace it to observe the end.
void setTerminateHandler(std::function<void(int)> handler);
void gsTerminate(int code);

