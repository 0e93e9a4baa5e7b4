#include "shellfixture.h"

#include <QPixmap>

// Not a check: leaves a picture of the main window with a screen open in the build folder, for a
// person to look at.
using Screenshot = ShellTest;

TEST_F(Screenshot, SavesMainWindowPicture)
{
    MAINMDI::setDisplaySizeOverride(QSize(1000, 700));  // a normal window of the designed size
    openMain();
    typeNumber(QStringLiteral("105"));
    qobject_cast<BackOfficeScreen*>(screen(QStringLiteral("TORVA105")))->setQueryResult(3);
    main->mnuMenu_Click();  // opening on the narrow display hid the menu panel
    const QPixmap shot = main->grab();
    EXPECT_FALSE(shot.isNull());
    EXPECT_TRUE(shot.save(QStringLiteral(QUELMO_BUILD_DIR "/mainwindow.png")));
}
