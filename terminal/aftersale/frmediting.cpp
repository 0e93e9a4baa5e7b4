/*
 * Runs the alteration keypad for the active line of the open sale. The constructor copies the
 * lines and alteration rows from the session's hand-over and opens the pad on the line's own rows.
 * finish() completes the pad, merges it into those copies and writes the merged grids back to the
 * session.
 */
#include "frmediting.h"

#include "numbers.h"
#include "parcelpad.h"
#include "repairkeypad.h"
#include "terminalclock.h"
#include "terminalsession.h"
#include "texthelpers.h"
#include "windowkit.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int kItemCol = 4;
constexpr int kQtyCol = 10;
constexpr int kKeyCol = 17;

}  // namespace

frmEditing::frmEditing(TerminalSession& session)
    : QDialog(nullptr, Qt::Dialog | Qt::FramelessWindowHint)
    , m_session(session)
{
    pad = RepairKeypad::inWindow(this, QStringLiteral("frmEditing"), 474, QStringLiteral("rgb(192, 255, 255)"));
    pad->unitForAll = false;
    connect(pad, &RepairKeypad::finished, this, &frmEditing::finish);

    const SaleScreenHandOver& in = m_session.handOver;
    m_grids = {in.lines, in.repairs};
    // activeLine counts from 1. Outside the list, value() gives an empty line, and name and key
    // are then empty.
    const QStringList line = in.lines.value(in.activeLine - 1);
    AlterationPad& p = pad->pad;
    pad->lblText[0]->setText(line.value(kItemCol - 1));
    p.lineKey = line.value(kKeyCol - 1);
    pad->lblText[2]->setText(p.lineKey);
    // A quantity that does not parse, or lies outside the range, becomes 0.
    m_quantity = parseStrictNumber(line.value(kQtyCol - 1).trimmed(), -99999, 99999).value_or(0);

    QList<SaleRepair> all;
    for (const QStringList& cells : in.repairs)
        all << alterationentry::fromCells(cells);
    const alterationentry::Opening o = alterationentry::open(all, p.lineKey, terminalclock::today());
    pad->open(o);
    // Set before the handler is connected, so that a first refused entry has the opening fee to
    // return to.
    m_lastFee = o.fee;
    // The fee as typed, grouped by thousands, never above what a fee holds.
    connect(pad->txtEditAMT, &QLineEdit::textChanged, this, [this] {
        // Putting the last fee back fires textChanged again; that inner call does the formatting,
        // so this one stops.
        if (!ParcelPad::feeFits(pad->txtEditAMT->text())) {
            pad->txtEditAMT->setText(m_lastFee);
            return;
        }
        gsNumberFormat(pad->txtEditAMT);
        m_lastFee = pad->txtEditAMT->text();
    });
    pad->setPieceChoices(m_quantity);
    pad->refresh();
}

void frmEditing::showEvent(QShowEvent* event)
{
    // Every alteration row of the line covers all its pieces: the box stays on the first entry.
    pad->cboPic->setCurrentIndex(0);
    // setPieces() writes the text into every row, so rows loaded with another count are brought
    // into line when the window shows.
    pad->pad.setPieces(pad->cboPic->currentText());
    pad->cboPic->setEnabled(false);
    pad->refresh();
    QDialog::showEvent(event);
}

void frmEditing::finish(const QString& kind)
{
    // Must run before handBack(), which takes the pad's rows as they are and relies on the row
    // added for a memo or fee.
    pad->pad.finish(kind, pad->txtEditMemo->text(), pad->txtEditAMT->text());
    pad->lightKind(kind);
    // When the line's key is no longer in the grids nothing comes back: the session stays as it
    // was and the window still closes.
    if (const std::optional<alterationentry::SaleGrids> back =
            alterationentry::handBack(pad->pad, pad->txtEditMemo->text(), pad->txtEditAMT->text(), m_grids)) {
        m_session.handOver.lines = back->lines;
        m_session.handOver.repairs = back->repairs;
        m_session.handOver.gridsBack = true;
    }
    accept();
}
