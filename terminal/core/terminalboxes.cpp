/*
 * Adds ready-made behaviour to line edits through event filters: selecting the text on entry, and
 * formatting and limiting a telephone number. Each filter is a child of its box, so callers have
 * nothing to keep or delete.
 */
#include "terminalboxes.h"

#include "texthelpers.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>

namespace {

class SelectAllOnEntry : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::FocusIn)
            gsTextSelectAll(qobject_cast<QWidget*>(watched));
        // The event is passed on, so the box still handles the focus itself.
        return QObject::eventFilter(watched, event);
    }
};

class SeoulNumberStop : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return QObject::eventFilter(watched, event);
        const auto* key = static_cast<QKeyEvent*>(event);
        const auto* box = static_cast<QLineEdit*>(watched);
        // Tab, Enter and Escape still move on, read or close; a paste would add characters.
        const bool character = key->key() == Qt::Key_Backspace || key->matches(QKeySequence::Paste)
            || (!key->text().isEmpty() && key->text().at(0).isPrint());
        const QString text = box->text();
        // "02-1234-5678" is full at 12 characters, and Backspace is dropped there as well.
        return character && text.size() > 11 && text.startsWith(QLatin1String("02"));
    }
};

}  // namespace

void gsSelectAllOnEntry(QLineEdit* box)
{
    if (box)
        box->installEventFilter(new SelectAllOnEntry(box));
}

// Call once per box, since each call adds another filter and connection. A null box is ignored.
void gsTelBox(QLineEdit* box)
{
    if (!box)
        return;
    box->installEventFilter(new SeoulNumberStop(box));
    QObject::connect(box, &QLineEdit::textChanged, box, [box](QString text) { gsTelFormat(box, text); });
}
