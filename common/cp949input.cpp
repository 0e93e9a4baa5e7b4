#include "cp949input.h"

#include "messages.h"
#include "textutil.h"

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextEdit>

#include <memory>

Cp949LengthValidator::Cp949LengthValidator(int bytes, QObject* parent)
    : QValidator(parent), m_bytes(bytes)
{
}

QValidator::State Cp949LengthValidator::validate(QString& input, int& pos) const
{
    // A paste may bring a character no database stores: it is dropped, the rest taken.
    if (hasRefusedCharacter(input)) {
        pos -= refusedCharactersBefore(input, pos);
        input = withoutRefusedCharacters(input);
    }
    if (cp949Fits(input, m_bytes))
        return Acceptable;
    m_refused = input;
    m_refusedCursor = pos;
    return Invalid;
}

void gsLimitCp949(QLineEdit* box, int bytes)
{
    if (!box)
        return;
    box->setMaxLength(32767);
    if (auto* existing = qobject_cast<Cp949LengthValidator*>(const_cast<QValidator*>(box->validator()))) {
        existing->setBytes(bytes);
        return;
    }
    auto* validator = new Cp949LengthValidator(bytes, box);
    box->setValidator(validator);
    // The box's text as it was before an edit: the box tells a refusal before it undoes the edit.
    auto before = std::make_shared<QString>(box->text());
    QObject::connect(box, &QLineEdit::textChanged, box, [before](const QString& text) { *before = text; });
    QObject::connect(box, &QLineEdit::inputRejected, box, [box, validator = QPointer(validator), before] {
        if (!validator)
            return;
        const QString was = *before;
        const QString refused = validator->refusedText();
        const int cursor = validator->refusedCursor();
        // Looked at once the box is done with the edit: undone, it was the user's; a text the
        // program set stays as set.
        QMetaObject::invokeMethod(
            box,
            [box, validator, was, refused, cursor] {
                if (!validator || box->text() != was)
                    return;
                const std::optional<Cp949PasteCut> cut = cp949CutPaste(was, refused, cursor, validator->bytes());
                if (!cut) {
                    QApplication::beep();
                    return;
                }
                // Taken as an edit of the user's, so that the box's own signals tell it as one.
                box->selectAll();
                box->insert(cut->text);
                box->setCursorPosition(cut->cursor);
                gfMessageText(cp949PasteCutText(cut->kept, validator->bytes()));
            },
            Qt::QueuedConnection);
    });
}

namespace {

// A multi-line box has no validator: this watches its text and puts back the last text that fit
// when an edit makes it not fit. A box already over its limit (a text set before the limit) may
// still be edited, so the user can shorten it; the save check refuses what is left over.
template <class Box>
class Cp949TextGuard : public QObject {
public:
    Cp949TextGuard(Box* box, int bytes) : QObject(box), m_box(box), m_bytes(bytes)
    {
        remember();
        connect(box, &Box::textChanged, this, &Cp949TextGuard::onTextChanged);
        connect(box, &Box::cursorPositionChanged, this, &Cp949TextGuard::onCursorMoved);
    }

    void setBytes(int bytes)
    {
        m_bytes = bytes;
        remember();
    }

private:
    void remember()
    {
        m_text = m_box->toPlainText();
        m_fits = cp949Fits(m_text, m_bytes);
        m_cursor = m_box->textCursor().position();
    }

    void onCursorMoved()
    {
        if (!m_restoring && m_box->toPlainText() == m_text)
            m_cursor = m_box->textCursor().position();
    }

    void onTextChanged()
    {
        if (m_restoring)
            return;
        const QString now = m_box->toPlainText();
        if (now == m_text)
            return;
        if (hasRefusedCharacter(now)) {
            // A paste brought a character no database stores: it is dropped, the rest kept.
            const int at = m_box->textCursor().position();
            const int before = refusedCharactersBefore(now, at);
            m_restoring = true;
            m_box->setPlainText(withoutRefusedCharacters(now));
            QTextCursor c = m_box->textCursor();
            c.setPosition(qBound(0, at - before, int(m_box->toPlainText().size())));
            m_box->setTextCursor(c);
            m_restoring = false;
            onTextChanged();
            return;
        }
        if (cp949Fits(now, m_bytes) || !m_fits) {
            remember();
            return;
        }
        // Others watching the box see the text go back as they saw it change.
        m_restoring = true;
        m_box->setPlainText(m_text);
        QTextCursor c = m_box->textCursor();
        c.setPosition(qBound(0, m_cursor, int(m_text.size())));
        m_box->setTextCursor(c);
        m_restoring = false;
        QApplication::beep();
    }

    QPointer<Box> m_box;
    int m_bytes;
    QString m_text;
    bool m_fits = true;
    int m_cursor = 0;
    bool m_restoring = false;
};

template <class Box>
void limitTextBox(Box* box, int bytes)
{
    if (!box)
        return;
    // The guard has no meta-object of its own, so it is found by its C++ type.
    for (QObject* child : box->children()) {
        if (auto* existing = dynamic_cast<Cp949TextGuard<Box>*>(child)) {
            existing->setBytes(bytes);
            return;
        }
    }
    new Cp949TextGuard<Box>(box, bytes);
}

}  // namespace

void gsLimitCp949(QPlainTextEdit* box, int bytes) { limitTextBox(box, bytes); }

void gsLimitCp949(QTextEdit* box, int bytes)
{
    if (box)
        box->setAcceptRichText(false);
    limitTextBox(box, bytes);
}

bool gfCheckCp949Fields(const QList<Cp949Field>& fields)
{
    const std::optional<QString> message = cp949Overflow(fields);
    if (!message)
        return true;
    gfMessageText(*message);
    return false;
}
