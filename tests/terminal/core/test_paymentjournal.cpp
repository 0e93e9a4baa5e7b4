/*
 * These tests check the payment journal, a file that holds card approvals and cancels until they
 * are stored in the database. An entry gets its id when it is appended, and that id later marks it
 * as stored or as an approval to cancel. Several tests read the file through a second
 * PaymentJournal, so what they compare comes from the disk and not from memory. The remaining
 * cases cover a line cut short, a line without the later fields, and a path that cannot be
 * written.
 */
#include "paymentjournal.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// An approval of 50,000 on order 20261215/007. The cells hold the row as the grid shows it, with
// grouped amounts, and the fields after them repeat its values with the amount as plain digits.
// The id stays empty until append() fills it in.
PaymentJournalEntry approvalEntry(const QString& appNo)
{
    PaymentJournalEntry e;
    e.company = QStringLiteral("01");
    e.storeCd = QStringLiteral("10");
    e.ordDt = QStringLiteral("20261215");
    e.ordSeq = QStringLiteral("007");
    e.cells = QStringList{QStringLiteral("카드"), QStringLiteral("50,000"), QStringLiteral("시험카드"), QStringLiteral("941061******7890"),
                          appNo, QStringLiteral("일시불"), QStringLiteral("50,000"), {}, {}, {}, {}, QStringLiteral("Y"),
                          QStringLiteral("261215103000")};
    e.appNo = appNo;
    e.amount = QStringLiteral("50000");
    e.maskedCard = QStringLiteral("941061******7890");
    e.appDtTm = QStringLiteral("261215103000");
    return e;
}

// A cancel has an approval number of its own, 22223333, and names the one it takes back, 11112222,
// in cell 9 and in cancelledAppNo. The minus sign is only in the cell: amount stays 50000, and
// kind tells the direction.
PaymentJournalEntry cancelEntry()
{
    PaymentJournalEntry e = approvalEntry(QStringLiteral("22223333"));
    e.kind = PaymentJournalEntry::Kind::Cancel;
    e.cells[0] = QStringLiteral("카드취소");
    e.cells[6] = QStringLiteral("-50,000");
    e.cells[9] = QStringLiteral("11112222");
    e.cancelMarks = {QStringLiteral("Y"), QStringLiteral("261214093000"), QStringLiteral("20261215")};
    e.cancelledAppNo = QStringLiteral("11112222");
    return e;
}

class PaymentJournalTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }
    // Each test has its own temporary folder, so the file does not exist until the first append.
    QString file() const { return dir.path() + QStringLiteral("/PaymentJournal"); }

    QTemporaryDir dir;
};

TEST_F(PaymentJournalTest, EntriesStayLeftOverUntilMarkedStored)
{
    PaymentJournal journal(file());
    PaymentJournalEntry approval = approvalEntry(QStringLiteral("11112222"));
    PaymentJournalEntry cancel = cancelEntry();
    ASSERT_TRUE(journal.append(approval));
    ASSERT_TRUE(journal.append(cancel));
    EXPECT_FALSE(approval.id.isEmpty());
    // The ids must differ, as markStored() has nothing else to tell the two entries apart.
    EXPECT_NE(approval.id, cancel.id);

    // Read back by another instance, as the next start of the program would.
    EXPECT_EQ(PaymentJournal(file()).leftovers(), (QList<PaymentJournalEntry>{approval, cancel}));

    ASSERT_TRUE(journal.markStored(approval.id));
    EXPECT_EQ(PaymentJournal(file()).leftovers(), QList<PaymentJournalEntry>{cancel});

    ASSERT_TRUE(journal.markStored(cancel.id));
    EXPECT_TRUE(journal.leftovers().isEmpty());
    // QFile gives size 0 for a missing file too, so this holds whether the file is emptied or
    // removed.
    EXPECT_EQ(QFile(file()).size(), 0);  // nothing left to keep
}

// An approval to cancel is no leftover to store, and outlives every other entry's store (the
// file is emptied only once nothing at all waits); one written before write counts were kept
// reads as of an unknown count.
TEST_F(PaymentJournalTest, AnApprovalToCancelLeavesTheLeftoversAndStaysUntilMarkedStored)
{
    PaymentJournal journal(file());
    PaymentJournalEntry orphan = approvalEntry(QStringLiteral("11112222"));
    orphan.writeVer = 4;
    PaymentJournalEntry other = approvalEntry(QStringLiteral("33334444"));
    ASSERT_TRUE(journal.append(orphan));
    ASSERT_TRUE(journal.append(other));
    // The entry moves from one list to the other and is not in both, so it cannot be stored as a
    // payment while it waits to be cancelled.
    ASSERT_TRUE(journal.markToCancel(orphan.id));
    EXPECT_EQ(PaymentJournal(file()).leftovers(), QList<PaymentJournalEntry>{other});
    EXPECT_EQ(PaymentJournal(file()).toCancel(), QList<PaymentJournalEntry>{orphan});

    ASSERT_TRUE(journal.markStored(other.id));
    EXPECT_EQ(PaymentJournal(file()).toCancel(), QList<PaymentJournalEntry>{orphan});
    ASSERT_TRUE(journal.markStored(orphan.id));
    EXPECT_TRUE(journal.toCancel().isEmpty());
    EXPECT_EQ(QFile(file()).size(), 0);

    // The file is empty by now, so this line written by hand is its only entry. It has no write
    // count, and the journal object already in use has to read it from the disk.
    QFile old(file());
    ASSERT_TRUE(old.open(QIODevice::Append));
    old.write(R"({"id":"e1","company":"01","storeCd":"10","ordDt":"20261215","ordSeq":"007","kind":"approval","cells":["카드"],"appNo":"9"})"
              "\n");
    old.close();
    const QList<PaymentJournalEntry> read = journal.leftovers();
    ASSERT_EQ(read.size(), 1);
    EXPECT_EQ(read.at(0).writeVer, -1);
    EXPECT_EQ(read.at(0).appNo, QStringLiteral("9"));
}

TEST_F(PaymentJournalTest, ALineCutShortIsSkippedAndTheNextAppendStillCounts)
{
    PaymentJournal journal(file());
    PaymentJournalEntry kept = approvalEntry(QStringLiteral("11112222"));
    PaymentJournalEntry torn = approvalEntry(QStringLiteral("33334444"));
    ASSERT_TRUE(journal.append(kept));
    const qint64 before = QFile(file()).size();
    ASSERT_TRUE(journal.append(torn));
    // The cut falls 40 bytes into the second line, so the file ends in half an entry without a
    // line end.
    ASSERT_TRUE(QFile::resize(file(), before + 40));  // the power failed in the middle of the line

    EXPECT_EQ(journal.leftovers(), QList<PaymentJournalEntry>{kept});

    // The new entry must start on a line of its own. Joined to the torn piece it would be
    // unreadable and lost with it.
    PaymentJournalEntry after = cancelEntry();
    ASSERT_TRUE(journal.append(after));
    EXPECT_EQ(journal.leftovers(), (QList<PaymentJournalEntry>{kept, after}));
}

TEST_F(PaymentJournalTest, LivesUnderTheBaseFolderAndSaysWhenItCannotWrite)
{
    // The folder does not exist yet and has a space in its name, so append() only succeeds if it
    // gets created. The variable is unset right after construction, which means the journal must
    // have settled its path by then.
    qputenv("QUELMO_HOME", (dir.path() + QStringLiteral("/new home")).toUtf8());
    PaymentJournal journal;
    qunsetenv("QUELMO_HOME");
    EXPECT_EQ(journal.path(), dir.path() + QStringLiteral("/new home/PaymentJournal"));
    PaymentJournalEntry e = approvalEntry(QStringLiteral("11112222"));
    EXPECT_TRUE(journal.append(e));
    EXPECT_EQ(journal.leftovers().size(), 1);

    // A folder where the file should be.
    PaymentJournal blocked(dir.path());
    EXPECT_FALSE(blocked.append(e));
    EXPECT_FALSE(blocked.errorString().isEmpty());
    // Reading a path that is no file gives an empty list, so a caller learns of the trouble from
    // append() and errorString().
    EXPECT_TRUE(blocked.leftovers().isEmpty());
}

}  // namespace
