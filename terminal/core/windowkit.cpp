/*
 * Builds the shared look of the terminal's windows: fonts, buttons, title bands, coloured frames,
 * filter boxes, pickers and size grids. The fullest path is blueWindow, which names and sizes the
 * dialog through listWindow, then lets blueFrame colour it and put a title band on top of the
 * layout it returns, to which the caller adds its content. Close buttons are handed back
 * unconnected, so the caller decides what they do. The widgets are made with a parent, and Qt
 * deletes them along with it. The last helpers fill filter combos and tidy a typed business
 * number.
 */
#include "windowkit.h"

#include "busyguard.h"
#include "codelist.h"
#include "layouthelpers.h"
#include "multiselectpicker.h"
#include "sizeheaderrows.h"
#include "spreadgrid.h"
#include "terminalclock.h"
#include "terminalnumbers.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QFrame>
#include <QSignalBlocker>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace windowkit {

QFont boxFont(double size)
{
    QFont f;
    // Qt tries the families in this order, so the later ones serve where the first is not
    // installed.
    f.setFamilies({QStringLiteral("굴림체"), QStringLiteral("NanumGothicCoding"), QStringLiteral("NanumGothic")});
    f.setPointSizeF(size);
    return f;
}

QPushButton* button(QWidget* parent, const QString& caption, int minHeight)
{
    auto* b = new QPushButton(caption, parent);
    QFont f = boxFont(11);
    f.setBold(true);
    b->setFont(f);
    b->setMinimumHeight(minHeight);
    // In a dialog a push button is auto-default unless told otherwise, and Enter in a text box
    // could then press it.
    b->setAutoDefault(false);
    return b;
}

namespace {

QPushButton* darkBand(QWidget* window, QVBoxLayout* outer, const QString& caption, QLabel** title)
{
    auto* band = new QFrame(window);
    // These rules reach everything inside the band; the close button sets its own sheet to keep
    // its red.
    band->setStyleSheet(QStringLiteral("QFrame { background: rgb(0, 64, 128); } QLabel { color: white; }"));
    auto* bandRow = new QHBoxLayout(band);
    bandRow->setContentsMargins(8, 4, 4, 4);
    auto* label = new QLabel(caption, band);
    QFont tf = boxFont(13);
    tf.setBold(true);
    label->setFont(tf);
    // The stretch gives the caption all spare width, which keeps the close button at the right
    // edge.
    bandRow->addWidget(label, 1);
    auto* close = new QPushButton(QStringLiteral("X"), band);
    close->setFixedSize(30, 26);
    close->setStyleSheet(QStringLiteral("QPushButton { background: red; color: white; font-weight: bold; }"));
    close->setAutoDefault(false);
    bandRow->addWidget(close);
    outer->addWidget(band);
    if (title)
        *title = label;
    return close;
}

QPushButton* lightBand(QWidget* window, QVBoxLayout* outer, const QString& caption, QLabel** title)
{
    auto* band = new QFrame(window);
    // The style sheet below selects the band by this name, so the two must change together.
    // Selecting by name also keeps the background off the caption, which is a QFrame too.
    band->setObjectName(QStringLiteral("titleBand"));
    band->setStyleSheet(QStringLiteral("QFrame#titleBand { background: rgb(128, 128, 255); }"));
    auto* bandRow = new QHBoxLayout(band);
    bandRow->setContentsMargins(8, 2, 2, 2);
    auto* label = new QLabel(caption, band);
    label->setObjectName(QStringLiteral("lblFTitle1"));
    QFont titleFont = boxFont(13);
    titleFont.setBold(true);
    label->setFont(titleFont);
    label->setStyleSheet(QStringLiteral("QLabel { color: rgb(255, 255, 0); }"));
    bandRow->addWidget(label, 1);
    auto* close = new QPushButton(QStringLiteral("X"), band);
    close->setObjectName(QStringLiteral("lblFExit1"));
    QFont exitFont = boxFont(15.75);
    exitFont.setBold(true);
    close->setFont(exitFont);
    close->setFixedSize(36, 28);
    close->setAutoDefault(false);
    // Pressing the button leaves the keyboard focus in the box that had it.
    close->setFocusPolicy(Qt::NoFocus);
    close->setStyleSheet(QStringLiteral("QPushButton { background: rgb(255, 0, 0); color: white; border: none; }"));
    bandRow->addWidget(close);
    outer->addWidget(band);
    if (title)
        *title = label;
    return close;
}

}  // namespace

QPushButton* titleBand(QWidget* window, QVBoxLayout* outer, const QString& caption, QLabel** title, Band look)
{
    return look == Band::Light ? lightBand(window, outer, caption, title) : darkBand(window, outer, caption, title);
}

QVBoxLayout* blueFrame(QWidget* window, const QString& caption, QPushButton** close, QLabel** title, const QMargins& edge,
                       Band band)
{
    // Without this a child widget would not paint its palette's background and the blue would not
    // show.
    window->setAutoFillBackground(true);
    QPalette blue = window->palette();
    blue.setColor(QPalette::Window, QColor(0, 0, 255));
    window->setPalette(blue);
    auto* outer = new QVBoxLayout(window);
    outer->setContentsMargins(edge);
    // The gap between the stacked parts equals the bottom edge: with a margin of 4 the blue lines
    // are 4 pixels wide, and with the empty margins of blueWindow the parts touch. The close
    // pointer is written without a check and must be given; title may be null.
    outer->setSpacing(edge.bottom());
    *close = titleBand(window, outer, caption, title, band);
    return outer;
}

QFrame* greyFrame(QWidget* parent, const QString& name, int shade)
{
    auto* frame = new QFrame(parent);
    if (!name.isEmpty())
        frame->setObjectName(name);
    // Needed for the grey to be painted at all; the black text colour set below is passed on to
    // child labels through the palette.
    frame->setAutoFillBackground(true);
    QPalette grey = frame->palette();
    grey.setColor(QPalette::Window, QColor(shade, shade, shade));
    grey.setColor(QPalette::WindowText, Qt::black);
    frame->setPalette(grey);
    return frame;
}

void paint(QPushButton* b, const QString& colour)
{
    // Replaces the button's whole style sheet, so painting again does not pile up rules, but a
    // sheet set earlier is lost.
    b->setStyleSheet(QStringLiteral("QPushButton { background: %1; border: 1px solid #606060; }").arg(colour));
}

void listWindow(QDialog* window, int widthTwips, int heightTwips)
{
    window->setModal(true);
    // Only the width is capped here; blueWindow caps the height in a second step, so a plain list
    // window keeps the full height it asks for.
    window->resize(qMin(gfTwipsToPixels(widthTwips), 1020), gfTwipsToPixels(heightTwips));
    window->setFont(boxFont(9.75));
}

QVBoxLayout* blueWindow(QDialog* window, const QString& name, const QString& caption, int widthTwips, int heightTwips,
                        QPushButton** close, QLabel** title, Band band)
{
    window->setObjectName(name);
    window->setWindowTitle(caption);
    listWindow(window, widthTwips, heightTwips);
    window->resize(window->width(), qMin(window->height(), 760));
    // The dark band leaves its close button unnamed, so the name is set again afterwards and the
    // button is found under the same name with either look.
    QVBoxLayout* outer = blueFrame(window, caption, close, title, QMargins(), band);
    (*close)->setObjectName(QStringLiteral("lblFExit1"));
    return outer;
}

QGroupBox* filterBox(QWidget* parent, const QString& title, QWidget* content, FilterCaption caption)
{
    auto* box = new QGroupBox(title, parent);
    if (caption == FilterCaption::Black)
        box->setStyleSheet(QStringLiteral("QGroupBox { color: black; }"));
    auto* l = new QVBoxLayout(box);
    l->setContentsMargins(4, 2, 4, 4);
    // Adding the content to the layout makes it a child of the box, which owns it from then on.
    l->addWidget(content);
    return box;
}

namespace {

// Makes one picker with three grids, named by putting 1 to 3 into the pattern, as in SPLVL1 to
// SPLVL3. The number n ends the names of the two buttons, which keeps a school and an item picker
// in one window apart.
MultiSelectPicker* picker(QPushButton* opener, QWidget* host, const MultiSelectPicker::Texts& texts, const char* grids, int n,
                          int left, int top)
{
    auto* p = new MultiSelectPicker(opener, texts, host);
    for (int i = 0; i < 3; ++i)
        p->grid(i)->setObjectName(QString::fromLatin1(grids).arg(i + 1));
    p->applyButton()->setObjectName(QStringLiteral("cmdRun%1").arg(n));
    p->cancelButton()->setObjectName(QStringLiteral("cmdExit%1").arg(n));
    // Enter in a search box makes a list; it must not also apply or cancel an open picker.
    p->applyButton()->setAutoDefault(false);
    p->cancelButton()->setAutoDefault(false);
    // Size and place are worked out at each opening, because the host may have been resized since.
    // The picker is pulled left or up until it fits: on a host 1000 wide, one 532 wide starts at
    // 468 at most. Where the host is smaller than the picker, it starts at 0 instead of a negative
    // position.
    QObject::connect(p, &MultiSelectPicker::opened, host, [host, p, left, top] {
        p->resize(gfTwipsToPixels(7980), qMin(gfTwipsToPixels(7455), host->height() - 8));
        p->move(qMin(gfTwipsToPixels(left), qMax(0, host->width() - p->width())),
                qMin(gfTwipsToPixels(top), qMax(0, host->height() - p->height())));
    });
    return p;
}

}  // namespace

MultiSelectPicker* schoolPicker(QPushButton* opener, QWidget* host, int leftTwips, int topTwips)
{
    return picker(opener, host, pickerTexts(true), "SPLVL%1", 1, leftTwips, topTwips);
}

MultiSelectPicker* itemPicker(QPushButton* opener, QWidget* host, int leftTwips, int topTwips)
{
    MultiSelectPicker* p = picker(opener, host, pickerTexts(false), "SPSubM%1", 2, leftTwips, topTwips);
    // No item for the shop and the choices: the grids show nothing to tick.
    p->setEmptyFill(MultiSelectPicker::EmptyFill::ClearRows);
    return p;
}

QFrame* filterBand(QWidget* window) { return greyFrame(window, QStringLiteral("filterBand")); }

SpreadGrid* gridUnder(QWidget* window, QVBoxLayout* outer, QWidget* band, const QString& objectName)
{
    auto* body = new QVBoxLayout;
    body->setContentsMargins(4, 4, 4, 4);
    body->setSpacing(4);
    body->addWidget(band);
    auto* grid = new SpreadGrid(window);
    grid->setObjectName(objectName);
    // This stretch and the one on the body give the grid all the height the filter band does not
    // need.
    body->addWidget(grid, 1);
    outer->addLayout(body, 1);
    return grid;
}

void layoutSizeGrid(SpreadGrid& grid, const SizeGridShape& shape, const std::optional<QList<SizeTableLabels>>& rows)
{
    RedrawOff redraw{&grid};
    // Old rows go first, so none is left standing under columns that are about to change.
    grid.setMaxRows(0);
    // Every header row is written, a row the read did not give blank: a smaller scope must not
    // leave the labels of a larger one standing above quantities they do not describe. Five
    // characters a size, not four: a quantity of a thousand or more ("1,200") would lose its
    // leading digit and read as another number.
    gsSpreadSetup(grid, shape.fixed,
                  {.tables = rows.value_or(QList<SizeTableLabels>()), .tabWidth = shape.sizeTabWidth, .slotWidth = 5,
                   .editLen = 100, .trimLabels = true},
                  shape.after, {.keepOperationMode = true, .gridColor = kGridGrey});
    gsSpreadColsFrozen(grid, shape.frozen);
    gsSpreadHeaderColMerge(grid, 0, shape.mergedUpTo);
    if (shape.mergeAfter)
        gsSpreadHeaderColMerge(grid, shape.firstSizeCol() + kSizeSlots - 1, shape.columns());
}

QComboBox* filterCombo(QWidget* parent, const char* objectName)
{
    auto* combo = new QComboBox(parent);
    combo->setObjectName(QLatin1String(objectName));
    combo->setMinimumWidth(110);
    return combo;
}

QDateEdit* dateBox(QWidget* parent, const char* objectName)
{
    auto* d = new QDateEdit(parent);
    d->setObjectName(QLatin1String(objectName));
    d->setCalendarPopup(true);
    d->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    return d;
}

QWidget* periodBox(QWidget* parent, QDateEdit** left, const char* leftName, QDateEdit** right, const char* rightName)
{
    auto* period = new QWidget(parent);
    auto* p = new QHBoxLayout(period);
    // Without margins the two boxes line up with the other contents of the filter row.
    p->setContentsMargins(0, 0, 0, 0);
    *left = dateBox(period, leftName);
    *right = dateBox(period, rightName);
    p->addWidget(*left);
    p->addWidget(new QLabel(QStringLiteral("~"), period));
    p->addWidget(*right);
    return period;
}

// Tells a failed read from an empty one: no value is passed on as no value, a blank text becomes
// the current year, and " 2024 " becomes "2024".
std::optional<QString> startYear(const std::optional<QString>& read)
{
    if (!read)
        return std::nullopt;
    return read->trimmed().isEmpty() ? QString::number(terminalclock::today().year()) : read->trimmed();
}

void fillFilterCombos(QComboBox* season, CodeList& seasons, QComboBox* gender, CodeList& genders, QComboBox* level,
                      CodeList& levels)
{
    gsComboReadCode(season, seasons, QStringLiteral("GT22"), {}, true);
    gsComboReadCode(gender, genders, QStringLiteral("GT23"), {}, true);
    fillLevelCombo(level, levels);
}

void fillLevelCombo(QComboBox* combo, CodeList& levels)
{
    // Reads the code list together with the combo, whose entries are then replaced below by the
    // joint middle-and-high text and the list's rows 1 to 3.
    gsComboReadCode(combo, levels, QStringLiteral("GT25"), {}, true);
    QStringList texts{QStringLiteral("중고등")};
    for (int row = 1; row <= 3; ++row)
        texts << levels.text(row);
    // The joint text is written into the code list as well, so that list and combo agree on the
    // first entry.
    levels.setValue(2, 0, texts.first());
    {
        // Handlers stay quiet during the refill. Adding items to an empty combo selects the first
        // by itself, so the index is put back to -1; the selection after this block is then a real
        // change and signals once, with the list complete.
        const QSignalBlocker quiet(combo);
        combo->clear();
        combo->addItems(texts);
        combo->setCurrentIndex(-1);
    }
    combo->setCurrentIndex(0);
}

}  // namespace windowkit

void gsBizNoFormat(QLineEdit* box, const QString& typed)
{
    if (!box)
        return;
    // The text is set only when it differs, so a handler on the box's change signal that calls
    // this again comes to rest: 1234567890 becomes 123-45-67890, which formats to itself.
    if (const std::optional<QString> formatted = bizNoFormatted(typed); formatted && *formatted != box->text())
        box->setText(*formatted);
    // Goes to the end even when the text stayed the same, since a dash added in front would
    // otherwise leave the cursor inside the number.
    box->setCursorPosition(int(box->text().size()));
}
