/*
 * Shows one logical grid through four table views that share one model and one selection model: a
 * frozen corner, frozen header rows, frozen columns and the scrolling part, whose scroll bars
 * drive the others. Model indexes count table rows, header rows first, while callers use grid
 * rows, so calls convert with gridRow and tableRow at the border between the two. Key moves,
 * Enter, wheel and paste from a view go to SpreadGrid, which sees the whole grid; edits run from
 * the delegate into the model and come back as signals. Layout follows the model's geometry signal
 * at once, merged cells follow one event-loop turn later. The free functions at the end describe
 * columns and fill cells; the number of header rows and the column count must be set before the
 * columns are described.
 */
#include "spreadgrid.h"

#include "cp949.h"
#include "messages.h"
#include "numbers.h"
#include "rangepaste.h"
#include "settings.h"
#include "sizeheaderrows.h"
#include "textutil.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTimer>
#include <QWheelEvent>
#include <qdrawutil.h>

#include <climits>
#include <cmath>
#include <functional>

using namespace spread;

namespace {

// The fonts the screens name are the Windows Korean fonts; elsewhere the Nanum fonts stand in.
void installFontSubstitutes()
{
    // The function-local static runs the lambda on the first call, so the table is filled once
    // however many grids are built.
    static const bool done = [] {
        QFont::insertSubstitution(QStringLiteral("굴림체"), QStringLiteral("NanumGothicCoding"));
        QFont::insertSubstitution(QStringLiteral("굴림"), QStringLiteral("NanumGothic"));
        QFont::insertSubstitution(QStringLiteral("돋움체"), QStringLiteral("NanumGothicCoding"));
        QFont::insertSubstitution(QStringLiteral("돋움"), QStringLiteral("NanumGothic"));
        return true;
    }();
    Q_UNUSED(done);
}


// The item view's cursor moves, in the same order.
enum class Move { Up, Down, Left, Right, Home, End, PageUp, PageDown, Next, Previous };

// Strips plain spaces from both ends and nothing else, so a tab survives, unlike with
// QString::trimmed. The result points into the caller's text and is valid only while that text
// lives.
QStringView blanksOff(QStringView t)
{
    while (!t.isEmpty() && t.front() == QLatin1Char(' ')) t = t.mid(1);
    while (!t.isEmpty() && t.back() == QLatin1Char(' ')) t.chop(1);
    return t;
}

// Blanks inside the text still count, and a text of blanks equals an empty one.
bool sameTrimmed(const QString& a, const QString& b) { return blanksOff(a) == blanksOff(b); }

// Takes a table index, where header rows come first and column 0 holds the row headers; comparing
// a grid row here would give wrong answers. An invalid index, such as a point beyond the last
// cell, is no header cell.
bool isHeaderCell(const SpreadModel* m, const QModelIndex& index)
{
    return index.isValid() && (index.column() == 0 || index.row() < m->headerRows());
}

}  // namespace

// ------------------------------------------------------------------------------------------------

namespace spread {

// One of the four panes. It holds the whole model but shows its own part, so it hands moves and
// scrolling to the grid, which can cross from one pane into another. Header cells are ordinary
// cells of the model here, and the mouse handlers give them their header behaviour.
class SpreadView : public QTableView {
public:
    SpreadView(SpreadGrid* grid, int region) : QTableView(grid), m_grid(grid), m_region(region)
    {
        setFrameShape(QFrame::NoFrame);
        horizontalHeader()->hide();
        verticalHeader()->hide();
        // The style's own minimum section size would widen narrow columns and rows beyond the
        // pixels that colPixels and rowPixels ask for, and the panes would no longer line up.
        horizontalHeader()->setMinimumSectionSize(1);
        verticalHeader()->setMinimumSectionSize(1);
        horizontalHeader()->setHighlightSections(false);
        // The view's bars stay hidden but still carry range and value; the grid mirrors them in
        // its own two bars.
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        // With pixel scrolling a bar's value is a pixel offset, which ensureVisible and wheel rely
        // on when they add pixel distances to it.
        setHorizontalScrollMode(ScrollPerPixel);
        setVerticalScrollMode(ScrollPerPixel);
        // The delegate draws the cell borders itself, in the grid's colour, so the view's own
        // lines would double them.
        setShowGrid(false);
        setWordWrap(false);
        setTextElideMode(Qt::ElideNone);
        setCornerButtonEnabled(false);
        setSelectionMode(SingleSelection);
        setEditTriggers(DoubleClicked | AnyKeyPressed | EditKeyPressed);
        setTabKeyNavigation(true);
        // Dragging near an edge scrolls the scrolling pane alone; a frozen pane scrolling by
        // itself would shift against its neighbours.
        setAutoScroll(region == 3);
        // Moves must arrive with no button held, or the resize cursor over a header border would
        // not appear.
        setMouseTracking(true);
    }

protected:
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers mods) override
    {
        // The action travels as an int and is cast to Move in navigate, so the two enumerations
        // must keep the same order; a changed order would turn one key into another.
        return m_grid->navigate(currentIndex(), int(action), mods);
    }

    // The base version would scroll this pane by itself. The grid scrolls the bottom right pane
    // and the others follow; the hint is not used.
    void scrollTo(const QModelIndex& index, ScrollHint) override { m_grid->ensureVisible(index); }

    void keyPressEvent(QKeyEvent* e) override
    {
        // Paste is tested first because a block of cells is spread from the active cell on, rather
        // than going into one cell.
        if (e->matches(QKeySequence::Paste)) {
            m_grid->clipboardPaste();
            e->accept();
            return;
        }
        // Enter belongs to the grid's move rule. While an editor is open the delegate's event
        // filter handles it instead, because the typed text has to be committed first.
        if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && state() != EditingState) {
            m_grid->enterPressed();
            e->accept();
            return;
        }
        // Listeners hear the key before the base class may open an editor with it. Keys that carry
        // no text, such as the arrows, are not reported.
        if (!e->text().isEmpty()) Q_EMIT m_grid->keyPress(e->text().at(0).unicode());
        QTableView::keyPressEvent(e);
    }

    void wheelEvent(QWheelEvent* e) override { m_grid->wheel(e); }

    // Header cells: clicks are reported, the active cell stays where it is, and the column
    // borders there can be dragged.
    void mousePressEvent(QMouseEvent* e) override
    {
        const QPoint pos = e->position().toPoint();
        const QModelIndex i = indexAt(pos);
        // A press whose release never arrived must not pair with a later release, so the
        // remembered cell is dropped first.
        m_headerPressed = QPersistentModelIndex();
        if (isHeaderCell(m_grid->model(), i)) {
            // A press on a border starts a drag, elsewhere in the header it is remembered as a
            // possible click. The base class sees neither, which is what keeps the current cell in
            // place.
            m_resizeCol = m_grid->userResize() ? borderColumn(pos) : -1;
            if (m_resizeCol >= 0) {
                m_resizeStart = pos.x();
                m_resizeWidth = columnWidth(m_resizeCol);
            } else {
                m_headerPressed = i;
            }
            e->accept();
            return;
        }
        m_resizeCol = -1;
        QTableView::mousePressEvent(e);
    }

    void mouseMoveEvent(QMouseEvent* e) override
    {
        const QPoint pos = e->position().toPoint();
        if (m_resizeCol >= 0 && (e->buttons() & Qt::LeftButton)) {
            // The new width comes from the width at the press, not from the last move, so rounding
            // does not add up: a column of 60 pixels pressed at x = 100 and dragged to x = 85
            // becomes 45. Dragging beyond its left edge stops at 0.
            const int px = std::max(0, m_resizeWidth + pos.x() - m_resizeStart);
            // The width goes to the model in character units, so it holds for all four panes; at 4
            // pixels or less it becomes 0 and the column is hidden.
            m_grid->setColWidth(m_resizeCol, m_grid->colWidthFromPixels(px));
            return;
        }
        // The shape changes only with no button held and where a press would really start a
        // resize.
        const bool onBorder = m_grid->userResize() && e->buttons() == Qt::NoButton
            && isHeaderCell(m_grid->model(), indexAt(pos)) && borderColumn(pos) >= 0;
        if (onBorder) viewport()->setCursor(Qt::SplitHCursor);
        else viewport()->unsetCursor();
        QTableView::mouseMoveEvent(e);
    }

    void mouseReleaseEvent(QMouseEvent* e) override
    {
        // The release that ends a drag is no click and is kept from the base class, which saw no
        // press for it.
        if (m_resizeCol >= 0) {
            m_resizeCol = -1;
            return;
        }
        if (m_headerPressed.isValid()) {
            const QModelIndex i = indexAt(e->position().toPoint());
            // A click counts when press and release hit the same header cell; sliding off before
            // letting go cancels it.
            if (i == QModelIndex(m_headerPressed))
                Q_EMIT m_grid->clicked(i.column(), m_grid->model()->gridRow(i.row()));
            m_headerPressed = QPersistentModelIndex();
            return;
        }
        QTableView::mouseReleaseEvent(e);
    }

    void mouseDoubleClickEvent(QMouseEvent* e) override
    {
        const QModelIndex i = indexAt(e->position().toPoint());
        if (isHeaderCell(m_grid->model(), i)) {
            // A double click on a border is swallowed, so reaching for the border does not set off
            // what the header's double click does.
            if (borderColumn(e->position().toPoint()) < 0)
                Q_EMIT m_grid->doubleClicked(i.column(), m_grid->model()->gridRow(i.row()));
            return;
        }
        // The signal goes out before the base class handles the event, so a listener runs before a
        // double click opens the cell's editor.
        if (i.isValid() && e->button() == Qt::LeftButton)
            Q_EMIT m_grid->doubleClicked(i.column(), m_grid->model()->gridRow(i.row()));
        QTableView::mouseDoubleClickEvent(e);
    }

private:
    // The column whose right border lies under the point, -1 when none.
    int borderColumn(const QPoint& pos) const
    {
        // The grip reaches 3 pixels to both sides of a border. With a border at x = 160, a point
        // at 158 lies in the left column and matches its right edge; at 162 it lies in the next
        // column and matches that one's left edge. Beyond the last column there is no column under
        // the point, so that border is gripped from inside.
        const int c = columnAt(pos.x());
        if (c < 0) return -1;
        const int left = columnViewportPosition(c);
        const int right = left + columnWidth(c);
        if (std::abs(pos.x() - right) <= 3) return c;
        if (std::abs(pos.x() - left) <= 3) {
            // Columns hidden between the two are passed over, so the drag resizes the one the user
            // sees. Columns of another pane are hidden here too, so the border of the last frozen
            // column is gripped from the frozen side.
            for (int k = c - 1; k >= 0; --k)
                if (!isColumnHidden(k)) return k;
        }
        return -1;
    }

    SpreadGrid* m_grid;
    int m_region;
    // The header cell under the last press, invalid when none is pending. Being persistent, it
    // follows its cell or turns invalid if the model changes before the release.
    QPersistentModelIndex m_headerPressed;
    // The column being dragged, -1 when no drag runs; the next two fields hold the pointer's x and
    // the pixel width at the press and mean nothing otherwise.
    int m_resizeCol = -1;
    int m_resizeStart = 0;
    int m_resizeWidth = 0;
};

// Lets the cell's type decide the editor, the filter on typing, the reaction to clicks and the
// look. A refused value is reported from here, since the view would drop it without a word.
class SpreadDelegate : public QStyledItemDelegate {
public:
    explicit SpreadDelegate(SpreadGrid* grid) : QStyledItemDelegate(grid), m_grid(grid) {}

    // The model's cell functions take grid rows, whereas an index carries a table row, so the row
    // is converted here.
    const CellType& typeAt(const QModelIndex& index) const
    {
        const SpreadModel* m = m_grid->model();
        return m->cellType(m->gridRow(index.row()), index.column());
    }

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const override
    {
        const CellType t = typeAt(index);
        if (t.kind == KindCombo) {
            auto* box = new QComboBox(parent);
            box->addItems(t.comboList);
            return box;
        }
        auto* edit = new QLineEdit(parent);
        edit->setFrame(false);
        edit->setAlignment(Qt::Alignment(index.data(Qt::TextAlignmentRole).toInt()));
        // A masked cell is limited by its mask, so the length and case filter is left off. Number
        // and date cells get no filter while typing either; their text is judged when it is
        // committed.
        if (t.kind == KindPicture && !t.picMask.isEmpty()) {
            edit->setInputMask(t.picMask);
        } else if (t.kind != KindFloat && t.kind != KindDate) {
            const int limit = t.maxEditLen;
            const int charCase = t.charCase;
            // textEdited fires for the user's typing but not for setText, so correcting the text
            // here does not call the lambda again. Limit and case are captured by value and stay
            // as they were when the editor opened.
            QObject::connect(edit, &QLineEdit::textEdited, edit, [edit, limit, charCase](const QString& typed) {
                QString v = charCase == 0 ? typed.toLower() : charCase == 2 ? typed.toUpper() : typed;
                // The limit counts CP949 bytes, where a Hangul syllable takes two: a limit of 4
                // admits two syllables or four Latin letters. A limit of 0 means none.
                if (limit > 0 && cp949::byteLength(v) > limit) v = cp949::cut(v, limit);
                if (v != typed) {
                    // setText sends the cursor to the end, which would disturb typing in the
                    // middle of a text; the old position is put back, held within the text if it
                    // was cut.
                    const int pos = edit->cursorPosition();
                    edit->setText(v);
                    edit->setCursorPosition(std::min<int>(pos, int(v.size())));
                }
            });
        }
        return edit;
    }

    void setEditorData(QWidget* editor, const QModelIndex& index) const override
    {
        const QString v = index.data(Qt::EditRole).toString();
        // A text missing from the list gives index -1, which shows the box with nothing chosen.
        if (auto* box = qobject_cast<QComboBox*>(editor)) box->setCurrentIndex(box->findText(v));
        else if (auto* edit = qobject_cast<QLineEdit*>(editor)) edit->setText(v);
    }

    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override
    {
        QString v;
        if (auto* box = qobject_cast<QComboBox*>(editor)) v = box->currentText();
        else if (auto* edit = qobject_cast<QLineEdit*>(editor)) v = edit->text();
        // The model has the last word on the value. On a refusal the cell keeps what it held, and
        // the grid tells the user.
        if (!model->setData(index, v, Qt::EditRole)) {
            const SpreadModel* m = m_grid->model();
            m_grid->refuseEntry(m->gridRow(index.row()), index.column(), v);
        }
    }

    bool eventFilter(QObject* object, QEvent* event) override
    {
        auto* editor = qobject_cast<QWidget*>(object);
        if (editor && event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                // The work waits until the editor's own key event is finished, because it closes
                // that editor. The order matters: the value is stored first, so that listeners to
                // the Enter key read the new one, and the move comes last. With the editor as
                // context, the call is dropped if the editor is gone by then.
                QTimer::singleShot(0, editor, [this, editor] {
                    Q_EMIT commitData(editor);
                    // NoHint keeps the view from choosing a next cell itself; enterPressed makes
                    // the one move.
                    Q_EMIT closeEditor(editor, NoHint);
                    m_grid->enterPressed();
                });
                // Consuming the key keeps the base filter from committing and closing a second
                // time.
                return true;
            }
        }
        return QStyledItemDelegate::eventFilter(object, event);
    }

    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override
    {
        // Check cells are handled here because the base class reacts to the small box alone, while
        // here a click anywhere in the cell toggles it. Header cells keep the default handling
        // even in a check column.
        if (typeAt(index).kind == KindCheck && !isHeaderCell(m_grid->model(), index)) {
            const bool checkable = index.flags().testFlag(Qt::ItemIsUserCheckable);
            auto toggle = [&] {
                const bool on = index.data(Qt::CheckStateRole).toInt() == Qt::Checked;
                return model->setData(index, on ? Qt::Unchecked : Qt::Checked, Qt::CheckStateRole);
            };
            switch (event->type()) {
            case QEvent::MouseButtonRelease:
                // The toggle waits for the left button's release inside the cell; the press goes
                // on to select the cell as usual.
                if (checkable && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton
                    && option.rect.contains(static_cast<QMouseEvent*>(event)->position().toPoint()))
                    return toggle();
                return false;
            case QEvent::KeyPress: {
                const int key = static_cast<QKeyEvent*>(event)->key();
                if (checkable && (key == Qt::Key_Space || key == Qt::Key_Select)) return toggle();
                return false;
            }
            default:
                return false;
            }
        }
        return QStyledItemDelegate::editorEvent(event, model, option, index);
    }

    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        // Header cells take the plain text route whatever the column's type is, so a check or
        // picture column still shows its caption.
        const bool header = isHeaderCell(m_grid->model(), index);
        const CellType& t = typeAt(index);
        const QWidget* w = option.widget;
        QStyle* style = w ? w->style() : QApplication::style();
        if (!header && t.kind == KindPicture && t.picture) {
            QStyleOptionViewItem opt(option);
            initStyleOption(&opt, index);
            // The item panel is painted first, so the selection and background colour show around
            // the button.
            style->drawPrimitive(QStyle::PE_PanelItemViewItem, &opt, p, w);
            QStyleOptionButton b;
            b.rect = option.rect.adjusted(1, 1, -1, -1);
            b.state = QStyle::State_Enabled | (t.shadowIn ? QStyle::State_Sunken : QStyle::State_Raised);
            b.palette = option.palette;
            style->drawControl(QStyle::CE_PushButtonBevel, &b, p, w);
            const QPixmap pic = m_grid->buttonPicture();
            if (!pic.isNull()) {
                // Two pixels stay free on each side and the proportions are kept: a cell of 60 by
                // 20 leaves 56 by 16, so a square picture becomes 16 by 16. With no picture loaded
                // the bare button remains.
                const QSize room = option.rect.size() - QSize(4, 4);
                const QPixmap scaled = pic.scaled(room, Qt::KeepAspectRatio, Qt::SmoothTransformation);
                p->drawPixmap(QStyle::alignedRect(option.direction, Qt::AlignCenter, scaled.size(), option.rect), scaled);
            }
        } else if (!header && t.kind == KindCheck) {
            QStyleOptionViewItem opt(option);
            initStyleOption(&opt, index);
            style->drawPrimitive(QStyle::PE_PanelItemViewItem, &opt, p, w);
            QStyleOptionButton cb;
            cb.state = QStyle::State_Enabled;
            cb.state |= index.data(Qt::CheckStateRole).toInt() == Qt::Checked ? QStyle::State_On : QStyle::State_Off;
            const QSize size = style->subElementRect(QStyle::SE_CheckBoxIndicator, &cb, w).size();
            // The box is centred only when it stands alone in a centred column; a caption needs
            // the room to its right, so the box then goes to the left edge.
            const bool centred = t.checkText.isEmpty() && t.hAlign == AlignCenter;
            const QRect inner = option.rect.adjusted(2, 0, -2, 0);
            cb.rect = QStyle::alignedRect(option.direction, centred ? Qt::AlignCenter : (Qt::AlignLeft | Qt::AlignVCenter),
                                          size, inner);
            cb.palette = option.palette;
            style->drawPrimitive(QStyle::PE_IndicatorCheckBox, &cb, p, w);
            if (!t.checkText.isEmpty()) {
                p->save();
                p->setPen(opt.palette.color(opt.state & QStyle::State_Selected ? QPalette::HighlightedText : QPalette::Text));
                // An unselected cell takes its own text colour from the model, in place of the
                // palette colour set just above.
                if (!(opt.state & QStyle::State_Selected)) p->setPen(index.data(Qt::ForegroundRole).value<QBrush>().color());
                p->drawText(inner.adjusted(size.width() + 4, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, t.checkText);
                p->restore();
            }
        } else {
            QStyledItemDelegate::paint(p, option, index);
            // The sunken frame goes over the finished cell, or the cell's background would cover
            // it.
            if (!header && t.kind == KindStatic && t.shadowIn)
                qDrawShadeRect(p, option.rect.adjusted(1, 1, -2, -2), option.palette, true, 1);
        }
        p->save();
        // Right and bottom edges are enough, because the left and top neighbours draw the other
        // two; four sides would double the lines. A merged cell arrives as one rectangle, so no
        // line crosses it.
        p->setPen(header ? option.palette.color(QPalette::Mid) : toQColor(m_grid->gridColor()));
        p->drawLine(option.rect.topRight(), option.rect.bottomRight());
        p->drawLine(option.rect.bottomLeft(), option.rect.bottomRight());
        p->restore();
    }

private:
    SpreadGrid* m_grid;
};

}  // namespace spread

// ------------------------------------------------------------------------------------------------

SpreadGrid::SpreadGrid(QWidget* parent) : QFrame(parent)
{
    // Comes first, because the fonts set below and by the screens are looked up through these
    // substitutes.
    installFontSubstitutes();
    setFrameShape(QFrame::StyledPanel);
    m_model = new SpreadModel(this);
    // One selection model for the four views gives the grid a single current cell, whichever pane
    // it lies in.
    m_selection = new QItemSelectionModel(m_model, this);
    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    for (int i = 0; i < 4; ++i) {
        auto* v = new SpreadView(this, i);
        v->setModel(m_model);
        // This must follow setModel, which gives the view a selection model of its own and would
        // replace a shared one set earlier.
        v->setSelectionModel(m_selection);
        // Each view its own delegate: an editor reports back only to the view that opened it.
        v->setItemDelegate(new SpreadDelegate(this));
        m_views[size_t(i)] = v;
        static const char* const names[] = {"frozenCorner", "frozenRows", "frozenCols", "cells"};
        v->setObjectName(QLatin1String(names[i]));
        // The scrolling parts take the width the frozen columns leave: a scroll area's own minimum
        // width (room for scroll bars it never shows) squeezed the frozen columns of a narrow grid
        // and cut them off.
        if (i == TopRight || i == BottomRight)
            v->setSizePolicy(QSizePolicy::Ignored, v->sizePolicy().verticalPolicy());
        // Header clicks go out from SpreadView::mouseReleaseEvent, so body cells alone are
        // reported here. The signal names the column before the row.
        connect(v, &QAbstractItemView::clicked, this, [this](const QModelIndex& index) {
            if (!isHeaderCell(m_model, index)) Q_EMIT clicked(index.column(), m_model->gridRow(index.row()));
        });
    }
    // The panes fill a two by two block. The grid's bars stand beside the lower row and under the
    // right column, so their length matches the part that scrolls.
    layout->addWidget(m_views[TopLeft], 0, 0);
    layout->addWidget(m_views[TopRight], 0, 1);
    layout->addWidget(m_views[BottomLeft], 1, 0);
    layout->addWidget(m_views[BottomRight], 1, 1);
    m_vbar = new QScrollBar(Qt::Vertical, this);
    m_hbar = new QScrollBar(Qt::Horizontal, this);
    layout->addWidget(m_vbar, 1, 2);
    layout->addWidget(m_hbar, 2, 1);
    layout->setRowStretch(1, 1);
    layout->setColumnStretch(1, 1);

    // The scrolling part drives the frozen strips and the grid's own scroll bars.
    QScrollBar* brH = m_views[BottomRight]->horizontalScrollBar();
    QScrollBar* brV = m_views[BottomRight]->verticalScrollBar();
    QScrollBar* trH = m_views[TopRight]->horizontalScrollBar();
    QScrollBar* blV = m_views[BottomLeft]->verticalScrollBar();
    // The bars are wired in a ring, which comes to rest because setting a bar to the value it
    // already has emits nothing.
    connect(brH, &QScrollBar::valueChanged, this, [this, trH](int v) { trH->setValue(v); m_hbar->setValue(v); });
    connect(trH, &QScrollBar::valueChanged, brH, &QScrollBar::setValue);
    connect(m_hbar, &QScrollBar::valueChanged, brH, &QScrollBar::setValue);
    // A scroll bar clamps its value to its range, so the grid's bar takes over the range of the
    // inner bar; the page step gives its handle the right length.
    connect(brH, &QScrollBar::rangeChanged, this, [this, brH](int min, int max) {
        m_hbar->setRange(min, max);
        m_hbar->setPageStep(brH->pageStep());
        m_hbar->setSingleStep(brH->singleStep());
        updateBars();
    });
    connect(brV, &QScrollBar::valueChanged, this, [this, blV](int v) { blV->setValue(v); m_vbar->setValue(v); });
    // The way back matters too: if a frozen strip is scrolled by its own view, the main part moves
    // with it.
    connect(blV, &QScrollBar::valueChanged, brV, &QScrollBar::setValue);
    connect(m_vbar, &QScrollBar::valueChanged, brV, &QScrollBar::setValue);
    connect(brV, &QScrollBar::rangeChanged, this, [this, brV](int min, int max) {
        m_vbar->setRange(min, max);
        m_vbar->setPageStep(brV->pageStep());
        m_vbar->setSingleStep(brV->singleStep());
        updateBars();
    });

    connect(m_model, &SpreadModel::geometryChanged, this, &SpreadGrid::applyGeometry);
    connect(m_model, &SpreadModel::spansChanged, this, &SpreadGrid::scheduleSpans);
    // The model reports row and column, the grid's signal carries column and row.
    connect(m_model, &SpreadModel::cellEdited, this, [this](int row, int col) { Q_EMIT changed(col, row); });
    connect(m_selection, &QItemSelectionModel::currentChanged, this, &SpreadGrid::currentChanged);

    m_model->setColWidth(0, 5);
    // The font is set before the first layout because column widths are measured in its digit 0.
    setGridFont(QApplication::font().family(), QApplication::font().pointSizeF());
    applyGeometry();
}

// Model, selection model, views and bars are Qt children of the grid and are deleted with it.
SpreadGrid::~SpreadGrid() = default;

int SpreadGrid::MaxRows() const { return m_model->maxRows(); }
void SpreadGrid::setMaxRows(int rows)
{
    const int before = m_model->maxRows();
    m_model->setMaxRows(rows);
    // The layout is redone only when the number of frozen rows that really exist changes. With 3
    // rows frozen, going from 1 row to 10 changes it from 1 to 3; going from 10 to 20 leaves it at
    // 3.
    if (m_model->rowsFrozen() > 0 && std::min(before, m_model->rowsFrozen()) != std::min(rows, m_model->rowsFrozen()))
        applyGeometry();
}
int SpreadGrid::MaxCols() const { return m_model->maxCols(); }
void SpreadGrid::setMaxCols(int cols) { m_model->setMaxCols(cols); }
int SpreadGrid::DataRowCnt() const { return m_model->dataRowCnt(); }
int SpreadGrid::DataColCnt() const { return m_model->dataColCnt(); }
int SpreadGrid::colHeaderRows() const { return m_model->headerRows(); }
void SpreadGrid::setColHeaderRows(int rows) { m_model->setHeaderRows(rows); }

// The grid keeps no cell data of its own: these calls pass straight to the model, with grid rows
// and columns.
QString SpreadGrid::text(int row, int col) const { return m_model->text(row, col); }
void SpreadGrid::setText(int row, int col, const QString& text) { m_model->setText(row, col, text); }
QString SpreadGrid::value(int row, int col) const { return m_model->value(row, col); }
void SpreadGrid::setValue(int row, int col, const QString& value) { m_model->setValue(row, col, value); }
void SpreadGrid::setNumber(int row, int col, qint64 number, spread::FigureShown shown) { m_model->setNumber(row, col, number, shown); }
qint64 SpreadGrid::number(int row, int col) const { return m_model->number(row, col); }
long SpreadGrid::foreColor(int row, int col) const { return m_model->foreColor(row, col); }
void SpreadGrid::setForeColor(int row, int col, long colour) { m_model->setForeColor(row, col, colour); }
long SpreadGrid::backColor(int row, int col) const { return m_model->backColor(row, col); }
void SpreadGrid::setBackColor(int row, int col, long colour) { m_model->setBackColor(row, col, colour); }
void SpreadGrid::setCellFont(int row, int col, double pointSize, bool bold) { m_model->setCellFont(row, col, pointSize, bold); }
CellType SpreadGrid::cellType(int row, int col) const { return m_model->cellType(row, col); }
void SpreadGrid::setCellType(int row, int col, const CellType& type) { m_model->setCellType(row, col, type); }
// Takes the same path as an entry by the user, so the model may refuse the text and the answer is
// then false; setText writes as the program.
bool SpreadGrid::typeIn(int row, int col, const QString& text) { return m_model->userEdit(row, col, text); }

double SpreadGrid::colWidth(int col) const { return m_model->colWidth(col); }
void SpreadGrid::setColWidth(int col, double width) { m_model->setColWidth(col, width); }
double SpreadGrid::rowHeight(int row) const { return m_model->rowHeight(row); }
void SpreadGrid::setRowHeight(int row, double height) { m_model->setRowHeight(row, height); }
int SpreadGrid::colsFrozen() const { return m_model->colsFrozen(); }
void SpreadGrid::setColsFrozen(int n) { m_model->setColsFrozen(n); }
int SpreadGrid::rowsFrozen() const { return m_model->rowsFrozen(); }
void SpreadGrid::setRowsFrozen(int n) { m_model->setRowsFrozen(n); }

void SpreadGrid::setColMerge(int col, int mode) { m_model->setColMerge(col, mode); }
int SpreadGrid::colMerge(int col) const { return m_model->colMerge(col); }
void SpreadGrid::setHeaderColMerge(int col, int mode) { m_model->setHeaderColMerge(col, mode); }
int SpreadGrid::headerColMerge(int col) const { return m_model->headerColMerge(col); }
void SpreadGrid::setRowMerge(int row, int mode) { m_model->setRowMerge(row, mode); }
int SpreadGrid::rowMerge(int row) const { return m_model->rowMerge(row); }

QRect SpreadGrid::mergedCells(int row, int col) const
{
    // Answers with the whole merged block around the cell as column, row, column count and row
    // count: rows 3 to 5 merged in column 2 give (2, 3, 1, 3). A row the table does not have gives
    // an empty rectangle.
    const int t = m_model->tableRow(row);
    if (t < 0) return {};
    const Span s = m_model->spanAt(t, col);
    return QRect(s.col, m_model->gridRow(s.row), s.cols, s.rows);
}

void SpreadGrid::setGridFont(const QString& family, double pointSize, bool bold)
{
    QFont f(family);
    // A font sized in pixels reports a point size of -1, as the application font may; the new font
    // then keeps its default size.
    if (pointSize > 0) f.setPointSizeF(pointSize);
    f.setBold(bold);
    for (auto* v : m_views) v->setFont(f);
    // The model needs the font as well, because the pixel width of a column is computed from it.
    m_model->setBaseFont(f);
}

QFont SpreadGrid::gridFont() const { return m_model->baseFont(); }

void SpreadGrid::setGridColor(long colour)
{
    // The low 24 bits are kept. The colour is read while painting and is no model data, so the
    // views have to be told to repaint.
    m_gridColor = long(quint32(colour) & 0xFFFFFFu);
    for (auto* v : m_views) v->viewport()->update();
}

void SpreadGrid::setShadowColor(long colour) { m_model->setShadowColor(colour); }

void SpreadGrid::setSelectionColors(const QColor& back, const QColor& fore)
{
    // A palette belongs to one view, so the four are changed alike; otherwise a selected row would
    // change colour at the frozen border.
    for (auto* v : m_views) {
        QPalette p = v->palette();
        p.setColor(QPalette::Highlight, back);
        p.setColor(QPalette::HighlightedText, fore);
        v->setPalette(p);
    }
}

void SpreadGrid::setGrayAreaColor(const QColor& colour)
{
    for (auto* v : m_views) {
        QPalette p = v->palette();
        // Base fills the viewport where no cell lies, to the right of and below the last one.
        p.setColor(QPalette::Base, colour);
        v->setPalette(p);
    }
}

void SpreadGrid::setScrollBars(int bars)
{
    // A bit mask that updateBars reads: 1 allows the horizontal bar, 2 the vertical one, 3 both.
    m_scrollBars = bars;
    updateBars();
}

void SpreadGrid::setOperationMode(int mode)
{
    // The model is told as well as the views: selection behaviour and edit triggers live in the
    // views, while the moves in this class ask the model for the mode.
    m_model->setOperationMode(mode);
    for (auto* v : m_views) {
        v->setSelectionBehavior(mode == OpRow ? QAbstractItemView::SelectRows : QAbstractItemView::SelectItems);
        v->setEditTriggers(mode == OpReadOnly ? QAbstractItemView::NoEditTriggers
                                              : QAbstractItemView::DoubleClicked | QAbstractItemView::AnyKeyPressed
                                                    | QAbstractItemView::EditKeyPressed);
    }
}

int SpreadGrid::operationMode() const { return m_model->operationMode(); }
void SpreadGrid::setRowHeadersAutoText(bool on) { m_model->setRowHeadersAutoText(on); }
bool SpreadGrid::rowHeadersAutoText() const { return m_model->rowHeadersAutoText(); }

void SpreadGrid::setProcessTab(bool on)
{
    // When off, Tab leaves the grid for the next widget instead of going to the next cell.
    for (auto* v : m_views) v->setTabKeyNavigation(on);
}

bool SpreadGrid::reDraw() const { return m_model->reDraw(); }
void SpreadGrid::setReDraw(bool on)
{
    // This is a switch, not a counter: turning it on once ends it, however often it was turned
    // off. While it is off, applySpans leaves the merged cells as they are.
    for (auto* v : m_views) v->setUpdatesEnabled(on);
    m_model->setReDraw(on);
}

void SpreadGrid::deleteRows(int row, int count) { m_model->deleteRows(row, count); }

void SpreadGrid::sortBlock(int col1, int row1, int col2, int row2, int keyCol, bool ascending)
{
    m_model->sortBlock(col1, row1, col2, row2, keyCol, ascending);
}

int SpreadGrid::activeRow() const
{
    const QModelIndex cur = m_selection->currentIndex();
    // Before a cell has become current, row 1 counts as active if there is one, and 0 stands for
    // an empty grid. A header row is not reported below 0.
    if (!cur.isValid()) return m_model->maxRows() >= 1 ? 1 : 0;
    return std::max(0, m_model->gridRow(cur.row()));
}

int SpreadGrid::activeCol() const
{
    const QModelIndex cur = m_selection->currentIndex();
    if (!cur.isValid()) return m_model->maxCols() >= 1 ? 1 : 0;
    return cur.column();
}

void SpreadGrid::setActiveCell(int col, int row)
{
    const int t = m_model->tableRow(row);
    // Header cells and places outside the grid are ignored without an error, so the current cell
    // stays. A valid move passes through currentChanged, where a listener to leaveCell can still
    // undo it.
    if (t < m_model->headerRows() || col < 1 || col > m_model->maxCols() || t >= m_model->rowCount()) return;
    QItemSelectionModel::SelectionFlags f = QItemSelectionModel::ClearAndSelect;
    if (m_model->operationMode() == OpRow) f |= QItemSelectionModel::Rows;
    m_selection->setCurrentIndex(m_model->index(t, col), f);
}

void SpreadGrid::selectRow(int row)
{
    const int t = m_model->tableRow(row);
    // The column test also protects the clamp below, which needs an upper bound of at least 1.
    if (t < m_model->headerRows() || t >= m_model->rowCount() || m_model->maxCols() < 1) return;
    // The active column is kept so that the view does not jump sideways; the row is selected whole
    // in every operation mode.
    const int col = std::clamp(activeCol(), 1, m_model->maxCols());
    m_selection->setCurrentIndex(m_model->index(t, col), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

bool SpreadGrid::isRowSelected(int row) const
{
    const int t = m_model->tableRow(row);
    // The row counts as selected when the whole of it is, so a single chosen cell in a wider row
    // does not qualify.
    return t >= m_model->headerRows() && m_selection->isRowSelected(t, {});
}

int SpreadGrid::pasteText(const QString& text)
{
    // Lays the block out from the active cell, right and down, and returns the number of cells
    // written. What reaches past the last row or column is dropped: three lines pasted at row 9 of
    // 10 fill rows 9 and 10.
    const QList<QStringList> rows = rangepaste::parse(text);
    if (rows.isEmpty() || m_model->maxRows() < 1 || m_model->maxCols() < 1) return 0;
    const int r0 = std::max(1, activeRow());
    const int c0 = std::max(1, activeCol());
    // The earlier state is kept and put back, so a caller that had drawing off still has it off
    // afterwards.
    const bool redraw = reDraw();
    setReDraw(false);
    int written = 0;
    int refusedRow = 0;
    int refusedCol = 0;
    QString refused;
    for (int i = 0; i < rows.size() && r0 + i <= m_model->maxRows(); ++i) {
        const QStringList& line = rows.at(i);
        for (int j = 0; j < line.size() && c0 + j <= m_model->maxCols(); ++j) {
            const QModelIndex idx = m_model->index(m_model->tableRow(r0 + i), c0 + j);
            // A locked cell is passed over but uses up its text, so the values behind it still
            // land in their own columns.
            if (!(m_model->flags(idx) & Qt::ItemIsEditable)) continue;
            if (m_model->userEdit(r0 + i, c0 + j, line.at(j)))
                ++written;
            else if (refusedRow == 0)
                refusedRow = r0 + i, refusedCol = c0 + j, refused = line.at(j);
        }
    }
    // Drawing comes back before the message box opens, so the user sees the pasted cells behind
    // it.
    setReDraw(redraw);
    // One message for the paste, naming its first refused cell; the others kept what they held too.
    if (refusedRow > 0)
        refuseEntry(refusedRow, refusedCol, refused);
    return written;
}

void SpreadGrid::refuseEntry(int row, int col, const QString& typed)
{
    const CellType t = cellType(row, col);
    // A range can be named for whole-number cells alone; for the other types a beep has to do.
    if (t.kind != KindFloat || t.decimals > 0) {
        QApplication::beep();
        return;
    }
    // The column is named by its caption, or by its number when the caption is blank.
    const QString caption = trimBlanks(text(0, col));
    const QString where = caption.isEmpty() ? QStringLiteral("%1행 %2열").arg(row).arg(col)
                                            : QStringLiteral("%1행 %2").arg(row).arg(caption);
    // The bounds are rounded inwards to whole numbers that are really allowed: 0.5 to 99.9 reads
    // as 1 to 99. The four texts are filled in by one call, so a percent sign with a digit in the
    // typed text is not taken for a placeholder.
    gfMessageText(QStringLiteral("%1 칸에는 %2부터 %3까지의 정수만 입력할 수 있습니다. \"%4\"은(는) 넣지 않았습니다.")
                      .arg(where, figureText(qint64(std::ceil(t.floatMin))), figureText(qint64(std::floor(t.floatMax))), typed));
}

int SpreadGrid::clipboardPaste()
{
    const QClipboard* cb = QGuiApplication::clipboard();
    return cb ? pasteText(cb->text()) : 0;
}

bool SpreadGrid::loadButtonPicture()
{
    // The order is the preference: the first file that exists and can be read as a picture wins,
    // and a damaged one gives way to the next.
    const QStringList candidates = {
        QDir::current().absoluteFilePath(QStringLiteral("../images/button.gif")),
        settings::baseFolder() + QStringLiteral("/images/button.gif"),
        QCoreApplication::applicationDirPath() + QStringLiteral("/../images/button.gif"),
        // The picture that comes with the program, when the installation has none of its own.
        QStringLiteral(":/images/button.gif"),
    };
    // Registers the compiled-in resources by hand. In a static library the linker may leave their
    // automatic registration out, and the last path above would then not be found.
    Q_INIT_RESOURCE(common);
    for (const QString& path : candidates) {
        QPixmap p;
        if (QFileInfo::exists(path) && p.load(path)) {
            m_picture = p;
            return true;
        }
    }
    // On failure a picture loaded earlier is kept, and the reason is left for the caller to fetch.
    m_lastError = ErrorInfo{QStringLiteral("53"), QStringLiteral("File not found: ..\\images\\button.gif")};
    return false;
}

// ------------------------------------------------------------------------------------------------

double SpreadGrid::colWidthFromPixels(int px) const
{
    // The reverse of colPixels: 4 pixels of padding come off, the rest is counted in digits and
    // rounded to a tenth. With a digit 8 pixels wide, 60 pixels give 7.0, and 7.0 gives 60 again.
    // Up to 4 pixels nothing is left, and width 0 hides the column.
    const double unit = QFontMetricsF(m_model->baseFont()).horizontalAdvance(QLatin1Char('0'));
    return px <= 4 ? 0.0 : std::round((px - 4) / unit * 10.0) / 10.0;
}

int SpreadGrid::colPixels(int col) const
{
    const double w = m_model->colWidth(col);
    // A width of 0 or less gives no pixels, which applyGeometry and navigate read as hidden.
    // Otherwise 5 digits of 8 pixels make 40, plus 4 of padding.
    if (w <= 0) return 0;
    const double unit = QFontMetricsF(m_model->baseFont()).horizontalAdvance(QLatin1Char('0'));
    return int(std::lround(w * unit)) + 4;
}

int SpreadGrid::rowPixels(int gridRow) const
{
    const double h = m_model->rowHeight(gridRow);
    if (h <= 0) return 0;
    // Heights are in points, 72 to the inch: 15 points at 96 dpi make 20 pixels. A height above 0
    // gives at least one pixel, because 0 means hidden.
    const double dpi = logicalDpiY() > 0 ? logicalDpiY() : 96;
    return std::max(1, int(std::lround(h * dpi / 72.0)));
}

int SpreadGrid::frozenTop() const
{
    // Counts the table rows of the upper panes, which is also the first row of the scrolling part.
    // More rows may be set to freeze than exist, hence the minimum.
    return m_model->headerRows() + std::min(m_model->rowsFrozen(), m_model->maxRows());
}

// The row header column is frozen whatever the setting, hence the 1.
int SpreadGrid::frozenLeft() const { return 1 + std::min(m_model->colsFrozen(), m_model->maxCols()); }

SpreadGrid::Region SpreadGrid::regionOf(const QModelIndex& index) const
{
    const bool top = index.row() < frozenTop();
    const bool left = index.column() < frozenLeft();
    return top ? (left ? TopLeft : TopRight) : (left ? BottomLeft : BottomRight);
}

SpreadView* SpreadGrid::viewOf(const QModelIndex& index) const { return m_views[size_t(regionOf(index))]; }

// Brings the four panes in line with the model. Each pane knows all rows and columns and hides the
// ones that belong elsewhere, so a section's number is the same in all panes and indexes need no
// conversion.
void SpreadGrid::applyGeometry()
{
    const int cols = m_model->columnCount();
    const int rows = m_model->rowCount();
    const int ft = std::min(frozenTop(), rows);
    const int fl = std::min(frozenLeft(), cols);
    const int defRow = rowPixels(-1);
    // When fewer rows are frozen than last time, rows that were hidden in the lower panes must
    // come back. Going from 5 frozen table rows to 2, rows 2 to 4 are still visited because the
    // earlier border counts too.
    const int touchTop = std::min(rows, std::max(ft, m_appliedTop));
    for (int region = 0; region < 4; ++region) {
        SpreadView* v = m_views[size_t(region)];
        const bool leftPart = region == TopLeft || region == BottomLeft;
        const bool topPart = region == TopLeft || region == TopRight;
        QHeaderView* hh = v->horizontalHeader();
        for (int c = 0; c < cols; ++c) {
            const int px = colPixels(c);
            const bool hidden = px == 0 || (leftPart ? c >= fl : c < fl);
            // Sizes are touched only where they differ, since each change makes the header view
            // lay itself out again.
            if (hh->isSectionHidden(c) != hidden) hh->setSectionHidden(c, hidden);
            if (!hidden && hh->sectionSize(c) != px) hh->resizeSection(c, px);
        }
        QHeaderView* vh = v->verticalHeader();
        if (vh->defaultSectionSize() != defRow) vh->setDefaultSectionSize(defRow);
        for (int t = 0; t < rows; ++t) {
            // Below the frozen part, rows of default height that already have the right size are
            // skipped, which keeps a long grid quick.
            if (t >= touchTop && m_model->rowHeight(m_model->gridRow(t)) == m_model->rowHeight(-1)
                && (vh->isSectionHidden(t) ? false : vh->sectionSize(t) == defRow))
                continue;
            const int px = rowPixels(m_model->gridRow(t));
            // The lower panes hide the frozen rows. The upper panes need not hide the rows below
            // them, because their fixed height cuts those off.
            const bool hidden = px == 0 || (!topPart && t < ft);
            if (vh->isSectionHidden(t) != hidden) vh->setSectionHidden(t, hidden);
            if (!hidden && vh->sectionSize(t) != px) vh->resizeSection(t, px);
        }
    }
    m_appliedTop = ft;
    m_appliedRowPx = defRow;
    int leftWidth = 0;
    for (int c = 0; c < fl; ++c) leftWidth += colPixels(c);
    int topHeight = 0;
    for (int t = 0; t < ft; ++t) topHeight += rowPixels(m_model->gridRow(t));
    // The frozen panes get exactly the pixels of their rows and columns, and the scrolling part
    // takes the rest. A pane without extent is hidden, as on the left when column 0 has width 0
    // and no column is frozen.
    m_views[TopLeft]->setFixedSize(leftWidth, topHeight);
    m_views[TopLeft]->setVisible(leftWidth > 0 && topHeight > 0);
    m_views[TopRight]->setFixedHeight(topHeight);
    m_views[TopRight]->setVisible(topHeight > 0);
    m_views[BottomLeft]->setFixedWidth(leftWidth);
    m_views[BottomLeft]->setVisible(leftWidth > 0);
    updateBars();
    // Merged cells are cut at the frozen borders, so they must be laid anew when a border may have
    // moved.
    scheduleSpans();
}

void SpreadGrid::scheduleSpans()
{
    // A burst of changes asks many times but leads to one run, on the next turn of the event loop.
    if (m_spansQueued) return;
    m_spansQueued = true;
    QTimer::singleShot(0, this, &SpreadGrid::applySpans);
}

void SpreadGrid::applySpans()
{
    // Cleared before the early return, or a run skipped while drawing is off would block the later
    // ones.
    m_spansQueued = false;
    if (!m_model->reDraw()) return;
    const QList<Span> spans = m_model->spans();
    const int rows = m_model->rowCount();
    const int cols = m_model->columnCount();
    const int ft = std::min(frozenTop(), rows);
    const int fl = std::min(frozenLeft(), cols);
    for (int region = 0; region < 4; ++region) {
        SpreadView* v = m_views[size_t(region)];
        const bool leftPart = region == TopLeft || region == BottomLeft;
        const bool topPart = region == TopLeft || region == TopRight;
        const int r0 = topPart ? 0 : ft;
        const int r1 = topPart ? ft : rows;
        const int c0 = leftPart ? 0 : fl;
        const int c1 = leftPart ? fl : cols;
        // Spans from the last run would stay behind where cells are no longer merged.
        v->clearSpans();
        for (const Span& s : spans) {
            // A span over a frozen border is cut into one piece per pane. With columns 0 to 2
            // frozen, a span over columns 1 to 4 becomes columns 1 and 2 on the left and 3 and 4
            // on the right.
            const int a = std::max(r0, s.row);
            const int b = std::min(r1, s.row + s.rows);
            const int c = std::max(c0, s.col);
            const int d = std::min(c1, s.col + s.cols);
            // A piece of a single cell is left out: it needs no span, and QTableView warns about
            // one.
            if (b - a >= 1 && d - c >= 1 && (b - a) * (d - c) > 1) v->setSpan(a, c, b - a, d - c);
        }
    }
}

void SpreadGrid::updateBars()
{
    // A bar shows when it is allowed and there is something to scroll.
    m_hbar->setVisible((m_scrollBars & 1) && m_hbar->maximum() > m_hbar->minimum());
    m_vbar->setVisible((m_scrollBars & 2) && m_vbar->maximum() > m_vbar->minimum());
}

void SpreadGrid::ensureVisible(const QModelIndex& index)
{
    if (!index.isValid()) return;
    SpreadView* br = m_views[BottomRight];
    // A cell in the frozen rows is in view vertically as it is, so only the other direction may
    // need scrolling; the same holds for frozen columns below.
    if (index.row() >= frozenTop()) {
        QScrollBar* sb = br->verticalScrollBar();
        const int y = br->rowViewportPosition(index.row());
        const int h = br->rowHeight(index.row());
        const int vh = br->viewport()->height();
        // Positions are relative to the viewport, so a negative one is cut off at the top. At the
        // lower edge the part moves just far enough: a row at 190 with height 20 in a viewport of
        // 200 moves by 10. A row taller than the viewport stops with its top at the upper edge.
        if (y < 0) sb->setValue(sb->value() + y);
        else if (y + h > vh) sb->setValue(sb->value() + std::min(y, y + h - vh));
    }
    if (index.column() >= frozenLeft()) {
        QScrollBar* sb = br->horizontalScrollBar();
        const int x = br->columnViewportPosition(index.column());
        const int w = br->columnWidth(index.column());
        const int vw = br->viewport()->width();
        if (x < 0) sb->setValue(sb->value() + x);
        else if (x + w > vw) sb->setValue(sb->value() + std::min(x, x + w - vw));
    }
}

// Works out the target of a move without making it, so both the views' keys and Enter can use it.
// It counts in grid rows and columns from 1 and returns a table index, which is invalid when the
// grid has no body cell.
QModelIndex SpreadGrid::navigate(const QModelIndex& from, int action, Qt::KeyboardModifiers mods) const
{
    const int rows = m_model->maxRows();
    const int cols = m_model->maxCols();
    if (rows < 1 || cols < 1) return {};
    // A start in a header cell, or none at all, counts as the first row or column.
    int r = from.isValid() ? std::max(1, m_model->gridRow(from.row())) : 1;
    int c = from.isValid() ? std::max(1, from.column()) : 1;
    // Finds the next visible column and gives -1 at the edge. Starting just outside finds the
    // ends: from 0 upwards the first visible column, from cols + 1 downwards the last.
    auto nextCol = [&](int start, int step) {
        for (int k = start + step; k >= 1 && k <= cols; k += step)
            if (colPixels(k) > 0) return k;
        return -1;
    };
    auto nextRow = [&](int start, int step) {
        for (int k = start + step; k >= 1 && k <= rows; k += step)
            if (rowPixels(k) > 0) return k;
        return -1;
    };
    auto page = [&] {
        // The page is counted in rows of default height and is at least one row, so the key still
        // moves in a very low grid.
        const int px = std::max(1, rowPixels(-1));
        return std::max(1, m_views[BottomRight]->viewport()->height() / px);
    };
    switch (Move(action)) {
    // At the edge the cell stays where it is, for the four arrow moves alike.
    case Move::Left: if (int k = nextCol(c, -1); k > 0) c = k; break;
    case Move::Right: if (int k = nextCol(c, 1); k > 0) c = k; break;
    case Move::Up: if (int k = nextRow(r, -1); k > 0) r = k; break;
    case Move::Down: if (int k = nextRow(r, 1); k > 0) r = k; break;
    case Move::Home:
        // Home and End stay in the row; with Ctrl they go to the first or last visible row as
        // well.
        if (mods & Qt::ControlModifier) r = std::max(1, nextRow(0, 1));
        c = std::max(1, nextCol(0, 1));
        break;
    case Move::End:
        if (mods & Qt::ControlModifier) r = std::max(1, nextRow(rows + 1, -1));
        c = std::max(1, nextCol(cols + 1, -1));
        break;
    case Move::PageUp: r = std::max(1, r - page()); break;
    case Move::PageDown: r = std::min(rows, r + page()); break;
    case Move::Next:
        // Past the last visible column the move goes on in the next visible row: with five
        // columns, row 2 column 5 leads to row 3 column 1. In the very last cell it stays put.
        // Previous mirrors this.
        if (int k = nextCol(c, 1); k > 0) c = k;
        else if (int kr = nextRow(r, 1); kr > 0) { r = kr; c = std::max(1, nextCol(0, 1)); }
        break;
    case Move::Previous:
        if (int k = nextCol(c, -1); k > 0) c = k;
        else if (int kr = nextRow(r, -1); kr > 0) { r = kr; c = std::max(1, nextCol(cols + 1, -1)); }
        break;
    }
    return m_model->index(m_model->tableRow(r), c);
}

void SpreadGrid::enterPressed()
{
    // Listeners hear the Enter key before the move, so they still find the cell it was pressed in;
    // if one of them sets another cell, the move starts from there.
    Q_EMIT keyPress(13);
    Move action;
    switch (m_enterAction) {
    case 1: action = Move::Up; break;
    case 2: action = Move::Down; break;
    case 3: action = Move::Left; break;
    case 4: action = Move::Right; break;
    case 5: action = Move::Next; break;
    case 6: action = Move::Previous; break;
    // With another code, Enter is reported but the cell does not change.
    default: return;
    }
    const QModelIndex next = navigate(m_selection->currentIndex(), int(action), Qt::NoModifier);
    if (!next.isValid()) return;
    QItemSelectionModel::SelectionFlags f = QItemSelectionModel::ClearAndSelect;
    if (m_model->operationMode() == OpRow) f |= QItemSelectionModel::Rows;
    m_selection->setCurrentIndex(next, f);
}

void SpreadGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    // Putting the old cell back changes the current cell again; without this guard that would ask
    // the listeners a second time.
    if (m_revertingCurrent) return;
    // Listeners are asked once the selection has already moved, so a refusal has to move it back.
    // The first cell to become current leaves no other and asks nobody.
    if (previous.isValid() && current.isValid() && current != previous) {
        bool cancel = false;
        // The listener answers through a pointer to a local variable, so it has to be connected
        // directly, not queued.
        Q_EMIT leaveCell(previous.column(), m_model->gridRow(previous.row()), current.column(),
                         m_model->gridRow(current.row()), &cancel);
        if (cancel) {
            m_revertingCurrent = true;
            QItemSelectionModel::SelectionFlags f = QItemSelectionModel::ClearAndSelect;
            if (m_model->operationMode() == OpRow) f |= QItemSelectionModel::Rows;
            m_selection->setCurrentIndex(previous, f);
            m_revertingCurrent = false;
            return;
        }
    }
    if (!current.isValid()) return;
    ensureVisible(current);
    SpreadView* owner = viewOf(current);
    // Focus follows the cell into its pane, or further keys would go to the wrong one. It moves
    // only if another pane has it, so a cell set by the program does not take the focus from
    // another field.
    for (auto* v : m_views) {
        if (v != owner && v->hasFocus()) {
            owner->setFocus();
            break;
        }
    }
}

void SpreadGrid::wheel(QWheelEvent* event)
{
    // Shift, or a movement that is mainly sideways, scrolls horizontally. With Shift an ordinary
    // wheel may still report a vertical distance, which is then used.
    const bool horizontal = (event->modifiers() & Qt::ShiftModifier) || std::abs(event->angleDelta().x()) > std::abs(event->angleDelta().y());
    QScrollBar* bar = horizontal ? m_views[BottomRight]->horizontalScrollBar() : m_views[BottomRight]->verticalScrollBar();
    const int delta = horizontal ? (event->angleDelta().x() ? event->angleDelta().x() : event->angleDelta().y())
                                 : event->angleDelta().y();
    const int step = horizontal ? colPixels(1) : rowPixels(-1) * 3;
    // A wheel notch is 120 units. One notch down is -120 and adds three default rows, so 60 pixels
    // with rows of 20; sideways a notch is the width of column 1. The lower bound of 1 covers a
    // hidden column.
    bar->setValue(bar->value() - delta / 120 * std::max(1, step));
    // Accepted even at the end of the range, so a surrounding scroll area does not start moving.
    event->accept();
}

// ------------------------------------------------------------------------------------------------
// Helpers

namespace {

QString headerText(const SpreadColumn& c, int headerRow)
{
    if (c.headers.isEmpty())
        return QString::fromUtf8(c.header);
    // With fewer texts than header rows the last one repeats: three texts over five rows put the
    // third into rows three to five.
    return c.headers.at(std::min(headerRow, int(c.headers.size()) - 1));
}

// One text per header row: the table's of that row, blank past the tables given.
QStringList sizeRowTexts(const SpreadSizeColumns& sizes, int headerRows, const std::function<QString(const SizeTableLabels&)>& text)
{
    QStringList out;
    // Tables beyond the header rows get no text.
    for (int h = 0; h < headerRows; ++h)
        out << (h < sizes.tables.size() ? text(sizes.tables.at(h)) : QString());
    return out;
}

}  // namespace

// Sets the grid up as a whole, then describes the columns one by one. The answer is false as soon
// as a column fails, which happens when the button picture cannot be loaded; the columns after it
// are then left undescribed.
bool gsSpreadSetup(SpreadGrid& grid, const QList<SpreadColumn>& columns, const SpreadLook& look)
{
    const int headerRows = std::max(1, look.headerRows);
    // A look that names its header rows sets them, also down to one after a layout of several.
    if (look.headerRows > 0)
        grid.setColHeaderRows(headerRows);
    gsSpreadInit(grid, QStringLiteral("굴림체"), look.fontSize, look.headerHeight, look.rowHeight, look.frozenCols,
                 look.gridColor, look.scrollBars, look.rowNumbers, look.keepOperationMode, headerRows);
    // The count comes from the list, so columns left from a longer layout go away.
    grid.setMaxCols(int(columns.size()));
    // A column is described once per header row, since one call sets one header text; its type and
    // width are set to the same again. Column numbers start at 1, because 0 is the row header.
    for (int h = 0; h < headerRows; ++h) {
        int col = 0;
        for (const SpreadColumn& c : columns) {
            if (!gsSpreadColSet(grid, ++col, headerText(c, h), c.kind, c.width, c.editLen, QString::fromLatin1(c.align), h))
                return false;
        }
    }
    return true;
}

bool gsSpreadSetup(SpreadGrid& grid, const QList<SpreadColumn>& before, const SpreadSizeColumns& sizes,
                   const QList<SpreadColumn>& after, SpreadLook look)
{
    // A layout with size columns needs one header row per size table, so an unnamed count takes
    // the usual number instead of 1.
    if (look.headerRows < 1)
        look.headerRows = kSizeHeaderRows;
    QList<SpreadColumn> columns = before;
    // Puts the optional column with the size table's name in front of the slots. With three
    // columns before it, it is column 4 and the slots take columns 5 to 28.
    if (sizes.tabColumn)
        columns << SpreadColumn{nullptr, sizes.tabWidth, "M", spread::KindStatic, sizes.editLen,
                                sizeRowTexts(sizes, look.headerRows, [](const SizeTableLabels& t) { return t.sizeTab; })};
    for (int slot = 0; slot < kSizeSlots; ++slot) {
        const QStringList labels = sizeRowTexts(sizes, look.headerRows, [&](const SizeTableLabels& t) {
            // A slot missing from a short label list gives an empty caption.
            const QString label = t.labels.value(slot);
            return sizes.trimLabels ? label.trimmed() : label;
        });
        columns << SpreadColumn{nullptr, sizes.slotWidth, sizes.slotAlign, sizes.slotKind, sizes.editLen, labels};
    }
    columns << after;
    return gsSpreadSetup(grid, columns, look);
}

void gsSpreadInit(SpreadGrid& grid, const QString& fontName, int fontSize, int headerHeight, int rowHeight,
                  int frozenCols, long gridColor, int scrollBars, bool rowNumbers, bool keepOperationMode,
                  int headerRows)
{
    grid.setGridFont(fontName, fontSize, false);
    // With one header row the header height goes to row 0. With several, row 0 takes the body
    // height and the second header row the header height. The header row count is not changed in
    // the first case, so gsSpreadSetup sets it beforehand.
    if (headerRows < 2) {
        grid.setRowHeight(-1, rowHeight);
        grid.setRowHeight(0, headerHeight);
    } else {
        grid.setColHeaderRows(headerRows);
        grid.setRowHeight(-1, rowHeight);
        grid.setRowHeight(0, rowHeight);
        grid.setRowHeight(kHeaderBase + 1, headerHeight);
    }
    grid.setProcessTab(true);
    grid.setUserResize(true);
    // Code 5 is the Next move of enterPressed: Enter goes right and then on to the following row.
    grid.setEditEnterAction(5);
    grid.setScrollBars(scrollBars);
    grid.setColsFrozen(frozenCols);
    grid.setShadowColor(kShadow);
    grid.setSelectionColors(QApplication::palette().color(QPalette::Highlight), toQColor(kWhite));
    // A screen that has chosen its own mode asks to keep it; otherwise clicks select whole rows.
    if (!keepOperationMode) grid.setOperationMode(OpRow);
    grid.setGrayAreaColor(QApplication::palette().color(QPalette::Button));
    grid.setGridColor(gridColor);
    if (rowNumbers) {
        grid.setText(0, 0, QStringLiteral("NO"));
    } else {
        grid.setRowHeadersAutoText(false);
        grid.setText(0, 0, QString());
        // Width 0 hides the row header column, and with no frozen columns the left panes go with
        // it.
        grid.setColWidth(0, 0);
    }
}

bool gsSpreadColSet(SpreadGrid& grid, int col, const QString& headerText, long kind, double width, int editLen,
                    const QString& align, long headerRow, long charCase, bool sunken, double floatMax,
                    double floatMin, int decimals, const QString& dateMax, const QString& dateMin,
                    const QString& unused, const QString& comboList, int comboSel, const QString& checkText)
{
    Q_UNUSED(unused);
    // There is no such column to describe, and that does not count as a failure.
    if (col < 1) return true;
    // Columns are described one by one; a column past the last one widens the grid.
    if (col > grid.MaxCols()) grid.setMaxCols(col);
    grid.setCol(col);
    grid.setRow(kHeaderBase + int(headerRow));
    grid.setText(kHeaderBase + int(headerRow), col, headerText);
    // Row -1 stands for the whole column; the grid's current row is left there after the call.
    grid.setRow(-1);
    CellType t;
    t.kind = int(kind);
    // The old type is read before it is replaced, because an alignment letter other than L, M or R
    // keeps the column's present alignment.
    const CellType before = grid.cellType(-1, col);
    if (align == QLatin1String("L")) t.hAlign = AlignLeft;
    else if (align == QLatin1String("M")) t.hAlign = AlignCenter;
    else if (align == QLatin1String("R")) t.hAlign = AlignRight;
    else t.hAlign = before.hAlign;
    t.vAlign = 2;
    bool ok = true;
    // Only the settings that belong to the kind are taken over; the other arguments are ignored
    // and those fields keep the defaults of CellType.
    switch (kind) {
    case KindDate:
        t.dateMax = dateMax;
        t.dateMin = dateMin;
        break;
    case KindEdit:
        t.maxEditLen = editLen;
        t.charCase = int(charCase);
        break;
    case KindFloat:
        t.floatMax = floatMax;
        t.floatMin = floatMin;
        t.decimals = decimals;
        t.separator = true;
        break;
    case KindPicture:
        t.picture = true;
        t.shadowIn = sunken;
        // A missing picture makes the answer false, but the column still gets its type and width.
        ok = grid.loadButtonPicture();
        break;
    case KindStatic:
        t.shadowIn = sunken;
        break;
    case KindCombo:
        // Entries are separated by tabs. An empty text gives one blank entry.
        t.comboList = comboList.split(QLatin1Char('\t'));
        t.comboCurSel = comboSel;
        break;
    case KindCheck:
        t.checkText = checkText;
        break;
    default:
        break;
    }
    grid.setColWidth(col, width);
    grid.setCellType(-1, col, t);
    return ok;
}

void gsSpreadCellSet(SpreadGrid& grid, int row, int col, int kind, int editLen, int hAlign, int charCase, bool sunken,
                     double floatMax, double floatMin, int decimals, const QString& dateMax, const QString& dateMin,
                     const QString& picMask, const QString& comboList, int comboSel, const QString& checkText)
{
    grid.setCol(col);
    grid.setRow(row);
    // The present type is needed below for its list of entries.
    const CellType before = grid.cellType(row, col);
    CellType t;
    t.kind = kind;
    t.hAlign = hAlign;
    t.vAlign = 2;
    switch (kind) {
    case KindEdit:
        t.maxEditLen = editLen;
        t.charCase = charCase;
        break;
    case KindStatic:
        t.shadowIn = sunken;
        break;
    case KindFloat:
        t.floatMax = floatMax;
        t.floatMin = floatMin;
        t.decimals = decimals;
        // No thousands separator here, unlike a column set up by gsSpreadColSet.
        t.separator = false;
        break;
    case KindDate:
        t.dateMax = dateMax;
        t.dateMin = dateMin;
        break;
    case KindPicture:
        // In a single cell this kind means text typed through an input mask; a column of the same
        // kind shows the button picture.
        t.picMask = picMask;
        break;
    case KindCombo:
        // A blank list keeps the entries the cell already has, so a call can change just the
        // chosen one.
        t.comboList = trimBlanks(comboList).isEmpty() ? before.comboList : comboList.split(QLatin1Char('\t'));
        t.comboCurSel = comboSel;
        break;
    case KindCheck:
        t.checkText = checkText;
        break;
    default:
        break;
    }
    grid.setCellType(row, col, t);
    // The shown text follows the chosen entry; an index outside the list, such as -1, empties the
    // cell.
    if (kind == KindCombo)
        grid.setText(row, col, comboSel >= 0 && comboSel < t.comboList.size() ? t.comboList.at(comboSel) : QString());
}

void gsSpreadSetTextColor(SpreadGrid& grid, int row, int col, QString& text, long colour, const QString& compareText,
                          const QString& zeroMode)
{
    grid.setRow(row);
    grid.setCol(col);
    // The comparison decides the colour for text that is no number; for a number the sign below
    // overrides it. So "-5" is coloured and "12" is black, even when it equals compareText.
    long fore = sameTrimmed(text, compareText) ? colour : kBlack;
    bool numeric = false;
    const double v = numericValue(text, &numeric);
    if (numeric) {
        fore = v < 0 ? colour : kBlack;
        // Only the exact text "0" is blanked; "0.0" stays. The caller's string is emptied too, so
        // it can tell what was shown.
        if (text.size() == 1 && text.at(0) == QLatin1Char('0') && zeroMode == QLatin1String("N")) text.clear();
    }
    grid.setForeColor(row, col, fore);
    grid.setText(row, col, text);
}

void gsSpreadSetTextColor(SpreadGrid& grid, int row, int col, const QString& text, long colour,
                          const QString& compareText, const QString& zeroMode)
{
    // The copy takes the blanking of zeros, so the caller's text stays as it was.
    QString copy = text;
    gsSpreadSetTextColor(grid, row, col, copy, colour, compareText, zeroMode);
}

void gsSpreadSetNumber(SpreadGrid& grid, int row, int col, qint64 number, long colour, const QString& zeroMode,
                       spread::FigureShown shown)
{
    grid.setRow(row);
    grid.setCol(col);
    grid.setForeColor(row, col, number < 0 ? colour : kBlack);
    // The blank is written as text because a number 0 would show as a figure.
    if (number == 0 && zeroMode == QLatin1String("N"))
        grid.setText(row, col, QString());
    else
        grid.setNumber(row, col, number, shown);
}

void gsSpreadSetText(SpreadGrid& grid, int row, int col, const QString& text, long colour)
{
    grid.setRow(row);
    grid.setCol(col);
    grid.setForeColor(row, col, colour);
    grid.setText(row, col, text);
}

bool gsSpreadSetValue(SpreadGrid& grid, int row, int col, QString& value, long colour, const QString& compareText)
{
    grid.setRow(row);
    grid.setCol(col);
    // A value that is no number becomes "0" in the caller's string as well.
    if (!isNumeric(value)) value = QStringLiteral("0");
    grid.setForeColor(row, col, sameTrimmed(value, compareText) ? colour : kBlack);
    // The rounded number serves the range test and the colour; the cell gets the value as given.
    // Halves go to the even neighbour in the usual rounding mode, so 2.5 counts as 2.
    const double whole = std::nearbyint(numericValue(value));
    // Outside the 32-bit range nothing is written to the cell, though its colour from the
    // comparison above has already been set; the reason is left in the grid's last error.
    if (whole > double(INT32_MAX) || whole < double(INT32_MIN)) {
        grid.setLastError(ErrorInfo{QStringLiteral("6"), QStringLiteral("Overflow")});
        return false;
    }
    // The sign of the rounded number decides: -0.6 counts as -1 and is coloured, -0.4 rounds to
    // zero and stays black.
    grid.setForeColor(row, col, whole < 0 ? colour : kBlack);
    grid.setValue(row, col, value);
    return true;
}

bool gsSpreadSetValue(SpreadGrid& grid, int row, int col, const QString& value, long colour,
                      const QString& compareText)
{
    // The copy takes the replacement by "0", so the caller's value stays as it was.
    QString copy = value;
    return gsSpreadSetValue(grid, row, col, copy, colour, compareText);
}

// Looks from the top for the first row whose cell equals the text exactly, blanks included, and
// makes that cell active. Rows count from 1, so 0 means not found, and the active cell then stays.
int gfSpreadFindRow(SpreadGrid& grid, int col, const QString& text)
{
    const int last = grid.DataRowCnt();
    for (int r = 1; r <= last; ++r) {
        if (gfSpreadGetText(grid, r, col) == text) {
            grid.setCol(col);
            grid.setRow(r);
            grid.setActiveCell(col, r);
            return r;
        }
    }
    return 0;
}

void gsSpreadSelectRow(SpreadGrid& grid, int row)
{
    // Column -1 stands for the whole row here and in the row colour calls below.
    grid.setCol(-1);
    grid.setRow(row);
    grid.selectRow(row);
}

void gsSpreadRowForeColor(SpreadGrid& grid, int row, long colour, long unused)
{
    Q_UNUSED(unused);
    grid.setCol(-1);
    grid.setRow(row);
    grid.setForeColor(row, -1, colour);
}

void gsSpreadRowBackColor(SpreadGrid& grid, int row, long colour)
{
    grid.setCol(-1);
    grid.setRow(row);
    grid.setBackColor(row, -1, colour);
}

void gsSpreadRowRangeBackColor(SpreadGrid& grid, int row, int firstCol, int lastCol, long colour)
{
    // Both ends belong to the range; a last column before the first colours nothing.
    for (int c = firstCol; c <= lastCol; ++c) {
        grid.setCol(c);
        grid.setRow(row);
        grid.setBackColor(row, c, colour);
    }
}

void gsSpreadColBackColor(SpreadGrid& grid, int col, long colour)
{
    grid.setCol(col);
    grid.setRow(-1);
    grid.setBackColor(-1, col, colour);
}

QString gfSpreadGetCell(SpreadGrid& grid, int row, int col, bool asText)
{
    grid.setRow(row);
    grid.setCol(col);
    // Blanks at the ends are taken off, which gfSpreadGetText does not do.
    return trimBlanks(asText ? grid.text(row, col) : grid.value(row, col));
}

QString gfSpreadGetValue(SpreadGrid& grid, int row, int col)
{
    grid.setRow(row);
    grid.setCol(col);
    QString v = grid.value(row, col);
    // Reading can change the cell: content that is no number is replaced by "0" and read again, so
    // cell and answer agree.
    if (!isNumeric(v)) {
        grid.setValue(row, col, QStringLiteral("0"));
        v = grid.value(row, col);
    }
    // The answer is not empty, so callers can compute with it directly.
    return v.isEmpty() ? QStringLiteral("0") : v;
}

QString gfSpreadGetText(SpreadGrid& grid, int row, int col)
{
    grid.setRow(row);
    grid.setCol(col);
    return grid.text(row, col);
}

void gsSpreadColMerge(SpreadGrid& grid, int firstCol, int lastCol)
{
    for (int c = firstCol; c <= lastCol; ++c) {
        grid.setCol(c);
        grid.setColMerge(c, MergeRestricted);
    }
}

void gsSpreadHeaderRowMerge(SpreadGrid& grid, int lastHeaderRow)
{
    // The last row is counted from 0 and included, so 1 covers two header rows.
    for (int r = kHeaderBase; r <= kHeaderBase + lastHeaderRow; ++r) {
        grid.setRow(r);
        grid.setRowMerge(r, MergeAlways);
    }
}

void gsSpreadHeaderColMerge(SpreadGrid& grid, int firstCol, int lastCol)
{
    for (int r = kHeaderBase; r <= kHeaderBase + 8; ++r) {
        grid.setRow(r);
        for (int c = firstCol; c <= lastCol; ++c) {
            grid.setCol(c);
            grid.setHeaderColMerge(c, MergeRestricted);
        }
    }
}

void gsSpreadColsFrozen(SpreadGrid& grid, int n)
{
    // The colour marks the frozen columns for the user and does not freeze anything by itself;
    // with n = 0 just the freezing is lifted.
    for (int c = 1; c <= n; ++c) gsSpreadColBackColor(grid, c, kFrozenBack);
    grid.setColsFrozen(n);
}

void gsSpreadRowsFrozen(SpreadGrid& grid, int n)
{
    for (int r = 1; r <= n; ++r) gsSpreadRowBackColor(grid, r, kFrozenBack);
    grid.setRowsFrozen(n);
}

void gsSpreadDeleteRow(SpreadGrid& grid, int row)
{
    // Header rows and rows outside the grid are ignored.
    if (row < 1 || row > grid.MaxRows()) return;
    grid.deleteRows(row, 1);
    // The count is lowered as a second step, so that the grid ends up one row shorter.
    grid.setMaxRows(grid.MaxRows() - 1);
}

void gsSpreadColFont(SpreadGrid& grid, int col, long colour, double fontSize, bool bold)
{
    // Colour and font are set cell by cell for the rows that exist now, so the row count has to be
    // set before this call.
    for (int r = 1; r <= grid.MaxRows(); ++r) {
        grid.setRow(r);
        grid.setCol(col);
        grid.setForeColor(r, col, colour);
        grid.setCellFont(r, col, fontSize, bold);
    }
}

void gsSpreadRowsMerge(SpreadGrid& grid)
{
    // The setting belongs to single rows, so it covers the rows present at the time of the call.
    for (int r = 1; r <= grid.MaxRows(); ++r) {
        grid.setRow(r);
        grid.setRowMerge(r, MergeAlways);
    }
}

// Pastes a block from the active cell on. Unlike SpreadGrid::pasteText it refuses a block with too
// many rows as a whole, before a cell is written, and it keeps a text that is too long, with a
// remark.
Outcome gsSpreadPasteRange(SpreadGrid& grid, const QString& text, int lastInputCol, int remarkCol)
{
    const int row = std::max(1, grid.activeRow());
    const int col = std::max(1, grid.activeCol());
    QList<rangepaste::Cell> cells;
    if (!rangepaste::place(rangepaste::parse(text), row, col, grid.MaxRows(), lastInputCol, cells))
        return Outcome::refused(rangepaste::tooManyRowsText(grid.MaxRows()));
    // Drawing is off until the function ends, so a large block is painted once.
    RedrawOff redraw{&grid};
    for (const rangepaste::Cell& cell : cells) {
        // The limit counts CP949 bytes and 0 means none: six Hangul syllables are 12 bytes and
        // exceed a limit of 10.
        const int limit = grid.cellType(cell.row, cell.col).maxEditLen;
        if (limit > 0 && cp949::byteLength(cell.text) > limit) {
            // Shown whole with a remark: the save then refuses the row instead of storing a cut text.
            grid.setText(cell.row, cell.col, cell.text);
            // The remark is added behind what the remark cell holds, so a row with two long texts
            // names both columns. A remark column of 0 means the grid has none.
            if (remarkCol > 0)
                grid.setText(cell.row, remarkCol,
                             grid.text(cell.row, remarkCol) + rangepaste::tooLongRemark(grid.text(0, cell.col)));
            // The text was written by the program and not typed in, so the change is announced by
            // hand for the screen to react to it.
            Q_EMIT grid.changed(cell.col, cell.row);
        } else {
            grid.typeIn(cell.row, cell.col, cell.text);
        }
    }
    return Outcome::done();
}

// Turns drawing off for as long as the object lives, so an early return cannot leave a grid
// frozen. The pointers must not be null, and the grids must outlive the object.
RedrawOff::RedrawOff(std::initializer_list<SpreadGrid*> grids) : m_grids(grids)
{
    for (SpreadGrid* g : m_grids)
        g->setReDraw(false);
}

// Turns drawing on without regard to the state before. Blocks on the same grid should not be
// nested, since the end of the inner one brings drawing back for the outer one too.
RedrawOff::~RedrawOff()
{
    for (SpreadGrid* g : m_grids)
        g->setReDraw(true);
}
