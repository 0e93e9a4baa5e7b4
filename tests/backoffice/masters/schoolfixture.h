#pragma once

#include "dbtest.h"

#include <QString>

// Schools and garment items of company "01" for the school tests.
class SchoolTest : public DbTest {
protected:
    void addSchool(const QString& code, const QString& name, const QString& level = QStringLiteral("1"),
                   const QString& division = QStringLiteral("3"), const QString& useYn = QStringLiteral("Y"),
                   const QString& fullName = {})
    {
        exec(QStringLiteral("INSERT INTO C_SCHOOL (COMPANY, SCHOOLCD, SCHOOLNAME, SCHOOLFULLNAME, SCHOOLLEVEL, "
                            "SCHOOLDIVIDE, USEYN) VALUES ('01', ?, ?, ?, ?, ?, ?)"),
             {code, name, fullName.isEmpty() ? name + QStringLiteral("학교") : fullName, level, division, useYn});
    }

    // An item of C_UNIFORM; `mix` '1' is worn by both genders.
    void addItem(const QString& season, const QString& divide, const QString& seq, const QString& name,
                 int dispSeq, const QString& mix = QStringLiteral("0"), const QString& useYn = QStringLiteral("Y"),
                 const QString& comSeq = {})
    {
        exec(QStringLiteral("INSERT INTO C_UNIFORM (COMPANY, SEASON, DIVIDE, UNIFORMSEQ, UNIFORMCOMSEQ, UNIFORMNAME, "
                            "SUBMAIN, UNITYPE, MIXUNIFORM, USEYN, DISP_SEQ) VALUES ('01', ?, ?, ?, ?, ?, '1', '01', ?, ?, ?)"),
             {season, divide, seq, comSeq.isNull() ? QStringLiteral("") : comSeq, name, mix, useYn, dispSeq});
    }

    // A worn row with a button order and a mandatory mark set by other screens.
    void addWorn(const QString& school, const QString& gender, const QString& season, const QString& divide,
                 const QString& seq, int dispSeq = 7, const QString& useYn = QStringLiteral("Y"))
    {
        exec(QStringLiteral("INSERT INTO C_SCHOOLUNIFORM (COMPANY, SCHOOLCD, SEASON, SUDIVIDE, DIVIDE, UNIFORMSEQ, "
                            "UNIFORMCOMSEQ, USEYN, DISP_SEQ, BASESELECT) VALUES ('01', ?, ?, ?, ?, ?, '', ?, ?, '1')"),
             {school, season, gender, divide, seq, useYn, dispSeq});
    }

    // The standard set: boys' and girls' winter jackets, an all-season shirt worn by both, a
    // summer shirt, and a held winter coat.
    void addStandardItems()
    {
        addItem(QStringLiteral("N"), QStringLiteral("B"), QStringLiteral("01"), QStringLiteral("자켓남"), 1);
        addItem(QStringLiteral("N"), QStringLiteral("G"), QStringLiteral("01"), QStringLiteral("자켓여"), 2);
        addItem(QStringLiteral("A"), QStringLiteral("U"), QStringLiteral("01"), QStringLiteral("셔츠"), 3, QStringLiteral("1"));
        addItem(QStringLiteral("S"), QStringLiteral("B"), QStringLiteral("02"), QStringLiteral("하복남"), 4);
        addItem(QStringLiteral("N"), QStringLiteral("B"), QStringLiteral("03"), QStringLiteral("코트"), 5,
                QStringLiteral("0"), QStringLiteral("N"));
    }

    qint64 auditRows() { return auditScalar(QStringLiteral("SELECT COUNT(*) FROM SQLTEXT")).toLongLong(); }
};
