#pragma once

// For the database layer's own files only: what the statements on the main connection do around
// themselves (their audit row, the measurement seam, the error rows kept on disk).

#include "dbtransaction.h"

#include <QString>

#include <functional>

namespace db {

extern std::function<void(StatementTarget, const QString&, const SqlParams&)> g_statementHook;

// The audit row of a statement about to run on the main connection.
void writeAudit(const QString& text);

// The main database answered outside a transaction: the error rows kept on disk go in now. The
// caller's last error stays as its statement left it.
void afterMainSuccess();

// The main connection after a failed statement; inside a transaction the outermost level checks it
// when it ends, since the transaction is lost with the connection anyway.
void afterMainFailure();

// The main connection could not be opened. Where the error rows are kept on disk (the terminal),
// the user hears that the server is out of reach: every press of a button would otherwise fail
// without a word. Elsewhere it stays unreported here, as it always was.
void reportUnopened(const QString& label);

}  // namespace db
