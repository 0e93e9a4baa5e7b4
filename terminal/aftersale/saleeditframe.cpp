/*
 * Lets a completed sale be corrected: eight boxes for the customer's details, a grid of the sale's
 * lines, and a read-only before panel laid over them for comparison. showDetail keeps the loaded
 * sale, and cmdRun0 then opens the frame and reads the edit lines, so it needs a detail with an
 * order date and lines. Clicks and pop-ups change the working copies m_lines, m_repairs and
 * m_parcels, while m_detail and m_before keep the loaded state. Saving passes the boxes and
 * working copies to SaleCorrection, and closing puts the loaded values back.
 */
#include "saleeditframe.h"

#include "terminalsession.h"

#include "busyguard.h"
#include "cp949input.h"
#include "frmdelivery2.h"
#include "frmediting2.h"
#include "layouthelpers.h"
#include "outcome.h"
#include "spreadgrid.h"
#include "storecontext.h"
#include "terminalboxes.h"
#include "windowkit.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Red goes in the lowest byte and blue in the third, the reverse of the usual RRGGBB reading:
// rgb(255, 255, 192) gives 0xC0FFFF.
constexpr long rgb(int r, int g, int b) { return long(r) | (long(g) << 8) | (long(b) << 16); }
constexpr long kRed = rgb(255, 0, 0);
constexpr long kLightGreen = rgb(192, 255, 192);
constexpr long kLightYellow = rgb(255, 255, 192);
constexpr long kLightBlue = rgb(192, 192, 255);
constexpr long kWhite = rgb(255, 255, 255);

// Indexed like the boxes, which the rest of the code addresses by the same 0 to 7. Entry 5 is the
// dash that stands between boxes 4 and 5.
const char* const kCaptions[8] = {"학교명", "이름", "입학년", "연락처", "반번호", "-", "주소지", "메모"};
// Box limits in CP949 bytes: the columns they are saved to.
const int kBytes[8] = {40, 40, 4, 26, 4, 4, 300, 400};

// Gives write access to the member behind a 1-based grid column: column 4 yields fields[3], the
// size. The pointer leads into the line itself, so use it before the list holding that line
// changes size or is copied on write.
QString* field(EditLine& l, int col)
{
    // The order must match EditLine::cells(), which fills the grid on opening. If the two differ,
    // a changed cell lands in another member than the one shown in that column.
    QString* fields[21] = {&l.schoolNm, &l.uniformNm, &l.st,         &l.size,      &l.cnt,       &l.reserve,  &l.repair,
                           &l.delivery, &l.schoolCd,  &l.sizeTab,    &l.pkey,      &l.detailSeq, &l.uniformCd, &l.priceGu,
                           &l.give,     &l.storedPkey, &l.debentDt,  &l.debentTm,  &l.deliveryCd, &l.debenture, &l.deliveryNo};
    return col >= 1 && col <= 21 ? fields[col - 1] : nullptr;
}

int px(int twips) { return gfTwipsToPixels(twips); }

}  // namespace

// m_logic keeps a reference to the shop's context, not a copy, so the session has to outlive this
// frame.
SaleEditFrame::SaleEditFrame(TerminalSession& session, QWidget* parent, const QList<QWidget*>& screenFrames)
    : QFrame(parent)
    , m_session(session)
    , m_logic(session.store)
    , m_screenFrames(screenFrames)
{
    setObjectName(QStringLiteral("Frame6"));
    setFrameShape(QFrame::Box);
    setAutoFillBackground(true);
    setFixedSize(px(7935), px(9900));

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(px(225), px(200), px(225), px(150));
    auto* stack = new QGridLayout;
    outer->addLayout(stack, 1);

    // The edit area and, over it when shown, the before panel with the same boxes and grid.
    const auto makeArea = [this](QWidget* area, QWidget** boxes, SpreadGrid** grid, bool editable) {
        auto* v = new QVBoxLayout(area);
        v->setContentsMargins(0, 0, 0, 0);
        auto* g = new QGridLayout;
        g->setHorizontalSpacing(6);
        g->setVerticalSpacing(4);
        const QFont font(QStringLiteral("굴림체"), 11);
        for (int i = 0; i < 8; ++i) {
            QWidget* box;
            // Boxes 6 and 7 are multi-line and the others single-line. infoText, setInfoText and
            // infoChanged cast on this split, so changing a box's type means changing them too.
            if (i >= 6) {
                auto* t = new QPlainTextEdit(area);
                t->setFixedHeight(px(700));
                // The limit counts CP949 bytes, where a Hangul syllable takes two: the 400 bytes
                // of the memo hold 200 syllables.
                gsLimitCp949(t, kBytes[i]);
                box = t;
            } else {
                auto* e = new QLineEdit(area);
                e->setAlignment(Qt::AlignCenter);
                gsLimitCp949(e, kBytes[i]);
                box = e;
            }
            box->setFont(font);
            // The school, box 0, stays disabled in the edit area as well; it is shown but cannot
            // be corrected here.
            box->setEnabled(editable && i != 0);
            boxes[i] = box;
        }
        // White on the frame's blue, as the sale screen's captions are.
        const auto caption = [&](int i) {
            auto* l = new QLabel(QString::fromUtf8(kCaptions[i]), area);
            l->setStyleSheet(QStringLiteral("color: white;"));
            return l;
        };
        g->addWidget(caption(0), 0, 0);
        g->addWidget(boxes[0], 0, 1, 1, 3);
        g->addWidget(caption(1), 1, 0);
        g->addWidget(boxes[1], 1, 1);
        g->addWidget(caption(2), 1, 2);
        g->addWidget(boxes[2], 1, 3);
        g->addWidget(caption(3), 2, 0);
        g->addWidget(boxes[3], 2, 1);
        g->addWidget(caption(4), 2, 2);
        auto* banBun = new QHBoxLayout;
        banBun->addWidget(boxes[4]);
        banBun->addWidget(caption(5));
        banBun->addWidget(boxes[5]);
        g->addLayout(banBun, 2, 3);
        g->addWidget(caption(6), 3, 0);
        g->addWidget(boxes[6], 3, 1, 1, 3);
        g->addWidget(caption(7), 4, 0);
        g->addWidget(boxes[7], 4, 1, 1, 3);
        g->setColumnStretch(1, 1);
        g->setColumnStretch(3, 1);
        v->addLayout(g);
        *grid = new SpreadGrid(area);
        v->addWidget(*grid, 1);
    };
    m_editArea = new QWidget(this);
    makeArea(m_editArea, txtInfo1, &SPInfo1, true);
    Frame7 = new QFrame(this);
    Frame7->setObjectName(QStringLiteral("Frame7"));
    Frame7->setAutoFillBackground(true);
    makeArea(Frame7, txtInfo0, &SPInfo0, false);
    for (QWidget* box : txtInfo0) box->setEnabled(false);
    // Both areas share cell (0, 0), so the before panel covers the edit area exactly, and showing
    // or hiding it moves nothing.
    stack->addWidget(m_editArea, 0, 0);
    stack->addWidget(Frame7, 0, 0);
    Frame7->hide();

    auto* buttons = new QHBoxLayout;
    cmdExitEdit = windowkit::button(this, QStringLiteral("닫기"), px(555));
    cmdNext = windowkit::button(this, QStringLiteral("이전"), px(555));
    cmdRetSave = windowkit::button(this, QStringLiteral("저장"), px(555));
    for (QPushButton* b : {cmdExitEdit, cmdNext, cmdRetSave}) {
        b->setFixedWidth(px(1050));
        buttons->addStretch(1);
        buttons->addWidget(b);
    }
    buttons->addStretch(1);
    outer->addLayout(buttons);

    // The pick list belongs to the screen, outside the frame, so it can stand over the frame.
    SPHelp = new SpreadGrid(parent ? parent : this);
    SPHelp->setObjectName(QStringLiteral("SPHelp"));
    // Wide enough for the row numbers beside the eight-character labels.
    SPHelp->setFixedWidth(px(1560) + 64);
    SPHelp->hide();

    for (int i = 0; i < 8; ++i) {
        if (auto* e = qobject_cast<QLineEdit*>(txtInfo1[i])) {
            gsSelectAllOnEntry(e);
            connect(e, &QLineEdit::textChanged, this, [this, i] { infoChanged(i); });
        } else if (auto* t = qobject_cast<QPlainTextEdit*>(txtInfo1[i])) {
            connect(t, &QPlainTextEdit::textChanged, this, [this, i] { infoChanged(i); });
        }
        txtInfo1[i]->installEventFilter(this);
        // A multi-line box takes its clicks in its viewport.
        if (auto* t = qobject_cast<QPlainTextEdit*>(txtInfo1[i]))
            t->viewport()->installEventFilter(this);
    }
    // setMaxLength also cuts text set by code. With the same limit on both phone boxes a longer
    // loaded number is cut alike, and infoChanged sees no difference that comes from the cut
    // alone.
    for (QWidget* box : {txtInfo1[3], txtInfo0[3]})
        qobject_cast<QLineEdit*>(box)->setMaxLength(13);
    gsTelBox(qobject_cast<QLineEdit*>(txtInfo1[3]));

    connect(SPInfo1, &SpreadGrid::clicked, this, &SaleEditFrame::SPInfo1_Click);
    connect(SPHelp, &SpreadGrid::clicked, this, &SaleEditFrame::SPHelp_Click);
    connect(cmdNext, &QPushButton::clicked, this, &SaleEditFrame::cmdNext_Click);
    connect(cmdExitEdit, &QPushButton::clicked, this, &SaleEditFrame::cmdExitEdit_Click);
    connect(cmdRetSave, &QPushButton::clicked, this, &SaleEditFrame::cmdRetSave_Click);
    // Without this the frame would appear together with its parent; cmdRun0 shows it when an edit
    // starts.
    hide();
}

QString SaleEditFrame::infoText(int index) const
{
    if (index < 0 || index > 7)
        return {};
    if (auto* e = qobject_cast<QLineEdit*>(txtInfo1[index]))
        return e->text();
    return qobject_cast<QPlainTextEdit*>(txtInfo1[index])->toPlainText();
}

// Unlike fillBoxes this leaves m_filling alone, so during an edit the change reaches infoChanged
// and the box is tinted when it differs from the before panel.
void SaleEditFrame::setInfoText(int index, const QString& text)
{
    if (index < 0 || index > 7)
        return;
    if (auto* e = qobject_cast<QLineEdit*>(txtInfo1[index]))
        e->setText(text);
    else
        qobject_cast<QPlainTextEdit*>(txtInfo1[index])->setPlainText(text);
}

// Writes the same values to the before and edit boxes. School, name and phone come from the caller
// and not from the head, which is why they are filled even when the head was not found.
void SaleEditFrame::fillBoxes(const QString& school, const QString& name, const QString& tel)
{
    const SaleHead& h = m_detail.head;
    QString values[8] = {school, name, h.yy, tel, h.schBan, h.schBun, h.deliveryAddr, h.memo};
    // While this is set infoChanged ignores the boxes' signals, so filling leaves the tints as
    // they are. cmdRun0 clears them at the next opening.
    m_filling = true;
    for (int i = 0; i < 8; ++i) {
        // A detail without its head row leaves the head's boxes as they were.
        if (!m_detail.headFound && i != 0 && i != 1 && i != 3)
            continue;
        for (QWidget* box : {txtInfo0[i], txtInfo1[i]}) {
            if (auto* e = qobject_cast<QLineEdit*>(box))
                e->setText(values[i]);
            else
                qobject_cast<QPlainTextEdit*>(box)->setPlainText(values[i]);
        }
    }
    m_filling = false;
}

// The repairs and parcels are copied out as working lists for the pop-ups to change. m_detail
// keeps the loaded ones, which cmdExitEdit_Click needs to drop unsaved corrections.
void SaleEditFrame::showDetail(const SaleDetail& detail, const QString& school, const QString& name, const QString& tel)
{
    m_detail = detail;
    m_school = school;
    m_name = name;
    m_tel = tel;
    m_repairs = detail.repairs;
    m_parcels = detail.parcels;
    fillBoxes(school, name, tel);
}

// Afterwards neither opening nor saving does anything: cmdRun0 returns on the empty detail, and
// cmdRetSave_Click on m_complete being false.
void SaleEditFrame::clearDetail()
{
    m_detail = {};
    m_school.clear();
    m_name.clear();
    m_tel.clear();
    m_repairs.clear();
    m_parcels.clear();
    m_lines.clear();
    m_before.clear();
    m_complete = false;
    m_filling = true;
    for (int i = 0; i < 8; ++i) {
        for (QWidget* box : {txtInfo0[i], txtInfo1[i]}) {
            if (auto* e = qobject_cast<QLineEdit*>(box))
                e->clear();
            else
                qobject_cast<QPlainTextEdit*>(box)->clear();
        }
    }
    m_filling = false;
}

// cmdRun0 switches the screen's other frames off and cmdExitEdit_Click switches them on again, so
// each way out of the edit has to go through the latter.
void SaleEditFrame::setScreenFramesEnabled(bool on)
{
    for (QWidget* w : m_screenFrames)
        w->setEnabled(on);
}

// Gives the grid its 21 columns in the order of EditLine::cells(). Columns 9 to 21 have width 0:
// they carry codes and keys that belong to the line but are not meant for display.
void SaleEditFrame::layoutLineGrid(SpreadGrid* grid)
{
    gsSpreadInit(*grid, QStringLiteral("굴림체"), 10, 18, 18, 0, rgb(192, 192, 192), 3, true, true, 1);
    grid->setMaxRows(0);
    grid->setMaxRows(30);
    grid->setMaxCols(21);
    const struct {
        const char* header;
        double width;
        const char* align;
    } cols[21] = {{"학교", 10, "M"},   {"품명", 17, "M"},    {"년식", 4, "M"},     {"Size", 4, "M"},     {"수량", 4, "R"},
                  {"예약", 6, "M"},    {"수선", 6, "M"},     {"택배", 6, "M"},     {"SCHCD", 0, "M"},    {"SIZETAB", 0, "M"},
                  {"PKEY", 0, "L"},    {"SEQ", 0, "M"},      {"UNICD", 0, "M"},    {"PRIGU", 0, "M"},    {"GIVE", 0, "M"},
                  {"PKEY2", 0, "L"},   {"DEBENTDT", 0, "M"}, {"DEBENTTM", 0, "M"}, {"DELIVERYCD", 0, "M"}, {"DEBENTURE", 0, "M"},
                  {"DELIVERYNO", 0, "M"}};
    for (int c = 0; c < 21; ++c) {
        // c counts from 0, so 10 and 15 are grid columns 11 and 16, the line key as edited and as
        // stored. Their alignment differs between the before grid and the edit grid.
        const bool keyCol = c == 10 || c == 15;
        gsSpreadColSet(*grid, c + 1, QString::fromUtf8(cols[c].header), spread::KindStatic, cols[c].width, 0,
                       QString::fromLatin1(keyCol && grid == SPInfo0 ? "M" : cols[c].align));
    }
}

void SaleEditFrame::cmdRun0()
{
    if (m_detail.key.ordDt.isEmpty() || m_detail.lines.isEmpty())
        return;
    // Keeps infoChanged quiet until the lines are in; it is set again below when at least one line
    // was read.
    editReady = false;
    setScreenFramesEnabled(false);
    show();
    raise();
    move(px(5000), px(690));
    for (int i = 1; i < 8; ++i)
        txtInfo1[i]->setStyleSheet(QString());

    BusyCursor busy;
    for (SpreadGrid* g : {SPInfo1, SPInfo0}) {
        layoutLineGrid(g);
        g->setMaxRows(0);
    }
    m_lines = m_logic.lines(m_detail.key, m_detail.lines, &m_complete);
    // The before state of each line. toggleReservation later compares with it to tell a real
    // change from a return to the loaded mark.
    m_before = m_lines;
    // Its own copy now, so a row read by reference stays the edit row while a cell changes.
    m_lines.detach();
    {
        RedrawOff redraw{SPInfo1, SPInfo0};
        for (SpreadGrid* g : {SPInfo1, SPInfo0}) {
            g->setMaxRows(int(m_lines.size()));
            for (int r = 0; r < m_lines.size(); ++r) {
                const QStringList cells = m_lines.at(r).cells();
                for (int c = 0; c < 21; ++c)
                    gsSpreadSetTextColor(*g, r + 1, c + 1, cells.at(c), kRed, QString(), QStringLiteral("N"));
            }
            for (int c = 1; c <= 21; ++c)
                gsSpreadColBackColor(*g, c, kLightGreen);
        }
        // The four columns that react to a click in SPInfo1_Click: size, reservation, alterations
        // and parcel. This has to follow the loop above, which paints all 21 green.
        for (int c : {4, 6, 7, 8})
            gsSpreadColBackColor(*SPInfo1, c, kWhite);
    }
    editReady = !m_lines.isEmpty();
    // A save from a half-loaded grid would write the missing lines' marks away.
    cmdRetSave->setEnabled(m_complete);
}

// Changes the line and its grid cell together. Saving reads m_lines and not the grid, so a cell
// set directly on SPInfo1 would be shown but never saved. Rows or columns out of range are
// ignored.
void SaleEditFrame::setLineCell(int row, int col, const QString& text)
{
    if (row < 1 || row > m_lines.size())
        return;
    if (QString* f = field(m_lines[row - 1], col)) {
        *f = text;
        gsSpreadSetTextColor(*SPInfo1, row, col, text, kRed, QString(), QStringLiteral("N"));
    }
}

void SaleEditFrame::SPInfo1_Click(int col, int row)
{
    if (row < 1 || row > m_lines.size())
        return;
    // Remembered for SPHelp_Click, which gets a row of the pick list and must still know which
    // sale line the size is for.
    m_activeLine = row;
    switch (col) {
    case 4:
        openSizeList(row);
        break;
    case 6:
        if (mayChange(row, LinePart::Reservation))
            toggleReservation(row);
        break;
    case 7:
        if (mayChange(row, LinePart::Alterations))
            openAlterations(row);
        break;
    case 8:
        if (mayChange(row, LinePart::Parcel))
            openParcel();
        break;
    default:
        break;
    }
}

// Asks the logic whether this part of the line can still change and shows the user its answer, so
// callers just stop on false. The row is 1-based and must already be checked.
bool SaleEditFrame::mayChange(int row, LinePart part)
{
    const Outcome may = m_logic.mayChange(m_lines.at(row - 1), part);
    gsShowOutcome(may);
    return may.ok();
}

// Runs the alteration pop-up for one line. It gets all the sale's repairs, and what it hands back
// replaces the whole list.
void SaleEditFrame::openAlterations(int row)
{
    frmEditing2 pad(this, m_lines.at(row - 1), m_repairs);
    pad.exec();
    // The mark and key must be in the line before rebuildKey runs: the alteration cell decides the
    // key's "B/S" part, and the key in column 11 is the one rebuildKey looks for among the
    // repairs.
    if (const std::optional<alterationentry::LineAlterations>& back = pad.handedBack()) {
        m_repairs = back->repairs;
        setLineCell(row, 7, back->repairMark);
        setLineCell(row, 11, back->lineKey);
    }
    // Runs even when nothing was handed back. A reservation cell with any content counts as "A" in
    // the key, an empty one adds no reservation part.
    rebuildKey(row, m_lines.at(row - 1).reserve.trimmed().isEmpty() ? QString() : QStringLiteral("A"), true);
}

// Opens the parcel pop-up for the whole sale, not for the clicked line, and takes over its marks,
// parcels and address when it hands something back.
void SaleEditFrame::openParcel()
{
    // One row per line of the sale, row n being the edit grid's row n.
    ParcelEditOpening opening;
    // value() gives an empty line where a read failed and m_lines is shorter than the detail, so
    // the loop stays within bounds and still passes one row per detail line.
    for (int r = 1; r <= m_detail.lines.size(); ++r)
        opening.lines << m_lines.value(r - 1).cells().mid(0, ParcelPad::kColumns);
    opening.parcels = m_parcels;
    // The name and phone as typed now, so corrections not yet saved already show in the pop-up.
    opening.custName = infoText(1);
    opening.custTel = infoText(3);
    frmDelivery2 parcel(this, opening);
    parcel.exec();
    const std::optional<ParcelEditBack>& back = parcel.handedBack();
    if (!back)
        return;
    for (int r = 1; r <= back->marks.size(); ++r)
        setLineCell(r, ParcelPad::Mark, back->marks.at(r - 1));
    m_parcels = back->parcels;
    if (back->address)
        setInfoText(6, *back->address);
}

// A filled cell is emptied; an empty one gets its loaded mark back, or "A" when none was loaded.
// Loaded empty, two clicks give "A" and then empty; loaded "A", they give empty and then "A".
void SaleEditFrame::toggleReservation(int row)
{
    const EditLine& l = m_lines.at(row - 1);
    const QString loaded = m_before.value(row - 1).reserve.trimmed();
    const QString next = l.reserve.trimmed().isEmpty() ? (loaded.isEmpty() ? QStringLiteral("A") : loaded) : QString();
    setLineCell(row, 6, next);
    // Coloured by comparison with the loaded mark, not by the number of clicks: yellow when it
    // differs, green once it is back.
    SPInfo1->setBackColor(row, 6, next == loaded ? kLightGreen : kLightYellow);
    rebuildKey(row, next, true);
}

// Rebuilds the line's key after one of its parts changed and moves the repairs filed under the old
// key to the new one. Without that they would no longer belong to a line. Call it after the
// changed cell is set, since the key is made from the cells.
void SaleEditFrame::rebuildKey(int row, const QString& reservePart, bool append)
{
    const EditLine& l = m_lines.at(row - 1);
    // A copy is needed, because setLineCell below overwrites l.pkey and the repairs are still
    // found by the old key.
    const QString old = l.pkey;
    const QString key = m_logic.lineKey(l, row, reservePart);
    setLineCell(row, 11, key);
    // A list whose rows are blank in all these fields counts as having no repairs. A row holding
    // just keys counts as data, so the one added below is re-keyed next time instead of being
    // replaced.
    bool anyData = false;
    for (const SaleRepair& r : m_repairs)
        for (const QString* s : {&r.pkey, &r.cnt, &r.item, &r.dtl1, &r.dtl2, &r.dtl3, &r.dtl4, &r.size, &r.unit, &r.endDt, &r.gb,
                                 &r.memo, &r.amt, &r.receiptNo, &r.storedPkey})
            anyData = anyData || !s->isEmpty();
    if (anyData) {
        for (SaleRepair& r : m_repairs)
            if (r.pkey == old) {
                r.pkey = key;
                // The stored key goes along unchanged, so the repair still points to the line as
                // stored however often its edited key changes.
                r.storedPkey = l.storedPkey;
            }
    } else if (append) {
        // With no repairs yet, the line gets one row that holds nothing but its two keys.
        // Reservation and alteration changes ask for this; a size pick does not.
        SaleRepair r;
        r.pkey = key;
        r.storedPkey = l.storedPkey;
        m_repairs = {r};
    }
}

void SaleEditFrame::layoutHelp()
{
    gsSpreadInit(*SPHelp, QStringLiteral("굴림체"), 14, 0, 18, 0, rgb(192, 192, 192), 3, true, true, 1);
    SPHelp->setMaxCols(1);
    gsSpreadColSet(*SPHelp, 1, QString(), spread::KindStatic, 8, 0, QStringLiteral("M"));
    SPHelp->setMaxRows(0);
}

// Shows the shared pick list and disables the frame until hideHelp, so nothing else in the frame
// can be changed meanwhile. The tag tells SPHelp_Click where the pick goes. layoutHelp empties the
// list, so callers add their rows after this call.
void SaleEditFrame::showHelp(const QString& tag, int heightTwips, int leftTwips, int topTwips)
{
    SPHelp->setProperty("tag", tag);
    SPHelp->setFixedHeight(px(heightTwips));
    SPHelp->move(px(leftTwips), px(topTwips));
    SPHelp->show();
    SPHelp->raise();
    setEnabled(false);
    layoutHelp();
}

void SaleEditFrame::hideHelp()
{
    SPHelp->hide();
    setEnabled(true);
}

// Offers the sizes for one line and marks its present size in blue.
void SaleEditFrame::openSizeList(int row)
{
    showHelp(QStringLiteral("SPInfo1"), 3600, 5200, 7000);
    const std::optional<QStringList> labels = whileBusy([&] { return m_logic.sizeList(m_lines.at(row - 1)); });
    // A failed read and an empty list end alike. hideHelp is essential here, or the frame would
    // stay disabled behind a list with nothing to pick.
    if (!labels || labels->isEmpty()) {
        hideHelp();
        return;
    }
    SPHelp->setMaxRows(int(labels->size()));
    for (int k = 0; k < labels->size(); ++k)
        gsSpreadSetTextColor(*SPHelp, k + 1, 1, labels->at(k), kRed, QString(), QStringLiteral("N"));
    if (const int found = gfSpreadFindRow(*SPHelp, 1, m_lines.at(row - 1).size); found > 0)
        SPHelp->setBackColor(found, 1, kLightBlue);
}

// The years follow the shop's current sale year, not the year of the sale being corrected: 2024
// offers 25 down to 19, seven rows.
void SaleEditFrame::openYearList()
{
    showHelp(QStringLiteral("SCHYYYY"), 2280, 1680, 5500);
    const QStringList years = m_logic.yearList(m_session.store.saleYear);
    SPHelp->setMaxRows(int(years.size()));
    for (int k = 0; k < years.size(); ++k)
        SPHelp->setText(k + 1, 1, years.at(k));
    for (int k = 0; k < years.size(); ++k)
        if (years.at(k) == infoText(2))
            SPHelp->setBackColor(k + 1, 1, kLightBlue);
}

// Takes the pick into the entry-year box or into the size cell of the active line, depending on
// the tag. The column does not matter; a click outside the rows leaves the list open.
void SaleEditFrame::SPHelp_Click(int, int row)
{
    if (row < 1 || row > SPHelp->MaxRows())
        return;
    const QString picked = SPHelp->text(row, 1);
    if (SPHelp->property("tag").toString() == QLatin1String("SCHYYYY")) {
        setInfoText(2, picked);
        // Tinted even when the picked year equals the loaded one, over what infoChanged has just
        // set.
        txtInfo1[2]->setStyleSheet(QStringLiteral("background: rgb(255, 255, 192);"));
    } else if (m_activeLine >= 1 && m_activeLine <= m_lines.size()) {
        setLineCell(m_activeLine, 4, picked);
        // The size is part of the line key, so the key is rebuilt once the new size is in the
        // cell.
        rebuildKey(m_activeLine, m_lines.at(m_activeLine - 1).reserve.trimmed().isEmpty() ? QString() : QStringLiteral("A"), false);
        SPInfo1->setBackColor(m_activeLine, 4, kLightYellow);
    }
    hideHelp();
}

void SaleEditFrame::txtInfo1_Click(int index)
{
    if (index == 2)
        openYearList();
    else if (index == 6)
        SPInfo1_Click(8, 1);
}

bool SaleEditFrame::eventFilter(QObject* watched, QEvent* event)
{
    for (int i = 0; i < 8; ++i) {
        auto* plain = qobject_cast<QPlainTextEdit*>(txtInfo1[i]);
        if (watched != txtInfo1[i] && !(plain && watched == plain->viewport()))
            continue;
        // isEnabled() is false while the pick list is up, which keeps a second one from opening
        // over it.
        if (event->type() == QEvent::MouseButtonRelease && (i == 2 || i == 6) && txtInfo1[i]->isEnabled() && isEnabled())
            txtInfo1_Click(i);
        else if (event->type() == QEvent::FocusIn)
            if (auto* t = qobject_cast<QPlainTextEdit*>(txtInfo1[i]))
                t->selectAll();
    }
    return QFrame::eventFilter(watched, event);
}

// Tints a box while its text differs from the before panel, ignoring spaces at either end, and
// clears the tint when the loaded text is typed back.
void SaleEditFrame::infoChanged(int index)
{
    if (!editReady || m_filling)
        return;
    const QString before = index <= 5 ? qobject_cast<QLineEdit*>(txtInfo0[index])->text()
                                      : qobject_cast<QPlainTextEdit*>(txtInfo0[index])->toPlainText();
    txtInfo1[index]->setStyleSheet(infoText(index).trimmed() == before.trimmed()
                                       ? QString()
                                       : QStringLiteral("background: rgb(255, 255, 192);"));
}

// The button's caption is the only record of which side is showing, and names the side a press
// leads to. Changing the caption text means changing the comparison too.
void SaleEditFrame::cmdNext_Click()
{
    if (cmdNext->text() == QStringLiteral("이전")) {
        Frame7->show();
        Frame7->raise();
        cmdNext->setText(QStringLiteral("이후"));
    } else {
        Frame7->hide();
        cmdNext->setText(QStringLiteral("이전"));
    }
}

// The common way out, for the close button, after a successful save and when another terminal
// changed the sale. m_lines is not reset, because cmdRun0 reads the lines anew at each opening.
void SaleEditFrame::cmdExitEdit_Click()
{
    hideHelp();
    hide();
    setScreenFramesEnabled(true);
    // Corrections that were not saved are dropped: the boxes and hidden rows show the loaded sale.
    m_repairs = m_detail.repairs;
    m_parcels = m_detail.parcels;
    fillBoxes(m_school, m_name, m_tel);
    Q_EMIT closed();
}

void SaleEditFrame::cmdRetSave_Click()
{
    if (!m_complete || m_lines.isEmpty())
        return;
    // Boxes 0 and 6 are not passed on: the school cannot be edited, and the delivery goes in with
    // m_parcels.
    CorrectionInput in;
    in.key = m_detail.key;
    in.custName = infoText(1);
    in.year = infoText(2);
    in.custTel = infoText(3);
    in.schBan = infoText(4);
    in.schBun = infoText(5);
    in.memo = infoText(7);
    in.lines = m_lines;
    in.repairs = m_repairs;
    in.parcels = m_parcels;
    const Outcome r = whileBusy([&] { return m_logic.save(in); });
    gsShowOutcome(r);
    // After any other failure the frame stays open with all corrections in place, so the user can
    // adjust them and save again.
    if (!r.ok()) {
        // Corrected by another terminal meanwhile: the frame closes, and its closing reads the
        // sale again as it now stands.
        if (m_logic.lastGuard() == OrderGuard::Changed)
            cmdExitEdit_Click();
        return;
    }
    // Emitted before the frame closes, so listeners get saved() first and closed() after it.
    Q_EMIT saved();
    cmdExitEdit_Click();
}
