#pragma once

// Qt's own texts (standard buttons, file and colour dialogs, the calendar's month and day names)
// in Korean, as the rest of the program speaks: installs Qt's Korean translation into the running
// application and makes Korean the default locale. Call once, after the application object is
// made. False when the installation has no Korean translation of Qt; the locale is set anyway.
bool gfbLoadQtKorean();
