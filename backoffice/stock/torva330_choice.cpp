/*
 * Builds a modal notice whose text depends on the mode caption passed in, and reports its
 * confirmation by a signal. The constructor lays out a title band and a text area, fills them and
 * then fixes the size to the result. A click on the button emits confirmed() and closes the
 * dialog, which deletes itself on closing, so a plain pointer to it would dangle afterwards.
 */
#include "torva330_choice.h"

#include "layouthelpers.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TORVA330_CHOICE::TORVA330_CHOICE(const QString& mode, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("TORVA330_CHOICE"));
    setModal(true);
    setAttribute(Qt::WA_DeleteOnClose);
    setAutoFillBackground(true);
    setStyleSheet(QStringLiteral("TORVA330_CHOICE { background-color: #C0C0FF; }"));
    QFont font(QStringLiteral("굴림체"));
    font.setPointSizeF(9.75);
    setFont(font);

    auto* band = new QFrame(this);
    band->setObjectName(QStringLiteral("fraTitle"));
    // The id in the selector keeps this rule on the band alone: QLabel is a QFrame too, so a plain
    // QFrame rule would also reach the title label.
    band->setStyleSheet(QStringLiteral("QFrame#fraTitle { background-color: #8080FF; }"));
    lblFTitle1 = new QLabel(band);
    lblFTitle1->setObjectName(QStringLiteral("lblFTitle1"));
    lblFTitle1->setStyleSheet(QStringLiteral("color: #FFFF00;"));
    QFont bold = font;
    bold.setBold(true);
    bold.setPointSizeF(12);
    lblFTitle1->setFont(bold);
    auto* bandLayout = new QHBoxLayout(band);
    bandLayout->setContentsMargins(8, 6, 8, 6);
    bandLayout->addWidget(lblFTitle1);
    bandLayout->addStretch(1);

    auto* frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("fraNotice"));
    lblNotice = new QLabel(frame);
    lblNotice->setObjectName(QStringLiteral("lblNotice"));
    lblNotice->setFrameShape(QFrame::NoFrame);
    // Plain text keeps the line breaks and the leading spaces that indent the continuation lines.
    lblNotice->setTextFormat(Qt::PlainText);
    cmdRun1 = new QPushButton(QStringLiteral("확인"), frame);
    cmdRun1->setObjectName(QStringLiteral("cmdRun1"));
    cmdRun1->setMinimumWidth(gfTwipsToPixels(1200));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdRun1);
    buttons->addStretch(1);
    auto* frameLayout = new QVBoxLayout(frame);
    frameLayout->setContentsMargins(16, 8, 16, 12);
    frameLayout->addWidget(lblNotice);
    frameLayout->addLayout(buttons);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(band);
    layout->addWidget(frame, 1);

    // A caption other than this one leaves both title and notice empty.
    if (mode.trimmed() == QStringLiteral("재고보정")) {
        lblFTitle1->setText(QStringLiteral("재고보정"));
        lblNotice->setText(noticeLines().join(QLatin1Char('\n')));
    }
    setWindowTitle(lblFTitle1->text());
    connect(cmdRun1, &QPushButton::clicked, this, &TORVA330_CHOICE::cmdRun1_Click);
    adjustSize();
    // Measured last: the labels must hold their text before the size is fixed, or the notice would
    // be cut off.
    setFixedSize(sizeHint());
}

QStringList TORVA330_CHOICE::noticeLines()
{
    return {QString(),
            QStringLiteral("ㅇ 기존 데이터 수량과 실사(실제조사)된 수량에"),
            QStringLiteral("   차이가 있는 부분을 실사수량으로 입력함"),
            QString(),
            QString(),
            QStringLiteral("ㅇ 보정란에 입력하지 않은 빈칸은 기존 데이터가"),
            QStringLiteral("   그대로 유지됨"),
            QString(),
            QString(),
            QStringLiteral("ㅇ 보정수량이 「0」인 경우는 숫자 「0」을 입력함"),
            QString(),
            QString(),
            QStringLiteral("ㅇ 보정하시는 일자는 실사하신 일자로 입력함"),
            QString(),
            QString(),
            QStringLiteral("ㅇ 실사는 가급적 영업마감 후에 실시 바랍니다.")};
}

void TORVA330_CHOICE::cmdRun1_Click()
{
    // Only this path emits the signal; a close() from outside, as the correction tab does before
    // it opens a new notice, confirms nothing.
    Q_EMIT confirmed();
    close();
}
