/*
 * Enforces coding rules by scanning the program's own source tree as text with regular
 * expressions. Each scan finds the tree through the build's CMake cache, gathers offending places
 * in a list and expects that list to be empty, so a failure prints them together. Because a scan
 * that reads nothing would also find nothing, the tests check as well that enough files,
 * dependencies or columns were seen. The rule on figures read from widgets works in two steps,
 * first collecting helper functions that parse text and then looking for their use, and its
 * patterns are tried on small samples first.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QTextStream>

namespace {

// The source tree, as the build that made this program recorded it.
QString sourceDir()
{
    // The macro has to be a string literal, as it is joined with the file name at compile time.
    QFile cache(QStringLiteral(QUELMO_BUILD_DIR "/CMakeCache.txt"));
    // An empty result stands for an unreadable cache or a missing entry. Callers must stop on it,
    // or their paths would start at the root of the file system.
    if (!cache.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    QTextStream in(&cache);
    const QString key = QStringLiteral("CMAKE_HOME_DIRECTORY:INTERNAL=");
    while (!in.atEnd()) {
        const QString line = in.readLine();
        // The rest of the line is the path: "CMAKE_HOME_DIRECTORY:INTERNAL=/src" gives "/src".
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
    // Matches the call together with its quoted text and steps over escaped characters, so an
    // escaped quote does not end the literal early. Lines are searched one at a time, so the
    // literal has to begin on the line of the call.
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
            // Decoding as UTF-8 turns a Korean letter into one character above 0x7f, which the
            // test below relies on.
            const QStringList lines = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
            for (int n = 0; n < lines.size(); ++n) {
                QRegularExpressionMatchIterator m = latin1.globalMatch(lines.at(n));
                while (m.hasNext()) {
                    const QString literal = m.next().captured(0);
                    // 0x7f is the last ASCII code. The match includes the name of the call, which
                    // is plain ASCII and cannot trigger this.
                    if (std::any_of(literal.cbegin(), literal.cend(), [](QChar c) { return c.unicode() > 0x7f; }))
                        found << QStringLiteral("%1:%2: %3").arg(QDir(root).relativeFilePath(path)).arg(n + 1).arg(literal);
                }
            }
        }
    }
    // A folder that does not exist is walked without an error, so a wrong root would otherwise
    // pass.
    EXPECT_GT(files, 100);
    EXPECT_TRUE(found.isEmpty()) << found.join(QLatin1Char('\n')).toStdString();
}

// Two files of the common library that each include the other's header (directly or through
// further headers of the library) cannot be understood, tested or moved one without the other.
TEST(SourceText, NoTwoCommonFilesDependOnEachOther)
{
    const QString root = sourceDir();
    ASSERT_FALSE(root.isEmpty());
    const QDir common(root + QStringLiteral("/common"));
    // A name with a slash is not matched; together with the check for existence below, this keeps
    // the graph to files lying directly in the common folder.
    const QRegularExpression include(QStringLiteral("^\\s*#\\s*include\\s+\"([^\"/]+)\""));
    // Direct includes of each file, sources and headers alike; the indirect ones are worked out
    // below.
    QHash<QString, QStringList> includes;
    for (const QString& name : common.entryList({QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files)) {
        QFile f(common.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << name.toStdString();
        for (const QString& line : QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'))) {
            const QRegularExpressionMatch m = include.match(line);
            if (m.hasMatch() && common.exists(m.captured(1)))
                includes[name] << m.captured(1);
        }
    }
    // The source file a header belongs to: x.cpp for x.h and for its private part x_p.h.
    const auto owner = [&common](QString header) {
        // "grid_p.h" becomes "grid_p", then "grid", then "grid.cpp". A header without such a
        // source gives an empty name.
        header.chop(2);
        if (header.endsWith(QLatin1String("_p")))
            header.chop(2);
        header += QStringLiteral(".cpp");
        return common.exists(header) ? header : QString();
    };
    QHash<QString, QSet<QString>> dependsOn;
    for (auto it = includes.cbegin(); it != includes.cend(); ++it) {
        // Walks start from source files; headers come in as they are reached.
        if (!it.key().endsWith(QLatin1String(".cpp")))
            continue;
        // Headers may include one another in a circle, so each is expanded once; without this the
        // loop might not end.
        QSet<QString> seen;
        QStringList open = it.value();
        while (!open.isEmpty()) {
            const QString header = open.takeLast();
            if (seen.contains(header))
                continue;
            seen.insert(header);
            // Adds what the header itself includes, even if no source file belongs to it; a header
            // with no entry adds nothing.
            open += includes.value(header);
            const QString other = owner(header);
            // A file's own header is not a dependency, but what that header includes still counts
            // for the file.
            if (!other.isEmpty() && other != it.key())
                dependsOn[it.key()].insert(other);
        }
    }
    QStringList pairs;
    // Comparing the names reports a pair once: if a.cpp and b.cpp depend on each other, only
    // "a.cpp <-> b.cpp" is listed.
    for (auto it = dependsOn.cbegin(); it != dependsOn.cend(); ++it)
        for (const QString& other : it.value())
            if (it.key() < other && dependsOn.value(other).contains(it.key()))
                pairs << it.key() + QStringLiteral(" <-> ") + other;
    EXPECT_GT(dependsOn.size(), 20);
    EXPECT_TRUE(pairs.isEmpty()) << pairs.join(QLatin1Char('\n')).toStdString();
}

// PostgreSQL sorts a missing value above every other and SQLite below: a list ordered by a column
// that can be missing says where those rows go (lowest: NULLS FIRST ascending, NULLS LAST
// descending), or the two engines list them apart. A column that no table of the schema declares
// NOT NULL or as part of its key can be missing wherever it is read.
TEST(SourceText, EveryOrderByAColumnThatCanBeMissingSaysWhereMissingValuesGo)
{
    const QString root = sourceDir();
    ASSERT_FALSE(root.isEmpty());
    // Sets of bare column names over all tables, because an ORDER BY term is later matched by name
    // without knowing its table.
    QSet<QString> required, optional;
    // The body runs to the first line that starts with the closing bracket and semicolon, so the
    // brackets of a type such as VARCHAR(10) do not end it.
    const QRegularExpression table(QStringLiteral("CREATE TABLE (?:IF NOT EXISTS )?(\\w+)\\s*\\((.*?)\\n\\s*\\);"),
                                   QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpression key(QStringLiteral("PRIMARY KEY\\s*\\(([^)]*)\\)"));
    // Expects a column name followed by a type at the start of the line. A line such as "PRIMARY
    // KEY (A, B)" is not taken for a column, as KEY is no type.
    const QRegularExpression column(QStringLiteral("^\\s*(\\w+)\\s+(VARCHAR|INTEGER|CHAR|TEXT|BIGINT|NUMERIC)"),
                                    QRegularExpression::CaseInsensitiveOption);
    // The second group holds the rest of the statement up to the semicolon, where NOT NULL would
    // stand.
    const QRegularExpression added(QStringLiteral("ALTER TABLE\\s+\\w+\\s+ADD\\s+(?:COLUMN\\s+)?(\\w+)([^;]*)"),
                                   QRegularExpression::CaseInsensitiveOption);
    QDirIterator schema(root + QStringLiteral("/schema/migrations"), {QStringLiteral("*.sql")}, QDir::Files,
                        QDirIterator::Subdirectories);
    while (schema.hasNext()) {
        QFile f(schema.next());
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << f.fileName().toStdString();
        const QString text = QString::fromUtf8(f.readAll());
        for (QRegularExpressionMatchIterator t = table.globalMatch(text); t.hasNext();) {
            const QRegularExpressionMatch m = t.next();
            if (m.captured(1).endsWith(QLatin1String("_DEL_BACK")))  // backups copy whatever the rows held
                continue;
            QSet<QString> keyColumns;
            // A table without a key clause yields one empty name, which matches no column.
            for (const QString& c : key.match(m.captured(2)).captured(1).split(QLatin1Char(',')))
                keyColumns << c.trimmed();
            for (const QString& line : m.captured(2).split(QLatin1Char('\n'))) {
                const QRegularExpressionMatch c = column.match(line);
                // The condition picks the set to add to: required for NOT NULL or a key column,
                // optional otherwise.
                if (c.hasMatch())
                    (line.contains(QLatin1String("NOT NULL"), Qt::CaseInsensitive) || keyColumns.contains(c.captured(1)) ? required : optional)
                        << c.captured(1);
            }
        }
        for (QRegularExpressionMatchIterator a = added.globalMatch(text); a.hasNext();) {
            const QRegularExpressionMatch m = a.next();
            (m.captured(2).contains(QLatin1String("NOT NULL"), Qt::CaseInsensitive) ? required : optional) << m.captured(1);
        }
    }
    // One required declaration takes the name out, even if another table leaves it optional.
    const QSet<QString> missable = optional - required;
    // Guards the schema parsing: if the patterns stopped matching, the set would be empty and no
    // ORDER BY could be reported.
    EXPECT_TRUE(missable.contains(QStringLiteral("RECEIPTNO")) || missable.contains(QStringLiteral("HANDDT")));

    // Takes the text up to the closing quote of the SQL literal or the end of the line.
    const QRegularExpression orderBy(QStringLiteral("ORDER BY ([^\"]*)"));
    // Accepts a bare column with an optional alias and direction, and then the end, a bracket or
    // LIMIT. "A.HANDDT DESC" matches and gives HANDDT; "A.HANDDT DESC NULLS LAST" does not match
    // and so passes, as does a function call.
    const QRegularExpression plainTerm(QStringLiteral("^\\s*(?:\\w+\\.)?(\\w+)(?:\\s+(?:ASC|DESC))?\\s*(?:\\)|LIMIT\\b|$)"));
    QStringList found;
    for (const char* folder : {"common", "backoffice", "terminal", "tools"}) {
        QDirIterator it(root + QLatin1Char('/') + QLatin1String(folder), {QStringLiteral("*.cpp")}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
            const QStringList lines = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
            for (int n = 0; n < lines.size(); ++n)
                for (QRegularExpressionMatchIterator o = orderBy.globalMatch(lines.at(n)); o.hasNext();)
                    for (const QString& term : o.next().captured(1).split(QLatin1Char(','))) {
                        const QRegularExpressionMatch t = plainTerm.match(term);
                        if (t.hasMatch() && missable.contains(t.captured(1)))
                            found << QStringLiteral("%1:%2: %3").arg(QDir(root).relativeFilePath(path)).arg(n + 1).arg(term.trimmed());
                    }
        }
    }
    EXPECT_TRUE(found.isEmpty()) << found.join(QLatin1Char('\n')).toStdString();
}

namespace {

// What a form writes into a grid, a label or a box is for the eye: a figure it needs again comes
// from its rows, its logic or a typed cell's number(), never from reading the text back.
const QString kWidgetText = QStringLiteral(
    "(?:\\b(?:text|currentText|gfSpreadGetText|gfSpreadGetValue|gfSpreadGetCell)\\s*\\([^;]*?\\)"
    "|\\bvalue\\s*\\([^;(),]*,[^;()]*\\))");
// A conversion called on some text, such as ".toInt("; the leading dot keeps free functions out.
const QString kToNumber =
    QStringLiteral("\\.\\s*(?:toLongLong|toLong|toInt|toUInt|toULongLong|toShort|toDouble|toFloat)\\s*\\(");
// Functions that take the text as an argument, so here the name comes before the widget read and
// not after it.
const QStringList kParsers = {QStringLiteral("amountValue"), QStringLiteral("parseStrictNumber"),
                              QStringLiteral("checkStrictNumber"), QStringLiteral("numericValue"),
                              QStringLiteral("isNumeric")};

// Builds a pattern for a call of any of the names. The list must not be empty, or the pattern
// would match any call; the names go in unescaped, so they must be plain identifiers.
QString anyOf(const QStringList& names) { return QStringLiteral("\\b(?:%1)\\s*\\(").arg(names.join(QLatin1Char('|'))); }

// The helpers a file defines that turn a text into a number.
QStringList parsingHelpers(const QString& source)
{
    // Finds a function with a number or bool as its result and one QString or QStringList
    // reference as its parameter. The body ends at a closing brace in the first column, so this
    // depends on the layout of the sources.
    static const QRegularExpression helper(
        QStringLiteral("\\b(?:qint64|int|long|double|bool)\\s+(?:\\w+::)?(\\w+)\\s*\\(\\s*const\\s+QString(?:List)?\\s*&\\s*\\w+\\s*\\)"
                       "\\s*(?:const\\s*)?\\{(.*?)\\n\\}"),
        QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpression converts(kToNumber + QLatin1Char('|') + anyOf(kParsers));
    QStringList out;
    for (QRegularExpressionMatchIterator m = helper.globalMatch(source); m.hasNext();) {
        const QRegularExpressionMatch h = m.next();
        // Such a function counts only if its body converts or parses; one that merely measures or
        // compares a text is left out.
        if (converts.match(h.captured(2)).hasMatch())
            out << h.captured(1);
    }
    return out;
}

// The lines of `source` that read a figure out of a widget's text: in one statement (the text
// converted, or handed to a parser), or through a text variable converted later in the function.
QList<int> figureReads(const QString& source, const QStringList& helpers)
{
    const QString parse = anyOf(kParsers + helpers);
    // The two orders of one statement: widget text followed by a conversion, or a parser call
    // followed by widget text. Excluding semicolons holds a match within the statement, yet lets
    // it run over line breaks.
    const QRegularExpression inStatement(kWidgetText + QStringLiteral("[^;]*?") + kToNumber + QLatin1Char('|') + parse
                                         + QStringLiteral("[^;]*?") + kWidgetText);
    const QRegularExpression assigned(QStringLiteral("\\b(?:QString|auto)\\s+(\\w+)\\s*=[^;]*?") + kWidgetText
                                      + QStringLiteral("[^;]*;"));
    const auto lineOf = [&source](qsizetype at) { return int(source.left(at).count(QLatin1Char('\n'))) + 1; };
    QList<int> lines;
    for (QRegularExpressionMatchIterator m = inStatement.globalMatch(source); m.hasNext();)
        lines << lineOf(m.next().capturedStart());
    for (QRegularExpressionMatchIterator m = assigned.globalMatch(source); m.hasNext();) {
        const QRegularExpressionMatch a = m.next();
        // The search for later use stops at the end of the function, seen as a brace alone in the
        // first column, so that a variable of the same name in the next function is not mixed up
        // with this one. Without such a brace it runs to the end of the text.
        const qsizetype end = source.indexOf(QStringLiteral("\n}\n"), a.capturedEnd());
        const QString rest = source.mid(a.capturedEnd(), end < 0 ? -1 : end - a.capturedEnd());
        const QString name = QStringLiteral("\\b%1\\b").arg(a.captured(1));
        // The name is matched as a whole word, so "plain" does not match "plainText". The line
        // reported is that of the assignment, where the widget is read, and not that of the
        // conversion.
        if (QRegularExpression(name + QStringLiteral("[^;]*?") + kToNumber).match(rest).hasMatch()
            || QRegularExpression(parse + QStringLiteral("[^;]*?") + name).match(rest).hasMatch())
            lines << lineOf(a.capturedStart());
    }
    return lines;
}

// The .cpp files of the form libraries: every one of a screen folder but its base library's.
QStringList formFiles(const QString& root)
{
    // Reads the base library's file names from the CMake list between the variable name and the
    // closing bracket.
    const QRegularExpression base(QStringLiteral("set\\(QUELMO_\\w+_BASE_SOURCES([^)]*)\\)"));
    QStringList out;
    for (const char* top : {"backoffice", "terminal"}) {
        const QDir dir(root + QLatin1Char('/') + QLatin1String(top));
        for (const QString& folder : dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
            const QDir d(dir.filePath(folder));
            QFile cmake(d.filePath(QStringLiteral("CMakeLists.txt")));
            QStringList baseSources;
            // If the file cannot be opened or has no such list, nothing is excluded and each .cpp
            // file of the folder counts as a form's.
            if (cmake.open(QIODevice::ReadOnly))
                baseSources = base.match(QString::fromUtf8(cmake.readAll())).captured(1).split(QRegularExpression(QStringLiteral("\\s+")));
            for (const QString& name : d.entryList({QStringLiteral("*.cpp")}, QDir::Files))
                if (!baseSources.contains(name))
                    out << d.filePath(name);
        }
    }
    return out;
}

}  // namespace

// Tries the patterns on samples, since a broken pattern would make the scan of the real forms pass
// without finding anything.
TEST(SourceText, FigureReadsAreFoundWhereverAFormWritesThem)
{
    // Among the samples to be left alone, value(slot) has a single argument and so is no grid
    // cell, while number() gives a figure without going through text.
    const struct {
        const char* source;
        bool read;
    } cases[] = {
        {"qint64 v = SP21->text(r, c).remove(QLatin1Char(',')).toLongLong();", true},
        {"total += amountValue(SP1->text(row, Qty));", true},
        {"const qint64 v = parseStrictNumber(SP4->text(r, c), 0, 9).value_or(0);", true},
        {"return gfSpreadGetText(grid, row, col).trimmed().toLongLong();", true},
        {"seqs << SP1->text(r, kSeqCol)\n    .trimmed().toInt();", true},
        {"QString plain = gfSpreadGetValue(*SP4, row, col);\nplain.remove(QLatin1Char(','));\nq = plain.toLongLong();\n}\n", true},
        {"qint64 figureOf(const QString& text)\n{\n    return text.toLongLong();\n}\nx = figureOf(SP2->text(r, c));", true},
        {"total += SP1->number(r, c);", false},
        {"put(*SP31, r, c, l.quantities.value(slot));", false},
        {"const int n = rs.number(r, QStringLiteral(\"SEQ\"));", false},
        {"const int index = shop.sets[i].trimmed().toInt(&ok);", false},
        {"lblTotal->setText(figureText(t.amount));", false},
    };
    for (const auto& c : cases) {
        // Each sample stands for a whole file, so a helper it defines is found first and then
        // recognised where it is called.
        const QString source = QString::fromUtf8(c.source);
        EXPECT_EQ(!figureReads(source, parsingHelpers(source)).isEmpty(), c.read) << c.source;
    }
}

TEST(SourceText, NoFormReadsAFigureBackFromAWidgetsText)
{
    const QString root = sourceDir();
    ASSERT_FALSE(root.isEmpty());
    const QStringList files = formFiles(root);
    QHash<QString, QString> sources;
    QStringList helpers;
    for (const QString& path : files) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
        sources.insert(path, QString::fromUtf8(f.readAll()));
        // Helpers are gathered from all form files before any is checked, as a form may call one
        // that another file defines.
        helpers << parsingHelpers(sources.value(path));
    }
    QStringList found;
    for (const QString& path : files) {
        const QString relative = QDir(root).relativeFilePath(path);
        for (int line : figureReads(sources.value(path), helpers))
            found << QStringLiteral("%1:%2").arg(relative).arg(line);
    }
    // Protects against a wrong root or a changed folder layout, with which no form would be
    // checked.
    EXPECT_GT(files.size(), 100);
    EXPECT_TRUE(found.isEmpty()) << found.join(QLatin1Char('\n')).toStdString();
}
