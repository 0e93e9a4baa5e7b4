/*
 * Makes the common parts of the after-sale windows: sizes, title band, framed filters and pickers.
 * blueWindow sets up a whole window by calling listWindow and then handing titleBand to
 * popupparts::blueFrame as the maker of its band. The school and item pickers come from one helper
 * and differ in captions, object names, place and what an empty fill does. Nothing is kept between
 * calls; the widgets belong to their Qt parents.
 */
#include "aftersaleparts.h"

#include "layouthelpers.h"
#include "multiselectpicker.h"
#include "popupparts.h"
#include "spreadgrid.h"

#include <QDialog>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace aftersaleparts {

void paint(QPushButton* b, const QString& colour)
{
    // This replaces the button's whole style sheet, so any style set on it earlier is lost. The
    // colour is inserted as it stands and must be one that Qt style sheets can read.
    b->setStyleSheet(QStringLiteral("QPushButton { background: %1; border: 1px solid #606060; }").arg(colour));
}

void listWindow(QDialog* window, int widthTwips, int heightTwips)
{
    window->setModal(true);
    window->resize(qMin(gfTwipsToPixels(widthTwips), 1020), gfTwipsToPixels(heightTwips));
    window->setFont(popupparts::boxFont(9.75));
}

QGroupBox* filterBox(QWidget* parent, const QString& title, QWidget* content)
{
    auto* box = new QGroupBox(title, parent);
    auto* l = new QVBoxLayout(box);
    l->setContentsMargins(4, 2, 4, 4);
    // The layout makes `box` the parent of `content`, whatever parent it was created with, so the
    // two are shown, hidden and deleted together.
    l->addWidget(content);
    return box;
}

QPushButton* titleBand(QWidget* window, QVBoxLayout* outer, const QString& caption, QLabel** title)
{
    auto* band = new QFrame(window);
    // The style sheet below selects by this name, so the two must change together. A QLabel is
    // also a QFrame, and a selector without the name would reach the caption too.
    band->setObjectName(QStringLiteral("titleBand"));
    band->setStyleSheet(QStringLiteral("QFrame#titleBand { background: rgb(128, 128, 255); }"));
    auto* bandRow = new QHBoxLayout(band);
    bandRow->setContentsMargins(8, 2, 2, 2);
    auto* label = new QLabel(caption, band);
    label->setObjectName(QStringLiteral("lblFTitle1"));
    QFont titleFont = popupparts::boxFont(13);
    titleFont.setBold(true);
    label->setFont(titleFont);
    label->setStyleSheet(QStringLiteral("QLabel { color: rgb(255, 255, 0); }"));
    bandRow->addWidget(label, 1);
    auto* close = new QPushButton(QStringLiteral("X"), band);
    close->setObjectName(QStringLiteral("lblFExit1"));
    QFont exitFont = popupparts::boxFont(15.75);
    exitFont.setBold(true);
    close->setFont(exitFont);
    close->setFixedSize(36, 28);
    // Neither Enter nor Tab should land on the close key; without focus, a click on it also leaves
    // the current field active. The caller connects its click.
    close->setAutoDefault(false);
    close->setFocusPolicy(Qt::NoFocus);
    close->setStyleSheet(QStringLiteral("QPushButton { background: rgb(255, 0, 0); color: white; border: none; }"));
    bandRow->addWidget(close);
    outer->addWidget(band);
    if (title)
        *title = label;
    return close;
}

QVBoxLayout* blueWindow(QDialog* window, const QString& name, const QString& caption, int widthTwips, int heightTwips,
                        QPushButton** close, QLabel** title)
{
    window->setObjectName(name);
    window->setWindowTitle(caption);
    listWindow(window, widthTwips, heightTwips);
    // listWindow limits the width only, so the height is limited here: a design of 800 pixels
    // becomes 760, one of 700 stays.
    window->resize(window->width(), qMin(window->height(), 760));
    return popupparts::blueFrame(window, caption, close, title, QMargins(), titleBand);
}

namespace {

MultiSelectPicker* picker(QPushButton* opener, QWidget* host, const MultiSelectPicker::Texts& texts, const char* grids, int n,
                          int left, int top)
{
    auto* p = new MultiSelectPicker(opener, texts, host);
    // `grids` must hold one %1, which takes the numbers 1 to 3: "SPLVL%1" gives SPLVL1, SPLVL2 and
    // SPLVL3.
    for (int i = 0; i < 3; ++i)
        p->grid(i)->setObjectName(QString::fromLatin1(grids).arg(i + 1));
    p->applyButton()->setObjectName(QStringLiteral("cmdRun%1").arg(n));
    p->cancelButton()->setObjectName(QStringLiteral("cmdExit%1").arg(n));
    // Enter in a search box makes a list; it must not also apply or cancel an open picker.
    p->applyButton()->setAutoDefault(false);
    p->cancelButton()->setAutoDefault(false);
    // The lambda runs long after this function has returned, so it copies what it needs. With
    // `host` as the context, the connection ends when the host is destroyed.
    QObject::connect(p, &MultiSelectPicker::opened, host, [host, p, left, top] {
        p->resize(gfTwipsToPixels(7980), qMin(gfTwipsToPixels(7455), host->height() - 8));
        p->move(qMin(gfTwipsToPixels(left), qMax(0, host->width() - p->width())),
                qMin(gfTwipsToPixels(top), qMax(0, host->height() - p->height())));
    });
    return p;
}

}  // namespace

MultiSelectPicker* schoolPicker(QPushButton* opener, QWidget* host, int leftTwips, int topTwips)
{
    return picker(opener, host, pickerTexts(true), "SPLVL%1", 1, leftTwips, topTwips);
}

MultiSelectPicker* itemPicker(QPushButton* opener, QWidget* host, int leftTwips, int topTwips)
{
    MultiSelectPicker* p = picker(opener, host, pickerTexts(false), "SPSubM%1", 2, leftTwips, topTwips);
    // No item for the shop and the choices: the grids show nothing to tick.
    p->setEmptyFill(MultiSelectPicker::EmptyFill::ClearRows);
    return p;
}

}  // namespace aftersaleparts
