#include "dbtest.h"

#include "schemainstaller.h"
#include "screenregistry.h"
#include "toolbarscreen.h"

#include <QPixmap>

// Not a check: leaves a picture of each master screen over the demonstration company in the build
// folder, for a person to look at.
using MasterScreenshots = DbTest;

TEST_F(MasterScreenshots, SavesOnePicturePerScreen)
{
    QString error;
    ASSERT_TRUE(schema::installDemo(db::mainDb(), QStringLiteral("01"), &error)) << qPrintable(error);
    qputenv("QUELMO_NO_OPEN", "1");
    for (int number : {105, 110, 125, 155, 160, 162, 170, 505}) {
        std::unique_ptr<BackOfficeScreen> screen(gfCreateScreen(number));
        ASSERT_TRUE(screen) << number;
        screen->resize(1400, 850);
        screen->load();
        screen->m_Search();
        const QPixmap shot = screen->grab();
        EXPECT_TRUE(shot.save(QStringLiteral(QUELMO_BUILD_DIR "/screen%1.png").arg(number))) << number;
        screen->close();
    }
    EXPECT_TRUE(sink.shown.isEmpty()) << qPrintable(sink.shown.value(0).text);
}
