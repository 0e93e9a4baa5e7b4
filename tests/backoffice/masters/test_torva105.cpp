/*
 * Tests shop maintenance twice: through StoreMaster alone, and through the TORVA105 screen that
 * sits on top of it. A typical test plants rows, adjusts the input from validInput, saves or
 * removes, and compares both the outcome, turned into text by what, and the rows left in C_STORE.
 * An input without a shop code inserts a shop, and one with a code updates it. The message sink
 * and the C_ERROR table show whether anything was reported: a refusal by StoreMaster is expected
 * to come back in the outcome only, while a database failure is shown once.
 */
#include "control04.h"
#include "outcometext.h"
#include "spreadgrid.h"
#include "storefixture.h"
#include "storemaster.h"
#include "torva105.h"
#include "otherconnection.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QInputMethodEvent>
#include <QTimer>

namespace {

// Builds an input that save accepts as it stands, so a test that spoils one field knows that field
// caused the refusal. storeCode stays unset, which makes it a new shop. Fields not set here keep
// the defaults of StoreInput; the default port, for one, is stored as 1.
StoreInput validInput(const QString& name)
{
    StoreInput in;
    in.kindCode = QStringLiteral("1");
    in.storeName = name;
    in.fullName = name + QStringLiteral(" 상호");
    in.ceoName = QStringLiteral("홍길동");
    in.tel = QStringLiteral("02-123-4567");
    in.address = QStringLiteral("서울시 중구");
    in.brandCode = QStringLiteral("01");
    // The list runs from SET01 to SET10, so index 4 is SET05 and index 7 is SET08.
    in.sets = {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("2"), QStringLiteral("1"),
               QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("2"),
               QStringLiteral("2"), QStringLiteral("2")};
    return in;
}

}  // namespace

// Adds the StoreMaster under test and one brand to the store fixture; the screen tests share it
// because they check the same table.
class StoreMasterTest : public StoreTest {
protected:
    void SetUp() override
    {
        StoreTest::SetUp();
        if (HasFatalFailure())
            return;
        // validInput names this brand, and it is the row the lookup dialog marks first in the
        // screen test.
        addBrand(QStringLiteral("01"), QStringLiteral("ALPHA"));
    }

    // Saves a valid new shop and returns the code that save assigned. A refusal is recorded as a
    // failure but does not stop the calling test.
    QString insertShop(const QString& name)
    {
        QString code;
        EXPECT_EQ(what(master.save(validInput(name), &code)), QStringLiteral("done"));
        return code;
    }

    StoreMaster master;
};

TEST_F(StoreMasterTest, NewShopWritesEveryColumnWithTheNextCode)
{
    StoreInput in = validInput(QStringLiteral("본점"));
    in.storeNo = QStringLiteral("123-45-67890");
    // The two flags are stored as letters: open = false becomes USEYN 'N', and cashBox = true
    // becomes CASHBOX 'Y'.
    in.open = false;
    in.cashBox = true;
    in.bankName = QStringLiteral("국민");
    in.accNo = QStringLiteral("111-222");
    in.depositor = QStringLiteral("홍");
    // The outer blanks are dropped on saving, and the line break inside stays CR LF.
    in.remark = QStringLiteral("  감사합니다\r\n또 오세요  ");
    in.vanCode = QStringLiteral("02");
    in.vanStoreCode = QStringLiteral("9876");
    // The port is typed as text and stored as a number, so the blanks around 3 must be accepted
    // and removed.
    in.portNo = QStringLiteral(" 3 ");
    in.portType = QStringLiteral("T");
    in.portSpeed = QStringLiteral("19200");
    // Differs from the value in validInput, so the later check of SET05 proves that the list
    // reaches the columns in order.
    in.sets[4] = QStringLiteral("0");
    QString code;
    ASSERT_EQ(what(master.save(in, &code)), QStringLiteral("done"));
    // With no shop in the table the numbering starts at 01.
    EXPECT_EQ(code, QStringLiteral("01"));

    EXPECT_EQ(shopText(code, QStringLiteral("STOREGB")), QStringLiteral("1"));
    EXPECT_EQ(shopText(code, QStringLiteral("STORENAME")), QStringLiteral("본점"));
    EXPECT_EQ(shopText(code, QStringLiteral("STORENO")), QStringLiteral("123-45-67890"));
    EXPECT_EQ(shopText(code, QStringLiteral("USEYN")), QStringLiteral("N"));
    EXPECT_EQ(shopText(code, QStringLiteral("CASHBOX")), QStringLiteral("Y"));
    EXPECT_EQ(shopText(code, QStringLiteral("REMARK")), QStringLiteral("감사합니다\r\n또 오세요"));
    EXPECT_EQ(shopText(code, QStringLiteral("VANCD")), QStringLiteral("02"));
    // A new shop's POSID is ten blanks, not an empty text.
    EXPECT_EQ(shopText(code, QStringLiteral("POSID")), QString(10, QLatin1Char(' ')));
    EXPECT_EQ(scalar(QStringLiteral("SELECT PRTPORT FROM C_STORE")).toLongLong(), 3);
    EXPECT_EQ(shopText(code, QStringLiteral("PRTTYPE")), QStringLiteral("T"));
    EXPECT_EQ(shopText(code, QStringLiteral("SET05")), QStringLiteral("0"));
    EXPECT_EQ(shopText(code, QStringLiteral("SET08")), QStringLiteral("2"));
    // No model year was given, so the column reads as empty and is not filled with the current
    // year.
    EXPECT_EQ(shopText(code, QStringLiteral("CURRYYYY")), QString());
    EXPECT_EQ(shopText(code, QStringLiteral("REGUSER")), QStringLiteral("admin"));
    // 19 characters are a full date and time, as in 2020-01-01 00:00:00: ten for the date, one
    // blank and eight for the time.
    EXPECT_EQ(shopText(code, QStringLiteral("REGDT")).size(), 19);
    EXPECT_TRUE(sink.shown.isEmpty());
}

TEST_F(StoreMasterTest, CodesFollowTheGreatestOfTheCompany)
{
    // Gives the shops codes 01 to 05.
    for (int i = 1; i <= 5; ++i)
        insertShop(QStringLiteral("S%1").arg(i));
    // Company 02 already has code 07; if its shops counted, the next code here would be 08.
    addShop(QStringLiteral("07"), QStringLiteral("OTHER CO"), QStringLiteral("1"), QStringLiteral("01"),
            QStringLiteral("Y"), QStringLiteral("02"));
    // Without 05 the greatest code is 04, so the next shop gets 05 again: a deleted last code is
    // reused.
    ASSERT_TRUE(master.remove(QStringLiteral("05")).ok());
    EXPECT_EQ(insertShop(QStringLiteral("S6")), QStringLiteral("05"));
    // Removing 03 leaves a gap but the greatest code is still 05, so the next is 06: gaps are not
    // filled.
    ASSERT_TRUE(master.remove(QStringLiteral("03")).ok());
    EXPECT_EQ(insertShop(QStringLiteral("S7")), QStringLiteral("06"));
    EXPECT_EQ(count(QStringLiteral("C_STORE"), QStringLiteral("COMPANY = '02'")), 1);
}

TEST_F(StoreMasterTest, TheHundredthShopIsRefusedWithoutWriting)
{
    // The code has two digits, so 99 + 1 has no valid form. One planted shop is enough, because
    // the numbering looks at the greatest code and not at how many shops there are.
    addShop(QStringLiteral("99"), QStringLiteral("LAST"));
    EXPECT_EQ(what(master.save(validInput(QStringLiteral("ONE MORE")))),
              QStringLiteral("refused: 매장코드는 99번까지 사용할 수 있습니다. 더 이상 매장을 등록할 수 없습니다."));
    EXPECT_EQ(count(QStringLiteral("C_STORE")), 1);
    EXPECT_TRUE(sink.shown.isEmpty());
    // Running out of codes is a rule of the business and not a database error, so nothing may be
    // logged.
    EXPECT_EQ(count(QStringLiteral("C_ERROR")), 0);
}

TEST_F(StoreMasterTest, LostNumberRaceRetriesWithTheNextCode)
{
    // On SQLite the save's write lock keeps every other writer out, so no race can happen there.
    if (!onPostgres())
        GTEST_SKIP() << "SQLite's write lock rules the race out";
    addShop(QStringLiteral("01"), QStringLiteral("FIRST"));
    // Another user's shop takes the chosen number once, on its own connection, between the read of
    // the greatest code and the insert.
    QStringList tried;
    // The rival insert needs a connection of its own, so that it is a separate writer and not part
    // of the transaction that save is running.
    OtherConnection other(QStringLiteral("other_writer"));
    ASSERT_TRUE(other.isOpen()) << qPrintable(other.lastError());
    // The hook receives each number save is about to use. Its first call takes that number away,
    // and later calls only record theirs, so that the retry can succeed.
    db::setNumberingRaceHook([&](const QString& number) {
        tried << number;
        if (tried.size() > 1)
            return;
        // A failed assertion here leaves only the lambda, not the test, so the checks on the
        // outcome below still run.
        ASSERT_TRUE(other.exec(QStringLiteral("INSERT INTO C_STORE (COMPANY, STORECD, STOREGB, STORENAME) VALUES ('01', ?, '1', 'OTHER')"),
                               {number}))
            << qPrintable(other.lastError());
    });
    QString code;
    const Outcome saved = master.save(validInput(QStringLiteral("SECOND")), &code);
    // The hook must go before the first assertion on the result: a failed ASSERT returns from the
    // test, and a hook left behind would refer to local variables that no longer exist.
    db::setNumberingRaceHook({});
    ASSERT_EQ(what(saved), QStringLiteral("done"));
    EXPECT_EQ(code, QStringLiteral("03"));
    // The greatest code was 01, so 02 was tried first; the rival took it, the greatest became 02,
    // and the second try used 03.
    EXPECT_EQ(tried, (QStringList{QStringLiteral("02"), QStringLiteral("03")}));
    EXPECT_EQ(column(QStringLiteral("SELECT STORENAME FROM C_STORE ORDER BY STORECD")),
              (QStringList{QStringLiteral("FIRST"), QStringLiteral("OTHER"), QStringLiteral("SECOND")}));
    EXPECT_TRUE(sink.shown.isEmpty());
    EXPECT_EQ(count(QStringLiteral("C_ERROR")), 0);
}

TEST_F(StoreMasterTest, MissingRequiredInputWritesNothing)
{
    // Pairs a label for the failure message with a function that spoils one field. The lambdas
    // capture nothing, which is what lets them convert to plain function pointers.
    struct Case {
        const char* what;
        void (*blank)(StoreInput&);
    };
    // Blank-only text counts as missing, and so does the kind "*", which the list filter takes as
    // every kind.
    const Case cases[] = {
        {"kind", [](StoreInput& in) { in.kindCode = QStringLiteral("*"); }},
        {"name", [](StoreInput& in) { in.storeName = QStringLiteral("   "); }},
        {"brand", [](StoreInput& in) { in.brandCode.clear(); }},
        {"trade name", [](StoreInput& in) { in.fullName.clear(); }},
        {"address", [](StoreInput& in) { in.address = QStringLiteral(" "); }},
        {"representative", [](StoreInput& in) { in.ceoName.clear(); }},
        {"telephone", [](StoreInput& in) { in.tel.clear(); }},
    };
    for (const Case& c : cases) {
        // A fresh input for each case keeps the fields blanked earlier from causing the refusal.
        StoreInput in = validInput(QStringLiteral("X"));
        c.blank(in);
        EXPECT_EQ(what(master.save(in)), QStringLiteral("refused 22")) << c.what;
    }
    EXPECT_EQ(count(QStringLiteral("C_STORE")), 0);

    // The business number, the VAN shop number and the bank name may be empty; a save without them
    // must go through.
    StoreInput noNumber = validInput(QStringLiteral("X"));
    noNumber.storeNo.clear();
    noNumber.vanStoreCode.clear();
    noNumber.bankName.clear();
    EXPECT_EQ(what(master.save(noNumber)), QStringLiteral("done"));
}

TEST_F(StoreMasterTest, PortMustBeAWholeNumber)
{
    const QString kBadPort = QStringLiteral("refused: 출력포트는 0에서 99 사이의 숫자로 입력하십시오.");
    // Besides empty and non-numeric text, this covers a sign, a decimal, three digits and a
    // full-width digit 1, which counts as a digit in Unicode but is not accepted here.
    for (const char* bad : {"", " ", "a", "1a", "-1", "1.5", "123", "１"}) {
        StoreInput in = validInput(QStringLiteral("X"));
        in.portNo = QString::fromUtf8(bad);
        EXPECT_EQ(what(master.save(in)), kBadPort) << bad;
    }
    EXPECT_EQ(count(QStringLiteral("C_STORE")), 0);

    // This shop is stored with the default port 1; the refused change below must leave that value
    // in place.
    const QString code = insertShop(QStringLiteral("X"));
    StoreInput in = validInput(QStringLiteral("X"));
    // With a code the same input is an update, so the port rule is checked on that path too.
    in.storeCode = code;
    in.portNo = QStringLiteral("x");
    EXPECT_EQ(what(master.save(in)), kBadPort);
    EXPECT_EQ(scalar(QStringLiteral("SELECT PRTPORT FROM C_STORE")).toLongLong(), 1);
    EXPECT_TRUE(sink.shown.isEmpty());
}

TEST_F(StoreMasterTest, NewShopMayNotRepeatANameOfTheCompany)
{
    addShop(QStringLiteral("01"), QStringLiteral("Main Shop"));
    // The same company may not repeat a name but another company may, so this row must not block
    // Elsewhere below.
    addShop(QStringLiteral("01"), QStringLiteral("Elsewhere"), QStringLiteral("1"), QStringLiteral("01"),
            QStringLiteral("Y"), QStringLiteral("02"));
    EXPECT_EQ(what(master.save(validInput(QStringLiteral("Main Shop")))), QStringLiteral("refused 24"));
    // Names are compared without regard to case or outer blanks.
    EXPECT_EQ(what(master.save(validInput(QStringLiteral("  MAIN SHOP ")))), QStringLiteral("refused 24"));
    // Both the name and the port are wrong here, and message 24 shows that the name is checked
    // first.
    StoreInput badPort = validInput(QStringLiteral("Main Shop"));
    badPort.portNo = QStringLiteral("x");
    EXPECT_EQ(what(master.save(badPort)), QStringLiteral("refused 24"));
    EXPECT_EQ(count(QStringLiteral("C_STORE"), QStringLiteral("COMPANY = '01'")), 1);
    // Another company's name is free, and an existing shop may take a name already used.
    EXPECT_EQ(insertShop(QStringLiteral("Elsewhere")), QStringLiteral("02"));
    // The name check applies to new shops only, so this update succeeds and leaves two shops with
    // one name.
    StoreInput rename = validInput(QStringLiteral("Main Shop"));
    rename.storeCode = QStringLiteral("02");
    EXPECT_EQ(what(master.save(rename)), QStringLiteral("done"));
    EXPECT_EQ(count(QStringLiteral("C_STORE"), QStringLiteral("STORENAME = 'Main Shop'")), 2);
}

TEST_F(StoreMasterTest, TextsAreKeptAsTypedWhenTheyFitTheirColumns)
{
    // Lengths are counted in CP949 bytes, where a Hangul syllable takes two: 11 syllables fill 22
    // bytes exactly. Counted in UTF-8 they would be 33 and be refused.
    StoreInput in = validInput(QStringLiteral("가나다라마바사아자차카"));  // 22 bytes, the column's size
    // Quotes, percent signs and underscores must reach the column unchanged, which holds when
    // values are bound and not pasted into the SQL.
    in.fullName = QStringLiteral("O'Brien's 100% _shop_");
    in.ceoName = QStringLiteral("김'철수");
    in.address = QString(100, QLatin1Char('A'));
    in.storeNo = QStringLiteral("사업자번호일");  // 12 bytes
    in.tel = QString(30, QLatin1Char('9'));
    // The notice takes 5000 syllables, 10000 bytes in CP949, so the short limits of the other
    // fields do not apply to it.
    in.remark = QString(5000, QChar(0xD55C));
    QString code;
    ASSERT_EQ(what(master.save(in, &code)), QStringLiteral("done"));
    EXPECT_EQ(shopText(code, QStringLiteral("STORENAME")), QStringLiteral("가나다라마바사아자차카"));
    EXPECT_EQ(shopText(code, QStringLiteral("STOREFULLNAME")), QStringLiteral("O'Brien's 100% _shop_"));
    EXPECT_EQ(shopText(code, QStringLiteral("STORECEO")), QStringLiteral("김'철수"));
    EXPECT_EQ(shopText(code, QStringLiteral("STOREADDRES")), QString(100, QLatin1Char('A')));
    EXPECT_EQ(shopText(code, QStringLiteral("STORENO")), QStringLiteral("사업자번호일"));
    EXPECT_EQ(shopText(code, QStringLiteral("STORETEL")), QString(30, QLatin1Char('9')));
    EXPECT_EQ(shopText(code, QStringLiteral("REMARK")).size(), 5000);
}

// A text longer than its column in CP949 bytes is refused, naming the field; nothing is cut, on a
// new shop and on a changed one.
TEST_F(StoreMasterTest, ATextTooLongIsRefusedNamingItsField)
{
    addShop(QStringLiteral("01"), QStringLiteral("ONE"));
    struct Case {
        const char* caption;
        void (*set)(StoreInput&);
    };
    // Most entries go just past the limit, once in single-byte and once in double-byte text for
    // the shop name. For instance 51 syllables make 102 bytes in an address that holds 100, and 23
    // letters are one too many for a name of 22.
    const Case cases[] = {
        {"매장명", [](StoreInput& in) { in.storeName = QString(22, QChar(0xAC00)); }},  // 22 syllables
        {"매장명", [](StoreInput& in) { in.storeName = QString(23, QLatin1Char('A')); }},
        {"상호", [](StoreInput& in) { in.fullName = QString(13, QChar(0xAC00)); }},
        {"사업자No", [](StoreInput& in) { in.storeNo = QStringLiteral("사업자번호일곱자리"); }},
        {"대표자명", [](StoreInput& in) { in.ceoName = QStringLiteral("가나다라마바사"); }},
        {"매장전화", [](StoreInput& in) { in.tel = QString(31, QLatin1Char('9')); }},
        {"주소", [](StoreInput& in) { in.address = QString(51, QChar(0xAC00)); }},
        {"은행명", [](StoreInput& in) { in.bankName = QString(16, QChar(0xAC00)); }},
        {"계좌No", [](StoreInput& in) { in.accNo = QString(26, QLatin1Char('1')); }},
        {"예금주", [](StoreInput& in) { in.depositor = QString(8, QChar(0xAC00)); }},
        {"고유번호", [](StoreInput& in) { in.vanStoreCode = QStringLiteral("12345"); }},
        {"출력속도", [](StoreInput& in) { in.portSpeed = QString(11, QLatin1Char('9')); }},
    };
    // An empty code tries the insert and 01 tries the update, so both paths must check lengths
    // before they write.
    for (const QString& storeCode : {QString(), QStringLiteral("01")}) {
        for (const Case& c : cases) {
            StoreInput in = validInput(QStringLiteral("NEW"));
            in.storeCode = storeCode;
            c.set(in);
            const Outcome o = master.save(in);
            EXPECT_TRUE(o.isRefused()) << c.caption;
            // Only the field's caption is compared, so the rest of the wording may change.
            EXPECT_TRUE(o.text.contains(QString::fromUtf8(c.caption))) << qPrintable(o.text);
        }
    }
    EXPECT_EQ(count(QStringLiteral("C_STORE")), 1);
    // The planted row must survive the refused updates, including the company-wide notice that an
    // update would also write.
    EXPECT_EQ(shopText(QStringLiteral("01"), QStringLiteral("STORENAME")), QStringLiteral("ONE"));
    EXPECT_EQ(shopText(QStringLiteral("01"), QStringLiteral("REMARK")), QStringLiteral("OLD"));
    EXPECT_TRUE(sink.shown.isEmpty());
}

TEST_F(StoreMasterTest, UpdateSetsTheNoticeAndYearOfEveryShopOfTheCompany)
{
    addShop(QStringLiteral("01"), QStringLiteral("ONE"));
    addShop(QStringLiteral("02"), QStringLiteral("TWO"));
    // Shares code 01 with the edited shop but belongs to company 02, so it shows whether either
    // the row update or the company-wide one forgets the company.
    addShop(QStringLiteral("01"), QStringLiteral("FOREIGN"), QStringLiteral("1"), QStringLiteral("01"),
            QStringLiteral("Y"), QStringLiteral("02"));
    StoreInput in = validInput(QStringLiteral("ONE NEW"));
    in.storeCode = QStringLiteral("01");
    // The expected text keeps both trailing line breaks: only blanks are trimmed at the ends, not
    // CR LF.
    in.remark = QStringLiteral(" 새 안내문\r\n\r\n ");
    in.modelYear = QStringLiteral("2025");
    // The year is spread to other shops only when this flag is set; modelYear alone is not enough.
    in.yearChosen = true;
    in.portNo = QStringLiteral("4");
    in.vanCode = QStringLiteral("*");
    in.sets[0] = QStringLiteral("0");
    // A user other than the one who registered the shop, so that UPDUSER can be told apart from
    // REGUSER.
    gsUserId = QStringLiteral("editor");
    ASSERT_EQ(what(master.save(in)), QStringLiteral("done"));

    EXPECT_EQ(shopText(QStringLiteral("01"), QStringLiteral("STORENAME")), QStringLiteral("ONE NEW"));
    EXPECT_EQ(shopText(QStringLiteral("01"), QStringLiteral("SET01")), QStringLiteral("0"));
    EXPECT_EQ(shopText(QStringLiteral("01"), QStringLiteral("VANCD")), QStringLiteral("*"));
    EXPECT_EQ(shopText(QStringLiteral("01"), QStringLiteral("UPDUSER")), QStringLiteral("editor"));
    // An update leaves the terminal's POSID and the registering user as they were.
    EXPECT_EQ(shopText(QStringLiteral("01"), QStringLiteral("POSID")), QStringLiteral("POS0000001"));
    EXPECT_EQ(shopText(QStringLiteral("01"), QStringLiteral("REGUSER")), QStringLiteral("old"));
    EXPECT_EQ(shopText(QStringLiteral("02"), QStringLiteral("STORENAME")), QStringLiteral("TWO"));
    // Shop 02 was not edited, yet it gets the same notice and year, while its name stays its own.
    for (const char* code : {"01", "02"}) {
        EXPECT_EQ(shopText(QString::fromLatin1(code), QStringLiteral("REMARK")), QStringLiteral("새 안내문\r\n\r\n"));
        EXPECT_EQ(shopText(QString::fromLatin1(code), QStringLiteral("CURRYYYY")), QStringLiteral("2025"));
    }
    EXPECT_EQ(shopText(QStringLiteral("01"), QStringLiteral("REMARK"), QStringLiteral("02")), QStringLiteral("OLD"));
    EXPECT_EQ(shopText(QStringLiteral("01"), QStringLiteral("CURRYYYY"), QStringLiteral("02")), QStringLiteral("2020"));
}

// A year the user did not choose is nobody's to spread: every shop keeps its own, whatever the
// edited shop's stored year is (a year, or none).
TEST_F(StoreMasterTest, AnUnchosenYearLeavesEveryShopsYear)
{
    // An empty stored year is the harder case: were it spread, it would wipe the year of every
    // shop.
    for (const char* stored : {"2019", ""}) {
        SCOPED_TRACE(stored);
        exec(QStringLiteral("DELETE FROM C_STORE"));
        addShop(QStringLiteral("01"), QStringLiteral("ONE"));
        addShop(QStringLiteral("02"), QStringLiteral("TWO"));
        addShop(QStringLiteral("03"), QStringLiteral("OLD"));
        // Shops 01 and 02 get 2025 and then 03 gets the year under test, so a spread value would
        // be visible in the other two.
        exec(QStringLiteral("UPDATE C_STORE SET CURRYYYY = '2025'"));
        exec(QStringLiteral("UPDATE C_STORE SET CURRYYYY = ? WHERE STORECD = '03'"), {QString::fromLatin1(stored)});
        StoreInput in = validInput(QStringLiteral("OLD"));
        in.storeCode = QStringLiteral("03");
        in.tel = QStringLiteral("02-999-9999");
        // The year is passed just as it was stored, with yearChosen left unset, as for a form
        // where nobody touched the year.
        in.modelYear = QString::fromLatin1(stored);
        ASSERT_EQ(what(master.save(in)), QStringLiteral("done"));
        EXPECT_EQ(shopText(QStringLiteral("03"), QStringLiteral("STORETEL")), QStringLiteral("02-999-9999"));
        // COALESCE turns NULL into an empty text, so the check accepts either form of no year.
        EXPECT_EQ(column(QStringLiteral("SELECT COALESCE(CURRYYYY, '') FROM C_STORE ORDER BY STORECD")),
                  (QStringList{QStringLiteral("2025"), QStringLiteral("2025"), QString::fromLatin1(stored)}));
    }
    // The year the user chose reaches them all.
    StoreInput in = validInput(QStringLiteral("OLD"));
    in.storeCode = QStringLiteral("03");
    in.modelYear = QStringLiteral("2026");
    // The same shop and the same path as above; the flag is what makes the year reach all three
    // rows.
    in.yearChosen = true;
    ASSERT_EQ(what(master.save(in)), QStringLiteral("done"));
    EXPECT_EQ(count(QStringLiteral("C_STORE"), QStringLiteral("CURRYYYY = '2026'")), 3);
}

// Another user deleted the shop meanwhile: the save says so and writes nothing, not even the
// company's notice and year.
TEST_F(StoreMasterTest, SavingAShopDeletedMeanwhileWritesNothing)
{
    addShop(QStringLiteral("01"), QStringLiteral("ONE"));
    addShop(QStringLiteral("02"), QStringLiteral("TWO"));
    StoreInput in = validInput(QStringLiteral("GONE"));
    // No row has code 03, which is how a shop deleted by someone else looks to save.
    in.storeCode = QStringLiteral("03");
    in.remark = QStringLiteral("NEW NOTICE");
    in.modelYear = QStringLiteral("2026");
    in.yearChosen = true;
    EXPECT_EQ(what(master.save(in)),
              QStringLiteral("refused: 매장 03은(는) 다른 사용자가 삭제하여 저장하지 못했습니다. 다시 조회하십시오."));
    // Both shops still hold the fixture's notice and year, so the company-wide part did not take
    // effect either.
    EXPECT_EQ(count(QStringLiteral("C_STORE"), QStringLiteral("REMARK = 'OLD' AND CURRYYYY = '2020'")), 2);
    EXPECT_EQ(count(QStringLiteral("C_STORE")), 2);
    EXPECT_TRUE(sink.shown.isEmpty());
    EXPECT_EQ(count(QStringLiteral("C_ERROR")), 0);
}

TEST_F(StoreMasterTest, AFailedUpdateLeavesNothingHalfWritten)
{
    addShop(QStringLiteral("01"), QStringLiteral("ONE"));
    addShop(QStringLiteral("02"), QStringLiteral("TWO"));
    // The database refuses the company-wide notice for shop 02, after the shop's own row was
    // already rewritten.
    if (onPostgres()) {
        // PostgreSQL needs a separate function for a trigger to call, whereas the SQLite branch
        // below raises the error in the trigger body.
        exec(QStringLiteral("CREATE FUNCTION refuse_remark() RETURNS trigger AS $$ BEGIN "
                            "RAISE EXCEPTION 'remark refused'; END $$ LANGUAGE plpgsql"));
        // The condition lets the update of shop 01 pass and stops only the one that writes FAIL
        // into shop 02, so the error comes when part of the work is already done.
        exec(QStringLiteral("CREATE TRIGGER refuse_remark BEFORE UPDATE ON C_STORE FOR EACH ROW "
                            "WHEN (NEW.REMARK = 'FAIL' AND OLD.STORECD = '02') EXECUTE FUNCTION refuse_remark()"));
    } else {
        exec(QStringLiteral("CREATE TRIGGER refuse_remark BEFORE UPDATE ON C_STORE "
                            "WHEN NEW.REMARK = 'FAIL' AND OLD.STORECD = '02' "
                            "BEGIN SELECT RAISE(ABORT, 'remark refused'); END"));
    }
    // The new name is what shows a half-written save: it goes into shop 01 before the notice
    // reaches shop 02.
    StoreInput in = validInput(QStringLiteral("CHANGED"));
    in.storeCode = QStringLiteral("01");
    in.remark = QStringLiteral("FAIL");
    // A database error gives failed, as opposed to a refusal, which is a decision of the rules.
    EXPECT_EQ(what(master.save(in)), QStringLiteral("failed"));
    // The old name is back, so the row update and the company-wide one must share a single
    // transaction.
    EXPECT_EQ(shopText(QStringLiteral("01"), QStringLiteral("STORENAME")), QStringLiteral("ONE"));
    EXPECT_EQ(count(QStringLiteral("C_STORE"), QStringLiteral("REMARK = 'FAIL'")), 0);
    EXPECT_EQ(sink.shown.size(), 1);  // reported once
}

TEST_F(StoreMasterTest, DeleteRemovesOnlyThatShop)
{
    addShop(QStringLiteral("01"), QStringLiteral("ONE"));
    addShop(QStringLiteral("02"), QStringLiteral("TWO"));
    // The same code in another company: a delete by code alone would take this shop as well.
    addShop(QStringLiteral("01"), QStringLiteral("FOREIGN"), QStringLiteral("1"), QStringLiteral("01"),
            QStringLiteral("Y"), QStringLiteral("02"));
    ASSERT_EQ(what(master.remove(QStringLiteral("01"))), QStringLiteral("done"));
    EXPECT_EQ(count(QStringLiteral("C_STORE"), QStringLiteral("COMPANY = '01'")), 1);
    EXPECT_EQ(count(QStringLiteral("C_STORE"), QStringLiteral("COMPANY = '02'")), 1);
    // Gone already (another user deleted it): said, nothing else happens.
    EXPECT_EQ(what(master.remove(QStringLiteral("01"))),
              QStringLiteral("refused: 매장 01은(는) 이미 삭제되었습니다. 다시 조회하십시오."));
    // The second delete finds no row and must not fall back on the other company's shop 01.
    EXPECT_EQ(count(QStringLiteral("C_STORE")), 2);
    EXPECT_TRUE(sink.shown.isEmpty());
}

// A shop a user names keeps its code: deleted, the next new shop would take it by MAX + 1 and
// inherit the user.
TEST_F(StoreMasterTest, AShopAUserNamesCannotBeDeleted)
{
    addShop(QStringLiteral("01"), QStringLiteral("ONE"));
    addShop(QStringLiteral("02"), QStringLiteral("TWO"));
    // Code 02 exists in both companies, so the user moved to company 02 later names this shop and
    // no longer the one being deleted.
    addShop(QStringLiteral("02"), QStringLiteral("FOREIGN"), QStringLiteral("1"), QStringLiteral("01"),
            QStringLiteral("Y"), QStringLiteral("02"));
    exec(QStringLiteral("INSERT INTO C_USER (COMPANY, USERID, USERNAME, USEYN, STORECD) VALUES ('01', 'kim', '김', 'Y', '02')"));
    EXPECT_EQ(what(master.remove(QStringLiteral("02"))),
              QStringLiteral("refused: 매장 02은(는) 사용자 자료에서 사용하고 있어 삭제할 수 없습니다. "
                             "먼저 사용자 자료를 정리하십시오."));
    EXPECT_EQ(count(QStringLiteral("C_STORE"), QStringLiteral("COMPANY = '01'")), 2);
    // Shop 02 is still there, so the greatest code is 02 and the next is 03; had the delete gone
    // through, the new shop would have become 02.
    EXPECT_EQ(insertShop(QStringLiteral("THREE")), QStringLiteral("03"));

    // Only the company's own users count; once none names it, the shop goes.
    EXPECT_EQ(what(master.remove(QStringLiteral("02"))).left(7), QStringLiteral("refused"));
    // The user keeps shop code 02 but now belongs to company 02, so it no longer holds back
    // company 01's shop.
    exec(QStringLiteral("UPDATE C_USER SET COMPANY = '02' WHERE USERID = 'kim'"));
    // The schools the shop handles name it too.
    exec(QStringLiteral("INSERT INTO C_STORESCHOOL (COMPANY, STORECD, SCHOOLCD, USEYN) VALUES ('01', '02', '001', 'Y')"));
    EXPECT_EQ(what(master.remove(QStringLiteral("02"))),
              QStringLiteral("refused: 매장 02은(는) 취급학교 자료에서 사용하고 있어 삭제할 수 없습니다. "
                             "먼저 취급학교 자료를 정리하십시오."));
    // With the user moved and the school row gone, nothing in company 01 names the shop any
    // longer.
    exec(QStringLiteral("DELETE FROM C_STORESCHOOL"));
    EXPECT_EQ(what(master.remove(QStringLiteral("02"))), QStringLiteral("done"));
    EXPECT_EQ(count(QStringLiteral("C_STORE"), QStringLiteral("COMPANY = '02'")), 1);
    EXPECT_TRUE(sink.shown.isEmpty());
}

TEST_F(StoreMasterTest, ListJoinsKindAndBrandAndOrdersOpenShopsFirst)
{
    addBrand(QStringLiteral("02"), QStringLiteral("BETA"));
    addShop(QStringLiteral("01"), QStringLiteral("CLOSED"), QStringLiteral("1"), QStringLiteral("01"), QStringLiteral("N"));
    // Brand 09 does not exist, yet the shop must be listed, with an empty brand name.
    addShop(QStringLiteral("02"), QStringLiteral("NOBRAND"), QStringLiteral("2"), QStringLiteral("09"));
    // Kind Z does not exist, and this shop is the one missing from the list: an unknown kind drops
    // the row, unlike an unknown brand.
    addShop(QStringLiteral("03"), QStringLiteral("NOKIND"), QStringLiteral("Z"));
    addShop(QStringLiteral("04"), QStringLiteral("BETASHOP"), QStringLiteral("1"), QStringLiteral("02"));
    addShop(QStringLiteral("05"), QStringLiteral("FOREIGN"), QStringLiteral("1"), QStringLiteral("01"),
            QStringLiteral("Y"), QStringLiteral("02"));
    // Zero is a value like any other and must appear as 0, not as an empty cell.
    exec(QStringLiteral("UPDATE C_STORE SET STORENO = '0', PRTPORT = 0 WHERE STORECD = '04'"));

    const std::optional<QList<StoreListRow>> listed = master.list({});
    ASSERT_TRUE(listed);
    const QList<StoreListRow>& rows = *listed;
    // Four shops belong to company 01, less the one of unknown kind.
    ASSERT_EQ(rows.size(), 3);
    // Open shops come first, by code: 02 and 04, then the closed 01 although its code is the
    // lowest.
    EXPECT_EQ(rows[0].storeCode, QStringLiteral("02"));
    EXPECT_EQ(rows[0].brandName, QString());
    EXPECT_EQ(rows[0].kindName, QStringLiteral("대리점"));
    EXPECT_EQ(rows[1].storeCode, QStringLiteral("04"));
    EXPECT_EQ(rows[2].storeCode, QStringLiteral("01"));

    const QStringList cells = rows[1].cells();
    // One cell for each of the 32 grid columns. The indexes count from 0 while the grid counts
    // from 1, so cells[4] is grid column 5.
    ASSERT_EQ(cells.size(), 32);
    EXPECT_EQ(cells[2], QStringLiteral("BETA"));
    EXPECT_EQ(cells[4], QStringLiteral("0"));
    EXPECT_EQ(cells[12], QStringLiteral("개점"));
    EXPECT_EQ(cells[14], QStringLiteral("02"));
    EXPECT_EQ(cells[18], QStringLiteral("1"));
    EXPECT_EQ(cells[28], QStringLiteral("0"));
    EXPECT_EQ(cells[29], QStringLiteral("C"));
    EXPECT_EQ(cells[31], QStringLiteral("2020"));
    EXPECT_EQ(rows[2].cells()[12], QStringLiteral("휴점"));
}

TEST_F(StoreMasterTest, ListFiltersByKindAndNameBeginning)
{
    addShop(QStringLiteral("01"), QStringLiteral("강남점"));
    addShop(QStringLiteral("02"), QStringLiteral("강남역점"), QStringLiteral("2"));
    addShop(QStringLiteral("03"), QStringLiteral("50%_off"));
    addShop(QStringLiteral("04"), QStringLiteral("500 off"));
    addShop(QStringLiteral("05"), QStringLiteral("O'Neil"));
    addShop(QStringLiteral("06"), QStringLiteral("north"));

    // Runs the list with a kind and a name and joins the shop codes in order; a failed query is
    // recorded and then counts as an empty list.
    auto codes = [this](const QString& kind, const QString& name) {
        const std::optional<QList<StoreListRow>> rows = master.list({kind, name});
        EXPECT_TRUE(rows);
        QStringList out;
        for (const auto& r : rows.value_or(QList<StoreListRow>())) out << r.storeCode;
        return out.join(QLatin1Char(','));
    };
    EXPECT_EQ(codes({}, QStringLiteral("강남")), QStringLiteral("01,02"));
    EXPECT_EQ(codes(QStringLiteral("2"), QStringLiteral("강남")), QStringLiteral("02"));
    // The kind "*" filters nothing, and the name is trimmed before it is compared; 강남역점 does not
    // begin with 강남점, so only 01 remains.
    EXPECT_EQ(codes(QStringLiteral("*"), QStringLiteral(" 강남점 ")), QStringLiteral("01"));
    // The wildcards are taken literally. Left unescaped, 50%_ would also match 500 off and return
    // 04.
    EXPECT_EQ(codes({}, QStringLiteral("50%_")), QStringLiteral("03"));
    EXPECT_EQ(codes({}, QStringLiteral("O'")), QStringLiteral("05"));
    EXPECT_EQ(codes({}, QStringLiteral("NORTH")), QStringLiteral("06"));
    // No shop has kind 3: the query succeeds and gives an empty list.
    EXPECT_EQ(codes(QStringLiteral("3"), {}), QString());
}

// The screen itself: a shop entered through its inputs and the brand lookup, saved, listed,
// loaded back by a click, changed and deleted.
TEST_F(StoreMasterTest, ScreenEntersListsChangesAndDeletesAShop)
{
    addShop(QStringLiteral("01"), QStringLiteral("OLD SHOP"));
    // None of these values is among the entries the screen offers, so a save that wrote back what
    // the combo boxes show would lose them.
    exec(QStringLiteral("UPDATE C_STORE SET CURRYYYY = '1999', VANCD = '99999', SET03 = '7' WHERE STORECD = '01'"));

    TORVA105 screen;
    screen.load();
    SpreadGrid* grid = screen.SP1();
    ASSERT_EQ(grid->MaxRows(), 1);
    EXPECT_EQ(grid->MaxCols(), 32);
    EXPECT_EQ(screen.statusPanelText(1), QStringLiteral("1건의 데이터가 조회되었습니다."));
    // The inputs are found by object name. findChild returns null for an unknown name, so renaming
    // a control breaks these lines at run time and not when compiling.
    auto box = [&screen](const char* name) { return screen.findChild<QLineEdit*>(QString::fromLatin1(name)); };
    auto combo = [&screen](const char* name) { return screen.findChild<QComboBox*>(QString::fromLatin1(name)); };
    auto* year = combo("cboYYYY");
    EXPECT_EQ(year->count(), 5);
    // -1 means that nothing is picked; the screen must not open with a year that looks chosen.
    EXPECT_EQ(year->currentIndex(), -1);
    EXPECT_EQ(combo("cboSet02")->currentIndex(), 2);
    EXPECT_EQ(box("txtSpeed")->text(), QStringLiteral("9600"));

    // A new shop: the brand comes from the lookup dialog, its first brand marked at once.
    combo("cboGT03")->setCurrentIndex(2);
    box("txtName")->setText(QStringLiteral("새매장"));
    box("txtFullName")->setText(QStringLiteral("새매장 상호"));
    box("txtCEOName")->setText(QStringLiteral("대표"));
    box("txtTel")->setText(QStringLiteral("031-1"));
    box("txtAddres")->setText(QStringLiteral("경기도"));
    // The brand is still missing, so this save must stop with the message for required input.
    screen.m_Save();
    EXPECT_EQ(sink.numbers(), QList<int>{22});
    // The click below does not return until the modal dialog closes. The timer has to be queued
    // first, so that it fires inside the dialog's own event loop and presses the button there.
    QTimer::singleShot(0, [] {
        auto* dialog = qobject_cast<Control04*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        dialog->findChild<QPushButton*>(QStringLiteral("cmdChoice"))->click();
    });
    screen.findChild<QPushButton*>(QStringLiteral("cmdSerch"))->click();
    EXPECT_EQ(screen.brandName(), QStringLiteral("ALPHA"));
    EXPECT_EQ(screen.brandCode(), QStringLiteral("01"));
    // With the brand filled in, the port is the only wrong field left.
    box("txtPortNo")->setText(QStringLiteral("x"));
    sink.clear();
    screen.m_Save();
    ASSERT_EQ(sink.shown.size(), 1);
    EXPECT_EQ(count(QStringLiteral("C_STORE")), 1);
    box("txtPortNo")->setText(QStringLiteral("2"));
    screen.m_Save();
    // Still the one message from the refused save, so the successful one showed nothing.
    EXPECT_EQ(sink.shown.size(), 1);
    EXPECT_EQ(shopText(QStringLiteral("02"), QStringLiteral("STORENAME")), QStringLiteral("새매장"));
    EXPECT_EQ(shopText(QStringLiteral("02"), QStringLiteral("STOREGB")), QStringLiteral("2"));
    EXPECT_EQ(shopText(QStringLiteral("02"), QStringLiteral("SET02")), QStringLiteral("2"));
    EXPECT_EQ(shopText(QStringLiteral("02"), QStringLiteral("CURRYYYY")), QString());
    // The grid is filled again by the save itself, without a search.
    ASSERT_EQ(grid->MaxRows(), 2);
    EXPECT_EQ(gfSpreadGetText(*grid, 2, 4), QStringLiteral("새매장"));
    // After a save the form is empty and no shop is loaded, so another save would start a new
    // shop.
    EXPECT_EQ(box("txtName")->text(), QString());
    EXPECT_EQ(screen.brandCode(), QString());

    // Loading the old shop: values the lists do not hold are kept, not replaced by a shown entry.
    Q_EMIT grid->clicked(1, 1);
    EXPECT_EQ(screen.storeCode(), QStringLiteral("01"));
    EXPECT_EQ(box("txtName")->text(), QStringLiteral("OLD SHOP"));
    EXPECT_EQ(combo("cboGT03")->currentIndex(), 1);
    // The stored 1999 is not in the list, so the box shows no year instead of the nearest entry.
    EXPECT_EQ(year->currentIndex(), -1);
    EXPECT_EQ(combo("cboSet05")->currentIndex(), 1);
    box("txtFullName")->setText(QStringLiteral("OLD SHOP RENAMED"));
    // The editor separates lines with a bare LF, and the stored notice has CR LF.
    screen.findChild<QPlainTextEdit*>(QStringLiteral("txtRemark"))->setPlainText(QStringLiteral("줄1\n줄2"));
    screen.m_Save();
    EXPECT_EQ(shopText(QStringLiteral("01"), QStringLiteral("STOREFULLNAME")), QStringLiteral("OLD SHOP RENAMED"));
    // VANCD and SET03 still hold the values their boxes could not show, since nobody changed those
    // boxes.
    EXPECT_EQ(shopText(QStringLiteral("01"), QStringLiteral("VANCD")), QStringLiteral("99999"));
    EXPECT_EQ(shopText(QStringLiteral("01"), QStringLiteral("SET03")), QStringLiteral("7"));
    EXPECT_EQ(shopText(QStringLiteral("01"), QStringLiteral("SET05")), QStringLiteral("1"));
    // The notice is the company's; the year nobody picked stays each shop's own.
    for (const char* code : {"01", "02"})
        EXPECT_EQ(shopText(QString::fromLatin1(code), QStringLiteral("REMARK")), QStringLiteral("줄1\r\n줄2"));
    EXPECT_EQ(shopText(QStringLiteral("01"), QStringLiteral("CURRYYYY")), QStringLiteral("1999"));
    EXPECT_EQ(shopText(QStringLiteral("02"), QStringLiteral("CURRYYYY")), QString());

    // The boxes count CP949 bytes: typing stops at 11 syllables of a 22-byte name.
    Q_EMIT grid->clicked(1, 1);
    box("txtName")->clear();
    // Twice as many syllables are sent as fit: 11 make 22 bytes, and the other 11 must be turned
    // away.
    for (int i = 0; i < 22; ++i) {
        QInputMethodEvent syllable;  // as an input method commits each syllable
        syllable.setCommitString(QString(QChar(0xAC00)));
        QApplication::sendEvent(box("txtName"), &syllable);
    }
    EXPECT_EQ(box("txtName")->text(), QString(11, QChar(0xAC00)));
    // A name longer than its column (22 syllables, 44 bytes) set by the program is refused naming
    // the field, not cut.
    box("txtName")->setText(QString(22, QChar(0xAC00)));
    sink.clear();
    screen.m_Save();
    ASSERT_EQ(sink.shown.size(), 1);
    EXPECT_TRUE(sink.shown[0].text.contains(QStringLiteral("매장명"))) << qPrintable(sink.shown[0].text);
    EXPECT_EQ(shopText(QStringLiteral("01"), QStringLiteral("STORENAME")), QStringLiteral("OLD SHOP"));
    // The refused text stays in the box, so the user can shorten it instead of typing it again.
    EXPECT_EQ(box("txtName")->text(), QString(22, QChar(0xAC00)));

    // A year the user picks is written into every shop.
    Q_EMIT grid->clicked(1, 1);
    year->setCurrentIndex(1);
    // Changing the index in code does not emit activated, which Qt sends only for a pick by the
    // user, so the signal is sent by hand to count as a choice.
    Q_EMIT year->activated(1);
    sink.clear();
    screen.m_Save();
    EXPECT_TRUE(sink.shown.isEmpty());
    for (const char* code : {"01", "02"})
        EXPECT_EQ(shopText(QString::fromLatin1(code), QStringLiteral("CURRYYYY")), year->itemText(1));
    // Loading a shop again ends the choice: a later save leaves the years alone.
    exec(QStringLiteral("UPDATE C_STORE SET CURRYYYY = '1998' WHERE STORECD = '02'"));
    // The grid has to be read again, because the year of shop 02 was changed behind its back.
    screen.m_Search();
    Q_EMIT grid->clicked(1, 1);
    screen.m_Save();
    EXPECT_EQ(shopText(QStringLiteral("02"), QStringLiteral("CURRYYYY")), QStringLiteral("1998"));

    // Deleting: No keeps the shop, Yes removes it and the list follows.
    Q_EMIT grid->clicked(1, 2);
    EXPECT_EQ(screen.storeCode(), QStringLiteral("02"));
    sink.clear();
    // The answer must be queued before the delete, which asks its question through the sink and
    // waits for the reply.
    sink.answers.enqueue(7);
    screen.m_Delete();
    EXPECT_EQ(sink.numbers(), QList<int>{95});
    EXPECT_EQ(count(QStringLiteral("C_STORE")), 2);
    // A shop a user names stays, and the user is told why.
    exec(QStringLiteral("INSERT INTO C_USER (COMPANY, USERID, USEYN, STORECD) VALUES ('01', 'kim', 'Y', '02')"));
    sink.clear();
    sink.answer({RecordingSink::Yes});
    screen.m_Delete();
    // Two messages: the question, answered with Yes, and then the reason for the refusal.
    ASSERT_EQ(sink.shown.size(), 2);
    EXPECT_TRUE(sink.shown[1].text.contains(QStringLiteral("사용자"))) << qPrintable(sink.shown[1].text);
    EXPECT_EQ(count(QStringLiteral("C_STORE")), 2);
    // The shop stays loaded after a refusal, so the next delete needs no new click in the grid.
    EXPECT_EQ(screen.storeCode(), QStringLiteral("02"));
    exec(QStringLiteral("DELETE FROM C_USER WHERE USERID = 'kim'"));
    sink.answer({RecordingSink::Yes});
    screen.m_Delete();
    EXPECT_EQ(count(QStringLiteral("C_STORE")), 1);
    EXPECT_EQ(grid->MaxRows(), 1);
    // Once deleted, the shop is no longer loaded, so a save cannot try to update it.
    EXPECT_EQ(screen.storeCode(), QString());
    sink.clear();
    // With no shop loaded there is nothing to delete, and not even the question may appear.
    screen.m_Delete();
    EXPECT_TRUE(sink.shown.isEmpty());
}

// The terminal prints on a serial ("C") or a parallel ("P") port and on none for "T": each of them
// is offered, loaded as stored and saved as chosen.
TEST_F(StoreMasterTest, EveryPrinterKindCanBeChosenAndIsLoadedAsStored)
{
    addShop(QStringLiteral("01"), QStringLiteral("ONE"));
    exec(QStringLiteral("UPDATE C_STORE SET PRTTYPE = 'P'"));
    TORVA105 screen;
    screen.load();
    auto* port = screen.findChild<QComboBox*>(QStringLiteral("cboPort"));
    ASSERT_NE(port, nullptr);
    QStringList offered;
    for (int i = 0; i < port->count(); ++i)
        offered << port->itemText(i);
    // Compares the whole list in order, so an added, missing or moved entry fails.
    EXPECT_EQ(offered, (QStringList{QStringLiteral("C"), QStringLiteral("P"), QStringLiteral("T")}));

    Q_EMIT screen.SP1()->clicked(1, 1);
    ASSERT_EQ(screen.storeCode(), QStringLiteral("01"));
    EXPECT_EQ(port->currentText(), QStringLiteral("P"));
    // A save empties the form: the shop is loaded again for each kind.
    for (const QString& kind : {QStringLiteral("C"), QStringLiteral("T"), QStringLiteral("P")}) {
        Q_EMIT screen.SP1()->clicked(1, 1);
        // Looked up by text, so the test does not depend on the position of a kind in the list.
        port->setCurrentIndex(port->findText(kind));
        // Marks the kind as picked by the user, as with the year in the test above.
        Q_EMIT port->activated(port->currentIndex());
        screen.m_Save();
        // P comes last in the loop, after T was stored, so its check cannot pass on the value
        // planted at the start.
        EXPECT_EQ(shopText(QStringLiteral("01"), QStringLiteral("PRTTYPE")), kind) << qPrintable(sink.shown.value(0).text);
    }
    EXPECT_TRUE(sink.shown.isEmpty());
}
