/*
 * Takes the sale screen from a school level down to a line in the sale grid. A level button lists
 * schools, a school pick looks up its contract and opens the customer window, a season button
 * loads the item buttons, an item pick selects a model year, which loads sizes and prices, and a
 * size press adds or raises a line through SaleEntry. Every step leaves its choice in members and
 * in m_session.order for the next to read, so the order of steps matters. Handlers also call one
 * another by button index, and tag strings remember which panels are open.
 */
#include "frmsale01.h"

#include "salescreenlook.h"
#include "terminalsession.h"

#include "busyguard.h"
#include "frmcustomer.h"
#include "spreadgrid.h"
#include "storecontext.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace salescreen;

// Buttons 0 to 5 pick level and gender, 6 clears the sale, 7 and 8 pick the season, 9 and 10
// toggle the extra-item and special-size panels. Other handlers pass an index here to reuse a
// branch. Nothing happens while saleBusy is set.
void frmSale01::cmdRthBtn_Click(int index)
{
    if (m_session.order.saleBusy || index < 0 || index > 10)
        return;
    if (index <= 5) {
        for (int i = 0; i < 6; ++i) plain(cmdRthBtn[size_t(i)]);
        const LevelButton& b = SaleEntry::levelButton(index);
        m_session.pickSchoolKind = b.caption;
        m_session.order.schDiv = b.gender;
        m_session.order.schLev = b.level;
        lblSchool[1]->setText(b.genderText);
        schoolLevelTag = m_session.order.schLev;
        sSchoolBtnView(index);
    }
    if (index == 6) {
        Frame7->hide();
        frame7Tag.clear();
        // The level buttons were disabled when the school panel opened, so clearing the sale has
        // to enable them again.
        for (int i = 0; i < 6; ++i) cmdRthBtn[size_t(i)]->setEnabled(true);
        sSaleClear();
        return;
    }
    if (index == 10) {
        for (QLineEdit* box : txtSIZE) box->clear();
        txtSizeMemo->clear();
    }
    refreshOpenOrder();
    if (index == 7 || index == 8) {
        paint(cmdRthBtn[size_t(index)], kChosen);
        plain(cmdRthBtn[size_t(index == 7 ? 8 : 7)]);
        msSeason = index == 7 ? QStringLiteral("N") : QStringLiteral("S");
        sUniformBtnView(m_session.order.schoolCd, m_session.order.schDiv, msSeason);
        // The old size captions belong to the item picked before the season changed.
        // cmdSiBtn_Click ignores blank buttons, so none of these sizes can be sold until an item
        // is picked again.
        for (int i = 0; i < 24; ++i) {
            cmdSiBtn[size_t(i)]->setText(QString());
            paint(cmdSiBtn[size_t(i)], kSize);
        }
    } else if (index == 9) {
        // Opens only from the closed state and with more than 18 main items. With 18 or fewer the
        // click ends in the closing branch.
        if (extraItemsTag.isEmpty() && m_items.main.size() > 18) {
            Frame3->raise();
            Frame3->show();
            paint(cmdRthBtn[9], kChosen);
            extraItemsTag = QStringLiteral("F");
        } else {
            Frame3->hide();
            plain(cmdRthBtn[9]);
            extraItemsTag.clear();
        }
    } else if (index == 10) {
        // An empty tag means the panel is closed. Callers that want it shut put "A" in the tag
        // first, which sends them to the hiding branch whatever the state was.
        if (specialSizeTag.isEmpty()) {
            Frame4->raise();
            Frame4->show();
            paint(cmdRthBtn[10], kChosen);
            specialSizeTag = QStringLiteral("F");
        } else {
            Frame4->hide();
            plain(cmdRthBtn[10]);
            specialSizeTag.clear();
        }
    }
}

void frmSale01::sSchoolBtnView(int index)
{
    m_schools.clear();
    for (QPushButton* b : cmdSchool) {
        b->setText(QString());
        b->hide();
    }
    QList<SchoolButton> found;
    const Outcome r = whileBusy([&] { return m_logic.schools(index, &found); });
    // The list can hold schools even when the outcome reports too many of them, so the buttons are
    // filled before the outcome is tested.
    m_schools = found;
    for (int i = 0; i < found.size(); ++i) {
        cmdSchool[size_t(i)]->setText(found.at(i).name);
        cmdSchool[size_t(i)]->show();
    }
    gsShowOutcome(r);
    if (!r.ok())
        return;
    // The level stays locked while its schools are offered. The tag keeps the level's button
    // index, which Select_View reads back.
    for (int i = 0; i < 6; ++i) cmdRthBtn[size_t(i)]->setEnabled(false);
    frame7Tag = QString::number(index);
    Frame7->raise();
    Frame7->show();
}

// Buttons without a caption are ignored, which covers those left over by a short school list. The
// school goes into the order before the contract lookup, because the lookup and the customer
// window both take its code from there.
void frmSale01::cmdSchool_Click(int index)
{
    if (index < 0 || index >= 60 || cmdSchool[size_t(index)]->text().isEmpty())
        return;
    const QString name = cmdSchool[size_t(index)]->text();
    lblSchool[0]->setText(name);
    lblSchool[2]->setText(name);
    m_session.order.schoolCd = schoolCodeOf(index);
    m_session.order.schoolNm = name;
    // The hold button tells a school choice from the held-order box's answer by this.
    m_session.pick.waitNo = m_session.order.schoolCd;
    const auto contract = whileBusy([&] { return m_logic.contract(m_session.order.schoolCd, msSeason); });
    // The outer optional is empty when the read failed, and the customer window is then not
    // opened. The inner one is empty when the school has no contract, which resets the sale to a
    // general one with a transfer of 0.
    if (!contract)
        return;
    if (*contract) {
        const Contract& c = **contract;
        cmdTopBtn[1]->setText(c.kindName);
        transferYearTag = c.year;
        paint(cmdTopBtn[1], kChosen);
        Shape22->setStyleSheet(QStringLiteral("QFrame { background: %1; }").arg(kChosen));
        showValue(2, c.price1);
        m_session.order.g2bAmt = m_session.order.g2bPrice = c.price1;
        m_session.order.g2bYear = c.year;
        m_session.order.g2bSeason = c.season;
    } else {
        cmdTopBtn[1]->setText(kGeneralSale);
        transferYearTag.clear();
        paint(cmdTopBtn[1], QStringLiteral("white"));
        Shape22->setStyleSheet(QStringLiteral("QFrame { background: white; }"));
        showValue(2, 0);
        m_session.order.g2bAmt = m_session.order.g2bPrice = 0;
        m_session.order.g2bYear.clear();
        m_session.order.g2bSeason.clear();
    }
    frmCustomer customer(m_session, this, name, m_session.order.schoolCd, lblSchool[1]->text(), schoolLevelTag);
    customer.exec();
    showCustomerChoice(customer.choice());
}

// Closes the school panel and finishes the level choice. Unless the answer is "NO", it presses the
// button of the store's season, which loads the item buttons for the school now in the order.
void frmSale01::Select_View(const QString& search)
{
    if (frame7Tag.isEmpty())
        return;
    Frame7->hide();
    const int level = frame7Tag.toInt();
    if (search != QLatin1String("NO")) {
        paint(cmdRthBtn[size_t(level)], kChosen);
        cmdRthBtn_Click(m_session.store.season == QLatin1String("N") ? 7 : 8);
    } else {
        plain(cmdRthBtn[size_t(level)]);
    }
}

void frmSale01::sUniformBtnView(const QString& schoolCd, const QString& gender, const QString& season)
{
    const std::optional<ItemButtons> items = m_logic.itemButtons(schoolCd, gender, season);
    // After a failed read the old captions and the old m_items stay together, so a button index
    // still matches its entry.
    if (!items)
        return;
    m_items = *items;
    for (int i = 0; i < SaleEntry::kItemButtons; ++i) {
        // Buttons past the end of the list get an empty caption, and the click handlers treat that
        // as no item.
        cmdUfBtn[size_t(i)]->setText(i < m_items.main.size() ? caption(m_items.main.at(i).text) : QString());
        paint(cmdUfBtn[size_t(i)], kItem);
    }
    for (int i = 0; i < SaleEntry::kSeparateButtons; ++i) {
        cmdSMBtn[size_t(i)]->setText(i < m_items.separate.size() ? caption(m_items.separate.at(i).text) : QString());
        plain(cmdSMBtn[size_t(i)]);
    }
}

void frmSale01::cmdUfBtn_Click(int index)
{
    if (index == 35) {
        plain(cmdRthBtn[9]);
        extraItemsTag.clear();
        Frame3->hide();
        return;
    }
    if (index < 0 || index >= SaleEntry::kItemButtons || cmdUfBtn[size_t(index)]->text().isEmpty() || index >= m_items.main.size())
        return;
    const ItemButton& item = m_items.main.at(index);
    msUniformCd = item.code;
    msUniformNm = QString(item.text).replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    msSizeTab = item.sizeTab;
    msUniformKind = QStringLiteral("1");
    // A main item starts again at the store's sale year with no reservation or repair mark,
    // whatever the previous item used.
    msYear = m_session.store.saleYear;
    msReserve.clear();
    msRepair.clear();
    itemCodeTag = msUniformCd;
    itemNameTag = msUniformNm;
    sizeTabTag = msSizeTab;
    // Forces the toggle into its closing branch, which also empties the measurement boxes left
    // from the previous item.
    specialSizeTag = QStringLiteral("A");
    cmdRthBtn_Click(10);
    for (int i = 0; i < SaleEntry::kItemButtons; ++i) paint(cmdUfBtn[size_t(i)], kItem);
    paint(cmdUfBtn[size_t(index)], kChosen);
    for (QPushButton* b : cmdSMBtn) plain(b);
    sYearBtnPick(msYear);
}

void frmSale01::cmdSMBtn_Click(int index)
{
    if (index < 0 || index >= SaleEntry::kSeparateButtons || cmdSMBtn[size_t(index)]->text().isEmpty()
        || index >= m_items.separate.size())
        return;
    const ItemButton& item = m_items.separate.at(index);
    msUniformCd = item.code;
    msUniformNm = QString(item.text).replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    msSizeTab = item.sizeTab;
    msUniformKind = QStringLiteral("3");
    // A separate item keeps the year already chosen, unlike a main item, so it can follow the
    // garment sold before it.
    if (msYear.isEmpty())
        msYear = m_session.store.saleYear;
    for (int i = 0; i < SaleEntry::kItemButtons; ++i) paint(cmdUfBtn[size_t(i)], kItem);
    for (QPushButton* b : cmdSMBtn) plain(b);
    paint(cmdSMBtn[size_t(index)], kChosen);
    sYearBtnPick(msYear);
    // Adds the item at once in the size on button 1, if that button has a caption. mbSmAutoAdd set
    // to false holds back a single click only, since the flag is raised again below.
    if (!cmdSiBtn[1]->text().isEmpty() && mbSmAutoAdd)
        cmdSiBtn_Click(1);
    mbSmAutoAdd = true;
}

// Presses the year button with this caption. A year that is on none of the five buttons changes
// nothing, so no sizes or prices are loaded for it.
void frmSale01::sYearBtnPick(const QString& year)
{
    for (int i = 1; i <= 5; ++i)
        if (cmdYYBtn[size_t(i)]->text() == year) {
            cmdYYBtn_Click(i);
            return;
        }
}

void frmSale01::cmdYYBtn_Click(int index)
{
    if (index == 0) {
        // The reservation picker and the customer information arrive with their own windows.
        if (itemCodeTag.trimmed().isEmpty() || m_session.order.schoolCd.trimmed().isEmpty())
            return;
        if (lblSchool[3]->text().trimmed().isEmpty() || lblSchool[4]->text().trimmed().isEmpty()) {
            showPopup(QStringLiteral("frmCustomerShr"));
            return;
        }
        // While this flag is false, cmdSiBtn_Click marks lines with the reservation mark "A". It
        // is raised again right after the popup so that later size presses are direct sales.
        mbDirectSale = false;
        showPopup(QStringLiteral("frmSaleReserve"));
        mbDirectSale = true;
        return;
    }
    if (index < 1 || index > 5)
        return;
    for (int i = 1; i <= 5; ++i) paint(cmdYYBtn[size_t(i)], kYear);
    paint(cmdYYBtn[size_t(index)], kChosen);
    msYear = cmdYYBtn[size_t(index)]->text();
    msSt = SaleEntry::modelYearCode(msYear, msSeason);
    // Has to come before the price lookup, because it reloads m_prices for the current item.
    sSizeBtnView(msSizeTab, msYear);
    const YearPrices p = SaleEntry::pricesOf(m_prices, msYear);
    mnBPrice = p.regular;
    mnSPrice = p.special;
}

void frmSale01::sSizeBtnView(const QString& sizeTab, const QString& year)
{
    for (QLineEdit* box : txtSIZE) box->clear();
    txtSizeMemo->clear();
    for (int i = 0; i < 24; ++i) paint(cmdSiBtn[size_t(i)], kSize);
    const std::optional<QStringList> labels = m_logic.sizeLabels(sizeTab, year, m_session.order.schLev);
    if (!labels)
        return;
    m_sizes = *labels;
    for (int i = 0; i < 24; ++i) cmdSiBtn[size_t(i)]->setText(i < m_sizes.size() ? m_sizes.at(i) : QString());
    const std::optional<QList<YearPrices>> prices = m_logic.prices(m_session.order.schoolCd, msUniformCd);
    if (!prices)
        return;
    // pricesOf gives 0 for both prices of a year it cannot find, so an item without prices sells
    // at 0 rather than at the previous item's price.
    m_prices = prices->isEmpty() ? QList<YearPrices>{YearPrices{}} : *prices;
}

// Buttons 0 to 23 are sizes, 24 closes the special-size panel, and 25 adds a line with both prices
// at 0.
void frmSale01::cmdSiBtn_Click(int index)
{
    if (index == 24) {
        specialSizeTag = QStringLiteral("A");
        cmdRthBtn_Click(10);
        return;
    }
    if (index < 0 || index > 25 || msUniformCd.isEmpty() || cmdSiBtn[size_t(index)]->text().trimmed().isEmpty())
        return;
    msSize = cmdSiBtn[size_t(index)]->text();
    msSt = SaleEntry::modelYearCode(msYear, msSeason);
    msReserve = mbDirectSale ? QString() : QStringLiteral("A");

    LineChoice c;
    c.schoolCd = m_session.order.schoolCd;
    c.schoolName = lblSchool[0]->text();
    c.itemCd = msUniformCd;
    c.itemName = msUniformNm;
    c.year = msYear;
    c.season = msSeason;
    c.sizeTab = msSizeTab;
    c.size = msSize;
    c.priceGb = msPriceGb;
    c.give = msGiveYn;
    c.reserve = msReserve;
    c.repair = msRepair;
    GridRows rows = lines();
    const int current = SP1->activeRow();
    // A new line refreshes sizes and prices first, which also empties the measurement boxes.
    const bool repeat = current >= 1 && current <= rows.size()
                        && cell(rows.at(current - 1), salecol::Key)
                               == SaleEntry::lineKey(SaleEntry::lineKeyNumber(cell(rows.at(current - 1), salecol::Key)), c);
    if (!repeat) {
        sSizeBtnView(msSizeTab, msYear);
        const YearPrices p = SaleEntry::pricesOf(m_prices, msYear);
        mnBPrice = index == 25 ? 0 : p.regular;
        mnSPrice = index == 25 ? 0 : p.special;
    }
    c.regular = mnBPrice;
    c.special = mnSPrice;
    for (int i = 0; i < 5; ++i) c.measures[size_t(i)] = txtSIZE[size_t(i)]->text();
    c.sizeMemo = txtSizeMemo->text();
    const LineChange change = SaleEntry::addLine(rows, current, c);
    if (change.added)
        SP1->setMaxRows(change.row);
    // addLine works on a copy of the grid's rows, so the one row it changed or appended is written
    // back here.
    writeLine(change.row, rows.at(change.row - 1));
    SP1->setActiveCell(1, change.row);
    SP1->selectRow(change.row);
    for (int i = 0; i < 24; ++i) paint(cmdSiBtn[size_t(i)], kSize);
    paint(cmdSiBtn[size_t(index)], kChosen);
    msSize = SP1->text(change.row, salecol::Size);
    mnQty = SaleEntry::lineFigures(rows.at(change.row - 1)).qty;
    // Alteration lines of the line show its piece count.
    const QString key = SP1->text(change.row, salecol::Key);
    for (int r = 1; r <= SP3->DataRowCnt(); ++r)
        if (SP3->text(r, 1) == key)
            SP3->setText(r, 2, QString::number(mnQty) + QLatin1Char('p'));
    sSpTotView();
}

void frmSale01::lblSchoolYY_Click(int index)
{
    if (index == 0) {
        const QStringList grades = SaleEntry::gradeCaptions(m_session.order.schLev, m_session.store.saleYear);
        for (int i = 1; i <= 6; ++i) {
            const bool shown = i <= grades.size();
            lblSchoolYY[size_t(i)]->setText(shown ? caption(grades.at(i - 1)) : QString());
            lblSchoolYY[size_t(i)]->setVisible(shown);
        }
        Frame5->raise();
        Frame5->show();
        return;
    }
    if (index < 1 || index > 6)
        return;
    const QString text = lblSchoolYY[size_t(index)]->text();
    lblSchoolYY[0]->setText(text);
    // The two digits after the bracket are the entry year: a caption with [23] gives the tag 23
    // and the order year 2023.
    const qsizetype open = text.indexOf(QLatin1Char('['));
    gradeYearTag = open >= 0 ? text.mid(open + 1, 2) : QString();
    Frame5->hide();
    m_session.order.ordYear = QStringLiteral("20") + gradeYearTag;
}

void frmSale01::cmdMenuBtn_Click(int index)
{
    static const char* forms[] = {"frmTORVA340", "frmTORVA315", "frmTORVA320"};
    if (index >= 0 && index < 3)
        showPopup(QLatin1String(forms[index]));
    Frame9->hide();
}
