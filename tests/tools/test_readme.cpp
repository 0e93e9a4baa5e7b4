#include "dbtest.h"

#include "cp949.h"

#include "masterscreens.h"
#include "reportscreens.h"
#include "screenregistry.h"
#include "stockscreens.h"

#include <QFile>
#include <QSettings>
#include <QStandardPaths>

namespace {

QString readme()
{
    QFile f(QStringLiteral(QUELMO_SOURCE_DIR "/README.md"));
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// The README says that every screen of the back office's menu opens: each of the menu's screens
// has its form registered.
TEST(Readme, EveryScreenOfTheMenuOpens)
{
    ASSERT_TRUE(registerMasterScreens() && registerStockScreens() && registerReportScreens());
    QStringList missing;
    for (const ScreenEntry& screen : screenNumberTable())
        if (!gfbScreenRegistered(screen.number))
            missing << QString::number(screen.number);
    EXPECT_EQ(missing, QStringList());
    EXPECT_FALSE(readme().contains(QLatin1String("open nothing until they are built")));
}

// The per-user settings file the README names is the one the programs write on this platform.
TEST(Readme, NamesThePerUserSettingsFile)
{
    const QString file = QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("HARNOAK"), QStringLiteral("HARNOAK")).fileName();
    const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    ASSERT_TRUE(file.startsWith(config)) << qPrintable(file);
    const QString named = QStringLiteral("~/.config") + file.mid(config.size());
    EXPECT_TRUE(readme().contains(named)) << qPrintable(named);
}

// The README says the receipt file is CP949 text with the printer's codes in between, readable
// once converted: a receipt as the printer tests hold its bytes decodes whole, and holds Korean
// text and the cut.
TEST(Readme, TheReceiptFileIsCp949WithPrinterCodes)
{
    QFile golden(QStringLiteral(QUELMO_SOURCE_DIR "/tests/terminal/golden/reprint_card.bin"));
    ASSERT_TRUE(golden.open(QIODevice::ReadOnly));
    const QByteArray bytes = golden.readAll();
    const QString text = cp949::decode(bytes);
    EXPECT_EQ(cp949::encode(text), bytes);
    EXPECT_TRUE(text.contains(QStringLiteral("카드")));
    EXPECT_TRUE(bytes.contains("\x1bi"));  // ESC i
    EXPECT_TRUE(readme().contains(QLatin1String("iconv -f CP949 -t UTF-8 receipts.prn")));
}

}  // namespace
