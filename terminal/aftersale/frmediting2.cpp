/*
 * Runs the alteration keypad for one line of a completed sale. It opens on the rows with the
 * line's key among all the sale's rows, and finish() stores the merged list, mark and key in
 * m_back for the caller to fetch.
 */
#include "frmediting2.h"

#include "alterationentry.h"
#include "repairkeypad.h"
#include "terminalclock.h"
#include "windowkit.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

frmEditing2::frmEditing2(QWidget* parent, const EditLine& line, const QList<SaleRepair>& repairs)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
    , m_repairs(repairs)
{
    pad = RepairKeypad::inWindow(this, QStringLiteral("frmEditing2"), 480, QStringLiteral("rgb(224, 224, 224)"));
    connect(pad, &RepairKeypad::finished, this, &frmEditing2::finish);

    AlterationPad& p = pad->pad;
    pad->lblText[0]->setText(line.uniformNm);
    p.lineKey = line.pkey;
    pad->lblText[2]->setText(line.pkey);
    pad->txtEditAMT->setText(QStringLiteral("0"));
    // The fee box starts disabled, yet its text still goes to finish() and handBackLine() like a
    // typed one.
    pad->txtEditAMT->setEnabled(false);

    const alterationentry::Opening o = alterationentry::open(m_repairs, line.pkey, terminalclock::today());
    pad->open(o);
    pad->setPieceChoices(line.quantity());
    pad->refresh();
}

void frmEditing2::finish(const QString& kind)
{
    // The pad is finished first, because handBackLine() merges its rows as they stand.
    pad->pad.finish(kind, pad->txtEditMemo->text(), pad->txtEditAMT->text());
    pad->lightKind(kind);
    m_back = alterationentry::handBackLine(pad->pad, pad->txtEditMemo->text(), pad->txtEditAMT->text(), m_repairs);
    accept();
}
