#include "reservefixture.h"

#include "cp949.h"
#include "keepingtag.h"
#include "receiptprinter.h"
#include "slipexpect.h"


// Two orders of shop 01: order 001 with a line of two reserved units whose line carries two
// alterations and a line of one secured unit; order 002 with one unit whose alteration is done.
class KeepingTagTest : public ReserveFixture {
protected:
    void SetUp() override
    {
        ReserveFixture::SetUp();
        if (HasFatalFailure())
            return;
        printer.setEndWait(0);

        Head h;
        h.ordDt = today;
        h.handDt = "20261215";
        h.cust = u("홍길동");
        h.tel = "010-1234-5678";
        h.billNo = "A0001";
        h.receiptNo = "00017";
        h.memo = u("금요일 오후 방문, 바지 기장 확인 후 연락 요망합니다 꼭");
        head(h);
        Line l;
        l.ordDt = today;
        const QString altered = line(l);
        exec("UPDATE S_ORDERDETAIL SET CNT = 2 WHERE DETAILSEQ = 1");
        l.detailSeq = 2;
        l.item = "NB02";
        l.size = "80";
        const QString plain = line(l);
        exec("UPDATE S_ORDERDETAIL SET UNIFORMNM = ? WHERE DETAILSEQ = 2", {u("아주긴이름의교복바지입니다\x1b!")});
        for (int reseq : {1, 2}) {
            Unit x;
            x.ordDt = today;
            x.pkey = altered;
            x.reseq = reseq;
            x.reserveDt = kPending;
            x.repairDt = kPending;
            unit(x);
        }
        Unit x;
        x.ordDt = today;
        x.pkey = plain;
        x.reserveDt = QString("20261214");
        unit(x);
        exec("INSERT INTO S_REPAIR (COMPANY, STORECD, ORDDT, ORDSEQ, PKEY, REPAIRSEQ, REPAIRITM, REPAIRDTL1, REPAIRDTL2, "
             "REPAIRDTL3, REPAIRDTL4, REPAIRSIZE, REPAIRUNIT, REPAIRMEMO, USEYN) VALUES "
             "('01', '01', ?, '001', ?, 1, ?, '2', NULL, 'x', '', '3', 'cm', ?, 'Y'), "
             "('01', '01', ?, '001', ?, 2, ?, '', '', '', '', '', '', '', 'Y'), "
             "('01', '01', ?, '001', ?, 3, ?, '', '', '', '', '', '', '', 'N')",
             {today, altered, u("기장"), u("급함"), today, altered, u("소매"), today, altered, u("지운것")});

        // Texts of their own, so that the slip's bytes stay those of any year.
        exec("UPDATE S_ORDERDETAIL SET ST = '5N', SIZE = '95' WHERE DETAILSEQ = 1");
        exec("UPDATE S_ORDERDETAIL SET ST = '5N' WHERE DETAILSEQ = 2");
        Head h2 = h;
        h2.ordSeq = "002";
        h2.cust = u("김철수");
        h2.receiptNo = "00018";
        h2.memo = "";
        head(h2);
        Line l2;
        l2.ordDt = today;
        l2.ordSeq = "002";
        const QString second = line(l2);
        exec("UPDATE S_ORDERDETAIL SET ST = '4N', SIZE = '100' WHERE ORDSEQ = '002'");
        Unit y2;
        y2.ordDt = today;
        y2.ordSeq = "002";
        y2.pkey = second;
        y2.repairDt = QString("20261210");
        y2.reserveDt = QString("");
        unit(y2);
    }

    ReceiptPrinter printer{shop};
};

// The slips' bytes: two tags, the first listing all three units of its order, each altered unit
// with both live alterations, cut texts and a control character dropped; rows of one order that
// follow each other share a tag, and every row is unticked.
TEST_F(KeepingTagTest, TagsPrintEveryLiveUnitOfEachOrder)
{
    KeepingTag tag(shop, printer);
    const TagRun run = tag.print({{1, today, "001"}, {2, today, "001"}, {4, today, "002"}}, KeepingTag::Caller::TagButton);
    EXPECT_TRUE(run.outcome.ok());
    EXPECT_EQ(run.done, QList<int>({1, 2, 4}));
    const QByteArray bytes = printed();
    EXPECT_EQ(bytes, golden(QStringLiteral("keeping_tags.bin"), bytes));

    // The first tag as text: its units in line and unit order, each alteration once under its unit.
    const QString first = tag.tagText(*tag.units(today, "001"));
    const QString yd = QStringLiteral("5");
    EXPECT_TRUE(first.contains(gfPrtPad(yd + u("N 자켓남"), 22) + gfPrtPad("95", 5, " ", "RT") + gfPrtPad(u("□"), 5, " ", "RT")
                               + gfPrtPad(u("□"), 7, " ", "RT") + "\r\n"
                               + gfPrtPad(u("o  기장 2x 3 cm급함"), 42) + "\r\n" + gfPrtPad(u("o  소매"), 42) + "\r\n"
                               + gfPrtPad(yd + u("N 자켓남"), 22)));
    EXPECT_TRUE(first.contains(gfPrtPad(yd + u("N 아주긴이름의교복바지입니다!"), 22) + gfPrtPad("80", 5, " ", "RT")
                               + gfPrtPad(u("■"), 5, " ", "RT") + gfPrtPad("", 7, " ", "RT") + "\r\n"));
    EXPECT_FALSE(first.contains(u("지운것")));
    EXPECT_TRUE(first.contains("2026.12.15" + sp(16) + gfPrtPad("A0001", 16, " ", "RT")));
    EXPECT_TRUE(first.endsWith(gfPrtPad("MEMO", 42) + "\r\n" + gfPrtPad(u("금요일 오후 방문, 바지 기장 확인 후 연락 요망합니다 꼭"), 42) + "\r\n"));
}

// Interleaved orders give the first order a second tag; a row whose order has no live unit is
// unticked without a tag and leaves the tag before it open; no row, no slip.
TEST_F(KeepingTagTest, InterleavedOrdersAndOrdersWithoutUnits)
{
    KeepingTag tag(shop, printer);
    EXPECT_TRUE(tag.print({}, KeepingTag::Caller::TagButton).done.isEmpty());
    EXPECT_TRUE(printed().isEmpty());
    const QList<TagPick> picks{{1, today, "001"}, {2, today, "002"}, {3, today, "001"}};
    EXPECT_EQ(tag.print(picks, KeepingTag::Caller::TagButton).done, QList<int>({1, 2, 3}));
    EXPECT_EQ(printed().count(QByteArray("\x1bi")), 3);
    exec("UPDATE S_REPAIRDETAIL SET USEYN = 'N' WHERE ORDSEQ = '002'");
    EXPECT_EQ(tag.print(picks, KeepingTag::Caller::TagButton).done, QList<int>({2, 1, 3}));
    EXPECT_EQ(printed().count(QByteArray("\x1bi")), 4);
}

// A printer that cannot be opened keeps every row ticked and says so once, in the caller's words.
TEST_F(KeepingTagTest, APrinterThatFailsKeepsTheTicks)
{
    home.setIni(QStringLiteral("PRINTER/RECEIPTFILE"), home.filePath(QStringLiteral("missing/dir/receipts.prn")));
    KeepingTag tag(shop, printer);
    TagRun run = tag.print({{1, today, "001"}, {2, today, "002"}}, KeepingTag::Caller::TagButton);
    EXPECT_TRUE(run.done.isEmpty());
    EXPECT_TRUE(run.outcome.isRefused());
    EXPECT_EQ(run.outcome.text, u("프린터에 문제가 생겨 키핑 태그 출력을 못 합니다.\r\nTAG 버튼으로 다시 출력하세요."));
    run = tag.print({{1, today, "001"}}, KeepingTag::Caller::AfterSecuring);
    EXPECT_EQ(run.outcome.text, u("정상적으로 예약확보가 완료되었습니다.\r\n하지만 프린터에 문제가 생겨 키핑 태그 출력을 못 합니다.\r\n"
                                  "TAG 버튼으로 다시 출력하세요."));
    shop.prtType = "";
    EXPECT_TRUE(tag.print({{1, today, "001"}}, KeepingTag::Caller::TagButton).outcome.isRefused());
}

// A read failing on the second order prints the first order's tag, then ends: that row and the
// later ones keep their ticks.
TEST_F(KeepingTagTest, AFailedReadPrintsThePendingTagAndEnds)
{
    class FailingSecond : public KeepingTag {
    public:
        using KeepingTag::KeepingTag;
        std::optional<QList<TagUnit>> units(const QString& ordDt, const QString& ordSeq) override
        {
            if (ordSeq == QLatin1String("002"))
                return std::nullopt;
            return KeepingTag::units(ordDt, ordSeq);
        }
    };
    FailingSecond tag(shop, printer);
    const TagRun run = tag.print({{1, today, "001"}, {2, today, "002"}, {3, today, "001"}}, KeepingTag::Caller::TagButton);
    EXPECT_TRUE(run.outcome.isFailed());
    EXPECT_EQ(run.done, QList<int>({1}));
    EXPECT_EQ(printed().count(QByteArray("\x1bi")), 1);
}
