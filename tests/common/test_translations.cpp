/*
 * Loads Qt's Korean translation into the running process and checks the labels of standard buttons
 * and the names in a calendar. The English label is checked first, because that is possible only
 * before the load; the widgets checked for Korean are created after it.
 */
#include "translations.h"

#include <QCalendarWidget>
#include <QDialogButtonBox>
#include <QFile>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QPushButton>
#include <gtest/gtest.h>

#include <ostream>

// Lets GoogleTest print a QString as readable text when a comparison fails.
inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }

// A program of its own: the translation, once installed, stays for the rest of the process.
TEST(QtKorean, StandardButtonsAndCalendarSpeakKorean)
{
    const QString qm = QLibraryInfo::path(QLibraryInfo::TranslationsPath) + QStringLiteral("/qtbase_ko.qm");
    // Without the translation file the test is skipped, not failed, since the file comes with a
    // separate package.
    if (!QFile::exists(qm))
        GTEST_SKIP() << "Qt's Korean translation is not installed (qt6-translations-l10n): " << qm.toStdString();

    QDialogButtonBox before(QDialogButtonBox::Ok);
    ASSERT_EQ(before.button(QDialogButtonBox::Ok)->text(), QStringLiteral("OK"));

    ASSERT_TRUE(gfbLoadQtKorean());
    EXPECT_TRUE(gfbLoadQtKorean());  // a second call installs nothing twice

    QDialogButtonBox box(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Close);
    EXPECT_EQ(box.button(QDialogButtonBox::Ok)->text(), QStringLiteral("확인"));
    EXPECT_EQ(box.button(QDialogButtonBox::Cancel)->text(), QStringLiteral("취소"));
    EXPECT_EQ(box.button(QDialogButtonBox::Close)->text(), QStringLiteral("닫기"));

    QMessageBox question;
    question.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
    // The ampersand marks Y as the shortcut letter, which Qt does not display as a character of
    // its own.
    EXPECT_EQ(question.button(QMessageBox::Yes)->text(), QStringLiteral("예(&Y)"));
    EXPECT_EQ(question.button(QMessageBox::No)->text(), QStringLiteral("아니요(&N)"));

    // The calendar names its months and days from the locale.
    QCalendarWidget calendar;
    EXPECT_EQ(calendar.locale().language(), QLocale::Korean);
    EXPECT_EQ(calendar.locale().standaloneMonthName(3), QStringLiteral("3월"));
    // Qt counts weekdays from Monday as 1, so this is Monday's short name.
    EXPECT_EQ(calendar.locale().dayName(1, QLocale::ShortFormat), QStringLiteral("월"));
}
