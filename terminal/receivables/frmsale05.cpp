/*
 * Builds the window in the constructor, then Form_Load prepares the grid, fills the school box,
 * opens the list logic and runs the first query. A query turns the three filters into a
 * ReceivableFilter, and its result replaces both m_rows and the grid. Grid row r always stands for
 * m_rows.at(r - 1), and the collection relies on this to find the chosen line. After a collection
 * the list is read again only if that window asks for it.
 */
#include "frmsale05.h"

#include "busyguard.h"
#include "cp949input.h"
#include "excelexport.h"
#include "frmsale50.h"
#include "saleentry.h"
#include "spreadgrid.h"
#include "terminalboxes.h"
#include "terminalsession.h"
#include "texthelpers.h"
#include "windowkit.h"

#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Sizes the header table and the cell array of a row, and is the column count handed to the
// export; a new column needs an entry in both tables at the same place.
constexpr int kColumns = 9;
constexpr long kRed = 255;

// The telephone filter stops taking keys once a number of the "02" area is whole.
class SeoulNumberStop : public QObject {
public:
    using QObject::QObject;
    // Returning true swallows the key before the box sees it; false lets the box handle it as
    // usual.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        // Enter has to get through even when the number is whole, because the box's returnPressed
        // runs the query. Keys that carry no text, such as the arrows, pass too.
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter || key->text().isEmpty())
            return false;
        const QString text = static_cast<QLineEdit*>(watched)->text();
        // The dashes count: "02-1234-5678" has 12 characters, so it is whole, while "02-123-4567"
        // has 11 and still takes a key.
        return text.size() > 11 && text.startsWith(QLatin1String("02"));
    }
};

}  // namespace

frmSale05::frmSale05(TerminalSession& session)
    : QDialog(nullptr, Qt::Dialog | Qt::FramelessWindowHint)
    , m_session(session)
    , m_logic(session.store)
{
    setObjectName(QStringLiteral("frmSale05"));
    setWindowTitle(QStringLiteral("미수금입금"));
    setModal(true);
    // The selector names this dialog's object, so the blue stays off the child widgets; it must
    // match the object name set above.
    setStyleSheet(QStringLiteral("QDialog#frmSale05 { background: blue; }"));
    resize(900, 640);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    lblFExit1 = windowkit::titleBand(this, outer, QStringLiteral("미수금입금"));

    auto* panel = new QFrame(this);
    panel->setObjectName(QStringLiteral("Frame1"));
    panel->setStyleSheet(QStringLiteral("QFrame#Frame1 { background: #E0E0E0; }"));
    auto* filters = new QHBoxLayout(panel);
    filters->setContentsMargins(8, 6, 8, 6);
    filters->setSpacing(6);
    const QFont font = windowkit::boxFont(11.25);
    auto caption = [&](const char* text) {
        auto* l = new QLabel(QString::fromUtf8(text), panel);
        l->setFont(font);
        filters->addWidget(l);
    };
    caption("학교");
    cboSchool = new QComboBox(panel);
    cboSchool->setObjectName(QStringLiteral("cboSchool"));
    cboSchool->setFont(font);
    cboSchool->setMinimumWidth(150);
    filters->addWidget(cboSchool);
    const char* boxCaptions[] = {"이름", "전화"};
    for (int i = 0; i < 2; ++i) {
        caption(boxCaptions[i]);
        auto* box = new QLineEdit(panel);
        box->setObjectName(QStringLiteral("txtWait%1").arg(i));
        box->setFont(font);
        box->setMinimumWidth(120);
        gsSelectAllOnEntry(box);
        connect(box, &QLineEdit::returnPressed, this, &frmSale05::sSelectQuery);
        filters->addWidget(box, 1);
        txtWait[size_t(i)] = box;
    }
    // Twenty characters each, as CP949 bytes.
    gsLimitCp949(txtWait[0], 40);
    txtWait[1]->setMaxLength(20);
    // The box is the filter's parent and deletes it along with itself.
    txtWait[1]->installEventFilter(new SeoulNumberStop(txtWait[1]));
    connect(txtWait[1], &QLineEdit::textChanged, this, [this](QString typed) { gsTelFormat(txtWait[1], typed); });

    cmdSerch = windowkit::button(panel, QStringLiteral("조회"), 40);
    cmdGoSale = windowkit::button(panel, QStringLiteral("입금"), 40);
    cmdExcel = windowkit::button(panel, QStringLiteral("Excel"), 40);
    cmdSerch->setObjectName(QStringLiteral("cmdSerch"));
    cmdGoSale->setObjectName(QStringLiteral("cmdGoSale"));
    cmdExcel->setObjectName(QStringLiteral("cmdExcel"));
    for (QPushButton* b : {cmdSerch, cmdGoSale, cmdExcel}) {
        b->setMinimumWidth(80);
        filters->addWidget(b);
    }
    outer->addWidget(panel);

    SP1 = new SpreadGrid(this);
    SP1->setObjectName(QStringLiteral("SP1"));
    auto* listBox = new QVBoxLayout;
    listBox->setContentsMargins(8, 8, 8, 8);
    listBox->addWidget(SP1, 1);
    outer->addLayout(listBox, 1);

    connect(lblFExit1, &QPushButton::clicked, this, &QDialog::accept);
    connect(cmdSerch, &QPushButton::clicked, this, &frmSale05::sSelectQuery);
    connect(cmdGoSale, &QPushButton::clicked, this, &frmSale05::cmdGoSale_Click);
    connect(cmdExcel, &QPushButton::clicked, this, &frmSale05::cmdExcel_Click);
    // Listed lines start at grid row 1, so a double-click reported for row 0 opens nothing.
    connect(SP1, &SpreadGrid::doubleClicked, this, [this](int, int row) {
        if (row >= 1)
            cmdGoSale_Click();
    });

    // Comes last because it uses the grid, the boxes and the school list made above, and already
    // runs a query.
    Form_Load();
}

void frmSale05::Form_Load()
{
    gsComboReadCode(cboSchool, m_schools, QStringLiteral("SCHOOL"));
    gsSpreadInit(*SP1, QStringLiteral("굴림체"), 12, 18, 25, 0, 12632256, 3, false, false, 1);
    SP1->setMaxCols(kColumns);
    // The order must match the cells array in sSelectQuery. The full bill number, ORDSEQ and
    // PAYSEQ get width 0 but are filled like the others.
    const struct {
        const char* header;
        int width;
        const char* align;
    } columns[kColumns] = {{"판매일", 15, "M"}, {"No", 6, "M"},     {"영수증No", 0, "M"},
                           {"학교", 18, "M"},   {"이름", 15, "M"},   {"전화번호", 15, "M"},
                           {"미수금", 12, "R"}, {"ORDSEQ", 0, "M"}, {"PAYSEQ", 0, "M"}};
    for (int c = 1; c <= kColumns; ++c)
        gsSpreadColSet(*SP1, c, QString::fromUtf8(columns[c - 1].header), spread::KindStatic, columns[c - 1].width, 100,
                       QString::fromLatin1(columns[c - 1].align));
    SP1->setMaxRows(0);
    gsSpreadColsFrozen(*SP1, 2);
    for (QLineEdit* box : txtWait) box->clear();
    cboSchool->setCurrentIndex(0);
    {
        // The block ends the busy cursor before the first query, which brings its own through
        // whileBusy.
        BusyCursor busy;
        m_logic.open();
    }
    sSelectQuery();
}

ReceivableFilter frmSale05::filter() const
{
    const int at = cboSchool->currentIndex();
    // Index 0 and the -1 of an empty box both give an empty code, which sets no school condition.
    return {at > 0 ? m_schools.code(at) : QString(), txtWait[0]->text(), txtWait[1]->text()};
}

void frmSale05::sSelectQuery()
{
    const auto rows = whileBusy([&] { return m_logic.sSelectQuery(filter()); });
    // Only a failed read stops here, leaving m_rows and the grid still matching each other. A read
    // that finds nothing holds an empty list and goes on to empty the grid.
    if (!rows)
        return;
    m_rows = *rows;
    RedrawOff redraw{SP1};
    SP1->setMaxRows(0);
    SP1->setMaxRows(int(m_rows.size()));
    for (int r = 0; r < m_rows.size(); ++r) {
        const ReceivableRow& row = m_rows.at(r);
        const QString cells[kColumns] = {row.shownDate(), row.billSerial(), row.billNo,          row.schoolName,
                                         row.custName,    row.custTel,      amountText(row.open), row.ordSeq,
                                         QString::number(row.paySeq)};
        for (int c = 1; c <= kColumns; ++c)
            gsSpreadSetTextColor(*SP1, r + 1, c, cells[c - 1], kRed, QString(), QStringLiteral("N"));
    }
    gsSpreadColFont(*SP1, 5, 0, 12, true);
    gsSpreadColFont(*SP1, 7, 0, 12, true);
    // The first line is selected at once, so "입금" has a line to work on without a click.
    if (!m_rows.isEmpty())
        gsSpreadSelectRow(*SP1, 1);
}

void frmSale05::cmdGoSale_Click()
{
    // Besides having nothing to collect, an empty list would give qBound an upper limit of 0,
    // below its lower limit of 1.
    if (m_rows.isEmpty())
        return;
    // Keeps the row within the list: with three lines, an active row of 0 becomes 1 and one of 7
    // becomes 3, so row - 1 stays between 0 and 2.
    const int row = qBound(1, SP1->activeRow(), int(m_rows.size()));
    bool refresh = false;
    {
        frmSale50 collect(m_session, CollectionOrigin::ReceivableList, m_rows.at(row - 1).toCollect());
        // The constructor takes no parent, so it is set here. The flags are passed again because
        // setParent without them would reset them and turn the dialog into an embedded child.
        collect.setParent(this, collect.windowFlags());
        collect.exec();
        // Copied out because the window is destroyed at the end of this block, before the list is
        // read again.
        refresh = collect.listRefreshWanted();
    }
    if (refresh)
        sSelectQuery();
}

void frmSale05::cmdExcel_Click()
{
    m_exported = gsSpreadToExcel(QStringLiteral("미수금현황"), kColumns, *SP1, QStringLiteral("  "));
}
