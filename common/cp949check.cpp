/*
 * Measures texts in CP949 bytes to decide whether they fit a column, words the message for one
 * that does not, and cuts an overlong paste to the room left. The common measure gives -1 for a
 * text that cannot be written, so a count is tested for being negative before it is compared with
 * a limit. Nothing is kept between calls; showing a message or changing a box is left to the
 * caller.
 */
#include "cp949check.h"

#include "cp949.h"
#include "textutil.h"

namespace {

// The first character (a whole code point) that CP949 cannot write; empty when there is none.
QString firstUnwritable(const QString& text)
{
    for (const uint c : text.toUcs4()) {
        const char32_t ch = char32_t(c);
        if (cp949::charBytes(ch) == 0)
            return QString::fromUcs4(&ch, 1);
    }
    return {};
}

// Bytes of the text in CP949, or -1 when a character cannot be written. A box re-checks its text
// on every key.
int writtenBytes(const QString& text)
{
    int n = 0;
    for (const QChar c : text) {
        const int bytes = cp949::charBytes(c.unicode());
        if (bytes == 0)
            return -1;
        n += bytes;
    }
    return n;
}

}  // namespace

bool cp949Fits(const QString& text, int maxBytes)
{
    const int n = writtenBytes(text);
    return n >= 0 && n <= maxBytes;
}

std::optional<QString> cp949Overflow(const Cp949Field& field)
{
    // Tested first because such a character is invisible: quoted in the next message, it would
    // show the user nothing.
    if (hasRefusedCharacter(field.text))
        return QStringLiteral("%1에 저장할 수 없는 보이지 않는 문자가 있습니다. 그 문자를 지우고 다시 입력하십시오.").arg(field.caption);
    const QString bad = firstUnwritable(field.text);
    if (!bad.isEmpty())
        return QStringLiteral("%1에 저장할 수 없는 문자(%2)가 있습니다.").arg(field.caption, bad);
    if (cp949Fits(field.text, field.bytes))
        return std::nullopt;
    return QStringLiteral("%1은(는) %2바이트(한글 %3자)까지 입력할 수 있습니다.")
        .arg(field.caption)
        .arg(field.bytes)
        .arg(field.bytes / 2);
}

std::optional<QString> cp949Overflow(const QList<Cp949Field>& fields)
{
    for (const Cp949Field& f : fields) {
        if (auto message = cp949Overflow(f))
            return message;
    }
    return std::nullopt;
}

std::optional<Cp949PasteCut> cp949CutPaste(const QString& before, const QString& after, int cursor, int bytes)
{
    // What follows the caret was there before the paste; what precedes the paste, too.
    const qsizetype tail = after.size() - cursor;
    if (cursor < 0 || tail < 0 || tail > before.size() || !QStringView(before).endsWith(QStringView(after).sliced(cursor)))
        return std::nullopt;
    // Head and tail must not overlap in the old text. With "ab" pasted into the middle of "abab",
    // the new text is "ababab", the caret 4 and the tail 2, so the head stops at 2 and the paste
    // is "ab"; unbounded, it would run on to 4 and leave no paste.
    const qsizetype headLimit = std::min<qsizetype>(cursor, before.size() - tail);
    qsizetype head = 0;
    while (head < headLimit && before.at(head) == after.at(head))
        ++head;
    const QString pasted = after.mid(head, cursor - head);
    if (pasted.size() < 2 || writtenBytes(pasted) < 0)
        return std::nullopt;
    // Old characters between head and tail were replaced by the paste and take no room. With 10
    // bytes allowed and 6 around, a paste of three syllables (6 bytes) keeps two.
    const int around = writtenBytes(before.left(head) + before.right(tail));
    if (around < 0 || around >= bytes)
        return std::nullopt;
    const QString kept = cp949::cut(pasted, bytes - around);
    if (kept.isEmpty())
        return std::nullopt;
    return Cp949PasteCut{before.left(head) + kept + before.right(tail), int(head + kept.size()), int(kept.size())};
}

QString cp949PasteCutText(int kept, int bytes)
{
    return QStringLiteral("붙여넣은 내용이 칸에 다 들어가지 않아 앞의 %1자만 넣었습니다.\r\n"
                          "이 칸에는 %2바이트(한글 %3자)까지 입력할 수 있습니다.")
        .arg(kept)
        .arg(bytes)
        .arg(bytes / 2);
}
