#pragma once

#include "g2bstatus.h"

#include <QString>

#include <functional>
#include <memory>

class QPrinter;

// The printed purchase statement of screen 210: one content (PurchaseStatement) made into a page
// on a printer and into a workbook file, cell for cell the same.

// The printer the statement goes to: the system's default printer, none when there is none.
// Tests hand in a PDF printer instead; an empty function restores the default.
using StatementPrinterFactory = std::function<std::unique_ptr<QPrinter>()>;
void setStatementPrinterFactory(StatementPrinterFactory factory);
std::unique_ptr<QPrinter> statementPrinter();

// A4 portrait, one page wide, row 6 (the column titles) on every page. False when the printer
// could not be started.
bool printStatement(const PurchaseStatement& statement, QPrinter& printer);

// The workbook at `path` (an existing file is overwritten: callers reserve a new name first).
// False when it could not be written.
bool writeStatementWorkbook(const PurchaseStatement& statement, const QString& path);

// The name of the saved copy in `folder`, never an existing file: "명세출력_" + the school's
// short name made safe + "(" + yyyyMMdd-HHmmss + ").xlsx". Reserved by creating it; empty when
// the folder cannot take it.
QString reserveStatementFile(const QString& folder, const QString& schoolName);
