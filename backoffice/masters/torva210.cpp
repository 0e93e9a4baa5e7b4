/*
 * Shows how far school-led purchases have come for one year and season, and prints the statement
 * of a school. sSelectQuery fills the school list and its totals and keeps the rows in m_schools;
 * a click on a row sets m_schoolCode and runs cmdViewSale1_Click, which fills the student list and
 * keeps it in m_lines. Printing works from these stored rows and not from the grid cells, so grids
 * and members have to be changed together. While formLoad sets the filters, m_loading holds back
 * the queries their signals would start.
 */
#include "torva210.h"

#include "busyguard.h"
#include "cp949input.h"
#include "excelexport.h"
#include "layouthelpers.h"
#include "masterparts.h"
#include "numbers.h"
#include "settings.h"
#include "spreadgrid.h"
#include "texthelpers.h"
#include "torva210_statement.h"

#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QPushButton>
#include <QStatusBar>
#include <QTimer>
#include <QVBoxLayout>

namespace {

const QString kFailed = QStringLiteral("처리도중 에러가 발생하였습니다.");
// Least number of lines in both lists; shorter results are filled up with blank ones, which
// SP1_Click has to pass over.
constexpr int kLines = 30;
const QColor kGreen(192, 255, 192);

QLabel* boxLabel(const QString& name, QWidget* parent, Qt::Alignment align = Qt::AlignCenter)
{
    auto* l = new QLabel(parent);
    l->setObjectName(name);
    l->setFrameShape(QFrame::Panel);
    l->setFrameShadow(QFrame::Sunken);
    // Vertical centring is added here, so a caller that asks for right alignment need not give it.
    l->setAlignment(align | Qt::AlignVCenter);
    return l;
}

QPushButton* button(const QString& name, const QString& caption, QWidget* parent, bool green)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    // Only the green buttons get a palette of their own. cmdExcel starts without one and is
    // coloured by its first click.
    if (green) {
        QPalette p = b->palette();
        p.setColor(QPalette::Button, kGreen);
        b->setPalette(p);
        b->setAutoFillBackground(true);
    }
    return b;
}

// Thousandths of one shown as a percent "###.0": no digit before the point for less than one.
QString percent(qint64 permille)
{
    // For example, 875 gives "87.5%", 1000 gives "100.0%" and 5 gives ".5%". The value must not be
    // negative, as the remainder would then put a minus sign after the point.
    const qint64 whole = permille / 10;
    return (whole == 0 ? QString() : QString::number(whole)) + QLatin1Char('.') + QString::number(permille % 10)
           + QLatin1Char('%');
}

QString dashedDate(const QString& d)
{
    // Works by length alone: "12345678" becomes "1234-56-78", and text of any other length, empty
    // included, comes back unchanged.
    return d.size() == 8 ? d.left(4) + QLatin1Char('-') + d.mid(4, 2) + QLatin1Char('-') + d.right(2) : d;
}

}  // namespace

// Makes the widgets only; the grids' columns, the season list and the user's settings follow in
// formLoad.
TORVA210::TORVA210() : BackOfficeScreen(210)
{
    disableButtons(QStringLiteral("TobToolBar1"), 2, 4);
    disableButtons(QStringLiteral("TobToolBar2"), 1, 3);
    buildForm();
}

void TORVA210::buildForm()
{
    QWidget* page = body();
    Frame1 = new QFrame(page);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setFrameShape(QFrame::StyledPanel);
    txtYYYY = new QLineEdit(Frame1);
    txtYYYY->setObjectName(QStringLiteral("txtYYYY"));
    txtYYYY->setMaxLength(4);
    txtYYYY->setAlignment(Qt::AlignCenter);
    txtYYYY->setMaximumWidth(gfTwipsToPixels(1000));
    gsMarkMandatory(txtYYYY);
    cboGT22 = new QComboBox(Frame1);
    cboGT22->setObjectName(QStringLiteral("cboGT22"));
    gsMarkMandatory(cboGT22);
    auto* filters = new QHBoxLayout(Frame1);
    filters->addWidget(new QLabel(QStringLiteral("년도"), Frame1));
    filters->addWidget(txtYYYY);
    filters->addWidget(new QLabel(QStringLiteral("시즌"), Frame1));
    filters->addWidget(cboGT22);
    filters->addStretch(1);

    Frame3 = new QGroupBox(page);
    Frame3->setObjectName(QStringLiteral("Frame3"));
    lblYYYY = boxLabel(QStringLiteral("lblYYYY"), Frame3);
    lblSeason = boxLabel(QStringLiteral("lblSeason"), Frame3);
    SP1 = new SpreadGrid(Frame3);
    SP1->setObjectName(QStringLiteral("SP1"));
    lblTotal[0] = new QLabel(QStringLiteral("전체합계"), Frame3);
    lblTotal[0]->setObjectName(QStringLiteral("lblTotal_0"));
    for (int i = 1; i < 5; ++i)
        lblTotal[i] = boxLabel(QStringLiteral("lblTotal_%1").arg(i), Frame3, Qt::AlignRight);
    auto* left = new QVBoxLayout(Frame3);
    auto* leftTop = new QHBoxLayout;
    leftTop->addWidget(new QLabel(QStringLiteral("진행현황"), Frame3));
    leftTop->addStretch(1);
    leftTop->addWidget(lblYYYY);
    leftTop->addWidget(lblSeason);
    left->addLayout(leftTop);
    left->addWidget(SP1, 1);
    auto* totals = new QHBoxLayout;
    // The caption keeps its natural width and the four figures share the rest equally.
    for (QLabel* l : lblTotal)
        totals->addWidget(l, l == lblTotal[0] ? 0 : 1);
    left->addLayout(totals);

    Frame2 = new QGroupBox(page);
    Frame2->setObjectName(QStringLiteral("Frame2"));
    lblSchhoolNM = boxLabel(QStringLiteral("lblSchhoolNM"), Frame2);
    lblSchhoolNM->setMinimumWidth(gfTwipsToPixels(2000));
    // CP949 byte limits for the name and the contact number, in the order of txtReturn: 40 bytes
    // hold 20 Hangul syllables, and 13 hold as many digits and dashes.
    const int bytes[2] = {40, 13};
    for (int i = 0; i < 2; ++i) {
        txtReturn[i] = new QLineEdit(Frame2);
        txtReturn[i]->setObjectName(QStringLiteral("txtReturn_%1").arg(i));
        txtReturn[i]->setAlignment(Qt::AlignCenter);
        gsLimitCp949(txtReturn[i], bytes[i]);
        QFont f = txtReturn[i]->font();
        f.setPointSizeF(11.25);
        txtReturn[i]->setFont(f);
        txtReturn[i]->installEventFilter(this);
    }
    cmdViewSale1 = button(QStringLiteral("cmdViewSale1"), QStringLiteral("조회"), Frame2, true);
    cmdChexk = button(QStringLiteral("cmdChexk"), QStringLiteral("명단메칭"), Frame2, true);
    cmdExcel = button(QStringLiteral("cmdExcel"), QStringLiteral("Excel"), Frame2, false);
    cmdPrint = button(QStringLiteral("cmdPrint"), QStringLiteral("명세출력"), Frame2, true);
    SP3 = new SpreadGrid(Frame2);
    SP3->setObjectName(QStringLiteral("SP3"));
    auto* right = new QVBoxLayout(Frame2);
    auto* rightTop = new QHBoxLayout;
    rightTop->addWidget(new QLabel(QStringLiteral("학교별 주관구매 명세"), Frame2));
    rightTop->addWidget(lblSchhoolNM);
    rightTop->addStretch(1);
    right->addLayout(rightTop);
    auto* search = new QHBoxLayout;
    search->addWidget(new QLabel(QStringLiteral("이름"), Frame2));
    search->addWidget(txtReturn[0]);
    search->addWidget(new QLabel(QStringLiteral("연락처"), Frame2));
    search->addWidget(txtReturn[1]);
    for (QPushButton* b : {cmdViewSale1, cmdChexk, cmdExcel, cmdPrint})
        search->addWidget(b);
    right->addLayout(search);
    right->addWidget(SP3, 1);

    auto* lower = new QHBoxLayout;
    lower->addWidget(Frame3);
    lower->addWidget(Frame2, 1);
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(Frame1);
    layout->addLayout(lower, 1);
    Frame3->setFixedWidth(gfTwipsToPixels(6300));
    gsResizeLayout8(this, Frame1, Frame3, Frame2, SP1, SP3);

    txtYYYY->installEventFilter(this);
    // The year is queried when the box is left or Enter is pressed, not at each digit, so a
    // half-typed year starts no query.
    gsOnLeaving(txtYYYY, [this] {
        if (!m_loading)
            sSelectQuery();
    });
    // This signal also comes when code fills the box or picks an entry, not only from the user,
    // hence the test of m_loading.
    connect(cboGT22, &QComboBox::currentIndexChanged, this, [this](int) {
        if (!m_loading)
            sSelectQuery();
    });
    // textEdited comes from typing only, so neither the formatted text nor the clear() calls
    // elsewhere lead back here.
    connect(txtReturn[1], &QLineEdit::textEdited, this, [this](const QString& typed) {
        QString text = typed;
        gsTelFormat(txtReturn[1], text);
    });
    connect(SP1, &SpreadGrid::clicked, this, &TORVA210::SP1_Click);
    connect(cmdViewSale1, &QPushButton::clicked, this, &TORVA210::cmdViewSale1_Click);
    connect(cmdExcel, &QPushButton::clicked, this, &TORVA210::cmdExcel_Click);
    connect(cmdPrint, &QPushButton::clicked, this, &TORVA210::cmdPrint_Click);
}

bool TORVA210::eventFilter(QObject* watched, QEvent* event)
{
    const bool box = watched == txtYYYY || watched == txtReturn[0] || watched == txtReturn[1];
    // Selecting is put off because a click that gives the focus places the cursor afterwards and
    // would cancel the selection. The event then goes on to the base class.
    if (box && event->type() == QEvent::FocusIn) {
        auto* w = static_cast<QWidget*>(watched);
        gsSelectAllLater(w);
    } else if (box && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Return is the main key and Enter the one on the number pad. In the year box they reload
        // the schools, in the two search boxes the students of the current school. Returning true
        // ends the key's way here.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (watched == txtYYYY)
                sSelectQuery();
            else
                cmdViewSale1_Click();
            return true;
        }
    }
    return BackOfficeScreen::eventFilter(watched, event);
}

void TORVA210::formLoad()
{
    // Filling the season box, clearing the form and setting the stored values can each change the
    // selection. With the flag set, these steps start no query, and the screen loads once at the
    // end.
    m_loading = true;
    // The columns of width 0 keep the school code and full name in the row without showing them.
    // sSelectQuery writes by these positions, 1 to 7.
    gsSpreadSetup(*SP1, {{"학교", 12, "M"}, {"학교코드", 0, "M"}, {"명단", 7, "R", spread::KindFloat},
                         {"이체자", 7, "R", spread::KindFloat}, {"진행율", 7, "R", spread::KindFloat},
                         {"이체총액", 12, "R", spread::KindFloat}, {"학교명", 0, "L"}});
    gsSpreadColSet(*SP1, 5, QStringLiteral("진행율"), spread::KindFloat, 7, 0, QStringLiteral("R"), 0, 1, false,
                   999999999, 0, 2);
    gsSpreadColsFrozen(*SP1, 2);
    gsSpreadSetup(*SP3, {{"반", 5, "M"}, {"번호", 7, "M"}, {"성별", 5, "M"}, {"이름", 12, "M"}, {"연락처", 15, "M"},
                         {"이체금", 15, "R"}, {"구입일", 15, "M"}, {"판매처", 20, "M"}},
                  SpreadLook{10, 0, true});
    SP3->setOperationMode(spread::OpReadOnly);
    masterparts::blankLines(*SP1, kLines);
    masterparts::blankLines(*SP3, kLines);
    // The season list has to be read before the stored season can be looked up in it, and the form
    // is cleared before the stored values go in, so that they are not wiped.
    gsComboReadCode(cboGT22, m_seasons, QStringLiteral("GT22"));
    gsFormClear(this);
    // The model year and season last chosen at this user's day opening.
    txtYYYY->setText(settings::userSetting(QStringLiteral("YYYY")));
    gfbComboFindCode(cboGT22, m_seasons, settings::userSetting(QStringLiteral("SEASON")));
    lblYYYY->setText(txtYYYY->text());
    lblSeason->setText(cboGT22->currentText());
    // Released before sScreenClear, whose direct call of sSelectQuery is the first load of the
    // screen.
    m_loading = false;
    BusyCursor busy;
    sScreenClear();
}

QString TORVA210::seasonCode() const
{
    // The box shows the season's text; its code is found at the same index in m_seasons, so the
    // two must be filled together.
    return m_seasons.code(cboGT22->currentIndex()).trimmed();
}

// Resets the results and the student search but leaves year and season alone, then loads the
// schools for them again.
void TORVA210::sScreenClear()
{
    masterparts::blankLines(*SP1, kLines);
    masterparts::blankLines(*SP3, kLines);
    // Starts at 1 because label 0 is the fixed caption of the totals line.
    for (int i = 1; i < 5; ++i)
        lblTotal[i]->clear();
    lblSchhoolNM->clear();
    txtReturn[0]->clear();
    txtReturn[1]->clear();
    m_lines.clear();
    sSelectQuery();
}

void TORVA210::sSelectQuery()
{
    masterparts::guarded(objectName(), QStringLiteral("sSelectQuery"), [&] {
        // The labels record the year and season of this query. The student query, the Excel
        // heading and the statement later take the year from lblYYYY, so they follow the list and
        // not what is being typed in the box.
        lblYYYY->setText(txtYYYY->text());
        lblSeason->setText(cboGT22->currentText());
        for (int i = 1; i < 5; ++i)
            lblTotal[i]->clear();
        // Without a result the function leaves both SP1 and m_schools as they were, so grid rows
        // and stored rows still belong together.
        const auto rows = m_logic.schools(lblYYYY->text(), seasonCode());
        if (!rows)
            return;
        // SP1_Click finds a school at index row - 1, so the grid has to keep the order of this
        // list; sorting the grid alone would open the wrong school.
        m_schools = *rows;
        // The students shown belong to the former query, so they go as well. SP3 is left with no
        // rows at all, which is how cmdPrint_Click knows that there is nothing to print yet.
        m_lines.clear();
        SP1->setMaxRows(0);
        SP3->setMaxRows(0);
        if (rows->isEmpty()) {
            setQueryResult(0);
            SP1->setMaxRows(kLines);
            return;
        }
        BusyCursor busy;
        {
            // The inner block ends the redraw lock as soon as the grid is complete, before the
            // result message and the totals are set.
            RedrawOff redraw{SP1};
            SP1->setMaxRows(int(rows->size()));
            for (int r = 1; r <= int(rows->size()); ++r) {
                const SchoolProgress& s = rows->at(r - 1);
                masterparts::setListCell(*SP1, r, 1, s.name);
                masterparts::setListCell(*SP1, r, 2, s.code);
                // These go into columns 3 to 6. The rate is held in thousandths, so 875 becomes
                // "87.5"; a school without a rate gets an empty text, not 0.
                const QString values[] = {QString::number(s.roster), QString::number(s.buyers),
                                          s.permille ? QString::number(double(*s.permille) / 10.0, 'f', 1) : QString(),
                                          QString::number(s.amount)};
                for (int c = 0; c < 4; ++c)
                    gsSpreadSetValue(*SP1, r, c + 3, values[c], 255, QString());
                SP1->setText(r, 7, s.fullName);
            }
            if (SP1->MaxRows() < kLines)
                SP1->setMaxRows(kLines);
        }
        setQueryResult(long(rows->size()));
        // Added up from the rows just listed, so the totals agree with the grid. The total rate
        // goes through percent, so 5 thousandths read ".5%" here, while the grid is given "0.5".
        const ProgressTotals t = m_logic.totals(*rows);
        lblTotal[1]->setText(figureText(t.roster));
        lblTotal[2]->setText(figureText(t.buyers));
        lblTotal[3]->setText(t.permille ? percent(*t.permille) : QString());
        lblTotal[4]->setText(figureText(t.amount));
    });
}

void TORVA210::SP1_Click(int col, int row)
{
    Q_UNUSED(col);
    // Passes over the header, which is row 0, and the blank filler lines: with 12 schools, rows 13
    // to 30 do nothing. The size test also protects the at() calls below, which need a valid
    // index.
    if (row < 1 || row > int(m_schools.size()) || SP1->text(row, 1).trimmed().isEmpty())
        return;
    lblSchhoolNM->setText(m_schools.at(row - 1).name);
    m_schoolCode = m_schools.at(row - 1).code;
    // The search is emptied so that the new school opens with all its students, not filtered by a
    // name looked up in the former one.
    txtReturn[0]->clear();
    txtReturn[1]->clear();
    // Blanked before the query, so if that brings no result, the former school's students do not
    // stand under the new name.
    masterparts::blankLines(*SP3, kLines);
    cmdViewSale1_Click();
}

void TORVA210::cmdViewSale1_Click()
{
    masterparts::guarded(objectName(), QStringLiteral("sSelectQuery"), [&] {
        // Also reached from SP1_Click and by Enter in the search boxes. The school is the one last
        // clicked, and empty search boxes are passed on as they are.
        const auto lines = m_logic.students(lblYYYY->text(), seasonCode(), m_schoolCode, txtReturn[0]->text(),
                                            txtReturn[1]->text());
        if (!lines)
            return;
        // Kept for cmdPrint_Click. The list is already narrowed by name and contact number, so a
        // statement covers just the students found by the last search.
        m_lines = *lines;
        SP3->setMaxRows(0);
        if (lines->isEmpty()) {
            setQueryResult(0);
            SP3->setMaxRows(kLines);
            return;
        }
        BusyCursor busy;
        RedrawOff redraw{SP3};
        SP3->setMaxRows(int(lines->size()));
        for (int r = 1; r <= int(lines->size()); ++r) {
            const StudentLine& l = lines->at(r - 1);
            // Ordered as the eight columns set up in formLoad. A missing amount leaves its cell
            // blank, so it can be told from a figure.
            const QString cells[] = {l.ban, l.bun, l.gender, l.name, l.tel, l.amount ? figureText(*l.amount) : QString(),
                                     dashedDate(l.saleDate), l.shop};
            for (int c = 1; c <= 8; ++c)
                masterparts::setListCell(*SP3, r, c, cells[c - 1]);
        }
        if (SP3->MaxRows() < kLines)
            SP3->setMaxRows(kLines);
    });
}

void TORVA210::cmdExcel_Click()
{
    // The button turns green when used and stays so, as nothing in this class sets its colour
    // back.
    QPalette p = cmdExcel->palette();
    p.setColor(QPalette::Button, kGreen);
    cmdExcel->setPalette(p);
    cmdExcel->setAutoFillBackground(true);
    // Exports the grid as it stands, search filter included. The heading is built from the labels,
    // which hold the values of the last query.
    gsSpreadToExcel(QStringLiteral("학교별 주관구매 명세"), 8, *SP3,
                    QStringLiteral("년도 : ") + lblYYYY->text() + QStringLiteral("  시즌 : ") + lblSeason->text()
                        + QStringLiteral("   학교 : ") + lblSchhoolNM->text() + QStringLiteral("   "));
}

void TORVA210::cmdPrint_Click()
{
    // No rows means that no school has been opened since the last school query; blank filler lines
    // do not count as none.
    if (SP3->MaxRows() == 0)
        return;
    BusyCursor busy;
    // Removes the message of an earlier failed run, so that one seen afterwards belongs to this
    // print.
    statusBar()->clearMessage();
    // Asked with the same name and contact filter as the student list, so that the period fits the
    // lines being printed. Without a result nothing is printed or saved.
    const auto period = m_logic.salePeriod(lblYYYY->text(), m_schoolCode, txtReturn[0]->text(), txtReturn[1]->text());
    if (!period)
        return;
    // Stays empty if no listed school has the code, and the statement is then built without one.
    // The row is copied, so the statement does not depend on m_schools.
    std::optional<SchoolProgress> school;
    for (const SchoolProgress& s : m_schools)
        if (s.code == m_schoolCode)
            school = s;
    const PurchaseStatement statement = m_logic.statement(school, lblYYYY->text(), seasonCode(), m_lines, *period);

    // Printed first, then saved; any failure leaves no file behind.
    const std::unique_ptr<QPrinter> printer = statementPrinter();
    // A missing printer makes this false without calling printStatement, and the saving below is
    // then skipped.
    bool ok = printer && printStatement(statement, *printer);
    if (ok) {
        const QString folder = settings::reportFolder();
        QDir().mkpath(folder);
        // An empty path means that no file could be reserved. In that case there is nothing to
        // write and nothing to remove.
        const QString path = reserveStatementFile(folder, lblSchhoolNM->text());
        ok = !path.isEmpty() && writeStatementWorkbook(statement, path);
        // Takes away the reserved file when writing the workbook fails, so no partial statement is
        // left in the report folder.
        if (!ok && !path.isEmpty())
            QFile::remove(path);
    }
    // One message stands for each way to fail: no printer, printing, reserving the file or writing
    // it.
    if (!ok)
        statusBar()->showMessage(kFailed);
}
