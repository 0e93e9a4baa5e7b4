#pragma once

#include "reservationfixture.h"
#include "screenregistry.h"
#include "testhome.h"
#include "workbook.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDirIterator>
#include <QWidget>

// A report screen opened offscreen over the reservation fixture, with its workbooks written into a
// folder of the test's own.
template <typename Screen>
class ScreenFixture : public ReservationFixture {
protected:
    void open(int number)
    {
        ASSERT_TRUE(home.isValid());
        qputenv("QUELMO_NO_OPEN", "1");
        screen.reset(static_cast<Screen*>(gfCreateScreen(number)));
        ASSERT_TRUE(screen);
        screen->resize(1024, 768);
        screen->load();
    }
    void TearDown() override
    {
        screen.reset();
        qunsetenv("QUELMO_NO_OPEN");
        ReservationFixture::TearDown();
    }
    void pick(QComboBox* box, const QString& text)
    {
        box->setCurrentIndex(box->findText(text));
        ASSERT_GE(box->currentIndex(), 0) << qPrintable(text);
    }
    // The screen at both sizes the users work at.
    void shots(const char* name)
    {
        for (const QSize size : {QSize(1024, 768), QSize(1600, 1000)}) {
            screen->resize(size);
            screen->show();
            for (int i = 0; i < 3; ++i)
                QCoreApplication::processEvents();
            EXPECT_TRUE(screen->grab().save(
                QStringLiteral(QUELMO_BUILD_DIR "/%1_%2x%3.png").arg(QLatin1String(name)).arg(size.width()).arg(size.height())));
        }
        screen->hide();
    }
    QStringList workbooks() const
    {
        QStringList out;
        QDirIterator it(home.path(), {QStringLiteral("*.xlsx")}, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext())
            out << it.next();
        return out;
    }
    // The texts and the first sheet of a workbook, as stored.
    static QString sheetText(const QString& xlsx)
    {
        QString out;
        for (const char* member : {"xl/sharedStrings.xml", "xl/worksheets/sheet1.xml"})
            out += QString::fromUtf8(workbookPart(xlsx, QLatin1String(member)));
        return out;
    }

    TestHome home;
    std::unique_ptr<Screen> screen;
};
