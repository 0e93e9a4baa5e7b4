#include "cp949.h"

#include <QList>
#include <QStringEncoder>

namespace cp949 {
namespace {

int charBytes(char32_t ucs)
{
    if (ucs < 0x80)
        return 1;
    QStringEncoder enc("windows-949", QStringConverter::Flag::Stateless);
    const QString s = QString::fromUcs4(&ucs, 1);
    const QByteArray b = enc.encode(s);
    if (enc.hasError() || b.isEmpty())
        return 1;
    return int(b.size());
}

}  // namespace

int byteLength(const QString& text)
{
    int n = 0;
    for (const uint c : text.toUcs4())
        n += c < 0x80 ? 1 : charBytes(char32_t(c));
    return n;
}

QString cut(const QString& text, int maxBytes)
{
    int used = 0;
    QString out;
    for (const uint c : text.toUcs4()) {
        const char32_t ch = char32_t(c);
        const int b = ch < 0x80 ? 1 : charBytes(ch);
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
        if (c.unicode() < 0x80)
            continue;
        QStringEncoder enc("windows-949", QStringConverter::Flag::Stateless);
        const QByteArray encoded = enc.encode(QString(c));
        Q_UNUSED(encoded);
        if (enc.hasError() || c.isSurrogate()) {
            if (firstBad) *firstBad = c;
            return false;
        }
    }
    return true;
}

QByteArray encode(const QString& text)
{
    QStringEncoder enc("windows-949");
    return enc.encode(text);
}

}  // namespace cp949

short gfLenAnsi(const QString& text)
{
    const int n = cp949::byteLength(text);
    return n > 32767 ? short(0) : short(n);
}
