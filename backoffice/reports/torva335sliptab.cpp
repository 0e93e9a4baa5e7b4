/*
 * Lists sale slips for the chosen filters, keeps a totals line above them, and deletes the slips
 * ticked in the list. sTabInit has to run first, since it lays out the grid that the other methods
 * address by column number. A brand or shop change reaches storeChanged through the base class,
 * which empties the grid and reloads the school choices. cmdViewSale1_Click turns the filters into
 * a query, fills the grid from row 2 and ends in sSlipTotView for row 1. cmdViewSale2_Click reads
 * the ticks and the hidden key columns back from that grid, then runs the query again.
 */
#include "torva335sliptab.h"

#include "busyguard.h"
#include "formkit.h"
#include "layouthelpers.h"
#include "login.h"
#include "messages.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

using namespace formkit;

namespace {

constexpr long kTotalYellow = 12648447;
// Columns count from 1. The last three have width 0: they carry the shop, date and sequence of a
// slip, so a deletion can read its key back from the row.
constexpr int kSlipCols = 21;
constexpr int kFirstAmountCol = 9;
constexpr int kLastAmountCol = 15;
constexpr int kCardCol = 11;
constexpr int kReasonCol = 17;
constexpr int kTickCol = 18;
constexpr int kStoreCol = 19;
constexpr int kOrdDtCol = 20;
constexpr int kOrdSeqCol = 21;
const QString kTotalLabel = QStringLiteral("항목별 합계");

}  // namespace

// The brand, shop and period widgets have to exist before filterRow is called, because brandBox,
// storeBox and periodBox wrap the pointers the make functions set. gridFrame fills in SP1 the same
// way, by reference.
TORVA335SlipTab::TORVA335SlipTab(Revenue& logic, RevenueChoices& choices) : TORVA335Tab(0, logic, choices)
{
    Frame1 = filterFrame(QStringLiteral("Frame1"));
    makeBrandAndStore(Frame1, 1200);
    cboSchool = combo(Frame1, QStringLiteral("cboSchool"), 1300);
    cboSaleGB = combo(Frame1, QStringLiteral("cboSaleGB_0"), 1000);
    makePeriod(Frame1);
    txtFullName = new QLineEdit(Frame1);
    txtFullName->setObjectName(QStringLiteral("txtFullName_0"));
    txtFullName->setMaxLength(25);
    txtFullName->setAlignment(Qt::AlignCenter);
    txtFullName->setMinimumWidth(gfTwipsToPixels(1000));
    cmdViewSale1 = button(QStringLiteral("매출조회"), QStringLiteral("cmdViewSale1"), Frame1);
    cmdViewSale2 = button(QStringLiteral("오류삭제"), QStringLiteral("cmdViewSale2"), Frame1);
    filterRow(Frame1,
              {brandBox(Frame1), storeBox(Frame1), box(QStringLiteral("학교"), Frame1, {cboSchool}),
               box(QStringLiteral("계정"), Frame1, {cboSaleGB}), periodBox(Frame1), box(QStringLiteral("이름"), Frame1, {txtFullName})},
              {cmdViewSale1, cmdViewSale2});
    Frame2 = gridFrame(QStringLiteral("Frame2"), SP1, QStringLiteral("SP1"));
    stack(Frame1)->addWidget(Frame2, 1);

    connect(cmdViewSale1, &QPushButton::clicked, this, [this] { cmdViewSale1_Click(); });
    connect(cmdViewSale2, &QPushButton::clicked, this, [this] { cmdViewSale2_Click(); });
}

void TORVA335SlipTab::layoutSlipGrid()
{
    // The order here fixes what a column number means. cmdViewSale1_Click fills the columns from a
    // field list in the same order, so a column added or moved needs both changed, along with the
    // column constants.
    QList<SpreadColumn> columns = twoRowColumns({
        {"판매전표", "매장", 14, "M"}, {"판매전표", "판매일 (Time)", 16, "M"}, {"판매전표", "발행No", 9, "M"},
        {"판매전표", "구분", 5, "M"}, {"인적사항", "학교", 10, "M"}, {"인적사항", "성별", 4, "M"},
        {"인적사항", "이름", 10, "M"}, {"인적사항", "전화", 13, "M"}, {"계정별 결제내역", "합계", 14, "R"},
        {"계정별 결제내역", "학교", 13, "R"}, {"계정별 결제내역", "카드", 13, "R"}, {"계정별 결제내역", "현금", 13, "R"},
        {"계정별 결제내역", "계좌", 13, "R"}, {"계정별 결제내역", "미수금", 13, "R"}, {"계정별 결제내역", "유통", 9, "R"},
        {"계정별 결제내역", "증빙", 4, "M"}, {"반품내역", "발생사유", 14, "L"}, {"선택", "선택", 4, "M"},
        {"STORECD", "STORECD", 0, "M"}, {"ORDDT", "ORDDT", 0, "M"}, {"ORDSEQ", "ORDSEQ", 0, "M"},
    });
    columns[kTickCol - 1].kind = spread::KindCheck;
    gsSpreadSetup(*SP1, columns, kTwoRows);
    SP1->setMaxRows(0);
    gsSpreadHeaderRowMerge(*SP1, 0);
    gsSpreadColsFrozen(*SP1, 8);
    // The frozen row is the totals line, which stays in view while the slips scroll.
    gsSpreadRowsFrozen(*SP1, 1);
    gsSpreadColMerge(*SP1, 1, 8);
}

void TORVA335SlipTab::sTabInit()
{
    layoutSlipGrid();
    cboSaleGB->clear();
    cboSaleGB->addItems({QStringLiteral("전체"), QStringLiteral("카드"), QStringLiteral("현금"), QStringLiteral("계좌"),
                         QStringLiteral("미수금"), QStringLiteral("반품")});
    cboSaleGB->setCurrentIndex(0);
    txtFullName->clear();
    // Runs last because it sets the brand combo with its signals on; the handlers that may follow
    // end in storeChanged, which touches the grid.
    sFilterInit();
}

void TORVA335SlipTab::storeChanged()
{
    SP1->setMaxRows(0);
    const QSignalBlocker quiet(cboSchool);
    cboSchool->clear();
    m_schools.clear();
    const std::optional<RecordSet> rs = m_logic.slipSchools(gsCompany, brandCode(), storeCode());
    // A failed read and a shop without schools end alike: the combo stays empty, its index is -1,
    // and the list query then runs without a school.
    if (!rs || rs->isEmpty())
        return;
    m_schools.resize(rs->rowCount() + 2);
    m_schools.setRow(0, QStringLiteral("*"), QStringLiteral(" "), QString());
    cboSchool->addItem(QStringLiteral(" "));
    for (int r = 0; r < rs->rowCount(); ++r) {
        // Shifted by one to match the combo, where entry 0 is the blank one: school r sits at
        // index r + 1 in both.
        m_schools.setRow(r + 1, rs->text(r, "SCHOOLCD"), rs->text(r, "SCHOOLNAME"), QString());
        cboSchool->addItem(rs->text(r, "SCHOOLNAME"));
    }
    cboSchool->setCurrentIndex(0);
}

void TORVA335SlipTab::cmdViewSale1_Click()
{
    Revenue::SlipFilter f;
    f.company = gsCompany;
    f.brand = brandCode();
    f.store = storeCode();
    const int school = cboSchool->currentIndex();
    f.school = school > 0 ? m_schools.code(school) : QString();
    // The combo's position is cast straight to SaleKind, so the two orders have to agree. An empty
    // combo gives -1, which the bound turns into 0.
    f.kind = Revenue::SaleKind(qBound(0, cboSaleGB->currentIndex(), 5));
    f.start = dtpStart->date();
    f.end = dtpEnd->date();
    f.name = txtFullName->text();

    RecordSet rs;
    {
        RedrawOff redraw{SP1};
        BusyCursor busy;
        // Going through 0 drops the old slips and their ticks; the one row then added is the
        // totals line. If the query fails, that line is what remains on screen.
        SP1->setMaxRows(0);
        SP1->setMaxRows(1);
        SP1->setText(1, 2, kTotalLabel);
        const Outcome r = m_logic.slipList(f, &rs);
        if (!r.ok()) {
            gsShowOutcome(r);
            return;
        }
        static const char* names[kSlipCols] = {"STORENAME", "SALETIME", "BILLNO", "SALEGB", "SCHOOLNAME", "GENDER",
                                               "CUSTNAME", "CUSTTEL", "SALEAMT", "G2BAMT", "CARDAMT", "CASHAMT",
                                               "ACCAMT", "CREDAMT", "DISTAMT", "PAYSIMBLE", "RETMEMO", nullptr,
                                               "STORECD", "ORDDT", "ORDSEQ"};
        for (int r = 0; r < rs.rowCount(); ++r) {
            const int row = SP1->MaxRows() + 1;
            SP1->setMaxRows(row);
            // Left to right matters: the reason in column 17 looks at the card cell in column 11
            // of the same row, which has to be written by then.
            for (int c = 1; c <= kSlipCols; ++c) {
                if (c == kTickCol) {
                    SP1->setValue(row, c, QStringLiteral("0"));
                    continue;
                }
                const QString field = QString::fromLatin1(names[c - 1]);
                if (c >= kFirstAmountCol && c <= kLastAmountCol) {
                    gsSpreadSetNumber(*SP1, row, c, rs.number(r, field), kRed, QStringLiteral("N"));
                } else if (c == kReasonCol) {
                    // A refund without a card part shows its reason in red.
                    if (SP1->text(row, kCardCol).isEmpty())
                        gsSpreadSetText(*SP1, row, c, rs.text(r, field).trimmed(), kRed);
                    else
                        gsSpreadSetTextColor(*SP1, row, c, rs.text(r, field).trimmed(), kRed, QString(), QStringLiteral("N"));
                } else {
                    gsSpreadSetTextColor(*SP1, row, c, rs.text(r, field).trimmed(), kRed, QStringLiteral("반품"), QStringLiteral("N"));
                }
            }
        }
    }
    sSlipTotView();
}

void TORVA335SlipTab::sSlipTotView()
{
    RedrawOff redraw{SP1};
    SP1->setEnabled(false);
    for (int c = kFirstAmountCol; c <= kLastAmountCol; ++c) {
        // Row 1 is left out of the sum because it holds the result; starting there would add the
        // previous total in.
        qint64 total = 0;
        for (int r = 2; r <= SP1->DataRowCnt(); ++r)
            total += SP1->number(r, c);
        gsSpreadSetNumber(*SP1, 1, c, total, kRed, QStringLiteral("N"));
    }
    gsSpreadRowBackColor(*SP1, 1, kTotalYellow);
    SP1->setEnabled(true);
}

void TORVA335SlipTab::cmdViewSale2_Click()
{
    QList<SlipDeletion::Slip> ticked;
    for (int r = 2; r <= SP1->DataRowCnt(); ++r) {
        if (SP1->value(r, kTickCol) != QLatin1String("1"))
            continue;
        ticked.append({SP1->text(r, kStoreCol), SP1->text(r, kOrdDtCol), SP1->text(r, kOrdSeqCol), SP1->text(r, 3)});
    }
    const Outcome check = m_deletion.checkTicked(ticked);
    if (!check.ok()) {
        gsShowOutcome(check);
        return;
    }
    if (gfMessage(96) != QLatin1String("OK"))
        return;
    const Outcome r = whileBusy([&] { return m_deletion.deleteSlips(gsCompany, ticked); });
    gsShowOutcome(r);
    // Whatever was deleted before a failure is gone: the list is read again so no tick stays on a
    // slip that no longer exists.
    cmdViewSale1_Click();
}
