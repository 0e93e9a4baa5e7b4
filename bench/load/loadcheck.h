#pragma once

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QtGlobal>

// What the terminals of a load run reported, and what the database must hold after it.

// A payment line as a receipt shows it, or as S_ADJUST holds it.
struct ReportedPayment {
    QString name;
    qint64 amount = 0;
    QString appNo;
    bool cancelled = false;
};

// A sale a terminal reported complete, or one it gave up (`complete` false, no bill).
struct ReportedSale {
    int clerk = 0;
    int n = 0;
    QString storeCd;
    QString ordDt;
    QString ordSeq;
    QString billNo;
    QString memo;
    qint64 due = 0;
    int lines = 0;
    QList<ReportedPayment> payments;
    bool complete = false;
    QString key() const { return storeCd + QLatin1Char('/') + ordDt + QLatin1Char('/') + ordSeq; }
};

// Findings by kind, each with a few examples. Empty when the database holds what the terminals
// said, and nothing else.
struct LoadFindings {
    QMap<QString, QStringList> byKind;
    void add(const QString& kind, const QString& example) { byKind[kind] << example; }
};

// Checks the main database of company `company` against the reported sales: no completed sale
// lost (complete, with its bill number and its payment lines), none duplicated, none charged
// twice, bill and order numbers never repeated, no order changed behind its terminal or written
// by nobody. False when the database could not be read.
bool checkLoadRun(const QString& company, const QList<ReportedSale>& sales, LoadFindings* findings);

// Whether a text a clerk was shown is not Korean: no Hangul at all, or two Latin words in a row
// ("duplicate key", "FATAL: terminating"), which the program's own texts never have.
bool looksForeign(const QString& text);
