#include "cp949.h"

#include <QList>
#include <QStringDecoder>
#include <QStringEncoder>

#include <algorithm>
#include <atomic>

namespace cp949 {

int charBytes(char32_t ucs)
{
    if (ucs < 0x80)
        return 1;
    // CP949 holds nothing outside the basic plane, and a lone surrogate is no character.
    if (ucs > 0xFFFF || (ucs >= 0xD800 && ucs <= 0xDFFF))
        return 0;
    // Receipts and byte-limited boxes measure text a character at a time, and opening a
    // converter costs more than measuring a whole receipt: each answer is kept once found.
    // Stored as bytes + 1, so that 0 means not looked up yet.
    static std::atomic<quint8> known[0x10000];
    const quint8 k = known[ucs].load(std::memory_order_relaxed);
    if (k != 0)
        return k - 1;
    // A fresh converter for each character looked up: one that has met a character it cannot
    // write goes on reporting an error for every later one.
    QStringEncoder enc("windows-949", QStringConverter::Flag::Stateless);
    const char16_t c = char16_t(ucs);
    const QByteArray b = enc.encode(QStringView(&c, 1));
    const int bytes = enc.hasError() || b.isEmpty() ? 0 : int(b.size());
    known[ucs].store(quint8(bytes + 1), std::memory_order_relaxed);
    return bytes;
}

int byteLength(const QString& text)
{
    int n = 0;
    for (const uint c : text.toUcs4())
        n += std::max(1, charBytes(char32_t(c)));
    return n;
}

QString cut(const QString& text, int maxBytes)
{
    int used = 0;
    QString out;
    for (const uint c : text.toUcs4()) {
        const char32_t ch = char32_t(c);
        const int b = std::max(1, charBytes(ch));
        if (used + b > maxBytes)
            break;
        used += b;
        out += QString::fromUcs4(&ch, 1);
    }
    return out;
}

bool encodable(const QString& text, QChar* firstBad)
{
    for (const QChar c : text) {
        if (charBytes(c.unicode()) == 0) {
            if (firstBad) *firstBad = c;
            return false;
        }
    }
    return true;
}

QByteArray encode(const QString& text)
{
    // A slip goes to the printer a line at a time, and opening a converter costs more than the
    // line: one per thread, its state (an error met in the last text included) reset each time.
    thread_local QStringEncoder enc("windows-949");
    enc.resetState();
    return enc.encode(text);
}

QString decode(const QByteArray& bytes)
{
    thread_local QStringDecoder dec("windows-949");
    dec.resetState();
    return dec.decode(bytes);
}

}  // namespace cp949

short gfLenAnsi(const QString& text)
{
    const int n = cp949::byteLength(text);
    return n > 32767 ? short(0) : short(n);
}
