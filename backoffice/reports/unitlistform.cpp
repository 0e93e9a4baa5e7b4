/*
 * Holds what the unit list screens share: filter boxes, the dependent brand, shop, school and item
 * lists, and the grid with the unit key behind each row. A derived constructor makes its widgets
 * and ends with finishList; formLoad then runs its sFormInit. Each view goes through startView and
 * showRows, which keep grid and keys in step, and afterMark repeats the last view once units were
 * marked.
 */
#include "unitlistform.h"

#include "busyguard.h"
#include "codelist.h"
#include "cp949input.h"
#include "formkit.h"
#include "layouthelpers.h"
#include "spreadgrid.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace unitlist {

QLineEdit* textBox(QWidget* parent, const QString& name, int bytes, int twips)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    e->setAlignment(Qt::AlignCenter);
    e->setFixedWidth(gfTwipsToPixels(twips));
    gsLimitCp949(e, bytes);
    return e;
}

void fillAll(QComboBox* box, CodeList& codes, const QList<ListEntry>& rows)
{
    // Listeners are not told of the refill, so the caller must do any follow-up itself.
    const QSignalBlocker quiet(box);
    box->clear();
    // One more than the rows, so a box index is also the code's row: with two schools, index 0 is
    // 전체 and index 2 is rows.at(1).
    codes.resize(rows.size() + 1);
    codes.setRow(0, QStringLiteral("*"), QStringLiteral("*"), QStringLiteral("*"));
    box->addItem(QStringLiteral("전체"));
    for (int i = 0; i < rows.size(); ++i) {
        codes.setRow(i + 1, rows.at(i).code, rows.at(i).name, QString());
        box->addItem(rows.at(i).name);
    }
    box->setCurrentIndex(0);
}

}  // namespace unitlist

using namespace formkit;
using namespace unitlist;

namespace {

constexpr int kLines = 40;

}  // namespace

UnitListScreen::UnitListScreen(int number, int cols, int tickCol) : BackOfficeScreen(number), m_cols(cols), m_tickCol(tickCol)
{
    disableButtons(QStringLiteral("TobToolBar1"), 2, 4);
    disableButtons(QStringLiteral("TobToolBar2"), 1, 3);
    Frame1 = new QGroupBox(body());
    Frame1->setObjectName(QStringLiteral("Frame1"));
}

void UnitListScreen::makePeriod()
{
    dtpEnd = dateBox(Frame1, QStringLiteral("dtpEnd_0"));
    dtpStart = dateBox(Frame1, QStringLiteral("dtpStart_0"));
}

void UnitListScreen::makeBrandAndStore()
{
    cboBrand = combo(Frame1, QStringLiteral("cboBrand_0"), 1500);
    cboStore = combo(Frame1, QStringLiteral("cboStore_0"), 1500);
}

void UnitListScreen::makeSchoolAndUniform()
{
    cboSchool = combo(Frame1, QStringLiteral("cboSchool"), 1700);
    cboUniform = combo(Frame1, QStringLiteral("cboUniform"), 1700);
}

QWidget* UnitListScreen::periodPair() { return rangeBox(Frame1, dtpEnd, dtpStart); }

// Frame2, cboBrand and cboStore must already exist, since they are used here unchecked.
void UnitListScreen::finishList(QLayout* bar)
{
    SP3 = new SpreadGrid(Frame2);
    SP3->setObjectName(QStringLiteral("SP3"));
    auto* list = new QVBoxLayout(Frame2);
    list->setContentsMargins(4, 2, 4, 2);
    list->addLayout(bar);
    list->addWidget(SP3, 1);

    auto* layout = new QVBoxLayout(body());
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(Frame1);
    layout->addWidget(Frame2, 1);
    gsResizeLayout1(this, Frame1, Frame2, SP3);

    connect(cboBrand, &QComboBox::currentIndexChanged, this, &UnitListScreen::cboBrand_Click);
    connect(cboStore, &QComboBox::currentIndexChanged, this, &UnitListScreen::cboStore_Click);
}

void UnitListScreen::formLoad()
{
    // Keeps cboBrand_Click quiet while sFormInit fills the brand list.
    m_loaded = false;
    sFormInit();
    m_loaded = true;
}

void UnitListScreen::sSpreadReset()
{
    blankLines(*SP3, kLines);
    // One empty key for each blank line keeps row r matched with key r - 1.
    m_keys = QList<UnitKey>(kLines);
}

void UnitListScreen::m_clear() { sSpreadReset(); }

QString UnitListScreen::codeAt(const QComboBox* box, const CodeList& codes)
{
    const int row = box->currentIndex();
    // No choice (-1), 전체 (0) and an index past the codes all give an empty string, meaning no
    // filter.
    return row < 1 || row > codes.lastRow() ? QString() : codes.code(row).trimmed();
}

void UnitListScreen::cboBrand_Click()
{
    if (!m_loaded)
        return;
    // The "(전체)" brand's code names no brand, which leaves "(전체)" alone in the shop list.
    const int row = cboBrand->currentIndex();
    gsComboReadCode(cboStore, m_stores, QStringLiteral("BRDSTORE"), row < 0 ? QString() : m_brands.code(row), true);
    // Needed when the refill raises no signal; otherwise the lists are merely read again.
    cboStore_Click();
}

void UnitListScreen::cboStore_Click()
{
    // Both lists are reset first, so whichever return is taken below, no school or item of the
    // former shop remains selectable.
    fillAll(cboSchool, m_schools, {});
    fillAll(cboUniform, m_items, {});
    const QString store = codeAt(cboStore, m_stores);
    if (store.isEmpty())
        return;
    const QString brand = codeAt(cboBrand, m_brands);
    const auto schools = schoolsOf(brand, store);
    // Without schools the items are not read either, and both boxes stay on 전체.
    if (!schools || schools->isEmpty())
        return;
    fillAll(cboSchool, m_schools, *schools);
    const auto items = whileBusy([&] { return itemsOf(brand, store); });
    if (items && !items->isEmpty())
        fillAll(cboUniform, m_items, *items);
}

void UnitListScreen::startView(int index)
{
    // Set before the read, so a view that failed can still be rerun after a mark.
    m_lastView = index;
    SP3->setMaxRows(0);
    m_keys.clear();
}

void UnitListScreen::showRows(const std::optional<QList<UnitRow>>& rows)
{
    if (rows)
        unitlist::show(*SP3, m_cols, *rows, &m_keys);
}

QList<UnitKey> UnitListScreen::tickedUnits() const { return ticked(*SP3, m_tickCol, m_keys); }

void UnitListScreen::afterMark(const Outcome& outcome, const QList<UnitKey>& units)
{
    gsShowOutcome(outcome);
    // After a failed mark the list and its ticks stay, so the user can try again.
    if (!outcome.ok())
        return;
    // With no real unit among those ticked, or no view run yet (-1), there is nothing to read
    // again.
    if (anyUnit(units) && m_lastView >= 0)
        cmdChoice_Click(m_lastView);
}
