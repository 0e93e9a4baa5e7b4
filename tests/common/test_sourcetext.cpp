#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QTextStream>

namespace {

// The source tree, as the build that made this program recorded it.
QString sourceDir()
{
    QFile cache(QStringLiteral(QUELMO_BUILD_DIR "/CMakeCache.txt"));
    if (!cache.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    QTextStream in(&cache);
    const QString key = QStringLiteral("CMAKE_HOME_DIRECTORY:INTERNAL=");
    while (!in.atEnd()) {
        const QString line = in.readLine();
        if (line.startsWith(key))
            return line.mid(key.size());
    }
    return {};
}

}  // namespace

// A Latin-1 view reads the UTF-8 bytes of a Korean literal as other characters: a comparison with
// it can never be true, and a text made of it shows garbage.
TEST(SourceText, NoLatin1LiteralHoldsNonAsciiText)
{
    const QString root = sourceDir();
    ASSERT_FALSE(root.isEmpty());
    const QRegularExpression latin1(
        QStringLiteral("QLatin1(?:String|StringView)\\s*\\(\\s*\"([^\"\\\\]|\\\\.)*\"|QLatin1Char\\s*\\(\\s*'([^'\\\\]|\\\\.)+'"));
    QStringList found;
    int files = 0;
    for (const char* folder : {"common", "backoffice", "terminal", "tools", "schema", "tests", "bench"}) {
        QDirIterator it(root + QLatin1Char('/') + QLatin1String(folder), {QStringLiteral("*.cpp"), QStringLiteral("*.h")},
                        QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
            ++files;
            const QStringList lines = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
            for (int n = 0; n < lines.size(); ++n) {
                QRegularExpressionMatchIterator m = latin1.globalMatch(lines.at(n));
                while (m.hasNext()) {
                    const QString literal = m.next().captured(0);
                    if (std::any_of(literal.cbegin(), literal.cend(), [](QChar c) { return c.unicode() > 0x7f; }))
                        found << QStringLiteral("%1:%2: %3").arg(QDir(root).relativeFilePath(path)).arg(n + 1).arg(literal);
                }
            }
        }
    }
    EXPECT_GT(files, 100);
    EXPECT_TRUE(found.isEmpty()) << found.join(QLatin1Char('\n')).toStdString();
}
