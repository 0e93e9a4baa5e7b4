/*
 * Supplies the store tests with a fixture that inserts brands and shops by plain SQL, so a test's
 * starting rows do not depend on the save code it checks. Both insert helpers default to company
 * 01, and a test passes another company to plant a row that must stay out of sight. shopText reads
 * one column back by the same company and shop code.
 */
#pragma once

#include "dbtest.h"
#include "login.h"

#include <QString>

// Brands and shops written straight into the tables, for the store screen's tests.
class StoreTest : public DbTest {
protected:
    void addBrand(const QString& code, const QString& name, const QString& useYn = QStringLiteral("Y"),
                  const QString& company = QStringLiteral("01"))
    {
        exec(QStringLiteral("INSERT INTO C_BRAND (COMPANY, BRANDCD, BRANDNAME, USEYN) VALUES (?, ?, ?, ?)"),
             {company, code, name, useYn});
    }

    // A shop of kind `kind` with the other columns a save writes filled in.
    void addShop(const QString& code, const QString& name, const QString& kind = QStringLiteral("1"),
                 const QString& brand = QStringLiteral("01"), const QString& useYn = QStringLiteral("Y"),
                 const QString& company = QStringLiteral("01"))
    {
        // REMARK 'OLD', CURRYYYY '2020', POSID 'POS0000001' and REGUSER 'old' serve as markers:
        // tests compare with them to prove that a save left a row or column untouched, so changing
        // one here breaks those expectations.
        exec(QStringLiteral("INSERT INTO C_STORE (COMPANY, STORECD, STOREGB, STORENAME, STOREFULLNAME, STORECEO, "
                            "STORETEL, STOREADDRES, USEYN, BRANDCD, VANCD, POSID, CASHBOX, PRTPORT, PRTTYPE, "
                            "PRTSPEED, SET01, SET02, SET03, SET04, SET05, SET06, SET07, SET08, SET09, SET10, "
                            "CURRYYYY, REMARK, REGDT, REGUSER) "
                            "VALUES (?, ?, ?, ?, ?, 'CEO', '02-1', 'ADDR', ?, ?, '*', 'POS0000001', 'N', 1, 'C', "
                            "'9600', '1', '2', '2', '1', '1', '1', '1', '2', '2', '2', '2020', 'OLD', "
                            "'2020-01-01 00:00:00', 'old')"),
             {company, code, kind, name, name + QStringLiteral(" FULL"), useYn, brand});
    }

    QString shopText(const QString& code, const QString& column, const QString& company = QStringLiteral("01"))
    {
        // A column name cannot be bound as a parameter, so it is joined into the SQL text.
        return scalar(QStringLiteral("SELECT ") + column + QStringLiteral(" FROM C_STORE WHERE COMPANY = ? AND STORECD = ?"),
                      {company, code})
            .toString();
    }
};
