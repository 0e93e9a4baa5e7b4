/*
 * Builds the shared look of the pop-up windows from plain Qt widgets. blueFrame() colours a
 * window, gives it its outer layout and has the band maker fill the first row, so the caller adds
 * its body below the band. Widgets are created with a Qt parent, which deletes them. Close keys
 * are handed back unconnected, so each window wires its own.
 */
#include "popupparts.h"

#include "terminalnumbers.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace popupparts {

QFont boxFont(double size)
{
    QFont f;
    // Qt tries the families in order, so a machine without the first one still draws Hangul with a
    // Nanum font.
    f.setFamilies({QStringLiteral("굴림체"), QStringLiteral("NanumGothicCoding"), QStringLiteral("NanumGothic")});
    f.setPointSizeF(size);
    return f;
}

QPushButton* button(QWidget* parent, const QString& caption, int minHeight)
{
    auto* b = new QPushButton(caption, parent);
    QFont f = boxFont(11);
    f.setBold(true);
    b->setFont(f);
    b->setMinimumHeight(minHeight);
    // Inside a QDialog a push button is auto-default unless told otherwise, and Enter would then
    // click it.
    b->setAutoDefault(false);
    return b;
}

QPushButton* titleBand(QWidget* window, QVBoxLayout* outer, const QString& caption, QLabel** title)
{
    auto* band = new QFrame(window);
    band->setStyleSheet(QStringLiteral("QFrame { background: rgb(0, 64, 128); } QLabel { color: white; }"));
    auto* bandRow = new QHBoxLayout(band);
    bandRow->setContentsMargins(8, 4, 4, 4);
    auto* label = new QLabel(caption, band);
    QFont tf = boxFont(13);
    tf.setBold(true);
    label->setFont(tf);
    // The stretch of 1 gives the caption all spare width and keeps the close key at the right
    // edge.
    bandRow->addWidget(label, 1);
    auto* close = new QPushButton(QStringLiteral("X"), band);
    close->setFixedSize(30, 26);
    close->setStyleSheet(QStringLiteral("QPushButton { background: red; color: white; font-weight: bold; }"));
    close->setAutoDefault(false);
    bandRow->addWidget(close);
    outer->addWidget(band);
    if (title)
        *title = label;
    return close;
}

QVBoxLayout* blueFrame(QWidget* window, const QString& caption, QPushButton** close, QLabel** title, const QMargins& edge,
                       TitleBandMaker band)
{
    window->setAutoFillBackground(true);
    QPalette blue = window->palette();
    blue.setColor(QPalette::Window, QColor(0, 0, 255));
    window->setPalette(blue);
    auto* outer = new QVBoxLayout(window);
    outer->setContentsMargins(edge);
    outer->setSpacing(edge.bottom());
    *close = band(window, outer, caption, title);
    return outer;
}

QFrame* greyFrame(QWidget* parent, const QString& name, int shade)
{
    auto* frame = new QFrame(parent);
    if (!name.isEmpty())
        frame->setObjectName(name);
    // A child widget does not paint its background by default; without this the parent's colour
    // would show through instead of the shade.
    frame->setAutoFillBackground(true);
    QPalette grey = frame->palette();
    grey.setColor(QPalette::Window, QColor(shade, shade, shade));
    grey.setColor(QPalette::WindowText, Qt::black);
    frame->setPalette(grey);
    return frame;
}

}  // namespace popupparts

void gsBizNoFormat(QLineEdit* box, const QString& typed)
{
    if (!box)
        return;
    // The box is written only when the formatted text differs, because setText() also clears the
    // undo history. With no value from the formatter the typed text stays.
    if (const std::optional<QString> formatted = bizNoFormatted(typed); formatted && *formatted != box->text())
        box->setText(*formatted);
    box->setCursorPosition(int(box->text().size()));
}
