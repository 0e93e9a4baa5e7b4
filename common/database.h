#pragma once

// Database access of both programs, the one header their callers include: the three connections
// and their settings (dbconnection.h), transactions with the statement audit and the error log
// (dbtransaction.h), reads and writes on the main connection (dbstatements.h) and MAX + 1 numbering
// (dbnumbering.h).

#include "dbconnection.h"
#include "dbnumbering.h"
#include "dbstatements.h"
#include "dbtransaction.h"
