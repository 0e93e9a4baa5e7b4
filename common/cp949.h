#pragma once

#include <QString>

// Text lengths as the database limits count them: bytes in CP949 (Windows code page 949, which
// holds every modern Hangul syllable; ICU names it "windows-949"), a Korean syllable 2.
namespace cp949 {

// Bytes of one character; 0 when CP949 cannot write it.
int charBytes(char32_t ucs);
// Byte length; a character that CP949 cannot hold counts as one replacement byte.
int byteLength(const QString& text);
// The longest head of the text that fits into maxBytes, never cut inside a character.
QString cut(const QString& text, int maxBytes);
// True when every character can be written in CP949; otherwise the first one that cannot.
bool encodable(const QString& text, QChar* firstBad = nullptr);
// The text in CP949 bytes; characters outside it become '?'.
QByteArray encode(const QString& text);
// CP949 bytes as text; a byte sequence that is no character becomes the replacement character.
QString decode(const QByteArray& bytes);

}  // namespace cp949

// Byte length as a 16-bit number (0 when it does not fit).
short gfLenAnsi(const QString& text);
