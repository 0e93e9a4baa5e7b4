/*
 * Drives the amount keypad at two levels. KeyPad is fed key codes directly and read back through
 * text() and value(), which shows how digits, multipliers, sign and deletion combine. frmKey01 is
 * then operated with mouse clicks on its real buttons, so the closing key and the title decide
 * which amount the caller gets.
 */
#include "frmkey01.h"
#include "keypad.h"
#include "outcometext.h"

#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// One key press. With replace set, the press acts as if the typed text were selected: after 9 9, a
// 3 leaves "3", while the 만 key has nothing left to multiply and leaves "0".
struct Press {
    int key;
    bool replace = false;
};

TEST(KeyPad, KeysBuildTheAmountAsShownAndHandItBackWithItsSign)
{
    // The display and the value differ on purpose: the display groups digits, leaves out the minus
    // and is empty for nothing typed, while the value is plain digits with the sign, or "0".
    const struct {
        const char* name;
        std::vector<Press> keys;
        QString shown;
        QString value;
    } cases[] = {
        {"nothing typed", {}, QString(), QStringLiteral("0")},
        {"1 2 만", {{1}, {2}, {KeyPad::Ten4}}, QStringLiteral("120,000"), QStringLiteral("120000")},
        {"then back", {{1}, {2}, {KeyPad::Ten4}, {KeyPad::Back}}, QStringLiteral("12,000"), QStringLiteral("12000")},
        {"signed", {{1}, {2}, {KeyPad::Ten4}, {KeyPad::Sign}}, QStringLiteral("120,000"), QStringLiteral("-120000")},
        {"sign twice", {{5}, {KeyPad::Sign}, {KeyPad::Sign}}, QStringLiteral("5"), QStringLiteral("5")},
        {"back on nothing", {{KeyPad::Back}}, QString(), QStringLiteral("0")},
        {"del", {{7}, {KeyPad::Ten3}, {KeyPad::Clear}}, QString(), QStringLiteral("0")},
        {"만 over a selection", {{9}, {9}, {KeyPad::Ten4, true}}, QStringLiteral("0"), QStringLiteral("0")},
        {"digit over a selection", {{9}, {9}, {3, true}}, QStringLiteral("3"), QStringLiteral("3")},
        {"largest amount", {{2}, {1}, {4}, {7}, {4}, {8}, {3}, {6}, {4}, {7}}, QStringLiteral("2,147,483,647"),
         QStringLiteral("2147483647")},
    };
    for (const auto& c : cases) {
        KeyPad pad;
        for (const Press& p : c.keys) pad.press(p.key, p.replace);
        EXPECT_EQ(pad.text(), c.shown) << c.name;
        // Starts as a text no pad produces, so a value() that reports done without writing the
        // result is noticed.
        QString out = QStringLiteral("x");
        EXPECT_EQ(what(pad.value(&out)), QStringLiteral("done")) << c.name;
        EXPECT_EQ(out, c.value) << c.name;
    }
}

TEST(KeyPad, AnAmountBeyondWhatIsStoredIsRefusedAndKeptOnThePad)
{
    KeyPad pad;
    // 2147483648 is one more than the largest 32-bit signed number, which the previous test
    // accepts.
    for (int k : {2, 1, 4, 7, 4, 8, 3, 6, 4, 8}) pad.press(k);
    QString out = QStringLiteral("0");
    EXPECT_TRUE(pad.value(&out).isRefused());
    EXPECT_EQ(out, QStringLiteral("0"));
    EXPECT_EQ(pad.text(), QStringLiteral("2,147,483,648"));
    // Far beyond 64 bits, signed: still refused, never wrapped.
    for (int i = 0; i < 20; ++i) pad.press(KeyPad::Ten4);
    pad.press(KeyPad::Sign);
    EXPECT_TRUE(pad.value(&out).isRefused());
    EXPECT_EQ(out, QStringLiteral("0"));
}

TEST(KeyPadWindow, TheConfirmKeysHandBackTheAmountOrNothingAndTheExitLeavesZero)
{
    const struct {
        const char* name;
        QString title;
        int closing;  // 15, 16, or -1 for the exit
        QString value;
    } cases[] = {
        {"price change", QStringLiteral("단가변경"), 15, QStringLiteral("-120000")},
        {"list or special price", QStringLiteral("단가변경"), 16, QStringLiteral("0")},
        {"discount as a percentage", QStringLiteral("할인"), 16, QStringLiteral("-120000")},
        {"exit", QStringLiteral("단가변경"), -1, QStringLiteral("0")},
    };
    for (const auto& c : cases) {
        frmKey01 pad;
        EXPECT_EQ(pad.value(), QStringLiteral("0")) << c.name;
        pad.lblFTitle1->setText(c.title);
        // Key codes double as indexes into cmdButton, so the multiplier and sign keys are clicked
        // like the digits.
        for (int k : {1, 2, int(KeyPad::Ten4), int(KeyPad::Sign)}) QTest::mouseClick(pad.cmdButton[size_t(k)], Qt::LeftButton);
        // The sign is not part of the text field; it shows on button 11, so both texts are joined
        // for the check.
        EXPECT_EQ(pad.txtKeyIn->text() + pad.cmdButton[11]->text(), QStringLiteral("120,000－")) << c.name;
        if (c.name == std::string("price change")) {
            QImage display(1024, 768, QImage::Format_RGB32);
            display.fill(QColor(58, 110, 165));
            const QPixmap shot = pad.grab();
            QPainter p(&display);
            p.drawPixmap((1024 - shot.width()) / 2, (768 - shot.height()) / 2, shot);
            p.end();
            EXPECT_TRUE(display.save(QStringLiteral(QUELMO_BUILD_DIR "/keypad.png")));
        }
        // Key 16 depends on the title: under 할인 it returns the typed amount, under 단가변경 it returns
        // "0".
        QTest::mouseClick(c.closing < 0 ? pad.lblFExit1 : pad.cmdButton[size_t(c.closing)], Qt::LeftButton);
        EXPECT_EQ(pad.value(), c.value) << c.name;
    }
}

}  // namespace
