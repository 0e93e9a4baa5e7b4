#pragma once

#include <QString>
#include <functional>

// The numbered message catalogue, the plain warning box and the error log.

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
    // The connection to the database was lost (db::errorInfo says when): where the error rows are
    // kept on disk, the user is told so in place of the driver's text.
    bool connectionLost = false;
};
// The provider's unspecified failure: reporting it ends the program without an error row.
inline const QString kFatalErrorNumber = QStringLiteral("-2147467259");

// Shows the error, then writes its C_ERROR row on the log connection (outside any transaction);
// ends the program on the fatal number or when the row cannot be written. Inside a transaction
// both wait for its end (gsReportDeferredErrors), so no box is open while the database is locked.
// Where the rows are kept on disk (db::keepUnwrittenErrorRows, the terminal), a row that cannot be
// written is kept and the program runs on, and a lost connection is shown as kConnectionLostText.
void gsErrorLog(const ErrorInfo& error, const QString& label, const QString& extra = {});
// Shows and logs the errors reported while a transaction was open; the database calls it when the
// outermost level ends, telling whether the unit ended with its connection lost: then every error
// of it is that loss, shown once.
void gsReportDeferredErrors(bool connectionLost = false);

inline const QString kConnectionLostText = QStringLiteral(
    "서버와의 연결이 끊어졌습니다.\r\n"
    "승인된 결제는 보관되어 있으며 연결이 돌아오면 저장됩니다.\r\n"
    "잠시 후 다시 시도하십시오.");

// How the program ends itself; tests replace it to observe the end.
void setTerminateHandler(std::function<void(int)> handler);
void gsTerminate(int code);

