#include "dbtest.h"

#include "schemainstaller.h"
#include "screenregistry.h"
#include "toolbarscreen.h"
#include "torva145.h"
#include "codebuttons.h"
#include "spreadgrid.h"

#include <QComboBox>
#include <QPixmap>

// Not a check: leaves a picture of each master screen over the demonstration company in the build
// folder, for a person to look at.
using MasterScreenshots = DbTest;

TEST_F(MasterScreenshots, SavesOnePicturePerScreen)
{
    QString error;
    ASSERT_TRUE(schema::installDemo(db::mainDb(), QStringLiteral("01"), &error)) << qPrintable(error);
    qputenv("QUELMO_NO_OPEN", "1");
    for (int number : {105, 110, 115, 125, 145, 150, 155, 160, 162, 170, 205, 210, 505}) {
        std::unique_ptr<BackOfficeScreen> screen(gfCreateScreen(number));
        ASSERT_TRUE(screen) << number;
        screen->resize(1400, 850);
        screen->load();
        // The price screens list nothing until a season, a gender and a purchase kind are chosen;
        // then the first school's prices are shown.
        auto* prices = dynamic_cast<UnitPriceScreen*>(screen.get());
        if (prices) {
            prices->cboGT22->setCurrentIndex(1);
            prices->optGT23->press(1);
            prices->optGT29->press(1);
        }
        screen->m_Search();
        if (prices)
            prices->SP1_Click(4, 1);
        const QPixmap shot = screen->grab();
        EXPECT_TRUE(shot.save(QStringLiteral(QUELMO_BUILD_DIR "/screen%1.png").arg(number))) << number;
        screen->close();
    }
    EXPECT_TRUE(sink.shown.isEmpty()) << qPrintable(sink.shown.value(0).text);
}
