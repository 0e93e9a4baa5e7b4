#include "texthelpers.h"

#include "database.h"

#include "cp949.h"
#include "login.h"
#include "uibuttons.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTextBrowser>
#include <QTextEdit>
#include <QTimer>

namespace {

// Editors that belong to a combo, a spin box or a grid are parts of that control, not text boxes
// of the window.
bool partOfCompositeControl(const QWidget* w, const QWidget* window)
{
    for (const QWidget* p = w->parentWidget(); p && p != window; p = p->parentWidget()) {
        if (qobject_cast<const QComboBox*>(p) || qobject_cast<const QAbstractSpinBox*>(p)
            || qobject_cast<const QAbstractItemView*>(p))
            return true;
    }
    return false;
}

// Rewrites the box only when the text differs, so the change handler that called the aid is not
// run again for nothing; the caret always goes to the end.
void showAtEnd(QLineEdit* box, const QString& text)
{
    if (box->text() != text)
        box->setText(text);
    box->setCursorPosition(int(box->text().size()));
}

QString stripSeparators(const QString& text)
{
    QString s = text;
    s.remove(QLatin1Char('-'));
    s.remove(QLatin1Char(' '));
    s.remove(QLatin1Char('.'));
    return s;
}

bool isAsciiDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

// Thousands grouping done on the digit text itself: no precision is lost however long it is.
QString groupThousands(const QString& digits)
{
    qsizetype first = 0;
    while (first < digits.size() - 1 && digits.at(first) == QLatin1Char('0'))
        ++first;
    const QString d = digits.mid(first);
    QString out;
    for (qsizetype i = 0; i < d.size(); ++i) {
        if (i > 0 && (d.size() - i) % 3 == 0)
            out += QLatin1Char(',');
        out += d.at(i);
    }
    return out;
}

class EnterToTab : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress) {
            const auto* key = static_cast<QKeyEvent*>(event);
            if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
                gsSendTab(qobject_cast<QWidget*>(watched));
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }
};

// The screen a control belongs to: the child window of the window area that holds it, or else its
// window.
const QWidget* screenOf(const QWidget* w)
{
    while (w && !w->isWindow() && !qobject_cast<const QMdiSubWindow*>(w->parentWidget()))
        w = w->parentWidget();
    return w;
}

class LeavingCheck : public QObject {
public:
    LeavingCheck(QWidget* box, std::function<void()> check) : QObject(box), m_check(std::move(check)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Where the focus went is known once it has settled: a screen brought to the front hides or
        // resizes the one behind it and so passes the focus through its controls on the way. A menu
        // or a list that pops up leaves it in the box; a message box, another window or the main
        // window's tree, box and other screens take it out of the screen.
        if (event->type() == QEvent::FocusOut) {
            auto* box = static_cast<QWidget*>(watched);
            QTimer::singleShot(0, this, [this, box] {
                const QWidget* now = QApplication::focusWidget();
                if (now && now != box && screenOf(now) == screenOf(box))
                    m_check();
            });
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> m_check;
};

}  // namespace

void gsOnLeaving(QWidget* box, std::function<void()> check)
{
    if (box)
        box->installEventFilter(new LeavingCheck(box, std::move(check)));
}

void gsFormClear(QWidget* window)
{
    if (!window)
        return;
    const QList<QWidget*> controls = window->findChildren<QWidget*>();
    for (auto it = controls.crbegin(); it != controls.crend(); ++it) {
        QWidget* w = *it;
        if (partOfCompositeControl(w, window))
            continue;
        if (auto* line = qobject_cast<QLineEdit*>(w)) {
            line->clear();
        } else if (auto* plain = qobject_cast<QPlainTextEdit*>(w)) {
            plain->clear();
        } else if (auto* rich = qobject_cast<QTextEdit*>(w)) {
            if (!qobject_cast<QTextBrowser*>(rich))
                rich->clear();
        } else if (qobject_cast<QRadioButton*>(w) || qobject_cast<QCheckBox*>(w)) {
            ui::releaseButton(static_cast<QAbstractButton*>(w));
        } else if (auto* push = qobject_cast<QPushButton*>(w); push && push->isCheckable()) {
            ui::releaseButton(push);
        }
    }
}

void gsNumberFormat(QLineEdit* box)
{
    if (!box)
        return;
    const QString trimmed = box->text().trimmed();
    const bool negative = trimmed.startsWith(QLatin1Char('-'));
    QString digits;
    for (const QChar c : trimmed) {
        if (box->text() == QLatin1String("-") || box->text() == QLatin1String("0-")) {
            showAtEnd(box, QStringLiteral("-"));
            return;
        }
        if (isAsciiDigit(c))
            digits += c;
    }
    QString shown;
    if (!digits.isEmpty())
        shown = (negative ? QStringLiteral("-") : QString()) + groupThousands(digits);
    showAtEnd(box, shown);
}

void gsTextSelectAll(QWidget* control)
{
    auto* box = qobject_cast<QLineEdit*>(control);
    if (!box || box->text().isEmpty())
        return;
    box->setFocus(Qt::OtherFocusReason);
    box->selectAll();
}

void gsSelectAllLater(QWidget* box)
{
    if (!box)
        return;
    QTimer::singleShot(0, box, [box] {
        if (box->hasFocus())
            gsTextSelectAll(box);
    });
}

QString gsTextQuoteEscape(QLineEdit* box)
{
    if (!box)
        return {};
    const QString text = box->text();
    const int limit = box->maxLength();
    if (limit > 0 && cp949::byteLength(text) > limit)
        return cp949::cut(text, limit);
    return text;
}

void gsTelFormat(QLineEdit* box, QString& text)
{
    text = stripSeparators(text);
    if (!box)
        return;
    const qsizetype n = text.size();
    const QString dash = QStringLiteral("-");
    QString shown;
    bool rewrite = n > 0;
    if (text.startsWith(QLatin1String("02"))) {
        if (n <= 2)
            shown = text;
        else if (n <= 5)
            shown = text.left(2) + dash + text.mid(2);
        else if (n <= 9)
            shown = text.left(2) + dash + text.mid(2, 3) + dash + text.mid(5);
        else if (n == 10)
            shown = text.left(2) + dash + text.mid(2, 4) + dash + text.mid(6);
        else
            rewrite = false;
    } else {
        if (n <= 3)
            shown = text;
        else if (n <= 6)
            shown = text.left(3) + dash + text.mid(3);
        else if (n <= 10)
            shown = text.left(3) + dash + text.mid(3, 3) + dash + text.mid(6);
        else if (n == 11)
            shown = text.left(3) + dash + text.mid(3, 4) + dash + text.mid(7);
        else
            rewrite = false;
    }
    showAtEnd(box, rewrite ? shown : box->text());
}

void gsDateFormat(QLineEdit* box, QString& text)
{
    text = stripSeparators(text);
    if (!box)
        return;
    const qsizetype n = text.size();
    const QString dash = QStringLiteral("-");
    QString shown = box->text();
    if (n >= 1 && n <= 4)
        shown = text;
    else if (n >= 5 && n <= 6)
        shown = text.left(4) + dash + text.mid(4);
    else if (n >= 7 && n <= 8)
        shown = text.left(4) + dash + text.mid(4, 2) + dash + text.mid(6);
    showAtEnd(box, shown);
}

short gfRowCount(const QString& table, const QString& extraCondition, const SqlParams& params)
{
    // The table name is part of the statement text, so only a plain identifier is accepted.
    static const QRegularExpression identifier(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    if (!identifier.match(table).hasMatch())
        return 0;
    const QString crlf = QStringLiteral("\r\n");
    const QString sql = crlf + QStringLiteral(" SELECT COUNT(*) ") + crlf + QStringLiteral("   FROM ")
        + table + crlf + QStringLiteral(" WHERE  COMPANY = ? ") + crlf + extraCondition;
    SqlParams all{gsCompany};
    all += params;
    RecordSet rs;
    long n = 0;
    if (!gfbSqlSelectDB(sql, all, rs, n) || rs.isEmpty() || rs.columnCount() < 1)
        return 0;
    bool ok = false;
    const qlonglong count = rs.valueAt(0, 0).toLongLong(&ok);
    if (!ok || count < 0 || count > 32767)
        return 0;
    return short(count);
}

void gsSendTab(QWidget* from)
{
    QWidget* target = from ? from : QApplication::focusWidget();
    if (!target)
        return;
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier, QStringLiteral("\t"));
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Tab, Qt::NoModifier, QStringLiteral("\t"));
    QApplication::sendEvent(target, &press);
    QApplication::sendEvent(target, &release);
}

void gsEnterMovesFocus(QWidget* box)
{
    if (box)
        box->installEventFilter(new EnterToTab(box));
}

void gsMarkMandatory(QWidget* input, bool mandatory)
{
    if (!input)
        return;
    input->setStyleSheet(QStringLiteral("%1 { background-color: %2; }")
                             .arg(QLatin1String(input->metaObject()->className()),
                                  mandatory ? QStringLiteral("#C0FFC0") : QStringLiteral("white")));
}
