/*
 * Writes a window as a numbered pair of files, a text listing of its visible widgets and a
 * picture, so that two runs can be compared. take() handles pending events, has walk() list the
 * widget tree and puts the messages gathered since the last look in front. The object is also the
 * message sink: show() answers a message at once and notes it. Modal windows are closed by run()
 * for a single step, or by a watch timer when they stay open. Notes still waiting at the end are
 * written by the destructor.
 */
#include "widgetdump.h"

#include "settings.h"

#include <QAbstractButton>
#include <QAbstractItemModel>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDirIterator>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTextEdit>
#include <QTimer>

namespace {

// Keeps a text on one line of the listing. Backslashes are doubled first; done last, that would
// also double the ones added for line breaks. Quotation marks within the text stay as they are.
QString quoted(const QString& text)
{
    QString t = text;
    t.replace(QLatin1Char('\\'), QLatin1String("\\\\")).replace(QLatin1Char('\n'), QLatin1String("\\n")).replace(QLatin1Char('\r'), QLatin1String("\\r"));
    return QLatin1Char('"') + t + QLatin1Char('"');
}

// A cell without an alignment gives an invalid variant, which reads as 0 and so counts as left.
QString alignLetter(const QVariant& v)
{
    const Qt::Alignment a = Qt::Alignment(v.toInt());
    if (a & Qt::AlignRight)
        return QStringLiteral("R");
    if (a & Qt::AlignHCenter)
        return QStringLiteral("C");
    return QStringLiteral("L");
}

// A table as it shows: every row of the model, the header rows of the grid among them, each cell
// its alignment and its text.
void dumpModel(const QAbstractItemModel* model, QStringList& out)
{
    out << QStringLiteral("  rows %1 columns %2").arg(model->rowCount()).arg(model->columnCount());
    for (int c = 0; c < model->columnCount(); ++c) {
        const QString h = model->headerData(c, Qt::Horizontal).toString();
        // Qt's default header is the column's number counted from 1, so a "1" on column 0 says
        // nothing and is left out, as is a blank one.
        if (!h.isEmpty() && h != QString::number(c + 1))
            out << QStringLiteral("  header %1 %2").arg(c).arg(quoted(h));
    }
    for (int r = 0; r < model->rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < model->columnCount(); ++c) {
            const QModelIndex i = model->index(r, c);
            QString cell = alignLetter(model->data(i, Qt::TextAlignmentRole)) + quoted(model->data(i, Qt::DisplayRole).toString());
            // Valid only for a cell that has a check box, so others get no mark. A checked,
            // right-aligned 5,000 reads R"5,000"[x]; a partly checked cell shows as [ ].
            const QVariant check = model->data(i, Qt::CheckStateRole);
            if (check.isValid())
                cell += check.toInt() == Qt::Checked ? QStringLiteral("[x]") : QStringLiteral("[ ]");
            cells << cell;
        }
        out << QStringLiteral("  %1: ").arg(r) + cells.join(QLatin1Char(' '));
    }
}

QString nameOf(const QWidget* w)
{
    const QString cls = QString::fromLatin1(w->metaObject()->className());
    return w->objectName().isEmpty() ? cls : cls + QLatin1Char('#') + w->objectName();
}

// Asks by class name, which needs no header of the grid and also holds for classes derived from
// it.
bool isGrid(const QWidget* w) { return w->inherits("SpreadGrid"); }

// Goes down the tree depth first, one line per widget. A widget hidden within `top` is dropped
// with its children, such as the pages of tabs not in front. Types whose line already says
// everything return early, so their inner parts are not listed again.
void walk(QWidget* w, QWidget* top, const QString& path, QStringList& out)
{
    if (w != top && !w->isVisibleTo(top))
        return;
    // The widget itself is given with its class, its ancestors by name: a button cmdRun within a
    // named frame Frame6 reads Frame6/QPushButton#cmdRun.
    const QString here = path.isEmpty() ? nameOf(w) : path + QLatin1Char('/') + nameOf(w);
    // Ancestors are named by their names alone, without Qt's inner parts and unnamed frames.
    const QString below = w->objectName().isEmpty() || w->objectName().startsWith(QLatin1String("qt_"))
        ? path
        : (path.isEmpty() ? w->objectName() : path + QLatin1Char('/') + w->objectName());
    const QString state = w->isEnabled() ? QString() : QStringLiteral(" (off)");
    if (isGrid(w)) {
        // One model behind the grid's frozen and scrolling views.
        if (auto* view = w->findChild<QAbstractItemView*>()) {
            out << here + QStringLiteral(" grid") + state;
            dumpModel(view->model(), out);
        }
        return;
    }
    if (auto* view = qobject_cast<QAbstractItemView*>(w)) {
        // A view placed directly in a combo box is left out, as the combo's own line lists the
        // entries.
        if (view->model() && !qobject_cast<QComboBox*>(w->parentWidget())) {
            out << here + QStringLiteral(" list") + state;
            dumpModel(view->model(), out);
        }
        return;
    }
    // A control that shows one text: the text is all it says.
    const auto shows = [&](const QString& text) {
        // Returns true so that it can stand in the conditions below: a failed cast skips it and
        // the next type is tried, a successful one writes the line and ends the walk there.
        out << here + QLatin1Char(' ') + text + state;
        return true;
    };
    // Comes before the line edit, and returns, so that the edit inside an editable combo is not
    // listed a second time. The same holds for the spin boxes below, date edits among them.
    if (auto* box = qobject_cast<QComboBox*>(w)) {
        QStringList items;
        for (int i = 0; i < box->count(); ++i)
            items << box->itemText(i);
        out << here + QLatin1Char(' ') + quoted(box->currentText()) + state + QStringLiteral(" of ") + quoted(items.join(QLatin1Char('|')));
        return;
    }
    if (auto* spin = qobject_cast<QAbstractSpinBox*>(w); spin && shows(quoted(spin->text())))
        return;
    if (auto* edit = qobject_cast<QLineEdit*>(w); edit && shows(quoted(edit->text())))
        return;
    if (auto* edit = qobject_cast<QPlainTextEdit*>(w); edit && shows(quoted(edit->toPlainText())))
        return;
    if (auto* edit = qobject_cast<QTextEdit*>(w); edit && shows(quoted(edit->toPlainText())))
        return;
    if (auto* label = qobject_cast<QLabel*>(w); label && shows(label->pixmap().isNull() ? quoted(label->text()) : QStringLiteral("[picture]")))
        return;
    // Buttons, group boxes and status bars do not return: they may hold other widgets, which the
    // loop at the end lists.
    if (auto* button = qobject_cast<QAbstractButton*>(w)) {
        QString line = here + QLatin1Char(' ') + quoted(button->text());
        if (button->isCheckable())
            line += button->isChecked() ? QStringLiteral(" [x]") : QStringLiteral(" [ ]");
        out << line + state;
    } else if (auto* group = qobject_cast<QGroupBox*>(w)) {
        out << here + QLatin1Char(' ') + quoted(group->title()) + state;
    } else if (auto* bar = qobject_cast<QStatusBar*>(w)) {
        out << here + QStringLiteral(" message ") + quoted(bar->currentMessage()) + state;
    } else if (auto* bar = qobject_cast<QTabBar*>(w)) {
        QStringList tabs;
        for (int i = 0; i < bar->count(); ++i)
            tabs << bar->tabText(i);
        out << here + QStringLiteral(" tab %1 of ").arg(bar->currentIndex()) + quoted(tabs.join(QLatin1Char('|'))) + state;
        return;
    }
    // Children that are windows of their own, such as dialogs, are left out; they get a look of
    // their own when one is taken.
    for (QObject* child : w->children())
        if (auto* cw = qobject_cast<QWidget*>(child); cw && !cw->isWindow())
            walk(cw, top, below, out);
}

QString windowText(QWidget* window)
{
    QStringList out;
    out << QStringLiteral("window ") + quoted(window->windowTitle()) + QStringLiteral(" %1x%2").arg(window->width()).arg(window->height());
    walk(window, window, QString(), out);
    return out.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

}  // namespace

// From here on messages come to show() instead of waiting for a user. The timer needs the
// application object, so that must exist first.
WidgetDump::WidgetDump(const QString& folder)
    : m_dir(folder)
{
    m_dir.mkpath(QStringLiteral("."));
    setMessageSink(this);
    m_watch = new QTimer;
    m_watch->setInterval(5000);
    QObject::connect(m_watch, &QTimer::timeout, [this] { closeStuckModal(); });
    m_watch->start();
}

WidgetDump::~WidgetDump()
{
    // The timer calls back into this object, so it goes first, and the sink is released before the
    // members are.
    delete m_watch;
    setMessageSink(nullptr);
    if (m_messages.isEmpty())
        return;
    // Takes the next free number: after 41 looks the file is 042-end.txt.
    QFile f(m_dir.filePath(QStringLiteral("%1-end.txt").arg(m_count + 1, 3, 10, QLatin1Char('0'))));
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write((QStringLiteral("messages before:\n") + m_messages.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8());
}

// For a step that may open a pop-up nobody handles. The timer is queued first, since a modal
// window would hold up step(); if none opens, it fires at the latest in settle() and finds
// nothing. Do not call it under a modal window that should stay, as that one would be closed.
void WidgetDump::run(const std::function<void()>& step)
{
    QTimer::singleShot(0, [this] { closeModal(); });
    step();
    settle();
}

void WidgetDump::closeModal()
{
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal)
        return;
    // Noted before the look is taken, so it stands among the messages of the pop-up's own look.
    m_messages << QStringLiteral("  closed ") + nameOf(modal);
    take(modal, QStringLiteral("popup"));
    if (auto* dialog = qobject_cast<QDialog*>(modal))
        dialog->reject();
    else
        modal->close();
}

// Closes a modal window found active at two ticks in a row: one opened at second 2 is seen at 5
// and closed at 10. A step that works on one pop-up for longer than that loses it too.
void WidgetDump::closeStuckModal()
{
    QWidget* modal = QApplication::activeModalWidget();
    if (modal && modal == m_lastModal) {
        missing(QStringLiteral("a step that closes ") + nameOf(modal));
        closeModal();
        // Forgets the window just closed, so that a new one at the same address is not taken for
        // it.
        modal = nullptr;
    }
    m_lastModal = modal;
}

// Several rounds, as handling one event may post others. Queued zero timers fire here as well, so
// a pop-up handler must not be waiting when this is called ahead of its pop-up.
void WidgetDump::settle()
{
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
}

void WidgetDump::take(QWidget* window, const QString& name)
{
    settle();
    // The seventh look, named lookup, becomes 007-lookup, with .txt and .png sharing the stem; the
    // number keeps the files in order and repeated names apart.
    const QString stem = QStringLiteral("%1-%2").arg(++m_count, 3, 10, QLatin1Char('0')).arg(name);
    QString body = windowText(window);
    if (!m_messages.isEmpty())
        body.prepend(QStringLiteral("messages before:\n") + m_messages.join(QLatin1Char('\n')) + QLatin1Char('\n'));
    // Each message thus belongs to one look, the first taken after it.
    m_messages.clear();
    QFile f(m_dir.filePath(stem + QStringLiteral(".txt")));
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(body.toUtf8());
    window->grab().save(m_dir.filePath(stem + QStringLiteral(".png")));
}

// Moves the exported workbooks out of the base folder, so the next call does not find them again.
// The list is complete before the first file moves, and sorting it makes the numbers independent
// of the folder's order: two files for receivables become receivables-1.xlsx and
// receivables-2.xlsx.
void WidgetDump::keepWorkbooks(const QString& step)
{
    QDirIterator it(settings::baseFolder(), {QStringLiteral("*.xlsx")}, QDir::Files, QDirIterator::Subdirectories);
    QStringList found;
    while (it.hasNext())
        found << it.next();
    found.sort();
    int n = 0;
    for (const QString& path : found)
        QFile::rename(path, m_dir.filePath(QStringLiteral("%1-%2.xlsx").arg(step).arg(++n)));
}

// Opens no box: the message is noted for the next look and the caller has its answer at once, no
// (7) to a question and ok (1) to anything else.
int WidgetDump::show(const ShownMessage& message)
{
    const bool question = message.kind == MsgKind::Question;
    m_messages << QStringLiteral("  box %1 %2 %3 -> %4")
                      .arg(message.number)
                      .arg(quoted(message.title), quoted(message.text), question ? QStringLiteral("no") : QStringLiteral("ok"));
    constexpr int no = 7;
    return question ? no : 1;
}
