/*
 * Builds a grid of toggle buttons from a code group read from the database and ties it to a
 * CodeList and, if wanted, to a text box. Filling reads the rows first and only then replaces list
 * and buttons, so button i and list row i stand for the same code. A selection searches the list
 * and presses the button with the number of the row found. User clicks and programmed presses both
 * leave through clicked(), which the pairing uses to write the code into the box.
 */
#include "codebuttons.h"

#include "database.h"
#include "layouthelpers.h"
#include "login.h"
#include "texthelpers.h"
#include "uibuttons.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

#include <functional>
#include <memory>

namespace {

// Buttons stand this far apart, across and down.
constexpr int kGapTwips = 200;
constexpr int kMaxColumns = 4;

}  // namespace

CodeButtonArray::CodeButtonArray(Kind kind, QWidget* parent)
    : QWidget(parent)
    , m_kind(kind)
    , m_buttonSize(gfTwipsToPixels(1200), gfTwipsToPixels(375))
{
    m_grid = new QGridLayout(this);
    m_grid->setContentsMargins(0, 0, 0, 0);
    m_grid->setHorizontalSpacing(gfTwipsToPixels(kGapTwips));
    m_grid->setVerticalSpacing(gfTwipsToPixels(kGapTwips));
    // The buttons have a fixed size, so spare room is kept to the right and below instead of being
    // spread between them.
    m_grid->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_group = new QButtonGroup(this);
    m_group->setExclusive(kind == Kind::Option);
    // idClicked reports user clicks but not setChecked(), which is why press() raises clicked()
    // itself.
    connect(m_group, &QButtonGroup::idClicked, this, &CodeButtonArray::clicked);
}

// The size is also kept for later, because rebuild() gives it to the buttons it creates.
void CodeButtonArray::setButtonSize(const QSize& size)
{
    m_buttonSize = size;
    for (QAbstractButton* b : std::as_const(m_buttons))
        b->setFixedSize(size);
}

QAbstractButton* CodeButtonArray::button(int index) const
{
    return index >= 1 && index <= count() ? m_buttons.at(index - 1) : nullptr;
}

QList<int> CodeButtonArray::checkedIndexes() const
{
    QList<int> out;
    for (int i = 1; i <= count(); ++i)
        if (m_buttons.at(i - 1)->isChecked())
            out << i;
    return out;
}

// Buttons count from 1, rows and columns from 0: with 4 columns, button 6 gives (6 - 1) / 4 = row
// 1 and (6 - 1) % 4 = column 1.
int CodeButtonArray::rowOf(int index) const { return (index - 1) / m_columns; }
int CodeButtonArray::columnOf(int index) const { return (index - 1) % m_columns; }

void CodeButtonArray::rebuild(const QStringList& captions, int columns)
{
    // A refill may start from a button's own click, so the old buttons leave the array at once and
    // are deleted once that click has returned.
    for (QAbstractButton* b : std::as_const(m_buttons)) {
        m_group->removeButton(b);
        m_grid->removeWidget(b);
        b->hide();
        // Once detached, the button is no longer deleted together with the array; the
        // deleteLater() that follows is what frees it.
        b->setParent(nullptr);
        b->deleteLater();
    }
    m_buttons.clear();

    // The lower bound also protects rowOf() and columnOf(), which divide by this value: 0 becomes
    // 1, and 6 becomes 4.
    m_columns = qBound(1, columns, kMaxColumns);
    for (int i = 1; i <= captions.size(); ++i) {
        auto* b = new QPushButton(captions.at(i - 1), this);
        b->setCheckable(true);
        // In a dialog a push button may become the default one, pressed by Enter in any grid.
        b->setAutoDefault(false);
        b->setFixedSize(m_buttonSize);
        b->setFocusPolicy(Qt::StrongFocus);
        // The group id is the 1-based button number, so idClicked can be passed on as clicked(i)
        // without conversion.
        m_group->addButton(b, i);
        m_buttons << b;
        m_grid->addWidget(b, rowOf(i), columnOf(i));
        b->setVisible(true);
    }
    updateGeometry();
}

void CodeButtonArray::releaseAll()
{
    // Qt ignores setChecked(false) on the pressed button of an exclusive group, so a plain uncheck
    // would not release an option array.
    for (QAbstractButton* b : std::as_const(m_buttons))
        ui::releaseButton(b);
}

void CodeButtonArray::press(int index)
{
    QAbstractButton* b = button(index);
    if (!b)
        return;
    // The button is down before the signal goes out, so a listener calling checkedIndexes()
    // already sees it. Pressing a button that is already down raises the signal again.
    b->setChecked(true);
    Q_EMIT clicked(index);
}

namespace {

void loadButtons(CodeButtonArray* array, CodeList& codes, const QString& key, int columns)
{
    if (!array)
        return;
    QString sql;
    SqlParams params;
    // Only the first letter and the last two characters of the key count: "GT022" reads shared
    // group "22", "CGT01" the company's group "01".
    const QString group = key.right(2);
    if (key.startsWith(QLatin1Char('G'))) {
        sql = codelists::commonCodeSelect(false, true);
        params = {group};
    } else if (key.startsWith(QLatin1Char('E'))) {
        sql = codelists::commonCodeSelect(false, false);
        params = {group};
    } else if (key.startsWith(QLatin1Char('C'))) {
        sql = codelists::commonCodeSelect(true, true);
        params = {gsCompany, group};
    }
    // An unknown key goes to the database layer as an empty statement, which it refuses with its
    // own message.
    RecordSet rs;
    long n = 0;
    if (!gfbSqlSelectDB(sql, params, rs, n))
        return;

    CodeList fresh;
    // Two rows more than were read: three codes give rows 0 to 4, with "**" in row 0, the codes in
    // rows 1 to 3 and row 4 left empty.
    fresh.resize(rs.rowCount() + 2);
    const QString all = QStringLiteral("**");
    fresh.setRow(0, all, all, all);
    QStringList captions;
    for (int r = 0; r < rs.rowCount(); ++r) {
        captions << rs.textAt(r, 1);
        fresh.setRow(r + 1, rs.textAt(r, 0), rs.textAt(r, 1), rs.textAt(r, 2));
    }
    codes = fresh;
    array->rebuild(captions, columns);
}

bool selectButton(CodeButtonArray* array, const CodeList& codes, int column, const QString& text)
{
    if (!array)
        return false;
    // The release comes before the search, so a text that matches nothing leaves no button
    // pressed.
    array->releaseAll();
    // Row 0 and the empty last row are skipped, so neither "**" nor an empty text finds a button
    // there. For a list never filled, lastRow() is -1 and the loop does not run.
    for (int row = 1; row <= codes.lastRow() - 1; ++row) {
        if (codes.value(column, row) == text) {
            array->press(row);
            return true;
        }
    }
    return false;
}

// Enter in a paired code box: the typed code's button, then the next control.
class CodeBoxEnter : public QObject {
public:
    // The box is the filter's parent, so the filter is deleted together with it.
    CodeBoxEnter(QLineEdit* box, std::function<void()> lookup)
        : QObject(box), m_lookup(std::move(lookup)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            auto* box = qobject_cast<QLineEdit*>(watched);
            if (box && (key == Qt::Key_Return || key == Qt::Key_Enter) && !box->text().trimmed().isEmpty()) {
                // The lookup runs before the focus moves, so the code is settled by the time the
                // next control gets the focus.
                m_lookup();
                gsSendTab(box);
                // The key is used up here and does not reach the box; Enter in an empty box takes
                // the normal path below.
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> m_lookup;
};

}  // namespace

void gsCodeButtonLoad(CodeButtonArray* array, CodeList& codes, const QString& key, int columns)
{
    loadButtons(array, codes, key, columns);
}

void gsCodeButtonLoad2(CodeButtonArray* array, CodeList& codes, const QString& key, int columns)
{
    loadButtons(array, codes, key, columns);
}

bool gfbCodeButtonSelect(CodeButtonArray* array, const CodeList& codes, const QString& code)
{
    return selectButton(array, codes, 1, code);
}

bool gfbCodeButtonSelectCol3(CodeButtonArray* array, const CodeList& codes, const QString& text)
{
    return selectButton(array, codes, 3, text);
}

// The handlers keep the plain pointers and read the list at the moment of use. Refilling the same
// list and array therefore needs no new pairing, but both must live as long as the box can still
// change. Pairing the same box twice would connect every handler twice.
void gsCodeBoxPair(CodeButtonArray* array, const CodeList* codes, QLineEdit* box)
{
    if (!array || !codes || !box)
        return;
    // While a click writes its code into the box, the box must not look the code up again.
    auto writing = std::make_shared<bool>(false);

    QObject::connect(array, &CodeButtonArray::clicked, box, [=](int index) {
        *writing = true;
        // setText() raises textChanged before it returns, so that handler runs while the flag is
        // still set.
        box->setText(codes->code(index));
        *writing = false;
    });

    // A match presses the button, whose clicked() writes the code back into the box. Without a
    // match the box is cleared, which runs the text handler once more with an empty text, where it
    // stops.
    auto lookup = [=] {
        const QString typed = box->text().trimmed();
        if (typed.isEmpty())
            return;
        if (!gfbCodeButtonSelect(array, *codes, typed))
            box->clear();
    };

    QObject::connect(box, &QLineEdit::textChanged, box, [=](const QString& text) {
        if (*writing)
            return;
        const QString upper = text.toUpper();
        if (upper != text) {
            box->setText(upper);  // runs this handler again with the capitals
            return;
        }
        const QString typed = text.trimmed();
        // With a maximum length of 2, "0" waits and "01" is looked up. A blank does not count: "
        // 1" has only one character after trimming and waits for Enter.
        if (!typed.isEmpty() && typed.size() == box->maxLength())
            lookup();
    });

    box->installEventFilter(new CodeBoxEnter(box, lookup));
}
