/*
 * Builds a fixed-size modal dialog that shows, searches and saves one school's notice at a time.
 * Each showing starts from an empty notice; choosing a school loads its latest one, and the search
 * button looks for the latest that overlaps the two dates. Reads and saves go through m_logic with
 * the code of the combo's current entry, and the text changes between CR LF in the store and LF in
 * the box. The combo and m_schools are filled together and must keep the same order, because the
 * index of one is used in the other.
 */
#include "torva105_notice.h"

#include "busyguard.h"
#include "database.h"
#include "layouthelpers.h"
#include "messages.h"
#include "texthelpers.h"
#include "uibuttons.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QDateEdit* datePicker(const QString& name, QWidget* parent)
{
    auto* d = new QDateEdit(parent);
    d->setObjectName(name);
    d->setCalendarPopup(true);
    d->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    return d;
}

// Stored notices keep the line breaks of the original entry box, CR LF.
QString storedLines(const QString& shown)
{
    // CR LF is first folded to LF, so a break that already is CR LF does not turn into CR CR LF:
    // "a\r\nb\nc" becomes "a\nb\nc" and then "a\r\nb\r\nc".
    QString s = shown;
    s.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    s.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return s;
}

QString shownLines(const QString& stored)
{
    QString s = stored;
    s.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return s;
}

}  // namespace

TORVA105_NOTICE::TORVA105_NOTICE(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
                          | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint)
{
    setObjectName(QStringLiteral("TORVA105_NOTICE"));
    setWindowTitle(QStringLiteral("학교 임시 공지사항 등록"));
    setModal(true);
    QFont font(QStringLiteral("굴림체"));
    font.setPointSizeF(9.75);
    setFont(font);
    setFixedSize(gfTwipsToPixels(11040), gfTwipsToPixels(3705));

    m_cboSchool = new QComboBox(this);
    m_cboSchool->setObjectName(QStringLiteral("cboSchool"));
    gsMarkMandatory(m_cboSchool);
    m_dtStart = datePicker(QStringLiteral("dtStart"), this);
    m_dtEnd = datePicker(QStringLiteral("dtEnd"), this);
    m_txtNotice = new QPlainTextEdit(this);
    m_txtNotice->setObjectName(QStringLiteral("txtNotice"));
    m_txtNotice->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QFont noticeFont(QStringLiteral("돋움체"));
    noticeFont.setPointSizeF(14.25);
    m_txtNotice->setFont(noticeFont);

    auto* cmdNew = ui::dialogButton(QStringLiteral("cmdNew"), QStringLiteral("신규"), this);
    auto* cmdSave = ui::dialogButton(QStringLiteral("cmdSave"), QStringLiteral("저장"), this);
    auto* cmdSelect = ui::dialogButton(QStringLiteral("cmdSelect"), QStringLiteral("조회"), this);
    auto* cmdClose = ui::dialogButton(QStringLiteral("cmdClose"), QStringLiteral("닫기"), this);

    auto* fields = new QGridLayout;
    fields->addWidget(new QLabel(QStringLiteral("학교"), this), 0, 0);
    fields->addWidget(m_cboSchool, 0, 1);
    fields->addWidget(new QLabel(QStringLiteral("공지개시"), this), 1, 0);
    fields->addWidget(m_dtStart, 1, 1);
    fields->addWidget(new QLabel(QStringLiteral("공지종료"), this), 2, 0);
    fields->addWidget(m_dtEnd, 2, 1);
    fields->setRowStretch(3, 1);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {cmdNew, cmdSave, cmdSelect, cmdClose})
        buttons->addWidget(b);
    fields->addLayout(buttons, 4, 0, 1, 2);

    auto* notice = new QVBoxLayout;
    notice->addWidget(new QLabel(QStringLiteral("임시공지 사항"), this));
    notice->addWidget(m_txtNotice, 1);

    auto* layout = new QHBoxLayout(this);
    layout->addLayout(fields);
    layout->addLayout(notice, 1);

    connect(cmdNew, &QPushButton::clicked, this, &TORVA105_NOTICE::cmdNew_Click);
    connect(cmdSave, &QPushButton::clicked, this, &TORVA105_NOTICE::sSaveQuery);
    connect(cmdSelect, &QPushButton::clicked, this, &TORVA105_NOTICE::sSelectQuery);
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::accept);
    // The signal comes only when the index changes, so choosing the same school again does not
    // reload its notice. m_loaded keeps the filling of the combo below from running a query.
    connect(m_cboSchool, &QComboBox::currentIndexChanged, this, [this](int) {
        if (m_loaded)
            cboSchool_Click();
    });

    gsComboReadCode(m_cboSchool, m_schools, QStringLiteral("SCHOOL"));
    m_loaded = true;
}

void TORVA105_NOTICE::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    cmdNew_Click();
}

QString TORVA105_NOTICE::schoolCode() const
{
    return m_schools.code(m_cboSchool->currentIndex()).trimmed();
}

// The server's date is preferred to the local clock; the local date serves only when the server's
// text does not parse as yyyyMMdd.
QDate TORVA105_NOTICE::today() const
{
    const QDate server = QDate::fromString(gfRdoGetDbSysDate(), QStringLiteral("yyyyMMdd"));
    return server.isValid() ? server : QDate::currentDate();
}

void TORVA105_NOTICE::showNotice(const SchoolNoticeRow& row)
{
    // An invalid date leaves its picker as it was: today after a school choice, the searched date
    // after a search.
    if (row.start.isValid())
        m_dtStart->setDate(row.start);
    if (row.end.isValid())
        m_dtEnd->setDate(row.end);
    m_txtNotice->setPlainText(shownLines(row.notice));
}

void TORVA105_NOTICE::cmdNew_Click()
{
    // This has to come first: if another school was chosen, the index change runs cboSchool_Click,
    // which may fill in the first entry's latest notice, and the lines below then replace it with
    // today's date and an empty text.
    m_cboSchool->setCurrentIndex(0);
    const QDate d = today();
    m_dtStart->setDate(d);
    m_dtEnd->setDate(d);
    m_txtNotice->clear();
}

void TORVA105_NOTICE::cboSchool_Click()
{
    const QDate d = today();
    m_dtStart->setDate(d);
    m_dtEnd->setDate(d);
    m_txtNotice->clear();
    if (const std::optional<SchoolNoticeRow> row = m_logic.latest(schoolCode()))
        showNotice(*row);
}

void TORVA105_NOTICE::sSelectQuery()
{
    m_txtNotice->clear();
    // A hit also replaces the picked period with the notice's own dates, so the next search runs
    // on those. Without a hit the period stays and only the text is empty.
    if (const std::optional<SchoolNoticeRow> row =
            m_logic.latestOverlapping(schoolCode(), m_dtStart->date(), m_dtEnd->date()))
        showNotice(*row);
}

void TORVA105_NOTICE::sSaveQuery()
{
    // The fields are left alone whatever the outcome, so a text that was not stored can be
    // corrected and saved again.
    Outcome outcome = whileBusy([&] {
        return m_logic.save(schoolCode(), m_dtStart->date(), m_dtEnd->date(), storedLines(m_txtNotice->toPlainText()));
    });
    gsShowOutcome(outcome);
}
