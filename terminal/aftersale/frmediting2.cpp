#include "frmediting2.h"

#include "alterationentry.h"
#include "numbers.h"
#include "repairkeypad.h"
#include "saleeditframe.h"
#include "terminalclock.h"
#include "windowkit.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using alterationentry::withoutBs;

frmEditing2::frmEditing2(SaleEditFrame* owner)
    : QDialog(owner, Qt::Dialog | Qt::FramelessWindowHint)
    , m_owner(owner)
    , m_row(owner->activeLine())
{
    pad = RepairKeypad::inWindow(this, QStringLiteral("frmEditing2"), 480, QStringLiteral("rgb(224, 224, 224)"));
    connect(pad, &RepairKeypad::finished, this, &frmEditing2::finish);

    const EditLine line = m_owner->editLines().value(m_row - 1);
    AlterationPad& p = pad->pad;
    pad->lblText[0]->setText(line.uniformNm);
    m_openingKey = line.pkey;
    p.lineKey = line.pkey;
    pad->lblText[2]->setText(line.pkey);
    pad->txtEditAMT->setText(QStringLiteral("0"));
    pad->txtEditAMT->setEnabled(false);

    const alterationentry::Opening o = alterationentry::open(m_owner->spEditing, line.pkey, terminalclock::today());
    pad->open(o);
    pad->setPieceChoices(parseStrictNumber(line.cnt, -99999, 99999).value_or(0));
    pad->refresh();
}

void frmEditing2::finish(const QString& kind)
{
    pad->pad.finish(kind, pad->txtEditMemo->text(), pad->txtEditAMT->text());
    pad->lightKind(kind);
    handBack();
    accept();
}

void frmEditing2::handBack()
{
    AlterationPad& p = pad->pad;
    const QString memo = pad->txtEditMemo->text().trimmed();
    const QString fee = pad->txtEditAMT->text().trimmed();
    bool anyLine = false;
    for (const QString& l : p.textLines())
        anyLine = anyLine || !l.trimmed().isEmpty();
    if ((!memo.isEmpty() || !fee.isEmpty() || anyLine) && !p.rows.isEmpty()) {
        SaleRepair& first = p.rows.first();
        first.memo = memo;
        first.amt = fee;
        first.cnt = p.pieces;
        first.endDt = p.dueDate;
    }
    QList<SaleRepair>& grid = m_owner->spEditing;
    for (int i = int(grid.size()) - 1; i >= 0; --i)
        if (grid.at(i).pkey == m_openingKey)
            grid.removeAt(i);
    for (SaleRepair r : p.rows) {
        r.memo = memo;
        r.amt = fee;
        r.pkey = withoutBs(r.pkey) + QStringLiteral("B/S");
        grid << r;
    }
    if (!p.rows.isEmpty() || !memo.isEmpty()) {
        const QList<EditLine>& lines = m_owner->editLines();
        for (int row = 1; row <= lines.size(); ++row)
            if (lines.at(row - 1).pkey == m_openingKey) {
                m_owner->setLineCell(row, 7, QStringLiteral("B/S"));
                m_owner->setLineCell(row, 11, withoutBs(m_openingKey) + QStringLiteral("B/S"));
                break;
            }
    } else {
        m_owner->setLineCell(m_row, 7, QString());
        m_owner->setLineCell(m_row, 11, withoutBs(m_owner->editLines().value(m_row - 1).pkey));
    }
}
