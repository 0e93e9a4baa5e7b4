/*
 * A panel that lists a school's led purchases inside its parent window. sG2BListView() prepares it
 * for one school: it clears the boxes, resets the grid and shows the summary text. The list itself
 * is filled by cmdViewSale1_Click(), which needs a scope from its caller; the view button and
 * Enter in either box therefore only raise viewRequested. Closing merely hides the panel, so its
 * contents remain until the next sG2BListView().
 */
#include "frmg2bsearch.h"

#include "busyguard.h"
#include "spreadgrid.h"
#include "texthelpers.h"
#include "windowkit.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

frmG2BSearch::frmG2BSearch(QWidget* parent)
    : QFrame(parent)
{
    setObjectName(QStringLiteral("Frame2"));
    setFrameShape(QFrame::Box);
    setAutoFillBackground(true);
    // The selector carries the object name because QLabel also derives from QFrame: without
    // "#Frame2" the border and background would reach the labels inside. Renaming the object would
    // lose the style.
    setStyleSheet(QStringLiteral("QFrame#Frame2 { background: #C0C0FF; border: 2px solid rgb(0, 64, 128); }"));

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(8, 8, 8, 8);
    outer->setSpacing(6);

    Label2_1 = new QLabel(QStringLiteral("학교별 주관구매 명세"), this);
    QFont title = windowkit::boxFont(13);
    title.setBold(true);
    Label2_1->setFont(title);
    outer->addWidget(Label2_1);

    lblG2BInfo = new QLabel(this);
    lblG2BInfo->setAlignment(Qt::AlignCenter);
    lblG2BInfo->setFont(windowkit::boxFont(11));
    lblG2BInfo->setMinimumHeight(28);
    lblG2BInfo->setStyleSheet(QStringLiteral("QLabel { background: white; border: 1px solid gray; }"));
    outer->addWidget(lblG2BInfo);

    auto* boxes = new QHBoxLayout;
    boxes->setSpacing(6);
    const char* captions[] = {"이름", "연락처"};
    const int lengths[] = {20, SchoolLedPanel::kTelChars};
    for (int i = 0; i < 2; ++i) {
        auto* frame = new QGroupBox(QString::fromUtf8(captions[i]), this);
        auto* inFrame = new QHBoxLayout(frame);
        inFrame->setContentsMargins(4, 2, 4, 4);
        QLineEdit* box = new QLineEdit(frame);
        box->setFont(windowkit::boxFont(11.25));
        box->setAlignment(Qt::AlignCenter);
        box->setMaxLength(lengths[i]);
        inFrame->addWidget(box);
        boxes->addWidget(frame, 1);
        txtG2BInfo[size_t(i)] = box;
        connect(box, &QLineEdit::returnPressed, this, &frmG2BSearch::viewRequested);
    }
    // Runs for typed changes only, so clearing the box in sG2BListView() does not go through the
    // formatter.
    connect(txtG2BInfo[1], &QLineEdit::textEdited, this, [this](QString text) { gsTelFormat(txtG2BInfo[1], text); });
    cmdViewSale1 = windowkit::button(this, QStringLiteral("조회"), 44);
    cmdSchViewExit = windowkit::button(this, QStringLiteral("닫기"), 44);
    for (QPushButton* b : {cmdViewSale1, cmdSchViewExit}) {
        b->setMinimumWidth(80);
        // A click on these buttons leaves the focus in the text box, so the user can go on typing
        // after a search.
        b->setFocusPolicy(Qt::NoFocus);
        boxes->addWidget(b, 0, Qt::AlignBottom);
    }
    outer->addLayout(boxes);

    SPG2BList = new SpreadGrid(this);
    SPG2BList->setObjectName(QStringLiteral("SPG2BList"));
    outer->addWidget(SPG2BList, 1);
    setUpGrid();

    connect(cmdViewSale1, &QPushButton::clicked, this, &frmG2BSearch::viewRequested);
    connect(cmdSchViewExit, &QPushButton::clicked, this, &QWidget::hide);
}

// Serves both the first build and each change of school. Going down to 0 rows drops the previous
// list, and the final count gives an empty grid of the usual height.
void frmG2BSearch::setUpGrid()
{
    SPG2BList->setMaxRows(0);
    gsSpreadSetup(*SPG2BList,
                  {{"반", 5, "M"}, {"번호", 7, "M"}, {"성별", 5, "M"}, {"이름", 12, "M"}, {"연락처", 15, "M"},
                   {"이체금", 15, "R"}, {"구입일", 15, "M"}, {"판매처", 20, "M"}},
                  SpreadLook{10});
    SPG2BList->setMaxRows(SchoolLedPanel::kShownRows);
}

void frmG2BSearch::sG2BListView(const SchoolLedScope& scope, const QString& schoolNm)
{
    // Cleared before the read, so a failure cannot leave another school's summary standing.
    lblG2BInfo->clear();
    for (QLineEdit* box : txtG2BInfo) box->clear();
    setUpGrid();
    // A failed read was reported where it failed; the label then stays empty.
    if (const std::optional<QString> text = m_logic.summary(scope, schoolNm))
        lblG2BInfo->setText(*text);
}

// Lists the purchases in the given scope that match the name and telephone boxes. A failed read
// keeps the current list; a successful read with no lines replaces it with blank rows.
void frmG2BSearch::cmdViewSale1_Click(const SchoolLedScope& scope)
{
    const std::optional<QList<SchoolLedLine>> lines =
        whileBusy([&] { return m_logic.list(scope, txtG2BInfo[0]->text(), txtG2BInfo[1]->text()); });
    if (!lines)
        return;
    SPG2BList->setMaxRows(0);
    if (!lines->isEmpty()) {
        BusyCursor busy;
        RedrawOff redraw{SPG2BList};
        SPG2BList->setMaxRows(int(lines->size()));
        for (int r = 0; r < lines->size(); ++r) {
            // The cells come in grid order, the first going to column 1, so
            // SchoolLedPanel::cells() and the column list in setUpGrid() must change together.
            const QStringList cells = SchoolLedPanel::cells(lines->at(r));
            for (int c = 0; c < cells.size(); ++c)
                gsSpreadSetTextColor(*SPG2BList, r + 1, c + 1, cells.at(c), 255, QString(), QStringLiteral("N"));
        }
    }
    // Short lists are padded with blank rows after the data up to kShownRows; longer lists keep
    // their own length.
    if (SPG2BList->MaxRows() < SchoolLedPanel::kShownRows)
        SPG2BList->setMaxRows(SchoolLedPanel::kShownRows);
}
