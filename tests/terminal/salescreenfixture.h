#pragma once

#include "terminalfixture.h"

#include "aftersaleforms.h"
#include "frmcustomer.h"
#include "frmsale01.h"
#include "saleforms.h"
#include "frmsalemain.h"
#include "instancelock.h"
#include "schemainstaller.h"
#include "spreadgrid.h"
#include "tovrinstartup.h"
#include "translations.h"

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <memory>

// The demonstration company with its administrator; openDay() starts the terminal from its command
// line and opens the demonstration shop in winter.
class SaleScreenTest : public TerminalTest {
protected:
    void SetUp() override
    {
        TerminalTest::SetUp();
        static const bool registered = gfbRegisterSaleForms() && gfbRegisterAfterSaleForms();
        ASSERT_TRUE(registered);
        exec(QStringLiteral("DELETE FROM C_BRAND"));
        QString error;
        ASSERT_TRUE(schema::installDemo(db::mainDb(), QStringLiteral("01"), &error)) << qPrintable(error);
        if (scalar(QStringLiteral("SELECT COUNT(*) FROM C_USER WHERE COMPANY = '01' AND USERID = 'admin'")).toInt() == 0)
            addUser(QStringLiteral("admin"), QStringLiteral("S"));
    }
    void TearDown() override
    {
        delete saleScreen();
        delete opening;
        TerminalTest::TearDown();
    }

    frmSale01* openDay()
    {
        lock = std::make_unique<InstanceLock>(lockDir.filePath(QStringLiteral("tovrin.lock")),
                                              QStringLiteral("quelmo-sale-screen-%1").arg(QCoreApplication::applicationPid()));
        opening = gfStartTovrin(QStringLiteral("01,admin,관리자,S"), *lock, session);
        if (!opening)
            return nullptr;
        opening->cboStore->setCurrentIndex(1);
        for (int i = 0; i < opening->cboSeason->count(); ++i)
            if (opening->cboSeason->itemText(i).startsWith(QLatin1String("[N]")))
                opening->cboSeason->setCurrentIndex(i);
        QTest::mouseClick(opening->cmdRun, Qt::LeftButton);
        return saleScreen();
    }

    // The sale screen among the open windows, nullptr when none is.
    static frmSale01* saleScreen()
    {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* sale = qobject_cast<frmSale01*>(w))
                return sale;
        return nullptr;
    }

    // The school's customer O'Neil (class 3, number 12) registered under the order sequence given.
    void pickSchool(frmSale01* sale, const QString& schoolName, const QString& ordSeq)
    {
        sale->cmdRthBtn_Click(1);
        int school = -1;
        for (int i = 0; i < 60; ++i)
            if (sale->cmdSchool[size_t(i)]->text() == schoolName)
                school = i;
        ASSERT_GE(school, 0);
        QTimer::singleShot(0, [] {
            auto* customer = qobject_cast<frmCustomer*>(QApplication::activeModalWidget());
            ASSERT_TRUE(customer);
            customer->txtCustom[0]->setText(QStringLiteral("3"));
            customer->txtCustom[1]->setText(QStringLiteral("12"));
            customer->txtCustom[2]->setText(QStringLiteral("O'Neil"));
            customer->txtCustom[3]->setText(QStringLiteral("010-1234-5678"));
            customer->search();
            QTest::mouseClick(customer->cmdChoice, Qt::LeftButton);
        });
        sale->cmdSchool_Click(school);
        ASSERT_EQ(session.order.ordSeq, ordSeq);
    }

    // That customer registered, and two jacket sizes rung up.
    void ringUp(frmSale01* sale, const QString& schoolName, const QString& ordSeq = QStringLiteral("001"))
    {
        pickSchool(sale, schoolName, ordSeq);
        if (::testing::Test::HasFatalFailure())
            return;
        sale->cmdUfBtn_Click(0);
        sale->cmdYYBtn_Click(2);
        sale->cmdSiBtn_Click(1);
        sale->cmdSiBtn_Click(2);
        ASSERT_EQ(sale->SP1->MaxRows(), 2);
    }

    // The window centred on a 1024x768 display, saved in the build folder for a look; it must fit.
    static void screenshot(QWidget* w, const QString& name) { displayShot(w, name); }

    // Runs `inside` on the pop-up that the next press opens, once it is shown.
    template <typename Popup>
    void onPopup(const std::function<void(Popup*)>& inside)
    {
        QTimer::singleShot(0, [inside] {
            auto* p = qobject_cast<Popup*>(QApplication::activeModalWidget());
            ASSERT_TRUE(p);
            inside(p);
        });
    }

    QTemporaryDir lockDir;
    std::unique_ptr<InstanceLock> lock;
    QPointer<frmSaleMain> opening;
};
